/*
 * Parses a real or complex number in two stages. NumberReader walks the raw text once, checks its
 * form and collects a normalised copy in a buffer, without commas, units or plus signs; ScanDouble
 * then converts the buffer in the "C" locale. Infinities and NaN bypass the buffer and travel in
 * the Component instead. For "3 - 4i" the buffer becomes "3 -4", the second component is marked
 * imaginary, and the result is (3, -4). ParseNumberPair drives both stages and must read the first
 * component completely before the second, since both append to the same buffer.
 */
#include "prediction/core/ZynNumberText.h"

#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace ZynCore {

namespace {

const double kNaN = std::nan("");

// The "C" locale for the conversion of the normalised text, whatever the
// process locale is (a decimal-comma locale would otherwise stop at the '.').
class CLocale
{
public:
    CLocale()
        : m_locale(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr)))
    { }
    ~CLocale()
    {
        if (m_locale)
            freelocale(m_locale);
    }
    // A copy would release the same locale handle a second time in its destructor.
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;
    locale_t Get() const { return m_locale; }

private:
    locale_t m_locale;
};

locale_t ClassicLocale()
{
    // Created on the first call and kept for the rest of the process; the language makes this
    // initialisation thread-safe.
    static const CLocale locale;
    return locale.Get();
}

bool IsWhiteSpace(unsigned char c)
{
    // Dropping the top bit makes bytes 128 higher count as well, for example 0xA0 (160 - 128 = 32)
    // as a blank.
    const unsigned char low = c & 0x7F;
    return (low >= 9 && low <= 13) || (low >= 28 && low <= 32);
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// White space, and the zero character and comma skipped with it.
bool IsSkipped(unsigned char c)
{
    return IsWhiteSpace(c) || c == 0 || c == ',';
}

// What one term of the text turned out to be. A finite value is not stored here, as its digits are
// in the reader's buffer; nonFiniteValue counts only when finite is false.
struct Component
{
    bool ok = false;
    bool imaginary = false;
    bool finite = true;
    double nonFiniteValue = 0.0;
    bool hadSign = false;
};

class NumberReader
{
public:
    NumberReader(const char* text, int32_t length)
        : m_text(reinterpret_cast<const unsigned char*>(text))
        , m_length(length)
    { }

    bool AtEnd() const { return m_pos >= m_length; }
    std::string& Buffer() { return m_buffer; }

    void SkipWhiteSpace()
    {
        while (!AtEnd() && IsSkipped(m_text[m_pos]))
            ++m_pos;
    }

    // Reads one term with the unit in front ("i*3"), behind ("3i", "3*i") or alone ("i"). ok stays
    // false on each early return. Trailing white space is consumed too, so AtEnd afterwards tells
    // whether another term follows.
    Component ReadNumberComponent()
    {
        Component component;
        if (!ReadSigns(component))
            return component;

        if (IsUnitImaginary()) {
            component.imaginary = true;
            ++m_pos;
            SkipWhiteSpace();
            if (!AtEnd() && m_text[m_pos] == '*') {
                ++m_pos;
                // The order matters: IsUnitImaginary reads the current character, which exists
                // only if ReadSigns returned true. A second unit, as in "i*j", is refused.
                if (!ReadSigns(component) || IsUnitImaginary() || !ReadValue(component))
                    return component;
            } else {
                // A unit without a factor means 1, so "-i" leaves "-1" in the buffer.
                m_buffer += '1';
            }
        } else if (!ReadValue(component)) {
            return component;
        }

        SkipWhiteSpace();
        if (!AtEnd() && m_text[m_pos] == '*') {
            ++m_pos;
            SkipWhiteSpace();
        }
        if (!AtEnd() && (m_text[m_pos] == 'i' || m_text[m_pos] == 'j')) {
            component.imaginary = true;
            ++m_pos;
        }
        SkipWhiteSpace();
        component.ok = true;
        return component;
    }

private:
    // Signs in front of a component: each '-' toggles the sign in the buffer,
    // '+' is accepted, commas and white space are skipped. False when nothing
    // is left to read.
    bool ReadSigns(Component& component)
    {
        while (!AtEnd()) {
            const unsigned char c = m_text[m_pos];
            if (c == '-') {
                // Two minus signs cancel: "--5" becomes " 5". The blank is harmless, because
                // ScanDouble skips it.
                if (!m_buffer.empty() && m_buffer.back() == '-')
                    m_buffer.back() = ' ';
                else
                    m_buffer += '-';
                component.hadSign = true;
            } else if (c == '+') {
                component.hadSign = true;
            } else if (!IsSkipped(c)) {
                break;
            }
            ++m_pos;
        }
        return !AtEnd();
    }

    // Lower-case letter at position p after skipping commas, advancing p; 0 at the end.
    int NextLetter(int32_t& p) const
    {
        while (p < m_length && m_text[p] == ',')
            ++p;
        if (p >= m_length)
            return 0;
        const unsigned char c = m_text[p++];
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    }

    // "j" is the unit; "i" is unless it starts "inf" (any case, commas ignored);
    // an "i" with fewer than three characters from its position is always the unit.
    bool IsUnitImaginary() const
    {
        const unsigned char c = m_text[m_pos];
        if (c == 'j')
            return true;
        if (c != 'i')
            return false;
        // Too few characters are left for "inf".
        if (m_length - m_pos <= 2)
            return true;
        int32_t p = m_pos + 1;
        const int second = NextLetter(p);
        const int third = NextLetter(p);
        return !(second == 'n' && third == 'f');
    }

    // "inf" or "nan" in any case, commas between the letters skipped.
    bool ReadNonFinite(double& value)
    {
        int32_t p = m_pos;
        char letters[3];
        for (char& letter : letters)
            letter = static_cast<char>(NextLetter(p));
        const std::string word(letters, 3);
        if (word == "inf")
            value = HUGE_VAL;
        else if (word == "nan")
            value = kNaN;
        else
            return false;
        // The position moves only on a match, so ReadValue can start on the mantissa from the same
        // character.
        m_pos = p;
        return true;
    }

    // A non-finite value, or a mantissa followed by an optional exponent.
    bool ReadValue(Component& component)
    {
        double nonFinite = 0.0;
        if (ReadNonFinite(nonFinite)) {
            component.finite = false;
            // The sign goes into the value and must leave the buffer. In "-Inf+2i" a leftover '-'
            // would stand before the 2 as "- 2", which does not convert.
            if (!m_buffer.empty() && m_buffer.back() == '-') {
                nonFinite = -nonFinite;
                m_buffer.pop_back();
            }
            component.nonFiniteValue = nonFinite;
            return true;
        }
        bool seenPoint = false;
        while (!AtEnd()) {
            const unsigned char c = m_text[m_pos];
            if (IsDigit(c)) {
                m_buffer += static_cast<char>(c);
            } else if (c == '.') {
                if (seenPoint)
                    return false;
                seenPoint = true;
                m_buffer += '.';
            } else if (c != ',') {
                break;
            }
            ++m_pos;
        }
        // No digit is demanded here: "." passes and is turned into NaN later, when ScanDouble
        // finds nothing to convert.
        return ReadExponent();
    }

    bool ReadExponent()
    {
        if (AtEnd() || (m_text[m_pos] != 'e' && m_text[m_pos] != 'E'))
            return true;
        m_buffer += 'e';
        ++m_pos;
        while (!AtEnd() && m_text[m_pos] == ',')
            ++m_pos;
        if (!AtEnd() && (m_text[m_pos] == '-' || m_text[m_pos] == '+')) {
            if (m_text[m_pos] == '-')
                m_buffer += '-';
            ++m_pos;
        }
        // An exponent cut off by the end of the text, as in "1e" or "1e+", is an error.
        if (AtEnd())
            return false;
        while (!AtEnd()) {
            const unsigned char c = m_text[m_pos];
            if (IsDigit(c))
                m_buffer += static_cast<char>(c);
            else if (c == '.')
                return false;
            else if (c != ',')
                break;
            ++m_pos;
        }
        return true;
    }

    const unsigned char* m_text;
    int32_t m_length;
    int32_t m_pos = 0;
    std::string m_buffer;
};

// One "%lf" conversion: skips blanks (the buffer holds no other white space), then reads a number in the "C"
// locale.
bool ScanDouble(const char*& cursor, double& value)
{
    while (*cursor == ' ')
        ++cursor;
    char* end = nullptr;
    const double converted = strtod_l(cursor, &end, ClassicLocale());
    if (end == cursor)
        return false;
    value = converted;
    // Moves past the number, so that a second call reads the next one.
    cursor = end;
    return true;
}

} // namespace

