// The window that edits the signal processors of the active project: the
// processor list, the device overview, output processing, snapshots, the
// low-mid and column-loudspeaker beam pages and their dialogs. Built once by
// the main window, before any project exists; it shows nothing until a
// processor is listed.
#pragma once

#include "dialogs/processors/ZynOutputClipboardSource.h"
#include "processors/model/ZynControlPointMap.h"
#include "processors/model/ZynProcessorTypes.h"

#include <QMainWindow>
#include <QMap>
#include <QModelIndex>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>

class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QKeyEvent;
class QMouseEvent;
class QPushButton;
class QTableWidgetItem;
class Ui_ZynProcessorSettings;
class ZynAldrenNode;
class ZynAllPassSettings;
class ZynArrayCorrectionTab;
class ZynBeamControlArray;
class ZynBeamPreview;
class ZynBypassButton;
class ZynChannelClipboardOptions;
class ZynCustomComboBox;
class ZynDelayIntegrationPopUp;
class ZynDeviceConfigurationSettings;
class ZynDoubleSpinBox;
class ZynInvertedButton;
class ZynLowMidBeamTab;
class ZynMuteButton;
class ZynOutputChannel;
class ZynOutputChannelSettings;
class ZynParametricEqSettings;
class ZynPlot;
class ZynPlotClipboardOptions;
class ZynProcessorArray;
class ZynProject;
class ZynSaveOutputChannels;
class ZynShapingSettings;

class ZynProcessorSettings : public QMainWindow
{
    Q_OBJECT
    friend class ProcessorWindowAccess;

public:
    explicit ZynProcessorSettings(QWidget* parent = nullptr);
    ~ZynProcessorSettings() override;
    ZynProcessorSettings(const ZynProcessorSettings&) = delete;
    ZynProcessorSettings& operator=(const ZynProcessorSettings&) = delete;

    // Entry operations of the main window.
    void AddProcessor(const QString& name, bool select);
    void ShowFirstOutput();
    bool SelectProcessor(const QString& name);
    void RenameProcessor(const QString& newName, const QString& oldName);
    bool RemoveProcessor(const QString& name);
    void ClearProcessors();
    void RefreshFromProject();
    void ShowDeviceOverviewTab();
    void SetCurrentOutput(int output);
    int GetShownOutput() const;
    // Entries of the processor list.
    int GetProcessorCount() const;
    void ClickOutputChannelButton(int n);

    void UpdateAtmosphericCorrection(int output);
    void UpdatePlotHandles(bool replot);
    void UpdateTabsForApplicationMode();
    void RefreshAllPassFilters();
    // Follows the device link of the processor being edited.
    void UpdateAldrenNode();
    // Column-loudspeaker preview lines, from the main window's view menu.
    void SetBeamLineVisibility(bool shown);
    void SetCenterLineVisibility(bool shown);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Patch list: per 0-based output of the named processor, the models of
    // the loudspeaker elements it feeds (every output has a key; none for an
    // unknown processor), and the HTML page of those rows. Without a project
    // both read the active one.
    QMap<int, QList<QString>> CollectPatchListRows(
        const QString& processor, ZynProject* project = nullptr) const;
    QString BuildPatchListHtml(
        const QMap<int, QList<QString>>& rows, const QString& processor, ZynProject* project = nullptr) const;

    // Asks whether the named processors are to be deleted for good; true
    // after "Delete". The window's Delete button and the main window's Delete
    // command ask the same question.
    static bool ConfirmProcessorDeletion(const QStringList& names);

