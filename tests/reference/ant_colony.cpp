/*
 * Runs the reference ant colony. resetar builds distances, a pheromone table, and the identity
 * ranking order, so it must come first. iterar then has each ant pick a start city, add the next
 * city by a roulette draw over the pheromone to the cities left, deposit pheromone on its closed
 * tour, and evaporate the table. After all ants have moved, iterar measures and ranks the
 * population and records any strictly shorter tour. Every sum goes through extended precision and
 * is stored back as a double, with overflow trapped.
 */
#include "tests/reference/ant_colony.h"

#include <cmath>
#include <functional>

#include "model/cities.h"
#include "runtime/errors.h"
#include "runtime/random.h"
#include "tests/support/literal_evaluation.h"

namespace referencia {

namespace {

// A Real store of an extended value: a finite value too large for a double traps.
double real(long double v) {
    // The trap fires only when a finite extended value becomes infinite as a double; an infinity
    // passed in goes through unchanged.
    const double r = static_cast<double>(v);
    if (std::isinf(r) && !std::isinf(v)) rt::estouro_ponto_flutuante();
    return r;
}

// Slot 0 is unused, so this is the index of the last element; an empty vector gives -1.
std::int32_t alto(const Tindividuo& v) { return static_cast<std::int32_t>(v.size()) - 1; }

}  // namespace

// Moves the last city into the removed slot and shrinks the list, so the order of the remaining
// cities changes. Only the first match is removed; a city not in the list leaves it untouched.
void remover_da_lista(Tindividuo& lista, std::int32_t numcid) {
    for (std::int32_t k = 1; k <= alto(lista); ++k) {
        if (lista[k] == numcid) {
            lista[k] = lista[alto(lista)];
            lista.resize(lista.size() - 1);
            break;
        }
    }
}

// Sorts A[1..] in descending order and applies every swap to listacid in lockstep, so listacid
// must be at least as long as A. The sort is not stable, so the order of tied values depends on
// the partition steps.
void QSort(Tfitness& A, Tindividuo& listacid) {
    std::function<void(Tfitness&, std::int32_t, std::int32_t)> QuickSort = [&](Tfitness& A, std::int32_t iLo,
                                                                               std::int32_t iHi) {
        std::int32_t Lo = iLo;
        std::int32_t Hi = iHi;
        const double Mid = A[(Lo + Hi) / 2];
        do {
            while (A[Lo] > Mid) ++Lo;
            while (A[Hi] < Mid) --Hi;
            if (Lo <= Hi) {
                const double T = A[Lo];
                A[Lo] = A[Hi];
                A[Hi] = T;
                const std::int32_t c = listacid[Lo];
                listacid[Lo] = listacid[Hi];
                listacid[Hi] = c;
                ++Lo;
                --Hi;
            }
        } while (!(Lo > Hi));
        if (Hi > iLo) QuickSort(A, iLo, Hi);
        if (Lo < iHi) QuickSort(A, Lo, iHi);
    };
    QuickSort(A, 1, static_cast<std::int32_t>(A.size()) - 1);
}

// Sorts the candidates by pheromone, descending, and keeps running sums. It returns the first city
// whose running sum exceeds the draw. For example, pheromones 3 and 1 give sums 3 and 4, and a
// draw of 3.5 picks the second city. This also reorders the caller's listacid.
std::int32_t seleciona_proxima_cidade_formiga(const Tabela& feromonio, std::int32_t cid_atual, Tindividuo& listacid) {
    const std::int32_t M = alto(listacid);
    Tfitness probs(M + 1, 0.0);
    Tfitness cumsum(M + 1, 0.0);
    for (std::int32_t k = 1; k <= M; ++k) probs[k] = feromonio[cid_atual][listacid[k]];
    QSort(probs, listacid);
    cumsum[1] = probs[1];
    for (std::int32_t k = 2; k <= M; ++k) cumsum[k] = real(static_cast<long double>(cumsum[k - 1]) + probs[k]);
    const double valor = real(rt::Random() * static_cast<long double>(cumsum[M]));
    for (std::int32_t k = 1; k <= M; ++k) {
        if (cumsum[k] > valor) return listacid[k];
    }
    // Used when no running sum exceeds the draw, for example when every candidate's pheromone is
    // zero.
    return listacid[M];
}

Tindividuo encontra_caminho_formigas(const Tabela& feromonio) {
    const std::int32_t N = cidades.numerodecidades;
    Tindividuo listacid(N + 1, 0);
    Tindividuo caminho(N + 2, 0);
    for (std::int32_t k = 1; k <= N; ++k) listacid[k] = k;
    const std::int32_t pricid = listacid[rt::Random(N - 1) + 1];
    caminho[1] = pricid;
    remover_da_lista(listacid, pricid);
    std::int32_t cid = pricid;
    for (std::int32_t i = 2; i <= N; ++i) {
        cid = seleciona_proxima_cidade_formiga(feromonio, cid, listacid);
        remover_da_lista(listacid, cid);
        caminho[i] = cid;
    }
    // Closes the cycle and stores N at slot 0, the layout that set_individuo strips when it copies
    // the tour.
    caminho[N + 1] = pricid;
    caminho[0] = N;
    return caminho;
}

void atualiza_feromonio(const Tindividuo& indiv, Tabela& feromonio) {
    for (std::int32_t k = 1; k <= cidades.numerodecidades; ++k) {
        const std::int32_t a = indiv[k];
        const std::int32_t b = indiv[k + 1];
        // Writes the same value to both directions, so the table stays symmetric.
        const double valor = real(100.0L / distancias[a][b] + static_cast<long double>(feromonio[a][b]));
        feromonio[a][b] = valor;
        feromonio[b][a] = valor;
    }
}

void evapora(Tabela& feromonio, double txevaporacao) {
    for (std::int32_t i = 1; i <= cidades.numerodecidades; ++i) {
        for (std::int32_t j = 1; j <= cidades.numerodecidades; ++j) {
            // Every cell, the diagonal included, has a floor of 0.1, so the diagonal's zeros
            // become 0.1 after the first evaporation.
            feromonio[i][j] = real(static_cast<long double>(feromonio[i][j]) * txevaporacao);
            if (feromonio[i][j] < 0.1) feromonio[i][j] = 0.1;
        }
    }
}

void resetar(Colonia& c, std::int32_t t) {
    // -1 marks that no best tour exists yet.
    c.melhorfitness = -1;
    calcular_distancias();
    const std::int32_t N = cidades.numerodecidades;
    c.populacao.tampopulacao = t;
    c.feromonio.assign(N + 1, std::vector<double>(N + 1, 0.0));
    for (std::int32_t i = 1; i <= N; ++i) {
        for (std::int32_t j = 1; j <= N; ++j) c.feromonio[i][j] = i == j ? 0.0 : 1.0;
    }
    c.iniordem.assign(t + 1, 0);
    for (std::int32_t k = 1; k <= t; ++k) c.iniordem[k] = k;
    c.melhorindividuo.assign(N + 1, 0);
    c.populacao.individuos.assign(t + 1, Tindividuo(N + 1, 0));
    c.melhores.clear();
}

void iterar(Colonia& c, double txevaporacao, std::int32_t iteracoes) {
    for (std::int32_t g = 1; g <= iteracoes; ++g) {
        // Evaporation runs after each ant, so later ants in the same iteration draw from a table
        // already changed by earlier ants.
        for (std::int32_t f = 1; f <= c.populacao.tampopulacao; ++f) {
            const Tindividuo indiv = encontra_caminho_formigas(c.feromonio);
            atualiza_feromonio(indiv, c.feromonio);
            evapora(c.feromonio, txevaporacao);
            set_individuo(indiv, c.populacao, f);
        }
        c.fitness = referencia::avaliar_populacao(c.populacao);
        c.ordem = sort_populacao(c.fitness, c.iniordem);
        const double melhoragora = c.fitness[1];
        // The comparison is strict, so a tie keeps the earlier best, and melhores grows only on an
        // improvement.
        if (melhoragora < c.melhorfitness || c.melhorfitness == -1) {
            c.melhorindividuo = get_individuo(c.populacao, c.ordem[1]);
            c.melhorfitness = melhoragora;
            c.melhores.push_back(c.melhorindividuo);
        }
    }
}

Tabela como_linhas(const Tferomonio& t) {
    Tabela r(t.linhas(), std::vector<double>(t.linhas(), 0.0));
    for (int i = 0; i < t.linhas(); ++i) {
        for (int j = 0; j < t.linhas(); ++j) r[i][j] = t[i][j];
    }
    return r;
}

}  // namespace referencia
