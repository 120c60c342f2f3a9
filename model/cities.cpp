#include "model/cities.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <utility>

#include "model/distances.h"
#include "model/memory_budget.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/safe_file.h"

Tcidades cidades;
Tdistancias distancias;

void calcular_distancias() {
    const std::int32_t n = std::max<std::int32_t>(cidades.numerodecidades, 0);
    // A table of the size with a block of its own is written in place. Any other is
    // replaced: the old table goes before the new one is allocated, so that the program
    // never holds two distance tables (a copy of the old one keeps its own values).
    if (!distancias.reaproveitavel(n + 1)) {
        model::garantir_memoria(model::bytes_da_tabela(n), distancias.bytes_exclusivos(),
                                "a tabela de distâncias de " + rt::IntToStr(n) + " cidades");
        distancias = Tdistancias{};
        distancias = Tdistancias(n + 1);
    }
    // The coordinate arrays hold at least N+1 elements whenever N > 0; a shorter array
    // (never produced by the program) reads as zeros rather than out of bounds.
    const auto largura = static_cast<std::size_t>(n) + 1;
    std::vector<std::int32_t> x_completo;
    std::vector<std::int32_t> y_completo;
    const auto completar = [&](const std::vector<std::int32_t>& v, std::vector<std::int32_t>& copia) {
        if (v.size() >= largura) return v.data();
        copia = v;
        copia.resize(largura, 0);
        return static_cast<const std::int32_t*>(copia.data());
    };
    const std::int32_t* const xs = completar(cidades.x, x_completo);
    const std::int32_t* const ys = completar(cidades.y, y_completo);
    double* const base = distancias.dados();
    // As many threads as the table is worth and the limits hold beside it, each with its
    // stack.
    const unsigned trabalhadores = model::trabalhadores_que_cabem(model::trabalhadores_para(n));
    model::preencher_distancias(xs, ys, n, base, trabalhadores);
}

namespace {

// Reads lines that end at LF, at CR LF or at the end of the file; a CR that no LF follows
// stays in the line. After the end every further read yields an empty line. A line of more
// than maximo_de_caracteres_por_linha characters before its line end raises ErroConversao
// naming its number, once one character past the bound has been read.
class LeitorDeLinhas {
public:
    LeitorDeLinhas(std::FILE* f, const std::string& nome)
        : f_(f), citado_(rt::citar(nome, rt::caracteres_citados_de_nome)) {}

    std::string ler() {
        std::string linha;
        if (fim_) return linha;
        ++numero_;
        // The line grows to the bound and one character more, which may be the CR of a
        // CR LF; a further character makes it too long, whatever follows.
        for (;;) {
            const int c = std::getc(f_);
            if (c == EOF) {
                if (std::ferror(f_)) throw rt::ErroEntradaSaida("Erro ao ler o arquivo " + citado_);
                fim_ = true;
                break;
            }
            if (c == '\n') {
                if (!linha.empty() && linha.back() == '\r') linha.pop_back();
                break;
            }
            if (linha.size() > maximo_de_caracteres_por_linha) longa_demais();
            linha.push_back(static_cast<char>(c));
        }
        if (linha.size() > maximo_de_caracteres_por_linha) longa_demais();
        return linha;
    }

private:
    [[noreturn]] void longa_demais() const {
        throw rt::ErroConversao("A linha " + rt::IntToStr(numero_) + " do arquivo " + citado_ + " tem mais de " +
                                rt::IntToStr(maximo_de_caracteres_por_linha) + " caracteres");
    }

