// Started by test_ui_commands in a child process: the real window (offscreen), started as
// the program starts, meets a memory limit that the budget does not see (the budget is
// told the machine has a terabyte free), so that an allocation fails where it happens.
//
//   allocation_probe CASE
//
// CASE names the command that meets the limit (see casos below). The probe prepares the
// state the case needs without a limit, then sets a real RLIMIT_DATA a case's headroom above
// the data the process maps, and gives the command. Every message box is the real one,
// built and shown; a timer reads its text and closes it. The probe prints, one per line:
//   caixa <text>          each box, as it is closed
//   cidades iguais        when the cities after the failure are those before it (else
//                         cidades mudaram)
//   continuar ok          when "Continuar" afterwards ran without a box (run cases, with the
//                         limit lifted; open cases, under the limit)
//   menor ok              when a smaller "Resetar e rodar" then ran under the limit
// and exits 0. A crash, a hang or an abort shows in the status.
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "model/cities.h"
#include "model/tours.h"
#include "runtime/conversions.h"
#include "runtime/machine_memory.h"
#include "runtime/random.h"
#include "runtime/safe_file.h"
#include "tests/support/process_limits.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/trilvano_main.h"

namespace {

int caixas_vistas = 0;

// Reads and closes every box shown while the probe runs.
void vigiar_caixas() {
    auto* const relogio = new QTimer(qApp);
    QObject::connect(relogio, &QTimer::timeout, [] {
        auto* const caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (caixa == nullptr || !caixa->isVisible()) return;
        std::printf("caixa %s\n", caixa->text().toUtf8().constData());
        std::fflush(stdout);
        ++caixas_vistas;
        caixa->accept();
    });
    relogio->start(20);
}

std::string arquivo_de_cidades(const QTemporaryDir& pasta, std::int32_t n) {
    const std::string nome = pasta.filePath(QString("c%1.cty").arg(n)).toStdString();
    std::ofstream f(nome, std::ios::binary);
    f << "numerodecidades;" << n << "\r\n";
    std::uint32_t estado = 12345u + static_cast<std::uint32_t>(n);
    for (std::int32_t k = 0; k < n; ++k) {
        estado = estado * 1103515245u + 12345u;
        const std::uint32_t x = 20 + (estado >> 8) % 600;
        estado = estado * 1103515245u + 12345u;
        f << x << ';' << 50 + (estado >> 8) % 180 << "\r\n";
    }
    return nome;
}

std::int64_t soma_das_coordenadas() {
    std::int64_t soma = 0;
    for (std::int32_t k = 1; k <= cidades.numerodecidades; ++k)
        soma += cidades.x[static_cast<std::size_t>(k)] * 3 + cidades.y[static_cast<std::size_t>(k)];
    return soma;
}

struct Probe {
    Tmainform& janela;
    const QTemporaryDir& pasta;

    void abrir(std::int32_t n) const {
        ui::preparar_dialogo(QString::fromStdString(arquivo_de_cidades(pasta, n)));
        janela.Abrir1->trigger();
    }
    void campos(const char* geracoes, const char* populacao) const {
        janela.edt_numgeracoes->setText(geracoes);
        janela.edt_tampopulacao->setText(populacao);
    }
    // A command that shows no box prints `nome` ok.
    void sem_caixa(QPushButton* botao, const char* nome) const {
        const int antes = caixas_vistas;
        botao->click();
        if (caixas_vistas == antes) std::printf("%s ok\n", nome);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 64;
    const std::string caso = argv[1];
    ui::preparar_processo();
    QApplication aplicacao(argc, argv);
    rt::definir_separador_decimal('.');
    Tmainform janela;
    janela.show();
    QApplication::processEvents();
    QTemporaryDir pasta;
    const Probe p{janela, pasta};
    rt::RandSeed = 7;
    vigiar_caixas();

    // The budget sees a machine with all it asks for; only the real limit refuses.
    const rt::MaquinaFixada maquina(rt::Bytes(1) << 40);
    std::uint64_t folga = 0;
    bool execucao = false;
    if (caso == "abrir" || caso == "abrir_sem_folga") {
        p.abrir(12);
        janela.set_algoritmo_geneticoClick();
        p.campos("3", "20");
        janela.btn_rodar->click();
        folga = caso == "abrir" ? std::uint64_t{24} << 20 : 0;
    } else if (caso == "reset_genetico") {
        p.abrir(5000);
        p.campos("3", "100000");
        folga = std::uint64_t{256} << 20;
    } else if (caso == "geracao_genetica") {
        p.abrir(5000);
        p.campos("0", "20000");
        janela.btn_rodar->click();
        p.campos("3", "20000");
        folga = std::uint64_t{128} << 20;
        execucao = true;
    } else if (caso == "reset_formigas") {
        p.abrir(5000);
        janela.set_colonia_de_formigasClick();
        p.campos("2", "3000000");
        folga = std::uint64_t{256} << 20;
    } else {
        return 64;
    }
    const std::int32_t n = cidades.numerodecidades;
    const std::int64_t soma = soma_das_coordenadas();

    std::optional<apoio::LimiteDeDados> limite(std::in_place, folga);
    if (!limite->ativo()) return 65;
    if (caso.rfind("abrir", 0) == 0) {
        p.abrir(3000);
    } else {
        (execucao ? janela.btn_maisumageracao : janela.btn_rodar)->click();
    }
    std::printf("cidades %s\n", cidades.numerodecidades == n && soma_das_coordenadas() == soma ? "iguais" : "mudaram");
    if (caso == "abrir_sem_folga") return 0;

    if (execucao) {
        limite.reset();
        p.sem_caixa(janela.btn_maisumageracao, "continuar");
        limite.emplace(folga);
    } else if (caso == "abrir") {
        p.sem_caixa(janela.btn_maisumageracao, "continuar");
    }
    p.campos("2", "10");
    p.sem_caixa(janela.btn_rodar, "menor");
    std::fflush(stdout);
    return 0;
}
