// The flown page of the loudspeaker insert dialog: a rigging grid on top and
// the loudspeakers below it with splay angles, centre lines and processor
// outputs, the reference point and position, roll, tilt and pan, and the
// safety standard and pick-up points of the rigging. The element table is
// the mixin's model, edited through persistent delegate editors. GUI thread
// only.
#pragma once

#include "common/ZynCommonTypes.h"
#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"
#include "dialogs/loudspeakers/insert/ZynInsertRigging.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertBase.h"
#include "model/rigging/ZynPullBackStatus.h"

#include <QModelIndex>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <string>
#include <vector>

class QTableView;
class Ui_ZynFlownLSInsert;
class ZynFlownLoudSpeakerArray;
class ZynModelSpaceView;
class ZynSystemObject;
class ZynSystemLoudSpeakerArray;

class ZynFlownLSInsert : public ZynLSInsertBase, public ZynLSArraySettings
{
    Q_OBJECT

public:
    explicit ZynFlownLSInsert(QWidget* host);
    ~ZynFlownLSInsert() override;

    // The names of both bases resolve to the page operations the host calls.
    using ZynLSInsertBase::UpdateOutputChannelOptions;
    using ZynLSInsertBase::UpdateProcessorOptions;

    QWidget* GetInsertWidget() override;
    // x, y, z already in the current distance unit.
    void SetReferencePosition(double x, double y, double z) override;
    bool IsInsideAxisLimits() override;
    void SetPreviewLayer() override;
    QTableView* GetElementTable() override;

    // The default system: a grid and twelve loudspeakers.
    void LoadDefaults() override;
    // Fixes the two rigging combos for an application mode (0, 1 or 2).
    void ApplyProjectMode(int mode) override;
    QString GetDefaultSystemName() override;
    // Row 0 keeps its grid when the mode still lists it.
    void RefreshGridOptions();
    void RefreshModelList() override { RefreshGridOptions(); }

    // `models` without "NYST-TAMSIN" unless the active project is in the
    // development mode.
    static QStringList FilterModelList(QStringList models);
    int CountWxtElements() const;
    // Writes the splay values stored by SetModels back, each replaced by the
    // nearest allowed angle when its row no longer offers it.
    void RestoreSplayAngles();
    // Moves the preview system's anchor to the chosen reference point and
    // shows its position.
    void UpdateReferencePointUI();

    // The form, for the host's page area and for tests.
    Ui_ZynFlownLSInsert* form() const { return ui; }
    int ElementCounter() const { return m_elementCounter; }

    // Splay values of every row, in row order, as SetModels stores them
    // before a model change.
    void StoreSplayAngles();

    // Preview (ZynFlownLSInsertPreview.cpp): builds the preview system the
    // first time, later only docks the view and re-adds its actors.
    void ShowPreview() override;
    void ResetPreviewCamera() override;
    void RemovePreviewObject() override;
    void DeletePreviewObject() override;
    // The page's own record of the previewed array; null before a preview.
    const ZynFlownLoudSpeakerArray* PreviewArray() const { return m_previewArray.get(); }

    // Rigging status and report (ZynFlownLSInsertRigging.cpp).
    void UpdateRiggingStatus() override;
    const ZynInsertRiggingStatus& RiggingStatus() const { return m_riggingStatus; }
    const ZynPullBackStatus& PullBackStatus() const { return m_pullBackStatus; }

    // Table editing (ZynFlownLSInsertTable.cpp): numbers the rows from the
    // top and locks accessory rows, up to the first model without rigging
    // data; carries the table into the preview and the status.
    void UpdateRowLocks();
    void RecalculateArray() override;

