/*
 * Constructs the ZynVESKLSObjectSettings window as a QMainWindow under the given parent, names it
 * and logs its creation.
 */
#include "dialogs/loudspeakers/ZynVESKLSObjectSettings.h"

#include "common/ZynLogWriter.h"

ZynVESKLSObjectSettings::ZynVESKLSObjectSettings(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynVESKLSObjectSettings"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynVESKLSObjectSettings created (stand-in)"));
}
