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

} // namespace

int ZynLevelLabel::Format(double level, char* text)
{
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
