// Reads the log lines written since the reader was made (debug logging on
// and the log initialised), to check which stubs ran and in what order.
#pragma once

#include "common/ZynLogWriter.h"

#include <QFile>
#include <QString>
#include <QStringList>

class LogReader
{
public:
    LogReader()
    {
        QFile file(ZynLogWriter::GetWriter()->FileName());
        m_start = file.exists() ? file.size() : 0;
    }
    QStringList Lines() const
    {
        QFile file(ZynLogWriter::GetWriter()->FileName());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        file.seek(m_start);
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // How many lines name the main-window member.
    int Count(const QString& member) const
    {
        const QString needle = QStringLiteral("Method ZynHomePage::") + member;
        int count = 0;
        for (const QString& line : Lines())
            count += line.endsWith(needle) ? 1 : 0;
        return count;
    }

    // How many lines report that "Class::Member" ran (the member's log line,
    // alone or followed by its arguments).
    int Reached(const QString& classMember) const
    {
        const QString needle = QStringLiteral("Method ") + classMember;
        int count = 0;
        for (const QString& line : Lines())
            count += line.endsWith(needle) || line.contains(needle + QLatin1Char(' ')) ? 1 : 0;
        return count;
    }

private:
    qint64 m_start = 0;
};
