#include "ui/componentes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <emmintrin.h>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "runtime/conversions.h"
#include "runtime/errors.h"

namespace ui {

QFont fonte_da_janela(int altura, bool negrito) {
    QFont fonte(QStringLiteral("DejaVu Sans Condensed"));
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPixelSize(altura);
    fonte.setBold(negrito);
    return fonte;
}

// ---------------------------------------------------------------------------------------
// Canvas

namespace {

// Lines are clipped to the image grown by this margin, wider than any pen's half-width,
// so a clipped end never shows its cap.
constexpr double margem_de_recorte = 64.0;

QColor cor_efetiva(const QColor& cor, ModoCaneta modo) { return modo == ModoCaneta::preto ? cor_preta : cor; }

void aplicar_modo(QPainter& pintor, ModoCaneta modo) {
    pintor.setCompositionMode(modo == ModoCaneta::mescla ? QPainter::RasterOp_SourceOrDestination
                                                         : QPainter::CompositionMode_Source);
}

QPen pena_de(const Caneta& caneta) {
    return QPen(cor_efetiva(caneta.cor, caneta.modo), std::max(1, caneta.largura), Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin);
}

// The pen and brush a filled figure is drawn with. A clear pen outlines the figure with
// a one-pixel pen in the brush's colour, so it covers what a one-pixel outline would;
// every pen mode gives the same pixels when one pixel is covered twice.
bool preparar_figura(QPainter& pintor, const Caneta& caneta, const Pincel& pincel) {
    const bool com_pincel = pincel.estilo == EstiloPincel::solido;
    const bool com_caneta = caneta.estilo == EstiloCaneta::solido;
    if (!com_pincel && !com_caneta) return false;
    aplicar_modo(pintor, caneta.modo);
    if (com_caneta) {
        pintor.setPen(pena_de(caneta));
    } else {
        pintor.setPen(QPen(cor_efetiva(pincel.cor, caneta.modo), 1));
    }
    pintor.setBrush(com_pincel ? QBrush(cor_efetiva(pincel.cor, caneta.modo)) : QBrush(Qt::NoBrush));
    return true;
}

// A figure's pixels relative to an anchor point, as runs along the rows: those the brush
// fills and those the outline paints over them. A run of a tour draws the same few figures
// (a hundred dots, a hundred arrowheads) at every improvement; each kind is painted once
// into a scratch image by the canvas's own drawing and then copied, which gives the same
// pixels wherever it lies wholly inside the image (the window tests check every position
// of the surface for the dots and a table of arrowheads).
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
Molde ler_molde(const QImage& rascunho, QPoint ancora, QRgb cor_do_pincel, QRgb cor_da_caneta) {
    Molde molde;
    for (int y = 0; y < rascunho.height(); ++y) {
        const QRgb* linha = reinterpret_cast<const QRgb*>(rascunho.constScanLine(y));
        for (int x = 0; x < rascunho.width();) {
            const QRgb p = linha[x];
            if (p != cor_do_pincel && p != cor_da_caneta) {
                ++x;
                continue;
            }
            int fim = x;
            while (fim + 1 < rascunho.width() && linha[fim + 1] == p) ++fim;
            molde.trechos.push_back({y - ancora.y(), x - ancora.x(), fim - ancora.x(), p == cor_da_caneta});
            molde.alcance |= QRect(QPoint(x, y) - ancora, QPoint(fim, y) - ancora);
            x = fim + 1;
        }
    }
    return molde;
}

// Copies the mould at `ancora` if it lies wholly inside the image; false if it does not.
bool aplicar_molde(QImage& imagem, const Molde& molde, QPoint ancora, QRgb cor_do_pincel, QRgb cor_do_contorno) {
    if (!imagem.rect().contains(molde.alcance.translated(ancora))) return false;
    uchar* const base = imagem.bits();
    const qsizetype passo = imagem.bytesPerLine();
    for (const Molde::Trecho& t : molde.trechos) {
        QRgb* linha = reinterpret_cast<QRgb*>(base + passo * (ancora.y() + t.dy)) + ancora.x();
        std::fill(linha + t.x0, linha + t.x1 + 1, t.contorno ? cor_do_contorno : cor_do_pincel);
    }
    return true;
}

// The scratch colours: the fill, the outline, and the background no figure paints.
constexpr QRgb cor_de_rascunho_pincel = 0xff0000ffu, cor_de_rascunho_caneta = 0xffff0000u,
               cor_de_rascunho_fundo = 0xff000000u;

// Figures up to this size are copied from a mould.
constexpr int maior_molde = 64;

bool preparar_figura(QPainter& pintor, const Caneta& caneta, const Pincel& pincel);

// An ellipse of the given box size as Qt paints it with this pen and brush, anchored at the
// box's top-left corner.
const Molde& molde_de_elipse(int largura, int altura, const Caneta& caneta, const Pincel& pincel) {
    const bool com_caneta = caneta.estilo == EstiloCaneta::solido;
    const bool com_pincel = pincel.estilo == EstiloPincel::solido;
    const int espessura = com_caneta ? std::max(1, caneta.largura) : 1;
    using Chave = std::tuple<int, int, bool, bool, int>;
    static std::map<Chave, Molde> moldes;
    const Chave chave{largura, altura, com_caneta, com_pincel, espessura};
    const auto achado = moldes.find(chave);
    if (achado != moldes.end()) return achado->second;

    const int margem = espessura + 2;
    QImage rascunho(largura + 2 * margem + 1, altura + 2 * margem + 1, QImage::Format_RGB32);
    rascunho.fill(cor_de_rascunho_fundo);
    {
        Caneta c = caneta;
        c.cor = QColor::fromRgb(cor_de_rascunho_caneta);
        c.modo = ModoCaneta::copia;
        Pincel b = pincel;
        b.cor = QColor::fromRgb(cor_de_rascunho_pincel);
        QPainter pintor(&rascunho);
        if (preparar_figura(pintor, c, b)) pintor.drawEllipse(QRect(margem, margem, largura, altura));
    }
    return moldes
        .emplace(chave, ler_molde(rascunho, QPoint(margem, margem), cor_de_rascunho_pincel, cor_de_rascunho_caneta))
        .first->second;
}

bool cabe_em_int(std::int64_t v) { return v >= -(std::int64_t(1) << 24) && v <= (std::int64_t(1) << 24); }

// Liang-Barsky: clips the segment to the rectangle; false when nothing of it is inside.
bool recortar(double& x0, double& y0, double& x1, double& y1, const QRectF& r) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - r.left(), r.right() - x0, y0 - r.top(), r.bottom() - y0};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0.0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    const double ax = x0, ay = y0;
    x0 = ax + t0 * dx;
    y0 = ay + t0 * dy;
    x1 = ax + t1 * dx;
    y1 = ay + t1 * dy;
    return true;
}

