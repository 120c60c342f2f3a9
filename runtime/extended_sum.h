// The sum of two Reals as the program evaluates it: the exact sum rounded to the 64-bit
// significand of extended precision, then rounded to a double where it is stored (both
// roundings to nearest, ties to even). Running sums are added in double, which is far
// quicker, and an exact test over the stored sums says whether any step can differ, so
// that only such a chain is summed again in extended precision.
#pragma once

#include <cstddef>

namespace rt {

// a + b in extended precision, stored as a double. An infinite result of finite a and b
// is returned as infinity (a caller that traps overflow tests for it).
inline double soma_estendida(double a, double b) {
    return static_cast<double>(static_cast<long double>(a) + static_cast<long double>(b));
}

// For a chain of double sums somas[k] = anteriores[k] + parcelas[k], k = 0..quantidade-1,
// each the plain double sum of its two terms and the first term of the next step
// (anteriores[k + 1] = somas[k]): false when soma_estendida(anteriores[k], parcelas[k])
// equals somas[k] for every k; true when it differs for some k, and also for some chains
// where it cannot differ. A chain of non-negative terms whose sums lie in [2^-960, 2^1021)
// answers true only when some step's extended sum is a tie between two doubles that its
// exact sum is not; a chain with a negative term, a NaN or a sum outside that range
// answers true. quantidade 0 gives false.
bool somas_em_duvida(const double* anteriores, const double* parcelas, const double* somas, std::size_t quantidade);

// For such a chain with non-negative terms: true when 2^11 times its smallest term (the
// first term of its first step included) reaches its last sum, and then no step can differ
// and somas_em_duvida need not be asked. (The sum at a step that can differ exceeds 2^11
// times the smaller of its terms.)
inline bool sem_candidatos(double menor_termo, double ultima_soma) { return menor_termo * 0x1p11 >= ultima_soma; }

}  // namespace rt
