// A real limit on the process's address space (RLIMIT_AS) a given number of bytes above
// what it maps now, for as long as the object lives; then the limit as it was. Lowering the
// soft limit and raising it back to the hard one needs no privilege. Under the sanitizers,
// which map terabytes up front, such a limit means nothing: tests that use it skip there.
#pragma once

#include <sys/resource.h>

#include <cstdint>

#include "runtime/machine_memory.h"

namespace apoio {

class LimiteDeEnderecos {
public:
    explicit LimiteDeEnderecos(std::uint64_t folga) {
        const auto mapeado = static_cast<std::uint64_t>(rt::tamanho_do_processo("VmSize"));
        if (mapeado == 0 || ::getrlimit(RLIMIT_AS, &anterior_) != 0) return;
        rlimit limite = anterior_;
        limite.rlim_cur = static_cast<rlim_t>(mapeado + folga);
        ativo_ = ::setrlimit(RLIMIT_AS, &limite) == 0;
    }
    ~LimiteDeEnderecos() {
        if (ativo_) ::setrlimit(RLIMIT_AS, &anterior_);
    }
    LimiteDeEnderecos(const LimiteDeEnderecos&) = delete;
    LimiteDeEnderecos& operator=(const LimiteDeEnderecos&) = delete;

    // Whether the limit is in force.
    bool ativo() const { return ativo_; }

private:
    rlimit anterior_{};
    bool ativo_ = false;
};

}  // namespace apoio
