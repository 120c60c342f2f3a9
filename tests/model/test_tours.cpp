#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "model/tours.h"
#include "runtime/errors.h"
#include "tests/support/large_cities.h"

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

TEST(Avaliacao, SomaDaEsquerdaParaADireitaEstendidaArredondadaADouble) {
    cidades.numerodecidades = 3;
    cidades.x = {0, 0, 1, 2};
    cidades.y = {0, 0, 1, 0};
    calcular_distancias();
    const auto somar = [](double a, double b) { return static_cast<double>(static_cast<long double>(a) + b); };
    const double esperado = somar(somar(somar(0.0, distancias[1][2]), distancias[2][3]), distancias[3][1]);
    EXPECT_EQ(avaliar_populacao(pop({{0, 1, 2, 3}}))[1], esperado);
}

// Each addition is an extended-precision sum rounded to a double when stored, also where
// the plain double sum rounds the other way.
class AvaliacaoTresCidadesGrandes : public ::testing::TestWithParam<TresCidadesGrandes> {};

TEST_P(AvaliacaoTresCidadesGrandes, SomaEstendidaArredondadaADoubleACadaPasso) {
    const TresCidadesGrandes& c = GetParam();
    usar_cidades(c);
    const Tfitness f =
        avaliar_populacao(pop({{0, 1, 2, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {0, 1, 3, 2}, {0, 3, 2, 1}, {0, 2, 1, 3}}));
    for (std::size_t k = 1; k <= 6; ++k) EXPECT_EQ(f[k], c.comprimento) << "rota " << k;
    const double d12 = distancias[1][2];
    const double d31 = distancias[3][1];
    EXPECT_NE((d31 + d12) + distancias[2][3], c.comprimento);  // the plain sum of 3 1 2 differs
}

INSTANTIATE_TEST_SUITE_P(Casos, AvaliacaoTresCidadesGrandes, ::testing::ValuesIn(tres_cidades_grandes),
                         [](const ::testing::TestParamInfo<TresCidadesGrandes>& info) {
                             return std::string(info.param.nome);
                         });

std::string dado(const std::string& nome) { return std::string(PASTA_DOS_DADOS) + "/" + nome; }

// Random tours of the 1002-city file whose sums meet such a tie once (a distance whose last
// twelve bits are 0x7FF, added to a sum near 2^22), beside the identity tour, which meets
// none: the doubtful rows are summed again, the others keep their double sums.
TEST(Avaliacao, RotasDoPr1002OndeOArredondamentoDuploDifere) {
    cidades = carrega_cidades(dado("pr1002.cty"));
    calcular_distancias();
    const std::int32_t n = cidades.numerodecidades;
    ASSERT_EQ(n, 1002);
    std::ifstream arquivo(dado("pr1002_rotas.txt"));
    std::vector<Tindividuo> rotas;
    std::string linha;
    while (std::getline(arquivo, linha)) {
        std::istringstream numeros(linha);
        Tindividuo r{0};
        for (std::int32_t c; numeros >> c;) r.push_back(c);
        ASSERT_EQ(r.size(), static_cast<std::size_t>(n) + 1);
        rotas.push_back(r);
    }
    ASSERT_EQ(rotas.size(), 3u);
    Tindividuo identidade(static_cast<std::size_t>(n) + 1);
    for (std::int32_t c = 0; c <= n; ++c) identidade[static_cast<std::size_t>(c)] = c;
    rotas.insert(rotas.begin() + 1, identidade);

    const double esperado[] = {0x1.89d971ae4a128p+22, 0x1.553f8f282067ap+18, 0x1.8972110ce08fbp+22,
                               0x1.87b2e6275a1a7p+22};
    for (std::size_t k = 0; k < 4; ++k) {
        const Tindividuo& r = rotas[k];
        double simples = 0.0;
        for (std::int32_t i = 1; i <= n; ++i) simples += distancias[r[i]][r[i == n ? 1 : i + 1]];
        EXPECT_EQ(simples == esperado[k], k == 1) << "rota " << k + 1;  // only the identity tour sums alike
    }

    // Rows are measured two at a time: the same lengths whatever row they are paired with,
    // with rows that are not tours (0) between them and one row left over.
    Tindividuo curta(10, 1);
    Tindividuo estranha = identidade;
    estranha[500] = -3;
    const std::vector<std::vector<int>> ordens = {{0, 1, 2, 3}, {0, -1, 1, -2, 2, 3, 1}, {-1, 3, -2, 2, -1, 0}};
    for (const auto& ordem : ordens) {
        std::vector<Tindividuo> linhas;
        for (const int j : ordem)
            linhas.push_back(j == -1 ? curta : j == -2 ? estranha : rotas[static_cast<std::size_t>(j)]);
        const Tfitness f = avaliar_populacao(pop(linhas));
        ASSERT_EQ(f.size(), ordem.size() + 1);
        for (std::size_t k = 0; k < ordem.size(); ++k) {
            EXPECT_EQ(f[k + 1], ordem[k] < 0 ? 0.0 : esperado[static_cast<std::size_t>(ordem[k])]) << "linha " << k + 1;
        }
    }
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

INSTANTIATE_TEST_SUITE_P(Exemplos, OrdenacaoCasos,
                         ::testing::Values(CasoOrdem{{5, 5, 3}, {3, 2, 1}}, CasoOrdem{{2, 1, 1}, {2, 3, 1}},
                                           CasoOrdem{{4, 4, 4}, {1, 2, 3}}, CasoOrdem{{1, 2, 3}, {1, 2, 3}},
                                           CasoOrdem{{7}, {1}}, CasoOrdem{{}, {}}, CasoOrdem{{3, 1, 2}, {2, 3, 1}}));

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
