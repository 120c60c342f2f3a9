#include "model/real_table.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/machine_memory.h"

namespace model {

namespace {

std::atomic<std::uint64_t> bytes_vivos{0};

// The shared pointer's control block and the block's own record, beside the values.
constexpr std::uint64_t registro_do_bloco = 64;

}  // namespace

// The values, zeroed by the allocator: a large block comes as fresh zero pages, so the
// zeros cost no pass over the memory.
struct TabelaReal::Bloco {
    explicit Bloco(int n)
        : elementos(static_cast<std::size_t>(n) * static_cast<std::size_t>(n)),
          dados(static_cast<double*>(std::calloc(elementos, sizeof(double)))),
          bytes(bytes_do_bloco(n)) {
        if (dados == nullptr) {
            throw rt::ErroMemoria("Memória insuficiente para uma tabela de " + rt::IntToStr(n) + " por " +
                                  rt::IntToStr(n) + " valores");
        }
        bytes_vivos.fetch_add(bytes, std::memory_order_relaxed);
    }
    ~Bloco() {
        std::free(dados);
        bytes_vivos.fetch_sub(bytes, std::memory_order_relaxed);
    }
    Bloco(const Bloco&) = delete;
    Bloco& operator=(const Bloco&) = delete;

    std::size_t elementos;
    double* dados;
    std::uint64_t bytes;
};

TabelaReal::TabelaReal(int n) {
    if (n <= 0) return;
    bloco_ = std::make_shared<Bloco>(n);
    dados_ = bloco_->dados;
    n_ = n;
}

TabelaReal::TabelaReal(TabelaReal&& outra) noexcept
    : bloco_(std::move(outra.bloco_)), dados_(std::exchange(outra.dados_, nullptr)), n_(std::exchange(outra.n_, 0)) {}

TabelaReal& TabelaReal::operator=(TabelaReal&& outra) noexcept {
    if (this != &outra) {
        bloco_ = std::move(outra.bloco_);
        dados_ = std::exchange(outra.dados_, nullptr);
        n_ = std::exchange(outra.n_, 0);
    }
    return *this;
}

void TabelaReal::redimensionar(int n) {
    if (n < 0) n = 0;
    if (n == n_) return;
    TabelaReal nova(n);
    const int comum = std::min(n, n_);
    for (int i = 0; i < comum; ++i) {
        std::memcpy(nova.dados_ + static_cast<std::size_t>(i) * static_cast<std::size_t>(n),
                    dados_ + static_cast<std::size_t>(i) * static_cast<std::size_t>(n_),
                    sizeof(double) * static_cast<std::size_t>(comum));
    }
    *this = std::move(nova);
}

void TabelaReal::separar() {
    TabelaReal propria(n_);
    std::memcpy(propria.dados_, dados_, sizeof(double) * bloco_->elementos);
    *this = std::move(propria);
}

bool TabelaReal::operator==(const TabelaReal& outra) const {
    if (n_ != outra.n_) return false;
    if (bloco_ == outra.bloco_) return true;
    return std::equal(dados_, dados_ + bloco_->elementos, outra.dados_);
}

std::uint64_t TabelaReal::bytes_em_uso() { return bytes_vivos.load(std::memory_order_relaxed); }

std::uint64_t TabelaReal::bytes_do_bloco(std::int64_t n) {
    if (n <= 0) return 0;
    const auto lado = static_cast<std::uint64_t>(n);
    return rt::somar_bytes(rt::multiplicar_bytes(rt::multiplicar_bytes(lado, lado), sizeof(double)), registro_do_bloco);
}

}  // namespace model
