// One ant-colony iteration (300 ants), one evaporation sweep and the step's sort alone, for
// the solver and for the plain reading of the rules kept with the tests. Both start from
// the same state: 20 iterations after a reset at the default rate, from one seed.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "model/cities.h"
#include "runtime/conversions.h"
#include "runtime/random.h"
#include "solvers/ant_colony/ant_solver.h"
#include "solvers/ant_colony/ant_step.h"
#include "tests/reference/ant_colony.h"
#include "tests/support/random_cities.h"
#include "tests/support/window_double.h"

namespace {

constexpr int formigas_por_iteracao = 300;
constexpr int iteracoes_de_aquecimento = 20;
constexpr std::uint32_t semente = 20240601;

double taxa_padrao() { return static_cast<double>(1.0L - 0.1L / 100.0L); }

// The solver's state after the warm-up, with the generator's state.
struct Partida {
    Tferomonio feromonio;
    Tpopulacao populacao;
    Tindividuo melhor;
    double melhorfitness;
    std::uint32_t semente;
};

JanelaDeTeste janela;

Partida preparar_rapido(int n) {
    mainform = &janela;
    janela.gravar = false;
    rt::definir_separador_decimal(',');
    apoio::cidades_aleatorias(n, static_cast<std::uint32_t>(n), apoio::mapa);
    janela.textos[Campo::edt_tampopulacao] = std::to_string(formigas_por_iteracao);
    Tformigas f;
    rt::RandSeed = semente;
    f.resseta_algoritmo();
    f.executa_algoritmo(iteracoes_de_aquecimento);
    return {feromonio, populacao, melhorindividuo, melhorfitness, rt::RandSeed};
}

void restaurar(const Partida& p) {
    feromonio = p.feromonio;
    populacao = p.populacao;
    melhorindividuo = p.melhor;
    melhorfitness = p.melhorfitness;
    rt::RandSeed = p.semente;
}

void BM_iteracao(benchmark::State& estado) {
    const Partida p = preparar_rapido(static_cast<int>(estado.range(0)));
    Tformigas f;
    for (auto _ : estado) {
        estado.PauseTiming();
        restaurar(p);
        estado.ResumeTiming();
        f.executa_algoritmo(1);
        benchmark::DoNotOptimize(feromonio.dados());
    }
}
BENCHMARK(BM_iteracao)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_iteracao_referencia(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    apoio::cidades_aleatorias(n, static_cast<std::uint32_t>(n), apoio::mapa);
    populacao.tampopulacao = formigas_por_iteracao;  // the ranking reads T from the global
    referencia::Colonia inicio;
    rt::RandSeed = semente;
    referencia::resetar(inicio, formigas_por_iteracao);
    referencia::iterar(inicio, taxa_padrao(), iteracoes_de_aquecimento);
    const std::uint32_t s = rt::RandSeed;
    referencia::Colonia c;
    for (auto _ : estado) {
        estado.PauseTiming();
        c = inicio;
        rt::RandSeed = s;
        estado.ResumeTiming();
        referencia::iterar(c, taxa_padrao(), 1);
        benchmark::DoNotOptimize(c.feromonio.data());
    }
}
BENCHMARK(BM_iteracao_referencia)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

// A table of N = 500 cities with spread values: one sweep per iteration of the loop. The
// values settle at the floor after enough sweeps, which costs the same.
void BM_evapora(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    apoio::cidades_aleatorias(n, static_cast<std::uint32_t>(n), apoio::mapa);
    feromonio.redimensionar(0);
    feromonio.redimensionar(n + 1);
    std::mt19937 g(1);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) feromonio[i][j] = std::uniform_real_distribution<double>(0.1, 50)(g);
    }
    for (auto _ : estado) {
        evapora(feromonio, taxa_padrao());
        benchmark::DoNotOptimize(feromonio.dados());
    }
}
BENCHMARK(BM_evapora)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_evapora_referencia(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    apoio::cidades_aleatorias(n, static_cast<std::uint32_t>(n), apoio::mapa);
    referencia::Tabela t(n + 1, std::vector<double>(n + 1, 0.0));
    std::mt19937 g(1);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) t[i][j] = std::uniform_real_distribution<double>(0.1, 50)(g);
    }
    for (auto _ : estado) {
        referencia::evapora(t, taxa_padrao());
        benchmark::DoNotOptimize(t.data());
    }
}
BENCHMARK(BM_evapora_referencia)->Arg(500)->Unit(benchmark::kMicrosecond);

