/*
 * Keeps one rectangle in three forms: a display polygon, an OCC face and a plane for the
 * prediction mesher. The polygon stays at the size the object was constructed with and reaches its
 * current size through the scale of the object transform, while the OCC face is built from the
 * current record. CreateGeometry makes the polygon first, because the reference points, the face
 * and the mapper follow from it. Separately, RebuildFacePolyData refills the intersection lines
 * that the extra actor created in Update draws. Geometry changes run under the geometry lock,
 * which nests: CreateGeometry calls BuildShape while holding it.
 */
#include "model/scene/ZynRectangle.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynTrace.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynWorldFaceData.h"
#include "model/scene/vtk/ZynPlaneSource.h"

#include <TopoDS_Shape.hxx>

#include <vtkCellArray.h>
#include <vtkDataSetMapper.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyDataNormals.h>
#include <vtkProperty.h>

namespace {

// A zero side would give OpenCASCADE a degenerate polygon.
double guardedSide(float side)
{
    // A zero side thus still reaches 2.5e-5 m to either side of the centre in BuildShape.
    return ZynCommonUtils::IsEqual(side, 0.0) ? 5e-5 : double(side);
}

} // namespace

ZynRectangle::ZynRectangle()
    : ZynPrimitive(1, "ZynRectangle")
    , cornerPoints(vtkSmartPointer<vtkPoints>::New())
    , intersectionOutline(vtkSmartPointer<vtkPolyData>::New())
{
    m_hasLabel = true;
    m_flat = true;
    m_objectType = ZYN_RECTANGLE;
    // Two separate records with equal values, the current and the initial one, so that the scale
    // between them starts at 1.
    SetPropertiesRecords(ZynPrimitiveProperties::CreateDefault(ZYN_RECTANGLE),
        ZynPrimitiveProperties::CreateDefault(ZYN_RECTANGLE));
    // Taken once and not updated on a resize. If CreateGeometry used the current width instead,
    // the transform would scale it a second time: for a width going from 10 to 20 the polygon
    // stays at y -5 to 5, and the scale of 2 brings it to -10 to 10.
    constructionWidth = m_properties->width;
    constructionDepth = m_properties->depth;
    m_axesIndicatorKind = 0;
}

ZynRectangle::~ZynRectangle() = default;

void ZynRectangle::CalculateCenterAndSideReferencePoints()
{
    AppendReferencePoints(QStringLiteral("RectangleCalculateCenterAndSideReferencePoints"),
        QStringLiteral("rectangle"), [](vtkPolyData* poly) { return SideReferencePoints(poly, false); });
}

bool ZynRectangle::CreateGeometry()
{
    const GeometryLock lock = LockGeometry();
    double c[3];
    GetCenterFromReference(c);
    const double hd = double(constructionDepth) / 2.0;
    const double hw = double(constructionWidth) / 2.0;
    // Only grows the array; setting the count to 4 every time would cut off the reference points
    // appended behind the corners.
    if (cornerPoints->GetNumberOfPoints() < 4)
        cornerPoints->SetNumberOfPoints(4);
    cornerPoints->SetPoint(0, c[0] - hd, c[1] - hw, c[2]);
    cornerPoints->SetPoint(1, c[0] - hd, c[1] + hw, c[2]);
    cornerPoints->SetPoint(2, c[0] + hd, c[1] + hw, c[2]);
    cornerPoints->SetPoint(3, c[0] + hd, c[1] - hw, c[2]);
    cornerPoints->Modified();

    vtkNew<vtkCellArray> polygons;
    // The corners are stored clockwise as seen from +z, so the cell walks them as 0, 3, 2, 1 to
    // run counterclockwise, like the polygon in BuildShape. With the default size about the origin
    // that is (-2.5, -5), (2.5, -5), (2.5, 5), (-2.5, 5).
    const vtkIdType ids[4] = { 0, 3, 2, 1 };
    polygons->InsertNextCell(4, ids);
    auto poly = vtkSmartPointer<vtkPolyData>::New();
    poly->SetPoints(cornerPoints);
    poly->SetPolys(polygons);

    vtkNew<vtkPolyDataNormals> normals;
    normals->SetInputData(poly);
    normals->ComputePointNormalsOn();
    normals->ComputeCellNormalsOff();
    normals->ConsistencyOn();
    normals->AutoOrientNormalsOn();
    normals->FlipNormalsOn();
    normals->Update();
    // Only the normals are taken from the filter; poly keeps cornerPoints as its own points
    // object, so later corner changes and appended points land in the same array.
    poly->GetPointData()->SetNormals(normals->GetOutput()->GetPointData()->GetNormals());
    outputData = poly;

    // Needs outputData to be set already, since the reference points are computed from the output
    // polygon and appended to its points.
    CalculateCenterAndSideReferencePoints();
    BuildShape();
    UpdateMapper();
    return true;
}

