// The step's descending partition sort. Its exchanges decide the order of the candidate
// list, so every range ends up exactly as the recursive sort leaves it:
//  - QuickSort(lo, hi): pivot a[(lo + hi) div 2]; advance Lo while a[Lo] > pivot, move Hi
//    back while a[Hi] < pivot, exchange when Lo <= Hi (also Lo = Hi), step both, repeat
//    until Lo > Hi; then sort lo..Hi if Hi > lo and Lo..hi if Lo < hi.
// The work is the same; only the branches are fewer:
//  - a range of 2 to 5 values takes the arrangement the recursive sort gives for its
//    pattern of comparisons, from a table built at compile time by running that sort;
//  - a longer range is partitioned by pairing its stoppers: the t-th exchange is always
//    between the t-th value from the left that is not above the pivot and the t-th value
//    from the right that is not below it, so both lists are gathered without branches
//    and exchanged pair by pair until they cross;
//  - the two ranges a partition leaves are disjoint and sorted independently, so the
//    larger waits on a stack of at most log2(n) entries while the smaller is done.
#include <tuple>
#include <utility>

#include "runtime/processor.h"
#include "solvers/ant_colony/ant_step.h"
#include "solvers/ant_colony/ant_stoppers.h"

namespace formigas {

namespace {

// One partition of lo..hi with the two scans as stated (long ranges, and the tables).
constexpr std::pair<std::int32_t, std::int32_t> particionar(double* a, std::int32_t* c, std::int32_t lo,
                                                            std::int32_t hi) {
    const double mid = a[lo + (hi - lo) / 2];
    std::int32_t i = lo;
    std::int32_t j = hi;
    // Both scans stop at a value equal to the pivot (and at a NaN), and after the first
    // exchange each scan has a stopper inside the range, so neither leaves lo..hi.
    do {
        while (a[i] > mid) ++i;
        while (a[j] < mid) --j;
        if (i <= j) {
            std::swap(a[i], a[j]);
            std::swap(c[i], c[j]);
            ++i;
            --j;
        }
    } while (i <= j);
    return {i, j};
}

// The recursive sort as stated, for the tables.
constexpr void ordenar_recursivo(double* a, std::int32_t* c, std::int32_t ilo, std::int32_t ihi) {
    const auto [lo, hi] = particionar(a, c, ilo, ihi);
    if (hi > ilo) ordenar_recursivo(a, c, ilo, hi);
    if (lo < ihi) ordenar_recursivo(a, c, lo, ihi);
}

// For L values without NaN, the pattern of comparisons is fixed by r[i], the number of
// values greater than value i (equal values share it), coded as the sum of r[i] * L^i.
// Entry [code][k] is the position (0..L-1) whose value the sort moves to position k.
template <int L, int Codigos>
struct Tabela {
    unsigned char origem[Codigos][L] = {};

