// The solver against its plain transcription: from the same seed and the same state, each
// call of the run must leave identical populations, lengths, rankings, best tours, window
// protocols and generator states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/window_interface.h"
#include "runtime/conversions.h"
#include "runtime/random.h"
#include "solvers/genetic/genetic_solver.h"
#include "tests/genetic/helpers.h"
#include "tests/reference/genetic.h"
#include "tests/support/large_cities.h"
#include "tests/support/window_double.h"

namespace {

// Everything a run reads or writes.
struct Estado {
    Tpopulacao populacao;
    Tfitness fitness;
    Tordem ordem;
    Tordem iniordem;
    Tindividuo melhorindividuo;
    double melhorfitness = 0;
    // The generator seed is part of the snapshot, so a solver that takes one draw more or fewer
    // than the transcription fails the step even when its tours match.
    std::uint32_t semente = 0;
    std::vector<std::string> log;

    // The log is taken from the given window double; every other field is a copy of the program's
    // globals, so later steps cannot change a snapshot already taken.
    static Estado atual(const JanelaDeTeste& janela) {
        return {::populacao,       ::fitness,       ::ordem,      ::iniordem,
                ::melhorindividuo, ::melhorfitness, rt::RandSeed, janela.log};
    }
    // Puts every field back but the log, which the step clears itself before each action.
    void restaurar() const {
        ::populacao = populacao;
        ::fitness = fitness;
        ::ordem = ordem;
        ::iniordem = iniordem;
        ::melhorindividuo = melhorindividuo;
        ::melhorfitness = melhorfitness;
        rt::RandSeed = semente;
    }
};

// EXPECT rather than ASSERT, so one step reports every field that differs, each under the step's
// name.
void comparar(const Estado& rapido, const Estado& literal, const std::string& onde) {
    SCOPED_TRACE(onde);
    EXPECT_EQ(rapido.populacao.tampopulacao, literal.populacao.tampopulacao);
    EXPECT_EQ(rapido.populacao.individuos, literal.populacao.individuos);
    EXPECT_EQ(rapido.fitness, literal.fitness);
    EXPECT_EQ(rapido.ordem, literal.ordem);
    EXPECT_EQ(rapido.iniordem, literal.iniordem);
    EXPECT_EQ(rapido.melhorindividuo, literal.melhorindividuo);
    EXPECT_EQ(rapido.melhorfitness, literal.melhorfitness);
    EXPECT_EQ(rapido.semente, literal.semente);
    EXPECT_EQ(rapido.log, literal.log);
}

struct Caso {
    const char* nome;
    std::int32_t n;
    std::int32_t t;
    // The shares and the mutation rate are texts typed into the window, read through the same
    // conversions as in use, with '.' as the decimal separator.
    const char* mantem;
    const char* reproduz;
    const char* taxa;
    std::vector<std::int32_t> chamadas;           // generations per call of the run
    const TresCidadesGrandes* grandes = nullptr;  // these cities instead of n random ones
};

class Diferencial : public ::testing::TestWithParam<Caso> {};

TEST_P(Diferencial, MesmoEstadoQueATranscricaoLiteral) {
    const Caso& c = GetParam();
    JanelaDeTeste janela;
    mainform = &janela;
    rt::definir_separador_decimal('.');
    // Random cities come from a seed tied to n, so each case has its own fixed map.
    if (c.grandes) {
        usar_cidades(*c.grandes);
    } else {
        apoio::cidades_aleatorias(c.n, 555 + static_cast<std::uint32_t>(c.n), apoio::mapa);
    }
    Tgenetico rapido;
    referencia::Tgenetico literal;
    janela.textos[Campo::edt_tampopulacao] = rt::IntToStr(c.t);
    janela.textos[Campo::edt_por_mantem] = c.mantem;
    janela.textos[Campo::edt_por_reproduz] = c.reproduz;
    janela.textos[Campo::edt_tx_mutacao_evaporacao] = c.taxa;

    // One step of each from the same state; the run goes on from the solver's result.
    const auto passo = [&](const std::string& onde, auto&& acao) {
        const Estado inicio = Estado::atual(janela);
        janela.log.clear();
        acao(static_cast<Talgoritmo&>(rapido));
        const Estado r = Estado::atual(janela);
        // Restoring the start, seed included, makes the transcription see exactly what the solver
        // saw.
        inicio.restaurar();
        janela.log.clear();
        acao(static_cast<Talgoritmo&>(literal));
        const Estado l = Estado::atual(janela);
        comparar(r, l, onde);
        r.restaurar();
        // False once any expectation in this test has failed, which the ASSERT_TRUE around each
        // step turns into ending the run at the first step that differs.
        return !::testing::Test::HasFailure();
    };

    // The seed changes with the population size, so cases with the same n still draw different
    // populations.
    rt::RandSeed = 20240601u + static_cast<std::uint32_t>(c.t);
    ASSERT_TRUE(passo("reset", [](Talgoritmo& a) { a.resseta_algoritmo(); }));
    int chamada = 0;
    // Each entry is one call of the run, so a list such as 1, 7, 200, 50 also checks that
    // continued runs resume alike.
    for (const std::int32_t geracoes : c.chamadas) {
        ASSERT_TRUE(passo("chamada " + std::to_string(++chamada) + " de " + std::to_string(geracoes) + " geracoes",
                          [geracoes](Talgoritmo& a) { a.executa_algoritmo(geracoes); }));
    }
    // The window double lives on this test's stack; the global pointer must not outlast it.
    mainform = nullptr;
}

// The cases cover no elite, no crossover, mutation on every child, shares of 60 and 60 that add to
// more than 100, four cities, a population of one and the two large three-city sets; each test is
// named by the case's nome.
INSTANTIATE_TEST_SUITE_P(
    Casos, Diferencial,
    ::testing::Values(
        Caso{"Padroes", 40, 60, "5", "85", "1", {1, 7, 200, 50}},
        Caso{"SemEliteMutacaoAlta", 40, 60, "0", "85", "30", {1, 150, 100}},
        Caso{"SemCruzamento", 25, 50, "10", "0", "1", {120, 120}},
        Caso{"MutacaoSempre", 60, 40, "20", "70", "100", {250}},
        Caso{"ParcelasQueSomamMaisQueTudo", 12, 30, "60", "60", "50", {250}},
        Caso{"PoucasCidades", 4, 25, "5", "85", "40", {300}}, Caso{"PopulacaoDeUm", 9, 1, "5", "85", "20", {250}},
        Caso{"CemCidadesPadroes", 100, 300, "5", "85", "1", {3, 30}},
        Caso{"TresCidadesGrandesSomaSimplesAbaixo", 3, 40, "5", "85", "20", {1, 30}, &tres_cidades_grandes[0]},
        Caso{"TresCidadesGrandesSomaSimplesAcima", 3, 40, "5", "85", "20", {1, 30}, &tres_cidades_grandes[1]}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

// Lengths are 100 plus a draw from a few values, so with few values most lengths tie and the order
// among equals is what gets compared; population sizes of 0 and 1 are included.
TEST(OrdenacaoDiferencial, MesmoRankingQueAsPassagensDeTrocaComMuitosEmpates) {
    rt::RandSeed = 8080;
    for (const std::int32_t t : {0, 1, 2, 3, 5, 17, 300}) {
        for (const std::int32_t valores : {1, 2, 4, 40}) {
            populacao.tampopulacao = t;
            Tfitness f(static_cast<std::size_t>(t) + 1, 0.0);
            for (std::size_t k = 1; k < f.size(); ++k) f[k] = 100.0 + rt::Random(valores);
            Tfitness g = f;
            const Tordem ini = ordem_identidade(t);
            const Tordem rapida = sort_populacao(f, ini);
            const Tordem literal = referencia::sort_populacao(g, ini);
            EXPECT_EQ(rapida, literal) << "T = " << t << ", " << valores << " valores";
            // The lengths handed in are compared too, so both sorts must leave them in the same
            // state.
            EXPECT_EQ(f, g);
        }
    }
}

}  // namespace
