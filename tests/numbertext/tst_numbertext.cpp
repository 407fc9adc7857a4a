// SPDX-License-Identifier: GPL-3.0-or-later
// The number reader and writer in plain C++, so that the same checks run on
// every platform's build of them, the WebAssembly one under node included:
//  - a table of texts and values with the results the program has always
//    given, to the last bit and the last character, and blanks anywhere in
//    a text;
//  - a generated corpus checked against references that share no code with
//    them: the C library's strtod for reading (this program never calls
//    setlocale, so strtod reads "."), and for writing the value's exact
//    decimal expansion, rounded half to even at 15 digits.
// Prints "N passed, N failed" and exits 1 on any failure.
#include "numbertext.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

int passed = 0;
int failed = 0;

void check(bool ok, const char *what, const std::string &detail) {
    if (ok) {
        ++passed;
        return;
    }
    ++failed;
    if (failed <= 20) {
        std::printf("FAIL %s: %.200s\n", what, detail.c_str());
    }
}

std::uint64_t bitsOf(double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

std::string repeat(std::size_t n, char c) {
    return std::string(n, c);
}

// --- The table -----------------------------------------------------------

struct Reading {
    std::string text;
    std::optional<double> value; // nullopt: beyond a double
};

std::vector<Reading> readings() {
    const std::optional<double> overflow;
    return {
        // The longest decimal beginning, with "E" or "D" before the exponent.
        {"10", 10.0},
        {"1.5", 1.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"-.5", -0.5},
        {"0.1", 0.1},
        {"+4", 4.0},
        {"-4", -4.0},
        {"007", 7.0},
        {"1D3", 1000.0},
        {"1d3", 1000.0},
        {"2e-3", 0.002},
        {"2E+3", 2000.0},
        {"1.5D-1", 0.15},
        {"1E", 1.0},
        {"1E+", 1.0},
        {"1e5e3", 100000.0},
        {"3.5.1", 3.5},
        {"1..5", 1.0},
        {"5.E2", 500.0},
        // Blanks, tabs and line feeds go first; nothing else does.
        {"1 2", 12.0},
        {" 1\t2\n3 ", 123.0},
        {"- 5", -5.0},
        {"1 E 3", 1000.0},
        {"1\r2", 1.0},
        {"1\xC2\xA0"
         "2",
         1.0},
        {"1,5", 1.0},
        {"12 \xD0\xBC\xD0\xBC", 12.0},
        {"12\xD0\xBC\xD0\xBC", 12.0},
        // No number reads as 0.
        {"", 0.0},
        {" \t\n", 0.0},
        {"-", 0.0},
        {"+", 0.0},
        {".", 0.0},
        {"-.", 0.0},
        {"abc", 0.0},
        {"E5", 0.0},
        {".E5", 0.0},
        {"+-4", 0.0},
        {"--4", 0.0},
        {"\xD9\xA3", 0.0},
        {"inf", 0.0},
        {"nan", 0.0},
        {"0x1F", 0.0},
        {"-0", -0.0},
        // "&H" and "&O": whole numbers, rounded to the nearest double, ties to even.
        {"&HFF", 255.0},
        {"&hff", 255.0},
        {"&HfF", 255.0},
        {"&o17", 15.0},
        {"&O17", 15.0},
        {"&H1A2b", 6699.0}, // digits of every kind, each in its place
        {"&H0d0", 208.0},
        {"&O1234", 668.0},
        {"&H", 0.0},
        {"&O", 0.0},
        {"&HFFxyz", 255.0},
        {"&O18", 1.0},
        {"&O9", 0.0},
        {"&H-1", 0.0},
        {"&H1.8", 1.0},
        {"&H1p4", 1.0},
        {"& H F F", 255.0},
        {"&HFFFF", 65535.0},
        {"&HFFFFFFFF", 4294967295.0},
        {"&HFFFFFFFFFFFFFFFF", 18446744073709551616.0},
        {"&H20000000000001", 9007199254740992.0},
        {"&H20000000000003", 9007199254740996.0},
        {"&H20000000000001" + repeat(3, '0') + "1", 0x1.0000000000001p+69},
        {"&H000000000000000000000000FF", 255.0},
        {"&O1000000000000000000000", 9223372036854775808.0},
        {"&O400000000000000001", 9007199254740992.0},
        {"&HFFFFFFFFFFFFF8" + repeat(242, '0'), DBL_MAX},
        {"&HFFFFFFFFFFFFF7" + repeat(242, 'F'), DBL_MAX},
        {"&O1" + repeat(341, '0'), std::ldexp(1.0, 1023)},
        // Octal digits of three bits, regrouped into the double's 53: the
        // rounding bit falls inside a digit, and the sticky bits come from
        // digits past the first 64 bits.
        {"&O100000000000000000200", 0x1.0000000000000p+60}, // a tie: to even, down
        {"&O100000000000000000201", 0x1.0000000000001p+60}, // just past the tie
        {"&O100000000000000000600", 0x1.0000000000002p+60}, // a tie from odd: up
        {"&O200000000000000000400000", 0x1.0000000000000p+70},
        {"&O200000000000000000400001", 0x1.0000000000001p+70}, // the last bit breaks the tie
        {"&O" + repeat(100, '7'), 0x1p+300},
        // "H" or "O" in second place without "&" before it: a decimal number, or none.
        {"1H5", 1.0},
        {"0O7", 0.0},
        {"5o7", 5.0},
        {"HFF", 0.0},
        {"OFF", 0.0},
        {"xH5", 0.0},
        {"-H5", 0.0},
        {"+O7", 0.0},
        {"&&H5", 0.0},
        {"&", 0.0},
        {" &HF F", 255.0},
        {"-&HFF", 0.0},
        {"&X12", 0.0},
        {"&12", 0.0},
        // Beyond a double.
        {"1E400", overflow},
        {"-1E400", overflow},
        {"1D400", overflow},
        {"1" + repeat(400, '0'), overflow},
        {"0.000001E400", overflow},
        {"1E99999999999999999999999", overflow},
        {"1.7976931348623159E308", overflow},
        {"&H1" + repeat(256, '0'), overflow},
        {"&H" + repeat(256, 'F'), overflow},
        {"&HFFFFFFFFFFFFFC" + repeat(242, '0'), overflow},
        {"&O" + repeat(342, '7'), overflow},
        {"1.79769313486232E+308", overflow},
        {repeat(32767, '9'), overflow},
        // The top, the bottom, and what lies beyond them.
        {"1.7976931348623157E308", DBL_MAX},
        {"1.7976931348623158e308", DBL_MAX},
        {"1e308", 1e308},
        {"0E400", 0.0},
        {"1E-400", 0.0},
        {"-1E-400", -0.0},
        {"1E-99999999999999999999999", 0.0},
        {"." + repeat(400, '0') + "1", 0.0},
        {"1E-310", 1e-310},
        {"1e-320", 0x0.00000000007e8p-1022},
        {"-1e-320", -0x0.00000000007e8p-1022},
        {"4.9406564584124654E-324", 0x0.0000000000001p-1022},
        {"2.4703282292062327e-324", 0.0},
        {"2.4703282292062328e-324", 0x0.0000000000001p-1022},
        {"8.5e-323", 0x0.0000000000011p-1022},
        {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
        // Rounding: 16 and 17 digits, halfway cases, and digits beyond any double.
        {"9007199254740993", 9007199254740992.0},
        {"9007199254740995", 9007199254740996.0},
        {"9007199254740992.5", 9007199254740992.0},
        {"1e23", 1e23},
        {"1234567890123456", 1234567890123456.0},
        {"12345678901234567", 12345678901234568.0},
        {"999999999999999.5", 999999999999999.5},
        {"0.000099999999999999995", 0x1.a36e2eb1c432cp-14},
        {"9007199254740993" + repeat(500, '0') + "e-500", 9007199254740992.0},
        {"9007199254740993." + repeat(500, '0') + "1", 9007199254740994.0},
        {repeat(32766, '0') + "9", 9.0},
        {"3E" + repeat(32764, ' ') + "12", 3e12},
        {"1" + repeat(32000, ' ') + "5", 15.0},
    };
}

struct Writing {
    double value;
    char separator;
    const char *text;
};

const Writing writings[] = {
    {6.5, '.', "6.5"},
    {6.5, ',', "6,5"},
    {6.0, ',', "6"},
    {-2.5, '.', "-2.5"},
    {0.0, '.', "0"},
    {-0.0, '.', "0"},
    {12345678.25, ',', "12345678,25"},
    {(1.2 - 0.1) - 0.1, '.', "1"},
    {(5.3 - 1.1) - 2.1, '.', "2.1"},
    {0.1 + 0.2, '.', "0.3"},
    {1.0 / 3, '.', "0.333333333333333"},
    {2.0 / 3, ',', "0,666666666666667"},
    {123456789012345.0, '.', "123456789012345"},
    {1e14, '.', "100000000000000"},
    {99999999999999.984, '.', "100000000000000"},
    {1e15, '.', "1E+15"},
    {999999999999999.9, '.', "1E+15"},
    {123456789012345678.0, '.', "1.23456789012346E+17"},
    {1.5e20, ',', "1,5E+20"},
    {-1e15, '.', "-1E+15"},
    {0.0001, '.', "0.0001"},
    {0.00015, ',', "0,00015"},
    {0.000099999999999999995, '.', "0.0001"},
    {1e-5, '.', "1E-05"},
    {-1e-5, '.', "-1E-05"},
    {1.5e-5, ',', "1,5E-05"},
    {9.9999999999999907e-06, '.', "9.99999999999999E-06"},
    {1e100, '.', "1E+100"},
    {1e-300, '.', "1E-300"},
    {DBL_MAX, '.', "1.79769313486232E+308"},
    {-DBL_MAX, '.', "-1.79769313486232E+308"},
    {0x0.0000000000001p-1022, '.', "4.94065645841247E-324"},
    {0x1p-1022, ',', "2,2250738585072E-308"},
    // Halfway at the 16th digit: to the even neighbour.
    {1234567890123455.0, '.', "1.23456789012346E+15"},
    {1234567890123445.0, '.', "1.23456789012344E+15"},
    {123456789012345.5, '.', "123456789012346"},
    {0.1234567890123455, '.', "0.123456789012345"},
    {9999999999999996.0, '.', "1E+16"},
    {9007199254740992.0, '.', "9.00719925474099E+15"},
};

// --- References -----------------------------------------------------------

// strtod on the text as the reader sees it: blanks gone, "D" as "e", and no
// "0x", "inf" or "nan" for strtod to take; "&H" and "&O" as C hexadecimal.
std::optional<double> referenceRead(const std::string &raw) {
    std::string s;
    for (const char c : raw) {
        if (c != ' ' && c != '\t' && c != '\n') {
            s.push_back(c);
        }
    }
    std::string c;
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h')) {
        c = "0x0";
        for (std::size_t i = 2; i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i]));
             ++i) {
            c.push_back(s[i]);
        }
    } else if (s.size() >= 2 && s[0] == '&' && (s[1] == 'O' || s[1] == 'o')) {
        // Octal digits as bits, then as hexadecimal digits.
        std::string bits;
        for (std::size_t i = 2; i < s.size() && s[i] >= '0' && s[i] <= '7'; ++i) {
            const int d = s[i] - '0';
            for (int b = 2; b >= 0; --b) {
                bits.push_back(char('0' + (d >> b & 1)));
            }
        }
        bits.insert(0, (4 - bits.size() % 4) % 4, '0');
        c = "0x0";
        for (std::size_t i = 0; i < bits.size(); i += 4) {
            c.push_back("0123456789abcdef"[std::strtol(bits.substr(i, 4).c_str(), nullptr, 2)]);
        }
    } else {
        // A digit first, or a point and a digit: else no number, whose 0 has
        // no sign (some C libraries' strtod keep the minus of "-.").
        const std::size_t first = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
        const std::size_t digit = first < s.size() && s[first] == '.' ? first + 1 : first;
        if (digit >= s.size() || !std::isdigit(static_cast<unsigned char>(s[digit]))) {
            return 0.0;
        }
        for (char &ch : s) {
            if (ch == 'D' || ch == 'd') {
                ch = 'e';
            } else if (ch == 'x' || ch == 'X' || ch == 'p' || ch == 'P') {
                ch = '#';
            }
        }
        c = s;
    }
    // Infinite only when too large, as no text here spells "inf"; musl's
    // strtod leaves errno alone for a hexadecimal one.
    const double v = std::strtod(c.c_str(), nullptr);
    if (std::isinf(v)) {
        return std::nullopt;
    }
    return v;
}

