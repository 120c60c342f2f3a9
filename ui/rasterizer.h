// Pixel routines the canvas draws with where Qt's own drawing is slow or would differ:
// clipping a segment, filling a polygon, wide lines with round ends, and moulds (a
// figure's pixels kept as runs and copied wherever it is drawn again).
//
// They write 32-bit pixels straight into the image (Format_RGB32 or ARGB32) and never
// touch a pixel outside it. No antialiasing.
#pragma once

#include <QImage>
#include <QLineF>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRectF>
#include <vector>

#include "ui/pen_and_brush.h"

namespace ui {

// Liang-Barsky: clips the segment to the rectangle; false when nothing of it is inside.
bool recortar(double& x0, double& y0, double& x1, double& y1, const QRectF& r);

// Fills the pixels whose centres lie inside the polygon (even-odd rule), row by row, in
// `cor` made opaque.
void preencher_poligono(QImage& imagem, const QPolygon& poligono, QRgb cor);

// A line of width 2r with round ends: every pixel whose centre lies strictly within r of
// the segment takes the colour (copy), becomes black (black) or has the colour ORed into
// it (merge). A zero-length line draws nothing. Returns the pixels touched (empty when
// none). The same pixels with or without the SSE2 instructions.
QRect rasterizar_linha(QImage& imagem, const QLineF& linha, double r, QRgb cor, ModoCaneta modo);

// A figure's pixels relative to an anchor point, as runs along the rows: those the brush
// fills and those the outline paints over them.
struct Molde {
    struct Trecho {
        int dy, x0, x1;  // row and columns from the anchor, x1 included
        bool contorno;   // painted by the outline; else by the fill
    };
    std::vector<Trecho> trechos;
    QRect alcance;  // the pixels the runs cover, from the anchor
};

// Reads a mould off a scratch image on which the fill is painted in `cor_do_pincel` and
// the outline in `cor_da_caneta`; `ancora` is the anchor's place in the scratch image.
Molde ler_molde(const QImage& rascunho, QPoint ancora, QRgb cor_do_pincel, QRgb cor_da_caneta);

// Copies the mould at `ancora` if it lies wholly inside the image; false, and nothing
// drawn, if it does not.
bool aplicar_molde(QImage& imagem, const Molde& molde, QPoint ancora, QRgb cor_do_pincel, QRgb cor_do_contorno);

}  // namespace ui
