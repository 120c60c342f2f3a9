// One generation of the genetic solver (evaluation, ranking, elite copies, the children's
// crossover, fresh tours) at T = 300 with the default shares, beside the plain
// transcription it is held equal to.
#include <benchmark/benchmark.h>

#include "model/cities.h"
#include "model/window_interface.h"
#include "runtime/conversions.h"
#include "runtime/random.h"
#include "solvers/genetic/genetic_solver.h"
#include "tests/genetic/helpers.h"
#include "tests/reference/genetic.h"
#include "tests/support/window_double.h"

namespace {

JanelaDeTeste janela;

template <class Algoritmo>
void BM_geracao(benchmark::State& estado) {
    mainform = &janela;
    janela.gravar = false;
    apoio::cidades_aleatorias(static_cast<std::int32_t>(estado.range(0)), 12345, apoio::mapa);
    Tgenetico padroes;  // writes the solver's defaults into the fields
    janela.textos[Campo::edt_tampopulacao] = "300";
    Algoritmo algoritmo;
    rt::RandSeed = 777;
    algoritmo.resseta_algoritmo();
    // Every iteration runs the same generation: the 201st, past the random start, where
    // the population holds repeated tours as a long run does.
    algoritmo.executa_algoritmo(200);
    const Tpopulacao inicio = populacao;
    const std::uint32_t semente = rt::RandSeed;
    for (auto _ : estado) {
        estado.PauseTiming();
        populacao = inicio;
        rt::RandSeed = semente;
        estado.ResumeTiming();
        algoritmo.executa_algoritmo(1);
        benchmark::DoNotOptimize(populacao.individuos.data());
    }
    estado.SetItemsProcessed(estado.iterations());
}

BENCHMARK_TEMPLATE(BM_geracao, Tgenetico)
    ->Name("geracao/rapida")
    ->Arg(30)
    ->Arg(100)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_geracao, referencia::Tgenetico)
    ->Name("geracao/referencia")
    ->Arg(30)
    ->Arg(100)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
