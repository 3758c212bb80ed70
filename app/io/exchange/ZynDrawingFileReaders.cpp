#include "io/exchange/ZynDrawingFileReaders.h"

#include "io/exchange/dxf/ZynDxfBuilder.h"
#include "io/exchange/dxf/ZynDxfEntityMapper.h"
#include "io/exchange/dxf/ZynDxfReader.h"
#include "io/exchange/sketchup/ZynSkpReader.h"
#include "model/scene/vtk/ZynActor.h"

#include <vtkNew.h>
#include <vtkProperty.h>
#include <vtkTransform.h>

namespace {

class DxfFileReader : public ZynDxfDrawingReader
{
public:
    explicit DxfFileReader(ZynDxfModelData* data)
        : m_builder(data)
    {
        m_reader.SetBuilder(&m_builder);
    }

    void SetLegacyRules(bool legacy) override { m_builder.SetLegacyRules(legacy); }

    Result ReadFile(const std::string& path) override
    {
        // Drawing units count as the import's DXF unit (legacy drawings: as
        // metres unless the header names a unit).
        m_builder.SetUnitFactor(m_builder.IsLegacyRules() ? 1.0 : m_builder.GetDxfUnitFactor());
        if (!m_reader.ReadFile(path))
            return Result::NotOpened;
        return m_reader.ReachedEndOfFile() ? Result::Read : Result::Incomplete;
    }

    int GetInsUnits() const override
    {
        int units = 0;
        m_builder.GetHeaderVariable("$INSUNITS", &units);
        return units;
    }

    std::vector<vtkSmartPointer<ZynActor>> CreateEntityActors(ZynObject* owner) const override
    {
        // A drawing can hold 100,000 entities: their actors, never shown,
        // share one property and one (identity) transform and carry no gizmo
        // or caption (a caption alone took 107 KB), and their mapper builds
        // its rendering parts only when drawn (a polydata mapper takes 17 KB
        // at once). The mapper refers to the entity's points in its layer's
        // polydata and makes the entity's own polydata only when it is asked
        // for (with its pipeline, 13 KB each).
        vtkNew<vtkProperty> property;
        property->LightingOff();
        property->SetRepresentationToWireframe();
        vtkNew<vtkTransform> identity;
        std::vector<vtkSmartPointer<ZynActor>> actors;
        actors.reserve(m_builder.GetEntities().size());
        for (const auto& entity : m_builder.GetEntities()) {
            auto mapper = vtkSmartPointer<ZynDxfEntityMapper>::New();
            mapper->SetEntity(entity);
            vtkSmartPointer<ZynActor> actor = vtkSmartPointer<ZynActor>::Take(ZynActor::NewPlain());
            actor->SetMapper(mapper);
            actor->SetOwner(owner);
            actor->SetUserTransform(identity);
            actor->SetTransform(identity); // in place of a working transform of its own
            actor->SetProperty(property);
            actor->SetPickable(true);
            actors.push_back(actor);
        }
        return actors;
    }

    bool HasUnsupportedEntities() const override { return m_reader.HasUnsupportedEntities(); }
    const std::map<std::string, int>& GetSkippedEntities() const override
    {
        return m_reader.GetSkippedEntities();
    }

private:
    ZynDxfBuilder m_builder; // empties the model data when destroyed
    ZynDxfReader m_reader;
};

class SkpFileReader : public ZynSkpDrawingReader
{
public:
    explicit SkpFileReader(ZynSkpLayerMap* layers)
        : m_reader(&m_state)
    {
        m_state.layers = layers;
    }

    bool LoadModel(const std::string& path) override { return m_reader.LoadModel(path); }

private:
    ZynSkpReaderState m_state;
    ZynSkpReader m_reader;
};

} // namespace

std::unique_ptr<ZynDxfDrawingReader> ZynDrawingFileReaders::CreateDxfReader(ZynDxfModelData* data)
{
    return std::make_unique<DxfFileReader>(data);
}

std::unique_ptr<ZynSkpDrawingReader> ZynDrawingFileReaders::CreateSkpReader(ZynSkpLayerMap* layers)
{
    return std::make_unique<SkpFileReader>(layers);
}
