/*
 * A widget backed by an RGB32 image: figures are drawn into the image, and paintEvent only copies
 * the requested region out of it. pintar_design rebuilds the design layer, the background plus
 * visible components in list order, over any figures. mostrar_desenho reports drawn areas. While
 * any Lote lives, those areas are collected and shown once when the outermost Lote ends,
 * synchronously if any Lote asked for it. Mouse presses go to the topmost visible, enabled
 * component under the pointer.
 */
#include "ui/surface.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace ui {

Superficie::Superficie(QWidget* pai, const QColor& fundo)
    : QWidget(pai), imagem_(QSize(1, 1), QImage::Format_RGB32), fundo_(fundo), tela_(*this) {
    imagem_.fill(fundo_);
    // paintEvent covers every pixel of its region, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Superficie::~Superficie() = default;

void Superficie::pintar_design(const QRect& area) {
    const QRect r = area & imagem_.rect();
    if (r.isEmpty()) return;
    QPainter pintor(&imagem_);
    pintor.setClipRect(r);
    // Source mode makes the fill replace the pixels outright, wiping figures drawn in the area.
    pintor.setCompositionMode(QPainter::CompositionMode_Source);
    pintor.fillRect(r, fundo_);
    for (const auto& componente : componentes_) {
        if (componente->visivel() && componente->limites().intersects(r)) componente->pintar(pintor);
    }
}

void Superficie::mostrar_desenho(const QRect& area) {
    // Inside a batch the area only joins the pending union.
    if (lotes_ > 0) {
        desenhado_ |= area;
    } else {
        update(area);
    }
}

Superficie::Lote::Lote(Superficie& superficie, bool mostrar_ja) : superficie_(superficie) {
    ++superficie_.lotes_;
    // One nested Lote asking for immediate showing is enough to make the outermost one repaint.
    superficie_.mostrar_ja_ = superficie_.mostrar_ja_ || mostrar_ja;
}

Superficie::Lote::~Lote() {
    // Only the outermost Lote shows anything; std::exchange clears the state for the next batch.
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

// Restores the design layer in the area and shows it at once, erasing figures drawn there.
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
    // Only the newly exposed strips need the design layer; the old pixels, figures included, were
    // copied across.
    if (tamanho.width() > antigo.width())
        pintar_design(QRect(antigo.width(), 0, tamanho.width() - antigo.width(), tamanho.height()));
    if (tamanho.height() > antigo.height())
        pintar_design(QRect(0, antigo.height(), tamanho.width(), tamanho.height() - antigo.height()));
    setFixedSize(tamanho);
    update();
}

// The right and bottom edges of visible components and shown direct children, at least 1x1: a
// component at (10, 20) sized 30x40 gives 40x60.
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
    // Components are painted in list order, so the last one under the pointer is on top and is
    // tried first.
    for (auto it = componentes_.rbegin(); it != componentes_.rend(); ++it) {
        ComponenteGrafico& componente = **it;
        // A hidden or disabled component lets the press fall to one below it, while a matching
        // component with no handler still takes it.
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

}  // namespace ui
