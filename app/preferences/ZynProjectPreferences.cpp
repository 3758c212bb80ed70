#include "preferences/ZynProjectPreferences.h"

#include "common/ZynLogWriter.h"

ZynProjectPreferences::ZynProjectPreferences(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZynProjectPreferences"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynProjectPreferences created (stand-in)"));
}
