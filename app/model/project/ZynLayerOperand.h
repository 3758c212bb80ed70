// State of one layer (or DXF/SketchUp sub-layer) as an undo operand.
#pragma once

#include <QString>

struct ZynLayerOperand
{
    QString layerId; // layer GUID
    QString layerName;
    QString subLayerName;
    bool visible = true;
    bool locked = false;
    bool dxfSubLayer = false;
    bool skpSubLayer = false;
};
