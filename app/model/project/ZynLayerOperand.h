// State of one layer as an undo operand, with the sub-layer arguments that
// the layer manager passed to the layer's lock or visibility toggle: with
// either sub-layer flag set the toggle concerns the named sub-layer of the
// layer's DXF or SketchUp drawing.
#pragma once

#include <QString>

#include <string>

struct ZynLayerOperand
{
    QString layerId; // layer GUID
    std::string layerName;
    bool visible = true;
    bool locked = false;
    bool dxfSubLayer = false;
    bool skpSubLayer = false;
    std::string subLayerName;
};