// floor and ceil of a finite value well inside the int range, exactly, without the library
// call the baseline instruction set needs for them.
inline int piso(double v) {
    const int t = static_cast<int>(v);
    return t - (v < static_cast<double>(t) ? 1 : 0);
}
inline int teto(double v) {
    const int t = static_cast<int>(v);
    return t + (v > static_cast<double>(t) ? 1 : 0);
}

// Fills the pixels whose centres lie inside the polygon (even-odd rule), row by row.
void preencher_poligono(QImage& imagem, const QPolygon& poligono, QRgb cor) {
    const QRect caixa = poligono.boundingRect() & imagem.rect();
    if (caixa.isEmpty()) return;
    const int n = int(poligono.size());
    std::vector<double> cortes;
    cortes.reserve(std::size_t(n));
    const QRgb opaca = cor | 0xff000000u;
    for (int y = caixa.top(); y <= caixa.bottom(); ++y) {
        const double yc = y + 0.5;
        cortes.clear();
        for (int k = 0; k < n; ++k) {
            const QPoint& a = poligono[k];
            const QPoint& b = poligono[(k + 1) % n];
            if ((a.y() <= yc) == (b.y() <= yc)) continue;
            cortes.push_back(a.x() + (yc - a.y()) * double(b.x() - a.x()) / double(b.y() - a.y()));
        }
        std::sort(cortes.begin(), cortes.end());
        QRgb* pixels = reinterpret_cast<QRgb*>(imagem.scanLine(y));
        for (std::size_t k = 0; k + 1 < cortes.size(); k += 2) {
            // Centres x + 0.5 in [cortes[k], cortes[k + 1]).
            const int xa = std::max(caixa.left(), teto(cortes[k] - 0.5));
            const int xb = std::min(caixa.right(), teto(cortes[k + 1] - 0.5) - 1);
            if (xa <= xb) std::fill(pixels + xa, pixels + xb + 1, opaca);
        }
    }
}

