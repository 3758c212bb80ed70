/*
 * Builds a flat elliptical disc in three forms that must agree: a display outline, an OpenCASCADE
 * face and a prediction plane. CreateGeometry makes the outline at the fixed construction size and
 * then calls BuildShape, whereas BuildShape and GetFacePlaneCells read the current width and depth
 * from m_properties. A resize therefore reaches the outline as the ratio of current to initial
 * record, and UpdateDimensionsFromScale carries a changed transform scale back into the record.
 * Width and depth are full axes, halved wherever a radius is needed. CreateGeometry holds the
 * geometry lock while BuildShape takes it again, so the lock has to be re-entrant.
 */
#include "model/scene/ZynEllipse.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "model/scene/ZynFacePlanes.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynEllipseSource.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <GC_MakeEllipse.hxx>
#include <Geom_Ellipse.hxx>
#include <Standard_Failure.hxx>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkTransform.h>

#include <algorithm>
#include <cmath>

namespace {

// A zero half axis would leave OpenCASCADE without a face.
double guardedHalfAxis(float half)
{
    // The result is also a divisor in ZynFacePlanes::EllipseLoop, which computes b / a; a zero
    // width would give no usable ratio there.
    return ZynCommonUtils::IsEqual(half, 0.0) ? 5e-5 : double(half);
}

} // namespace

ZynEllipse::ZynEllipse()
    : ZynPrimitive(1, "ZynEllipse")
    , curveResolution(ZynEllipseSource::DefaultResolution())
{
    m_hasLabel = true;
    m_flat = true;
    m_objectType = ZYN_ELLIPSE;
    // Current and initial record start with the same defaults, so the scale computed in
    // GetAxisScale starts at 1.
    SetPropertiesRecords(ZynPrimitiveProperties::CreateDefault(ZYN_ELLIPSE),
        ZynPrimitiveProperties::CreateDefault(ZYN_ELLIPSE));
    // The outline keeps this size when the record changes. Building it from the current width as
    // well would count a resize twice, once in the points and once in the scale.
    constructionWidth = m_properties->width;
    constructionDepth = m_properties->depth;
    m_axesIndicatorKind = 0;
}

ZynEllipse::~ZynEllipse() = default;

void ZynEllipse::CalculateCenterAndSideReferencePoints()
{
    AppendReferencePoints(QStringLiteral("ZynEllipse::CalculateCenterAndSideReferencePoints"),
        QStringLiteral("ellipse"), [](vtkPolyData* poly) {
            // The middle of the bounding box equals the ellipse's centre, because the outline is
            // symmetric about it.
            double centre[3];
            poly->GetCenter(centre);
            return std::vector<ZynPoint3> { { centre[0], centre[1], centre[2] } };
        });
}

bool ZynEllipse::CreateGeometry()
{
    const GeometryLock lock = LockGeometry();
    double c[3];
    GetCenterFromReference(c);
    vtkNew<ZynEllipseSource> source;
    source->SetCenter(c);
    source->SetMajorRadius(double(constructionWidth) / 2.0);
    source->SetMinorRadius(double(constructionDepth) / 2.0);
    source->Update();
    auto copy = vtkSmartPointer<vtkPolyData>::New();
    // The deep copy leaves outputData independent of the source, which exists only for this call.
    copy->DeepCopy(source->GetOutput());
    outputData = copy;

    // The centre is appended to the new outline, so outputData has to be set first; the mapper
    // comes last to pick up the finished data.
    CalculateCenterAndSideReferencePoints();
    BuildShape();
    UpdateMapper();
    return true;
}

ZynObject* ZynEllipse::Clone(bool keepOwnGuid)
{
    return ClonePrimitive<ZynEllipse>(keepOwnGuid, true);
}

void ZynEllipse::GetAxisScale(double scale[3]) const
{
    scale[0] = scale[1] = scale[2] = 1.0;
    if (!m_properties || !m_initialProperties)
        return;
    // A width of 3 over an initial 1.5 gives 2; the third entry stays 1 because a disc has no
    // height.
    scale[0] = double(m_properties->width) / m_initialProperties->width;
    scale[1] = double(m_properties->depth) / m_initialProperties->depth;
}

