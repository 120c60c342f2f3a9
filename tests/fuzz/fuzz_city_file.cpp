// Any bytes as a city file: the reader must return a set or raise one of the program's
// errors, never crash, hang or read out of bounds; a set read back is saved and read again.
// The file lives in a private temporary folder, emptied after each input and removed when
// the run ends, so that nothing is left behind.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/cities.h"
#include "runtime/errors.h"

namespace {

// A folder of its own, made on first use and removed at exit.
class PastaPrivada {
public:
    PastaPrivada() {
        const char* temporarios = std::getenv("TMPDIR");
        std::string modelo = std::string(temporarios != nullptr && *temporarios != '\0' ? temporarios : "/tmp") +
                             "/trilvano_fuzz_XXXXXX";
        if (::mkdtemp(modelo.data()) == nullptr) __builtin_trap();
        caminho_ = modelo;
    }
    ~PastaPrivada() { ::rmdir(caminho_.c_str()); }
    PastaPrivada(const PastaPrivada&) = delete;
    PastaPrivada& operator=(const PastaPrivada&) = delete;

    std::string arquivo() const { return caminho_ + "/entrada.cty"; }

private:
    std::string caminho_;
};

// Removes the file it names when destroyed.
struct RemoveAoSair {
    const std::string& nome;
    ~RemoveAoSair() { std::remove(nome.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    static const PastaPrivada pasta;
    static const std::string nome = pasta.arquivo();
    const RemoveAoSair remove{nome};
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
    } catch (const rt::Erro&) {}
    return 0;
}
