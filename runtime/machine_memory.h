// The memory budget's arithmetic and what the machine can give the program.
//
// An operation that allocates storage growing with the city count or the population asks
// the budget first: what the program holds, less what the operation releases before it
// allocates, plus what it will hold, must fit in what the machine can give less the
// program's own margin. All counts are bytes in 128 bits, so that what any count of cities
// or tours asks for (at most about 2^67 bytes) is exact and a message names the true need;
// sums and products saturate at 2^128 - 1, so nothing wraps around.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace rt {

__extension__ using Bytes = unsigned __int128;

inline constexpr Bytes bytes_sem_limite = ~Bytes{0};

// Saturating arithmetic on byte counts.
Bytes somar_bytes(Bytes a, Bytes b);
Bytes multiplicar_bytes(Bytes a, Bytes b);
// a - b, or 0 when b is larger.
Bytes subtrair_bytes(Bytes a, Bytes b);

// What the machine reports: every limit the system enforces on the process's memory.
struct MemoriaDaMaquina {
    // Memory free for the program beside what it already holds: the smaller of what the
    // machine has (MemAvailable of /proc/meminfo) and what the process's control group may
    // still take (memoria_livre_do_grupo); bytes_sem_limite when neither says.
    Bytes disponivel = bytes_sem_limite;
    // The process's address-space limit (RLIMIT_AS); bytes_sem_limite when unlimited.
    Bytes limite_de_enderecos = bytes_sem_limite;
    // The address space the process maps now (VmSize); read only under a limit, else 0.
    Bytes enderecos_em_uso = 0;
    // The process's data limit (RLIMIT_DATA), which bounds its private writable mappings
    // (its heap, its tables, its threads' stacks); bytes_sem_limite when unlimited.
    Bytes limite_de_dados = bytes_sem_limite;
    // What the process maps of that kind now (VmData); read only under a limit, else 0.
    Bytes dados_em_uso = 0;
};

// A size of the process as the system accounts it: the field `campo` ("VmSize", "VmData",
// "VmPeak", "VmRSS", "VmHWM") of /proc/self/status, in bytes; 0 when the system does not
// say.
Bytes tamanho_do_processo(const char* campo);

// Where the process's control groups are read: the file naming the group of each
// hierarchy ("id:controllers:path" lines) and the folder the hierarchies are mounted in.
struct GruposDeControle {
    std::string associacao = "/proc/self/cgroup";
    std::string raiz = "/sys/fs/cgroup";
};

// What the process's memory control group may still take: at the group and at each of its
// ancestors that has a limit, the limit less the group's use without its inactive file
// cache (the working set, which the system reclaims before it ends a process), the smallest
// of these. cgroup v2 ("0::path"): memory.max, memory.current and inactive_file of
// memory.stat in raiz/path, or in raiz/unified/path where v1 hierarchies are mounted beside
// it; cgroup v1 (a hierarchy with the memory controller): memory.limit_in_bytes,
// memory.usage_in_bytes and total_inactive_file of memory.stat in raiz/memory/path. "max",
// or a limit file that is missing or cannot be read, is no limit; a use that cannot be read
// counts as none, a missing cache as none. bytes_sem_limite when no group limits the
// process.
Bytes memoria_livre_do_grupo(const GruposDeControle& grupos = {});

// Tests: memoria_da_maquina reads the control groups from `grupos` (nothing: the system's).
void fixar_grupos_de_controle(std::optional<GruposDeControle> grupos);

// The machine as it is now, or as fixed by fixar_memoria_da_maquina.
MemoriaDaMaquina memoria_da_maquina();

// Tests: fixes what memoria_da_maquina reports (nothing: the machine itself again).
void fixar_memoria_da_maquina(std::optional<MemoriaDaMaquina> maquina);

// Tests: a machine on which `livre` bytes are free for the program's growing storage
// beside what it holds and beyond the program's margin (margem_do_programa below), and
// no address-space or data limit, for the guard's lifetime; then the machine itself again.
class MaquinaFixada {
public:
    explicit MaquinaFixada(Bytes livre);
    ~MaquinaFixada() { fixar_memoria_da_maquina(std::nullopt); }
    MaquinaFixada(const MaquinaFixada&) = delete;
    MaquinaFixada& operator=(const MaquinaFixada&) = delete;
};