    // Apply, OK, Revert and Cancel (ZynFlownLSInsertApply.cpp). The first
    // Apply or OK inserts the composed array (`keepOpen` false closes the
    // dialog on success); later ones write the page into that array.
    void InsertLoudspeakerSystem(bool keepOpen);
    void ApplyToInsertedSystem();
    // Rows from `elements`, each with the choices its upper neighbour
    // allows, up to the first model without rigging data.
    void FillElementTable(int count, const std::vector<ZynLoudSpeakerElement>& elements);
    // The array of the last insertion (the project owns it), or null.
    ZynFlownLoudSpeakerArray* InsertedArray() const { return m_insertedArray; }
    ZynSystemLoudSpeakerArray* GetInsertedSystem() const override;

public slots:
    void onAccept() override;
    void onCancel() override;
    void onRiggingReport() override;
    void onApply() override;
    void onRevert() override;
    void on_insertElementFlownLS_clicked();
    void on_deleteElementFlownLS_clicked();
    void on_pickUpPointscomboBox_currentIndexChanged(int index);
    void on_refPointscomboBox_currentIndexChanged(int index);
    void SetRotation();
    void SetModelForPreview();
    void SetModels(const QModelIndex& index, const QVariant& value);
    void SetLayers(int index);
    void MoveLoudSpeakerTodifferentLayer();
    void on_centreLine_toggled(bool checked);
    void on_refresh_clicked();
    void on_frontRefPt_clicked(bool checked);
    void on_rearRefPt_clicked(bool checked);
    void RigcalculatorSlot();
    void onIndividualCenterlineToggled(const QModelIndex& index, bool checked);
    void updatePullBackVisibility();
    void onMultiAssignSplay(const QModelIndex& index);
    void onMultiAssignProcessor(const QModelIndex& index);
    void onLeftViewClicked();
    void onRightViewClicked();
    void setPreviewAngle(double angle);

signals:
    void FlownLoudspeakerInserted(QString, QString, bool, ZYN_INVENTORY_TYPE);
    void updateLStransform(QString);
    void loudspeakerUpdatedFromObjSettings(ZynFlownLoudSpeakerArray*);
    void UpdateApplySettings();
    void modelsChangedUpdate(ZynSystemLoudSpeakerArray*);
    void ElectricalConsumptionValueChanged(int);
    void LoudspeakerLayerChanged(std::string);
    void flownSpeakerNameChanged(QString, QString);
    void FlownLSCancel();
    // Declared for the host's signal table; the page does not emit them.
    void speakerCountUpdated(ZynSystemLoudSpeakerArray*, double, double);
    void ObjectLayerChanged(std::string);
    void UpdateLSName(QString);
    void DelayCheckBoxClicked(bool, double, QString, QString, QString, QString);
    void modelsChangedUpdateCal(QString, QString);
    void individualLoudspeakerApply(QString, QString);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The active project's application mode; -1 without a project.
    static int ActiveMode();
    void CreateDelegates();
    // Front (0) or rear (14) reference point, as the preview system uses it.
    void ReferencePointClicked(bool checked, int anchorPoint);
    // The project's flown preview system, or null.
    static ZynSystemObject* PreviewSystem();
    int AnchorPoint() const;
    // The reference position fields in metres.
    void ReferenceMetres(double position[3]) const;
    // The report, or with `calculateOnly` its silent pull-back pass.
    void RunRiggingReport(bool calculateOnly);
    ZynInsertRiggingDisplay::Labels StatusLabels() const;
    // Model, splay options (from the row above) and offered models of a row.
    QVariantList DerivedSplayOptions(int row) const;
    QStringList DerivedModelOptions(int row) const;
    void SetSplayOptions(int row);
    void TrimWxtRows();
    void RemoveRowsBelow(int row);
    // The row at or after `from` whose shown ID is `id`; -1 when none.
    int FindRowById(int id, int from) const;
    // Per row the Splay choices, each negated, as the project places them.
    QList<QList<double>> NegatedSplayOptions() const;
    void ApplyOrAccept(bool accept);
    // After a re-apply: the inserted system moves to the typed position when
    // it differs from the anchor as the fields show it.
    void MoveToTypedPosition(ZynSystemObject& system);

    Ui_ZynFlownLSInsert* ui;
    int m_elementCounter = 1;
    ZynFlownLoudSpeakerArray* m_insertedArray = nullptr;
    std::unique_ptr<ZynFlownLoudSpeakerArray> m_previewArray;
    QPointer<ZynModelSpaceView> m_previewView;
    QString m_insertedName;
    bool m_riggingBusy = false;
    ZynPullBackStatus m_pullBackStatus;
    ZynInsertRiggingStatus m_riggingStatus;
    // Set while UpdateRiggingStatus runs the report without a file.
    bool m_tabWrap = false;
    QList<double> m_storedSplayAngles;
};
