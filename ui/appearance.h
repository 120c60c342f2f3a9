// The colours the window's drawing uses and the window's font.
#pragma once

#include <QColor>
#include <QFont>

namespace ui {

inline const QColor cor_preta(0, 0, 0);
inline const QColor cor_verde(0, 128, 0);
inline const QColor cor_vermelha(255, 0, 0);
inline const QColor cor_azul(0, 0, 255);
// The background of the length label: the desktop colour, which Qt has no role for;
// black, the desktop colour of current Windows, so the label reads as text on the map.
inline const QColor cor_da_area_de_trabalho(0, 0, 0);

// The window's font: the nearest sans-serif to the design's at `altura` pixels.
// DejaVu Sans Condensed: its widths at 11 pixels come within a few pixels of the design's
// label sizes, so every label stays inside the 641-pixel client width.
QFont fonte_da_janela(int altura = 11, bool negrito = false);

}  // namespace ui
