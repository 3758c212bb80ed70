// The layers of a SketchUp model as its drawing model holds them: each
// layer's state and colour and its line geometry (metres).
#pragma once

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <map>
#include <string>

struct ZynSkpLayer
{
    bool visible = false; // false when unreadable
    bool locked = false;
    int red = 0;
    int green = 0;
    int blue = 0;
    // "LINE" and "MID_POINT", each created on first use.
    std::map<std::string, vtkSmartPointer<vtkPolyData>> geometry;
};

// Layer name (UTF-8) to layer, in byte-wise order.
using ZynSkpLayerMap = std::map<std::string, ZynSkpLayer>;
