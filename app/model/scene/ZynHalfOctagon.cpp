/*
 * Builds a prism over half of a regular octagon, cut through the middles of two opposite sides.
 * BuildShape remakes the solid at the current size, whereas the display data are made once at the
 * initial size and stretched by the transform. GetAxisScale turns sizes into that stretch and
 * UpdateDimensionsFromScale turns it back, so both must agree on the axes. UprightPrism and
 * GetFacePlaneCells each work out the cross-section, so a change to the outline belongs in both.
 */
#include "model/scene/ZynHalfOctagon.h"

#include "common/ZynCommonUtils.h"
#include "model/scene/ZynFacePlanes.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <TopoDS_Shape.hxx>

#include <vtkDataSetMapper.h>
#include <vtkNew.h>

#include <cmath>

namespace {

// Six sides and two caps; GetFacePlaneCells takes 0 to 5 as the sides, 6 as the bottom and 7 as
// the top.
constexpr int HalfOctagonFaceCount = 8;

// A zero width or height becomes 5e-5 m.
double guarded(float size)
{
    return ZynCommonUtils::IsEqual(size, 0.0) ? 5e-5 : double(size);
}

} // namespace

ZynHalfOctagon::ZynHalfOctagon()
    : ZynPrimitive(HalfOctagonFaceCount, "ZynHalfOctagon")
    , referencePointIds({ 0, 9, 33, 66, 99, 123, 4, 14, 38, 71, 104, 128 })
{
    m_hasLabel = true;
    m_objectType = ZYN_HALF_OCTAGON;
    // The current and initial records are separate objects that start out equal, so the scale
    // starts at 1. They must be set before m_properties is read below.
    SetPropertiesRecords(ZynPrimitiveProperties::CreateDefault(ZYN_HALF_OCTAGON),
        ZynPrimitiveProperties::CreateDefault(ZYN_HALF_OCTAGON));
    constructionWidth = m_properties->width;
    constructionHeight = m_properties->height;
    m_axesIndicatorKind = 1;
}

ZynHalfOctagon::~ZynHalfOctagon() = default;

void ZynHalfOctagon::CalculateCenterAndSideReferencePoints()
{
    AppendReferencePoints(QString(), QStringLiteral("half octagon"), [](vtkPolyData* poly) {
        double centre[3];
        poly->GetCenter(centre);
        return std::vector<ZynPoint3> { { centre[0], centre[1], centre[2] } };
    });
}

bool ZynHalfOctagon::CreateGeometry()
{
    const GeometryLock lock = LockGeometry();
    BuildShape();
    if (!outputData && HasOccShape() && m_initialProperties) {
        // The display data keep the initial size, which the transform scales
        // by current / initial, and the point numbering of that size.
        double c[3];
        GetCenterFromReference(c);
        vtkNew<vtkPolyData> converted;
        ConvertShapeToPolyData(
            UprightPrism(c, m_initialProperties->width, m_initialProperties->height), converted, 0.5);
        auto copy = vtkSmartPointer<vtkPolyData>::New();
        copy->DeepCopy(converted);
        outputData = copy;
    }
    CalculateCenterAndSideReferencePoints();
    UpdateMapper();
    return true;
}

void ZynHalfOctagon::Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly)
{
    if (m_actorsCreated)
        return;
    vtkNew<vtkDataSetMapper> mapper;
    mapper->SetInputData(outputData);
    UpdateActors(interactors, previewOnly, mapper);
}

ZynObject* ZynHalfOctagon::Clone(bool keepOwnGuid)
{
    return ClonePrimitive<ZynHalfOctagon>(keepOwnGuid);
}

ZynObject* ZynHalfOctagon::GetMirroredOutput(int axis, bool reflect)
{
    return TurnedMirrorCopy(axis, reflect);
}

void ZynHalfOctagon::GetAxisScale(double scale[3]) const
{
    scale[0] = scale[1] = scale[2] = 1.0;
    if (!m_properties || !m_initialProperties)
        return;
    // Width drives both x and y, which keeps the octagon's angles: width 0.3 from 0.2 and height
    // 0.5 from 1 give 1.5, 1.5 and 0.5.
    scale[0] = scale[1] = double(m_properties->width) / m_initialProperties->width;
    scale[2] = double(m_properties->height) / m_initialProperties->height;
}

