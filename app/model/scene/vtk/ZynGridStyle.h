// What the grid and its ruler read of a view's interactor style: the working
// plane they are drawn on, and where the grid reports the zoom limit it has
// reached. The program's interactor style implements it; under any other
// style the grid keeps its spacing and the ruler finds no plane.
#pragma once

class vtkPlane;

class ZynGridStyle
{
public:
    virtual ~ZynGridStyle() = default;

    virtual vtkPlane* GetWorkingPlane() const = 0;
    // 0 only zoom in, 1 only zoom out, 2 both.
    virtual void SetGridZoomState(int state) = 0;
};
