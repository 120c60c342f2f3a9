#include "model/real_table.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/machine_memory.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace model {

namespace {

std::atomic<std::uint64_t> bytes_vivos{0};

// The shared pointer's control block and the block's own record, beside the values.
constexpr rt::Bytes registro_do_bloco = 64;

// A block of at least one huge page is mapped on its own, aligned to a huge page and its
// size rounded up to whole huge pages, and the system is asked to back it with huge pages:
// the first touch of a large table then costs one fault per 2 MiB rather than one per
// 4 KiB. A smaller block comes from the allocator.
constexpr std::uint64_t pagina_grande = std::uint64_t{2} << 20;

// The bytes of the values of an n x n block as allocated (saturating).
rt::Bytes bytes_dos_valores(std::uint64_t lado) {
    const rt::Bytes valores = rt::multiplicar_bytes(rt::multiplicar_bytes(lado, lado), sizeof(double));
#if defined(__linux__)
    if (valores >= pagina_grande) {
        const rt::Bytes arredondado = rt::somar_bytes(valores, pagina_grande - 1);
        return arredondado == rt::bytes_sem_limite ? arredondado : arredondado & ~(rt::Bytes{pagina_grande} - 1);
    }
#endif
    return valores;
}

// `tamanho` bytes of zeros; nullptr when the system refuses them (or the size does not fit
// an address).
double* alocar_zeros(rt::Bytes tamanho) {
    if (tamanho > std::numeric_limits<std::size_t>::max() - pagina_grande) return nullptr;
#if defined(__linux__)
    if (tamanho >= pagina_grande) {
        // Mapped with a huge page of slack, and the slack before and after the aligned
        // block given back. Fresh anonymous pages read as zeros.
        const std::size_t mapeado = static_cast<std::size_t>(tamanho) + pagina_grande;
        void* const p = ::mmap(nullptr, mapeado, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return nullptr;
        const auto inicio = reinterpret_cast<std::uintptr_t>(p);
        const std::uintptr_t alinhado = (inicio + pagina_grande - 1) & ~std::uintptr_t{pagina_grande - 1};
        if (alinhado > inicio) ::munmap(p, alinhado - inicio);
        const auto usado = static_cast<std::size_t>(tamanho);
        const std::size_t depois = inicio + mapeado - (alinhado + usado);
        if (depois > 0) ::munmap(reinterpret_cast<void*>(alinhado + usado), depois);
        auto* const bloco = reinterpret_cast<double*>(alinhado);
        ::madvise(bloco, usado, MADV_HUGEPAGE);  // only advice: without it the block still works
        return bloco;
    }
#endif
    return static_cast<double*>(std::calloc(static_cast<std::size_t>(tamanho) / sizeof(double), sizeof(double)));
}

void liberar(double* dados, rt::Bytes tamanho) {
#if defined(__linux__)
    if (tamanho >= pagina_grande) {
        if (dados != nullptr) ::munmap(dados, static_cast<std::size_t>(tamanho));
        return;
    }
#endif
    std::free(dados);
}

}  // namespace

// The values, zeroed by the system: a large block comes as fresh zero pages, so the zeros
// cost no pass over the memory.
struct TabelaReal::Bloco {
    explicit Bloco(int n)
        : elementos(static_cast<std::size_t>(n) * static_cast<std::size_t>(n)),
          tamanho(bytes_dos_valores(static_cast<std::uint64_t>(n))),
          dados(alocar_zeros(tamanho)),
          bytes(static_cast<std::uint64_t>(bytes_do_bloco(n))) {
        if (dados == nullptr) {
            throw rt::ErroMemoria("Memória insuficiente para uma tabela de " + rt::IntToStr(n) + " por " +
                                  rt::IntToStr(n) + " valores");
        }
        bytes_vivos.fetch_add(bytes, std::memory_order_relaxed);
    }
    ~Bloco() {
        liberar(dados, tamanho);
        bytes_vivos.fetch_sub(bytes, std::memory_order_relaxed);
    }
    Bloco(const Bloco&) = delete;
    Bloco& operator=(const Bloco&) = delete;

    std::size_t elementos;
    rt::Bytes tamanho;  // bytes of values as allocated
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

rt::Bytes TabelaReal::bytes_do_bloco(std::int64_t n) {
    if (n <= 0) return 0;
    return rt::somar_bytes(bytes_dos_valores(static_cast<std::uint64_t>(n)), registro_do_bloco);
}

}  // namespace model
