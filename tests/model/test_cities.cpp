#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "model/cities.h"
#include "model/memoria.h"
#include "runtime/errors.h"
#include "runtime/memoria.h"

namespace {

namespace fs = std::filesystem;

class ArquivoDeCidades : public ::testing::Test {
protected:
    void SetUp() override {
        pasta = fs::temp_directory_path() / ("trilvano_cidades_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(pasta);
    }
    void TearDown() override { fs::remove_all(pasta); }

    std::string caminho(const std::string& nome) const { return (pasta / nome).string(); }

    std::string escrever(const std::string& nome, const std::string& conteudo) const {
        std::ofstream f(caminho(nome), std::ios::binary);
        f << conteudo;
        return caminho(nome);
    }

    static std::string ler(const std::string& nome) {
        std::ifstream f(nome, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    fs::path pasta;
};

TEST_F(ArquivoDeCidades, GravaComCrLfELeDeVolta) {
    Tcidades c;
    c.numerodecidades = 2;
    c.x = {0, 10, 30};
    c.y = {0, 20, 40};
    salvar_cidades(c, caminho("a"));
    EXPECT_EQ(ler(caminho("a.cty")), "numerodecidades;2\r\n10;20\r\n30;40\r\n");
    const Tcidades lido = carrega_cidades(caminho("a.cty"));
    EXPECT_EQ(lido.numerodecidades, 2);
    EXPECT_EQ(lido.x, (std::vector<std::int32_t>{0, 10, 30}));
    EXPECT_EQ(lido.y, (std::vector<std::int32_t>{0, 20, 40}));
    // Saving under the chosen existing name replaces that file, not "a.cty.cty".
    c.x[1] = -5;
    salvar_cidades(lido.numerodecidades == 2 ? c : lido, caminho("a.cty"));
    EXPECT_FALSE(fs::exists(caminho("a.cty.cty")));
    EXPECT_EQ(ler(caminho("a.cty")), "numerodecidades;2\r\n-5;20\r\n30;40\r\n");
    salvar_cidades(c, caminho("B.CTY"));
    EXPECT_TRUE(fs::exists(caminho("B.CTY")));
}

TEST_F(ArquivoDeCidades, SemCidadesSoOCabecalho) {
    Tcidades c;
    salvar_cidades(c, caminho("vazio"));
    EXPECT_EQ(ler(caminho("vazio.cty")), "numerodecidades;0\r\n");
    const Tcidades lido = carrega_cidades(caminho("vazio.cty"));
    EXPECT_EQ(lido.numerodecidades, 0);
    EXPECT_EQ(lido.x.size(), 1u);
    EXPECT_EQ(lido.y.size(), 1u);
}

struct CasoLeitura {
    const char* nome;
    const char* conteudo;
    std::int32_t n;  // -1: conversion error expected
    std::vector<std::int32_t> x;
    std::vector<std::int32_t> y;
};

class LeituraCasos : public ArquivoDeCidades, public ::testing::WithParamInterface<CasoLeitura> {};

TEST_P(LeituraCasos, LeComoEsperado) {
    const CasoLeitura& c = GetParam();
    const std::string nome = escrever("caso.cty", c.conteudo);
    if (c.n < 0) {
        EXPECT_THROW(carrega_cidades(nome), rt::ErroConversao);
        return;
    }
    const Tcidades lido = carrega_cidades(nome);
    EXPECT_EQ(lido.numerodecidades, c.n);
    EXPECT_EQ(lido.x, c.x);
    EXPECT_EQ(lido.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Formato, LeituraCasos, ::testing::Values(
    CasoLeitura{"lf", "numerodecidades;2\n10;20\n30;40\n", 2, {0, 10, 30}, {0, 20, 40}},
    CasoLeitura{"semfimdelinha", "numerodecidades;2\r\n10;20\r\n30;40", 2, {0, 10, 30}, {0, 20, 40}},
    CasoLeitura{"socontagem", "2\r\n1;2\r\n3;4\r\n", 2, {0, 1, 3}, {0, 2, 4}},
    CasoLeitura{"outrapalavra", "cidades;1\r\n7;8\r\n", 1, {0, 7}, {0, 8}},
    CasoLeitura{"palavravazia", ";1\r\n7;8\r\n", 1, {0, 7}, {0, 8}},
    CasoLeitura{"espacoantes", "numerodecidades; 1\r\n 7; 8\r\n", 1, {0, 7}, {0, 8}},
    CasoLeitura{"curto", "numerodecidades;4\r\n1;2\r\n3;4\r\n", 4, {0, 1, 3, 0, 0}, {0, 2, 4, 0, 0}},
    CasoLeitura{"longo", "numerodecidades;2\r\n1;2\r\n3;4\r\n5;6\r\nlixo\r\n", 2, {0, 1, 3}, {0, 2, 4}},
    CasoLeitura{"semponto", "numerodecidades;2\r\n15\r\n3;4\r\n", 2, {0, 0, 3}, {0, 0, 4}},
    CasoLeitura{"sinais", "numerodecidades;1\r\n-3;+4\r\n", 1, {0, -3}, {0, 4}},
    CasoLeitura{"hex", "numerodecidades;$2\r\n$a;x10\r\n0;0\r\n", 2, {0, 10, 0}, {0, 16, 0}},
    CasoLeitura{"vazio", "", -1, {}, {}},
    CasoLeitura{"espacodepois", "numerodecidades;2 \r\n", -1, {}, {}},
    CasoLeitura{"segundopontoevirgula", "numerodecidades;2;\r\n", -1, {}, {}},
    CasoLeitura{"negativo", "numerodecidades;-1\r\n", -1, {}, {}},
    CasoLeitura{"linhacomdoispontos", "numerodecidades;1\r\n1;2;3\r\n", -1, {}, {}},
    CasoLeitura{"ladovazio", "numerodecidades;1\r\n;2\r\n", -1, {}, {}},
    CasoLeitura{"espacoantesdoponto", "numerodecidades;1\r\n1 ;2\r\n", -1, {}, {}},
    CasoLeitura{"letras", "numerodecidades;1\r\nab;cd\r\n", -1, {}, {}}),
    [](const ::testing::TestParamInfo<CasoLeitura>& i) { return std::string(i.param.nome); });

TEST_F(ArquivoDeCidades, ArquivoInexistenteDaErroDeEntradaSaida) {
    EXPECT_THROW(carrega_cidades(caminho("nao_existe.cty")), rt::ErroEntradaSaida);
}

TEST_F(ArquivoDeCidades, PastaInexistenteNaoGrava) {
    Tcidades c;
    EXPECT_THROW(salvar_cidades(c, caminho("nao/existe")), rt::ErroEntradaSaida);
}

// The count check asks the memory budget for what opening the file will hold (the
// cities and their distance table): a machine that has exactly that free takes the file,
// one byte less refuses it before anything is allocated, naming the count.
TEST_F(ArquivoDeCidades, ContagemAcimaDoOrcamentoRecusadaAntesDeAlocar) {
    const std::string grande = escrever("grande.cty", "numerodecidades;2000000000\r\n1;1\r\n");
    EXPECT_THROW(carrega_cidades(grande), rt::ErroMemoria);  // beyond any machine

    const std::string nome = escrever("cinco_mil.cty", "numerodecidades;5000\r\n1;1\r\n");
    const std::uint64_t pedido = model::memoria_para_abrir(5000);
    {
        const rt::MaquinaFixada maquina(pedido);
        EXPECT_EQ(carrega_cidades(nome).numerodecidades, 5000);
    }
    const rt::MaquinaFixada maquina(pedido - 1);
    try {
        carrega_cidades(nome);
        ADD_FAILURE() << "sem erro";
    } catch (const rt::ErroMemoria& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Memória insuficiente para 5000 cidades: ", 0), 0u) << e.what();
    }
}

TEST(Distancias, TabelaDeExemplos) {
    cidades.numerodecidades = 3;
    cidades.x = {0, 0, 3, 3};
    cidades.y = {0, 0, 4, 0};
    calcular_distancias();
    ASSERT_EQ(distancias.linhas(), 4);
    EXPECT_EQ(distancias[1][2], 5.0);
    EXPECT_EQ(distancias[2][1], 5.0);
    EXPECT_EQ(distancias[1][1], 0.01);
    EXPECT_EQ(distancias[2][2], 0.01);
    EXPECT_EQ(distancias[1][3], 3.0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(distancias[0][k], 0.0);
        EXPECT_EQ(distancias[k][0], 0.0);
    }
    // Same point: 0.01; N = 0: a 1 x 1 table holding 0.
    cidades.x = {0, 7, 7, 1};
    cidades.y = {0, 9, 9, 1};
    calcular_distancias();
    EXPECT_EQ(distancias[1][2], 0.01);
    cidades.numerodecidades = 0;
    calcular_distancias();
    ASSERT_EQ(distancias.linhas(), 1);
    EXPECT_EQ(distancias[0][0], 0.0);
}

TEST(Distancias, CoordenadasExtremasDaoDistanciasComSentido) {
    cidades.numerodecidades = 2;
    cidades.x = {0, -2147483647 - 1, 2147483647};
    cidades.y = {0, -2147483647 - 1, 2147483647};
    calcular_distancias();
    EXPECT_DOUBLE_EQ(distancias[1][2], 4294967295.0 * std::sqrt(2.0));
    EXPECT_EQ(distancias[1][2], distancias[2][1]);
}

TEST(Distancias, RaizEmPrecisaoEstendida) {
    // sqrt(2) in extended, then rounded to double, is the correctly rounded double.
    cidades.numerodecidades = 2;
    cidades.x = {0, 0, 1};
    cidades.y = {0, 0, 1};
    calcular_distancias();
    EXPECT_EQ(distancias[1][2], std::sqrt(2.0));
}

// Cities (0, 0) and (3, 4), their distances built.
void duas_cidades_a_cinco() {
    cidades.numerodecidades = 2;
    cidades.x = {0, 0, 3};
    cidades.y = {0, 0, 4};
    calcular_distancias();
}

// The table is replaced whole when a copy shares it (the copy keeps the old values and
// its block), and written in place, in its own block, when it has the size and no copy.
TEST(Distancias, ReconstruidaInteiraQuandoCompartilhadaNoLugarQuandoPropria) {
    duas_cidades_a_cinco();
    const Tdistancias vista = distancias;
    const double* bloco_da_vista = vista.dados();
    cidades.x[2] = 6;
    cidades.y[2] = 8;
    calcular_distancias();
    EXPECT_EQ(vista[1][2], 5.0);
    EXPECT_EQ(vista.dados(), bloco_da_vista);
    EXPECT_EQ(distancias[1][2], 10.0);
    EXPECT_FALSE(distancias.compartilha_com(vista));

    const double* proprio = std::as_const(distancias).dados();
    cidades.x[2] = 0;
    cidades.y[2] = 1;
    calcular_distancias();
    EXPECT_EQ(std::as_const(distancias).dados(), proprio);
    EXPECT_EQ(distancias[2][1], 1.0);
    EXPECT_EQ(distancias[0][2], 0.0);
}

// A distance table over the budget is refused before the table changes.
TEST(Distancias, TabelaAcimaDoOrcamentoNaoMudaATabela) {
    duas_cidades_a_cinco();
    const Tdistancias antes = distancias;
    cidades.numerodecidades = 3000;
    cidades.x.assign(3001, 1);
    cidades.y.assign(3001, 2);
    const rt::MaquinaFixada maquina(model::bytes_da_tabela(3000) - 1);
    try {
        calcular_distancias();
        ADD_FAILURE() << "sem erro";
    } catch (const rt::ErroMemoria& e) {
        EXPECT_NE(std::string(e.what()).find("tabela de distâncias de 3000 cidades"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(distancias.compartilha_com(antes));
}

TEST(Distancias, CliquesNaoReconstroemATabela) {
    cidades.numerodecidades = 3;
    cidades.x = {0, 1, 2, 3};
    cidades.y = {0, 1, 2, 3};
    calcular_distancias();
    cidades.numerodecidades = 5;
    cidades.x.resize(6, 9);
    cidades.y.resize(6, 9);
    EXPECT_EQ(distancias.linhas(), 4);
}

}  // namespace
