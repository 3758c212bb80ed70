/*
 * Holds the result of a modifier as two shapes: a base in the object's own frame and the shape
 * placed by the object transform. BuildShape takes the first shape it finds as the base and from
 * then on places that base anew whenever the transform or the base changes, so placements never
 * add up. UpdateMapper meshes the base, because the actors apply the transform themselves. The
 * display data and the shape therefore have to be set before BuildShape, and BuildShape has to run
 * before UpdateMapper for the mesh to be in the own frame.
 */
#include "model/scene/ZynModifiedObject.h"

#include "common/ZynTrace.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include <vtkDataSetMapper.h>
#include <vtkMath.h>
#include <vtkProperty.h>

#include <exception>

ZynModifiedObject::ZynModifiedObject()
    : ZynPrimitive(0, "ZynModifiedObject")
{
    m_objectType = ZYN_MODIFIED_OBJECT;
    Initialise();
}

ZynModifiedObject::ZynModifiedObject(int faceCount, const char* className)
    : ZynPrimitive(faceCount, className)
{
    m_objectType = ZYN_MODIFIED_OBJECT;
    Initialise();
}

void ZynModifiedObject::Initialise()
{
    // Both records are created for the current type, so each constructor sets m_objectType before
    // it calls this.
    SetPropertiesRecords(ZynPrimitiveProperties::CreateDefault(m_objectType),
        ZynPrimitiveProperties::CreateDefault(m_objectType));
    m_axesIndicatorKind = 4;
    m_hasLabel = true;
}

ZynModifiedObject::~ZynModifiedObject()
{
    outputData = nullptr;
    baseShape.reset();
    modifiedObjectParameters.clear();
    actor = nullptr;
}

vtkSmartPointer<vtkPolyData> ZynModifiedObject::GetTransformedOutput()
{
    try {
        return ZynPrimitive::GetTransformedOutput();
    } catch (const std::exception& error) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Error on Get Modified Data") + QString::fromUtf8(error.what()));
        return {};
    }
}

bool ZynModifiedObject::CreateGeometry()
{
    UpdateMapper();
    return true;
}

void ZynModifiedObject::Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly)
{
    if (m_actorsCreated)
        return;
    try {
        // The display data are already in place: nothing kept is re-applied.
        m_restoreTransformOnUpdate = false;
        // UpdateMapper makes the outline and surface mappers together, so testing one of them is
        // enough.
        if (!m_outlineMapper)
            UpdateMapper();
        BuildViewActors(interactors, previewOnly, m_representation != 0 ? m_surfaceMapper : m_outlineMapper);
        actor = GetMainActor(0);
    } catch (const std::exception& error) {
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Error on Modified Object update ") + QString::fromUtf8(error.what()));
        // Cleared after a failure, so that the next Update tries again instead of returning at the
        // guard above.
        m_actorsCreated = false;
    }
}

void ZynModifiedObject::SetInput(vtkDataSet* data)
{
    const GeometryLock lock = LockGeometry();
    ZynPrimitive::SetInput(data);
}

void ZynModifiedObject::SetRepresentation(int representation)
{
    SetRepresentationWithMappers(representation);
}

void ZynModifiedObject::UpdateMapper()
{
    // Meshing writes the triangulation into the shape.
    const GeometryLock lock = LockGeometry();
    if (!HasOccShape())
        return;
    m_outlineMapper = vtkSmartPointer<vtkDataSetMapper>::New();
    m_outlineMapper->SetInputData(outputData);
    // The actors carry the object transform, so the surface is meshed in the
    // object's own frame (`baseShape`) once there is one.
    const bool ownFrame = baseShape && !baseShape->IsNull();
    // Meshing the placed shape would apply the transform twice: an object moved by 5 would be
    // drawn at 10.
    vtkSmartPointer<vtkPolyData> surface = TriangulateShapeFaces(ownFrame ? *baseShape : GetOccShape());
    m_surfaceMapper = vtkSmartPointer<vtkDataSetMapper>::New();
    m_surfaceMapper->SetInputData(surface);
}