// The exact decimal digits of a finite non-zero |v| and the exponent of the
// first: v = 0.d1d2d3... × 10^(exponent + 1). Big-number arithmetic in base
// 10^9: a double is m × 2^e, and for e < 0 that is m × 5^-e / 10^-e.
std::string exactDigits(double v, int &exponent) {
    int e2 = 0;
    const double m = std::frexp(std::fabs(v), &e2); // v = m × 2^e2, m in [0.5, 1)
    std::uint64_t mantissa = std::uint64_t(std::ldexp(m, 53));
    e2 -= 53;
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++e2;
    }
    std::vector<std::uint32_t> limbs; // little end first
    while (mantissa != 0) {
        limbs.push_back(std::uint32_t(mantissa % 1000000000u));
        mantissa /= 1000000000u;
    }
    const auto multiply = [&limbs](std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t &limb : limbs) {
            const std::uint64_t x = std::uint64_t(limb) * factor + carry;
            limb = std::uint32_t(x % 1000000000u);
            carry = x / 1000000000u;
        }
        while (carry != 0) {
            limbs.push_back(std::uint32_t(carry % 1000000000u));
            carry /= 1000000000u;
        }
    };
    int scale = 0; // the value is limbs × 10^scale
    for (int n = e2; n > 0; n -= std::min(n, 29)) {
        multiply(std::uint32_t(1) << std::min(n, 29));
    }
    for (int n = -e2; n > 0; n -= std::min(n, 13)) {
        std::uint32_t power = 1;
        for (int i = 0; i < std::min(n, 13); ++i) {
            power *= 5;
        }
        multiply(power);
        scale -= std::min(n, 13);
    }
    std::string digits = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        char part[16];
        std::snprintf(part, sizeof part, "%09u", unsigned(limbs[i]));
        digits += part;
    }
    exponent = int(digits.size()) - 1 + scale;
    return digits;
}

