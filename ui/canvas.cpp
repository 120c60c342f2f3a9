/*
 * Draws lines, ellipses and polygons into the surface's image with the Tela's current pen and
 * brush, then passes the touched rectangle to the surface's mostrar_desenho. One-pixel lines and
 * figures with a thin or clear pen go through QPainter. Wide lines and wide polygon outlines are
 * clipped with recortar to the image grown by margem_de_recorte and then handed to
 * rasterizar_linha. Small ellipses, and small triangles with a wide pen, are first painted in
 * scratch colours, read back into a Molde kept in the Tela's maps, and then copied with
 * aplicar_molde; any figure that has no mould, or whose mould would leave the image, is drawn
 * directly instead.
 */
#include "ui/canvas.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "ui/surface.h"

namespace ui {

namespace {

// Lines are clipped to the image grown by this margin, wider than any pen's half-width,
// so a clipped end never shows its cap.
constexpr double margem_de_recorte = 64.0;

// Black mode replaces any colour with cor_preta; the other modes keep it.
QColor cor_efetiva(const QColor& cor, ModoCaneta modo) { return modo == ModoCaneta::preto ? cor_preta : cor; }

void aplicar_modo(QPainter& pintor, ModoCaneta modo) {
    // Merge ORs the source bits into the pixels, and every other mode overwrites them, so alpha
    // blending never applies.
    pintor.setCompositionMode(modo == ModoCaneta::mescla ? QPainter::RasterOp_SourceOrDestination
                                                         : QPainter::CompositionMode_Source);
}

QPen pena_de(const Caneta& caneta) {
    // A width of zero or less still gives a one-pixel pen.
    return QPen(cor_efetiva(caneta.cor, caneta.modo), std::max(1, caneta.largura), Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin);
}

// The pen and brush a filled figure is drawn with. A clear pen outlines the figure with
// a one-pixel pen in the brush's colour, so it covers what a one-pixel outline would;
// every pen mode gives the same pixels when one pixel is covered twice.
bool preparar_figura(QPainter& pintor, const Caneta& caneta, const Pincel& pincel) {
    const bool com_pincel = pincel.estilo == EstiloPincel::solido;
    const bool com_caneta = caneta.estilo == EstiloCaneta::solido;
    // With nothing to paint, callers return without reporting any area.
    if (!com_pincel && !com_caneta) return false;
    aplicar_modo(pintor, caneta.modo);
    if (com_caneta) {
        pintor.setPen(pena_de(caneta));
    } else {
        // The brush colour also goes through cor_efetiva, so black mode outlines in black.
        pintor.setPen(QPen(cor_efetiva(pincel.cor, caneta.modo), 1));
    }
    pintor.setBrush(com_pincel ? QBrush(cor_efetiva(pincel.cor, caneta.modo)) : QBrush(Qt::NoBrush));
    return true;
}

// The scratch colours: the fill, the outline, and the background no figure paints.
constexpr QRgb cor_de_rascunho_pincel = 0xff0000ffu, cor_de_rascunho_caneta = 0xffff0000u,
               cor_de_rascunho_fundo = 0xff000000u;

// Figures up to this size are copied from a mould.
constexpr int maior_molde = 64;

// Accepts only values within ±2^24, so the casts to int and later differences or adjustments by
// folga cannot overflow.
bool cabe_em_int(std::int64_t v) { return v >= -(std::int64_t(1) << 24) && v <= (std::int64_t(1) << 24); }

// A polygon with a solid pen wider than one pixel: the inside with the brush, then the
// outline as wide lines with round ends, which together cover what a wide pen with round
// joins covers.
void poligono_largo(QImage& imagem, const QPolygon& poligono, const Caneta& caneta, const Pincel& pincel) {
    if (pincel.estilo == EstiloPincel::solido) {
        // Merge needs the brush ORed into the pixels, which QPainter's raster op does;
        // preencher_poligono writes the colour as given.
        if (caneta.modo == ModoCaneta::mescla) {
            QPainter pintor(&imagem);
            aplicar_modo(pintor, caneta.modo);
            pintor.setPen(Qt::NoPen);
            pintor.setBrush(pincel.cor);
            pintor.drawPolygon(poligono, Qt::OddEvenFill);
        } else {
            // Every pixel the outline does not cover lies clearly inside or outside, so a
            // plain test of the pixel centres gives the same picture as Qt's fill.
            preencher_poligono(imagem, poligono, cor_efetiva(pincel.cor, caneta.modo).rgb());
        }
    }
    const QRectF area =
        QRectF(imagem.rect()).adjusted(-margem_de_recorte, -margem_de_recorte, margem_de_recorte, margem_de_recorte);
    const int n = int(poligono.size());
    for (int k = 0; k < n; ++k) {
        const QPoint& a = poligono[k];
        // The modulo makes the last edge close back to vertex 0; with one vertex, a and b coincide
        // and the edge has zero length.
        const QPoint& b = poligono[(k + 1) % n];
        double x0 = a.x(), y0 = a.y(), x1 = b.x(), y1 = b.y();
        if (!recortar(x0, y0, x1, y1, area)) continue;
        // The radius is half the width, so a width of 5 gives r = 2.5; the mode argument, not
        // cor_efetiva, decides black here.
        rasterizar_linha(imagem, QLineF(x0, y0, x1, y1), caneta.largura / 2.0, caneta.cor.rgb(), caneta.modo);
    }
}

}  // namespace

void Tela::mover_para(std::int64_t x, std::int64_t y) { posicao_ = {x, y}; }

void Tela::linha_para(std::int64_t x, std::int64_t y) {
    const Ponto de = posicao_;
    // The position moves before the clear-pen return, so the next line starts from (x, y) even
    // when this one draws nothing.
    posicao_ = {x, y};
    if (caneta.estilo == EstiloCaneta::nenhum) return;
    QImage& imagem = superficie_.imagem();
    const QRectF area =
        QRectF(imagem.rect()).adjusted(-margem_de_recorte, -margem_de_recorte, margem_de_recorte, margem_de_recorte);
    // Wide pens bypass QPainter, and the rectangle rasterizar_linha returns is reported as it is.
    if (caneta.largura > 1) {
        double x0 = double(de.x), y0 = double(de.y), x1 = double(x), y1 = double(y);
        // When the segment misses the grown image entirely, nothing is drawn, but the position has
        // already moved.
        if (!recortar(x0, y0, x1, y1, area)) return;
        superficie_.mostrar_desenho(
            rasterizar_linha(imagem, QLineF(x0, y0, x1, y1), caneta.largura / 2.0, caneta.cor.rgb(), caneta.modo));
        return;
    }
    QPainter pintor(&imagem);
    aplicar_modo(pintor, caneta.modo);
    pintor.setPen(pena_de(caneta));
    QRect tocado;
    // Both ends lie within the image plus 64 pixels, so the int casts are exact and QPainter gets
    // integer ends.
    if (area.contains(QPointF(de.x, de.y)) && area.contains(QPointF(x, y))) {
        const QLine linha(int(de.x), int(de.y), int(x), int(y));
        pintor.drawLine(linha);
        tocado = QRect(linha.p1(), linha.p2()).normalized();
    } else {
        double x0 = double(de.x), y0 = double(de.y), x1 = double(x), y1 = double(y);
        if (!recortar(x0, y0, x1, y1, area)) return;
        const QLineF linha(x0, y0, x1, y1);
        pintor.drawLine(linha);
        // Clipped ends are fractional; toAlignedRect rounds the box outward.
        tocado = QRectF(linha.p1(), linha.p2()).normalized().toAlignedRect();
    }
    // Example: a one-pixel line from (10,10) to (20,10) touches (10,10)-(20,10), which is reported
    // as (8,8)-(22,12).
    const int folga = std::max(1, caneta.largura) + 1;
    superficie_.mostrar_desenho(tocado.adjusted(-folga, -folga, folga, folga));
}

void Tela::elipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    QImage& imagem = superficie_.imagem();
    const std::int64_t esquerda = std::min(x1, x2), direita = std::max(x1, x2);
    const std::int64_t topo = std::min(y1, y2), base = std::max(y1, y2);
    const std::int64_t folga = std::max(1, caneta.largura) + 1;
    // Tested in 64 bits before any narrowing: the box plus folga lies wholly left of or above the
    // image, starts past its right or bottom edge, or cannot be cast to int.
    if (direita + folga < 0 || base + folga < 0 || esquerda - folga > imagem.width() ||
        topo - folga > imagem.height() || !cabe_em_int(esquerda) || !cabe_em_int(direita) || !cabe_em_int(topo) ||
        !cabe_em_int(base)) {
        return;  // wholly outside the image
    }
    // Width and height are the corner differences, so the corners (10,10) and (20,16) give a box
    // 10 wide and 6 high.
    const QRect caixa(int(esquerda), int(topo), int(direita - esquerda), int(base - topo));
    // Moulds write colours directly, so merge mode always paints through QPainter.
    if (caneta.modo != ModoCaneta::mescla && caixa.width() <= maior_molde && caixa.height() <= maior_molde &&
        imagem.rect().contains(caixa)) {
        const Molde& molde = molde_de_elipse(caixa.width(), caixa.height());
        const QRgb cor_do_pincel = cor_efetiva(pincel.cor, caneta.modo).rgb();
        // A clear pen outlines in the brush's colour, as preparar_figura does.
        const QRgb cor_do_contorno =
            cor_efetiva(caneta.estilo == EstiloCaneta::solido ? caneta.cor : pincel.cor, caneta.modo).rgb();
        // The outline can still reach past the image even when the box does not; aplicar_molde
        // then refuses, and the ellipse is painted directly.
        if (aplicar_molde(imagem, molde, caixa.topLeft(), cor_do_pincel, cor_do_contorno)) {
            superficie_.mostrar_desenho(caixa.adjusted(-int(folga), -int(folga), int(folga), int(folga)));
            return;
        }
    }
    QPainter pintor(&imagem);
    if (!preparar_figura(pintor, caneta, pincel)) return;
    pintor.drawEllipse(caixa);
    superficie_.mostrar_desenho(caixa.adjusted(-int(folga), -int(folga), int(folga), int(folga)));
}

