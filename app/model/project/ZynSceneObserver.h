// What the model tells the views of its 3D scene. Observers register on the
// project manager (ZynProjectManager::AddSceneObserver), which tells them, in
// the order they registered, what happened; the model never names a view. An
// observer is told on the thread the model changed on (the project load
// thread too) and hands the work to its own thread where it must.
#pragma once

#include <QString>
#include <QStringList>

class vtkActor;
class ZynObject;
class ZynViewManager;
class ZynViewport;
class ZynViewpointGlyph;

class ZynSceneObserver
{
public:
    virtual ~ZynSceneObserver() = default;

    // --- Objects -------------------------------------------------------------
    // Objects were added, rebuilt, moved or restored: the scene shows the
    // project as it now is. `checkLimits`: the objects are checked against
    // the axis limits and placed anew; `reframe`: views showing a default
    // view frame the scene anew; `noRender`: placed objects render no one by one.
    virtual void OnSceneChanged(bool checkLimits, bool reframe, bool noRender) = 0;
    // The objects are about to be deleted or replaced: their actors leave the scene.
    virtual void OnObjectsRemoving(const QStringList& ids) = 0;
    // The object's actors were handed over (to its copy): the old ones leave the scene.
    virtual void OnObjectActorsReleased(ZynObject* object) = 0;
    // The objects of a layer were restored (undo, redo of a layer edit).
    virtual void OnLayerObjectsChanged(const QString& layerName) = 0;
    // A face actor of an object is shown in view 0-4, or (`shown` false) leaves it.
    virtual void OnFaceActorChanged(vtkActor* actor, bool shown, int view) = 0;
    // What is shown changed (colours, visibility, faces, glyphs) without a
    // change of the scene's objects.
    virtual void OnRenderRequested() = 0;
    // A render batch (ZynRenderBatch) began or ended; batches nest, each
    // ends on the thread that began it.
    virtual void OnRenderBatchBegun() = 0;
    virtual void OnRenderBatchEnded() = 0;

    // --- Prediction results ---------------------------------------------------
    // The results of a prediction surface, of several, or (a loudspeaker
    // changed) all results no longer hold; `dropResults`: they are discarded.
    virtual void OnSurfaceResultsInvalidated(const QString& surfaceId) = 0;
    virtual void OnSurfacesResultsInvalidated(const QStringList& surfaceIds) = 0;
    virtual void OnAllResultsInvalidated(bool dropResults) = 0;

    // --- Editing ----------------------------------------------------------------
    // An undo took back the free drawing in progress.
    virtual void OnFreeDrawingUndone() = 0;

    // --- Saved views -------------------------------------------------------------
    virtual void onViewportAdded(ZynViewport* view) = 0;
    virtual void onViewportRemoved(const QString& id) = 0;
    virtual void onViewAssignmentsChanged() = 0;
    virtual void OnViewpointGlyphAdded(ZynViewpointGlyph* glyph) = 0;
    virtual void OnViewpointGlyphRemoved(ZynViewpointGlyph* glyph) = 0;
    // The unsaved view of window 0-3 follows the window's camera after the
    // step `positionCode` from the view it showed; `reassign`: the window
    // shows the unsaved view from now on.
    virtual void OnUnsavedViewMoved(ZynViewport* view, int positionCode, int window, bool reassign) = 0;
    // Window 0-3 left its saved view: the unsaved view `name` of `manager`
    // is made from the window's camera and returned; null when this observer
    // has no window to make it from.
    virtual ZynViewport* OnUnsavedViewNeeded(ZynViewManager* manager, const QString& name, int window) = 0;
};
