// The AVX2 build of the stoppers' gathering: this file alone is compiled for AVX2, and
// runs only on a processor that has it.
#include <immintrin.h>

#include <array>

#include "solvers/ant_colony/ant_stoppers.h"

namespace formigas::detalhe {

namespace {

// For a mask of four lanes: the lanes that are set, in increasing (or decreasing) order,
// as offsets from the block's first position, and how many there are.
struct Compressao {
    alignas(16) std::int32_t crescente[16][4] = {};
    alignas(16) std::int32_t decrescente[16][4] = {};
    std::int32_t quantos[16] = {};

    constexpr Compressao() {
        for (int m = 0; m < 16; ++m) {
            int k = 0;
            for (int lane = 0; lane < 4; ++lane) {
                if ((m >> lane) & 1) crescente[m][k++] = lane;
            }
            quantos[m] = k;
            k = 0;
            for (int lane = 3; lane >= 0; --lane) {
                if ((m >> lane) & 1) decrescente[m][k++] = lane;
            }
        }
    }
};

constexpr Compressao compressao;

// The positions base + offsets of the mask's lanes, stored at destino (four entries).
inline void guardar(std::int32_t* destino, const std::int32_t (&offsets)[16][4], int mascara, std::int32_t base) {
    const __m128i deslocamentos = _mm_load_si128(reinterpret_cast<const __m128i*>(offsets[mascara]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destino), _mm_add_epi32(_mm_set1_epi32(base), deslocamentos));
}

}  // namespace

// Four entries are stored at each block of four values, at most the block's own count of
// which is kept: the store ends within the entries the positions scanned so far may fill.
Paradas paradas_avx2(const double* a, std::int32_t lo, std::int32_t hi, double pivo, std::int32_t* esq,
                     std::int32_t* dir) {
    const __m256d v_pivo = _mm256_set1_pd(pivo);
    std::int32_t ne = 0;
    std::int32_t p = lo;
    for (; p + 3 <= hi; p += 4) {
        const int m = _mm256_movemask_pd(_mm256_cmp_pd(_mm256_loadu_pd(a + p), v_pivo, _CMP_NGT_UQ));
        guardar(esq + ne, compressao.crescente, m, p);
        ne += compressao.quantos[m];
    }
    for (; p <= hi; ++p) {
        esq[ne] = p;
        ne += !(a[p] > pivo);
    }
    std::int32_t nd = 0;
    std::int32_t q = hi;
    for (; q - 3 >= lo; q -= 4) {
        const int m = _mm256_movemask_pd(_mm256_cmp_pd(_mm256_loadu_pd(a + q - 3), v_pivo, _CMP_NLT_UQ));
        guardar(dir + nd, compressao.decrescente, m, q - 3);
        nd += compressao.quantos[m];
    }
    for (; q >= lo; --q) {
        dir[nd] = q;
        nd += !(a[q] < pivo);
    }
    return {ne, nd};
}

}  // namespace formigas::detalhe
