#include "solvers/genetic/genetic_operators.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "model/memory_budget.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/random.h"
#include "solvers/genetic/crossover_remainder.h"

namespace {

std::int32_t cidades_atuais() { return std::max<std::int32_t>(cidades.numerodecidades, 0); }

// A cut point Trunc(r x N + 1) in 1..N. In extended precision r x N + 1 is exact for
// every draw (r is a multiple of 2^-32 below 1), so it never reaches N + 1; a scripted
// draw outside [0, 1) is held to the range.
std::int32_t ponto_de_corte(std::int32_t n) {
    const std::int64_t p = rt::Random_truncado(n);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(p, 1, std::max<std::int32_t>(n, 1)));
}

std::int32_t limite_de_t(std::size_t tamanho) {
    const std::int64_t t = std::min<std::int64_t>(populacao.tampopulacao, static_cast<std::int64_t>(tamanho) - 1);
    return static_cast<std::int32_t>(std::max<std::int64_t>(t, 0));
}

}  // namespace

namespace genetico {

const Tindividuo& linha(const Tpopulacao& populacao, std::int32_t k) {
    static const Tindividuo vazia;
    if (k < 0 || static_cast<std::size_t>(k) >= populacao.individuos.size()) return vazia;
    return populacao.individuos[static_cast<std::size_t>(k)];
}

}  // namespace genetico

void troca(Tindividuo& individuo, std::int32_t pos1, std::int32_t pos2) {
    const auto tamanho = static_cast<std::uint64_t>(individuo.size());
    if (pos1 < 0 || pos2 < 0 || static_cast<std::uint64_t>(pos1) >= tamanho ||
        static_cast<std::uint64_t>(pos2) >= tamanho)
        return;
    std::swap(individuo[static_cast<std::size_t>(pos1)], individuo[static_cast<std::size_t>(pos2)]);
}

namespace genetico {

void embaralhar(std::int32_t* base, std::int32_t posicoes, std::int32_t numcidades) {
    // The draws do not depend on the exchanges: they are taken a stretch at a time.
    constexpr std::int32_t por_trecho = 64;
    std::int32_t sorteios[por_trecho];
    for (std::int32_t inicio = 1; inicio <= numcidades; inicio += por_trecho) {
        const std::int32_t quantidade = std::min(por_trecho, numcidades - inicio + 1);
        rt::sorteios_crescentes(inicio - 1, quantidade, sorteios);
        for (std::int32_t k = 0; k < quantidade; ++k) {
            const std::int32_t i = inicio + k;
            const std::int32_t j = sorteios[k] + 1;
            // j lies in 1..i for every real draw; a scripted one might not.
            if (i <= posicoes && j >= 1 && j <= i) std::swap(base[i], base[j]);
        }
    }
}

}  // namespace genetico

void shuffle(Tindividuo& individuo, std::int32_t numcidades) {
    const std::int32_t posicoes =
        individuo.empty() ? 0 : static_cast<std::int32_t>(std::min<std::size_t>(individuo.size() - 1, INT32_MAX));
    genetico::embaralhar(individuo.data(), posicoes, numcidades);
}

namespace genetico {

void gerar_populacao_em(std::int32_t tampopulacao, std::int32_t numcidades, Tpopulacao& destino) {
    const std::int32_t t = std::max<std::int32_t>(tampopulacao, 0);
    const std::int32_t n = std::max<std::int32_t>(numcidades, 0);
    destino = Tpopulacao{};
    destino.tampopulacao = t;
    destino.individuos.resize(static_cast<std::size_t>(t) + 1);
    destino.individuos[0].assign(static_cast<std::size_t>(n) + 1, 0);
    // Row k is row k-1 shuffled once more, starting from the identity tour.
    Tindividuo atual(static_cast<std::size_t>(n) + 1);
    for (std::int32_t k = 0; k <= n; ++k) atual[static_cast<std::size_t>(k)] = k;
    for (std::int32_t k = 1; k <= t; ++k) {
        embaralhar(atual.data(), n, n);
        destino.individuos[static_cast<std::size_t>(k)] = atual;
    }
}

}  // namespace genetico

