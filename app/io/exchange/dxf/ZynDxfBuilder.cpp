/*
 * Collects DXF entities, arriving one call at a time, into float polydata in metres. Entity calls
 * use the attributes set last for colour and layer, and draw into the open block between AddBlock
 * and EndBlock, otherwise into the polydata of the current layer and kind. Polylines are only
 * buffered by AddPolyline, AddVertex and AddPolyfaceFace; EndSequence draws them, so the last one
 * needs that call. Layer polydata and insert actors live in the caller's model data, which the
 * destructor empties, while blocks, entities and header values stay in the builder.
 */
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
    // This covers polylines too: EndSequence stores them as line segments under the kind Triangle.
    return Lines;
}

} // namespace

ZynDxfBuilder::ZynDxfBuilder(ZynDxfModelData* data)
    : m_data(data)
    , m_vertexPoints(vtkSmartPointer<vtkPoints>::New())
    , m_vertexColours(vtkSmartPointer<vtkFloatArray>::New())
{
    m_vertexPoints->SetDataTypeToFloat();
    // Read once: a later change of the drawing unit reaches the builder only through SetUnitFactor
    // or a "$INSUNITS" header value.
    m_unitFactor = DxfUnitFactor();
}

ZynDxfBuilder::~ZynDxfBuilder()
{
    // The model data must outlive the builder. Raw pointers to its layer records dangle from here
    // on.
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
    // 256 is BYLAYER. On a layer of colour 3 it gives 3; on one switched off with colour -3 it
    // gives -3, which ends as 255 below.
    if (colour == 256) {
        const ZynDxfLayerRecord* layer = CurrentLayer();
        // A layer without a table entry has the default colour (legacy: none).
        colour = layer ? layer->colour : (m_legacyRules ? 0 : 7);
    }
    return colour <= 0 ? 255 : colour;
}

ZynDxfLayerRecord* ZynDxfBuilder::CurrentLayer() const
{
    auto it = m_data->layers.find(m_attributes.layer);
    return it == m_data->layers.end() ? nullptr : it->second.get();
}

// Finds or makes the record first and asks MayDraw only when the kind has no polydata yet. A layer
// beyond the bound is therefore still listed, but without an entry in its kinds. An entity whose
// layer name is empty and not in the table gets null and is dropped.
vtkPolyData* ZynDxfBuilder::LayerKind(const char* kind)
{
    ZynDxfLayerRecord* layer = CurrentLayer();
    if (!layer && (m_attributes.layer == "0" || !m_legacyRules) && !m_attributes.layer.empty()) {
        // Layer "0" exists in every drawing, listed in its tables or not
        // (a file of entities alone lists none), and so does every layer an
        // entity names: on, drawn white. (Legacy drawings drop entities on
        // other layers without a table entry.)
        auto record = std::make_unique<ZynDxfLayerRecord>();
        record->on = true;
        record->colour = 7;
        layer = m_data->layers.emplace(m_attributes.layer, std::move(record)).first->second.get();
    }
    if (!layer)
        return nullptr;
    auto it = layer->kinds.find(kind);
    if (it != layer->kinds.end() && it->second)
        return it->second;
    if (!MayDraw(m_attributes.layer))
        return nullptr;
    auto& data = layer->kinds[kind];
    data = Create(cellsOfKind(kind));
    return data;
}

// Layer kinds and insert actors share this one set, so a layer takes a single place however much
// it holds. Once 1,000 layers have joined, the next name is refused each time, yet counted once
// because the skipped names form a set too.
bool ZynDxfBuilder::MayDraw(const std::string& layer)
{
    if (m_drawnLayers.count(layer))
        return true;
    if (m_drawnLayers.size() < MaxDrawnLayers) {
        m_drawnLayers.insert(layer);
        return true;
    }
    m_skippedLayers.insert(layer);
    return false;
}

vtkPolyData* ZynDxfBuilder::EnsureBlockPolyData()
{
    // Made only when something is about to be drawn, so a null pointer tells EndBlock that the
    // block has no geometry of its own.
    if (!m_blockPolyData)
        m_blockPolyData = Create(Verts | Lines | Polys);
    return m_blockPolyData;
}

