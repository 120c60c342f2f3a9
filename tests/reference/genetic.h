// A plain transcription of the genetic solver, kept as the yardstick for the fast one:
// every array is new, every lookup a linear scan, every step in the order the algorithm
// states it. The differential test holds the solver to it generation by generation, and
// the benchmark runs the two side by side. It expects tours of the current cities (it
// checks nothing).
#pragma once

#include <cstdint>

#include "model/tours.h"

namespace referencia {

void troca(Tindividuo& individuo, std::int32_t pos1, std::int32_t pos2);
void shuffle(Tindividuo& individuo, std::int32_t numcidades);
Tpopulacao gerar_populacao(std::int32_t tampopulacao, std::int32_t numcidades);
std::int32_t findcidade(const Tindividuo& individuo, std::int32_t cidade);
Tindividuo cross_over(const Tpopulacao& populacao, std::int32_t pai, std::int32_t mae, double tx_mutacao);
Tfitness soma_cumulativa(Tfitness& entrada);
void escolher_roleta(const Tfitness& cumsum, std::int32_t& mae, std::int32_t& pai);
// The ranking as stated: exchange passes until one exchanges nothing.
Tordem sort_populacao(Tfitness& fitness, const Tordem& iniordem);
Tpopulacao reproduzir_populacao(const Tpopulacao& populacao, const Tordem& ordem, Tfitness& fitness);

// Reset and run over the same globals and window as ::Tgenetico.
class Tgenetico : public Talgoritmo {
public:
    void executa_algoritmo(std::int32_t numdegeracoes) override;
    void resseta_algoritmo() override;
};

}  // namespace referencia
