// Records that pass between the DXF reader and the geometry builder: the
// entity arguments; the layer records and the drawing model's two maps they
// fill are the model's (ZynDxfModelData.h).
#pragma once

#include "model/drawings/ZynDxfModelData.h"

#include <cstdint>
#include <string>

// Colour, line weight and layer of the entity being completed.
struct ZynDxfAttributes
{
    int colour = 256; // 256: BYLAYER
    int lineWeight = -1;
    std::string layer = "0";
};

// Entity arguments: coordinates in drawing units.
struct ZynDxfPoint
{
    float x = 0, y = 0, z = 0;
};

struct ZynDxfLineData
{
    float x1 = 0, y1 = 0, z1 = 0;
    float x2 = 0, y2 = 0, z2 = 0;
};

struct ZynDxfFaceData
{
    float corners[4][3] = {};
};

struct ZynDxfArcData
{
    float cx = 0, cy = 0, cz = 0;
    float ex = 0, ey = 0, ez = 0; // extrusion direction
    double radius = 0;
    double startAngle = 0; // degrees, counter-clockwise
    double endAngle = 0;
};

struct ZynDxfCircleData
{
    float cx = 0, cy = 0, cz = 0;
    float ex = 0, ey = 0, ez = 1;
    double radius = 0;
};

struct ZynDxfEllipseData
{
    float cx = 0, cy = 0, cz = 0;
    float mx = 0, my = 0, mz = 0; // major axis, relative to the centre
    double ratio = 1;
    double startParameter = 0; // radians
    double endParameter = 6.283185307179586;
    float ex = 0, ey = 0, ez = 1;
};

struct ZynDxfVertexData
{
    float x = 0, y = 0, z = 0;
    double bulge = 0; // tan(included angle / 4) of the segment to the next vertex
};

struct ZynDxfPolylineData
{
    std::int64_t vertexCount = 0;
    std::int64_t m = 0;
    std::int64_t n = 0;
    int flags = 0;
};

struct ZynDxfBlockData
{
    std::string name;
    int flags = 0;
    float bx = 0, by = 0, bz = 0; // base point
};

struct ZynDxfInsertData
{
    std::string blockName;
    float x = 0, y = 0, z = 0;
    float sx = 1, sy = 1, sz = 1;
    double rotation = 0; // degrees
    // A MINSERT grid (groups 70, 71, 44, 45): 1 x 1 for a plain INSERT.
    int columns = 1;
    int rows = 1;
    double columnSpacing = 0;
    double rowSpacing = 0;
};
