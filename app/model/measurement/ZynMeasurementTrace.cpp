/*
 * Empties a trace's curves in two separate groups and leaves the computing of new ones to the
 * project manager's trace calculator, which is handed this trace to work on.
 */
#include "model/measurement/ZynMeasurementTrace.h"

#include "model/measurement/ZynTraceCalculator.h"
#include "model/project/ZynProjectManager.h"

void ZynMeasurementTrace::ClearResponseCurves()
{
    for (ZynTraceCurve* curve :
        { &m_resultAmplitude, &m_resultPhase, &m_roomAmplitude, &m_roomPhase, &m_ifftAmplitude })
        curve->Clear();
}

void ZynMeasurementTrace::ClearProcessorCurves()
{
    for (ZynTraceCurve* curve : { &m_processorAmplitude, &m_processorPhase, &m_processorAmplitudeInverted })
        curve->Clear();
}

void ZynMeasurementTrace::ClearData()
{
    ClearResponseCurves();
    ClearProcessorCurves();
}

void ZynMeasurementTrace::ApplyResultDelay()
{
    // The calculator is looked up on each call and not stored, so existing traces pick up one that
    // is set later.
    if (const ZynTraceCalculator* calculator = ZynProjectManager::GetInstance()->GetTraceCalculator())
        calculator->BakeDelay(this);
}

void ZynMeasurementTrace::SetFromPrediction(
    const ZynOutputChannel* channel, const ZynPredictedResponse& response)
{
    if (const ZynTraceCalculator* calculator = ZynProjectManager::GetInstance()->GetTraceCalculator())
        calculator->FillFromPrediction(channel, this, response);
}
