/*
 * Empties a trace's curves and hands its heavier work to the shared trace computations, with
 * itself as the target.
 */
#include "measurement/ZynMeasurementTrace.h"

#include "measurement/ZynTraceComputations.h"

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

// Empties the eight curves only; the stored complex responses, the impulse and the delay value are
// not touched here.
void ZynMeasurementTrace::ClearData()
{
    ClearResponseCurves();
    ClearProcessorCurves();
}

void ZynMeasurementTrace::ApplyResultDelay()
{
    BakeTraceDelay(this);
}

void ZynMeasurementTrace::SetFromPrediction(
    const ZynOutputChannel* channel, const ZynPredictedResponse& response)
{
    FillTraceFromPrediction(channel, this, response);
}
