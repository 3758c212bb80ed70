#include "panels/ZynLayerManagement.h"

#include "common/ZynLogWriter.h"

ZynLayerManagement::ZynLayerManagement(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynLayerManagement"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynLayerManagement created (stand-in)"));
}
