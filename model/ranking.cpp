#include <utility>

#include "model/ranking_variantes.h"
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
    static constexpr std::int32_t largura = 2;
    static inline const double todos_os_bits = __builtin_bit_cast(double, ~0ull);
    static V carregar(const double* p) { return _mm_loadu_pd(p); }
    static void guardar(double* p, V a) { _mm_storeu_pd(p, a); }
    static void guardar_primeira(double* p, V a) { _mm_store_sd(p, a); }
    // [a1, a0]
    static V rodar(V a) { return _mm_shuffle_pd(a, a, 1); }
    static V com_primeira_de(V a, V b) { return _mm_move_sd(a, b); }
    static V repetir(double x) { return _mm_set1_pd(x); }
    static V com_primeira(V a, double x) { return _mm_move_sd(a, _mm_set_sd(x)); }
    static V menor(V a, V b) { return _mm_cmplt_pd(a, b); }
    static V minimo(V a, V b) { return _mm_min_pd(a, b); }
    static V maximo(V a, V b) { return _mm_max_pd(a, b); }
    static V escolher(V m, V a, V b) { return _mm_or_pd(_mm_and_pd(m, a), _mm_andnot_pd(m, b)); }
};

#include "model/ranking_corpo.h"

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
