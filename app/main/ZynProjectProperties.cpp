#include "main/ZynProjectProperties.h"

#include "common/ZynLogWriter.h"

ZynProjectProperties::ZynProjectProperties(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZynProjectProperties"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynProjectProperties created (stand-in)"));
}
