#include "dialogs/processors/ZynProcessorSettings.h"

#include "common/ZynLogWriter.h"

ZynProcessorSettings::ZynProcessorSettings(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynProcessorSettings"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynProcessorSettings created (stand-in)"));
}