void ZynHalfOctagon::UpdateDimensionsFromScale()
{
    const GeometryLock lock = LockGeometry();
    if (!m_properties || !m_initialProperties)
        return;
    double scale[3];
    m_transform->GetScale(scale);
    // Multiplying the initial size, not the current one, keeps repeated calls from compounding.
    // The y factor alone sets the width; the x factor is ignored.
    m_properties->width = float(double(m_initialProperties->width) * scale[1]);
    m_properties->height = float(double(m_initialProperties->height) * scale[2]);
}

void ZynHalfOctagon::BuildShape()
{
    // CreateGeometry already holds this lock when it calls here, so the lock must allow nesting on
    // one thread.
    const GeometryLock lock = LockGeometry();
    if (!m_properties)
        return;
    double c[3];
    GetCenterFromReference(c);
    SetRotatedShape(UprightPrism(c, m_properties->width, m_properties->height), c);
    MarkFacesForRebuild();
}

TopoDS_Shape ZynHalfOctagon::UprightPrism(const double c[3], float width, float height)
{
    const double w = guarded(width);
    const double h = guarded(height);
    const double z0 = c[2] - h / 2.0;
    // The half is w / 2 deep, so its cut face lies w / 4 from the centre and the bounding box is
    // centred on c. For w = 1, side is 0.414 and corner 0.541, which puts the corner at 22.5
    // degrees 0.5 out and 0.207 up.
    const double ox = c[0] - w / 4.0, oy = c[1];
    // Side s of the full octagon and its corner radius R = s / (2 sin 22.5°).
    const double side = w / (1.0 + std::sqrt(2.0));
    const double corner = side / (2.0 * std::sin(M_PI / 8.0));
    const auto at = [&](double degrees, double radius) {
        const double t = degrees * M_PI / 180.0;
        return ZynPoint3 { ox + radius * std::cos(t), oy + radius * std::sin(t), z0 };
    };
    const TopoDS_Shape face = MakePolygonFace({ at(90.0, w / 2.0), at(67.5, corner), at(22.5, corner),
        at(-22.5, corner), at(-67.5, corner), at(-90.0, w / 2.0) });
    return MakeVerticalPrism(face, h);
}

void ZynHalfOctagon::GetFacePlaneCells(double meshSize, int faceIndex)
{
    if (!IsFaceIndexValid(faceIndex) || !m_properties)
        return;
    const int level = ResolutionLevelForMeshSize(meshSize);
    const double w = m_properties->width;
    const double q = w / 4.0, p = w / 2.0;
    const double e = (std::sqrt(2.0) - 1.0) * w / 2.0;
    const double d = e - q;
    const double z = double(m_properties->height) / 2.0;

    // Side i stands on edge i of the polygon in UprightPrism, the last being the closing edge
    // along the cut. Coordinates here are relative to the centre: a width of 1 gives q = 0.25, p =
    // 0.5, e = 0.207 and d = -0.043, the x of the corner at 67.5 degrees.
    if (faceIndex < 6) {
        struct Side
        {
            double origin[3], point1[3], point2[3];
        };
        const Side sides[6] = {
            { { -q, p, z }, { d, p, z }, { -q, p, -z } },
            { { d, p, z }, { q, e, z }, { d, p, -z } },
            { { q, e, z }, { q, -e, z }, { q, e, -z } },
            { { q, -e, z }, { d, -p, z }, { q, -e, -z } },
            { { -q, -p, z }, { d, -p, z }, { -q, -p, -z } },
            { { -q, -p, z }, { -q, p, z }, { -q, -p, -z } },
        };
        const Side& s = sides[faceIndex];
        SetFacePlane(faceIndex, ZynFacePlanes::SidePlane(s.origin, s.point1, s.point2, meshSize), level);
        return;
    }
    // Both caps share one outline at height 0, which is then moved down for index 6 and up for 7.
    vtkSmartPointer<vtkPolyData> outline = ZynFacePlanes::OutlinePolygon(
        { { -q, p, 0.0 }, { d, p, 0.0 }, { q, e, 0.0 }, { q, -e, 0.0 }, { d, -p, 0.0 }, { -q, -p, 0.0 } });
    vtkSmartPointer<vtkAlgorithm> cap = ZynFacePlanes::ImprintedRegion(outline, w / 2.0, w, level);
    SetFacePlane(faceIndex, ZynFacePlanes::Translated(cap, faceIndex == 6 ? -z : z), level);
}
