// The AVX2 build of the ranking's exchange pass: this file alone is compiled for AVX2, and
// runs only on a processor that has it.
#include <immintrin.h>

#include <cstdint>

#include "model/ranking_variantes.h"

namespace model {

namespace {

// Four doubles a vector.
struct Avx2 {
    using V = __m256d;
    static constexpr std::int32_t largura = 4;
    static inline const double todos_os_bits = __builtin_bit_cast(double, ~0ull);
    static V carregar(const double* p) { return _mm256_loadu_pd(p); }
    static void guardar(double* p, V a) { _mm256_storeu_pd(p, a); }
    static void guardar_primeira(double* p, V a) { _mm_store_sd(p, _mm256_castpd256_pd128(a)); }
    // [a3, a0, a1, a2]
    static V rodar(V a) { return _mm256_permute4x64_pd(a, 0x93); }
    static V com_primeira_de(V a, V b) { return _mm256_blend_pd(a, b, 1); }
    static V repetir(double x) { return _mm256_set1_pd(x); }
    static V com_primeira(V a, double x) { return _mm256_blend_pd(a, _mm256_set1_pd(x), 1); }
    static V menor(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static V minimo(V a, V b) { return _mm256_min_pd(a, b); }
    static V maximo(V a, V b) { return _mm256_max_pd(a, b); }
    static V escolher(V m, V a, V b) { return _mm256_or_pd(_mm256_and_pd(m, a), _mm256_andnot_pd(m, b)); }
};

#include "model/ranking_corpo.h"

}  // namespace

namespace detalhe {

void ordenar_por_trocas_avx2(double* f, std::int32_t* r, std::int32_t t) { ordenar_com<Avx2>(f, r, t); }

}  // namespace detalhe

}  // namespace model
