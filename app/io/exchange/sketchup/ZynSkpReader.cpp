/*
 * Turns a SketchUp model into lines and midpoints sorted by layer. LoadModel opens the file
 * through the backend, ReadLayers fills the layer map, and ReadEntities then walks nested
 * instances and groups, carrying the combined transform and a layer name down to the faces and
 * edges. Each readable edge reaches AddLine, which writes to the layer named in the shared state.
 * A layer has to be in the map before its edges arrive, because lines for an unknown layer are
 * dropped.
 */
#include "io/exchange/sketchup/ZynSkpReader.h"

#include "common/ZynMessageHandler.h"

#include <QFile>
#include <QString>

#include <vtkCellArray.h>
#include <vtkPoints.h>

#include <algorithm>
#include <vector>

namespace {

// Keys into a layer's geometry map. kindData gives line cells to this one and vertex cells to any
// other.
const std::string LineKind = "LINE";
const std::string MidPointKind = "MID_POINT";

void show(ZynMessageType type, const QString& text)
{
    ZynMessageHandler::instance()->ShowMessage(type, text, QString(), -1);
}

// A list query's two calls: the count, then the list into that many handles.
template <typename Ref, typename CountCall, typename ListCall>
std::vector<Ref> readList(CountCall count, ListCall list)
{
    std::size_t size = 0;
    // A failed count, an empty list and a failed list call all give an empty vector, so callers
    // cannot tell them apart and simply skip the loop.
    if (count(&size) != 0 || size == 0)
        return {};
    std::vector<Ref> items(size);
    std::size_t got = 0;
    if (list(size, items.data(), &got) != 0)
        return {};
    // Drops handles the list call did not fill: 5 counted and 3 delivered leaves 3. The minimum
    // keeps a larger reported count from adding null handles.
    items.resize(std::min(got, size));
    return items;
}

// The polydata of `kind`, made with points and a cell array on first use.
vtkPolyData* kindData(ZynSkpLayer& layer, const std::string& kind)
{
    // A reference into the map: an unknown kind gets a null entry here, and the assignment below
    // stores the new polydata in the layer itself. The map keeps ownership of the pointer
    // returned.
    vtkSmartPointer<vtkPolyData>& data = layer.geometry[kind];
    if (!data) {
        data = vtkSmartPointer<vtkPolyData>::New();
        data->SetPoints(vtkSmartPointer<vtkPoints>::New());
        if (kind == LineKind)
            data->SetLines(vtkSmartPointer<vtkCellArray>::New());
        else
            data->SetVerts(vtkSmartPointer<vtkCellArray>::New());
    }
    return data;
}

// Initialises the backend for one load and terminates it on every way out.
class ApiSession
{
public:
    explicit ApiSession(ZynSkpApi& api)
        : m_api(api)
    {
        m_api.Initialize();
    }
    ~ApiSession() { m_api.Terminate(); }
    // Not copyable, since a copy would terminate the backend a second time.
    ApiSession(const ApiSession&) = delete;
    ApiSession& operator=(const ApiSession&) = delete;

private:
    ZynSkpApi& m_api;
};

} // namespace

// Keeps the state pointer without a null check, and the methods below dereference it, so it must
// be valid for as long as the reader is used.
ZynSkpReader::ZynSkpReader(ZynSkpReaderState* state)
    : m_api(&ZynSkpApiProvider::Get())
    , m_state(state)
{ }

// Returns false when the file does not exist or the backend cannot open it. Once the model is open
// the result is true, even if some layers or entities could not be read.
bool ZynSkpReader::LoadModel(const std::string& path)
{
    if (!QFile::exists(QString::fromStdString(path))) {
        show(ZYN_MESSAGE_WARNING,
            QStringLiteral("The Tarvek 3D project does not include the SketchUp model file."));
        return false;
    }
    // Fetched again for each load, so an override set after construction takes effect.
    m_api = &ZynSkpApiProvider::Get();
    // Lives until the function returns, so the backend is terminated after the model is released,
    // and also when opening fails.
    ApiSession session(*m_api);
    ZynSkpModelRef model;
    int status = 0;
    const int result = m_api->ModelCreateFromFileWithStatus(&model, path.c_str(), &status);
    // Tested apart from the result, so the version warning appears whether or not the model opens;
    // a failed open can show both messages.
    if (status == ZYN_SKP_LOAD_NEWER_VERSION)
        show(ZYN_MESSAGE_WARNING,
            QStringLiteral(
                "This model was created in a more recent SketchUp version than Tarvek 3D currently "
                "supports. It contains data that may not be read. If data is not present, please save "
                "the file in a previous SketchUp version, before importing again"));
    if (result != 0) {
        show(ZYN_MESSAGE_ERROR, QStringLiteral("Could not load the Sketchup Model."));
        return false;
    }
    // Must come before the entities, as AddLine finds only layers that are already in the map.
    ReadLayers(model);
    ZynSkpEntitiesRef entities;
    // Starts with the identity matrix and no inherited layer, so faces and edges at the top level
    // use their own layers.
    if (m_api->ModelGetEntities(model, &entities) == 0)
        ReadEntities(entities, ZynSkpTransform(), std::string());
    m_api->ModelRelease(&model);
    return true;
}

