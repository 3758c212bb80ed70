// Small helpers shared by the source files of the processor settings window.
#pragma once

#include "common/ZynLogWriter.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QSignalBlocker>
#include <QString>

namespace ZynProcessorSettingsHelpers {

// A trace line at the debug level of the application log.
inline void debugLog(const QString& text)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG, text);
}

// A box value set without running the box's slots; null boxes are skipped.
inline void setBlocked(ZynDoubleSpinBox* box, double value)
{
    if (!box)
        return;
    const QSignalBlocker blocker(box);
    box->setValue(value);
}

// The text of a block or band switch.
inline QString enabledText(bool enabled)
{
    return enabled ? QStringLiteral("Enabled") : QStringLiteral("Bypassed");
}

} // namespace ZynProcessorSettingsHelpers