void ZynModifiedObject::BuildShape()
{
    const GeometryLock lock = LockGeometry();
    if (!HasOccShape()) {
        ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Occ shape is NULL"));
        return;
    }
    try {
        if (!baseShape)
            baseShape = std::make_unique<TopoDS_Shape>();
        // Placed, the object holds a new shape of its own, and the one it
        // held becomes the base; unplaced, the base is a copy.
        if (baseShape->IsNull())
            *baseShape = m_transform
                ? GetOccShape()
                : BRepBuilderAPI_Copy(GetOccShape(), Standard_True, Standard_False).Shape();
        if (m_transform) {
            const vtkMTimeType transformTime = m_transform->GetMTime();
            // A changed base, a held shape that is no longer the placed one or a newer transform
            // time each force a new placement; otherwise the held shape is kept and nothing is
            // copied.
            if (!m_placement.base.IsEqual(*baseShape) || !HoldsPlacedShape(m_placement.placed)
                || m_placement.transformTime != transformTime) {
                // A turn and a move place the base by location, sharing its
                // geometry (a copy is made when something asks for the
                // shape itself); a scale or mirror copies it.
                const gp_Trsf placement = PlacementOfTransform(m_transform);
                if (IsRigidPlacement(placement))
                    AdoptLocatedOccShape(*baseShape, placement);
                else
                    AdoptOccShape(CopyShapePlaced(*baseShape, placement));
                // Stored after the shape is adopted, since GetPlacedOccShape has to return the
                // shape just made. When placing throws, the old record stays and the next call
                // compares against it.
                m_placement = { *baseShape, GetPlacedOccShape(), transformTime };
            }
        }
    } catch (const Standard_Failure& failure) {
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Shape of %1 not built: %2")
                .arg(GetName(), QString::fromUtf8(failure.GetMessageString())));
    }
    // Reached after a caught failure and when no new placement was needed; the one path that skips
    // it is the early return without a shape.
    MarkFacesForRebuild();
}

bool ZynModifiedObject::BuildSweptShape(TopoDS_Shape&)
{
    return false;
}

void ZynModifiedObject::GetFacePlaneCells(double, int) { }

void ZynModifiedObject::BuildTransformPipeline(int) { }

// Replaces the base but not the placed shape. The deep copy is a different shape to OpenCASCADE,
// so the next BuildShape with a transform sees a changed base and places it again.
void ZynModifiedObject::SetModifiedShape(const TopoDS_Shape& shape)
{
    if (shape.IsNull())
        return;
    const GeometryLock lock = LockGeometry();
    try {
        // Copied into a local first: if the copy throws, the former base is left as it was.
        const TopoDS_Shape copy = BRepBuilderAPI_Copy(shape, Standard_True, Standard_False).Shape();
        if (!baseShape)
            baseShape = std::make_unique<TopoDS_Shape>();
        *baseShape = copy;
    } catch (const Standard_Failure& failure) {
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Shape of %1 not copied: %2")
                .arg(GetName(), QString::fromUtf8(failure.GetMessageString())));
    }
}

void ZynModifiedObject::ReleaseOccShape()
{
    const GeometryLock lock = LockGeometry();
    ZynObject::ReleaseOccShape();
    // BuildShape takes the held shape as base just while the base is null. A base left behind here
    // would be placed again in the stead of the next shape.
    baseShape.reset();
    m_placement = Placement();
}

TopoDS_Shape ZynModifiedObject::GetBaseShape() const
{
    const GeometryLock lock = LockGeometry();
    // The returned handle shares its geometry with the base; SetModifiedShape makes the deep copy
    // when another object is to own it.
    return baseShape ? *baseShape : TopoDS_Shape();
}

QList<ZynModifiedObjectParameters> ZynModifiedObject::GetModifiedObjectParameters() const
{
    return modifiedObjectParameters;
}

void ZynModifiedObject::AddModifiedObjectParameters(const ZynModifiedObjectParameters& entry)
{
    modifiedObjectParameters.append(entry);
}
