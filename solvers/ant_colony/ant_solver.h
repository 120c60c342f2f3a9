// The ant colony: each ant builds a closed tour by roulette over the pheromone alone (no
// distance term), lays pheromone along it in inverse proportion to each edge's length, and
// then the whole table evaporates down to a floor of 0.1. The solver state lives in the
// globals of model/tours.h (`feromonio`, `populacao`, `melhorindividuo`, ...).
//
// Real expressions are evaluated in extended precision (long double) and rounded to double
// only where they are stored, so the results are those of the 80-bit arithmetic. A store
// that would overflow to an infinity raises rt::ErroPontoFlutuante instead, and the
// infinity is never stored.
#pragma once

#include <cstdint>

#include "model/tours.h"
#include "runtime/machine_memory.h"

// --- One ant's tour ------------------------------------------------------------------

// Removes the first occurrence of `numcid` among positions 1..high of `lista` by moving
// the last entry into its place and shortening the list by one. The entries in between
// keep their places; a city not in the list leaves it unchanged; position 0 is never
// examined.
void remover_da_lista(Tindividuo& lista, std::int32_t numcid);

// Sorts A[1..high] into descending order by a partition sort whose exchanges are applied to
// the same positions of `listacid`. Both scans stop at values equal to the pivot, so equal
// weights are exchanged too: (a, b) becomes (b, a), (a, b, c) becomes (c, b, a), (a, b, c,
// d) becomes (c, d, a, b). Only positions that both arrays hold take part.
void QSort(Tfitness& A, Tindividuo& listacid);

// One roulette step from city `cid_atual` over the candidates at positions 1..M of
// `listacid` (M = its highest index), each weighted by feromonio[cid_atual][candidate].
// Sorts the caller's list in place (heaviest first), takes exactly one real draw (also
// with one candidate left) and returns the candidate whose running sum is the first to
// exceed draw x total; the caller removes it. A running sum equal to the point does not
// select. If no running sum exceeds the point (weights adding up to 0, or not finite;
// the solver's own table never gives this) the last candidate is chosen. Raises
// rt::ErroPontoFlutuante when finite weights add up beyond the double range, and
// rt::ErroOperacaoInvalida for an empty list or a city outside the table.
std::int32_t seleciona_proxima_cidade_formiga(const Tferomonio& feromonio, std::int32_t cid_atual,
                                              Tindividuo& listacid);

// The walk of one ant over N = cidades.numerodecidades cities: a new tour of N+2 entries,
// N at position 0, the cities at 1..N in visiting order, the start city again at N+1. The
// start city is drawn from 1..N-1 (city N never starts; with N <= 2 it is city 1), and the
// walk takes exactly N draws: one integer draw, then one real draw per step. Raises
// rt::ErroOperacaoInvalida when there is no city or the table does not cover the cities.
Tindividuo encontra_caminho_formigas(const Tferomonio& feromonio);

namespace formigas {

struct Rascunho;  // solvers/ant_colony/ant_step.h

// The same walk into an existing tour (resized to N+2), in the caller's scratch buffers;
// allocates nothing once the tour and the buffers have reached the size.
void encontra_caminho_formigas_em(const Tferomonio& feromonio, Tindividuo& caminho, Rascunho& rascunho);

}  // namespace formigas

// --- Pheromone update ----------------------------------------------------------------

// Lays 100 / distancias[a][b] on both cells of every edge (a, b) = (indiv[k], indiv[k+1]),
// k = 1..N, in that order, and returns the same table. Edges with an end outside the
// table or the distance table are skipped; a tour shorter than N+2 entries lays nothing.
Tferomonio& atualiza_feromonio(const Tindividuo& indiv, Tferomonio& feromonio);

// Multiplies every value [i][j], i, j = 1..N, by `txevaporacao`, then raises a value below
// 0.1 to 0.1; row 0 and column 0 are not touched. Returns the same table. A product that
// would overflow raises rt::ErroPontoFlutuante at that cell, the cells before it updated
// and it and the cells after it unchanged (only a factor above 1 in magnitude can overflow).
Tferomonio& evapora(Tferomonio& feromonio, double txevaporacao);

// --- The solver ----------------------------------------------------------------------

namespace formigas {

// What a reset for `numero_de_formigas` ants on `numcidades` cities will hold beside the
// distance table: a new pheromone table, the population's rows and the ranking arrays.
// Saturating; negative counts count as 0.
rt::Bytes memoria_do_reset(std::int32_t numero_de_formigas, std::int32_t numcidades);

}  // namespace formigas

// With no main window, create, reset and run raise rt::ErroOperacaoInvalida (see
// exigir_janela) before they change anything.
class Tformigas : public Talgoritmo {
public:
    // create: turns the window's parameter area into the ant colony's: hides the genetic
    // algorithm's fields, writes the iteration count "500", the rate "0,1" (with the
    // locale's decimal separator) and the two captions. The number of ants keeps its text.
    Tformigas();

    // Runs `numdegeracoes` iterations of T ants each, continuing from the table and the best
    // tour the globals hold. The run buttons are unlocked on every way out. Raises
    // rt::ErroConversao for a rate text that is not a number, rt::ErroOperacaoInvalida for
    // a negative count (refused by the progress bar) or a state that does not cover the
    // current cities (no reset since they changed), rt::ErroPontoFlutuante when the
    // pheromone outgrows the double range (a negative rate).
    void executa_algoritmo(std::int32_t numdegeracoes) override;

    // Starts afresh from the current cities: map repainted, `cancelar` cleared, no best
    // (melhorfitness -1), distances rebuilt, then T ants from the field, a table of 1 off
    // the diagonal and 0 on it, the identity ranking, N+1 zeros as the best tour and T+1
    // rows of N+1 entries. A T that is no Integer (rt::ErroConversao), below 1
    // (rt::ErroConversao) or over the memory budget (rt::ErroMemoria) stops the reset after
    // the distances are rebuilt, with the table, the population and the best as they were;
    // distances over the budget stop it before they are rebuilt. A pheromone table of the
    // size with a block of its own is set in place; otherwise the old table, like the old
    // rows, is released before the new one is made.
    void resseta_algoritmo() override;
};
