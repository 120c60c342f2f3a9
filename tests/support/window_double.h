// A window for tests, benchmarks and the headless runner: holds the field texts, captions,
// visibility and the progress bar (under the rule of `Progresso`). While `gravar` is on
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

#include "model/window_interface.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"

class JanelaDeTeste : public Tjanela {
public:
    JanelaDeTeste() {
        textos[Campo::edt_numgeracoes] = "5";
        textos[Campo::edt_tampopulacao] = "300";
        textos[Campo::edt_tx_mutacao_evaporacao] = "1";
        textos[Campo::edt_por_mantem] = "5";
        textos[Campo::edt_por_reproduz] = "85";
        textos[Campo::edt_por_random] = "10";
    }

    std::string texto(Campo campo) const override { return textos.at(campo); }
    void definir_texto(Campo campo, const std::string& t) override { textos[campo] = t; }
    void definir_legenda(Rotulo rotulo, const std::string& legenda) override { legendas[rotulo] = legenda; }
    void definir_visivel(Componente componente, bool v) override { visivel[componente] = v; }

    std::int32_t progresso_maximo() const override { return progresso.maximo(); }
    void definir_progresso_maximo(std::int32_t m) override {
        progresso.definir_maximo(m);
        if (gravar) registrar("maximo " + std::to_string(m));
    }
    std::int32_t progresso_posicao() const override { return progresso.posicao(); }
    void definir_progresso_posicao(std::int32_t p) override {
        progresso.definir_posicao(p);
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
        cancelar = false;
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

    std::map<Campo, std::string> textos;
    std::map<Rotulo, std::string> legendas;
    std::map<Componente, bool> visivel;
    Progresso progresso;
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
