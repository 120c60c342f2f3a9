// The pen and the brush the canvas draws with.
#pragma once

#include <QColor>

#include "ui/appearance.h"

namespace ui {

enum class EstiloCaneta { solido, nenhum };
// copia: the colour replaces the pixel; preto: every covered pixel becomes black;
// mescla: every covered pixel becomes the bitwise OR of the colour and the pixel.
enum class ModoCaneta { copia, preto, mescla };
enum class EstiloPincel { solido, nenhum };

struct Caneta {
    int largura = 1;  // pixels; 0 draws as 1
    QColor cor = cor_preta;
    EstiloCaneta estilo = EstiloCaneta::solido;
    ModoCaneta modo = ModoCaneta::copia;
};

struct Pincel {
    QColor cor = QColor(255, 255, 255);
    EstiloPincel estilo = EstiloPincel::solido;
};

}  // namespace ui
