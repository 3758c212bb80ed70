/*
 * Works with two sizes of the same cylinder. The current record drives the OCC shape and the face
 * planes, while the initial record drives the outline and surface mesh, which the object transform
 * then scales to the current size. BuildShape creates the outline along with the first shape, and
 * UpdateMapper derives the surface mesh from it, so BuildShape has to come first. Resizing
 * replaces the OCC shape but leaves both display meshes as they are.
 */
#include "model/scene/ZynCylinder.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "model/scene/ZynFacePlanes.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynEllipseSource.h"

#include <BRepPrimAPI_MakeCylinder.hxx>
#include <Standard_Failure.hxx>
#include <gp_Ax2.hxx>

#include <vtkDataSetMapper.h>
#include <vtkLineSource.h>
#include <vtkNew.h>
#include <vtkProperty.h>
#include <vtkRotationalExtrusionFilter.h>
#include <vtkTriangleFilter.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int CylinderFaceCount = 3;

// A zero radius or height becomes 5e-5 m.
double guarded(float size)
{
    return ZynCommonUtils::IsEqual(size, 0.0) ? 5e-5 : double(size);
}

} // namespace

ZynCylinder::ZynCylinder()
    : ZynPrimitive(CylinderFaceCount, "ZynCylinder")
    , curveResolution(ZynEllipseSource::DefaultResolution())
{
    m_hasLabel = true;
    m_objectType = ZYN_CYLINDER;
    SetPropertiesRecords(ZynPrimitiveProperties::CreateDefault(ZYN_CYLINDER),
        ZynPrimitiveProperties::CreateDefault(ZYN_CYLINDER));
    constructionRadius = m_properties->radius;
    constructionHeight = m_properties->height;
    m_axesIndicatorKind = 1;
}

ZynCylinder::~ZynCylinder()
{
    surfaceMesh = nullptr;
}

vtkSmartPointer<vtkPolyData> ZynCylinder::GetTransformedOutput(bool surface)
{
    const GeometryLock lock = LockGeometry();
    if (!outputData)
        return {};
    if (!surface)
        return GetTransformedOutput();
    // The mesh exists only once UpdateMapper has built it, so an object that has an outline can
    // still return null here.
    if (!surfaceMesh)
        return {};
    vtkNew<vtkTransformFilter> filter;
    filter->SetTransform(m_transform);
    filter->SetInputData(surfaceMesh);
    filter->Update();
    auto copy = vtkSmartPointer<vtkPolyData>::New();
    // The deep copy makes the result independent of the filter and of the stored mesh, so the
    // caller may change it.
    copy->DeepCopy(filter->GetOutput());
    return copy;
}

void ZynCylinder::CalculateCenterAndSideReferencePoints()
{
    // This is the height stored by the constructor, not the current one. With height 2 and a
    // centre at z = 1 the end points lie at z = 2 and z = 0.
    const float halfHeight = constructionHeight / 2.0f;
    AppendReferencePoints(QStringLiteral("ZynCylinder::CalculateCenterAndSideReferencePoints"),
        QStringLiteral("cylinder"), [halfHeight](vtkPolyData* poly) {
            double c[3];
            poly->GetCenter(c);
            return std::vector<ZynPoint3> { { c[0], c[1], c[2] }, { c[0], c[1], c[2] + halfHeight },
                { c[0], c[1], c[2] - halfHeight } };
        });
}

bool ZynCylinder::CreateGeometry()
{
    const GeometryLock lock = LockGeometry();
    // The outline does not exist before BuildShape has run, and UpdateMapper returns early without
    // it, so this order matters.
    BuildShape();
    UpdateMapper();
    CalculateCenterAndSideReferencePoints();
    return true;
}

void ZynCylinder::Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly)
{
    UpdateActors(interactors, previewOnly, m_representation == 0 ? m_outlineMapper : m_surfaceMapper);
}

ZynObject* ZynCylinder::Clone(bool keepOwnGuid)
{
    return ClonePrimitive<ZynCylinder>(keepOwnGuid);
}

