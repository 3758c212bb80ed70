/*
 * Gives new records their default sizes per object kind and copies records between objects without
 * changing what kind the target is.
 */
#include "model/scene/ZynPrimitiveProperties.h"

ZynPrimitiveProperties* ZynPrimitiveProperties::CreateDefault(ZYN_OBJECT_TYPE type)
{
    auto* record = new ZynPrimitiveProperties;
    record->primitiveType = type;
    switch (type) {
    // Fields a case leaves out keep their initial 1, so a cylinder gets height 2 and radius 5
    // while its width and depth stay 1.
    case ZYN_CUBOID:
    case ZYN_SYSTEM_OBJECT:
        record->width = 10.0f;
        record->height = 2.0f;
        record->depth = 5.0f;
        break;
    case ZYN_CYLINDER:
        record->height = 2.0f;
        record->radius = 5.0f;
        break;
    case ZYN_RECTANGLE:
    case ZYN_ELLIPSE:
        record->width = 10.0f;
        record->depth = 5.0f;
        break;
    case ZYN_HALF_OCTAGON:
        record->width = 10.0f;
        record->height = 2.0f;
        break;
    case ZYN_TRAPEZOID:
        record->width = 10.0f;
        record->height = 2.0f;
        record->depth = 5.0f;
        record->rearWidth = 5.0f;
        break;
    default:
        break;
    }
    return record;
}

void ZynPrimitiveProperties::CopyValues(const ZynPrimitiveProperties& other)
{
    // The whole-record assignment also overwrites the type, so it is saved first and put back.
    const ZYN_OBJECT_TYPE ownType = primitiveType;
    *this = other;
    primitiveType = ownType;
}
