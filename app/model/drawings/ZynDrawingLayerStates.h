// Sub-layer states of an imported DXF or SketchUp drawing, by sub-layer name.
#pragma once

#include <map>
#include <string>

struct ZynDxfLayerState
{
    bool visible = true;
    bool locked = false;
    int colourCode = 0; // the drawing's colour number of the sub-layer
};

struct ZynSkpLayerState
{
    bool visible = true;
    bool locked = false;
    int red = 0;
    int green = 0;
    int blue = 0;
};

using ZynDxfLayerTable = std::map<std::string, ZynDxfLayerState>;
using ZynSkpLayerTable = std::map<std::string, ZynSkpLayerState>;

// Sets the visibility (or, with `isLock`, the lock) of the sub-layer
// `layerName`, or of every sub-layer when the name is "ALL".
template <typename Table>
void SetDrawingLayerState(Table& table, bool state, const std::string& layerName, bool isLock)
{
    for (auto& entry : table) {
        if (layerName != "ALL" && entry.first != layerName)
            continue;
        (isLock ? entry.second.locked : entry.second.visible) = state;
    }
}
