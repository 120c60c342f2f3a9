// The cities, the best tour and its arrowheads on the map, and the tour's two texts.
//
// Drawing the same figures in black erases them from the black map, which is how the
// solvers move the picture from the old best tour to the new one without a repaint.

#include "ui/map_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "model/tours.h"
#include "runtime/conversions.h"
#include "ui/trilvano_main.h"

namespace {

// Whether city number `cidade` has coordinates in the set.
bool tem_coordenadas(const Tcidades& conjunto, std::int64_t cidade) {
    return cidade >= 0 && std::uint64_t(cidade) < conjunto.x.size() && std::uint64_t(cidade) < conjunto.y.size();
}

// Follows a tour on the canvas. A line joins two consecutive cities when both have
// coordinates; a city number the coordinate arrays do not hold (a tour from before the
// cities changed) breaks the chain, and the next city that has them starts afresh.
class Tracado {
public:
    Tracado(ui::Tela& tela, const Tcidades& conjunto) : tela_(tela), cidades_(conjunto) {}

    void comecar(std::int32_t cidade) {
        no_mapa_ = tem_coordenadas(cidades_, cidade);
        if (no_mapa_) tela_.mover_para(cidades_.x[std::size_t(cidade)], cidades_.y[std::size_t(cidade)]);
    }

    void seguir(std::int32_t cidade) {
        if (!tem_coordenadas(cidades_, cidade)) {
            no_mapa_ = false;
            return;
        }
        const std::int64_t x = cidades_.x[std::size_t(cidade)], y = cidades_.y[std::size_t(cidade)];
        if (no_mapa_) {
            tela_.linha_para(x, y);
        } else {
            tela_.mover_para(x, y);
        }
        no_mapa_ = true;
    }

private:
    ui::Tela& tela_;
    const Tcidades& cidades_;
    bool no_mapa_ = false;
};

// Pen width, then pen and brush in `cor` with mode copy to draw, or all black with mode
// black to erase. Pen and brush styles are left as they are.
void preparar(ui::Tela& tela, int largura, const QColor& cor, bool apagar) {
    tela.caneta.largura = largura;
    tela.caneta.cor = apagar ? ui::cor_preta : cor;
    tela.pincel.cor = apagar ? ui::cor_preta : cor;
    tela.caneta.modo = apagar ? ui::ModoCaneta::preto : ui::ModoCaneta::copia;
}

}  // namespace

void Tmainform::colocar_cidades(const Tcidades& cidades_dadas, bool apagar) {
    if (cidades_dadas.x.empty()) return;  // no city ever placed or loaded: no setting changes
    const ui::Superficie::Lote lote(*superficie());
    preparar(tela(), 1, ui::cor_verde, apagar);
    const std::int64_t ultima =
        std::min<std::int64_t>({cidades_dadas.numerodecidades, std::int64_t(cidades_dadas.x.size()) - 1,
                                std::int64_t(cidades_dadas.y.size()) - 1});
    for (std::int64_t i = 1; i <= ultima; ++i) {
        const std::int64_t x = cidades_dadas.x[std::size_t(i)], y = cidades_dadas.y[std::size_t(i)];
        desenho_do_mapa_->ponto_da_cidade(x, y);
    }
}

void Tmainform::tracar_rota(const Tindividuo& m, bool apagar) {
    // The dots, lines and arrowheads are shown together, at once, as the routine returns:
    // one repaint of their area instead of one with each of the two texts.
    const ui::Superficie::Lote lote(*superficie(), true);
    colocar_cidades(cidades, apagar);
    if (m.empty()) return;

    // The erase before each new best tour writes the texts that are already shown: only
    // the repaint is left to do then.
    const QString legenda =
        QString::fromUtf8("Menor Distância: ") + QString::fromStdString(rt::FloatToStr(melhorfitness));
    if (label_menor_distancia->texto() != legenda) label_menor_distancia->definir_texto(legenda);
    label_menor_distancia->repintar();

    ui::Tela& mapa = tela();
    preparar(mapa, 2, ui::cor_vermelha, apagar);
    mapa.caneta.estilo = ui::EstiloCaneta::solido;
    mapa.caneta.modo = ui::ModoCaneta::copia;

    // Positions 1..N of the tour, as far as the tour holds them; the closing edge leaves
    // from the last of those (position 0 when there are no cities).
    const std::int32_t n = std::max<std::int32_t>(0, cidades.numerodecidades);
    const std::int64_t ultima = std::min<std::int64_t>(n, std::int64_t(m.size()) - 1);
    const bool tem_primeira = m.size() > 1;

    Tracado tracado(mapa, cidades);
    std::string texto = "[ ";
    if (tem_primeira) {
        tracado.comecar(m[1]);
        texto += rt::IntToStr(m[1]) + " ";
    }
    for (std::int64_t k = 2; k <= ultima; ++k) {
        const std::size_t i = std::size_t(k);
        tracado.seguir(m[i]);
        texto += rt::IntToStr(m[i]) + " ";
        fazer_seta(cidades, m[i - 1], m[i]);
    }
    if (tem_primeira) {
        texto += rt::IntToStr(m[1]);
        tracado.seguir(m[1]);
        fazer_seta(cidades, m[std::size_t(ultima)], m[1]);
    }
    texto += "]";

    // Nothing to show when the field already holds this text with the cursor at its start
    // (as the erase before each new best tour finds it).
    const QString sequencia = QString::fromStdString(texto);
    if (edt_melhor->text() != sequencia || edt_melhor->cursorPosition() != 0 || edt_melhor->hasSelectedText()) {
        edt_melhor->setText(sequencia);
        edt_melhor->setCursorPosition(0);
        edt_melhor->repaint();
    }
}

