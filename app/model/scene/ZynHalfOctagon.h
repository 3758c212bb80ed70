// Half of a regular octagon cut through the midpoints of two opposite sides,
// extruded `height` high (object type 9). `width` is the distance between
// opposite sides of the full octagon (the cut side's length); the depth is
// width / 2. x and y scale with width, z with height. Its display data are
// converted from its OCC shape.
#pragma once

#include "model/scene/ZynPrimitive.h"

#include <QList>

#include <TopoDS_Shape.hxx>

class ZynHalfOctagon : public ZynPrimitive
{
public:
    // Builds no geometry; the owner calls CreateGeometry.
    ZynHalfOctagon();
    ~ZynHalfOctagon() override;

    // Appends the centre of the bounding box.
    void CalculateCenterAndSideReferencePoints() override;
    // The OCC prism, the display data converted once from the prism at the
    // initial size, the centre.
    bool CreateGeometry() override;
    // The pattern, with the main actor over a mapper of its own.
    void Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly) override;
    ZynObject* Clone(bool keepOwnGuid = false) override;
    // The outline is symmetric about its centre line: a reflected copy is
    // the unreflected prism turned, so its shape and faces match it.
    ZynObject* GetMirroredOutput(int axis, bool reflect) override;
    void UpdateDimensionsFromScale() override;
    // The main actor has its own mapper.
    void UpdateMapper() override { }
    // The OCC prism at the current size (a zero size becomes 5e-5 m).
    void BuildShape() override;
    // Faces 0 to 7; any other id builds nothing.
    void GetFacePlaneCells(double meshSize, int faceIndex) override;
    int GetDimension() const override { return 3; }

    // Point ids a user may pick as the reference point, besides the centre
    // and any id from 312 on.
    QList<int> GetReferencePointIds() const { return referencePointIds; }

protected:
    void GetAxisScale(double scale[3]) const override;

private:
    // The prism of `width` and `height` about the centre `c`, not turned (a
    // zero size becomes 5e-5 m); null when it cannot be built.
    static TopoDS_Shape UprightPrism(const double c[3], float width, float height);

    float constructionWidth = 0.0f;
    float constructionHeight = 0.0f;
    QList<int> referencePointIds;
};
