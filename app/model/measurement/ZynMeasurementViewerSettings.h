// Display settings of the measurement viewer's result, room/processor, phase
// and impulse plots, the microphone delays and the live and stored traces by
// name (owned).
#pragma once

#include "model/measurement/ZynMeasurementTrace.h"
#include "model/measurement/ZynRecordField.h"
#include "model/measurement/ZynTraceMap.h"

#include <QMap>
#include <QString>
#include <QVector>

// Delay (ms) by microphone name.
using ZynMicrophoneDelays = QMap<QString, double>;

class ZynMeasurementViewerSettings
{
public:
    ZynMeasurementViewerSettings() = default;
    ZynMeasurementViewerSettings(const ZynMeasurementViewerSettings&) = delete;
    ZynMeasurementViewerSettings& operator=(const ZynMeasurementViewerSettings&) = delete;

    // The live traces hold a prediction result; set and cleared by the viewer.
    void SetIsPredicted(bool value) { m_isPredicted = value; }
    bool GetIsPredicted() const { return m_isPredicted; }

    // Takes ownership of trace under name when no trace has that name and
    // returns true; otherwise nothing changes, the caller keeps (and frees)
    // trace and false is returned. A null trace is refused.
    bool SetTrace(const QString& name, ZynMeasurementTrace* trace) { return m_traces.Insert(name, trace); }
    bool HasTrace(const QString& name) const { return m_traces.Contains(name); }
    // Null when absent.
    ZynMeasurementTrace* GetTrace(const QString& name) const { return m_traces.Find(name); }
    // Removes and frees the trace; an absent name changes nothing.
    void RemoveTrace(const QString& name) { m_traces.Remove(name); }
    // The traces by name, still owned here.
    QMap<QString, ZynMeasurementTrace*> GetTraces() const { return m_traces.View(); }
    // Number of traces whose names do not begin with "Live Trace".
    int CountStoredTraces() const;

    // The viewer's names for the operations above.
    bool AddTrace(const QString& name, ZynMeasurementTrace* trace) { return SetTrace(name, trace); }
    ZynMicrophoneDelays GetMicrophoneDelays() const { return GetMicrophoneDelayList(); }
    void SetMicrophoneDelays(const ZynMicrophoneDelays& delays) { SetMicrophoneDelayList(delays); }

