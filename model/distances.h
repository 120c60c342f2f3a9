// The distance between two cities, and the distances from one city to a run of others,
// computed quickly with the same bits.
//
// A distance is the square root of dx^2 + dy^2 (summed exactly) taken in extended
// precision and stored as a double; a zero distance is stored as 0.01. Most sums are
// below 2^53, where the double square root is the correctly rounded root of the exact
// sum: the extended root rounded again to a double gives the same double unless the
// extended root lands exactly on the midpoint between two doubles. A cheap exact test
// (distances_body.h) finds the few pairs where that can happen, and only those, and the
// sums of 2^53 and above, take the extended computation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/machine_memory.h"

namespace model {

// The distance for coordinate differences dx and dy (|dx|, |dy| < 2^32), in extended
// precision as stated above.
double distancia_estendida(std::int64_t dx, std::int64_t dy);

// saida[k] = the distance between (xi, yi) and (xs[k], ys[k]) for k < quantidade, each
// bit for bit distancia_estendida(xi - xs[k], yi - ys[k]). Uses the widest vector
// instructions the processor runs (the plain build when built with
// TRILVANO_PLAIN_DISTANCES).
void distancias_ate(std::int32_t xi, std::int32_t yi, const std::int32_t* xs, const std::int32_t* ys,
                    std::size_t quantidade, double* saida);

// Writes the distances of the cities 1..n, at (xs[k], ys[k]), into the (n+1)-column table
// at `base`: cell (i, j) of row i is base[i * (n + 1) + j] for 1 <= i, j <= n, the diagonal
// 0.01; row 0 and column 0 are not written. Each pair is computed once and stored in both
// of its cells, a square tile of the table at a time, the tiles shared out among
// `trabalhadores` threads (the calling one among them, the others each with a stack of
// pilha_do_trabalhador bytes; fewer when a thread cannot be started, down to the calling
// one alone). The values do not depend on the number of threads.
void preencher_distancias(const std::int32_t* xs, const std::int32_t* ys, std::int32_t n, double* base,
                          unsigned trabalhadores);

// The stack of each further thread of preencher_distancias, which needs a few KiB of it:
// set explicitly, so that what the threads take does not follow the process's stack limit.
inline constexpr std::size_t pilha_do_trabalhador = std::size_t{256} << 10;
// The address space such a thread maps: its stack and its guard page.
rt::Bytes bytes_da_pilha_do_trabalhador();

// How many threads preencher_distancias is worth for n cities: one for a small table, up
// to the machine's cores for a large one.
unsigned trabalhadores_para(std::int32_t n);

}  // namespace model
