// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbertext.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isDigitIn(char c, int base) {
    if (base == 8) {
        return c >= '0' && c <= '7';
    }
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The hexadecimal or octal digits at the beginning of `text` as a whole
// number, rounded to the nearest double, ties to even. The first 64 bits are
// kept and any later one set is remembered, which is all the rounding needs.
std::optional<double> readWhole(std::string_view text, int base) {
    const unsigned width = base == 8 ? 3 : 4; // bits a digit
    std::uint64_t top = 0;                    // the leading bits, from the first one set
    int kept = 0;                             // bits in top
    int dropped = 0;                          // bits after them, capped past any double
    bool sticky = false;                      // one of those is set
    for (const char c : text) {
        if (!isDigitIn(c, base)) {
            break;
        }
        const unsigned digit = isDigit(c) ? unsigned(c - '0') : unsigned((c | 0x20) - 'a' + 10);
        for (unsigned bit = width; bit-- > 0;) {
            const bool set = (digit >> bit & 1u) != 0;
            if (kept < 64) {
                if (kept > 0 || set) {
                    top = top << 1 | std::uint64_t(set);
                    ++kept;
                }
            } else {
                sticky = sticky || set;
                dropped = std::min(dropped + 1, 2048);
            }
        }
    }
    if (kept <= 53) {
        return double(top); // "&H" with no digits is 0 too
    }
    const int shift = kept - 53;
    std::uint64_t mantissa = top >> shift;
    const std::uint64_t rest = top & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    if (rest > half || (rest == half && (sticky || (mantissa & 1) != 0))) {
        ++mantissa; // may carry to 2^53, which ldexp takes as it is
    }
    const double value = std::ldexp(double(mantissa), shift + dropped);
    if (std::isinf(value)) {
        return std::nullopt; // a whole number can only be too large
    }
    return value;
}

// The longest beginning of `text` that forms a decimal number, as
// [sign] digits-with-at-most-one-point [(E|D) [sign] digits]. For "-12.5d3x"
// the mantissa is "12.5", the exponent "3", and "x" is ignored; the text
// handed to fast_float is then "-12.5e3", which it rounds correctly whatever
// its length.
std::optional<double> readDecimal(std::string_view text) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }

    std::string number = negative ? "-" : "";
    std::size_t digits = 0;
    bool point = false;
    bool nonZero = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++digits;
            nonZero = nonZero || c != '0';
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number.push_back(c);
    }
    if (digits == 0) {
        return 0.0; // empty, a lone sign or point, letters
    }
    if (!nonZero) {
        return negative ? -0.0 : 0.0; // any exponent of zero is zero
    }

    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        const bool negativeExponent = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        const std::size_t first = j;
        while (j < text.size() && isDigit(text[j])) {
            ++j;
        }
        if (j > first) { // "1E" or "1E+" leaves the exponent out
            number.push_back('e');
            if (negativeExponent) {
                number.push_back('-');
            }
            number.append(text.substr(first, j - first));
        }
    }

    // fast_float reports no range errors: a number too large comes back
    // infinite, one too small for a double as a zero of its sign.
    double value = 0;
    fast_float::from_chars(number.data(), number.data() + number.size(), value);
    if (std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<double> readNumber(std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            packed.push_back(c);
        }
    }
    const std::string_view s = packed;
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h') {
            return readWhole(s.substr(2), 16);
        }
        if (s[1] == 'O' || s[1] == 'o') {
            return readWhole(s.substr(2), 8);
        }
    }
    return readDecimal(s);
}

std::string writeNumber(double value, char decimalSeparator) {
    if (value == 0) {
        return "0"; // also for -0, which is not negative
    }
    // printf's %.14e rounds exactly to 15 significant digits, d.ddde±dd. Its
    // point is the C library's locale's (a comma under Russian settings, or
    // more than one byte), so only its digits and exponent are taken.
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.14e", value);
    const std::string_view printed(buffer, std::size_t(std::max(length, 0)));
    const std::size_t e = printed.find_last_of("eE");
    std::string digits;
    for (const char c : printed.substr(0, e)) {
        if (isDigit(c)) {
            digits.push_back(c);
        }
    }
    int exponent = 0;
    std::from_chars(printed.data() + e + (printed[e + 1] == '+' ? 2 : 1), printed.end(), exponent);
    digits.erase(digits.find_last_not_of('0') + 1);

    // Then the shape of printf's %.15G: fixed notation for decimal exponents
    // from -4 to 14, otherwise d.dddE±dd; no trailing zeros.
    std::string text = value < 0 ? "-" : "";
    if (exponent < -4 || exponent >= 15) {
        text.push_back(digits[0]);
        if (digits.size() > 1) {
            text.push_back(decimalSeparator);
            text.append(digits, 1);
        }
        const int magnitude = std::abs(exponent);
        text.append(exponent < 0 ? "E-" : "E+");
        if (magnitude < 10) {
            text.push_back('0');
        }
        text.append(std::to_string(magnitude));
    } else if (exponent < 0) {
        text.append("0");
        text.push_back(decimalSeparator);
        text.append(std::size_t(-exponent - 1), '0');
        text.append(digits);
    } else {
        const std::size_t whole = std::size_t(exponent) + 1;
        text.append(digits, 0, whole);
        if (digits.size() < whole) {
            text.append(whole - digits.size(), '0');
        } else if (digits.size() > whole) {
            text.push_back(decimalSeparator);
            text.append(digits, whole);
        }
    }
    return text;
}
