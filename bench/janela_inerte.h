// A window that does nothing but keep the progress bar's rules and the field texts:
// for benchmarks and the headless runner.
#pragma once

#include <map>
#include <string>

#include "model/window_interface.h"
#include "runtime/errors.h"

// Stands in for the main window where no screen is needed. Solvers read and write its fields
// through the interface, and every drawing or message call does nothing.
class JanelaInerte : public Tjanela {
public:
    // Starting texts for each field a solver reads; a solver's constructor may overwrite them with
    // its own defaults.
    JanelaInerte() {
        textos[Campo::edt_numgeracoes] = "5000";
        textos[Campo::edt_tampopulacao] = "300";
        textos[Campo::edt_tx_mutacao_evaporacao] = "1";
        textos[Campo::edt_por_mantem] = "5";
        textos[Campo::edt_por_reproduz] = "85";
        textos[Campo::edt_por_random] = "10";
    }
    // at() throws std::out_of_range for a field never written, here or later.
    std::string texto(Campo campo) const override { return textos.at(campo); }
    void definir_texto(Campo campo, const std::string& t) override { textos[campo] = t; }
    void definir_legenda(Rotulo, const std::string&) override {}
    void definir_visivel(Componente, bool) override {}
    // The bar's maximum and position go through Progresso, which holds their rules.
    std::int32_t progresso_maximo() const override { return progresso_.maximo(); }
    void definir_progresso_maximo(std::int32_t m) override { progresso_.definir_maximo(m); }
    std::int32_t progresso_posicao() const override { return progresso_.posicao(); }
    void definir_progresso_posicao(std::int32_t p) override { progresso_.definir_posicao(p); }
    void repintar_mapa() override {}
    void repintar_janela() override {}
    void processar_mensagens() override {}
    // Clears cancelar as a run begins, so a leftover cancel does not stop the next run.
    void travar_botoes() override { cancelar = false; }
    void destravar_botoes() override {}
    void preencher_grid_distancias() override {}
    void tracar_rota(const Tindividuo&, bool) override {}
    void exibir_feromonio(const Tferomonio&) override {}

    // Public, so a runner can set fields directly, as trilvano_solve does with its options.
    std::map<Campo, std::string> textos;

private:
    Progresso progresso_;
};
