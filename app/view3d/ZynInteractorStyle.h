// The interactor style of the model-space views (stand-in: the working plane
// of the view kind and the grid's zoom state; camera, picking and drawing
// tools come with the model-space view).
#pragma once

#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkNew.h>
#include <vtkPlane.h>

class ZynInteractorStyle : public vtkInteractorStyleTrackballCamera
{
public:
    static ZynInteractorStyle* New();
    vtkTypeMacro(ZynInteractorStyle, vtkInteractorStyleTrackballCamera);

    // The plane that view rays are intersected with: the ground for the
    // three-dimensional views and the views from above or below, the y-z
    // plane for the views from +x and -x, the x-z plane from -y and +y.
    vtkPlane* GetWorkingPlane() { return m_workingPlane; }
    void SetViewKind(int kind);
    int GetViewKind() const { return m_viewKind; }

    // Zoom state of the grid (2 at creation): 1 below the finest division,
    // 0 above the coarsest.
    void SetGridZoomState(int state) { m_gridZoomState = state; }
    int GetGridZoomState() const { return m_gridZoomState; }

    // The wheel zooms in only in states 0 and 2, out only in states 1 and 2.
    void OnMouseWheelForward() override;
    void OnMouseWheelBackward() override;

protected:
    ZynInteractorStyle();
    ~ZynInteractorStyle() override = default;

private:
    ZynInteractorStyle(const ZynInteractorStyle&) = delete;
    void operator=(const ZynInteractorStyle&) = delete;

    vtkNew<vtkPlane> m_workingPlane;
    int m_viewKind = 0;
    int m_gridZoomState = 2;
};