// The 15-digit rounding of v, half to even, as scientific text for strtod.
std::string referenceRounded(double v) {
    int exponent = 0;
    std::string digits = exactDigits(v, exponent);
    if (digits.size() > 15) {
        const std::string rest = digits.substr(15);
        digits.resize(15);
        const bool above = rest[0] > '5' ||
                           (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
        const bool half = rest[0] == '5' && !above;
        if (above || (half && (digits.back() - '0') % 2 == 1)) {
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') {
                digits[--i] = '0';
            }
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++exponent;
            } else {
                ++digits[i - 1];
            }
        }
    }
    return std::string(v < 0 ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1) + "e" +
           std::to_string(exponent);
}

// -?d[.ddd][E±dd] with at most 15 significant digits, no trailing zero
// after a point and no needless leading zero; the exponent form, with a sign
// and at least two digits, exactly when the decimal exponent of the rounded
// value is below -4 or 15 or more.
bool wellFormed(const std::string &t, bool negative, int exponent) {
    std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
    if ((i == 1) != negative) {
        return false;
    }
    const std::size_t e = t.find('E');
    const std::string mantissa = t.substr(i, e == std::string::npos ? e : e - i);
    const std::size_t point = mantissa.find('.');
    const std::size_t whole = point == std::string::npos ? mantissa.size() : point;
    if (whole == 0 || (whole > 1 && mantissa[0] == '0') ||
        (point != std::string::npos && (point + 1 == mantissa.size() || mantissa.back() == '0'))) {
        return false;
    }
    std::string digits;
    for (std::size_t k = 0; k < mantissa.size(); ++k) {
        const char c = mantissa[k];
        if (k == point) {
            continue;
        }
        if (c < '0' || c > '9') {
            return false;
        }
        if (!(digits.empty() && c == '0')) {
            digits.push_back(c);
        }
    }
    if (digits.empty() || digits.size() > 15) {
        return false;
    }
    if (exponent < -4 || exponent >= 15) {
        if (e == std::string::npos || whole != 1 || t.size() < e + 4 ||
            (t[e + 1] != '+' && t[e + 1] != '-')) {
            return false;
        }
        const std::string written = t.substr(e + 2);
        return written.find_first_not_of("0123456789") == std::string::npos &&
               std::atoi(written.c_str()) == std::abs(exponent) &&
               (t[e + 1] == '-') == (exponent < 0);
    }
    return e == std::string::npos;
}

