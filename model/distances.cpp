#include "model/distances.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "model/distances_variants.h"
#include "runtime/processor.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace model {

double distancia_estendida(std::int64_t dx, std::int64_t dy) {
    // |dx| and |dy| are below 2^32, so each square is exact in 64 bits; their sum is exact
    // in 128 bits and exact in extended precision for any coordinates a map or a sensible
    // file holds.
    const std::uint64_t ax = static_cast<std::uint64_t>(dx < 0 ? -dx : dx);
    const std::uint64_t ay = static_cast<std::uint64_t>(dy < 0 ? -dy : dy);
    __extension__ using SemSinal128 = unsigned __int128;
    const SemSinal128 soma = static_cast<SemSinal128>(ax * ax) + static_cast<SemSinal128>(ay * ay);
    const double d = static_cast<double>(std::sqrt(static_cast<long double>(soma)));
    return d == 0.0 ? 0.01 : d;
}

namespace {

#include "model/distances_body.h"

// The residual s - r r of a double square root r of s, exact by Dekker's product (no fused
// multiply-add): r is split into halves of 26 bits whose products are exact.
template <class S>
inline typename S::V residuo_de_dekker(typename S::V r, typename S::V s) {
    const auto c = S::produto(r, S::repetir(0x1p27 + 1));
    const auto alto = S::diferenca(c, S::diferenca(c, r));
    const auto baixo = S::diferenca(r, alto);
    const auto p = S::produto(r, r);
    const auto erro =
        S::soma(S::soma(S::diferenca(S::produto(alto, alto), p), S::produto(S::produto(alto, baixo), S::repetir(2.0))),
                S::produto(baixo, baixo));
    return S::diferenca(S::diferenca(s, p), erro);
}

// One pair at a time, in plain double arithmetic.
struct Simples {
    using V = double;
    using M = bool;
    static constexpr std::size_t largura = 1;
    static V converter(const std::int32_t* p) { return static_cast<double>(*p); }
    static V repetir(double x) { return x; }
    static V soma(V a, V b) { return a + b; }
    static V diferenca(V a, V b) { return a - b; }
    static V produto(V a, V b) { return a * b; }
    static V raiz(V a) { return std::sqrt(a); }
    static V residuo(V r, V s) { return residuo_de_dekker<Simples>(r, s); }
    static V bits(V a, std::uint64_t mascara) {
        std::uint64_t b;
        std::memcpy(&b, &a, sizeof b);
        b &= mascara;
        std::memcpy(&a, &b, sizeof b);
        return a;
    }
    static M maior_ou_igual(V a, V b) { return a >= b; }
    static M menor(V a, V b) { return a < b; }
    static M igual(V a, V b) { return a == b; }
    static M ou(M a, M b) { return a || b; }
    static M e_nao(M a, M b) { return !a && b; }
    static V escolher(M m, V a, V b) { return m ? a : b; }
    static void guardar(double* p, V a) { *p = a; }
    static unsigned mascara(M m) { return m ? 1u : 0u; }
};

#if defined(__SSE2__)
// Two doubles a vector; the residual by Dekker's product.
struct Sse2 {
    using V = __m128d;
    using M = __m128d;
    static constexpr std::size_t largura = 2;
    static V converter(const std::int32_t* p) {
        return _mm_cvtepi32_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
    }
    static V repetir(double x) { return _mm_set1_pd(x); }
    static V soma(V a, V b) { return _mm_add_pd(a, b); }
    static V diferenca(V a, V b) { return _mm_sub_pd(a, b); }
    static V produto(V a, V b) { return _mm_mul_pd(a, b); }
    static V raiz(V a) { return _mm_sqrt_pd(a); }
    static V residuo(V r, V s) { return residuo_de_dekker<Sse2>(r, s); }
    static V bits(V a, std::uint64_t mascara) {
        return _mm_and_pd(a, _mm_castsi128_pd(_mm_set1_epi64x(static_cast<std::int64_t>(mascara))));
    }
    static M maior_ou_igual(V a, V b) { return _mm_cmpge_pd(a, b); }
    static M menor(V a, V b) { return _mm_cmplt_pd(a, b); }
    static M igual(V a, V b) { return _mm_cmpeq_pd(a, b); }
    static M ou(M a, M b) { return _mm_or_pd(a, b); }
    static M e_nao(M a, M b) { return _mm_andnot_pd(a, b); }
    static V escolher(M m, V a, V b) { return _mm_or_pd(_mm_and_pd(m, a), _mm_andnot_pd(m, b)); }
    static void guardar(double* p, V a) { _mm_storeu_pd(p, a); }
    static unsigned mascara(M m) { return static_cast<unsigned>(_mm_movemask_pd(m)); }
};
#endif

}  // namespace

namespace detalhe {

void distancias_ate_simples(std::int32_t xi, std::int32_t yi, const std::int32_t* xs, const std::int32_t* ys,
                            std::size_t quantidade, double* saida) {
#if FLT_EVAL_METHOD == 0
    distancias_ate_com<Simples>(xi, yi, xs, ys, quantidade, saida);
#else
    // Double arithmetic evaluated in a wider format would round twice: every pair is
    // computed in extended precision.
    for (std::size_t k = 0; k < quantidade; ++k) {
        saida[k] = distancia_estendida(std::int64_t{xi} - xs[k], std::int64_t{yi} - ys[k]);
    }
#endif
}

void distancias_ate_sse2(std::int32_t xi, std::int32_t yi, const std::int32_t* xs, const std::int32_t* ys,
                         std::size_t quantidade, double* saida) {
#if defined(__SSE2__)
    distancias_ate_com<Sse2>(xi, yi, xs, ys, quantidade, saida);
#else
    distancias_ate_simples(xi, yi, xs, ys, quantidade, saida);
#endif
}

}  // namespace detalhe

