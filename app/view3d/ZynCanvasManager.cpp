#include "view3d/ZynCanvasManager.h"

#include "model/project/ZynViewManager.h"

ZynViewport* ZynCanvasManager::CaptureViewport(
    ZynViewManager* manager, const QString& name, int, bool unsaved)
{
    // A captured camera is no standard kind.
    const int customType = 11;
    return manager ? manager->CreateViewport(customType, name, false, unsaved) : nullptr;
}
