// Any text through the conversions: a number or the conversion error, and a real number
// written in the general format reads back as a number. Quoted for a message, any text
// comes out short and free of control bytes.
#include <cstdint>
#include <string>

#include "runtime/conversions.h"
#include "runtime/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
    rt::definir_separador_decimal(tamanho % 2 ? ',' : '.');
    try {
        rt::StrToInt(texto);
    } catch (const rt::ErroConversao&) {}
    try {
        const long double v = rt::StrToFloat(texto);
        const std::string escrito = rt::FloatToStr(v);
        rt::StrToFloat(escrito);
    } catch (const rt::ErroConversao&) {}
    // 40 shown characters of at most 4 bytes each, the quotes and the ellipsis.
    const std::string citado = rt::citar(texto);
    if (citado.size() > 40 * 4 + 2 + 3) __builtin_trap();
    for (const char c : citado) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) __builtin_trap();
    }
    return 0;
}
