// The text fields of one discovery reply; a field may hold several values,
// readers take the first.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

class ZynReplyRecord
{
public:
    void AddValue(const QString& name, const QString& value) { m_fields[name].append(value); }
    // A TXT string "key=value": key in lower case, both without surrounding
    // blanks; a string without "=" gives an empty value.
    void AddKeyValue(const QByteArray& text)
    {
        const QString decoded = QString::fromUtf8(text);
        const int equals = decoded.indexOf(QLatin1Char('='));
        const QString key = (equals < 0 ? decoded : decoded.left(equals)).trimmed().toLower();
        const QString value = equals < 0 ? QString() : decoded.mid(equals + 1).trimmed();
        AddValue(key, value);
    }

    bool HasField(const QString& name) const { return m_fields.contains(name); }
    // The first value; empty when the field is missing.
    QString GetFirstValue(const QString& name) const
    {
        const auto it = m_fields.constFind(name);
        return it == m_fields.cend() || it->isEmpty() ? QString() : it->first();
    }
    int GetFieldCount() const { return m_fields.size(); }

private:
    QMap<QString, QStringList> m_fields;
};
