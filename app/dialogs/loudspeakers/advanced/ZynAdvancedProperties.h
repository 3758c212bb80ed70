// The advanced properties panel of one geometry object: a preview of a copy
// of the object, its name, layer, position, rotation and dimensions (edited
// live within the model-space limits and recorded as Transform actions), and
// the table of its faces with their prediction, offset, through and
// reflective flags (ZynAdvancedPropertiesFaces.cpp). The copy lives only in
// the shared object-settings preview view and never enters the project.
#pragma once

#include "panels/ZynIAdvancedProperties.h"

#include <QList>
#include <QMainWindow>
#include <QModelIndex>
#include <QPointer>
#include <QString>

#include <vtkSmartPointer.h>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class ZynAdvancedProperties;
class ZynAdvancedPropertiesSwitch;
} // namespace Ui

class QCheckBox;
class QLineEdit;
class ZynActor;
class ZynDoubleSpinBox;
class ZynModelSpaceView;
class ZynObject;
class ZynPrimitiveProperties;
class ZynProject;
class ZynPropertiesTab;
class vtkProp;
class vtkRenderer;

class ZynAdvancedProperties : public QMainWindow, public ZynIAdvancedProperties
{
    Q_OBJECT
public:
    explicit ZynAdvancedProperties(QWidget* parent = nullptr);
    ~ZynAdvancedProperties() override;

    // --- set-up by the main window ------------------------------------------------
    void SetPropertiesTab(ZynPropertiesTab* tab) { m_propertiesTab = tab; }
    ZynPropertiesTab* GetPropertiesTab() const { return m_propertiesTab; }
    // While set, showing an object leaves the central widget hidden.
    void SetKeepFormHidden(bool keep) { m_keepFormHidden = keep; }

    // --- showing an object ---------------------------------------------------------
    ZynObject* GetCurrentObject() const override { return Shown(); }
    // Shows the object (a copy in the preview, fields, faces, layer); null or a
    // loudspeaker system hides the panel and deletes the copy.
    void LoadPrimitive(ZynObject* object) override;
    // Forgets the shown object, deletes the copy and refills the layer list.
    void Reset() override;
    void ShowPreviewActors() override;
    void RemovePreviewActors(bool deleteCopy) override;
    void RenderPreview() override;
    // Hides both face headers, the face area and the four dimension rows;
    // with true also the central widget.
    void ResetDimensionFields(bool hideForm);
    void ResetPreviewCamera();
    // Fills position, rotation and dimensions from a record (metres, degrees).
    void UpdatePositionAndDimensions(const ZynPrimitiveProperties* properties);
    // "Position (unit)" and "Dimension (unit)" in the current distance unit.
    void UpdateUnitLabels();
    QString GetObjectName() const;
    // When the name field shows the old name it shows the new one.
    void OnObjectRenamed(const QString& oldName, const QString& newName);
    void RenameShownObject(const QString& oldName, const QString& newName)
    {
        OnObjectRenamed(oldName, newName);
    }
    QString GetShownName() const { return GetObjectName(); }

    // --- layers --------------------------------------------------------------------
    void OnLayerAdded(const QString& name);
    // Before a layer goes: the shown object is forgotten when it lies on that
    // layer; the layer's item leaves the combo without moving the object.
    void OnLayerWillBeRemoved(const QString& name);
    void OnLayerRenamed();

    // --- faces (ZynAdvancedPropertiesFaces.cpp) -------------------------------------
    // True when the shown object has that GUID (or is that object).
    bool IsShowingObject(const QString& id) const;
    bool IsShowingObject(const ZynObject* object) const { return object && object == Shown(); }
    // Kind 1 prediction, 2 through, other reflective: the partial states differ.
    bool HasMixedPartialStates(int kind) const;
    bool HasMixedFaceStates(int kind) const { return HasMixedPartialStates(kind); }
    // Applies a state to every face of the shown object (1 prediction, 2 through).
    void ToggleCheckbox(int kind, Qt::CheckState state);
    // The copy and the face boxes take the object's face states.
    void SyncPreviewFaces();

    // --- free-draw point table (filled by its own operations later) ------------------
    void SetFreeDrawPoints(const QList<double>& points) { Q_UNUSED(points) }
    void UpdateMultiLevelPoints(const QList<double>& points) { Q_UNUSED(points) }
    void insertElementGeometry() override { }
    void deleteElementGeometry() override { }
    void selectFreeDrawTableRow(int) override { }
    void SetCurrentFreeDrawRow(const QModelIndex&) override { }
    void updateFreeDrawPointValue(double, int, int) override { }
    void ValidateFreeDrawPoints() override { }

