// The builds of model::distancias_ate for each instruction set; model::distancias_ate
// calls the widest the processor runs. Exposed for the tests, which hold every build to
// the extended computation.
#pragma once

#include <cstddef>
#include <cstdint>

namespace model::detalhe {

// One pair at a time, with no vector instructions.
void distancias_ate_simples(std::int32_t xi, std::int32_t yi, const std::int32_t* xs, const std::int32_t* ys,
                            std::size_t quantidade, double* saida);
// Two pairs a vector (the plain build where the compiler has no SSE2).
void distancias_ate_sse2(std::int32_t xi, std::int32_t yi, const std::int32_t* xs, const std::int32_t* ys,
                         std::size_t quantidade, double* saida);
// Four pairs a vector, with fused multiply-add; only on a processor with both
// (rt::avx2_e_fma_disponiveis).
void distancias_ate_avx2(std::int32_t xi, std::int32_t yi, const std::int32_t* xs, const std::int32_t* ys,
                         std::size_t quantidade, double* saida);

}  // namespace model::detalhe
