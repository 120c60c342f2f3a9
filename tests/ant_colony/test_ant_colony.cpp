// The pheromone update, the reset and the run's window protocol.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "model/memory_budget.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/machine_memory.h"
#include "solvers/ant_colony/ant_solver.h"
#include "solvers/genetic/genetic_solver.h"
#include "tests/ant_colony/helpers.h"
#include "tests/support/budget_case.h"

namespace {

// The retention factor the run derives from a rate in percent.
double fator(long double taxa) { return static_cast<double>(1.0L - taxa / 100.0L); }

// Four cities on the corners of a 50 x 50 square: the tour 1-2-3-4 uses the four sides,
// never the two diagonals.
void quadrado() { cenario::cidades_em({0, 50, 50, 0}, {0, 0, 50, 50}); }

class Feromonio : public ::testing::Test {
protected:
    void SetUp() override {
        cenario::janela_nova(janela);
        quadrado();
        janela.textos[Campo::edt_tampopulacao] = "1";
        Tformigas().resseta_algoritmo();
    }
    JanelaDeTeste janela;
};

// One ant on a fresh table at the default rate (factor 0.999): a side 50 long ends at
// (1 + 2) x 0.999, an unused pair at 0.999, the diagonal at the floor.
TEST_F(Feromonio, UmaFormigaNaTaxaPadrao) {
    const double tx = fator(0.1L);
    atualiza_feromonio({4, 1, 2, 3, 4, 1}, feromonio);
    EXPECT_EQ(feromonio[1][2], 3.0);
    EXPECT_EQ(feromonio[2][1], 3.0);
    evapora(feromonio, tx);
    const double lado = static_cast<double>(3.0L * tx);
    EXPECT_NEAR(lado, 2.997, 1e-12);
    for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 1}}) {
        EXPECT_EQ(feromonio[a][b], lado);
        EXPECT_EQ(feromonio[b][a], lado);
    }
    EXPECT_EQ(feromonio[1][3], tx);
    EXPECT_EQ(feromonio[4][2], tx);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(feromonio[i][i], 0.1);
    for (int k = 0; k <= 4; ++k) {
        EXPECT_EQ(feromonio[0][k], 0.0);
        EXPECT_EQ(feromonio[k][0], 0.0);
    }
}

TEST_F(Feromonio, DepositoEmProporcaoInversaAoLadoNaOrdemDoCaminho) {
    cenario::cidades_em({0, 30, 30}, {0, 0, 40});  // sides 30, 40, 50
    feromonio.redimensionar(0);
    feromonio.redimensionar(4);
    atualiza_feromonio({3, 1, 2, 3, 1}, feromonio);
    EXPECT_EQ(feromonio[1][2], static_cast<double>(100.0L / 30.0L));
    EXPECT_EQ(feromonio[3][2], 2.5);
    EXPECT_EQ(feromonio[1][3], 2.0);
    // Two cities: the edge there and the edge back are the same pair and add up.
    cenario::cidades_em({0, 50}, {0, 0});
    feromonio.redimensionar(0);
    feromonio.redimensionar(3);
    atualiza_feromonio({2, 1, 2, 1}, feromonio);
    EXPECT_EQ(feromonio[1][2], 4.0);
}

TEST_F(Feromonio, ValorSemDepositoEncolheAteOPiso) {
    const double tx = 0.5;
    const double esperado[] = {0.5, 0.25, 0.125, 0.1, 0.1, 0.1};
    for (double e : esperado) {
        evapora(feromonio, tx);
        EXPECT_EQ(feromonio[1][3], e);
    }
    evapora(feromonio, 1.0);  // exactly 0.1 stays 0.1
    EXPECT_EQ(feromonio[1][3], 0.1);
}

struct CasoDeTaxa {
    const char* taxa;
    double fora_da_diagonal;  // an untouched pair after one ant
    bool deposito_sobrevive;
};

class Taxa : public ::testing::TestWithParam<CasoDeTaxa> {
protected:
    void SetUp() override { cenario::janela_nova(janela); }
    JanelaDeTeste janela;
};

