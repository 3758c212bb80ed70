/*
 * Keeps a trapezoid block in two forms: VTK corner points centred on the object's own origin, and
 * an OpenCASCADE prism built around its placed centre. Sizes flow from the property record through
 * ApplyScaleToTransform into the display fields, and BuildPoints turns those into corners and
 * writes them back to both records. The display fields must therefore be current before
 * BuildPoints runs. A change of placement runs these steps first and rebuilds the prism last, once
 * the base class has accepted the place.
 */
#include "model/scene/ZynTrapezoid.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "model/scene/ZynFacePlanes.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynPlaneSource.h"

#include <TopoDS_Shape.hxx>

#include <memory>

#include <vtkCellArray.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyDataNormals.h>

#include <vtkMatrix4x4.h>
#include <vtkTransform.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int TrapezoidFaceCount = 6;
// Eight corners, each stored three times, once per adjoining face, so that each face can have its
// own flat normal at its corners.
constexpr int CornerCount = 24;
// Corners and named points of a built trapezoid: 24 corners, 24 edge
// midpoints, the centre and six face centres.
constexpr vtkIdType NamedPointCount = 55;

// Point ids of the six faces: front, +y side, rear, -y side, bottom, top.
constexpr vtkIdType FaceCorners[TrapezoidFaceCount][4] = {
    { 0, 3, 2, 1 },
    { 8, 11, 10, 9 },
    { 7, 4, 5, 6 },
    { 15, 12, 13, 14 },
    { 20, 21, 22, 23 },
    { 16, 19, 18, 17 },
};

// Half depth a, half front width b, half rear width c, half height h.
std::array<ZynPoint3, CornerCount> corners(double a, double b, double c, double h)
{
    // Groups of four: front at -x, rear at +x, +y side, -y side, top, bottom. FaceCorners refers
    // to these positions, so the two tables must change together. With depth 4, widths 2 and 6 and
    // height 2, point 0 is (-2, -1, -1) and point 5 is (2, 3, -1).
    return { {
        { -a, -b, -h },
        { -a, b, -h },
        { -a, b, h },
        { -a, -b, h },
        { a, -c, -h },
        { a, c, -h },
        { a, c, h },
        { a, -c, h },
        { -a, b, -h },
        { a, c, -h },
        { a, c, h },
        { -a, b, h },
        { -a, -b, -h },
        { a, -c, -h },
        { a, -c, h },
        { -a, -b, h },
        { -a, -b, h },
        { -a, b, h },
        { a, c, h },
        { a, -c, h },
        { -a, -b, -h },
        { -a, b, -h },
        { a, c, -h },
        { a, -c, -h },
    } };
}

vtkSmartPointer<vtkCellArray> faceCells()
{
    auto cells = vtkSmartPointer<vtkCellArray>::New();
    for (const auto& face : FaceCorners)
        cells->InsertNextCell(4, face);
    return cells;
}

} // namespace

ZynTrapezoid::ZynTrapezoid()
    : ZynPrimitive(TrapezoidFaceCount, "ZynTrapezoid")
    , cornerPoints(vtkSmartPointer<vtkPoints>::New())
{
    m_hasLabel = true;
    m_objectType = ZYN_TRAPEZOID;
    SetPropertiesRecords(ZynPrimitiveProperties::CreateDefault(ZYN_TRAPEZOID),
        ZynPrimitiveProperties::CreateDefault(ZYN_TRAPEZOID));
    // Copied before CreateGeometry, whose BuildPoints call writes these fields back into both
    // records and would otherwise overwrite the defaults.
    displayWidth = m_properties->width;
    displayRearWidth = m_properties->rearWidth;
    displayHeight = m_properties->height;
    displayDepth = m_properties->depth;
    m_axesIndicatorKind = 0;
    CreateGeometry();
}

ZynTrapezoid::~ZynTrapezoid()
{
    cornerPoints = nullptr;
}

void ZynTrapezoid::CalculateCenterAndSideReferencePoints()
{
    AppendReferencePoints(QStringLiteral("TrapezoidCalculateCenterAndSideReferencePoints"),
        QStringLiteral("trapezoid"), [](vtkPolyData* poly) { return SideReferencePoints(poly, true); });
}

