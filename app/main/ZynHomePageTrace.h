// Debug traces of the main window's slots.
#pragma once

#include "common/ZynLogWriter.h"

#include <QString>

inline void TraceHomePageSlot(const char* member)
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynHomePage::%1").arg(QLatin1String(member)));
}

// One line at debug level of the main window's log.
inline void LogHomePageDebug(const QString& text)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG, text);
}
