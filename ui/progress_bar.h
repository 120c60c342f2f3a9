// The window's progress bar.
#pragma once

#include <QProgressBar>
#include <cstdint>

#include "model/window_interface.h"

namespace ui {

// A progress bar under the window's rule (`Progresso`: from 0 to a maximum, 100 at start;
// a negative maximum refused, positions held to the range). It shows no text.
class BarraDeProgresso : public QProgressBar {
    Q_OBJECT
public:
    explicit BarraDeProgresso(QWidget* pai);
    std::int32_t maximo() const { return regra_.maximo(); }
    void definir_maximo(std::int32_t maximo);
    std::int32_t posicao() const { return regra_.posicao(); }
    void definir_posicao(std::int32_t posicao);

private:
    void mostrar();
    Progresso regra_;
};

}  // namespace ui
