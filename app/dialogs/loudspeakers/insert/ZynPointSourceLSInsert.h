// The "Point Source Array System" page of the loudspeaker insert dialog: an
// element table (top element first), reference point and loudspeaker,
// position, rotation, centre lines, rigging status and a 3D preview. Apply
// and OK insert the array into the active project as a point-source system
// (inventory kind 6) and afterwards change that system.
//
// Ownership: the page owns its preview array (the state the preview was built
// from); the project's point-source preview slot owns the preview object,
// which owns its own base array; the project's system object owns the
// inserted array, of which the page keeps a pointer only. GUI thread only.
#pragma once

#include "common/ZynCommonTypes.h"
#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"
#include "dialogs/loudspeakers/common/ZynPointSourceTableHost.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertBase.h"

#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>
#include <string>

class QTableView;
class Ui_ZynPointSourceLSInsert;
class ZynModelSpaceView;
class ZynPointSourceTableRules;
class ZynPointSourceLoudSpeakerArray;
class ZynSystemLoudSpeakerArray;
class ZynSystemObject;

class ZynPointSourceLSInsert : public ZynLSInsertBase, public ZynLSArraySettings
{
    Q_OBJECT

public:
    // Results of the latest rigging-status update (one record for the class),
    // stored into an array's anchor when the array is written.
    using RiggingSummary = ZynPointSourceRiggingSummary;
    static RiggingSummary s_riggingSummary;
    // Working splay list and maximum total splay of the class.
    static ZynPointSourceClassState s_tableState;

    // The system type text, also the name a system may not take.
    static const QString kSystemType;
    // The name of the preview system.
    static const QString kPreviewName;

    explicit ZynPointSourceLSInsert(QWidget* parent);
    ~ZynPointSourceLSInsert() override;

    // --- host operations -------------------------------------------------------
    QWidget* GetInsertWidget() override;
    // x, y, z in the display distance unit.
    void SetReferencePosition(double x, double y, double z) override;
    bool IsInsideAxisLimits() override;
    // Recolours the preview object with the host's layer.
    void SetPreviewLayer() override;
    // Two default rows; nothing without an active project.
    void LoadDefaults() override;
    QString GetDefaultSystemName() override;
    // The page switch's model refresh: RefreshFirstRowModels.
    void RefreshModelList() override;
    void ShowPreview() override;
    void ResetPreviewCamera() override;
    // Deletes the project's preview object (not the preview array).
    void RemovePreviewObject() override;
    // Frees the preview array and forgets the inserted one.
    void DeletePreviewObject() override;
    ZynSystemLoudSpeakerArray* GetInsertedSystem() const override;
    // Renames reach the element table whether called on the page or its base.
    using ZynLSArraySettings::UpdateOutputChannelOptions;
    using ZynLSArraySettings::UpdateProcessorOptions;

    // --- element table ---------------------------------------------------------
    QTableView* GetElementTable() override;
    // Row 0's model falls back to the first point-source product when the
    // product list no longer offers it; then the model change runs for row 0.
    void RefreshFirstRowModels();
    // The table rules shared with the object-settings panel; the operations
    // below forward to them.
    ZynPointSourceTableRules& GetTableRules() { return *m_rules; }
    // The reference row: the element of the chosen reference entry, or the
    // upper element of a chosen joint.
    int GetReferenceRow() const;
    // 0 / 14 on an element and 15 / 16 at a joint, front / rear reference point.
    int GetReferenceAnchorPoint() const;
    // A row below the reference row offers its splay values with the sign turned.
    void FlipSplayOptionsBelowReference(int row);
    // "1", "1.5", "2", ..., "N" for N rows; keeps the chosen entry, or moves
    // it to the last element when that entry is gone.
    void UpdateReferenceChoices();
    void UpdateReferenceSplayOptions();
    void RestoreSplayAngles();
    void KeepReferencePosition();
    void RevalidateElementChain();
    void ApplyReferencePoint();
    // Rigging status of the table and fields; the preview array follows the table.
    void UpdateRiggingStatus() override;
    void RecalculateArray() override;
    // Fills n rows from the array's elements and selects its reference entry.
    void LoadTableFromArray(int rowCount, const ZynPointSourceLoudSpeakerArray* source);

    // --- Apply and OK ------------------------------------------------------------
    // The first insertion; `keepOpen` is true for Apply, false for OK.
    void InsertLoudspeakerSystem(bool keepOpen);
    void ApplyToInsertedSystem();
    void MoveLoudSpeakerTodifferentLayer();

    ZynPointSourceLoudSpeakerArray* GetPreviewArray() const { return m_previewArray.get(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void onApply() override;
    void onAccept() override;
    void onRevert() override;
    void onCancel() override;

    // Table, reference and rigging slots.
    void SetModels(const QModelIndex& index, const QVariant& model);
    void SetRotation(const QModelIndex& index, const QVariant& angle);
    void RigcalculatorSlot();
    void onIndividualCenterlineToggled();
    void on_refresh_clicked();
    void on_frontRefPt_clicked(bool checked);
    void on_rearRefPt_clicked(bool checked);
    void on_referenceLS_activated(int index);
    void on_centreLine_toggled(bool checked);
    void on_insertElementpoitSourceArray_clicked();
    void on_deleteElementpoitSourceArray_clicked();

signals:
    void pointSourceInserted(QString name, QString guid, bool visible, ZYN_INVENTORY_TYPE type);
    void updateLStransform(QString name);
    void PointSourceLSCancel();
    void LoudspeakerUpdatedFromObjSettingsPS(ZynSystemLoudSpeakerArray* array);
    void UpdateApplySettingsPS();
    void ModelsChangedUpdatePS(ZynSystemLoudSpeakerArray* array);
    void ElectricalConsumptionValueChangedPS(int voltage);
    void LoudSpeakerNameChanged(QString name);
    void LoudspeakerLayerChanged(std::string layer);
    void PointSourceSpeakerNameChanged(QString guid, QString name);

private:
    // Apply (accept false) and OK (accept true).
    void ApplyOrAccept(bool accept);
    // The name check on the inserted system; true when the name may be used.
    bool AcceptInsertedName(const QString& name);
    // The reference position of the fields in metres.
    void GetFieldPosition(double position[3]) const;
    // A new array of the fields, the table's elements and the layer id.
    std::unique_ptr<ZynPointSourceLoudSpeakerArray> MakeArray(const QString& name, const double position[3],
        std::vector<ZynLoudSpeakerElement> elements, const QMap<QString, int>& modelCounts,
        const QString& layerId) const;
    // The splay options of every row with their sign turned.
    QList<QList<double>> NegatedSplayOptions() const;
    // The project's point-source preview object, or null.
    static ZynSystemObject* PreviewObject();
    void RenderPreview();

    class TableHost;

    std::unique_ptr<Ui_ZynPointSourceLSInsert> ui;
    std::unique_ptr<TableHost> m_tableHost;
    std::unique_ptr<ZynPointSourceTableRules> m_rules;
    ZynPointSourceLoudSpeakerArray* m_insertedArray = nullptr;
    std::unique_ptr<ZynPointSourceLoudSpeakerArray> m_previewArray;
    // The reference entry the preview was built on. The preview array's own
    // record follows every later reference choice (the table rules keep the
    // current choice there), so Revert takes the entry from here.
    QString m_previewReference;
    // The canvas manager's insert preview view; it deletes the view itself.
    QPointer<ZynModelSpaceView> m_previewView;
    bool m_backtabPending = false;
    QString m_appliedName;
};
