// The genetic solver's constructor, reset, reproduction and run, with the window recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/cities.h"
#include "model/memory_budget.h"
#include "model/window_interface.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/machine_memory.h"
#include "runtime/random.h"
#include "solvers/genetic/genetic_solver.h"
#include "tests/genetic/helpers.h"
#include "tests/support/budget_case.h"
#include "tests/support/window_double.h"

namespace {

using Log = std::vector<std::string>;

class Genetico : public ::testing::Test {
protected:
    // Each test starts with its own window double, ',' as the decimal separator, no pending cancel
    // and a fresh solver, so nothing a run keeps between generations carries over from another
    // test.
    void SetUp() override {
        mainform = &janela;
        rt::roteirizar_sorteios(std::vector<long double>{});
        rt::definir_separador_decimal(',');
        cancelar = false;
        algoritmo = std::make_unique<Tgenetico>();
        janela.log.clear();
    }
    // The window is a fixture member; the global pointer must not outlast it.
    void TearDown() override { mainform = nullptr; }

    // Cities, a population size and a reset from the given seed; the log starts empty.
    void preparar(std::int32_t n, std::int32_t t, std::uint32_t semente) {
        // The cities take a seed derived from semente and the population the seed itself, so the
        // same semente gives the same map and the same first generation.
        apoio::cidades_aleatorias(n, semente + 1000, apoio::mapa);
        janela.textos[Campo::edt_tampopulacao] = rt::IntToStr(t);
        rt::RandSeed = semente;
        algoritmo->resseta_algoritmo();
        janela.log.clear();
        janela.rotas.clear();
    }

    // A population of T tours of N cities, measured and ranked as a run does it.
    void geracao_avaliada(std::int32_t n, std::int32_t t) {
        // The cities all sit at the origin, which is enough here: these tests count draws and
        // check tours, not lengths.
        apoio::com_cidades(n);
        calcular_distancias();
        populacao = gerar_populacao(t, n);
        iniordem = ordem_identidade(t);
        fitness = avaliar_populacao(populacao);
        ordem = sort_populacao(fitness, iniordem);
    }

    // The mutation rate defaults to "0", which the draw counts of the share tests rely on.
    void parcelas(const std::string& mantem, const std::string& reproduz, const std::string& taxa = "0") {
        janela.textos[Campo::edt_por_mantem] = mantem;
        janela.textos[Campo::edt_por_reproduz] = reproduz;
        janela.textos[Campo::edt_tx_mutacao_evaporacao] = taxa;
    }

