// Flat elliptical disc (object type 15): x carries width, y depth (unlike the
// cuboid and the rectangle); z is not scaled.
#pragma once

#include "model/scene/ZynPrimitive.h"

class ZynEllipse : public ZynPrimitive
{
public:
    ZynEllipse();
    ~ZynEllipse() override;

    // Appends the centre after the outline points.
    void CalculateCenterAndSideReferencePoints() override;
    // A new outline from the ellipse source at construction size on every
    // call, then the centre, the OCC face and the mapper.
    bool CreateGeometry() override;
    ZynObject* Clone(bool keepOwnGuid = false) override;
    void UpdateDimensionsFromScale() override;
    // The OCC elliptic face at the current size (a zero half axis becomes
    // 5e-5 m), major axis along y when depth exceeds width, turned by the
    // record's rotation about the centre.
    void BuildShape() override;
    void GetFacePlaneCells(double meshSize, int faceIndex) override;
    int GetDimension() const override { return 2; }

protected:
    void GetAxisScale(double scale[3]) const override;

private:
    float constructionWidth = 0.0f;
    float constructionDepth = 0.0f;
    // Segments of the listening face's outline, read once on the GUI thread.
    int curveResolution = 90;
};
