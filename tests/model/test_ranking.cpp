// Every build of the ranking's exchange pass held to the ranking as stated (exchange passes
// until one exchanges nothing), bit for bit in both arrays: over random arrays full of
// ties, NaNs, signed zeros and infinities at every length that crosses the vector widths,
// and over arrays built so that the one exchange falls in each lane and in each tail.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/ranking_variants.h"
#include "model/tours.h"
#include "runtime/processor.h"
#include "tests/reference/genetic.h"

namespace {

using Ordenacao = void (*)(double*, std::int32_t*, std::int32_t);

// The builds this processor runs, and the entry point that picks one.
std::vector<std::pair<std::string, Ordenacao>> versoes() {
    std::vector<std::pair<std::string, Ordenacao>> v{{"simples", model::detalhe::ordenar_por_trocas_simples},
                                                     {"sse2", model::detalhe::ordenar_por_trocas_sse2},
                                                     {"escolhida", model::detalhe::ordenar_por_trocas}};
    if (rt::avx2_disponivel()) v.push_back({"avx2", model::detalhe::ordenar_por_trocas_avx2});
    return v;
}

double de_bits(std::uint64_t b) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

// Ranks fitness[1..] with the stated passes and with every build; the fitness arrays must
// match bit for bit (NaN payloads and the sign of zero included) and the rankings exactly.
void verificar(const Tfitness& fitness) {
    const auto t = static_cast<std::int32_t>(fitness.size()) - 1;
    populacao.tampopulacao = t;
    Tfitness esperado_f = fitness;
    const Tordem esperado_r = referencia::sort_populacao(esperado_f, ordem_identidade(t));
    for (const auto& [nome, ordenar] : versoes()) {
        Tfitness f = fitness;
        Tordem r = ordem_identidade(t);
        ordenar(f.data(), r.data(), t);
        ASSERT_EQ(r, esperado_r) << nome << ", " << t << " elementos";
        ASSERT_EQ(std::memcmp(f.data(), esperado_f.data(), f.size() * sizeof(double)), 0)
            << nome << ", " << t << " elementos";
    }
}

TEST(OrdenacaoPorTrocas, ValoresRepetidosNaNZerosEInfinitosEmTodosOsTamanhos) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> valores{0.0,
                                      -0.0,
                                      1.0,
                                      2.0,
                                      2.0,
                                      3.5,
                                      inf,
                                      -inf,
                                      std::numeric_limits<double>::quiet_NaN(),
                                      de_bits(0xfff8000000000123u),  // a negative NaN with a payload
                                      std::numeric_limits<double>::denorm_min(),
                                      -1.0};
    std::mt19937_64 gerador(2024);
    for (std::int32_t t = 0; t <= 120; ++t) {
        for (int repeticao = 0; repeticao < (t <= 40 ? 300 : 30); ++repeticao) {
            // From a few of the values only, so that runs of ties are common.
            const std::size_t diferentes = 1 + gerador() % valores.size();
            Tfitness f(static_cast<std::size_t>(t) + 1, 0.0);
            for (std::int32_t k = 1; k <= t; ++k) f[k] = valores[gerador() % diferentes];
            verificar(f);
        }
    }
}

TEST(OrdenacaoPorTrocas, PopulacoesAleatoriasOrdenadasEInvertidas) {
    std::mt19937_64 gerador(77);
    std::uniform_real_distribution<double> comprimento(1000.0, 5000.0);
    for (const std::int32_t t : {63, 64, 65, 72, 73, 299, 300, 301, 303}) {
        Tfitness f(static_cast<std::size_t>(t) + 1, 0.0);
        for (std::int32_t k = 1; k <= t; ++k) f[k] = comprimento(gerador);
        verificar(f);
        // Lengths rounded to a few values: the ties of a population holding repeated tours.
        for (std::int32_t k = 1; k <= t; ++k) f[k] = std::round(f[k] / 500.0);
        verificar(f);
        for (std::int32_t k = 1; k <= t; ++k) f[k] = k;  // nothing to exchange
        verificar(f);
        for (std::int32_t k = 1; k <= t; ++k) f[k] = t - k;  // every later element is less
        verificar(f);
    }
}

// All elements but one equal: the only exchanges are those with position p, which falls in
// each lane of the vectors, in the scalar tail and at the last position in turn. The one
// element is less, a NaN, or a zero of the other sign (never less).
TEST(OrdenacaoPorTrocas, UmaTrocaEmCadaPosicao) {
    const double fundo_e_um[][2] = {{5.0, 4.0},  {5.0, std::nan("")}, {0.0, -0.0},
                                    {-0.0, 0.0}, {std::nan(""), 1.0}, {1.0, -1e308}};
    for (const auto& [fundo, um] : fundo_e_um) {
        for (std::int32_t t = 1; t <= 90; ++t) {
            for (std::int32_t p = 1; p <= t; ++p) {
                Tfitness f(static_cast<std::size_t>(t) + 1, fundo);
                f[0] = 0.0;
                f[p] = um;
                verificar(f);
            }
        }
    }
}

}  // namespace
