#include "panels/ZynGeometryInsert.h"

#include "common/ZynLogWriter.h"

ZynGeometryInsert::ZynGeometryInsert(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynGeometryInsert"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynGeometryInsert created (stand-in)"));
}