std::string hexText(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%a", v);
    return buffer;
}

std::uint64_t state = 0x9E3779B97F4A7C15u;
std::uint64_t next() { // xorshift64: the same corpus on every platform
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

// What a reading gave beside what was expected, for a failure's line.
std::string readingDetail(const std::string &text, const std::optional<double> &got,
                          const char *reference, const std::optional<double> &expected) {
    std::string detail = "\"";
    detail += text.substr(0, 60);
    detail += "\" gave ";
    detail += got ? hexText(*got) : "overflow";
    detail += ", ";
    detail += reference;
    detail += " ";
    detail += expected ? hexText(*expected) : "overflow";
    return detail;
}

void tableReadings() {
    for (const Reading &r : readings()) {
        const std::optional<double> got = readNumber(r.text);
        const bool same =
            got.has_value() == r.value.has_value() && (!got || bitsOf(*got) == bitsOf(*r.value));
        check(same, "reading", readingDetail(r.text, got, "expected", r.value));
    }
}

void tableWritings() {
    for (const Writing &w : writings) {
        const std::string got = writeNumber(w.value, w.separator);
        check(got == w.text, "writing", hexText(w.value) + " gave " + got + ", expected " + w.text);
    }
}

// Blanks go before anything else is read: a blank, a tab and a line feed
// between any two characters, or before or after them all, change nothing.
void blanksAnywhere() {
    for (const std::string text : {"-12.5D-3x", "&HFF", "&o17", "1E400", ".5"}) {
        const std::optional<double> plain = readNumber(text);
        for (std::size_t i = 0; i <= text.size(); ++i) {
            std::string spaced = text;
            spaced.insert(i, " \t\n");
            const std::optional<double> got = readNumber(spaced);
            const bool same =
                got.has_value() == plain.has_value() && (!got || bitsOf(*got) == bitsOf(*plain));
            check(same, "blanks anywhere", readingDetail(spaced, got, "without them", plain));
        }
    }
}

// Random decimal texts (short and long mantissas, points, exponents far out of
// range) and random hexadecimal and octal ones, read as strtod reads them.
void corpusReadings() {
    const char *junk = "0123456789.+-eEdD&hHoO \txabcdefp,";
    for (int k = 0; k < 40000; ++k) {
        std::string t;
        switch (k % 4) {
        case 0: { // anything
            const std::size_t length = next() % 24;
            for (std::size_t j = 0; j < length; ++j) {
                t.push_back(junk[next() % std::strlen(junk)]);
            }
            break;
        }
        case 1:
        case 2: { // a decimal number
            if (next() % 3 == 0) {
                t.push_back('-');
            }
            const std::size_t length = 1 + next() % (k % 40 == 1 ? 780 : 22);
            const std::size_t point = next() % (length + 1);
            for (std::size_t j = 0; j < length; ++j) {
                if (j == point) {
                    t.push_back('.');
                }
                t.push_back(char('0' + next() % 10));
            }
            if (next() % 2 == 0) {
                t.push_back("eEdD"[next() % 4]);
                t.append(next() % 2 == 0 ? "-" : "");
                t.append(std::to_string(next() % 720));
            }
            break;
        }
        default: { // "&H" or "&O", up to 300 digits
            const bool hex = next() % 2 == 0;
            t.push_back('&');
            t.push_back(hex ? 'H' : 'O');
            const std::size_t length = 1 + next() % (k % 16 == 3 ? 300 : 24);
            for (std::size_t j = 0; j < length; ++j) {
                t.push_back(hex ? "0123456789abcdefABCDEF"[next() % 22] : char('0' + next() % 8));
            }
        }
        }
        const std::optional<double> got = readNumber(t);
        const std::optional<double> expected = referenceRead(t);
        const bool same =
            got.has_value() == expected.has_value() && (!got || bitsOf(*got) == bitsOf(*expected));
        check(same, "reading like strtod", readingDetail(t, got, "strtod", expected));
    }
}

// Random doubles of every magnitude, subnormals and halfway cases among them:
// the text has the promised shape, and reads back (through strtod) as the
// exact value rounded half to even at 15 digits.
void corpusWritings() {
    std::vector<double> values;
    for (int k = 0; k < 20000; ++k) {
        const std::uint64_t b = next();
        double v = 0;
        std::memcpy(&v, &b, sizeof v);
        if (std::isfinite(v) && v != 0) {
            values.push_back(v);
        }
    }
    for (int k = 0; k < 2000; ++k) {
        std::uint64_t b = next() & 0x000FFFFFFFFFFFFFu; // subnormal
        double v = 0;
        std::memcpy(&v, &b, sizeof v);
        if (v != 0) {
            values.push_back(v);
        }
        // A 16-digit whole number ending in 5 lies halfway between two 15-digit ones.
        const double halfway = double(100000000000000u + next() % 900000000000000u) * 10 + 5;
        values.push_back(halfway);
        values.push_back(-halfway / 1e10);
    }
    for (int e = -324; e <= 308; ++e) {
        const double p = std::pow(10.0, e);
        values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY),
                                     p * 9.999999999999995, -p * 0.9999999999999995});
    }
    for (const double v : values) {
        if (!std::isfinite(v) || v == 0) {
            continue;
        }
        const std::string got = writeNumber(v, '.');
        const std::string rounded = referenceRounded(v);
        const int exponent = std::atoi(rounded.c_str() + rounded.find('e') + 1);
        const double back = std::strtod(got.c_str(), nullptr);
        const double expected = std::strtod(rounded.c_str(), nullptr);
        check(wellFormed(got, v < 0, exponent) && bitsOf(back) == bitsOf(expected),
              "writing 15 digits", hexText(v) + " gave " + got + ", expected " + rounded);
    }
}