// Every sort input of one iteration from the warmed-up state, in order: the weights and the
// candidate list as each step hands them to its sort.
struct Entradas {
    std::vector<double> pesos;
    std::vector<std::int32_t> cidades;
    std::vector<std::int32_t> inicio;  // where each step's entries begin; one past the last at the end
};

const Entradas& entradas_de_uma_iteracao(int n) {
    static std::vector<std::pair<int, Entradas>> feitas;
    for (const auto& [m, e] : feitas) {
        if (m == n) return e;
    }
    restaurar(preparar_rapido(n));
    Entradas e;
    // The walk through the public step, recording what each step sorts.
    for (int formiga = 1; formiga <= formigas_por_iteracao; ++formiga) {
        Tindividuo lista(n + 1);
        for (int k = 0; k <= n; ++k) lista[k] = k;
        Tindividuo caminho(n + 2, 0);
        const std::int32_t pricid = lista[rt::Random(n - 1) + 1];
        remover_da_lista(lista, pricid);
        caminho[1] = pricid;
        std::int32_t atual = pricid;
        for (int i = 2; i <= n; ++i) {
            e.inicio.push_back(static_cast<std::int32_t>(e.pesos.size()));
            for (std::size_t k = 1; k < lista.size(); ++k) {
                e.pesos.push_back(feromonio[atual][lista[k]]);
                e.cidades.push_back(lista[k]);
            }
            atual = seleciona_proxima_cidade_formiga(feromonio, atual, lista);
            remover_da_lista(lista, atual);
            caminho[i] = atual;
        }
        caminho[n + 1] = pricid;
        caminho[0] = n;
        atualiza_feromonio(caminho, feromonio);
        evapora(feromonio, taxa_padrao());
    }
    e.inicio.push_back(static_cast<std::int32_t>(e.pesos.size()));
    feitas.emplace_back(n, std::move(e));
    return feitas.back().second;
}

// Copies each recorded input into scratch arrays at positions 1..m, as the walk gathers its
// weights, and hands them to `f`.
template <class F>
void para_cada_entrada(const Entradas& e, int n, F f) {
    thread_local std::vector<double> a;
    thread_local std::vector<std::int32_t> c;
    a.resize(static_cast<std::size_t>(n) + 1);
    c.resize(a.size());
    for (std::size_t s = 0; s + 1 < e.inicio.size(); ++s) {
        const std::int32_t m = e.inicio[s + 1] - e.inicio[s];
        std::memcpy(a.data() + 1, e.pesos.data() + e.inicio[s], sizeof(double) * m);
        std::memcpy(c.data() + 1, e.cidades.data() + e.inicio[s], sizeof(std::int32_t) * m);
        f(a.data(), c.data(), m);
    }
}

// The solver's sort over one iteration's inputs: compare with BM_copia_das_entradas, the
// copy alone.
void BM_ordenacao_de_uma_iteracao(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const Entradas& e = entradas_de_uma_iteracao(n);
    for (auto _ : estado) {
        para_cada_entrada(e, n, [](double* a, std::int32_t* c, std::int32_t m) {
            formigas::ordenar_decrescente(a, c, 1, m);
            benchmark::DoNotOptimize(c);
        });
    }
}
BENCHMARK(BM_ordenacao_de_uma_iteracao)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_copia_das_entradas(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const Entradas& e = entradas_de_uma_iteracao(n);
    for (auto _ : estado) {
        para_cada_entrada(e, n, [](double* a, std::int32_t* c, std::int32_t) {
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(c);
            benchmark::ClobberMemory();
        });
    }
}
BENCHMARK(BM_copia_das_entradas)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ordenacao_referencia_de_uma_iteracao(benchmark::State& estado) {
    const Entradas& e = entradas_de_uma_iteracao(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        for (std::size_t s = 0; s + 1 < e.inicio.size(); ++s) {
            const std::int32_t m = e.inicio[s + 1] - e.inicio[s];
            Tfitness a(m + 1, 0.0);
            Tindividuo c(m + 1, 0);
            std::copy(e.pesos.begin() + e.inicio[s], e.pesos.begin() + e.inicio[s + 1], a.begin() + 1);
            std::copy(e.cidades.begin() + e.inicio[s], e.cidades.begin() + e.inicio[s + 1], c.begin() + 1);
            referencia::QSort(a, c);
            benchmark::DoNotOptimize(c.data());
        }
    }
}
BENCHMARK(BM_ordenacao_referencia_de_uma_iteracao)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
