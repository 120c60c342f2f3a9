#include "runtime/random.h"

#include <chrono>
#include <deque>

namespace rt {

std::uint32_t RandSeed = 0;

namespace {

std::deque<long double> roteiro;
std::uint64_t contagem = 0;

inline std::uint32_t proximo_estado() {
    RandSeed = RandSeed * 134775813u + 1u;
    return RandSeed;
}

}  // namespace

void Randomize() {
    const auto agora = std::chrono::steady_clock::now().time_since_epoch();
    RandSeed = static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(agora).count());
}

long double Random() {
    ++contagem;
    if (!roteiro.empty()) {
        const long double v = roteiro.front();
        roteiro.pop_front();
        return v;
    }
    return static_cast<long double>(proximo_estado()) / 4294967296.0L;
}

std::int32_t Random(std::int32_t n) {
    ++contagem;
    if (!roteiro.empty()) {
        const long double v = roteiro.front();
        roteiro.pop_front();
        return static_cast<std::int32_t>(v);
    }
    const std::uint64_t estado = proximo_estado();
    return static_cast<std::int32_t>((static_cast<std::int64_t>(estado) * static_cast<std::int64_t>(n)) >> 32);
}

void roteirizar_sorteios(std::initializer_list<long double> valores) { roteiro.assign(valores.begin(), valores.end()); }

void roteirizar_sorteios(const std::vector<long double>& valores) { roteiro.assign(valores.begin(), valores.end()); }

std::size_t sorteios_roteirizados_restantes() { return roteiro.size(); }

std::uint64_t contagem_sorteios() { return contagem; }

void zerar_contagem_sorteios() { contagem = 0; }

}  // namespace rt
