// The vector build of the crossover's gathering held to the plain one: over random rows
// whose cities fall inside and outside 0..N, with marks that take the stamp or not, at
// every length that crosses the vector width or the stretch of steps it gathers at once,
// the same count and the same cities.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "runtime/processor.h"
#include "solvers/genetic/crossover_remainder.h"

namespace {

TEST(JuntarRestantes, VetorialIgualAoSimplesEmTodosOsTamanhos) {
    if (!rt::avx2_disponivel()) GTEST_SKIP() << "sem AVX2";
    std::mt19937 gerador(31);
    std::vector<std::int32_t> tamanhos;
    for (std::int32_t n = 0; n <= 70; ++n) tamanhos.push_back(n);
    for (const std::int32_t n : {511, 512, 513, 519, 520, 1030}) tamanhos.push_back(n);
    for (const std::int32_t n : tamanhos) {
        for (int repeticao = 0; repeticao < (n <= 70 ? 200 : 20); ++repeticao) {
            const std::uint32_t carimbo = 1 + gerador() % 3;
            std::vector<std::uint32_t> marca(static_cast<std::size_t>(n) + 1);
            for (auto& m : marca) m = gerador() % 4;  // stamped about one time in four
            marca[0] = 0;
            // Mostly cities 1..N; now and then 0, a negative number or one above N.
            std::vector<std::int32_t> cidades(static_cast<std::size_t>(n));
            for (auto& c : cidades) {
                const std::uint32_t sorteio = gerador() % 16;
                c = sorteio == 0   ? 0
                    : sorteio == 1 ? -1 - static_cast<std::int32_t>(gerador() % 5)
                    : sorteio == 2 ? n + 1 + static_cast<std::int32_t>(gerador() % 5)
                                   : 1 + static_cast<std::int32_t>(gerador() % static_cast<std::uint32_t>(n + 1));
                if (c > n && sorteio > 2) c = n;
            }
            std::vector<std::int32_t> esperado(cidades.size() + 1, -7);
            std::vector<std::int32_t> obtido(cidades.size() + 1, -7);
            const std::int32_t feitos_esperados = genetico::detalhe::juntar_restantes_simples(
                cidades.data(), n, marca.data(), carimbo, n, esperado.data());
            const std::int32_t feitos =
                genetico::detalhe::juntar_restantes_avx2(cidades.data(), n, marca.data(), carimbo, n, obtido.data());
            ASSERT_EQ(feitos, feitos_esperados) << n;
            esperado.resize(static_cast<std::size_t>(feitos));
            obtido.resize(static_cast<std::size_t>(feitos));
            ASSERT_EQ(obtido, esperado) << n;
        }
    }
}

}  // namespace
