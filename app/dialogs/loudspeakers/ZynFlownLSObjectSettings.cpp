#include "dialogs/loudspeakers/ZynFlownLSObjectSettings.h"

#include "common/ZynLogWriter.h"

ZynFlownLSObjectSettings::ZynFlownLSObjectSettings(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynFlownLSObjectSettings"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynFlownLSObjectSettings created (stand-in)"));
}
