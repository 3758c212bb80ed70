// Value forms and key names of "deviceconfiguration.xml", shared by its
// document code and its per-family output groups.
//
// Numbers: six significant digits, "." decimal point; read with the C locale;
// text that is not a finite number reads as 0. Booleans: "1" and "0", only
// the exact text "1" reads true. Texts: as held, read untrimmed. A key is the
// first direct child element of its name; a missing one reads as empty text.
#pragma once

#include <QDomElement>
#include <QString>
#include <QXmlStreamWriter>

#include <cmath>

class ZynDeviceConfigurationSettings;

namespace ZynDeviceConfigurationKeys {

// "Output%1_Gain" with the output number.
inline QString Key(const char* pattern, int n)
{
    return QString::fromLatin1(pattern).arg(n);
}
// "Output%1_Frequency%2" with output and item number.
inline QString Key(const char* pattern, int n, int k)
{
    return QString::fromLatin1(pattern).arg(n).arg(k);
}

inline void WriteText(QXmlStreamWriter& xml, const QString& key, const QString& value)
{
    xml.writeTextElement(key, value);
}
inline void WriteNumber(QXmlStreamWriter& xml, const QString& key, double value)
{
    xml.writeTextElement(key, QString::number(value, 'g', 6));
}
inline void WriteInteger(QXmlStreamWriter& xml, const QString& key, int value)
{
    xml.writeTextElement(key, QString::number(value));
}
inline void WriteBool(QXmlStreamWriter& xml, const QString& key, bool value)
{
    xml.writeTextElement(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

inline bool Has(const QDomElement& parent, const QString& key)
{
    return !parent.firstChildElement(key).isNull();
}
inline QString ReadText(const QDomElement& parent, const QString& key)
{
    return parent.firstChildElement(key).text();
}
inline double ReadDouble(const QDomElement& parent, const QString& key)
{
    bool ok = false;
    const double value = ReadText(parent, key).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}
inline float ReadNumber(const QDomElement& parent, const QString& key)
{
    bool ok = false;
    const float value = ReadText(parent, key).toFloat(&ok);
    return ok && std::isfinite(value) ? value : 0.0f;
}
inline int ReadInteger(const QDomElement& parent, const QString& key)
{
    return ReadText(parent, key).toInt();
}
inline bool ReadBool(const QDomElement& parent, const QString& key)
{
    return ReadText(parent, key) == QLatin1String("1");
}

// Families by exact type name; the column family also in the older spellings.
bool IsMarrickFamily(const QString& type);
bool IsOstrelFamily(const QString& type);
bool IsColumnFamily(const QString& type);

// The family groups of output `index` (0-based), after its common keys.
void WriteFamilyGroups(QXmlStreamWriter& xml, const ZynDeviceConfigurationSettings& configuration, int index);
// Reads them into the new configuration; `type` is the type read from the file.
void ReadFamilyGroups(ZynDeviceConfigurationSettings& configuration, const QDomElement& element,
    const QString& type, int index);

} // namespace ZynDeviceConfigurationKeys