    // The form; every control is reached through its member.
    Ui_ZynProcessorSettings* ui;

signals:
    void deviceValueChanged(QString key);
    void processorInView(QString id);
    void deviceUpdated(ZynDeviceConfigurationSettings* device);
    void processorUpdated(ZynDeviceConfigurationSettings* device, ZYN_CHANNEL_SETTINGS setting, int output);
    void processorSettingsMuteButtonClicked(bool muted, int output, ZYN_CHANNEL_SETTINGS setting);
    void deleteTriggered(QString processor);
    void UpdateOutputChannels(QString processor, QString oldName, QString newName);
    void processorSettingsChanged(QString processor);
    void ClearModelViewPressureMap(QString processor);
    void ClearMeasurementLiveTrace(QString processor);
    void ChannelInView(int channel);
    void ClearMVTrace();
    void RefreshInventoryTables();
    void updateVESKBeamLines(QString processor);
    void InsertProcessorMenu(QMouseEvent* event);
    void autoPredict();

public slots:
    void onExpressSettingsChanged(int channel, ZYN_CHANNEL_SETTINGS type);
    void AllPassEnableButtonClicked(bool checked);
    void NewAllPassEnableButtonClicked(bool checked);
    void DelayCheckBoxClickedGradient(bool checked, double delay, const QString& first, const QString& second,
        const QString& third, const QString& fourth);
    void GetGainHandlesForActiveNode(QMouseEvent* event);
    void UpdateLowFreqChangedByHandleChannelSettings(float value);
    void UpdateHighFreqChangedByHandleChannelSettings(float value);
    void UpdateQnodeDelayInt(float q, int node);
    void UpdateFreqChangedDelayInt(float frequency, int node);
    void UpdateQnodeLowMid(float value);
    void UpdateFreqChangedLowMid(float value);
    void UpdateQnodeAllPass(float q, int node);
    void UpdateFreqChangedAllPass(float frequency, int node);
    void ChannelCopyButtonClicked();
    void ChannelPasteButtonClicked();
    void OutputEqCopyButtonClicked();
    void parEqCopyButtonClicked();
    void HighFilterCopyButtonClicked();
    void LowFilterCopyButtonClicked();
    void ShapingEqCopyButtonClicked();
    void EqPasteButtonClicked();
    void deviceTableRightClickEvent(const QModelIndex& index);
    void secondWidgetTabsRightClickEvent(const QPoint& position);
    void UpdateBeamPreviewModel();
    void AllPassBtnClicked(bool checked);
    void SettingAllPassUIBtns(bool checked);
    void DelayIntAPFBtnClicked(bool checked);
    void AllPassCopyButtonClicked();
    void UpdateChannelViewButton(const QString& text);
    void ResetButtonClicked();
    void RecallEventFilter();
    void OnLowerBeamMuteButtonClicked(bool checked);
    void OnMultipleChannelViewChecked(bool checked);
    void OnEQEnableClicked(bool checked);
    void OnNormalButtonClicked(bool checked);
    void OnMuteButtonClicked(bool checked);
    void OnBeamMuteButtonClicked(bool checked);
    void on_createNew_clicked();
    void on_saveOutputChannels_clicked();
    void on_deleteBtn_clicked();
    void on_renameBtn_clicked();
    void OnGraphPreviewClicked();
    void OnEditClicked();
    void EnableAllPassUIBtns(int count, bool checked);
    void SetGraphLabel(int index);
    void ResetChannelButtons();
    void on_deviceNameComboBox_currentIndexChanged(int index);
    void on_secondwidgetTabs_2_currentChanged(int index);
    void on_parametricSelectAllButton_clicked(bool checked);
    void on_beamParametricSelectAllButton_4_clicked(bool checked);
    void OnDeviceValueChanged(const QString& text);
    void OnCSGainValueChanged(float value);
    void OnBeamMasterGainChanged(float value);
    void on_call_CS_Polarity_clicked(bool checked);
    void on_beamPolarity_clicked(bool checked);
    void OnCSDelayEditingFinished(double value);
    void on_call_CS_DelayTime_currentIndexChanged(const QString& text);
    void on_BeamDelayTime_currentIndexChanged(const QString& text);
    void on_BeamDelayTime2_currentIndexChanged(const QString& text);
    void on_call_CS_Mute_clicked(bool checked);
    void OnDelayValueChanged(double value);
    void DelayValueChanged(float value);
    void OnGainValueChanged(float value);
    void RenameOutputChannel();
    void OnControlTypeChanged(int index, const QString& text);
    void OnStartOnOutputChanged(int index, int index2);
    void On_LMBC_ArrayNameChanged(int index, const QString& text);
    void OnProductTypeChanged(int index, const QString& text);
    void OnBeamAngleChanged(int index, float value);
    void OnAssociatedOutputChanged();
    void EqualizationEnableBtnClicked(bool checked);
    void ParametricBtnClicked(bool checked);
    void BeamParametricBtnClicked(bool checked);
    void VelformBtnClicked(bool checked);
    void SettingSingleStepForFreq();
    void ParametricEnableAll();
    void RoundOfFrequencyValue();
    void on_parametricParametricEnabledButton_clicked(bool checked);
    void on_beamParametricParametricEnabledButton_2_clicked(bool checked);
    void OnArrayTypeChanged(const QString& type, int row);
    void OnArrayStatusChangedMarrick(int index, bool checked);
    void On_PELTO_ArrayStatusChangedMarrick(int index, bool checked);
    void OnArrayStatusChangedOstrel(int index, bool checked);
    void UpdateElePerOutOstrel(int index, int index2);
    void UpdateNoOfEleOstrel(int index, int index2);
    void UpdateElementLocationOstrel(int index, int index2);
    void UpdateMarrickSize(int index, int index2);
    void Update_PELTO_LowSize(float value, int index);
    void Update_PELTO_LowMidSize(float value, int index);
    void UpdateMarrickAssignments(int row, int value, bool checked);
    void on_call_CS_HighPassBypassed_clicked(bool checked);
    void on_call_CS_LowPassBypassed_clicked(bool checked);
    void on_call_CS_AtmosCorrectionBypassed_clicked(bool checked);
    void OnCallCSHighPassFrequencyValueChanged(float value);
    void OnCallCSLowPassFrequencyValueChanged(float value);
    void OnCSAtmosCorrectionFeetEditingFinished(double value);
    void on_call_CS_HighPass_currentIndexChanged(const QString& text);
    void on_call_CS_LowPass_currentIndexChanged(const QString& text);
    void on_call_CS_AtmosGainFactor_currentTextChanged(const QString& text);
    void DIBtnClicked();
    void on_call_CS_DelayIntegration_clicked();
    void on_snapShotTable_itemChanged(QTableWidgetItem* item);
    void on_snapShotTable_itemDoubleClicked(QTableWidgetItem* item);
    void on_recallBtn_clicked();
    void on_updateBtn_clicked();
    void UpdateDelayIntegrationBasedOnType(const QString& text);
    void NoInDIPopUpClicked(const QString& text);
    void SetApplyDIDelayValue(const QString& text);
    void SetHighPassLowPassFromDI(bool highPassOn, bool lowPassOn, const QString& highPassType,
        const QString& lowPassType, float highPassFrequency, float lowPassFrequency);
    void SetParametricFromDI(float frequency, float bandwidth, float gain);
    void on_settingBtn_clicked();
    void OutputChannelBtnClicked();
    void SetParametricGain();
    void SetParametricGainValueChanged(float value);
    void SetBeamParametricGain();
    void SetBeamParametricGainValueChanged(float value);
    void SetParametricBandWidth();
    void SetBeamParametricBandWidth();
    void SetParametricBandWidthValueChanged(float value);
    void SetBeamParametricBandWidthValueChanged(float value);
    void onCallCSDelayValueChanged(double value);
    void on_deleteProcessorBtn_clicked();
    void ShapeFreqEditFinished();
    void AllPassFreqDSBValueChanged(float value);
    void NewAllPassFreqDSBValueChanged(float value);
    void QModelValueChangedAllPass(float value);
    void QModelValueChangedNewAllPass(float value);
    void on_eqEnableAllPass_clicked(bool checked);
    void on_eqEnableAllPass_2_clicked(bool checked);
    void BeamControlAngleValueChanged(double value);
    void BeamControlSpreadValueChanged(double value);
    void OnShapeGainValueChanged(float value);
    void OnEnableBtnClickedParametric(bool checked);
    void OnBeamEnableBtnClickedParametric(bool checked);
    void OnShapeSlopeCurrentIndexChanged(const QString& text);
    void OnParametricFreqValueChanged(float value);
    void OnBeamParametricFreqValueChanged(float value);
    void on_call_CS_MultipleChannelSelect_clicked(bool checked);
    void OnCSAtmosCorrectionMetersEditingFinished(double value);
    void OnLMBCFreqValueChanged(float value);
    void on_LMBCEnableBtn_clicked(bool checked);
    void OnLMBCQValueChanged(float value);
    void on_EQLMBCBtn_clicked(bool checked);
    void UpdateLMBCAllPassFreq(const QVector<float>& frequencies, int row);
    void UpdateEndOutput(int endOutput, int row);
    void showDeviceOverview();
    void showLowMidBeam();
    void showOutputProcessing();
    void showSnapshots();
    void showBeamPRocessing();
    void showDelayIntegration();
    void on_exportBtn_clicked();
    void createPDF(const QMap<int, QList<QString>>& rows, const QString& fileName);
    void on_channelName_LineEdit_editingFinished();
    void on_PELTO_ClarivexIndicationBtn_clicked();
    void on_snapShotTable_clicked(const QModelIndex& index);
    void UpdateFreqGainChangedByHandleParametric(int band, float frequency, float gain);
    void UpdateBeamFreqGainChangedByHandleParametric(int band, float frequency, float gain);
    void UpdateFreqChangedByHandleVelform(int corner, float frequency);
    void UpdateGainChangedByHandleVelform(int corner, float gain);
    void UpdateBWChangedByHandleParametric(int band, float frequency);
    void on_singleBeamBtn_clicked();
    void on_beamMasterMute_clicked(bool checked);
    void on_topSplitBtn_clicked();
    void on_bottomSplitBtn_clicked();
    void LoadVESKSignalProcessor(ZYN_BEAM_TYPE beamType);
    void on_refresh_clicked();
    void LowMidBeam_Reset();
    void on_polarityBtn_clicked();
    void on_clarivexNT9Mode_clicked(bool checked);
    void on_snapShotTable_itemSelectionChanged();
    void On_ACT_ArrayNameChanged(int index, const QString& text);
    void subscribeDataUpdate(int output, const QString& path, const QString& first, const QString& second,
        const QString& third, ZYN_QUENOR_SUBS_DATA kind);
    void on_lmbcEnabledBtn_clicked();
    void on_beam_channel_delay_valueChanged(double value);
    void on_beam_channel_delay_2_valueChanged(double value);
    void showEQCopyPasteDialog();

public:
    // The gains of the beam channel boxes `beam_channel_gain` and
    // `beam_channel_gain_2`, connected by the window itself: the form has no
    // `beam_gain` or `lower_beam_gain`, and as slots their names would make
    // the form's connection by name warn.
    void on_beam_gain_valueChanged(double value);
    void on_lower_beam_gain_valueChanged(double value);

private:
    // Connection groups of the constructor, in its order.
    void ConnectPlotHandles();
    void ConnectBeamPreviewPlots();
    void ConnectBeamParametricMutes();
    void ConnectDelayIntegration();
    void ConnectShapeFrequencies();
    void ConnectEnableButtons();
    void ConnectBands();
    void ConnectSingleControls();
    void ConnectClipboardDialogs();
    void ConnectDeviceTable();
    void ConnectBeamMutesAndProject();
    void BuildOverviewRows();
    void SetupTabOrder();
    // The three mute buttons' texts from their checked states.
    void PresentMuteButtons();
    void FillWidgetArrays();
    void SetLimits();
    void FillOutputTabIndices();

