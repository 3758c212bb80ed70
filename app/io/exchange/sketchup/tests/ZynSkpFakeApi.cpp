/*
 * Serves the reader's calls from plain structs in memory, so no SketchUp file is parsed. Each ref
 * handed out is the address of something in the scene, and a later call casts it back to the type
 * that its own name implies. A read goes from the opened model to its entities, then through
 * counts and lists to instances, groups, faces and edges, and from each of these through an
 * element ref to a layer. A result of 0 means success; a non-zero result comes from the scripted
 * open result or from a layer, visibility, material or definition that is set up as unreadable.
 */
#include "ZynSkpFakeApi.h"

#include <algorithm>

namespace {

using Fake = ZynSkpFakeApi;

// The cast is unchecked, so T must be the type whose address was put into the ref. A wrong T
// compiles and then reads foreign memory.
template <typename T, typename Ref> const T* as(Ref ref)
{
    return static_cast<const T*>(ref.ptr);
}

// Copies up to `length` handles of `items` into `out`.
template <typename Ref, typename Container>
int list(const Container& items, std::size_t length, Ref out[], std::size_t* count)
{
    // The count written back is the number copied, not the number present: 3 items with a length
    // of 2 give 2.
    const std::size_t n = std::min(length, items.size());
    std::size_t i = 0;
    // Walking by iterator serves both the deques and the vector of face edges. The handles point
    // at the stored items, so they last only as long as the container keeps those items in place.
    for (auto it = items.begin(); i < n; ++it, ++i)
        out[i].ptr = &*it;
    *count = n;
    return 0;
}

// A drawing element is the address of its entity's layer index.
template <typename T> ZynSkpElementRef element(const T* entity)
{
    // Pointing at the layer member, not at the entity, lets DrawingElementGetLayer read an int
    // without knowing whether it came from an edge, face, group or instance.
    ZynSkpElementRef ref;
    ref.ptr = entity ? &entity->layer : nullptr;
    return ref;
}

} // namespace

// What SetOverride returns is kept and handed back by the destructor, so nested fakes must be
// destroyed in reverse order of creation.
ZynSkpFakeApi::ZynSkpFakeApi()
    : m_previous(ZynSkpApiProvider::SetOverride(this))
{ }

ZynSkpFakeApi::~ZynSkpFakeApi()
{
    ZynSkpApiProvider::SetOverride(m_previous);
}

Fake::Face ZynSkpFakeApi::Square(double side, int layer, ZynSkpPoint origin)
{
    const ZynSkpPoint corners[4] = { origin, { origin.x + side, origin.y, origin.z },
        { origin.x + side, origin.y + side, origin.z }, { origin.x, origin.y + side, origin.z } };
    Face face;
    face.layer = layer;
    // Edge i runs from corner i to corner (i + 1) % 4, so the last one goes from corner 3 back to
    // corner 0 and closes the loop. The edges get the face's layer too.
    for (int i = 0; i < 4; ++i)
        face.edges.push_back({ corners[i], corners[(i + 1) % 4], layer });
    return face;
}

ZynSkpTransform ZynSkpFakeApi::Translation(double x, double y, double z)
{
    // Elements 12 to 14 hold the shift; the others keep their defaults, which the tests rely on as
    // the identity.
    ZynSkpTransform t;
    t.values[12] = x;
    t.values[13] = y;
    t.values[14] = z;
    return t;
}

int Fake::Initialize()
{
    ++initialized;
    return 0;
}

int Fake::Terminate()
{
    ++terminated;
    return 0;
}

int Fake::ModelCreateFromFileWithStatus(ZynSkpModelRef* ref, const char* path, int* status)
{
    // Path and status are recorded before the result is checked, so a scripted failure still
    // reports both, while the model ref is left untouched.
    openedPath = path;
    *status = loadStatus;
    if (openResult != 0)
        return openResult;
    ref->ptr = &model;
    return 0;
}

