// The small component layer the main window is built from, over Qt 6 Widgets.
//
// The window's client area is one retained drawing surface (`Superficie`): a QImage the
// size of the client area, shown by a widget. The drawn components (shapes, labels, the
// hidden picture holder) live inside it and are painted into the image by a repaint, in
// the order they were added, so a later one lies over an earlier one. The program's own
// drawing goes straight into the same image through `Canvas`, which keeps its pen and
// brush from one drawing to the next. A repaint of a component or of the whole surface
// paints the design look over its area, wiping what was drawn there; a paint event from
// the window system only shows the image, so drawing survives another window passing over.
//
// The windowed components (edit fields, buttons, tables, progress bar) are real Qt widgets,
// children of the surface widget, placed in client coordinates above all drawn ones.
#pragma once

#include <QAbstractTableModel>
#include <QAction>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QProgressBar>
#include <QRect>
#include <QString>
#include <QTableView>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/cities.h"
#include "model/window_interface.h"

namespace ui {

// Colours the drawing uses.
inline const QColor cor_preta(0, 0, 0);
inline const QColor cor_verde(0, 128, 0);
inline const QColor cor_vermelha(255, 0, 0);
inline const QColor cor_azul(0, 0, 255);
// The background of the length label: the desktop colour, which Qt has no role for;
// black, the desktop colour of current Windows, so the label reads as text on the map.
inline const QColor cor_da_area_de_trabalho(0, 0, 0);

// The window's font: the nearest sans-serif to the design's at `altura` pixels.
// DejaVu Sans Condensed: its widths at 11 pixels come within a few pixels of the design's
// label sizes, so every label stays inside the 641-pixel client width.
QFont fonte_da_janela(int altura = 11, bool negrito = false);

// ---------------------------------------------------------------------------------------
// Canvas

enum class EstiloCaneta { solido, nenhum };
// copia: the colour replaces the pixel; preto: every covered pixel becomes black;
// mescla: every covered pixel becomes the bitwise OR of the colour and the pixel.
enum class ModoCaneta { copia, preto, mescla };
enum class EstiloPincel { solido, nenhum };

struct Caneta {
    int largura = 1;  // pixels; 0 draws as 1
    QColor cor = cor_preta;
    EstiloCaneta estilo = EstiloCaneta::solido;
    ModoCaneta modo = ModoCaneta::copia;
};

struct Pincel {
    QColor cor = QColor(255, 255, 255);
    EstiloPincel estilo = EstiloPincel::solido;
};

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
class Canvas {
public:
    explicit Canvas(Superficie& superficie) : superficie_(superficie) {}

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
    Superficie& superficie_;
    Ponto posicao_{0, 0};
};

// ---------------------------------------------------------------------------------------
// Drawn components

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
    QImage picture;
    void pintar(QPainter& pintor) const override;
};

// ---------------------------------------------------------------------------------------
// The surface

class Superficie : public QWidget {
    Q_OBJECT
public:
    Superficie(QWidget* pai, const QColor& fundo);
    ~Superficie() override;

    QImage& imagem() { return imagem_; }
    const QImage& imagem() const { return imagem_; }
    Canvas& canvas() { return canvas_; }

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
    Canvas canvas_;
    int lotes_ = 0;
    bool mostrar_ja_ = false;
    QRect desenhado_;
};

// ---------------------------------------------------------------------------------------
// Windowed components

// A progress bar under the window's rule (`Progresso`: from 0 to a maximum, 100 at start;
// a negative maximum refused, positions held to the range). It shows no text.
class BarraDeProgresso : public QProgressBar {
    Q_OBJECT
public:
    explicit BarraDeProgresso(QWidget* pai);
    std::int32_t Max() const { return regra_.maximo(); }
    void definir_Max(std::int32_t maximo);
    std::int32_t Position() const { return regra_.posicao(); }
    void definir_Position(std::int32_t posicao);

private:
    void mostrar();
    Progresso regra_;
};

