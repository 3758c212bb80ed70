/*
 * Derives the plotted level, phase and impulse curves from complex frequency responses. The fills
 * keep the unsmoothed, undelayed responses in the trace beside the curves, and smoothing and
 * delaying start again from those, so repeated calls do not add up. The room response is the
 * result divided point by point by the processor response, and its curves stay empty where that
 * division is not possible. BakeTraceDelay alone rewrites the stored result and impulse from
 * themselves.
 */
#include "measurement/ZynTraceComputations.h"

#include "model/measurement/ZynHeadroomTrace.h"
#include "model/measurement/ZynMeasurementTrace.h"
#include "model/results/ZynPredictedResponse.h"
#include "prediction/ZynAnalysisBand.h"
#include "prediction/ZynTraceSignalUtilities.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelSettings.h"

#include <cmath>

namespace {

constexpr int kImpulseZeroSample = 65536;
constexpr float kImpulseSampleRate = 48000.0f;

double Pi()
{
    static const double pi = std::acos(-1.0);
    return pi;
}

// A magnitude of 10 gives 20 dB; a magnitude of 0 gives minus infinity, which goes into the curve
// as it is.
float LevelDb(const ZynComplex& value)
{
    return float(20.0 * std::log10(std::hypot(value.real(), value.imag())));
}

// The phase is wrapped to -180 to 180 degrees: 0 + 1j gives 90, and a curve jumps where it passes
// 180.
float PhaseDegrees(const ZynComplex& value)
{
    return float(std::atan2(value.imag(), value.real()) * 180.0 / Pi());
}

// The analysis frequencies as curve x values (not rounded).
const QVector<float>& CurveFrequencies()
{
    // Converted on the first call and then shared. The order of the grid is kept, so x value i
    // belongs to response point i.
    static const QVector<float> frequencies = [] {
        const QVector<double>& grid = ZynAnalysisBand::AnalysisFrequencyGrid();
        QVector<float> values(grid.size());
        for (int i = 0; i < grid.size(); ++i)
            values[i] = float(grid[i]);
        return values;
    }();
    return frequencies;
}

// An output given and not muted.
bool IsActive(const ZynOutputChannel* output)
{
    // An output without settings counts as active; only settings that say muted switch it off.
    return output && !(output->GetSettings() && output->GetSettings()->GetMuted());
}

// A processor response counts only when it covers every point of the result.
bool CoversResult(const ZynComplexResponse& processor, const ZynComplexResponse& result)
{
    // Divide reads processor[i] for every result index without a check of its own, so this test
    // has to come before each call of it. Extra processor points are ignored.
    return !processor.isEmpty() && processor.size() >= result.size();
}

void AppendLevelAndPhase(const ZynComplexResponse& values, QVector<float>* level, QVector<float>* phase)
{
    level->reserve(values.size());
    phase->reserve(values.size());
    for (const ZynComplex& value : values) {
        level->append(LevelDb(value));
        phase->append(PhaseDegrees(value));
    }
}

// result[i] / processor[i] for every point of the result.
ZynComplexResponse Divide(const ZynComplexResponse& result, const ZynComplexResponse& processor)
{
    ZynComplexResponse room(result.size());
    for (int i = 0; i < result.size(); ++i)
        room[i] = result[i] / processor[i];
    return room;
}

struct ProcessorSeries
{
    QVector<float> inverse;
    QVector<float> level;
    QVector<float> phase;
};

ProcessorSeries ProcessorCurves(const ZynComplexResponse& processor)
{
    ProcessorSeries series;
    AppendLevelAndPhase(processor, &series.level, &series.phase);
    series.inverse.reserve(processor.size());
    // The level of the reciprocal is the level with its sign turned: a gain of 2 (6.02 dB) gives
    // -6.02 dB. An empty response leaves all three series empty.
    for (const ZynComplex& value : processor)
        series.inverse.append(LevelDb(1.0 / value));
    return series;
}

void SetProcessorCurves(ZynMeasurementTrace* trace, const ProcessorSeries& series)
{
    // x is set even when the series are empty, so an inactive output leaves curves with x values
    // and no y values.
    const QVector<float>& x = CurveFrequencies();
    trace->ProcessorAmplitude().SetX(x);
    trace->ProcessorAmplitude().SetY(series.level);
    trace->ProcessorPhase().SetX(x);
    trace->ProcessorPhase().SetY(series.phase);
    trace->ProcessorAmplitudeInverted().SetX(x);
    trace->ProcessorAmplitudeInverted().SetY(series.inverse);
}

} // namespace

