// A limit on the size of every file the process writes, for as long as the object lives:
// a write past it fails with EFBIG (SIGXFSZ is ignored meanwhile, so the process goes
// on), as on a full disk. The former limit and signal action come back when the object
// is destroyed.
#pragma once

#include <sys/resource.h>
#include <csignal>

class LimiteDeArquivo {
public:
    explicit LimiteDeArquivo(rlim_t bytes) {
        struct sigaction ignorar {};
        ignorar.sa_handler = SIG_IGN;
        sigemptyset(&ignorar.sa_mask);
        if (::getrlimit(RLIMIT_FSIZE, &anterior_) != 0 || ::sigaction(SIGXFSZ, &ignorar, &acao_anterior_) != 0) return;
        sinal_trocado_ = true;
        rlimit limite = anterior_;
        limite.rlim_cur = bytes;
        ativo_ = ::setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~LimiteDeArquivo() {
        if (ativo_) ::setrlimit(RLIMIT_FSIZE, &anterior_);
        if (sinal_trocado_) ::sigaction(SIGXFSZ, &acao_anterior_, nullptr);
    }
    LimiteDeArquivo(const LimiteDeArquivo&) = delete;
    LimiteDeArquivo& operator=(const LimiteDeArquivo&) = delete;

    // Whether the limit is in force.
    bool ativo() const { return ativo_; }

private:
    rlimit anterior_{};
    struct sigaction acao_anterior_ {};
    bool sinal_trocado_ = false;
    bool ativo_ = false;
};
