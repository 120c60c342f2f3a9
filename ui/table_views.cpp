/*
 * Sets up the window's table views. Grade sets up a QTableView with fixed 64 by 24 pixel sections
 * and no row header. It shows the horizontal header only when there is a fixed row, and the model
 * fills that header from cell row 0. It raises `clicado` for mouse selections and keyboard moves.
 * The two subclasses each create their own model before the view exists, then make the view the
 * model's parent.
 */
#include "ui/table_views.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace ui {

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
    // The starting cell is the first one that can be selected, which is column 1 when column 0 is
    // fixed.
    const int primeira = coluna_fixa ? 1 : 0;
    if (modelo->rowCount() > 0 && modelo->columnCount() > primeira) {
        setCurrentIndex(modelo->index(0, primeira));
    }
    // `clicked` arrives at the mouse release. The flag check keeps presses on a fixed cell from
    // raising `clicado`.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& indice) {
        if (indice.flags() & Qt::ItemIsSelectable) emit clicado();
    });
}

int Grade::linha_selecionada() const {
    const QModelIndex atual = currentIndex();
    // The result is counted the way the model counts cell rows: with a fixed row, view row 0
    // becomes 1. With no current cell it returns the first row that can be selected.
    return atual.isValid() ? atual.row() + linhas_fixas_ : linhas_fixas_;
}

void Grade::keyboardSearch(const QString&) {}

bool Grade::event(QEvent* evento) {
    // The base class paints first, so the focus frame is drawn on top of the normal frame.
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
    // Comparing the current cell before and after means keys that do not move the selection raise
    // nothing. Changes made by the program never pass through here.
    const QModelIndex antes = currentIndex();
    QTableView::keyPressEvent(evento);
    if (currentIndex() != antes) emit clicado();
}

GradeDeTexto::GradeDeTexto(int colunas, int linhas, bool linha_fixa, bool coluna_fixa, QWidget* pai)
    : Grade(new ModeloGrade(colunas, linhas, linha_fixa, coluna_fixa, nullptr), linha_fixa, coluna_fixa, pai),
      modelo_(static_cast<ModeloGrade*>(model())) {
    // Once reparented, the model is deleted together with the view.
    modelo_->setParent(this);
}

GradeDeDistancias::GradeDeDistancias(QWidget* pai)
    : Grade(new ModeloDistancias(nullptr), false, false, pai), modelo_(static_cast<ModeloDistancias*>(model())) {
    modelo_->setParent(this);
}

}  // namespace ui
