// The breeding operators on their worked examples (scripted draws in, exact results out),
// checked against the plain transcription where both apply.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "runtime/random.h"
#include "solvers/genetic/genetic_operators.h"
#include "tests/genetic/helpers.h"
#include "tests/reference/genetic.h"

namespace {

using apoio::com_cidades;
using apoio::populacao_de;

// Runs `f` with the given draws scripted; returns how many draws it took and checks that
// it used the whole script.
template <class F>
std::uint64_t com_sorteios(const std::vector<long double>& sorteios, F f) {
    // Scripts the draws and zeroes the counter before running f, so the returned count covers f
    // alone; any scripted draw left unused fails the calling test.
    rt::roteirizar_sorteios(sorteios);
    rt::zerar_contagem_sorteios();
    f();
    EXPECT_EQ(rt::sorteios_roteirizados_restantes(), 0u);
    // An empty script is set again after f, so later tests that rely on rt::RandSeed are not fed
    // this test's draws.
    rt::roteirizar_sorteios(std::vector<long double>{});
    return rt::contagem_sorteios();
}

// Row of n + 1 elements holding 0, 1, ..., n: slot 0 holds 0 and each position 1..n holds its own
// city, e.g. n = 3 gives 0 1 2 3.
Tindividuo identidade(std::int32_t n) {
    Tindividuo t(static_cast<std::size_t>(n) + 1);
    std::iota(t.begin(), t.end(), 0);
    return t;
}

TEST(Troca, TrocaDuasPosicoesENadaForaDoArray) {
    Tindividuo t{0, 1, 2, 3};
    troca(t, 1, 3);
    EXPECT_EQ(t, (Tindividuo{0, 3, 2, 1}));
    // Swapping a position with itself, position 4 of a four-element row and position -1 must all
    // leave 0 3 2 1 as it is.
    troca(t, 2, 2);
    troca(t, 1, 4);
    troca(t, -1, 2);
    EXPECT_EQ(t, (Tindividuo{0, 3, 2, 1}));
}

TEST(Shuffle, ExemploDeTresPosicoes) {
    // Position 1 with itself, 2 with Random(1) + 1 = 1, 3 with Random(2) + 1 = 1.
    Tindividuo t{0, 4, 1, 2};
    // Traced: position 1 with itself leaves 0 4 1 2, swapping 2 with 1 gives 0 1 4 2, swapping 3
    // with 1 gives 0 2 4 1; one draw per position.
    EXPECT_EQ(com_sorteios({0, 0, 0}, [&] { shuffle(t, 3); }), 3u);
    EXPECT_EQ(t, (Tindividuo{0, 2, 4, 1}));
}

TEST(Shuffle, UmaPosicaoNaoMudaNadaMasTomaUmSorteio) {
    Tindividuo t{0, 7, 8};
    // Position 1 can only swap with itself, yet it still consumes its draw; element 2, past n = 1,
    // stays 8.
    EXPECT_EQ(com_sorteios({0}, [&] { shuffle(t, 1); }), 1u);
    EXPECT_EQ(t, (Tindividuo{0, 7, 8}));
}

TEST(Shuffle, SempreUmCicloUnicoPorTodasAsPosicoes) {
    // For n = 2..9 and 300 seeds each, shuffle must take exactly n draws, keep slot 0 and anything
    // past position n, and leave a rearrangement that is one cycle through all n positions.
    for (std::int32_t n = 2; n <= 9; ++n) {
        for (std::uint32_t semente = 1; semente <= 300; ++semente) {
            rt::RandSeed = semente * 2654435761u;
            Tindividuo t = identidade(n);
            t.push_back(-7);  // beyond the shuffled positions: never touched
            rt::zerar_contagem_sorteios();
            shuffle(t, n);
            ASSERT_EQ(rt::contagem_sorteios(), static_cast<std::uint64_t>(n));
            ASSERT_EQ(t[0], 0);
            ASSERT_EQ(t.back(), -7);
            // Following the rearrangement from position 1 must visit all n positions.
            std::int32_t p = 1;
            std::int32_t passos = 0;
            // Walks p -> t[p] from position 1; the passos <= n bound ends the walk even if 1 is
            // never reached, and a single cycle returns to 1 after exactly n steps, e.g. 0 2 3 1
            // goes 1, 2, 3, 1 in three steps.
            do {
                p = t[static_cast<std::size_t>(p)];
                ++passos;
            } while (p != 1 && passos <= n);
            ASSERT_EQ(passos, n) << "n = " << n << ", semente " << semente;
        }
    }
}

TEST(Shuffle, PosicoesQueOArrayNaoTemTomamSeuSorteioSemTroca) {
    Tindividuo t{0, 1, 2};
    // A five-position shuffle of a three-element row still takes five draws; only position 2 moves
    // anything, its draw 0 swapping it with position 1 to give 0 2 1, while positions 3 to 5 lie
    // outside the row.
    EXPECT_EQ(com_sorteios({0, 0, 1, 2, 0}, [&] { shuffle(t, 5); }), 5u);
    EXPECT_EQ(t, (Tindividuo{0, 2, 1}));
}

TEST(GerarPopulacao, DuasCidadesAlternam) {
    // Two cities can only be swapped, so each row flips the one before: row 1 is 0 2 1, row 2 is
    // back to 0 1 2, and so on; row 0 is N + 1 zeros.
    const Tpopulacao p = gerar_populacao(5, 2);
    ASSERT_EQ(p.tampopulacao, 5);
    ASSERT_EQ(p.individuos.size(), 6u);
    EXPECT_EQ(p.individuos[0], (Tindividuo{0, 0, 0}));
    for (std::size_t k = 1; k <= 5; ++k) {
        EXPECT_EQ(p.individuos[k], k % 2 == 1 ? (Tindividuo{0, 2, 1}) : (Tindividuo{0, 1, 2})) << "linha " << k;
    }
}

TEST(GerarPopulacao, CadaLinhaEhAAnteriorEmbaralhadaMaisUmaVez) {
    // Six rows of seven positions take 6 x 7 = 42 draws; replaying the same seed through shuffle
    // on one running row, starting from 0 1 ... 7, must reproduce every row in order.
    rt::RandSeed = 424242;
    rt::zerar_contagem_sorteios();
    const Tpopulacao p = gerar_populacao(6, 7);
    EXPECT_EQ(rt::contagem_sorteios(), 42u);
    rt::RandSeed = 424242;
    Tindividuo t = identidade(7);
    for (std::size_t k = 1; k <= 6; ++k) {
        shuffle(t, 7);
        EXPECT_EQ(p.individuos[k], t) << "linha " << k;
    }
}

TEST(GerarPopulacao, NenhumIndividuoSoALinhaZeroSemSorteios) {
    // A size of zero or below yields tampopulacao 0 and only row 0, five zeros for N = 4, without
    // a draw.
    for (const std::int32_t pedido : {0, -3}) {
        rt::zerar_contagem_sorteios();
        const Tpopulacao p = gerar_populacao(pedido, 4);
        EXPECT_EQ(p.tampopulacao, 0);
        ASSERT_EQ(p.individuos.size(), 1u);
        EXPECT_EQ(p.individuos[0], Tindividuo(5, 0));
        EXPECT_EQ(rt::contagem_sorteios(), 0u);
    }
}

TEST(GerarPopulacao, PopulacaoGrandeDemaisErroDeMemoriaAntesDeSortear) {
    rt::zerar_contagem_sorteios();
    // 2000000000 rows of 1001 elements must raise rt::ErroMemoria naming the requested size, with
    // no draw taken first.
    try {
        gerar_populacao(2000000000, 1000);
        FAIL() << "sem erro";
    } catch (const rt::ErroMemoria& e) {
        EXPECT_NE(std::string(e.what()).find("2000000000"), std::string::npos) << e.what();
    }
    EXPECT_EQ(rt::contagem_sorteios(), 0u);
}

TEST(Findcidade, PrimeiraPosicaoAteNOuMenosUm) {
    // With N = 5 only positions 1..5 are searched and the first match wins: city 3 is at 1, city 4
    // at 5; city 0 is only in slot 0 and city 6 only past N, so both give -1, as do rows too short
    // or empty.
    com_cidades(5);
    const Tindividuo t{0, 3, 5, 1, 2, 4, 6};
    EXPECT_EQ(findcidade(t, 3), 1);
    EXPECT_EQ(findcidade(t, 4), 5);
    EXPECT_EQ(findcidade(t, 0), -1);                    // only element 0 holds it
    EXPECT_EQ(findcidade(t, 6), -1);                    // beyond position N
    EXPECT_EQ(findcidade(Tindividuo{0, 1, 2}, 5), -1);  // a row too short for N
    EXPECT_EQ(findcidade(Tindividuo{}, 1), -1);
}

// Rows of the worked example: father 3 5 1 6 2 4, mother 2 6 4 1 3 5.
const Tindividuo pai_do_exemplo{0, 3, 5, 1, 6, 2, 4};
const Tindividuo mae_do_exemplo{0, 2, 6, 4, 1, 3, 5};

// One scripted crossover: the parents' row numbers, the mutation rate, the draws to feed, whose
// count is also the number of draws expected, and the child that must result.
struct CasoCruzamento {
    const char* nome;
    std::int32_t pai;  // row numbers in {pai_do_exemplo, mae_do_exemplo}
    std::int32_t mae;
    double tx_mutacao;
    std::vector<long double> sorteios;
    Tindividuo filho;
};

class CrossOver : public ::testing::TestWithParam<CasoCruzamento> {};

TEST_P(CrossOver, FilhoEsperadoComOsSorteiosDados) {
    const CasoCruzamento& c = GetParam();
    // With N = 6 the two rows hold cities 1..6 at positions 1..6; the same script is then replayed
    // through referencia::cross_over, which must give the same child.
    com_cidades(6);
    const Tpopulacao p = populacao_de({pai_do_exemplo, mae_do_exemplo});
    Tindividuo filho;
    const std::uint64_t sorteios = com_sorteios(c.sorteios, [&] { filho = cross_over(p, c.pai, c.mae, c.tx_mutacao); });
    EXPECT_EQ(filho, c.filho);
    EXPECT_EQ(sorteios, c.sorteios.size());
    Tindividuo literal;
    com_sorteios(c.sorteios, [&] { literal = referencia::cross_over(p, c.pai, c.mae, c.tx_mutacao); });
    EXPECT_EQ(literal, c.filho);
}

// Draw counts tell the paths apart: in these cases the fourth draw mutates only when below the
// rate (0.9 at rate 0.5 and 0.0 at rate 0 stop after four draws), and each mutating case adds two
// draws plus one per shuffled position, three in the first case and one where a single position is
// shuffled. Cuts 0.0 and 0.99 give the mother whole, and equal parents give the father's row.
INSTANTIATE_TEST_SUITE_P(
    Casos, CrossOver,
    ::testing::Values(
        // Cuts 2..4 from the mother, the father's 2, 3, 5 in his order from position 5;
        // then the segment 3..5 (4 1 2) shuffled to 2 4 1. Nine draws.
        CasoCruzamento{
            "ExemploDeSeisCidades", 1, 2, 0.5, {0.75, 0.5, 0.25, 0.25, 0.375, 0.75, 0, 0, 0}, {0, 5, 6, 2, 4, 1, 3}},
        CasoCruzamento{"SorteioAbaixoDeMeioTrocaOsPapeis", 1, 2, 0.5, {0.25, 0.5, 0.25, 0.9}, {0, 4, 5, 1, 6, 3, 2}},
        CasoCruzamento{"SorteioDeMeioExatoNaoTrocaOsPapeis", 1, 2, 0.5, {0.5, 0.5, 0.25, 0.9}, {0, 5, 6, 4, 1, 2, 3}},
        CasoCruzamento{"PaiIgualAMae", 1, 1, 0.5, {0.75, 0.3, 0.6, 0.9}, {0, 3, 5, 1, 6, 2, 4}},
        CasoCruzamento{"CortesEmUmENDaoAMae", 1, 2, 0.5, {0.75, 0.0, 0.99, 0.9}, {0, 2, 6, 4, 1, 3, 5}},
        CasoCruzamento{"CortesIguais", 1, 2, 0.5, {0.75, 0.34, 0.34, 0.9}, {0, 5, 1, 4, 6, 2, 3}},
        CasoCruzamento{"SegmentoAteNVoltaLogoAoInicio", 1, 2, 0.5, {0.75, 0.5, 0.9, 0.9}, {0, 6, 2, 4, 1, 3, 5}},
        CasoCruzamento{"TaxaUmMutaSempre", 1, 2, 1.0, {0.75, 0.5, 0.25, 0.999, 0.0, 0.2, 0, 0}, {0, 6, 5, 4, 1, 2, 3}},
        CasoCruzamento{"TaxaZeroNuncaMutaMasSorteia", 1, 2, 0.0, {0.75, 0.5, 0.25, 0.0}, {0, 5, 6, 4, 1, 2, 3}},
        CasoCruzamento{
            "MutacaoDeUmaPosicaoNaoMudaNada", 1, 2, 0.5, {0.75, 0.5, 0.25, 0.25, 0.5, 0.5, 0}, {0, 5, 6, 4, 1, 2, 3}}),
    [](const ::testing::TestParamInfo<CasoCruzamento>& info) { return std::string(info.param.nome); });

TEST(CrossOverForaDoFormato, LinhasQueNaoCabemNuncaLeemForaDosLimites) {
    // Rows made for 4 cities, rows with cities beyond N, missing rows, no cities at all:
    // the child still has N+1 elements, holds only what the parents hold (or 0), and the
    // fill always ends.
    const Tpopulacao p = populacao_de({{0, 2, 1, 4, 3}, {0, 9, 9, 9, 9, 9, 9, 9, 9}, {0, -1, 5}, {}});
    for (const std::int32_t n : {0, 1, 4, 8, 12}) {
        com_cidades(n);
        rt::RandSeed = 99;
        for (int vez = 0; vez < 300; ++vez) {
            const Tindividuo filho = cross_over(p, 1 + vez % 5, 1 + (vez / 5) % 5, 0.5);
            ASSERT_EQ(filho.size(), static_cast<std::size_t>(n) + 1);
            EXPECT_EQ(filho[0], 0);
            // Every element must be 0, -1 or in 1..9, the only values the parent rows hold.
            for (const std::int32_t c : filho) EXPECT_TRUE(c == 0 || c == -1 || (c >= 1 && c <= 9)) << c;
        }
    }
}

TEST(SomaCumulativa, ExemploDeTresRotas) {
    // Each weight is 100000 divided by the route's length: 1000, 2000 and 4000 give 100, 50 and
    // 25, stored back into f, and the returned sums run 100, 150, 175.
    populacao.tampopulacao = 3;
    Tfitness f{0, 1000, 2000, 4000};
    EXPECT_EQ(soma_cumulativa(f), (Tfitness{0, 100, 150, 175}));
    EXPECT_EQ(f, (Tfitness{0, 100, 50, 25}));
}

TEST(SomaCumulativa, UmaRotaSoOPeso) {
    populacao.tampopulacao = 1;
    Tfitness f{0, 5};
    // A single route of length 5 weighs 100000 / 5 = 20000.
    EXPECT_EQ(soma_cumulativa(f), (Tfitness{0, 20000}));
}

TEST(SomaCumulativa, PesosESomasFormadosEmPrecisaoEstendida) {
    // Both values differ in the last bit from what double arithmetic gives.
    populacao.tampopulacao = 2;
    // Both results are compared exactly, so weights and sums must be formed in extended precision
    // and only then rounded to double.
    Tfitness f{0, 100.5, 401522.5};
    const Tfitness s = soma_cumulativa(f);
    EXPECT_EQ(s[2], 995.27392766754178);
    Tfitness g{0, 102.22, 1};
    soma_cumulativa(g);
    EXPECT_EQ(g[1], 978.28213656818627);
}

TEST(SomaCumulativa, ComprimentoZeroErroDePontoFlutuante) {
    // A route of length 0 must raise a floating-point error rather than yield a weight.
    populacao.tampopulacao = 2;
    Tfitness f{0, 10, 0};
    EXPECT_THROW(soma_cumulativa(f), rt::ErroPontoFlutuante);
}

// The cumulative sums, the two scripted draws, and the ranks expected for mae, from the first
// draw, and pai, from the second.
struct CasoRoleta {
    Tfitness cumsum;
    long double r1, r2;
    std::int32_t mae, pai;
};

class EscolherRoleta : public ::testing::TestWithParam<CasoRoleta> {};

TEST_P(EscolherRoleta, PrimeiroRankQueAlcancaOPonto) {
    const CasoRoleta& c = GetParam();
    populacao.tampopulacao = static_cast<std::int32_t>(c.cumsum.size()) - 1;
    // Each case runs through the operator and through referencia::escolher_roleta, and both must
    // take exactly two draws.
    for (const bool literal : {false, true}) {
        std::int32_t mae = -1;
        std::int32_t pai = -1;
        const std::uint64_t n = com_sorteios({c.r1, c.r2}, [&] {
            if (literal) {
                referencia::escolher_roleta(c.cumsum, mae, pai);
            } else {
                escolher_roleta(c.cumsum, mae, pai);
            }
        });
        EXPECT_EQ(n, 2u);
        EXPECT_EQ(mae, c.mae);
        EXPECT_EQ(pai, c.pai);
    }
}

// Each draw is scaled by the last sum and picks the first rank whose sum reaches that point: 0.5 x
// 175 = 87.5 gives rank 1, 0.625 x 175 = 109.375 gives rank 2, and a point equal to a sum, 0.5 x
// 200 = 100, still picks that sum's rank.
INSTANTIATE_TEST_SUITE_P(Casos, EscolherRoleta,
                         ::testing::Values(CasoRoleta{{0, 100, 150, 175}, 0.5, 0.625, 1, 2},  // 87.5 and 109.375
                                           CasoRoleta{{0, 100, 150, 175}, 0.875, 0.0, 3, 1},  // 153.125; r = 0
                                           CasoRoleta{{0, 100, 150, 200}, 0.5, 0.75, 1, 2},   // points equal to sums
                                           CasoRoleta{{0, 100, 150, 200}, 0.9, 0.9, 3, 3},    // both the same rank
                                           CasoRoleta{{0, 7}, 0.3, 0.99, 1, 1}));             // T = 1

}  // namespace
