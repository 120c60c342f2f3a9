// The drawn components: shapes, labels and the picture holder that live inside the
// surface and are painted into its image by a repaint, in the order they were added, so a
// later one lies over an earlier one. A repaint of a component paints the design look over
// its area, wiping what was drawn there.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

class QPainter;

namespace ui {

class Superficie;

// A component drawn into the surface's image, with its name, bounds and visibility.
class ComponenteGrafico {
public:
    ComponenteGrafico(Superficie& superficie, const QString& nome, const QRect& limites);
    virtual ~ComponenteGrafico() = default;
    ComponenteGrafico(const ComponenteGrafico&) = delete;
    ComponenteGrafico& operator=(const ComponenteGrafico&) = delete;

    const QString& nome() const { return nome_; }
    const QRect& limites() const { return limites_; }
    bool visivel() const { return visivel_; }
    bool habilitado() const { return habilitado_; }

    // Shown or hidden; the area it covered or now covers is painted afresh at once.
    void definir_visivel(bool visivel);
    void definir_habilitado(bool habilitado) { habilitado_ = habilitado; }

    // Repaints the design look of the component's area at once (and shows it), wiping
    // whatever was drawn there.
    void repintar();

    // A mouse button pressed over the component (position relative to its top-left
    // corner); only the topmost visible, enabled component under the pointer gets it.
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int, int)> ao_pressionar;

    virtual void pintar(QPainter& pintor) const = 0;

protected:
    // New bounds: both the old and the new area are painted afresh.
    void mudar_limites(const QRect& novos);
    Superficie& superficie_;
    QRect limites_;

private:
    QString nome_;
    bool visivel_ = true;
    bool habilitado_ = true;
};

// A filled rectangle with a one-pixel black outline.
class Forma : public ComponenteGrafico {
public:
    Forma(Superficie& superficie, const QString& nome, const QRect& limites, const QColor& preenchimento);
    void pintar(QPainter& pintor) const override;

private:
    QColor preenchimento_;
};

// A one-line text on an opaque background, sized to its text. Right-aligned labels grow
// to the left, keeping their right edge.
class Etiqueta : public ComponenteGrafico {
public:
    // `projeto` gives the design place: its left and top (its right edge for a
    // right-aligned label); the size follows the text.
    Etiqueta(Superficie& superficie, const QString& nome, const QRect& projeto, const QString& texto,
             const QFont& fonte, const QColor& cor_do_texto, const QColor& fundo, bool alinhada_a_direita = false);

    const QString& texto() const { return texto_; }
    const QFont& fonte() const { return fonte_; }
    // New text; the label resizes itself and its old and new areas are painted afresh.
    void definir_texto(const QString& texto);

    void pintar(QPainter& pintor) const override;

private:
    QRect limites_para(const QString& texto) const;
    QString texto_;
    QFont fonte_;
    QColor cor_do_texto_;
    QColor fundo_;
    bool alinhada_a_direita_;
    int direita_;  // one past the right edge, kept by right-aligned labels
};

// A picture holder; it paints its picture when visible.
class Imagem : public ComponenteGrafico {
public:
    using ComponenteGrafico::ComponenteGrafico;
    QImage figura;
    void pintar(QPainter& pintor) const override;
};

}  // namespace ui
