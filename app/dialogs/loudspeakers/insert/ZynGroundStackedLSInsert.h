// The "Groundstacked Loudspeaker System" page of the loudspeaker insert
// dialog: a stack of elements standing on the floor, from a ground-stack
// frame or a subwoofer at the bottom upwards, its reference point, position
// and rotation, and a live preview of the stack in the dialog's insert
// preview view. The element table (bottom element in the bottom row) is the
// mixin's element model. GUI thread only.
#pragma once

#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"
#include "dialogs/loudspeakers/insert/ZynInsertRigging.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertBase.h"
#include "model/scene/ZynObjectPropertiesMapper.h"

#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <string>
#include <vector>

class QEvent;
class QTableView;
class ZynGroundLoudSpeakerArray;
class ZynLoudSpeakerElement;
class ZynModelSpaceView;
class ZynSystemLoudSpeakerArray;
class ZynRigConstraints;
class ZynSystemObject;
class Ui_ZynGroundStackedLSInsert;

class ZynGroundStackedLSInsert : public ZynLSInsertBase, public ZynLSArraySettings
{
    Q_OBJECT

public:
    // Results of the page's latest rigging calculation: one set for the
    // class, shared by its preview, insert, apply and report operations.
    static ZynInsertRiggingStatus& GetRiggingStatus();
    // Tests only: the inserted flag cleared, the results and the saved splay
    // angles emptied.
    static void ResetStateForTesting();

    explicit ZynGroundStackedLSInsert(QWidget* parent);
    ~ZynGroundStackedLSInsert() override;

    // ZynLSInsertBase
    QWidget* GetInsertWidget() override;
    // Values already in the display distance unit; the fields' change
    // signals run.
    void SetReferencePosition(double x, double y, double z) override;
    // The position fields in metres inside the model-view axis limits (bounds
    // included).
    bool IsInsideAxisLimits() override;
    void SetPreviewLayer() override;
    // The default stack of six elements; nothing without an active project.
    void LoadDefaults() override;
    void RemovePreviewObject() override;
    void DeletePreviewObject() override;
    QString GetDefaultSystemName() override;
    void ShowPreview() override;
    void RefreshModelList() override;
    void UpdateRiggingStatus() override;
    void RecalculateArray() override;
    void ResetPreviewCamera() override;
    ZynSystemLoudSpeakerArray* GetInsertedSystem() const override;

    // The table operations take the mixin's rename maps; the dialog reaches
    // them through ZynLSInsertBase's forwarding virtuals.
    using ZynLSArraySettings::UpdateOutputChannelOptions;
    using ZynLSArraySettings::UpdateProcessorOptions;

    // ZynLSArraySettings
    QTableView* GetElementTable() override;

    // The bottom model becomes the first ground-stack product unless the list
    // holds it; its options become the list, then the model change runs.
    void RefreshBaseModelOptions();
    // Moves the preview's anchor to the chosen reference point (the stack
    // stays) and shows the anchor's position without reactions.
    void UpdateReferencePointUI();
    // Numbers the loudspeaker rows from the bottom up and locks accessory rows.
    void UpdateRowLocks();
    // The model column as wide as its models need, the processor and output
    // columns as their choices need (ZynChooserColumns).
    void FitColumns();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void groundLoudspeakerInserted(QString, QString, bool, ZYN_INVENTORY_TYPE);
    void updateLStransform(QString);
    void GroundStackedLSCancel();
    void LoudspeakerUpdatedFromObjSettingsGS(ZynSystemLoudSpeakerArray*);
    void UpdateApplySettingsGS();
    void ModelsChangedUpdateGS(ZynSystemLoudSpeakerArray*);
    void ElectricalConsumptionValueChangedGS(int);
    void LoudSpeakerNameChanged(QString);
    void LoudspeakerLayerChanged(std::string);
    void GroundStackSpeakerNameChanged(QString, QString);

public slots:
    void onAccept() override;
    void onCancel() override;
    void onApply() override;
    void onRevert() override;
    void onRiggingReport() override;
    void on_insertElementGroundStackLS_clicked();
    void on_deleteElementGroundStackLS_clicked();
    void SetModels(const QModelIndex& index, const QVariant& value);
    void SetRotation();
    void on_centreLine_toggled(bool checked);
    void onIndividualCenterlineToggled();
    void onMultiAssignSplay(const QModelIndex& index);
    void onMultiAssignProcessor(const QModelIndex& index);
    void RigcalculatorSlot();
    void on_refresh_clicked();
    void on_frontRefPt_clicked(bool checked);
    void on_rearRefPt_clicked(bool checked);
    void onLeftViewClicked();
    void onRightViewClicked();
    // Turns the preview camera to `angle` degrees about the vertical axis.
    void setPreviewAngle(double angle);

private:
    // The project's ground-stacked preview system, read anew on every use.
    ZynSystemObject* PreviewSystem() const;
    // Reference-point slots: nothing when the preview already stands on `point`.
    void OnReferencePointClicked(bool checked, int point);
    // 11 (rear centre bottom) with the rear reference point, else 5.
    int AnchorPoint() const;
    // The position fields in metres.
    void FieldsInMetres(double position[3]) const;
    // Elements, model counts, position, rotation and centre line from the
    // page, and the currents of the latest status update, into `array`.
    void WriteArrayFromPage(ZynSystemLoudSpeakerArray& array);

    // Element table (the last row holds the bottom element).
    void RestoreSplayAngles();
    void RestoreReferencePosition();
    // Rows above `row` removed, one at a time from the top.
    void RemoveRowsAbove(int row);
    // The Splay options of `row`: the angles its model's table lists under
    // the model of the row below; none for the bottom row.
    void SetSplayOptionsFromBelow(int row, const ZynRigConstraints* constraints);
    // From the bottom row upwards, the first row at or above `cursor` whose
    // shown ID is `id`; -1 when none.
    int FindRowUpwards(int id, int cursor) const;

    // Insert, apply and revert.
    void ApplyOrAccept(bool accept);
    void InsertLoudspeakerSystem(bool stayOpen);
    // A changed name on a later apply: false when it was refused (the old
    // name shown again).
    bool AcceptInsertedName(const QString& name);
    void MoveLoudSpeakerTodifferentLayer();
    void ApplyToInsertedSystem();
    // The table rebuilt from `elements` (bottom first).
    void RestoreElementTable(int count, const std::vector<ZynLoudSpeakerElement>& elements);
    // Per row from the bottom up, the offered splays with their signs inverted.
    QList<QList<double>> NegatedSplayOptions() const;

    // The rigging status labels of the form.
    ZynInsertRiggingDisplay::Labels StatusLabels() const;

    int nextElementId = 1;
    Ui_ZynGroundStackedLSInsert* ui;
    ZynGroundLoudSpeakerArray* insertedArray = nullptr;
    ZynGroundLoudSpeakerArray* previewArray = nullptr;
    QPointer<ZynModelSpaceView> previewView;
    QString insertedSystemName;
    bool toeTabPending = false;
};
