// The model's two per-generation costs: building the distance table (each reset and each
// opened file), beside its plain reading, and measuring a population (each generation or
// iteration).
#include <benchmark/benchmark.h>

#include <numeric>

#include "model/cities.h"
#include "model/ranking_variants.h"
#include "model/tours.h"
#include "runtime/random.h"
#include "tests/reference/distances.h"
#include "tests/support/random_cities.h"

namespace {

// The table rebuilt in place, as a reset of the same cities does.
void BM_calcular_distancias(benchmark::State& estado) {
    apoio::cidades_aleatorias(static_cast<int>(estado.range(0)), 12345, apoio::mapa);
    calcular_distancias();
    for (auto _ : estado) {
        calcular_distancias();
        benchmark::DoNotOptimize(distancias.dados());
    }
}
BENCHMARK(BM_calcular_distancias)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A fresh table, as opening a file does: the block is allocated and first touched.
void BM_calcular_distancias_nova(benchmark::State& estado) {
    apoio::cidades_aleatorias(static_cast<int>(estado.range(0)), 12345, apoio::mapa);
    for (auto _ : estado) {
        estado.PauseTiming();
        distancias = Tdistancias{};
        estado.ResumeTiming();
        calcular_distancias();
        benchmark::DoNotOptimize(distancias.dados());
    }
}
BENCHMARK(BM_calcular_distancias_nova)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The plain reading, in place.
void BM_referencia_distancias(benchmark::State& estado) {
    apoio::cidades_aleatorias(static_cast<int>(estado.range(0)), 12345, apoio::mapa);
    Tdistancias tabela(cidades.numerodecidades + 1);
    for (auto _ : estado) {
        referencia::calcular_distancias_em(tabela);
        benchmark::DoNotOptimize(tabela.dados());
    }
}
BENCHMARK(BM_referencia_distancias)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_avaliar_populacao(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const int t = 300;
    apoio::cidades_aleatorias(n, 12345, apoio::mapa);
    calcular_distancias();
    rt::RandSeed = 12345;  // the tours' shuffles
    Tpopulacao p;
    p.tampopulacao = t;
    p.individuos.assign(t + 1, Tindividuo(n + 1, 0));
    for (int k = 1; k <= t; ++k) {
        Tindividuo& r = p.individuos[k];
        std::iota(r.begin() + 1, r.end(), 1);
        for (int i = n; i > 1; --i) std::swap(r[i], r[1 + rt::Random(i)]);
    }
    Tfitness f;
    for (auto _ : estado) {
        avaliar_populacao_em(p, f);
        benchmark::DoNotOptimize(f.data());
    }
}
BENCHMARK(BM_avaliar_populacao)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The ranking of 300 lengths with ties, as a population holding repeated tours gives them,
// beside the plain exchange pass.
template <void (*ordenar)(double*, std::int32_t*, std::int32_t)>
void BM_ordenar(benchmark::State& estado) {
    const std::int32_t t = 300;
    rt::RandSeed = 4321;
    Tfitness inicio(t + 1, 0.0);
    for (std::int32_t k = 1; k <= t; ++k) inicio[k] = 1000.0 + rt::Random(k % 3 == 0 ? 20 : 5000);
    Tfitness f;
    Tordem r;
    for (auto _ : estado) {
        f = inicio;
        r = ordem_identidade(t);
        ordenar(f.data(), r.data(), t);
        benchmark::DoNotOptimize(r.data());
    }
}
BENCHMARK_TEMPLATE(BM_ordenar, model::detalhe::ordenar_por_trocas)
    ->Name("ordenar/escolhida")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ordenar, model::detalhe::ordenar_por_trocas_avx2)
    ->Name("ordenar/avx2")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ordenar, model::detalhe::ordenar_por_trocas_sse2)
    ->Name("ordenar/sse2")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ordenar, model::detalhe::ordenar_por_trocas_simples)
    ->Name("ordenar/simples")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
