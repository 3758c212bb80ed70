// Application log: one file per run, one dated line per entry, shared by the
// GUI thread and the prediction worker.
#pragma once

#include "common/ZynCommonExport.h"
#include "common/ZynCommonTypes.h"

#include <QFile>
#include <QString>

#include <mutex>

class ZYNCOMMON_EXPORT ZynLogWriter
{
public:
    static ZynLogWriter* GetWriter();
    static void DeleteWriter();

    void Init();
    void WriteLog(const ZYN_LOG_LEVELS& level, const QString& text);

    // Path of the open log file, empty before Init.
    QString FileName() const;

    // `text` with every control character (C0, DEL, C1 and the Unicode line
    // and paragraph separators) written as an escape, so that outside text
    // such as an archive entry name can never start a line of its own.
    static QString EscapeControlCharacters(const QString& text);

protected:
    ZynLogWriter() = default;
    ~ZynLogWriter();

private:
    ZynLogWriter(const ZynLogWriter&) = delete;
    ZynLogWriter& operator=(const ZynLogWriter&) = delete;

    void WriteLine(const QString& text);

    static ZynLogWriter* logWriter;

    mutable std::mutex m_mutex;
    QFile m_file;
};
