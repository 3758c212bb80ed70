#include "panels/ZynMicrophoneObjectSettings.h"

#include "common/ZynLogWriter.h"

ZynMicrophoneObjectSettings::ZynMicrophoneObjectSettings(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZynMicrophoneObjectSettings"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynMicrophoneObjectSettings created (stand-in)"));
}

void ZynMicrophoneObjectSettings::onExpressSettingsChanged()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynMicrophoneObjectSettings::onExpressSettingsChanged"));
}
