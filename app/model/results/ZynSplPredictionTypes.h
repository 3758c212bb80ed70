// Records of the prediction record: one source, one meshed listening surface
// and its display entry in one view; the transforms a run hands over.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <vtkAbstractTransform.h>
#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <cstdint>

// One transform per source, in source order.
using ZynTransformList = QVector<vtkSmartPointer<vtkAbstractTransform>>;

struct ZynSplSourceRecord
{
    QString processorName;
    QString outputName;
    QString polarFileName;
    int responseIndex = -1; // into the record's response list; -1 without a processor output
    bool muted = false;
    bool polarity = false;
    double delayMs = 0.0;
    double linearGain = 1.0;
    bool delayIntegrationPolarity = false;
    QString systemName;
};

// One meshed listening-surface face. After the pass its polydata holds the
// levels as double point scalars (kNoPredictedLevel where there is none) and
// the point arrays "labels" (string) and "sizes" (int).
struct ZynSplSurfaceResult
{
    vtkSmartPointer<vtkPolyData> polyData;
    QString layerName;
    uint8_t layerVisible = 1;
    QString ownerGuid;
    int32_t faceId = 0;
    QStringList combinedLayerNames;
};

struct ZynPressureMapViewEntry
{
    vtkSmartPointer<vtkActor> actor;
    QString layerName;
    vtkSmartPointer<vtkActor2D> labelItem; // null when the project shows no level labels
    QString ownerGuid;
    int32_t faceId = 0;
};
