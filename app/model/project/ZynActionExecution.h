// Per-project recorder and executor of undo actions: owns the history, turns
// edits of the model into actions whose operands are object or layer states,
// and replays them in the undo and redo directions on the owning project.
// GUI thread only.
#pragma once

#include "model/project/ZynAction.h"
#include "model/project/ZynActionHistory.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class ZynActionServices;
class ZynLayer;
class ZynObject;
class ZynObjectAssembly;
class ZynPrimitiveProperties;
class ZynProject;
class ZynSystemObject;
class vtkTransform;

class ZynActionExecution
{
public:
    using ObjectOperands = ZynAction::ObjectOperands;
    using LayerOperands = ZynAction::LayerOperands;

    ZynActionExecution();
    virtual ~ZynActionExecution();

    ZynActionExecution(const ZynActionExecution&) = delete;
    ZynActionExecution& operator=(const ZynActionExecution&) = delete;

    void SetProject(ZynProject* project);
    ZynProject* GetProject() const { return m_project; }
    bool IsRecording() const { return m_recording; }
    void SetRecording(bool recording) { m_recording = recording; }
    ZynActionHistory& GetHistory() { return m_history; }
    // The project and scene operations the replay uses; the project's own
    // unless replaced (tests). Null keeps the current ones.
    void SetServices(std::unique_ptr<ZynActionServices> services);
    ZynActionServices* GetServices() const { return m_services.get(); }

    // --- recording -------------------------------------------------------------
    // Hands the action to the history (the project is marked modified) while
    // recording, else deletes it with its operands. Takes the operands.
    virtual void RecordAction(int type, const ObjectOperands& operands);
    // Appends the operand of the object to `operands`; a group first appends
    // its members' operands (unless `membersByIdOnly`), its own comes last.
    // Nothing for null.
    virtual void CreateOperandFromObject(
        ZynObject* object, std::vector<ZynObjectPropertiesRecord*>& operands, bool membersByIdOnly);
    // The loudspeaker-system part of an operand: a copy of the array record
    // anchored where the system is, element lists and splay angles.
    void FillSystemOperand(ZynSystemObject* system, ZynObjectPropertiesRecord* record);
    // The group's saved face states from `first` on as the record's face states.
    static void TakeSavedFaceStates(
        const ZynObjectAssembly& group, int first, ZynObjectPropertiesRecord& record);
    // Transform action for the object of `objectId` with its placement before
    // the edit; nothing for an unknown id.
    // With `previous` (the properties before the edit) the operand also holds
    // the rotations and sizes before it, and the replay swaps them too.
    void RecordTransform(const QString& objectId, vtkTransform* previousTransform,
        const ZynPrimitiveProperties* previous = nullptr);
    // Drops the actions that name the layer or objects of it: the layer was
    // removed, so they could never run again.
    void DropActionsOfLayer(const QString& layerId);
    // Prediction-surface action with the object's current face states and
    // the per-face states before the change (previous reflective states are
    // accepted and not kept).
    void RecordPredictionSurfaceChange(ZynObject* object, const QList<int>& previousPrediction,
        const QList<int>& previousThrough, const QList<int>& previousReflective,
        const QList<double>& previousOffsets);
    void RecordObjectLayerChange(
        ZynObject* object, const QString& previousLayerId, const QString& newLayerId);
    // Kind 2: layer lock action, kind 3: layer visibility action; called by
    // the layer manager after it applied the toggle.
    void RecordLayerAction(
        ZynLayer* layer, int kind, bool dxfSubLayer, bool skpSubLayer, const std::string& subLayerName);
    // Modifier action: the results' operands first, then the sources' (the
    // given ones without DXF and SketchUp drawings, else the picked objects
    // unless the first result is an offset copy).
    void RecordModifierAction(
        const QList<ZynObject*>& results, bool sourcesGiven, const QList<ZynObject*>& sources);

    // --- replay ----------------------------------------------------------------
    // Undoes (0) or redoes (1) the newest action of that list; true when it
    // ran (the project is then modified). False for a null direction.
    bool PerfromLastOperation(const int* direction);
    // Deletes the actions of both lists.
    void ClearHistory();

    virtual bool CreateObjectsFromOperandList(const ObjectOperands& operands);
    virtual bool DeleteObjectsFromOperandList(const ObjectOperands& operands);
    virtual bool UndoPastedObjectsFromList(const ObjectOperands& operands);
    // No size is kept between actions: both report success.
    virtual bool UpdateLastSizeFromObjects(const ObjectOperands& operands);
    virtual bool UpdateLastSizeFromOperands(const ObjectOperands& operands);
    // Swaps each object's transform and rotations with the operand's, so one
    // call serves both directions. Fails, changing nothing, when the layer of
    // any operand is missing, locked or hidden.
    virtual bool ApplyTransformFromOperandList(const ObjectOperands& operands);
    virtual bool ApplyPredictionSurfaceFromOperandList(const ObjectOperands& operands, bool undo);
    virtual bool ChangeObjectLayerFromOperandList(const ObjectOperands& operands, bool undo);
    virtual bool ApplyLayerStatesFromOperandList(const LayerOperands& operands, bool lockSelector);
    // The first `resultCount` operands are the modifier's results, the rest its sources.
    virtual bool CreateModifiedObjectsFromOperandList(const ObjectOperands& operands, int resultCount);
    virtual bool DeleteModifiedObjectsFromOperandList(const ObjectOperands& operands, int resultCount);

private:
    // Layer of a GUID that exists, is unlocked and is visible; else null.
    ZynLayer* UsableLayer(const QString& layerId) const;
    // Drops the prediction results that the object's change makes stale.
    void InvalidateResults(ZynObject* object);
    // Undo of an unfinished free drawing: true when the drawing was reset
    // from the operand instead of being deleted.
    bool RollBackFreeDraw(ZynObjectPropertiesRecord* operand, ZynObject* object);
    // Re-creates one operand; extrusions need their stored profile.
    bool CreateFromOperand(ZynObjectPropertiesRecord* operand);
    // Takes the objects out of the views and deletes them without recording.
    bool DeleteByIds(const QStringList& ids);
    // Deletes, without recording, the objects a failed step had built.
    void TakeBackCreated(const QStringList& ids);
    // Objects re-created from their records go back to where they were
    // listed (undo of a delete or an ungroup), not to the end.
    void RestoreInsertionOrder(const ObjectOperands& operands);
    // The members of a group broken up by undoing its grouping go back to
    // where they were listed before it.
    void RestoreMemberOrder(const ZynObjectPropertiesRecord& group);
    // A record with layer GUID, type, name and GUID of the object.
    ZynObjectPropertiesRecord* NewOperand(ZynObject* object) const;
    void AddOrDelete(ZynAction* action);

    ZynActionHistory m_history;
    ZynProject* m_project = nullptr;
    bool m_recording = true;
    std::unique_ptr<ZynActionServices> m_services;
    // Set when a replay asks for the history to be cleared: the running
    // action belongs to it, so the history is cleared once the replay returned.
    bool m_clearRequested = false;
};

// Switches recording off for its lifetime and restores the execution's
// previous flag afterwards; nested blockers unwind in reverse order.
class ZynActionRecordingBlocker
{
public:
    explicit ZynActionRecordingBlocker(ZynActionExecution* execution);
    ~ZynActionRecordingBlocker();

    ZynActionRecordingBlocker(const ZynActionRecordingBlocker&) = delete;
    ZynActionRecordingBlocker& operator=(const ZynActionRecordingBlocker&) = delete;

private:
    ZynActionExecution* m_execution;
    bool m_saved = true;
};
