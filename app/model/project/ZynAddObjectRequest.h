// What ZynProject::AddObject is asked to insert, and its result.
#pragma once

#include "model/scene/ZynElementPlacement.h"
#include "model/scene/ZynObjectTypes.h"
#include "model/systems/ZynArrayElementList.h"

#include <QList>
#include <QString>

#include <memory>
#include <string>

class ZynPrimitiveProperties;
class vtkPolyData;

struct ZynAddObjectRequest
{
    ZYN_OBJECT_TYPE type = ZYN_NONE_OBJECT;
    double x = 0.0, y = 0.0, z = 0.0; // metres
    std::string layerName; // a name no layer bears means the current layer
    vtkPolyData* data = nullptr; // not owned; the assembled model of a loudspeaker system
    bool doNotStartDrawing = false;
    const QList<ZynElementPlacement>* centreLines = nullptr;
    QString name;
    // With no name given, the accepted object takes the project's next default
    // name ("Rectangle 1"); a refused insert leaves the numbering untouched.
    bool defaultName = false;
    bool loudspeaker = false; // type 20: loudspeaker system, else microphone
    double cog[3] = { 0.0, 0.0, 0.0 };
    std::unique_ptr<ZynArrayElementList> elements; // handed to the object or freed
    QList<QList<double>> splayOptions;
    bool limitsExempt = false;
    int systemKind = 0;
    bool preview = false;
    bool addToLayerAndRecord = true;
    bool ignoreLayerLock = false;
    bool noHiddenLayerQuestion = false;
    const double* rotation = nullptr; // x, y, z degrees, may be null
    const ZynPrimitiveProperties* dimensions = nullptr; // may be null
    bool applyRotationAndDimensions = false;
};

struct ZynAddObjectResult
{
    QString id; // GUID of the new object; empty on failure
    bool success = false;
};
