// What a DXF drawing model holds of its file: the drawing's layers with their
// geometry by kind and the block references placed on each layer.
#pragma once

#include "model/scene/vtk/ZynActor.h"

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Geometry kinds of a layer's polydata (each actor is named after its kind).
namespace ZynDxfKind {
constexpr const char* Quad = "QUAD";
constexpr const char* Triangle = "TRIANGLE";
constexpr const char* Line = "LINE";
constexpr const char* Arcs = "ARCS";
constexpr const char* Polygon = "POLYGON";
constexpr const char* Point = "POINT";
constexpr const char* MidPoint = "MID_POINT";
} // namespace ZynDxfKind

// One LAYER table entry with its geometry by kind.
struct ZynDxfLayerRecord
{
    bool on = true; // colour number 0 or more when defined
    bool locked = false;
    int colour = 0;
    std::map<std::string, vtkSmartPointer<vtkPolyData>> kinds;
};

using ZynDxfLayerMap = std::map<std::string, std::unique_ptr<ZynDxfLayerRecord>>;
using ZynDxfActorList = std::vector<vtkSmartPointer<ZynActor>>;
using ZynDxfInsertActorMap = std::map<std::string, ZynDxfActorList>;

// The maps a drawing model owns and the reader of its file fills.
struct ZynDxfModelData
{
    ZynDxfLayerMap layers;
    ZynDxfInsertActorMap insertActors;
};