    void StylePlots();
    void DisableSnapshotButtons();
    void HighlightPlotContainer1();
    void HighlightPlotContainer2();
    void HighlightPlotContainer3();
    void HighlightPlotContainer4();
    void HighlightPlotContainer(int container);
    void RepaintOutputPlots();
    // The delay-unit labels of the overview rows from the outputs' units.
    void RefreshOverviewDelayUnits();
    void OnConfigPageChanged(int page);
    void MarkCurrentSnapshotModified();
    // The processor's level map and the live traces it shapes no longer hold.
    void ClearPredictedResults();
    void RefreshUpdateButton();
    // Redraws the overview plots of the selected processor and closes the rename pop-up.
    void ShowSelectedProcessor();
    void UpdateChannelPlot(int output);

    // Owned helpers.
    ZynLowMidBeamTab* m_lowMidBeamTab = nullptr;
    ZynArrayCorrectionTab* m_arrayCorrectionTab = nullptr;
    ZynDelayIntegrationPopUp* m_delayIntegrationPopUp = nullptr;
    ZynSaveOutputChannels* m_saveOutputChannelsDialog = nullptr;
    ZynChannelClipboardOptions* m_channelClipboardDialog = nullptr;
    ZynPlotClipboardOptions* m_plotClipboardDialog = nullptr;
    ZynBeamPreview* m_beamPreview = nullptr;
    QWidget* m_renamePopup = nullptr;
    // The project owns both.
    ZynDeviceConfigurationSettings* m_device = nullptr;
    QPointer<ZynAldrenNode> m_aldrenNode;