void Tela::poligono(const Ponto* vertices, int quantos) {
    if (quantos <= 0) return;
    QImage& imagem = superficie_.imagem();
    QPolygon poligono;
    poligono.reserve(quantos);
    for (int k = 0; k < quantos; ++k) {
        // One out-of-range vertex drops the whole polygon.
        if (!cabe_em_int(vertices[k].x) || !cabe_em_int(vertices[k].y)) return;  // far outside the image
        poligono.append(QPoint(int(vertices[k].x), int(vertices[k].y)));
    }
    const int folga = std::max(1, caneta.largura) + 1;
    const QRect caixa = poligono.boundingRect().adjusted(-folga, -folga, folga, folga);
    if (!caixa.intersects(imagem.rect())) return;
    if (caneta.estilo == EstiloCaneta::solido && caneta.largura > 1) {
        if (quantos == 3 && caneta.modo != ModoCaneta::mescla) {
            // nullptr means the triangle or the pen is too large, so the fallback below draws it.
            if (const Molde* molde = molde_de_triangulo(poligono)) {
                // The mould was read relative to the first vertex, so that vertex is the anchor.
                if (aplicar_molde(imagem, *molde, poligono[0], cor_efetiva(pincel.cor, caneta.modo).rgb(),
                                  cor_efetiva(caneta.cor, caneta.modo).rgb())) {
                    superficie_.mostrar_desenho(caixa);
                    return;
                }
            }
        }
        poligono_largo(imagem, poligono, caneta, pincel);
        superficie_.mostrar_desenho(caixa);
        return;
    }
    QPainter pintor(&imagem);
    if (!preparar_figura(pintor, caneta, pincel)) return;
    // Thin or clear pen: QPainter with the even-odd rule, as poligono_largo uses for its merge
    // fill.
    pintor.drawPolygon(poligono, Qt::OddEvenFill);
    superficie_.mostrar_desenho(caixa);
}

