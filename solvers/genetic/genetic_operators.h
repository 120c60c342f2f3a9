// The genetic solver's breeding operators: random tours and populations, the roulette
// wheel over the ranked population, and two-point order crossover with scramble mutation.
//
// N is cidades.numerodecidades and T is populacao.tampopulacao, read from the globals.
// Every random draw is one step of the program's generator, so the number and order of
// draws below is part of each operator's result.
#pragma once

#include <cstdint>
#include <vector>

#include "model/tours.h"

// Exchanges elements pos1 and pos2 of the caller's array; equal positions change nothing.
// A position outside the array leaves it unchanged.
void troca(Tindividuo& individuo, std::int32_t pos1, std::int32_t pos2);

// Cyclic shuffle of positions 1..numcidades: for i = 1, 2, ..., numcidades, exchange i
// with Random(i - 1) + 1 (Random(0) for i = 1, still a draw). Exactly numcidades draws;
// for 2 or more positions the result is a single cycle (no element stays in place).
// Element 0 and positions above numcidades are never touched; positions the array lacks
// take their draw and exchange nothing.
void shuffle(Tindividuo& individuo, std::int32_t numcidades);

// tampopulacao random tours of numcidades cities: row k is the identity tour after k
// successive shuffles. Row 0 and element 0 of every row are 0; numcidades x tampopulacao
// draws. A count of 0 or less gives tampopulacao 0 and row 0 alone, without draws.
// Raises rt::ErroMemoria, naming both counts, before drawing, when the population does not
// fit the memory budget.
Tpopulacao gerar_populacao(std::int32_t tampopulacao, std::int32_t numcidades);

// First position 1..N of `individuo` holding `cidade`, or -1; element 0 and positions
// beyond N (or beyond the array) are never looked at.
std::int32_t findcidade(const Tindividuo& individuo, std::int32_t cidade);

// A new child of rows `pai` and `mae` of `populacao` (row numbers, not ranks): the role
// draw (r < 0.5 exchanges father and mother), two cut points Trunc(r x N + 1), the
// mother's segment, the father's remaining cities in his cyclic order from just after the
// segment, then the mutation test draw and, below tx_mutacao, a cyclic shuffle of a second
// random segment. The child has N+1 elements with 0 in element 0.
// Rows that hold no tour of the current N (too short, a row number that does not exist,
// other cities) are read with zeros for missing elements; positions they leave unfilled
// hold 0 and a surplus of the father's cities is dropped: never a read out of bounds,
// and the fill always ends.
Tindividuo cross_over(const Tpopulacao& populacao, std::int32_t pai, std::int32_t mae, double tx_mutacao);

// Turns entries 1..T of `entrada` (tour lengths in rank order) into roulette weights
// (1 / length) x 100000 and returns their running sums (T+1 entries, entry 0 = 0), all
// formed in extended precision and stored as doubles. A length of 0 (a row that holds no
// tour) raises rt::ErroPontoFlutuante. T is cut to what `entrada` holds.
Tfitness soma_cumulativa(Tfitness& entrada);

// Two spins of the roulette: both points r x cumsum[T] are drawn first, then `mae` is the
// first rank k with cumsum[k] >= the first point and `pai` the first with cumsum[k] >= the
// second. With T below 1 both are 0 (the two draws are still taken).
void escolher_roleta(const Tfitness& cumsum, std::int32_t& mae, std::int32_t& pai);

// The same operators into arrays the caller keeps between generations; the results and the
// draws are those of the operators above.
namespace genetico {

// Scratch space of the crossover: a mark per city, stamped anew for every child, the
// father's remaining cities, and padded copies of parent rows too short for N.
struct MarcasDoCruzamento {
    std::vector<std::uint32_t> marca;
    std::uint32_t carimbo = 0;
    std::vector<std::int32_t> resto;
    Tindividuo pai_completo;
    Tindividuo mae_completa;
};

// cross_over into `filho`, which is resized to N+1 and overwritten.
void cross_over_em(const Tpopulacao& populacao, std::int32_t pai, std::int32_t mae, double tx_mutacao,
                   Tindividuo& filho, MarcasDoCruzamento& marcas);

// soma_cumulativa into `cumsum`, resized to T+1.
void soma_cumulativa_em(Tfitness& entrada, Tfitness& cumsum);

// Shuffles base[1..numcidades] as `shuffle` does; only positions 1..posicoes exist.
void embaralhar(std::int32_t* base, std::int32_t posicoes, std::int32_t numcidades);

// Row `k` of a population, or an empty row when there is no such row.
const Tindividuo& linha(const Tpopulacao& populacao, std::int32_t k);

// gerar_populacao into `destino`, which it replaces whole, without the memory budget's
// check (for a caller that has asked the budget for more already).
void gerar_populacao_em(std::int32_t tampopulacao, std::int32_t numcidades, Tpopulacao& destino);

}  // namespace genetico