    // Widgets of the form, by index.
    std::array<QPushButton*, 19> m_outputChannelButtons {};
    std::array<QPushButton*, 10> m_parametricEnableButtons {};
    std::array<ZynDoubleSpinBox*, 10> m_parametricFreqBoxes {};
    std::array<ZynDoubleSpinBox*, 10> m_parametricBandwidthBoxes {};
    std::array<ZynDoubleSpinBox*, 10> m_parametricGainBoxes {};
    std::array<QPushButton*, 5> m_beamParametricEnableButtons {};
    std::array<ZynDoubleSpinBox*, 5> m_beamParametricFreqBoxes {};
    std::array<ZynDoubleSpinBox*, 5> m_beamParametricBandwidthBoxes {};
    std::array<ZynDoubleSpinBox*, 5> m_beamParametricGainBoxes {};
    std::array<QPushButton*, 14> m_allPassEnableButtons {};
    std::array<ZynDoubleSpinBox*, 14> m_allPassFreqBoxes {};
    std::array<ZynDoubleSpinBox*, 14> m_allPassQBoxes {};
    std::array<QPushButton*, 4> m_newAllPassEnableButtons {};
    std::array<ZynDoubleSpinBox*, 3> m_newAllPassFreqBoxes {};
    std::array<ZynDoubleSpinBox*, 3> m_newAllPassQBoxes {};
    std::array<ZynDoubleSpinBox*, 5> m_shapeGainBoxes {};
    std::array<ZynDoubleSpinBox*, 4> m_shapeFreqBoxes {};
    std::array<ZynCustomComboBox*, 4> m_shapeSlopeCombos {};
    std::array<ZynDoubleSpinBox*, 2> m_beamAngleBoxes {};
    std::array<ZynDoubleSpinBox*, 2> m_beamSpreadBoxes {};
    ZynPlot* m_singleBeamPreviewPlot = nullptr;
    ZynPlot* m_dualBeamPreviewPlot = nullptr;

    // The device overview rows; built with their connections by BuildOverviewRows.
    std::array<ZynPlot*, 16> m_overviewPlots {};
    std::array<ZynBypassButton*, 16> m_eqEnableButtons {};
    std::array<QPushButton*, 16> m_delayIntegrationButtons {};
    std::array<QPushButton*, 16> m_editButtons {};
    std::array<ZynInvertedButton*, 16> m_polarityButtons {};
    std::array<ZynDoubleSpinBox*, 16> m_delaySpinBoxes {};
    std::array<QLabel*, 16> m_delayUnitLabels {};
    std::array<ZynDoubleSpinBox*, 16> m_gainSpinBoxes {};
    std::array<ZynMuteButton*, 16> m_muteButtons {};
    std::array<QLineEdit*, 16> m_outputNameEdits {};
    // Per row, the cells of table columns 2 to 9.
    struct OverviewCell
    {
        QFrame* frame = nullptr;
        QHBoxLayout* layout = nullptr;
    };
    std::array<std::array<OverviewCell, 8>, 16> m_overviewCells {};

