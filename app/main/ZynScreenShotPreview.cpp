#include "main/ZynScreenShotPreview.h"

#include "common/ZynLogWriter.h"

ZynScreenShotPreview::ZynScreenShotPreview(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZynScreenShotPreview"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynScreenShotPreview created (stand-in)"));
}
