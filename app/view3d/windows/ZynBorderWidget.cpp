/*
 * Builds a border widget that is placed in display pixels and hands its events to an empty
 * callback; the member keeps the representation alive until the destructor has detached it.
 */
#include "view3d/windows/ZynBorderWidget.h"

#include <vtkBorderRepresentation.h>
#include <vtkCallbackCommand.h>
#include <vtkCoordinate.h>
#include <vtkObjectFactory.h>

vtkStandardNewMacro(ZynBorderWidget);

ZynBorderWidget::ZynBorderWidget()
    : m_border(vtkSmartPointer<vtkBorderRepresentation>::New())
{
    m_border->SetShowBorderToOn();
    m_border->GetPositionCoordinate()->SetCoordinateSystemToDisplay();
    m_border->GetPosition2Coordinate()->SetCoordinateSystemToDisplay();
    SetRepresentation(m_border);
    EventCallbackCommand->SetCallback(ZynBorderWidget::IgnoreEvents);
}

ZynBorderWidget::~ZynBorderWidget()
{
    SetRepresentation(nullptr);
}
