// The model's two per-generation costs: building the distance table (each reset and each
// opened file) and measuring a population (each generation or iteration).
#include <benchmark/benchmark.h>

#include <numeric>

#include "model/cities.h"
#include "model/tours.h"
#include "runtime/random.h"
#include "tests/support/random_cities.h"

namespace {

void BM_calcular_distancias(benchmark::State& estado) {
    apoio::cidades_aleatorias(static_cast<int>(estado.range(0)), 12345, apoio::mapa);
    for (auto _ : estado) {
        calcular_distancias();
        benchmark::DoNotOptimize(distancias.dados());
    }
}
BENCHMARK(BM_calcular_distancias)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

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
