// The father's remaining cities in the crossover: the cities of a stretch of his row that
// the mother's segment has not taken, in his order. One plain build and one that takes
// eight cities at a time where the processor has AVX2; both give the same cities. Exposed
// for the tests, which hold the vector build to the plain one.
#pragma once

#include <cstdint>

namespace genetico::detalhe {

// Appends to `resto` every city c of cidades[0..quantidade) that is above 0 and whose mark
// marca[c] differs from `carimbo` (a value outside 0..n reads marca[0], which is never the
// stamp), in order, and returns how many it appended. It may write, after the appended
// cities, up to `quantidade` elements of `resto` in all; what it writes past the count is
// no city. marca holds n+1 elements.
std::int32_t juntar_restantes_simples(const std::int32_t* cidades, std::int32_t quantidade, const std::uint32_t* marca,
                                      std::uint32_t carimbo, std::int32_t n, std::int32_t* resto);
// Only on a processor with AVX2 (rt::avx2_disponivel).
std::int32_t juntar_restantes_avx2(const std::int32_t* cidades, std::int32_t quantidade, const std::uint32_t* marca,
                                   std::uint32_t carimbo, std::int32_t n, std::int32_t* resto);

// The AVX2 build where the processor has it, or the plain one in a build configured with
// TRILVANO_PLAIN_CROSSOVER.
std::int32_t juntar_restantes(const std::int32_t* cidades, std::int32_t quantidade, const std::uint32_t* marca,
                              std::uint32_t carimbo, std::int32_t n, std::int32_t* resto);

}  // namespace genetico::detalhe
