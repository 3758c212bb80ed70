// Picking of objects and the modifiers run on the picked objects.
#include "model/project/ZynProject.h"

#include "common/ZynLogWriter.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/scene/ZynModifier.h"
#include "model/scene/ZynObject.h"

bool ZynProject::AddPickedObject(const QString& id, bool single)
{
    if (single) {
        if (m_pickedObjectIds.size() == 1 && m_pickedObjectIds.front() == id)
            return false;
        HighlightPickedObjects(false);
        m_pickedObjectIds.clear();
    } else if (m_pickedObjectIds.contains(id)) {
        return false;
    }
    m_pickedObjectIds.append(id);
    return true;
}

QList<ZynObject*> ZynProject::GetPickedObjects() const
{
    QList<ZynObject*> objects;
    for (const QString& id : m_pickedObjectIds) {
        if (ZynObject* object = GetObject(id))
            objects.append(object);
    }
    return objects;
}

int ZynProject::HighlightPickedObjects(bool highlight)
{
    for (const QString& id : m_pickedObjectIds) {
        ZynObject* object = GetObject(id);
        if (!object)
            continue;
        const bool locked = object->GetLayer() && object->GetLayer()->IsLocked();
        object->HighlightActors(highlight && !locked);
    }
    if (!highlight)
        m_pickedObjectIds.clear();
    return 0;
}

int ZynProject::ApplyModifiers(int kind)
{
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    log->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Apply modifier action... Method ZynProject::ApplyModifiers Start"));
    auto modifier = std::make_unique<ZynModifier>();
    int result = ZynModifier::NoNewObject;
    switch (kind) {
    case 0:
    case 1:
    case 2:
        result = modifier->PerformBooleanOperation(this, kind);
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