int Fake::ModelRelease(ZynSkpModelRef* ref)
{
    // The scene belongs to the fake, so a release only counts and clears the caller's ref. The
    // same scene can then be opened again.
    ++released;
    ref->ptr = nullptr;
    return 0;
}

int Fake::ModelGetNumLayers(ZynSkpModelRef, std::size_t* count)
{
    *count = layers.size();
    return 0;
}

int Fake::ModelGetLayers(ZynSkpModelRef, std::size_t length, ZynSkpLayerRef out[], std::size_t* count)
{
    return list(layers, length, out, count);
}

int Fake::LayerGetName(ZynSkpLayerRef layer, std::string* name)
{
    *name = as<Layer>(layer)->name;
    return 0;
}

int Fake::LayerGetVisibility(ZynSkpLayerRef layer, bool* visible)
{
    // On failure the caller's flag is not written and keeps the value it had before the call.
    if (!as<Layer>(layer)->visibilityReadable)
        return 1;
    *visible = as<Layer>(layer)->visible;
    return 0;
}

int Fake::LayerGetMaterial(ZynSkpLayerRef layer, ZynSkpMaterialRef* material)
{
    if (!as<Layer>(layer)->hasMaterial)
        return 1;
    material->ptr = layer.ptr; // the layer stands for its material
    return 0;
}

// The ref holds a layer's address, as set by LayerGetMaterial, so both material getters cast it to
// Layer.
int Fake::MaterialGetType(ZynSkpMaterialRef material, int* type)
{
    *type = as<Layer>(material)->materialType;
    return 0;
}

int Fake::MaterialGetColor(ZynSkpMaterialRef material, ZynSkpColour* colour)
{
    *colour = as<Layer>(material)->colour;
    return 0;
}

int Fake::ModelGetEntities(ZynSkpModelRef ref, ZynSkpEntitiesRef* entities)
{
    // The opened model is itself an Entities, so one address serves as model ref and as entities
    // ref.
    entities->ptr = ref.ptr;
    return 0;
}

int Fake::EntitiesGetNumInstances(ZynSkpEntitiesRef entities, std::size_t* count)
{
    *count = as<Entities>(entities)->instances.size();
    return 0;
}

int Fake::EntitiesGetInstances(
    ZynSkpEntitiesRef entities, std::size_t length, ZynSkpInstanceRef out[], std::size_t* count)
{
    return list(as<Entities>(entities)->instances, length, out, count);
}

int Fake::ComponentInstanceGetTransform(ZynSkpInstanceRef instance, ZynSkpTransform* transform)
{
    *transform = as<Instance>(instance)->transform;
    return 0;
}

int Fake::ComponentInstanceGetDefinition(ZynSkpInstanceRef instance, ZynSkpDefinitionRef* definition)
{
    definition->ptr = as<Instance>(instance)->definition;
    // An instance without a definition yields a null ref and an error result.
    return definition->ptr ? 0 : 1;
}

int Fake::ComponentDefinitionGetEntities(ZynSkpDefinitionRef definition, ZynSkpEntitiesRef* entities)
{
    // Instances that share a definition get the same entities address, so one set of edges is read
    // once per instance.
    entities->ptr = &as<Definition>(definition)->entities;
    return 0;
}

ZynSkpElementRef Fake::ComponentInstanceToDrawingElement(ZynSkpInstanceRef instance)
{
    return element(as<Instance>(instance));
}

int Fake::EntitiesGetNumGroups(ZynSkpEntitiesRef entities, std::size_t* count)
{
    *count = as<Entities>(entities)->groups.size();
    return 0;
}

int Fake::EntitiesGetGroups(
    ZynSkpEntitiesRef entities, std::size_t length, ZynSkpGroupRef out[], std::size_t* count)
{
    return list(as<Entities>(entities)->groups, length, out, count);
}

int Fake::GroupGetEntities(ZynSkpGroupRef group, ZynSkpEntitiesRef* entities)
{
    entities->ptr = &as<Group>(group)->entities;
    return 0;
}

int Fake::GroupGetTransform(ZynSkpGroupRef group, ZynSkpTransform* transform)
{
    *transform = as<Group>(group)->transform;
    return 0;
}

