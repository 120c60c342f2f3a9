// The stoppers of one partition of the step's sort: the positions where the left scan stops
// (the value is not above the pivot) and where the right scan stops (not below it). A NaN
// stops both, as it compares false with the pivot.
#pragma once

#include <cstdint>

namespace formigas::detalhe {

struct Paradas {
    std::int32_t esquerda;  // positions written to esq, in increasing order
    std::int32_t direita;   // positions written to dir, in decreasing order
};

// Fills esq with the positions p of lo..hi where !(a[p] > pivo), increasing, and dir with
// those where !(a[p] < pivo), decreasing; each holds hi - lo + 1 entries. Entries past the
// counts are scratch.
Paradas paradas_simples(const double* a, std::int32_t lo, std::int32_t hi, double pivo, std::int32_t* esq,
                        std::int32_t* dir);
// The same with AVX2, four values a step; only on a processor that has it.
Paradas paradas_avx2(const double* a, std::int32_t lo, std::int32_t hi, double pivo, std::int32_t* esq,
                     std::int32_t* dir);

}  // namespace formigas::detalhe
