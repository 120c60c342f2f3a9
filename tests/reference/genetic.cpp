/*
 * Runs a genetic search over tours of the global cities, one-based throughout with slot 0 unused.
 * resseta_algoritmo sizes the arrays from the population field and draws the first population of
 * random permutations. Each generation, executa_algoritmo scores and ranks the population, keeps
 * the lowest-fitness tour as the best, and calls reproduzir_populacao. That call copies an elite
 * share unchanged, breeds a second share by roulette and cross_over with optional segment-shuffle
 * mutation, and fills the rest with fresh random tours. The shares and the mutation rate are read
 * from the main window's fields on every generation.
 */
#include "tests/reference/genetic.h"

#include <algorithm>
#include <utility>

#include "model/cities.h"
#include "model/window_interface.h"
#include "runtime/conversions.h"
#include "runtime/random.h"
#include "tests/support/literal_evaluation.h"

namespace referencia {

void troca(Tindividuo& individuo, std::int32_t pos1, std::int32_t pos2) {
    const std::int32_t guardado = individuo[pos1];
    individuo[pos1] = individuo[pos2];
    individuo[pos2] = guardado;
}

// Walks positions 1..numcidades and swaps each one with the position drawn by rt::Random(i - 1) +
// 1; slot 0 is never touched.
void shuffle(Tindividuo& individuo, std::int32_t numcidades) {
    for (std::int32_t i = 1; i <= numcidades; ++i) {
        const std::int32_t j = rt::Random(i - 1) + 1;
        troca(individuo, i, j);
    }
}

// trabalho starts as the identity 0..N and is reshuffled in place for every individual, so each
// tour shuffles the previous one rather than the identity. individuos[0] stays all zeros.
Tpopulacao gerar_populacao(std::int32_t tampopulacao, std::int32_t numcidades) {
    Tindividuo trabalho(numcidades + 1);
    for (std::int32_t k = 0; k <= numcidades; ++k) trabalho[k] = k;
    Tpopulacao resultado;
    resultado.individuos.assign(tampopulacao + 1, Tindividuo(numcidades + 1, 0));
    for (std::int32_t k = 1; k <= tampopulacao; ++k) {
        shuffle(trabalho, numcidades);
        resultado.individuos[k] = Tindividuo(trabalho);
    }
    resultado.tampopulacao = tampopulacao;
    return resultado;
}

// Scans positions 1..N of the global city count and returns -1 when the city is absent, which
// happens after cross_over has blanked it.
std::int32_t findcidade(const Tindividuo& individuo, std::int32_t cidade) {
    for (std::int32_t p = 1; p <= cidades.numerodecidades; ++p) {
        if (individuo[p] == cidade) return p;
    }
    return -1;
}

Tindividuo cross_over(const Tpopulacao& populacao, std::int32_t pai, std::int32_t mae, double tx_mutacao) {
    const std::int32_t n = cidades.numerodecidades;
    const Tindividuo* ind_pai = &populacao.individuos[pai];
    const Tindividuo* ind_mae = &populacao.individuos[mae];
    if (rt::Random() < 0.5L) std::swap(ind_pai, ind_mae);

    Tindividuo filho(n + 1, 0);
    std::int32_t ponto1 = static_cast<std::int32_t>(rt::Random() * n + 1.0L);
    std::int32_t ponto2 = static_cast<std::int32_t>(rt::Random() * n + 1.0L);
    if (ponto1 > ponto2) std::swap(ponto1, ponto2);

    Tindividuo ind_aux = *ind_pai;
    for (std::int32_t p = ponto1; p <= ponto2; ++p) {
        filho[p] = (*ind_mae)[p];
        const std::int32_t achado = findcidade(ind_aux, filho[p]);
        if (achado != -1) ind_aux[achado] = -1;
    }

    // Example with N=5, mother [2,3,1,5,4], father [1,2,3,4,5] and segment 2..3. The child gets 3
    // and 1 there, and the father's copy becomes [-1,2,-1,4,5]. Reading from position 4 gives 4
    // and 5, then the read wraps past -1 to give 2, for the child [2,3,1,4,5].
    std::int32_t s = ponto2 + 1;
    // s carries over between calls, wraps from N back to 1 and skips any value <= 0. The child
    // therefore keeps the father's cyclic order, beginning after the segment.
    const auto proxima_do_pai = [&] {
        std::int32_t cidade;
        do {
            if (s > n) s = 1;
            cidade = ind_aux[s];
            ++s;
        } while (cidade <= 0);
        return cidade;
    };
    for (std::int32_t p = ponto2 + 1; p <= n; ++p) filho[p] = proxima_do_pai();
    for (std::int32_t p = 1; p <= ponto1 - 1; ++p) filho[p] = proxima_do_pai();

    // Mutation copies a second random segment into a one-based scratch tour of length l, shuffles
    // it and writes it back. The segment's cities only move among themselves, so the child stays a
    // permutation.
    if (rt::Random() < tx_mutacao) {
        ponto1 = static_cast<std::int32_t>(rt::Random() * n + 1.0L);
        ponto2 = static_cast<std::int32_t>(rt::Random() * n + 1.0L);
        if (ponto1 > ponto2) std::swap(ponto1, ponto2);
        const std::int32_t l = ponto2 - ponto1 + 1;
        Tindividuo ind_mut(l + 1, 0);
        for (std::int32_t i = 1; i <= l; ++i) ind_mut[i] = filho[ponto1 + i - 1];
        shuffle(ind_mut, l);
        for (std::int32_t i = 1; i <= l; ++i) filho[ponto1 + i - 1] = ind_mut[i];
    }
    return filho;
}

// Rewrites entrada in place as 100000/fitness, so shorter tours weigh more, then returns the
// running totals. For example, 200 and 400 become 500 and 250, giving sums of 500 and 750. The
// length comes from the global population.
Tfitness soma_cumulativa(Tfitness& entrada) {
    const std::int32_t t = populacao.tampopulacao;
    Tfitness resultado(t + 1, 0.0);
    for (std::int32_t k = 1; k <= t; ++k) entrada[k] = static_cast<double>((1.0L / entrada[k]) * 100000.0L);
    if (t >= 1) resultado[1] = entrada[1];
    for (std::int32_t k = 2; k <= t; ++k) {
        resultado[k] = static_cast<double>(static_cast<long double>(entrada[k]) + resultado[k - 1]);
    }
    return resultado;
}

// Each draw scales rt::Random() by the grand total and picks the first index whose running total
// reaches it. Mother and father may be the same index.
void escolher_roleta(const Tfitness& cumsum, std::int32_t& mae, std::int32_t& pai) {
    const std::int32_t t = populacao.tampopulacao;
    const double valor1 = static_cast<double>(rt::Random() * cumsum[t]);
    const double valor2 = static_cast<double>(rt::Random() * cumsum[t]);
    mae = 1;
    while (cumsum[mae] < valor1) ++mae;
    pai = 1;
    while (cumsum[pai] < valor2) ++pai;
}

// Exchange sort by ascending fitness over 1..T that moves the order entries in step with it.
// Afterwards fitness is sorted in place and resultado[1] names the lowest-fitness individual.
Tordem sort_populacao(Tfitness& fitness, const Tordem& iniordem) {
    Tordem resultado = iniordem;
    bool mudou;
    do {
        mudou = false;
        for (std::int32_t i = 1; i <= populacao.tampopulacao; ++i) {
            for (std::int32_t j = i + 1; j <= populacao.tampopulacao; ++j) {
                if (fitness[j] < fitness[i]) {
                    std::swap(fitness[i], fitness[j]);
                    std::swap(resultado[i], resultado[j]);
                    mudou = true;
                }
            }
        }
    } while (mudou);
    return resultado;
}

Tpopulacao reproduzir_populacao(const Tpopulacao& populacao, const Tordem& ordem, Tfitness& fitness) {
    const std::int32_t t = populacao.tampopulacao;
    const std::int32_t n = cidades.numerodecidades;
    Tpopulacao saida;
    saida.tampopulacao = t;
    saida.individuos.assign(t + 1, Tindividuo(n + 1, 0));

    std::int64_t por_mantem = rt::Round(rt::StrToInt(mainform->texto(Campo::edt_por_mantem)) / 100.0L * t);
    std::int64_t por_reproduz = rt::Round(rt::StrToInt(mainform->texto(Campo::edt_por_reproduz)) / 100.0L * t);
    // Out-of-range shares: the elite held to 0..T, the children to what it leaves.
    por_mantem = std::clamp<std::int64_t>(por_mantem, 0, t);
    // por_reproduz becomes the end index of the children. With T=50, 10% kept and 60% reproduced,
    // the elite is 1..5, the children 6..35 and the fresh tours 36..50.
    por_reproduz = por_mantem + std::clamp<std::int64_t>(por_reproduz, 0, t - por_mantem);

    for (std::int64_t k = 1; k <= por_mantem; ++k) saida.individuos[k] = get_individuo(populacao, ordem[k]);
    // This leaves the caller's fitness holding the roulette weights, not the scores.
    const Tfitness cumsum = soma_cumulativa(fitness);
    const double tx_mutacao =
        static_cast<double>(rt::StrToFloat(mainform->texto(Campo::edt_tx_mutacao_evaporacao)) / 100);
    for (std::int64_t k = por_mantem + 1; k <= por_reproduz; ++k) {
        std::int32_t mae;
        std::int32_t pai;
        escolher_roleta(cumsum, mae, pai);
        // cumsum follows the sorted fitness, so mae and pai are ranks, and ordem maps them back to
        // individuals.
        saida.individuos[k] = cross_over(populacao, ordem[pai], ordem[mae], tx_mutacao);
    }
    const Tpopulacao novapop = gerar_populacao(static_cast<std::int32_t>(t - por_reproduz), n);
    for (std::int64_t k = por_reproduz + 1; k <= t; ++k) {
        saida.individuos[k] = get_individuo(novapop, static_cast<std::int32_t>(k - por_reproduz));
    }
    return saida;
}

void Tgenetico::resseta_algoritmo() {
    const std::int32_t n = cidades.numerodecidades;
    cancelar = false;
    mainform->repintar_mapa();
    melhorindividuo = Tindividuo(n + 1, 0);
    const std::int32_t t = rt::StrToInt(mainform->texto(Campo::edt_tampopulacao));
    iniordem = Tordem(t + 1, 0);
    for (std::int32_t k = 1; k <= t; ++k) iniordem[k] = k;
    ordem = Tordem(t + 1, 0);
    fitness = Tfitness(t + 1, 0.0);
    calcular_distancias();
    mainform->preencher_grid_distancias();
    populacao = gerar_populacao(t, n);
    melhorfitness = 0;
}

void Tgenetico::executa_algoritmo(std::int32_t numdegeracoes) {
    mainform->travar_botoes();
    const DestravaAoSair destrava(*mainform);
    mainform->definir_progresso_maximo(numdegeracoes);
    mainform->definir_progresso_posicao(0);
    for (std::int32_t g = 1; g <= numdegeracoes; ++g) {
        mainform->processar_mensagens();
        if (cancelar) break;
        fitness = referencia::avaliar_populacao(populacao);
        ordem = referencia::sort_populacao(fitness, iniordem);
        const double melhoragora = fitness[1];
        // melhorfitness starts at 0, so the first generation always takes its best. The old route
        // is drawn with true before the new one is drawn with false.
        if (melhoragora < melhorfitness || g == 1) {
            mainform->tracar_rota(melhorindividuo, true);
            melhorindividuo = get_individuo(populacao, ordem[1]);
            melhorfitness = melhoragora;
            mainform->tracar_rota(melhorindividuo, false);
            mainform->definir_progresso_posicao(g);
        }
        // This is true only when g is a multiple of 200, e.g. 400/200 = 2 equals its rounding,
        // while 300/200 = 1.5 does not.
        if (g / 200.0L == rt::Round(g / 200.0L)) {
            mainform->repintar_janela();
            mainform->tracar_rota(melhorindividuo, false);
            mainform->definir_progresso_posicao(g);
        }
        populacao = reproduzir_populacao(populacao, ordem, fitness);
    }
    mainform->definir_progresso_posicao(mainform->progresso_maximo());
}

}  // namespace referencia
