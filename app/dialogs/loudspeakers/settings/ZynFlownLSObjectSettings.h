// Object-settings panel of a flown loudspeaker array: bound to one placed
// system at a time by its name, it shows the system's placement, layer,
// notes, section plane, a preview copy and the rigging summary with the load
// status, and writes every edit into the system at once.
#pragma once

#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"
#include "model/rigging/ZynPullBackStatus.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <string>

class QLayout;
class QTableView;
class ZynModelSpaceView;
class Ui_ZynFlownLSObjectSettings;
class ZynFlownLoudSpeakerArray;
class ZynSystemLoudSpeakerArray;
class ZynProject;
class ZynSystemObject;
struct ZynArrayPanelFrame;
struct ZynInsertRiggingStatus;

class ZynFlownLSObjectSettings : public QMainWindow, public ZynLSArraySettings
{
    Q_OBJECT
    friend struct ZynArrayPanelFrame;
    friend struct ZynArrayPanelPlacement;
    friend struct ZynArrayElementTable;

public:
    using Array = ZynFlownLoudSpeakerArray;
    static constexpr int kInventoryKind = 1;
    static constexpr int kSystemKind = 0; // calculator and current-system kind
    // Reference points (anchor point codes) and the z edit's bracket.
    static constexpr int kFrontPoint = 0;
    static constexpr int kRearPoint = 14;
    static constexpr bool kZBeginsFirst = true;
    static constexpr bool kFlownTable = true;

    explicit ZynFlownLSObjectSettings(QWidget* parent = nullptr);
    ~ZynFlownLSObjectSettings() override;

    QTableView* GetElementTable() override;

    void updateObjectSettings(const QString& systemName);
    void ClearCurrentObject();
    void UpdateLSModel(bool rebuild, bool reorient);
    void RefreshAfterUndo();
    void updateLayersList();
    void ApplyProjectMode(int mode);
    void UpdatePreview();
    void ResetPreviewCamera();
    void ClearPreview();
    void UpdateRiggingStatus();
    // The anchor moves to the checked reference point; the system stays.
    void ApplyReferencePoint();
    void RiggingReport(bool calculateOnly);

    // Element table: fill from the bound array, numbering and row locks,
    // splay angles snapped to their options, write-back into the array.
    void FillElementTable(const std::vector<ZynLoudSpeakerElement>& elements);
    void UpdateArrayFromTable();
    void UpdateRowLocks();
    void SnapSplayAngles();
    // The processor of a row chosen (ignored while the panel is hidden).
    void populateOutputChannels(const QModelIndex& index, const QVariant& processor) override;
    void setModelForPreview();
    void ApplyAutoSplayAngles(ZynSystemLoudSpeakerArray* array);

    Array* GetCurrentArray() const { return currentArray; }
    QString GetSystemName() const { return systemName; }
    ZynSystemObject* GetPreviewObject() const { return previewObject; }
    const ZynPullBackStatus& GetPullBackStatus() const { return pullBackStatus; }
    Ui_ZynFlownLSObjectSettings* GetForm() const { return ui; }
    // The rigging results of the last status update of any flown panel.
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
    void on_insertElementFlownLSOS_clicked();
    void on_deleteElementFlownLSOS_clicked();
    void onExpressSettingsChanged(
        ZynSystemLoudSpeakerArray* array, bool splayUpdated, bool settingsChanged = true);
    // Does nothing when `oldName` is given and is not the bound system's name.
    void lsRename(const QString& newName, const QString& oldName = QString());
    void HideUIWithLayer(const QString& layerName);
    void RigcalculatorSlot();
    void onLeftViewClicked();
    void onRightViewClicked();
    void setPreviewAngle(double angle);
    void onNotesEdited();
    void onSectionPlaneUpdated(bool enabled);
    void MoveLoudSpeakerTodifferentLayer(int index);
    void updatePullBackVisibility();
    void on_factorOfSafetyCombo_currentIndexChanged(int index);
    void on_pickPointCombo_currentIndexChanged(int index);

signals:
    void FlownSpeakerSettingsChanged(bool changed = true);
    void flownPropertiesChanged(QString id, bool before);
    void flownNameChanged(QString id, QString name);
    void loudspeakerUpdatedFromObjSettings(ZynFlownLoudSpeakerArray* array);
    void ModelChanged(ZynSystemLoudSpeakerArray* array, double cogX, double cogY, double cogZ);
    void ObjectLayerChanged(std::string layerName);
    void enableToolsForOS(bool enable = false);
    void electricalConsumptionValueChanged(int voltageIndex);
    void SpeakerProcessorChannelChange();
    void speakerCountUpdated(ZynSystemLoudSpeakerArray* array, double first, double second);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Differences from the other panels, used by ZynArrayPanelFrame.
    static constexpr bool kPreviewNeedsProject = false;
    static constexpr bool kApplyBaseMarkers = true;
    static QString TypeName();
    QLayout* PreviewColumn() const;
    QWidget* HeaderWidget() const;
    void PreviewViewTaken();
    void BeforeBinding();
    void ShowBlockedFields(const Array& array);
    void ShowUnblockedFields(const Array& array);
    void FillTable();
    void AfterBinding(ZynProject& project);
    void RefreshTable(const Array& array);
    void EmitSettingsChanged();
    void EmitPropertiesChanged(const QString& id, bool before);
    void EmitRenamed(const QString& id, const QString& name);
    int MarkerAnchorPoint() const;
    void RebuildSystem(ZynSystemObject& system);
    void RebuildPreview(ZynSystemObject& copy);

    Ui_ZynFlownLSObjectSettings* ui = nullptr;
    int nextElementId = 1;
    Array* currentArray = nullptr;
    QString layerName;
    QString selectedLayerName;
    QString systemName;
    bool isUpdating = false;
    QString previewModelName;
    QPointer<ZynModelSpaceView> previewView; // not owned
    ZynSystemObject* previewObject = nullptr;
    bool toeTabPending = false;
    ZynPullBackStatus pullBackStatus;
};
