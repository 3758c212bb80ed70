// Per-project recorder and executor of undo actions: owns the history and
// offers the operations that actions call to replay themselves. The operations
// here report failure; the undo execution fills them in.
#pragma once

#include "model/project/ZynAction.h"
#include "model/project/ZynActionHistory.h"

class ZynObject;
class ZynProject;

class ZynActionExecution
{
public:
    using ObjectOperands = ZynAction::ObjectOperands;
    using LayerOperands = ZynAction::LayerOperands;

    ZynActionExecution() = default;
    virtual ~ZynActionExecution() = default;

    ZynActionExecution(const ZynActionExecution&) = delete;
    ZynActionExecution& operator=(const ZynActionExecution&) = delete;

    void SetProject(ZynProject* project) { m_project = project; }
    ZynProject* GetProject() const { return m_project; }
    bool IsRecording() const { return m_recording; }
    void SetRecording(bool recording) { m_recording = recording; }
    ZynActionHistory& GetHistory() { return m_history; }

    // A new properties record of the object (caller owns it); null for null.
    virtual ZynObjectPropertiesRecord* CreateOperandFromObject(ZynObject* object);
    // Records an action of `type` that takes the operands.
    virtual void RecordAction(int type, const ObjectOperands& operands);

    virtual bool CreateObjectsFromOperandList(const ObjectOperands& operands);
    virtual bool DeleteObjectsFromOperandList(const ObjectOperands& operands);
    virtual bool UndoPastedObjectsFromList(const ObjectOperands& operands);
    virtual bool UpdateLastSizeFromObjects(const ObjectOperands& operands);
    virtual bool UpdateLastSizeFromOperands(const ObjectOperands& operands);
    virtual bool ApplyTransformFromOperandList(const ObjectOperands& operands);
    virtual bool ApplyPredictionSurfaceFromOperandList(const ObjectOperands& operands, bool undo);
    virtual bool ChangeObjectLayerFromOperandList(const ObjectOperands& operands, bool undo);
    virtual bool ApplyLayerStatesFromOperandList(const LayerOperands& operands, bool lockSelector);
    virtual bool CreateModifiedObjectsFromOperandList(const ObjectOperands& operands, int sourceCount);
    virtual bool DeleteModifiedObjectsFromOperandList(const ObjectOperands& operands, int sourceCount);

private:
    ZynActionHistory m_history;
    ZynProject* m_project = nullptr;
    bool m_recording = true;
};
