// Begin and End trace lines of the older-project section readers.
#pragma once

#include "common/ZynLogWriter.h"

#include <QString>

namespace ZynTarvekXTTrace {

inline void Line(const char* prefix, const char* reader)
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QLatin1String(prefix) + QStringLiteral("ZynTarvekXTParser::") + QLatin1String(reader));
}

inline void Begin(const char* reader)
{
    Line("Begin -> ", reader);
}

inline void End(const char* reader)
{
    Line("End   <- ", reader);
}

} // namespace ZynTarvekXTTrace
