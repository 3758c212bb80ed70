// Small helpers shared by the source files of the processor settings window.
#pragma once

#include "common/ZynLogWriter.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QObject>
#include <QSignalBlocker>
#include <QString>
#include <QVariant>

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

// The int index property through which a slot finds its row; -1 without a
// sender or the property, or outside 0..count-1 when a count is given.
inline int senderIndex(const QObject* source, const char* property, int count = -1)
{
    if (!source)
        return -1;
    bool ok = false;
    const int index = source->property(property).toInt(&ok);
    if (!ok || (count >= 0 && (index < 0 || index >= count)))
        return -1;
    return index;
}

} // namespace ZynProcessorSettingsHelpers