// A line of width 2r with round ends: every pixel whose centre lies strictly within r of
// the segment, row by row, takes the colour (copy), becomes black (black) or has the
// colour ORed into it (merge). Qt strokes a wide pen through its general path stroker
// (round caps as curves, then a polygon fill), and its raster operations take a slow
// generic path; the tour draws a hundred such lines at every improvement and the
// pheromone view one per pair of cities. Returns the pixels touched.
template <ModoCaneta modo>
QRect rasterizar_linha_em(QImage& imagem, const QLineF& linha, double r, QRgb cor) {
    const double x0 = linha.x1(), y0 = linha.y1(), x1 = linha.x2(), y1 = linha.y2();
    const double dx = x1 - x0, dy = y1 - y0;
    const double l2 = dx * dx + dy * dy;
    if (l2 == 0.0) return {};  // a zero-length line draws nothing, as in copy mode
    const double rl = r * std::sqrt(l2);
    const int primeira = std::max(0, int(std::floor(std::min(y0, y1) - r)));
    const int ultima = std::min(imagem.height() - 1, int(std::ceil(std::max(y0, y1) + r)));
    const QRgb bits = modo == ModoCaneta::mescla ? (cor & 0x00ffffffu)
                      : modo == ModoCaneta::copia ? (cor | 0xff000000u)
                                                  : 0xff000000u;
    const double infinito = std::numeric_limits<double>::infinity();
    uchar* const base = imagem.bits();
    const qsizetype passo = imagem.bytesPerLine();
    const int largura = imagem.width();
    const bool inclinada = dx != 0.0 && dy != 0.0;
    // Both quotients of a pair in one division instruction; each lane is rounded as the
    // scalar division would be.
    const __m128d por_dx = _mm_set1_pd(dx), por_dy = _mm_set1_pd(dy);
    int tocado_x0 = largura, tocado_x1 = -1, tocado_y0 = -1, tocado_y1 = -1;
    for (int linha_y = primeira; linha_y <= ultima; ++linha_y) {
        const double yc = linha_y + 0.5;
        double lo = infinito, hi = -infinito;
        // The two round ends.
        const double t0 = r * r - (yc - y0) * (yc - y0);
        if (t0 > 0.0) {
            const double meio = std::sqrt(t0);
            lo = std::min(lo, x0 - meio);
            hi = std::max(hi, x0 + meio);
        }
        const double t1 = r * r - (yc - y1) * (yc - y1);
        if (t1 > 0.0) {
            const double meio = std::sqrt(t1);
            lo = std::min(lo, x1 - meio);
            hi = std::max(hi, x1 + meio);
        }
        // The band along the segment: 0 <= (p - p0).d <= |d|^2 and |(p - p0) x d| < r |d|.
        const double v = yc - y0;
        double blo = -infinito, bhi = infinito;
        if (inclinada) {
            double q[4];
            _mm_storeu_pd(q, _mm_div_pd(_mm_set_pd(l2 - v * dy, 0.0 - v * dy), por_dx));
            _mm_storeu_pd(q + 2, _mm_div_pd(_mm_set_pd(dx * v + rl, dx * v - rl), por_dy));
            blo = std::max(blo, std::min(q[0], q[1]) + x0);
            bhi = std::min(bhi, std::max(q[0], q[1]) + x0);
            blo = std::max(blo, std::min(q[2], q[3]) + x0);
            bhi = std::min(bhi, std::max(q[2], q[3]) + x0);
        } else {
            if (dx != 0.0) {
                const double a = (0.0 - v * dy) / dx, b = (l2 - v * dy) / dx;
                blo = std::max(blo, std::min(a, b) + x0);
                bhi = std::min(bhi, std::max(a, b) + x0);
            } else if (v * dy < 0.0 || v * dy > l2) {
                blo = infinito;
            }
            if (dy != 0.0) {
                const double a = (dx * v - rl) / dy, b = (dx * v + rl) / dy;
                blo = std::max(blo, std::min(a, b) + x0);
                bhi = std::min(bhi, std::max(a, b) + x0);
            } else if (std::fabs(dx * v) >= rl) {
                blo = infinito;
            }
        }
        if (blo < bhi) {
            lo = std::min(lo, blo);
            hi = std::max(hi, bhi);
        }
        if (!(lo < hi)) continue;
        // Pixel centres x + 0.5 strictly inside (lo, hi).
        const int xa = std::max(0, piso(lo - 0.5) + 1);
        const int xb = std::min(largura - 1, teto(hi - 0.5) - 1);
        if (xa > xb) continue;
        QRgb* pixels = reinterpret_cast<QRgb*>(base + passo * linha_y);
        if constexpr (modo == ModoCaneta::mescla) {
            for (int x = xa; x <= xb; ++x) pixels[x] |= bits;
        } else {
            for (int x = xa; x <= xb; ++x) pixels[x] = bits;
        }
        tocado_x0 = std::min(tocado_x0, xa);
        tocado_x1 = std::max(tocado_x1, xb);
        if (tocado_y0 < 0) tocado_y0 = linha_y;
        tocado_y1 = linha_y;
    }
    if (tocado_y0 < 0) return {};
    return QRect(QPoint(tocado_x0, tocado_y0), QPoint(tocado_x1, tocado_y1));
}

