#include "dialogs/loudspeakers/ZynAutoSplay.h"

#include "common/ZynLogWriter.h"

ZynAutoSplay::ZynAutoSplay(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZynAutoSplay"));
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("ZynAutoSplay created (stand-in)"));
}
