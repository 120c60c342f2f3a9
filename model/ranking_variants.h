// The builds of the ranking's exchange pass (sort_populacao_em) for each instruction set:
// the plain one takes one step after the other; the vector ones run several steps at once,
// one in each lane. Every build makes the same exchanges, so all give the same arrays bit
// for bit. Exposed for the tests, which hold every build to the stated passes.
#pragma once

#include <cstdint>

namespace model::detalhe {

// The exchange pass over f[1..t], carrying r[1..t] along: at each position i the value
// there is held and exchanged with every later element strictly less than the held one
// (the held value then moves on with the exchanged one). t below 2 changes nothing.
void ordenar_por_trocas_simples(double* f, std::int32_t* r, std::int32_t t);
void ordenar_por_trocas_sse2(double* f, std::int32_t* r, std::int32_t t);
// Only on a processor with AVX2 (rt::avx2_disponivel).
void ordenar_por_trocas_avx2(double* f, std::int32_t* r, std::int32_t t);

// The widest build the processor runs, or the plain one in a build configured with
// TRILVANO_PLAIN_RANKING.
void ordenar_por_trocas(double* f, std::int32_t* r, std::int32_t t);

}  // namespace model::detalhe
