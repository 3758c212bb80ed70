// Flat rectangle (object type 6), the usual listening plane: x carries depth,
// y width; z is not scaled. Its outline actor shows where its predicted face
// cuts the other prediction surfaces of the project.
#pragma once

#include "model/scene/ZynPrimitive.h"

#include <vtkPoints.h>

class ZynRectangle : public ZynPrimitive
{
public:
    ZynRectangle();
    ~ZynRectangle() override;

    // Appends the midpoints of the polygon's edges and the centre.
    void CalculateCenterAndSideReferencePoints() override;
    // Sets the four corners (the shared points keep what was appended after
    // them), rebuilds the polygon with its normals, then the reference
    // points, the OCC face and the mapper.
    bool CreateGeometry() override;
    // The pattern plus the intersection-outline actor.
    void Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly) override;
    ZynObject* Clone(bool keepOwnGuid = false) override;
    void UpdateDimensionsFromScale() override;
    // The OCC face at the current size (a zero side becomes 5e-5 m), rotated
    // by the object transform about the centre.
    void BuildShape() override;
    // Intersection lines of the predicted face 0 with the other prediction
    // surfaces of the active project; empty without either.
    void RebuildFacePolyData() override;
    void GetFacePlaneCells(double meshSize, int faceIndex) override;
    int GetDimension() const override { return 2; }

    vtkPolyData* GetIntersectionOutline() const { return intersectionOutline; }
    const QList<vtkSmartPointer<vtkActor>>& GetExtraActors() const { return extraActors; }

protected:
    void GetAxisScale(double scale[3]) const override;

private:
    float constructionWidth = 0.0f;
    float constructionDepth = 0.0f;
    vtkSmartPointer<vtkPoints> cornerPoints;
    vtkSmartPointer<vtkPolyData> intersectionOutline;
    // The outline actor and its copies in the other views.
    QList<vtkSmartPointer<vtkActor>> extraActors;
};