QVector<float> GetIfftTimeAxis()
{
    static const QVector<float> axis = [] {
        QVector<float> times(ZynTraceImpulseLength);
        // Sample 65536 is time zero: index 0 gives about -1365.33 ms and index 65584 gives 1 ms.
        // The products stay exact in single precision, so only the division rounds.
        for (int i = 0; i < ZynTraceImpulseLength; ++i)
            times[i] = float(i - kImpulseZeroSample) * 1000.0f / kImpulseSampleRate;
        return times;
    }();
    return axis;
}

ZynComplexResponse DelayComplexResponse(const ZynComplexResponse& response, double delayMs)
{
    ZynComplexResponse delayed = response;
    if (delayMs == 0.0)
        return delayed;
    const QVector<double>& grid = ZynAnalysisBand::AnalysisFrequencyGrid();
    const int count = std::min(delayed.size(), grid.size());
    for (int i = 0; i < count; ++i) {
        // At 1000 Hz a delay of 0.25 ms gives phi = pi / 2, so the phase rises by 90 degrees. The
        // factor has magnitude 1 and leaves the level unchanged.
        const double phi = grid[i] * 2.0 * Pi() * delayMs / 1000.0;
        delayed[i] *= ZynComplex(std::cos(phi), std::sin(phi));
    }
    return delayed;
}

void SmoothComplexResponse(const QString& smoothing, ZynComplexResponse& response)
{
    int fraction = 0;
    // The text must match exactly, including case; otherwise fraction stays 0 and the function
    // returns below.
    if (smoothing == QLatin1String("1/3 Octave Smoothing"))
        fraction = 3;
    else if (smoothing == QLatin1String("1/6 Octave Smoothing"))
        fraction = 6;
    if (fraction == 0 || response.isEmpty())
        return;
    SmoothFrequencyResponse(response, response, fraction);
}

void FillTraceFromPrediction(
    const ZynOutputChannel* output, ZynMeasurementTrace* trace, const ZynPredictedResponse& response)
{
    const ZynComplexResponse& result = response.pointResponse;
    if (!trace || result.isEmpty())
        return;
    const bool active = IsActive(output);
    // For an inactive output this stays empty and is also stored at the end, so a later
    // SmoothTraceCurves leaves the room curves empty too.
    const ZynComplexResponse processor = active ? output->GetProcessorResponse() : ZynComplexResponse();

    QVector<float> resultLevel, resultPhase, roomLevel, roomPhase;
    // The result curves need no output; a muted or missing one only leaves
    // the room and processor curves empty.
    AppendLevelAndPhase(result, &resultLevel, &resultPhase);
    ProcessorSeries processorSeries;
    if (active) {
        // Only the division needs a processor response as long as the result; the processor's own
        // curves are built from whatever points it has.
        if (CoversResult(processor, result))
            AppendLevelAndPhase(Divide(result, processor), &roomLevel, &roomPhase);
        processorSeries = ProcessorCurves(processor);
    }

    const QVector<float>& x = CurveFrequencies();
    trace->ResultAmplitude().SetX(x);
    trace->ResultAmplitude().SetY(resultLevel);
    trace->ResultPhase().SetX(x);
    trace->ResultPhase().SetY(resultPhase);
    trace->RoomAmplitude().SetX(x);
    trace->RoomAmplitude().SetY(roomLevel);
    trace->RoomPhase().SetX(x);
    trace->RoomPhase().SetY(roomPhase);
    SetProcessorCurves(trace, processorSeries);

    trace->SetImpulseResponse(response.impulseResponse);
    // Only y is replaced here; the time values of the impulse curve are not assigned.
    trace->IFFTAmplitude().SetY(response.impulseResponse);
    trace->SetResultFrequencyResponse(result);
    trace->SetPeakImpulse(response.arrivalDelayMs);
    trace->SetProcessorChannelResponse(processor);
}

void FillProcessorCurves(const ZynOutputChannel& output, ZynMeasurementTrace* trace)
{
    if (!trace)
        return;
    const ZynComplexResponse processor
        = IsActive(&output) ? output.GetProcessorResponse() : ZynComplexResponse();
    // The room curves still show the division by the previous processor response until
    // SmoothTraceCurves recomputes them.
    SetProcessorCurves(trace, ProcessorCurves(processor));
    trace->SetProcessorChannelResponse(processor);
}