ZynObject* ZynCylinder::GetMirroredOutput(int axis, bool reflect)
{
    return TurnedMirrorCopy(axis, reflect);
}

void ZynCylinder::GetAxisScale(double scale[3]) const
{
    scale[0] = scale[1] = scale[2] = 1.0;
    if (!m_properties || !m_initialProperties)
        return;
    // The radius sets both x and y, so the section stays circular. A radius going from 1 to 2 and
    // a height from 4 to 2 give the scale (2, 2, 0.5).
    scale[0] = scale[1] = double(m_properties->radius) / m_initialProperties->radius;
    scale[2] = double(m_properties->height) / m_initialProperties->height;
}

void ZynCylinder::UpdateDimensionsFromScale()
{
    const GeometryLock lock = LockGeometry();
    if (!m_properties || !m_initialProperties)
        return;
    double scale[3];
    m_transform->GetScale(scale);
    // The reverse of GetAxisScale. The initial sizes are multiplied, not the current ones, so
    // repeated calls do not compound: 0.5 at scale 3 gives 1.5 each time. The radius follows the x
    // scale alone, and the y scale is not read.
    m_properties->radius = float(double(m_initialProperties->radius) * scale[0]);
    m_properties->height = float(double(m_initialProperties->height) * scale[2]);
}

void ZynCylinder::SetRepresentation(int representation)
{
    SetRepresentationWithMappers(representation);
}

void ZynCylinder::UpdateMapper()
{
    const GeometryLock lock = LockGeometry();
    if (!outputData || !HasOccShape())
        return;
    if (!m_outlineMapper)
        m_outlineMapper = vtkSmartPointer<vtkDataSetMapper>::New();
    m_outlineMapper->SetInputData(outputData);
    // Built once and then reused, because the mesh is at the initial size and the object transform
    // carries later changes of size.
    if (!surfaceMesh)
        surfaceMesh = BuildSurfaceMesh();
    if (!m_surfaceMapper)
        m_surfaceMapper = vtkSmartPointer<vtkDataSetMapper>::New();
    m_surfaceMapper->SetInputData(surfaceMesh);
}

void ZynCylinder::BuildShape()
{
    const GeometryLock lock = LockGeometry();
    if (!m_properties)
        return;
    double c[3];
    GetCenterFromReference(c);
    // OCC places a cylinder by the middle of its bottom disc, hence the drop by half the height: a
    // centre at z = 3 with height 2 starts at z = 2.
    const gp_Pnt base(c[0], c[1], c[2] - double(m_properties->height) / 2.0);
    const double r = guarded(m_properties->radius);
    const double h = guarded(m_properties->height);
    try {
        BRepPrimAPI_MakeCylinder cylinder(gp_Ax2(base, gp::DZ()), r, h);
        SetRotatedShape(cylinder.Shape(), c);
    } catch (const Standard_Failure& failure) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Shape of %1 not built: %2")
                .arg(GetName(), QString::fromUtf8(failure.GetMessageString())));
    }
    // Existing outline data are left alone. The outline is converted from the upright cylinder at
    // the initial size, because the object transform adds scale and rotation; converting the
    // current shape would apply them twice.
    if (!outputData && HasOccShape()) {
        vtkNew<vtkPolyData> converted;
        ConvertShapeToPolyData(ConstructionShape(c), converted, 0.5);
        // Remembered so that a surface mesh built later lies in the same frame as the outline,
        // even if the object has moved by then.
        constructionCentre = { c[0], c[1], c[2] };
        auto copy = vtkSmartPointer<vtkPolyData>::New();
        copy->DeepCopy(converted);
        outputData = copy;
    }
    // Runs even when the shape could not be built, since the face planes are computed from the
    // record.
    MarkFacesForRebuild();
}

