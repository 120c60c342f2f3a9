/*
 * Supplies the SSE2 vector operations that the shared body of the exact test needs, builds the
 * test over them, and picks between this build and the AVX2 one on each call to somas_em_duvida.
 * Sse2 holds two doubles per vector, and each static member maps one operation of the body onto
 * one SSE2 intrinsic, so the body compiles here unchanged.
 */
#include "runtime/extended_sum.h"

#include <emmintrin.h>

#include <cstdint>

#include "runtime/extended_sum_variants.h"
#include "runtime/processor.h"

namespace rt {

namespace {

// Two doubles a vector.
struct Sse2 {
    using V = __m128d;
    static constexpr std::size_t largura = 2;
    static V carregar(const double* p) { return _mm_loadu_pd(p); }
    static V repetir(double x) { return _mm_set1_pd(x); }
    static V soma(V a, V b) { return _mm_add_pd(a, b); }
    static V diferenca(V a, V b) { return _mm_sub_pd(a, b); }
    static V produto(V a, V b) { return _mm_mul_pd(a, b); }
    static V minimo(V a, V b) { return _mm_min_pd(a, b); }
    // Keeps only the bits of each lane that are set in `mascara`: the body passes the exponent
    // mask to get 2^E from a sum, and the mask without the sign bit to get |e|.
    static V bits(V a, std::int64_t mascara) { return _mm_and_pd(a, _mm_castsi128_pd(_mm_set1_epi64x(mascara))); }
    static V maior_ou_igual(V a, V b) { return _mm_cmpge_pd(a, b); }
    static V menor(V a, V b) { return _mm_cmplt_pd(a, b); }
    static V e(V a, V b) { return _mm_and_pd(a, b); }
    static V ou(V a, V b) { return _mm_or_pd(a, b); }
    static bool algum(V a) { return _mm_movemask_pd(a) != 0; }
    // Smallest of the two lanes: the high lane is copied beside itself, and the low lane of their
    // minimum is read.
    static double menor_lane(V a) { return _mm_cvtsd_f64(_mm_min_pd(a, _mm_unpackhi_pd(a, a))); }
};

#include "runtime/extended_sum_body.h"

}  // namespace

namespace detalhe {

bool somas_em_duvida_sse2(const double* anteriores, const double* parcelas, const double* somas,
                          std::size_t quantidade) {
    return somas_em_duvida_com<Sse2>(anteriores, parcelas, somas, quantidade);
}

}  // namespace detalhe

bool somas_em_duvida(const double* anteriores, const double* parcelas, const double* somas, std::size_t quantidade) {
    // The processor is asked on every call, and the AVX2 build runs only when it answers yes,
    // because its file is compiled for instructions an older processor lacks.
    return avx2_disponivel() ? detalhe::somas_em_duvida_avx2(anteriores, parcelas, somas, quantidade)
                             : detalhe::somas_em_duvida_sse2(anteriores, parcelas, somas, quantidade);
}

}  // namespace rt
