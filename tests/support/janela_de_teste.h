// A window for tests: holds field texts, captions, visibility and the progress bar with
// the real bar's rules, and appends every call to a log that a test compares with the
// protocol it expects ("travar", "maximo 10", "posicao 3", "pump", "rota apagar", ...).
#pragma once

#include <functional>
#include <map>
#include <string>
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
        log.push_back("maximo " + std::to_string(m));
    }
    std::int32_t progresso_posicao() const override { return progresso.posicao(); }
    void definir_progresso_posicao(std::int32_t p) override {
        progresso.definir_posicao(p);
        log.push_back("posicao " + std::to_string(progresso.posicao()));
    }

    void repintar_mapa() override { log.push_back("repintar mapa"); }
    void repintar_janela() override { log.push_back("repintar janela"); }
    void processar_mensagens() override {
        ++bombeamentos;
        if (log_bomba) log.push_back("pump");
        if (ao_bombear) ao_bombear(bombeamentos);
    }
    void travar_botoes() override {
        cancelar = false;
        travado = true;
        log.push_back("travar");
    }
    void destravar_botoes() override {
        travado = false;
        log.push_back("destravar");
    }
    void preencher_grid_distancias() override { log.push_back("grid distancias"); }
    void tracar_rota(const Tindividuo& rota, bool apagar) override {
        log.push_back(std::string(apagar ? "rota apagar" : "rota desenhar") + " " + rt::FloatToStr(melhorfitness));
        rotas.push_back(rota);
    }
    void exibir_feromonio(const Tferomonio&) override { log.push_back("feromonio"); }

    std::map<Campo, std::string> textos;
    std::map<Rotulo, std::string> legendas;
    std::map<Componente, bool> visivel;
    Progresso progresso;
    bool travado = false;
    bool log_bomba = false;          // log "pump" too (off: runs of thousands stay short)
    int bombeamentos = 0;
    std::function<void(int)> ao_bombear;  // runs inside the pump, like a handler would
    std::vector<std::string> log;
    std::vector<Tindividuo> rotas;   // every tour handed to tracar_rota, in order
};
