// The builds of rt::somas_em_duvida for each instruction set; rt::somas_em_duvida calls
// the widest the processor runs. Exposed for the tests, which hold every build to the same
// answers.
#pragma once

#include <cstddef>

namespace rt::detalhe {

bool somas_em_duvida_sse2(const double* anteriores, const double* parcelas, const double* somas,
                          std::size_t quantidade);
// Only on a processor with AVX2 (rt::avx2_disponivel).
bool somas_em_duvida_avx2(const double* anteriores, const double* parcelas, const double* somas,
                          std::size_t quantidade);

}  // namespace rt::detalhe
