#include "panels/ZynMultilevelVisualAidInsert.h"

#include "common/ZynLogWriter.h"

ZynMultilevelVisualAidInsert::ZynMultilevelVisualAidInsert(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZynMultilevelVisualAidInsert"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynMultilevelVisualAidInsert created (stand-in)"));
}
