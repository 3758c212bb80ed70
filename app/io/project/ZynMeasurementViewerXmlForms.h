// Value forms of the two measurement-viewer parts. Numbers: six significant
// digits in the C locale (single precision widened first); lists: ","-joined
// without blanks, complex values as real, imaginary pairs. Reading splits at
// every comma keeping empty parts; a part that is no number reads 0, so an
// empty text is one value 0 (and no complex value: an odd tail is dropped).
// Non-finite values ("inf", "-inf", "nan") are kept as written.
#pragma once

#include "processors/responses/ZynResponseFrequencyGrid.h"

#include <QString>
#include <QStringList>
#include <QVector>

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

inline QVector<double> ReadNumbers(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    QVector<double> values;
    values.reserve(parts.size());
    for (const QString& part : parts)
        values << part.toDouble();
    return values;
}

inline QVector<float> ReadNumberList(const QString& text)
{
    const QVector<double> numbers = ReadNumbers(text);
    QVector<float> values;
    values.reserve(numbers.size());
    for (const double number : numbers)
        values << float(number);
    return values;
}

inline ZynComplexResponse ReadComplexList(const QString& text)
{
    const QVector<double> numbers = ReadNumbers(text);
    ZynComplexResponse values;
    values.reserve(numbers.size() / 2);
    for (int i = 0; i + 1 < numbers.size(); i += 2)
        values << ZynComplex(numbers.at(i), numbers.at(i + 1));
    return values;
}

} // namespace ZynMeasurementXml
