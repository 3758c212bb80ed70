// The "Groundstacked Loudspeaker System" page of the loudspeaker insert
// dialog: a stack of elements standing on the floor, from a ground-stack
// frame or a subwoofer at the bottom upwards, its reference point, position
// and rotation, and a live preview of the stack in the dialog's insert
// preview view. The element table (bottom element in the bottom row) is the
// mixin's element model. GUI thread only.
#pragma once

#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertBase.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/systems/ZynRiggingResults.h"

#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <string>

class QEvent;
class QTableView;
class ZynGroundLoudSpeakerArray;
class ZynModelSpaceView;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;
class Ui_ZynGroundStackedLSInsert;

class ZynGroundStackedLSInsert : public ZynLSInsertBase, public ZynLSArraySettings
{
    Q_OBJECT

public:
    // Results of the page's latest rigging calculation: one set for the
    // class, shared by its preview, insert, apply and report operations.
    struct RiggingStatus
    {
        ZynRiggingResults calculation; // weight, extents and per-element lists
        double cogX = 0.0; // m
        double cogY = 0.0;
        double cogZ = 0.0;
        double rearRiggingLoad = 0.0; // kg
        double frontRiggingLoad = 0.0;
        double current100V = 0.0; // A
        double current115V = 0.0;
        double current230V = 0.0;
    };
    static RiggingStatus& GetRiggingStatus();
    // Tests only: every result back to zero and empty.
    static void ResetRiggingStatusForTesting();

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

    int nextElementId = 1;
    Ui_ZynGroundStackedLSInsert* ui;
    ZynGroundLoudSpeakerArray* insertedArray = nullptr;
    ZynGroundLoudSpeakerArray* previewArray = nullptr;
    QPointer<ZynModelSpaceView> previewView;
    QString insertedSystemName;
    bool toeTabPending = false;
};
