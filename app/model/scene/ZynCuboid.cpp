#include "model/scene/ZynCuboid.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "view3d/ZynPlaneSource.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Standard_Failure.hxx>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <vtkCellArray.h>
#include <vtkCellCenters.h>
#include <vtkCubeSource.h>
#include <vtkDataSetMapper.h>
#include <vtkMath.h>
#include <vtkProperty.h>
#include <vtkTransformFilter.h>
#include <vtkUnstructuredGrid.h>

#include <exception>
#include <vector>

namespace {

constexpr int CuboidFaceCount = 6;

void log(ZYN_LOG_LEVELS level, const QString& text)
{
    ZynLogWriter::GetWriter()->WriteLog(level, text);
}

} // namespace

ZynCuboid::ZynCuboid()
    : ZynPrimitive(CuboidFaceCount)
{
    m_hasLabel = true;
    m_objectType = ZYN_CUBOID;
    SetPropertiesRecords(
        ZynPrimitiveProperties::CreateDefault(ZYN_CUBOID), ZynPrimitiveProperties::CreateDefault(ZYN_CUBOID));
    constructionWidth = m_properties->width;
    constructionHeight = m_properties->height;
    constructionDepth = m_properties->depth;
    m_axesIndicatorKind = 0;
}

ZynCuboid::~ZynCuboid()
{
    actor = nullptr;
    outputData = nullptr;
}

vtkSmartPointer<vtkPolyData> ZynCuboid::GetTransformedOutput()
{
    const GeometryLock lock = LockGeometry();
    if (!outputData)
        return {};
    vtkNew<vtkTransformFilter> filter;
    filter->SetTransform(m_transform);
    filter->SetInputData(outputData);
    filter->Update();
    auto* transformed = vtkPolyData::SafeDownCast(filter->GetOutput());
    if (!transformed)
        return {};
    auto copy = vtkSmartPointer<vtkPolyData>::New();
    copy->DeepCopy(transformed);
    return copy;
}

vtkDataSet* ZynCuboid::GetOutputData()
{
    return outputData;
}

vtkSmartPointer<vtkPolyData> ZynCuboid::CopyOutputData()
{
    const GeometryLock lock = LockGeometry();
    auto* source = vtkPolyData::SafeDownCast(outputData);
    if (!source)
        return {};
    auto copy = vtkSmartPointer<vtkPolyData>::New();
    copy->DeepCopy(source);
    return copy;
}

