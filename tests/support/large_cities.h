// Two sets of three cities far from the origin, whose tour sums meet a tie between two
// doubles: each addition done in extended precision and rounded to a double when stored
// gives all six tours of a set the same length, while the plain double sum of the tours
// that start 3 1 or 2 1 is one unit in the last place short of it (first set) or over it
// (second set).
#pragma once

#include <cstdint>

#include "model/cities.h"

struct TresCidadesGrandes {
    const char* nome;
    std::int32_t x2, x3, y3;  // city 1 at (0, 0), city 2 at (x2, 0), city 3 at (x3, y3)
    double comprimento;       // the length of every tour
};

inline constexpr TresCidadesGrandes tres_cidades_grandes[] = {
    {"SomaSimplesAbaixo", 869743, 869801, 21, 0x1.a8b55af57efd4p+20},  // 1739605.6849355595
    {"SomaSimplesAcima", 517900, 518011, 74, 0x1.f9e18d24503e4p+19},   // 1036044.4106827942
};

// Makes the set the current cities and builds their distances.
inline void usar_cidades(const TresCidadesGrandes& c) {
    cidades.numerodecidades = 3;
    cidades.x = {0, 0, c.x2, c.x3};
    cidades.y = {0, 0, 0, c.y3};
    calcular_distancias();
}
