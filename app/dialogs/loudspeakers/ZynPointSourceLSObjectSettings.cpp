/*
 * Constructs the point source loudspeaker settings window as a QMainWindow under the given parent,
 * names it and logs its creation.
 */
#include "dialogs/loudspeakers/ZynPointSourceLSObjectSettings.h"

#include "common/ZynLogWriter.h"

ZynPointSourceLSObjectSettings::ZynPointSourceLSObjectSettings(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynPointSourceLSObjectSettings"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynPointSourceLSObjectSettings created (stand-in)"));
}
