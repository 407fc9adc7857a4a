// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for readNumber, with writeNumber checked on each result.
//
// libFuzzer hands over its bytes in a heap block of exactly their size, so
// AddressSanitizer reports any read outside the text. Beyond not crashing,
// every input must satisfy:
//  - the result is an overflow or a finite number, never NaN or infinite;
//  - blanks, tabs and line feeds inserted anywhere change nothing;
//  - the result equals an independent reference built on glibc's strtod
//    (this process never calls setlocale, so strtod reads ".");
//  - the result written with 15 digits has the promised shape and reads
//    back to a number that writes the same text.
#include "numbertext.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void require(bool ok, const char *what, std::string_view text) {
    if (!ok) {
        std::fprintf(stderr, "property broken: %s\ntext: \"%.*s\"\n", what, int(text.size()),
                     text.data());
        std::abort();
    }
}

bool same(const std::optional<double> &a, const std::optional<double> &b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a || *a + 0.0 == *b + 0.0; // the sign of a zero is not promised
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// strtod on a prepared copy; ERANGE with an infinite result is the overflow.
std::optional<double> viaStrtod(const std::string &text) {
    errno = 0;
    const double v = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(v)) {
        return std::nullopt;
    }
    return v;
}

std::optional<double> reference(std::string_view raw) {
    std::string s;
    for (char c : raw) {
        if (c != ' ' && c != '\t' && c != '\n') {
            s += c;
        }
    }
    s = s.c_str(); // strtod stops at a NUL, and so must the digits we hand it
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h')) {
        std::string hex = "0x0";
        for (std::size_t i = 2; i < s.size() && isHex(s[i]); ++i) {
            hex += s[i];
        }
        return viaStrtod(hex);
    }
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'O' || s[1] == 'o')) {
        std::string bits;
        for (std::size_t i = 2; i < s.size() && s[i] >= '0' && s[i] <= '7'; ++i) {
            const int d = s[i] - '0';
            bits += char('0' + (d >> 2 & 1));
            bits += char('0' + (d >> 1 & 1));
            bits += char('0' + (d & 1));
        }
        bits.insert(0, (4 - bits.size() % 4) % 4, '0');
        std::string hex = "0x0";
        for (std::size_t i = 0; i < bits.size(); i += 4) {
            hex += "0123456789abcdef"[std::stoi(bits.substr(i, 4), nullptr, 2)];
        }
        return viaStrtod(hex);
    }
    // strtod's decimal syntax is ours once "D" means "e", nothing can start
    // "inf", "nan" or "0x", and the number begins at the first character.
    const std::size_t first = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    if (first >= s.size() || !(std::isdigit((unsigned char)s[first]) || s[first] == '.')) {
        return 0.0;
    }
    for (char &c : s) {
        if (c == 'D' || c == 'd') {
            c = 'e';
        } else if (c == 'x' || c == 'X' || c == 'p' || c == 'P') {
            c = '#';
        }
    }
    return viaStrtod(s);
}

// -?d[.ddd][E±dd]: at most 15 significant digits, no trailing zero after a
// point, no leading zero but the one before the point of a fraction below 1.
bool wellFormed(const std::string &t) {
    std::size_t i = t.empty() || t[0] != '-' ? 0 : 1;
    const std::size_t start = i;
    while (i < t.size() && std::isdigit((unsigned char)t[i])) {
        ++i;
    }
    const std::size_t whole = i - start;
    if (whole == 0 || (whole > 1 && t[start] == '0')) {
        return false;
    }
    std::size_t fraction = 0;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit((unsigned char)t[i])) {
            ++i, ++fraction;
        }
        if (fraction == 0 || t[i - 1] == '0') {
            return false;
        }
    }
    std::size_t significant = whole + fraction;
    if (t[start] == '0') { // 0.000ddd
        std::size_t z = start + 2;
        while (z < t.size() && t[z] == '0') {
            ++z, --significant;
        }
        --significant;
    }
    if (significant > 15) {
        return false;
    }
    if (i == t.size()) {
        return true;
    }
    // Exponent form: one non-zero digit before any point, "E", a sign and
    // two or three digits.
    if (t.size() < i + 4 || t[i] != 'E' || whole != 1 || t[start] == '0' ||
        (t[i + 1] != '+' && t[i + 1] != '-')) {
        return false;
    }
    const std::size_t digits = t.size() - (i + 2);
    for (std::size_t j = i + 2; j < t.size(); ++j) {
        if (!std::isdigit((unsigned char)t[j])) {
            return false;
        }
    }
    return digits >= 2 && digits <= 3;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::optional<double> got = readNumber(text);
    require(!got || std::isfinite(*got), "a number is finite", text);

    std::string spaced(text);
    spaced.insert(size == 0 ? 0 : data[0] % (size + 1), " \t\n");
    require(same(readNumber(spaced), got), "blanks change nothing", text);

    require(same(reference(text), got), "agrees with strtod", text);

    if (got) {
        const std::string written = writeNumber(*got, '.');
        require(wellFormed(written), "written in the 15-digit form", text);
        const std::optional<double> back = readNumber(written);
        if (back) {
            require(writeNumber(*back, '.') == written, "the written text reads back", text);
        } else {
            // Only the 15-digit rounding of a value next to the largest double
            // (1.79769313486232E+308) lies beyond it.
            require(std::fabs(*got) > 1.797693134862315e308, "only the top overflows", text);
        }
    }
    return 0;
}
