/*
 * Builds the window's font by family name, with any sans-serif face as the fallback when that
 * family is missing, sized in pixels and optionally bold.
 */
#include "ui/appearance.h"

namespace ui {

QFont fonte_da_janela(int altura, bool negrito) {
    QFont fonte(QStringLiteral("DejaVu Sans Condensed"));
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPixelSize(altura);
    fonte.setBold(negrito);
    return fonte;
}

}  // namespace ui
