// Reads a SketchUp model through ZynSkpApi into line geometry per SketchUp
// layer: every face edge and loose edge becomes a "LINE" segment (metres),
// its midpoint a "MID_POINT" vertex. Runs on the calling thread.
#pragma once

#include "io/exchange/sketchup/ZynSkpApi.h"
#include "model/drawings/ZynSkpLayers.h"

#include <string>

struct ZynSkpReaderState
{
    double scale = 0.0254; // metres per inch
    std::string currentLayer;
    ZynSkpLayerMap* layers = nullptr; // not owned
};

class ZynSkpReader
{
public:
    explicit ZynSkpReader(ZynSkpReaderState* state);

    // Reads the whole file (UTF-8 path) into the layer table; false after a
    // reported failure, which leaves the table as it was.
    bool LoadModel(const std::string& path);

    void ReadLayers(ZynSkpModelRef model);
    void ReadEntities(
        ZynSkpEntitiesRef entities, const ZynSkpTransform& transform, const std::string& inherited);
    std::string GetLayerName(ZynSkpLayerRef layer);
    // The first record of a name wins.
    void AddLayer(const std::string& name, bool visible, int red, int green, int blue);
    void SetCurrentLayer(const std::string& name);
    // Both ends in inches, already transformed.
    void AddLine(const double start[3], const double end[3]);
    void AddMidPoint(const float point[3]);

private:
    // The layer of a drawing element; "" when it cannot be read.
    std::string ElementLayerName(ZynSkpElementRef element);
    // Sets the current layer for an entity outside or inside a container.
    void UseLayerOf(ZynSkpElementRef element, const std::string& inherited);
    void AddEdge(ZynSkpEdgeRef edge, const ZynSkpTransform& transform);
    ZynSkpLayer* CurrentLayer();

    ZynSkpApi* m_api; // the provider's backend when the load began
    ZynSkpReaderState* m_state;
};
