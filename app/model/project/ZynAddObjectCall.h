// What ZynProject::AddObject was handed, kept by its stand-in until the real
// insertion (layers, limits, system-object linking) is built.
#pragma once

#include "model/scene/ZynElementPlacement.h"
#include "model/scene/ZynObjectTypes.h"
#include "model/systems/ZynArrayElementList.h"

#include <QList>
#include <QString>

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <memory>
#include <string>

// Defaults to failure, so a result returned early without being filled in reads as a refusal.
struct ZynAddObjectResult
{
    QString name;
    bool success = false;
};

// Can be moved but not copied, because elements is a unique_ptr; the call owns its element list
// and frees it unless the list is moved out.
struct ZynAddObjectCall
{
    double position[3] = { 0, 0, 0 };
    ZYN_OBJECT_TYPE type = ZYN_NONE_OBJECT;
    std::string layerName;
    // A counted reference, so the mesh lives as long as the call is kept.
    vtkSmartPointer<vtkPolyData> mesh;
    bool freeDraw = false;
    QList<ZynElementPlacement> placements;
    QString name;
    bool loudspeaker = false;
    double centreOfGravity[3] = { 0, 0, 0 };
    std::unique_ptr<ZynArrayElementList> elements;
    QList<QList<double>> splayOptions;
    bool column = false;
    int anchorPoint = 0;
    int systemKind = 0;
    bool preview = false;
    bool addToLayer = false;
    bool ignoreLayerLock = false;
    bool skipHiddenLayerQuestion = false;
};
