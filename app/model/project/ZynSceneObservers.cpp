#include "model/project/ZynSceneObservers.h"

#include "model/project/ZynProjectManager.h"

#include <algorithm>

ZynSceneObservers& ZynSceneObservers::OfModel()
{
    return ZynProjectManager::GetInstance()->SceneObservers();
}

void ZynSceneObservers::Add(ZynSceneObserver* observer)
{
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void ZynSceneObservers::Remove(ZynSceneObserver* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

template <typename Call> void ZynSceneObservers::Notify(Call call)
{
    // An observer may remove itself or another one while it is told.
    const std::vector<ZynSceneObserver*> told = m_observers;
    for (ZynSceneObserver* observer : told) {
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
            call(observer);
    }
}

void ZynSceneObservers::OnSceneChanged(bool checkLimits, bool reframe, bool noRender)
{
    Notify([&](ZynSceneObserver* o) { o->OnSceneChanged(checkLimits, reframe, noRender); });
}

void ZynSceneObservers::OnObjectsRemoving(const QStringList& ids)
{
    Notify([&](ZynSceneObserver* o) { o->OnObjectsRemoving(ids); });
}

void ZynSceneObservers::OnObjectActorsReleased(ZynObject* object)
{
    Notify([&](ZynSceneObserver* o) { o->OnObjectActorsReleased(object); });
}

void ZynSceneObservers::OnLayerObjectsChanged(const QString& layerName)
{
    Notify([&](ZynSceneObserver* o) { o->OnLayerObjectsChanged(layerName); });
}

void ZynSceneObservers::OnFaceActorChanged(vtkActor* actor, bool shown, int view)
{
    Notify([&](ZynSceneObserver* o) { o->OnFaceActorChanged(actor, shown, view); });
}

void ZynSceneObservers::OnRenderRequested()
{
    Notify([](ZynSceneObserver* o) { o->OnRenderRequested(); });
}

void ZynSceneObservers::OnRenderBatchBegun()
{
    Notify([](ZynSceneObserver* o) { o->OnRenderBatchBegun(); });
}

void ZynSceneObservers::OnRenderBatchEnded()
{
    Notify([](ZynSceneObserver* o) { o->OnRenderBatchEnded(); });
}

void ZynSceneObservers::OnSurfaceResultsInvalidated(const QString& surfaceId)
{
    Notify([&](ZynSceneObserver* o) { o->OnSurfaceResultsInvalidated(surfaceId); });
}

void ZynSceneObservers::OnSurfacesResultsInvalidated(const QStringList& surfaceIds)
{
    Notify([&](ZynSceneObserver* o) { o->OnSurfacesResultsInvalidated(surfaceIds); });
}

void ZynSceneObservers::OnAllResultsInvalidated(bool dropResults)
{
    Notify([&](ZynSceneObserver* o) { o->OnAllResultsInvalidated(dropResults); });
}

void ZynSceneObservers::OnFreeDrawingUndone()
{
    Notify([](ZynSceneObserver* o) { o->OnFreeDrawingUndone(); });
}

void ZynSceneObservers::onViewportAdded(ZynViewport* view)
{
    Notify([&](ZynSceneObserver* o) { o->onViewportAdded(view); });
}

void ZynSceneObservers::onViewportRemoved(const QString& id)
{
    Notify([&](ZynSceneObserver* o) { o->onViewportRemoved(id); });
}

void ZynSceneObservers::onViewAssignmentsChanged()
{
    Notify([](ZynSceneObserver* o) { o->onViewAssignmentsChanged(); });
}

void ZynSceneObservers::OnViewpointGlyphAdded(ZynViewpointGlyph* glyph)
{
    Notify([&](ZynSceneObserver* o) { o->OnViewpointGlyphAdded(glyph); });
}

void ZynSceneObservers::OnViewpointGlyphRemoved(ZynViewpointGlyph* glyph)
{
    Notify([&](ZynSceneObserver* o) { o->OnViewpointGlyphRemoved(glyph); });
}

void ZynSceneObservers::OnUnsavedViewMoved(ZynViewport* view, int positionCode, int window, bool reassign)
{
    Notify([&](ZynSceneObserver* o) { o->OnUnsavedViewMoved(view, positionCode, window, reassign); });
}

ZynViewport* ZynSceneObservers::OnUnsavedViewNeeded(ZynViewManager* manager, const QString& name, int window)
{
    ZynViewport* made = nullptr;
    Notify([&](ZynSceneObserver* o) {
        if (!made)
            made = o->OnUnsavedViewNeeded(manager, name, window);
    });
    return made;
}
