// Set-up shared by the genetic solver's tests.
#pragma once

#include <cstdint>
#include <vector>

#include "model/cities.h"
#include "model/tours.h"
#include "runtime/random.h"
#include "tests/support/random_cities.h"

namespace apoio {

// N cities all at the origin: enough for the operators, which only read N.
inline void com_cidades(std::int32_t n) {
    cidades.numerodecidades = n;
    cidades.x.assign(static_cast<std::size_t>(n) + 1, 0);
    cidades.y.assign(static_cast<std::size_t>(n) + 1, 0);
}

// A population holding the given rows as individuals 1.., row 0 zeros.
inline Tpopulacao populacao_de(const std::vector<Tindividuo>& linhas) {
    Tpopulacao p;
    p.tampopulacao = static_cast<std::int32_t>(linhas.size());
    p.individuos.push_back(Tindividuo(linhas.empty() ? 1 : linhas[0].size(), 0));
    for (const auto& l : linhas) p.individuos.push_back(l);
    return p;
}

// Whether positions 1..N of `t` hold every city 1..N once, with 0 in element 0.
inline bool eh_rota(const Tindividuo& t, std::int32_t n) {
    if (t.size() != static_cast<std::size_t>(n) + 1 || t[0] != 0) return false;
    std::vector<bool> visto(static_cast<std::size_t>(n) + 1, false);
    for (std::size_t p = 1; p < t.size(); ++p) {
        if (t[p] < 1 || t[p] > n || visto[static_cast<std::size_t>(t[p])]) return false;
        visto[static_cast<std::size_t>(t[p])] = true;
    }
    return true;
}

}  // namespace apoio
