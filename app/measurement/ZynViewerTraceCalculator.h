// The measurement viewer's trace computations (ZynTraceComputations.h) as the
// calculator the traces run on themselves; the viewer and the main window
// hand it to the project manager.
#pragma once

#include "model/measurement/ZynTraceCalculator.h"

class ZynViewerTraceCalculator : public ZynTraceCalculator
{
public:
    void FillFromPrediction(const ZynOutputChannel* output, ZynMeasurementTrace* trace,
        const ZynPredictedResponse& response) const override;
    void BakeDelay(ZynMeasurementTrace* trace) const override;

    // Hands a new one to the project manager unless it holds one already.
    static void EnsureInstalled();
};
