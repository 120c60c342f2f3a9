/*
 * Asks the processor once for AVX2 and for FMA, keeping each answer in a function-local static;
 * other architectures always answer false.
 */
#include "runtime/processor.h"

namespace rt {

bool avx2_disponivel() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool disponivel = __builtin_cpu_supports("avx2");
    return disponivel;
#else
    return false;
#endif
}

bool avx2_e_fma_disponiveis() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool disponiveis = avx2_disponivel() && __builtin_cpu_supports("fma");
    return disponiveis;
#else
    return false;
#endif
}

}  // namespace rt
