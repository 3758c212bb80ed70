#include "prediction/ZynLevelLabel.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Significant digits of the shortest text that reads back as `value`, and
// whether the last of them is a 5.
int ShortestDigits(double value, bool& endsInFive)
{
    char digits[ZynLevelLabel::kCapacity];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific).ptr;
    const char* exponent = std::find(digits, end, 'e');
    int count = 0;
    char last = 0;
    for (const char* c = digits; c != exponent; ++c) {
        if (*c >= '0' && *c <= '9') {
            ++count;
            last = *c;
        }
    }
    endsInFive = last == '5';
    return count;
}

// The text of a value from 1e-4 up to 1e6 at six significant digits in
// fixed notation, as std::to_chars gives it, from the value scaled to six
// integer digits. The scaling rounds once (a relative error below 1.2e-16),
// so where the scaled value is not within 1e-6 of a half its rounding is that
// of the exact value; near halves, at the ends of the range and where the
// rounding carries into a seventh digit it returns -1.
int FixedSixDigits(double level, char* text)
{
    static constexpr double kPowers[]
        = { 1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9 };
    const double magnitude = std::fabs(level);
    if (!(magnitude >= 1e-4 && magnitude < 1e6))
        return -1;
    // Exponent of the leading digit: the largest e with 10^e <= magnitude,
    // searched from 1 (levels in dB have two integer digits).
    int exponent = 1;
    while (exponent < 5 && magnitude >= kPowers[exponent + 5])
        ++exponent;
    while (exponent > -4 && magnitude < kPowers[exponent + 4])
        --exponent;
    const double scaled = magnitude * kPowers[9 - exponent]; // 10^(5 - exponent)
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < 1e-6)
        return -1;
    const long digits = static_cast<long>(whole) + (fraction > 0.5 ? 1 : 0);
    if (digits < 100000 || digits > 999999)
        return -1;
    // Two digits at a time: the three pairs do not wait for each other.
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324"
                                     "25262728293031323334353637383940414243444546474849"
                                     "50515253545556575859606162636465666768697071727374"
                                     "75767778798081828384858687888990919293949596979899";
    const int value = static_cast<int>(digits);
    const int pairs[3] = { value / 10000, value / 100 % 100, value % 100 };
    char six[6];
    for (int p = 0; p < 3; ++p) {
        six[2 * p] = kPairs[2 * pairs[p]];
        six[2 * p + 1] = kPairs[2 * pairs[p] + 1];
    }
    int length = 0;
    if (level < 0)
        text[length++] = '-';
    int used = 0; // digits of `six` written
    if (exponent >= 0) {
        for (; used <= exponent; ++used)
            text[length++] = six[used];
    } else {
        text[length++] = '0';
    }
    int last = 5; // the last digit that is not a trailing zero
    while (last >= used && six[last] == '0')
        --last;
    if (last >= used || exponent < 0) {
        text[length++] = '.';
        for (int z = exponent + 1; z < 0; ++z)
            text[length++] = '0';
        for (; used <= last; ++used)
            text[length++] = six[used];
    }
    return length;
}

} // namespace

int ZynLevelLabel::Format(double level, char* text)
{
    const int fixed = FixedSixDigits(level, text);
    if (fixed > 0)
        return fixed;

    // std::to_chars rounds a tie to even where Qt rounds it away from zero,
    // and writes -0 where Qt writes 0; a value that is exactly halfway at six
    // digits has exactly seven, the last a 5. Those, zero and the values that
    // are not finite go through QString.
    bool endsInFive = false;
    if (level != 0.0 && std::isfinite(level) && !(ShortestDigits(level, endsInFive) == 7 && endsInFive)) {
        const auto end = std::to_chars(text, text + kCapacity, level, std::chars_format::general, 6).ptr;
        return static_cast<int>(end - text);
    }
    const QByteArray qt = QStringLiteral("%1").arg(level, 0, 'g', -1, QLatin1Char(' ')).toLatin1();
    const int length = std::min(qt.size(), kCapacity);
    std::copy_n(qt.constData(), length, text);
    return length;
}
