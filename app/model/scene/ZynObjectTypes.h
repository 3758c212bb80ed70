// Kinds of scene objects.
#pragma once

#include <cstdint>

// The values are set by hand with gaps, so inserting a kind need not shift the others. A new
// geometry kind also has to be listed in IsPrimitiveType, where unlisted values count as no
// primitive.
enum ZYN_OBJECT_TYPE : int32_t {
    ZYN_DXF_OBJECT = 0,
    ZYN_CUBOID = 2,
    ZYN_CYLINDER = 5,
    ZYN_RECTANGLE = 6,
    ZYN_HALF_OCTAGON = 9,
    ZYN_TRAPEZOID = 11,
    ZYN_PRIMITIVE_OTHER = 12,
    ZYN_ELLIPSE = 15,
    ZYN_MODIFIED_OBJECT = 18,
    ZYN_GROUP_OBJECT = 19,
    ZYN_SYSTEM_OBJECT = 20,
    ZYN_FREE_DRAW = 23,
    ZYN_SKP_OBJECT = 24,
    ZYN_SYSTEM_GROUP_OBJECT = 25,
    ZYN_ANGULAR_EXTRUSION = 26,
    ZYN_LINEAR_EXTRUSION = 27,
    ZYN_MULTILEVEL_VISUAL_AID = 28,
    ZYN_NONE_OBJECT = 29
};

// Modified objects and both extrusions: 18, 26 and 27.
inline bool IsModifiedObjectType(ZYN_OBJECT_TYPE type)
{
    // These three kinds are primitives too, so code that treats them differently from other
    // primitives has to make this test before IsPrimitiveType.
    return type == ZYN_MODIFIED_OBJECT || type == ZYN_ANGULAR_EXTRUSION || type == ZYN_LINEAR_EXTRUSION;
}

// Geometry primitives: 2, 5, 6, 9, 11, 12, 15, 18, 23, 26, 27 and 28.
inline bool IsPrimitiveType(ZYN_OBJECT_TYPE type)
{
    switch (type) {
    case ZYN_CUBOID:
    case ZYN_CYLINDER:
    case ZYN_RECTANGLE:
    case ZYN_HALF_OCTAGON:
    case ZYN_TRAPEZOID:
    case ZYN_PRIMITIVE_OTHER:
    case ZYN_ELLIPSE:
    case ZYN_MODIFIED_OBJECT:
    case ZYN_FREE_DRAW:
    case ZYN_ANGULAR_EXTRUSION:
    case ZYN_LINEAR_EXTRUSION:
    case ZYN_MULTILEVEL_VISUAL_AID:
        return true;
    default:
        return false;
    }
}
