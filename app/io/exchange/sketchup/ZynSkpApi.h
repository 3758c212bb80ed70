// The SketchUp model interface the reader calls: opaque handles and the
// model, layer, material and entity queries, each returning 0 on success.
// List queries come in pairs: the count first, then the list into an array of
// that many handles, whose count the call updates. A backend implements the
// interface; the process-wide provider hands out the production one.
#pragma once

#include <cstddef>
#include <string>

// An opaque reference to an object of the backend; `Tag` keeps kinds apart.
template <typename Tag> struct ZynSkpRef
{
    const void* ptr = nullptr;
    bool IsValid() const { return ptr != nullptr; }
};

using ZynSkpModelRef = ZynSkpRef<struct ZynSkpModelTag>;
using ZynSkpLayerRef = ZynSkpRef<struct ZynSkpLayerTag>;
using ZynSkpMaterialRef = ZynSkpRef<struct ZynSkpMaterialTag>;
using ZynSkpEntitiesRef = ZynSkpRef<struct ZynSkpEntitiesTag>;
using ZynSkpInstanceRef = ZynSkpRef<struct ZynSkpInstanceTag>;
using ZynSkpDefinitionRef = ZynSkpRef<struct ZynSkpDefinitionTag>;
using ZynSkpGroupRef = ZynSkpRef<struct ZynSkpGroupTag>;
using ZynSkpElementRef = ZynSkpRef<struct ZynSkpElementTag>;
using ZynSkpFaceRef = ZynSkpRef<struct ZynSkpFaceTag>;
using ZynSkpEdgeRef = ZynSkpRef<struct ZynSkpEdgeTag>;
using ZynSkpVertexRef = ZynSkpRef<struct ZynSkpVertexTag>;

// A 4 x 4 matrix, column-major: the translation sits in 12 to 14.
struct ZynSkpTransform
{
    double values[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
};

// A position in inches.
struct ZynSkpPoint
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct ZynSkpColour
{
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    unsigned char alpha = 255;
};

// Load status of an opened model: 1 means written by a newer version.
enum { ZYN_SKP_LOAD_NEWER_VERSION = 1 };
// Material types with a colour: plain colour and colourised texture.
enum { ZYN_SKP_MATERIAL_COLOURED = 0, ZYN_SKP_MATERIAL_COLOURISED_TEXTURE = 2 };

class ZynSkpApi
{
public:
    virtual ~ZynSkpApi() = default;

    virtual int Initialize() = 0;
    virtual int Terminate() = 0;
    // `path` is UTF-8.
    virtual int ModelCreateFromFileWithStatus(ZynSkpModelRef* model, const char* path, int* status) = 0;
    virtual int ModelRelease(ZynSkpModelRef* model) = 0;

    virtual int ModelGetNumLayers(ZynSkpModelRef model, std::size_t* count) = 0;
    virtual int ModelGetLayers(
        ZynSkpModelRef model, std::size_t length, ZynSkpLayerRef layers[], std::size_t* count)
        = 0;
    // The layer's name as UTF-8 text.
    virtual int LayerGetName(ZynSkpLayerRef layer, std::string* name) = 0;
    virtual int LayerGetVisibility(ZynSkpLayerRef layer, bool* visible) = 0;
    virtual int LayerGetMaterial(ZynSkpLayerRef layer, ZynSkpMaterialRef* material) = 0;
    virtual int MaterialGetType(ZynSkpMaterialRef material, int* type) = 0;
    virtual int MaterialGetColor(ZynSkpMaterialRef material, ZynSkpColour* colour) = 0;

    virtual int ModelGetEntities(ZynSkpModelRef model, ZynSkpEntitiesRef* entities) = 0;

