// Debug trace of a main-window slot's entry ("Method ZynHomePage::<member>").
#pragma once

#include "common/ZynLogWriter.h"

#include <QString>

inline void TraceHomePageSlot(const char* member)
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynHomePage::%1").arg(QLatin1String(member)));
}
