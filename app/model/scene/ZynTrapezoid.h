// Right prism over an isosceles trapezoid (object type 11): front side `width`
// at x = -depth/2, rear side `rearWidth` at x = +depth/2, `height` along z.
// Size changes do not scale the transform: the corners of the data set are
// rebuilt from the record at every placement, and the transform keeps a unit
// scale.
#pragma once

#include "model/scene/ZynPrimitive.h"

#include <vtkPoints.h>

class ZynTrapezoid : public ZynPrimitive
{
public:
    // Builds its geometry at once.
    ZynTrapezoid();
    ~ZynTrapezoid() override;

    // Appends the edge midpoints of the six faces, the centre and the face centres.
    void CalculateCenterAndSideReferencePoints() override;
    // Builds the data set once; false (doing nothing) when it exists.
    bool CreateGeometry() override;
    // With `reflect` the copy is the mirror image: the same corners turned so
    // that every corner lies where the mirror puts this object's, its
    // reference point the y partner of this object's.
    ZynObject* GetMirroredOutput(int axis, bool reflect) override;
    ZynObject* Clone(bool keepOwnGuid = false) override;
    // Takes the display dimensions from the record; the scale stays 1.
    void ApplyScaleToTransform(vtkTransform* transform) override;
    void UpdateDimensionsFromScale() override;
    // The OCC prism at the current size (a zero size becomes 5e-5 m).
    void BuildShape() override;
    // The base placement, then the corners and the OCC prism follow the record.
    bool MoveToPropertiesPosition(bool updateProperties, bool testOnly) override;
    // Faces 0 to 5; any other id is logged and builds nothing.
    void GetFacePlaneCells(double meshSize, int faceIndex) override;
    int GetDimension() const override { return 3; }

    // Writes the display dimensions into both records and rebuilds the 24
    // corners from them; the edge midpoints, the centre, the face centres and
    // the corner normals follow, so a stored reference id keeps naming the
    // same point of the resized object.
    void BuildPoints();

protected:
    void GetAxisScale(double scale[3]) const override;

private:
    // Point normals of the corners, from their faces.
    void UpdateCornerNormals();

    float displayWidth = 0.0f;
    float displayRearWidth = 0.0f;
    float displayHeight = 0.0f;
    float displayDepth = 0.0f;
    vtkSmartPointer<vtkPoints> cornerPoints;
};