    virtual int EntitiesGetNumInstances(ZynSkpEntitiesRef entities, std::size_t* count) = 0;
    virtual int EntitiesGetInstances(
        ZynSkpEntitiesRef entities, std::size_t length, ZynSkpInstanceRef instances[], std::size_t* count)
        = 0;
    virtual int ComponentInstanceGetTransform(ZynSkpInstanceRef instance, ZynSkpTransform* transform) = 0;
    virtual int ComponentInstanceGetDefinition(ZynSkpInstanceRef instance, ZynSkpDefinitionRef* definition)
        = 0;
    virtual int ComponentDefinitionGetEntities(ZynSkpDefinitionRef definition, ZynSkpEntitiesRef* entities)
        = 0;
    virtual ZynSkpElementRef ComponentInstanceToDrawingElement(ZynSkpInstanceRef instance) = 0;

    virtual int EntitiesGetNumGroups(ZynSkpEntitiesRef entities, std::size_t* count) = 0;
    virtual int EntitiesGetGroups(
        ZynSkpEntitiesRef entities, std::size_t length, ZynSkpGroupRef groups[], std::size_t* count)
        = 0;
    virtual int GroupGetEntities(ZynSkpGroupRef group, ZynSkpEntitiesRef* entities) = 0;
    virtual int GroupGetTransform(ZynSkpGroupRef group, ZynSkpTransform* transform) = 0;
    virtual ZynSkpElementRef GroupToDrawingElement(ZynSkpGroupRef group) = 0;

    // Non-zero when the element has no readable layer.
    virtual int DrawingElementGetLayer(ZynSkpElementRef element, ZynSkpLayerRef* layer) = 0;

    virtual int EntitiesGetNumFaces(ZynSkpEntitiesRef entities, std::size_t* count) = 0;
    virtual int EntitiesGetFaces(
        ZynSkpEntitiesRef entities, std::size_t length, ZynSkpFaceRef faces[], std::size_t* count)
        = 0;
    virtual int FaceGetNumEdges(ZynSkpFaceRef face, std::size_t* count) = 0;
    virtual int FaceGetEdges(
        ZynSkpFaceRef face, std::size_t length, ZynSkpEdgeRef edges[], std::size_t* count)
        = 0;
    virtual ZynSkpElementRef FaceToDrawingElement(ZynSkpFaceRef face) = 0;