Tpopulacao gerar_populacao(std::int32_t tampopulacao, std::int32_t numcidades) {
    const std::int32_t t = std::max<std::int32_t>(tampopulacao, 0);
    const std::int32_t n = std::max<std::int32_t>(numcidades, 0);
    model::garantir_memoria(
        model::bytes_da_populacao(t, n), 0,
        "a população de " + rt::IntToStr(tampopulacao) + " indivíduos de " + rt::IntToStr(numcidades) + " cidades");
    Tpopulacao resultado;
    genetico::gerar_populacao_em(t, n, resultado);
    return resultado;
}

std::int32_t findcidade(const Tindividuo& individuo, std::int32_t cidade) {
    const std::size_t fim = std::min<std::size_t>(static_cast<std::size_t>(cidades_atuais()) + 1, individuo.size());
    for (std::size_t p = 1; p < fim; ++p) {
        if (individuo[p] == cidade) return static_cast<std::int32_t>(p);
    }
    return -1;
}

namespace genetico {

void cross_over_em(const Tpopulacao& populacao, std::int32_t pai, std::int32_t mae, double tx_mutacao,
                   Tindividuo& filho, MarcasDoCruzamento& marcas) {
    const std::int32_t n = cidades_atuais();
    const auto tamanho = static_cast<std::size_t>(n) + 1;
    if (rt::Random() < 0.5L) std::swap(pai, mae);
    filho.resize(tamanho);
    filho[0] = 0;
    std::int32_t ponto1 = ponto_de_corte(n);
    std::int32_t ponto2 = ponto_de_corte(n);
    if (ponto1 > ponto2) std::swap(ponto1, ponto2);

    // Rows too short for N are read through a copy padded with zeros (no city).
    const auto completa = [&](const Tindividuo& linha_pais, Tindividuo& copia) -> const std::int32_t* {
        if (linha_pais.size() >= tamanho) return linha_pais.data();
        copia.assign(tamanho, 0);
        std::copy(linha_pais.begin(), linha_pais.end(), copia.begin());
        return copia.data();
    };
    const std::int32_t* const ip = completa(linha(populacao, pai), marcas.pai_completo);
    const std::int32_t* const m = completa(linha(populacao, mae), marcas.mae_completa);

    // A city of the mother's segment is marked with this child's stamp. In a tour every
    // city stands once, so "the father's copy with each city taken from the mother
    // overwritten" is the father's row with the marked cities skipped. marca[0] is never
    // stamped: it stands for every value that is no city 1..N.
    if (marcas.marca.size() < tamanho) {
        marcas.marca.assign(tamanho, 0);
        marcas.carimbo = 0;
    }
    if (++marcas.carimbo == 0) {
        std::fill(marcas.marca.begin(), marcas.marca.end(), 0);
        marcas.carimbo = 1;
    }
    const std::uint32_t carimbo = marcas.carimbo;
    std::uint32_t* const marca = marcas.marca.data();
    const auto indice = [n](std::int32_t c) -> std::uint32_t {
        return static_cast<std::uint32_t>(c) <= static_cast<std::uint32_t>(n) ? static_cast<std::uint32_t>(c) : 0u;
    };
    const std::int32_t fim_segmento = std::min(ponto2, n);
    for (std::int32_t p = ponto1; p <= fim_segmento; ++p) marca[indice(m[p])] = carimbo;
    marca[0] = 0;

    // The father's remaining cities fill positions ponto2+1..N, then 1..ponto1-1, in his
    // cyclic order from position ponto2+1; one pass over his row holds them all (the two
    // stretches write at most N elements of `resto`). They are gathered and then copied
    // into the two ranges.
    if (marcas.resto.size() < tamanho) marcas.resto.resize(tamanho);
    std::int32_t* const resto = marcas.resto.data();
    std::int32_t feitos =
        ponto2 < n ? detalhe::juntar_restantes(ip + ponto2 + 1, n - ponto2, marca, carimbo, n, resto) : 0;
    feitos += detalhe::juntar_restantes(ip + 1, fim_segmento, marca, carimbo, n, resto + feitos);
    // A row that holds no tour of the current cities may leave too few (the rest get 0)
    // or too many (the surplus is dropped).
    const std::int32_t a_preencher = std::max(n - (ponto2 - ponto1 + 1), 0);
    if (feitos < a_preencher) std::fill(resto + feitos, resto + a_preencher, 0);
    std::int32_t* const f = filho.data();
    const std::int32_t depois = std::min(n - fim_segmento, a_preencher);  // into ponto2+1..N
    if (depois > 0) std::copy(resto, resto + depois, f + ponto2 + 1);
    if (a_preencher > depois) std::copy(resto + depois, resto + a_preencher, f + 1);
    if (ponto1 <= fim_segmento) std::copy(m + ponto1, m + fim_segmento + 1, f + ponto1);

    if (rt::Random() < static_cast<long double>(tx_mutacao)) {
        std::int32_t q1 = ponto_de_corte(n);
        std::int32_t q2 = ponto_de_corte(n);
        if (q1 > q2) std::swap(q1, q2);
        const std::int32_t l = q2 - q1 + 1;
        // The segment q1..q2 of the child is shuffled where it stands (base[1] = f[q1]);
        // with no cities at all there is no segment, but the draws are still taken.
        const std::int32_t posicoes = q2 <= n ? l : 0;
        embaralhar(f + q1 - 1, posicoes, l);
    }
}

}  // namespace genetico

