/*
 * Copies an entity's run of points and colours out of its layer's polydata into one of its own, on
 * first request. The run starts at the point given on construction, and EndRun takes its length
 * from the layer's current size, so EndRun must be called after the entity's last point and before
 * the next entity adds any.
 */
#include "io/exchange/dxf/ZynDxfEntity.h"

#include "io/exchange/dxf/ZynDxfPolyData.h"

ZynDxfEntity::ZynDxfEntity(vtkPolyData* layerData, vtkIdType firstPoint)
    : m_layerData(layerData)
    , m_firstPoint(firstPoint)
{ }

void ZynDxfEntity::EndRun()
{
    if (m_layerData)
        m_pointCount = m_layerData->GetNumberOfPoints() - m_firstPoint;
}

vtkPolyData* ZynDxfEntity::GetPolyData() const
{
    if (m_polyData)
        return m_polyData;
    // Kept even if it stays empty, so a request made before EndRun fixes an empty result.
    m_polyData = ZynDxfPolyData::Create(ZynDxfPolyData::Lines);
    if (!m_layerData || m_pointCount < 2)
        return m_polyData;
    vtkPoints* from = m_layerData->GetPoints();
    vtkDataArray* colours = m_layerData->GetPointData()->GetScalars();
    vtkPoints* points = m_polyData->GetPoints();
    vtkDataArray* ownColours = m_polyData->GetPointData()->GetScalars();
    // Two points make a segment: a run of 7 gives 6 points and 3 lines.
    const vtkIdType count = m_pointCount - m_pointCount % 2;
    points->SetNumberOfPoints(count);
    ownColours->SetNumberOfTuples(count);
    for (vtkIdType i = 0; i < count; ++i) {
        points->SetPoint(i, from->GetPoint(m_firstPoint + i));
        ownColours->SetTuple1(i, colours->GetTuple1(m_firstPoint + i));
    }
    vtkCellArray* lines = m_polyData->GetLines();
    lines->AllocateExact(count / 2, count);
    for (vtkIdType i = 0; i < count; i += 2) {
        const vtkIdType ids[2] = { i, i + 1 };
        lines->InsertNextCell(2, ids);
    }
    return m_polyData;
}
