/*
 * Reads what the system lets the process hold and turns it into the budget's figures.
 * memoria_da_maquina combines MemAvailable, the control-group headroom from
 * memoria_livre_do_grupo, and RLIMIT_AS and RLIMIT_DATA with the matching VmSize and VmData sizes.
 * Tests can replace the whole result, or the place the groups are read, through two function-local
 * statics. capacidade and its callers then subtract what the program holds and the margin, all in
 * saturating 128-bit arithmetic. The emergency block is a separate mapping kept in two file-scope
 * variables, released and retaken in that order by ReservaDevolvida.
 */
#include "runtime/machine_memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/conversions.h"

namespace rt {

// Saturates instead of wrapping: bytes_sem_limite + 1 gives bytes_sem_limite, so a saturated count
// keeps meaning no limit, or more than any machine gives.
Bytes somar_bytes(Bytes a, Bytes b) {
    Bytes r = 0;
    return __builtin_add_overflow(a, b, &r) ? bytes_sem_limite : r;
}

Bytes multiplicar_bytes(Bytes a, Bytes b) {
    Bytes r = 0;
    return __builtin_mul_overflow(a, b, &r) ? bytes_sem_limite : r;
}

// Floors at zero, so a use above a limit leaves 0 free rather than wrapping to a huge count.
Bytes subtrair_bytes(Bytes a, Bytes b) { return a > b ? a - b : 0; }

namespace {

// Built on first use; empty means the machine is read afresh at each call of memoria_da_maquina.
std::optional<MemoriaDaMaquina>& fixada() {
    static std::optional<MemoriaDaMaquina> m;
    return m;
}

struct FechaArquivo {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The number after `chave` on its line of a /proc file, times `unidade`; nothing when
// the file or the line is missing.
std::optional<Bytes> ler_campo(const char* arquivo, const char* chave, Bytes unidade) {
    const std::unique_ptr<std::FILE, FechaArquivo> f(std::fopen(arquivo, "r"));
    if (!f) return std::nullopt;
    char linha[256];
    const std::size_t tamanho_da_chave = std::strlen(chave);
    while (std::fgets(linha, sizeof linha, f.get()) != nullptr) {
        // A prefix match, so callers pass the key with its terminator (':' or a blank); that keeps
        // a longer field name that starts the same way from matching.
        if (std::strncmp(linha, chave, tamanho_da_chave) != 0) continue;
        unsigned long long valor = 0;
        // sscanf skips the blanks before the number; the unit is applied with saturation, so a
        // huge value becomes bytes_sem_limite.
        if (std::sscanf(linha + tamanho_da_chave, "%llu", &valor) != 1) return std::nullopt;
        return multiplicar_bytes(valor, unidade);
    }
    return std::nullopt;
}

}  // namespace

Bytes tamanho_do_processo(const char* campo) {
    // The status fields are in kB, hence 1024, and the colon is added here, so `campo` is the bare
    // name.
    return ler_campo("/proc/self/status", (std::string(campo) + ":").c_str(), 1024).value_or(0);
}

namespace {

std::optional<GruposDeControle>& grupos_fixados() {
    static std::optional<GruposDeControle> g;
    return g;
}

// The first line of a file, empty when it is missing or cannot be read.
std::string primeira_linha(const std::string& arquivo) {
    const std::unique_ptr<std::FILE, FechaArquivo> f(std::fopen(arquivo.c_str(), "r"));
    char linha[256];
    if (!f || std::fgets(linha, sizeof linha, f.get()) == nullptr) return {};
    std::string texto = linha;
    while (!texto.empty() && (texto.back() == '\n' || texto.back() == ' ')) texto.pop_back();
    return texto;
}

// A count of bytes written in decimal alone on the first line of a file; nothing for
// "max", another text, a missing or unreadable file.
std::optional<Bytes> ler_bytes(const std::string& arquivo) {
    const std::string texto = primeira_linha(arquivo);
    // More than 20 digits is refused: at most 20 digits stay below 10^20, far under 2^128, so the
    // accumulation below cannot overflow.
    if (texto.empty() || texto.size() > 20) return std::nullopt;
    Bytes valor = 0;
    for (const char c : texto) {
        if (c < '0' || c > '9') return std::nullopt;
        valor = valor * 10 + static_cast<Bytes>(c - '0');
    }
    return valor;
}

// What the group in `pasta` and each of its ancestors up to `base` may still take, the
// smallest; bytes_sem_limite when none has a limit. `pasta` is base + path, path "/" or
// "/a/b".
Bytes livre_na_hierarquia(const std::string& base, std::string caminho, const char* limite, const char* uso,
                          const char* inativo) {
    Bytes livre = bytes_sem_limite;
    for (;;) {
        while (caminho.size() > 1 && caminho.back() == '/') caminho.pop_back();
        // Trailing slashes are dropped so that "/a/b/" and "/a/b" name the same folder, and "/"
        // maps to `base` itself.
        const std::string pasta = base + (caminho == "/" ? std::string() : caminho);
        if (const std::optional<Bytes> maximo = ler_bytes(pasta + "/" + limite)) {
            const Bytes usado = ler_bytes(pasta + "/" + uso).value_or(0);
            const Bytes cache = ler_campo((pasta + "/memory.stat").c_str(), inativo, 1).value_or(0);
            // Use less inactive cache is the working set, floored at 0; the limit less that is
            // what this level may take. Example: max 1000, current 700, inactive 300 gives 1000 -
            // 400 = 600.
            const Bytes sobra = subtrair_bytes(*maximo, subtrair_bytes(usado, cache));
            if (sobra < livre) livre = sobra;
        }
        // Stops once the root level has been read; an empty path reads `base` once and stops.
        if (caminho.empty() || caminho == "/") return livre;
        const std::size_t barra = caminho.rfind('/');
        // Climbs one level: "/a/b" becomes "/a", and "/a" becomes "/".
        caminho = barra == 0 || barra == std::string::npos ? "/" : caminho.substr(0, barra);
    }
}

bool existe(const std::string& caminho) { return ::access(caminho.c_str(), F_OK) == 0; }

}  // namespace

Bytes memoria_livre_do_grupo(const GruposDeControle& grupos) {
    const std::unique_ptr<std::FILE, FechaArquivo> f(std::fopen(grupos.associacao.c_str(), "r"));
    // Without the membership file, no group is taken to limit the process.
    if (!f) return bytes_sem_limite;
    struct Grupo {
        std::string controladores;
        std::string caminho;
    };
    std::vector<Grupo> lidos;
    char linha[4096];
    while (std::fgets(linha, sizeof linha, f.get()) != nullptr) {
        std::string texto = linha;
        if (!texto.empty() && texto.back() == '\n') texto.pop_back();
        const std::size_t a = texto.find(':');
        const std::size_t b = a == std::string::npos ? a : texto.find(':', a + 1);
        // Keeps only lines with two colons whose path starts with '/'; any other line is skipped.
        if (b == std::string::npos || b + 1 >= texto.size() || texto[b + 1] != '/') continue;
        lidos.push_back({texto.substr(a + 1, b - a - 1), texto.substr(b + 1)});
    }
    // v1 hierarchies mounted beside the v2 one (a hybrid system) put the latter in unified/.
    const bool hibrido =
        existe(grupos.raiz + "/unified") &&
        std::any_of(lidos.begin(), lidos.end(), [](const Grupo& g) { return !g.controladores.empty(); });
    // The minimum over every hierarchy: a v2 line (empty controller list) and a v1 line naming the
    // memory controller each bound the process, while any other v1 line leaves sobra at no limit.
    Bytes livre = bytes_sem_limite;
    for (const Grupo& g : lidos) {
        Bytes sobra = bytes_sem_limite;
        if (g.controladores.empty()) {
            sobra = livre_na_hierarquia(grupos.raiz + (hibrido ? "/unified" : ""), g.caminho, "memory.max",
                                        "memory.current", "inactive_file ");
        } else if (("," + g.controladores + ",").find(",memory,") != std::string::npos) {
            sobra = livre_na_hierarquia(grupos.raiz + "/memory", g.caminho, "memory.limit_in_bytes",
                                        "memory.usage_in_bytes", "total_inactive_file ");
        }
        if (sobra < livre) livre = sobra;
    }
    return livre;
}

void fixar_grupos_de_controle(std::optional<GruposDeControle> grupos) { grupos_fixados() = std::move(grupos); }

MemoriaDaMaquina memoria_da_maquina() {
    // A fixed machine overrides everything below, the control-group reading included.
    if (fixada()) return *fixada();
    MemoriaDaMaquina m;
    // meminfo reports kB; a missing field sets no limit from this source.
    m.disponivel = ler_campo("/proc/meminfo", "MemAvailable:", 1024).value_or(bytes_sem_limite);
    const Bytes do_grupo = memoria_livre_do_grupo(grupos_fixados().value_or(GruposDeControle{}));
    if (do_grupo < m.disponivel) m.disponivel = do_grupo;
    rlimit limite{};
    if (::getrlimit(RLIMIT_AS, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY) {
        m.limite_de_enderecos = static_cast<Bytes>(limite.rlim_cur);
        // Read only under a limit, since capacidade_de_enderecos ignores the use when its limit is
        // bytes_sem_limite.
        m.enderecos_em_uso = tamanho_do_processo("VmSize");
    }
    if (::getrlimit(RLIMIT_DATA, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY) {
        m.limite_de_dados = static_cast<Bytes>(limite.rlim_cur);
        m.dados_em_uso = tamanho_do_processo("VmData");
    }
    return m;
}

void fixar_memoria_da_maquina(std::optional<MemoriaDaMaquina> maquina) { fixada() = maquina; }

MaquinaFixada::MaquinaFixada(Bytes livre) {
    // The margin is added back because capacidade subtracts it: ocupado + (livre + margin) -
    // margin leaves the test exactly `livre` beyond what it holds.
    fixar_memoria_da_maquina(MemoriaDaMaquina{somar_bytes(livre, margem_do_programa.fisica)});
}

void preparar_alocador() {
    rlimit limite{};
    // Only under an address-space limit is the allocator set to one arena; otherwise its default
    // stays.
    if (::getrlimit(RLIMIT_AS, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY) ::mallopt(M_ARENA_MAX, 1);
}

namespace {

void* reserva_de_emergencia = nullptr;
std::size_t bytes_da_reserva_de_emergencia = 0;

}  // namespace

bool guardar_reserva_de_emergencia(std::size_t bytes) {
    // Returns at once while the block is held, so the guard's destructor may call it whatever
    // happened in between.
    if (reserva_de_emergencia != nullptr) return true;
    // What the allocator keeps free at the top of its heap goes back first, so that the
    // block takes what was released rather than what is still free.
    ::malloc_trim(0);
    // Mapped directly rather than allocated, so munmap hands it straight back to the system and
    // not to the allocator's free lists.
    void* const p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) return false;
    reserva_de_emergencia = p;
    // The size is kept for the munmap that releases the block.
    bytes_da_reserva_de_emergencia = bytes;
    return true;
}

void liberar_reserva_de_emergencia() {
    if (reserva_de_emergencia == nullptr) return;
    ::munmap(reserva_de_emergencia, bytes_da_reserva_de_emergencia);
    // Cleared so that the next guardar_reserva_de_emergencia maps a new block.
    reserva_de_emergencia = nullptr;
}

Bytes capacidade_de_enderecos(Bytes ocupado, const MemoriaDaMaquina& maquina, const Margem& margem) {
    // Room under one limit: the limit, less what the rest of the process uses (its use less
    // ocupado), less the margin. Example: limit 1000 MiB, use 400 MiB with ocupado 300 MiB, margin
    // 96 MiB gives 1000 - 100 - 96 = 804 MiB.
    const auto sob = [&](Bytes limite, Bytes em_uso) {
        if (limite == bytes_sem_limite) return bytes_sem_limite;
        const Bytes outros = subtrair_bytes(em_uso, ocupado);
        return subtrair_bytes(subtrair_bytes(limite, outros), margem.enderecos);
    };
    const Bytes enderecos = sob(maquina.limite_de_enderecos, maquina.enderecos_em_uso);
    const Bytes dados = sob(maquina.limite_de_dados, maquina.dados_em_uso);
    return enderecos < dados ? enderecos : dados;
}

Bytes capacidade(Bytes ocupado, const MemoriaDaMaquina& maquina, const Margem& margem) {
    // Example: ocupado 2 GiB and disponivel 1 GiB with a 64 MiB margin give 3 GiB - 64 MiB.
    const Bytes fisica = subtrair_bytes(somar_bytes(ocupado, maquina.disponivel), margem.fisica);
    const Bytes enderecos = capacidade_de_enderecos(ocupado, maquina, margem);
    return fisica < enderecos ? fisica : enderecos;
}

Bytes memoria_disponivel_para(Bytes ocupado, Bytes liberado, const MemoriaDaMaquina& maquina, const Margem& margem) {
    const Bytes resta = subtrair_bytes(ocupado, liberado);
    // Takes what stays held after the release from the capacity: capacity 3000, ocupado 1000 and
    // liberado 400 give 3000 - 600 = 2400.
    return subtrair_bytes(capacidade(ocupado, maquina, margem), resta);
}

Bytes enderecos_disponiveis_para(Bytes ocupado, Bytes liberado, const MemoriaDaMaquina& maquina, const Margem& margem) {
    const Bytes resta = subtrair_bytes(ocupado, liberado);
    return subtrair_bytes(capacidade_de_enderecos(ocupado, maquina, margem), resta);
}

bool cabe_na_memoria(Bytes ocupado, Bytes liberado, Bytes pedido, const MemoriaDaMaquina& maquina,
                     const Margem& margem) {
    // A saturated count stands for more than 2^128 - 1 bytes: no machine gives it, also
    // one that reports no limit.
    return pedido != bytes_sem_limite && pedido <= memoria_disponivel_para(ocupado, liberado, maquina, margem);
}

std::string texto_de_bytes(Bytes bytes) {
    static const char* const unidades[] = {"KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
    // Starts in KB, so a count under 1024 bytes reads as a fraction of a KB: 512 bytes gives "0,5
    // KB".
    long double valor = static_cast<long double>(bytes) / 1024.0L;
    std::size_t u = 0;
    // The unit is chosen after rounding to one decimal (ties to even), so 1023.96 KB reads
    // "1,0 MB"; the largest count, 2^128 bytes, is 2^48 YB, so the tenths fit an Integer.
    while (valor * 10.0L >= 10239.5L && u + 1 < std::size(unidades)) {
        valor /= 1024.0L;
        ++u;
    }
    // decimos is never negative, so the quotient and remainder by 10 give the whole part and the
    // tenth digit.
    const std::int64_t decimos = Round(valor * 10.0L);
    return IntToStr(decimos / 10) + separador_decimal() + IntToStr(decimos % 10) + " " + unidades[u];
}

}  // namespace rt