Tindividuo cross_over(const Tpopulacao& populacao, std::int32_t pai, std::int32_t mae, double tx_mutacao) {
    Tindividuo filho;
    genetico::MarcasDoCruzamento marcas;
    genetico::cross_over_em(populacao, pai, mae, tx_mutacao, filho, marcas);
    return filho;
}

namespace genetico {

void soma_cumulativa_em(Tfitness& entrada, Tfitness& cumsum) {
    const std::int32_t t = limite_de_t(entrada.size());
    cumsum.assign(static_cast<std::size_t>(t) + 1, 0.0);
    long double anterior = 0.0L;
    for (std::int32_t k = 1; k <= t; ++k) {
        const double comprimento = entrada[static_cast<std::size_t>(k)];
        const double peso = static_cast<double>((1.0L / static_cast<long double>(comprimento)) * 100000.0L);
        if (!std::isfinite(peso)) {
            throw rt::ErroPontoFlutuante("Divisão de ponto flutuante por zero: comprimento de rota " +
                                         rt::FloatToStr(comprimento) + " na posição " + rt::IntToStr(k));
        }
        entrada[static_cast<std::size_t>(k)] = peso;
        const double soma = k == 1 ? peso : static_cast<double>(static_cast<long double>(peso) + anterior);
        cumsum[static_cast<std::size_t>(k)] = soma;
        anterior = soma;
    }
    if (t > 0 && !std::isfinite(cumsum[static_cast<std::size_t>(t)])) rt::estouro_ponto_flutuante();
}

}  // namespace genetico

Tfitness soma_cumulativa(Tfitness& entrada) {
    Tfitness cumsum;
    genetico::soma_cumulativa_em(entrada, cumsum);
    return cumsum;
}

void escolher_roleta(const Tfitness& cumsum, std::int32_t& mae, std::int32_t& pai) {
    const std::int32_t t = limite_de_t(cumsum.size());
    const double total = cumsum.empty() ? 0.0 : cumsum[static_cast<std::size_t>(t)];
    const double valor1 = static_cast<double>(rt::Random() * static_cast<long double>(total));
    const double valor2 = static_cast<double>(rt::Random() * static_cast<long double>(total));
    if (t < 1) {
        mae = 0;
        pai = 0;
        return;
    }
    // The running sums never decrease, so the first k with cumsum[k] >= valor is found by
    // bisection, both points at once and without branches on the data; a point beyond
    // them all (only a scripted draw) selects rank T.
    const double* const soma = cumsum.data();
    const double* base1 = soma + 1;
    const double* base2 = soma + 1;
    for (std::int32_t restantes = t; restantes > 1;) {
        const std::int32_t metade = restantes / 2;
        base1 += metade * static_cast<std::int32_t>(base1[metade - 1] < valor1);
        base2 += metade * static_cast<std::int32_t>(base2[metade - 1] < valor2);
        restantes -= metade;
    }
    mae = std::min(static_cast<std::int32_t>(base1 - soma) + static_cast<std::int32_t>(*base1 < valor1), t);
    pai = std::min(static_cast<std::int32_t>(base2 - soma) + static_cast<std::int32_t>(*base2 < valor2), t);
}
