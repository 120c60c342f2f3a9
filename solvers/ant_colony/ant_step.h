// The pieces of one roulette step, shared by the walk, the public step and the benchmarks.
#pragma once

#include <cstdint>
#include <vector>

namespace formigas {

// Sorts a[lo..hi] descending, applying every exchange to c[lo..hi] too, with exactly the
// exchanges of the recursive partition sort (pivot a[(lo + hi) div 2], scans stopping at
// equal values, an exchange also when both scans meet). No-op for hi <= lo.
void ordenar_decrescente(double* a, std::int32_t* c, std::int32_t lo, std::int32_t hi);

// The roulette over the sorted weights w[1..m] (m >= 1): fills soma[1..m] with the running
// sums (extended precision, rounded to double when stored), takes one real draw and
// returns the smallest k whose running sum exceeds draw x soma[m], or m when none does.
// Raises rt::ErroPontoFlutuante when finite weights add up beyond the double range.
std::int32_t escolher(const double* w, double* soma, std::int32_t m);

// Scratch buffers of a walk or a step: the weights, the candidate list and the running
// sums. Only their storage carries from one step or ant to the next; a run keeps one set
// for all its ants.
struct Rascunho {
    std::vector<double> pesos;
    std::vector<std::int32_t> cidades;
    std::vector<double> somas;

    // Grows the buffers to hold positions 0..m.
    void preparar(std::int32_t m);
};

}  // namespace formigas
