#include "main/ZynExportWriters.h"

#include <vtkPolyData.h>

QString ZynExportWriters::WorkbookFileFilter()
{
    return QStringLiteral("Excel files (*.xlsx)");
}

QString ZynExportWriters::WorkbookSuffix()
{
    return QStringLiteral("xlsx");
}

std::optional<double> ZynExportWriters::DxfReductionTarget(double reduction)
{
    if (reduction == 0.0)
        return std::nullopt;
    constexpr double slope = 0.35 / 0.9;
    return 0.5 + (reduction - 0.1) * slope;
}

int ZynExportWriters::ExportInventoryToExcel(
    ZynProject*, const QString&, const QStringList&, const QStringList&)
{
    return 1;
}

int ZynExportWriters::ExportMicrophoneDataToExcel(ZynProject*, const QString&, const QStringList&)
{
    return 21;
}

bool ZynExportWriters::ExportLoudspeakerPositionsCsv(ZynProject*, const QString&)
{
    return false;
}

bool ZynExportWriters::ExportPredictionPlaneSplReport(ZynProject*, const QString&, const QVector<SplRow>&)
{
    return false;
}

int ZynExportWriters::ExportLiveTraceToText(const QString&, const QString&)
{
    return 1;
}

bool ZynExportWriters::WriteLoudspeakerDxf(
    const QString&, const QList<vtkSmartPointer<vtkPolyData>>&, std::optional<double>)
{
    return false;
}

QString ZynExportWriters::BuildPatchListPage(ZynProject*, const QString&)
{
    return QString();
}
