// Enumerations carried by the model-space views' interfaces (stored and
// compared as plain ints).
#pragma once

#include "model/scene/ZynObjectTypes.h"

#include <QMetaType>

#include <array>

// The active tool, shared by the tool panel, the views and the canvas manager.
// Values 8, 19 and 22 are produced by no command.
enum ZynTools : int {
    ZYN_TOOL_NONE = 0,
    ZYN_TOOL_PAN = 1,
    ZYN_TOOL_ORBIT = 2,
    ZYN_TOOL_ZOOM_IN = 3,
    ZYN_TOOL_ZOOM_OUT = 4,
    ZYN_TOOL_MOVE = 5,
    ZYN_TOOL_ROTATE = 6,
    ZYN_TOOL_MIRROR = 7,
    ZYN_TOOL_ALIGN = 9,
    ZYN_TOOL_TRIM = 10,
    ZYN_TOOL_SELECT_VERTEX = 11,
    ZYN_TOOL_SELECT = 12,
    ZYN_TOOL_INSERT_CYLINDER = 13,
    ZYN_TOOL_INSERT_CUBOID = 14,
    ZYN_TOOL_INSERT_TRAPEZOID = 15,
    ZYN_TOOL_INSERT_HALF_OCTAGON = 16,
    ZYN_TOOL_INSERT_RECTANGLE = 17,
    ZYN_TOOL_INSERT_ELLIPSE = 18,
    ZYN_TOOL_FREE_DRAW = 20, // free draw: the next click starts an outline
    ZYN_TOOL_FREE_DRAWING = 21, // free drawing in progress
    ZYN_TOOL_DRAWING_SNAP = 23, // sent with snapDXFObject
    ZYN_TOOL_DISTANCE_TAPE = 24,
    ZYN_TOOL_SUBTRACT = 25
};

// Place of a view on the canvas: the four viewport windows, then every preview.
enum ZYN_CANVAS_POSITION : int {
    ZYN_VIEWPORT_1 = 0,
    ZYN_VIEWPORT_2 = 1,
    ZYN_VIEWPORT_3 = 2,
    ZYN_VIEWPORT_4 = 3,
    ZYN_PREVIEW_VIEW = 4
};

// Layout request of the viewport headers: 0-3 window 1-4 alone, 4 all four.
enum ZYN_VIEWPORT : int {
    ZYN_VIEWPORT_SINGLE_1 = 0,
    ZYN_VIEWPORT_SINGLE_2 = 1,
    ZYN_VIEWPORT_SINGLE_3 = 2,
    ZYN_VIEWPORT_SINGLE_4 = 3,
    ZYN_VIEWPORT_ALL = 4
};

enum ZYN_SNAP_TYPE : int {
    ZYN_SNAP_NONE = 0,
    ZYN_SNAP_DRAWINGS = 1,
    ZYN_SNAP_GEOMETRY = 2,
    ZYN_SNAP_BOTH = 3
};

// Mirror along x (YZ plane), y (XZ plane) or z (XY plane).
enum ZYN_Mirror_Axis : int { ZYN_MIRROR_X = 0, ZYN_MIRROR_Y = 1, ZYN_MIRROR_Z = 2 };

// A point in metres (x, y, z), as the interactor style reports a click.
using ZynPoint3 = std::array<double, 3>;

Q_DECLARE_METATYPE(ZynTools)
Q_DECLARE_METATYPE(ZYN_CANVAS_POSITION)
Q_DECLARE_METATYPE(ZYN_SNAP_TYPE)
Q_DECLARE_METATYPE(ZYN_VIEWPORT)
Q_DECLARE_METATYPE(ZYN_Mirror_Axis)
Q_DECLARE_METATYPE(ZYN_OBJECT_TYPE)
Q_DECLARE_METATYPE(ZynPoint3)
