/*
 * Constructs the ZynNPointSourceLSObjectSettings window as a QMainWindow under the given parent,
 * gives it that object name and logs its creation.
 */
#include "dialogs/loudspeakers/ZynNPointSourceLSObjectSettings.h"

#include "common/ZynLogWriter.h"

ZynNPointSourceLSObjectSettings::ZynNPointSourceLSObjectSettings(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynNPointSourceLSObjectSettings"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynNPointSourceLSObjectSettings created (stand-in)"));
}
