// Passive rectangular frame in display coordinates: a border widget whose
// event callback does nothing, so it never reacts to the mouse. The view
// places and colours it.
#pragma once

#include <vtkBorderWidget.h>
#include <vtkSmartPointer.h>

class vtkBorderRepresentation;

class ZynBorderWidget : public vtkBorderWidget
{
public:
    static ZynBorderWidget* New();
    vtkTypeMacro(ZynBorderWidget, vtkBorderWidget);

    vtkBorderRepresentation* GetBorderRepresentation() const { return m_border; }

protected:
    ZynBorderWidget();
    ~ZynBorderWidget() override;

private:
    ZynBorderWidget(const ZynBorderWidget&) = delete;
    void operator=(const ZynBorderWidget&) = delete;

    static void IgnoreEvents(vtkObject*, unsigned long, void*, void*) { }

    vtkSmartPointer<vtkBorderRepresentation> m_border;
};
