/*
 * Writes 32-bit pixels straight into a QImage for the canvas: Liang-Barsky clipping, a scanline
 * polygon fill, wide round-ended lines, and moulds. rasterizar_linha picks one template instance
 * per pen mode, so the per-pixel write is fixed at compile time. Each row's span is the hull of
 * the two end discs and the band along the segment. ler_molde turns the pixels of two colours in a
 * scratch image into runs relative to an anchor. aplicar_molde stamps them back only when the
 * whole reach fits inside the target image.
 */
#include "ui/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Two divisions in one instruction where the processor has SSE2. The plain divisions give
// the same bits; TRILVANO_PLAIN_RASTERIZER asks for them on any processor.
#if defined(__SSE2__) && !defined(TRILVANO_PLAIN_RASTERIZER)
#define TRILVANO_RASTERIZADOR_SSE2 1
#include <emmintrin.h>
#endif

namespace ui {

namespace {

// floor and ceil of a finite value well inside the int range, exactly, without the library
// call the baseline instruction set needs for them.
inline int piso(double v) {
    // Truncation goes toward zero, so a negative value with a fraction needs one subtracted: v =
    // -2.5 gives t = -2, then -3; v = 2.5 stays 2.
    const int t = static_cast<int>(v);
    return t - (v < static_cast<double>(t) ? 1 : 0);
}
// Mirror of piso: v = 2.5 gives 3, while v = -2.5 gives t = -2 and stays -2.
inline int teto(double v) {
    const int t = static_cast<int>(v);
    return t + (v > static_cast<double>(t) ? 1 : 0);
}

// The line of rasterizar_linha in one pen mode. Qt strokes a wide pen through its general
// path stroker (round caps as curves, then a polygon fill), and its raster operations take
// a slow generic path; the tour draws a hundred such lines at every improvement and the
// pheromone view one per pair of cities.
template <ModoCaneta modo>
QRect rasterizar_linha_em(QImage& imagem, const QLineF& linha, double r, QRgb cor) {
    const double x0 = linha.x1(), y0 = linha.y1(), x1 = linha.x2(), y1 = linha.y2();
    const double dx = x1 - x0, dy = y1 - y0;
    const double l2 = dx * dx + dy * dy;
    if (l2 == 0.0) return {};  // a zero-length line draws nothing, as in copy mode
    const double rl = r * std::sqrt(l2);
    // Only rows the end discs can reach are scanned, clamped to the image: y0 = 10, y1 = 20 and r
    // = 5 scan rows 5 to 25.
    const int primeira = std::max(0, int(std::floor(std::min(y0, y1) - r)));
    const int ultima = std::min(imagem.height() - 1, int(std::ceil(std::max(y0, y1) + r)));
    // Merge ORs only the colour channels and leaves alpha alone; copy forces the colour opaque;
    // black writes opaque black whatever the colour.
    const QRgb bits = modo == ModoCaneta::mescla  ? (cor & 0x00ffffffu)
                      : modo == ModoCaneta::copia ? (cor | 0xff000000u)
                                                  : 0xff000000u;
    const double infinito = std::numeric_limits<double>::infinity();
    uchar* const base = imagem.bits();
    const qsizetype passo = imagem.bytesPerLine();
    const int largura = imagem.width();
    // With both components non-zero, both pairs of divisions are safe and can be paired; an
    // axis-aligned line takes the branch that tests each divisor.
    const bool inclinada = dx != 0.0 && dy != 0.0;
#ifdef TRILVANO_RASTERIZADOR_SSE2
    // Both quotients of a pair in one division instruction; each lane is rounded as the
    // scalar division would be.
    const __m128d por_dx = _mm_set1_pd(dx), por_dy = _mm_set1_pd(dy);
#endif
    // An empty touched box; tocado_y0 staying negative means no pixel was written.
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
#ifdef TRILVANO_RASTERIZADOR_SSE2
            // _mm_set_pd takes the high lane first, so q[0] and q[2] get the same numerators as
            // the scalar branch; q[0], q[1] bound the projection, q[2], q[3] the distance.
            _mm_storeu_pd(q, _mm_div_pd(_mm_set_pd(l2 - v * dy, 0.0 - v * dy), por_dx));
            _mm_storeu_pd(q + 2, _mm_div_pd(_mm_set_pd(dx * v + rl, dx * v - rl), por_dy));
#else
            q[0] = (0.0 - v * dy) / dx;
            q[1] = (l2 - v * dy) / dx;
            q[2] = (dx * v - rl) / dy;
            q[3] = (dx * v + rl) / dy;
#endif
            blo = std::max(blo, std::min(q[0], q[1]) + x0);
            bhi = std::min(bhi, std::max(q[0], q[1]) + x0);
            blo = std::max(blo, std::min(q[2], q[3]) + x0);
            bhi = std::min(bhi, std::max(q[2], q[3]) + x0);
        } else {
            // A vertical line makes the projection test independent of x: 0 <= v*dy <= l2. From
            // (5,0) to (5,10), row yc = 12.5 gives 125 > 100, so only the end disc covers it.
            if (dx != 0.0) {
                const double a = (0.0 - v * dy) / dx, b = (l2 - v * dy) / dx;
                blo = std::max(blo, std::min(a, b) + x0);
                bhi = std::min(bhi, std::max(a, b) + x0);
            } else if (v * dy < 0.0 || v * dy > l2) {
                blo = infinito;
            }
            // A horizontal line makes the distance test independent of x: the whole row is in or
            // out of the band.
            if (dy != 0.0) {
                const double a = (dx * v - rl) / dy, b = (dx * v + rl) / dy;
                blo = std::max(blo, std::min(a, b) + x0);
                bhi = std::min(bhi, std::max(a, b) + x0);
            } else if (std::fabs(dx * v) >= rl) {
                blo = infinito;
            }
        }
        // The stadium is convex, so a row meets it in one interval and the hull of the disc and
        // band spans is exact.
        if (blo < bhi) {
            lo = std::min(lo, blo);
            hi = std::max(hi, bhi);
        }
        // Also skips the row when lo or hi is not a number.
        if (!(lo < hi)) continue;
        // Pixel centres x + 0.5 strictly inside (lo, hi).
        const int xa = std::max(0, piso(lo - 0.5) + 1);
        const int xb = std::min(largura - 1, teto(hi - 0.5) - 1);
        if (xa > xb) continue;
        // Rows are addressed through bytesPerLine, which may be larger than width times four.
        QRgb* pixels = reinterpret_cast<QRgb*>(base + passo * linha_y);
        if constexpr (modo == ModoCaneta::mescla) {
            for (int x = xa; x <= xb; ++x) pixels[x] |= bits;
        } else {
            for (int x = xa; x <= xb; ++x) pixels[x] = bits;
        }
        tocado_x0 = std::min(tocado_x0, xa);
        tocado_x1 = std::max(tocado_x1, xb);
        // Rows are visited in increasing order, so the first touched row is set once.
        if (tocado_y0 < 0) tocado_y0 = linha_y;
        tocado_y1 = linha_y;
    }
    if (tocado_y0 < 0) return {};
    return QRect(QPoint(tocado_x0, tocado_y0), QPoint(tocado_x1, tocado_y1));
}

}  // namespace

