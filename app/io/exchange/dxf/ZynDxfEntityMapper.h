// The mapper of one DXF entity's actor. A drawing has up to hundreds of
// thousands of entities whose actors are pickable but never shown, so the
// mapper keeps only a reference to the entity's run of layer points and
// connects the entity's polydata as its input when first rendered, bounded
// or updated, or when its input is asked for through this class.
#pragma once

#include "io/exchange/dxf/ZynDxfEntity.h"

#include <vtkDataSetMapper.h>

#include <memory>

class ZynDxfEntityMapper : public vtkDataSetMapper
{
public:
    static ZynDxfEntityMapper* New();
    vtkTypeMacro(ZynDxfEntityMapper, vtkDataSetMapper);

    void SetEntity(std::shared_ptr<const ZynDxfEntity> entity);
    const ZynDxfEntity* GetEntity() const { return m_entity.get(); }
    // The entity's polydata, connected as the input on the first call.
    vtkDataSet* GetInput();
    // The input is connected (the entity's polydata was made).
    bool IsConnected() const { return m_connected; }

    double* GetBounds() override;
    using vtkDataSetMapper::GetBounds;
    void Render(vtkRenderer* renderer, vtkActor* actor) override;
    void Update(int port) override;
    using vtkDataSetMapper::Update;

protected:
    ZynDxfEntityMapper() = default;
    ~ZynDxfEntityMapper() override = default;

private:
    ZynDxfEntityMapper(const ZynDxfEntityMapper&) = delete;
    void operator=(const ZynDxfEntityMapper&) = delete;
    void Connect();

    std::shared_ptr<const ZynDxfEntity> m_entity;
    bool m_connected = false;
};
