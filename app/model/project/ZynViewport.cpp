/*
 * Holds the data of a single view and the store that owns a project's views. A new view takes its
 * camera from a table row chosen by type, and CopyFrom later overwrites camera and display fields
 * from another view. The store keeps two maps, id to owned view and window to plain pointer, and
 * removing a view clears both. The id is the key of the first map, so it must not change once the
 * view has been added.
 */
#include "model/project/ZynViewport.h"

#include "model/scene/vtk/ZynViewpointGlyph.h"

#include <algorithm>

namespace {

struct StandardCamera
{
    int type;
    float camera[3];
    float viewUp[3];
    float focalPoint[3];
    double azimuth;
    float normal[3];
};

// Searched by type, so the row order does not matter. The four isometric rows differ only in
// azimuth: 180, 90, 0 and -90.
const StandardCamera kStandardCameras[] = {
    { 0, { 50, 50, 50 }, { 0, 0, 1 }, { 0, 0, 0 }, 180, { 0, 0, 1 } },
    { 8, { 50, 50, 50 }, { 0, 0, 1 }, { 0, 0, 0 }, 90, { 0, 0, 1 } },
    { 9, { 50, 50, 50 }, { 0, 0, 1 }, { 0, 0, 0 }, 0, { 0, 0, 1 } },
    { 10, { 50, 50, 50 }, { 0, 0, 1 }, { 0, 0, 0 }, -90, { 0, 0, 1 } },
    { 1, { 10, 0, 40 }, { 0, 1, 0 }, { 10, 0, 0 }, 0, { 0, 0, 1 } },
    { 7, { 5, 0, 40 }, { -1, 0, 0 }, { 5, 0, 0 }, 0, { 0, 0, 1 } },
    { 2, { 10, 0, -40 }, { 0, -1, 0 }, { 10, 0, 0 }, 0, { 0, 0, 1 } },
    { 3, { 40, 0, 0 }, { 0, 0, 1 }, { 0, 0, 0 }, 0, { -1, 0, 0 } },
    { 4, { -40, 0, 0 }, { 0, 0, 1 }, { 0, 0, 0 }, 0, { -1, 0, 0 } },
    { 5, { 10, -40, 0 }, { 0, 0, 1 }, { 10, 0, 0 }, 0, { 0, 1, 0 } },
    { 6, { 10, 40, 0 }, { 0, 0, 1 }, { 10, 0, 0 }, 0, { 0, 1, 0 } },
};

// Taking the arrays by reference lets the compiler deduce N and reject two arrays of different
// length.
template <class T, size_t N> void copyArray(T (&to)[N], const T (&from)[N])
{
    std::copy(from, from + N, to);
}

} // namespace

ZynViewport::ZynViewport(int type, const QString& viewName)
    : viewType(type)
    , id(viewName)
    , name(viewName)
{
    // Runs after the default member values are set, so a type without a row, such as 42, keeps
    // camera (0, 50, 0) while viewType still records 42.
    ApplyStandardCamera(type);
}

// Defaulted here, where ZynViewpointGlyph is a complete type; the header only declares it.
ZynViewport::~ZynViewport() = default;

void ZynViewport::ApplyStandardCamera(int type)
{
    for (const StandardCamera& standardCamera : kStandardCameras) {
        if (standardCamera.type != type)
            continue;
        // Fills camera and viewUp, not cameraPosition and cameraUp. Type 1 gives camera (10, 0,
        // 40) looking at (10, 0, 0) with (0, 1, 0) as up.
        copyArray(camera, standardCamera.camera);
        copyArray(viewUp, standardCamera.viewUp);
        copyArray(focalPoint, standardCamera.focalPoint);
        copyArray(referencePlaneNormal, standardCamera.normal);
        azimuth = standardCamera.azimuth;
        return;
    }
}

