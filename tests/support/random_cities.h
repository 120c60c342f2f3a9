// Seeded random cities for tests and benchmarks. One generator serves them all: a 32-bit
// linear congruential one, state := state * 134775813 + 1 (mod 2^32), a draw below n being
// (state * n) >> 32, seeded with `semente`. It is the helper's own: the program's
// generator (its state, its script of draws, its count) is left as it was.
#pragma once

#include <cstdint>
#include <vector>

namespace apoio {

// A rectangle of client-area pixels, its bounds included.
struct Area {
    std::int32_t x_minimo, x_maximo, y_minimo, y_maximo;
};

// The inside of the black map.
inline constexpr Area mapa{8, 632, 8, 240};

struct Ponto {
    std::int32_t x, y;
    friend bool operator==(const Ponto&, const Ponto&) = default;
};

// `n` points inside `area` (n < 1: none), the same for the same seed: each takes a draw
// for x, then one for y. With `distintos`, a point equal to an earlier one is drawn
// again, so the area must hold at least n points.
std::vector<Ponto> pontos_aleatorios(std::int32_t n, std::uint32_t semente, const Area& area, bool distintos = false);

// Sets the global `cidades` to `n` such cities, as cities 1..n (element 0 at the origin).
// The distance table is not rebuilt.
void cidades_aleatorias(std::int32_t n, std::uint32_t semente, const Area& area);

}  // namespace apoio
