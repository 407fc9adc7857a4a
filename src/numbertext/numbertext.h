// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Conversions between typed text and double-precision numbers.
// Plain C++ that every platform's compiler builds (emscripten's C++ library
// has no floating-point from_chars): no toolkit, and "." is the decimal point
// whatever setlocale() says.

#include <optional>
#include <string>
#include <string_view>

// The number at the beginning of `text` (UTF-8). Blanks, tabs and line feeds
// are removed everywhere first; "&H"/"&O" (either case) start a hexadecimal or
// octal whole number; anything else is the longest decimal beginning, with
// "E" or "D" before the exponent; no number reads as 0. The result is always
// finite (never NaN); nullopt means the magnitude exceeds the range of a
// double.
std::optional<double> readNumber(std::string_view text);

// `value` with at most 15 significant digits, no trailing zeros, a "-" only
// for a negative value and `decimalSeparator` before any decimals; exponent
// form ("1E+15", "1E-05") when the decimal exponent is 15 or more or below -4.
// `value` must be finite.
std::string writeNumber(double value, char decimalSeparator);
