/*
 * Constructs the ground-stacked loudspeaker settings window as a QMainWindow under the given
 * parent, names it and logs its creation.
 */
#include "dialogs/loudspeakers/ZynGroundStackedLSObjectSettings.h"

#include "common/ZynLogWriter.h"

ZynGroundStackedLSObjectSettings::ZynGroundStackedLSObjectSettings(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynGroundStackedLSObjectSettings"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynGroundStackedLSObjectSettings created (stand-in)"));
}
