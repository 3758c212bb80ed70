// Stand-in: the constructor and the members the main window uses, until
// the real ZynMeasurementViewer replaces this file.
#pragma once

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QStringList>

class ZynMeasurementViewerData;

class ZynMeasurementViewer : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynMeasurementViewer(QWidget* parent = nullptr);
    void AddInventoryItem(const QString& name, int kind)
    {
        Q_UNUSED(name)
        Q_UNUSED(kind)
    }
    void RemoveInventoryItem(const QString& name, int kind)
    {
        Q_UNUSED(name)
        Q_UNUSED(kind)
    }
    void RemoveMicrophone(const QString& name) { Q_UNUSED(name) }
    void AddProcessor(const QString& name) { Q_UNUSED(name) }
    void RemoveProcessor(const QString& name) { Q_UNUSED(name) }
    void SelectProcessor(const QString& name) { m_currentProcessor = name; }
    void UpdateProcessorList() { }
    void ClearProcessorPlots() { }
    void SetChannelIndex(int index) { m_channelIndex = index; }
    int GetChannelIndex() const { return m_channelIndex; }
    void UpdateHeadroomTraces() { }
    // State of the active project shown and restored (stand-ins: nothing).
    void SetMeasurementViewerData(ZynMeasurementViewerData* data) { Q_UNUSED(data) }
    void RestorePlotAxisSettings() { }
    // The project's window-centring choice on the four plots (stand-in: nothing).
    void ApplyWindowCentering() { }
    void ResetToDefaults() { }
    void RestoreMaximizedPlot() { }
    void RestoreFromProjectData() { }
    void ClearProcessorList() { }
    // The processor chosen for the measurement-view prediction and its one-shot change flag.
    QString GetCurrentProcessor() const { return m_currentProcessor; }
    bool IsProcessorChanged() const { return m_processorChanged; }
    void SetProcessorChanged(bool changed) { m_processorChanged = changed; }
    // Screenshots of the result, room/processor, phase and impulse plots and
    // of the headroom plot (stand-ins: nothing is written).
    void ExportPlotImages(const QString& path, const QList<int>& selection, int imageType,
        bool includeWatermark, int resolution, bool flag)
    {
        Q_UNUSED(path)
        Q_UNUSED(selection)
        Q_UNUSED(imageType)
        Q_UNUSED(includeWatermark)
        Q_UNUSED(resolution)
        Q_UNUSED(flag)
    }
    void ExportHeadroomPlotImage(
        const QString& path, int imageType, bool includeWatermark, int resolution, bool flag)
    {
        Q_UNUSED(path)
        Q_UNUSED(imageType)
        Q_UNUSED(includeWatermark)
        Q_UNUSED(resolution)
        Q_UNUSED(flag)
    }
    // The page in focus (0 the plots, 1 the headroom plot) and whether plot
    // group 1 to 4 (result, room and processor, phase, impulse) is shown.
    int GetPageInFocus() const { return m_pageInFocus; }
    void SetPageInFocus(int page) { m_pageInFocus = page; }
    bool IsPlotGroupVisible(int group) const { return group >= 1 && group <= 4 && m_plotGroups[group - 1]; }
    void SetPlotGroupVisible(int group, bool visible)
    {
        if (group >= 1 && group <= 4)
            m_plotGroups[group - 1] = visible;
    }
    // The processor picked in the viewer's list ("" when none).
    QString GetSelectedProcessorName() const { return m_selectedProcessor; }
    void SetSelectedProcessorName(const QString& name) { m_selectedProcessor = name; }
    // Results of a prediction and trace handling (stand-ins record the call,
    // e.g. "ClearLiveTrace(-1)", in `calls`).
    void ClearLiveTrace(int index);
    // The generator level (dB) and the test signal reach the active project's
    // headroom settings and the prediction; both clear the model view's map.
    void SetGeneratorLevel(float level);
    void on_noiseCombobox_currentIndexChanged(const QString& noise);
    // "Pink Noise - dB(V)", "R-Noise - dB" and "Music-Noise - dB" give the
    // prediction the noise types 0, 1 and 2; other texts change nothing.
    static void ApplyNoiseType(const QString& noise);
    // Older projects' texts to the current ones; others unchanged.
    static QString NormalizeNoiseName(const QString& noise);
    void SetCurrentProcessorIndex();
    void updateFrequencyResponseResults(bool firstResults);
    void UpdateTraceTableLevels();
    void UpdateEnvironmentLabels();
    void DisplayDefaultProcessorGraphs();
    QStringList calls;

public slots:
    // Redraw the plots and recolour the headroom background (stand-ins log).
    void RefreshGraphs();
    void SetHeadRoomBackgroundModeData();

signals:
    void processorInView(QString processor);
    void ChannelInView(int channel);
    void predict();
    void clearModelViewPressureMap();
    void micIndexChanged(QString microphone);
    void ChannelDropDownSetPScurrentSelection();
    void autoPredictWhenTabFloating();
    void setGenLevelTextColor(QColor colour);
    void headroomStatusChanged(bool exceeded);
    void exportTrace(QString trace);
    void SetMicrophonesForPrediction(QStringList microphones);
    void MVProcessorChanged(QString processor, bool refresh);

private:
    QString m_currentProcessor;
    bool m_processorChanged = false;
    QString m_selectedProcessor;
    int m_channelIndex = 0;
    int m_pageInFocus = 0;
    bool m_plotGroups[4] = { true, true, true, true };
};
