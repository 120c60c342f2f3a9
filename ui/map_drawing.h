// The figures of the map: a city's dot and a tour edge's arrowhead, and the arrowhead's
// geometry.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/canvas.h"

// The vertices fazer_seta fills for the edge from (x1, y1) to (x2, y2): the tip, then the
// two corners of the base. Nothing for an edge shorter than 10 pixels or with a 0 among
// the four coordinates.
std::optional<std::array<ui::Tela::Ponto, 3>> ponta_de_seta(std::int64_t x1, std::int64_t y1, std::int64_t x2,
                                                            std::int64_t y2);

namespace ui {

// Draws the map's figures on a canvas with its pen and brush as they are.
//
// ponta_de_seta depends on the two cities only through the edge's differences, but for
// its test of a zero coordinate. A run redraws the same edges at every improvement, and
// the arrowhead's trigonometry in extended precision is the dearest part of drawing it, so
// the vertices are kept, relative to the target city, per difference in a table of 4096
// entries (an entry is replaced when another difference falls on its place). The table
// lives as long as this object and gives the vertices ponta_de_seta gives.
class DesenhoDoMapa {
public:
    explicit DesenhoDoMapa(Tela& tela);

    // The 10-pixel dot of a city at (x, y): the ellipse in the box from (x - 5, y - 5) to
    // (x + 5, y + 5).
    void ponto_da_cidade(std::int64_t x, std::int64_t y);
    // The filled arrowhead of ponta_de_seta on the edge from (x1, y1) to (x2, y2); nothing
    // where ponta_de_seta gives none.
    void ponta(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);

private:
    std::optional<std::array<Tela::Ponto, 3>> ponta_lembrada(std::int64_t x1, std::int64_t y1, std::int64_t x2,
                                                             std::int64_t y2);

    static constexpr std::int64_t limite = std::int64_t(1) << 20;  // differences kept: below it in size
    struct Entrada {
        std::int64_t ddx = limite, ddy = limite;  // no difference yet
        bool tem_ponta = false;
        std::array<Tela::Ponto, 3> relativos{};
    };
    Tela& tela_;
    std::vector<Entrada> pontas_;
};

}  // namespace ui
