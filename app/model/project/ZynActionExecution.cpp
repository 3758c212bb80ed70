#include "model/project/ZynActionExecution.h"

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
