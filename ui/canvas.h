// The canvas: the program's own drawing into the surface's image.
#pragma once

#include <QPolygon>
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>

#include "ui/pen_and_brush.h"
#include "ui/rasterizer.h"

namespace ui {

class Superficie;

// Draws into the surface's image with the pen and brush it holds; neither is reset
// between drawings. No antialiasing. Lines and outlines use the pen; the inside of
// ellipses and polygons uses the brush. A pen wider than one pixel covers the pixels whose
// centres lie strictly within half its width of the line (round ends and, around a
// polygon, round joins). A clear pen draws no line and no outline (a filled figure then
// covers the same pixels as with a one-pixel outline in the brush's colour); a clear brush
// fills nothing.
//
// Coordinates are 64-bit: lines are clipped to the image (with a margin wider than any
// pen) before they are drawn, and a figure whose box lies outside the image is skipped,
// so any Integer coordinates are safe.
//
// A run of a tour draws the same few figures (a hundred dots, a hundred arrowheads) at
// every improvement. Each kind of small ellipse, and each small triangle with a wide pen,
// is painted once into a scratch image by the canvas's own drawing and kept as a mould,
// which is then copied: the same pixels wherever it lies wholly inside the image. The
// canvas keeps its moulds for its lifetime, at most 4096 triangles at a time.
class Tela {
public:
    explicit Tela(Superficie& superficie) : superficie_(superficie) {}
    Tela(const Tela&) = delete;
    Tela& operator=(const Tela&) = delete;

    Caneta caneta;
    Pincel pincel;

    void mover_para(std::int64_t x, std::int64_t y);
    // A line from the pen's position to (x, y); the position moves there.
    void linha_para(std::int64_t x, std::int64_t y);
    // The ellipse inscribed in the box from (x1, y1) to (x2, y2).
    void elipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    // A filled triangle (or any polygon) through the given vertices, in order.
    struct Ponto {
        std::int64_t x;
        std::int64_t y;
    };
    void poligono(const Ponto* vertices, int quantos);

    Ponto posicao() const { return posicao_; }

private:
    // An ellipse of the given box size as Qt paints it with the current pen and brush,
    // anchored at the box's top-left corner.
    const Molde& molde_de_elipse(int largura, int altura);
    // A small triangle with the current wide pen, anchored at its first vertex; nullptr
    // when the triangle or the pen is too large to keep.
    const Molde* molde_de_triangulo(const QPolygon& triangulo);

    Superficie& superficie_;
    Ponto posicao_{0, 0};
    // Keyed by box width and height, solid pen, solid brush and outline width.
    std::map<std::tuple<int, int, bool, bool, int>, Molde> moldes_de_elipse_;
    // Keyed by the two edges from the first vertex, the pen width and a solid brush.
    std::unordered_map<std::uint64_t, Molde> moldes_de_triangulo_;
};

}  // namespace ui
