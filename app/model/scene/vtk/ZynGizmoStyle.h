// What the axes indicator reads of a view's interactor style: the current
// handle scale and the normal of the work plane. The program's interactor
// style implements it; under any other style the indicator neither rescales
// its handles nor finds work-plane points.
#pragma once

class ZynGizmoStyle
{
public:
    virtual ~ZynGizmoStyle() = default;

    // Size of the indicator's handles in world units.
    virtual double GetHandleScale() const = 0;
    // Normal of the plane the select tool drags objects over.
    virtual void GetWorkPlaneNormal(double normal[3]) const = 0;
};
