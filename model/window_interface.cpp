/*
 * Defines the main-window pointer and run flags, hands solvers the window or an error while none
 * is set, and applies the progress bar's clamping rule.
 */
#include "model/window_interface.h"

#include <algorithm>

#include "runtime/conversions.h"
#include "runtime/errors.h"

Tjanela* mainform = nullptr;
bool rodando = false;
bool cancelar = false;
bool exib_feromonio = false;

Tjanela& exigir_janela() {
    if (mainform == nullptr) throw rt::ErroOperacaoInvalida("A janela principal ainda não existe");
    return *mainform;
}

void Progresso::definir_maximo(std::int32_t maximo) {
    if (maximo < 0) {
        throw rt::ErroOperacaoInvalida("Valor fora do intervalo para o máximo da barra de progresso: " +
                                       rt::IntToStr(maximo));
    }
    maximo_ = maximo;
    // Example: maximum 100 and position 80, then a new maximum of 50, pulls the position down to
    // 50.
    posicao_ = std::min(posicao_, maximo_);
}

void Progresso::definir_posicao(std::int32_t posicao) { posicao_ = std::clamp(posicao, std::int32_t(0), maximo_); }
