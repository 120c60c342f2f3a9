// What the processor the program runs on offers beyond the instruction set it is built
// for, asked once; the vector code picks its widest build from it.
#pragma once

namespace rt {

// Whether the processor runs AVX2 instructions.
bool avx2_disponivel();
// Whether it runs AVX2 and the fused multiply-add instructions.
bool avx2_e_fma_disponiveis();

}  // namespace rt