QRect rasterizar_linha(QImage& imagem, const QLineF& linha, double r, QRgb cor, ModoCaneta modo) {
    switch (modo) {
        case ModoCaneta::mescla: return rasterizar_linha_em<ModoCaneta::mescla>(imagem, linha, r, cor);
        case ModoCaneta::copia: return rasterizar_linha_em<ModoCaneta::copia>(imagem, linha, r, cor);
        case ModoCaneta::preto: return rasterizar_linha_em<ModoCaneta::preto>(imagem, linha, r, cor);
    }
    return {};
}

}  // namespace

void Canvas::mover_para(std::int64_t x, std::int64_t y) { posicao_ = {x, y}; }

void Canvas::linha_para(std::int64_t x, std::int64_t y) {
    const Ponto de = posicao_;
    posicao_ = {x, y};
    if (caneta.estilo == EstiloCaneta::nenhum) return;
    QImage& imagem = superficie_.imagem();
    const QRectF area = QRectF(imagem.rect()).adjusted(-margem_de_recorte, -margem_de_recorte, margem_de_recorte,
                                                       margem_de_recorte);
    if (caneta.largura > 1) {
        double x0 = double(de.x), y0 = double(de.y), x1 = double(x), y1 = double(y);
        if (!recortar(x0, y0, x1, y1, area)) return;
        superficie_.mostrar_desenho(
            rasterizar_linha(imagem, QLineF(x0, y0, x1, y1), caneta.largura / 2.0, caneta.cor.rgb(), caneta.modo));
        return;
    }
    QPainter pintor(&imagem);
    aplicar_modo(pintor, caneta.modo);
    pintor.setPen(pena_de(caneta));
    QRect tocado;
    if (area.contains(QPointF(de.x, de.y)) && area.contains(QPointF(x, y))) {
        const QLine linha(int(de.x), int(de.y), int(x), int(y));
        pintor.drawLine(linha);
        tocado = QRect(linha.p1(), linha.p2()).normalized();
    } else {
        double x0 = double(de.x), y0 = double(de.y), x1 = double(x), y1 = double(y);
        if (!recortar(x0, y0, x1, y1, area)) return;
        const QLineF linha(x0, y0, x1, y1);
        pintor.drawLine(linha);
        tocado = QRectF(linha.p1(), linha.p2()).normalized().toAlignedRect();
    }
    const int folga = std::max(1, caneta.largura) + 1;
    superficie_.mostrar_desenho(tocado.adjusted(-folga, -folga, folga, folga));
}