// What the program needs beside its growing storage once an operation has been accepted,
// so that every later command still works: the toolkit's dialogs (a file dialog starts
// threads, loads plugins, icons and fonts), painting, the clipboard, the About box, a
// run's small allocations. Kept free in the memory and, under a limit, in the address
// space and in the data size. Measured with tools/memory_margin.cpp (README), every
// command and dialog used once after an open: the resident memory grew by 7 to 9 MiB and,
// with the allocator prepared as below, the address space by 13 to 18 MiB (offscreen and
// X11); each margin is several times that.
struct Margem {
    Bytes fisica;
    Bytes enderecos;
};
inline constexpr Margem margem_do_programa{Bytes{64} << 20, Bytes{96} << 20};
inline constexpr Margem sem_margem{0, 0};

// Readies the allocator for an address-space limit: under one, all threads allocate from
// one arena, where each thread that allocates would otherwise reserve 64 MiB of address
// space of its own (measured: the window reserves some 400 MiB that way, and its file
// dialogs up to 280 MiB more), space the cities would need. Without a limit nothing
// changes. Called first thing in main, before any thread starts.
void preparar_alocador();

// A block held from start-up for the error box of a failed allocation, as long-lived
// editors keep one: when memory runs out in a way the budget could not foresee, the block
// is given back to the system just before the box is built, so the box finds memory, and
// taken again once it is closed. The block is mapped and its pages touched, so it counts
// in every limit (the address space, the data size, the commit charge, a control group).
// Measured with nothing else left: an error box needs under 512 KiB offscreen and under
// 1 MiB on an X server; the block is eight times that.
inline constexpr std::size_t tamanho_da_reserva_de_emergencia = std::size_t{8} << 20;
// Takes the block unless it is held; false when the system refuses it now (it is then
// tried again at the next call).
bool guardar_reserva_de_emergencia(std::size_t bytes = tamanho_da_reserva_de_emergencia);
// Gives the block back; nothing when none is held.
void liberar_reserva_de_emergencia();
// The block given back for the guard's lifetime, and taken again at its end.
class ReservaDevolvida {
public:
    ReservaDevolvida() { liberar_reserva_de_emergencia(); }
    ~ReservaDevolvida() { guardar_reserva_de_emergencia(); }
    ReservaDevolvida(const ReservaDevolvida&) = delete;
    ReservaDevolvida& operator=(const ReservaDevolvida&) = delete;
};

// The most the program's growing storage may reach in all while it holds `ocupado`: the
// smaller of `ocupado` plus the free memory (what it holds is already taken out of that)
// and capacidade_de_enderecos, each less its margin.
Bytes capacidade(Bytes ocupado, const MemoriaDaMaquina& maquina, const Margem& margem = margem_do_programa);

// The same for what the process maps without using it yet (a thread's stack is address
// space the system reserves): the smaller of the address-space limit less what the rest of
// the process (code, libraries, stacks) maps and the data limit less the rest of the
// process's data, each less the address-space margin; bytes_sem_limite under no limit.
Bytes capacidade_de_enderecos(Bytes ocupado, const MemoriaDaMaquina& maquina,
                              const Margem& margem = margem_do_programa);

// Whether an operation fits: the program holds `ocupado`, releases `liberado` of it
// before allocating (never more than it holds), then holds `pedido` more. A saturated
// `pedido` never fits.
bool cabe_na_memoria(Bytes ocupado, Bytes liberado, Bytes pedido, const MemoriaDaMaquina& maquina,
                     const Margem& margem = margem_do_programa);

// What such an operation could still be given (0 when nothing).
Bytes memoria_disponivel_para(Bytes ocupado, Bytes liberado, const MemoriaDaMaquina& maquina,
                              const Margem& margem = margem_do_programa);

// What it could still map under the address-space and data limits alone.
Bytes enderecos_disponiveis_para(Bytes ocupado, Bytes liberado, const MemoriaDaMaquina& maquina,
                                 const Margem& margem = margem_do_programa);

// A byte count for a message, in the largest unit (KB, MB, GB, TB, PB, EB, ZB, YB; 1024 each) it
// reaches after rounding to one decimal, with the locale's separator: "4,0 GB",
// "512,0 KB", "0,0 KB".
std::string texto_de_bytes(Bytes bytes);

}  // namespace rt
