#include "panels/ZynGroundPlanePrediction.h"

#include "common/ZynLogWriter.h"

ZynGroundPlanePrediction::ZynGroundPlanePrediction(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZynGroundPlanePrediction"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynGroundPlanePrediction created (stand-in)"));
}
