// Text and number conversions, with the decimal separator of the user's locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// The decimal separator used to read and show real numbers: '.' until it is set. The
// window's start-up sets the user's, from the same reading of the locale as the toolkit's
// translation; the headless runner keeps '.'.
char separador_decimal();
// Replaces the separator (the window's start-up, tests).
void definir_separador_decimal(char separador);

// Text to Integer. The whole text must form the number: leading blanks and one sign
// ('+' or '-') are accepted, then decimal digits, or hexadecimal digits after "$", "x",
// "X", "0x" or "0X". An empty text, any other character (a trailing blank included) or a
// value outside -2147483648..2147483647 raises ErroConversao naming the text.
std::int32_t StrToInt(std::string_view texto);

// Text to Real, as 80-bit extended. Leading and trailing blanks, one sign, digits with at
// most one decimal separator (the locale's, see above) and at least one digit, and an
// optional exponent ("E" or "e", an optional sign, digits). Anything else, or a value
// beyond the range of a double, raises ErroConversao naming the text.
long double StrToFloat(std::string_view texto);

// Integer to plain decimal text ("-12", "0").
std::string IntToStr(std::int64_t valor);

// Real to text in the general number format: rounded to 15 significant digits, trailing
// zeros and a bare separator dropped, zero as "0"; fixed-point unless the rounded value has
// more than 15 digits before the separator or is below 0.00001 in magnitude, then
// scientific ("1,5E-7", "1E20": mantissa as above, "E", the exponent without leading zeros).
std::string FloatToStr(long double valor);

// Round to nearest, ties to even, as the conversions of a Real to an Integer do.
std::int64_t Round(long double valor);

}  // namespace rt