// Exponents at the width where their second digit starts to count, and the
// neighbours on either side: at least two digits, never a padded third. A
// decimal exponent of +10 lies inside the fixed range, so there it is 11
// digits written out.
void exponentWidths() {
    const Writing cases[] = {
        {1e9, '.', "1000000000"},
        {1e10, '.', "10000000000"},
        {1e11, '.', "100000000000"},
        {std::nextafter(1e10, 0.0), '.', "10000000000"},
        {1e-9, '.', "1E-09"},
        {1e-10, '.', "1E-10"},
        {-1e-10, '.', "-1E-10"},
        {1e-11, '.', "1E-11"},
        {2.5e-10, ',', "2,5E-10"},
        {9.87654321e-10, '.', "9.87654321E-10"},
        // 15 digits round it up to the next power of ten, and the exponent with it.
        {std::nextafter(1e-10, 0.0), '.', "1E-10"},
        {std::nextafter(1e-9, 0.0), '.', "1E-09"},
        {1e99, '.', "1E+99"},
        {1e-99, '.', "1E-99"},
        {1e-100, '.', "1E-100"},
    };
    for (const Writing &w : cases) {
        const std::string got = writeNumber(w.value, w.separator);
        check(got == w.text, "exponent width",
              hexText(w.value) + " gave " + got + ", expected " + w.text);
    }
}