void ZynSkpReader::ReadLayers(ZynSkpModelRef model)
{
    const auto layers
        = readList<ZynSkpLayerRef>([&](std::size_t* n) { return m_api->ModelGetNumLayers(model, n); },
            [&](std::size_t len, ZynSkpLayerRef* out, std::size_t* n) {
                return m_api->ModelGetLayers(model, len, out, n);
            });
    for (const ZynSkpLayerRef& layer : layers) {
        const std::string name = GetLayerName(layer);
        bool visible = false;
        // A layer whose visibility cannot be read counts as hidden.
        if (m_api->LayerGetVisibility(layer, &visible) != 0)
            visible = false;
        int red = 0, green = 0, blue = 0;
        ZynSkpMaterialRef material;
        int type = -1;
        ZynSkpColour colour;
        // Each call needs the one before it to succeed. The layer stays black if any fails or the
        // material is of another type; the alpha value is not used.
        if (m_api->LayerGetMaterial(layer, &material) == 0 && m_api->MaterialGetType(material, &type) == 0
            && m_api->MaterialGetColor(material, &colour) == 0
            && (type == ZYN_SKP_MATERIAL_COLOURED || type == ZYN_SKP_MATERIAL_COLOURISED_TEXTURE)) {
            red = colour.red;
            green = colour.green;
            blue = colour.blue;
        }
        AddLayer(name, visible, red, green, blue);
    }
}

// Calls itself for each nested container. A definition placed by several instances is read once
// for each of them, with that instance's transform.
void ZynSkpReader::ReadEntities(
    ZynSkpEntitiesRef entities, const ZynSkpTransform& transform, const std::string& inherited)
{
    // A container's own layer decides its content, whatever it inherited.
    const auto instances = readList<ZynSkpInstanceRef>(
        [&](std::size_t* n) { return m_api->EntitiesGetNumInstances(entities, n); },
        [&](std::size_t len, ZynSkpInstanceRef* out, std::size_t* n) {
            return m_api->EntitiesGetInstances(entities, len, out, n);
        });
    for (const ZynSkpInstanceRef& instance : instances) {
        ZynSkpTransform own;
        m_api->ComponentInstanceGetTransform(instance, &own);
        // Combines the enclosing placement with the container's own: a move of 10 inside a move of
        // 100 puts the content at 110.
        const ZynSkpTransform placed = ZynSkpTransformMultiply(transform, own);
        // Replaces the inherited name instead of falling back to it. If this layer cannot be read,
        // the name is empty and the faces and edges directly inside use their own layers.
        const std::string layer = ElementLayerName(m_api->ComponentInstanceToDrawingElement(instance));
        ZynSkpDefinitionRef definition;
        ZynSkpEntitiesRef inner;
        if (m_api->ComponentInstanceGetDefinition(instance, &definition) == 0
            && m_api->ComponentDefinitionGetEntities(definition, &inner) == 0)
            ReadEntities(inner, placed, layer);
    }

    const auto groups
        = readList<ZynSkpGroupRef>([&](std::size_t* n) { return m_api->EntitiesGetNumGroups(entities, n); },
            [&](std::size_t len, ZynSkpGroupRef* out, std::size_t* n) {
                return m_api->EntitiesGetGroups(entities, len, out, n);
            });
    for (const ZynSkpGroupRef& group : groups) {
        ZynSkpTransform own;
        m_api->GroupGetTransform(group, &own);
        const ZynSkpTransform placed = ZynSkpTransformMultiply(transform, own);
        const std::string layer = ElementLayerName(m_api->GroupToDrawingElement(group));
        ZynSkpEntitiesRef inner;
        if (m_api->GroupGetEntities(group, &inner) == 0)
            ReadEntities(inner, placed, layer);
    }

    const auto faces
        = readList<ZynSkpFaceRef>([&](std::size_t* n) { return m_api->EntitiesGetNumFaces(entities, n); },
            [&](std::size_t len, ZynSkpFaceRef* out, std::size_t* n) {
                return m_api->EntitiesGetFaces(entities, len, out, n);
            });
    for (const ZynSkpFaceRef& face : faces) {
        // Set once for the face, so its edges go to the face's layer (or the inherited one), not
        // to their own.
        UseLayerOf(m_api->FaceToDrawingElement(face), inherited);
        const auto edges
            = readList<ZynSkpEdgeRef>([&](std::size_t* n) { return m_api->FaceGetNumEdges(face, n); },
                [&](std::size_t len, ZynSkpEdgeRef* out, std::size_t* n) {
                    return m_api->FaceGetEdges(face, len, out, n);
                });
        // An edge that borders two faces is added once for each, and may land in two layers.
        for (const ZynSkpEdgeRef& edge : edges)
            AddEdge(edge, transform);
    }

    // The `true` asks for standalone edges only, since the edges of faces were added above.
    const auto edges = readList<ZynSkpEdgeRef>(
        [&](std::size_t* n) { return m_api->EntitiesGetNumEdges(entities, true, n); },
        [&](std::size_t len, ZynSkpEdgeRef* out, std::size_t* n) {
            return m_api->EntitiesGetEdges(entities, true, len, out, n);
        });
    for (const ZynSkpEdgeRef& edge : edges) {
        UseLayerOf(m_api->EdgeToDrawingElement(edge), inherited);
        AddEdge(edge, transform);
    }
}

