// The window's table views, over the models of table_models.h.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include "ui/table_models.h"

namespace ui {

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
    int linha_selecionada() const;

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

}  // namespace ui