    constexpr Tabela() {
        for (int codigo = 0; codigo < Codigos; ++codigo) {
            int r[L] = {};
            for (int i = 0, x = codigo; i < L; ++i, x /= L) r[i] = x % L;
            double v[L + 1] = {};
            std::int32_t c[L + 1] = {};
            for (int i = 0; i < L; ++i) {
                v[i + 1] = L - r[i];
                c[i + 1] = i;
            }
            bool realizavel = true;
            for (int i = 0; i < L; ++i) {
                int maiores = 0;
                for (int j = 0; j < L; ++j) maiores += v[j + 1] > v[i + 1] ? 1 : 0;
                realizavel = realizavel && maiores == r[i];
            }
            if (realizavel) ordenar_recursivo(v, c, 1, L);
            for (int k = 0; k < L; ++k) origem[codigo][k] = static_cast<unsigned char>(realizavel ? c[k + 1] : k);
        }
    }
};

constexpr Tabela<3, 27> tabela3;
constexpr Tabela<4, 256> tabela4;
constexpr Tabela<5, 3125> tabela5;

// Sorts the L values at a (and c along) from the table; false, touching nothing, when one
// of them is a NaN (whose comparisons follow no order).
template <int L, int Codigos>
inline bool pela_tabela(double* a, std::int32_t* c, const Tabela<L, Codigos>& t) {
    double v[L];
    std::int32_t w[L];
    bool nan = false;
    for (int i = 0; i < L; ++i) {
        v[i] = a[i];
        w[i] = c[i];
        nan |= v[i] != v[i];
    }
    if (nan) return false;
    int codigo = 0;
    for (int i = 0, peso = 1; i < L; ++i, peso *= L) {
        int maiores = 0;
        for (int j = 0; j < L; ++j) maiores += v[j] > v[i];
        codigo += maiores * peso;
    }
    const unsigned char* origem = t.origem[codigo];
    for (int k = 0; k < L; ++k) {
        a[k] = v[origem[k]];
        c[k] = w[origem[k]];
    }
    return true;
}

// A range of 2 to 5 values sorted whole; false when it must be partitioned.
inline bool curto(double* a, std::int32_t* c, std::int32_t lo, std::int32_t hi) {
    switch (hi - lo + 1) {
        case 2: {
            // Pivot a[lo]: the two are exchanged unless a[hi] < a[lo].
            const double x = a[lo];
            const double z = a[hi];
            const std::int32_t cx = c[lo];
            const std::int32_t cz = c[hi];
            const bool troca = !(z < x);
            a[lo] = troca ? z : x;
            a[hi] = troca ? x : z;
            c[lo] = troca ? cz : cx;
            c[hi] = troca ? cx : cz;
            return true;
        }
        case 3: return pela_tabela(a + lo, c + lo, tabela3);
        case 4: return pela_tabela(a + lo, c + lo, tabela4);
        case 5: return pela_tabela(a + lo, c + lo, tabela5);
        default: return false;
    }
}

constexpr std::int32_t maximo_em_pares = 1024;

// Below this many values and one a partition's stoppers are gathered by the plain scans,
// inlined: the vector build's call and its scalar tails cost more than they save.
constexpr std::int32_t limiar_vetorial = 16;

// One partition of lo..hi by pairing the stoppers (hi - lo < maximo_em_pares). Returns the
// scans' final positions (Lo, Hi).
inline std::pair<std::int32_t, std::int32_t> particionar_em_pares(double* a, std::int32_t* c, std::int32_t lo,
                                                                  std::int32_t hi, std::int32_t* esq, std::int32_t* dir,
                                                                  bool vetorial) {
    const double mid = a[lo + (hi - lo) / 2];
    // Stoppers in the values as they stand: only positions between the last exchanged pair
    // are scanned again, and those are untouched until then.
    const detalhe::Paradas paradas = vetorial && hi - lo >= limiar_vetorial
                                         ? detalhe::paradas_avx2(a, lo, hi, mid, esq, dir)
                                         : detalhe::paradas_simples(a, lo, hi, mid, esq, dir);
    const std::int32_t nesq = paradas.esquerda;
    const std::int32_t ndir = paradas.direita;
    // The pivot stops both scans, so the first pair exists and does not cross.
    std::int32_t t = 0;
    std::int32_t p = esq[0];
    std::int32_t q = dir[0];
    for (;;) {
        if (p == q) return {p + 1, p - 1};  // exchanged with itself: the scans pass each other
        std::swap(a[p], a[q]);
        std::swap(c[p], c[q]);
        if (q - p == 1) return {q, p};
        ++t;
        const std::int32_t p2 = t < nesq ? esq[t] : hi + 1;
        const std::int32_t q2 = t < ndir ? dir[t] : lo - 1;
        if (p2 > q2) {
            // The scans cross: each stops at its next stopper or at the value just exchanged
            // into the other side's last position, whichever comes first.
            return {p2 < q ? p2 : q, q2 > p ? q2 : p};
        }
        p = p2;
        q = q2;
    }
}

}  // namespace

namespace detalhe {

Paradas paradas_simples(const double* a, std::int32_t lo, std::int32_t hi, double pivo, std::int32_t* esq,
                        std::int32_t* dir) {
    std::int32_t ne = 0;
    std::int32_t nd = 0;
    for (std::int32_t p = lo; p <= hi; ++p) {
        esq[ne] = p;
        ne += !(a[p] > pivo);
    }
    for (std::int32_t p = hi; p >= lo; --p) {
        dir[nd] = p;
        nd += !(a[p] < pivo);
    }
    return {ne, nd};
}

}  // namespace detalhe

void ordenar_decrescente(double* a, std::int32_t* c, std::int32_t lo, std::int32_t hi) {
    if (hi <= lo) return;
    struct Faixa {
        std::int32_t lo, hi;
    };
    Faixa pilha[64];
    int topo = 0;
    std::int32_t esq[maximo_em_pares];
    std::int32_t dir[maximo_em_pares];
    // The stoppers with AVX2 where the processor has it; a build configured with
    // TRILVANO_PLAIN_STEP_SORT takes the plain scans, which find the same.
#if defined(TRILVANO_PLAIN_STEP_SORT)
    constexpr bool vetorial = false;
#else
    const bool vetorial = rt::avx2_disponivel();
#endif
    for (;;) {
        std::int32_t i;
        std::int32_t j;
        if (hi - lo < 5 && curto(a, c, lo, hi)) {
            i = hi + 1;
            j = lo - 1;
        } else if (hi - lo < maximo_em_pares) {
            std::tie(i, j) = particionar_em_pares(a, c, lo, hi, esq, dir, vetorial);
        } else {
            std::tie(i, j) = particionar(a, c, lo, hi);
        }
        const bool esquerda = j > lo;
        const bool direita = i < hi;
        if (esquerda && direita) {
            if (j - lo > hi - i) {
                pilha[topo++] = {lo, j};
                lo = i;
            } else {
                pilha[topo++] = {i, hi};
                hi = j;
            }
        } else if (esquerda) {
            hi = j;
        } else if (direita) {
            lo = i;
        } else if (topo > 0) {
            --topo;
            lo = pilha[topo].lo;
            hi = pilha[topo].hi;
        } else {
            return;
        }
    }
}

}  // namespace formigas
