/*
 * Gathers, in their order, the cities of a list that are positive and whose mark differs from the
 * current stamp, returning how many were kept; the AVX2 gathering is used when the processor has
 * it, unless the build is configured with TRILVANO_PLAIN_CROSSOVER.
 */
#include "solvers/genetic/crossover_remainder.h"

#include "runtime/processor.h"

namespace genetico::detalhe {

std::int32_t juntar_restantes_simples(const std::int32_t* cidades, std::int32_t quantidade, const std::uint32_t* marca,
                                      std::uint32_t carimbo, std::int32_t n, std::int32_t* resto) {
    // Without branches on the data: every city is written, the end only moves on for a
    // kept one.
    std::int32_t feitos = 0;
    for (std::int32_t s = 0; s < quantidade; ++s) {
        const std::int32_t c = cidades[s];
        // A city above n, or negative (large once cast to unsigned), reads marca[0], so the read
        // stays within 0..n.
        const std::uint32_t indice =
            static_cast<std::uint32_t>(c) <= static_cast<std::uint32_t>(n) ? static_cast<std::uint32_t>(c) : 0u;
        // Each step writes at resto[feitos] with feitos <= s, so resto needs room for quantidade
        // entries even when fewer are kept.
        resto[feitos] = c;
        feitos += static_cast<std::int32_t>((c > 0) & (marca[indice] != carimbo));
    }
    return feitos;
}

std::int32_t juntar_restantes(const std::int32_t* cidades, std::int32_t quantidade, const std::uint32_t* marca,
                              std::uint32_t carimbo, std::int32_t n, std::int32_t* resto) {
#if defined(TRILVANO_PLAIN_CROSSOVER)
    return juntar_restantes_simples(cidades, quantidade, marca, carimbo, n, resto);
#else
    return rt::avx2_disponivel() ? juntar_restantes_avx2(cidades, quantidade, marca, carimbo, n, resto)
                                 : juntar_restantes_simples(cidades, quantidade, marca, carimbo, n, resto);
#endif
}

}  // namespace genetico::detalhe
