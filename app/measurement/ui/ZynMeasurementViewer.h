// The measurement viewer behind the main window's "Measurement View" tab: four
// frequency plots (result, room and processor, phase, impulse) and the
// headroom plot of the active project's live and stored traces, with the trace
// table below them. The main window creates one viewer, binds the active
// project's viewer data to it and calls its public operations; the viewer
// answers only through its signals.
#pragma once

#include "dialogs/processors/plot/ZynPlotTypes.h"
#include "main/ZynRename.h"
#include "measurement/ZynConfiguredTrace.h"
#include "measurement/ui/ZynTraceModel.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QAction;
class QActionGroup;
class QMouseEvent;
class QShowEvent;
class QTimer;
class Ui_ZynMeasurementViewer;
class ZynMeasurementViewerData;
class ZynMeasurementViewerXMLParser;
class ZynOutputChannel;
class ZynPlot;
class ZynPredictionDataManager;

class ZynMeasurementViewer : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynMeasurementViewer(QWidget* parent = nullptr);
    ~ZynMeasurementViewer() override;
    ZynMeasurementViewer(const ZynMeasurementViewer&) = delete;
    ZynMeasurementViewer& operator=(const ZynMeasurementViewer&) = delete;

    // The viewer filters nothing.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The generated form; its members bear the widgets' object names.
    Ui_ZynMeasurementViewer* GetForm() const { return ui; }
    ZynTraceModel* GetTraceModel() { return &traceModel; }
    const QVector<float>& GetFrequencies() const { return frequencies; }
    QMap<int, ZynConfiguredTrace> GetConfiguredTraces() const { return configuredTraces; }
    ZynMeasurementViewerData* GetMeasurementViewerData() const { return viewerData; }

    // Inventory: kind 0 (microphone) edits the trace rows' microphone
    // choices, kind 8 (processor) the processor combo; names are compared
    // exactly. Removing the current processor clears the live traces first.
    void AddInventoryItem(const QString& name, int kind);
    void AddMicrophoneOption(const QString& name);
    void RemoveInventoryItem(const QString& name, int kind);
    // Removes the combo item; the live traces stay.
    void RemoveProcessor(const QString& name);
    // Drops the microphone's delay (when there are any) and its choice.
    void RemoveMicrophone(const QString& name);
    void RenameStoredTraces(const QMap<QString, QString>& names);
    void DeleteTraces(const QStringList& names);

    void ClearFrequencyPlots();
    // Empties the data of the live rows' traces, then redraws.
    void ClearLiveTracesData();
    QVector<QString> GetConfiguredTraceNames() const;
    // Stores the level for the next prediction and asks for one a second
    // after the first of a burst of changes.
    void SetGeneratorLevel(float level);
    void RedrawFrequencyPlots();
    // The spectrum-maximum and gain-compensation boxes by the project's mode.
    void ApplyApplicationMode();
    // Trace-table columns and Link Views of the current tab.
    void UpdateTraceTableColumns();

    // Processor combo: "Select Processor" first, then the project's processors.
    void SelectProcessor(const QString& name);
    void SetSelectedProcessorIndex(int index) { lastProcessorIndex = index; }
    void ClearProcessorList();
    void UpdateProcessorList();
    // Empty name: the combo is reset. Into an empty list the name is added and
    // made current; otherwise it is added only when new.
    void AddProcessorToList(const QString& name);
    QString GetSelectedProcessorName() const;

    bool IsChannelChanged() const { return channelChanged; }
    void SetChannelChanged(bool changed) { channelChanged = changed; }
    QString GetSelectedChannelName() const;
    // 0 while no output channel is chosen.
    int GetSelectedChannelIndex() const { return channelIndex; }
    void SetChannelIndex(int index);

    // Needs an active project.
    bool StoredTraceExists(const QString& name) const;
    // The chosen output of the chosen processor in the active project, or null.
    ZynOutputChannel* GetSelectedOutputChannel() const;

    // 0 the frequency tab, 1 the headroom tab.
    int GetPageInFocus() const;
    // Cells 1 to 4: result, room and processor, phase, impulse.
    bool IsPlotGroupVisible(int group) const;

    // Binds the project's record (not owned) and writes the plot contents into it.
    void SetMeasurementViewerData(ZynMeasurementViewerData* data);

    // Older names kept by the main window.
    void AddProcessor(const QString& name) { AddProcessorToList(name); }
    void ClearProcessorPlots() { ClearFrequencyPlots(); }
    void UpdateTraceTableLevels() { UpdateHeadroomResults(); }
    void UpdateHeadroomTraces() { UpdateHeadroomSpectraColors(); }
    void ApplyWindowCentering() { RedrawFrequencyPlots(); }
    void SetCurrentProcessorIndex();

    // Live traces and results of a prediction.
    void ClearLiveTrace(int row);
    void updateFrequencyResponseResults(bool firstResults);
    void UpdateHeadroomResults();
    void RebuildTraceTable();

    // How a drawing sets up the plot's axes.
    enum class AxisSetup { None, Amplitude, Phase, Impulse, ProcessorAmplitude };

    // Plot drawing and headroom. DisplayTraces draws the visible configured
    // traces for the content and scales the plot; DisplayGraph sets the plot
    // up for the content with empty curves.
    void DisplayTraces(ZynPlot* plot, const QString& content);
    void DisplayGraph(ZynPlot* plot, const QString& content);
    void DisplayDefaultProcessorGraphs();
    // The spectra of the rows in headroom view and the plot's window.
    void DisplayHeadroomSpectra();
    // Loudspeakers at the first live row's microphone in headroom view, and
    // the headroom status to the main window.
    void UpdateLoudspeakerGainTable();
    void UpdateHeadroomSpectraColors();
    // Check boxes, test signal and generator level from the active project.
    void RestoreHeadroomOptions();
    // The headroom test signal of the bound record and the next prediction.
    void on_noiseCombobox_currentIndexChanged(const QString& noise);
    // "Pink Noise - dB(V)", "R-Noise - dB" and "Music-Noise - dB" title the
    // headroom plot and give the prediction the noise types 0, 1 and 2; other
    // texts change neither.
    void ApplyNoiseType(const QString& noise);
    // Older projects' texts to the current ones; others unchanged.
    static QString NormalizeNoiseName(const QString& noise);

    // Viewer state of the project.
    void RestorePlotAxisSettings();
    void ResetToDefaults();
    void RestoreFromProjectData();
    void UpdateEnvironmentLabels();

    // Maximised plot and image export of the result, room/processor, phase and
    // impulse plots and of the headroom plot.
    void RestoreMaximizedPlot();
    void ExportPlotImages(const QString& path, const QList<int>& selection, int imageType,
        bool includeWatermark, int resolution, bool flag);
    void ExportHeadroomPlotImage(
        const QString& path, int imageType, bool includeWatermark, int resolution, bool flag);

