#include "runtime/machine_memory.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

#include "runtime/conversions.h"

namespace rt {

Bytes somar_bytes(Bytes a, Bytes b) {
    Bytes r = 0;
    return __builtin_add_overflow(a, b, &r) ? bytes_sem_limite : r;
}

Bytes multiplicar_bytes(Bytes a, Bytes b) {
    Bytes r = 0;
    return __builtin_mul_overflow(a, b, &r) ? bytes_sem_limite : r;
}

Bytes subtrair_bytes(Bytes a, Bytes b) { return a > b ? a - b : 0; }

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
std::optional<Bytes> ler_campo(const char* arquivo, const char* chave, Bytes unidade) {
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

Bytes tamanho_do_processo(const char* campo) {
    return ler_campo("/proc/self/status", (std::string(campo) + ":").c_str(), 1024).value_or(0);
}

MemoriaDaMaquina memoria_da_maquina() {
    if (fixada()) return *fixada();
    MemoriaDaMaquina m;
    m.disponivel = ler_campo("/proc/meminfo", "MemAvailable:", 1024).value_or(bytes_sem_limite);
    rlimit limite{};
    if (::getrlimit(RLIMIT_AS, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY) {
        m.limite_de_enderecos = static_cast<Bytes>(limite.rlim_cur);
        m.enderecos_em_uso = tamanho_do_processo("VmSize");
    }
    return m;
}

void fixar_memoria_da_maquina(std::optional<MemoriaDaMaquina> maquina) { fixada() = maquina; }

MaquinaFixada::MaquinaFixada(Bytes livre) {
    fixar_memoria_da_maquina(MemoriaDaMaquina{somar_bytes(livre, margem_do_programa.fisica)});
}

void preparar_alocador() {
    rlimit limite{};
    if (::getrlimit(RLIMIT_AS, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY) ::mallopt(M_ARENA_MAX, 1);
}

namespace {

void* reserva_de_emergencia = nullptr;
std::size_t bytes_da_reserva_de_emergencia = 0;

}  // namespace

bool guardar_reserva_de_emergencia(std::size_t bytes) {
    if (reserva_de_emergencia != nullptr) return true;
    // What the allocator keeps free at the top of its heap goes back first, so that the
    // block takes what was released rather than what is still free.
    ::malloc_trim(0);
    void* const p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) return false;
    reserva_de_emergencia = p;
    bytes_da_reserva_de_emergencia = bytes;
    return true;
}

void liberar_reserva_de_emergencia() {
    if (reserva_de_emergencia == nullptr) return;
    ::munmap(reserva_de_emergencia, bytes_da_reserva_de_emergencia);
    reserva_de_emergencia = nullptr;
}

bool reserva_de_emergencia_guardada() { return reserva_de_emergencia != nullptr; }

Bytes bytes_da_pilha_de_thread() {
    static const Bytes bytes = [] {
        constexpr std::size_t oito_mib = std::size_t{8} << 20;
        std::size_t pilha = 0;
        std::size_t guarda = 0;
        pthread_attr_t atributos;
        if (::pthread_getattr_default_np(&atributos) == 0) {
            ::pthread_attr_getstacksize(&atributos, &pilha);
            ::pthread_attr_getguardsize(&atributos, &guarda);
            ::pthread_attr_destroy(&atributos);
        }
        if (pilha == 0) pilha = oito_mib;
        return Bytes{pilha} + Bytes{guarda};
    }();
    return bytes;
}

Bytes capacidade(Bytes ocupado, const MemoriaDaMaquina& maquina, const Margem& margem) {
    const Bytes fisica = subtrair_bytes(somar_bytes(ocupado, maquina.disponivel), margem.fisica);
    const Bytes outros = subtrair_bytes(maquina.enderecos_em_uso, ocupado);
    const Bytes enderecos = subtrair_bytes(subtrair_bytes(maquina.limite_de_enderecos, outros), margem.enderecos);
    return fisica < enderecos ? fisica : enderecos;
}

Bytes memoria_disponivel_para(Bytes ocupado, Bytes liberado, const MemoriaDaMaquina& maquina, const Margem& margem) {
    const Bytes resta = subtrair_bytes(ocupado, liberado);
    return subtrair_bytes(capacidade(ocupado, maquina, margem), resta);
}

bool cabe_na_memoria(Bytes ocupado, Bytes liberado, Bytes pedido, const MemoriaDaMaquina& maquina,
                     const Margem& margem) {
    // A saturated count stands for more than 2^128 - 1 bytes: no machine gives it, also
    // one that reports no limit.
    return pedido != bytes_sem_limite && pedido <= memoria_disponivel_para(ocupado, liberado, maquina, margem);
}

std::string texto_de_bytes(Bytes bytes) {
    static const char* const unidades[] = {"KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
    long double valor = static_cast<long double>(bytes) / 1024.0L;
    std::size_t u = 0;
    // The unit is chosen after rounding to one decimal (ties to even), so 1023.96 KB reads
    // "1,0 MB"; the largest count, 2^128 bytes, is 2^48 YB, so the tenths fit an Integer.
    while (valor * 10.0L >= 10239.5L && u + 1 < std::size(unidades)) {
        valor /= 1024.0L;
        ++u;
    }
    const std::int64_t decimos = Round(valor * 10.0L);
    return IntToStr(decimos / 10) + separador_decimal() + IntToStr(decimos % 10) + " " + unidades[u];
}

}  // namespace rt
