#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "model/cities.h"
#include "model/memory_budget.h"
#include "model/real_table.h"
#include "model/tours.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/machine_memory.h"

namespace {

using model::TabelaReal;

TabelaReal tabela_de_exemplo(int n) {
    TabelaReal t(n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) t[i][j] = 10.0 * i + j;
    }
    return t;
}

// A copy reads the same block; the first write through either side gives that side a
// block of its own, and the other keeps its values.
TEST(TabelaReal, CopiaCompartilhaAteAPrimeiraEscrita) {
    const std::uint64_t antes = TabelaReal::bytes_em_uso();
    TabelaReal a = tabela_de_exemplo(50);
    EXPECT_EQ(TabelaReal::bytes_em_uso() - antes, TabelaReal::bytes_do_bloco(50));
    TabelaReal b = a;
    EXPECT_TRUE(b.compartilha_com(a));
    EXPECT_TRUE(a.compartilhada());
    EXPECT_EQ(TabelaReal::bytes_em_uso() - antes, TabelaReal::bytes_do_bloco(50));
    EXPECT_EQ(std::as_const(b)[3][4], 34.0);  // a read through a const table: still shared
    EXPECT_TRUE(b.compartilha_com(a));

    b[3][4] = -1.0;
    EXPECT_FALSE(b.compartilha_com(a));
    EXPECT_EQ(a[3][4], 34.0);
    EXPECT_EQ(b[3][4], -1.0);
    EXPECT_EQ(b[49][49], 539.0);
    EXPECT_EQ(TabelaReal::bytes_em_uso() - antes, 2 * TabelaReal::bytes_do_bloco(50));
    EXPECT_FALSE(a == b);
    b[3][4] = 34.0;
    EXPECT_TRUE(a == b);

    TabelaReal c = std::move(b);
    EXPECT_TRUE(b.vazia());
    EXPECT_EQ(b.dados(), nullptr);
    EXPECT_EQ(c.linhas(), 50);
    c = TabelaReal{};
    EXPECT_EQ(TabelaReal::bytes_em_uso() - antes, TabelaReal::bytes_do_bloco(50));
}

struct CasoRedimensionar {
    int de;
    int para;
};

class Redimensionar : public ::testing::TestWithParam<CasoRedimensionar> {};

TEST_P(Redimensionar, MantemOComumEZeraOResto) {
    const auto [de, para] = GetParam();
    TabelaReal t = tabela_de_exemplo(de);
    const TabelaReal copia = t;
    t.redimensionar(para);
    ASSERT_EQ(t.linhas(), para < 0 ? 0 : para);
    for (int i = 0; i < t.linhas(); ++i) {
        for (int j = 0; j < t.linhas(); ++j) {
            EXPECT_EQ(t[i][j], i < de && j < de ? 10.0 * i + j : 0.0) << i << "," << j;
        }
    }
    EXPECT_EQ(copia, tabela_de_exemplo(de));
}

INSTANTIATE_TEST_SUITE_P(Casos, Redimensionar,
                         ::testing::Values(CasoRedimensionar{3, 5}, CasoRedimensionar{5, 2}, CasoRedimensionar{4, 4},
                                           CasoRedimensionar{0, 3}, CasoRedimensionar{3, 0}, CasoRedimensionar{3, -1}));

TEST(Orcamento, TamanhosSaturamParaQualquerContagem) {
    constexpr std::int32_t maior = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(model::bytes_da_tabela(maior), rt::bytes_sem_limite);
    EXPECT_EQ(model::memoria_para_abrir(maior), rt::bytes_sem_limite);
    EXPECT_EQ(model::bytes_da_populacao(maior, maior), rt::bytes_sem_limite);
    // Below saturation, an absurd count still asks for more than any machine has.
    EXPECT_GT(model::bytes_da_populacao(maior, 1000), std::uint64_t(1) << 42);
    EXPECT_EQ(model::bytes_da_tabela(-5), 0u);
    EXPECT_EQ(model::bytes_da_populacao(-1, 10), 0u);
}

// The estimate an open asks for covers what the cities and their table make the program
// hold, and the accounting sees a table that only a copy (the distance view) keeps alive.
TEST(Orcamento, OcupadoContaOQueFicaVivo) {
    cidades = Tcidades{};
    distancias = Tdistancias{};
    const std::uint64_t vazio = model::memoria_ocupada();
    cidades.numerodecidades = 400;
    cidades.x.assign(401, 3);
    cidades.y.assign(401, 4);
    calcular_distancias();
    const std::uint64_t aberto = model::memoria_ocupada() - vazio;
    EXPECT_LE(aberto, model::memoria_para_abrir(400));
    EXPECT_GE(aberto, 401u * 401u * sizeof(double));

    const Tdistancias vista = distancias;
    EXPECT_EQ(model::memoria_ocupada() - vazio, aberto);
    cidades.x[1] = 90;
    calcular_distancias();  // replaced whole: the view's table stays alive beside the new one
    EXPECT_EQ(model::memoria_ocupada() - vazio, aberto + model::bytes_da_tabela(400));
}

// A reserve counts while it holds anything, counts as released in a budget check, and the
// check that passes releases it.
TEST(Orcamento, ReservaContadaELiberadaPelaVerificacao) {
    std::vector<double> guardado(1000000, 1.0);
    model::Reserva reserva([&] { return model::bytes_do_vetor(guardado.capacity(), sizeof(double)); },
                           [&] { guardado = std::vector<double>{}; });
    const std::uint64_t bytes = model::bytes_do_vetor(1000000, sizeof(double));
    EXPECT_EQ(model::bytes_das_reservas(), bytes);
    const std::uint64_t ocupado = model::memoria_ocupada();
    {
        // Nothing free, but the reserve: an ask of its size fits and releases it.
        const rt::MaquinaFixada maquina(0);
        EXPECT_THROW(model::garantir_memoria(bytes + 1, 0, "o teste"), rt::ErroMemoria);
        EXPECT_EQ(guardado.size(), 1000000u);
        model::garantir_memoria(bytes, 0, "o teste");
    }
    EXPECT_TRUE(guardado.empty());
    EXPECT_EQ(model::bytes_das_reservas(), 0u);
    EXPECT_EQ(model::memoria_ocupada(), ocupado - bytes);
}

TEST(Orcamento, MensagemNomeiaOPedidoEOQueHa) {
    rt::definir_separador_decimal(',');
    const rt::MaquinaFixada maquina(std::uint64_t(3) << 29);
    try {
        model::garantir_memoria(std::uint64_t(4) << 30, 0, "23169 cidades");
        FAIL() << "sem erro";
    } catch (const rt::ErroMemoria& e) {
        EXPECT_STREQ(e.what(),
                     "Memória insuficiente para 23169 cidades: seriam necessários 4,0 GB, e há 1,5 GB disponíveis");
    }
}

}  // namespace