    virtual int EntitiesGetNumEdges(ZynSkpEntitiesRef entities, bool standaloneOnly, std::size_t* count) = 0;
    virtual int EntitiesGetEdges(ZynSkpEntitiesRef entities, bool standaloneOnly, std::size_t length,
        ZynSkpEdgeRef edges[], std::size_t* count)
        = 0;
    virtual ZynSkpElementRef EdgeToDrawingElement(ZynSkpEdgeRef edge) = 0;
    virtual int EdgeGetStartVertex(ZynSkpEdgeRef edge, ZynSkpVertexRef* vertex) = 0;
    virtual int EdgeGetEndVertex(ZynSkpEdgeRef edge, ZynSkpVertexRef* vertex) = 0;
    virtual int VertexGetPosition(ZynSkpVertexRef vertex, ZynSkpPoint* position) = 0;
};

// result = parent x own.
ZynSkpTransform ZynSkpTransformMultiply(const ZynSkpTransform& parent, const ZynSkpTransform& own);
// The point in the enclosing coordinates.
void ZynSkpPointTransform(const ZynSkpTransform& transform, ZynSkpPoint& point);

// This build's backend: there is no SketchUp library, so initialising works
// and every open fails.
class ZynSkpUnavailableApi : public ZynSkpApi
{
public:
    int Initialize() override { return 0; }
    int Terminate() override { return 0; }
    int ModelCreateFromFileWithStatus(ZynSkpModelRef* model, const char* path, int* status) override;
    int ModelRelease(ZynSkpModelRef* model) override;
    int ModelGetNumLayers(ZynSkpModelRef, std::size_t* count) override;
    int ModelGetLayers(ZynSkpModelRef, std::size_t, ZynSkpLayerRef[], std::size_t* count) override;
    int LayerGetName(ZynSkpLayerRef, std::string*) override { return Unavailable; }
    int LayerGetVisibility(ZynSkpLayerRef, bool*) override { return Unavailable; }
    int LayerGetMaterial(ZynSkpLayerRef, ZynSkpMaterialRef*) override { return Unavailable; }
    int MaterialGetType(ZynSkpMaterialRef, int*) override { return Unavailable; }
    int MaterialGetColor(ZynSkpMaterialRef, ZynSkpColour*) override { return Unavailable; }
    int ModelGetEntities(ZynSkpModelRef, ZynSkpEntitiesRef*) override { return Unavailable; }
    int EntitiesGetNumInstances(ZynSkpEntitiesRef, std::size_t* count) override;
    int EntitiesGetInstances(
        ZynSkpEntitiesRef, std::size_t, ZynSkpInstanceRef[], std::size_t* count) override;
    int ComponentInstanceGetTransform(ZynSkpInstanceRef, ZynSkpTransform*) override { return Unavailable; }
    int ComponentInstanceGetDefinition(ZynSkpInstanceRef, ZynSkpDefinitionRef*) override
    {
        return Unavailable;
    }
    int ComponentDefinitionGetEntities(ZynSkpDefinitionRef, ZynSkpEntitiesRef*) override
    {
        return Unavailable;
    }
    ZynSkpElementRef ComponentInstanceToDrawingElement(ZynSkpInstanceRef) override { return {}; }
    int EntitiesGetNumGroups(ZynSkpEntitiesRef, std::size_t* count) override;
    int EntitiesGetGroups(ZynSkpEntitiesRef, std::size_t, ZynSkpGroupRef[], std::size_t* count) override;
    int GroupGetEntities(ZynSkpGroupRef, ZynSkpEntitiesRef*) override { return Unavailable; }
    int GroupGetTransform(ZynSkpGroupRef, ZynSkpTransform*) override { return Unavailable; }
    ZynSkpElementRef GroupToDrawingElement(ZynSkpGroupRef) override { return {}; }
    int DrawingElementGetLayer(ZynSkpElementRef, ZynSkpLayerRef*) override { return Unavailable; }
    int EntitiesGetNumFaces(ZynSkpEntitiesRef, std::size_t* count) override;
    int EntitiesGetFaces(ZynSkpEntitiesRef, std::size_t, ZynSkpFaceRef[], std::size_t* count) override;
    int FaceGetNumEdges(ZynSkpFaceRef, std::size_t* count) override;
    int FaceGetEdges(ZynSkpFaceRef, std::size_t, ZynSkpEdgeRef[], std::size_t* count) override;
    ZynSkpElementRef FaceToDrawingElement(ZynSkpFaceRef) override { return {}; }
    int EntitiesGetNumEdges(ZynSkpEntitiesRef, bool, std::size_t* count) override;
    int EntitiesGetEdges(ZynSkpEntitiesRef, bool, std::size_t, ZynSkpEdgeRef[], std::size_t* count) override;
    ZynSkpElementRef EdgeToDrawingElement(ZynSkpEdgeRef) override { return {}; }
    int EdgeGetStartVertex(ZynSkpEdgeRef, ZynSkpVertexRef*) override { return Unavailable; }
    int EdgeGetEndVertex(ZynSkpEdgeRef, ZynSkpVertexRef*) override { return Unavailable; }
    int VertexGetPosition(ZynSkpVertexRef, ZynSkpPoint*) override { return Unavailable; }

private:
    static constexpr int Unavailable = 1;
};

// The backend the reader uses: the production one unless a test swapped it.
namespace ZynSkpApiProvider {
ZynSkpApi& Get();
// Makes `api` the backend (null: the production one again); returns the
// previous override. For tests.
ZynSkpApi* SetOverride(ZynSkpApi* api);
} // namespace ZynSkpApiProvider