void distancias_ate(std::int32_t xi, std::int32_t yi, const std::int32_t* xs, const std::int32_t* ys,
                    std::size_t quantidade, double* saida) {
#if defined(TRILVANO_PLAIN_DISTANCES)
    detalhe::distancias_ate_simples(xi, yi, xs, ys, quantidade, saida);
#else
    static const auto escolhida =
        rt::avx2_e_fma_disponiveis() ? detalhe::distancias_ate_avx2 : detalhe::distancias_ate_sse2;
    escolhida(xi, yi, xs, ys, quantidade, saida);
#endif
}

namespace {

// The side of a tile: its rows, and the mirrored rows it writes, stay in the core's
// cache while the tile is written.
constexpr std::int32_t lado_do_bloco = 128;

// Below this many pairs a thread more costs more than it saves (measured: at N = 1000, half
// a million pairs, one thread is as quick as eight).
constexpr std::int64_t pares_por_trabalhador = std::int64_t{1} << 19;

// Runs the callable at `f` on a thread started by pthread_create.
template <class F>
void* executar(void* f) {
    (*static_cast<F*>(f))();
    return nullptr;
}

// The tiles of one band of rows: the pairs (i, j) with i in the band and j > i. Each tile
// computes its pairs along the rows of the band and then copies them, transposed, into the
// rows of its columns.
void preencher_faixa(const std::int32_t* xs, const std::int32_t* ys, std::int32_t n, double* base, std::int32_t faixa) {
    const auto largura = static_cast<std::size_t>(n) + 1;
    const auto linha = [&](std::int32_t i) { return base + static_cast<std::size_t>(i) * largura; };
    const std::int32_t i0 = 1 + faixa * lado_do_bloco;
    const std::int32_t i1 = std::min(n, i0 + lado_do_bloco - 1);
    for (std::int32_t i = i0; i <= i1; ++i) linha(i)[i] = 0.01;
    for (std::int32_t j0 = i0; j0 <= n; j0 += lado_do_bloco) {
        const std::int32_t j1 = std::min(n, j0 + lado_do_bloco - 1);
        for (std::int32_t i = i0; i <= i1; ++i) {
            const std::int32_t inicio = std::max(j0, i + 1);
            if (inicio > j1) break;
            distancias_ate(xs[i], ys[i], xs + inicio, ys + inicio, static_cast<std::size_t>(j1 - inicio + 1),
                           linha(i) + inicio);
        }
        for (std::int32_t j = j0; j <= j1; ++j) {
            double* destino = linha(j);
            const std::int32_t ultima = std::min(i1, j - 1);
            for (std::int32_t i = i0; i <= ultima; ++i) destino[i] = linha(i)[j];
        }
    }
}

}  // namespace

void preencher_distancias(const std::int32_t* xs, const std::int32_t* ys, std::int32_t n, double* base,
                          unsigned trabalhadores) {
    if (n <= 0) return;
    const std::int32_t faixas = (n + lado_do_bloco - 1) / lado_do_bloco;
    // The bands are handed out in order, the longest first, to whichever thread is free.
    std::atomic<std::int32_t> proxima{0};
    auto trabalhar = [&] {
        for (std::int32_t f = proxima.fetch_add(1, std::memory_order_relaxed); f < faixas;
             f = proxima.fetch_add(1, std::memory_order_relaxed)) {
            preencher_faixa(xs, ys, n, base, f);
        }
    };
    // The other threads get a stack of their own modest size, whatever the process's stack
    // limit makes the default (measured: 4 GiB per thread under `ulimit -s 4194304`).
    std::vector<pthread_t> outros;
    const unsigned extras =
        std::min<unsigned>(trabalhadores > 0 ? trabalhadores - 1 : 0, static_cast<unsigned>(faixas) - 1);
    pthread_attr_t atributos;
    if (extras > 0 && ::pthread_attr_init(&atributos) == 0) {
        if (::pthread_attr_setstacksize(&atributos, pilha_do_trabalhador) == 0) {
            try {
                outros.reserve(extras);
                for (unsigned k = 0; k < extras; ++k) {
                    pthread_t t{};
                    // Fewer threads when the system refuses one: the ones started and this
                    // one share the bands.
                    if (::pthread_create(&t, &atributos, &executar<decltype(trabalhar)>, &trabalhar) != 0) break;
                    outros.push_back(t);
                }
            } catch (const std::bad_alloc&) {}
        }
        ::pthread_attr_destroy(&atributos);
    }
    trabalhar();
    for (const pthread_t t : outros) ::pthread_join(t, nullptr);
}

rt::Bytes bytes_da_pilha_do_trabalhador() {
    static const rt::Bytes bytes = rt::Bytes{pilha_do_trabalhador} + static_cast<rt::Bytes>(::sysconf(_SC_PAGESIZE));
    return bytes;
}

unsigned trabalhadores_para(std::int32_t n) {
    const std::int64_t pares = std::int64_t{n} * (n - 1) / 2;
    const std::int64_t desejados = std::max<std::int64_t>(1, pares / pares_por_trabalhador);
    const unsigned nucleos = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<std::int64_t>(desejados, nucleos));
}

}  // namespace model
