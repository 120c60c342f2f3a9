// The model's two per-generation costs: building the distance table (each reset and each
// opened file), beside its plain reading, and measuring a population (each generation or
// iteration).
#include <benchmark/benchmark.h>

#include <numeric>

#include "model/cities.h"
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

}  // namespace