TopoDS_Shape ZynCylinder::ConstructionShape(const double centre[3]) const
{
    const ZynPrimitiveProperties* initial = m_initialProperties.get();
    if (!initial)
        return {};
    const gp_Pnt base(centre[0], centre[1], centre[2] - double(initial->height) / 2.0);
    try {
        return BRepPrimAPI_MakeCylinder(
            gp_Ax2(base, gp::DZ()), guarded(initial->radius), guarded(initial->height))
            .Shape();
    } catch (const Standard_Failure&) {
        // A null shape tells BuildSurfaceMesh to return its empty polydata, so the mapper still
        // receives a valid object.
        return {};
    }
}

vtkSmartPointer<vtkPolyData> ZynCylinder::BuildSurfaceMesh()
{
    const GeometryLock lock = LockGeometry();
    auto mesh = vtkSmartPointer<vtkPolyData>::New();
    if (!outputData)
        return mesh;
    // The surface lies in the frame of the outline: about the centre it was
    // converted around, or the centre of an outline given by SetInput.
    double centre[3];
    if (constructionCentre)
        std::copy(constructionCentre->begin(), constructionCentre->end(), centre);
    else
        outputData->GetCenter(centre);
    const TopoDS_Shape shape = ConstructionShape(centre);
    return shape.IsNull() ? mesh : TriangulateShapeFaces(shape);
}

void ZynCylinder::GetFacePlaneCells(double meshSize, int faceIndex)
{
    if (!IsFaceIndexValid(faceIndex) || !m_properties)
        return;
    const int level = ResolutionLevelForMeshSize(meshSize);
    // Zero sizes as in the shape, so that no plane degenerates.
    const double r = guarded(m_properties->radius);
    const double h = guarded(m_properties->height);
    // A right triangle with two legs of this length has a hypotenuse of meshSize, so splitting a
    // square cell along its diagonal keeps to the requested edge length. Mesh size 0.5 gives a
    // step of about 0.354, and a height of 2 then needs 5.66, hence 6 divisions.
    const double step = meshSize / std::sqrt(2.0);
    const auto divisions = [step](double length, double least) {
        // A zero or negative mesh size uses the minimum instead of dividing, and the upper clamp
        // keeps the count within int.
        const double count = step > 0.0 ? std::ceil(length / step) : least;
        return int(std::clamp(count, least, 1.0e6));
    };

    // Face 0 is the side, made by turning one vertical line at distance r fully around z; face 1
    // is the top disc and face 2 the bottom. All are centred on the origin, without the object's
    // placement.
    if (faceIndex == 0) {
        vtkNew<vtkLineSource> line;
        line->SetPoint1(r, 0.0, -h / 2.0);
        line->SetPoint2(r, 0.0, h / 2.0);
        line->SetResolution(divisions(h, 2.0));
        vtkNew<vtkRotationalExtrusionFilter> sweep;
        sweep->SetInputConnection(line->GetOutputPort());
        sweep->SetRotationAxis(0.0, 0.0, 1.0);
        sweep->SetAngle(360.0);
        // The circumference is divided by the same step as the height: radius 1 with mesh size 0.5
        // gives 6.28 / 0.354 = 17.8, hence 18 segments.
        sweep->SetResolution(divisions(2.0 * M_PI * r, 1.0));
        auto triangles = vtkSmartPointer<vtkTriangleFilter>::New();
        triangles->SetInputConnection(sweep->GetOutputPort());
        SetFacePlane(faceIndex, triangles, level);
        return;
    }
    // The rim takes its segment count from curveResolution and does not follow meshSize, unlike
    // the side.
    vtkSmartPointer<vtkPolyData> loop = ZynFacePlanes::EllipseLoop(r, r, curveResolution);
    vtkSmartPointer<vtkAlgorithm> disc = ZynFacePlanes::ImprintedRegion(loop, 2.0 * r, 2.0 * r, level);
    // The disc is made at z = 0 and then shifted: with height 2 the top goes to z = 1 and the
    // bottom to z = -1.
    SetFacePlane(faceIndex, ZynFacePlanes::Translated(disc, faceIndex == 1 ? h / 2.0 : -h / 2.0), level);
}
