/*
 * Builds the symmetric city distance table from the global cities' coordinates. distancia measures
 * one pair. calcular_distancias_em fills a caller's table over indices 1..N, computing each pair
 * once and writing it into both cells. calcular_distancias allocates a table of N+1 rows and fills
 * it the same way.
 */
#include "tests/reference/distances.h"

#include <cmath>

namespace referencia {

double distancia(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    const std::int64_t dx = x1 - x2;
    const std::int64_t dy = y1 - y2;
    const std::uint64_t ax = static_cast<std::uint64_t>(dx < 0 ? -dx : dx);
    const std::uint64_t ay = static_cast<std::uint64_t>(dy < 0 ? -dy : dy);
    __extension__ using SemSinal128 = unsigned __int128;
    // The squares are widened to 128 bits before they are added, so two differences of 4e9 (1.6e19
    // each) sum past 2^64 without wrapping.
    const SemSinal128 soma = static_cast<SemSinal128>(ax * ax) + static_cast<SemSinal128>(ay * ay);
    const double d = static_cast<double>(std::sqrt(static_cast<long double>(soma)));
    return d == 0.0 ? 0.01 : d;
}

void calcular_distancias_em(Tdistancias& tabela) {
    const std::int32_t n = cidades.numerodecidades;
    for (std::int32_t i = 1; i <= n; ++i) {
        tabela[i][i] = 0.01;
        for (std::int32_t j = i + 1; j <= n; ++j) {
            const double d = distancia(cidades.x[i], cidades.y[i], cidades.x[j], cidades.y[j]);
            tabela[i][j] = d;
            tabela[j][i] = d;
        }
    }
}

Tdistancias calcular_distancias() {
    Tdistancias tabela(cidades.numerodecidades + 1);
    calcular_distancias_em(tabela);
    return tabela;
}

}  // namespace referencia