    std::FILE* f_;
    std::string citado_;
    std::int64_t numero_ = 0;
    bool fim_ = false;
};

struct FechaArquivo {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Arquivo = std::unique_ptr<std::FILE, FechaArquivo>;

// Opens `nome` for reading. For a regular file only, the name is looked up first (links
// followed, as the open follows them) and anything else is refused without being opened:
// opening a pipe releases a writer waiting for a reader, and opening a device may act on
// it. The open then does not wait (a pipe put in the file's place meanwhile would hold it
// until a writer came) and what it opened is checked again, so nothing can change between
// the check and the read; the file is then read as usual.
Arquivo abrir_para_ler(const std::string& nome, OrigemDasCidades origem) {
    const bool so_comum = origem == OrigemDasCidades::arquivo_comum;
    const std::string erro = "Não foi possível abrir o arquivo " + rt::citar(nome, rt::caracteres_citados_de_nome);
    const std::string nao_comum = erro + ": não é um arquivo comum";
    if (so_comum) {
        struct stat info {};
        if (::stat(nome.c_str(), &info) != 0) throw rt::ErroEntradaSaida(erro);
        if (!S_ISREG(info.st_mode)) throw rt::ErroEntradaSaida(nao_comum);
    }
    const int descritor = ::open(nome.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (so_comum ? O_NONBLOCK : 0));
    if (descritor < 0) throw rt::ErroEntradaSaida(erro);
    if (so_comum) {
        struct stat info {};
        const int marcas = ::fcntl(descritor, F_GETFL);
        if (::fstat(descritor, &info) != 0 || marcas < 0 || ::fcntl(descritor, F_SETFL, marcas & ~O_NONBLOCK) != 0) {
            ::close(descritor);
            throw rt::ErroEntradaSaida(erro);
        }
        if (!S_ISREG(info.st_mode)) {
            ::close(descritor);
            throw rt::ErroEntradaSaida(nao_comum);
        }
    }
    Arquivo arquivo(::fdopen(descritor, "rb"));
    if (!arquivo) {
        ::close(descritor);
        throw rt::ErroEntradaSaida(erro);
    }
    return arquivo;
}

}  // namespace

Tcidades carrega_cidades(const std::string& nomedoarquivo, OrigemDasCidades origem) {
    Arquivo arquivo = abrir_para_ler(nomedoarquivo, origem);
    LeitorDeLinhas leitor(arquivo.get(), nomedoarquivo);

    const std::string cabecalho = leitor.ler();
    const std::size_t ponto_e_virgula = cabecalho.find(';');
    const std::string texto_contagem =
        ponto_e_virgula == std::string::npos ? cabecalho : cabecalho.substr(ponto_e_virgula + 1);
    const std::int32_t contagem = rt::StrToInt(texto_contagem);
    if (contagem < 0) {
        throw rt::ErroConversao(rt::citar(texto_contagem) + " não é um número de cidades válido");
    }
    // Opening replaces the distance table, which then releases its block first.
    const std::string oque = rt::IntToStr(contagem) + " cidades";
    model::garantir_memoria(model::memoria_para_abrir(contagem), distancias.bytes_exclusivos(), oque);

    Tcidades novo;
    try {
        novo.x.assign(static_cast<std::size_t>(contagem) + 1, 0);
        novo.y.assign(static_cast<std::size_t>(contagem) + 1, 0);
    } catch (const std::bad_alloc&) {
        throw rt::ErroMemoria("Memória insuficiente para " + oque);
    }
    for (std::int32_t k = 1; k <= contagem; ++k) {
        const std::string linha = leitor.ler();
        const std::size_t pv = linha.find(';');
        if (pv == std::string::npos) continue;  // no ";": the city stays at (0, 0)
        novo.x[static_cast<std::size_t>(k)] = rt::StrToInt(std::string_view(linha).substr(0, pv));
        novo.y[static_cast<std::size_t>(k)] = rt::StrToInt(std::string_view(linha).substr(pv + 1));
    }
    novo.numerodecidades = contagem;
    return novo;
}

std::string nome_do_arquivo_de_cidades(const std::string& nomedoarquivo) {
    const std::size_t n = nomedoarquivo.size();
    if (n >= 4) {
        const std::string fim = nomedoarquivo.substr(n - 4);
        bool igual = fim[0] == '.';
        for (std::size_t k = 1; k < 4 && igual; ++k) {
            const char c = static_cast<char>(fim[k] | 0x20);  // ASCII lower case
            igual = c == ".cty"[k];
        }
        if (igual) return nomedoarquivo;
    }
    return nomedoarquivo + ".cty";
}

void salvar_cidades(const Tcidades& cidades, const std::string& nomedoarquivo) {
    rt::GravacaoSegura arquivo(nome_do_arquivo_de_cidades(nomedoarquivo));
    const auto escrever = [&](const std::string& linha) { arquivo.escrever(linha + "\r\n"); };
    escrever("numerodecidades;" + rt::IntToStr(cidades.numerodecidades));
    for (std::int32_t k = 1; k <= cidades.numerodecidades; ++k) {
        const auto coord = [&](const std::vector<std::int32_t>& v) -> std::int64_t {
            return static_cast<std::size_t>(k) < v.size() ? v[static_cast<std::size_t>(k)] : 0;
        };
        escrever(rt::IntToStr(coord(cidades.x)) + ";" + rt::IntToStr(coord(cidades.y)));
    }
    arquivo.concluir();
}
