// The model's two per-generation costs: building the distance table (each reset and each
// opened file) and measuring a population (each generation or iteration).
#include <benchmark/benchmark.h>

#include <numeric>

#include "model/cities.h"
#include "model/tours.h"
#include "runtime/random.h"

namespace {

void cidades_aleatorias(int n) {
    rt::RandSeed = 12345;
    cidades.numerodecidades = n;
    cidades.x.assign(n + 1, 0);
    cidades.y.assign(n + 1, 0);
    for (int k = 1; k <= n; ++k) {
        cidades.x[k] = 8 + rt::Random(625);
        cidades.y[k] = 8 + rt::Random(233);
    }
}

void BM_calcular_distancias(benchmark::State& estado) {
    cidades_aleatorias(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        calcular_distancias();
        benchmark::DoNotOptimize(distancias.dados());
    }
}
BENCHMARK(BM_calcular_distancias)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_avaliar_populacao(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const int t = 300;
    cidades_aleatorias(n);
    calcular_distancias();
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