// Takes the colour from the current attributes, which must be set before the call. The first
// record under a name stays, even one that LayerKind made for an entity that came earlier.
void ZynDxfBuilder::AddLayer(const std::string& name, int flags)
{
    if (m_data->layers.count(name))
        return;
    auto record = std::make_unique<ZynDxfLayerRecord>();
    // Off (a negative colour) or, but for legacy drawings, frozen (flag 1).
    record->on = m_attributes.colour >= 0 && (m_legacyRules || !(flags & 1));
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
    m_pendingBlock = BlockFrame();
    m_pendingBlock.base = { double(data.bx), double(data.by), double(data.bz) };
}

// Draws no polyline that is still buffered: EndSequence has to come before this call, or the
// vertices go to a layer instead of the block.
void ZynDxfBuilder::EndBlock()
{
    // A block of references only is a block too (but for legacy drawings).
    if (!m_blockPolyData && !m_legacyRules && !m_pendingBlock.inserts.empty())
        EnsureBlockPolyData();
    if (m_blockPolyData && !m_blocks.count(m_blockName)) { // a name already stored keeps its block
        // Both maps get the name together; the placement code relies on a stored block having its
        // frame.
        m_blocks.emplace(m_blockName, m_blockPolyData);
        m_blockFrames.emplace(m_blockName, std::move(m_pendingBlock));
        // Kept counts may be out of date now: a block that inserts this one was counted without
        // its points while it was unknown.
        m_expandedPoints.clear();
        m_cutCounts.clear();
    }
    m_pendingBlock = BlockFrame();
    m_blockPolyData = nullptr;
    m_inBlock = false;
}

// The layer's first actor leads back to its polydata through the mapper. The visibility is set
// only when the actor is made, so the layer's table entry must have been read by then; without a
// record the actor is shown.
vtkPolyData* ZynDxfBuilder::LayerInserts()
{
    auto existing = m_data->insertActors.find(m_attributes.layer);
    if (existing != m_data->insertActors.end() && !existing->second.empty() && existing->second.front()
        && existing->second.front()->GetMapper())
        return vtkPolyData::SafeDownCast(existing->second.front()->GetMapper()->GetInput());
    if (!MayDraw(m_attributes.layer))
        return nullptr;
    ZynDxfActorList& actors = m_data->insertActors[m_attributes.layer];
    vtkSmartPointer<vtkPolyData> data = Create(Verts | Lines | Polys);
    vtkSmartPointer<ZynActor> actor = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
    auto mapper = vtkSmartPointer<vtkDataSetMapper>::New();
    mapper->SetInputData(data);
    actor->SetMapper(mapper);
    const ZynDxfLayerRecord* layer = CurrentLayer();
    actor->SetVisibility(layer ? layer->on : true);
    actors.assign(1, actor);
    // The raw pointer stays valid after the local smart pointer is gone, because the mapper in the
    // stored actor holds the polydata.
    return data;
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
        // A DXF face with three corners repeats the third as the fourth, and is stored as a
        // four-point cell all the same.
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
        // The entity is begun before its points are added and its run ended right after them. The
        // midpoint goes to another polydata, outside the run. Lines in a block get neither entity
        // nor midpoint.
        ZynDxfEntity& entity = BeginEntity(target);
        ZynDxfPolyData::AddLine(target, a, colour, b, colour);
        entity.EndRun();
        AddMidPoint((a[0] + b[0]) * 0.5f, (a[1] + b[1]) * 0.5f, (a[2] + b[2]) * 0.5f);
    }
    ZynLogDebug("Exiting AddLine");
}

// The run starts at the point count of this moment. The returned reference survives growth of the
// vector, which holds pointers.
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
    // Draws a polyline left open without a SEQEND, whose vertices would otherwise join this one.
    // It also clears m_closed, which is only ever set below, and leaves the new polyline's
    // attributes current.
    EndSequence();
    m_inPolyline = true;
    m_polylineAttributes = m_attributes;
    if (data.flags & 1)
        m_closed = true;
}

void ZynDxfBuilder::AddVertex(const ZynDxfVertexData& data)
{
    m_vertexPoints->InsertNextPoint(
        ToFloat(data.x * m_unitFactor), ToFloat(data.y * m_unitFactor), ToFloat(data.z * m_unitFactor));
    // Resolved now, from the vertex's own attributes. Points, colours and bulges must grow
    // together, as EndSequence reads all three by the same index.
    m_vertexColours->InsertNextValue(float(ResolveColour()));
    m_vertexBulges.push_back(std::isfinite(data.bulge) ? data.bulge : 0.0);
}

