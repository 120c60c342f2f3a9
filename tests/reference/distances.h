// The distance table as the rule reads: every pair of cities in turn, the coordinate
// differences squared and added exactly, the square root taken in extended precision and
// stored as a double, a zero distance (the diagonal included) stored as 0.01. The yardstick
// for the program's table: the tests hold it cell for cell, the benchmark runs both.
#pragma once

#include <cstdint>

#include "model/cities.h"

namespace referencia {

// The distance between two points, as the rule reads.
double distancia(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);

// Writes the distances of the current cities into `tabela`, which must be
// (N+1) x (N+1); row 0 and column 0 are left as they are.
void calcular_distancias_em(Tdistancias& tabela);

// A new table of the current cities' distances.
Tdistancias calcular_distancias();

}  // namespace referencia