std::string ZynSkpReader::GetLayerName(ZynSkpLayerRef layer)
{
    std::string name;
    if (m_api->LayerGetName(layer, &name) != 0)
        return std::string();
    return name;
}

std::string ZynSkpReader::ElementLayerName(ZynSkpElementRef element)
{
    ZynSkpLayerRef layer;
    if (m_api->DrawingElementGetLayer(element, &layer) != 0)
        return std::string();
    return GetLayerName(layer);
}

// An inherited name wins: inside a container on "Walls", a face on "Doors" is drawn in "Walls".
// Only an empty name lets the element decide.
void ZynSkpReader::UseLayerOf(ZynSkpElementRef element, const std::string& inherited)
{
    SetCurrentLayer(inherited.empty() ? ElementLayerName(element) : inherited);
}

void ZynSkpReader::AddEdge(ZynSkpEdgeRef edge, const ZynSkpTransform& transform)
{
    ZynSkpVertexRef startVertex, endVertex;
    ZynSkpPoint start, end;
    // Both vertices and both positions must be readable before anything is added, so an edge is
    // stored whole or left out.
    if (m_api->EdgeGetStartVertex(edge, &startVertex) != 0 || m_api->EdgeGetEndVertex(edge, &endVertex) != 0
        || m_api->VertexGetPosition(startVertex, &start) != 0
        || m_api->VertexGetPosition(endVertex, &end) != 0)
        return;
    ZynSkpPointTransform(transform, start);
    ZynSkpPointTransform(transform, end);
    const double a[3] = { start.x, start.y, start.z };
    const double b[3] = { end.x, end.y, end.z };
    AddLine(a, b);
}

void ZynSkpReader::AddLayer(const std::string& name, bool visible, int red, int green, int blue)
{
    // The first layer of a name wins; a later one with the same name changes neither its
    // visibility nor its colour.
    if (!m_state->layers || m_state->layers->count(name))
        return;
    ZynSkpLayer layer;
    layer.visible = visible;
    layer.red = red;
    layer.green = green;
    layer.blue = blue;
    m_state->layers->emplace(name, std::move(layer));
}

void ZynSkpReader::SetCurrentLayer(const std::string& name)
{
    // Stores the name without looking it up; CurrentLayer does that for each line and gives null
    // when the map lacks it.
    m_state->currentLayer = name;
}

ZynSkpLayer* ZynSkpReader::CurrentLayer()
{
    if (!m_state->layers)
        return nullptr;
    auto it = m_state->layers->find(m_state->currentLayer);
    return it == m_state->layers->end() ? nullptr : &it->second;
}

void ZynSkpReader::AddLine(const double start[3], const double end[3])
{
    ZynSkpLayer* layer = CurrentLayer();
    if (!layer)
        return;
    vtkPolyData* data = kindData(*layer, LineKind);
    const double s = m_state->scale;
    // Each line gets two points of its own, even where lines meet. The braces evaluate in order,
    // so ids[0] is the start.
    const vtkIdType ids[2] = { data->GetPoints()->InsertNextPoint(s * start[0], s * start[1], s * start[2]),
        data->GetPoints()->InsertNextPoint(s * end[0], s * end[1], s * end[2]) };
    data->GetLines()->InsertNextCell(2, ids);
    // Taken from the unscaled ends, because AddMidPoint applies the scale itself. From (0, 0, 0)
    // to (2, 4, 0) at scale 0.5, the line ends at (1, 2, 0) and the midpoint is stored as (0.5, 1,
    // 0).
    float mid[3];
    for (int i = 0; i < 3; ++i)
        mid[i] = static_cast<float>((start[i] + end[i]) * 0.5);
    AddMidPoint(mid);
}

void ZynSkpReader::AddMidPoint(const float point[3])
{
    ZynSkpLayer* layer = CurrentLayer();
    if (!layer)
        return;
    vtkPolyData* data = kindData(*layer, MidPointKind);
    const double s = m_state->scale;
    const vtkIdType id = data->GetPoints()->InsertNextPoint(s * static_cast<double>(point[0]),
        s * static_cast<double>(point[1]), s * static_cast<double>(point[2]));
    // VTK draws cells, not bare points, so the midpoint needs a vertex cell of its own.
    data->GetVerts()->InsertNextCell(1, &id);
}