const Molde& Tela::molde_de_elipse(int largura, int altura) {
    const bool com_caneta = caneta.estilo == EstiloCaneta::solido;
    const bool com_pincel = pincel.estilo == EstiloPincel::solido;
    // Colours and mode are left out of the key: the mould records only which pixels the fill
    // covers and which the outline covers, and the colours come at copy time.
    const int espessura = com_caneta ? std::max(1, caneta.largura) : 1;
    const auto chave = std::make_tuple(largura, altura, com_caneta, com_pincel, espessura);
    const auto achado = moldes_de_elipse_.find(chave);
    if (achado != moldes_de_elipse_.end()) return achado->second;

    // The margin leaves room for the outline beyond the box and the extra column and row that
    // drawEllipse may reach; width 10 with pen 3 gives margem 5 and a scratch image 21 wide.
    const int margem = espessura + 2;
    QImage rascunho(largura + 2 * margem + 1, altura + 2 * margem + 1, QImage::Format_RGB32);
    rascunho.fill(cor_de_rascunho_fundo);
    {
        Caneta c = caneta;
        c.cor = QColor::fromRgb(cor_de_rascunho_caneta);
        // Copy mode makes the scratch colours land exactly, neither forced to black nor ORed.
        c.modo = ModoCaneta::copia;
        Pincel b = pincel;
        b.cor = QColor::fromRgb(cor_de_rascunho_pincel);
        QPainter pintor(&rascunho);
        if (preparar_figura(pintor, c, b)) pintor.drawEllipse(QRect(margem, margem, largura, altura));
    }
    // std::map nodes never move, so the returned reference stays valid for the Tela's lifetime.
    return moldes_de_elipse_
        .emplace(chave, ler_molde(rascunho, QPoint(margem, margem), cor_de_rascunho_pincel, cor_de_rascunho_caneta))
        .first->second;
}

