#include <gtest/gtest.h>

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

}  // namespace
