// The scene observers of the project manager, told in the order they were
// added. Notifying goes to the observers registered when it begins; one that
// is removed meanwhile is no longer told. Observers are added and removed on
// the GUI thread while no notification runs elsewhere.
#pragma once

#include "model/project/ZynSceneObserver.h"

#include <vector>

class ZynSceneObservers final : public ZynSceneObserver
{
public:
    // The observers of the project manager (ZynProjectManager::SceneObservers).
    static ZynSceneObservers& OfModel();

    // Not owned; a second Add of the same observer is ignored. Remove
    // forgets the observer (it may be deleted next); Rest stops telling one
    // that lives on, so that a render batch it was told of still ends on it.
    void Add(ZynSceneObserver* observer);
    void Remove(ZynSceneObserver* observer);
    void Rest(ZynSceneObserver* observer);
    bool IsEmpty() const { return m_observers.empty(); }

    // A render batch begins on the observers registered now (returned) and
    // ends on those of them that are still registered or resting.
    std::vector<ZynSceneObserver*> BeginRenderBatch();
    void EndRenderBatch(const std::vector<ZynSceneObserver*>& told);

    void OnSceneChanged(bool checkLimits, bool reframe, bool noRender) override;
    void OnObjectsRemoving(const QStringList& ids) override;
    void OnObjectActorsReleased(ZynObject* object) override;
    void OnLayerObjectsChanged(const QString& layerName) override;
    void OnFaceActorChanged(vtkActor* actor, bool shown, int view) override;
    void OnRenderRequested() override;
    void OnRenderBatchBegun() override;
    void OnRenderBatchEnded() override;
    void OnSurfaceResultsInvalidated(const QString& surfaceId) override;
    void OnSurfacesResultsInvalidated(const QStringList& surfaceIds) override;
    void OnAllResultsInvalidated(bool dropResults) override;
    void OnFreeDrawingUndone() override;
    void onViewportAdded(ZynViewport* view) override;
    void onViewportRemoved(const QString& id) override;
    void onViewAssignmentsChanged() override;
    void OnViewpointGlyphAdded(ZynViewpointGlyph* glyph) override;
    void OnViewpointGlyphRemoved(ZynViewpointGlyph* glyph) override;
    void OnUnsavedViewMoved(ZynViewport* view, int positionCode, int window, bool reassign) override;
    // The first observer's answer that is not null.
    ZynViewport* OnUnsavedViewNeeded(ZynViewManager* manager, const QString& name, int window) override;

private:
    template <typename Call> void Notify(Call call);

    std::vector<ZynSceneObserver*> m_observers;
    std::vector<ZynSceneObserver*> m_resting;
};
