// City sets and window set-up shared by the ant-colony tests.
#pragma once

#include <cstdint>
#include <vector>

#include "model/cities.h"
#include "model/window_interface.h"
#include "runtime/random.h"
#include "tests/support/random_cities.h"
#include "tests/support/window_double.h"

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

// A fresh window as `mainform`, fresh run flags, no scripted draws.
inline void janela_nova(JanelaDeTeste& janela) {
    mainform = &janela;
    rodando = false;
    cancelar = false;
    exib_feromonio = false;
    rt::roteirizar_sorteios({});
}

// Makes the window `mainform`, and the decimal separator a comma, as soon as it is built: a
// fixture member placed between the window and a solver, whose constructor writes into
// `mainform` (its rate with the separator).
struct JanelaAtiva {
    explicit JanelaAtiva(JanelaDeTeste& janela) {
        janela_nova(janela);
        rt::definir_separador_decimal(',');
    }
};

}  // namespace cenario
