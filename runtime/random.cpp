/*
 * Keeps the generator's state and its script of draws, and implements seeding from the steady
 * clock, the scripted values the header's inline draws take while ha_roteiro is set, and a batch
 * of integer draws with rising bounds that matches Random(n) draw for draw.
 */
#include "runtime/random.h"

#include <chrono>
#include <deque>

namespace rt {

std::uint32_t RandSeed = 0;

namespace detalhe {

bool ha_roteiro = false;
std::uint64_t contagem = 0;

}  // namespace detalhe

namespace {

std::deque<long double> roteiro;

// Counts the draw and clears ha_roteiro on taking the last value, so the inline draws go back to
// the generator; it is reached only while that flag is set.
long double proximo_do_roteiro() {
    ++detalhe::contagem;
    const long double v = roteiro.front();
    roteiro.pop_front();
    detalhe::ha_roteiro = !roteiro.empty();
    return v;
}

}  // namespace

namespace detalhe {

long double real_do_roteiro() { return proximo_do_roteiro(); }

std::int32_t inteiro_do_roteiro() { return static_cast<std::int32_t>(proximo_do_roteiro()); }

}  // namespace detalhe

void Randomize() {
    const auto agora = std::chrono::steady_clock::now().time_since_epoch();
    RandSeed = static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(agora).count());
}

void sorteios_crescentes(std::int32_t primeiro, std::int32_t quantidade, std::int32_t* saida) {
    std::int32_t k = 0;
    // Scripted values go first; if the script ends mid-batch, the rest are counted at once and
    // generated.
    for (; k < quantidade && detalhe::ha_roteiro; ++k) saida[k] = Random(primeiro + k);
    if (k >= quantidade) return;
    detalhe::contagem += static_cast<std::uint64_t>(quantidade - k);
    // Two interleaved runs of the generator, each two steps at a time (state * a^2 +
    // a + 1), so that a draw waits only for the one two places before it.
    constexpr std::uint32_t a = 134775813u;
    constexpr std::uint32_t a2 = a * a;
    constexpr std::uint32_t c2 = a + 1u;
    std::uint32_t s = RandSeed;
    if (quantidade - k >= 2) {
        std::uint32_t par = s * a + 1u;      // the state of draw k
        std::uint32_t impar = par * a + 1u;  // and of draw k + 1
        // With quantidade 5 and no script, draws 0 to 3 come in two pairs and draw 4 from the
        // tail, which steps s from the state of draw 3.
        for (; k + 1 < quantidade; k += 2) {
            saida[k] = detalhe::escalar(par, primeiro + k);
            saida[k + 1] = detalhe::escalar(impar, primeiro + k + 1);
            s = impar;
            par = par * a2 + c2;
            impar = impar * a2 + c2;
        }
    }
    for (; k < quantidade; ++k) {
        s = s * a + 1u;
        saida[k] = detalhe::escalar(s, primeiro + k);
    }
    RandSeed = s;
}

void roteirizar_sorteios(std::initializer_list<long double> valores) {
    roteiro.assign(valores.begin(), valores.end());
    detalhe::ha_roteiro = !roteiro.empty();
}

void roteirizar_sorteios(const std::vector<long double>& valores) {
    roteiro.assign(valores.begin(), valores.end());
    detalhe::ha_roteiro = !roteiro.empty();
}

std::size_t sorteios_roteirizados_restantes() { return roteiro.size(); }

std::uint64_t contagem_sorteios() { return detalhe::contagem; }

void zerar_contagem_sorteios() { detalhe::contagem = 0; }

}  // namespace rt
