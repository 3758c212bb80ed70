/*
 * Constructs the individual loudspeaker settings window as a QMainWindow under the given parent,
 * names it and logs its creation.
 */
#include "dialogs/loudspeakers/ZynIndividualLSObjectSettings.h"

#include "common/ZynLogWriter.h"

ZynIndividualLSObjectSettings::ZynIndividualLSObjectSettings(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynIndividualLSObjectSettings"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynIndividualLSObjectSettings created (stand-in)"));
}