void ZynViewport::CopyFrom(const ZynViewport& other)
{
    // Fields are listed one by one because copying the class is deleted; a new display field has
    // to be added here or it will not follow.
    zoomRatio = other.zoomRatio;
    copyArray(focalPoint, other.focalPoint);
    copyArray(cameraPosition, other.cameraPosition);
    copyArray(cameraUp, other.cameraUp);
    viewType = other.viewType;
    yAxisColour = other.yAxisColour;
    xAxisColour = other.xAxisColour;
    zAxisColour = other.zAxisColour;
    copyArray(viewportMinimum, other.viewportMinimum);
    copyArray(viewportMaximum, other.viewportMaximum);
    parallelScale = other.parallelScale;
    copyArray(centralAxesScale, other.centralAxesScale);
    azimuth = other.azimuth;
    copyArray(camera, other.camera);
    copyArray(viewUp, other.viewUp);
    inactiveLayerColour = other.inactiveLayerColour;
    copyArray(referencePlaneOrigin, other.referencePlaneOrigin);
    copyArray(referencePlaneNormal, other.referencePlaneNormal);
    gridCellWidth = other.gridCellWidth;
    gridCellHeight = other.gridCellHeight;
    primitiveSize = other.primitiveSize;
    gridColour = other.gridColour;
    gridYAxisColour = other.gridYAxisColour;
    gridZAxisColour = other.gridZAxisColour;
    gridXAxisColour = other.gridXAxisColour;
    copyArray(perspectiveGridPosition, other.perspectiveGridPosition);
    perspectiveGridWidth = other.perspectiveGridWidth;
    perspectiveGridHeight = other.perspectiveGridHeight;
    zAxisHeight = other.zAxisHeight;
    zAxisStart = other.zAxisStart;
    perspective = other.perspective;
    // Comes after the copies so that the glyph gets the new camera and focal point. It keeps its
    // own view angle and parallel scale.
    if (m_glyph)
        m_glyph->SetCamera(camera, focalPoint, m_glyph->GetViewAngle(), m_glyph->GetSecond(),
            m_glyph->GetThird(), m_glyph->GetParallelScale());
}

void ZynViewport::SetGlyph(std::unique_ptr<ZynViewpointGlyph> glyph)
{
    // Passing null just deletes the present glyph.
    m_glyph = std::move(glyph);
}

bool ZynViewportStore::AddViewport(std::unique_ptr<ZynViewport> view)
{
    if (!view || HasViewport(view->id))
        return false;
    // The map key is a separate copy: changing view->id later would not move the entry, and
    // RemoveViewport would no longer find it.
    const QString id = view->id;
    m_views.emplace(id, std::move(view));
    return true;
}

ZynViewport* ZynViewportStore::GetViewport(const QString& id) const
{
    auto it = m_views.find(id);
    return it == m_views.end() ? nullptr : it->second.get();
}

bool ZynViewportStore::HasViewportNamed(const QString& name) const
{
    // Names are not keys, so every view is checked until one matches; the comparison is
    // case-sensitive.
    for (const auto& entry : m_views) {
        if (entry.second->name == name)
            return true;
    }
    return false;
}

bool ZynViewportStore::RemoveViewport(ZynViewport* view)
{
    if (!view)
        return false;
    auto it = m_views.find(view->id);
    // The address must match too, so a different view object with the same id does not delete the
    // stored one.
    if (it == m_views.end() || it->second.get() != view)
        return false;
    // Several windows may show the same view, so the whole map is scanned before the view is
    // freed. With A in windows 0 and 2 and B in 1, removing A leaves only window 1.
    for (auto window = m_windows.begin(); window != m_windows.end();) {
        if (window->second == view)
            window = m_windows.erase(window);
        else
            ++window;
    }
    m_views.erase(it);
    return true;
}

void ZynViewportStore::AssignViewportToWindow(int window, ZynViewport* view)
{
    m_windows[window] = view;
}

ZynViewport* ZynViewportStore::GetWindowViewport(int window) const
{
    // Uses find because operator[] would insert an entry and cannot be called in a const method.
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : it->second;
}
