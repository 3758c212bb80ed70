#include "model/project/ZynActionExecution.h"

#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/scene/ZynObject.h"

ZynObjectPropertiesRecord* ZynActionExecution::CreateOperandFromObject(ZynObject* object)
{
    if (!object)
        return nullptr;
    auto* record = new ZynObjectPropertiesRecord;
    record->id = object->GetGUID();
    record->name = object->GetName();
    record->objectType = object->GetObjectType();
    record->loudSpeaker = object->GetStateFlag();
    return record;
}

void ZynActionExecution::RecordAction(int type, const ObjectOperands& operands)
{
    auto* action = new ZynAction;
    action->SetActionData(type, operands, {});
    m_history.AddAction(action);
}

bool ZynActionExecution::CreateObjectsFromOperandList(const ObjectOperands&)
{
    return false;
}

bool ZynActionExecution::DeleteObjectsFromOperandList(const ObjectOperands&)
{
    return false;
}

bool ZynActionExecution::UndoPastedObjectsFromList(const ObjectOperands&)
{
    return false;
}

bool ZynActionExecution::UpdateLastSizeFromObjects(const ObjectOperands&)
{
    return false;
}

bool ZynActionExecution::UpdateLastSizeFromOperands(const ObjectOperands&)
{
    return false;
}

bool ZynActionExecution::ApplyTransformFromOperandList(const ObjectOperands&)
{
    return false;
}

bool ZynActionExecution::ApplyPredictionSurfaceFromOperandList(const ObjectOperands&, bool)
{
    return false;
}

bool ZynActionExecution::ChangeObjectLayerFromOperandList(const ObjectOperands&, bool)
{
    return false;
}

bool ZynActionExecution::ApplyLayerStatesFromOperandList(const LayerOperands&, bool)
{
    return false;
}

bool ZynActionExecution::CreateModifiedObjectsFromOperandList(const ObjectOperands&, int)
{
    return false;
}

bool ZynActionExecution::DeleteModifiedObjectsFromOperandList(const ObjectOperands&, int)
{
    return false;
}
