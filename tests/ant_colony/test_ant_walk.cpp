// One ant's walk: the removal, the sort's exact exchanges, the roulette step and the walk,
// driven by scripted draws.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/errors.h"
#include "solvers/ant_colony/ant_solver.h"
#include "tests/ant_colony/helpers.h"

namespace {

// A table of `n` cities with `valor` off the diagonal and 0 on it.
Tferomonio tabela(std::int32_t n, double valor) {
    Tferomonio t;
    t.redimensionar(n + 1);
    for (std::int32_t i = 1; i <= n; ++i) {
        for (std::int32_t j = 1; j <= n; ++j) t[i][j] = i == j ? 0.0 : valor;
    }
    return t;
}

TEST(Remocao, MoveAUltimaEntradaParaOLugarDaRemovida) {
    Tindividuo lista{0, 5, 7, 9, 11};
    remover_da_lista(lista, 7);
    EXPECT_EQ(lista, (Tindividuo{0, 5, 11, 9}));
    remover_da_lista(lista, 9);  // the last entry itself
    EXPECT_EQ(lista, (Tindividuo{0, 5, 11}));
    remover_da_lista(lista, 0);  // position 0 is never examined
    remover_da_lista(lista, 42);
    EXPECT_EQ(lista, (Tindividuo{0, 5, 11}));
}

TEST(Remocao, SoAPrimeiraOcorrencia) {
    Tindividuo lista{0, 3, 4, 3, 8};
    remover_da_lista(lista, 3);
    EXPECT_EQ(lista, (Tindividuo{0, 8, 4, 3}));
}

struct CasoDeOrdenacao {
    Tfitness pesos;
    Tindividuo depois;  // the candidates (1, 2, 3, ...) after the sort
};

class Ordenacao : public ::testing::TestWithParam<CasoDeOrdenacao> {};

TEST_P(Ordenacao, TrocasExatas) {
    Tfitness a = GetParam().pesos;
    Tindividuo lista(a.size());
    for (std::size_t k = 0; k < lista.size(); ++k) lista[k] = static_cast<std::int32_t>(k);
    QSort(a, lista);
    EXPECT_EQ(lista, GetParam().depois);
    for (std::size_t k = 1; k < a.size(); ++k) EXPECT_EQ(a[k], GetParam().pesos[lista[k]]) << k;
    for (std::size_t k = 2; k < a.size(); ++k) EXPECT_GE(a[k - 1], a[k]) << k;
}

// Equal weights are exchanged too: (a, b) -> (b, a), (a, b, c) -> (c, b, a),
// (a, b, c, d) -> (c, d, a, b), (a, b, c, d, e) -> (d, e, c, a, b).
INSTANTIATE_TEST_SUITE_P(PesosIguaisEMistos, Ordenacao,
                         ::testing::Values(CasoDeOrdenacao{{0, 1}, {0, 1}}, CasoDeOrdenacao{{0, 1, 1}, {0, 2, 1}},
                                           CasoDeOrdenacao{{0, 1, 1, 1}, {0, 3, 2, 1}},
                                           CasoDeOrdenacao{{0, 1, 1, 1, 1}, {0, 3, 4, 1, 2}},
                                           CasoDeOrdenacao{{0, 1, 1, 1, 1, 1}, {0, 4, 5, 3, 1, 2}},
                                           // (0.5, 2.0, 0.5, 1.0) beside (w, x, y, z) -> (x, z, y, w)
                                           CasoDeOrdenacao{{0, 0.5, 2.0, 0.5, 1.0}, {0, 2, 4, 3, 1}}));

TEST(Ordenacao, ListaVaziaOuMaisCurtaNaoSaiDosLimites) {
    Tfitness a{0};
    Tindividuo lista{0};
    QSort(a, lista);
    EXPECT_EQ(lista, Tindividuo{0});
    Tfitness b{0, 1, 3, 2};
    Tindividuo curta{0, 7, 8};  // only positions both arrays hold are sorted
    QSort(b, curta);
    EXPECT_EQ(curta, (Tindividuo{0, 8, 7}));
    EXPECT_EQ(b, (Tfitness{0, 3, 1, 2}));
}

class Passo : public ::testing::Test {
protected:
    void SetUp() override {
        cenario::janela_nova(janela);
        cenario::cidades_em({0, 10, 20, 30}, {0, 0, 0, 0});
    }
    JanelaDeTeste janela;
};

// Four cities, pheromone 1 on every pair, start draw 1: start city 2, list (1, 4, 3). The
// steps sort to (3, 4, 1) and pick 4 at 0.5 x 3, then (1, 3) and pick 3 at 0.7 x 2, then 1.
TEST_F(Passo, CaminhoDeQuatroCidadesPassoAPasso) {
    const Tferomonio f = tabela(4, 1.0);
    Tindividuo lista{0, 1, 4, 3};
    rt::roteirizar_sorteios({0.5L, 0.7L, 0.25L});
    EXPECT_EQ(seleciona_proxima_cidade_formiga(f, 2, lista), 4);
    EXPECT_EQ(lista, (Tindividuo{0, 3, 4, 1}));
    remover_da_lista(lista, 4);
    EXPECT_EQ(lista, (Tindividuo{0, 3, 1}));
    EXPECT_EQ(seleciona_proxima_cidade_formiga(f, 4, lista), 3);
    EXPECT_EQ(lista, (Tindividuo{0, 1, 3}));
    remover_da_lista(lista, 3);
    EXPECT_EQ(seleciona_proxima_cidade_formiga(f, 3, lista), 1);
    EXPECT_EQ(rt::sorteios_roteirizados_restantes(), 0u);
}

TEST_F(Passo, CaminhoDeQuatroCidades) {
    rt::roteirizar_sorteios({1, 0.5L, 0.7L, 0.25L});
    rt::zerar_contagem_sorteios();
    EXPECT_EQ(encontra_caminho_formigas(tabela(4, 1.0)), (Tindividuo{4, 2, 4, 3, 1, 2}));
    EXPECT_EQ(rt::contagem_sorteios(), 4u);
}

// Two equal weights and a draw of exactly 0.5: the point 1.0 equals the first running sum,
// which does not select; the second candidate after the sort does.
TEST_F(Passo, EmpateExatoNaoSelecionaACandidata) {
    const Tferomonio f = tabela(4, 1.0);
    Tindividuo lista{0, 3, 4};
    rt::roteirizar_sorteios({0.5L});
    EXPECT_EQ(seleciona_proxima_cidade_formiga(f, 1, lista), 3);
    EXPECT_EQ(lista, (Tindividuo{0, 4, 3}));
}

TEST_F(Passo, UltimaCandidataAindaGastaUmSorteio) {
    rt::zerar_contagem_sorteios();
    Tindividuo lista{0, 3};
    EXPECT_EQ(seleciona_proxima_cidade_formiga(tabela(4, 1.0), 1, lista), 3);
    EXPECT_EQ(rt::contagem_sorteios(), 1u);
}

TEST_F(Passo, PesosPesadosFicamComOsSorteiosMaisBaixos) {
    Tferomonio f = tabela(4, 1.0);
    f[1][2] = 1.0;
    f[1][3] = 6.0;
    f[1][4] = 3.0;  // sorted (3, 4, 2), sums 6, 9, 10
    const struct {
        long double sorteio;
        std::int32_t cidade;
    } casos[] = {{0.0L, 3}, {0.599L, 3}, {0.6L, 4}, {0.899L, 4}, {0.9L, 2}, {0.999L, 2}};
    for (const auto& c : casos) {
        Tindividuo lista{0, 2, 3, 4};
        rt::roteirizar_sorteios({c.sorteio});
        EXPECT_EQ(seleciona_proxima_cidade_formiga(f, 1, lista), c.cidade) << static_cast<double>(c.sorteio);
    }
}

// The running sums are taken in extended precision and rounded when stored: 1 + (2^-53 +
// 2^-66) rounds first to 1 + 2^-53 and then, a tie, to 1, so the third candidate has no
// stretch; a plain double sum (1 + 2^-52) would give it the point 1.0 of this draw.
TEST_F(Passo, SomasCorridasEmPrecisaoEstendida) {
    Tferomonio f = tabela(4, 1.0);
    f[1][2] = 0.75;
    f[1][3] = 0.25;
    f[1][4] = std::ldexp(1.0, -53) + std::ldexp(1.0, -66);
    Tindividuo lista{0, 2, 3, 4};
    rt::roteirizar_sorteios({1.0L - std::ldexp(1.0L, -53)});
    EXPECT_EQ(seleciona_proxima_cidade_formiga(f, 1, lista), 3);
}

// Weights adding up to 0 or not finite never come from the solver's table; the choice still
// stays among the candidates.
TEST_F(Passo, PesosNulosOuNaoFinitosEscolhemDentroDaLista) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Tfitness& pesos :
         {Tfitness{0, 0, 0, 0}, Tfitness{0, 1, inf, 2}, Tfitness{0, nan, 1, 2}, Tfitness{0, inf, inf, inf}}) {
        for (long double sorteio : {0.0L, 0.5L, 0.999L}) {
            Tferomonio f = tabela(4, 1.0);
            for (std::int32_t k = 1; k <= 3; ++k) f[1][k + 1] = pesos[k];
            Tindividuo lista{0, 2, 3, 4};
            rt::roteirizar_sorteios({sorteio});
            const std::int32_t c = seleciona_proxima_cidade_formiga(f, 1, lista);
            EXPECT_TRUE(c == 2 || c == 3 || c == 4) << c;
        }
    }
}

