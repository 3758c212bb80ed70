/*
 * Creates, removes and renames a project's views and tracks which view and which unsaved view
 * belong to each of the four windows. The store owns the views; m_views, m_standardViews,
 * m_unsaved and m_glyphs hold plain pointers that RemoveViewport clears before the view is
 * deleted. A window index from 0 to 3 is also a slot, and the current one is kept as text in
 * m_currentViewport, which CurrentSlot turns back into an index. A camera move enters at
 * UpdateUnsavedViewPoints, where a scene observer moves or supplies the unsaved view, whose id is
 * then recorded for the slot.
 */
#include "model/project/ZynViewManager.h"

#include "common/ZynTrace.h"
#include "model/project/ZynSceneObservers.h"
#include "model/project/ZynViewport.h"
#include "model/scene/vtk/ZynViewpointGlyph.h"

#include <QUuid>

#include <algorithm>

namespace {

// One row for each index of m_standardViews. The type picks the camera row in
// ZynViewport::ApplyStandardCamera, which does not set the perspective flag, so that is given
// here.
struct StandardView
{
    int type;
    const char* name;
    bool perspective;
};

// In the order of creation.
const StandardView kStandardViews[ZynViewManager::StandardViewCount] = {
    { 0, "Isometric View 1", true },
    { 8, "Isometric View 2", true },
    { 9, "Isometric View 3", true },
    { 10, "Isometric View 4", true },
    { 1, "Top View 1", false },
    { 7, "Top View 2", false },
    { 5, "Left View", false },
    { 6, "Right View", false },
    { 3, "Front View", false },
    { 4, "Back View", false },
    { 2, "Bottom View", false },
};

QString viewportName(int slot)
{
    return QStringLiteral("Viewport %1").arg(slot + 1);
}

// Sets entries to null rather than erasing them, because the position in these arrays is the
// standard view's row or the window's slot.
template <class Container> void forget(Container& entries, const ZynViewport* view)
{
    for (auto& slot : entries) {
        if (slot == view)
            slot = nullptr;
    }
}

} // namespace

ZynViewManager::ZynViewManager()
    : m_currentViewport(viewportName(0))
    , m_store(std::make_unique<ZynViewportStore>())
{ }

// Defaulted here because the header only forward-declares ZynViewportStore, and deleting it needs
// the full type.
ZynViewManager::~ZynViewManager() = default;

ZynViewport* ZynViewManager::CreateViewport(const int& type, const QString& name, bool standard, bool unsaved)
{
    ZynLogDebug("Creates new viewport... Method ZynViewManager::CreateViewport Start");
    if (!m_store)
        return nullptr;
    QString viewName = name;
    // The counter advances only for empty names, so the first such view is "Camera 0" and the next
    // "Camera 1".
    if (viewName.isEmpty())
        viewName = QStringLiteral("Camera ") + QString::number(m_cameraCounter++);
    // The constructor uses the name as the id too. If "Camera 0" was renamed "North", its id is
    // still "Camera 0", so a new "Camera 0" keeps that name but gets a UUID as id.
    auto view = std::make_unique<ZynViewport>(type, viewName);
    // Ids are creation names and never change: a renamed view may still hold
    // this one, and two views must not share an id.
    if (m_store->HasViewport(view->id))
        view->id = QUuid::createUuid().toString();
    view->standard = standard;
    view->unsaved = unsaved;
    // Taken before the move, which leaves the unique_ptr null.
    ZynViewport* created = view.get();
    if (!m_store->AddViewport(std::move(view)))
        return nullptr;
    m_views.push_back(created);
    // Told last, when the flags are set and the view can already be found by its id.
    ZynSceneObservers::OfModel().onViewportAdded(created);
    ZynLogDebug("Method ZynViewManager::CreateViewport End");
    return created;
}

