// The fast distances held to the plain reading bit for bit: every build (one per
// instruction set the processor runs) over random runs of cities, near and far, over every
// small difference, and over the pairs found by search where the double square root
// differs from the extended one, where the shortcut's test must send the pair to the
// extended computation. The table as a whole, tiled and shared among threads, is held to
// the plain table for any number of threads, and when no thread can be started.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "model/cities.h"
#include "model/distances.h"
#include "model/distances_variants.h"
#include "runtime/processor.h"
#include "tests/reference/distances.h"
#include "tests/support/process_limits.h"

namespace {

using Versao = void (*)(std::int32_t, std::int32_t, const std::int32_t*, const std::int32_t*, std::size_t, double*);

// The builds this processor runs, and the entry point that picks one.
std::vector<std::pair<const char*, Versao>> versoes() {
    std::vector<std::pair<const char*, Versao>> v{{"simples", model::detalhe::distancias_ate_simples},
                                                  {"sse2", model::detalhe::distancias_ate_sse2},
                                                  {"escolhida", model::distancias_ate}};
    if (rt::avx2_e_fma_disponiveis()) v.push_back({"avx2", model::detalhe::distancias_ate_avx2});
    return v;
}

bool mesmos_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// From (xi, yi) to every point of xs, ys, in every build, against the plain reading; the
// run is also taken from each offset 0..3 so that every position of a vector and the
// last, shorter piece see every pair.
void verificar(std::int32_t xi, std::int32_t yi, const std::vector<std::int32_t>& xs,
               const std::vector<std::int32_t>& ys) {
    std::vector<double> esperado(xs.size());
    for (std::size_t k = 0; k < xs.size(); ++k) esperado[k] = referencia::distancia(xi, yi, xs[k], ys[k]);
    for (const auto& [nome, versao] : versoes()) {
        for (std::size_t inicio = 0; inicio < 4 && inicio < xs.size(); ++inicio) {
            std::vector<double> saida(xs.size() - inicio, -1.0);
            versao(xi, yi, xs.data() + inicio, ys.data() + inicio, saida.size(), saida.data());
            for (std::size_t k = 0; k < saida.size(); ++k) {
                if (!mesmos_bits(saida[k], esperado[inicio + k])) {
                    ADD_FAILURE() << nome << ": (" << xi << ", " << yi << ") a (" << xs[inicio + k] << ", "
                                  << ys[inicio + k] << "): " << std::hexfloat << saida[k] << " em vez de "
                                  << esperado[inicio + k];
                    return;
                }
            }
        }
    }
}

struct Faixa {
    const char* nome;
    std::int32_t minimo, maximo;
};

TEST(Distancias, TodasAsVersoesIguaisALeituraSimplesEmCidadesAleatorias) {
    const Faixa faixas[] = {
        {"mapa", 0, 640},
        {"pequenas", -3, 3},
        {"ate 2^26, somas perto de 2^53", -(1 << 26), 1 << 26},
        {"ate 2^27, somas dos dois lados de 2^53", -(1 << 27), 1 << 27},
        {"arquivo, +-2^31", -2147483647 - 1, 2147483647},
    };
    std::mt19937_64 gerador(20261215);
    for (const Faixa& f : faixas) {
        SCOPED_TRACE(f.nome);
        std::uniform_int_distribution<std::int32_t> coordenada(f.minimo, f.maximo);
        for (int linha = 0; linha < 200; ++linha) {
            std::vector<std::int32_t> xs(5000 + linha % 7);
            std::vector<std::int32_t> ys(xs.size());
            for (std::size_t k = 0; k < xs.size(); ++k) {
                xs[k] = coordenada(gerador);
                ys[k] = coordenada(gerador);
            }
            verificar(coordenada(gerador), coordenada(gerador), xs, ys);
        }
    }
}

// Every difference of up to 1023 in x and in y, both signs (all map distances among them).
TEST(Distancias, TodasAsVersoesIguaisALeituraSimplesEmTodaDiferencaPequena) {
    std::vector<std::int32_t> xs;
    std::vector<std::int32_t> ys;
    for (std::int32_t a = -1023; a <= 1023; ++a) {
        for (std::int32_t b = 0; b <= 1023; ++b) {
            xs.push_back(a);
            ys.push_back(b);
        }
    }
    verificar(0, 0, xs, ys);
}

// Pairs where the double square root of the exact sum is not the extended root stored as a
// double: there the shortcut would be wrong, and its test must send the pair to the
// extended computation. Found by search among sums below 2^53 of every size, beside sums
// next to powers of four (roots next to powers of two) and next to 2^53.
TEST(Distancias, TodasAsVersoesIguaisALeituraSimplesOndeARaizDuplaDifere) {
    std::mt19937_64 gerador(53);
    std::vector<std::int32_t> xs;
    std::vector<std::int32_t> ys;
    std::size_t diferentes = 0;
    for (int bits = 4; bits <= 26; ++bits) {
        std::uniform_int_distribution<std::int32_t> coordenada(0, (1 << bits) - 1);
        for (int k = 0; k < 200000; ++k) {
            const std::int32_t dx = coordenada(gerador);
            const std::int32_t dy = coordenada(gerador);
            const std::uint64_t s = std::uint64_t(dx) * dx + std::uint64_t(dy) * dy;
            if (s >= (std::uint64_t{1} << 53)) continue;
            const double estendida = static_cast<double>(std::sqrt(static_cast<long double>(s)));
            if (estendida != std::sqrt(static_cast<double>(s))) {
                xs.push_back(dx);
                ys.push_back(dy);
                ++diferentes;
            }
        }
    }
    // The search must have found such pairs in numbers, or this test shows nothing.
    EXPECT_GT(diferentes, 500u);
    for (std::int32_t k = 0; k <= 26; ++k) {
        for (std::int32_t d = 0; d <= 64; ++d) {
            xs.push_back(1 << k);
            ys.push_back(d);
            xs.push_back((1 << k) - 1);
            ys.push_back(d);
        }
    }
    for (std::int32_t d = -64; d <= 64; ++d) {
        xs.push_back(1 << 26);
        ys.push_back((1 << 26) + d);
        xs.push_back(94906265 + d);  // 94906265^2 is just below 2^53, 94906266^2 above
        ys.push_back(0);
    }
    verificar(0, 0, xs, ys);
    // The same differences with the signs and the roles of the two cities changed.
    std::vector<std::int32_t> xs_negativas(xs.size());
    for (std::size_t k = 0; k < xs.size(); ++k) xs_negativas[k] = 7 + xs[k];
    verificar(7, -3, xs_negativas, std::vector<std::int32_t>(ys.begin(), ys.end()));
}

// Cities at random, some of them on top of each other: the table of every size around the
// tiles' side, built with 0 (the calling thread alone) to 8 threads, equals the plain table
// bit for bit.
TEST(Distancias, TabelaIgualALeituraSimplesComQualquerNumeroDeThreads) {
    const Faixa faixas[] = {{"mapa", 0, 640}, {"arquivo", -2147483647 - 1, 2147483647}};
    std::mt19937_64 gerador(7);
    for (const Faixa& f : faixas) {
        for (const std::int32_t n : {1, 2, 3, 127, 128, 129, 300, 700}) {
            std::uniform_int_distribution<std::int32_t> coordenada(f.minimo, f.maximo);
            cidades.numerodecidades = n;
            cidades.x.assign(static_cast<std::size_t>(n) + 1, 0);
            cidades.y.assign(static_cast<std::size_t>(n) + 1, 0);
            for (std::int32_t k = 1; k <= n; ++k) {
                const bool repetida = k > 1 && k % 5 == 0;
                cidades.x[k] = repetida ? cidades.x[k - 1] : coordenada(gerador);
                cidades.y[k] = repetida ? cidades.y[k - 1] : coordenada(gerador);
            }
            const Tdistancias esperada = referencia::calcular_distancias();
            for (const unsigned trabalhadores : {0u, 1u, 2u, 3u, 8u}) {
                SCOPED_TRACE(std::string(f.nome) + ", N = " + std::to_string(n) + ", " + std::to_string(trabalhadores) +
                             " threads");
                Tdistancias tabela(n + 1);
                model::preencher_distancias(cidades.x.data(), cidades.y.data(), n, tabela.dados(), trabalhadores);
                EXPECT_EQ(std::memcmp(std::as_const(tabela).dados(), esperada.dados(),
                                      sizeof(double) * static_cast<std::size_t>(n + 1) * (n + 1)),
                          0);
            }
            // The program's own entry point, on a fresh table and again in place.
            distancias = Tdistancias{};
            calcular_distancias();
            EXPECT_TRUE(distancias == esperada);
            calcular_distancias();
            EXPECT_TRUE(distancias == esperada);
        }
    }
}

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
// In the child: 300 cities at random, their table built with 8 threads asked for under an
// address-space limit 1 MiB above what the process holds. Exits 0 when the table equals
// the plain one and a thread indeed cannot start under that limit.
[[noreturn]] void construir_sem_threads() {
    std::mt19937_64 gerador(11);
    std::uniform_int_distribution<std::int32_t> coordenada(0, 640);
    const std::int32_t n = 300;
    cidades.numerodecidades = n;
    cidades.x.assign(n + 1, 0);
    cidades.y.assign(n + 1, 0);
    for (std::int32_t k = 1; k <= n; ++k) {
        cidades.x[k] = coordenada(gerador);
        cidades.y[k] = coordenada(gerador);
    }
    const Tdistancias esperada = referencia::calcular_distancias();
    Tdistancias tabela(n + 1);
    double* const dados = tabela.dados();
    const apoio::LimiteDeEnderecos limite(1 << 20);
    if (!limite.ativo()) std::_Exit(2);
    model::preencher_distancias(cidades.x.data(), cidades.y.data(), n, dados, 8);
    const bool igual = std::as_const(tabela) == esperada;
    bool thread_iniciou = true;
    try {
        std::thread t([] {});
        t.join();
    } catch (const std::system_error&) {
        thread_iniciou = false;
    }
    std::_Exit(!igual ? 1 : thread_iniciou ? 3 : 0);
}

// With no room left in the address space for a thread's stack, no thread starts: the table
// is built by the calling thread alone, whole and right. (Run in a child process, whose
// address-space limit is set just above what it holds.)
TEST(DistanciasDeathTest, SemThreadsATabelaSaiInteiraDaThreadQueChama) {
    EXPECT_EXIT(construir_sem_threads(), ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
