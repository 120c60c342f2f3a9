#include <utility>

#include "model/ranking_variants.h"
#include "runtime/processor.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace model {

#if defined(__SSE2__)
namespace {

// Two doubles a vector.
struct Sse2 {
    using V = __m128d;
    using M = __m128d;
    static constexpr std::int32_t largura = 2;
    static constexpr std::int32_t faixas = 16;
    static void guardar(double* p, V a) { _mm_storeu_pd(p, a); }
    static V repetir(double x) { return _mm_set1_pd(x); }
    static double ultima(V a) { return _mm_cvtsd_f64(_mm_unpackhi_pd(a, a)); }
    // [p1, a0]
    static V deslocar(V a, V p) { return _mm_shuffle_pd(p, a, 1); }
    static M menor(V a, V b) { return _mm_cmplt_pd(a, b); }
    static M mascara_de(std::int32_t j) {
        // Both halves of the lane equal: the whole 64 bits set, or none.
        const __m128i metades = _mm_cmpeq_epi32(_mm_set1_epi64x(j), _mm_set_epi64x(1, 0));
        return _mm_castsi128_pd(_mm_and_si128(metades, _mm_shuffle_epi32(metades, 0xb1)));
    }
    static V minimo(V a, V b) { return _mm_min_pd(a, b); }
    static V maximo(V a, V b) { return _mm_max_pd(a, b); }
    static V escolher(M m, V a, V b) { return _mm_or_pd(_mm_and_pd(m, a), _mm_andnot_pd(m, b)); }
};

#include "model/ranking_body.h"

}  // namespace
#endif

namespace detalhe {

void ordenar_por_trocas_simples(double* f, std::int32_t* r, std::int32_t t) {
    // Element i is held in a register while j runs; an exchange leaves the held value at j
    // and takes element j, as exchanging the two does.
    for (std::int32_t i = 1; i <= t; ++i) {
        double menor = f[i];
        std::int32_t individuo = r[i];
        for (std::int32_t j = i + 1; j <= t; ++j) {
            if (f[j] < menor) {
                std::swap(menor, f[j]);
                std::swap(individuo, r[j]);
            }
        }
        f[i] = menor;
        r[i] = individuo;
    }
}

void ordenar_por_trocas_sse2(double* f, std::int32_t* r, std::int32_t t) {
#if defined(__SSE2__)
    ordenar_com<Sse2>(f, r, t);
#else
    ordenar_por_trocas_simples(f, r, t);
#endif
}

void ordenar_por_trocas(double* f, std::int32_t* r, std::int32_t t) {
#if defined(TRILVANO_PLAIN_RANKING)
    ordenar_por_trocas_simples(f, r, t);
#else
    if (rt::avx2_disponivel()) {
        ordenar_por_trocas_avx2(f, r, t);
    } else {
        ordenar_por_trocas_sse2(f, r, t);
    }
#endif
}

}  // namespace detalhe

}  // namespace model
