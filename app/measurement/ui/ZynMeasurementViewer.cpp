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

void ZynMeasurementViewer::ClearLiveTrace(int index)
{
    calls << QStringLiteral("ClearLiveTrace(%1)").arg(index);
}

void ZynMeasurementViewer::SetGeneratorLevel(float level)
{
    calls << QStringLiteral("SetGeneratorLevel(%1)").arg(double(level));
}

void ZynMeasurementViewer::SetCurrentProcessorIndex()
{
    calls << QStringLiteral("SetCurrentProcessorIndex");
}

void ZynMeasurementViewer::updateFrequencyResponseResults(bool firstResults)
{
    calls << QStringLiteral("updateFrequencyResponseResults(%1)").arg(firstResults);
}

void ZynMeasurementViewer::UpdateTraceTableLevels()
{
    calls << QStringLiteral("UpdateTraceTableLevels");
}

void ZynMeasurementViewer::UpdateEnvironmentLabels()
{
    calls << QStringLiteral("UpdateEnvironmentLabels");
}

void ZynMeasurementViewer::DisplayDefaultProcessorGraphs()
{
    calls << QStringLiteral("DisplayDefaultProcessorGraphs");
}