void ZynRectangle::Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly)
{
    if (m_actorsCreated)
        return;
    UpdateActors(interactors, previewOnly, m_outlineMapper);
    // When the main actor failed, the flag is still clear and the next Update starts over, so no
    // outline actor may be added yet.
    if (!m_actorsCreated)
        return;
    try {
        vtkSmartPointer<ZynActor> outline = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
        outline->SetActorKind(6);
        outline->SetOwner(this);
        outline->SetGuid(m_guid.toStdString());
        outline->GetProperty()->SetLineWidth(3.0f);
        outline->GetProperty()->SetColor(0.5, 0.5, 5.0);
        outline->GetProperty()->SetRepresentationToWireframe();
        vtkNew<vtkDataSetMapper> mapper;
        // The mapper is tied to this one polydata for good, which is why RebuildFacePolyData
        // refills it in place instead of assigning a new one.
        mapper->SetInputData(intersectionOutline);
        outline->SetMapper(mapper);
        outline->SetHighlight(false);
        AddActorToViews(outline, previewOnly, extraActors);
    } catch (...) {
        ZynLogException("ZynRectangle::Update");
    }
}

ZynObject* ZynRectangle::Clone(bool keepOwnGuid)
{
    return ClonePrimitive<ZynRectangle>(keepOwnGuid);
}

void ZynRectangle::GetAxisScale(double scale[3]) const
{
    scale[0] = scale[1] = scale[2] = 1.0;
    if (!m_properties || !m_initialProperties)
        return;
    // Depth belongs to x and width to y: a depth changed from 5 to 10 gives a scale of (2, 1, 1).
    // The initial sizes must not be zero.
    scale[0] = double(m_properties->depth) / m_initialProperties->depth;
    scale[1] = double(m_properties->width) / m_initialProperties->width;
}

void ZynRectangle::UpdateDimensionsFromScale()
{
    const GeometryLock lock = LockGeometry();
    if (!m_properties || !m_initialProperties)
        return;
    double scale[3];
    m_transform->GetScale(scale);
    // The reverse of GetAxisScale. It multiplies the initial size, not the current one, so
    // repeated calls with the same transform give the same result: x scale 1.5 on an initial depth
    // of 5 is 7.5 each time.
    m_properties->width = float(double(m_initialProperties->width) * scale[1]);
    m_properties->depth = float(double(m_initialProperties->depth) * scale[0]);
}

void ZynRectangle::BuildShape()
{
    const GeometryLock lock = LockGeometry();
    if (!m_properties)
        return;
    double c[3];
    GetCenterFromReference(c);
    // The current size already contains the scale, so only the rotation of the transform is
    // applied to this face afterwards.
    const double hd = guardedSide(m_properties->depth) / 2.0;
    const double hw = guardedSide(m_properties->width) / 2.0;
    const TopoDS_Shape face = MakePolygonFace({ { c[0] - hd, c[1] - hw, c[2] },
        { c[0] + hd, c[1] - hw, c[2] }, { c[0] + hd, c[1] + hw, c[2] }, { c[0] - hd, c[1] + hw, c[2] } });
    SetRotatedShape(face, c);
    MarkFacesForRebuild();
}

void ZynRectangle::RebuildFacePolyData()
{
    // Emptied first, so that no old lines remain when the face is not predicted or one of the
    // later steps yields nothing.
    intersectionOutline->Initialize();
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (GetFacePredictionState(0) == 1 && project) {
        if (vtkSmartPointer<vtkPolyData> world = GetWorldFaceData(this, 0, false)) {
            vtkSmartPointer<vtkPolyData> lines = project->CalculateIntersections(m_guid, world);
            if (lines)
                intersectionOutline->DeepCopy(lines);
        }
    }
    intersectionOutline->Modified();
    for (const auto& extra : extraActors) {
        extra->Modified();
        if (vtkMapper* mapper = extra->GetMapper())
            mapper->Modified();
    }
}

void ZynRectangle::GetFacePlaneCells(double meshSize, int faceIndex)
{
    // An invalid index or a missing record leaves the face's earlier plane in place.
    if (!IsFaceIndexValid(faceIndex) || !m_properties)
        return;
    const int level = ResolutionLevelForMeshSize(meshSize);
    vtkNew<tarvek3d::graphics::ZynPlaneSource> plane;
    plane->SetSizeFromRectangle(this);
    plane->SetResolutionLevel(level);
    SetFacePlane(faceIndex, plane, level);
}
