// Drawing and table-filling costs of the main window, on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <numeric>
#include <random>

#include "model/tours.h"
#include "tests/support/random_cities.h"
#include "ui/trilvano_main.h"

namespace {

// N cities spread over the map, at fixed places.
void espalhar_cidades(int n) { apoio::cidades_aleatorias(n, 12345, apoio::Area{14, 626, 14, 234}); }

Tindividuo rota_embaralhada(int n) {
    Tindividuo rota(std::size_t(n) + 1, 0);
    std::iota(rota.begin() + 1, rota.end(), 1);
    std::shuffle(rota.begin() + 1, rota.end(), std::mt19937(678));
    return rota;
}

// Draws the best tour and shows it, as a solver does when the tour improves.
void BM_tracar_rota(benchmark::State& estado) {
    const int n = int(estado.range(0));
    Tmainform janela;
    janela.show();
    espalhar_cidades(n);
    const Tindividuo rota = rota_embaralhada(n);
    melhorfitness = 12345.678;
    for (auto _ : estado) {
        janela.tracar_rota(rota, false);
        QCoreApplication::processEvents();
    }
    estado.SetItemsProcessed(estado.iterations() * n);
}
BENCHMARK(BM_tracar_rota)->Arg(500)->Unit(benchmark::kMillisecond);

// The pheromone view of a full table (every pair a line).
void BM_exibir_feromonio(benchmark::State& estado) {
    const int n = int(estado.range(0));
    Tmainform janela;
    janela.show();
    espalhar_cidades(n);
    feromonio.redimensionar(n + 1);
    std::mt19937 gerador(9);
    std::uniform_real_distribution<double> nivel(0.1, 1.0);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) feromonio[i][j] = i == j ? 0.0 : nivel(gerador);
    for (auto _ : estado) {
        janela.exibir_feromonio(feromonio);
        QCoreApplication::processEvents();
    }
    estado.SetItemsProcessed(estado.iterations() * n * (n - 1) / 2);
}
BENCHMARK(BM_exibir_feromonio)->Arg(100)->Unit(benchmark::kMillisecond);

// Filling the distance view for a large city file, with the view shown.
void BM_preencher_grid_distancias(benchmark::State& estado) {
    const int n = int(estado.range(0));
    Tmainform janela;
    janela.show();
    janela.tabeladedistanciasClick();
    espalhar_cidades(n);
    calcular_distancias();
    for (auto _ : estado) {
        janela.preencher_grid_distancias();
        QCoreApplication::processEvents();
    }
    estado.SetItemsProcessed(estado.iterations() * std::int64_t(n) * n);
}
BENCHMARK(BM_preencher_grid_distancias)->Arg(2000)->Unit(benchmark::kMillisecond);

// Filling the city table for a large city file.
void BM_preencher_grid_coordenadas(benchmark::State& estado) {
    const int n = int(estado.range(0));
    Tmainform janela;
    janela.show();
    espalhar_cidades(n);
    for (auto _ : estado) {
        janela.preencher_grid_coordenadas();
        QCoreApplication::processEvents();
    }
    estado.SetItemsProcessed(estado.iterations() * n);
}
BENCHMARK(BM_preencher_grid_coordenadas)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
