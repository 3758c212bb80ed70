// Object-settings panel of a gradient subwoofer array: bound to one placed
// system at a time by its name, it shows the system's placement, layer,
// notes, section plane, polarity, a preview copy and the rigging summary, and
// writes every edit into the system at once.
#pragma once

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <string>

class QLayout;
class Ui_ZynGradientLSObjectSettings;
class ZynGradientLoudSpeakerArray;
class ZynModelSpaceView;
class ZynSystemLoudSpeakerArray;
class ZynProject;
class ZynSystemObject;
struct ZynArrayPanelFrame;
struct ZynInsertRiggingStatus;

class ZynGradientLSObjectSettings : public QMainWindow
{
    Q_OBJECT
    friend struct ZynArrayPanelFrame;
    friend struct ZynArrayPanelPlacement;

public:
    using Array = ZynGradientLoudSpeakerArray;
    static constexpr int kInventoryKind = 4;
    static constexpr int kSystemKind = 5;
    // Reference points (anchor point codes) and the z edit's bracket.
    static constexpr int kFrontPoint = 0;
    static constexpr int kRearPoint = 14;
    static constexpr bool kZBeginsFirst = false;

    explicit ZynGradientLSObjectSettings(QWidget* parent = nullptr);
    ~ZynGradientLSObjectSettings() override;

    void updateObjectSettings(const QString& systemName);
    void ClearCurrentObject();
    void UpdateLSModel(bool rebuild, bool reorient);
    void RefreshAfterUndo();
    void updateLayersList();
    void UpdatePreview();
    void ResetPreviewCamera();
    void ClearPreview();
    void UpdateRiggingStatus();
    // The anchor moves to the checked reference point; the system stays.
    void ApplyReferencePoint();

    // Element table (ZynGradientLSObjectSettingsTable.cpp): row 0 the
    // front-facing group, row 1 the rear-facing group, built from `array`
    // without writing into it or emitting anything.
    void FillElementTable(const Array& array);
    void ExcludeAssignedChannels();
    // Both rows' lists again after processors were renamed (old -> new),
    // added or removed; the array is not changed.
    void UpdateProcessorOptions(const QHash<QString, QString>& renames);
    // Both rows' output lists again after outputs were renamed (processor ->
    // old output -> new output); the array is not changed.
    void UpdateOutputChannelOptions(const QHash<QString, QHash<QString, QString>>& renames);

    // Model, quantity and polarity (ZynGradientLSObjectSettingsModel.cpp).
    // Rebuilds the bound array, its 3D model and the preview copy from the
    // panel.
    void UpdateArrayFromFields();
    // Steering delay in milliseconds for the model and quantity shown.
    double GetSteeringDelay() const;
    // Emits DelayCheckBoxClicked without applying the delay.
    void EmitPolarityAssignment();

    Array* GetCurrentArray() const { return currentArray; }
    QString GetSystemName() const { return systemName; }
    ZynSystemObject* GetPreviewObject() const { return previewObject; }
    Ui_ZynGradientLSObjectSettings* GetForm() const { return ui; }
    static const ZynInsertRiggingStatus& RiggingResults();
    static void ResetRiggingResultsForTesting();

