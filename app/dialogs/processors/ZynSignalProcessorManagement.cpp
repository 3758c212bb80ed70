#include "dialogs/processors/ZynSignalProcessorManagement.h"

#include "common/ZynLogWriter.h"

ZynSignalProcessorManagement::ZynSignalProcessorManagement(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynSignalProcessorManagement"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynSignalProcessorManagement created (stand-in)"));
}
