#include "ui/tictoc.h"

namespace {

tictoc::Relogio relogio_atual = nullptr;
std::chrono::steady_clock::time_point tempo{};  // the start time of the last tic

std::chrono::steady_clock::time_point agora() {
    return relogio_atual != nullptr ? relogio_atual() : std::chrono::steady_clock::now();
}

}  // namespace

void tic() { tempo = agora(); }

long double number_toc() { return std::chrono::duration<long double>(agora() - tempo).count(); }

namespace tictoc {

void usar_relogio(Relogio relogio) { relogio_atual = relogio; }

}  // namespace tictoc
