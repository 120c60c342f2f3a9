// A square table of Reals stored in one contiguous block, addressed as t[i][j].
// Used for the distance table and the pheromone table, both (N+1) x (N+1) with row 0 and
// column 0 allocated and unused.
#pragma once

#include <cstddef>
#include <vector>

namespace model {

class TabelaReal {
public:
    TabelaReal() = default;

    // Number of rows (and of columns); 0 for an empty table.
    int linhas() const { return n_; }
    bool vazia() const { return n_ == 0; }

    // Resizes to n x n. Elements kept in rows and columns 0..min(old, n)-1 keep their
    // values; added ones are 0.
    void redimensionar(int n);

    double* operator[](int i) { return dados_.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(n_); }
    const double* operator[](int i) const {
        return dados_.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(n_);
    }

    double* dados() { return dados_.data(); }
    const double* dados() const { return dados_.data(); }

    bool operator==(const TabelaReal& outra) const = default;

private:
    int n_ = 0;
    std::vector<double> dados_;
};

}  // namespace model
