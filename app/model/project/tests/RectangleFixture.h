// A rectangle added to a project through AddObject, for tests that need
// faces to cut or hit.
#pragma once

#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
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

// A 10 m x 10 m floor at the origin whose faces are all predicted, and the
// project's settings that make a map reproducible (no air attenuation, no
// dithering, the first mesh type), then the prediction status checked.
inline ZynObject* AddPredictedFloor(ZynProject* project)
{
    ZynObject* floor = AddTestRectangle(project, "Floor", 0.0, 0.0, 0.0, 10.0, 10.0);
    if (!floor)
        return nullptr;
    for (int face = 0; face < floor->GetFaceCount(); ++face)
        floor->SetFacePredictionState(face, 1, 0.0, true, true);
    ZynProjectSettings* settings = project->GetSettings();
    settings->useAirAttenuation = false;
    settings->useDithering = false;
    settings->meshType = 0;
    project->CheckPredictionStatus(QString(), false);
    return floor;
}