signals:
    void SetMicrophonesForPrediction(QStringList microphones);
    void MVProcessorChanged(QString processor, bool refresh);
    void processorInView(QString processor);
    void ChannelInView(int channel);
    void predict();
    void ChannelDropDownSetPScurrentSelection();
    void micIndexChanged(QString microphone);
    void mvMicrophoneIndexChanged(int index);
    void clearModelViewPressureMap();
    void autoPredictWhenTabFloating();
    void setGenLevelTextColor(QColor colour);
    void headroomStatusChanged(bool exceeded);
    void exportTrace(QString trace);

public slots:
    void TweakUi();
    void onMicrophoneComboBoxChange(const QModelIndex& index, const QVariant& value);
    void ZoomResultPlot(QMouseEvent* event);
    void ZoomPhasePlot(QMouseEvent* event);
    void ZoomRoomProcessorPlot(QMouseEvent* event);
    void ZoomImpulsePlot(QMouseEvent* event);
    void DisplayDefaultHeadroomPlot();
    void SetResultAxisRangeChanged(PlotAxes axis, float minimum, float maximum, MouseEvent source);
    void SetRoomProcessorAxisRangeChanged(PlotAxes axis, float minimum, float maximum, MouseEvent source);
    void SetPhaseAxisRangeChanged(PlotAxes axis, float minimum, float maximum, MouseEvent source);
    void SetImpulseAxisRangeChanged(PlotAxes axis, float minimum, float maximum, MouseEvent source);
    void SetHeadroomAxisRangeChanged(PlotAxes axis, float minimum, float maximum, MouseEvent source);
    void SetResultWidgetFreqAxisRange();
    void SetRoomProcessorWidgetFreqAxisRange();
    void SetPhaseWidgetFreqAxisRange();
    void SetImpulseWidgetFreqAxisRange();
    void SetHeadRoomWidgetFreqAxisRange();
    void SetFreqRangeToResultWidget(const QString& range);
    void SetFreqRangeToRoomProcessorWidget(const QString& range);
    void SetFreqRangeToPhaseWidget(const QString& range);
    void SetFreqRangeToImpulseWidget(const QString& range);
    void SetFreqRangeToHeadRoomWidget(const QString& range);
    void SetResultAmplitudeResolution();
    void SetRoomProcessorWidgetResolution();
    void SetPhaseWidgetResolution();
    void SetImpulseWidgetResolution();
    void SetHeadRoomAmplitudeResolution();
    void UpdateHeadRoomWidgetResolution();
    void UpdateResultWidgetResolution();
    void UpdateRoomProcessorWidgetResolution();
    void UpdatePhaseWidgetResolution();
    void UpdateImpulseWidgetResolution();
    void OnIfftProcessorNameChange(const QString& processor);
    void onTraceVisibleChanged(const QModelIndex& index, bool visible);
    void onTraceColorChanged(const QModelIndex& index, const QColor& colour);
    void onTraceSelected(const QModelIndex& index, const QVariant& value);
    void onDelayValueChanged(const QModelIndex& index, double delay);
    void onOffsetValueChanged(const QModelIndex& index, int offset);
    void onStoreTraceClicked(const QModelIndex& index);
    void onTraceRightClicked(const QModelIndex& index);
    void FetchAndDisplayStoredTrace(int row, const QString& name, bool display);
    void AddNewTrace(const QString& name, const QString& context);
    void SetxAxisLimits1IFFTResult();
    void SetxAxisLimits2IFFTResult();
    void SetxAxisLimits3IFFTResult();
    void SetxAxisLimits4IFFTResult();
    void SetxAxisLimits5IFFTResult();
    void SetxAxisLimits6IFFTResult();
    void SetxAxisLimits7IFFTResult();
    void SetxAxisLimits8IFFTResult();
    void SetxAxisLimits9IFFTResult();
    void SetxAxisLimits10IFFTResult();
    void on_pushButtonMax_clicked();
    void on_pushButtonMaxRoomProcessor_clicked();
    void on_pushButtonMaxPhase_clicked();
    void on_pushButtonMaxImpulse_clicked();
    void on_checkBoxLinkScroll_clicked(bool checked);
    void on_checkBoxDynamicZoom_clicked(bool checked);
    void on_checkBoxDynamicScroll_clicked(bool checked);
    void on_ifftAnalysisTime_currentIndexChanged(const QString& window);
    void on_smoothing_currentIndexChanged(const QString& smoothing);
    void on_smoothing_activated(int index);
    void on_widgetHeadroomAxisPressed();
    void on_comboBoxResultAxisPressed();
    void on_comboBoxPhaseAxisPressed();
    void on_comboBoxImpluseAxisPressed();
    void on_comboBoxRoomProcessorAxisPressed();
    void on_comboBoxResult_currentIndexChanged(const QString& content);
    void on_comboBoxRoomProcessor_currentIndexChanged(const QString& content);
    void on_comboBoxPhase_currentIndexChanged(const QString& content);
    void on_comboBoxImpulse_currentIndexChanged(const QString& content);
    void on_processorState_toggled(bool inverted);
    void on_autoBtn_clicked();
    void on_comboBoxSelectProcessor_activated(int index);
    void on_comboBox_activated(int index);
    void on_compensateGain_clicked(bool checked);
    void on_comboBox_currentIndexChanged(const QString& channel);
    void on_showPeakSpectrumMax_clicked(bool checked);
    void on_showPeakSpectrum_clicked(bool checked);
    void on_showRMSSpectrumMax_clicked(bool checked);
    void on_showRMSSpectrum_clicked(bool checked);
    void UpdateStoredTraceList();
    void predictOnGeneratorLevelChanged();
    void addTraceRow();
    void removeTraceRow();
    // Redraw the plots and recolour the headroom background.
    void RefreshGraphs();
    void SetHeadRoomBackgroundModeData();

