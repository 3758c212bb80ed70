// One camera view of a project ("viewport"): a standard view, a view the
// user saved or the unsaved view that follows a window's camera. Plain data;
// the project file stores the fields under the keys named beside them.
#pragma once

#include <QColor>
#include <QString>

#include <map>
#include <memory>

class ZynViewpointGlyph;

class ZynViewport
{
public:
    // Id and name are both `name`; the per-type camera values are applied.
    ZynViewport(int type, const QString& name);
    ~ZynViewport(); // deletes the glyph

    ZynViewport(const ZynViewport&) = delete;
    ZynViewport& operator=(const ZynViewport&) = delete;

    // Camera, view-up, focal point, azimuth and reference-plane normal of a
    // standard view type (0 to 10); other types keep the defaults.
    void ApplyStandardCamera(int type);
    // The camera and display fields of `other`; the view keeps its id, name,
    // glyph and unsaved and standard flags, and its glyph moves to the new
    // camera and focal point.
    void CopyFrom(const ZynViewport& other);

    // The view takes the glyph; a previous one is deleted.
    void SetGlyph(std::unique_ptr<ZynViewpointGlyph> glyph);
    ZynViewpointGlyph* GetGlyph() const { return m_glyph.get(); }

    // Expires when the view is deleted: holders of a plain pointer to it (a
    // window showing it) check it before each use.
    std::weak_ptr<const void> GetLifetime() const { return m_lifetime; }

    double zoomRatio = 10.0; // "zoomRatio"
    float focalPoint[3] = { 0.0f, 0.0f, 0.0f }; // "cameraFocalPointX".."Z"
    float cameraPosition[3] = { 0.0f, 50.0f, 0.0f }; // "cameraPositionX".."Z"
    float cameraUp[3] = { 0.0f, 0.0f, 1.0f }; // "cameraUpX".."Z"
    int viewType = 0; // "cameraViewType"
    QString id; // "cameraViewId": the creation name, opaque afterwards
    QString name; // "cameraViewName"
    QColor yAxisColour { 0, 255, 0 }; // "yAxesColor"
    QColor xAxisColour { 255, 0, 0 }; // "xAxesColor"
    QColor zAxisColour { 0, 0, 255 }; // "zAxesColor"
    double viewportMinimum[2] = { 0.0, 0.0 }; // "viewportMinimumX", "viewportMinimumY"
    double viewportMaximum[2] = { 0.2, 0.2 }; // "viewportMaximumX", "viewportMaximumY"
    double parallelScale = 10.0; // "cameraParallelScale"
    double centralAxesScale[3] = { 0.0, 0.0, 0.0 }; // "centralAxesXScale".."Z", set by the view code
    double azimuth = 0.0; // "cameraViewAzimuth"
    float camera[3] = { 0.0f, 50.0f, 0.0f }; // "cameraX".."Z"
    float viewUp[3] = { 0.0f, 0.0f, 1.0f }; // "viewCameraViewUpVectorX".."Z"
    QColor inactiveLayerColour; // "layerInactiveDefaultColor", not set
    float referencePlaneOrigin[3] = { 0.0f, 0.0f, 0.0f }; // "viewReferencePlaneOriginX".."Z"
    float referencePlaneNormal[3] = { 0.0f, 0.0f, 0.0f }; // "viewReferencePlaneNormalX".."Z"
    double gridCellWidth = 1.0; // "defaultGridCellWidth"
    double gridCellHeight = 1.0; // "defaultGridCellHeight"
    float primitiveSize = 10.0f; // "defaultPrimitiveSize"
    QColor gridColour { 64, 64, 64 }; // "gridDefaultColor"
    QColor gridYAxisColour { 0, 255, 0 }; // "gridYAxisColor"
    QColor gridZAxisColour { 0, 0, 255 }; // "gridZAxisColor"
    QColor gridXAxisColour { 255, 0, 0 }; // "gridXAxisColor"
    double perspectiveGridPosition[3] = { -300.0, -300.0, -20.0 }; // "defaultPerspectiveGridXPos".."Z"
    double perspectiveGridWidth = 600.0; // "defaultPerspectiveGridWidth"
    double perspectiveGridHeight = 600.0; // "defaultPerspectiveGridHeight"
    double zAxisHeight = 200.0; // "zAxisHieght"
    double zAxisStart = -50.0; // "zAxisStartZ"
    bool unsaved = false; // "isUnsavedView"
    bool standard = true; // "isStandardView"
    bool perspective = false; // "isPerspectiveView"

private:
    std::unique_ptr<ZynViewpointGlyph> m_glyph;
    std::shared_ptr<const void> m_lifetime = std::make_shared<char>();
};

// Owner of a project's views by id, and the view each window shows.
class ZynViewportStore
{
public:
    ZynViewportStore() = default;
    ZynViewportStore(const ZynViewportStore&) = delete;
    ZynViewportStore& operator=(const ZynViewportStore&) = delete;

    // Takes the view; false (the view is freed) for an id that is taken.
    bool AddViewport(std::unique_ptr<ZynViewport> view);
    ZynViewport* GetViewport(const QString& id) const;
    bool HasViewport(const QString& id) const { return m_views.count(id) != 0; }
    bool HasViewportNamed(const QString& name) const;
    // Deletes the view (and its glyph); false when absent.
    bool RemoveViewport(ZynViewport* view);
    // Inserts or replaces the window's view (not owned).
    void AssignViewportToWindow(int window, ZynViewport* view);
    ZynViewport* GetWindowViewport(int window) const;

private:
    std::map<QString, std::unique_ptr<ZynViewport>> m_views;
    std::map<int, ZynViewport*> m_windows;
};