    int m_currentOutput = 0;
    int m_shownOutput = 0;
    bool m_populated = false;
    const int m_initialProcessorIndex = 0;
    QString m_currentOutputTitle = QStringLiteral("Output 1 ");
    int m_parametricBandCount = 10;
    QMap<QString, int> m_outputTabIndices;
    QString m_userDataDirectory;

    // Clipboards: the copied outputs, looked up at each paste (false once
    // gone); each keeps the processor type of its own copy.
    ZynOutputClipboardSource m_channelClipboardOutput;
    ZynOutputClipboardSource m_eqClipboardOutput;
    QString m_contextProcessorType;
    QString m_eqClipboardKind;
    QString m_eqClipboardHighPassFilter;
    QString m_eqClipboardLowPassFilter;
    bool m_eqClipboardHighPassEnabled = false;
    bool m_eqClipboardLowPassEnabled = false;
    float m_eqClipboardHighPassFrequency = 0.0f;
    float m_eqClipboardLowPassFrequency = 0.0f;
    int m_contextOutput = 0;
    bool m_incompatibleFiltersWarned = false;
    bool m_resetWholeChannel = false;
    int m_resetTabIndex = 0;
    bool m_snapshotCtrlHeld = false;
    std::array<bool, 8> m_tabWraps {};
    QString m_tabWrapWidget;
    int m_currentSnapshotRow = -1;
    int m_snapshotRowCount = 0;
    QString m_snapshotNameBeforeEdit;
    QString m_newSnapshotName;
    QString m_newSnapshotDescription;
    bool m_singleBeamSelected = false;
    bool m_topSplitSelected = false;
    bool m_bottomSplitSelected = false;
    bool m_reselectCurrentOutput = false;
    // Overview plot redraws so far; read by the tests.
    int m_channelPlotRedraws = 0;
    QPushButton* m_chooserOpener = nullptr;
    int m_allPassBandCount = 0;
    int m_newAllPassBandCount = 0;
    bool m_lmbcChangeFromCode = false;
    int m_responseOutput = 0;
    int m_patchListWidth = 723;
    bool m_patchListOverwrite = false;

    // Wiring, device overview and tab order
    void PlaceOverviewRows();
    // Wrap Tab from the last overview row to the first and Shift+Tab back.
    QPointer<QWidget> m_overviewFirstForwarder;
    QPointer<QWidget> m_overviewLastForwarder;
    // Processor-type switching and populating
    // Laid out by the processor family of m_device; each runs after the
    // common preparation of the switch.
    void LayOutAldren(int previousPage);
    void LayOutOstrel(int previousPage);
    void LayOutMarrick(int previousPage);
    void LayOutNetworked();
    void LayOutVesk();
    // Returns to the page that was current before a switch.
    void ReenterPage(int previousPage);
    void SelectOutputProcessingTab();
    // Outputs 9 to 16: their buttons, overview rows and plots.
    void SetHighOutputsVisible(bool visible);
    // Refills the type list of every array-correction row; the current type
    // is the processor array's.
    void FillArrayTypeRows(const QStringList& types, int minimumWidth, bool indexed);
    // Puts the array-correction tab's page on page 1 once.
    void PlaceArrayCorrectionTab();
    // The high-pass or low-pass filter name of the shown output.
    QString ShownOutputSettingsText(bool highPass) const;
    // The device type of m_device, empty without one.
    QString CurrentDeviceType() const;
    bool IsAldrenType() const;
    bool IsOstrelType() const;
    bool IsMarrickType() const;
    bool IsVeskType() const;
    bool IsNetworkedType() const;
    // "ms", "ft", ... for a delay unit; empty for an unknown one.
    static QString DelayUnitShortLabel(const QString& unit);
    // Application mode of the active project: 0 development, 1 in-house, 2 public.
    int ApplicationMode() const;

    void PopulateUIValues();
    void ShowOutput(int output, bool save);
    void StoreShownControls(ZynOutputChannel* output);
    void PopulateOverviewRow(int row, ZynOutputChannel* output);
    void PopulateArrayCorrectionRows();
    void PopulateLowMidRows();
    void PopulateBeamControls();
    void PopulateSnapshotTable();
    void LoadChannelSettingsControls(ZynOutputChannel* output);
    void LoadFilterControls(const ZynOutputChannelSettings* settings);
    void LoadParametricControls(ZynOutputChannel* output);
    void LoadShapingControls(ZynOutputChannel* output);
    void LoadProductIntAllPassControls(ZynOutputChannel* output);
    void LoadAllPassControls(ZynOutputChannel* output);
    void LoadBeamChannelControls();
    void SetProductIntControlsEnabled(bool enabled);
    void ShowEqualizationTexts(bool enabled);
    void ShowParametricState(bool enabled);
    void ShowBeamParametricState(bool enabled);
    void ShowShapingState(bool enabled);
    void ShowMuteState(bool muted);
    void ShowBeamMasterMuteState(bool muted);
    void ShowBeamMuteState(bool muted);
    void ShowSecondBeamMuteState(bool muted);
    void ShowRowMuteState(int row, bool muted);
    void ShowPolarityState(bool normal);
    void ShowDIPolarityState(bool normal);
    void ShowBeamPolarityState(bool normal);
    void ShowRowPolarityState(int row, bool normal);
    void ShowRowEqState(int row, bool enabled);
    void ShowHighPassState(bool enabled);
    void ShowLowPassState(bool enabled);
    void ShowAtmosCorrectionState(bool enabled);
    void ShowParametricBandState(bool enabled, int band);
    void ShowBeamBandState(bool enabled, int band);
    // Keeps m_parametricBandCount while the user toggles bands.
    void OnParametricBandToggled(
        QPushButton* button, ZynParametricEqSettings* parametric, bool enabled, int band);

