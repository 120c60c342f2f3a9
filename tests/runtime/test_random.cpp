#include <gtest/gtest.h>

#include <vector>

#include "runtime/random.h"

namespace {

TEST(Gerador, PrimeirosValoresDeUmaSementeConhecida) {
    rt::roteirizar_sorteios({});
    rt::RandSeed = 0;
    // state 1, then 1*134775813+1 = 134775814
    EXPECT_EQ(rt::Random(), 1.0L / 4294967296.0L);
    EXPECT_EQ(rt::RandSeed, 1u);
    EXPECT_EQ(rt::Random(), 134775814.0L / 4294967296.0L);
    const std::uint32_t proximo = 134775814u * 134775813u + 1u;
    EXPECT_EQ(rt::Random(1000), static_cast<std::int32_t>((std::uint64_t(proximo) * 1000u) >> 32));
}

TEST(Gerador, LimiteZeroOuUmDaZeroEAvanca) {
    rt::roteirizar_sorteios({});
    rt::RandSeed = 12345;
    EXPECT_EQ(rt::Random(0), 0);
    EXPECT_EQ(rt::RandSeed, 12345u * 134775813u + 1u);
    EXPECT_EQ(rt::Random(1), 0);
    EXPECT_EQ(rt::RandSeed, (12345u * 134775813u + 1u) * 134775813u + 1u);
}

TEST(Gerador, InteiroFicaNoIntervalo) {
    rt::roteirizar_sorteios({});
    rt::RandSeed = 0xFFFFFFFEu;  // next state is 0xFFFFFFFE*134775813+1, close to the top for some steps
    for (int k = 0; k < 10000; ++k) {
        const std::int32_t v = rt::Random(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
        const long double r = rt::Random();
        ASSERT_GE(r, 0.0L);
        ASSERT_LT(r, 1.0L);
    }
}

TEST(Gerador, RoteiroSubstituiOsSorteiosEContaTodos) {
    rt::RandSeed = 99;
    rt::zerar_contagem_sorteios();
    rt::roteirizar_sorteios({0.75L, 3, 0.25L});
    EXPECT_EQ(rt::Random(), 0.75L);
    EXPECT_EQ(rt::Random(10), 3);
    EXPECT_EQ(rt::Random(), 0.25L);
    EXPECT_EQ(rt::RandSeed, 99u);  // scripted draws leave the state alone
    EXPECT_EQ(rt::sorteios_roteirizados_restantes(), 0u);
    rt::Random();
    EXPECT_EQ(rt::RandSeed, 99u * 134775813u + 1u);
    EXPECT_EQ(rt::contagem_sorteios(), 4u);
}

// The batch of draws against one draw at a time: the same values, state and count, at
// every length around the two-run stride, from bounds 0, 1 and large ones, and with a
// script that runs out inside the batch.
TEST(Gerador, SorteiosCrescentesSaoOsDeUmPorVez) {
    const std::int32_t primeiros[] = {0, 1, 7, 2147483000};
    for (const std::size_t roteirizados : {0u, 1u, 2u, 5u}) {
        for (const std::int32_t primeiro : primeiros) {
            for (std::int32_t quantidade = 0; quantidade <= 70; ++quantidade) {
                const std::vector<long double> roteiro(roteirizados, 4.0L);
                rt::RandSeed = 0x9e3779b9u + static_cast<std::uint32_t>(quantidade);
                rt::roteirizar_sorteios(roteiro);
                rt::zerar_contagem_sorteios();
                std::vector<std::int32_t> esperado;
                for (std::int32_t k = 0; k < quantidade; ++k) esperado.push_back(rt::Random(primeiro + k));
                const std::uint32_t estado = rt::RandSeed;
                const std::uint64_t contagem = rt::contagem_sorteios();

                rt::RandSeed = 0x9e3779b9u + static_cast<std::uint32_t>(quantidade);
                rt::roteirizar_sorteios(roteiro);
                rt::zerar_contagem_sorteios();
                std::vector<std::int32_t> obtido(static_cast<std::size_t>(quantidade));
                rt::sorteios_crescentes(primeiro, quantidade, obtido.data());
                ASSERT_EQ(obtido, esperado) << primeiro << " " << quantidade;
                ASSERT_EQ(rt::RandSeed, estado);
                ASSERT_EQ(rt::contagem_sorteios(), contagem);
            }
        }
    }
    rt::roteirizar_sorteios({});
}

// The integer form of Trunc(Random() * n + 1) against the extended computation, from
// states that give the smallest and the largest draws, for small and the largest bounds,
// and for scripted values.
TEST(Gerador, RandomTruncadoIgualAoCalculoEstendido) {
    const std::int32_t limites[] = {0, 1, 2, 7, 100, 65536, 2147483647};
    const std::uint32_t estados[] = {0u, 1u, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 12345u, 0xDEADBEEFu};
    for (const std::int32_t n : limites) {
        for (const std::uint32_t inicio : estados) {
            // The state before a draw whose new state is `inicio`, and a run after it.
            rt::roteirizar_sorteios({});
            rt::RandSeed = (inicio - 1u) * 0xd94fa8cdu;  // 134775813 * 0xd94fa8cd = 1 (mod 2^32)
            for (int k = 0; k < 50; ++k) {
                const std::uint32_t antes = rt::RandSeed;
                const long double r = rt::Random();
                const auto esperado = static_cast<std::int64_t>(r * static_cast<long double>(n) + 1.0L);
                rt::RandSeed = antes;
                ASSERT_EQ(rt::Random_truncado(n), esperado) << n << " " << antes;
                if (k == 0) {
                    ASSERT_EQ(rt::RandSeed, inicio);
                }
            }
        }
        rt::roteirizar_sorteios({0.999999L, 0.0L, 0.5L, 1.25L});
        for (const long double v : {0.999999L, 0.0L, 0.5L, 1.25L}) {
            ASSERT_EQ(rt::Random_truncado(n), static_cast<std::int64_t>(v * static_cast<long double>(n) + 1.0L));
        }
    }
}

}  // namespace
