// The targets a writer of the program's files meets, and what replacing a file whole does
// with each: a folder, a device or a pipe (by its name or through a link) and a file the
// writer may not write are refused and left as they were; a file of another owner is
// replaced keeping its owner, group and permissions where the writer may set them, a link
// to it staying a link. The city save and the picture export are held to this one table.
//
// Each case runs in a folder of its own that every user may write; a case that writes as
// another user runs the writer under that user's effective identity. Cases that need root
// (a device node, another owner, another user) are skipped without it.
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace alvos {

namespace fs = std::filesystem;

// The unprivileged user and group the cases use as "another owner".
inline constexpr uid_t ninguem = 65534;

struct Alvo {
    const char* nome;
    // Makes the target `arquivo` in `pasta`; false when it cannot be made here.
    std::function<bool(const fs::path& pasta, const fs::path& arquivo)> preparar;
    // What the refusal's message holds; empty: the file is replaced.
    std::string recusa;
    // Who writes: 0, the test process itself; else that user, in a child process.
    uid_t usuario = 0;
    // The file replaced (relative to the case's folder) and the owner, group and
    // permission bits it has afterwards.
    std::string substituido;
    uid_t dono = 0;
    gid_t grupo = 0;
    mode_t modo = 0;
};

// Names the case in test output.
inline void PrintTo(const Alvo& alvo, std::ostream* saida) { *saida << alvo.nome; }

inline bool somos_root() { return ::geteuid() == 0; }

// A regular file holding "antigo" with the given owner, group and mode.
inline bool arquivo_antigo(const fs::path& p, uid_t dono, gid_t grupo, mode_t modo) {
    std::ofstream(p, std::ios::binary) << "antigo";
    return ::chown(p.c_str(), dono, grupo) == 0 && ::chmod(p.c_str(), modo) == 0;
}

inline const std::string nao_e_comum = "não é um arquivo comum";
inline const std::string sem_permissao = "sem permissão de escrita";

using Preparo = std::function<bool(const fs::path& pasta, const fs::path& arquivo)>;

inline Alvo recusado(const char* nome, Preparo preparar, const std::string& recusa, uid_t usuario = 0) {
    return Alvo{nome, std::move(preparar), recusa, usuario, "", 0, 0, 0};
}

inline Alvo substituido(const char* nome, Preparo preparar, uid_t usuario, const std::string& caminho, uid_t dono,
                        gid_t grupo, mode_t modo) {
    return Alvo{nome, std::move(preparar), "", usuario, caminho, dono, grupo, modo};
}

// The table. `arquivo` is the name the writer is given; "." stands for it as the file
// replaced.
inline std::vector<Alvo> tabela() {
    using P = const fs::path&;
    return {
        recusado(
            "pasta", [](P, P a) { return fs::create_directory(a); }, nao_e_comum),
        recusado(
            "fila", [](P, P a) { return ::mkfifo(a.c_str(), 0666) == 0; }, nao_e_comum),
        recusado(
            "dispositivo", [](P, P a) { return ::mknod(a.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }, nao_e_comum),
        recusado(
            "ligacao para dispositivo",
            [](P p, P a) {
                // A node of the case's own as root, so that a writer that replaced what
                // the link points to could never replace /dev/null; without root the
                // system's node, which the process could not replace.
                if (somos_root())
                    return ::mknod((p / "nulo").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                           ::symlink("nulo", a.c_str()) == 0;
                return ::symlink("/dev/null", a.c_str()) == 0;
            },
            nao_e_comum),
        recusado(
            "ligacao para fila",
            [](P p, P a) { return ::mkfifo((p / "fila").c_str(), 0666) == 0 && ::symlink("fila", a.c_str()) == 0; },
            nao_e_comum),
        recusado(
            "ligacao para pasta",
            [](P p, P a) { return fs::create_directory(p / "real") && ::symlink("real", a.c_str()) == 0; },
            nao_e_comum),
        recusado(
            "somente leitura do proprio usuario",
            [](P, P a) { return somos_root() && arquivo_antigo(a, ninguem, ninguem, 0444); }, sem_permissao, ninguem),
        recusado(
            "de outro dono sem permissao para o usuario",
            [](P, P a) { return somos_root() && arquivo_antigo(a, 0, 0, 0644); }, sem_permissao, ninguem),
        substituido(
            "de outro dono", [](P, P a) { return somos_root() && arquivo_antigo(a, ninguem, ninguem, 0640); }, 0, ".",
            ninguem, ninguem, 0640),
        substituido(
            "ligacao para arquivo de outro dono",
            [](P p, P a) {
                return somos_root() && arquivo_antigo(p / "real", ninguem, ninguem, 0604) &&
                       ::symlink("real", a.c_str()) == 0;
            },
            0, "real", ninguem, ninguem, 0604),
        // The user may write the file but not give the new one root's owner and group.
        substituido(
            "de outro dono com permissao para o usuario",
            [](P, P a) { return somos_root() && arquivo_antigo(a, 0, 0, 0666); }, ninguem, ".", ninguem, ninguem, 0666),
    };
}

// Every entry below `pasta` (links not followed): its kind, owner, group, permissions and,
// for a regular file, its bytes; for a link, what it holds.
inline std::map<std::string, std::string> retrato(const fs::path& pasta) {
    std::map<std::string, std::string> r;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(pasta)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        std::ostringstream s;
        s << std::oct << st.st_mode << std::dec << ' ' << st.st_uid << ' ' << st.st_gid << ' ';
        if (S_ISREG(st.st_mode)) {
            std::ifstream f(e.path(), std::ios::binary);
            s << f.rdbuf();
        } else if (S_ISLNK(st.st_mode)) {
            s << fs::read_symlink(e.path()).string();
        }
        r[e.path().lexically_relative(pasta).string()] = s.str();
    }
    return r;
}

// The process's effective user and group, and no supplementary groups, for as long as the
// object lives: files are then created, checked and written as that user's. The real and
// saved identities stay root's, which gives root back when the object is destroyed.
class Identidade {
public:
    explicit Identidade(uid_t usuario) {
        const int n = ::getgroups(0, nullptr);
        if (n < 0) return;
        grupos_.resize(std::size_t(n));
        if (::getgroups(n, grupos_.data()) != n || ::setgroups(0, nullptr) != 0) return;
        grupos_trocados_ = true;
        if (::setegid(usuario) != 0) return;
        grupo_trocado_ = true;
        ativa_ = ::seteuid(usuario) == 0;
    }
    ~Identidade() {
        if (ativa_) static_cast<void>(::seteuid(0));
        if (grupo_trocado_) static_cast<void>(::setegid(0));
        if (grupos_trocados_) static_cast<void>(::setgroups(grupos_.size(), grupos_.data()));
    }
    Identidade(const Identidade&) = delete;
    Identidade& operator=(const Identidade&) = delete;

    bool ativa() const { return ativa_; }

private:
    std::vector<gid_t> grupos_;
    bool grupos_trocados_ = false;
    bool grupo_trocado_ = false;
    bool ativa_ = false;
};

// What differs from the case's expectation once the writer has returned `mensagem`.
inline std::string diferencas(const Alvo& alvo, const fs::path& pasta, const fs::path& arquivo,
                              const std::string& inicio_do_novo, const std::string& mensagem,
                              const std::map<std::string, std::string>& antes) {
    std::string falhas;
    const auto depois = retrato(pasta);
    auto esperado = antes;
    if (alvo.recusa.empty()) {
        if (!mensagem.empty()) falhas += "erro inesperado: " + mensagem + "\n";
        // The file replaced: the owner, group and mode given, then the new bytes.
        const fs::path substituido = alvo.substituido == "." ? arquivo : pasta / alvo.substituido;
        const std::string chave = substituido.lexically_relative(pasta).string();
        std::ostringstream s;
        s << std::oct << (S_IFREG | alvo.modo) << std::dec << ' ' << alvo.dono << ' ' << alvo.grupo << ' '
          << inicio_do_novo;
        esperado[chave] = s.str() + "…";
        const auto novo = depois.find(chave);
        if (novo != depois.end() && novo->second.rfind(s.str(), 0) == 0) esperado[chave] = novo->second;
    } else if (mensagem.find(alvo.recusa) == std::string::npos) {
        falhas += "esperada a recusa '" + alvo.recusa + "', veio '" + mensagem + "'\n";
    }
    const auto mostrar = [&](const char* rotulo, const std::map<std::string, std::string>& a,
                             const std::map<std::string, std::string>& b) {
        for (const auto& [nome, estado] : a) {
            if (b.count(nome) == 0 || b.at(nome) != estado)
                falhas += rotulo + nome + ": " + estado.substr(0, 40) + "\n";
        }
    };
    mostrar("  ficou ", depois, esperado);
    mostrar("  esperado ", esperado, depois);
    return falhas;
}

// Runs one case: makes the target, has `gravar` write to it (the name ends in
// `extensao`; it returns the error's message, empty on success) and checks what became
// of it. Returns what went wrong, empty when nothing did; sets `pulado` when the case
// cannot run here.
inline std::string conferir(const Alvo& alvo, const std::string& extensao, const std::string& inicio_do_novo,
                            const std::function<std::string(const std::string& nome)>& gravar, bool& pulado) {
    pulado = false;
    static int contador = 0;
    const fs::path pasta =
        fs::temp_directory_path() / ("trilvano_alvo_" + std::to_string(::getpid()) + "_" + std::to_string(++contador));
    fs::remove_all(pasta);
    fs::create_directory(pasta);
    fs::permissions(pasta, fs::perms::all);  // every user may write it
    const fs::path arquivo = pasta / ("alvo" + extensao);
    std::string falhas;
    if (!alvo.preparar(pasta, arquivo)) {
        pulado = true;
    } else {
        const auto antes = retrato(pasta);
        std::string mensagem;
        if (alvo.usuario == 0) {
            mensagem = gravar(arquivo.string());
        } else {
            const Identidade identidade(alvo.usuario);
            pulado = !identidade.ativa();
            if (!pulado) mensagem = gravar(arquivo.string());
        }
        if (!pulado) falhas = diferencas(alvo, pasta, arquivo, inicio_do_novo, mensagem, antes);
    }
    fs::remove_all(pasta);
    return falhas;
}

}  // namespace alvos