// One iteration of one ant on the square through the run, at several rates.
TEST_P(Taxa, UmaFormigaPeloCiclo) {
    quadrado();
    janela.textos[Campo::edt_tampopulacao] = "1";
    rt::definir_separador_decimal(',');
    Tformigas f;
    janela.textos[Campo::edt_tx_mutacao_evaporacao] = GetParam().taxa;
    f.resseta_algoritmo();
    // Start city 1, list (4, 2, 3); the equal weights sort to (3, 2, 4) and the draw 0 takes
    // the first, then (2, 4) and 2, then 4: the sides 1-2 and 3-4 stay unused.
    rt::roteirizar_sorteios({0, 0.0L, 0.0L, 0.0L});
    f.executa_algoritmo(1);
    EXPECT_EQ(populacao.individuos[1], (Tindividuo{0, 1, 3, 2, 4}));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(feromonio[i][i], 0.1) << i;
    EXPECT_EQ(feromonio[1][2], GetParam().fora_da_diagonal);
    EXPECT_EQ(feromonio[4][3], GetParam().fora_da_diagonal);
    const double lado = feromonio[1][4];
    EXPECT_EQ(lado, feromonio[4][1]);
    if (GetParam().deposito_sobrevive) {
        EXPECT_GT(lado, 1.0);
    } else {
        EXPECT_EQ(lado, 0.1);
    }
}

// Rate 100 or more wipes every deposit to the floor; rate 0 keeps everything but raises
// the diagonal; a negative rate grows every value.
INSTANTIATE_TEST_SUITE_P(Taxas, Taxa,
                         ::testing::Values(CasoDeTaxa{"0,1", fator(0.1L), true}, CasoDeTaxa{"100", 0.1, false},
                                           CasoDeTaxa{"250", 0.1, false}, CasoDeTaxa{"0", 1.0, true},
                                           CasoDeTaxa{"-10", fator(-10), true}));

TEST(TaxaPadrao, EscritaComOSeparadorDoLocal) {
    JanelaDeTeste janela;
    cenario::janela_nova(janela);
    for (char sep : {',', '.'}) {
        rt::definir_separador_decimal(sep);
        Tformigas f;
        EXPECT_EQ(janela.textos[Campo::edt_tx_mutacao_evaporacao], std::string("0") + sep + "1");
        EXPECT_EQ(static_cast<double>(1.0L - rt::StrToFloat(janela.textos[Campo::edt_tx_mutacao_evaporacao]) / 100.0L),
                  fator(0.1L));
        EXPECT_NEAR(fator(0.1L), 0.999, 1e-15);
    }
    rt::definir_separador_decimal(',');
}

TEST(Criacao, CamposDaColonia) {
    JanelaDeTeste janela;
    cenario::janela_nova(janela);
    janela.textos[Campo::edt_tampopulacao] = "77";
    Tformigas f;
    EXPECT_EQ(janela.textos[Campo::edt_numgeracoes], "500");
    EXPECT_EQ(janela.textos[Campo::edt_tampopulacao], "77");
    EXPECT_EQ(janela.legendas[Rotulo::lbl_tx_mutacao_evaporacao], "Taxa (%) de evaporação");
    EXPECT_EQ(janela.legendas[Rotulo::lbl_tamanho_populacao], "Numero de formigas");
    ASSERT_EQ(janela.visivel.size(), 6u);
    for (const auto& [componente, visivel] : janela.visivel) EXPECT_FALSE(visivel);
    EXPECT_TRUE(janela.log.empty());
}

class Ciclo : public ::testing::Test {
protected:
    void SetUp() override {
        rt::definir_separador_decimal(',');
        apoio::cidades_aleatorias(8, 3, apoio::mapa);
        calcular_distancias();
        janela.textos[Campo::edt_tampopulacao] = "4";
        rt::RandSeed = 2024;
    }
    // The run's last call to the window unlocked the buttons.
    void destravado_ao_fim() const {
        ASSERT_FALSE(janela.log.empty());
        EXPECT_EQ(janela.log.back(), "destravar");
        EXPECT_FALSE(janela.travado);
    }
    std::vector<std::string> posicoes() const {
        std::vector<std::string> r;
        for (const auto& l : janela.log) {
            if (l.rfind("posicao", 0) == 0 || l.rfind("maximo", 0) == 0) r.push_back(l);
        }
        return r;
    }
    JanelaDeTeste janela;
    cenario::JanelaAtiva ativa{janela};
    Tformigas formigas;
};