// Parameter t runs from 0 at the start to 1 at the end. Entering edges (p < 0) raise t0 and
// leaving edges lower t1. A parallel edge (p == 0) rejects only when the segment lies outside it.
// Example: x from 0 to 10 against left 2, right 8 gives t0 = 0.2, t1 = 0.8.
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
    // The start is kept because x0 and y0 are overwritten before the end point is computed from
    // them.
    const double ax = x0, ay = y0;
    x0 = ax + t0 * dx;
    y0 = ay + t0 * dy;
    x1 = ax + t1 * dx;
    y1 = ay + t1 * dy;
    return true;
}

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
            // Vertex rows are integers and yc ends in .5, so a row never passes through a vertex
            // and horizontal edges never count.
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

QRect rasterizar_linha(QImage& imagem, const QLineF& linha, double r, QRgb cor, ModoCaneta modo) {
    switch (modo) {
        case ModoCaneta::mescla: return rasterizar_linha_em<ModoCaneta::mescla>(imagem, linha, r, cor);
        case ModoCaneta::copia: return rasterizar_linha_em<ModoCaneta::copia>(imagem, linha, r, cor);
        case ModoCaneta::preto: return rasterizar_linha_em<ModoCaneta::preto>(imagem, linha, r, cor);
    }
    // Reached only for a mode outside the three cases; nothing is drawn.
    return {};
}

// Each row is split into maximal runs of one colour. A fill run next to an outline run gives two
// entries, and pixels of any other colour are skipped. When the two colours are equal, every run
// is marked as outline.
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

bool aplicar_molde(QImage& imagem, const Molde& molde, QPoint ancora, QRgb cor_do_pincel, QRgb cor_do_contorno) {
    // Checking the whole reach once lets the run writes below go without bounds checks.
    if (!imagem.rect().contains(molde.alcance.translated(ancora))) return false;
    uchar* const base = imagem.bits();
    const qsizetype passo = imagem.bytesPerLine();
    for (const Molde::Trecho& t : molde.trechos) {
        QRgb* linha = reinterpret_cast<QRgb*>(base + passo * (ancora.y() + t.dy)) + ancora.x();
        std::fill(linha + t.x0, linha + t.x1 + 1, t.contorno ? cor_do_contorno : cor_do_pincel);
    }
    return true;
}

}  // namespace ui