void ZynViewManager::CreateStandardViews()
{
    for (int i = 0; i < StandardViewCount; ++i) {
        // Makes repeated calls fill only the gaps: after "Top View 2" is removed, index 5 is null
        // and only that view is created again, at the end of m_views.
        if (m_standardViews[size_t(i)])
            continue;
        const StandardView& kind = kStandardViews[i];
        ZynViewport* view = CreateViewport(kind.type, QString::fromLatin1(kind.name), true, false);
        if (!view)
            continue;
        view->perspective = kind.perspective;
        m_standardViews[size_t(i)] = view;
        // Read from the view, not from the table, since CreateViewport may have replaced the name
        // with a UUID.
        m_standardIds[size_t(i)] = view->id;
    }
}

int ZynViewManager::RemoveViewport(const QString& id)
{
    ZynViewport* view = GetViewport(id);
    if (!view)
        return 0;
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    if (ZynViewpointGlyph* glyph = view->GetGlyph()) {
        // Observers get the glyph pointer while the glyph still exists; it is deleted with the
        // view further down.
        ZynSceneObservers::OfModel().OnViewpointGlyphRemoved(glyph);
        m_glyphs.erase(std::remove(m_glyphs.begin(), m_glyphs.end(), glyph), m_glyphs.end());
    }
    forget(m_standardViews, view);
    forget(m_unsaved, view);
    // Copied because the view is about to be deleted, and the parameter may refer to that view's
    // own id, as it does when ClearUnsavedView calls.
    const QString removedId = view->id;
    m_store->RemoveViewport(view);
    ZynSceneObservers::OfModel().onViewportRemoved(removedId);
    return 1;
}

int ZynViewManager::RenameViewport(const QString& id, const QString& name)
{
    ZynViewport* view = GetViewport(id);
    // The view itself counts as a holder of its name, so renaming it to its present name also
    // returns 0. Trimming serves only the blank test; the name is stored with its spaces.
    if (!view || name.trimmed().isEmpty() || HasViewportNamed(name))
        return 0;
    view->name = name;
    return 1;
}

ZynViewport* ZynViewManager::GetViewport(const QString& id) const
{
    return m_store ? m_store->GetViewport(id) : nullptr;
}

bool ZynViewManager::HasViewport(const QString& id) const
{
    return m_store && m_store->HasViewport(id);
}

bool ZynViewManager::HasViewportNamed(const QString& name) const
{
    return m_store && m_store->HasViewportNamed(name);
}

int ZynViewManager::AssignViewportToWindow(const QString& id, const int& window)
{
    ZynViewport* view = GetViewport(id);
    if (!view)
        return 0;
    // A found view implies that the store exists. This window map is separate from m_idOfView,
    // which this call leaves alone.
    m_store->AssignViewportToWindow(window, view);
    return 1;
}

QString ZynViewManager::GetIdOfView(int window) const
{
    return window >= 0 && window < WindowCount ? m_idOfView[size_t(window)] : QString();
}

void ZynViewManager::SetIdOfView(int slot, const QString& id)
{
    if (slot < 0 || slot >= WindowCount || !HasViewport(id))
        return;
    m_idOfView[size_t(slot)] = id;
    ZynSceneObservers::OfModel().onViewAssignmentsChanged();
}

void ZynViewManager::FollowWindow(int window)
{
    // Outside the multiple-view layout the window is ignored. Within it, window 2 selects
    // "Viewport 3", while -1 or 7 falls back to "Viewport 1".
    if (m_multipleView)
        m_currentViewport = viewportName(window >= 1 && window <= 3 ? window : 0);
}

int ZynViewManager::CurrentSlot() const
{
    for (int slot = 0; slot < WindowCount; ++slot) {
        if (m_currentViewport == viewportName(slot))
            return slot;
    }
    // Reached when SetCurrentViewportName stored some other text; callers then leave the slot
    // arrays untouched.
    return -1;
}

