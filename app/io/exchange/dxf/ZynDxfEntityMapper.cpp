/*
 * Sends requests for input, bounds, rendering and updating through Connect first, which hands over
 * the entity's polydata once and then does nothing until another entity is set.
 */
#include "io/exchange/dxf/ZynDxfEntityMapper.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(ZynDxfEntityMapper);

void ZynDxfEntityMapper::SetEntity(std::shared_ptr<const ZynDxfEntity> entity)
{
    m_entity = std::move(entity);
    // The next request connects the new entity; until then the earlier input stays in place. With
    // a null entity the flag stays false, so one set later still connects.
    m_connected = false;
    Modified();
}

void ZynDxfEntityMapper::Connect()
{
    if (m_connected || !m_entity)
        return;
    m_connected = true;
    SetInputData(m_entity->GetPolyData());
}

vtkDataSet* ZynDxfEntityMapper::GetInput()
{
    Connect();
    return vtkDataSetMapper::GetInput();
}

double* ZynDxfEntityMapper::GetBounds()
{
    Connect();
    return vtkDataSetMapper::GetBounds();
}

void ZynDxfEntityMapper::Render(vtkRenderer* renderer, vtkActor* actor)
{
    Connect();
    vtkDataSetMapper::Render(renderer, actor);
}

void ZynDxfEntityMapper::Update(int port)
{
    Connect();
    vtkDataSetMapper::Update(port);
}