    // Cell widgets of the element table: the table owns them and deletes
    // them with its rows (null before the first fill).
    QPointer<QComboBox> modelComboBox;
    QPointer<QLabel> frontPolarityLabel;
    QPointer<QLabel> rearPolarityLabel;

public slots:
    // Placement, name and layer edits.
    void on_xRefPos_valueChanged(double value);
    void on_yRefPos_valueChanged(double value);
    void on_zRefPos_valueChanged(double value);
    void on_rollAngle_valueChanged(double value);
    void on_tiltAngle_valueChanged(double value);
    void on_toeAngle_valueChanged(double value);
    void on_frontRefPt_clicked(bool checked);
    void on_rearRefPt_clicked(bool checked);
    void on_centreLine_toggled(bool checked);
    void on_centreLine_clicked(bool checked);
    void on_insertObjectName_editingFinished();
    void on_layersComboBox_activated(const QString& text);
    void onExpressSettingsChanged(
        ZynSystemLoudSpeakerArray* array, bool splayUpdated, bool settingsChanged = true);
    // Does nothing when `oldName` is given and is not the bound system's name.
    void lsRename(const QString& newName, const QString& oldName = QString());
    void RigcalculatorSlot();
    void onNotesEdited();
    void onSectionPlaneUpdated(bool enabled);
    void MoveLoudSpeakerTodifferentLayerGradient(int index);
    void setspeakercount();
    // The subwoofer count of a quantity text (see ZynGradientLSInsert).
    int getSpeakerval(const QString& text) const;
    void setModels(int index);
    void on_normal_toggled(bool checked);
    void on_checkBox_clicked();
    void onFrontIndividualCenterlineToggled(bool checked);
    void onRearIndividualCenterlineToggled(bool checked);
    void GradientModelComboTextChanged(const QString& text);
    void setModelForPreview();
    void populateOutputChannels(const QString& processorName);
    void updateOutputChannel(const QString& text);

signals:
    void GradientSpeakerSettingsChanged(bool changed = true);
    void gradientPropertiesChanged(QString id, bool before);
    void gradientNameChanged(QString id, QString name);
    void loudspeakerUpdatedFromObjSettings(ZynGradientLoudSpeakerArray* array);
    void ModelChangedGradient(ZynSystemLoudSpeakerArray* array, double cogX, double cogY, double cogZ);
    void ObjectLayerChanged(std::string layerName);
    void enableToolsForOS(bool enable = false);
    void ElectricalConsumptionValueChangedGradientObjectSettings(int voltageIndex);
    void DelayCheckBoxClicked(bool checked, double delay, QString a, QString b, QString c, QString d);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Differences from the other panels, used by ZynArrayPanelFrame.
    static constexpr bool kPreviewNeedsProject = false;
    static constexpr bool kApplyBaseMarkers = true;
    static QString TypeName();
    // The top grid that carries subwoofers of `model`.
    static QString GridOf(const QString& model);
    QLayout* PreviewColumn() const;
    QWidget* HeaderWidget() const;
    void PreviewViewTaken() { }
    void BeforeBinding();
    void ShowBlockedFields(const Array&) { }
    void ShowUnblockedFields(const Array& array);
    void FillTable();
    void AfterBinding(ZynProject&) { }
    void RefreshTable(const Array&) { }
    void EmitSettingsChanged();
    void EmitPropertiesChanged(const QString& id, bool before);
    void EmitRenamed(const QString& id, const QString& name);
    int MarkerAnchorPoint() const;
    void RebuildSystem(ZynSystemObject& system);
    void RebuildPreview(ZynSystemObject& copy);
    // Table cells: the frame's widget of a cell, its combo box text (empty
    // without one) and the checked state of a row's centre-line button.
    QString CellText(int row, int column) const;
    bool CentreLineChecked(int row) const;
    void BuildElementRow(int row, const Array& array);
    void ShowSteeringDelay();
    // The processor and channel of the reversed row, then of the other.
    void EmitDelayAssignment(bool applyDelay, double delay);
    // Sets the output channel of every element facing the row's way (and
    // for row 1 the rear fields); with `processor` also the processor.
    void WriteRowOutput(int row, const QString& channel, const QString* processor);
    void SetGroupCentreLines(Array& array, bool front, bool checked);

    Ui_ZynGradientLSObjectSettings* ui = nullptr;
    Array* currentArray = nullptr;
    int elementRowCount = 0;
    bool toeTabPending = false;
    QString selectedLayerName;
    QString systemName;
    QString layerName;
    QString previewModelName;
    bool isUpdating = false;
    QPointer<ZynModelSpaceView> previewView; // not owned
    ZynSystemObject* previewObject = nullptr;
};
