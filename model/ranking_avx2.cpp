// The AVX2 build of the ranking's exchange pass: this file alone is compiled for AVX2, and
// runs only on a processor that has it.
#include <immintrin.h>

#include <cstdint>

#include "model/ranking_variants.h"

namespace model {

namespace {

// Four doubles a vector.
struct Avx2 {
    using V = __m256d;
    using M = __m256d;
    static constexpr std::int32_t largura = 4;
    static constexpr std::int32_t faixas = 12;
    static void guardar(double* p, V a) { _mm256_storeu_pd(p, a); }
    static V repetir(double x) { return _mm256_set1_pd(x); }
    static double ultima(V a) { return _mm256_cvtsd_f64(_mm256_permute4x64_pd(a, 0x93)); }
    // [p3, a0, a1, a2]
    static V deslocar(V a, V p) {
        return _mm256_blend_pd(_mm256_permute4x64_pd(a, 0x93), _mm256_permute4x64_pd(p, 0x93), 1);
    }
    static M menor(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static M mascara_de(std::int32_t j) {
        return _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_set1_epi64x(j), _mm256_setr_epi64x(0, 1, 2, 3)));
    }
    static V minimo(V a, V b) { return _mm256_min_pd(a, b); }
    static V maximo(V a, V b) { return _mm256_max_pd(a, b); }
    static V escolher(M m, V a, V b) { return _mm256_or_pd(_mm256_and_pd(m, a), _mm256_andnot_pd(m, b)); }
};

#include "model/ranking_body.h"

}  // namespace

namespace detalhe {

void ordenar_por_trocas_avx2(double* f, std::int32_t* r, std::int32_t t) { ordenar_com<Avx2>(f, r, t); }

}  // namespace detalhe

}  // namespace model