// Hexadecimal and octal numbers at a double's 53 bits: 53 significant bits
// are exact, 54 round half to even on their last bit, and past the first 64
// bits only whether any later bit is set breaks a tie.
void wholeNumbersAtTheDoublesWidth() {
    const Reading cases[] = {
        {"&H1FFFFFFFFFFFFF", 0x1.fffffffffffffp+52},     // 53 ones: 2^53 - 1
        {"&H10000000000001", 0x1.0000000000001p+52},     // 2^52 + 1
        {"&O377777777777777777", 0x1.fffffffffffffp+52}, // 2 + 17 * 3 bits
        {"&H3FFFFFFFFFFFFE", 0x1.fffffffffffffp+53},     // 54 bits, the last one clear
        {"&H3FFFFFFFFFFFFF", 0x1p+54},                   // a tie from odd: up, carrying
        {"&H3FFFFFFFFFFFFD", 0x1.ffffffffffffep+53},     // a tie from even: down
        {"&O777777777777777777", 0x1p+54},               // 18 * 3 bits
        {"&H8000000000000400", 0x1p+63},                 // 64 bits, a tie, even: down
        {"&H8000000000000C00", 0x1.0000000000002p+63},   // 64 bits, a tie, odd: up
        {"&H80000000000004000", 0x1p+67},                // the tie's 65th to 68th bits clear
        {"&H80000000000004001", 0x1.0000000000001p+67},  // the 68th set: past the tie
        {"&H8000000000000400" + repeat(40, '0') + "8", 0x1.0000000000001p+227},
        {"&H80000000000003FFF", 0x1p+67}, // below the tie, later bits set or not
    };
    for (const Reading &r : cases) {
        const std::optional<double> got = readNumber(r.text);
        const bool same =
            got.has_value() == r.value.has_value() && (!got || bitsOf(*got) == bitsOf(*r.value));
        check(same, "reading at 53 bits", readingDetail(r.text, got, "expected", r.value));
    }
}

} // namespace

int main() {
    tableReadings();
    blanksAnywhere();
    tableWritings();
    corpusReadings();
    corpusWritings();
    exponentWidths();
    wholeNumbersAtTheDoublesWidth();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