protected:
    // Rebuilds the trace table at every show.
    void showEvent(QShowEvent* event) override;

private:
    void BuildHeadroomAxisMenus();
    void ConnectPlotSignals();
    void CreateTraceTableDelegates();
    void SetupTraceTableHeader();
    void ConnectAxisButtons();
    void OnAddNewTrace(const QString& name, ZYN_CUSTOM_RENAME_POP_UP kind, const QString& context);
    // Axes of a plot after a drawing: fonts, colours, titles, the frequency
    // axis and the axes of the set-up; emptyCurves for DisplayGraph.
    void SetUpPlotAxes(ZynPlot* plot, const QString& kind, AxisSetup setup, const QString& bottomTitle,
        const QString& leftTitle, float peak, bool emptyCurves);
    // The decibel window of an amplitude plot, from the peak or kept.
    void SetUpAmplitudeWindow(ZynPlot* plot, const QString& kind, float peak, bool emptyCurves);
    // The window (top, plotMinimum, plotMaximum) into the plot's result or room window.
    void KeepAmplitudeWindow(ZynPlot* plot, bool room, float top);
    // The window into the twelve result or room keys of the viewer settings.
    void StoreAmplitudeWindow(bool room, int maxAmp);
    // The axis font of every plot: Arial, normal weight, 11 pixels.
    static QFont PlotAxisFont();
    // Repaints the plot's pixmap in its plain mode (no handles, no cursor).
    static void RepaintPlain(ZynPlot* plot);
    // Draws a content as its plot's combo chose it: a content that needs an
    // output channel with empty curves while none is chosen.
    void DrawContent(ZynPlot* plot, const QString& content, bool topLeft);

    QVector<float> frequencies;
    int lastChannelIndex = 1;
    int lastProcessorIndex = 0;
    bool yRangeArmed = false;
    bool linkViews = false;
    bool processorInverted = true;
    int yAxisRange = 90;
    int axisResolution = 30;
    int plotMinimum = 0;
    int plotMaximum = 0;
    float plotMaximumAmplitude = 0.0f;
    float windowTop = 0.0f;
    int resultResolution = 30;
    int roomProcessorResolution = 30;
    int phaseResolution = 30;
    int impulseResolution = 30;
    int headroomResolution = 30;
    ZynMeasurementViewerXMLParser* xmlParser = nullptr;
    ZynRename* renamePopup = nullptr;
    ZynPredictionDataManager* predictionDataManager = nullptr;
    Ui_ZynMeasurementViewer* ui = nullptr;
    QTimer* generatorLevelTimer = nullptr;
    bool resultAtNormalSize = true;
    bool roomProcessorAtNormalSize = true;
    bool phaseAtNormalSize = true;
    bool impulseAtNormalSize = true;
    int sourceYSpan = 90;
    QString rangeText;
    ZynTraceModel traceModel;
    QList<QActionGroup*> actionGroups;
    // Axis-menu actions of the four frequency plots (x range, y range, the
    // IFFT windows in menu order and by window number) and of the headroom
    // plot; created and replaced by the menu builders.
    QVector<QAction*> resultXRangeActions, roomProcessorXRangeActions, phaseXRangeActions,
        impulseXRangeActions, headroomXRangeActions;
    QVector<QAction*> resultYRangeActions, roomProcessorYRangeActions, phaseYRangeActions,
        impulseYRangeActions, headroomYRangeActions;
    QVector<QAction*> resultIfftEntries, roomProcessorIfftEntries, phaseIfftEntries, impulseIfftEntries;
    QVector<QAction*> resultIfftWindows, roomProcessorIfftWindows, phaseIfftWindows, impulseIfftWindows;
    ZynMeasurementViewerData* viewerData = nullptr;
    QMap<int, ZynConfiguredTrace> configuredTraces;
    QString phaseContent;
    QString impulseContent;
    QString resultContent;
    QString roomProcessorContent;
    bool channelChanged = false;
    int channelIndex = 0;
};
