// The genetic-algorithm solver: elite copies, roulette-selected crossover children and
// fresh random tours, generation after generation. All its state lives in the shared
// globals of model/tours.h (the solver object keeps only storage its run reuses); it
// reaches the window only through exigir_janela().
#pragma once

#include <cstdint>

#include "model/memory_budget.h"
#include "model/tours.h"
#include "solvers/genetic/genetic_operators.h"

// The next generation of `populacao` (ranked by `ordem`, lengths in rank order in
// `fitness`): T+1 rows, row 0 zeros. Turns `fitness` into roulette weights. Reads the two
// share fields before making any row and the mutation rate (edt_tx_mutacao_evaporacao, in
// percent, a real number) after the elite rows. Draws: for each child the two roulette
// spins and the crossover's draws, then N for each fresh tour.
Tpopulacao reproduzir_populacao(const Tpopulacao& populacao, const Tordem& ordem, Tfitness& fitness);

namespace genetico {

// Round(parcela / 100 x tampopulacao): the quotient and the product in extended
// precision, rounded to nearest with ties to even (T = 150 at 7 % gives 10, not 11).
std::int64_t contagem_da_parcela(std::int32_t parcela, std::int32_t tampopulacao);

// Rows of one generation: 1..por_mantem elite, por_mantem+1..por_reproduz children, the
// rest fresh tours. The elite count is held to 0..T and the children count to
// 0..T - elite, so a generation always holds exactly T tours.
struct Parcelas {
    std::int32_t por_mantem = 0;
    std::int32_t por_reproduz = 0;
};

// Reads the elite share, then the crossover share (edt_por_mantem, edt_por_reproduz) as
// Integers; raises rt::ErroConversao for a text that is none.
Parcelas ler_parcelas(std::int32_t tampopulacao);

// The scratch of one generation beside the two populations: the roulette's running sums
// and the crossover's marks. Only its storage carries from one generation to the next.
struct RascunhoDaGeracao {
    Tfitness cumsum;
    MarcasDoCruzamento marcas;
};

// reproduzir_populacao into `saida`, whose rows are reused, working in `rascunho`; `saida`
// must not be `populacao`. Same reads, draws and rows; on an error `saida` is left half
// made.
void reproduzir_populacao_em(const Tpopulacao& populacao, const Tordem& ordem, Tfitness& fitness, Tpopulacao& saida,
                             RascunhoDaGeracao& rascunho);

// What a run keeps from one generation to the next, so that it allocates nothing once its
// first generation has sized it: the spare population each next generation is built in
// (then swapped with `populacao`) and the generation's scratch. A reserve of the memory
// budget: counted while it holds anything, and released by the next operation that asks
// the budget (the next generation sizes it again).
struct Trabalho {
    Tpopulacao proxima;
    RascunhoDaGeracao rascunho;
    model::Reserva reserva{[this] { return bytes(); }, [this] { liberar(); }};

    rt::Bytes bytes() const;
    void liberar();
};

// What a reset for `tampopulacao` tours of `numcidades` cities and the run after it will
// hold: the distance table, the population and the spare one the run builds each next
// generation in, the ranking arrays, the roulette's running sums and the crossover's
// scratch arrays. Saturating; negative counts count as 0.
rt::Bytes memoria_do_reset(std::int32_t tampopulacao, std::int32_t numcidades);

}  // namespace genetico

// With no main window, create, reset and run raise rt::ErroOperacaoInvalida (see
// exigir_janela) before they change anything.
class Tgenetico : public Talgoritmo {
public:
    // Shows the genetic algorithm's share fields and writes its defaults into the window
    // (5000 generations, mutation rate 1, the two labels).
    Tgenetico();

    // Runs numdegeracoes generations from the state the globals hold. The run buttons are
    // locked for the run and unlocked on every way out. Each generation pumps the window's
    // messages and stops if `cancelar` is set; replaces and redraws the best tour when it
    // improves (and at the first generation of every call); repaints the whole window and
    // redraws at every 200th. A negative count is refused by the progress bar
    // (rt::ErroOperacaoInvalida); a population of fewer than one tour raises
    // rt::ErroOperacaoInvalida at the first generation. An allocation the system refuses
    // in a generation raises rt::ErroMemoria once the spare population is released; the
    // population the generation started from stays, and a later call continues from it.
    void executa_algoritmo(std::int32_t numdegeracoes) override;

    // Starts afresh: clears `cancelar`, repaints the map, makes the best tour N+1 zeros,
    // reads the population size, rebuilds the distances and their view, draws a random
    // population and sets the best length to 0. A size that is no Integer or below 1
    // raises rt::ErroConversao, and a reset over the memory budget (memoria_do_reset, less
    // the population it replaces) rt::ErroMemoria, before anything but the first three
    // steps has changed. The old population is released before the new one is drawn. An
    // allocation the system refuses after the budget check raises rt::ErroMemoria once
    // what the reset allocated (the rows drawn so far, the ranking arrays) is released.
    void resseta_algoritmo() override;

private:
    // One generation g (geracao, its Integer form, for the progress bar): measure and rank
    // the population, replace and redraw the best tour, repaint, build the next generation.
    void executar_geracao(std::int64_t g, std::int32_t geracao);

    // The run's spare population and scratch, kept from one call of the run to the next
    // and released with the solver.
    genetico::Trabalho trabalho_;
};
