// The memory budget's arithmetic and what the machine can give the program.
//
// An operation that allocates storage growing with the city count or the population asks
// the budget first: what the program holds, less what the operation releases before it
// allocates, plus what it will hold, must fit in what the machine can give. All counts are
// bytes; sums and products saturate at 2^64 - 1, which no machine gives, so an absurd
// count is refused instead of wrapping around.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace rt {

inline constexpr std::uint64_t bytes_sem_limite = std::numeric_limits<std::uint64_t>::max();

// Saturating arithmetic on byte counts.
std::uint64_t somar_bytes(std::uint64_t a, std::uint64_t b);
std::uint64_t multiplicar_bytes(std::uint64_t a, std::uint64_t b);
// a - b, or 0 when b is larger.
std::uint64_t subtrair_bytes(std::uint64_t a, std::uint64_t b);

// What the machine reports.
struct MemoriaDaMaquina {
    // Memory free for the program beside what it already holds (MemAvailable of
    // /proc/meminfo); bytes_sem_limite when the system does not say.
    std::uint64_t disponivel = bytes_sem_limite;
    // The process's address-space limit (RLIMIT_AS); bytes_sem_limite when unlimited.
    std::uint64_t limite_de_enderecos = bytes_sem_limite;
    // The address space the process maps now (VmSize); read only under a limit, else 0.
    std::uint64_t enderecos_em_uso = 0;
};

// The machine as it is now, or as fixed by fixar_memoria_da_maquina.
MemoriaDaMaquina memoria_da_maquina();

// Tests: fixes what memoria_da_maquina reports (nothing: the machine itself again).
void fixar_memoria_da_maquina(std::optional<MemoriaDaMaquina> maquina);

// Tests: a machine that has `disponivel` bytes free beside what the program holds, and no
// address-space limit, for the guard's lifetime; then the machine itself again.
class MaquinaFixada {
public:
    explicit MaquinaFixada(std::uint64_t disponivel) { fixar_memoria_da_maquina(MemoriaDaMaquina{disponivel}); }
    ~MaquinaFixada() { fixar_memoria_da_maquina(std::nullopt); }
    MaquinaFixada(const MaquinaFixada&) = delete;
    MaquinaFixada& operator=(const MaquinaFixada&) = delete;
};

// The most the program's growing storage may reach in all while it holds `ocupado`: the
// smaller of `ocupado` plus the free memory (what it holds is already taken out of that)
// and the address-space limit less what the rest of the process (code, libraries, stacks)
// maps.
std::uint64_t capacidade(std::uint64_t ocupado, const MemoriaDaMaquina& maquina);

// Whether an operation fits: the program holds `ocupado`, releases `liberado` of it
// before allocating (never more than it holds), then holds `pedido` more. A saturated
// `pedido` never fits.
bool cabe_na_memoria(std::uint64_t ocupado, std::uint64_t liberado, std::uint64_t pedido,
                     const MemoriaDaMaquina& maquina);

// What such an operation could still be given (0 when nothing).
std::uint64_t memoria_disponivel_para(std::uint64_t ocupado, std::uint64_t liberado, const MemoriaDaMaquina& maquina);

// A byte count for a message, in the largest unit (KB, MB, GB, TB, PB, EB; 1024 each) it
// reaches after rounding to one decimal, with the locale's separator: "4,0 GB",
// "512,0 KB", "0,0 KB".
std::string texto_de_bytes(std::uint64_t bytes);

}  // namespace rt
