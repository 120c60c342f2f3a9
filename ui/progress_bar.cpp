#include "ui/progress_bar.h"

namespace ui {

BarraDeProgresso::BarraDeProgresso(QWidget* pai) : QProgressBar(pai) {
    setTextVisible(false);
    mostrar();
}

void BarraDeProgresso::definir_maximo(std::int32_t maximo) {
    regra_.definir_maximo(maximo);
    mostrar();
}

void BarraDeProgresso::definir_posicao(std::int32_t posicao) {
    regra_.definir_posicao(posicao);
    mostrar();
}

void BarraDeProgresso::mostrar() {
    // An empty range would make Qt's bar show a busy animation; 0 of 1 shows it empty.
    if (regra_.maximo() == 0) {
        setRange(0, 1);
        setValue(0);
    } else {
        setRange(0, regra_.maximo());
        setValue(regra_.posicao());
    }
}

}  // namespace ui
