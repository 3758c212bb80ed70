// Box primitive (object type 2): x carries depth, y width, z height.
#pragma once

#include "model/scene/ZynPrimitive.h"

class ZynCuboid : public ZynPrimitive
{
public:
    ZynCuboid();
    ~ZynCuboid() override;

    // Appends the 24 edge midpoints (per polygon), the centre and the six face centres.
    void CalculateCenterAndSideReferencePoints() override;
    bool CreateGeometry() override;
    ZynObject* Clone(bool keepOwnGuid = false) override;
    // Rebuilds the OCC box from the current record (a zero dimension becomes 5e-5 m).
    void BuildShape() override;
    void GetFacePlaneCells(double meshSize, int faceIndex) override;
    int GetDimension() const override { return 3; }

    double GetConstructionDepth() const { return constructionDepth; }
    double GetConstructionWidth() const { return constructionWidth; }
    double GetConstructionHeight() const { return constructionHeight; }

private:
    double constructionDepth = 0.0;
    double constructionWidth = 0.0;
    double constructionHeight = 0.0;
};