// The triangle as poligono_largo draws it. The arrowheads of a tour come in a few hundred
// shapes at the most.
const Molde* Tela::molde_de_triangulo(const QPolygon& triangulo) {
    // The key uses edge vectors from the first vertex, so one mould serves the same triangle at
    // any position.
    const QPoint d1 = triangulo[1] - triangulo[0], d2 = triangulo[2] - triangulo[0];
    auto pequeno = [](int v) { return v >= -maior_molde && v <= maior_molde; };
    // Edges within ±64 fit in a signed byte, and a width of at most 16 fits the key's fifth byte.
    if (!pequeno(d1.x()) || !pequeno(d1.y()) || !pequeno(d2.x()) || !pequeno(d2.y()) || caneta.largura > 16) {
        return nullptr;
    }
    // Keeps the two's-complement low byte, so -3 becomes 0xFD.
    auto byte = [](int v) { return std::uint64_t(std::uint8_t(std::int8_t(v))); };
    // Example: d1 = (4,-2), d2 = (-1,5), width 3, solid brush gives 0x04 | 0xFE<<8 | 0xFF<<16 |
    // 0x05<<24 | 3<<32 | 1<<40.
    const std::uint64_t chave = byte(d1.x()) | byte(d1.y()) << 8 | byte(d2.x()) << 16 | byte(d2.y()) << 24 |
                                std::uint64_t(caneta.largura) << 32 |
                                std::uint64_t(pincel.estilo == EstiloPincel::solido) << 40;
    const auto achado = moldes_de_triangulo_.find(chave);
    // References to unordered_map elements survive rehashing, but not the clear below, so a
    // pointer is used before the next call.
    if (achado != moldes_de_triangulo_.end()) return &achado->second;
    if (moldes_de_triangulo_.size() >= 4096) moldes_de_triangulo_.clear();  // not a tour's arrowheads: keep it small

    const int margem = caneta.largura + 2;
    const QRect caixa = QPolygon({QPoint(0, 0), d1, d2}).boundingRect();
    QImage rascunho(caixa.width() + 2 * margem + 1, caixa.height() + 2 * margem + 1, QImage::Format_RGB32);
    rascunho.fill(cor_de_rascunho_fundo);
    // Shifts the edges' bounding box to (margem, margem); for the edges above, the box starts at
    // (-1,-2), so ancora = (margem+1, margem+2).
    const QPoint ancora = QPoint(margem, margem) - caixa.topLeft();
    Caneta c = caneta;
    c.cor = QColor::fromRgb(cor_de_rascunho_caneta);
    c.modo = ModoCaneta::copia;
    Pincel b = pincel;
    b.cor = QColor::fromRgb(cor_de_rascunho_pincel);
    // Drawn by the same poligono_largo as the fallback, so copying the mould gives the pixels a
    // direct drawing would.
    poligono_largo(rascunho, QPolygon({ancora, ancora + d1, ancora + d2}), c, b);
    return &moldes_de_triangulo_
                .emplace(chave, ler_molde(rascunho, ancora, cor_de_rascunho_pincel, cor_de_rascunho_caneta))
                .first->second;
}

}  // namespace ui
