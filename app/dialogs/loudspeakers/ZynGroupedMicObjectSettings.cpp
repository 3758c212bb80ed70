/*
 * Constructs the grouped microphone settings panel as a plain QWidget under the given parent,
 * names it and logs its creation.
 */
#include "dialogs/loudspeakers/ZynGroupedMicObjectSettings.h"

#include "common/ZynLogWriter.h"

ZynGroupedMicObjectSettings::ZynGroupedMicObjectSettings(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZynGroupedMicObjectSettings"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynGroupedMicObjectSettings created (stand-in)"));
}
