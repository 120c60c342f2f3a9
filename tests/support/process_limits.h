// Real limits on the process's memory, each a given number of bytes above what the process
// takes of it now, for as long as the object lives; then the limit as it was. Lowering a
// soft limit and raising it back to the hard one needs no privilege.
//   LimiteDeEnderecos: the address space (RLIMIT_AS), against what the process maps (VmSize);
//   LimiteDeDados: the private data (RLIMIT_DATA), against its data mappings (VmData).
// Under the sanitizers, which map terabytes up front, such a limit means nothing: tests
// that use one skip there.
#pragma once

#include <sys/resource.h>

#include <cstdint>

#include "runtime/machine_memory.h"

namespace apoio {

class LimiteDoProcesso {
public:
    LimiteDoProcesso(int recurso, const char* campo, std::uint64_t folga) : recurso_(recurso) {
        const auto tomado = static_cast<std::uint64_t>(rt::tamanho_do_processo(campo));
        if (tomado == 0 || ::getrlimit(recurso_, &anterior_) != 0) return;
        rlimit limite = anterior_;
        limite.rlim_cur = static_cast<rlim_t>(tomado + folga);
        ativo_ = ::setrlimit(recurso_, &limite) == 0;
    }
    ~LimiteDoProcesso() { suspender(); }
    LimiteDoProcesso(const LimiteDoProcesso&) = delete;
    LimiteDoProcesso& operator=(const LimiteDoProcesso&) = delete;

    // Whether the limit is in force.
    bool ativo() const { return ativo_; }
    // The limit as it was before, ahead of the object's end.
    void suspender() {
        if (ativo_) ::setrlimit(recurso_, &anterior_);
        ativo_ = false;
    }

private:
    int recurso_;
    rlimit anterior_{};
    bool ativo_ = false;
};

class LimiteDeEnderecos : public LimiteDoProcesso {
public:
    explicit LimiteDeEnderecos(std::uint64_t folga) : LimiteDoProcesso(RLIMIT_AS, "VmSize", folga) {}
};

class LimiteDeDados : public LimiteDoProcesso {
public:
    explicit LimiteDeDados(std::uint64_t folga) : LimiteDoProcesso(RLIMIT_DATA, "VmData", folga) {}
};

}  // namespace apoio
