// Opening a file of 20 000 random cities through the main window (offscreen unless
// QT_QPA_PLATFORM says otherwise): the open command, answered through the dialog seam,
// reads the file, builds the distance table and fills the distance view and the city
// table. Beside the time it reports the process's peak resident memory (VmHWM, set back
// to the resident size before each iteration) against the size of one distance table.
// BM_abrir: the open alone peaks within one table and a quarter. BM_abrir_resetar_rodar:
// the open, then with the distance view shown a genetic reset and run, a continued run, the
// view hidden and a second reset and run: the whole process peaks within 1.05 tables, as the
// program never holds two distance tables. A run over its bound is marked failed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "model/cities.h"
#include "model/memory_budget.h"
#include "model/tours.h"
#include "runtime/machine_memory.h"
#include "tests/support/random_cities.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/trilvano_main.h"

namespace {

constexpr int numero_de_cidades = 20000;

// A size of the process (VmRSS, VmHWM), in bytes.
std::uint64_t campo_do_status(const char* chave) { return static_cast<std::uint64_t>(rt::tamanho_do_processo(chave)); }

// Sets the peak resident size back to the current one (Linux 4.0 and later); false when
// the system does not allow it, and the peak then covers the process's whole life.
bool zerar_pico() {
    std::ofstream limpar("/proc/self/clear_refs");
    limpar << "5";
    limpar.flush();
    return bool(limpar);
}

// The city file: random cities inside the black map.
QString escrever_arquivo(const QTemporaryDir& pasta) {
    const QString nome = pasta.filePath("aleatorias.cty");
    std::ofstream f(QFile::encodeName(nome).toStdString(), std::ios::binary);
    f << "numerodecidades;" << numero_de_cidades << "\r\n";
    for (const apoio::Ponto& p : apoio::pontos_aleatorios(numero_de_cidades, 20000, apoio::Area{14, 626, 44, 234})) {
        f << p.x << ';' << p.y << "\r\n";
    }
    return nome;
}

void BM_abrir(benchmark::State& estado) {
    QTemporaryDir pasta;
    const QString nome = escrever_arquivo(pasta);
    Tmainform janela;
    janela.show();
    QCoreApplication::processEvents();
    const double tabela = double(model::bytes_da_tabela(numero_de_cidades));
    std::uint64_t maior_pico = 0;
    std::uint64_t maior_acrescimo = 0;
    bool pico_zerado = true;
    // The first open touches memory the process never had; the later ones reuse what the
    // system has just given back.
    double primeira_s = -1;
    double menor_das_demais_s = std::numeric_limits<double>::infinity();

    for (auto _ : estado) {
        estado.PauseTiming();
        janela.Limparcidades1->trigger();  // the view lets go of the table
        distancias = Tdistancias{};
        cidades = Tcidades{};
        QCoreApplication::processEvents();
        pico_zerado = zerar_pico() && pico_zerado;
        const std::uint64_t antes = campo_do_status("VmRSS");
        ui::preparar_dialogo(nome);
        estado.ResumeTiming();

        const auto inicio = std::chrono::steady_clock::now();
        janela.Abrir1->trigger();
        QCoreApplication::processEvents();
        const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();

        estado.PauseTiming();
        (primeira_s < 0 ? primeira_s : menor_das_demais_s) =
            primeira_s < 0 ? segundos : std::min(menor_das_demais_s, segundos);
        const std::uint64_t pico = campo_do_status("VmHWM");
        maior_pico = std::max(maior_pico, pico);
        maior_acrescimo = std::max(maior_acrescimo, pico > antes ? pico - antes : 0);
        const bool aberto =
            cidades.numerodecidades == numero_de_cidades && janela.grid_mon->celulas().n() == numero_de_cidades;
        estado.ResumeTiming();
        if (!aberto) {
            estado.SkipWithError("the file was not opened");
            break;
        }
    }
    estado.counters["tabela_MB"] = tabela / (1 << 20);
    estado.counters["pico_MB"] = double(maior_pico) / (1 << 20);
    estado.counters["acrescimo_MB"] = double(maior_acrescimo) / (1 << 20);
    estado.counters["pico_por_tabela"] = double(maior_pico) / tabela;
    estado.counters["pico_zerado"] = pico_zerado ? 1 : 0;
    estado.counters["primeira_s"] = primeira_s;
    estado.counters["demais_s"] = menor_das_demais_s;
    if (double(maior_pico) > 1.25 * tabela) estado.SkipWithError("the peak exceeds one distance table and a quarter");
}

BENCHMARK(BM_abrir)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_abrir_resetar_rodar(benchmark::State& estado) {
    QTemporaryDir pasta;
    const QString nome = escrever_arquivo(pasta);
    std::vector<ui::CaixaRegistrada> caixas;
    ui::registrar_caixas(&caixas);
    Tmainform janela;
    janela.show();
    QCoreApplication::processEvents();
    const double tabela = double(model::bytes_da_tabela(numero_de_cidades));
    std::uint64_t maior_pico = 0;
    bool pico_zerado = true;

    for (auto _ : estado) {
        estado.PauseTiming();
        janela.Limparcidades1->trigger();
        distancias = Tdistancias{};
        cidades = Tcidades{};
        QCoreApplication::processEvents();
        pico_zerado = zerar_pico() && pico_zerado;
        ui::preparar_dialogo(nome);
        estado.ResumeTiming();

        janela.Abrir1->trigger();
        janela.tabeladedistanciasClick();  // shown
        janela.edt_numgeracoes->setText("2");
        janela.edt_tampopulacao->setText("3");
        janela.btn_rodar->click();
        janela.btn_maisumageracao->click();
        janela.tabeladedistanciasClick();  // hidden
        janela.btn_rodar->click();
        QCoreApplication::processEvents();

        estado.PauseTiming();
        maior_pico = std::max(maior_pico, campo_do_status("VmHWM"));
        const bool rodou = caixas.empty() && cidades.numerodecidades == numero_de_cidades &&
                           populacao.tampopulacao == 3 && melhorfitness > 0;
        estado.ResumeTiming();
        if (!rodou) {
            estado.SkipWithError(caixas.empty() ? "the runs did not happen" : qPrintable(caixas.front().texto));
            break;
        }
    }
    ui::registrar_caixas(nullptr);
    estado.counters["tabela_MB"] = tabela / (1 << 20);
    estado.counters["pico_MB"] = double(maior_pico) / (1 << 20);
    estado.counters["pico_por_tabela"] = double(maior_pico) / tabela;
    estado.counters["pico_zerado"] = pico_zerado ? 1 : 0;
    if (double(maior_pico) > 1.05 * tabela) {
        static std::string mensagem;
        mensagem = "the peak, " + std::to_string(maior_pico >> 20) + " MB, exceeds 1.05 distance tables of " +
                   std::to_string(std::uint64_t(tabela) >> 20) + " MB";
        estado.SkipWithError(mensagem.c_str());
    }
}

BENCHMARK(BM_abrir_resetar_rodar)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