    // Called here, built with their own sections.
    void ApplyParametricValues(int output);
    void SetEqualizationEnabled(bool enabled);
    void ShowApfState(bool enabled);
    void LoadLmbcControls(ZynOutputChannel* output);
    void RefreshPeltoIndication(bool show);
    void SetClarivexBandsEnabled(bool enabled);
    void UpdateArrayLabelsForStatus(int row, bool enabled);
    void DrawBeamParametricHandles(bool draw);

    // The development flag of the last switch.
    bool m_developmentMode = false;
    // Per overview row: its polarity is reversed.
    std::array<bool, 16> m_reversedPolarity {};
    // One flag per ZYN_BEAM_TYPE value: the beam layout shown.
    std::array<bool, 3> m_beamTypes {};
    // Output channel settings
    ZynOutputChannel* OutputAt(int output) const;
    ZynOutputChannelSettings* OutputSettingsAt(int output) const;
    // The output map's current output; -1 without a processor or map.
    int CurrentOutputIndex() const;
    // The row control of an output, or null outside 0..15.
    template <typename Widget> static Widget* RowWidget(const std::array<Widget*, 16>& row, int output)
    {
        return output >= 0 && output < 16 ? row[std::size_t(output)] : nullptr;
    }
    // The sender's index property; -1 without a sender.
    int SenderIndex(const char* property) const;
    // True for an ALDREN processor whose link is connected or connecting.
    bool CanPushToDevice() const;
    // After an edit of the output's model: marks the snapshot (once the
    // window is populated), runs the block updater and sends through `push`
    // when the device takes edits.
    void CommitOutputEdit(int output, void (ZynProcessorSettings::*updater)(int),
        const std::function<void(ZynAldrenNode&)>& push);
    // Range and decimals of the current output's delay boxes for its unit.
    void ApplyCurrentDelayLimits();
    float ConvertDelay(float value, const QString& newUnit, const QString& oldUnit);
    float MaxDelayForUnit(int output);
    float MaxBeamDelayForUnit(int output);
    int DelayDecimalsForUnit(int output);
    void SetFramesPrefix(bool on);
    void SetRowDelayAffixes(int output);
    // The overview row's delay box (range, decimals, value, affixes) and unit
    // label from what the output holds.
    void ShowRowDelay(int output);
    static QString ShortDelayUnit(const QString& unit);
    // Renames an output from one of its two name fields.
    void RenameOutput(int output, QLineEdit* edited);
    // The common run of the two valueChanged slots of call_CS_Delay.
    void StoreChannelDelay(double value);

    // Output response plots
    void SetupChannelPlot(ZynOutputChannel* output, int index);
    void UpdateChannelPlot(ZynPlot* plot, ZynOutputChannel* output);
    // Recomputes one block of the output, or of its group of four in the
    // multiple-channel view, through the model's updater and redraws.
    void RunBlockUpdater(int output, const std::function<void(int)>& modelUpdater);
    void UpdateHighPassLowPass(int output);
    void UpdatePolarityResponse(int output);
    // Large output plot of an output index; null where none is drawn.
    ZynPlot* LargePlotFor(int index) const;
    ZynPlot* OverviewPlotFor(int index) const;
    // Parametric EQ, output shaping and all-pass banks
    void UpdateParametric(int output);
    void UpdateShaping(int output);
    void UpdateClarivex(int output);
    void UpdateVelform(int output);
    // Fourteen-band (product-integration) bank and three-band bank.
    void UpdateAllPass(int output);
    void UpdateNewAllPass(int output);
    void UpdateProductIntBandButtons();
    void UpdateAllPassBandButtons();
    void ShowAllPassSelectAllState(bool state);
    // Clamps the shaping corner boxes to the limits of the type and stores them.
    void ClampShapingFrequencies();
    // Array responses of `output` on the Marrick and Ostrel types.
    void RefreshArrayResponses(int output);
    void EditParametricBand(const char* property, int parameter, float value);
    // Stores one band value of a bank of the shown output; false without a sender.
    bool EditAllPassBand(bool productIntegration, const char* property, int parameter, float value);
    void SwitchAllPassBand(bool productIntegration, const char* property, bool checked);
    // The output map's current output, or null.
    ZynOutputChannel* ShownChannel() const;
    bool Nt9ModeInForce() const;
    bool PeltoMidShapingApplies(int output) const;
    // Marks the snapshot modified once the window is populated.
    void MarkEdited();
    // Marks only the active project modified.
    void MarkProjectModified();
    // Set while LoadLmbcControls fills the low-mid controls: their edit slots
    // then neither warn nor send.
    bool m_lmbcLoading = false;
    // Marks made by the edits above; read by the tests.
    int m_editMarks = 0;