void Canvas::elipse(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    QImage& imagem = superficie_.imagem();
    const std::int64_t esquerda = std::min(x1, x2), direita = std::max(x1, x2);
    const std::int64_t topo = std::min(y1, y2), base = std::max(y1, y2);
    const std::int64_t folga = std::max(1, caneta.largura) + 1;
    if (direita + folga < 0 || base + folga < 0 || esquerda - folga > imagem.width() ||
        topo - folga > imagem.height() || !cabe_em_int(esquerda) || !cabe_em_int(direita) || !cabe_em_int(topo) ||
        !cabe_em_int(base)) {
        return;  // wholly outside the image
    }
    const QRect caixa(int(esquerda), int(topo), int(direita - esquerda), int(base - topo));
    if (caneta.modo != ModoCaneta::mescla && caixa.width() <= maior_molde && caixa.height() <= maior_molde &&
        imagem.rect().contains(caixa)) {
        const Molde& molde = molde_de_elipse(caixa.width(), caixa.height(), caneta, pincel);
        const QRgb cor_do_pincel = cor_efetiva(pincel.cor, caneta.modo).rgb();
        const QRgb cor_do_contorno =
            cor_efetiva(caneta.estilo == EstiloCaneta::solido ? caneta.cor : pincel.cor, caneta.modo).rgb();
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

namespace {

// A polygon with a solid pen wider than one pixel: the inside with the brush, then the
// outline as wide lines with round ends, which together cover what a wide pen with round
// joins covers.
void poligono_largo(QImage& imagem, const QPolygon& poligono, const Caneta& caneta, const Pincel& pincel) {
    if (pincel.estilo == EstiloPincel::solido) {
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
        const QPoint& b = poligono[(k + 1) % n];
        double x0 = a.x(), y0 = a.y(), x1 = b.x(), y1 = b.y();
        if (!recortar(x0, y0, x1, y1, area)) continue;
        rasterizar_linha(imagem, QLineF(x0, y0, x1, y1), caneta.largura / 2.0, caneta.cor.rgb(), caneta.modo);
    }
}

// A small triangle drawn by poligono_largo, anchored at its first vertex; nullptr when the
// triangle or the pen is too large to keep. The arrowheads of a tour come in a few hundred
// shapes at the most.
const Molde* molde_de_triangulo(const QPolygon& triangulo, const Caneta& caneta, const Pincel& pincel) {
    const QPoint d1 = triangulo[1] - triangulo[0], d2 = triangulo[2] - triangulo[0];
    auto pequeno = [](int v) { return v >= -maior_molde && v <= maior_molde; };
    if (!pequeno(d1.x()) || !pequeno(d1.y()) || !pequeno(d2.x()) || !pequeno(d2.y()) || caneta.largura > 16) {
        return nullptr;
    }
    auto byte = [](int v) { return std::uint64_t(std::uint8_t(std::int8_t(v))); };
    const std::uint64_t chave = byte(d1.x()) | byte(d1.y()) << 8 | byte(d2.x()) << 16 | byte(d2.y()) << 24 |
                                std::uint64_t(caneta.largura) << 32 |
                                std::uint64_t(pincel.estilo == EstiloPincel::solido) << 40;
    static std::unordered_map<std::uint64_t, Molde> moldes;
    const auto achado = moldes.find(chave);
    if (achado != moldes.end()) return &achado->second;
    if (moldes.size() >= 4096) moldes.clear();  // not a tour's arrowheads: keep the table small

    const int margem = caneta.largura + 2;
    const QRect caixa = QPolygon({QPoint(0, 0), d1, d2}).boundingRect();
    QImage rascunho(caixa.width() + 2 * margem + 1, caixa.height() + 2 * margem + 1, QImage::Format_RGB32);
    rascunho.fill(cor_de_rascunho_fundo);
    const QPoint ancora = QPoint(margem, margem) - caixa.topLeft();
    Caneta c = caneta;
    c.cor = QColor::fromRgb(cor_de_rascunho_caneta);
    c.modo = ModoCaneta::copia;
    Pincel b = pincel;
    b.cor = QColor::fromRgb(cor_de_rascunho_pincel);
    poligono_largo(rascunho, QPolygon({ancora, ancora + d1, ancora + d2}), c, b);
    return &moldes.emplace(chave, ler_molde(rascunho, ancora, cor_de_rascunho_pincel, cor_de_rascunho_caneta))
                .first->second;
}

}  // namespace

void Canvas::poligono(const Ponto* vertices, int quantos) {
    if (quantos <= 0) return;
    QImage& imagem = superficie_.imagem();
    QPolygon poligono;
    poligono.reserve(quantos);
    for (int k = 0; k < quantos; ++k) {
        if (!cabe_em_int(vertices[k].x) || !cabe_em_int(vertices[k].y)) return;  // far outside the image
        poligono.append(QPoint(int(vertices[k].x), int(vertices[k].y)));
    }
    const int folga = std::max(1, caneta.largura) + 1;
    const QRect caixa = poligono.boundingRect().adjusted(-folga, -folga, folga, folga);
    if (!caixa.intersects(imagem.rect())) return;
    if (caneta.estilo == EstiloCaneta::solido && caneta.largura > 1) {
        if (quantos == 3 && caneta.modo != ModoCaneta::mescla) {
            if (const Molde* molde = molde_de_triangulo(poligono, caneta, pincel)) {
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
    pintor.drawPolygon(poligono, Qt::OddEvenFill);
    superficie_.mostrar_desenho(caixa);
}

// ---------------------------------------------------------------------------------------
// Drawn components

ComponenteGrafico::ComponenteGrafico(Superficie& superficie, const QString& nome, const QRect& limites)
    : superficie_(superficie), limites_(limites), nome_(nome) {}

void ComponenteGrafico::definir_visivel(bool visivel) {
    if (visivel_ == visivel) return;
    visivel_ = visivel;
    superficie_.pintar_design(limites_);
    superficie_.update(limites_);
    emit superficie_.geometria_mudou();
}

void ComponenteGrafico::repintar() { superficie_.repintar(limites_); }

void ComponenteGrafico::mudar_limites(const QRect& novos) {
    if (novos == limites_) return;
    const QRect antigos = limites_;
    limites_ = novos;
    superficie_.pintar_design(antigos);
    superficie_.pintar_design(novos);
    superficie_.update(antigos.united(novos));
    emit superficie_.geometria_mudou();
}

Forma::Forma(Superficie& superficie, const QString& nome, const QRect& limites, const QColor& preenchimento)
    : ComponenteGrafico(superficie, nome, limites), preenchimento_(preenchimento) {}

void Forma::pintar(QPainter& pintor) const {
    pintor.setCompositionMode(QPainter::CompositionMode_Source);
    pintor.setPen(QPen(cor_preta, 1));
    pintor.setBrush(preenchimento_);
    // Outline on the first and last pixel rows and columns of the bounds, fill inside.
    pintor.drawRect(limites().adjusted(0, 0, -1, -1));
}

Etiqueta::Etiqueta(Superficie& superficie, const QString& nome, const QRect& projeto, const QString& texto,
                   const QFont& fonte, const QColor& cor_do_texto, const QColor& fundo, bool alinhada_a_direita)
    : ComponenteGrafico(superficie, nome, projeto),
      texto_(texto),
      fonte_(fonte),
      cor_do_texto_(cor_do_texto),
      fundo_(fundo),
      alinhada_a_direita_(alinhada_a_direita),
      direita_(projeto.left() + projeto.width()) {
    limites_ = limites_para(texto_);
}

QRect Etiqueta::limites_para(const QString& texto) const {
    const QFontMetrics metricas(fonte_);
    const int largura = metricas.horizontalAdvance(texto);
    const int altura = metricas.height();
    const int esquerda = alinhada_a_direita_ ? direita_ - largura : limites().left();
    return QRect(esquerda, limites().top(), largura, altura);
}

void Etiqueta::definir_texto(const QString& texto) {
    texto_ = texto;
    const QRect novos = limites_para(texto_);
    if (novos == limites()) {
        superficie_.pintar_design(novos);
        superficie_.update(novos);
    } else {
        mudar_limites(novos);
    }
}

void Etiqueta::pintar(QPainter& pintor) const {
    pintor.setCompositionMode(QPainter::CompositionMode_SourceOver);
    pintor.fillRect(limites(), fundo_);
    pintor.setFont(fonte_);
    pintor.setPen(cor_do_texto_);
    pintor.drawText(limites(), Qt::AlignTop | Qt::TextSingleLine | (alinhada_a_direita_ ? Qt::AlignRight : Qt::AlignLeft),
                    texto_);
}

void Imagem::pintar(QPainter& pintor) const {
    if (picture.isNull()) return;
    pintor.setCompositionMode(QPainter::CompositionMode_SourceOver);
    pintor.drawImage(limites().topLeft(), picture);
}

// ---------------------------------------------------------------------------------------
// The surface

Superficie::Superficie(QWidget* pai, const QColor& fundo)
    : QWidget(pai), imagem_(QSize(1, 1), QImage::Format_RGB32), fundo_(fundo), canvas_(*this) {
    imagem_.fill(fundo_);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Superficie::~Superficie() = default;

void Superficie::pintar_design(const QRect& area) {
    const QRect r = area & imagem_.rect();
    if (r.isEmpty()) return;
    QPainter pintor(&imagem_);
    pintor.setClipRect(r);
    pintor.setCompositionMode(QPainter::CompositionMode_Source);
    pintor.fillRect(r, fundo_);
    for (const auto& componente : componentes_) {
        if (componente->visivel() && componente->limites().intersects(r)) componente->pintar(pintor);
    }
}

void Superficie::mostrar_desenho(const QRect& area) {
    if (lotes_ > 0) {
        desenhado_ |= area;
    } else {
        update(area);
    }
}

Superficie::Lote::Lote(Superficie& superficie, bool mostrar_ja) : superficie_(superficie) {
    ++superficie_.lotes_;
    superficie_.mostrar_ja_ = superficie_.mostrar_ja_ || mostrar_ja;
}

Superficie::Lote::~Lote() {
    if (--superficie_.lotes_ > 0) return;
    const QRect area = std::exchange(superficie_.desenhado_, QRect());
    const bool ja = std::exchange(superficie_.mostrar_ja_, false);
    if (area.isEmpty()) return;
    if (ja) {
        superficie_.repaint(area & superficie_.imagem_.rect());
    } else {
        superficie_.update(area);
    }
}

void Superficie::repintar(const QRect& area) {
    pintar_design(area);
    repaint(area & imagem_.rect());
}

void Superficie::redimensionar(const QSize& tamanho) {
    if (tamanho == imagem_.size()) return;
    QImage nova(tamanho, QImage::Format_RGB32);
    nova.fill(fundo_);
    {
        QPainter pintor(&nova);
        pintor.setCompositionMode(QPainter::CompositionMode_Source);
        pintor.drawImage(0, 0, imagem_);
    }
    const QSize antigo = imagem_.size();
    imagem_ = std::move(nova);
    if (tamanho.width() > antigo.width()) pintar_design(QRect(antigo.width(), 0, tamanho.width() - antigo.width(), tamanho.height()));
    if (tamanho.height() > antigo.height()) pintar_design(QRect(0, antigo.height(), tamanho.width(), tamanho.height() - antigo.height()));
    setFixedSize(tamanho);
    update();
}

QSize Superficie::tamanho_do_conteudo() const {
    int largura = 0, altura = 0;
    auto incluir = [&](const QRect& r) {
        if (r.width() <= 0 || r.height() <= 0) return;
        largura = std::max(largura, r.left() + r.width());
        altura = std::max(altura, r.top() + r.height());
    };
    for (const auto& componente : componentes_) {
        if (componente->visivel()) incluir(componente->limites());
    }
    for (const QWidget* filho : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!filho->isHidden()) incluir(filho->geometry());
    }
    return QSize(std::max(1, largura), std::max(1, altura));
}

void Superficie::paintEvent(QPaintEvent* evento) {
    QPainter pintor(this);
    for (const QRect& r : evento->region()) pintor.drawImage(r.topLeft(), imagem_, r);
}

void Superficie::mousePressEvent(QMouseEvent* evento) {
    const QPoint ponto = evento->position().toPoint();
    for (auto it = componentes_.rbegin(); it != componentes_.rend(); ++it) {
        ComponenteGrafico& componente = **it;
        if (!componente.visivel() || !componente.habilitado() || !componente.limites().contains(ponto)) continue;
        if (componente.ao_pressionar) {
            componente.ao_pressionar(evento->button(), evento->modifiers(), ponto.x() - componente.limites().left(),
                                     ponto.y() - componente.limites().top());
        }
        return;  // the topmost component under the pointer takes the press
    }
}

// The second press of a double click is a press like any other.
void Superficie::mouseDoubleClickEvent(QMouseEvent* evento) { mousePressEvent(evento); }

// ---------------------------------------------------------------------------------------
// Progress bar

BarraDeProgresso::BarraDeProgresso(QWidget* pai) : QProgressBar(pai) {
    setTextVisible(false);
    mostrar();
}

void BarraDeProgresso::definir_Max(std::int32_t maximo) {
    regra_.definir_maximo(maximo);
    mostrar();
}

void BarraDeProgresso::definir_Position(std::int32_t posicao) {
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

// ---------------------------------------------------------------------------------------
// Text table

ModeloGrade::ModeloGrade(int colunas, int linhas, bool linha_fixa, bool coluna_fixa, QObject* pai)
    : QAbstractTableModel(pai),
      colunas_(std::max(1, colunas)),
      celulas_(std::size_t(std::max(1, linhas)), std::vector<QString>(std::size_t(std::max(1, colunas)))),
      linha_fixa_(linha_fixa),
      coluna_fixa_(coluna_fixa) {}

void ModeloGrade::definir_RowCount(int linhas) {
    linhas = std::max(1, linhas);
    const int atuais = RowCount();
    const int fixas = linha_fixa_ ? 1 : 0;
    if (linhas < atuais) {
        beginRemoveRows({}, linhas - fixas, atuais - fixas - 1);
        celulas_.resize(std::size_t(linhas));
        endRemoveRows();
    } else if (linhas > atuais) {
        beginInsertRows({}, atuais - fixas, linhas - fixas - 1);
        celulas_.resize(std::size_t(linhas), std::vector<QString>(std::size_t(colunas_)));
        endInsertRows();
    }
}

void ModeloGrade::definir_ColCount(int colunas) {
    colunas = std::max(1, colunas);
    if (colunas < colunas_) {
        beginRemoveColumns({}, colunas, colunas_ - 1);
        for (auto& linha : celulas_) linha.resize(std::size_t(colunas));
        colunas_ = colunas;
        endRemoveColumns();
    } else if (colunas > colunas_) {
        beginInsertColumns({}, colunas_, colunas - 1);
        for (auto& linha : celulas_) linha.resize(std::size_t(colunas));
        colunas_ = colunas;
        endInsertColumns();
    }
}

QString ModeloGrade::Cells(int coluna, int linha) const {
    if (coluna < 0 || coluna >= colunas_ || linha < 0 || linha >= RowCount()) return {};
    return celulas_[std::size_t(linha)][std::size_t(coluna)];
}

void ModeloGrade::definir_Cells(int coluna, int linha, const QString& texto) {
    if (coluna < 0 || coluna >= colunas_ || linha < 0 || linha >= RowCount()) return;
    celulas_[std::size_t(linha)][std::size_t(coluna)] = texto;
    if (linha_fixa_ && linha == 0) {
        emit headerDataChanged(Qt::Horizontal, coluna, coluna);
    } else {
        const QModelIndex i = index(linha - (linha_fixa_ ? 1 : 0), coluna);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }
}

int ModeloGrade::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : RowCount() - (linha_fixa_ ? 1 : 0);
}

int ModeloGrade::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : colunas_; }

QVariant ModeloGrade::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid()) return {};
    const bool fixa = coluna_fixa_ && indice.column() == 0;
    switch (papel) {
        case Qt::DisplayRole:
            return Cells(indice.column(), indice.row() + (linha_fixa_ ? 1 : 0));
        case Qt::BackgroundRole:
            if (fixa) return QApplication::palette().brush(QPalette::Button);
            return {};
        case Qt::ForegroundRole:
            // A fixed cell cannot be selected, which Qt would otherwise draw as disabled.
            if (fixa) return QApplication::palette().brush(QPalette::Active, QPalette::ButtonText);
            return {};
        default:
            return {};
    }
}

QVariant ModeloGrade::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao == Qt::Horizontal && linha_fixa_ && papel == Qt::DisplayRole) return Cells(secao, 0);
    return {};
}

