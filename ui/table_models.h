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
// cell in column i-1, row j-1 shows the distance between cities i and j in the general
// number format, formatted when shown. `mostrar` is handed the cities the distance table
// was just built from and that table: the model keeps the cities' coordinates (a few bytes
// a city) and computes a shown cell with the table's own routine, so it shows the table's
// values without holding the table, and goes on showing them after the table is rebuilt
// for other cities.
class ModeloDistancias : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloDistancias(QObject* pai) : QAbstractTableModel(pai) {}

    // Shows the distances of the cities 1..N of `de` (N = de.numerodecidades), as
    // `tabela`, built from them, holds them; cells the table does not cover show empty.
    void mostrar(const Tcidades& de, const Tdistancias& tabela);

    int n() const { return n_; }
    QString celula(int coluna, int linha) const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;

private:
    int n_ = 0;
    int coberto_ = 0;  // the cities 1..coberto_ are those the table covered
    std::vector<std::int32_t> x_;
    std::vector<std::int32_t> y_;
};

}  // namespace ui