void ZynDxfBuilder::AddPolyfaceFace(const std::vector<int>& indices)
{
    if (!m_inPolyline)
        return;
    // Four entries per face whatever the input: {1, 2, 3} is stored as 1, 2, 3, 0, and indices
    // past the fourth are dropped.
    for (std::size_t i = 0; i < 4; ++i)
        m_faceIndices.push_back(i < indices.size() ? indices[i] : 0);
}

void ZynDxfBuilder::EndSequence()
{
    ZynLogDebug("Inside EndSequence");
    // The polyline lies on its own layer (legacy: on the layer current now,
    // that of a SEQEND which names none is "0").
    const ZynDxfAttributes current = m_attributes;
    if (!m_legacyRules && m_inPolyline)
        m_attributes = m_polylineAttributes;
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
        // The bulge belongs to the vertex a segment starts from, so the closing segment takes that
        // of the last vertex.
        const double bulge
            = m_legacyRules || !m_faceIndices.empty() ? 0.0 : m_vertexBulges[std::size_t(from)];
        // Ends that coincide in x and y have no chord to bend, so they are joined by a straight
        // line.
        if (bulge != 0.0 && (a[0] != b[0] || a[1] != b[1])) {
            AddBulgeArc(target, a, b, bulge, m_vertexColours->GetValue(from));
            return;
        }
        ZynDxfPolyData::AddLine(target, a, m_vertexColours->GetValue(from), b, m_vertexColours->GetValue(to));
        AddMidPoint((a[0] + b[0]) * 0.5f, (a[1] + b[1]) * 0.5f, (a[2] + b[2]) * 0.5f);
    };
    if (target && count > 0) {
        if (m_faceIndices.empty()) {
            // Four vertices give 0-1, 1-2 and 2-3, and 3-0 if closed; a single open vertex draws
            // nothing.
            for (vtkIdType i = 0; i + 1 < count; ++i)
                segment(i, i + 1);
            if (m_closed)
                segment(count - 1, 0);
        } else {
            // Polyface: 1-based vertex numbers; an index of 0 or less draws no
            // edge, an edge whose end lies outside the buffer is skipped.
            for (std::size_t f = 0; f + 3 < m_faceIndices.size(); f += 4) {
                const int* face = &m_faceIndices[f];
                // The face 1, -2, 3, 0 has three corners and draws 0-1 and 2-0 in buffer
                // positions: the negative index hides the edge that starts there, but still serves
                // as the end of the one before.
                const int corners = face[3] != 0 ? 4 : 3;
                for (int j = 0; j < corners; ++j) {
                    const std::int64_t index = face[j];
                    if (index <= 0)
                        continue;
                    // Widened first, since the magnitude of the smallest int does not fit in an
                    // int.
                    const std::int64_t next = std::llabs(std::int64_t(face[(j + 1) % corners]));
                    const std::int64_t from = index - 1;
                    const std::int64_t to = next - 1;
                    if (from < count && to >= 0 && to < count)
                        segment(vtkIdType(from), vtkIdType(to));
                }
            }
        }
    }
    // The buffers are emptied even when no target was found, so a dropped polyline leaves nothing
    // to the next.
    m_vertexPoints = vtkSmartPointer<vtkPoints>::New();
    m_vertexPoints->SetDataTypeToFloat();
    m_vertexColours = vtkSmartPointer<vtkFloatArray>::New();
    m_vertexBulges.clear();
    m_faceIndices.clear();
    m_closed = false;
    m_inPolyline = false;
    m_attributes = current;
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
    // The value itself does not enter the factor, which comes from the current DXF unit and
    // replaces one given to SetUnitFactor. Coordinates already converted keep the old factor, so
    // this belongs before the entities.
    if (name == "$INSUNITS")
        m_unitFactor = DxfUnitFactor();
    StoreHeader(name, QVariant(value));
}

bool ZynDxfBuilder::GetHeaderVariable(const std::string& name, int* value) const
{
    auto it = m_headerVariables.constFind(QString::fromStdString(name));
    if (it == m_headerVariables.constEnd())
        return false;
    // A null `value` only asks whether the name is stored. Text that is not a number reads as 0,
    // still with a result of true.
    if (value)
        *value = it->toInt();
    return true;
}
