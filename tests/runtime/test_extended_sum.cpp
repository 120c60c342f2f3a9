// The double-rounding test held to the extended computation itself: over random and
// adversarial chains it must answer "may differ" wherever an extended sum stored as a
// double differs from the double sum, and, in its working range, answer so only where some
// extended sum is a tie between two doubles that the exact sum is not. Every build of the
// test (one per instruction set the processor runs) answers alike.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "runtime/extended_sum.h"
#include "runtime/extended_sum_variants.h"
#include "runtime/processor.h"

namespace {

double de_bits(std::uint64_t b) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

bool iguais(double x, double y) { return (std::isnan(x) && std::isnan(y)) || std::memcmp(&x, &y, sizeof x) == 0; }

using Teste = bool (*)(const double*, const double*, const double*, std::size_t);

// The builds this processor runs, and the entry point that picks one.
std::vector<std::pair<const char*, Teste>> versoes() {
    std::vector<std::pair<const char*, Teste>> v{{"sse2", rt::detalhe::somas_em_duvida_sse2},
                                                 {"escolhida", rt::somas_em_duvida}};
    if (rt::avx2_disponivel()) v.push_back({"avx2", rt::detalhe::somas_em_duvida_avx2});
    return v;
}

// What one step does, computed here on its own: the extended sum with its inexact flag.
struct Passo {
    bool difere;  // the stored extended sum is not the double sum
    bool empate;  // the extended sum is a tie between two doubles and the exact sum is not
};

Passo examinar(double a, double b) {
    volatile long double va = a;
    volatile long double vb = b;
    std::feclearexcept(FE_INEXACT);
    volatile long double vy = va + vb;
    const bool inexata = std::fetestexcept(FE_INEXACT) != 0;
    const long double y = vy;
    const double estendida = static_cast<double>(y);
    EXPECT_TRUE(iguais(rt::soma_estendida(a, b), estendida)) << std::hexfloat << a << " + " << b;
    // A tie: y lies exactly halfway between the stored double and its neighbour on y's side.
    const double vizinho = std::nextafter(estendida, y > estendida ? INFINITY : -INFINITY);
    const bool meio = y != estendida && static_cast<long double>(estendida) + vizinho == 2 * y;
    return {!iguais(estendida, a + b), meio && inexata};
}

struct Contagem {
    long diferem = 0;
};

// Checks the chain that starts at `inicio` and adds `termos` one by one, in every build.
void verificar_cadeia(double inicio, const std::vector<double>& termos, Contagem& c) {
    std::vector<double> anteriores{inicio};
    bool difere = false;
    bool empate = false;
    bool na_faixa = true;
    for (const double t : termos) {
        const double a = anteriores.back();
        const Passo p = examinar(a, t);
        difere |= p.difere;
        empate |= p.empate;
        const double h = a + t;
        na_faixa &= h >= 0x1p-960 && h < 0x1p1021;
        anteriores.push_back(h);
    }
    c.diferem += difere;
    const std::size_t n = termos.size();
    for (const auto& [nome, teste] : versoes()) {
        const bool resposta = teste(anteriores.data(), termos.data(), anteriores.data() + 1, n);
        if (difere) {
            ASSERT_TRUE(resposta) << nome << std::hexfloat << ": inicio " << inicio << ", " << n << " passos";
        }
        if (na_faixa && resposta) {
            ASSERT_TRUE(empate) << nome << std::hexfloat << ": inicio " << inicio << ", " << n << " passos";
        }
    }
    double menor = inicio;
    for (const double t : termos) menor = std::min(menor, t);
    if (!termos.empty() && rt::sem_candidatos(menor, anteriores.back())) {
        ASSERT_FALSE(difere);
    }
}

void verificar_par(double a, double b, Contagem& c) {
    verificar_cadeia(a, {b}, c);
    verificar_cadeia(b, {a}, c);
}

// A positive double with a random significand and the exponent e (unbiased).
double aleatorio(std::mt19937_64& g, int e) { return std::ldexp(1.0 + static_cast<double>(g() >> 12) * 0x1p-52, e); }

// A term that puts a + term near a midpoint of the doubles around a, or near one a whole
// number of spacings further on (up to 2^41 of them, where the term is only 2^12 times
// coarser than the tie's neighbourhood): up to 32 steps of 2^-12 to 2^-23 of a's spacing
// (the extended spacing is 2^-11 of it), on both sides of the test's threshold.
double perto_do_meio(std::mt19937_64& g, double a) {
    const double u = std::ldexp(1.0, std::ilogb(a) - 52);
    const std::uint64_t sorte = g() % 8;
    const double passos = static_cast<double>(sorte < 2 ? g() % 2048 : sorte == 2 ? (g() >> 23) : 0);
    const double desvio =
        static_cast<double>(static_cast<std::int64_t>(g() % 64) - 32) * std::ldexp(u, -12 - static_cast<int>(g() % 12));
    return u * passos + u / 2 + desvio;
}

TEST(SomaEstendida, PadroesDeBitsAleatorios) {
    // Every exponent, subnormals, zeros and infinities included.
    std::mt19937_64 g(1);
    Contagem c;
    for (int k = 0; k < 200000; ++k) {
        const double a = std::fabs(de_bits(g()));
        // The second of a pair within a few binades of the first, so that the two overlap.
        const int expoente = std::isfinite(a) && a != 0 ? std::ilogb(a) : 0;
        const double b = k % 2 ? std::fabs(de_bits(g()))
                               : std::ldexp(de_bits((g() & 0x000FFFFFFFFFFFFFu) | 0x3FF0000000000000u),
                                            expoente - static_cast<int>(g() % 70));
        if (std::isnan(a) || std::isnan(b)) continue;
        verificar_par(a, b, c);
    }
}

struct Faixa {
    const char* nome;
    int expoente_menor;
    int expoente_maior;
};

class PertoDoMeio : public ::testing::TestWithParam<Faixa> {};

TEST_P(PertoDoMeio, SomasQueCaemNoArredondamentoDuplo) {
    const Faixa f = GetParam();
    std::mt19937_64 g(static_cast<std::uint64_t>(f.expoente_menor) * 7919u + 3u);
    Contagem c;
    for (int k = 0; k < 150000; ++k) {
        const int e = f.expoente_menor +
                      static_cast<int>(g() % static_cast<std::uint64_t>(f.expoente_maior - f.expoente_menor + 1));
        const double a = aleatorio(g, e);
        verificar_par(a, perto_do_meio(g, a), c);
    }
    EXPECT_GT(c.diferem, 1000) << f.nome;  // the pairs do reach the double rounding
}

INSTANTIATE_TEST_SUITE_P(Faixas, PertoDoMeio,
                         ::testing::Values(Faixa{"Comuns", -40, 60}, Faixa{"Minusculos", -1022, -900},
                                           Faixa{"Enormes", 960, 1023}),
                         [](const ::testing::TestParamInfo<Faixa>& info) { return std::string(info.param.nome); });

// Every offset at an eighth of the extended spacing across the threshold's neighbourhood,
// for significands whose last bit is even or odd, at the bottom and the top of a binade
// (where the midpoint below a power of two lies at a quarter spacing), in ordinary, tiny
// and overflowing magnitudes.
TEST(SomaEstendida, VarreduraExaustivaEmVoltaDoLimiar) {
    Contagem c;
    const double significandos[] = {1.0,           1.0 + 0x1p-52, 1.5,          1.5 + 0x1p-52,
                                    2.0 - 0x1p-52, 2.0 - 0x1p-51, 1.0 + 0x1p-30};
    for (const int e : {0, 37, -1022, -961, -960, 1019, 1020, 1023}) {
        for (const double s : significandos) {
            const double a = std::ldexp(s, e);
            const double u = std::ldexp(1.0, e - 52);
            for (const double meio : {u / 2, u / 4, 3 * u / 4}) {
                for (int k = -(1 << 12) - 40; k <= (1 << 12) + 40; ++k) {
                    if ((k <= -80 || k >= 80) && k % 61 != 0) continue;  // all offsets near the tie itself
                    const double b = meio + k * std::ldexp(u, -14);
                    if (b >= 0) verificar_par(a, b, c);
                }
            }
        }
    }
    for (int k = -200; k <= 200; ++k) verificar_par(DBL_MAX, 0x1p970 + k * 0x1p956, c);  // the overflow threshold
    EXPECT_GT(c.diferem, 100);
}

// Chains of many steps, as the tours and the roulette make them: terms of a few sizes, with
// steps near a midpoint placed anywhere (or nowhere), in chains of every length around the
// builds' vector widths and batches.
TEST(SomaEstendida, CadeiasLongas) {
    std::mt19937_64 g(9);
    Contagem c;
    for (int caso = 0; caso < 3000; ++caso) {
        const std::size_t n = caso % 10 == 0 ? 200 + g() % 400 : 1 + g() % 40;
        const int escala = static_cast<int>(g() % 20);
        double s = aleatorio(g, escala + static_cast<int>(g() % 8));
        const double inicio = s;
        std::vector<double> termos;
        for (std::size_t k = 0; k < n; ++k) {
            const double t = g() % 50 == 0 ? perto_do_meio(g, s) : aleatorio(g, escala - static_cast<int>(g() % 16));
            termos.push_back(t);
            s += t;
        }
        verificar_cadeia(inicio, termos, c);
    }
    EXPECT_GT(c.diferem, 100);
}

TEST(SomaEstendida, CasosConhecidos) {
    // The plain double sum rounds the exact sum to the nearer double; the extended sum first
    // lands on the midpoint and then goes to the even neighbour.
    const double a = 1.0 + 0x1p-52;  // odd last bit
    const double b = 0x1p-53 - 0x1p-70;
    EXPECT_EQ(a + b, a);
    EXPECT_EQ(rt::soma_estendida(a, b), 1.0 + 0x1p-51);
    const double h = a + b;
    for (const auto& [nome, teste] : versoes()) {
        SCOPED_TRACE(nome);
        EXPECT_TRUE(teste(&a, &b, &h, 1));
        // An exact tie rounds alike both ways; a term far from any tie needs no second look.
        const double empate = 0x1p-53;
        const double h_empate = a + empate;
        EXPECT_FALSE(teste(&a, &empate, &h_empate, 1));
        const double longe = 0.25;
        const double h_longe = 1.0 + longe;
        const double um = 1.0;
        EXPECT_FALSE(teste(&um, &longe, &h_longe, 1));
        EXPECT_FALSE(teste(&um, &longe, &h_longe, 0));
        // A negative term, a NaN or a sum out of the range is answered "may differ".
        const double menos = -0.25;
        const double h_menos = 1.0 + menos;
        EXPECT_TRUE(teste(&um, &menos, &h_menos, 1));
        const double nan = std::numeric_limits<double>::quiet_NaN();
        EXPECT_TRUE(teste(&um, &nan, &nan, 1));
        const double grande = 0x1p1021;
        EXPECT_TRUE(teste(&grande, &um, &grande, 1));
    }
}

}  // namespace
