// Object-settings panel of a ground-stacked loudspeaker array: bound to one
// placed system at a time by its name, it shows the system's placement,
// layer, notes, section plane, a preview copy and the rigging summary, and
// writes every edit into the system at once.
#pragma once

#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <string>

class QLayout;
class QTableView;
class Ui_ZynGroundStackedLSObjectSettings;
class ZynGroundLoudSpeakerArray;
class ZynModelSpaceView;
class ZynSystemLoudSpeakerArray;
class ZynProject;
class ZynSystemObject;
struct ZynArrayPanelFrame;
struct ZynInsertRiggingStatus;

class ZynGroundStackedLSObjectSettings : public QMainWindow, public ZynLSArraySettings
{
    Q_OBJECT
    friend struct ZynArrayPanelFrame;
    friend struct ZynArrayPanelPlacement;
    friend struct ZynArrayElementTable;

public:
    using Array = ZynGroundLoudSpeakerArray;
    static constexpr int kInventoryKind = 5;
    static constexpr int kSystemKind = 1;
    // Reference points (anchor point codes) and the z edit's bracket.
    static constexpr int kFrontPoint = 5;
    static constexpr int kRearPoint = 11;
    static constexpr bool kZBeginsFirst = false;
    static constexpr bool kFlownTable = false;

    explicit ZynGroundStackedLSObjectSettings(QWidget* parent = nullptr);
    ~ZynGroundStackedLSObjectSettings() override;

    QTableView* GetElementTable() override;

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

    // Element table: fill from the bound array, numbering and row locks,
    // splay angles snapped to their options, write-back into the array.
    void FillElementTable(const std::vector<ZynLoudSpeakerElement>& elements);
    void UpdateArrayFromTable();
    void UpdateRowLocks();
    void SnapSplayAngles();
    // The processor of a row chosen (ignored while the panel is hidden).
    void populateOutputChannels(const QModelIndex& index, const QVariant& processor) override;

    Array* GetCurrentArray() const { return currentArray; }
    QString GetSystemName() const { return systemName; }
    ZynSystemObject* GetPreviewObject() const { return previewObject; }
    Ui_ZynGroundStackedLSObjectSettings* GetForm() const { return ui; }
    static const ZynInsertRiggingStatus& RiggingResults();
    static void ResetRiggingResultsForTesting();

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
    void on_insertObjectName_editingFinished();
    void on_layersComboBox_activated(const QString& text);
    // Element table edits.
    void setModels(const QModelIndex& index, const QVariant& value);
    void setRotation();
    void onMultiAssignSplay(const QModelIndex& index);
    void updateOutputChannel(const QModelIndex& index, const QVariant& value);
    void onMultiAssignProcessor(const QModelIndex& index);
    void onIndividualCenterlineToggled(const QModelIndex& index, bool checked);
    void on_insertElementGroundStackLS_clicked();
    void on_deleteElementGroundStackLS_clicked();
    void onExpressSettingsChanged(
        ZynSystemLoudSpeakerArray* array, bool splayUpdated, bool settingsChanged = true);
    // Does nothing when `oldName` is given and is not the bound system's name.
    void lsRename(const QString& newName, const QString& oldName = QString());
    void RigcalculatorSlot();
    void onLeftViewClicked();
    void onRightViewClicked();
    void setPreviewAngle(double angle);
    void onNotesEdited();
    void onSectionPlaneUpdated(bool enabled);
    void MoveLoudSpeakerTodifferentLayer(int index);

signals:
    void GroundStackSpeakerSettingsChanged(bool changed = true);
    void groundStackedPropertiesChanged(QString id, bool before);
    void groundNameChanged(QString id, QString name);
    void loudspeakerUpdatedFromObjSettings(ZynGroundLoudSpeakerArray* array);
    void ModelChanged(ZynSystemLoudSpeakerArray* array, double cogX, double cogY, double cogZ);
    void ObjectLayerChanged(std::string layerName);
    void enableToolsForOS(bool enable = false);
    void electricalConsumptionValueChanged(int voltageIndex);
    void SpeakerProcessorChannelChange();
    void speakerCountUpdated(ZynSystemLoudSpeakerArray* array);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Differences from the other panels, used by ZynArrayPanelFrame.
    static constexpr bool kPreviewNeedsProject = true;
    static constexpr bool kApplyBaseMarkers = false;
    static QString TypeName();
    QLayout* PreviewColumn() const;
    QWidget* HeaderWidget() const;
    void PreviewViewTaken() { }
    void BeforeBinding() { }
    void ShowBlockedFields(const Array& array);
    void ShowUnblockedFields(const Array&) { }
    void FillTable();
    void AfterBinding(ZynProject&) { }
    void RefreshTable(const Array& array);
    void EmitSettingsChanged();
    void EmitPropertiesChanged(const QString& id, bool before);
    void EmitRenamed(const QString& id, const QString& name);
    int MarkerAnchorPoint() const;
    void RebuildSystem(ZynSystemObject& system);
    void RebuildPreview(ZynSystemObject& copy);

    Ui_ZynGroundStackedLSObjectSettings* ui = nullptr;
    Array* currentArray = nullptr;
    int nextElementId = 1;
    QString selectedLayerName;
    QString systemName;
    QString layerName;
    bool isUpdating = false;
    QPointer<ZynModelSpaceView> previewView; // not owned
    ZynSystemObject* previewObject = nullptr;
    bool toeTabPending = false;
};
