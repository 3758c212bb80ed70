#include "model/scene/ZynPrimitive.h"

#include "model/scene/ZynPrimitiveProperties.h"

#include <vtkNew.h>
#include <vtkPassThrough.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

ZynPrimitive::ZynPrimitive(int faceCount)
    : faceSources(std::size_t(faceCount))
    , faceFilters(std::size_t(faceCount))
    , faceBuilt(std::size_t(faceCount), false)
    , faceLevels(std::size_t(faceCount), -1)
{ }

ZynPrimitive::~ZynPrimitive()
{
    faceFilters.clear();
    faceSources.clear();
}

int ZynPrimitive::ResolutionLevelForMeshSize(double meshSize)
{
    if (meshSize == 1.6)
        return 0;
    if (meshSize == 0.8)
        return 1;
    if (meshSize == 0.4)
        return 2;
    if (meshSize == 0.2)
        return 3;
    if (meshSize == 0.1)
        return 4;
    return 0;
}

int ZynPrimitive::GetFaceLevel(int faceIndex) const
{
    return IsFaceIndexValid(faceIndex) ? faceLevels[std::size_t(faceIndex)] : -1;
}

void ZynPrimitive::GetAxisScale(double scale[3]) const
{
    scale[0] = scale[1] = scale[2] = 1.0;
    if (!m_properties || !m_initialProperties)
        return;
    scale[0] = double(m_properties->depth) / m_initialProperties->depth;
    scale[1] = double(m_properties->width) / m_initialProperties->width;
    scale[2] = double(m_properties->height) / m_initialProperties->height;
}

void ZynPrimitive::SetFacePlane(int faceIndex, vtkAlgorithm* plane, int level)
{
    const auto i = std::size_t(faceIndex);
    vtkNew<vtkPassThrough> head;
    head->SetInputConnection(plane->GetOutputPort());
    faceSources[i] = head;
    faceBuilt[i] = true;
    faceLevels[i] = level;
}

void ZynPrimitive::BuildTransformPipeline(int faceIndex)
{
    if (!IsFaceIndexValid(faceIndex) || !m_properties)
        return;
    const auto i = std::size_t(faceIndex);
    if (!faceSources[i])
        return;

    double c[3], r[3], s[3];
    GetCenter(c);
    GetReferencePosition(r);
    GetAxisScale(s);

    vtkNew<vtkTransform> first;
    first->PostMultiply();
    first->Translate(-s[0] * (r[0] - c[0]), -s[1] * (r[1] - c[1]), -s[2] * (r[2] - c[2]));
    first->RotateX(m_properties->rotX);
    first->RotateY(m_properties->rotY);
    first->RotateZ(m_properties->rotZ);
    first->Translate(m_properties->x, m_properties->y, m_properties->z);
    vtkNew<vtkTransformFilter> placed;
    placed->SetTransform(first);
    placed->SetInputConnection(faceSources[i]->GetOutputPort());

    vtkNew<vtkTransform> second;
    if (vtkLinearTransform* face = GetFaceTransform(faceIndex))
        second->Concatenate(face);
    const QList<float> normal = GetFaceNormal(faceIndex);
    if (normal.size() >= 3) {
        const double offset = GetFacePredictionOffset(faceIndex);
        second->Translate(normal[0] * offset, normal[1] * offset, normal[2] * offset);
    }
    auto offsetFilter = vtkSmartPointer<vtkTransformFilter>::New();
    offsetFilter->SetTransform(second);
    offsetFilter->SetInputConnection(placed->GetOutputPort());
    offsetFilter->Update();
    faceFilters[i] = offsetFilter;
}

vtkSmartPointer<vtkPolyData> ZynPrimitive::GetFaceMesh(double meshSize, int faceIndex)
{
    const GeometryLock lock = LockGeometry();
    if (!IsFaceIndexValid(faceIndex))
        return {};
    const auto i = std::size_t(faceIndex);
    if (m_faceRebuildMark.load()) {
        std::fill(faceBuilt.begin(), faceBuilt.end(), false);
        m_faceRebuildMark.store(false);
        GetFacePlaneCells(meshSize, faceIndex);
    } else if (ResolutionLevelForMeshSize(meshSize) != faceLevels[i] || !faceBuilt[i]) {
        GetFacePlaneCells(meshSize, faceIndex);
    }
    BuildTransformPipeline(faceIndex);
    if (!faceFilters[i])
        return {};
    return vtkPolyData::SafeDownCast(faceFilters[i]->GetOutput());
}
