// A whole default run through the main window (offscreen unless QT_QPA_PLATFORM says
// otherwise), beside the same run headless: the genetic algorithm at 300 tours for 5000
// generations and the ant colony at 300 ants for 500 iterations, on 100 random cities.
// Both take the same draws and reach the same best tour; the difference is what the
// window costs (drawing every improvement, the periodic repaint, the message pump),
// reported as the counter "parcela_da_janela", its share of the window run's time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>

#include "model/cities.h"
#include "model/tours.h"
#include "runtime/random.h"
#include "solvers/ant_colony/ant_solver.h"
#include "solvers/genetic/genetic_solver.h"
#include "tests/support/random_cities.h"
#include "tests/support/window_double.h"
#include "ui/trilvano_main.h"

namespace {

constexpr std::uint32_t semente = 20240611u;
constexpr int numero_de_cidades = 100;

// The cities, at fixed places inside the black map and clear of the length label.
void espalhar_cidades() { apoio::cidades_aleatorias(numero_de_cidades, 4321, apoio::Area{14, 626, 44, 234}); }

struct Execucao {
    bool formigas;
    const char* geracoes;
};

double segundos_desde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// The same run on the window double, recording nothing; returns its time and leaves its best length.
double sem_janela(const Execucao& e, double& melhor) {
    Tjanela* anterior = mainform;
    JanelaDeTeste inerte;
    inerte.gravar = false;
    mainform = &inerte;
    std::unique_ptr<Talgoritmo> solver;
    if (e.formigas) {
        solver = std::make_unique<Tformigas>();
    } else {
        solver = std::make_unique<Tgenetico>();
    }
    inerte.textos[Campo::edt_numgeracoes] = e.geracoes;
    inerte.textos[Campo::edt_tampopulacao] = "300";
    rt::RandSeed = semente;
    const auto inicio = std::chrono::steady_clock::now();
    solver->resseta_algoritmo();
    solver->executa_algoritmo(std::int32_t(std::stoi(e.geracoes)));
    const double t = segundos_desde(inicio);
    melhor = melhorfitness;
    mainform = anterior;
    return t;
}

// Each iteration runs the headless run and then the window run, so that both meet the
// same load of the machine; the benchmark's time is the window run's, and the counters
// give the headless run's time and the window's share, both from the fastest of the
// iterations.
void BM_execucao(benchmark::State& estado, Execucao e) {
    Tmainform janela;
    janela.show();
    QCoreApplication::processEvents();
    if (e.formigas) janela.set_colonia_de_formigasClick();
    espalhar_cidades();
    janela.preencher_grid_coordenadas();
    janela.edt_numgeracoes->setText(QString::fromLatin1(e.geracoes));
    janela.edt_tampopulacao->setText(QStringLiteral("300"));

    double menor_janela = std::numeric_limits<double>::infinity();
    double menor_sem_janela = std::numeric_limits<double>::infinity();
    for (auto _ : estado) {
        double melhor_sem_janela = 0;
        menor_sem_janela = std::min(menor_sem_janela, sem_janela(e, melhor_sem_janela));
        rt::RandSeed = semente;
        const auto inicio = std::chrono::steady_clock::now();
        janela.btn_rodar->click();
        const double t = segundos_desde(inicio);
        estado.SetIterationTime(t);
        menor_janela = std::min(menor_janela, t);
        if (melhorfitness != melhor_sem_janela) {
            estado.SkipWithError("the two runs reached different tours");
            break;
        }
    }
    estado.counters["sem_janela_ms"] = menor_sem_janela * 1e3;
    estado.counters["parcela_da_janela"] = (menor_janela - menor_sem_janela) / menor_janela;
}

BENCHMARK_CAPTURE(BM_execucao, genetico, Execucao{false, "5000"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_execucao, formigas, Execucao{true, "500"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