TEST_F(Ciclo, EstadoLogoAposOReset) {
    janela.log.clear();
    cancelar = true;
    formigas.resseta_algoritmo();
    EXPECT_EQ(janela.log, std::vector<std::string>{"repintar mapa"});
    EXPECT_FALSE(cancelar);
    EXPECT_EQ(melhorfitness, -1);
    EXPECT_EQ(melhorindividuo, Tindividuo(9, 0));
    EXPECT_EQ(iniordem, (Tordem{0, 1, 2, 3, 4}));
    EXPECT_EQ(populacao.tampopulacao, 4);
    ASSERT_EQ(populacao.individuos.size(), 5u);
    for (const auto& linha : populacao.individuos) EXPECT_EQ(linha.size(), 9u);
    ASSERT_EQ(feromonio.linhas(), 9);
    for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 8; ++j) EXPECT_EQ(feromonio[i][j], (i == 0 || j == 0 || i == j) ? 0.0 : 1.0);
    }
}

struct CasoDeFormigas {
    const char* texto;
    bool memoria;
};

class NumeroDeFormigasRecusado : public Ciclo, public ::testing::WithParamInterface<CasoDeFormigas> {};

// A count that is no Integer, below 1 or too large to hold stops the reset after the
// distances are rebuilt; the table, the population and the best stay as they were.
TEST_P(NumeroDeFormigasRecusado, ResetParaDepoisDasDistancias) {
    formigas.resseta_algoritmo();
    formigas.executa_algoritmo(2);
    const Tferomonio tabela = feromonio;
    const Tpopulacao antes = populacao;
    const Tindividuo melhor = melhorindividuo;
    const Tordem ini = iniordem;
    apoio::cidades_aleatorias(9, 4, apoio::mapa);  // the reset rebuilds the distances for these
    calcular_distancias();
    janela.textos[Campo::edt_tampopulacao] = GetParam().texto;
    janela.log.clear();
    cancelar = true;
    if (GetParam().memoria) {
        const rt::MaquinaFixada maquina(rt::Bytes(1) << 30);
        EXPECT_THROW(formigas.resseta_algoritmo(), rt::ErroMemoria);
    } else {
        try {
            formigas.resseta_algoritmo();
            ADD_FAILURE() << "no error";
        } catch (const rt::ErroConversao& e) {
            EXPECT_NE(std::string(e.what()).find(GetParam().texto), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(janela.log, std::vector<std::string>{"repintar mapa"});
    EXPECT_FALSE(cancelar);
    EXPECT_EQ(melhorfitness, -1);
    EXPECT_EQ(distancias.linhas(), 10);
    EXPECT_EQ(feromonio, tabela);
    EXPECT_EQ(populacao.tampopulacao, antes.tampopulacao);
    EXPECT_EQ(populacao.individuos, antes.individuos);
    EXPECT_EQ(melhorindividuo, melhor);
    EXPECT_EQ(iniordem, ini);
}

INSTANTIATE_TEST_SUITE_P(Textos, NumeroDeFormigasRecusado,
                         ::testing::Values(CasoDeFormigas{"0", false}, CasoDeFormigas{"-3", false},
                                           CasoDeFormigas{"3,5", false}, CasoDeFormigas{"", false},
                                           CasoDeFormigas{"2147483647", true}));

// The budget of a reset beside the distance table: a pheromone table as large as it, the
// ants' rows and the ranking arrays, against what the machine has free and what the reset
// releases first (the rows, and a pheromone table of another size).
class OrcamentoDoReset : public ::testing::TestWithParam<CasoDeOrcamento> {};

TEST_P(OrcamentoDoReset, CabeOuNao) {
    const CasoDeOrcamento& c = GetParam();
    EXPECT_EQ(rt::cabe_na_memoria(c.ocupado, c.liberado, formigas::memoria_do_reset(c.t, c.n), {c.disponivel},
                                  rt::sem_margem),
              c.cabe);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, OrcamentoDoReset,
    ::testing::Values(
        // 20 000 cities: a pheromone table of 3.0 GB.
        CasoDeOrcamento{"feromonio_de_20000_cidades_em_3_GB", 20000, 300, 3 * GB, 0, 3 * GB, false},
        CasoDeOrcamento{"em_3_GB_e_um_quarto", 20000, 300, 3 * GB, 0, 3 * GB + GB / 4, true},
        // Held: the distance table and an old pheromone table of 5 000 cities, released first.
        CasoDeOrcamento{"a_tabela_antiga_liberada_antes", 20000, 300, 3 * GB + GB / 5, GB / 5, 3 * GB, true},
        CasoDeOrcamento{"formigas_demais", 50, 2147483647, 0, 0, 16 * GB, false},
        CasoDeOrcamento{"cidades_demais_para_qualquer_maquina", 2147483647, 1, 0, 0, ~std::uint64_t{0}, false}),
    nome_do_caso);

// On a machine with exactly what the reset needs free beside what the program holds (less
// the rows and the pheromone table it releases first), the reset runs; one byte less and
// it stops after the distances, with the table, the rows and the best as they were.
TEST_F(Ciclo, ResetAcimaDoOrcamentoParaDepoisDasDistancias) {
    formigas.resseta_algoritmo();
    formigas.executa_algoritmo(2);
    const Tferomonio tabela = feromonio;  // shares the table: the reset makes a new one
    const Tpopulacao antes = populacao;
    const Tindividuo melhor = melhorindividuo;
    const Tordem ini = iniordem;
    apoio::cidades_aleatorias(30, 4, apoio::mapa);
    calcular_distancias();
    janela.textos[Campo::edt_tampopulacao] = "500";
    const rt::Bytes livre_exato =
        formigas::memoria_do_reset(500, 30) - model::bytes_de(populacao) - model::bytes_das_reservas();
    janela.log.clear();
    {
        const rt::MaquinaFixada maquina(livre_exato - 1);
        try {
            formigas.resseta_algoritmo();
            ADD_FAILURE() << "sem erro";
        } catch (const rt::ErroMemoria& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Memória insuficiente para 500 formigas em 30 cidades: ", 0), 0u)
                << e.what();
        }
    }
    EXPECT_EQ(janela.log, std::vector<std::string>{"repintar mapa"});
    EXPECT_EQ(melhorfitness, -1);
    EXPECT_EQ(distancias.linhas(), 31);
    EXPECT_TRUE(feromonio.compartilha_com(tabela));
    EXPECT_EQ(populacao.tampopulacao, antes.tampopulacao);
    EXPECT_EQ(populacao.individuos, antes.individuos);
    EXPECT_EQ(melhorindividuo, melhor);
    EXPECT_EQ(iniordem, ini);

    const rt::MaquinaFixada maquina(livre_exato);
    formigas.resseta_algoritmo();
    EXPECT_EQ(populacao.tampopulacao, 500);
    EXPECT_EQ(feromonio.linhas(), 31);
    EXPECT_EQ(tabela.linhas(), 9);
}

// A reset for the same cities sets the pheromone table in place, in the block it has,
// and asks the budget for no second table.
TEST_F(Ciclo, ResetDeNovoReaproveitaATabelaDeFeromonio) {
    formigas.resseta_algoritmo();
    formigas.executa_algoritmo(3);
    const double* bloco = std::as_const(feromonio).dados();
    const rt::Bytes livre = formigas::memoria_do_reset(4, 8) - model::bytes_da_tabela(8) - model::bytes_de(populacao) -
                            model::bytes_das_reservas();
    const rt::MaquinaFixada maquina(livre);
    formigas.resseta_algoritmo();
    EXPECT_EQ(std::as_const(feromonio).dados(), bloco);
    for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 8; ++j) EXPECT_EQ(feromonio[i][j], (i == 0 || j == 0 || i == j) ? 0.0 : 1.0);
    }
}

TEST_F(Ciclo, ProgressoComCincoIteracoes) {
    formigas.resseta_algoritmo();
    janela.log.clear();
    formigas.executa_algoritmo(5);
    EXPECT_EQ(posicoes(), (std::vector<std::string>{"maximo 5", "posicao 0", "posicao 1", "posicao 2", "posicao 3",
                                                    "posicao 4", "posicao 5", "posicao 5"}));
    EXPECT_EQ(janela.log.front(), "travar");
    destravado_ao_fim();
}

TEST_F(Ciclo, ProgressoComVinteECincoIteracoes) {
    formigas.resseta_algoritmo();
    janela.log.clear();
    formigas.executa_algoritmo(25);
    std::vector<std::string> esperado{"maximo 25", "posicao 0"};
    for (int k = 1; k <= 25; ++k) {
        if (k % 10 == 0) esperado.push_back("posicao " + std::to_string(k));
        esperado.push_back("posicao " + std::to_string(k < 10 ? k : std::min(k + 1, 25)));
    }
    esperado.push_back("posicao 25");
    EXPECT_EQ(posicoes(), esperado);
}

// The first iteration replaces the missing best whatever its length; the repaint comes
// at every 10th iteration of each call, the pheromone drawn while the display is on.
TEST_F(Ciclo, ProtocoloDaJanela) {
    formigas.resseta_algoritmo();
    janela.log.clear();
    janela.log_bomba = true;
    exib_feromonio = true;
    formigas.executa_algoritmo(10);
    ASSERT_GE(janela.log.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(janela.log.begin(), janela.log.begin() + 6),
              (std::vector<std::string>{"travar", "maximo 10", "posicao 0", "pump", "feromonio", "rota apagar -1"}));
    EXPECT_EQ(janela.log[6].rfind("rota desenhar ", 0), 0u);
    EXPECT_NE(janela.log[6], "rota desenhar -1");
    EXPECT_EQ(janela.log[7], "posicao 1");
    EXPECT_EQ(janela.rotas[0], Tindividuo(9, 0));
    // Iteration 10 ends the call with the repaint and the bar set to 10, then 10 + 1 held
    // at the maximum, then the maximum.
    const std::string m = rt::FloatToStr(melhorfitness);
    const std::vector<std::string> fim(janela.log.end() - 8, janela.log.end());
    EXPECT_EQ(fim, (std::vector<std::string>{"repintar janela", "feromonio", "rota apagar " + m, "rota desenhar " + m,
                                             "posicao 10", "posicao 10", "posicao 10", "destravar"}));
    EXPECT_EQ(std::count(janela.log.begin(), janela.log.end(), "pump"), 10);
    EXPECT_EQ(std::count(janela.log.begin(), janela.log.end(), "repintar janela"), 1);

    // A continued call of 5 iterations does not repaint: its count starts again at 1.
    janela.log.clear();
    exib_feromonio = false;
    formigas.executa_algoritmo(5);
    EXPECT_EQ(std::count(janela.log.begin(), janela.log.end(), "repintar janela"), 0);
    EXPECT_EQ(std::count(janela.log.begin(), janela.log.end(), "feromonio"), 0);
}

// With sides 3, 4 and 5 every closed tour is exactly 12 long: the first iteration takes
// the best, and no later tour, being only as long, replaces it.
TEST_F(Ciclo, MelhorSoTrocaPorUmEstritamenteMaisCurto) {
    cenario::cidades_em({0, 3, 3}, {0, 0, 4});
    formigas.resseta_algoritmo();
    janela.log.clear();
    formigas.executa_algoritmo(1);
    const Tindividuo primeiro = melhorindividuo;
    EXPECT_EQ(melhorfitness, 12.0);
    EXPECT_EQ(primeiro, populacao.individuos[ordem[1]]);
    for (int chamada = 0; chamada < 4; ++chamada) formigas.executa_algoritmo(2);
    EXPECT_EQ(melhorindividuo, primeiro);
    EXPECT_EQ(std::count(janela.log.begin(), janela.log.end(), "rota apagar -1"), 1);
    EXPECT_EQ(std::count(janela.log.begin(), janela.log.end(), "rota apagar 12"), 0);
}

TEST_F(Ciclo, CancelarTerminaAIteracaoEmCursoEParaNaSeguinte) {
    formigas.resseta_algoritmo();
    // Pressed while iteration 2 works, so handled by the pump of iteration 3.
    janela.ao_bombear = [](int bombeamento) {
        if (bombeamento == 3) cancelar = true;
    };
    janela.log.clear();
    rt::zerar_contagem_sorteios();
    formigas.executa_algoritmo(50);
    // Iteration 2 ran whole (all 4 ants of 8 draws each); iteration 3 stopped after its pump.
    EXPECT_EQ(rt::contagem_sorteios(), 2u * 4 * 8);
    EXPECT_EQ(janela.bombeamentos, 3);
    EXPECT_EQ(posicoes().back(), "posicao 50");
    destravado_ao_fim();
}

TEST_F(Ciclo, ZeroIteracoesAindaLeATaxa) {
    formigas.resseta_algoritmo();
    janela.log.clear();
    formigas.executa_algoritmo(0);
    EXPECT_EQ(janela.log, (std::vector<std::string>{"travar", "maximo 0", "posicao 0", "posicao 0", "destravar"}));
    EXPECT_EQ(melhorfitness, -1);
    EXPECT_EQ(melhorindividuo, Tindividuo(9, 0));
    janela.textos[Campo::edt_tx_mutacao_evaporacao] = "0.1";  // a point where a comma is due
    janela.log.clear();
    EXPECT_THROW(formigas.executa_algoritmo(0), rt::ErroConversao);
    EXPECT_EQ(janela.log, (std::vector<std::string>{"travar", "maximo 0", "posicao 0", "destravar"}));
}

TEST_F(Ciclo, NumeroNegativoDeIteracoesDestrava) {
    formigas.resseta_algoritmo();
    janela.log.clear();
    EXPECT_THROW(formigas.executa_algoritmo(-1), rt::ErroOperacaoInvalida);
    EXPECT_EQ(janela.log, (std::vector<std::string>{"travar", "destravar"}));
}

// Cities added since the reset (or no ant-colony reset at all): the state does not cover
// them, and the run refuses before any ant instead of reading outside the table.
TEST_F(Ciclo, ContinuarComOutrasCidadesRecusa) {
    formigas.resseta_algoritmo();
    formigas.executa_algoritmo(1);
    const Tferomonio tabela = feromonio;
    cidades.numerodecidades = 9;
    cidades.x.push_back(100);
    cidades.y.push_back(100);
    janela.log.clear();
    EXPECT_THROW(formigas.executa_algoritmo(3), rt::ErroOperacaoInvalida);
    EXPECT_EQ(feromonio, tabela);
    destravado_ao_fim();

    feromonio = Tferomonio{};
    populacao = Tpopulacao{};
    apoio::cidades_aleatorias(5, 1, apoio::mapa);
    calcular_distancias();
    EXPECT_THROW(formigas.executa_algoritmo(1), rt::ErroOperacaoInvalida);
}

// A negative rate grows every value without a ceiling until a store would overflow: the
// run ends with the floating-point error, the buttons enabled again, no infinity stored
// and the bar where it was.
TEST_F(Ciclo, TaxaNegativaEstouraSemGuardarInfinito) {
    janela.textos[Campo::edt_tx_mutacao_evaporacao] = "-30000";
    formigas.resseta_algoritmo();
    janela.log.clear();
    EXPECT_THROW(formigas.executa_algoritmo(500), rt::ErroPontoFlutuante);
    destravado_ao_fim();
    EXPECT_LT(janela.progresso.posicao(), 500);
    EXPECT_GT(janela.progresso.posicao(), 5);
    double maior = 0;
    for (int i = 1; i <= 8; ++i) {
        for (int j = 1; j <= 8; ++j) {
            EXPECT_TRUE(std::isfinite(feromonio[i][j])) << i << ' ' << j;
            maior = std::max(maior, feromonio[i][j]);
        }
    }
    EXPECT_GT(maior, 1e300);
}

TEST(Evaporacao, EstouroDeixaACelulaEAsSeguintesComoEstavam) {
    cidades.numerodecidades = 3;
    Tferomonio t;
    t.redimensionar(4);
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) t[i][j] = 1.0;
    }
    t[2][2] = 1e300;
    EXPECT_THROW(evapora(t, 1e10), rt::ErroPontoFlutuante);
    EXPECT_EQ(t[1][3], 1e10);
    EXPECT_EQ(t[2][1], 1e10);
    EXPECT_EQ(t[2][2], 1e300);
    EXPECT_EQ(t[2][3], 1.0);
    EXPECT_EQ(t[3][3], 1.0);
    // A negative overflow traps too, although the floor would have raised it to 0.1.
    t[2][2] = 1e300;
    EXPECT_THROW(evapora(t, -1e10), rt::ErroPontoFlutuante);
}