    // Operations the edits above call, filled by the response plots, the
    // populate presenters, the low-mid control, the array refreshes and the
    // filter handles.
    void UpdateLmbcAllPassFilter(int output);
    void RefreshArrayCorrectionResponse(int output, ZynProcessorArray* array);
    void ApplyMidShapingLock(int output, const ZynProcessorArray* array);
    void RefreshProductPairResponse(int output, ZynProcessorArray* array);
    void DrawParametricHandles(bool draw);
    void DrawShapingHandles(bool draw);
    void DrawAllPassHandles(bool draw);
    void DrawProductIntHandles(bool draw);

    // Operations several sections call: the device send, the low-mid
    // control, the filter handles, the delay-integration overview cell and
    // the default band frequencies.
    void SendAllOutputsToDevice();
    void SyncLmbcEnabledButton();
    void ShowLmbcManualChangeWarning();
    void ApplyDeviceLmbcUpdate(int output, const QString& parameter);
    void SetLmbcEnableButtonText(bool enabled);
    void DrawChannelSettingsHandles();
    void DrawLowMidHandles(bool draw);
    void ShowRowDelayIntegrationState(int row, const QString& key);
    QVector<float> DefaultParametricFrequencies() const;

    // Delay integration
    // The output the chooser's answer applies to: the opener's "RowNumber", -1 without an opener.
    int ChooserOutput() const;
    // Output label, product row and preset of the chooser for a key.
    void PrepareDelayIntegrationChooser(const QString& key, int output);
    // The filter rules of a key; the shown output goes through its controls.
    void ApplyDelayIntegrationFilterRules(int output, bool shown, const QString& key);
    void ResetHighPassForDelayIntegration(int output, bool shown);
    void ResetLowPassForDelayIntegration(int output, bool shown);
    // Delay (reversed only) and polarity of a gradient output found by name;
    // its index, or -1.
    int ApplyGradientOutput(ZynDeviceConfigurationSettings* processor, const QString& name, bool reversed,
        bool setDelay, double delay);

    // Array correction
    void RefreshArrayResponse(int row, int output);
    void UpdateArrayLabelForOutput(int row, int output);
    void BlockClarivexSignals(bool block);
    QStringList GetProcessorArrayNames() const;
    // The label of array row `row` for a type and size.
    QString ArrayLabel(const QString& type, int size) const;
    QString ArrayRowLabel(int row) const;
    bool ArrayRowEnabled(int row) const;
    // The tab's row for output k, or -1.
    int AssignedArrayRow(int output) const;
    void SetOutputArrayLabel(int output, const QString& label);
    void ClearOutputArrayLabel(int output);
    // Outputs the array slots walk: 8 on "Marrick 408", 16 on the other
    // Marrick and the Ostrel types, none otherwise.
    int ArrayScanCount() const;
    // Selects an output the way its output button does.
    void ShowOutputByButton(int output);
    void ShowPeltoNote(const QString& buttonText);
    void HidePeltoNote();
    // Device synchronisation, snapshots and output views
    // Refreshes the window for one device update of the shown processor.
    void ApplyDeviceUpdate(int output, const QString& parameter, const QString& index, const QString& block,
        ZYN_QUENOR_SUBS_DATA kind);
    // Marks the "Current" snapshot modified once the processor differs from it.
    void CheckCurrentSnapshotAgainstDevice();
    // One device report as the parser announced it.
    struct DeviceReport
    {
        int output;
        QString parameter;
        QString index;
        QString deviceName;
        QString block;
        ZYN_QUENOR_SUBS_DATA kind;
    };
    // Reports of a burst after its first, each once, applied when the event
    // loop comes back (the model holds their values already).
    void ApplyDeviceReport(const DeviceReport& report);
    void FlushDeviceReports();
    QVector<DeviceReport> m_queuedDeviceReports;
    QSet<QString> m_queuedDeviceReportKeys;
    bool m_deviceReportFlushPending = false;
    int m_immediateDeviceReports = 0;
    void ApplyDeviceDelayUpdate(int output);
    void ApplyDeviceNameUpdate(int output);
    void ApplyDeviceBypassUpdate(int output, const QString& block);
    void ApplyDeviceHighPassUpdate(int output, const QString& parameter);
    void ApplyDeviceLowPassUpdate(int output, const QString& parameter);
    void ApplyDeviceAtmosphericUpdate(int output, const QString& parameter);
    void ApplyDeviceDelayIntegrationUpdate(int output, const QString& parameter, int band);
    void ApplyDeviceEqUpdate(int output, const QString& parameter, int band);
    void ApplyDeviceVelformUpdate(int output, const QString& parameter, int band);
    void ApplyDeviceAllPassUpdate(int output, const QString& parameter, int band);
    void ApplyDeviceBeamControlArrayUpdate(const QString& parameter, int arrayNumber);
    // Renumbers column 0 of the snapshot table and places the " Current" mark;
    // action is "CREATE_NEW", "RECALL", "UPDATE" or "DELETE".
    void RefreshSnapshotNumbers(const QString& action, int row);
    // Row 0's name and description, read-only.
    void ShowFactoryDefaultsRow();
    // The selected rows of the snapshot table, ascending.
    QList<int> SelectedSnapshotRows() const;
    bool IsFactoryDefaultsRow(int row) const;
    // `save`: the controls go back into the output shown before.
    void ActivateOutput(int output, bool save = true);
    // Makes an output that a paste, a reset or a delay-integration choice
    // changed the shown one.
    void ShowChangedOutput(int output);
    bool HandleFocusKey(QKeyEvent* event, QObject* watched);
    void PrepareChannelClipboardDialog(int output);
    // Filter handles
    // Replots with the handles of `mode` and records the mode.
    void ReplotHandles(ZynPlot* plot, const QString& mode);
    bool MultipleChannelViewOn() const;
    QString CurrentSubTabTitle() const;
    // The mode of each plot's last handle replot; read by the tests.
    QMap<const ZynPlot*, QString> m_handleModes;

