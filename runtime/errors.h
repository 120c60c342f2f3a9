// Error types of the program. Every failure that reaches the user is one of these,
// with a Portuguese message; the window's default handler shows it in a message box.
#pragma once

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

// Storage the machine cannot give: an operation over the memory budget (its message names
// what was asked), or an allocation the system refused.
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

}  // namespace rt
