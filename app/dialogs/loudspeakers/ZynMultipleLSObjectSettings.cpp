/*
 * Constructs the multiple loudspeaker settings window as a QMainWindow under the given parent,
 * names it and logs its creation.
 */
#include "dialogs/loudspeakers/ZynMultipleLSObjectSettings.h"

#include "common/ZynLogWriter.h"

ZynMultipleLSObjectSettings::ZynMultipleLSObjectSettings(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynMultipleLSObjectSettings"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynMultipleLSObjectSettings created (stand-in)"));
}
