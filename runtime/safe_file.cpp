#include "runtime/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>

#include "runtime/errors.h"

namespace rt {

namespace {

// As many links as the system itself follows in one path.
constexpr int maximo_de_ligacoes = 40;

// The file `nome` stands for once its symbolic links are followed, a relative link from
// the folder that holds it; empty when a link cannot be read or the chain is too long.
std::string seguir_ligacoes(std::string nome) {
    for (int k = 0; k <= maximo_de_ligacoes; ++k) {
        struct stat info {};
        if (::lstat(nome.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return nome;
        if (k == maximo_de_ligacoes) break;
        // A link's size is the length of what it holds, where the file system says so.
        std::string alvo(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : std::size_t(PATH_MAX), '\0');
        ssize_t n;
        while ((n = ::readlink(nome.c_str(), alvo.data(), alvo.size())) >= 0 &&
               static_cast<std::size_t>(n) == alvo.size()) {
            alvo.resize(alvo.size() * 2);
        }
        if (n <= 0) break;
        alvo.resize(static_cast<std::size_t>(n));
        const std::size_t barra = nome.rfind('/');
        nome = alvo[0] == '/' || barra == std::string::npos ? alvo : nome.substr(0, barra + 1) + alvo;
    }
    return {};
}

// The permission bits the process's umask leaves of a new file's 0666. Read from the
// system's account of the process, so that the mask is never changed, not even for an
// instant; where that account is missing, by setting the mask and putting it back.
mode_t modo_de_arquivo_novo() {
    if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
        char linha[256];
        unsigned long mascara = 0;
        bool achada = false;
        while (!achada && std::fgets(linha, sizeof linha, f) != nullptr) {
            achada = std::sscanf(linha, "Umask: %lo", &mascara) == 1;
        }
        std::fclose(f);
        if (achada) return static_cast<mode_t>(0666 & ~mascara);
    }
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}

FalhaDeGravacao falha_simulada = FalhaDeGravacao::nenhuma;

// Syncs the file's data to the disk. A file system that offers no sync (EINVAL, ENOTSUP)
// counts as synced, as it cannot do better; any other failure (EIO, ENOSPC) is one.
bool sincronizar(int descritor) {
    if (falha_simulada == FalhaDeGravacao::sincronizar) {
        errno = EIO;
        return false;
    }
    if (::fsync(descritor) == 0) return true;
    return errno == EINVAL || errno == ENOTSUP;
}

// Closes the file; false when the close reports a failure (a write that the system
// deferred, as on some network file systems).
bool fechar(std::FILE* f) {
    const bool fechado = std::fclose(f) == 0;
    if (falha_simulada == FalhaDeGravacao::fechar) {
        errno = EIO;
        return false;
    }
    return fechado;
}

// Whether writing the existing file in place would be allowed, asked with the process's
// effective identity as an open for writing would be (root passes the permission bits,
// not an immutable file). Only a refusal counts: a check that fails otherwise (the file
// gone meanwhile) is left to the creation and the rename.
bool gravacao_permitida(const std::string& nome) {
    if (::faccessat(AT_FDCWD, nome.c_str(), W_OK, AT_EACCESS) == 0) return true;
    return errno != EACCES && errno != EPERM;
}

// Gives the new file the owner and group of the file it replaces, each where the process
// may set it: root may set both, an owner only a group it belongs to.
void manter_dono(int descritor, const struct stat& antigo) {
    if (::fchown(descritor, antigo.st_uid, antigo.st_gid) != 0)
        static_cast<void>(::fchown(descritor, -1, antigo.st_gid));
}

}  // namespace

GravacaoSegura::Temporario::~Temporario() {
    if (!caminho.empty()) ::unlink(caminho.c_str());
}

void GravacaoSegura::Fecha::operator()(std::FILE* f) const { std::fclose(f); }

GravacaoSegura::GravacaoSegura(const std::string& nome)
    : citado_(citar(nome, caracteres_citados_de_nome)), destino_(seguir_ligacoes(nome)) {
    if (destino_.empty()) falhar("Não foi possível criar o arquivo");
    struct stat info {};
    const bool existe = ::stat(destino_.c_str(), &info) == 0;
    if (existe && !S_ISREG(info.st_mode)) {
        throw ErroEntradaSaida("Não foi possível gravar em " + citado_ + ": não é um arquivo comum");
    }
    if (existe && !gravacao_permitida(destino_)) {
        throw ErroEntradaSaida("Não foi possível gravar em " + citado_ + ": sem permissão de escrita");
    }
    const mode_t modo = existe ? info.st_mode & 07777 : modo_de_arquivo_novo();
    // The temporary file lies beside the file it replaces, so that the rename stays within
    // one file system and is atomic; mkostemp never takes a name that exists.
    const std::size_t barra = destino_.rfind('/');
    std::string modelo =
        (barra == std::string::npos ? std::string() : destino_.substr(0, barra + 1)) + ".trilvano-XXXXXX";
    const int descritor = ::mkostemp(modelo.data(), O_CLOEXEC);
    if (descritor < 0) falhar("Não foi possível criar o arquivo");
    temporario_.caminho = modelo;
    // The owner first: a change of owner clears the set-user and set-group bits.
    if (existe) manter_dono(descritor, info);
    // A file system without Unix permissions refuses this; the file then has the
    // permissions that file system gives every file, and its content is unharmed.
    static_cast<void>(::fchmod(descritor, modo));
    arquivo_.reset(::fdopen(descritor, "wb"));
    if (!arquivo_) {
        ::close(descritor);
        falhar("Não foi possível criar o arquivo");
    }
}

void GravacaoSegura::escrever(std::string_view bytes) {
    if (!arquivo_ || std::fwrite(bytes.data(), 1, bytes.size(), arquivo_.get()) != bytes.size()) {
        falhar("Erro ao gravar o arquivo");
    }
}

void GravacaoSegura::concluir() {
    if (!arquivo_ || std::fflush(arquivo_.get()) != 0 || !sincronizar(::fileno(arquivo_.get()))) {
        falhar("Erro ao gravar o arquivo");
    }
    if (!fechar(arquivo_.release())) falhar("Erro ao fechar o arquivo");
    if (std::rename(temporario_.caminho.c_str(), destino_.c_str()) != 0) {
        falhar("Não foi possível substituir o arquivo");
    }
    temporario_.caminho.clear();
}

void GravacaoSegura::falhar(const char* oque) const { throw ErroEntradaSaida(std::string(oque) + " " + citado_); }

namespace {

void ignorar_sinal(int sinal) {
    struct sigaction ignorar {};
    ignorar.sa_handler = SIG_IGN;
    sigemptyset(&ignorar.sa_mask);
    ::sigaction(sinal, &ignorar, nullptr);
}

}  // namespace

void ignorar_sinal_de_limite_de_tamanho() { ignorar_sinal(SIGXFSZ); }

void ignorar_sinal_de_tubo_fechado() { ignorar_sinal(SIGPIPE); }

FalhaDeGravacaoSimulada::FalhaDeGravacaoSimulada(FalhaDeGravacao falha) { falha_simulada = falha; }
FalhaDeGravacaoSimulada::~FalhaDeGravacaoSimulada() { falha_simulada = FalhaDeGravacao::nenhuma; }

}  // namespace rt
