// The AVX2 build of the distances: this file alone is compiled for AVX2 and fused
// multiply-add (and without contracting other expressions into it), and runs only on a
// processor that has both.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "model/distances.h"
#include "model/distances_variants.h"

namespace model {

namespace {

#include "model/distances_body.h"

// Four doubles a vector; the residual by one fused multiply-add, exact because it is a
// double.
struct Avx2 {
    using V = __m256d;
    using M = __m256d;
    static constexpr std::size_t largura = 4;
    static V converter(const std::int32_t* p) {
        return _mm256_cvtepi32_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    }
    static V repetir(double x) { return _mm256_set1_pd(x); }
    static V soma(V a, V b) { return _mm256_add_pd(a, b); }
    static V diferenca(V a, V b) { return _mm256_sub_pd(a, b); }
    static V produto(V a, V b) { return _mm256_mul_pd(a, b); }
    static V raiz(V a) { return _mm256_sqrt_pd(a); }
    static V residuo(V r, V s) { return _mm256_fnmadd_pd(r, r, s); }
    static V bits(V a, std::uint64_t mascara) {
        return _mm256_and_pd(a, _mm256_castsi256_pd(_mm256_set1_epi64x(static_cast<std::int64_t>(mascara))));
    }
    static M maior_ou_igual(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); }
    static M menor(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static M igual(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_EQ_OQ); }
    static M ou(M a, M b) { return _mm256_or_pd(a, b); }
    static M e_nao(M a, M b) { return _mm256_andnot_pd(a, b); }
    static V escolher(M m, V a, V b) { return _mm256_blendv_pd(b, a, m); }
    static void guardar(double* p, V a) { _mm256_storeu_pd(p, a); }
    static unsigned mascara(M m) { return static_cast<unsigned>(_mm256_movemask_pd(m)); }
};

}  // namespace

namespace detalhe {

void distancias_ate_avx2(std::int32_t xi, std::int32_t yi, const std::int32_t* xs, const std::int32_t* ys,
                         std::size_t quantidade, double* saida) {
    distancias_ate_com<Avx2>(xi, yi, xs, ys, quantidade, saida);
}

}  // namespace detalhe

}  // namespace model
