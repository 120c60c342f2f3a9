#include "model/tours.h"

#include <emmintrin.h>

#include <algorithm>
#include <utility>

#include "model/ranking_variants.h"
#include "runtime/errors.h"
#include "runtime/extended_sum.h"

Tpopulacao populacao;
Tfitness fitness;
Tordem ordem;
Tordem iniordem;
Tindividuo melhorindividuo;
double melhorfitness = 0.0;
Tferomonio feromonio;

namespace {

// Whether positions 1..n of a row hold city numbers 0..n.
bool cidades_no_intervalo(const std::int32_t* p, std::int32_t n) {
    // Unsigned comparison by flipping the sign bits: c > n as unsigned numbers, which also
    // catches every negative c.
    const __m128i sinal = _mm_set1_epi32(static_cast<int>(0x80000000u));
    const __m128i limite = _mm_xor_si128(_mm_set1_epi32(n), sinal);
    __m128i fora = _mm_setzero_si128();
    std::int32_t i = 1;
    for (; i + 3 <= n; i += 4) {
        const __m128i c = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), sinal);
        fora = _mm_or_si128(fora, _mm_cmpgt_epi32(c, limite));
    }
    bool dentro = _mm_movemask_epi8(fora) == 0;
    for (; i <= n; ++i) dentro &= static_cast<std::uint32_t>(p[i]) <= static_cast<std::uint32_t>(n);
    return dentro;
}

// Steps of a tour summed before their test: the block's sums, terms and the sum before it
// stay in the L1 cache.
constexpr std::int32_t passos_por_bloco = 256;

// One row's running sum and the block of steps kept for the test: anteriores[j] +
// parcelas[j] = anteriores[j + 1].
struct Cadeia {
    double anteriores[passos_por_bloco + 2];
    double parcelas[passos_por_bloco + 1];
    bool duvida = false;

    // The block of m steps that ends with the running sum `soma` and whose smallest term is
    // `menor`. Distances are never negative, so most blocks are cleared by their smallest
    // term alone. The next block starts from `soma`.
    void testar(std::int32_t m, double soma, double menor) {
        if (!rt::sem_candidatos(menor, soma)) {
            duvida |= rt::somas_em_duvida(anteriores, parcelas, anteriores + 1, static_cast<std::size_t>(m));
        }
        anteriores[0] = soma;
    }
};

// Closed-tour lengths of two rows side by side (independent sums, so that the additions of
// one row need not wait for those of the other; a single row is given twice): p and q point
// at rows whose positions 1..n hold city numbers 0..n. Each addition is an extended sum
// stored as a double. The sums run in double and are kept block by block for the exact
// test of rt::somas_em_duvida; only a row with a step where the two can differ is summed
// again in extended precision.
void medir(const std::int32_t* p, const std::int32_t* q, std::int32_t n, const double* d, std::size_t largura,
           double& comprimento_p, double& comprimento_q) {
    const auto distancia = [d, largura](std::int32_t de, std::int32_t para) {
        return d[static_cast<std::size_t>(de) * largura + static_cast<std::size_t>(para)];
    };
    if (n == 1) {
        comprimento_p = distancia(p[1], p[1]);  // 0 + d is exact
        comprimento_q = distancia(q[1], q[1]);
        return;
    }
    Cadeia cp, cq;
    // The sums and the blocks' smallest terms live in locals, so that they stay in registers.
    double sp = distancia(p[1], p[2]);  // the first addition, 0 + d, is exact
    double sq = distancia(q[1], q[2]);
    cp.anteriores[0] = sp;
    cq.anteriores[0] = sq;
    const auto somar = [](Cadeia& c, std::int32_t j, double b, double& soma, double& menor) {
        soma += b;
        menor = std::min(menor, b);
        c.parcelas[j] = b;
        c.anteriores[j + 1] = soma;
    };
    std::int32_t i = 2;  // the next step adds the edge from position i to position i + 1
    for (;;) {
        const std::int32_t fim = std::min(n, i + passos_por_bloco);
        // Two minima a row, each waiting only for every other step.
        double mp = sp;
        double mq = sq;
        double mp1 = sp;
        double mq1 = sq;
        std::int32_t m = 0;
        for (; i + 1 < fim; i += 2, m += 2) {
            somar(cp, m, distancia(p[i], p[i + 1]), sp, mp);
            somar(cq, m, distancia(q[i], q[i + 1]), sq, mq);
            somar(cp, m + 1, distancia(p[i + 1], p[i + 2]), sp, mp1);
            somar(cq, m + 1, distancia(q[i + 1], q[i + 2]), sq, mq1);
        }
        if (i < fim) {
            somar(cp, m, distancia(p[i], p[i + 1]), sp, mp);
            somar(cq, m, distancia(q[i], q[i + 1]), sq, mq);
            ++i;
            ++m;
        }
        mp = std::min(mp, mp1);
        mq = std::min(mq, mq1);
        const bool ultimo = i == n;
        if (ultimo) {  // the closing edge
            somar(cp, m, distancia(p[n], p[1]), sp, mp);
            somar(cq, m, distancia(q[n], q[1]), sq, mq);
            ++m;
        }
        cp.testar(m, sp, mp);
        cq.testar(m, sq, mq);
        if (ultimo) break;
    }
    const auto estendida = [&](const std::int32_t* r) {
        double s = 0.0;
        for (std::int32_t k = 1; k < n; ++k) s = rt::soma_estendida(s, distancia(r[k], r[k + 1]));
        return rt::soma_estendida(s, distancia(r[n], r[1]));
    };
    comprimento_p = cp.duvida ? estendida(p) : sp;
    comprimento_q = cq.duvida ? estendida(q) : sq;
}

}  // namespace

