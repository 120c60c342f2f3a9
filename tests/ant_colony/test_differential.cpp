// The solver held equal to the plain reading of the rules (tests/reference/), draw for
// draw: the sort's exchanges, the walk, and whole runs with their tables and best tours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "runtime/errors.h"
#include "runtime/processor.h"
#include "solvers/ant_colony/ant_solver.h"
#include "solvers/ant_colony/ant_step.h"
#include "solvers/ant_colony/ant_stoppers.h"
#include "tests/ant_colony/helpers.h"
#include "tests/reference/ant_colony.h"
#include "tests/support/large_cities.h"

namespace {

// Weights of many shapes: few distinct values (ties), all equal, spread out, already in
// either order, with NaNs, signed zeros and infinities; short ranges and ranges past the
// paired partition's limit. Weights and candidates must match the reference bit for bit.
TEST(Diferencial, OrdenacaoComEmpatesETamanhosVariados) {
    std::mt19937 g(5);
    const double poucos[] = {0.1, 0.5, 1.0, 2.0, 2.997};
    const double especiais[] = {std::numeric_limits<double>::quiet_NaN(), 0.0,  -0.0,
                                std::numeric_limits<double>::infinity(),  -1.0, 0.1};
    for (int caso = 0; caso < 6000; ++caso) {
        const int m = caso % 50 == 0 ? 1000 + static_cast<int>(g() % 1500) : 1 + static_cast<int>(g() % 40);
        Tfitness a(m + 1, 0.0);
        const int tipo = caso % 7;
        for (int k = 1; k <= m; ++k) {
            const double espalhado = std::uniform_real_distribution<double>(0.1, 9)(g);
            switch (tipo) {
                case 0: a[k] = poucos[g() % 5]; break;
                case 1: a[k] = espalhado; break;
                case 2: a[k] = 1.0; break;
                case 3: a[k] = k; break;
                case 4: a[k] = -k; break;
                case 5: a[k] = g() % 4 == 0 ? especiais[g() % 6] : poucos[g() % 5]; break;
                default: a[k] = g() % 3 == 0 ? 0.1 : espalhado; break;
            }
        }
        Tindividuo lista(m + 1);
        for (int k = 0; k <= m; ++k) lista[k] = 1000 + k;
        Tfitness a_ref = a;
        Tindividuo lista_ref = lista;
        QSort(a, lista);
        referencia::QSort(a_ref, lista_ref);
        ASSERT_EQ(lista, lista_ref) << "caso " << caso << ", m " << m;
        ASSERT_EQ(std::memcmp(a.data(), a_ref.data(), sizeof(double) * a.size()), 0) << "caso " << caso;
    }
}

// The partition's stoppers gathered four values at a time give the positions the plain
// scans give, for pivots inside and outside the values, NaNs and signed zeros included,
// and for ranges that end inside a block of four or start at an odd position.
TEST(Diferencial, ParadasDaParticaoIguaisNasDuasConstrucoes) {
    if (!rt::avx2_disponivel()) GTEST_SKIP() << "sem AVX2";
    std::mt19937 g(11);
    const double valores[] = {0.1,
                              0.5,
                              1.0,
                              1.0,
                              2.0,
                              -0.0,
                              0.0,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    for (int caso = 0; caso < 4000; ++caso) {
        const int lo = static_cast<int>(g() % 5);
        const int hi = lo + static_cast<int>(g() % (caso % 20 == 0 ? 1024 : 24));
        std::vector<double> a(static_cast<std::size_t>(hi) + 1);
        for (double& v : a) v = valores[g() % (caso % 3 == 0 ? 9 : 5)];
        const double pivo = caso % 4 == 0 ? valores[g() % 9] : a[static_cast<std::size_t>(lo + (hi - lo) / 2)];
        const std::size_t tamanho = static_cast<std::size_t>(hi - lo) + 1;
        std::vector<std::int32_t> esq(tamanho), dir(tamanho), esq_vetor(tamanho), dir_vetor(tamanho);
        const auto simples = formigas::detalhe::paradas_simples(a.data(), lo, hi, pivo, esq.data(), dir.data());
        const auto vetor = formigas::detalhe::paradas_avx2(a.data(), lo, hi, pivo, esq_vetor.data(), dir_vetor.data());
        ASSERT_EQ(vetor.esquerda, simples.esquerda) << "caso " << caso;
        ASSERT_EQ(vetor.direita, simples.direita) << "caso " << caso;
        esq.resize(static_cast<std::size_t>(simples.esquerda));
        esq_vetor.resize(esq.size());
        dir.resize(static_cast<std::size_t>(simples.direita));
        dir_vetor.resize(dir.size());
        ASSERT_EQ(esq_vetor, esq) << "caso " << caso;
        ASSERT_EQ(dir_vetor, dir) << "caso " << caso;
    }
}

// The roulette's running sums are the extended-precision sums rounded when stored, also
// where that double rounding differs from a plain double sum: each weight after the first
// is put within a few 2^-64 ulp of half an ulp of the sum so far, on either side.
TEST(Diferencial, SomasCorridasIguaisAsDaPrecisaoEstendida) {
    std::mt19937_64 g(3);
    int diferem_do_double = 0;
    for (int caso = 0; caso < 20000; ++caso) {
        const int m = 2 + static_cast<int>(g() % 12);
        std::vector<double> w(m + 1, 0.0);
        w[1] = std::ldexp(1.0 + static_cast<double>(g() >> 12) * 0x1p-52, static_cast<int>(g() % 40) - 20);
        long double soma = w[1];
        for (int k = 2; k <= m; ++k) {
            const double s = static_cast<double>(soma);
            if (caso % 4 == 0) {
                w[k] = std::ldexp(static_cast<double>(g() >> 11) * 0x1p-53, -static_cast<int>(g() % 30));
            } else {
                const int e = std::ilogb(s);
                const double d = static_cast<double>(1 + g() % 64) * std::ldexp(1.0, e - 70);
                w[k] = std::ldexp(1.0, e - 53) + (g() % 2 ? d : -d);
            }
            if (static_cast<double>(s + static_cast<long double>(w[k])) != s + w[k]) ++diferem_do_double;
            soma = static_cast<double>(s + static_cast<long double>(w[k]));
        }
        std::vector<double> esperado(m + 1, 0.0);
        esperado[1] = w[1];
        for (int k = 2; k <= m; ++k)
            esperado[k] = static_cast<double>(esperado[k - 1] + static_cast<long double>(w[k]));
        const long double sorteio = static_cast<long double>(g() >> 11) * 0x1p-53L;
        const double valor = static_cast<double>(sorteio * static_cast<long double>(esperado[m]));
        int escolha = m;
        for (int k = 1; k < m; ++k) {
            if (esperado[k] > valor) {
                escolha = k;
                break;
            }
        }
        std::vector<double> soma_rapida(m + 1, 0.0);
        rt::roteirizar_sorteios({sorteio});
        ASSERT_EQ(formigas::escolher(w.data(), soma_rapida.data(), m), escolha) << "caso " << caso;
        for (int k = 1; k <= m; ++k) ASSERT_EQ(soma_rapida[k], esperado[k]) << "caso " << caso << ", k " << k;
    }
    EXPECT_GT(diferem_do_double, 1000);  // the cases do reach the double rounding
}

TEST(Diferencial, CaminhoSobreTabelasAleatorias) {
    std::mt19937 g(11);
    for (int n : {1, 2, 3, 4, 9, 40, 101}) {
        apoio::cidades_aleatorias(n, n, apoio::mapa);
        calcular_distancias();
        Tferomonio t;
        t.redimensionar(n + 1);
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) {
                // Many ties at the floor, the rest spread out.
                t[i][j] = g() % 3 == 0 ? 0.1 : std::uniform_real_distribution<double>(0.1, 40)(g);
            }
        }
        const referencia::Tabela linhas = referencia::como_linhas(t);
        for (int formiga = 0; formiga < 20; ++formiga) {
            const std::uint32_t semente = g();
            rt::RandSeed = semente;
            rt::zerar_contagem_sorteios();
            const Tindividuo rapido = encontra_caminho_formigas(t);
            const std::uint64_t sorteios = rt::contagem_sorteios();
            rt::RandSeed = semente;
            rt::zerar_contagem_sorteios();
            ASSERT_EQ(rapido, referencia::encontra_caminho_formigas(linhas)) << "n " << n;
            EXPECT_EQ(sorteios, rt::contagem_sorteios());
            EXPECT_EQ(sorteios, static_cast<std::uint64_t>(n));
        }
    }
}

