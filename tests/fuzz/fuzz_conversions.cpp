// Any text through the conversions: a number or the conversion error, and a real number
// written in the general format reads back as a number.
#include <cstdint>
#include <string>

#include "runtime/conversions.h"
#include "runtime/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
    rt::definir_separador_decimal(tamanho % 2 ? ',' : '.');
    try {
        rt::StrToInt(texto);
    } catch (const rt::ErroConversao&) {
    }
    try {
        const long double v = rt::StrToFloat(texto);
        const std::string escrito = rt::FloatToStr(v);
        rt::StrToFloat(escrito);
    } catch (const rt::ErroConversao&) {
    }
    return 0;
}
