// The modifiers run on the picked objects.
#include "model/project/ZynProject.h"

#include "common/ZynLogWriter.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/scene/ZynModifier.h"
#include "model/scene/ZynObject.h"

// Kinds 0 to 2 go to the boolean operation, 3 to extrusion and 4 to offset; any other kind runs
// nothing and returns the initial 2.
int ZynProject::ApplyModifiers(int kind)
{
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    log->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Apply modifier action... Method ZynProject::ApplyModifiers Start"));
    auto modifier = std::make_unique<ZynModifier>();
    int result = 2;
    switch (kind) {
    case 0:
    case 1:
    case 2:
        result = modifier->PerformBooleanOperation(this, kind);
        // The modifier is parked in the project whatever the result, so it outlives this call
        // until ClearModifierOperation or the next boolean run drops it; an extrude or offset
        // modifier dies on return.
        SetModifierOperation(std::move(modifier));
        break;
    case 3:
        result = modifier->PerformExtrudeOperation(this);
        break;
    case 4:
        result = modifier->PerformOffsetOperation(this);
        break;
    default:
        break;
    }
    log->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Method ZynProject::ApplyModifiers End"));
    return result;
}

void ZynProject::SetModifierOperation(std::unique_ptr<ZynModifier> modifier)
{
    m_pendingModifier = std::move(modifier);
}

void ZynProject::ClearModifierOperation()
{
    m_pendingModifier.reset();
}
