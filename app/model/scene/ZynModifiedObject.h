// Result of a modifier (object type 18): a union, intersection or subtraction
// of solids, an extrusion of a closed flat object or an offset copy of one.
// Its display data are set once from the result; its OpenCASCADE shape is
// rebuilt from `baseShape` (the result in the object's own frame) through the
// object transform. It keeps the history of the operations that made it.
#pragma once

#include "model/scene/ZynModifiedObjectParameters.h"
#include "model/scene/ZynPrimitive.h"

#include <QList>

#include <TopoDS_Shape.hxx>
#include <vtkType.h>

#include <memory>

class ZynModifiedObject : public ZynPrimitive
{
public:
    ZynModifiedObject();
    ~ZynModifiedObject() override;

    // The output through the object transform; a failure is logged as
    // "Error on Get Modified Data" and gives null.
    vtkSmartPointer<vtkPolyData> GetTransformedOutput() override;
    // UpdateMapper; always true.
    bool CreateGeometry() override;
    // The actors of all views once, the main actor over the surface mapper
    // (representation non-zero) or the outline mapper; no kept transform is
    // re-applied.
    void Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly) override;
    // Adopts a copy of the data only while there is none: set once.
    void SetInput(vtkDataSet* data) override;
    // 0: the outline data as wireframe; otherwise the meshed shape as surface.
    void SetRepresentation(int representation) override;
    // New mappers: the outline mapper on the output, the surface mapper on the
    // triangulated faces of the shape. Nothing without a shape.
    void UpdateMapper() override;
    // Takes the shape as `baseShape` the first time, then rebuilds the shape
    // from `baseShape` through the object transform (uniform scale by x).
    void BuildShape() override;
    bool BuildSweptShape(TopoDS_Shape& shape) override;
    void GetFacePlaneCells(double meshSize, int faceIndex) override;
    void BuildTransformPipeline(int faceIndex) override;
    int GetDimension() const override { return 3; }

    // `baseShape` := a copy of `shape` (geometry only); nothing for a null shape.
    void SetModifiedShape(const TopoDS_Shape& shape);
    // A copy of `baseShape`; null before the first BuildShape or SetModifiedShape.
    TopoDS_Shape GetBaseShape() const;
    // Its base and last placement go with the shape.
    void ReleaseOccShape() override;
    QList<ZynModifiedObjectParameters> GetModifiedObjectParameters() const;
    void AddModifiedObjectParameters(const ZynModifiedObjectParameters& entry);
    void SetModifiedObjectParameters(const QList<ZynModifiedObjectParameters>& history)
    {
        modifiedObjectParameters = history;
    }

protected:
    ZynModifiedObject(int faceCount, const char* className);

private:
    void Initialise();

    std::unique_ptr<TopoDS_Shape> baseShape;
    QList<ZynModifiedObjectParameters> modifiedObjectParameters;
    // What the last placement was made from and what it made (held, so that
    // no other shape can take their place in memory): a BuildShape that finds
    // all three as they were places nothing again.
    struct Placement
    {
        TopoDS_Shape base;
        TopoDS_Shape placed;
        vtkMTimeType transformTime = 0;
    };
    Placement m_placement;
};
