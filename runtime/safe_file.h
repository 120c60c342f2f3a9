// Writing a file whole or not at all.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

// A file being written in place of `nome`. The bytes go into a new temporary file in the
// folder of the file that `nome` stands for; `concluir` flushes it, syncs it to the disk,
// closes it and renames it over that file in one step. Until `concluir` has succeeded the
// file named stays byte for byte as it was, and an object destroyed before then removes
// its temporary file, so a failed write leaves nothing behind.
//
// A name that is a symbolic link (or a chain of them, a dangling one included) stands for
// the file the links lead to: that file is replaced and the links stay. A replaced file
// keeps its permission bits, and its owner and group where the process may set them
// (otherwise the new file is the process's own); a new one gets 0666 less the process's
// umask. A name that stands for anything but a regular file (a folder, a device, a pipe)
// is refused, with "Não foi possível gravar em '…': não é um arquivo comum", and so is a
// file the process may not write, with "Não foi possível gravar em '…': sem permissão de
// escrita", as writing it in place would fail, though the folder would allow the rename.
//
// The rename gives the name a new file: other hard links to the old file keep the old
// bytes. The temporary file needs a folder the process may write, even where the file
// itself could be written in place.
//
// Every failure raises ErroEntradaSaida naming `nome`: "Não foi possível criar o arquivo"
// when the temporary file cannot be made (a missing or read-only folder, links that
// loop), "Erro ao gravar o arquivo" when a write, the flush or the sync fails (a full
// disk, a size limit), "Erro ao fechar o arquivo" and "Não foi possível substituir o
// arquivo" for the close and the rename.
class GravacaoSegura {
public:
    explicit GravacaoSegura(const std::string& nome);
    GravacaoSegura(const GravacaoSegura&) = delete;
    GravacaoSegura& operator=(const GravacaoSegura&) = delete;

    void escrever(std::string_view bytes);
    void concluir();

private:
    // Removes the file it names, if any, when destroyed.
    struct Temporario {
        std::string caminho;
        ~Temporario();
    };
    struct Fecha {
        void operator()(std::FILE* f) const;
    };

    [[noreturn]] void falhar(const char* oque) const;

    std::string citado_;   // the name as the messages quote it
    std::string destino_;  // the file replaced, links followed
    // Declared in this order so that the file is closed before it is removed.
    Temporario temporario_;
    std::unique_ptr<std::FILE, Fecha> arquivo_;
};

// Has a write past the process's file size limit (RLIMIT_FSIZE) fail with EFBIG, and so be
// reported as any failed write is, instead of the system ending the process with SIGXFSZ:
// the signal is ignored from then on. The program and the headless runner call it first.
void ignorar_sinal_de_limite_de_tamanho();

// Has a write to a pipe or socket whose reading end is closed fail with EPIPE, and so be
// reported as any failed write is, instead of the system ending the process with SIGPIPE:
// the signal is ignored from then on. The headless runner calls it first; the window
// writes only files and keeps the default.
void ignorar_sinal_de_tubo_fechado();

// Tests: a sync or a close of the temporary file that fails with EIO, as on a failing
// disk (the file is closed all the same), while the guard lives.
enum class FalhaDeGravacao { nenhuma, sincronizar, fechar };
class FalhaDeGravacaoSimulada {
public:
    explicit FalhaDeGravacaoSimulada(FalhaDeGravacao falha);
    ~FalhaDeGravacaoSimulada();
    FalhaDeGravacaoSimulada(const FalhaDeGravacaoSimulada&) = delete;
    FalhaDeGravacaoSimulada& operator=(const FalhaDeGravacaoSimulada&) = delete;
};

}  // namespace rt