// The fault: the ant colony used the main window unchecked, so with no window it crashed
// where the genetic solver raised a clear error. Both solvers raise that error at create,
// reset and run alike, before they change anything or take a draw.
enum class Operacao { criar, resetar, rodar };

struct CasoSemJanela {
    const char* nome;
    std::unique_ptr<Talgoritmo> (*criar)();
    Operacao operacao;
};

template <class Algoritmo>
std::unique_ptr<Talgoritmo> criar() {
    return std::make_unique<Algoritmo>();
}

class SemJanela : public ::testing::TestWithParam<CasoSemJanela> {};

TEST_P(SemJanela, ErroClaroAntesDeMudarQualquerCoisa) {
    JanelaDeTeste janela;
    cenario::janela_nova(janela);
    apoio::cidades_aleatorias(8, 3, apoio::mapa);
    calcular_distancias();
    janela.textos[Campo::edt_tampopulacao] = "4";
    std::unique_ptr<Talgoritmo> algoritmo;
    if (GetParam().operacao != Operacao::criar) {
        algoritmo = GetParam().criar();
        algoritmo->resseta_algoritmo();
    }
    mainform = nullptr;
    cancelar = true;
    melhorfitness = 7.5;
    const Tpopulacao populacao_antes = populacao;
    const Tdistancias distancias_antes = distancias;
    rt::zerar_contagem_sorteios();
    try {
        switch (GetParam().operacao) {
            case Operacao::criar: GetParam().criar(); break;
            case Operacao::resetar: algoritmo->resseta_algoritmo(); break;
            case Operacao::rodar: algoritmo->executa_algoritmo(3); break;
        }
        ADD_FAILURE() << "sem erro";
    } catch (const rt::ErroOperacaoInvalida& e) {
        EXPECT_STREQ(e.what(), "A janela principal ainda não existe");
    }
    EXPECT_TRUE(cancelar);
    EXPECT_EQ(melhorfitness, 7.5);
    EXPECT_EQ(populacao.individuos, populacao_antes.individuos);
    EXPECT_TRUE(distancias.compartilha_com(distancias_antes));
    EXPECT_EQ(rt::contagem_sorteios(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Resolvedores, SemJanela,
                         ::testing::Values(CasoSemJanela{"formigas_criar", criar<Tformigas>, Operacao::criar},
                                           CasoSemJanela{"formigas_resetar", criar<Tformigas>, Operacao::resetar},
                                           CasoSemJanela{"formigas_rodar", criar<Tformigas>, Operacao::rodar},
                                           CasoSemJanela{"genetico_criar", criar<Tgenetico>, Operacao::criar},
                                           CasoSemJanela{"genetico_resetar", criar<Tgenetico>, Operacao::resetar},
                                           CasoSemJanela{"genetico_rodar", criar<Tgenetico>, Operacao::rodar}),
                         [](const ::testing::TestParamInfo<CasoSemJanela>& info) {
                             return std::string(info.param.nome);
                         });

}  // namespace
