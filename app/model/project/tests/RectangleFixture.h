// A rectangle added to a project through AddObject, for tests that need
// faces to cut or hit.
#pragma once

#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <QString>

// Depth along the rectangle's x, width along its y (metres), centred at
// (x, y, z) and turned by rx, then ry degrees; null when refused.
inline ZynObject* AddTestRectangle(ZynProject* project, const QString& name, double x, double y, double z,
    double depth, double width, double rx = 0.0, double ry = 0.0)
{
    ZynPrimitiveProperties dimensions;
    dimensions.SetDepth(float(depth));
    dimensions.SetWidth(float(width));
    const double rotation[3] = { rx, ry, 0.0 };
    ZynAddObjectRequest request;
    request.type = ZYN_RECTANGLE;
    request.x = x;
    request.y = y;
    request.z = z;
    request.name = name;
    request.rotation = rotation;
    request.dimensions = &dimensions;
    request.applyRotationAndDimensions = true;
    const ZynAddObjectResult result = project->AddObject(request);
    return result.success ? project->GetObject(result.id) : nullptr;
}
