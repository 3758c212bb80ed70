#include "io/exchange/dxf/ZynDxfBuilder.h"

#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "io/exchange/dxf/ZynDxfPolyData.h"

#include <vtkCellArrayIterator.h>
#include <vtkDataSetMapper.h>
#include <vtkMath.h>

#include <cmath>
#include <cstdlib>
#include <utility>

using namespace ZynDxfPolyData;

namespace {

// Cells of a layer kind's polydata.
int cellsOfKind(const std::string& kind)
{
    if (kind == ZynDxfKind::Quad)
        return Polys;
    if (kind == ZynDxfKind::Point || kind == ZynDxfKind::MidPoint)
        return Verts;
    return Lines;
}

} // namespace

ZynDxfBuilder::ZynDxfBuilder(ZynDxfModelData* data)
    : m_data(data)
    , m_vertexPoints(vtkSmartPointer<vtkPoints>::New())
    , m_vertexColours(vtkSmartPointer<vtkFloatArray>::New())
{
    m_vertexPoints->SetDataTypeToFloat();
    m_unitFactor = DxfUnitFactor();
}

ZynDxfBuilder::~ZynDxfBuilder()
{
    if (m_data) {
        m_data->layers.clear();
        m_data->insertActors.clear();
    }
}

double ZynDxfBuilder::DxfUnitFactor() const
{
    return ZynUnitManager::GetUnitFactor(
        ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DXF_DISTANCE), ZYN_METERS, ZYN_UNIT_DISTANCE);
}

int ZynDxfBuilder::ResolveColour() const
{
    int colour = m_attributes.colour;
    if (colour == 256) {
        const ZynDxfLayerRecord* layer = CurrentLayer();
        colour = layer ? layer->colour : 0;
    }
    return colour <= 0 ? 255 : colour;
}

ZynDxfLayerRecord* ZynDxfBuilder::CurrentLayer() const
{
    auto it = m_data->layers.find(m_attributes.layer);
    return it == m_data->layers.end() ? nullptr : it->second.get();
}

vtkPolyData* ZynDxfBuilder::LayerKind(const char* kind)
{
    ZynDxfLayerRecord* layer = CurrentLayer();
    if (!layer && m_attributes.layer == "0") {
        // Layer "0" exists in every drawing, listed in its tables or not
        // (a file of entities alone lists none): on, drawn white.
        auto record = std::make_unique<ZynDxfLayerRecord>();
        record->on = true;
        record->colour = 7;
        layer = m_data->layers.emplace("0", std::move(record)).first->second.get();
    }
    if (!layer)
        return nullptr;
    auto& data = layer->kinds[kind];
    if (!data)
        data = Create(cellsOfKind(kind));
    return data;
}

vtkPolyData* ZynDxfBuilder::EnsureBlockPolyData()
{
    if (!m_blockPolyData)
        m_blockPolyData = Create(Verts | Lines | Polys);
    return m_blockPolyData;
}

void ZynDxfBuilder::AddLayer(const std::string& name)
{
    if (m_data->layers.count(name))
        return;
    auto record = std::make_unique<ZynDxfLayerRecord>();
    record->on = m_attributes.colour >= 0;
    record->colour = m_attributes.colour;
    m_data->layers.emplace(name, std::move(record));
}

void ZynDxfBuilder::AddBlock(const ZynDxfBlockData& data)
{
    if (data.flags > 0)
        return;
    m_inBlock = true;
    m_blockName = data.name;
    m_blockPolyData = nullptr;
}

void ZynDxfBuilder::EndBlock()
{
    if (m_blockPolyData)
        m_blocks.emplace(m_blockName, m_blockPolyData); // a name already stored keeps its block
    m_blockPolyData = nullptr;
    m_inBlock = false;
}

vtkPolyData* ZynDxfBuilder::LayerInserts()
{
    ZynDxfActorList& actors = m_data->insertActors[m_attributes.layer];
    if (!actors.empty() && actors.front() && actors.front()->GetMapper())
        return vtkPolyData::SafeDownCast(actors.front()->GetMapper()->GetInput());
    vtkSmartPointer<vtkPolyData> data = Create(Verts | Lines | Polys);
    vtkSmartPointer<ZynActor> actor = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
    auto mapper = vtkSmartPointer<vtkDataSetMapper>::New();
    mapper->SetInputData(data);
    actor->SetMapper(mapper);
    const ZynDxfLayerRecord* layer = CurrentLayer();
    actor->SetVisibility(layer ? layer->on : true);
    actors.assign(1, actor);
    return data;
}

