#include <gtest/gtest.h>

#include "model/tours.h"
#include "runtime/errors.h"

namespace {

void tres_cidades() {
    cidades.numerodecidades = 3;
    cidades.x = {0, 0, 3, 3};
    cidades.y = {0, 0, 0, 4};
    calcular_distancias();
}

Tpopulacao pop(std::vector<Tindividuo> linhas) {
    Tpopulacao p;
    p.tampopulacao = static_cast<std::int32_t>(linhas.size());
    p.individuos.push_back(Tindividuo(linhas.empty() ? 1 : linhas[0].size(), 0));
    for (auto& l : linhas) p.individuos.push_back(l);
    return p;
}

TEST(Avaliacao, ComprimentoDoCicloFechado) {
    tres_cidades();
    const Tfitness f = avaliar_populacao(pop({{0, 1, 2, 3}, {0, 2, 1, 3}}));
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0], 0.0);
    EXPECT_EQ(f[1], 12.0);
    EXPECT_EQ(f[2], 12.0);
}

TEST(Avaliacao, UmaEDuasCidades) {
    cidades.numerodecidades = 2;
    cidades.x = {0, 0, 3};
    cidades.y = {0, 0, 4};
    calcular_distancias();
    EXPECT_EQ(avaliar_populacao(pop({{0, 1, 2}}))[1], 10.0);
    cidades.numerodecidades = 1;
    calcular_distancias();
    EXPECT_EQ(avaliar_populacao(pop({{0, 1}}))[1], 0.01);
}

TEST(Avaliacao, SomaDaEsquerdaParaADireitaEmDouble) {
    cidades.numerodecidades = 3;
    cidades.x = {0, 0, 1, 2};
    cidades.y = {0, 0, 1, 0};
    calcular_distancias();
    const double esperado = (distancias[1][2] + distancias[2][3]) + distancias[3][1];
    EXPECT_EQ(avaliar_populacao(pop({{0, 1, 2, 3}}))[1], esperado);
}

TEST(Avaliacao, PopulacaoVaziaELinhasForaDoFormato) {
    tres_cidades();
    Tpopulacao vazia;
    EXPECT_EQ(avaliar_populacao(vazia), Tfitness{0.0});
    // A row too short or with a city number beyond N is measured as 0, never read past.
    const Tfitness f = avaliar_populacao(pop({{0, 1}, {0, 1, 2, 99}, {0, 3, 2, 1}}));
    EXPECT_EQ(f[1], 0.0);
    EXPECT_EQ(f[2], 0.0);
    EXPECT_EQ(f[3], 12.0);
}

struct CasoOrdem {
    std::vector<double> comprimentos;
    std::vector<std::int32_t> ranking;
};

class OrdenacaoCasos : public ::testing::TestWithParam<CasoOrdem> {};

TEST_P(OrdenacaoCasos, TrocasComEmpatesExatos) {
    const CasoOrdem& c = GetParam();
    populacao.tampopulacao = static_cast<std::int32_t>(c.comprimentos.size());
    Tfitness f{0.0};
    f.insert(f.end(), c.comprimentos.begin(), c.comprimentos.end());
    Tordem ini = ordem_identidade(populacao.tampopulacao);
    const Tordem r = sort_populacao(f, ini);
    Tordem esperado{0};
    esperado.insert(esperado.end(), c.ranking.begin(), c.ranking.end());
    EXPECT_EQ(r, esperado);
    for (std::size_t k = 2; k < f.size(); ++k) EXPECT_LE(f[k - 1], f[k]);
    EXPECT_EQ(ini, ordem_identidade(populacao.tampopulacao));  // the starting order is copied
}

INSTANTIATE_TEST_SUITE_P(Exemplos, OrdenacaoCasos, ::testing::Values(
    CasoOrdem{{5, 5, 3}, {3, 2, 1}}, CasoOrdem{{2, 1, 1}, {2, 3, 1}}, CasoOrdem{{4, 4, 4}, {1, 2, 3}},
    CasoOrdem{{1, 2, 3}, {1, 2, 3}}, CasoOrdem{{7}, {1}}, CasoOrdem{{}, {}},
    CasoOrdem{{3, 1, 2}, {2, 3, 1}}));

TEST(Ordenacao, OrdenaOFitnessDoChamador) {
    populacao.tampopulacao = 3;
    Tfitness f{0, 5, 5, 3};
    sort_populacao(f, ordem_identidade(3));
    EXPECT_EQ(f, (Tfitness{0, 3, 5, 5}));
}

TEST(Ordenacao, ArraysMenoresQueTNaoSaoLidosAlemDoFim) {
    populacao.tampopulacao = 10;
    Tfitness f{0, 2, 1};
    const Tordem r = sort_populacao(f, ordem_identidade(2));
    EXPECT_EQ(r, (Tordem{0, 2, 1}));
}

TEST(Copias, GetESetSaoIndependentes) {
    tres_cidades();
    Tpopulacao p = pop({{0, 1, 2, 3}, {0, 3, 2, 1}});
    Tindividuo c = get_individuo(p, 2);
    EXPECT_EQ(c, (Tindividuo{0, 3, 2, 1}));
    c[1] = 99;
    EXPECT_EQ(p.individuos[2][1], 3);
    p.individuos[2][2] = 77;
    EXPECT_EQ(c[2], 2);
    EXPECT_TRUE(get_individuo(p, 5).empty());
    EXPECT_TRUE(get_individuo(p, -1).empty());

    // An ant's tour: N at 0 and the start city again at N+1 stay out.
    const Tindividuo formiga{3, 2, 3, 1, 2};
    set_individuo(formiga, p, 1);
    EXPECT_EQ(p.individuos[1], (Tindividuo{0, 2, 3, 1}));
    set_individuo(formiga, p, 7);  // no such row: nothing happens
    EXPECT_EQ(p.individuos.size(), 3u);
}

TEST(Algoritmo, OperacoesAbstratas) {
    Talgoritmo a;
    EXPECT_THROW(a.resseta_algoritmo(), rt::ErroOperacaoAbstrata);
    EXPECT_THROW(a.executa_algoritmo(1), rt::ErroOperacaoAbstrata);
}

}  // namespace
