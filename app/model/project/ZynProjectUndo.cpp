// Undo and redo of a project, and the project operations that the undo
// execution calls.
#include "model/project/ZynProject.h"

#include "common/ZynLogWriter.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"

#include <QSet>

#include <chrono>
#include <thread>

bool ZynProject::Undo()
{
    const int direction = 0;
    return m_actionExecution && m_actionExecution->PerfromLastOperation(&direction);
}

bool ZynProject::Redo()
{
    const int direction = 1;
    return m_actionExecution && m_actionExecution->PerfromLastOperation(&direction);
}

void ZynProject::UpdateSystemLayerGuid(ZynObject* object)
{
    auto* system = dynamic_cast<ZynSystemObject*>(object);
    if (!system || !system->GetLayer())
        return;
    const QString guid = system->GetLayer()->GetGUID();
    if (system->GetStateFlag()) {
        if (ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray())
            array->SetLayerId(guid);
    } else if (ZynMicrophone* microphone = system->GetMicrophone()) {
        microphone->layerId = guid;
    }
}

// Completed with the re-creation of objects from their records.
bool ZynProject::CreateObjectsFromProperties(ZynObjectPropertiesRecord& record, bool)
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Object %1 cannot be re-created yet").arg(record.name));
    return false;
}

// Completed with the re-creation of extrusions.
bool ZynProject::CreatePrimitiveFromProperties(
    ZynObjectPropertiesRecord& record, const QList<double>&, const ZynExtrudeModifierProperties*)
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Extrusion %1 cannot be re-created yet").arg(record.name));
    return false;
}

void ZynProject::DeleteObjects(const QStringList& ids, bool& touchedResults, int record)
{
    if (!m_layerManager)
        return;
    std::vector<std::pair<ZynLayer*, ZynObject*>> doomed;
    QSet<QString> seen;
    for (const QString& id : ids) {
        if (seen.contains(id))
            continue; // each object is deleted once
        seen.insert(id);
        for (auto it = m_layerManager->LayersBegin(); it != m_layerManager->LayersEnd(); ++it) {
            ZynLayer* layer = it->get();
            ZynObject* object = layer->GetObject(id);
            if (!object)
                continue;
            if (!layer->IsLocked())
                doomed.emplace_back(layer, object);
            break;
        }
    }
    if (doomed.empty())
        return;

    std::vector<ZynObjectPropertiesRecord*> operands;
    if (record == 1 && m_actionExecution) {
        for (const auto& entry : doomed)
            m_actionExecution->CreateOperandFromObject(entry.second, operands, false);
    }
    for (const auto& [layer, object] : doomed) {
        if (object->HasPredictionFace() || object->GetObjectType() == ZYN_SYSTEM_OBJECT)
            touchedResults = true;
        if (auto* system = dynamic_cast<ZynSystemObject*>(object)) {
            // The kind maps point at the record that the object frees.
            RemoveSystemName(system->GetName(), system->GetStateFlag() ? system->GetSubType() : 6,
                system->IsVeskLoudSpeaker());
            for (int kind : { 0, 1, 5 }) {
                const ZynSystemObject* current = kind == 0 ? GetCurrentFlownSystem()
                    : kind == 1                            ? GetCurrentGroundStackedSystem()
                                                           : GetCurrentGradientSystem();
                if (current == system)
                    SetCurrentSystem(kind, nullptr);
            }
        }
        if (m_freeDrawObject == object)
            m_freeDrawObject = nullptr;
        m_pickedObjectIds.removeAll(object->GetGUID());
        layer->DeleteObject(object->GetGUID());
    }
    if (!operands.empty())
        m_actionExecution->RecordAction(0, operands);
}

void ZynProject::SelectObject(const QString& id)
{
    if (!id.isEmpty() && !m_pickedObjectIds.contains(id))
        m_pickedObjectIds.append(id);
}

void ZynProject::RemoveObjectFromMeshing(ZynObject* object)
{
    if (!object)
        return;
    ZynObjectPropertiesMapper::GetInstance()->EmitRemoveObjFromMeshList(object);
    if (object->IsMeshing()) {
        object->SetMeshCancelRequested(true);
        // The mesher drops the flag at its next check; it never waits for this thread.
        while (object->IsMeshing())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    RemoveMeshFiles(object);
}
