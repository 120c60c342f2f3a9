// A square table of Reals stored in one contiguous block, addressed as t[i][j].
// Used for the distance table and the pheromone table, both (N+1) x (N+1) with row 0 and
// column 0 allocated and unused.
//
// Copies share the block (copy-on-write): a copy costs nothing and reads the same values;
// the first write access through a table whose block is shared (the non-const operator[]
// or dados()) gives that table a block of its own first, so no write ever reaches another
// table. Reads that must not copy go through a const table (std::as_const). The bytes of
// all live blocks are counted, so the memory budget sees a table that only a copy (the
// distance view) still keeps alive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "runtime/machine_memory.h"

namespace model {

class TabelaReal {
public:
    TabelaReal() = default;
    // n x n zeros (none for n <= 0). Raises rt::ErroMemoria when the system refuses the
    // block.
    explicit TabelaReal(int n);

    TabelaReal(const TabelaReal&) = default;
    TabelaReal& operator=(const TabelaReal&) = default;
    TabelaReal(TabelaReal&& outra) noexcept;
    TabelaReal& operator=(TabelaReal&& outra) noexcept;

    // Number of rows (and of columns); 0 for an empty table.
    int linhas() const { return n_; }
    bool vazia() const { return n_ == 0; }

    // Resizes to n x n. Elements kept in rows and columns 0..min(old, n)-1 keep their
    // values; added ones are 0. The same size changes nothing.
    void redimensionar(int n);

    // Whether the table is n x n with a block of its own: writing it in place then
    // neither allocates nor reaches another table.
    bool reaproveitavel(int n) const { return n_ == n && !compartilhada(); }
    bool compartilhada() const { return bloco_ != nullptr && bloco_.use_count() > 1; }
    // What releasing this table frees: its block, unless another table shares it.
    rt::Bytes bytes_exclusivos() const { return compartilhada() ? 0 : bytes_do_bloco(n_); }
    // Whether both tables read the same block.
    bool compartilha_com(const TabelaReal& outra) const { return bloco_ != nullptr && bloco_ == outra.bloco_; }

    double* operator[](int i) { return dados() + static_cast<std::size_t>(i) * static_cast<std::size_t>(n_); }
    const double* operator[](int i) const {
        return dados_ + static_cast<std::size_t>(i) * static_cast<std::size_t>(n_);
    }

    double* dados() {
        if (compartilhada()) separar();
        return dados_;
    }
    const double* dados() const { return dados_; }

    // Same size and equal values.
    bool operator==(const TabelaReal& outra) const;

    // Bytes of all live blocks of all tables, with the allocator's bookkeeping.
    static std::uint64_t bytes_em_uso();
    // What a block of n x n takes, as bytes_em_uso counts it (saturating; 0 for n <= 0). A
    // block of 2 MiB or more is mapped in whole huge pages of 2 MiB and counted so.
    static rt::Bytes bytes_do_bloco(std::int64_t n);

private:
    struct Bloco;
    void separar();

    std::shared_ptr<Bloco> bloco_;
    double* dados_ = nullptr;  // the block's values, kept beside it for the accessors
    int n_ = 0;
};

}  // namespace model
