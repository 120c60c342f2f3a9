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

namespace detalhe {

// Whether scripted draws are waiting, and the draws taken (see contagem_sorteios).
extern bool ha_roteiro;
extern std::uint64_t contagem;
// The next scripted draw, as Random() and Random(n) return it.
long double real_do_roteiro();
std::int32_t inteiro_do_roteiro();

inline std::uint32_t proximo_estado() {
    RandSeed = RandSeed * 134775813u + 1u;
    return RandSeed;
}

// (state * n) >> 32 in 64 bits.
inline std::int32_t escalar(std::uint32_t estado, std::int32_t n) {
    return static_cast<std::int32_t>((static_cast<std::int64_t>(estado) * static_cast<std::int64_t>(n)) >> 32);
}

}  // namespace detalhe

// A Real in [0, 1): the new state / 2^32 (exact in extended and in double precision).
inline long double Random() {
    if (detalhe::ha_roteiro) return detalhe::real_do_roteiro();
    ++detalhe::contagem;
    return static_cast<long double>(detalhe::proximo_estado()) / 4294967296.0L;
}

// An Integer in 0..n-1: (new state * n) >> 32 computed in 64 bits, so a bound of 0 or 1
// yields 0 and still advances the state.
inline std::int32_t Random(std::int32_t n) {
    if (detalhe::ha_roteiro) return detalhe::inteiro_do_roteiro();
    ++detalhe::contagem;
    return detalhe::escalar(detalhe::proximo_estado(), n);
}

// Trunc(Random() * n + 1) for 0 <= n, taking the draw as Random() does. For a real draw
// the product and the sum are exact in extended precision, so it is ((state * n) >> 32) + 1
// in integers; a scripted value v gives Trunc(v * n + 1) computed in extended precision.
inline std::int64_t Random_truncado(std::int32_t n) {
    if (detalhe::ha_roteiro) {
        return static_cast<std::int64_t>(detalhe::real_do_roteiro() * static_cast<long double>(n) + 1.0L);
    }
    ++detalhe::contagem;
    return ((static_cast<std::int64_t>(detalhe::proximo_estado()) * static_cast<std::int64_t>(n)) >> 32) + 1;
}

// `quantidade` integer draws with the bounds primeiro, primeiro + 1, ...: saida[k] is
// Random(primeiro + k), drawn in that order. A count of 0 or less draws nothing.
void sorteios_crescentes(std::int32_t primeiro, std::int32_t quantidade, std::int32_t* saida);

// Scripted draws: replaces the script with the given values (an empty list ends it).
void roteirizar_sorteios(std::initializer_list<long double> valores);
void roteirizar_sorteios(const std::vector<long double>& valores);
// How many scripted values are still waiting.
std::size_t sorteios_roteirizados_restantes();
// Draws taken since the program started or since the last zerar_contagem_sorteios.
std::uint64_t contagem_sorteios();
void zerar_contagem_sorteios();

}  // namespace rt
