// A window for tests and benchmarks: the inert window's field texts and progress bar, and
// besides them the captions, the visibility and the run-button lock. While `gravar` is on
// (the default) it also appends every call to a log that a test compares with the
// protocol it expects ("travar", "maximo 10", "posicao 3", "pump", "rota apagar", ...)
// and keeps every tour handed to tracar_rota; with it off, the window costs a run next to
// nothing.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/inert_window.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"

class JanelaDeTeste : public JanelaInerte {
public:
    void definir_legenda(Rotulo rotulo, const std::string& legenda) override { legendas[rotulo] = legenda; }
    void definir_visivel(Componente componente, bool v) override { visivel[componente] = v; }

    void definir_progresso_maximo(std::int32_t m) override {
        JanelaInerte::definir_progresso_maximo(m);
        if (gravar) registrar("maximo " + std::to_string(m));
    }
    void definir_progresso_posicao(std::int32_t p) override {
        JanelaInerte::definir_progresso_posicao(p);
        if (gravar) registrar("posicao " + std::to_string(progresso.posicao()));
    }

    void repintar_mapa() override { registrar("repintar mapa"); }
    void repintar_janela() override { registrar("repintar janela"); }
    void processar_mensagens() override {
        ++bombeamentos;
        if (log_bomba) registrar("pump");
        if (ao_bombear) ao_bombear(bombeamentos);
    }
    void travar_botoes() override {
        JanelaInerte::travar_botoes();
        travado = true;
        registrar("travar");
    }
    void destravar_botoes() override {
        travado = false;
        registrar("destravar");
    }
    void preencher_grid_distancias() override { registrar("grid distancias"); }
    void tracar_rota(const Tindividuo& rota, bool apagar) override {
        if (!gravar) return;
        registrar(std::string(apagar ? "rota apagar" : "rota desenhar") + " " + rt::FloatToStr(melhorfitness));
        rotas.push_back(rota);
    }
    void exibir_feromonio(const Tferomonio&) override { registrar("feromonio"); }

    std::map<Rotulo, std::string> legendas;
    std::map<Componente, bool> visivel;
    bool travado = false;
    bool gravar = true;      // keep the log and the tours
    bool log_bomba = false;  // log "pump" too (off: runs of thousands stay short)
    int bombeamentos = 0;
    std::function<void(int)> ao_bombear;  // runs inside the pump, like a handler would
    std::vector<std::string> log;
    std::vector<Tindividuo> rotas;  // every tour handed to tracar_rota, in order

private:
    void registrar(std::string entrada) {
        if (gravar) log.push_back(std::move(entrada));
    }
};
