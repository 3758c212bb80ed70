// Value forms of the two measurement-viewer parts. Numbers: six significant
// digits in the C locale (single precision widened first); lists: ","-joined
// without blanks, complex values as real, imaginary pairs. Reading splits at
// every comma keeping empty parts; a part that is no number reads 0; an
// empty text is an empty list (and an odd tail of a complex list is
// dropped). Non-finite values ("inf", "-inf", "nan") are kept as written.
// A list of more than `maximum` values is not read: the readers then give
// an empty list and clear `ok`.
#pragma once

#include "processors/responses/ZynResponseFrequencyGrid.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <climits>

namespace ZynMeasurementXml {

inline QString FormatNumber(double value)
{
    return QString::number(value, 'g', 6);
}

inline QString FormatNumberList(const QVector<float>& values)
{
    QStringList texts;
    texts.reserve(values.size());
    for (const float value : values)
        texts << FormatNumber(double(value));
    return texts.join(QLatin1Char(','));
}

inline QString FormatComplexList(const ZynComplexResponse& values)
{
    QStringList texts;
    texts.reserve(values.size() * 2);
    for (const ZynComplex& value : values)
        texts << FormatNumber(value.real()) << FormatNumber(value.imag());
    return texts.join(QLatin1Char(','));
}

// Most values a list may hold unless the reader says otherwise.
constexpr int DefaultMaximumValues = 1 << 20;

// Calls `take` with each value of the list; false, without a call, for a
// list of more than `maximum` values.
template <typename Take> bool ForEachNumber(const QString& text, int maximum, Take take)
{
    if (text.isEmpty())
        return true;
    if (qint64(text.count(QLatin1Char(','))) + 1 > qint64(maximum))
        return false;
    int start = 0;
    for (;;) {
        const int comma = text.indexOf(QLatin1Char(','), start);
        take(text.midRef(start, comma < 0 ? -1 : comma - start).toDouble());
        if (comma < 0)
            return true;
        start = comma + 1;
    }
}

inline QVector<float> ReadNumberList(
    const QString& text, int maximum = DefaultMaximumValues, bool* ok = nullptr)
{
    QVector<float> values;
    const bool read = ForEachNumber(text, maximum, [&values](double number) { values << float(number); });
    if (!read)
        values.clear();
    if (ok)
        *ok = read;
    return values;
}

inline ZynComplexResponse ReadComplexList(
    const QString& text, int maximum = DefaultMaximumValues, bool* ok = nullptr)
{
    QVector<double> numbers;
    const bool read = ForEachNumber(text, qint64(maximum) * 2 > INT_MAX ? INT_MAX : maximum * 2,
        [&numbers](double number) { numbers << number; });
    ZynComplexResponse values;
    if (read) {
        values.reserve(numbers.size() / 2);
        for (int i = 0; i + 1 < numbers.size(); i += 2)
            values << ZynComplex(numbers.at(i), numbers.at(i + 1));
    }
    if (ok)
        *ok = read;
    return values;
}

} // namespace ZynMeasurementXml
