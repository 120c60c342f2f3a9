// The AVX2 build of the father's remaining cities: this file alone is compiled for AVX2,
// and runs only on a processor that has it.
#include <immintrin.h>

#include <array>
#include <cstdint>

#include "solvers/genetic/crossover_remainder.h"

namespace genetico::detalhe {

namespace {

// For each set of kept lanes (bit k for lane k), the kept lanes in order, then zeros.
constexpr std::array<std::array<std::uint8_t, 8>, 256> tabela_de_compactacao = [] {
    std::array<std::array<std::uint8_t, 8>, 256> t{};
    for (unsigned m = 0; m < 256; ++m) {
        unsigned k = 0;
        for (unsigned lane = 0; lane < 8; ++lane) {
            if (m & (1u << lane)) t[m][k++] = static_cast<std::uint8_t>(lane);
        }
    }
    return t;
}();

}  // namespace

std::int32_t juntar_restantes_avx2(const std::int32_t* cidades, std::int32_t quantidade, const std::uint32_t* marca,
                                   std::uint32_t carimbo, std::int32_t n, std::int32_t* resto) {
    const __m256i limite = _mm256_set1_epi32(n);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i estampa = _mm256_set1_epi32(static_cast<int>(carimbo));
    std::int32_t feitos = 0;
    std::int32_t s = 0;
    // Eight cities a step, a stretch of steps at a time: first every step's marks are
    // gathered and the kept lanes noted (no gather waits for the packing of the step
    // before, whose stores go where the count so far says), then the kept cities of each
    // step are packed to the front and stored whole (the lanes past them are overwritten
    // by the next step or never read).
    constexpr std::int32_t passos_por_trecho = 64;
    std::uint8_t mantidas[passos_por_trecho];
    while (s + 8 <= quantidade) {
        const std::int32_t restantes = (quantidade - s) / 8;
        const std::int32_t passos = restantes < passos_por_trecho ? restantes : passos_por_trecho;
        for (std::int32_t k = 0; k < passos; ++k) {
            const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cidades + s + 8 * k));
            // c <= n as unsigned numbers: a negative c or one above n reads marca[0].
            const __m256i dentro = _mm256_cmpeq_epi32(_mm256_max_epu32(c, limite), limite);
            const __m256i indice = _mm256_and_si256(c, dentro);
            const __m256i m = _mm256_i32gather_epi32(reinterpret_cast<const int*>(marca), indice, 4);
            const __m256i fica = _mm256_andnot_si256(_mm256_cmpeq_epi32(m, estampa), _mm256_cmpgt_epi32(c, zero));
            mantidas[k] = static_cast<std::uint8_t>(_mm256_movemask_ps(_mm256_castsi256_ps(fica)));
        }
        for (std::int32_t k = 0; k < passos; ++k, s += 8) {
            const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cidades + s));
            const __m256i ordem = _mm256_cvtepu8_epi32(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(tabela_de_compactacao[mantidas[k]].data())));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(resto + feitos), _mm256_permutevar8x32_epi32(c, ordem));
            feitos += __builtin_popcount(mantidas[k]);
        }
    }
    return feitos + juntar_restantes_simples(cidades + s, quantidade - s, marca, carimbo, n, resto + feitos);
}

}  // namespace genetico::detalhe