Qt::ItemFlags ModeloGrade::flags(const QModelIndex& indice) const {
    if (!indice.isValid() || (coluna_fixa_ && indice.column() == 0)) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// ---------------------------------------------------------------------------------------
// Distance table

void ModeloDistancias::mostrar(const Tdistancias& tabela, int n) {
    beginResetModel();
    n_ = std::max(0, n);
    tabela_ = n_ == 0 ? Tdistancias{} : tabela;  // shared, not copied
    endResetModel();
}

QString ModeloDistancias::Cells(int coluna, int linha) const {
    if (coluna < 0 || linha < 0 || coluna >= n_ || linha >= n_) return {};
    const int i = coluna + 1, j = linha + 1;
    if (i >= tabela_.linhas() || j >= tabela_.linhas()) return {};
    return QString::fromStdString(rt::FloatToStr(tabela_[i][j]));
}

int ModeloDistancias::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : std::max(1, n_); }

int ModeloDistancias::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : std::max(1, n_); }

QVariant ModeloDistancias::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || papel != Qt::DisplayRole) return {};
    return Cells(indice.column(), indice.row());
}

// ---------------------------------------------------------------------------------------
// Table view

namespace {
constexpr int largura_da_coluna = 64;
constexpr int altura_da_linha = 24;
}  // namespace

