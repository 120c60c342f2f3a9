// The AVX2 build of the test: this file alone is compiled for AVX2, and runs only on a
// processor that has it.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "runtime/extended_sum_variants.h"

namespace rt {

namespace {

// Four doubles a vector.
struct Avx2 {
    using V = __m256d;
    // Four lanes, so each batch of the body covers 256 steps (64 vectors) rather than the SSE2
    // build's 128.
    static constexpr std::size_t largura = 4;
    static V carregar(const double* p) { return _mm256_loadu_pd(p); }
    static V repetir(double x) { return _mm256_set1_pd(x); }
    static V soma(V a, V b) { return _mm256_add_pd(a, b); }
    static V diferenca(V a, V b) { return _mm256_sub_pd(a, b); }
    static V produto(V a, V b) { return _mm256_mul_pd(a, b); }
    static V minimo(V a, V b) { return _mm256_min_pd(a, b); }
    // The same lane mask as the SSE2 build: the 64-bit pattern is repeated into all four lanes and
    // reinterpreted as doubles.
    static V bits(V a, std::int64_t mascara) {
        return _mm256_and_pd(a, _mm256_castsi256_pd(_mm256_set1_epi64x(mascara)));
    }
    // Ordered predicates: a lane holding a NaN compares false, as the SSE2 comparisons do, so both
    // builds mark the same steps and give the same answers.
    static V maior_ou_igual(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_GE_OQ); }
    static V menor(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static V e(V a, V b) { return _mm256_and_pd(a, b); }
    static V ou(V a, V b) { return _mm256_or_pd(a, b); }
    static bool algum(V a) { return _mm256_movemask_pd(a) != 0; }
    // Minimum of the four lanes: the two 128-bit halves are folded into one, and then its two
    // lanes are folded as in the SSE2 build.
    static double menor_lane(V a) {
        const __m128d m = _mm_min_pd(_mm256_castpd256_pd128(a), _mm256_extractf128_pd(a, 1));
        return _mm_cvtsd_f64(_mm_min_pd(m, _mm_unpackhi_pd(m, m)));
    }
};

#include "runtime/extended_sum_body.h"

}  // namespace

namespace detalhe {

bool somas_em_duvida_avx2(const double* anteriores, const double* parcelas, const double* somas,
                          std::size_t quantidade) {
    return somas_em_duvida_com<Avx2>(anteriores, parcelas, somas, quantidade);
}

}  // namespace detalhe

}  // namespace rt
