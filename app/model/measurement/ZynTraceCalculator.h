// The computations a measurement trace runs on itself, which live above the
// model (measurement/ZynTraceComputations.h): its curves from a prediction
// result and the baking of its delay. The engine implements them and hands
// them to the project manager; without them the two trace operations do
// nothing.
#pragma once

class ZynMeasurementTrace;
class ZynOutputChannel;
struct ZynPredictedResponse;

class ZynTraceCalculator
{
public:
    virtual ~ZynTraceCalculator() = default;

    // ZynMeasurementTrace::SetFromPrediction.
    virtual void FillFromPrediction(const ZynOutputChannel* output, ZynMeasurementTrace* trace,
        const ZynPredictedResponse& response) const = 0;
    // ZynMeasurementTrace::ApplyResultDelay.
    virtual void BakeDelay(ZynMeasurementTrace* trace) const = 0;
};