void avaliar_populacao_em(const Tpopulacao& entrada, Tfitness& resultado) {
    const std::int32_t t = entrada.tampopulacao < 0 ? 0 : entrada.tampopulacao;
    resultado.assign(static_cast<std::size_t>(t) + 1, 0.0);
    const std::int32_t n = cidades.numerodecidades;
    if (n < 1 || distancias.linhas() < n + 1) return;
    const std::int32_t linhas = std::min<std::int32_t>(t, static_cast<std::int32_t>(entrada.individuos.size()) - 1);
    const auto largura = static_cast<std::size_t>(distancias.linhas());
    const double* d = std::as_const(distancias).dados();  // a read: never a copy of a shared table
    // Rows too short for N, or holding a city number outside 0..N (never produced by the
    // solvers), keep the length 0.
    const auto mensuravel = [&](std::int32_t k) {
        const Tindividuo& rota = entrada.individuos[static_cast<std::size_t>(k)];
        return rota.size() >= static_cast<std::size_t>(n) + 1 && cidades_no_intervalo(rota.data(), n);
    };
    const auto linha = [&](std::int32_t k) { return entrada.individuos[static_cast<std::size_t>(k)].data(); };
    std::int32_t pendente = 0;  // a measurable row waiting for a partner
    for (std::int32_t k = 1; k <= linhas; ++k) {
        if (!mensuravel(k)) continue;
        if (pendente == 0) {
            pendente = k;
            continue;
        }
        medir(linha(pendente), linha(k), n, d, largura, resultado[static_cast<std::size_t>(pendente)],
              resultado[static_cast<std::size_t>(k)]);
        pendente = 0;
    }
    if (pendente != 0) {
        double& r = resultado[static_cast<std::size_t>(pendente)];
        medir(linha(pendente), linha(pendente), n, d, largura, r, r);
    }
}

Tfitness avaliar_populacao(const Tpopulacao& entrada) {
    Tfitness resultado;
    avaliar_populacao_em(entrada, resultado);
    return resultado;
}

void sort_populacao_em(Tfitness& fitness, const Tordem& iniordem, Tordem& resultado) {
    resultado = iniordem;
    std::int32_t t = populacao.tampopulacao;
    t = std::min<std::int32_t>(t, static_cast<std::int32_t>(fitness.size()) - 1);
    t = std::min<std::int32_t>(t, static_cast<std::int32_t>(resultado.size()) - 1);
    // One pass gives the result of passes-until-no-exchange: once step i is done no later
    // element is less than element i (and later steps only move elements above i), so a
    // second pass never exchanges.
    model::detalhe::ordenar_por_trocas(fitness.data(), resultado.data(), t);
}

Tordem sort_populacao(Tfitness& fitness, const Tordem& iniordem) {
    Tordem resultado;
    sort_populacao_em(fitness, iniordem, resultado);
    return resultado;
}

Tindividuo get_individuo(const Tpopulacao& entrada, std::int32_t pos) {
    if (pos < 0 || static_cast<std::size_t>(pos) >= entrada.individuos.size()) return {};
    return entrada.individuos[static_cast<std::size_t>(pos)];
}

void set_individuo(const Tindividuo& individuo, Tpopulacao& populacao, std::int32_t pos) {
    if (pos < 0 || static_cast<std::size_t>(pos) >= populacao.individuos.size()) return;
    Tindividuo& linha = populacao.individuos[static_cast<std::size_t>(pos)];
    const std::size_t fim =
        std::min<std::size_t>({static_cast<std::size_t>(std::max<std::int32_t>(cidades.numerodecidades, 0)) + 1,
                               linha.size(), individuo.size()});
    for (std::size_t k = 1; k < fim; ++k) linha[k] = individuo[k];
}

Tordem ordem_identidade(std::int32_t tamanho) {
    Tordem r(static_cast<std::size_t>(std::max<std::int32_t>(tamanho, 0)) + 1);
    for (std::size_t k = 0; k < r.size(); ++k) r[k] = static_cast<std::int32_t>(k);
    return r;
}

void Talgoritmo::executa_algoritmo(std::int32_t) { throw rt::ErroOperacaoAbstrata(); }

void Talgoritmo::resseta_algoritmo() { throw rt::ErroOperacaoAbstrata(); }
