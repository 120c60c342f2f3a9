// The program's one pseudo-random generator: a 32-bit linear congruential generator,
// state := state * 134775813 + 1 (mod 2^32). Every draw advances the state by one step,
// a draw with bound 0 or 1 included.
//
// For tests and benchmarks the generator can be seeded, and it can be handed a script of
// draws: while the script holds values, each draw takes the next one instead of stepping
// the state (a real draw returns it as it stands, an integer draw returns it truncated),
// so a worked example (given draws in, exact results out) becomes a test. Every draw,
// scripted or not, is counted.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace rt {

// The generator's state; the seed is written here.
extern std::uint32_t RandSeed;

// Seeds the generator from the low 32 bits of a high-resolution clock.
void Randomize();

// A Real in [0, 1): the new state / 2^32 (exact in extended and in double precision).
long double Random();

// An Integer in 0..n-1: (new state * n) >> 32 computed in 64 bits, so a bound of 0 or 1
// yields 0 and still advances the state.
std::int32_t Random(std::int32_t n);

// Scripted draws: replaces the script with the given values (an empty list ends it).
void roteirizar_sorteios(std::initializer_list<long double> valores);
void roteirizar_sorteios(const std::vector<long double>& valores);
// How many scripted values are still waiting.
std::size_t sorteios_roteirizados_restantes();
// Draws taken since the program started or since the last zerar_contagem_sorteios.
std::uint64_t contagem_sorteios();
void zerar_contagem_sorteios();

}  // namespace rt
