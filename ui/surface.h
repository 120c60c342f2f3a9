// The retained drawing surface of the window's client area: a QImage the size of the
// client area, shown by a widget. The drawn components live inside it and are painted
// into the image by a repaint; the program's own drawing goes straight into the same image
// through its canvas (`Tela`), which keeps its pen and brush from one drawing to the next.
// A repaint of a component or of the whole surface paints the design look over its area,
// wiping what was drawn there; a paint event from the window system only shows the image,
// so drawing survives another window passing over.
//
// The windowed components (edit fields, buttons, tables, progress bar) are real Qt widgets,
// children of the surface widget, placed in client coordinates above all drawn ones.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "ui/canvas.h"
#include "ui/drawn_components.h"

namespace ui {

class Superficie : public QWidget {
    Q_OBJECT
public:
    Superficie(QWidget* pai, const QColor& fundo);
    ~Superficie() override;

    QImage& imagem() { return imagem_; }
    const QImage& imagem() const { return imagem_; }
    Tela& tela() { return tela_; }

    // Adds a drawn component over the ones already there; the surface owns it.
    template <typename T, typename... Args>
    T* adicionar(Args&&... args) {
        auto componente = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T* bruto = componente.get();
        componentes_.push_back(std::move(componente));
        pintar_design(bruto->limites());
        update(bruto->limites());
        return bruto;
    }
    const std::vector<std::unique_ptr<ComponenteGrafico>>& componentes() const { return componentes_; }

    // Paints the design look of `area` into the image: the background, then every visible
    // drawn component in the order added. Shown at the next paint.
    void pintar_design(const QRect& area);
    // The same, shown before it returns.
    void repintar(const QRect& area);
    void repintar_tudo() { repintar(imagem_.rect()); }

    // Shows the area the canvas has just drawn on, at the next paint. While a batch is
    // open the areas are gathered, and their bounding box is shown when the outermost
    // batch closes: one update for a whole figure instead of one per line or dot, and, when
    // any of the open batches asked for it (mostrar_ja), shown before the close returns.
    void mostrar_desenho(const QRect& area);
    class Lote {
    public:
        explicit Lote(Superficie& superficie, bool mostrar_ja = false);
        ~Lote();
        Lote(const Lote&) = delete;
        Lote& operator=(const Lote&) = delete;

    private:
        Superficie& superficie_;
    };

    // Resizes the client area; what was there keeps its pixels, new area gets the design.
    void redimensionar(const QSize& tamanho);

    // The bounding box, from the origin, of every visible component (drawn or windowed).
    QSize tamanho_do_conteudo() const;

signals:
    // A drawn component changed its bounds or its visibility.
    void geometria_mudou();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;

private:
    friend class ComponenteGrafico;
    QImage imagem_;
    QColor fundo_;
    std::vector<std::unique_ptr<ComponenteGrafico>> componentes_;
    Tela tela_;
    int lotes_ = 0;
    bool mostrar_ja_ = false;
    QRect desenhado_;
};

}  // namespace ui
