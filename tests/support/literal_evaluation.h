// Tour lengths as the rule reads, for the plain references of both solvers: every row in
// turn, every edge looked up and added, each sum formed in extended precision and stored
// as a double. It expects rows of the current cities (it checks nothing).
#pragma once

#include <cstdint>

#include "model/cities.h"
#include "model/tours.h"

namespace referencia {

inline Tfitness avaliar_populacao(const Tpopulacao& entrada) {
    const std::int32_t n = cidades.numerodecidades;
    Tfitness resultado(entrada.tampopulacao + 1, 0.0);
    for (std::int32_t k = 1; k <= entrada.tampopulacao; ++k) {
        const Tindividuo& t = entrada.individuos[k];
        double soma = 0.0;
        for (std::int32_t i = 1; i <= n - 1; ++i) {
            soma = static_cast<double>(static_cast<long double>(soma) +
                                       static_cast<long double>(distancias[t[i]][t[i + 1]]));
        }
        soma = static_cast<double>(static_cast<long double>(soma) + static_cast<long double>(distancias[t[n]][t[1]]));
        resultado[k] = soma;
    }
    return resultado;
}

}  // namespace referencia
