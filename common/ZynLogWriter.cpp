#include "common/ZynLogWriter.h"

#include "common/ZynUISettings.h"

#include <QDateTime>
#include <QDir>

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

void ZynLogWriter::WriteLine(const QString& text)
{
    const QDateTime now = QDateTime::currentDateTime();
    QByteArray line = now.toString(QStringLiteral("yyyyMMdd,HH:mm:ss")).toUtf8();
    line += "> ";
    line += text.toUtf8();
    line += '\n';
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_file.isOpen())
        return;
    m_file.write(line);
    m_file.flush();
}