    JanelaDeTeste janela;
    std::unique_ptr<Tgenetico> algoritmo;
};

TEST_F(Genetico, CriacaoMostraOsCamposDoGeneticoEEscreveSeusPadroes) {
    janela.textos[Campo::edt_numgeracoes] = "7";
    janela.textos[Campo::edt_tx_mutacao_evaporacao] = "3";
    janela.textos[Campo::edt_tampopulacao] = "44";
    janela.textos[Campo::edt_por_mantem] = "9";
    janela.textos[Campo::edt_por_reproduz] = "80";
    janela.textos[Campo::edt_por_random] = "11";
    janela.visivel.clear();
    janela.legendas.clear();
    // Built after the visibility and caption records are emptied, so only what the constructor
    // sets is counted.
    const Tgenetico g;
    EXPECT_EQ(janela.visivel.size(), 6u);
    for (const Componente c :
         {Componente::edt_por_mantem, Componente::edt_por_reproduz, Componente::lbl_elitismo, Componente::lbl_crossover,
          Componente::lbl_geracao_aleatoria, Componente::edt_por_random}) {
        EXPECT_TRUE(janela.visivel[c]);
    }
    // The generation count and the rate typed before are overwritten with the defaults; the
    // population size and the three shares below keep what was typed.
    EXPECT_EQ(janela.textos[Campo::edt_numgeracoes], "5000");
    EXPECT_EQ(janela.textos[Campo::edt_tx_mutacao_evaporacao], "1");
    EXPECT_EQ(janela.legendas[Rotulo::lbl_tx_mutacao_evaporacao], "Taxa (%) de mutação");
    EXPECT_EQ(janela.legendas[Rotulo::lbl_tamanho_populacao], "Tamanho da população");
    EXPECT_EQ(janela.textos[Campo::edt_tampopulacao], "44");
    EXPECT_EQ(janela.textos[Campo::edt_por_mantem], "9");
    EXPECT_EQ(janela.textos[Campo::edt_por_reproduz], "80");
    EXPECT_EQ(janela.textos[Campo::edt_por_random], "11");
    // The constructor writes to no logged part of the window.
    EXPECT_TRUE(janela.log.empty());
}

TEST_F(Genetico, ResetPreparaOEstadoParaAsCidadesAtuais) {
    apoio::cidades_aleatorias(8, 5, apoio::mapa);
    janela.textos[Campo::edt_tampopulacao] = "12";
    // Set beforehand so the test can see the reset clear them: cancel goes false, and the best
    // tour becomes N + 1 zeros with length 0.
    cancelar = true;
    melhorfitness = 5;
    melhorindividuo = {1, 2};
    rt::RandSeed = 777;
    algoritmo->resseta_algoritmo();
    EXPECT_EQ(janela.log, (Log{"repintar mapa", "grid distancias"}));
    EXPECT_FALSE(cancelar);
    EXPECT_EQ(melhorindividuo, Tindividuo(9, 0));
    EXPECT_EQ(melhorfitness, 0.0);
    EXPECT_EQ(iniordem, ordem_identidade(12));
    // N + 1 rows, row 0 standing for no city, as in the tours.
    ASSERT_EQ(distancias.linhas(), 9);
    const double dx = cidades.x[1] - cidades.x[2];
    const double dy = cidades.y[1] - cidades.y[2];
    EXPECT_DOUBLE_EQ(distancias[1][2], std::sqrt(dx * dx + dy * dy));
    // Reseeding with 777 and drawing 12 tours of 8 cities gives the reset's population, so the
    // reset takes no draw before it.
    rt::RandSeed = 777;
    const Tpopulacao esperada = gerar_populacao(12, 8);
    EXPECT_EQ(populacao.tampopulacao, 12);
    EXPECT_EQ(populacao.individuos, esperada.individuos);
}

struct CasoTamanho {
    const char* texto;
    bool memoria;  // rt::ErroMemoria rather than rt::ErroConversao
};

class ResetComTamanhoInvalido : public Genetico, public ::testing::WithParamInterface<CasoTamanho> {};

TEST_P(ResetComTamanhoInvalido, ErroClaroEOEstadoAnteriorFica) {
    preparar(8, 12, 3);
    melhorfitness = 3.5;
    const Tpopulacao pop_antes = populacao;
    const Tordem ini_antes = iniordem;
    const Tdistancias dist_antes = distancias;
    cidades.x[1] += 50;  // a rebuilt distance table would differ
    janela.textos[Campo::edt_tampopulacao] = GetParam().texto;
    // Set so the test can see the reset clear it even when the size is refused.
    cancelar = true;
    // The counter at zero lets the test prove that a refused size takes no draw.
    rt::zerar_contagem_sorteios();
    try {
        // With 1 GiB free, 2 000 000 000 tours of 8 cities cannot fit: one copy alone is 2e9 × 9 ×
        // 4 bytes, about 72 GB.
        const rt::MaquinaFixada maquina(rt::Bytes(1) << 30);
        algoritmo->resseta_algoritmo();
        FAIL() << "sem erro";
    } catch (const rt::ErroMemoria& e) {
        EXPECT_TRUE(GetParam().memoria) << e.what();
        // The memory error names the size as typed; the conversion error quotes the text in single
        // quotes, which makes even the empty text visible.
        EXPECT_NE(std::string(e.what()).find(GetParam().texto), std::string::npos) << e.what();
    } catch (const rt::ErroConversao& e) {
        EXPECT_FALSE(GetParam().memoria) << e.what();
        EXPECT_NE(std::string(e.what()).find("'" + std::string(GetParam().texto) + "'"), std::string::npos) << e.what();
    }
    // What comes before reading the size has happened; nothing after it.
    EXPECT_EQ(janela.log, (Log{"repintar mapa"}));
    // Cancel is cleared and the best tour zeroed for 8 cities, yet the best length keeps 3.5: the
    // tour is reset before the size is read, the length after.
    EXPECT_FALSE(cancelar);
    EXPECT_EQ(melhorindividuo, Tindividuo(9, 0));
    EXPECT_EQ(melhorfitness, 3.5);
    EXPECT_EQ(iniordem, ini_antes);
    EXPECT_EQ(populacao.individuos, pop_antes.individuos);
    EXPECT_EQ(distancias, dist_antes);
    EXPECT_EQ(rt::contagem_sorteios(), 0u);
}

// A trailing space, zero and a negative size are refused as conversion errors; 2000000000 converts
// but fails the budget.
INSTANTIATE_TEST_SUITE_P(Casos, ResetComTamanhoInvalido,
                         ::testing::Values(CasoTamanho{"abc", false}, CasoTamanho{"", false}, CasoTamanho{"12 ", false},
                                           CasoTamanho{"0", false}, CasoTamanho{"-5", false},
                                           CasoTamanho{"2000000000", true}));

// The budget of a reset: T tours of N cities held twice (the population and the spare
// one a run builds the next generation in), the distance table and the ranking arrays,
// against what the machine has free and what the reset releases first (the population
// it replaces).
class OrcamentoDoReset : public ::testing::TestWithParam<CasoDeOrcamento> {};

// The arguments are the bytes held, released, needed and free, with no safety margin added.
TEST_P(OrcamentoDoReset, CabeOuNao) {
    const CasoDeOrcamento& c = GetParam();
    EXPECT_EQ(rt::cabe_na_memoria(c.ocupado, c.liberado, genetico::memoria_do_reset(c.t, c.n), {c.disponivel},
                                  rt::sem_margem),
              c.cabe);
}

// Each copy is 214 000 × 5 001 × 4 = 4 280 856 000 bytes, so the two alone need about 8.56 billion
// bytes before the distance table and rankings are counted; the last case asks about 2 147 483 647
// cities with every byte free and must still be refused, so the size arithmetic must not wrap
// round to a small number.
INSTANTIATE_TEST_SUITE_P(
    Casos, OrcamentoDoReset,
    ::testing::Values(
        // 214 000 tours of 5 000 cities: 4.0 GB each for the population and the spare one.
        CasoDeOrcamento{"duas_populacoes_nao_cabem_em_8_GB", 5000, 214000, 0, 0, 8 * GB, false},
        CasoDeOrcamento{"cabem_em_8_GB_e_meio", 5000, 214000, 0, 0, 8 * GB + GB / 2, true},
        // The same reset again, holding the first one's population: that one is released
        // before the new one is drawn.
        CasoDeOrcamento{"de_novo_com_a_populacao_anterior", 5000, 214000, 4 * GB + GB / 4, 4 * GB, 4 * GB + GB / 2,
                        true},
        CasoDeOrcamento{"de_novo_sem_liberar_nao_caberia", 5000, 214000, 4 * GB + GB / 4, 0, 4 * GB + GB / 2, false},
        CasoDeOrcamento{"os_padroes", 50, 300, 0, 0, 1 << 20, true},
        CasoDeOrcamento{"populacao_de_qualquer_tamanho_sem_limite", 1000, 2147483647, 0, 0, rt::bytes_sem_limite, true},
        CasoDeOrcamento{"cidades_demais_para_qualquer_maquina", 2147483647, 300, 0, 0, ~std::uint64_t{0}, false}),
    nome_do_caso);

// On a machine with exactly what a reset needs free beside what the program holds (less
// the population it replaces and the spare kept from the last run), the reset runs; one
// byte less and it stops before anything but the first three steps, naming the size.
TEST_F(Genetico, ResetAcimaDoOrcamentoDeixaOEstadoAnterior) {
    preparar(8, 12, 3);
    janela.textos[Campo::edt_numgeracoes] = "2";
    parcelas("5", "85", "1");
    algoritmo->executa_algoritmo(2);  // sizes the spare population
    // The two generations have sized the spare population, so the budget below has something
    // besides the population to release.
    ASSERT_GT(model::bytes_das_reservas(), 0u);
    // New cities without a reset; the next reset builds for 30 cities and 500 tours.
    apoio::cidades_aleatorias(30, 99, apoio::mapa);
    janela.textos[Campo::edt_tampopulacao] = "500";
    // Free memory that exactly covers the reset once the population it replaces and the spare from
    // the last run are counted as released.
    const rt::Bytes livre_exato =
        genetico::memoria_do_reset(500, 30) - model::bytes_de(populacao) - model::bytes_das_reservas();

    const Tpopulacao pop_antes = populacao;
    const Tordem ini_antes = iniordem;
    const Tdistancias dist_antes = distancias;
    melhorfitness = 3.5;
    janela.log.clear();
    rt::zerar_contagem_sorteios();
    {
        // One byte short.
        const rt::MaquinaFixada maquina(livre_exato - 1);
        try {
            algoritmo->resseta_algoritmo();
            ADD_FAILURE() << "sem erro";
        } catch (const rt::ErroMemoria& e) {
            // rfind from position 0 checks that the message starts with this text, whatever detail
            // follows.
            EXPECT_EQ(std::string(e.what()).rfind(
                          "Memória insuficiente para a população de 500 indivíduos de 30 cidades: ", 0),
                      0u)
                << e.what();
        }
    }
    EXPECT_EQ(janela.log, (Log{"repintar mapa"}));
    // Of the state, only the best tour changed, to 31 zeros for the new 30 cities.
    EXPECT_EQ(melhorindividuo, Tindividuo(31, 0));
    EXPECT_EQ(melhorfitness, 3.5);
    EXPECT_EQ(iniordem, ini_antes);
    EXPECT_EQ(populacao.individuos, pop_antes.individuos);
    // The distance table still shares its storage with the copy taken before, so it was not even
    // rebuilt.
    EXPECT_TRUE(distancias.compartilha_com(dist_antes));
    EXPECT_EQ(rt::contagem_sorteios(), 0u);

    // Exactly enough free: the reset goes through and builds for 30 cities.
    const rt::MaquinaFixada maquina(livre_exato);
    algoritmo->resseta_algoritmo();
    EXPECT_EQ(populacao.tampopulacao, 500);
    EXPECT_EQ(distancias.linhas(), 31);
}

// What a reset and the run after it make the program hold stays within what the reset
// asked the budget for, beside what it released.
TEST_F(Genetico, OPedidoDoResetCobreOQueAExecucaoOcupa) {
    preparar(20, 40, 8);
    algoritmo->executa_algoritmo(3);
    apoio::cidades_aleatorias(60, 5, apoio::mapa);
    janela.textos[Campo::edt_tampopulacao] = "250";
    // What the program holds that this reset does not replace: all but the population and the
    // spare.
    const rt::Bytes fica = model::memoria_ocupada() - model::bytes_de(populacao) - model::bytes_das_reservas();
    algoritmo->resseta_algoritmo();
    parcelas("5", "85", "1");
    algoritmo->executa_algoritmo(2);
    // The upper bound: the reset's request covers the new population, the spare, the distance
    // table and the rankings as the run grows them.
    EXPECT_LE(model::memoria_ocupada(), fica + genetico::memoria_do_reset(250, 60));
    // The lower bound: 2 × 251 × 61 four-byte entries, 122 488 bytes, the population and the spare
    // for 250 tours of 60 cities, so the run did build its spare.
    EXPECT_GT(model::memoria_ocupada(), fica + 2 * 251 * 61 * sizeof(std::int32_t));
}

// The fault: the spare population and the scratch a run keeps between generations were a
// function's static, so they outlived the solver that sized them and every later test and
// solver found them counted in the budget. They belong to the solver and go with it.
TEST_F(Genetico, SobraDaExecucaoLiberadaComOResolvedor) {
    preparar(8, 12, 3);
    algoritmo->executa_algoritmo(2);
    const rt::Bytes sobra = model::bytes_das_reservas();
    ASSERT_GT(sobra, 0u);
    const rt::Bytes ocupada = model::memoria_ocupada();
    // Destroying the solver releases exactly the spare it held and nothing else.
    algoritmo.reset();
    EXPECT_EQ(model::bytes_das_reservas(), 0u);
    EXPECT_EQ(model::memoria_ocupada(), ocupada - sobra);
}

// Elite and children counts of the share table, seen through the draws a reproduction
// takes: 6 per child (two roulette spins, four crossover draws at mutation rate 0), N per
// fresh tour.
struct CasoParcela {
    std::int32_t t;
    std::int32_t parcela;
    std::int32_t contagem;
};

class ArredondamentoDaParcela : public Genetico, public ::testing::WithParamInterface<CasoParcela> {};

TEST_P(ArredondamentoDaParcela, EmPrecisaoEstendidaEmpateParaOPar) {
    const CasoParcela& c = GetParam();
    EXPECT_EQ(genetico::contagem_da_parcela(c.parcela, c.t), c.contagem);
    // Three cities, so each fresh tour takes 3 draws.
    geracao_avaliada(3, c.t);
    const std::string share = rt::IntToStr(c.parcela);

    parcelas(share, "0");
    rt::zerar_contagem_sorteios();
    // A copy, since reproduction turns the lengths it is given into roulette weights.
    Tfitness f = fitness;
    const Tpopulacao com_elite = reproduzir_populacao(populacao, ordem, f);
    // Elite only: the T − count rows left are all fresh tours.
    EXPECT_EQ(rt::contagem_sorteios(), static_cast<rt::Bytes>(c.t - c.contagem) * 3);
    EXPECT_EQ(com_elite.individuos.size(), static_cast<std::size_t>(c.t) + 1);

    // Children only: count children at 6 draws each, the rest fresh tours at 3.
    parcelas("0", share);
    rt::zerar_contagem_sorteios();
    f = fitness;
    reproduzir_populacao(populacao, ordem, f);
    EXPECT_EQ(rt::contagem_sorteios(),
              static_cast<std::uint64_t>(c.contagem) * 6 + static_cast<std::uint64_t>(c.t - c.contagem) * 3);
}

INSTANTIATE_TEST_SUITE_P(Tabela, ArredondamentoDaParcela,
                         ::testing::Values(CasoParcela{300, 5, 15}, CasoParcela{300, 85, 255}, CasoParcela{10, 5, 0},
                                           CasoParcela{30, 5, 2}, CasoParcela{50, 5, 2}, CasoParcela{10, 85, 8},
                                           CasoParcela{150, 7, 10}, CasoParcela{650, 9, 59},
                                           CasoParcela{950, 13, 123}));

TEST_F(Genetico, ReproducaoComOsPadroesEliteFilhosENovas) {
    geracao_avaliada(10, 300);
    parcelas("5", "85");
    const Tpopulacao antes = populacao;
    const Tordem ordem_antes = ordem;
    const double menor = fitness[1];
    rt::RandSeed = 2024;
    rt::zerar_contagem_sorteios();
    const Tpopulacao nova = reproduzir_populacao(populacao, ordem, fitness);
    // 5 % and 85 % of 300 give 15 elite, 255 children and 30 fresh tours: 255 × 6 + 30 × 10 = 1
    // 830 draws with 10 cities.
    EXPECT_EQ(rt::contagem_sorteios(), 255u * 6 + 30u * 10);

    ASSERT_EQ(nova.tampopulacao, 300);
    ASSERT_EQ(nova.individuos.size(), 301u);
    EXPECT_EQ(nova.individuos[0], Tindividuo(11, 0));
    // The elite are the best 15 in ranking order.
    for (std::size_t k = 1; k <= 15; ++k) EXPECT_EQ(nova.individuos[k], antes.individuos[ordem[k]]) << k;
    for (std::size_t k = 16; k <= 270; ++k) EXPECT_TRUE(apoio::eh_rota(nova.individuos[k], 10)) << k;
    // The fresh tours are those gerar_populacao makes after the children's draws.
    rt::RandSeed = 2024;
    // Skips the children's 1 530 draws.
    for (int k = 0; k < 255 * 6; ++k) rt::Random();
    const Tpopulacao novas = gerar_populacao(30, 10);
    for (std::size_t k = 1; k <= 30; ++k) EXPECT_EQ(nova.individuos[270 + k], novas.individuos[k]) << k;

    // Its arguments are left alone, but for the lengths, now roulette weights.
    EXPECT_EQ(populacao.individuos, antes.individuos);
    EXPECT_EQ(ordem, ordem_antes);
    // The weight is computed in long double and then stored as double.
    EXPECT_EQ(fitness[1], static_cast<double>((1.0L / menor) * 100000.0L));
}

TEST_F(Genetico, EliteDeCemPorCentoCopiaAGeracaoEmOrdemSemSorteios) {
    geracao_avaliada(6, 20);
    parcelas("100", "0");
    rt::zerar_contagem_sorteios();
    const Tpopulacao nova = reproduzir_populacao(populacao, ordem, fitness);
    // Copying the elite takes no draw at all.
    EXPECT_EQ(rt::contagem_sorteios(), 0u);
    for (std::size_t k = 1; k <= 20; ++k) EXPECT_EQ(nova.individuos[k], populacao.individuos[ordem[k]]);
}

struct CasoLimite {
    std::int32_t t;
    const char* mantem;
    const char* reproduz;
    std::int32_t elite;
    std::int32_t filhos;
};

class ParcelasForaDoIntervalo : public Genetico, public ::testing::WithParamInterface<CasoLimite> {};

TEST_P(ParcelasForaDoIntervalo, AGeracaoTemSempreTRotas) {
    const CasoLimite& c = GetParam();
    geracao_avaliada(5, c.t);
    parcelas(c.mantem, c.reproduz);
    // por_mantem is the elite count and por_reproduz the running total of elite and children.
    const genetico::Parcelas p = genetico::ler_parcelas(c.t);
    EXPECT_EQ(p.por_mantem, c.elite);
    EXPECT_EQ(p.por_reproduz, c.elite + c.filhos);
    rt::zerar_contagem_sorteios();
    const Tpopulacao nova = reproduzir_populacao(populacao, ordem, fitness);
    // With 5 cities a fresh tour takes 5 draws and a child 6.
    EXPECT_EQ(rt::contagem_sorteios(),
              static_cast<std::uint64_t>(c.filhos) * 6 + static_cast<std::uint64_t>(c.t - c.elite - c.filhos) * 5);
    ASSERT_EQ(nova.individuos.size(), static_cast<std::size_t>(c.t) + 1);
    for (std::size_t k = 1; k <= static_cast<std::size_t>(c.t); ++k) EXPECT_TRUE(apoio::eh_rota(nova.individuos[k], 5));
}

// Negative shares count as 0, an elite over 100 % is all T, and children take at most what the
// elite leaves: 50 % of 3 rounds to 2 twice, leaving 1 child; 9 % and 91 % of 650 give 59 and 592,
// cut to 591.
INSTANTIATE_TEST_SUITE_P(Casos, ParcelasForaDoIntervalo,
                         ::testing::Values(CasoLimite{3, "50", "50", 2, 1},      // 2 + 2 rows asked
                                           CasoLimite{650, "9", "91", 59, 591},  // both round up
                                           CasoLimite{10, "-20", "50", 0, 5}, CasoLimite{10, "150", "10", 10, 0},
                                           CasoLimite{10, "30", "-10", 3, 0}, CasoLimite{10, "0", "0", 0, 0}));

TEST_F(Genetico, ZeroGeracoesSoTravaEDestrava) {
    preparar(10, 20, 8);
    const Tpopulacao antes = populacao;
    rt::zerar_contagem_sorteios();
    algoritmo->executa_algoritmo(0);
    // With no generation the position is set at the start and again at the end, with no draw, no
    // pump and no change to the best.
    EXPECT_EQ(janela.log, (Log{"travar", "maximo 0", "posicao 0", "posicao 0", "destravar"}));
    EXPECT_EQ(janela.bombeamentos, 0);
    EXPECT_EQ(rt::contagem_sorteios(), 0u);
    EXPECT_EQ(populacao.individuos, antes.individuos);
    EXPECT_EQ(melhorfitness, 0.0);
    EXPECT_EQ(melhorindividuo, Tindividuo(11, 0));
}

TEST_F(Genetico, RotasDeMesmoComprimentoSoSaoDesenhadasNaPrimeiraGeracaoENasRepinturas) {
    // A 3-4-5 triangle: every tour is 12 long, so no generation beats the first.
    cidades.numerodecidades = 3;
    // Element 0 is the unused slot; cities 1 to 3 form the triangle with sides 3, 4 and 5.
    cidades.x = {0, 0, 3, 3};
    cidades.y = {0, 0, 0, 4};
    janela.textos[Campo::edt_tampopulacao] = "10";
    algoritmo->resseta_algoritmo();
    janela.log.clear();
    algoritmo->executa_algoritmo(600);
    // After the first generation's best is drawn, only the repaint every 200 generations draws the
    // route again; the repaint at 600 logs its own position before the run's end logs 600 again.
    EXPECT_EQ(janela.log,
              (Log{"travar", "maximo 600", "posicao 0", "rota apagar 0", "rota desenhar 12", "posicao 1",
                   "repintar janela", "rota desenhar 12", "posicao 200", "repintar janela", "rota desenhar 12",
                   "posicao 400", "repintar janela", "rota desenhar 12", "posicao 600", "posicao 600", "destravar"}));
    // The pump runs once per generation.
    EXPECT_EQ(janela.bombeamentos, 600);
    // A continued run takes its first generation's best even when it is no better.
    janela.log.clear();
    algoritmo->executa_algoritmo(5);
    // The first generation of a continued run erases the old best of 12 and draws its own though
    // it is no shorter.
    EXPECT_EQ(janela.log, (Log{"travar", "maximo 5", "posicao 0", "rota apagar 12", "rota desenhar 12", "posicao 1",
                               "posicao 5", "destravar"}));
}

TEST_F(Genetico, MelhorRotaApagadaCopiadaGuardadaEDesenhadaQuandoMelhora) {
    preparar(30, 40, 17);
    // The expected log, built in the pump from each generation before the run measures it.
    double melhor = melhorfitness;
    Tindividuo melhor_rota = melhorindividuo;
    Log esperado{"travar", "maximo 450", "posicao 0"};
    std::vector<Tindividuo> rotas_esperadas;
    int melhorias = 0;
    // The pump for generation g runs before that generation is measured, so the lambda measures
    // the population itself and predicts what the run will log.
    janela.ao_bombear = [&](int g) {
        const Tfitness f = avaliar_populacao(populacao);
        const auto menor = std::min_element(f.begin() + 1, f.end());
        // Generation 1 always counts as an improvement, as the triangle test shows.
        if (*menor < melhor || g == 1) {
            esperado.push_back("rota apagar " + rt::FloatToStr(melhor));
            rotas_esperadas.push_back(melhor_rota);
            melhor = *menor;
            melhor_rota = populacao.individuos[static_cast<std::size_t>(menor - f.begin())];
            esperado.push_back("rota desenhar " + rt::FloatToStr(melhor));
            rotas_esperadas.push_back(melhor_rota);
            esperado.push_back("posicao " + std::to_string(g));
            ++melhorias;
        }
        // Every 200th generation the window is repainted and the best tour drawn again.
        if (g % 200 == 0) {
            esperado.insert(esperado.end(), {"repintar janela", "rota desenhar " + rt::FloatToStr(melhor),
                                             "posicao " + std::to_string(g)});
            rotas_esperadas.push_back(melhor_rota);
        }
    };
    algoritmo->executa_algoritmo(450);
    esperado.insert(esperado.end(), {"posicao 450", "destravar"});
    EXPECT_EQ(janela.log, esperado);
    EXPECT_EQ(janela.rotas, rotas_esperadas);
    // More than three improvements, so the comparison covers more than the first generation.
    EXPECT_GT(melhorias, 3);
    EXPECT_EQ(melhorfitness, melhor);
    EXPECT_EQ(melhorindividuo, melhor_rota);
    EXPECT_FALSE(janela.travado);
}

TEST_F(Genetico, NumeroNegativoDeGeracoesRecusadoEDestravado) {
    preparar(10, 20, 8);
    const Tpopulacao antes = populacao;
    EXPECT_THROW(algoritmo->executa_algoritmo(-1), rt::ErroOperacaoInvalida);
    // A negative count is refused after the lock and before the maximum is set, and the lock is
    // still released.
    EXPECT_EQ(janela.log, (Log{"travar", "destravar"}));
    EXPECT_EQ(janela.bombeamentos, 0);
    EXPECT_EQ(populacao.individuos, antes.individuos);
}

TEST_F(Genetico, CancelarNoBombeamentoParaAntesDeAvaliarAGeracao) {
    preparar(20, 30, 31);
    const Tpopulacao inicial = populacao;
    const std::uint32_t semente = rt::RandSeed;
    janela.ao_bombear = [](int k) {
        // Setting cancel in the fifth pump stops the run before that generation is measured.
        if (k == 5) cancelar = true;
    };
    algoritmo->executa_algoritmo(20);
    EXPECT_EQ(janela.bombeamentos, 5);
    ASSERT_GE(janela.log.size(), 2u);
    EXPECT_EQ(janela.log[janela.log.size() - 2], "posicao 20");
    EXPECT_EQ(janela.log.back(), "destravar");
    // A cancelled run still sets the position to the full count.
    EXPECT_EQ(janela.progresso.posicao(), 20);
    const Tpopulacao cancelada = populacao;
    const Tindividuo melhor_cancelada = melhorindividuo;

    // The same as four whole generations from the same start.
    populacao = inicial;
    rt::RandSeed = semente;
    melhorfitness = 0;
    janela.ao_bombear = nullptr;
    algoritmo->executa_algoritmo(4);
    // Four whole generations from the same start end in the same population and best tour, so the
    // fifth was neither measured nor reproduced.
    EXPECT_EQ(cancelada.individuos, populacao.individuos);
    EXPECT_EQ(melhor_cancelada, melhorindividuo);

    // A cancel set before the run is forgotten.
    cancelar = true;
    janela.bombeamentos = 0;
    algoritmo->executa_algoritmo(3);
    // The run clears the flag on entry, so all three generations run.
    EXPECT_EQ(janela.bombeamentos, 3);
}

struct CasoCampo {
    Campo campo;
    const char* texto;
};

class CampoInvalidoNaReproducao : public Genetico, public ::testing::WithParamInterface<CasoCampo> {};

TEST_P(CampoInvalidoNaReproducao, ErroDeConversaoDestravaEGuardaAGeracaoAvaliada) {
    preparar(12, 25, 4);
    const Tpopulacao inicial = populacao;
    // With ',' as the decimal separator "1.5" does not convert, nor do "abc" and the empty text.
    janela.textos[GetParam().campo] = GetParam().texto;
    EXPECT_THROW(algoritmo->executa_algoritmo(5), rt::ErroConversao);
    const Tfitness f = avaliar_populacao(inicial);
    const auto menor = std::min_element(f.begin() + 1, f.end());
    // The fields are read in the first reproduction, so the error comes after generation 1 is
    // measured and its best drawn.
    EXPECT_EQ(janela.log, (Log{"travar", "maximo 5", "posicao 0", "rota apagar 0",
                               "rota desenhar " + rt::FloatToStr(*menor), "posicao 1", "destravar"}));
    EXPECT_EQ(janela.progresso.posicao(), 1);
    EXPECT_FALSE(janela.travado);
    // The population stays generation 1 and the best is generation 1's shortest tour.
    EXPECT_EQ(populacao.individuos, inicial.individuos);
    EXPECT_EQ(melhorindividuo, inicial.individuos[static_cast<std::size_t>(menor - f.begin())]);
    EXPECT_EQ(melhorfitness, *menor);
}

INSTANTIATE_TEST_SUITE_P(Campos, CampoInvalidoNaReproducao,
                         ::testing::Values(CasoCampo{Campo::edt_por_mantem, "abc"},
                                           CasoCampo{Campo::edt_por_reproduz, ""},
                                           CasoCampo{Campo::edt_tx_mutacao_evaporacao, "1.5"}));

TEST_F(Genetico, ParcelasEditadasNoBombeamentoValemParaAGeracao) {
    preparar(15, 20, 9);
    Tpopulacao segunda;
    // Edits made in the second pump take effect for the reproduction after generation 2.
    janela.ao_bombear = [&](int g) {
        if (g != 2) return;
        segunda = populacao;
        janela.textos[Campo::edt_por_mantem] = "100";
        janela.textos[Campo::edt_por_reproduz] = "0";
    };
    algoritmo->executa_algoritmo(2);
    Tfitness f = avaliar_populacao(segunda);
    const Tordem o = sort_populacao(f, iniordem);
    // With 100 % elite and no children the final population is generation 2 in ranking order, so
    // the shares are read on every reproduction.
    for (std::size_t k = 1; k <= 20; ++k) EXPECT_EQ(populacao.individuos[k], segunda.individuos[o[k]]) << k;
}

TEST_F(Genetico, CampoDeGeracaoAleatoriaNaoEhLido) {
    preparar(15, 20, 9);
    const Tpopulacao inicial = populacao;
    const std::uint32_t semente = rt::RandSeed;
    algoritmo->executa_algoritmo(30);
    const Tpopulacao com_padrao = populacao;
    populacao = inicial;
    rt::RandSeed = semente;
    // The random-generation share field holds text that would not convert, yet the run matches the
    // one with the default.
    janela.textos[Campo::edt_por_random] = "lixo";
    algoritmo->executa_algoritmo(30);
    EXPECT_EQ(populacao.individuos, com_padrao.individuos);
}

TEST_F(Genetico, ContinuarSemPopulacaoDaErroClaroEDestrava) {
    apoio::cidades_aleatorias(10, 1, apoio::mapa);
    populacao = Tpopulacao{};
    iniordem.clear();
    // A run of zero generations needs no population and raises nothing.
    algoritmo->executa_algoritmo(0);
    janela.log.clear();
    try {
        algoritmo->executa_algoritmo(3);
        FAIL() << "sem erro";
    } catch (const rt::ErroOperacaoInvalida& e) {
        // The message points the user to a reset.
        EXPECT_NE(std::string(e.what()).find("resete"), std::string::npos) << e.what();
    }
    // The error comes after the maximum and the first position are set, and the lock is released.
    EXPECT_EQ(janela.log, (Log{"travar", "maximo 3", "posicao 0", "destravar"}));
}

}  // namespace
