/*
 * Passes the traces' requests on to the shared trace computations and registers an instance with
 * the project manager.
 */
#include "measurement/ZynViewerTraceCalculator.h"

#include "measurement/ZynTraceComputations.h"
#include "model/project/ZynProjectManager.h"

#include <memory>

void ZynViewerTraceCalculator::FillFromPrediction(
    const ZynOutputChannel* output, ZynMeasurementTrace* trace, const ZynPredictedResponse& response) const
{
    FillTraceFromPrediction(output, trace, response);
}

void ZynViewerTraceCalculator::BakeDelay(ZynMeasurementTrace* trace) const
{
    BakeTraceDelay(trace);
}

void ZynViewerTraceCalculator::EnsureInstalled()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    // A calculator already set stays, so repeated calls change nothing. The unique_ptr passes
    // ownership to the manager.
    if (!manager->HasTraceCalculator())
        manager->SetTraceCalculator(std::make_unique<ZynViewerTraceCalculator>());
}
