/*
 * Converts between text and numbers: integers with an optional sign and hexadecimal prefixes, and
 * reals in the program's decimal-separator notation, read through strtold and written with 15
 * significant digits. Calls into the C library switch the thread to the "C" locale for their
 * duration through LocalidadeC. Bad text raises ErroConversao quoting it.
 */
#include "runtime/conversions.h"

#include <locale.h>
#include <cerrno>
#include <cfenv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "runtime/errors.h"

namespace rt {

namespace {

// Process-wide, not per thread; read by both StrToFloat and FloatToStr.
char separador_atual = '.';

[[noreturn]] void erro_inteiro(std::string_view texto) {
    throw ErroConversao(citar(texto) + " não é um valor inteiro válido");
}

[[noreturn]] void erro_real(std::string_view texto) {
    throw ErroConversao(citar(texto) + " não é um valor de ponto flutuante válido");
}

bool digito(char c) { return c >= '0' && c <= '9'; }

// The C library's number formatting follows LC_NUMERIC, which the window toolkit sets
// from the environment; these conversions always talk to it in the "C" notation.
class LocalidadeC {
public:
    // uselocale changes only the calling thread's locale and returns the previous one, which the
    // destructor restores on every way out, exceptions included.
    LocalidadeC() : anterior_(uselocale(localidade_c())) {}
    ~LocalidadeC() { uselocale(anterior_); }
    LocalidadeC(const LocalidadeC&) = delete;
    LocalidadeC& operator=(const LocalidadeC&) = delete;

private:
    static locale_t localidade_c() {
        static locale_t local = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return local;
    }
    locale_t anterior_;
};

int valor_hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

char separador_decimal() { return separador_atual; }

void definir_separador_decimal(char separador) { separador_atual = separador; }

std::int32_t StrToInt(std::string_view texto) {
    std::size_t i = 0;
    const std::size_t n = texto.size();
    while (i < n && texto[i] == ' ') ++i;
    bool negativo = false;
    if (i < n && (texto[i] == '+' || texto[i] == '-')) {
        negativo = texto[i] == '-';
        ++i;
    }
    int base = 10;
    // The prefixes "$", "x" and "0x" all switch to base 16 after the sign, e.g. "-$1F" gives -31.
    if (i < n && texto[i] == '$') {
        base = 16;
        ++i;
    } else if (i < n && (texto[i] == 'x' || texto[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && texto[i] == '0' && (texto[i + 1] == 'x' || texto[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A text of only spaces, only a sign, or a prefix with no digits after it is refused here.
    if (i >= n) erro_inteiro(texto);
    // Accumulate as a magnitude; anything above 2^31 is out of range for either sign.
    const std::uint64_t limite = negativo ? std::uint64_t(1) << 31 : (std::uint64_t(1) << 31) - 1;
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const int d = base == 10 ? (digito(texto[i]) ? texto[i] - '0' : -1) : valor_hex(texto[i]);
        if (d < 0) erro_inteiro(texto);
        magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        // Checked after every digit, so the magnitude never grows far enough to wrap:
        // "-2147483648" stops exactly at 2^31 and is accepted, "2147483648" is refused.
        if (magnitude > limite) erro_inteiro(texto);
    }
    const std::int64_t valor = negativo ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(valor);
}

long double StrToFloat(std::string_view texto) {
    const char sep = separador_decimal();
    std::size_t i = 0;
    std::size_t n = texto.size();
    while (i < n && texto[i] == ' ') ++i;
    while (n > i && texto[n - 1] == ' ') --n;
    std::string c_texto;  // the same number in the C locale's notation, for strtold
    c_texto.reserve(n - i + 1);
    if (i < n && (texto[i] == '+' || texto[i] == '-')) c_texto.push_back(texto[i++]);
    std::size_t digitos = 0;
    while (i < n && digito(texto[i])) {
        c_texto.push_back(texto[i++]);
        ++digitos;
    }
    // Only the configured separator is taken: with ',' set, "1,5" parses while "1.5" stops at the
    // '.' and fails the end check below.
    if (i < n && texto[i] == sep) {
        c_texto.push_back('.');
        ++i;
        while (i < n && digito(texto[i])) {
            c_texto.push_back(texto[i++]);
            ++digitos;
        }
    }
    // Digits on one side of the separator suffice: ".5" and "5." pass, a lone separator fails.
    if (digitos == 0) erro_real(texto);
    if (i < n && (texto[i] == 'e' || texto[i] == 'E')) {
        c_texto.push_back('e');
        ++i;
        if (i < n && (texto[i] == '+' || texto[i] == '-')) c_texto.push_back(texto[i++]);
        std::size_t exp_digitos = 0;
        while (i < n && digito(texto[i])) {
            c_texto.push_back(texto[i++]);
            ++exp_digitos;
        }
        if (exp_digitos == 0) erro_real(texto);
    }
    if (i != n) erro_real(texto);
    LocalidadeC c;
    const long double valor = std::strtold(c_texto.c_str(), nullptr);
    // Results beyond the double range, and the infinity strtold gives on overflow, are refused
    // even though the return type is long double.
    if (!std::isfinite(valor) || std::fabs(valor) > std::numeric_limits<double>::max()) erro_real(texto);
    return valor;
}

std::string IntToStr(std::int64_t valor) { return std::to_string(valor); }

std::int64_t Round(long double valor) {
    // nearbyintl honours the current rounding mode, which the program leaves at
    // round-to-nearest-even.
    return static_cast<std::int64_t>(std::nearbyintl(valor));
}

std::string FloatToStr(long double valor) {
    // Negative zero compares equal to 0.0L, so it prints as "0" like NaN.
    if (valor == 0.0L || std::isnan(valor)) return "0";
    if (std::isinf(valor)) return valor > 0 ? "INF" : "-INF";
    const char sep = separador_decimal();
    // 15 significant digits: d.dddddddddddddd e±x, rounded to nearest by the C library.
    char escrito[64];
    LocalidadeC c;
    std::snprintf(escrito, sizeof escrito, "%.14Le", valor);
    std::string s(escrito);
    const std::size_t pos_e = s.find('e');
    const int expoente = std::atoi(s.c_str() + pos_e + 1);
    const bool negativo = s[0] == '-';
    std::string digitos;
    for (std::size_t k = negativo ? 1 : 0; k < pos_e; ++k) {
        if (digito(s[k])) digitos.push_back(s[k]);
    }
    while (digitos.size() > 1 && digitos.back() == '0') digitos.pop_back();
    std::string resultado = negativo ? "-" : "";
    // Scientific form for exponents of 15 or more and below -5: with '.' set, 1e20 gives "1E20"
    // and 1.5e-7 gives "1.5E-7".
    if (expoente >= 15 || expoente < -5) {
        resultado.push_back(digitos[0]);
        if (digitos.size() > 1) {
            resultado.push_back(sep);
            resultado.append(digitos, 1, std::string::npos);
        }
        resultado += "E" + std::to_string(expoente);
        return resultado;
    }
    // Example: 0.00125 has exponent -3 and digits "125", so one zero after the separator's leading
    // 0 pair gives "0.00125".
    if (expoente < 0) {
        resultado += "0";
        resultado.push_back(sep);
        resultado.append(static_cast<std::size_t>(-expoente - 1), '0');
        resultado += digitos;
        return resultado;
    }
    const std::size_t inteiros = static_cast<std::size_t>(expoente) + 1;
    // Example: 1500 has digits "15" and exponent 3, padded to four integer places as "1500"; 12.5
    // has digits "125" and exponent 1, split after two as "12.5".
    if (digitos.size() <= inteiros) {
        resultado += digitos;
        resultado.append(inteiros - digitos.size(), '0');
    } else {
        resultado.append(digitos, 0, inteiros);
        resultado.push_back(sep);
        resultado.append(digitos, inteiros, std::string::npos);
    }
    return resultado;
}

}  // namespace rt
