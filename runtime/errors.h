// Error types of the program. Every failure that reaches the user is one of these,
// with a Portuguese message; the window's default handler shows it in a message box.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace rt {

// Base of every error the program raises on purpose.
class Erro : public std::runtime_error {
public:
    explicit Erro(const std::string& mensagem) : std::runtime_error(mensagem) {}
};

// A text that is not a number of the kind asked for.
class ErroConversao : public Erro {
public:
    using Erro::Erro;
};

// A file that cannot be opened, read, created, written or closed.
class ErroEntradaSaida : public Erro {
public:
    using Erro::Erro;
};

// Real arithmetic that would give an infinity (overflow or division by zero).
class ErroPontoFlutuante : public Erro {
public:
    using Erro::Erro;
};

// An operation of the abstract solver called on an object that implements none.
class ErroOperacaoAbstrata : public Erro {
public:
    ErroOperacaoAbstrata() : Erro("Erro de operação abstrata") {}
};

// A size too large to hold in memory.
class ErroMemoria : public Erro {
public:
    explicit ErroMemoria(const std::string& mensagem = "Memória insuficiente") : Erro(mensagem) {}
};

// A component refusing a value outside its range (the progress bar's negative maximum).
class ErroOperacaoInvalida : public Erro {
public:
    using Erro::Erro;
};

// Raised by a finite-value check: the message names the operation that overflowed.
[[noreturn]] void estouro_ponto_flutuante();

// Largest single block of memory the program is willing to allocate for one table or
// population. Anything larger is refused up front with ErroMemoria, so an absurd count in
// a file or a field never reaches the allocator (or the system's out-of-memory killer).
inline constexpr std::uint64_t limite_memoria_bytes = std::uint64_t(4) << 30;  // 4 GiB

// Raises ErroMemoria naming `oque` when `elementos` items of `tamanho` bytes exceed the
// limit above; overflow-safe for any counts.
void garantir_memoria(std::uint64_t elementos, std::uint64_t tamanho, const char* oque);

}  // namespace rt
