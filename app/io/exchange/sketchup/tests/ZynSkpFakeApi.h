// A scripted SketchUp backend for the tests: a scene of layers, nested
// groups and component instances with transforms, faces and loose edges,
// with the open result, the load status and call counters.
#pragma once

#include "io/exchange/sketchup/ZynSkpApi.h"

#include <deque>
#include <string>
#include <vector>

// A test fills the public fields, then runs the reader, whose calls are answered from the fields
// as they stand at that moment. Handles are addresses into these containers, so the scene must not
// be changed while a read is under way.
class ZynSkpFakeApi : public ZynSkpApi
{
public:
    struct Layer
    {
        std::string name;
        bool visible = true;
        // When false, the visibility query fails whatever `visible` says.
        bool visibilityReadable = true;
        // When false, the material query fails, so type and colour below are not reached through
        // it.
        bool hasMaterial = true;
        int materialType = ZYN_SKP_MATERIAL_COLOURED;
        ZynSkpColour colour;
    };
    // Each entity records its layer as an index into `layers`; -1 cannot be read.
    struct Edge
    {
        ZynSkpPoint start;
        ZynSkpPoint end;
        int layer = 0;
    };
    struct Face
    {
        // Edges are stored by value, so neighbouring faces never share an Edge object, even where
        // their edges coincide.
        std::vector<Edge> edges;
        int layer = 0;
    };
    struct Group;
    struct Instance;
    struct Entities
    {
        std::deque<Instance> instances;
        std::deque<Group> groups;
        std::deque<Face> faces;
        std::deque<Edge> edges; // loose
    };
    // Geometry that several instances can place, each with its own transform and layer.
    struct Definition
    {
        Entities entities;
    };
    // Owns its content by value, so copying a group copies everything nested in it. Later changes
    // to the original do not reach the copy.
    struct Group
    {
        ZynSkpTransform transform;
        int layer = 0;
        Entities entities;
    };
    struct Instance
    {
        ZynSkpTransform transform;
        int layer = 0;
        // Not owned; it normally points into `definitions` of the same fake. Null makes
        // ComponentInstanceGetDefinition fail.
        Definition* definition = nullptr;
    };

    // Installs itself as the provider's backend for its lifetime.
    ZynSkpFakeApi();
    ~ZynSkpFakeApi() override;

    // A square face of `side` inches in the xy plane at `origin`.
    static Face Square(double side, int layer, ZynSkpPoint origin = {});
    static ZynSkpTransform Translation(double x, double y, double z);

    // An entity's layer number is a position in this list, so inserting or removing a layer in
    // front shifts the meaning of the later numbers. Names may repeat.
    std::deque<Layer> layers;
    // Instances keep pointers to these items. A deque leaves existing items in place on push_back,
    // so more definitions can be added after instances refer to earlier ones.
    std::deque<Definition> definitions;
    // The top level of the scene; groups and instances nest from here.
    Entities model;
    // Any non-zero value makes the open fail and is returned unchanged.
    int openResult = 0;
    // Reported on every open, whether it succeeds or fails.
    int loadStatus = 0;
    // The three counters add up over all loads on this fake and are not reset by it, so a test
    // that checks a single load needs the value from before.
    int initialized = 0;
    int terminated = 0;
    int released = 0;
    // The path given to the latest open, also when that open failed.
    std::string openedPath;

    int Initialize() override;
    int Terminate() override;
    int ModelCreateFromFileWithStatus(ZynSkpModelRef* model, const char* path, int* status) override;
    int ModelRelease(ZynSkpModelRef* model) override;
    int ModelGetNumLayers(ZynSkpModelRef model, std::size_t* count) override;
    int ModelGetLayers(
        ZynSkpModelRef model, std::size_t length, ZynSkpLayerRef out[], std::size_t* count) override;
    int LayerGetName(ZynSkpLayerRef layer, std::string* name) override;
    int LayerGetVisibility(ZynSkpLayerRef layer, bool* visible) override;
    int LayerGetMaterial(ZynSkpLayerRef layer, ZynSkpMaterialRef* material) override;
    int MaterialGetType(ZynSkpMaterialRef material, int* type) override;
    int MaterialGetColor(ZynSkpMaterialRef material, ZynSkpColour* colour) override;
    int ModelGetEntities(ZynSkpModelRef model, ZynSkpEntitiesRef* entities) override;
    int EntitiesGetNumInstances(ZynSkpEntitiesRef entities, std::size_t* count) override;
    int EntitiesGetInstances(
        ZynSkpEntitiesRef entities, std::size_t length, ZynSkpInstanceRef out[], std::size_t* count) override;
    int ComponentInstanceGetTransform(ZynSkpInstanceRef instance, ZynSkpTransform* transform) override;
    int ComponentInstanceGetDefinition(ZynSkpInstanceRef instance, ZynSkpDefinitionRef* definition) override;
    int ComponentDefinitionGetEntities(ZynSkpDefinitionRef definition, ZynSkpEntitiesRef* entities) override;
    ZynSkpElementRef ComponentInstanceToDrawingElement(ZynSkpInstanceRef instance) override;
    int EntitiesGetNumGroups(ZynSkpEntitiesRef entities, std::size_t* count) override;
    int EntitiesGetGroups(
        ZynSkpEntitiesRef entities, std::size_t length, ZynSkpGroupRef out[], std::size_t* count) override;
    int GroupGetEntities(ZynSkpGroupRef group, ZynSkpEntitiesRef* entities) override;
    int GroupGetTransform(ZynSkpGroupRef group, ZynSkpTransform* transform) override;
    ZynSkpElementRef GroupToDrawingElement(ZynSkpGroupRef group) override;
    int DrawingElementGetLayer(ZynSkpElementRef element, ZynSkpLayerRef* layer) override;
    int EntitiesGetNumFaces(ZynSkpEntitiesRef entities, std::size_t* count) override;
    int EntitiesGetFaces(
        ZynSkpEntitiesRef entities, std::size_t length, ZynSkpFaceRef out[], std::size_t* count) override;
    int FaceGetNumEdges(ZynSkpFaceRef face, std::size_t* count) override;
    int FaceGetEdges(
        ZynSkpFaceRef face, std::size_t length, ZynSkpEdgeRef out[], std::size_t* count) override;
    ZynSkpElementRef FaceToDrawingElement(ZynSkpFaceRef face) override;
    int EntitiesGetNumEdges(ZynSkpEntitiesRef entities, bool standaloneOnly, std::size_t* count) override;
    int EntitiesGetEdges(ZynSkpEntitiesRef entities, bool standaloneOnly, std::size_t length,
        ZynSkpEdgeRef out[], std::size_t* count) override;
    ZynSkpElementRef EdgeToDrawingElement(ZynSkpEdgeRef edge) override;
    int EdgeGetStartVertex(ZynSkpEdgeRef edge, ZynSkpVertexRef* vertex) override;
    int EdgeGetEndVertex(ZynSkpEdgeRef edge, ZynSkpVertexRef* vertex) override;
    int VertexGetPosition(ZynSkpVertexRef vertex, ZynSkpPoint* position) override;

private:
    // Not owned; put back as the provider's backend on destruction.
    ZynSkpApi* m_previous = nullptr;
};
