// Error types of the program. Every failure that reaches the user is one of these,
// with a Portuguese message; the window's default handler shows it in a message box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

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

// How much of a text from outside (a field, a file, a command line) a message shows, and
// how much of a file name.
inline constexpr std::size_t caracteres_citados = 40;
inline constexpr std::size_t caracteres_citados_de_nome = 200;

// `texto` as a message quotes it: between single quotes, shown up to `maximo` characters,
// then "…" when more of the text is left. Valid UTF-8 is kept and counted in Unicode
// characters; a backslash shows as \\, CR, LF and tab as \r, \n and \t, any other control
// character as \xHH (below U+0080) or \uHHHH (U+0080..U+009F), and each byte that belongs
// to no valid UTF-8 sequence as \xHH. An escape counts as the characters it shows and is
// never cut, nor is a character; an empty text gives ''. The work is bounded by `maximo`,
// whatever the length of the text.
std::string citar(std::string_view texto, std::size_t maximo = caracteres_citados);

// Raised by a finite-value check: the message names the operation that overflowed.
[[noreturn]] void estouro_ponto_flutuante();

}  // namespace rt
