/*
 * Fans each scene event out to the registered observers: an event method wraps its arguments in a
 * lambda, and Notify calls that on a copy of m_observers. Add, Remove and Rest keep an observer on
 * at most one of the two lists, m_observers or m_resting. Render batches need a pair of calls: the
 * list returned by BeginRenderBatch has to be handed back to EndRenderBatch, which also reaches
 * resting observers.
 */
#include "model/project/ZynSceneObservers.h"

#include "model/project/ZynProjectManager.h"

#include <algorithm>

ZynSceneObservers& ZynSceneObservers::OfModel()
{
    return ZynProjectManager::GetInstance()->SceneObservers();
}

namespace {

// Compares addresses and never dereferences, so an entry of an older copy can be looked up even
// after that observer was removed and deleted.
bool holds(const std::vector<ZynSceneObserver*>& list, const ZynSceneObserver* observer)
{
    return std::find(list.begin(), list.end(), observer) != list.end();
}

void drop(std::vector<ZynSceneObserver*>& list, const ZynSceneObserver* observer)
{
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

} // namespace

void ZynSceneObservers::Add(ZynSceneObserver* observer)
{
    if (!observer)
        return;
    // A resting observer moves back instead of ending up on both lists. It rejoins at the end:
    // with A and B registered, Rest(A) then Add(A) gives the order B, A.
    drop(m_resting, observer);
    if (!holds(m_observers, observer))
        m_observers.push_back(observer);
}

void ZynSceneObservers::Remove(ZynSceneObserver* observer)
{
    drop(m_observers, observer);
    drop(m_resting, observer);
}

void ZynSceneObservers::Rest(ZynSceneObserver* observer)
{
    // Also turns away null and a second Rest, which would otherwise put the observer on m_resting
    // twice.
    if (!holds(m_observers, observer))
        return;
    drop(m_observers, observer);
    m_resting.push_back(observer);
}

std::vector<ZynSceneObserver*> ZynSceneObservers::BeginRenderBatch()
{
    // Copied before anyone is told, so an observer added by a handler during the begin call is not
    // in the list and gets no end without a begin.
    const std::vector<ZynSceneObserver*> told = m_observers;
    OnRenderBatchBegun();
    return told;
}

void ZynSceneObservers::EndRenderBatch(const std::vector<ZynSceneObserver*>& told)
{
    for (ZynSceneObserver* observer : told) {
        // Looked up again before each call, because a handler may remove a later observer. If A, B
        // and C were told, then A rests and B is removed, A and C get the end and B is skipped.
        if (holds(m_observers, observer) || holds(m_resting, observer))
            observer->OnRenderBatchEnded();
    }
}

template <typename Call> void ZynSceneObservers::Notify(Call call)
{
    // An observer may remove itself or another one while it is told.
    const std::vector<ZynSceneObserver*> told = m_observers;
    for (ZynSceneObserver* observer : told) {
        // Resting observers do not count here, unlike in EndRenderBatch.
        if (holds(m_observers, observer))
            call(observer);
    }
}

void ZynSceneObservers::OnSceneChanged(bool checkLimits, bool reframe, bool noRender)
{
    // Capturing by reference works because Notify makes its calls before it returns and does not
    // keep the lambda.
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
    // Reaches the observers registered now, not those told of the begin, and leaves out resting
    // ones; EndRenderBatch is the counterpart of BeginRenderBatch.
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
    // Once one observer has answered, the loop runs on without asking the rest: if A returns null
    // and B a view, C is not called. The result stays null when nobody answers.
    Notify([&](ZynSceneObserver* o) {
        if (!made)
            made = o->OnUnsavedViewNeeded(manager, name, window);
    });
    return made;
}