std::optional<std::array<ui::Tela::Ponto, 3>> ponta_de_seta(std::int64_t x1, std::int64_t y1, std::int64_t x2,
                                                            std::int64_t y2) {
    // Each square of a difference of two Integers is exact in extended precision.
    const long double ddx = static_cast<long double>(x1 - x2), ddy = static_cast<long double>(y1 - y2);
    if (std::sqrt(ddx * ddx + ddy * ddy) < 10.0L) return std::nullopt;
    if (x1 == 0 || y1 == 0 || x2 == 0 || y2 == 0) return std::nullopt;

    // The edge's angle to the horizontal, 0 to a right angle, held as a Real.
    const double alpha = x1 == x2 ? 1.5707963
                                  : static_cast<double>(std::atan(std::fabs(static_cast<long double>(y2 - y1) /
                                                                            static_cast<long double>(x2 - x1))));
    const int dirx = x2 > x1 ? -1 : 1;
    const int diry = y2 < y1 ? -1 : 1;
    const long double cosseno = std::cos(static_cast<long double>(alpha));
    const long double seno = std::sin(static_cast<long double>(alpha));

    const std::int64_t xponta = x2 + rt::Round(cosseno * 5 * dirx);
    const std::int64_t yponta = y2 - rt::Round(seno * 5 * diry);
    const std::int64_t xbase = x2 + rt::Round(cosseno * 15 * dirx);
    const std::int64_t ybase = y2 - rt::Round(seno * 15 * diry);
    // Half the base, at right angles to the edge.
    std::int64_t dx = rt::Round(seno * 2);
    if (x2 > x1) dx = -dx;
    std::int64_t dy = rt::Round(cosseno * 2);
    if (y2 < y1) dy = -dy;
    return std::array<ui::Tela::Ponto, 3>{{{xponta, yponta}, {xbase - dx, ybase - dy}, {xbase + dx, ybase + dy}}};
}

namespace ui {

DesenhoDoMapa::DesenhoDoMapa(Tela& tela) : tela_(tela), pontas_(4096) {}

void DesenhoDoMapa::ponto_da_cidade(std::int64_t x, std::int64_t y) { tela_.elipse(x - 5, y - 5, x + 5, y + 5); }

void DesenhoDoMapa::ponta(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    const auto vertices = ponta_lembrada(x1, y1, x2, y2);
    if (vertices) tela_.poligono(vertices->data(), 3);
}

std::optional<std::array<Tela::Ponto, 3>> DesenhoDoMapa::ponta_lembrada(std::int64_t x1, std::int64_t y1,
                                                                        std::int64_t x2, std::int64_t y2) {
    const std::int64_t ddx = x2 - x1, ddy = y2 - y1;
    if (x1 == 0 || y1 == 0 || x2 == 0 || y2 == 0 || ddx <= -limite || ddx >= limite || ddy <= -limite ||
        ddy >= limite) {
        return ponta_de_seta(x1, y1, x2, y2);
    }
    Entrada& e = pontas_[std::size_t((ddx * 73856093) ^ (ddy * 19349663)) % pontas_.size()];
    if (e.ddx != ddx || e.ddy != ddy) {
        const auto vertices = ponta_de_seta(x1, y1, x2, y2);
        e.ddx = ddx;
        e.ddy = ddy;
        e.tem_ponta = vertices.has_value();
        if (vertices) {
            for (std::size_t k = 0; k < 3; ++k) e.relativos[k] = {(*vertices)[k].x - x2, (*vertices)[k].y - y2};
        }
    }
    if (!e.tem_ponta) return std::nullopt;
    std::array<Tela::Ponto, 3> vertices;
    for (std::size_t k = 0; k < 3; ++k) vertices[k] = {e.relativos[k].x + x2, e.relativos[k].y + y2};
    return vertices;
}

}  // namespace ui

void Tmainform::fazer_seta(const Tcidades& cidades_dadas, std::int32_t p1, std::int32_t p2) {
    if (!tem_coordenadas(cidades_dadas, p1) || !tem_coordenadas(cidades_dadas, p2)) return;
    desenho_do_mapa_->ponta(cidades_dadas.x[std::size_t(p1)], cidades_dadas.y[std::size_t(p1)],
                            cidades_dadas.x[std::size_t(p2)], cidades_dadas.y[std::size_t(p2)]);
}