// The cells of a text table, addressed (column, row) from 0. Row 0 is the fixed header
// row when the table has one (shown as the view's horizontal header, never scrolled
// away); a fixed column 0 has the header look and cannot be selected. Never fewer than
// one row and one column; rows and columns a lower count removes lose their texts, ones a
// higher count adds start empty.
class ModeloGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloGrade(int colunas, int linhas, bool linha_fixa, bool coluna_fixa, QObject* pai);

    int ColCount() const { return colunas_; }
    int RowCount() const { return static_cast<int>(celulas_.size()); }
    void definir_ColCount(int colunas);
    void definir_RowCount(int linhas);
    // Empty for a cell outside the table; writes outside it are ignored.
    QString Cells(int coluna, int linha) const;
    void definir_Cells(int coluna, int linha, const QString& texto);

    bool linha_fixa() const { return linha_fixa_; }
    bool coluna_fixa() const { return coluna_fixa_; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    int colunas_;
    std::vector<std::vector<QString>> celulas_;  // [linha][coluna]
    bool linha_fixa_;
    bool coluna_fixa_;
};

// The distance table view's cells: N columns by N rows (one empty cell for N = 0); the
// cell in column i-1, row j-1 shows element [i][j] of the table handed to `mostrar`, in
// the general number format, formatted when shown. The model shares the table it was
// given, read-only and without copying it: the table's owner replaces a table whole when
// it rebuilds it, so the model goes on showing what it was given, and only then keeps the
// old table alive.
class ModeloDistancias : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloDistancias(QObject* pai) : QAbstractTableModel(pai) {}

    // Shows `tabela` for `n` cities; entries the table does not hold show empty.
    void mostrar(const Tdistancias& tabela, int n);

    int n() const { return n_; }
    QString Cells(int coluna, int linha) const;
    // The table shown (empty for N = 0).
    const Tdistancias& tabela() const { return tabela_; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;

private:
    int n_ = 0;
    Tdistancias tabela_;
};

// A table view over one of the models above: 64-pixel columns, 24-pixel rows, not
// editable, one cell selected at a time, scroll bars when the cells do not fit. Typed
// characters neither edit nor search: only the navigation keys move the selection. With
// keyboard focus its frame is drawn as the style draws a focused edit field's.
// `clicado` is raised when the user selects a cell with the mouse (at the release) or
// moves the selection with the keyboard; never for a press on a fixed cell, nor when the
// program changes the table.
class Grade : public QTableView {
    Q_OBJECT
public:
    Grade(QAbstractTableModel* modelo, bool linha_fixa, bool coluna_fixa, QWidget* pai);

    // The selected row, counted as the cells are (the first row below a fixed row is 1);
    // the first selectable row when nothing is selected.
    int Row() const;

    // No type-to-search: a typed character leaves the current cell where it is.
    void keyboardSearch(const QString& procura) override;

signals:
    void clicado();

protected:
    bool event(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    int linhas_fixas_;
};

class GradeDeTexto : public Grade {
    Q_OBJECT
public:
    GradeDeTexto(int colunas, int linhas, bool linha_fixa, bool coluna_fixa, QWidget* pai);
    ModeloGrade& celulas() { return *modelo_; }
    const ModeloGrade& celulas() const { return *modelo_; }

private:
    ModeloGrade* modelo_;
};

class GradeDeDistancias : public Grade {
    Q_OBJECT
public:
    explicit GradeDeDistancias(QWidget* pai);
    ModeloDistancias& celulas() { return *modelo_; }
    const ModeloDistancias& celulas() const { return *modelo_; }

private:
    ModeloDistancias* modelo_;
};

// A menu item whose check mark changes only when the program sets it: choosing the item
// raises `clicado` and leaves the mark as it was.
class ItemDeMenu : public QAction {
    Q_OBJECT
public:
    ItemDeMenu(const QString& nome, const QString& legenda, QObject* pai);
    bool Checked() const { return marca_; }
    void definir_Checked(bool marcado);

signals:
    void clicado();

private:
    bool marca_ = false;
};

}  // namespace ui
