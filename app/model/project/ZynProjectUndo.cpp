// Undo and redo of a project, and the project operations that the undo
// execution calls.
#include "model/project/ZynProject.h"

#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"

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

void ZynProject::SelectObject(const QString& id)
{
    if (!id.isEmpty() && !m_pickedObjectIds.contains(id))
        m_pickedObjectIds.append(id);
}