void ZynDxfBuilder::AddInsert(const ZynDxfInsertData& data)
{
    auto block = m_blocks.find(data.blockName);
    if (block == m_blocks.end() || !block->second)
        return;
    vtkPolyData* source = block->second;
    const vtkIdType count = source->GetNumberOfPoints();
    if (std::size_t(count) > MaxDrawingInsertPoints - m_insertPoints) {
        ++m_skippedInsertCount;
        return;
    }
    m_insertPoints += std::size_t(count);
    // The block scaled, turned about z and moved to the insertion point, as
    // one actor of its own would place it; all references of a layer share
    // one polydata, so a drawing of many references costs their points only.
    vtkPolyData* target = LayerInserts();
    const double angle = vtkMath::RadiansFromDegrees(std::isfinite(data.rotation) ? data.rotation : 0.0);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double position[3]
        = { double(data.x) * m_unitFactor, double(data.y) * m_unitFactor, double(data.z) * m_unitFactor };
    vtkDataArray* colours = source->GetPointData()->GetScalars();
    const vtkIdType offset = target->GetNumberOfPoints();
    for (vtkIdType i = 0; i < count; ++i) {
        double p[3];
        source->GetPoint(i, p);
        const double x = p[0] * data.sx;
        const double y = p[1] * data.sy;
        const float placed[3] = { ToFloat(c * x - s * y + position[0]), ToFloat(s * x + c * y + position[1]),
            ToFloat(p[2] * data.sz + position[2]) };
        AddPoint(target, placed, colours ? float(colours->GetTuple1(i)) : 255.0f);
    }
    const std::pair<vtkCellArray*, vtkCellArray*> arrays[] = { { source->GetVerts(), target->GetVerts() },
        { source->GetLines(), target->GetLines() }, { source->GetPolys(), target->GetPolys() } };
    std::vector<vtkIdType> shifted;
    for (const auto& array : arrays) {
        if (!array.first || !array.second)
            continue;
        auto cells = vtk::TakeSmartPointer(array.first->NewIterator());
        for (cells->GoToFirstCell(); !cells->IsDoneWithTraversal(); cells->GoToNextCell()) {
            vtkIdType size = 0;
            const vtkIdType* ids = nullptr;
            cells->GetCurrentCell(size, ids);
            shifted.assign(ids, ids + size);
            for (vtkIdType& id : shifted)
                id += offset;
            array.second->InsertNextCell(size, shifted.data());
        }
    }
}

void ZynDxfBuilder::Add3DFace(const ZynDxfFaceData& data)
{
    ZynLogDebug("Quitting Add3DFace");
    const float colour = float(ResolveColour());
    vtkPolyData* target = m_inBlock ? EnsureBlockPolyData() : LayerKind(ZynDxfKind::Quad);
    if (target) {
        vtkIdType ids[4];
        for (int c = 0; c < 4; ++c) {
            const float p[3] = { ToFloat(data.corners[c][0] * m_unitFactor),
                ToFloat(data.corners[c][1] * m_unitFactor), ToFloat(data.corners[c][2] * m_unitFactor) };
            ids[c] = AddPoint(target, p, colour);
        }
        target->GetPolys()->InsertNextCell(4, ids);
    }
    ZynLogDebug("Exiting Add3DFace");
}

void ZynDxfBuilder::AddLine(const ZynDxfLineData& data)
{
    const float colour = float(ResolveColour());
    const float a[3] = { ToFloat(data.x1 * m_unitFactor), ToFloat(data.y1 * m_unitFactor),
        ToFloat(data.z1 * m_unitFactor) };
    const float b[3] = { ToFloat(data.x2 * m_unitFactor), ToFloat(data.y2 * m_unitFactor),
        ToFloat(data.z2 * m_unitFactor) };
    if (m_inBlock) {
        ZynDxfPolyData::AddLine(EnsureBlockPolyData(), a, colour, b, colour);
    } else if (vtkPolyData* target = LayerKind(ZynDxfKind::Line)) {
        ZynDxfEntity& entity = BeginEntity(target);
        ZynDxfPolyData::AddLine(target, a, colour, b, colour);
        entity.EndRun();
        AddMidPoint((a[0] + b[0]) * 0.5f, (a[1] + b[1]) * 0.5f, (a[2] + b[2]) * 0.5f);
    }
    ZynLogDebug("Exiting AddLine");
}

ZynDxfEntity& ZynDxfBuilder::BeginEntity(vtkPolyData* target)
{
    m_entities.push_back(std::make_shared<ZynDxfEntity>(target, target->GetNumberOfPoints()));
    return *m_entities.back();
}

std::vector<vtkSmartPointer<vtkPolyData>> ZynDxfBuilder::GetEntityPolyData() const
{
    std::vector<vtkSmartPointer<vtkPolyData>> polyData;
    polyData.reserve(m_entities.size());
    for (const auto& entity : m_entities)
        polyData.emplace_back(entity->GetPolyData());
    return polyData;
}

void ZynDxfBuilder::AddSnapPoint(const ZynDxfPoint& point)
{
    const float colour = float(ResolveColour());
    const float p[3] = { ToFloat(point.x * m_unitFactor), ToFloat(point.y * m_unitFactor),
        ToFloat(point.z * m_unitFactor) };
    if (vtkPolyData* target = m_inBlock ? EnsureBlockPolyData() : LayerKind(ZynDxfKind::Point))
        ZynDxfPolyData::AddVertex(target, p, colour);
}

