/*
 * Constructs the grouped loudspeaker settings window as a QMainWindow under the given parent,
 * names it and logs its creation.
 */
#include "dialogs/loudspeakers/ZynGroupedLSObjectSettings.h"

#include "common/ZynLogWriter.h"

ZynGroupedLSObjectSettings::ZynGroupedLSObjectSettings(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynGroupedLSObjectSettings"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynGroupedLSObjectSettings created (stand-in)"));
}