Grade::Grade(QAbstractTableModel* modelo, bool linha_fixa, bool coluna_fixa, QWidget* pai)
    : QTableView(pai), linhas_fixas_(linha_fixa ? 1 : 0) {
    setModel(modelo);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);  // a long text is cut at the cell's edge
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(altura_da_linha);
    QHeaderView* cabecalho = horizontalHeader();
    cabecalho->setMinimumSectionSize(1);
    cabecalho->setSectionResizeMode(QHeaderView::Fixed);
    cabecalho->setDefaultSectionSize(largura_da_coluna);
    cabecalho->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cabecalho->setSectionsClickable(false);
    cabecalho->setHighlightSections(false);
    cabecalho->setFixedHeight(altura_da_linha);
    cabecalho->setVisible(linha_fixa);
    const int primeira = coluna_fixa ? 1 : 0;
    if (modelo->rowCount() > 0 && modelo->columnCount() > primeira) {
        setCurrentIndex(modelo->index(0, primeira));
    }
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& indice) {
        if (indice.flags() & Qt::ItemIsSelectable) emit clicado();
    });
}

int Grade::Row() const {
    const QModelIndex atual = currentIndex();
    return atual.isValid() ? atual.row() + linhas_fixas_ : linhas_fixas_;
}

void Grade::keyboardSearch(const QString&) {}