// Builds once; a later call finds `outputData` and returns false. The first BuildPoints call runs
// without `outputData` and just fills the corners. The output is set before the normals and
// reference points are made, because UpdateCornerNormals reads it.
bool ZynTrapezoid::CreateGeometry()
{
    const GeometryLock lock = LockGeometry();
    if (outputData)
        return false;
    auto poly = vtkSmartPointer<vtkPolyData>::New();
    BuildPoints();
    poly->SetPoints(cornerPoints);
    poly->SetPolys(faceCells());
    outputData = poly;
    UpdateCornerNormals();

    CalculateCenterAndSideReferencePoints();
    BuildShape();
    UpdateMapper();
    return true;
}

void ZynTrapezoid::UpdateCornerNormals()
{
    auto* poly = vtkPolyData::SafeDownCast(outputData);
    if (!poly)
        return;
    // Works on the 24 corners alone, leaving out the named points behind them. Splitting is off so
    // that the filter keeps the number and order of the points and the normals match the corner
    // ids.
    vtkNew<vtkPoints> points;
    points->SetNumberOfPoints(CornerCount);
    for (vtkIdType i = 0; i < CornerCount; ++i)
        points->SetPoint(i, cornerPoints->GetPoint(i));
    vtkNew<vtkPolyData> shell;
    shell->SetPoints(points);
    shell->SetPolys(faceCells());
    vtkNew<vtkPolyDataNormals> normals;
    normals->SetInputData(shell);
    normals->ComputePointNormalsOn();
    normals->ComputeCellNormalsOff();
    normals->SplittingOff();
    normals->Update();
    poly->GetPointData()->SetNormals(normals->GetOutput()->GetPointData()->GetNormals());
}

void ZynTrapezoid::BuildPoints()
{
    // CreateGeometry and MoveToPropertiesPosition call this while holding the lock themselves, so
    // the same thread must be able to take it again.
    const GeometryLock lock = LockGeometry();
    for (ZynPrimitiveProperties* record : { m_properties.get(), m_initialProperties.get() }) {
        if (!record || !m_properties)
            continue;
        record->height = displayHeight;
        record->width = displayWidth;
        record->rearWidth = displayRearWidth;
        record->depth = displayDepth;
    }

    const auto points = corners(double(displayDepth) / 2.0, double(displayWidth) / 2.0,
        double(displayRearWidth) / 2.0, double(displayHeight) / 2.0);
    // Writes by id, so a rebuild replaces the first 24 points and leaves the named points from id
    // 24 on in place.
    for (vtkIdType i = 0; i < CornerCount; ++i)
        cornerPoints->InsertPoint(i, points[size_t(i)].data());
    cornerPoints->Modified();

    auto* poly = vtkPolyData::SafeDownCast(outputData);
    if (!poly)
        return;
    poly->SetPoints(cornerPoints);
    // The named points follow the corners (set, not appended).
    if (cornerPoints->GetNumberOfPoints() >= NamedPointCount) {
        // Gives 31 points for the six quads, which fill ids 24 to 54. Ids stay the same across a
        // change of size, so what refers to a named point by id still finds it.
        const std::vector<ZynPoint3> named = SideReferencePoints(poly, true);
        for (size_t i = 0; i < named.size() && CornerCount + vtkIdType(i) < NamedPointCount; ++i)
            cornerPoints->SetPoint(CornerCount + vtkIdType(i), named[i].data());
        cornerPoints->Modified();
    }
    UpdateCornerNormals();

    if (actor && m_outlineMapper) {
        if (vtkDataObject* input = m_outlineMapper->GetInputDataObject(0, 0))
            input->Modified();
        m_outlineMapper->Modified();
        actor->Modified();
    }
}

ZynObject* ZynTrapezoid::GetMirroredOutput(int axis, bool reflect)
{
    // The corners are always built with the front at -x and are symmetric
    // in y: the mirror image is a turned copy (its corners follow the record).
    ZynObject* copy = ZynPrimitive::GetMirroredOutput(axis, reflect);
    if (reflect)
        PlaceMirrorImageAsTurn(copy, axis);
    return copy;
}

