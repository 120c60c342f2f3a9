// The one interface through which the model and the solvers reach the main window.
// The Qt main window implements it; the headless runner runs on an inert window
// (inert_window.h), and tests record every call through a window double built on that.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/tours.h"

// The parameter fields the solvers read and write.
enum class Campo {
    edt_numgeracoes,
    edt_tampopulacao,
    edt_tx_mutacao_evaporacao,
    edt_por_mantem,
    edt_por_reproduz,
    edt_por_random,
};

// The labels whose captions the solver constructors write.
enum class Rotulo {
    lbl_tamanho_populacao,
    lbl_tx_mutacao_evaporacao,
};

// The components that only the genetic algorithm shows.
enum class Componente {
    edt_por_mantem,
    edt_por_reproduz,
    lbl_elitismo,
    lbl_crossover,
    lbl_geracao_aleatoria,
    edt_por_random,
};

// All of them, in the order the solvers' constructors show or hide them.
inline constexpr std::array<Componente, 6> componentes_do_genetico = {
    Componente::edt_por_mantem, Componente::edt_por_reproduz,      Componente::lbl_elitismo,
    Componente::lbl_crossover,  Componente::lbl_geracao_aleatoria, Componente::edt_por_random,
};

// The progress bar's rule, kept by every implementation of the window: the bar runs from
// 0 to a maximum (100 at start). A maximum below 0 is refused with
// rt::ErroOperacaoInvalida and changes nothing; a position above the maximum is taken as
// the maximum, one below 0 as 0; lowering the maximum below the position pulls the
// position down with it.
class Progresso {
public:
    std::int32_t maximo() const { return maximo_; }
    std::int32_t posicao() const { return posicao_; }
    void definir_maximo(std::int32_t maximo);
    void definir_posicao(std::int32_t posicao);

private:
    std::int32_t maximo_ = 100;
    std::int32_t posicao_ = 0;
};

class Tjanela {
public:
    virtual ~Tjanela() = default;

    // Field texts and captions.
    virtual std::string texto(Campo campo) const = 0;
    virtual void definir_texto(Campo campo, const std::string& texto) = 0;
    virtual void definir_legenda(Rotulo rotulo, const std::string& legenda) = 0;
    virtual void definir_visivel(Componente componente, bool visivel) = 0;

    // The progress bar, under the rule of `Progresso`.
    virtual std::int32_t progresso_maximo() const = 0;
    virtual void definir_progresso_maximo(std::int32_t maximo) = 0;
    virtual std::int32_t progresso_posicao() const = 0;
    virtual void definir_progresso_posicao(std::int32_t posicao) = 0;

    // Repaints at once (wiping what is drawn there): the map area, the whole window.
    virtual void repintar_mapa() = 0;
    virtual void repintar_janela() = 0;

    // Handles all pending window messages; the handlers of other commands run inside.
    virtual void processar_mensagens() = 0;

    // The run-button lock: travar_botoes clears `cancelar`, then disables "Resetar e
    // rodar" and "Continuar"; destravar_botoes enables both.
    virtual void travar_botoes() = 0;
    virtual void destravar_botoes() = 0;

    // Fills the distance-table view from `distancias` for the current N.
    virtual void preencher_grid_distancias() = 0;

    // Draws (apagar false) or erases (apagar true) the cities and the given tour, and
    // rewrites the length label and the tour text.
    virtual void tracar_rota(const Tindividuo& melhorindividuo, bool apagar) = 0;

    // Draws the pheromone view of the given table.
    virtual void exibir_feromonio(const Tferomonio& feromonio) = 0;
};

// The main window, as the solvers see it. Set by the start-up before the window's
// creation handler runs (and by tests to their own implementation).
extern Tjanela* mainform;

// The window a solver works with: `mainform`, or rt::ErroOperacaoInvalida ("A janela
// principal ainda não existe") while there is none.
Tjanela& exigir_janela();

// The run flags, all false when the program starts.
extern bool rodando;         // a run command is in progress
extern bool cancelar;        // the user asked the running solver to stop
extern bool exib_feromonio;  // the pheromone display is switched on

// Unlocks the run buttons when it leaves scope, on every way out (exceptions included).
class DestravaAoSair {
public:
    explicit DestravaAoSair(Tjanela& janela) : janela_(janela) {}
    ~DestravaAoSair() { janela_.destravar_botoes(); }
    DestravaAoSair(const DestravaAoSair&) = delete;
    DestravaAoSair& operator=(const DestravaAoSair&) = delete;

private:
    Tjanela& janela_;
};
