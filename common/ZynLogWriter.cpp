#include "common/ZynLogWriter.h"

#include "common/ZynUISettings.h"

#include <QDateTime>
#include <QDir>

#include <algorithm>

ZynLogWriter* ZynLogWriter::logWriter = nullptr;

ZynLogWriter* ZynLogWriter::GetWriter()
{
    if (!logWriter)
        logWriter = new ZynLogWriter();
    return logWriter;
}

void ZynLogWriter::DeleteWriter()
{
    delete logWriter;
    logWriter = nullptr;
}

ZynLogWriter::~ZynLogWriter()
{
    WriteLog(ZYN_LOG_GENERAL, QStringLiteral("Tarvek 3D End"));
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_file.isOpen())
        m_file.close();
}

void ZynLogWriter::Init()
{
    // The settings constructor logs: reach for it before taking the lock.
    const QString userDir = ZynUISettings::GetInstance()->getUserHomeDirPath();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_file.isOpen())
            return;
        QDir dir(userDir);
        if (!dir.cd(QStringLiteral("Logs"))) {
            if (!dir.mkpath(QStringLiteral("Logs")) || !dir.cd(QStringLiteral("Logs")))
                return;
        }
        const QString name = QStringLiteral("Tarvek3D_Log_")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))
            + QStringLiteral(".log");
        m_file.setFileName(dir.absoluteFilePath(name));
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return;
    }
    WriteLog(ZYN_LOG_GENERAL, QStringLiteral("Tarvek 3D Started"));
}

QString ZynLogWriter::FileName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_file.isOpen() ? m_file.fileName() : QString();
}

void ZynLogWriter::WriteLog(const ZYN_LOG_LEVELS& level, const QString& text)
{
    const int value = static_cast<int>(level);
    if (value != ZYN_LOG_ERROR && value != ZYN_LOG_GENERAL && value != ZYN_LOG_DEBUG)
        return;
    {
        // The settings constructor logs before Init: never reach for the
        // settings while the file is closed.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_file.isOpen())
            return;
    }
    if (value == ZYN_LOG_DEBUG && !ZynUISettings::DebugLogsEnabled())
        return;
    WriteLine(text);
}

QString ZynLogWriter::EscapeControlCharacters(const QString& text)
{
    auto isControl
        = [](ushort c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029; };
    if (std::none_of(text.begin(), text.end(), [&](QChar c) { return isControl(c.unicode()); }))
        return text;
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (!isControl(u))
            escaped += c;
        else if (u == '\n')
            escaped += QLatin1String("\\n");
        else if (u == '\r')
            escaped += QLatin1String("\\r");
        else if (u == '\t')
            escaped += QLatin1String("\\t");
        else if (u < 0x100)
            escaped += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            escaped += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
    }
    return escaped;
}

void ZynLogWriter::WriteLine(const QString& text)
{
    const QDateTime now = QDateTime::currentDateTime();
    QByteArray line = now.toString(QStringLiteral("yyyyMMdd,HH:mm:ss")).toUtf8();
    line += "> ";
    line += EscapeControlCharacters(text).toUtf8();
    line += '\n';
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_file.isOpen())
        return;
    m_file.write(line);
    m_file.flush();
}
