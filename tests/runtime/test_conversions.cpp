/*
 * Table-driven tests of the runtime's text conversions: StrToInt, StrToFloat and FloatToStr under
 * the decimal separator set by definir_separador_decimal, citar's quoting of rejected text, and
 * Round's tie rule. Each parameterised suite pairs an input with its value or with a required
 * rt::ErroConversao. The message tests hold the full wording, with the text quoted, escaped and
 * cut. Each test whose result depends on the separator sets it before converting, since the
 * separator is shared state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/conversions.h"
#include "runtime/errors.h"

namespace {

struct CasoInteiro {
    const char* texto;
    bool valido;
    std::int32_t valor;
};

class StrToIntCasos : public ::testing::TestWithParam<CasoInteiro> {};

TEST_P(StrToIntCasos, ConverteOuRecusa) {
    const CasoInteiro& c = GetParam();
    if (c.valido) {
        EXPECT_EQ(rt::StrToInt(c.texto), c.valor) << c.texto;
    } else {
        EXPECT_THROW(rt::StrToInt(c.texto), rt::ErroConversao) << c.texto;
    }
}

// The accepted forms are leading spaces, one sign, leading zeros, and hex behind '$', 'x' or '0x'
// (so '$1F' is 31 and '-$10' is -16), across the whole int32 range. The rejected ones are anything
// past int32, empty or sign-only text, a tab, trailing or inner spaces, fractions, other
// separators and a bare prefix. The minimum is written -2147483647 - 1 because 2147483648 does not
// fit an int.
INSTANTIATE_TEST_SUITE_P(
    Tabela, StrToIntCasos,
    ::testing::Values(CasoInteiro{"0", true, 0}, CasoInteiro{"42", true, 42}, CasoInteiro{"-3", true, -3},
                      CasoInteiro{"+4", true, 4}, CasoInteiro{"  17", true, 17}, CasoInteiro{" -8", true, -8},
                      CasoInteiro{"007", true, 7}, CasoInteiro{"$1F", true, 31}, CasoInteiro{"x10", true, 16},
                      CasoInteiro{"0x10", true, 16}, CasoInteiro{"0XfF", true, 255}, CasoInteiro{"-$10", true, -16},
                      CasoInteiro{"2147483647", true, 2147483647}, CasoInteiro{"-2147483648", true, -2147483647 - 1},
                      CasoInteiro{"2147483648", false, 0}, CasoInteiro{"-2147483649", false, 0},
                      CasoInteiro{"99999999999999999999", false, 0}, CasoInteiro{"", false, 0},
                      CasoInteiro{" ", false, 0}, CasoInteiro{"-", false, 0}, CasoInteiro{"+-1", false, 0},
                      CasoInteiro{"12 ", false, 0}, CasoInteiro{"1 2", false, 0}, CasoInteiro{"1.5", false, 0},
                      CasoInteiro{"abc", false, 0}, CasoInteiro{"$", false, 0}, CasoInteiro{"0x", false, 0},
                      CasoInteiro{"\t1", false, 0}, CasoInteiro{"1;2", false, 0}));

// The message must contain the rejected text inside single quotes.
TEST(StrToInt, MensagemNomeiaOTexto) {
    try {
        rt::StrToInt("12a");
        FAIL();
    } catch (const rt::ErroConversao& e) {
        EXPECT_NE(std::string(e.what()).find("'12a'"), std::string::npos);
    }
}

struct CasoCitacao {
    const char* nome;
    std::string texto;
    std::string citado;
};

std::string repetir(const std::string& pedaco, int vezes) {
    std::string s;
    for (int k = 0; k < vezes; ++k) s += pedaco;
    return s;
}

// a39 and a40 sit on either side of the 40-character cut.
const std::string a39(39, 'a'), a40(40, 'a');

class CitarCasos : public ::testing::TestWithParam<CasoCitacao> {};

TEST_P(CitarCasos, MostraNoMaximo40CaracteresComEscapes) { EXPECT_EQ(rt::citar(GetParam().texto), GetParam().citado); }

INSTANTIATE_TEST_SUITE_P(
    Tabela, CitarCasos,
    ::testing::Values(CasoCitacao{"curto", "12a", "'12a'"}, CasoCitacao{"vazio", "", "''"},
                      CasoCitacao{"exatamente40", a40, "'" + a40 + "'"}, CasoCitacao{"41", a40 + "b", "'" + a40 + "…'"},
                      CasoCitacao{"ummega", std::string(1 << 20, '7'), "'" + std::string(40, '7') + "…'"},
                      CasoCitacao{"nul",
                                  std::string("1\0"
                                              "2",
                                              3),
                                  "'1\\x002'"},
                      CasoCitacao{"utf16", std::string("3\0\r\0", 4), "'3\\x00\\r\\x00'"},
                      CasoCitacao{"cr", "5;6\r", "'5;6\\r'"}, CasoCitacao{"lf", "a\nb", "'a\\nb'"},
                      CasoCitacao{"tab", "\t1", "'\\t1'"},
                      CasoCitacao{"outrocontrole", "\x01\x1b\x7f", "'\\x01\\x1b\\x7f'"},
                      CasoCitacao{"c1", "\xc2\x85", "'\\u0085'"}, CasoCitacao{"barra", "a\\b", "'a\\\\b'"},
                      CasoCitacao{"utf8invalido",
                                  "\xff\xfe"
                                  "1",
                                  "'\\xff\\xfe"
                                  "1'"},
                      CasoCitacao{"sequenciacortada",
                                  "\xc3"
                                  "a",
                                  "'\\xc3"
                                  "a'"},
                      CasoCitacao{"formalonga", "\xc0\xaf", "'\\xc0\\xaf'"},
                      CasoCitacao{"surrogate", "\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
                      CasoCitacao{"acimadomaximo", "\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},
                      CasoCitacao{"acentos", "São Paulo", "'São Paulo'"},
                      CasoCitacao{"multibytenocorte", a39 + "ção", "'" + a39 + "ç…'"},
                      CasoCitacao{"quarentaacentos", repetir("ã", 40), "'" + repetir("ã", 40) + "'"},
                      CasoCitacao{"quatrobytes", repetir("😀", 41), "'" + repetir("😀", 40) + "…'"},
                      CasoCitacao{"escapequecabe", std::string(38, 'a') + "\r", "'" + std::string(38, 'a') + "\\r'"},
                      CasoCitacao{"escapenaocortado", a39 + "\r", "'" + a39 + "…'"},
                      CasoCitacao{"bytenaocortado", a39 + "\xff", "'" + a39 + "…'"}),
    [](const ::testing::TestParamInfo<CasoCitacao>& i) { return std::string(i.param.nome); });

// File names use the longer limit rt::caracteres_citados_de_nome. The whole path fits within it,
// while 300 characters are cut to it.
TEST(Citar, NomesDeArquivoComMaisEspaco) {
    const std::string nome = "/home/usuario/Documentos/Projetos de otimização/cidades do litoral.cty";
    EXPECT_EQ(rt::citar(nome, rt::caracteres_citados_de_nome), "'" + nome + "'");
    EXPECT_EQ(rt::citar(std::string(300, 'n'), rt::caracteres_citados_de_nome),
              "'" + std::string(rt::caracteres_citados_de_nome, 'n') + "…'");
}

struct CasoMensagem {
    const char* nome;
    std::string texto;
    bool real;
    std::string citado;
};

class MensagemDeConversao : public ::testing::TestWithParam<CasoMensagem> {};

// The message is the quoted text followed by the fixed wording for integers or for floating point.
// The separator is set to ',' first.
TEST_P(MensagemDeConversao, CitaOTextoCurtoEEscapado) {
    const CasoMensagem& c = GetParam();
    rt::definir_separador_decimal(',');
    try {
        if (c.real) {
            rt::StrToFloat(c.texto);
        } else {
            rt::StrToInt(c.texto);
        }
        FAIL() << "sem erro";
    } catch (const rt::ErroConversao& e) {
        const std::string esperado =
            c.citado + (c.real ? " não é um valor de ponto flutuante válido" : " não é um valor inteiro válido");
        EXPECT_EQ(e.what(), esperado);
    }
}

// The 60000 nines overflow int32 and are cut to 40. In realpalavras, 13 copies of 'ab ' make 39
// characters, so the 40th is 'a'.
INSTANTIATE_TEST_SUITE_P(
    Tabela, MensagemDeConversao,
    ::testing::Values(CasoMensagem{"inteirolongo", std::string(60000, '9'), false, "'" + std::string(40, '9') + "…'"},
                      CasoMensagem{"inteirocomcr", "3\r", false, "'3\\r'"},
                      CasoMensagem{"inteirocomnul",
                                   std::string("3\0"
                                               "4",
                                               3),
                                   false, "'3\\x004'"},
                      CasoMensagem{"realpalavras", repetir("ab ", 20000), true, "'" + repetir("ab ", 13) + "a…'"},
                      CasoMensagem{"realbinario", "\xff\x01", true, "'\\xff\\x01'"}),
    [](const ::testing::TestParamInfo<CasoMensagem>& i) { return std::string(i.param.nome); });

struct CasoReal {
    char separador;
    const char* texto;
    bool valido;
    long double valor;
};

class StrToFloatCasos : public ::testing::TestWithParam<CasoReal> {};

// Each case sets its own separator before converting.
TEST_P(StrToFloatCasos, ConverteOuRecusa) {
    const CasoReal& c = GetParam();
    rt::definir_separador_decimal(c.separador);
    if (c.valido) {
        EXPECT_EQ(rt::StrToFloat(c.texto), c.valor) << c.texto;
    } else {
        EXPECT_THROW(rt::StrToFloat(c.texto), rt::ErroConversao) << c.texto;
    }
}

// Only the active separator acts as a decimal point, so '0,1' fails under '.' and '0.1' fails
// under ','. Surrounding spaces, exponents and a bare leading or trailing separator are accepted.
// An exponent without digits, a second separator, overflow and inf or nan are rejected. Values are
// compared exactly with long double literals.
INSTANTIATE_TEST_SUITE_P(Tabela, StrToFloatCasos,
                         ::testing::Values(CasoReal{',', "0,1", true, 0.1L}, CasoReal{'.', "0.1", true, 0.1L},
                                           CasoReal{'.', "0,1", false, 0}, CasoReal{',', "0.1", false, 0},
                                           CasoReal{',', "1", true, 1}, CasoReal{',', "-2,5", true, -2.5L},
                                           CasoReal{',', " 3 ", true, 3}, CasoReal{',', "1E3", true, 1000},
                                           CasoReal{',', "1,5e-2", true, 0.015L}, CasoReal{',', ",5", true, 0.5L},
                                           CasoReal{',', "5,", true, 5}, CasoReal{',', "", false, 0},
                                           CasoReal{',', ",", false, 0}, CasoReal{',', "1e", false, 0},
                                           CasoReal{',', "abc", false, 0}, CasoReal{',', "1,2,3", false, 0},
                                           CasoReal{',', "1e999", false, 0}, CasoReal{',', "inf", false, 0},
                                           CasoReal{',', "nan", false, 0}));

struct CasoFormato {
    char separador;
    long double valor;
    const char* texto;
};

class FloatToStrCasos : public ::testing::TestWithParam<CasoFormato> {};

TEST_P(FloatToStrCasos, FormatoGeral) {
    const CasoFormato& c = GetParam();
    rt::definir_separador_decimal(c.separador);
    EXPECT_EQ(rt::FloatToStr(c.valor), c.texto);
}

// Output uses up to 15 significant digits with the active separator and no trailing zeros. Fifteen
// integer digits and 0,000015 stay plain, while 1234567890123456 becomes 1,23456789012346E15 and
// 1.5e-7 becomes 1,5E-7, with no plus sign or padding. 0.999999999999999999 rounds to 1.
INSTANTIATE_TEST_SUITE_P(
    Tabela, FloatToStrCasos,
    ::testing::Values(CasoFormato{',', 0, "0"}, CasoFormato{',', -1, "-1"}, CasoFormato{',', 87.25L, "87,25"},
                      CasoFormato{'.', 87.25L, "87.25"}, CasoFormato{',', 0.01, "0,01"}, CasoFormato{',', 5, "5"},
                      CasoFormato{',', 1.0 / 3.0, "0,333333333333333"}, CasoFormato{',', 100, "100"},
                      CasoFormato{',', 123456789012345.0L, "123456789012345"},
                      CasoFormato{',', 1234567890123456.0L, "1,23456789012346E15"}, CasoFormato{',', 1e20L, "1E20"},
                      CasoFormato{',', 0.00001L, "0,00001"}, CasoFormato{',', 0.000015L, "0,000015"},
                      CasoFormato{',', 1.5e-7L, "1,5E-7"},
                      CasoFormato{',', 5.0 * 1.4142135623730951, "7,07106781186548"}, CasoFormato{',', 2.5L, "2,5"},
                      CasoFormato{',', 0.999999999999999999L, "1"}));

// Halves go to the even neighbour (0.5 to 0, 1.5 to 2, 2.5 to 2, -0.5 to 0, 127.5 to 128), and
// anything short of a half rounds down.
TEST(Round, AoParMaisProximo) {
    EXPECT_EQ(rt::Round(0.5L), 0);
    EXPECT_EQ(rt::Round(1.5L), 2);
    EXPECT_EQ(rt::Round(2.5L), 2);
    EXPECT_EQ(rt::Round(-0.5L), 0);
    EXPECT_EQ(rt::Round(127.5L), 128);
    EXPECT_EQ(rt::Round(2.4999L), 2);
}

}  // namespace
