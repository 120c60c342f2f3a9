// A plain reading of the ant colony's rules, kept as the yardstick for the solver: a table
// of rows, new arrays in every step, the recursive partition sort, the removal by search.
// The differential tests and the benchmarks hold the solver equal to it, draw for draw.
#pragma once

#include <cstdint>
#include <vector>

#include "model/tours.h"

namespace referencia {

using Tabela = std::vector<std::vector<double>>;

void remover_da_lista(Tindividuo& lista, std::int32_t numcid);
void QSort(Tfitness& A, Tindividuo& listacid);
std::int32_t seleciona_proxima_cidade_formiga(const Tabela& feromonio, std::int32_t cid_atual, Tindividuo& listacid);
Tindividuo encontra_caminho_formigas(const Tabela& feromonio);
void atualiza_feromonio(const Tindividuo& indiv, Tabela& feromonio);
void evapora(Tabela& feromonio, double txevaporacao);

// The solver state, apart from the globals the solver itself uses.
struct Colonia {
    Tabela feromonio;
    Tpopulacao populacao;
    Tfitness fitness;
    Tordem ordem;
    Tordem iniordem;
    Tindividuo melhorindividuo;
    double melhorfitness = 0;
    std::vector<Tindividuo> melhores;  // every best tour taken, in order
};

// The reset for the current cities (distances rebuilt) and `t` ants.
void resetar(Colonia& c, std::int32_t t);
// `iteracoes` iterations at the factor `txevaporacao` (no window). The ranking reads T
// from the global `populacao`, which the caller keeps equal to the colony's.
void iterar(Colonia& c, double txevaporacao, std::int32_t iteracoes);

// The solver's table as rows, for comparisons.
Tabela como_linhas(const Tferomonio& t);

}  // namespace referencia
