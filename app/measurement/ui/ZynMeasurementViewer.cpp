/*
 * Records the calls made on the viewer and passes the generator level and the test signal on to
 * the project and the prediction. Some methods only write a debug line, others add their name and
 * arguments to calls. A level or signal is stored in the active project's headroom settings first,
 * then given to the prediction data manager, and clearModelViewPressureMap is emitted last.
 * Without such settings the call is still recorded, but nothing else happens.
 */
#include "measurement/ui/ZynMeasurementViewer.h"

#include "common/ZynLogWriter.h"
#include "measurement/ZynHeadroomSettings.h"
#include "measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "prediction/ZynPredictionDataManager.h"

namespace {

// The viewer shows the active project's data.
ZynHeadroomSettings* activeHeadroom()
{
    // Looked up anew at every call, because the active project can change; callers should not keep
    // the pointer. The result is null when there is no active project or it has no viewer data.
    const ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    const ZynMeasurementViewerData* data = project ? project->GetMeasurementViewerData() : nullptr;
    return data ? data->GetHeadroom() : nullptr;
}

} // namespace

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
    ZynHeadroomSettings* headroom = activeHeadroom();
    // Leaves before the prediction is told, so the manager never receives a level that no project
    // has stored.
    if (!headroom)
        return;
    headroom->SetSignalLevel(double(level));
    ZynPredictionDataManager::GetInstance()->SetGeneratorLevel(double(level));
    // Emitted after both values are set, so a directly connected receiver already finds the new
    // level.
    emit clearModelViewPressureMap();
}

void ZynMeasurementViewer::on_noiseCombobox_currentIndexChanged(const QString& noise)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Noise ComboBox Changed... Method "
                       "ZynMeasurementViewer::on_noiseCombobox_currentIndexChanged Start"));
    calls << QStringLiteral("on_noiseCombobox_currentIndexChanged(%1)").arg(noise);
    if (ZynHeadroomSettings* headroom = activeHeadroom()) {
        // The text is stored as given, even if ApplyNoiseType does not know it; the noise type
        // then stays as it was, but the signal is still emitted.
        headroom->SetSelectedNoise(noise);
        ApplyNoiseType(noise);
        emit clearModelViewPressureMap();
    }
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Method ZynMeasurementViewer::on_noiseCombobox_currentIndexChanged End"));
}

void ZynMeasurementViewer::ApplyNoiseType(const QString& noise)
{
    // The position in this list is the noise type passed on, so reordering the entries would
    // change the prediction. The comparison is exact, and an unknown or empty text gives -1 and is
    // ignored.
    static const QStringList kNoises = { QStringLiteral("Pink Noise - dB(V)"), QStringLiteral("R-Noise - dB"),
        QStringLiteral("Music-Noise - dB") };
    const int type = kNoises.indexOf(noise);
    if (type >= 0)
        ZynPredictionDataManager::GetInstance()->SetNoiseType(type);
}

// ApplyNoiseType does not call this, so older texts must be converted first: "Show R-Noise" is not
// in its list, but the "R-Noise - dB" returned here gives type 1. Converting a current text again
// changes nothing.
QString ZynMeasurementViewer::NormalizeNoiseName(const QString& noise)
{
    if (noise == QLatin1String("Show Pink Noise"))
        return QStringLiteral("Pink Noise - dB(V)");
    if (noise == QLatin1String("Show R-Noise"))
        return QStringLiteral("R-Noise - dB");
    if (noise == QLatin1String("Show Q-Noise") || noise == QLatin1String("Q-Noise - dB"))
        return QStringLiteral("Music-Noise - dB");
    return noise;
}

void ZynMeasurementViewer::SetCurrentProcessorIndex()
{
    calls << QStringLiteral("SetCurrentProcessorIndex");
}

void ZynMeasurementViewer::updateFrequencyResponseResults(bool firstResults)
{
    // The flag is written as a number, so true is recorded as updateFrequencyResponseResults(1).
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
