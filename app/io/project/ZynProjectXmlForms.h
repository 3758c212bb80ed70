// Text forms and reading rules of "project.xml", shared by its groups.
// Reals: printf %g with six digits; flags "true"/"false". A key is the first
// child element of its name; an absent key reads as empty text; numbers are
// parsed in the C locale, empty or invalid text giving 0.
#pragma once

#include "common/ZynLogWriter.h"

#include <QDomElement>
#include <QString>
#include <QXmlStreamWriter>

#include <cmath>
#include <cstddef>

namespace ZynProjectXmlForms {

inline void WriteLog(ZYN_LOG_LEVELS level, const QString& text)
{
    ZynLogWriter::GetWriter()->WriteLog(level, text);
}

inline QString RealText(double value)
{
    return QString::number(value, 'g', 6);
}

inline QString FlagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

inline void WriteReal(QXmlStreamWriter& xml, const QString& key, double value)
{
    xml.writeTextElement(key, RealText(value));
}

inline void WriteFlag(QXmlStreamWriter& xml, const QString& key, bool value)
{
    xml.writeTextElement(key, FlagText(value));
}

inline void WriteInteger(QXmlStreamWriter& xml, const QString& key, qint64 value)
{
    xml.writeTextElement(key, QString::number(value));
}

inline QString KeyText(const QDomElement& group, const QString& key)
{
    return group.firstChildElement(key).text();
}

inline bool HasKey(const QDomElement& group, const QString& key)
{
    return !group.firstChildElement(key).isNull();
}

// Keys marked (s): parsed at single precision; empty or invalid gives 0.
inline float ReadSingle(const QDomElement& group, const QString& key)
{
    return KeyText(group, key).toFloat();
}

inline double ReadDouble(const QDomElement& group, const QString& key)
{
    return KeyText(group, key).toDouble();
}

inline int ReadInteger(const QDomElement& group, const QString& key)
{
    return KeyText(group, key).toInt();
}

// True only for the exact text "true".
inline bool ReadFlag(const QDomElement& group, const QString& key)
{
    return KeyText(group, key) == QLatin1String("true");
}

// A number read from the file that is not finite, or that `valid` refuses,
// takes the key's default, with a logged line.
template <typename T, typename Valid>
T CheckedValue(const QDomElement& group, const QString& key, T value, Valid valid, T fallback)
{
    if (std::isfinite(value) && valid(value))
        return value;
    WriteLog(ZYN_LOG_ERROR,
        QStringLiteral("project.xml: %1 \"%2\" is not a valid value; %3 is used")
            .arg(key, KeyText(group, key))
            .arg(double(fallback)));
    return fallback;
}

// A finite number, any value: non-finite text takes `fallback`.
template <typename T> T FiniteValue(const QDomElement& group, const QString& key, T value, T fallback)
{
    return CheckedValue(
        group, key, value, [](T) { return true; }, fallback);
}

// Enumeration names by value; a name that matches none leaves `field` as it is.
template <std::size_t N>
void ReadEnumeration(const QDomElement& group, const QString& key, const char* const (&names)[N], int& field)
{
    const QString text = KeyText(group, key);
    for (std::size_t i = 0; i < N; ++i) {
        if (text == QLatin1String(names[i])) {
            field = static_cast<int>(i);
            return;
        }
    }
}

template <std::size_t N>
QString EnumerationText(const char* const (&names)[N], int value, const QString& other)
{
    return value >= 0 && value < static_cast<int>(N) ? QLatin1String(names[value]) : other;
}

} // namespace ZynProjectXmlForms