void ZynEllipse::UpdateDimensionsFromScale()
{
    const GeometryLock lock = LockGeometry();
    if (!m_properties || !m_initialProperties)
        return;
    double scale[3];
    m_transform->GetScale(scale);
    // Inverse of GetAxisScale: initial width 1.5 and scale 2 give 3. Starting from the initial
    // record keeps repeated calls from compounding the scale.
    m_properties->width = float(double(m_initialProperties->width) * scale[0]);
    m_properties->depth = float(double(m_initialProperties->depth) * scale[1]);
}

void ZynEllipse::BuildShape()
{
    const GeometryLock lock = LockGeometry();
    if (!m_properties)
        return;
    double c[3];
    GetCenterFromReference(c);
    const double a = guardedHalfAxis(m_properties->width / 2.0f);
    const double b = guardedHalfAxis(m_properties->depth / 2.0f);
    const gp_Pnt centre(c[0], c[1], c[2]);
    try {
        // OpenCASCADE requires the major radius to be no smaller than the minor one, and it lies
        // along x here. Width 2 and depth 6 give a = 1 and b = 3, so the ellipse is first built 3
        // along x and 1 along y; the quarter turn below puts the 3 on y.
        GC_MakeEllipse ellipse(gp_Ax2(centre, gp::DZ(), gp::DX()), std::max(a, b), std::min(a, b));
        if (!ellipse.IsDone())
            return;
        BRepBuilderAPI_MakeEdge edge(ellipse.Value());
        if (!edge.IsDone())
            return;
        BRepBuilderAPI_MakeWire wire(edge.Edge());
        if (!wire.IsDone())
            return;
        BRepBuilderAPI_MakeFace face(wire.Wire(), Standard_True);
        if (!face.IsDone())
            return;
        TopoDS_Shape shape = face.Shape();
        if (b > a) {
            gp_Trsf quarter;
            quarter.SetRotation(gp_Ax1(centre, gp::DZ()), M_PI / 2.0);
            shape = BRepBuilderAPI_Transform(shape, quarter, Standard_False).Shape();
        }
        // The record's rotation, composed as the object transform composes it.
        vtkNew<vtkTransform> rotation;
        ComposeRotation(rotation);
        double wxyz[4];
        rotation->GetOrientationWXYZ(wxyz);
        // gp_Dir throws on a zero vector, so a rotation that has no axis is given z.
        if (vtkMath::Norm(wxyz + 1) == 0.0) {
            wxyz[1] = wxyz[2] = 0.0;
            wxyz[3] = 1.0;
        }
        gp_Trsf turn;
        turn.SetRotation(
            gp_Ax1(centre, gp_Dir(wxyz[1], wxyz[2], wxyz[3])), vtkMath::RadiansFromDegrees(wxyz[0]));
        SetOccShape(BRepBuilderAPI_Transform(shape, turn, Standard_False).Shape());
    } catch (const Standard_Failure& failure) {
        // After a failure the object keeps the shape it had before, since SetOccShape is the last
        // step of the try block.
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Shape of %1 not built: %2")
                .arg(GetName(), QString::fromUtf8(failure.GetMessageString())));
    }
    MarkFacesForRebuild();
}

void ZynEllipse::GetFacePlaneCells(double meshSize, int faceIndex)
{
    if (!IsFaceIndexValid(faceIndex) || !m_properties)
        return;
    const int level = ResolutionLevelForMeshSize(meshSize);
    const double a = guardedHalfAxis(m_properties->width / 2.0f);
    const double b = guardedHalfAxis(m_properties->depth / 2.0f);
    // The loop is centred at the origin and unrotated, unlike the face in BuildShape. The plane is
    // the ellipse's bounding rectangle: width 4 and depth 2 give a 4 by 2 plane.
    vtkSmartPointer<vtkPolyData> loop = ZynFacePlanes::EllipseLoop(a, b, curveResolution);
    vtkSmartPointer<vtkAlgorithm> region = ZynFacePlanes::ImprintedRegion(loop, 2.0 * a, 2.0 * b, level);
    SetFacePlane(faceIndex, region, level);
}
