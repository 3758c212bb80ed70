// Dimensions (metres), position (metres) and rotation (degrees) of one scene
// object, stored with float precision, plus its section-plane flag and type.
#pragma once

#include "model/scene/ZynObjectTypes.h"

// A plain value record: the accessors read and write the public fields directly, with no range
// check and no notice to the object that holds the record. After a change the caller has to move
// and rebuild that object itself, as PlaceSectionPlane does with MoveToPropertiesPosition,
// BuildShape and UpdateMapper.
class ZynPrimitiveProperties
{
public:
    ZynPrimitiveProperties() = default;

    // A new record with the default dimensions of `type`; owned by the caller.
    static ZynPrimitiveProperties* CreateDefault(ZYN_OBJECT_TYPE type);

    // Copies every field but the object type.
    void CopyValues(const ZynPrimitiveProperties& other);

    float GetWidth() const { return width; }
    void SetWidth(float value) { width = value; }
    float GetLength() const { return length; }
    void SetLength(float value) { length = value; }
    float GetHeight() const { return height; }
    void SetHeight(float value) { height = value; }
    float GetDepth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    float GetRearWidth() const { return rearWidth; }
    void SetRearWidth(float value) { rearWidth = value; }
    float GetRadius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    float GetTotalAngle() const { return totalAngle; }
    void SetTotalAngle(float value) { totalAngle = value; }
    float GetX() const { return x; }
    void SetX(float value) { x = value; }
    float GetY() const { return y; }
    void SetY(float value) { y = value; }
    float GetZ() const { return z; }
    void SetZ(float value) { z = value; }
    float GetRotationX() const { return rotX; }
    void SetRotationX(float value) { rotX = value; }
    float GetRotationY() const { return rotY; }
    void SetRotationY(float value) { rotY = value; }
    float GetRotationZ() const { return rotZ; }
    void SetRotationZ(float value) { rotZ = value; }
    bool IsSectionPlane() const { return isSectionPlane; }
    void SetSectionPlane(const bool& value) { isSectionPlane = value; }
    ZYN_OBJECT_TYPE GetType() const { return primitiveType; }
    void SetType(ZYN_OBJECT_TYPE value) { primitiveType = value; }

    // The sizes start at 1 rather than 0 because they also serve as divisors:
    // ZynRectangle::GetAxisScale divides the current depth and width by the initial ones.
    float width = 1.0f;
    float length = 1.0f;
    float height = 1.0f;
    float depth = 1.0f;
    // CreateDefault sets this for the trapezoid alone, 5 against a width of 10.
    float rearWidth = 1.0f;
    float radius = 1.0f;
    float totalAngle = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float rotX = 0.0f;
    float rotY = 0.0f;
    float rotZ = 0.0f;
    // Set on the rectangles made by CreateSectionPlane; CopyValues carries it over with the sizes.
    bool isSectionPlane = false;
    // The one field that CopyValues leaves as it was in the target.
    ZYN_OBJECT_TYPE primitiveType = ZYN_NONE_OBJECT;
};