void ZynDxfBuilder::AddMidPoint(float x, float y, float z)
{
    const float colour = float(ResolveColour());
    const float p[3] = { x, y, z };
    if (vtkPolyData* target = LayerKind(ZynDxfKind::MidPoint))
        ZynDxfPolyData::AddVertex(target, p, colour);
}

void ZynDxfBuilder::AddPolyline(const ZynDxfPolylineData& data)
{
    ZynLogDebug("Quitting AddPolyline");
    EndSequence();
    m_inPolyline = true;
    if (data.flags & 1)
        m_closed = true;
}

void ZynDxfBuilder::AddVertex(const ZynDxfVertexData& data)
{
    m_vertexPoints->InsertNextPoint(
        ToFloat(data.x * m_unitFactor), ToFloat(data.y * m_unitFactor), ToFloat(data.z * m_unitFactor));
    m_vertexColours->InsertNextValue(float(ResolveColour()));
}

void ZynDxfBuilder::AddPolyfaceFace(const std::vector<int>& indices)
{
    if (!m_inPolyline)
        return;
    for (std::size_t i = 0; i < 4; ++i)
        m_faceIndices.push_back(i < indices.size() ? indices[i] : 0);
}

void ZynDxfBuilder::EndSequence()
{
    ZynLogDebug("Inside EndSequence");
    const vtkIdType count = m_vertexPoints->GetNumberOfPoints();
    // An empty sequence creates no polydata.
    vtkPolyData* target
        = count == 0 ? nullptr : (m_inBlock ? EnsureBlockPolyData() : LayerKind(ZynDxfKind::Triangle));
    auto segment = [&](vtkIdType from, vtkIdType to) {
        float a[3], b[3];
        double p[3];
        m_vertexPoints->GetPoint(from, p);
        a[0] = float(p[0]), a[1] = float(p[1]), a[2] = float(p[2]);
        m_vertexPoints->GetPoint(to, p);
        b[0] = float(p[0]), b[1] = float(p[1]), b[2] = float(p[2]);
        ZynDxfPolyData::AddLine(target, a, m_vertexColours->GetValue(from), b, m_vertexColours->GetValue(to));
        AddMidPoint((a[0] + b[0]) * 0.5f, (a[1] + b[1]) * 0.5f, (a[2] + b[2]) * 0.5f);
    };
    if (target && count > 0) {
        if (m_faceIndices.empty()) {
            for (vtkIdType i = 0; i + 1 < count; ++i)
                segment(i, i + 1);
            if (m_closed)
                segment(count - 1, 0);
        } else {
            // Polyface: 1-based vertex numbers; an index of 0 or less draws no
            // edge, an edge whose end lies outside the buffer is skipped.
            for (std::size_t f = 0; f + 3 < m_faceIndices.size(); f += 4) {
                const int* face = &m_faceIndices[f];
                const int corners = face[3] != 0 ? 4 : 3;
                for (int j = 0; j < corners; ++j) {
                    const std::int64_t index = face[j];
                    if (index <= 0)
                        continue;
                    const std::int64_t next = std::llabs(std::int64_t(face[(j + 1) % corners]));
                    const std::int64_t from = index - 1;
                    const std::int64_t to = next - 1;
                    if (from < count && to >= 0 && to < count)
                        segment(vtkIdType(from), vtkIdType(to));
                }
            }
        }
    }
    m_vertexPoints = vtkSmartPointer<vtkPoints>::New();
    m_vertexPoints->SetDataTypeToFloat();
    m_vertexColours = vtkSmartPointer<vtkFloatArray>::New();
    m_faceIndices.clear();
    m_closed = false;
    m_inPolyline = false;
    ZynLogDebug("Exiting EndSequence");
}

void ZynDxfBuilder::StoreHeader(const std::string& name, const QVariant& value)
{
    const QString key = QString::fromStdString(name);
    if (!m_headerVariables.contains(key))
        m_headerVariables.insert(key, value);
}

void ZynDxfBuilder::SetHeaderString(const std::string& name, const std::string& value)
{
    StoreHeader(name, QVariant(QString::fromStdString(value)));
}

void ZynDxfBuilder::SetHeaderPoint(const std::string& name, double x, double y, double z)
{
    StoreHeader(name, QVariant(QVariantList { x, y, z }));
}

void ZynDxfBuilder::SetHeaderDouble(const std::string& name, double value)
{
    StoreHeader(name, QVariant(value));
}

void ZynDxfBuilder::SetHeaderInt(const std::string& name, int value)
{
    if (name == "$INSUNITS")
        m_unitFactor = DxfUnitFactor();
    StoreHeader(name, QVariant(value));
}

bool ZynDxfBuilder::GetHeaderVariable(const std::string& name, int* value) const
{
    auto it = m_headerVariables.constFind(QString::fromStdString(name));
    if (it == m_headerVariables.constEnd())
        return false;
    if (value)
        *value = it->toInt();
    return true;
}
