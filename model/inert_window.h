// A window that shows nothing, for runs without one: the headless runner runs the solvers
// on it, and the tests' window double builds on it. It keeps the field texts, starting
// from those of the main window, and the progress bar under the rule of `Progresso`;
// travar_botoes clears `cancelar`, as every window does. Everything else it ignores.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "model/window_interface.h"

class JanelaInerte : public Tjanela {
public:
    JanelaInerte() {
        textos[Campo::edt_numgeracoes] = "5";
        textos[Campo::edt_tampopulacao] = "300";
        textos[Campo::edt_tx_mutacao_evaporacao] = "1";
        textos[Campo::edt_por_mantem] = "5";
        textos[Campo::edt_por_reproduz] = "85";
        textos[Campo::edt_por_random] = "10";
    }

    std::string texto(Campo campo) const override { return textos.at(campo); }
    void definir_texto(Campo campo, const std::string& t) override { textos[campo] = t; }
    void definir_legenda(Rotulo, const std::string&) override {}
    void definir_visivel(Componente, bool) override {}

    std::int32_t progresso_maximo() const override { return progresso.maximo(); }
    void definir_progresso_maximo(std::int32_t m) override { progresso.definir_maximo(m); }
    std::int32_t progresso_posicao() const override { return progresso.posicao(); }
    void definir_progresso_posicao(std::int32_t p) override { progresso.definir_posicao(p); }

    void repintar_mapa() override {}
    void repintar_janela() override {}
    void processar_mensagens() override {}
    void travar_botoes() override { cancelar = false; }
    void destravar_botoes() override {}
    void preencher_grid_distancias() override {}
    void tracar_rota(const Tindividuo&, bool) override {}
    void exibir_feromonio(const Tferomonio&) override {}

    std::map<Campo, std::string> textos;
    Progresso progresso;
};