TEST_F(Passo, SomaQueEstouraLevantaErroDePontoFlutuante) {
    Tferomonio f = tabela(4, 1.0);
    f[1][2] = f[1][3] = f[1][4] = std::numeric_limits<double>::max() / 2;
    Tindividuo lista{0, 2, 3, 4};
    EXPECT_THROW(seleciona_proxima_cidade_formiga(f, 1, lista), rt::ErroPontoFlutuante);
}

TEST_F(Passo, CandidataForaDaTabelaOuListaVazia) {
    const Tferomonio f = tabela(4, 1.0);
    Tindividuo lista{0, 2, 5};
    EXPECT_THROW(seleciona_proxima_cidade_formiga(f, 1, lista), rt::ErroOperacaoInvalida);
    Tindividuo vazia{0};
    EXPECT_THROW(seleciona_proxima_cidade_formiga(f, 1, vazia), rt::ErroOperacaoInvalida);
}

TEST_F(Passo, CidadeNuncaComecaECadaCidadeUmaVez) {
    apoio::cidades_aleatorias(3, 7, apoio::mapa);
    calcular_distancias();
    const Tferomonio f = tabela(3, 1.0);
    rt::RandSeed = 99;
    bool comecou[4] = {};
    for (int formiga = 0; formiga < 200; ++formiga) {
        rt::zerar_contagem_sorteios();
        const Tindividuo t = encontra_caminho_formigas(f);
        ASSERT_EQ(t.size(), 5u);
        EXPECT_EQ(t[0], 3);
        EXPECT_EQ(t[4], t[1]);
        EXPECT_EQ(rt::contagem_sorteios(), 3u);
        comecou[t[1]] = true;
        Tindividuo ordenado(t.begin() + 1, t.begin() + 4);
        std::sort(ordenado.begin(), ordenado.end());
        EXPECT_EQ(ordenado, (Tindividuo{1, 2, 3}));
    }
    EXPECT_TRUE(comecou[1]);
    EXPECT_TRUE(comecou[2]);
    EXPECT_FALSE(comecou[3]);
}

TEST_F(Passo, UmaEDuasCidadesComecamNaPrimeira) {
    cenario::cidades_em({5}, {5});
    rt::zerar_contagem_sorteios();
    EXPECT_EQ(encontra_caminho_formigas(tabela(1, 1.0)), (Tindividuo{1, 1, 1}));
    EXPECT_EQ(rt::contagem_sorteios(), 1u);
    cenario::cidades_em({5, 9}, {5, 9});
    rt::zerar_contagem_sorteios();
    EXPECT_EQ(encontra_caminho_formigas(tabela(2, 1.0)), (Tindividuo{2, 1, 2, 1}));
    EXPECT_EQ(rt::contagem_sorteios(), 2u);
}

TEST_F(Passo, TabelaQueNaoCobreAsCidades) {
    EXPECT_THROW(encontra_caminho_formigas(tabela(3, 1.0)), rt::ErroOperacaoInvalida);
    EXPECT_THROW(encontra_caminho_formigas(Tferomonio{}), rt::ErroOperacaoInvalida);
    cidades.numerodecidades = 0;
    EXPECT_THROW(encontra_caminho_formigas(tabela(3, 1.0)), rt::ErroOperacaoInvalida);
}

}  // namespace