    // --- read-out for tests ----------------------------------------------------------
    ZynObject* GetPreviewCopy() const { return m_copy.get(); }
    ZynModelSpaceView* GetPreviewView() const;
    ZynActor* GetHoverHighlight() const;
    double GetZMinimum() const { return m_zMinimum; }
    double GetZMaximum() const { return m_zMaximum; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void onXPosValueChanged(double value);
    void onYPosValueChanged(double value);
    void onZPosValueChanged(double value);
    void onRollValueChanged(double value);
    void onTiltValueChanged(double value);
    void onToeValueChanged(double value);
    void onDimensionSpinbox1ValueChanged(double value);
    void onDimensionSpinbox2ValueChanged(double value);
    void onDimensionSpinbox3ValueChanged(double value);
    void onDimensionSpinbox4ValueChanged(double value);
    void onObjectNameEditingFinished();
    void layerSelection(const QString& name);

    void PredCheckBoxChanged(int state);
    void OffsetChanged(double value);
    void ThroughCheckBoxChanged(int state);
    void ReflectiveCheckBoxChanged(int state);
    void UpdateMasterCheckbox(int kind = 1);
    void UpdateCheckbox();
    void onFaceRenamingFinished();
    // Offset bounds of listening surfaces, in metres (project settings).
    void ZaxisLimitValueChanged(double zMaximum, double zMinimum);

    // Bound by name by both forms, so each change arrives twice.
    void on_masterPredictionCheckBox_stateChanged(int state);
    void on_masterThroughCheckBox_stateChanged(int state);
    void on_masterOffsetSpinBox_valueChanged(double value);
    void on_freeDrawGeometryTable_clicked(const QModelIndex& index) { Q_UNUSED(index) }

signals:
    void nameChanged(QString newName, QString oldName);
    void AdvancedPropertiesChanged();
    void ThroughStateChanged();
    void ClearPrediction(bool clearMap = true);
    void UpdateGeometryStateInInventory(
        QString id, int column, Qt::CheckState state, bool faceChange = false, bool clearResults = true);
    void ObjectLayerChanged(std::string layer);
    void enableToolsForOS(bool enable = false);
    void updateMLVApoints(ZynObject* object, std::vector<double> levels);

private:
    // The shown object while the active project still holds it, else null.
    ZynObject* Shown() const;

    // Construction steps after both forms are applied.
    void AdoptSwitchBlocks();
    void ConnectFields();
    void TakePreviewView();

    // Showing.
    void BuildPreviewCopy(ZynObject* object, ZynProject* project);
    void ShowPrimitivePage(int type);
    void ShowMultiLevelPage();
    void FixPositionBlockHeights();
    void SetSectionPlaneLocks(bool sectionPlane);
    void LoadCopyFaces();
    void CopyDimensionsToPreview();
    void ForgetShownObject();
    // The copy rebuilt on its record: moved, shape and display data, faces.
    void RefreshCopyGeometry(int moves = 1);
    vtkRenderer* PreviewRenderer() const;
    void AddToPreview(vtkProp* prop);
    void RemoveFromPreview(vtkProp* prop);
    // The copy's face actors, and with withMainActor its own actor, out of the preview.
    void RemoveCopyFromPreview(bool withMainActor);

    // Fields.
    void BlockFieldSignals(bool block);
    void WriteDimensionsToRecord(ZynPrimitiveProperties& record) const;
    void MirrorFieldsIntoTab();
    void ApplyPropertyEdits();
    void ApplyPropertyEditsUnguarded();
    void FillLayerCombo(ZynProject* project);
    void ShowHoverHighlight(int row);
    void DropHoverHighlight();
    bool HandleTabKey(QObject* watched, bool press);

    // Faces.
    void FillFaceTable();
    void AddFaceRow(int face, bool sectionPlane);
    // Saves the face states of the shown object for the next undo record.
    void SavePreviousStates();
    // Records the change of the object whose states were saved last, once,
    // while the project still holds it; nothing when none were saved.
    void RecordFaceChange();
    // True when the panel no longer shows `object` with `copy`: a face change
    // reached the main window, which reloaded the panel meanwhile.
    bool Reloaded(const ZynObject* object, const ZynObject* copy) const
    {
        return m_copy.get() != copy || m_object != object;
    }
    void UpdateMasterOffset(ZynObject* object, double offset);
    void CheckListeningSurfaceLimits();
    void ClearObjectPressureMaps();
    bool TakeMasterToggleTurn();
    void ApplyMasterToggle(bool through, int state);
    void ToggleFaces(int kind, Qt::CheckState state);
    void SetOffsetBox(int face, double metres);
    int SenderRow(const char* property) const;

    int m_faceCount = 0;
    std::unique_ptr<Ui::ZynAdvancedProperties> ui;
    std::unique_ptr<Ui::ZynAdvancedPropertiesSwitch> m_switchUi;
    // Both master boxes share it: 1 waits for the first delivery of a change, 2 for the second.
    int m_masterToggleCounter = 1;
    ZynPropertiesTab* m_propertiesTab = nullptr;
    bool m_bulkToggle = false;
    QPointer<ZynModelSpaceView> m_previewView;
    // The shown object (owned by the project) and its GUID, by which Shown()
    // makes sure the project still holds it.
    ZynObject* m_object = nullptr;
    QString m_objectId;
    std::unique_ptr<ZynObject> m_copy;
    vtkSmartPointer<ZynActor> m_highlight;
    QList<QCheckBox*> m_predictionBoxes;
    QList<QCheckBox*> m_throughBoxes;
    QList<QCheckBox*> m_reflectiveBoxes;
    QList<ZynDoubleSpinBox*> m_offsetBoxes;
    // Hidden parent of the reflective boxes, which have no cell of their own.
    QWidget* m_reflectiveHolder = nullptr;
    bool m_positionWrap = false;
    bool m_nameWrap = false;
    QList<int> m_previousPrediction;
    QList<int> m_previousThrough;
    QList<double> m_previousOffsets;
    // GUID of the object the previous states belong to; empty once recorded.
    QString m_savedStatesOf;
    double m_zMinimum = -50.0;
    double m_zMaximum = 150.0;
    bool m_keepFormHidden = false;
    int m_currentPointRow = -1;
    bool m_pointEditGuard = false;
};
