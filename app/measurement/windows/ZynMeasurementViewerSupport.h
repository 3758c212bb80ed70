// Small helpers the measurement viewer's sources share: the active project
// and the viewer's debug and exception log lines.
#pragma once

#include "common/ZynLogWriter.h"
#include "model/project/ZynProjectManager.h"

#include <QString>

namespace ZynViewerSupport {

inline ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

inline void LogDebug(const QString& text)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG, text);
}

// "Exception occured in ZynMeasurementViewer::<method>".
inline void LogException(const char* method)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
        QStringLiteral("Exception occured in ZynMeasurementViewer::%1").arg(QLatin1String(method)));
}

} // namespace ZynViewerSupport
