// Value forms and key names of "deviceconfiguration.xml", shared by its
// document code and its per-family output groups.
//
// Numbers: six significant digits, "." decimal point; read with the C locale;
// text that is not a finite number reads as 0. Booleans: "1" and "0", only
// the exact text "1" reads true. Texts: as held, read untrimmed. A key is the
// first direct child element of its name; a missing one reads as empty text.
#pragma once

#include <QDomElement>
#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>
#include <QXmlStreamWriter>

#include <cmath>

class ZynDeviceConfigurationSettings;

namespace ZynDeviceConfigurationKeys {

// The keys of one processor or snapshot element as the reader sees them:
// the text of the first direct child element of each name.
class KeyValues
{
public:
    KeyValues() = default;
    explicit KeyValues(const QDomElement& element)
    {
        for (QDomElement child = element.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            if (!m_values.contains(child.tagName()))
                m_values.insert(child.tagName(), child.text());
        }
    }
    bool Has(const QString& key) const { return m_values.contains(key); }
    QString Text(const QString& key) const { return m_values.value(key); }
    void Set(const QString& key, const QString& text) { m_values.insert(key, text); }
    void Remove(const QString& key) { m_values.remove(key); }
    const QHash<QString, QString>& Values() const { return m_values; }

private:
    QHash<QString, QString> m_values;
};

// Where the writers put the keys of a configuration: an XML element being
// written, or a list of (key, text) pairs in the order written.
class KeySink
{
public:
    KeySink() = default;
    explicit KeySink(QXmlStreamWriter* xml)
        : m_xml(xml)
    { }
    void Put(const QString& key, const QString& text)
    {
        if (m_xml)
            m_xml->writeTextElement(key, text);
        else
            m_pairs.append({ key, text });
    }
    const QVector<QPair<QString, QString>>& Pairs() const { return m_pairs; }

private:
    QXmlStreamWriter* m_xml = nullptr;
    QVector<QPair<QString, QString>> m_pairs;
};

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

inline void WriteText(KeySink& xml, const QString& key, const QString& value)
{
    xml.Put(key, value);
}
inline void WriteNumber(KeySink& xml, const QString& key, double value)
{
    xml.Put(key, QString::number(value, 'g', 6));
}
inline void WriteInteger(KeySink& xml, const QString& key, int value)
{
    xml.Put(key, QString::number(value));
}
inline void WriteBool(KeySink& xml, const QString& key, bool value)
{
    xml.Put(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

inline bool Has(const KeyValues& parent, const QString& key)
{
    return parent.Has(key);
}
inline QString ReadText(const KeyValues& parent, const QString& key)
{
    return parent.Text(key);
}
inline double ReadDouble(const KeyValues& parent, const QString& key)
{
    bool ok = false;
    const double value = ReadText(parent, key).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}
inline float ReadNumber(const KeyValues& parent, const QString& key)
{
    bool ok = false;
    const float value = ReadText(parent, key).toFloat(&ok);
    return ok && std::isfinite(value) ? value : 0.0f;
}
inline int ReadInteger(const KeyValues& parent, const QString& key)
{
    return ReadText(parent, key).toInt();
}
inline bool ReadBool(const KeyValues& parent, const QString& key)
{
    return ReadText(parent, key) == QLatin1String("1");
}

// Families by exact type name; the column family also in the older spellings.
bool IsMarrickFamily(const QString& type);
bool IsOstrelFamily(const QString& type);
bool IsColumnFamily(const QString& type);

// The family groups of output `index` (0-based), after its common keys.
void WriteFamilyGroups(KeySink& xml, const ZynDeviceConfigurationSettings& configuration, int index);
// Reads them into the new configuration; `type` is the type read from the file.
void ReadFamilyGroups(
    ZynDeviceConfigurationSettings& configuration, const KeyValues& element, const QString& type, int index);

} // namespace ZynDeviceConfigurationKeys
