#include "dialogs/processors/ZynProcessorInsert.h"

#include "common/ZynLogWriter.h"

ZynProcessorInsert::ZynProcessorInsert(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynProcessorInsert"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynProcessorInsert created (stand-in)"));
}