void ZynViewManager::SetViewOfCurrentViewport(const QString& id, int window)
{
    // An index out of range keeps the current viewport, whereas FollowWindow would go to the first
    // one.
    if (m_multipleView && window >= 0 && window < WindowCount)
        m_currentViewport = viewportName(window);
    const int slot = CurrentSlot();
    if (slot >= 0)
        m_idOfView[size_t(slot)] = id;
    ZynSceneObservers::OfModel().onViewAssignmentsChanged();
}

void ZynViewManager::UpdateUnsavedViewPoints(ZynViewport* source, int positionCode, int window)
{
    ZynLogDebug("Updates the unsaved view point... Method ZynViewManager::UpdateUnsavedViewPoints Start");
    // Has to come before CurrentSlot, which reads the name set here. With multiple views and
    // window 2, the slot is 2, the name "Unsaved View 3", and m_unsaved[2] and m_idOfView[2] are
    // updated.
    FollowWindow(window);
    const int slot = CurrentSlot();
    if (source && slot >= 0) {
        ZynViewport*& unsaved = m_unsaved[size_t(slot)];
        unsaved = GetModifiedUnsavedView(
            unsaved, positionCode, source, window, QStringLiteral("Unsaved View %1").arg(slot + 1));
        if (unsaved)
            SetViewOfCurrentViewport(unsaved->id, window);
    }
    ZynLogDebug("Method ZynViewManager::UpdateUnsavedViewPoints End");
}

ZynViewport* ZynViewManager::GetModifiedUnsavedView(
    ZynViewport* unsavedView, int positionCode, ZynViewport* source, int window, const QString& name)
{
    ZynLogDebug(
        "Helper function to update unsaved views... Method ZynViewManager::GetModifiedUnsavedView Start");
    if (!source)
        return unsavedView;
    ZynSceneObservers& scene = ZynSceneObservers::OfModel();
    if (scene.IsEmpty())
        return unsavedView;
    // An existing unsaved view is moved in place, so its pointer and id stay valid. The last
    // argument is true when the source is a different view from the unsaved one.
    if (unsavedView)
        scene.OnUnsavedViewMoved(unsavedView, positionCode, window, unsavedView->id != source->id);
    else
        unsavedView = scene.OnUnsavedViewNeeded(this, name, window);
    ZynLogDebug("Method ZynViewManager::GetModifiedUnsavedView End");
    return unsavedView;
}

void ZynViewManager::ClearUnsavedView(int window)
{
    FollowWindow(window);
    const int slot = CurrentSlot();
    if (slot < 0)
        return;
    if (ZynViewport* view = m_unsaved[size_t(slot)])
        RemoveViewport(view->id);
    // RemoveViewport has already emptied the slot if it found the view; this also empties it when
    // no view had the id.
    m_unsaved[size_t(slot)] = nullptr;
}

ZynViewport* ZynViewManager::GetUnsavedView(int slot) const
{
    return slot >= 0 && slot < WindowCount ? m_unsaved[size_t(slot)] : nullptr;
}

ZynViewpointGlyph* ZynViewManager::CreateViewpointGlyph(ZynViewport* view)
{
    if (!view || view->standard || view->unsaved || view->GetGlyph() || !HasViewport(view->id))
        return nullptr;
    auto glyph = std::make_unique<ZynViewpointGlyph>(view->id);
    glyph->SetCamera(view->camera, view->focalPoint, 45.0, 1.0, 1000.0, view->parallelScale);
    ZynViewpointGlyph* placed = glyph.get();
    view->SetGlyph(std::move(glyph));
    ZynSceneObservers::OfModel().OnViewpointGlyphAdded(placed);
    // A plain pointer: the glyph must leave this list before its view deletes it, as
    // RemoveViewport ensures.
    m_glyphs.push_back(placed);
    return placed;
}

void ZynViewManager::SetViewpointGlyphsVisible(const bool& visible)
{
    for (ZynViewpointGlyph* glyph : m_glyphs)
        glyph->SetVisibility(visible);
}
