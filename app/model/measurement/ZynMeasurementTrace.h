// The computed data of one live or stored trace of the measurement viewer:
// complex responses on the 512-point analysis grid, the impulse, the curves
// drawn by the plots, names and the trace delay.
#pragma once

#include "model/measurement/ZynPredictionTraces.h"
#include "model/measurement/ZynRecordField.h"
#include "model/measurement/ZynTraceCurve.h"
#include "processors/responses/ZynResponseFrequencyGrid.h"

#include <QString>
#include <QVector>

class ZynMeasurementTrace : public ZynLiveTrace
{
public:
    ZynMeasurementTrace() = default;
    ZynMeasurementTrace(const ZynMeasurementTrace&) = default;
    ZynMeasurementTrace& operator=(const ZynMeasurementTrace&) = default;
    ~ZynMeasurementTrace() override = default;

    // A new heap copy; the caller owns it.
    ZynMeasurementTrace* Clone() const { return new ZynMeasurementTrace(*this); }

    // The curves, modifiable in place.
    ZynTraceCurve& ResultAmplitude() { return m_resultAmplitude; }
    ZynTraceCurve& ResultPhase() { return m_resultPhase; }
    ZynTraceCurve& RoomAmplitude() { return m_roomAmplitude; }
    ZynTraceCurve& RoomPhase() { return m_roomPhase; }
    ZynTraceCurve& ProcessorAmplitude() { return m_processorAmplitude; }
    ZynTraceCurve& ProcessorPhase() { return m_processorPhase; }
    // y: the impulse after the trace delay; x stays empty.
    ZynTraceCurve& IFFTAmplitude() { return m_ifftAmplitude; }
    ZynTraceCurve& ProcessorAmplitudeInverted() { return m_processorAmplitudeInverted; }
    const ZynTraceCurve& ResultAmplitude() const { return m_resultAmplitude; }
    const ZynTraceCurve& ResultPhase() const { return m_resultPhase; }
    const ZynTraceCurve& RoomAmplitude() const { return m_roomAmplitude; }
    const ZynTraceCurve& RoomPhase() const { return m_roomPhase; }
    const ZynTraceCurve& ProcessorAmplitude() const { return m_processorAmplitude; }
    const ZynTraceCurve& ProcessorPhase() const { return m_processorPhase; }
    const ZynTraceCurve& IFFTAmplitude() const { return m_ifftAmplitude; }
    const ZynTraceCurve& ProcessorAmplitudeInverted() const { return m_processorAmplitudeInverted; }

    // Empty the result, room and impulse curves; the rest stays.
    void ClearResponseCurves();
    // Empty the three processor curves; the rest stays.
    void ClearProcessorCurves();
    // Both of the above.
    void ClearData();

    // BakeTraceDelay on this trace. This and SetFromPrediction run the
    // project manager's trace calculator and do nothing without one.
    void ApplyResultDelay();

    // ZynLiveTrace: the data manager keys its results by microphone.
    QString GetName() const override { return m_MicName; }
    void SetFromPrediction(const ZynOutputChannel* channel, const ZynPredictedResponse& response) override;

    // The predicted complex response at the microphone.
    ZYN_RECORD_FIELD(ZynComplexResponse, ResultFrequencyResponse)
    // The chosen output's response; empty without one or when it is muted.
    ZYN_RECORD_FIELD(ZynComplexResponse, ProcessorChannelResponse)
    // 131072 samples at 48 kHz, before the trace delay.
    ZYN_RECORD_FIELD(QVector<float>, ImpulseResponse)
    ZYN_RECORD_FIELD(QString, TraceName)
    ZYN_RECORD_FIELD(QString, ChanName)
    // Empty for a live trace without a microphone.
    ZYN_RECORD_FIELD(QString, MicName)
    ZYN_RECORD_FIELD(QString, ProcName)
    // The trace delay (ms) applied to the phases and the impulse.
    ZYN_RECORD_FIELD(double, ResultValue, 0.0)
    // Time of the impulse peak (ms) from the prediction.
    ZYN_RECORD_FIELD(double, PeakImpulse, 0.0)

private:
    ZynTraceCurve m_resultAmplitude;
    ZynTraceCurve m_resultPhase;
    ZynTraceCurve m_roomAmplitude;
    ZynTraceCurve m_roomPhase;
    ZynTraceCurve m_processorAmplitude;
    ZynTraceCurve m_processorPhase;
    ZynTraceCurve m_ifftAmplitude;
    ZynTraceCurve m_processorAmplitudeInverted;
};
