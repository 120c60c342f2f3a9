// Any bytes as a city file: the reader must return a set or raise one of the program's
// errors, never crash, hang or read out of bounds; a set read back is saved and read again.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "model/cities.h"
#include "runtime/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    static const std::string nome = "/tmp/trilvano_fuzz_" + std::to_string(::getpid()) + ".cty";
    std::FILE* f = std::fopen(nome.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(dados, 1, tamanho, f);
    std::fclose(f);
    try {
        const Tcidades c = carrega_cidades(nome);
        if (c.x.size() != static_cast<std::size_t>(c.numerodecidades) + 1) __builtin_trap();
        // Keep the distance table small: the fuzzer is after the reader, not the allocator.
        if (c.numerodecidades <= 200) {
            cidades = c;
            calcular_distancias();
            salvar_cidades(c, nome);
            const Tcidades de_novo = carrega_cidades(nome);
            if (de_novo.x != c.x || de_novo.y != c.y) __builtin_trap();
        }
    } catch (const rt::Erro&) {
    }
    return 0;
}