    // The response each plot shows, in plot order Result, RoomProcessor, Phase,
    // Ifft, as its combo text.
    ZYN_RECORD_FIELD(QString, FrequencyResponse1)
    ZYN_RECORD_FIELD(QString, FrequencyResponse2)
    ZYN_RECORD_FIELD(QString, FrequencyResponse3)
    ZYN_RECORD_FIELD(QString, FrequencyResponse4)
    // The impulse analysis window, as its combo text.
    ZYN_RECORD_FIELD(QString, IfftAnalysisTime)
    // "No Smoothing", "1/3 Octave Smoothing" or "1/6 Octave Smoothing".
    ZYN_RECORD_FIELD(QString, Smoothing, QStringLiteral("No Smoothing"))
    // Menu choices of each plot's axes, as their texts.
    ZYN_RECORD_FIELD(QString, ResultXAxisRange)
    ZYN_RECORD_FIELD(QString, RoomProcessorXAxisRange)
    ZYN_RECORD_FIELD(QString, PhaseXAxisRange)
    ZYN_RECORD_FIELD(QString, IfftXAxisRange)
    ZYN_RECORD_FIELD(QString, ResultYAxisRange)
    ZYN_RECORD_FIELD(QString, RoomProcessorYAxisRange)
    ZYN_RECORD_FIELD(QString, PhaseYAxisRange)
    ZYN_RECORD_FIELD(QString, IfftYAxisRange)
    // Axis bounds after the user last dragged or zoomed an axis.
    ZYN_RECORD_FIELD(QString, ResultXAxisMin)
    ZYN_RECORD_FIELD(QString, RoomProcessorXAxisMin)
    ZYN_RECORD_FIELD(QString, PhaseXAxisMin)
    ZYN_RECORD_FIELD(QString, IfftXAxisMin)
    ZYN_RECORD_FIELD(QString, ResultXAxisMax)
    ZYN_RECORD_FIELD(QString, RoomProcessorXAxisMax)
    ZYN_RECORD_FIELD(QString, PhaseXAxisMax)
    ZYN_RECORD_FIELD(QString, IfftXAxisMax)
    ZYN_RECORD_FIELD(QString, ResultYAxisMin)
    ZYN_RECORD_FIELD(QString, ResultYAxisMax)
    ZYN_RECORD_FIELD(QString, RoomProcessorYAxisMin)
    ZYN_RECORD_FIELD(QString, RoomProcessorYAxisMax)
    ZYN_RECORD_FIELD(QString, PhaseYAxisMin)
    ZYN_RECORD_FIELD(QString, PhaseYAxisMax)
    ZYN_RECORD_FIELD(QString, IfftYAxisMin)
    ZYN_RECORD_FIELD(QString, IfftYAxisMax)
    ZYN_RECORD_FIELD(QString, ResultY2AxisMin)
    ZYN_RECORD_FIELD(QString, ResultY2AxisMax)
    ZYN_RECORD_FIELD(QString, RoomProcessorY2AxisMin)
    ZYN_RECORD_FIELD(QString, RoomProcessorY2AxisMax)
    ZYN_RECORD_FIELD(QString, PhaseY2AxisMin)
    ZYN_RECORD_FIELD(QString, PhaseY2AxisMax)
    ZYN_RECORD_FIELD(QString, IfftY2AxisMin)
    ZYN_RECORD_FIELD(QString, IfftY2AxisMax)
    // Units per division, as a decimal integer.
    ZYN_RECORD_FIELD(QString, ResultYAxisResolution)
    ZYN_RECORD_FIELD(QString, RoomProcessorYAxisResolution)
    ZYN_RECORD_FIELD(QString, PhaseYAxisResolution)
    ZYN_RECORD_FIELD(QString, IfftYAxisResolution)
    // Impulse time window of each plot showing the impulse ("280 ms" ...).
    ZYN_RECORD_FIELD(QString, ResultIfftTime)
    ZYN_RECORD_FIELD(QString, RoomProcessorIfftTime)
    ZYN_RECORD_FIELD(QString, PhaseIfftTime)
    ZYN_RECORD_FIELD(QString, IfftTime)
    // Processor and output chosen for the processor curves.
    ZYN_RECORD_FIELD(QString, SelectedProcessor)
    ZYN_RECORD_FIELD(QString, SelectedChannel)
    // Delay (ms) remembered per microphone.
    ZYN_RECORD_FIELD(ZynMicrophoneDelays, MicrophoneDelayList)
    // The processor curves show the inverse of the processor response.
    ZYN_RECORD_FIELD(bool, ProcessorInverted, true)
    // Vertical windows of the amplitude displays (dB), per plot: for a "Result
    // Amplitude" display, then for a room display.
    ZYN_RECORD_FIELD(int, WidgetResultResultMaxAmp, 0)
    ZYN_RECORD_FIELD(int, WidgetResultResultMaxVal, 0)
    ZYN_RECORD_FIELD(int, WidgetResultResultMinVal, 0)
    ZYN_RECORD_FIELD(int, WidgetRoomProcResultMaxAmp, 0)
    ZYN_RECORD_FIELD(int, WidgetRoomProcResultMaxVal, 0)
    ZYN_RECORD_FIELD(int, WidgetRoomProcResultMinVal, 0)
    ZYN_RECORD_FIELD(int, WidgetPhaseResultMaxAmp, 0)
    ZYN_RECORD_FIELD(int, WidgetPhaseResultMaxVal, 0)
    ZYN_RECORD_FIELD(int, WidgetPhaseResultMinVal, 0)
    ZYN_RECORD_FIELD(int, WidgetImpulseResultMaxAmp, 0)
    ZYN_RECORD_FIELD(int, WidgetImpulseResultMaxVal, 0)
    ZYN_RECORD_FIELD(int, WidgetImpulseResultMinVal, 0)
    ZYN_RECORD_FIELD(int, WidgetResultRoomMaxAmp, 0)
    ZYN_RECORD_FIELD(int, WidgetResultRoomMaxVal, 0)
    ZYN_RECORD_FIELD(int, WidgetResultRoomMinVal, 0)
    ZYN_RECORD_FIELD(int, WidgetRoomProcRoomMaxAmp, 0)
    ZYN_RECORD_FIELD(int, WidgetRoomProcRoomMaxVal, 0)
    ZYN_RECORD_FIELD(int, WidgetRoomProcRoomMinVal, 0)
    ZYN_RECORD_FIELD(int, WidgetPhaseRoomMaxAmp, 0)
    ZYN_RECORD_FIELD(int, WidgetPhaseRoomMaxVal, 0)
    ZYN_RECORD_FIELD(int, WidgetPhaseRoomMinVal, 0)
    ZYN_RECORD_FIELD(int, WidgetImpulseRoomMaxAmp, 0)
    ZYN_RECORD_FIELD(int, WidgetImpulseRoomMaxVal, 0)
    ZYN_RECORD_FIELD(int, WidgetImpulseRoomMinVal, 0)
    // Which plot is maximized.
    ZYN_RECORD_FIELD(bool, IsMaxResultPlot, false)
    ZYN_RECORD_FIELD(bool, IsMaxRoomProcessorPlot, false)
    ZYN_RECORD_FIELD(bool, IsMaxPhasePlot, false)
    ZYN_RECORD_FIELD(bool, IsMaxImpulsePlot, false)
    // Tick values of the vertical axes after the user last changed them.
    ZYN_RECORD_FIELD(QVector<float>, ResultYAxisTicks)
    ZYN_RECORD_FIELD(QVector<float>, RoomProcessorYAxisTicks)
    ZYN_RECORD_FIELD(QVector<float>, PhaseYAxisTicks)
    ZYN_RECORD_FIELD(QVector<float>, IfftYAxisTicks)
    ZYN_RECORD_FIELD(QVector<float>, ResultY2AxisTicks)
    ZYN_RECORD_FIELD(QVector<float>, RoomProcessorY2AxisTicks)
    ZYN_RECORD_FIELD(QVector<float>, PhaseY2AxisTicks)
    ZYN_RECORD_FIELD(QVector<float>, IfftY2AxisTicks)
    // The user changed the horizontal axis of the plot.
    ZYN_RECORD_FIELD(bool, ResultXAxisChanged, false)
    ZYN_RECORD_FIELD(bool, RoomProcessorXAxisChanged, false)
    ZYN_RECORD_FIELD(bool, PhaseXAxisChanged, false)
    ZYN_RECORD_FIELD(bool, IfftXAxisChanged, false)

private:
    bool m_isPredicted = false;
    ZynTraceMap<ZynMeasurementTrace> m_traces;
};
