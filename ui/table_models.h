// The models of the window's two tables: the text cells of the city table and the
// distance table's numbers.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

#include "model/cities.h"

namespace ui {

// The cells of a text table, addressed (column, row) from 0. Row 0 is the fixed header
// row when the table has one (shown as the view's horizontal header, never scrolled
// away); a fixed column 0 has the header look and cannot be selected. Never fewer than
// one row and one column; rows and columns a lower count removes lose their texts, ones a
// higher count adds start empty.
class ModeloGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloGrade(int colunas, int linhas, bool linha_fixa, bool coluna_fixa, QObject* pai);

    // The columns and the rows, the fixed row included (rowCount counts those below it).
    int colunas() const { return colunas_; }
    int linhas() const { return static_cast<int>(celulas_.size()); }
    void definir_colunas(int quantas);
    void definir_linhas(int quantas);
    // Empty for a cell outside the table; writes outside it are ignored.
    QString celula(int coluna, int linha) const;
    void definir_celula(int coluna, int linha, const QString& texto);

    bool linha_fixa() const { return linha_fixa_; }
    bool coluna_fixa() const { return coluna_fixa_; }

    // The model as the view sees it: the rows below the fixed one.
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
    QString celula(int coluna, int linha) const;
    // The table shown (empty for N = 0).
    const Tdistancias& tabela() const { return tabela_; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;

private:
    int n_ = 0;
    Tdistancias tabela_;
};

}  // namespace ui
