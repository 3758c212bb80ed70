// Stand-in of a main-window operation on loudspeaker systems that the array
// conversions call, until the editing commands replace this file.
#include "main/ZynHomePage.h"

#include "model/project/ZynProject.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/ZynCanvasManager.h"

// Takes the system's actors out of the views and deletes it from the project
// (its names leave the project's maps with it); no undo record.
void ZynHomePage::RemoveSystemObject(const QString& name)
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    for (int kind = ZYN_INVENTORY_FLOWN_ARRAY; kind <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY; ++kind) {
        const ZynSystemLoudSpeakerArray* array = project->GetArrayMap(kind).value(name);
        ZynSystemObject* object = array ? array->GetSystemObject() : nullptr;
        if (!object)
            continue;
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->RemovePropFromViews(object);
        project->DeleteObject(object, false, true);
        return;
    }
}
