#include "runtime/machine_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

#include "runtime/conversions.h"

namespace rt {

std::uint64_t somar_bytes(std::uint64_t a, std::uint64_t b) {
    std::uint64_t r = 0;
    return __builtin_add_overflow(a, b, &r) ? bytes_sem_limite : r;
}

std::uint64_t multiplicar_bytes(std::uint64_t a, std::uint64_t b) {
    std::uint64_t r = 0;
    return __builtin_mul_overflow(a, b, &r) ? bytes_sem_limite : r;
}

std::uint64_t subtrair_bytes(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : 0; }

namespace {

std::optional<MemoriaDaMaquina>& fixada() {
    static std::optional<MemoriaDaMaquina> m;
    return m;
}

struct FechaArquivo {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The number after `chave` on its line of a /proc file, times `unidade`; nothing when
// the file or the line is missing.
std::optional<std::uint64_t> ler_campo(const char* arquivo, const char* chave, std::uint64_t unidade) {
    const std::unique_ptr<std::FILE, FechaArquivo> f(std::fopen(arquivo, "r"));
    if (!f) return std::nullopt;
    char linha[256];
    const std::size_t tamanho_da_chave = std::strlen(chave);
    while (std::fgets(linha, sizeof linha, f.get()) != nullptr) {
        if (std::strncmp(linha, chave, tamanho_da_chave) != 0) continue;
        unsigned long long valor = 0;
        if (std::sscanf(linha + tamanho_da_chave, "%llu", &valor) != 1) return std::nullopt;
        return multiplicar_bytes(valor, unidade);
    }
    return std::nullopt;
}

}  // namespace

MemoriaDaMaquina memoria_da_maquina() {
    if (fixada()) return *fixada();
    MemoriaDaMaquina m;
    m.disponivel = ler_campo("/proc/meminfo", "MemAvailable:", 1024).value_or(bytes_sem_limite);
    rlimit limite{};
    if (::getrlimit(RLIMIT_AS, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY) {
        m.limite_de_enderecos = static_cast<std::uint64_t>(limite.rlim_cur);
        m.enderecos_em_uso = ler_campo("/proc/self/status", "VmSize:", 1024).value_or(0);
    }
    return m;
}

void fixar_memoria_da_maquina(std::optional<MemoriaDaMaquina> maquina) { fixada() = maquina; }

std::uint64_t capacidade(std::uint64_t ocupado, const MemoriaDaMaquina& maquina) {
    const std::uint64_t fisica = somar_bytes(ocupado, maquina.disponivel);
    const std::uint64_t outros = subtrair_bytes(maquina.enderecos_em_uso, ocupado);
    const std::uint64_t enderecos = subtrair_bytes(maquina.limite_de_enderecos, outros);
    return fisica < enderecos ? fisica : enderecos;
}

std::uint64_t memoria_disponivel_para(std::uint64_t ocupado, std::uint64_t liberado, const MemoriaDaMaquina& maquina) {
    const std::uint64_t resta = subtrair_bytes(ocupado, liberado);
    return subtrair_bytes(capacidade(ocupado, maquina), resta);
}

bool cabe_na_memoria(std::uint64_t ocupado, std::uint64_t liberado, std::uint64_t pedido,
                     const MemoriaDaMaquina& maquina) {
    // A saturated count stands for more than 2^64 - 1 bytes: no machine gives it, also
    // one that reports no limit.
    return pedido != bytes_sem_limite && pedido <= memoria_disponivel_para(ocupado, liberado, maquina);
}

std::string texto_de_bytes(std::uint64_t bytes) {
    static const char* const unidades[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    long double valor = static_cast<long double>(bytes) / 1024.0L;
    std::size_t u = 0;
    // The unit is chosen after rounding to one decimal, so 1023.96 KB reads "1,0 MB".
    std::int64_t decimos = Round(valor * 10.0L);
    while (decimos >= 10240 && u + 1 < std::size(unidades)) {
        valor /= 1024.0L;
        ++u;
        decimos = Round(valor * 10.0L);
    }
    return IntToStr(decimos / 10) + separador_decimal() + IntToStr(decimos % 10) + " " + unidades[u];
}

}  // namespace rt
