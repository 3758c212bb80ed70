// The measurement viewer behind the main window's "Measurement View" tab: four
// frequency plots (result, room and processor, phase, impulse) and the
// headroom plot of the active project's live and stored traces, with the trace
// table below them. The main window creates one viewer, binds the active
// project's viewer data to it and calls its public operations; the viewer
// answers only through its signals.
#pragma once

#include "common/ZynCommonTypes.h"
#include "dialogs/processors/plot/ZynPlotTypes.h"
#include "main/ZynRename.h"
#include "measurement/windows/ZynTraceModel.h"
#include "model/measurement/ZynConfiguredTrace.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QAction;
class QActionGroup;
class QComboBox;
class QMenu;
class QMouseEvent;
class QPushButton;
class QShowEvent;
class QTimer;
class Ui_ZynMeasurementViewer;
class ZynMeasurementViewerData;
class ZynMeasurementViewerSettings;
class ZynHeadroomTrace;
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
    // Drops the microphone's delay (when there are any) and its choice. With
    // the microphone's id the delay is kept aside, so that an undo that
    // brings that microphone back brings its delay back
    // (RestoreMicrophoneDelay), under the name it then has.
    void RemoveMicrophone(const QString& name, const QString& id = QString());
    void RestoreMicrophoneDelay(const QString& id, const QString& name);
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

    // Live traces and results of a prediction. refreshOnly (the project's
    // first results) redraws every plot in full.
    void ClearLiveTrace(int row);
    void updateFrequencyResponseResults(bool refreshOnly);
    void UpdateHeadroomResults();
    void RebuildTraceTable();
    // Redraws the plots that show a content the trace delay changes.
    void RedrawDelayDependentPlots();

    // Axis menus and scales. BuildResolutionMenu fills the resolution menu of
    // a y-range text ("60 dB"), sets the plot's left axis, scales and stores
    // it, and returns the resolution in force.
    int BuildResolutionMenu(const QString& yRangeText, int currentResolution, QPushButton* resolutionButton,
        ZynPlot* plot, const QString& curveKind);
    // Checks the y-range item of yAxisRange (90, 60, 45, 30, 20, 15, 10, 6), else none.
    void CheckYRangeAction(const QVector<QPointer<QAction>>& items);
    void BuildHeadroomAxisMenus();
    // Vertical ticks and range from the plot's left-axis range and resolution
    // and its amplitude window, the frequency range, then a redraw.
    void ApplyAxisScale(ZynPlot* plot, const QString& curveKind);

    // Impulse time windows.
    void SetPlotIfftWindow(const QString& name, ZynPlot* plot);
    void ApplyIfftWindow(
        ZynPlot* plot, const QVector<QPointer<QAction>>& entries, int start, int end, int index);
    void ShowIfftWindowEntries(const QVector<QPointer<QAction>>& entries, const QString& analysisTime);
    // Keeps a mouse range of an "IFFT" plot inside the named window and
    // records it as the plot's window; the caller redraws.
    void LimitIfftTimeRange(ZynPlot* plot, const QString& name, float lower, float upper, MouseEvent event);
    // Checks the named window among the given entries (an unknown name is
    // "1120 ms"), shows the window on the impulse plot while it shows "IFFT",
    // whichever plot's entries were given, and stores it as "IfftTime".
    void SetImpulseIfftWindow(const QString& name, const QVector<QPointer<QAction>>& entries);
    void SetAllIfftWindows(const QString& name);

    // The time-window entries of a plot's menu while it shows "IFFT"
    // (window order), and the items of its amplitude and frequency menus.
    QVector<QPointer<QAction>> GetIfftEntries(const ZynPlot* plot) const;
    QVector<QPointer<QAction>> GetYRangeItems(const ZynPlot* plot) const;
    QVector<QPointer<QAction>> GetXRangeItems(const ZynPlot* plot) const;
    int GetActionGroupCount() const { return actionGroups.size(); }
    int GetLastProcessorIndex() const { return lastProcessorIndex; }
    int GetLastChannelIndex() const { return lastChannelIndex; }
    bool IsYRangeArmed() const { return yRangeArmed; }
    void SetYRangeArmed(bool armed) { yRangeArmed = armed; }
    int GetYAxisRange() const { return yAxisRange; }
    int GetAxisResolution() const { return axisResolution; }
    void SetYAxisRange(int range) { yAxisRange = range; }
    int GetPlotMinimum() const { return plotMinimum; }
    int GetPlotMaximum() const { return plotMaximum; }
    float GetWindowTop() const { return windowTop; }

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
    // Plots 1 to 4 (other values skipped) into preview files of the
    // application's temporary folder, or into `path` as PNG (0), JPEG (1),
    // Encapsulated PostScript (2) or PDF (4). True only when every file was
    // written; other formats are refused before anything is written.
    bool ExportPlotImages(const QString& path, const QList<int>& selection, int imageType,
        bool includeWatermark, ZynExportResolution resolution, bool preview);
    // The same for the headroom plot; it has no PostScript form.
    bool ExportHeadroomPlotImage(const QString& path, int imageType, bool includeWatermark,
        ZynExportResolution resolution, bool preview);

    // Mouse ranges. ApplyXRangeChange and ApplyYRangeChange apply one plot's
    // requested horizontal or vertical range with its bounds, snapping and
    // ticks and redraw it; SnapFrequencyRange sets the frequency axis only.
    // The caller of ApplyYRangeChange sets the source span first.
    void ApplyXRangeChange(
        float lower, float upper, ZynPlot* plot, const QString& curveKind, MouseEvent event);
    void SnapFrequencyRange(
        ZynPlot* plot, const QString& rangeName, float lower, float upper, MouseEvent event);
    void ApplyYRangeChange(float lower, float upper, ZynPlot* plot, const QString& curveKind,
        float rightLower, float rightUpper, MouseEvent event, bool rebuildCentredTicks);
    void SetSourceYSpan(int span) { sourceYSpan = span; }
    int GetSourceYSpan() const { return sourceYSpan; }
    // Linked views: the source plot's change, then, while Link Views is on,
    // the plots of the same content class.
    void LinkResultXRange(float lower, float upper, int event);
    void LinkRoomProcessorXRange(float lower, float upper, int event);
    void LinkPhaseXRange(float lower, float upper, int event);
    void LinkImpulseXRange(float lower, float upper, int event);
    void LinkResultYRange(float lower, float upper, int event);
    void LinkRoomProcessorYRange(float lower, float upper, int event);
    void LinkPhaseYRange(float lower, float upper, int event);
    void LinkImpulseYRange(float lower, float upper, int event);
    bool IsLinkViews() const { return linkViews; }
    // Cells 1 to 4 as for IsPlotGroupVisible: true while not maximised.
    bool IsPlotAtNormalSize(int group) const;

    // Stored traces and viewer state.
    // Makes sure the row's live records "Live Trace <row + 1>" exist.
    void EnsureLiveTrace(int row);
    // The microphone's delay and its live-row cells follow a rename.
    void RenameMicrophone(const QString& newName, const QString& oldName);
    // Checks the amplitude-range item of yAxisRange; any span but 90, 60, 45,
    // 30, 20, 15 and 10 checks the last ("6 dB") item.
    void CheckYRangeActionOrSmallest(const QVector<QPointer<QAction>>& items);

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
    // Delays of removed microphones, by id, per project's viewer data.
    QMap<const ZynMeasurementViewerData*, QMap<QString, double>> removedDelays;
    // The five plots and what belongs to each.
    enum class PlotId { Result, RoomProcessor, Phase, Impulse, Headroom };
    struct PlotCell
    {
        PlotId id;
        ZynPlot* plot;
        QComboBox* combo;
        QPushButton* yRangeButton;
        QPushButton* resolutionButton;
        QPushButton* xRangeButton;
        // Object name of its time-window entries.
        QString tag;
        int* resolution;
        QString* content;
        QVector<QPointer<QAction>>* xItems;
        QVector<QPointer<QAction>>* yItems;
        QVector<QPointer<QAction>>* ifftEntries;
        void (ZynMeasurementViewer::*yRangeSlot)();
        void (ZynMeasurementViewer::*resolutionSlot)();
        void (ZynMeasurementViewer::*xRangeSlot)();
        void (ZynMeasurementViewer::*rangeSetter)(const QString&);
    };
    PlotCell Cell(PlotId id);
    // The cell of a plot; the headroom cell for any other widget.
    PlotCell CellOf(const ZynPlot* plot);
    // "HeadRoom Trace" for the headroom plot, else its combo's text.
    QString CurveKindOf(const PlotCell& cell) const;
    // Content slot of the four frequency plots.
    void SetPlotContent(PlotId id, const QString& content);
    void BuildAmplitudeMenu(const PlotCell& cell);
    void BuildTimeWindowMenu(const PlotCell& cell);
    void BuildFrequencyMenu(const PlotCell& cell);
    // Clears the menu and gives it its look; deletes the group made for it before.
    void PrepareMenu(QMenu* menu, const QString& accessibleName);
    // A new exclusive group of the viewer for the menu's items.
    QActionGroup* NewMenuGroup(QMenu* menu);
    void YRangeChosen(PlotId id);
    void ResolutionChosen(PlotId id);
    void XRangeChosen(PlotId id);
    void ApplyFrequencyRange(PlotId id, const QString& range);
    void IfftWindowChosen(int index);
    // Stores into the plot's field of the bound record; nothing without one
    // (the headroom plot has no time window).
    enum class PlotField { XRange, YRange, Resolution, IfftTime };
    void StoreField(PlotId id, PlotField field, const QString& value);
    ZynMeasurementViewerSettings* Settings() const;
    // Row values of the live traces after a prediction.
    void SetCell(int row, int column, const QVariant& value);
    void FillHeadroomColumns(int row, const ZynHeadroomTrace* trace);
    void ConnectPlotSignals();
    void CreateTraceTableDelegates();
    void SetupTraceTableHeader();
    // Trace-table columns sized to their contents, at once or once the
    // events queued now are handled.
    void FitTraceTableColumns();
    void ScheduleTraceTableFit();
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
    // A trace-table fit is queued (ScheduleTraceTableFit).
    bool traceTableFitPending = false;
    bool resultAtNormalSize = true;
    bool roomProcessorAtNormalSize = true;
    bool phaseAtNormalSize = true;
    bool impulseAtNormalSize = true;
    int sourceYSpan = 90;
    QString rangeText;
    ZynTraceModel traceModel;
    // The groups of the axis menus' items, one per menu at a time.
    QList<QActionGroup*> actionGroups;
    QHash<QMenu*, QPointer<QActionGroup>> menuGroups;
    // Axis-menu items of the four frequency plots (x range, y range, the
    // time-window entries in window order) and of the headroom plot; a menu
    // rebuild deletes its items, which leaves these null.
    QVector<QPointer<QAction>> resultXRangeActions, roomProcessorXRangeActions, phaseXRangeActions,
        impulseXRangeActions, headroomXRangeActions;
    QVector<QPointer<QAction>> resultYRangeActions, roomProcessorYRangeActions, phaseYRangeActions,
        impulseYRangeActions, headroomYRangeActions;
    QVector<QPointer<QAction>> resultIfftEntries, roomProcessorIfftEntries, phaseIfftEntries,
        impulseIfftEntries, headroomIfftEntries;
    QString headroomContent;
    ZynMeasurementViewerData* viewerData = nullptr;
    QMap<int, ZynConfiguredTrace> configuredTraces;
    QString phaseContent;
    QString impulseContent;
    QString resultContent;
    QString roomProcessorContent;
    bool channelChanged = false;
    int channelIndex = 0;

    // Mouse zoom and pan, linked views, maximised plot and plot export ------
    // The content class of a plot text for the links.
    enum class ContentClass { Amplitude, Phase, Ifft };
    static ContentClass ClassOf(const QString& content);
    void LinkXRange(PlotId source, float lower, float upper, int event);
    void LinkYRange(PlotId source, const PlotId (&targets)[3], float lower, float upper, int event);
    // The linked y range of a "Processor Amplitude" source on another
    // amplitude target; yAxisRange, plotMinimum and plotMaximum hold the
    // target's values.
    void LinkProcessorAmplitudeYRange(float lower, float upper, int sourceSpan, ZynPlot* target, int event);
    // The window of a plot for an amplitude content (result or room).
    static void AmplitudeWindowOf(const ZynPlot* plot, const QString& content, int* bottom, int* top);
    // Mouse state of a frequency plot's axis into the bound record.
    void StoreXMouseState(PlotId id);
    void StoreYMouseState(PlotId id);
    // Amplitude and phase rules of ApplyYRangeChange; false stops without the redraw.
    void ApplyProcessorYRange(ZynPlot* plot, float a, float b, MouseEvent event, bool rebuildCentredTicks);
    void ApplyAmplitudeYRange(ZynPlot* plot, const QString& kind, float a, float b, float rightLower,
        float rightUpper, MouseEvent event);
    bool ApplyPhaseYRange(ZynPlot* plot, float a, float b, MouseEvent event);
    // Right axis of a wheel zoom to a..b of the left axis.
    void ZoomRightAxis(ZynPlot* plot, float a, float b, float rightLower, float rightUpper);
    // Maximise toggle of a cell and its form widgets.
    struct MaxCell
    {
        QWidget* container;
        QPushButton* button;
        bool* atNormalSize;
        int stretchRow;
        int stretchColumn;
        void (ZynMeasurementViewerSettings::*store)(const bool&);
    };
    MaxCell MaxCellOf(PlotId id);
    void ToggleMaximized(PlotId id);
    void Maximize(PlotId id);
    // Zoom or Pan clicked: the plots' switch, Link Views and the stored flag.
    void MouseSwitchClicked(
        bool checked, void (ZynPlot::*enable)(bool), void (ZynMeasurementViewerData::*store)(const bool&));
    // A mouse range of a frequency plot: linked, then stored.
    void FrequencyRangeChanged(PlotId id, PlotAxes axis, float minimum, float maximum, MouseEvent source);
    bool ExportRaster(const QString& path, const QList<int>& selection, const char* format, bool watermark,
        ZynExportResolution resolution);
    bool ExportPdf(const QString& path, const QList<int>& selection);
    bool ExportPostScriptFile(const QString& path, const QList<int>& selection);

    // Stored traces and viewer state.
    // Copies the rows into the bound record.
    void StoreConfiguredTraces();
    // The four frequency plots, then the headroom plot and its readouts.
    void RedrawPlots();
    // Empties a row's trace choice and its computed cells; flags, colour and
    // offsets stay.
    void ClearTraceRow(int row);
    // The active project's stored-trace names; none without a project.
    QStringList StoredTraceNames() const;
    // The span and resolution of a record's texts, or else of the project's
    // settings, or else 90 and 30.
    int ValidSpan(const QString& text) const;
    int ValidResolution(const QString& text) const;
    // The record's content, axis choices, window and time window back into one plot.
    void RestorePlotState(PlotId id);
    // The axis limits and ticks a mouse zoom or pan left in the record.
    void RestoreMouseAxes(PlotId id);
    // The amplitude windows the bound record keeps into the four plots, so
    // that a drawing without curves shows the project's own window; a record
    // that kept none gives the window from 0 dB up to the plot's span.
    void RestoreKeptWindows();
    // A project change resets the widgets, and with them the bound record,
    // before it restores the record: the record's view fields as they were
    // when bound, and as the resets left them. Put back when nothing else
    // changed them since, within the same turn of the event loop.
    struct PendingState
    {
        ZynMeasurementViewerData* record = nullptr;
        QVariantList before;
        QVariantList afterReset;
        int generation = 0;
    };
    PendingState pendingState;
    int pendingGeneration = 0;
    void NotePendingState();
    // Puts the pending fields back into their record (still open, unchanged
    // since the resets) and forgets them.
    void ReturnPendingState();
};