struct CasoDeCorrida {
    int cidades;
    int formigas;
    const char* taxa;
    int iteracoes;
    const TresCidadesGrandes* grandes = nullptr;  // these cities instead of random ones
};

class Corrida : public ::testing::TestWithParam<CasoDeCorrida> {
protected:
    void SetUp() override { rt::definir_separador_decimal(','); }
    JanelaDeTeste janela;
    cenario::JanelaAtiva ativa{janela};
};

struct Retrato {
    referencia::Tabela feromonio;
    std::vector<Tindividuo> linhas;
    Tfitness fitness;
    Tordem ordem;
    Tindividuo melhor;
    double melhorfitness;
};

// Iteration by iteration, the solver's tours, table, lengths, ranking and best equal the
// reference's.
TEST_P(Corrida, IgualAReferenciaIteracaoAIteracao) {
    const CasoDeCorrida c = GetParam();
    if (c.grandes) {
        usar_cidades(*c.grandes);
    } else {
        apoio::cidades_aleatorias(c.cidades, 17 * c.cidades + c.formigas, apoio::mapa);
        calcular_distancias();
    }
    janela.textos[Campo::edt_tampopulacao] = std::to_string(c.formigas);
    Tformigas formigas;
    janela.textos[Campo::edt_tx_mutacao_evaporacao] = c.taxa;
    const double tx = static_cast<double>(1.0L - rt::StrToFloat(c.taxa) / 100.0L);

    rt::RandSeed = 31337;
    formigas.resseta_algoritmo();
    std::vector<Retrato> rapido;
    for (int k = 0; k < c.iteracoes; ++k) {
        formigas.executa_algoritmo(1);
        rapido.push_back(
            {referencia::como_linhas(feromonio), populacao.individuos, fitness, ordem, melhorindividuo, melhorfitness});
    }

    rt::RandSeed = 31337;
    referencia::Colonia ref;
    referencia::resetar(ref, c.formigas);
    for (int k = 0; k < c.iteracoes; ++k) {
        referencia::iterar(ref, tx, 1);
        ASSERT_EQ(rapido[k].linhas, ref.populacao.individuos) << "iteracao " << k + 1;
        ASSERT_EQ(rapido[k].feromonio, ref.feromonio) << "iteracao " << k + 1;
        ASSERT_EQ(rapido[k].fitness, ref.fitness) << "iteracao " << k + 1;
        ASSERT_EQ(rapido[k].ordem, ref.ordem) << "iteracao " << k + 1;
        ASSERT_EQ(rapido[k].melhor, ref.melhorindividuo) << "iteracao " << k + 1;
        ASSERT_EQ(rapido[k].melhorfitness, ref.melhorfitness) << "iteracao " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, Corrida,
                         ::testing::Values(CasoDeCorrida{5, 7, "0,1", 6}, CasoDeCorrida{13, 25, "0,1", 4},
                                           CasoDeCorrida{30, 10, "5", 4}, CasoDeCorrida{30, 3, "150", 3},
                                           CasoDeCorrida{52, 12, "0", 2}, CasoDeCorrida{100, 6, "1,5", 2},
                                           CasoDeCorrida{3, 8, "0,1", 5, &tres_cidades_grandes[0]},
                                           CasoDeCorrida{3, 8, "0,1", 5, &tres_cidades_grandes[1]}));

// A continued run resumes from the table and the best of the call before: 3 + 2 iterations
// in two calls are 5 iterations of the reference, with the same bests taken in order.
TEST(Continuar, MantemOMelhorEATabela) {
    JanelaDeTeste janela;
    cenario::janela_nova(janela);
    rt::definir_separador_decimal(',');
    apoio::cidades_aleatorias(20, 8, apoio::mapa);
    calcular_distancias();
    janela.textos[Campo::edt_tampopulacao] = "15";
    Tformigas formigas;
    rt::RandSeed = 4711;
    formigas.resseta_algoritmo();
    formigas.executa_algoritmo(3);
    janela.rotas.clear();
    janela.log.clear();
    formigas.executa_algoritmo(2);

    rt::RandSeed = 4711;
    referencia::Colonia ref;
    referencia::resetar(ref, 15);
    referencia::iterar(ref, static_cast<double>(1.0L - 0.1L / 100.0L), 3);
    const std::size_t antes = ref.melhores.size();
    referencia::iterar(ref, static_cast<double>(1.0L - 0.1L / 100.0L), 2);
    EXPECT_EQ(referencia::como_linhas(feromonio), ref.feromonio);
    EXPECT_EQ(melhorindividuo, ref.melhorindividuo);
    EXPECT_EQ(melhorfitness, ref.melhorfitness);
    // The second call draws exactly the bests the reference took in its last 2 iterations.
    std::vector<Tindividuo> desenhadas;
    for (std::size_t k = 0; k < janela.log.size(); ++k) {
        if (janela.log[k].rfind("rota desenhar", 0) == 0) desenhadas.push_back(janela.rotas[desenhadas.size() * 2 + 1]);
    }
    EXPECT_EQ(desenhadas, std::vector<Tindividuo>(ref.melhores.begin() + antes, ref.melhores.end()));
}

// The overflow of a negative rate ends both at the same ant with the same table.
TEST(Diferencial, EstouroNoMesmoPontoQueAReferencia) {
    JanelaDeTeste janela;
    cenario::janela_nova(janela);
    rt::definir_separador_decimal(',');
    for (const char* taxa : {"-30000", "-1e10"}) {
        apoio::cidades_aleatorias(9, 2, apoio::mapa);
        calcular_distancias();
        janela.textos[Campo::edt_tampopulacao] = "3";
        Tformigas formigas;
        janela.textos[Campo::edt_tx_mutacao_evaporacao] = taxa;
        rt::RandSeed = 8;
        formigas.resseta_algoritmo();
        EXPECT_THROW(formigas.executa_algoritmo(1000), rt::ErroPontoFlutuante);

        rt::RandSeed = 8;
        referencia::Colonia ref;
        referencia::resetar(ref, 3);
        EXPECT_THROW(referencia::iterar(ref, static_cast<double>(1.0L - rt::StrToFloat(taxa) / 100.0L), 1000),
                     rt::ErroPontoFlutuante);
        EXPECT_EQ(referencia::como_linhas(feromonio), ref.feromonio) << taxa;
        EXPECT_EQ(populacao.individuos, ref.populacao.individuos) << taxa;
        EXPECT_EQ(melhorindividuo, ref.melhorindividuo) << taxa;
    }
}

}  // namespace
