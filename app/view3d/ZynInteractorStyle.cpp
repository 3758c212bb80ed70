#include "view3d/ZynInteractorStyle.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(ZynInteractorStyle);

ZynInteractorStyle::ZynInteractorStyle()
{
    SetViewKind(0);
}

void ZynInteractorStyle::SetViewKind(int kind)
{
    m_viewKind = kind;
    m_workingPlane->SetOrigin(0.0, 0.0, 0.0);
    switch (kind) {
    case 3:
    case 4:
        m_workingPlane->SetNormal(1.0, 0.0, 0.0);
        break;
    case 5:
    case 6:
        m_workingPlane->SetNormal(0.0, 1.0, 0.0);
        break;
    default:
        m_workingPlane->SetNormal(0.0, 0.0, 1.0);
        break;
    }
}

void ZynInteractorStyle::OnMouseWheelForward()
{
    if (m_gridZoomState == 0 || m_gridZoomState == 2)
        vtkInteractorStyleTrackballCamera::OnMouseWheelForward();
}

void ZynInteractorStyle::OnMouseWheelBackward()
{
    if (m_gridZoomState == 1 || m_gridZoomState == 2)
        vtkInteractorStyleTrackballCamera::OnMouseWheelBackward();
}