void SmoothTraceCurves(const QString& smoothing, ZynMeasurementTrace* trace)
{
    if (!trace || trace->GetResultFrequencyResponse().isEmpty())
        return;
    QVector<float> resultLevel, resultPhase, roomLevel, roomPhase;
    // The phases come out without the delay, because the stored response has none until it is
    // baked in. A trace shown with a delay needs ApplyTraceDelay afterwards.
    ComputeTraceCurves(smoothing, *trace, resultLevel, resultPhase, roomLevel, roomPhase);
    trace->ResultAmplitude().SetY(resultLevel);
    trace->ResultPhase().SetY(resultPhase);
    trace->RoomAmplitude().SetY(roomLevel);
    trace->RoomPhase().SetY(roomPhase);
}

void ApplyTraceDelay(
    const ZynOutputChannel& output, ZynMeasurementTrace* trace, double delayMs, const QString& smoothing)
{
    if (!trace || trace->GetResultFrequencyResponse().isEmpty())
        return;
    // The delay turns each frequency by a different angle, so smoothing first would in general
    // give other phases.
    ZynComplexResponse delayed = DelayComplexResponse(trace->GetResultFrequencyResponse(), delayMs);
    SmoothComplexResponse(smoothing, delayed);

    QVector<float> resultLevel, resultPhase, roomLevel, roomPhase;
    // The helper yields levels as well, but they are dropped: the level curves keep showing the
    // smoothed response without delay.
    AppendLevelAndPhase(delayed, &resultLevel, &resultPhase);
    if (IsActive(&output)) {
        // This divides by the output's current processor response, whereas ComputeTraceCurves uses
        // the one stored in the trace.
        const ZynComplexResponse processor = output.GetProcessorResponse();
        if (CoversResult(processor, delayed))
            AppendLevelAndPhase(Divide(delayed, processor), &roomLevel, &roomPhase);
    }
    trace->ResultPhase().SetY(resultPhase);
    trace->RoomPhase().SetY(roomPhase);
    trace->IFFTAmplitude().SetY(DelayImpulseResponse(trace->GetImpulseResponse(), delayMs));
    // BakeTraceDelay reads this value later, so it must be the delay that the phase and impulse
    // curves now show.
    trace->SetResultValue(delayMs);
}

void RefreshLiveTrace(
    ZynMeasurementTrace* trace, const ZynOutputChannel& output, double delayMs, const QString& smoothing)
{
    // The order matters: SmoothTraceCurves writes undelayed phases, which ApplyTraceDelay then
    // replaces. Swapped, the phase curves would lose the delay.
    SmoothTraceCurves(smoothing, trace);
    ApplyTraceDelay(output, trace, delayMs, smoothing);
}

void BakeTraceDelay(ZynMeasurementTrace* trace)
{
    if (!trace)
        return;
    // Both stored responses get the same delay. ResultValue is not reset, so a second call with 2
    // ms would leave them delayed by 4 ms.
    const double delayMs = trace->GetResultValue();
    trace->SetResultFrequencyResponse(DelayComplexResponse(trace->GetResultFrequencyResponse(), delayMs));
    trace->SetImpulseResponse(DelayImpulseResponse(trace->GetImpulseResponse(), delayMs));
}

void ComputeTraceCurves(const QString& smoothing, const ZynMeasurementTrace& trace,
    QVector<float>& resultLevel, QVector<float>& resultPhase, QVector<float>& roomLevel,
    QVector<float>& roomPhase)
{
    // AppendLevelAndPhase only appends, so old contents must go first; this also gives empty
    // series on the early return.
    resultLevel.clear();
    resultPhase.clear();
    roomLevel.clear();
    roomPhase.clear();
    ZynComplexResponse result = trace.GetResultFrequencyResponse();
    if (result.isEmpty())
        return;
    SmoothComplexResponse(smoothing, result);
    AppendLevelAndPhase(result, &resultLevel, &resultPhase);
    // Only the result has been smoothed; the processor response divides it as stored.
    const ZynComplexResponse processor = trace.GetProcessorChannelResponse();
    if (CoversResult(processor, result))
        AppendLevelAndPhase(Divide(result, processor), &roomLevel, &roomPhase);
}

void FillHeadroomSpectra(ZynHeadroomTrace* trace, const ZynPredictedSpectra& spectra)
{
    if (!trace)
        return;
    // Neighbouring arguments share a type, so swapping two spectra or two levels would still
    // compile.
    trace->SetFromPrediction(spectra.rms, spectra.peak, spectra.rmsMax, spectra.peakMax, spectra.levelA,
        spectra.levelC, spectra.levelZ, spectra.levelPeak, spectra.levelPeakMax);
}