ZynSkpElementRef Fake::GroupToDrawingElement(ZynSkpGroupRef group)
{
    return element(as<Group>(group));
}

int Fake::DrawingElementGetLayer(ZynSkpElementRef element, ZynSkpLayerRef* layer)
{
    // A null element counts as -1. An index at or past the end of the layer list fails in the same
    // way: with 2 layers, index 2 is unreadable.
    const int index = element.ptr ? *static_cast<const int*>(element.ptr) : -1;
    if (index < 0 || index >= static_cast<int>(layers.size()))
        return 1;
    layer->ptr = &layers[index];
    return 0;
}

int Fake::EntitiesGetNumFaces(ZynSkpEntitiesRef entities, std::size_t* count)
{
    *count = as<Entities>(entities)->faces.size();
    return 0;
}

int Fake::EntitiesGetFaces(
    ZynSkpEntitiesRef entities, std::size_t length, ZynSkpFaceRef out[], std::size_t* count)
{
    return list(as<Entities>(entities)->faces, length, out, count);
}

int Fake::FaceGetNumEdges(ZynSkpFaceRef face, std::size_t* count)
{
    *count = as<Face>(face)->edges.size();
    return 0;
}

int Fake::FaceGetEdges(ZynSkpFaceRef face, std::size_t length, ZynSkpEdgeRef out[], std::size_t* count)
{
    return list(as<Face>(face)->edges, length, out, count);
}

ZynSkpElementRef Fake::FaceToDrawingElement(ZynSkpFaceRef face)
{
    return element(as<Face>(face));
}

namespace {

// Loose edges, then (unless only standalone ones are asked for) face edges.
std::vector<const Fake::Edge*> edgesOf(const Fake::Entities& entities, bool standaloneOnly)
{
    // Faces hold their own edge copies, so an edge shared by two faces is listed twice. One square
    // plus one loose edge gives 1 standalone edge, or 5 in total.
    std::vector<const Fake::Edge*> edges;
    for (const Fake::Edge& edge : entities.edges)
        edges.push_back(&edge);
    if (!standaloneOnly) {
        for (const Fake::Face& face : entities.faces)
            for (const Fake::Edge& edge : face.edges)
                edges.push_back(&edge);
    }
    return edges;
}

} // namespace

int Fake::EntitiesGetNumEdges(ZynSkpEntitiesRef entities, bool standaloneOnly, std::size_t* count)
{
    *count = edgesOf(*as<Entities>(entities), standaloneOnly).size();
    return 0;
}

int Fake::EntitiesGetEdges(ZynSkpEntitiesRef entities, bool standaloneOnly, std::size_t length,
    ZynSkpEdgeRef out[], std::size_t* count)
{
    // The vector is temporary but its pointers lead into the scene, so the handles outlive it. The
    // list helper would hand out addresses of the vector's own slots instead.
    const auto edges = edgesOf(*as<Entities>(entities), standaloneOnly);
    const std::size_t n = std::min(length, edges.size());
    for (std::size_t i = 0; i < n; ++i)
        out[i].ptr = edges[i];
    *count = n;
    return 0;
}

ZynSkpElementRef Fake::EdgeToDrawingElement(ZynSkpEdgeRef edge)
{
    return element(as<Edge>(edge));
}

int Fake::EdgeGetStartVertex(ZynSkpEdgeRef edge, ZynSkpVertexRef* vertex)
{
    // A vertex is the address of the point inside the edge, which VertexGetPosition casts back to
    // ZynSkpPoint.
    vertex->ptr = &as<Edge>(edge)->start;
    return 0;
}

int Fake::EdgeGetEndVertex(ZynSkpEdgeRef edge, ZynSkpVertexRef* vertex)
{
    vertex->ptr = &as<Edge>(edge)->end;
    return 0;
}

int Fake::VertexGetPosition(ZynSkpVertexRef vertex, ZynSkpPoint* position)
{
    *position = *as<ZynSkpPoint>(vertex);
    return 0;
}