bool Grade::event(QEvent* evento) {
    const bool tratado = QTableView::event(evento);
    // The frame is painted by the scroll area's own paint event (the cells by the
    // viewport's), repainted whole as focus comes and goes. Styles show no focus on a
    // table's frame, so the focused look of an edit field's frame goes over it.
    if (evento->type() == QEvent::Paint && hasFocus()) {
        QPainter pintor(this);
        QStyleOptionFrame opcao;
        initStyleOption(&opcao);
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &opcao, &pintor, this);
    }
    return tratado;
}

void Grade::keyPressEvent(QKeyEvent* evento) {
    const QModelIndex antes = currentIndex();
    QTableView::keyPressEvent(evento);
    if (currentIndex() != antes) emit clicado();
}

GradeDeTexto::GradeDeTexto(int colunas, int linhas, bool linha_fixa, bool coluna_fixa, QWidget* pai)
    : Grade(new ModeloGrade(colunas, linhas, linha_fixa, coluna_fixa, nullptr), linha_fixa, coluna_fixa, pai),
      modelo_(static_cast<ModeloGrade*>(model())) {
    modelo_->setParent(this);
}

GradeDeDistancias::GradeDeDistancias(QWidget* pai)
    : Grade(new ModeloDistancias(nullptr), false, false, pai), modelo_(static_cast<ModeloDistancias*>(model())) {
    modelo_->setParent(this);
}

// ---------------------------------------------------------------------------------------
// Menu item

ItemDeMenu::ItemDeMenu(const QString& nome, const QString& legenda, QObject* pai) : QAction(legenda, pai) {
    setObjectName(nome);
    connect(this, &QAction::triggered, this, [this] {
        // Qt has just toggled a checkable item; put the program's mark back.
        definir_Checked(marca_);
        emit clicado();
    });
}

void ItemDeMenu::definir_Checked(bool marcado) {
    marca_ = marcado;
    // Checkable only while marked, so an unmarked item looks like a plain command.
    setCheckable(marcado);
    setChecked(marcado);
}

}  // namespace ui
