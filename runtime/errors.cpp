#include "runtime/errors.h"

namespace rt {

namespace {

// Length of the valid UTF-8 sequence at the start of `t` (1 to 4), 0 when its first byte
// begins none: no overlong form, no surrogate, nothing above U+10FFFF.
std::size_t sequencia_utf8(std::string_view t) {
    const auto b = [&](std::size_t k) { return k < t.size() ? static_cast<unsigned char>(t[k]) : 0u; };
    const auto seguinte = [&](std::size_t k) { return (b(k) & 0xC0u) == 0x80u; };
    const unsigned c = b(0);
    if (c < 0x80) return 1;
    if (c < 0xC2) return 0;
    if (c < 0xE0) return seguinte(1) ? 2 : 0;
    if (c < 0xF0) {
        const unsigned minimo = c == 0xE0 ? 0xA0 : 0x80, maximo = c == 0xED ? 0x9F : 0xBF;
        return b(1) >= minimo && b(1) <= maximo && seguinte(2) ? 3 : 0;
    }
    if (c < 0xF5) {
        const unsigned minimo = c == 0xF0 ? 0x90 : 0x80, maximo = c == 0xF4 ? 0x8F : 0xBF;
        return b(1) >= minimo && b(1) <= maximo && seguinte(2) && seguinte(3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

std::string citar(std::string_view texto, std::size_t maximo) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string citado = "'";
    std::size_t mostrados = 0;  // characters shown so far, escapes counted as they show
    std::size_t i = 0;
    while (i < texto.size()) {
        const std::size_t n = sequencia_utf8(texto.substr(i));
        const unsigned c = static_cast<unsigned char>(texto[i]);
        std::string pedaco;
        if (n == 0 || c < 0x20 || c == 0x7F) {
            switch (c) {
                case '\r': pedaco = "\\r"; break;
                case '\n': pedaco = "\\n"; break;
                case '\t': pedaco = "\\t"; break;
                default: pedaco = {'\\', 'x', hex[c >> 4], hex[c & 0xF]};
            }
        } else if (c == '\\') {
            pedaco = "\\\\";
        } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(texto[i + 1]) < 0xA0) {
            const unsigned u = static_cast<unsigned char>(texto[i + 1]);  // U+0080..U+009F
            pedaco = {'\\', 'u', '0', '0', hex[u >> 4], hex[u & 0xF]};
        } else {
            pedaco = std::string(texto.substr(i, n));
        }
        // An escape shows as its characters, any other piece as one.
        const std::size_t largura = pedaco[0] == '\\' ? pedaco.size() : 1;
        if (mostrados + largura > maximo) {
            citado += "…";
            break;
        }
        citado += pedaco;
        mostrados += largura;
        i += n == 0 ? 1 : n;
    }
    return citado + "'";
}

void estouro_ponto_flutuante() { throw ErroPontoFlutuante("Estouro de ponto flutuante"); }

}  // namespace rt
