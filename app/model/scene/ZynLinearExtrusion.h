// Linear extrusion (object type 27): the profile swept along a direction by
// the record's length (a prism). The direction starts from the profile's own
// axes and is turned by the record's zenithal and azimuth angles.
#pragma once

#include "model/scene/ZynExtrusionPrimitive.h"

class ZynLinearExtrusion : public ZynExtrusionPrimitive
{
public:
    ZynLinearExtrusion();
    ~ZynLinearExtrusion() override;

    bool BuildSweptShape(TopoDS_Shape& shape) override;
    // Face i: the strip swept from segment i, meshed as a flat face.
    void GetFacePlaneCells(double meshSize, int faceIndex) override;
    void BuildTransformPipeline(int faceIndex) override;
    // 2 for a straight profile (a flat strip), else 3.
    int GetDimension() const override;

    // The unit direction of the prism, from the profile's rotation.
    void ComputeDirection(double direction[3]) const;
    // The direction for base axes X, Y, Z (unit vectors): the record's `axis`
    // picks the start vector and the axes of the two turns, q1 by the zenithal
    // angle and q2 by the azimuth (q = q2 · q1); any other `axis` gives Z.
    static void DirectionFromAxes(const double x[3], const double y[3], const double z[3],
        const ZynExtrudeModifierProperties& record, double direction[3]);
};