ZynObject* ZynTrapezoid::Clone(bool keepOwnGuid)
{
    return ClonePrimitive<ZynTrapezoid>(keepOwnGuid);
}

// The size is already in the corner points; a scale other than 1 would apply it twice.
void ZynTrapezoid::GetAxisScale(double scale[3]) const
{
    scale[0] = scale[1] = scale[2] = 1.0;
}

// Takes the sizes from the record into the display fields; the scale by 1 leaves the transform as
// it is. A null transform is accepted, which MoveToPropertiesPosition uses to refresh the sizes
// alone.
void ZynTrapezoid::ApplyScaleToTransform(vtkTransform* transform)
{
    const GeometryLock lock = LockGeometry();
    if (!m_properties)
        return;
    displayWidth = m_properties->width;
    displayRearWidth = m_properties->rearWidth;
    displayHeight = m_properties->height;
    displayDepth = m_properties->depth;
    if (transform)
        transform->Scale(1.0, 1.0, 1.0);
}

// Starts from the initial record, so repeated calls do not add up: an initial width of 2 with a y
// scale of 1.5 gives 3 each time. Both widths take the y scale, which keeps the ratio of front to
// rear.
void ZynTrapezoid::UpdateDimensionsFromScale()
{
    const GeometryLock lock = LockGeometry();
    if (!m_transform || !m_properties || !m_initialProperties)
        return;
    double scale[3];
    m_transform->GetScale(scale);
    m_properties->width = float(double(m_initialProperties->width) * scale[1]);
    m_properties->depth = float(double(m_initialProperties->depth) * scale[0]);
    m_properties->height = float(double(m_initialProperties->height) * scale[2]);
    m_properties->rearWidth = float(double(m_initialProperties->rearWidth) * scale[1]);
}

bool ZynTrapezoid::MoveToPropertiesPosition(bool updateProperties, bool testOnly)
{
    const GeometryLock lock = LockGeometry();
    // The corners follow the record before the placement is built and its
    // limits are checked, so both are of the size the record holds. A trial,
    // or a placement the limits refuse, leaves the corners and sizes as they were.
    const float shown[4] = { displayWidth, displayRearWidth, displayHeight, displayDepth };
    vtkNew<vtkPoints> corners;
    corners->DeepCopy(cornerPoints);
    std::unique_ptr<ZynPrimitiveProperties> initial;
    // BuildPoints overwrites the sizes of the initial record, so its values are saved for the way
    // back. The current record needs no such copy here, as its own sizes are what BuildPoints
    // writes back to it.
    if (m_initialProperties)
        initial = std::make_unique<ZynPrimitiveProperties>(*m_initialProperties);
    ApplyScaleToTransform(nullptr);
    BuildPoints();
    const bool placed = ZynPrimitive::MoveToPropertiesPosition(updateProperties, testOnly);
    // Undoes the resize for a trial or a refused place. The corners are restored before the
    // normals, which are computed from them.
    if (testOnly || !placed) {
        displayWidth = shown[0];
        displayRearWidth = shown[1];
        displayHeight = shown[2];
        displayDepth = shown[3];
        cornerPoints->DeepCopy(corners);
        cornerPoints->Modified();
        UpdateCornerNormals();
        if (initial)
            m_initialProperties->CopyValues(*initial);
        return placed;
    }
    // The geometry was built in the constructor, before the record had a
    // place: the OCC prism follows every placement as the corners do.
    BuildShape();
    return true;
}