void ZynCuboid::CalculateCenterAndSideReferencePoints()
{
    log(ZYN_LOG_DEBUG, QStringLiteral("Begin -> CuboidCalculateCenterAndSideReferencePoints"));
    try {
        const GeometryLock lock = LockGeometry();
        if (auto* poly = vtkPolyData::SafeDownCast(outputData); poly && poly->GetPoints()) {
            vtkPoints* points = poly->GetPoints();
            double centre[3];
            poly->GetCenter(centre);

            std::vector<std::array<double, 3>> midpoints;
            vtkCellArray* polygons = poly->GetPolys();
            vtkIdType count = 0;
            const vtkIdType* ids = nullptr;
            for (polygons->InitTraversal(); polygons->GetNextCell(count, ids);) {
                for (vtkIdType j = 0; j < count; ++j) {
                    double a[3], b[3];
                    points->GetPoint(ids[j], a);
                    points->GetPoint(ids[(j + 1) % count], b);
                    midpoints.push_back({ (a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0, (a[2] + b[2]) / 2.0 });
                }
            }
            for (const auto& point : midpoints)
                points->InsertNextPoint(point.data());
            points->InsertNextPoint(centre);

            vtkNew<vtkCellCenters> centres;
            centres->SetInputData(poly);
            centres->Update();
            vtkPoints* faceCentres = centres->GetOutput()->GetPoints();
            const vtkIdType faces = faceCentres ? faceCentres->GetNumberOfPoints() : 0;
            for (vtkIdType i = 0; i < faces; ++i) {
                double point[3];
                faceCentres->GetPoint(i, point);
                points->InsertNextPoint(point);
            }
            points->Modified();
            polygons->Modified();
        }
    } catch (const std::exception& error) {
        log(ZYN_LOG_ERROR, QStringLiteral("Error while updating reference point for cuboid") + error.what());
    }
    log(ZYN_LOG_DEBUG, QStringLiteral("End <- CuboidCalculateCenterAndSideReferencePoints"));
}

bool ZynCuboid::CreateGeometry()
{
    const GeometryLock lock = LockGeometry();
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

void ZynCuboid::Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly)
{
    if (m_actorsCreated)
        return;
    try {
        BuildViewActors(interactors, previewOnly, m_outlineMapper);
        actor = GetMainActor(0);
    } catch (const std::exception& error) {
        log(ZYN_LOG_ERROR, QStringLiteral("Exception during update: ") + error.what());
        m_actorsCreated = false;
    } catch (...) {
        log(ZYN_LOG_ERROR, QStringLiteral("Exception occured in ZynCuboid::Update "));
        m_actorsCreated = false;
    }
}

void ZynCuboid::SetInput(vtkDataSet* data)
{
    const GeometryLock lock = LockGeometry();
    if (outputData || !data)
        return;
    try {
        if (auto* poly = vtkPolyData::SafeDownCast(data)) {
            auto copy = vtkSmartPointer<vtkPolyData>::New();
            copy->DeepCopy(poly);
            outputData = copy;
        } else if (auto* grid = vtkUnstructuredGrid::SafeDownCast(data)) {
            auto copy = vtkSmartPointer<vtkUnstructuredGrid>::New();
            copy->DeepCopy(grid);
            outputData = copy;
        }
    } catch (...) {
        log(ZYN_LOG_ERROR, QStringLiteral("Exception occured in ZynCuboid::SetInput "));
    }
}

vtkActor* ZynCuboid::GetActor()
{
    return actor;
}

ZynObject* ZynCuboid::Clone(bool keepOwnGuid)
{
    const GeometryLock lock = LockGeometry();
    auto* clone = new ZynCuboid;
    clone->SetObjectType(m_objectType);
    clone->ApplyTransform(m_transform, true);
    clone->SetInput(outputData);
    SetRestoreTransformOnUpdate(true);
    if (!keepOwnGuid)
        clone->SetGUID(m_guid);
    return clone;
}

void ZynCuboid::SetRepresentation(int representation)
{
    vtkActor* main = GetActor();
    if (!main)
        return;
    if (representation == 0) {
        main->GetProperty()->SetRepresentationToWireframe();
        main->GetProperty()->LightingOff();
    } else {
        main->GetProperty()->SetRepresentationToSurface();
        main->GetProperty()->LightingOn();
    }
}

void ZynCuboid::UpdateMapper()
{
    if (!outputData)
        return;
    if (!m_outlineMapper)
        m_outlineMapper = vtkSmartPointer<vtkDataSetMapper>::New();
    m_outlineMapper->SetInputData(outputData);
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
        if (ZynCommonUtils::IsEqual(high[axis], low[axis]))
            low[axis] -= 5e-5;
    }
    if (!m_transform)
        return;

    double wxyz[4];
    m_transform->GetOrientationWXYZ(wxyz);
    const gp_Pnt centre(c[0], c[1], c[2]);
    gp_Trsf rotation;
    if (vtkMath::Norm(wxyz + 1) > 0.0)
        rotation.SetRotation(
            gp_Ax1(centre, gp_Dir(wxyz[1], wxyz[2], wxyz[3])), vtkMath::RadiansFromDegrees(wxyz[0]));

    try {
        TopoDS_Shape shape
            = BRepPrimAPI_MakeBox(gp_Pnt(low[0], low[1], low[2]), gp_Pnt(high[0], high[1], high[2])).Shape();
        if (m_mirrored && m_mirrorAxis >= 0 && m_mirrorAxis <= 2) {
            gp_Trsf mirror;
            mirror.SetMirror(gp_Ax2(centre, gp_Dir(m_mirrorAxis == 0, m_mirrorAxis == 1, m_mirrorAxis == 2)));
            shape = BRepBuilderAPI_Transform(shape, mirror, Standard_True).Shape();
        }
        shape = BRepBuilderAPI_Transform(shape, rotation, Standard_True).Shape();
        SetOccShape(shape);
    } catch (const Standard_Failure& failure) {
        log(ZYN_LOG_ERROR,
            QStringLiteral("Shape of %1 not built: %2")
                .arg(GetName(), QString::fromUtf8(failure.GetMessageString())));
    }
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
