// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbertext.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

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
// number, rounded to the nearest double. Octal digits are regrouped into
// hexadecimal ones (3 bits each into 4 bits each, from the low end: "17" is
// 001 111, which is 0xF), so that one correctly rounded conversion serves both.
std::optional<double> readWhole(std::string_view text, int base) {
    const auto end =
        std::find_if_not(text.begin(), text.end(), [base](char c) { return isDigitIn(c, base); });
    std::string hex(text.begin(), end);
    if (hex.empty()) {
        return 0.0; // "&H" with no digits: no number
    }
    if (base == 8) {
        std::string regrouped;
        unsigned bits = 0;
        int count = 0;
        for (auto it = hex.rbegin(); it != hex.rend(); ++it) {
            bits |= unsigned(*it - '0') << count;
            count += 3;
            while (count >= 4) {
                regrouped.push_back("0123456789ABCDEF"[bits & 15u]);
                bits >>= 4;
                count -= 4;
            }
        }
        if (count > 0) {
            regrouped.push_back("0123456789ABCDEF"[bits]);
        }
        hex.assign(regrouped.rbegin(), regrouped.rend());
    }
    double value = 0;
    const auto [ptr, ec] =
        std::from_chars(hex.data(), hex.data() + hex.size(), value, std::chars_format::hex);
    if (ec == std::errc::result_out_of_range) {
        return std::nullopt; // a whole number can only be too large
    }
    return value;
}

// Adds a decimal digit to a count that stops growing far beyond any exponent
// a double can reach, so that a thousand-digit exponent cannot wrap around.
void accumulate(std::int64_t &n, char digit) {
    constexpr std::int64_t ceiling = std::int64_t(1) << 50;
    if (n < ceiling) {
        n = n * 10 + (digit - '0');
    }
}

// The longest beginning of `text` that forms a decimal number, as
// [sign] digits-with-at-most-one-point [(E|D) [sign] digits]. For "-12.5d3x"
// the mantissa is "12.5", the exponent "3", and "x" is ignored; the text
// handed to from_chars is then "-12.5e3".
std::optional<double> readDecimal(std::string_view text) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }

    std::string number = negative ? "-" : "";
    std::size_t digits = 0;
    bool point = false;
    // The decade of the number: its magnitude lies in [10^(decade-1), 10^decade),
    // so 2 for "12" and -1 for ".05". from_chars reports overflow and underflow
    // alike; a result out of range with a positive decade is an overflow.
    std::int64_t decade = 0;
    bool nonZero = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++digits;
            if (c != '0') {
                nonZero = true;
            }
            if (!point && nonZero) {
                ++decade;
            } else if (point && !nonZero) {
                --decade;
            }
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
        std::int64_t exponent = 0;
        const std::size_t first = j;
        while (j < text.size() && isDigit(text[j])) {
            accumulate(exponent, text[j]);
            ++j;
        }
        if (j > first) { // "1E" or "1E+" leaves the exponent out
            number.push_back('e');
            if (negativeExponent) {
                number.push_back('-');
            }
            number.append(text.substr(first, j - first));
            decade += negativeExponent ? -exponent : exponent;
        }
    }

    double value = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                           std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (decade > 0) {
            return std::nullopt;
        }
        return negative ? -0.0 : 0.0; // too small for a double: it reads as zero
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
    // General format with precision 15 is printf's %.15G: fixed notation for
    // decimal exponents from -4 to 14, otherwise d.dddE±dd; trailing zeros go.
    char buffer[32];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    for (char &c : text) {
        if (c == 'e') {
            c = 'E';
        } else if (c == '.') {
            c = decimalSeparator;
        }
    }
    return text;
}
