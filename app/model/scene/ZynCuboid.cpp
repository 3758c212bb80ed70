/*
 * Keeps a box in three forms that are built separately. The display polydata is a cube at the
 * construction size, made once; the OCC shape follows the current record and is replaced by
 * BuildShape; the face planes are generated on request from the current record, about the origin.
 * CreateGeometry ties the first two together and ends with the mapper. After a change of size or
 * placement BuildShape has to run again, since it also marks the face planes as outdated.
 */
#include "model/scene/ZynCuboid.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynTrace.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynPlaneSource.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Standard_Failure.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <vtkCubeSource.h>
#include <vtkNew.h>

namespace {

constexpr int CuboidFaceCount = 6;

} // namespace

ZynCuboid::ZynCuboid()
    : ZynPrimitive(CuboidFaceCount, "ZynCuboid")
{
    m_hasLabel = true;
    m_objectType = ZYN_CUBOID;
    // Two separate records are created, so that editing the current sizes leaves the initial ones
    // intact.
    SetPropertiesRecords(
        ZynPrimitiveProperties::CreateDefault(ZYN_CUBOID), ZynPrimitiveProperties::CreateDefault(ZYN_CUBOID));
    // Taken once from the default record. The display cube uses these values, so later edits of
    // the record do not change its polydata.
    constructionWidth = m_properties->width;
    constructionHeight = m_properties->height;
    constructionDepth = m_properties->depth;
    m_axesIndicatorKind = 0;
}

ZynCuboid::~ZynCuboid() = default;

void ZynCuboid::CalculateCenterAndSideReferencePoints()
{
    AppendReferencePoints(QStringLiteral("CuboidCalculateCenterAndSideReferencePoints"),
        QStringLiteral("cuboid"), [](vtkPolyData* poly) { return SideReferencePoints(poly, true); });
}

bool ZynCuboid::CreateGeometry()
{
    // Held across the whole sequence, and BuildShape takes it again on the same thread, so the
    // lock has to be re-entrant.
    const GeometryLock lock = LockGeometry();
    // Polydata that already exists is kept, so a repeated call only adds reference points and
    // renews the shape and mapper.
    if (!outputData) {
        double centre[3];
        GetCenterFromReference(centre);
        vtkNew<vtkCubeSource> cube;
        cube->SetCenter(centre);
        cube->SetXLength(constructionDepth);
        cube->SetYLength(constructionWidth);
        cube->SetZLength(constructionHeight);
        cube->Update();
        auto copy = vtkSmartPointer<vtkPolyData>::New();
        copy->DeepCopy(cube->GetOutput());
        outputData = copy;
    }
    CalculateCenterAndSideReferencePoints();
    BuildShape();
    UpdateMapper();
    return true;
}

ZynObject* ZynCuboid::Clone(bool keepOwnGuid)
{
    return ClonePrimitive<ZynCuboid>(keepOwnGuid);
}

void ZynCuboid::BuildShape()
{
    const GeometryLock lock = LockGeometry();
    if (!m_properties)
        return;
    double c[3];
    GetCenterFromReference(c);
    const double half[3] = { double(m_properties->depth) / 2.0, double(m_properties->width) / 2.0,
        double(m_properties->height) / 2.0 };
    double low[3], high[3];
    for (int axis = 0; axis < 3; ++axis) {
        low[axis] = c[axis] - half[axis];
        high[axis] = c[axis] + half[axis];
        // OCC cannot build a box without thickness. Only the lower side moves: with height 0 at z
        // = 1 the box runs from 0.99995 to 1.
        if (ZynCommonUtils::IsEqual(high[axis], low[axis]))
            low[axis] -= 5e-5;
    }
    gp_Trsf rotation;
    // Leaving here keeps the previous shape and does not mark the faces.
    if (!GetShapeRotation(c, rotation))
        return;
    const gp_Pnt centre(c[0], c[1], c[2]);

    try {
        TopoDS_Shape shape
            = BRepPrimAPI_MakeBox(gp_Pnt(low[0], low[1], low[2]), gp_Pnt(high[0], high[1], high[2])).Shape();
        // The axis index becomes the normal of the mirror plane through the centre: 1 gives (0, 1,
        // 0). An index outside 0 to 2 would give a zero vector, which gp_Dir rejects. Mirroring
        // comes before the rotation, so it acts along the box's own axes.
        if (m_mirrored && m_mirrorAxis >= 0 && m_mirrorAxis <= 2) {
            gp_Trsf mirror;
            mirror.SetMirror(gp_Ax2(centre, gp_Dir(m_mirrorAxis == 0, m_mirrorAxis == 1, m_mirrorAxis == 2)));
            shape = BRepBuilderAPI_Transform(shape, mirror, Standard_True).Shape();
        }
        shape = BRepBuilderAPI_Transform(shape, rotation, Standard_True).Shape();
        SetOccShape(shape);
    } catch (const Standard_Failure& failure) {
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Shape of %1 not built: %2")
                .arg(GetName(), QString::fromUtf8(failure.GetMessageString())));
    }
    // Also reached after a logged failure, since the face planes depend on the record and not on
    // the OCC shape.
    MarkFacesForRebuild();
}

void ZynCuboid::GetFacePlaneCells(double meshSize, int faceIndex)
{
    if (!IsFaceIndexValid(faceIndex) || !m_properties)
        return;
    const int level = ResolutionLevelForMeshSize(meshSize);
    const double d = m_properties->depth;
    const double w = m_properties->width;
    const double h = m_properties->height;
    struct Plane
    {
        double sizeX, sizeY;
        double centre[3];
        double normal[3];
    };
    // Faces come in the order -x, +x, -y, +y, -z, +z with outward normals, and the index selects
    // the row. With depth 4, width 2 and height 1, face 1 is a 1 by 2 plane centred at x = 2. The
    // centres are relative to the box's middle, so its placement is not included here.
    const Plane planes[CuboidFaceCount] = {
        { h, w, { -d / 2, 0, 0 }, { -1, 0, 0 } },
        { h, w, { d / 2, 0, 0 }, { 1, 0, 0 } },
        { d, h, { 0, -w / 2, 0 }, { 0, -1, 0 } },
        { d, h, { 0, w / 2, 0 }, { 0, 1, 0 } },
        { d, w, { 0, 0, -h / 2 }, { 0, 0, -1 } },
        { d, w, { 0, 0, h / 2 }, { 0, 0, 1 } },
    };
    const Plane& plane = planes[faceIndex];
    vtkNew<tarvek3d::graphics::ZynPlaneSource> source;
    source->SetResolutionLevel(level);
    source->SetSizeX(plane.sizeX);
    source->SetSizeY(plane.sizeY);
    source->SetCenter(plane.centre[0], plane.centre[1], plane.centre[2]);
    source->SetNormal(plane.normal[0], plane.normal[1], plane.normal[2]);
    SetFacePlane(faceIndex, source, level);
}
