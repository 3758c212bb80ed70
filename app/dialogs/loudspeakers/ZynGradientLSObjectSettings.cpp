/*
 * Constructs the gradient loudspeaker settings window as a QMainWindow under the given parent,
 * names it and logs its creation.
 */
#include "dialogs/loudspeakers/ZynGradientLSObjectSettings.h"

#include "common/ZynLogWriter.h"

ZynGradientLSObjectSettings::ZynGradientLSObjectSettings(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynGradientLSObjectSettings"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynGradientLSObjectSettings created (stand-in)"));
}
