#include "runtime/processor.h"

namespace rt {

bool avx2_disponivel() {
    static const bool disponivel = __builtin_cpu_supports("avx2");
    return disponivel;
}

}  // namespace rt
