// Base of the parametric primitives, free drawings, extrusions and modified
// objects: adds the per-face prediction-plane operations.
#pragma once

#include "model/scene/ZynObject.h"

class ZynPrimitive : public ZynObject
{
public:
    bool IsParametric() const override { return m_objectType != ZYN_MODIFIED_OBJECT; }

    // Builds the plane of one face at the resolution level of `meshSize` (metres).
    virtual void GetFacePlaneCells(double meshSize, int faceIndex) = 0;
    // Carries one face's plane into model coordinates.
    virtual void BuildTransformPipeline(int faceIndex) = 0;
    // 3 for solids, 2 for flat kinds.
    virtual int GetDimension() const = 0;
};