void ZynTrapezoid::BuildShape()
{
    const GeometryLock lock = LockGeometry();
    if (!m_properties)
        return;
    double c[3];
    GetCenterFromReference(c);
    const ZynPrimitiveProperties& p = *m_properties;
    const float cx = float(c[0]), cy = float(c[1]), cz = float(c[2]);
    double yFront0 = cy - p.width / 2.0f, yFront1 = cy + p.width / 2.0f;
    double yRear0 = cy - p.rearWidth / 2.0f, yRear1 = cy + p.rearWidth / 2.0f;
    double x0 = cx - p.depth / 2.0f;
    const double x1 = cx + p.depth / 2.0f;
    double z0 = cz - p.height / 2.0f;
    double height = p.height;
    // A zero size would make corners coincide and the face or prism could not be built, so it is
    // opened by 5e-5. A front of width 0 at y = 3 runs from 2.99995 to 3; a zero height is instead
    // spread evenly about the centre.
    if (ZynCommonUtils::IsEqual(yFront0, yFront1))
        yFront0 -= 5e-5;
    if (ZynCommonUtils::IsEqual(yRear0, yRear1))
        yRear0 -= 5e-5;
    if (ZynCommonUtils::IsEqual(x0, x1))
        x0 -= 5e-5;
    if (ZynCommonUtils::IsEqual(height, 0.0)) {
        height = 5e-5;
        z0 = c[2] - 2.5e-5;
    }
    // Runs round the base: front -y, front +y, rear +y, rear -y. Swapping two corners would make
    // the outline cross itself. The base lies at the bottom, since the prism grows upwards by
    // `height`.
    const TopoDS_Shape face = MakePolygonFace(
        { { x0, yFront0, z0 }, { x0, yFront1, z0 }, { x1, yRear1, z0 }, { x1, yRear0, z0 } });
    SetRotatedShape(MakeVerticalPrism(face, height), c);
    MarkFacesForRebuild();
}

void ZynTrapezoid::GetFacePlaneCells(double meshSize, int faceIndex)
{
    if (!IsFaceIndexValid(faceIndex)) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR, QStringLiteral("Invalid face id for trapezoid"));
        return;
    }
    if (!m_properties)
        return;
    const int level = ResolutionLevelForMeshSize(meshSize);
    const ZynPrimitiveProperties& p = *m_properties;
    const double a = double(p.depth) / 2.0, b = double(p.width) / 2.0;
    const double c = double(p.rearWidth) / 2.0, h = double(p.height) / 2.0;

    switch (faceIndex) {
    case 0:
    case 2: {
        // The front faces -x and the rear +x, so one sign sets both the position and the outward
        // normal.
        const double side = faceIndex == 0 ? -1.0 : 1.0;
        vtkNew<tarvek3d::graphics::ZynPlaneSource> plane;
        plane->SetResolutionLevel(level);
        plane->SetSizeX(p.height);
        plane->SetSizeY(faceIndex == 0 ? p.width : p.rearWidth);
        plane->SetCenter(side * a, 0.0, 0.0);
        plane->SetNormal(side, 0.0, 0.0);
        SetFacePlane(faceIndex, plane, level);
        break;
    }
    case 1:
    case 3: {
        // The sign also flips z, so that the edges from `origin` to the two points span an outward
        // normal on both sides: +y for face 1, -y for face 3.
        const double s = faceIndex == 1 ? 1.0 : -1.0;
        const double zOrigin = s * h;
        const double origin[3] = { -a, s * b, zOrigin };
        const double point1[3] = { a, s * c, zOrigin };
        const double point2[3] = { -a, s * b, -zOrigin };
        SetFacePlane(faceIndex, ZynFacePlanes::SidePlane(origin, point1, point2, meshSize), level);
        break;
    }
    default: {
        // The target spans the wider of the two sides, so no part of the outline is cut off.
        vtkSmartPointer<vtkPolyData> outline = ZynFacePlanes::OutlinePolygon(
            { { -a, b, 0.0 }, { -a, -b, 0.0 }, { a, -c, 0.0 }, { a, c, 0.0 } });
        // The outline is laid at z = 0 and moved to the bottom or top afterwards. Depth 4 with
        // widths 2 and 6 gives a target of 4 by 6.
        vtkSmartPointer<vtkAlgorithm> cap
            = ZynFacePlanes::ImprintedRegion(outline, p.depth, std::max(p.width, p.rearWidth), level);
        SetFacePlane(faceIndex, ZynFacePlanes::Translated(cap, faceIndex == 4 ? -h : h), level);
        break;
    }
    }
}
