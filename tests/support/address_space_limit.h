// A real limit on the process's address space (RLIMIT_AS) a given number of bytes above
// what it maps now, for as long as the object lives; then the limit as it was. Lowering the
// soft limit and raising it back to the hard one needs no privilege. Under the sanitizers,
// which map terabytes up front, such a limit means nothing: tests that use it skip there.
#pragma once

#include <sys/resource.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace apoio {

// The address space the process maps now (VmSize), in bytes; 0 when it cannot be read.
inline std::uint64_t espaco_mapeado() {
    std::ifstream status("/proc/self/status");
    std::string linha;
    while (std::getline(status, linha)) {
        if (linha.rfind("VmSize:", 0) == 0) return std::stoull(linha.substr(7)) * 1024;
    }
    return 0;
}

class LimiteDeEnderecos {
public:
    explicit LimiteDeEnderecos(std::uint64_t folga) {
        const std::uint64_t mapeado = espaco_mapeado();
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