ZynNumberPair ParseNumberPair(const char* text, int32_t length)
{
    const ZynNumberPair notANumber { kNaN, 0.0 };
    if (length <= 0 || !text)
        return notANumber;

    NumberReader reader(text, length);
    reader.SkipWhiteSpace();
    const Component first = reader.ReadNumberComponent();
    if (!first.ok)
        return notANumber;

    Component second;
    const bool hasSecond = !reader.AtEnd();
    if (hasSecond) {
        // Separates the two numbers, and keeps a minus of the second term from being taken for a
        // repeated sign.
        reader.Buffer() += ' ';
        second = reader.ReadNumberComponent();
        // Refuses a third term ("1+2i+3"), a missing sign ("3 4i") and two terms of the same kind:
        // "1+2" is not added up.
        if (!second.ok || !reader.AtEnd() || !second.hadSign || first.imaginary == second.imaginary)
            return notANumber;
    }

    double firstValue = first.finite ? 0.0 : first.nonFiniteValue;
    double secondValue = !hasSecond ? 0.0 : (second.finite ? 0.0 : second.nonFiniteValue);
    // Points into the reader's buffer, so nothing may be appended from here on.
    const char* cursor = reader.Buffer().c_str();
    if (hasSecond && first.finite && second.finite) {
        if (!ScanDouble(cursor, firstValue) || !ScanDouble(cursor, secondValue)) {
            firstValue = kNaN;
            secondValue = kNaN;
        }
    } else if (first.finite || (hasSecond && second.finite)) {
        double& value = first.finite ? firstValue : secondValue;
        if (!ScanDouble(cursor, value))
            value = kNaN;
    }

    // Values are in text order until here; "2i+3" has 2 first and must return (3, 2).
    if (first.imaginary)
        return { secondValue, firstValue };
    return { firstValue, secondValue };
}

} // namespace ZynCore
