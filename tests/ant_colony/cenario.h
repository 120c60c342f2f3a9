// City sets and window set-up shared by the ant-colony tests.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "model/cities.h"
#include "model/window_interface.h"
#include "runtime/random.h"
#include "support/janela_de_teste.h"

namespace cenario {

// `n` cities at the given coordinates (x[k], y[k] for k = 1..n), distances rebuilt.
inline void cidades_em(std::vector<std::int32_t> x, std::vector<std::int32_t> y) {
    cidades.numerodecidades = static_cast<std::int32_t>(x.size());
    x.insert(x.begin(), 0);
    y.insert(y.begin(), 0);
    cidades.x = x;
    cidades.y = y;
    calcular_distancias();
}

// `n` cities at random places of the map, reproducible from `semente`.
inline void cidades_aleatorias(std::int32_t n, unsigned semente) {
    std::mt19937 g(semente);
    std::uniform_int_distribution<std::int32_t> dx(8, 632), dy(8, 240);
    std::vector<std::int32_t> x(n), y(n);
    for (std::int32_t k = 0; k < n; ++k) {
        x[k] = dx(g);
        y[k] = dy(g);
    }
    cidades_em(x, y);
}

// A fresh window as `mainform`, fresh run flags, no scripted draws.
inline void janela_nova(JanelaDeTeste& janela) {
    mainform = &janela;
    rodando = false;
    cancelar = false;
    exib_feromonio = false;
    rt::roteirizar_sorteios({});
}

// Makes the window `mainform` as soon as it is built: a fixture member placed between the
// window and a solver, whose constructor writes into `mainform`.
struct JanelaAtiva {
    explicit JanelaAtiva(JanelaDeTeste& janela) { janela_nova(janela); }
};

}  // namespace cenario
