// Stored state of one layer in one layer memory.
#pragma once

#include "model/drawings/ZynDrawingLayerStates.h"

#include <QString>

struct ZynLayerState
{
    QString name;
    QString guid;
    bool visible = true;
    bool locked = false;
    double colour[4] = { 0.4, 0.4, 0.4, 1.0 };
    ZynDxfLayerTable dxfSubLayers;
    ZynSkpLayerTable skpSubLayers;
};
