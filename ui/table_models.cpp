/*
 * Holds the data behind the window's two tables. ModeloGrade keeps a row-major grid of texts and
 * shows it to a view with the fixed row moved into the horizontal header, so when that row exists
 * each view row is the cell row minus one. Its resizes are wrapped in Qt's begin/end insert and
 * remove calls so an attached view stays in step. ModeloDistancias copies the cities' coordinates
 * when `mostrar` is called and works out each shown distance only when the view asks for it.
 */
#include "ui/table_models.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>

#include "model/distances.h"
#include "runtime/conversions.h"

namespace ui {

// ---------------------------------------------------------------------------------------
// Text table

ModeloGrade::ModeloGrade(int colunas, int linhas, bool linha_fixa, bool coluna_fixa, QObject* pai)
    : QAbstractTableModel(pai),
      colunas_(std::max(1, colunas)),
      celulas_(std::size_t(std::max(1, linhas)), std::vector<QString>(std::size_t(std::max(1, colunas)))),
      linha_fixa_(linha_fixa),
      coluna_fixa_(coluna_fixa) {}

void ModeloGrade::definir_linhas(int quantas) {
    quantas = std::max(1, quantas);
    const int atuais = linhas();
    const int fixas = linha_fixa_ ? 1 : 0;
    if (quantas < atuais) {
        // Rows are removed in view numbering: with a fixed row, going from 5 rows to 3 removes
        // view rows 2..3. Because `quantas` is at least 1, the fixed row itself is never removed.
        beginRemoveRows({}, quantas - fixas, atuais - fixas - 1);
        celulas_.resize(std::size_t(quantas));
        endRemoveRows();
    } else if (quantas > atuais) {
        // With a fixed row, going from 2 rows to 4 inserts view rows 1..2. Each new row gets
        // `colunas_` empty texts, so every row stays as wide as the table.
        beginInsertRows({}, atuais - fixas, quantas - fixas - 1);
        celulas_.resize(std::size_t(quantas), std::vector<QString>(std::size_t(colunas_)));
        endInsertRows();
    }
}

void ModeloGrade::definir_colunas(int quantas) {
    quantas = std::max(1, quantas);
    if (quantas < colunas_) {
        beginRemoveColumns({}, quantas, colunas_ - 1);
        for (auto& linha : celulas_) linha.resize(std::size_t(quantas));
        // The count is updated between begin and end so that columnCount already reports the new
        // width when the view gets the end notice.
        colunas_ = quantas;
        endRemoveColumns();
    } else if (quantas > colunas_) {
        beginInsertColumns({}, colunas_, quantas - 1);
        for (auto& linha : celulas_) linha.resize(std::size_t(quantas));
        colunas_ = quantas;
        endInsertColumns();
    }
}

QString ModeloGrade::celula(int coluna, int linha) const {
    if (coluna < 0 || coluna >= colunas_ || linha < 0 || linha >= linhas()) return {};
    return celulas_[std::size_t(linha)][std::size_t(coluna)];
}

void ModeloGrade::definir_celula(int coluna, int linha, const QString& texto) {
    if (coluna < 0 || coluna >= colunas_ || linha < 0 || linha >= linhas()) return;
    celulas_[std::size_t(linha)][std::size_t(coluna)] = texto;
    // The fixed row is shown as the header, so changing it signals a header change and not a cell
    // change.
    if (linha_fixa_ && linha == 0) {
        emit headerDataChanged(Qt::Horizontal, coluna, coluna);
    } else {
        // The view index has the fixed row subtracted: with a fixed row, cell row 3 is view row 2.
        const QModelIndex i = index(linha - (linha_fixa_ ? 1 : 0), coluna);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }
}

// This cannot go negative, because the grid always keeps at least one row, and that row is the
// fixed one when there is one.
int ModeloGrade::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : linhas() - (linha_fixa_ ? 1 : 0); }

int ModeloGrade::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : colunas_; }

QVariant ModeloGrade::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid()) return {};
    const bool fixa = coluna_fixa_ && indice.column() == 0;
    switch (papel) {
        // The fixed row's offset is added back to turn a view row into a cell row.
        case Qt::DisplayRole: return celula(indice.column(), indice.row() + (linha_fixa_ ? 1 : 0));
        case Qt::BackgroundRole:
            if (fixa) return QApplication::palette().brush(QPalette::Button);
            return {};
        case Qt::ForegroundRole:
            // A fixed cell cannot be selected, which Qt would otherwise draw as disabled.
            if (fixa) return QApplication::palette().brush(QPalette::Active, QPalette::ButtonText);
            return {};
        default: return {};
    }
}

QVariant ModeloGrade::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao == Qt::Horizontal && linha_fixa_ && papel == Qt::DisplayRole) return celula(secao, 0);
    return {};
}

Qt::ItemFlags ModeloGrade::flags(const QModelIndex& indice) const {
    // Cells of a fixed column are neither enabled nor selectable. Grade checks ItemIsSelectable
    // before raising `clicado`, so presses on them are ignored.
    if (!indice.isValid() || (coluna_fixa_ && indice.column() == 0)) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// ---------------------------------------------------------------------------------------
// Distance table

void ModeloDistancias::mostrar(const Tcidades& de, const Tdistancias& tabela) {
    // A reset, rather than a data change, is needed because both the size and every cell may
    // change.
    beginResetModel();
    n_ = std::max(0, de.numerodecidades);
    // Rows and columns 1..coberto_ of the table, and the coordinates of those cities.
    coberto_ =
        std::min({n_, tabela.linhas() - 1, static_cast<int>(de.x.size()) - 1, static_cast<int>(de.y.size()) - 1});
    // The table and the coordinate arrays are indexed from 1. Index 0 is copied but never shown.
    // With n_ = 5 and a table of 4 rows, coberto_ is 3: cells in columns and rows 0..2 show
    // distances, and the rest show empty.
    coberto_ = std::max(0, coberto_);
    const auto quantos = static_cast<std::ptrdiff_t>(coberto_) + 1;
    // Elements 0..coberto_ are copied, which is coberto_ + 1 values. Nothing is copied when no
    // city is covered.
    x_.assign(de.x.begin(), de.x.begin() + (coberto_ > 0 ? quantos : 0));
    y_.assign(de.y.begin(), de.y.begin() + (coberto_ > 0 ? quantos : 0));
    x_.shrink_to_fit();
    y_.shrink_to_fit();
    endResetModel();
}

QString ModeloDistancias::celula(int coluna, int linha) const {
    if (coluna < 0 || linha < 0 || coluna >= coberto_ || linha >= coberto_) return {};
    const auto i = static_cast<std::size_t>(coluna) + 1, j = static_cast<std::size_t>(linha) + 1;
    // The differences are taken in 64 bits so that subtracting two 32-bit coordinates cannot
    // overflow.
    const double d = model::distancia_estendida(std::int64_t{x_[i]} - x_[j], std::int64_t{y_[i]} - y_[j]);
    return QString::fromStdString(rt::FloatToStr(d));
}

// There is at least one row, so with no cities the view shows a single empty cell.
int ModeloDistancias::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : std::max(1, n_); }

int ModeloDistancias::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : std::max(1, n_); }

QVariant ModeloDistancias::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || papel != Qt::DisplayRole) return {};
    return celula(indice.column(), indice.row());
}

}  // namespace ui
