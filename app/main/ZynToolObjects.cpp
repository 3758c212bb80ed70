/*
 * Leads from the project manager singleton to the active project and on to its picked objects or
 * the objects of its layers; a missing manager, project or layer manager gives null or an empty
 * list, so ActiveProject's result can go straight to Picked or All.
 */
#include "main/ZynToolObjects.h"

#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"

namespace ZynToolObjects {

ZynProject* ActiveProject()
{
    ZynProjectManager* projects = ZynProjectManager::GetInstance();
    return projects ? projects->GetActiveProject() : nullptr;
}

QList<ZynObject*> Picked(const ZynProject* project)
{
    return project ? project->GetPickedObjects() : QList<ZynObject*>();
}

QList<ZynObject*> All(const ZynProject* project)
{
    QList<ZynObject*> objects;
    ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
    if (!layers)
        return objects;
    for (auto layer = layers->LayersBegin(); layer != layers->LayersEnd(); ++layer) {
        for (const QString& id : (*layer)->GetInsertionObjectIDList()) {
            // An id that the layer cannot resolve is skipped, so the list holds no null pointers.
            if (ZynObject* object = (*layer)->GetObject(id))
                objects.append(object);
        }
    }
    return objects;
}

} // namespace ZynToolObjects
