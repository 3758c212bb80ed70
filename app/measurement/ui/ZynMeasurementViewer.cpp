#include "measurement/ui/ZynMeasurementViewer.h"

#include "common/ZynLogWriter.h"

ZynMeasurementViewer::ZynMeasurementViewer(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynMeasurementViewer"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynMeasurementViewer created (stand-in)"));
}

void ZynMeasurementViewer::RefreshGraphs()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynMeasurementViewer::RefreshGraphs"));
}

void ZynMeasurementViewer::SetHeadRoomBackgroundModeData()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynMeasurementViewer::SetHeadRoomBackgroundModeData"));
}
