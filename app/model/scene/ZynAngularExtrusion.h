// Angular extrusion (object type 26): the profile revolved by the record's
// angle about the vertical through its rotation point (the record's `axis` is
// not read). Face meshes are built relative to the rotation point.
#pragma once

#include "model/scene/ZynExtrusionPrimitive.h"

class ZynAngularExtrusion : public ZynExtrusionPrimitive
{
public:
    ZynAngularExtrusion();
    ~ZynAngularExtrusion() override;

    bool BuildSweptShape(TopoDS_Shape& shape) override;
    // Face i: segment i revolved, triangulated.
    void GetFacePlaneCells(double meshSize, int faceIndex) override;
    void BuildTransformPipeline(int faceIndex) override;
    // 2 when the profile has at most one point or lies at one height, else 3.
    int GetDimension() const override;
};
