/*
 * Paints the drawn components into the surface's image and keeps that image current when one of
 * them changes. A change of visibility, of bounds or of a label's text paints the design look
 * afresh over each affected area through the surface, then schedules those areas to be shown. A
 * change of visibility or bounds also raises the surface's geometry signal. Each pintar override
 * sets its own composition mode before drawing, so it does not depend on the mode left by the
 * component painted before it.
 */
#include "ui/drawn_components.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "ui/appearance.h"
#include "ui/surface.h"

namespace ui {

ComponenteGrafico::ComponenteGrafico(Superficie& superficie, const QString& nome, const QRect& limites)
    : superficie_(superficie), limites_(limites), nome_(nome) {}

void ComponenteGrafico::definir_visivel(bool visivel) {
    if (visivel_ == visivel) return;
    visivel_ = visivel;
    // Hiding repaints too: the design painted here leaves this component out, so the area it
    // covered returns to what lies beneath.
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
    // One update over the union of both areas. Example: (0,0,10,10) moved to (20,0,10,10) shows
    // (0,0,30,10).
    superficie_.update(antigos.united(novos));
    emit superficie_.geometria_mudou();
}

Forma::Forma(Superficie& superficie, const QString& nome, const QRect& limites, const QColor& preenchimento)
    : ComponenteGrafico(superficie, nome, limites), preenchimento_(preenchimento) {}

void Forma::pintar(QPainter& pintor) const {
    // Source mode: the fill replaces the pixels beneath it instead of blending with them.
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
    // Set in the body because limites_para reads the font, the alignment and direita_, which the
    // initialisers have already set. Example: projeto left 100, width 50 gives direita_ 150; a
    // right-aligned text 30 pixels wide then starts at 120.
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
    // Same bounds: only this area is repainted, and the geometry signal is not raised.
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
    pintor.drawText(limites(),
                    Qt::AlignTop | Qt::TextSingleLine | (alinhada_a_direita_ ? Qt::AlignRight : Qt::AlignLeft), texto_);
}

void Imagem::pintar(QPainter& pintor) const {
    if (figura.isNull()) return;
    pintor.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Drawn at its own size from the top-left corner, not scaled to the bounds.
    pintor.drawImage(limites().topLeft(), figura);
}

}  // namespace ui