    // Column-loudspeaker beams
    enum class BeamBandValue { Frequency, Gain, Bandwidth };
    // Exactly one of the three selection flags, by layout.
    void SetBeamSelection(ZYN_BEAM_TYPE type);
    void UpdateBeamPage();
    void ShowSecondBeam(bool dual);
    // A beam-type button: layout, stored type, preview and the beam mutes.
    void SelectBeamLayout(ZYN_BEAM_TYPE type);
    // Angle or spread of the sender's beam.
    void EditBeamGeometry(bool angle, double value);
    // Shows the output a first- or second-beam control acts on and returns
    // it; -1 without a current output.
    int ShowBeamOutput(bool second);
    // Range, decimals and step of a beam delay box for the output's unit.
    void ApplyBeamDelayLimits(ZynDoubleSpinBox* box, int output);
    void EditBeamGain(bool second, double value);
    void EditBeamDelay(bool second, double value);
    void EditBeamDelayUnit(bool second, const QString& unit);
    void EditBeamMute(bool second, bool checked);
    void EditBeamParametricBand(const char* property, BeamBandValue parameter, float value);
    // Editing finished on a beam gain or bandwidth box: the value only.
    void StoreBeamParametricBand(const char* property, BeamBandValue parameter);
    // Calls of SetBeamLineVisibility so far; read by the tests.
    int m_beamLineVisibilityCalls = 0;
    // Output channel reset
    // The reset output: the context output for a whole reset, else the shown one.
    int ResetOutputIndex() const;
    // That output of m_device; null without processor or output.
    ZynOutputChannel* ResetOutput() const;
    void ResetOutputChannel();
    void ResetParametricSection();
    void ResetShapingSection();
    void ResetAllPassSection();
    void ResetProductIntSection();
    void ResetLowMidAllPassSection();
    // Takes the output out of the array-correction row that holds it.
    void RemoveOutputFromArrayRow(int output);
    // processorUpdated for mute, gain, delay and polarity, in this order.
    void EmitOutputSettingsUpdated(int output);

    // Output channel and EQ clipboard
    // Each EQ copy slot: clears the EQ clipboard and takes output
    // m_contextOutput as its source of `kind`.
    bool StartEqCopy(const QString& kind, const QString& pasteText);
    void PasteParametricBands(const ZynOutputChannel* source, ZynOutputChannel* target);
    void PasteShapingBands(const ZynOutputChannel* source, ZynOutputChannel* target);
    void PasteHighPassFilter(ZynOutputChannelSettings* target);
    void PasteLowPassFilter(ZynOutputChannelSettings* target);
    void PasteAllPassBands(const ZynOutputChannel* source, ZynOutputChannel* target);
    // The question of an EQ paste, asked once per context menu; a No closes
    // the dialog. The incompatible part is skipped either way.
    void AskIncompatibleEqPart();
    // The question itself; true for Yes. Sets m_incompatibleFiltersWarned.
    bool AskIncompatibleFilters();
    // True when shaping bands move between the families of the two types.
    static bool ShapingCompatible(const QString& sourceType, const QString& targetType);
    // The window rows and controls of an output after a channel paste.
    void ShowPastedChannel(int output);
    // Low-mid beam control
    // The array record of a tab row, or null (no processor, row out of range).
    ZynBeamControlArray* LowMidArray(int row) const;
    // One array-parameter edit: optionally the old range's outputs reset,
    // then `write`, the snapshot mark and the push of parameter `code`.
    void StoreLowMidArrayEdit(
        int row, bool resetOldRange, int code, const std::function<void(ZynBeamControlArray&)>& write);
    // Low-mid all-pass of the array's current outputs back to 400 Hz, Q 0.64, off.
    void ResetArrayOutputsLmbc(int row);
    // A manual low-mid edit of the current output: the mark, the response and
    // the push of all-pass parameter `code` (Output Processing page only).
    void CommitLmbcEdit(int code);
    // The low-mid controls of the current output from its record, as code.
    void ShowCurrentLmbcValues();
};
