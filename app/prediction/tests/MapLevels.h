// The levels (dB) of every point of a prediction's level maps, surface by
// surface; empty without valid map results.
#pragma once

#include "model/results/ZynSplPredictionData.h"
#include "model/results/ZynSplPredictionTypes.h"

#include <QVector>

#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>

inline QVector<double> MapLevels(const ZynSplPredictionData* record)
{
    QVector<double> levels;
    if (!record || !record->IsMapResultsValid())
        return levels;
    for (int r = 0; r < record->GetSurfaceResultCount(); ++r) {
        vtkDataArray* scalars = record->GetSurfaceResult(r)->polyData->GetPointData()->GetScalars();
        for (vtkIdType p = 0; scalars && p < scalars->GetNumberOfTuples(); ++p)
            levels << scalars->GetTuple1(p);
    }
    return levels;
}
