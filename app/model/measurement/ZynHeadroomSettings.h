// Display settings of the measurement viewer's headroom plot, its last table
// rows and the headroom spectra of the traces by name (owned).
#pragma once

#include "model/measurement/ZynHeadroomTrace.h"
#include "model/measurement/ZynRecordField.h"
#include "model/measurement/ZynTraceMap.h"
#include "model/results/ZynPredictedResponse.h"

#include <QList>
#include <QString>
#include <QVector>

class ZynHeadroomSettings
{
public:
    ZynHeadroomSettings() = default;
    ZynHeadroomSettings(const ZynHeadroomSettings&) = delete;
    ZynHeadroomSettings& operator=(const ZynHeadroomSettings&) = delete;

    // Takes ownership of trace under name when no trace has that name and
    // returns true; otherwise nothing changes, the caller keeps (and frees)
    // trace and false is returned. A null trace is refused.
    bool SetHeadroomTrace(const QString& name, ZynHeadroomTrace* trace)
    {
        return m_traces.Insert(name, trace);
    }
    bool HasHeadroomTrace(const QString& name) const { return m_traces.Contains(name); }
    // Null when absent.
    ZynHeadroomTrace* GetHeadroomTrace(const QString& name) const { return m_traces.Find(name); }
    // Removes and frees the trace; an absent name changes nothing.
    void RemoveHeadroomTrace(const QString& name) { m_traces.Remove(name); }
    // The traces by name, still owned here.
    QMap<QString, ZynHeadroomTrace*> GetHeadroomTraces() const { return m_traces.View(); }

    // The viewer's names for the operations above.
    bool AddTrace(const QString& name, ZynHeadroomTrace* trace) { return SetHeadroomTrace(name, trace); }
    ZynHeadroomTrace* GetTrace(const QString& name) const { return GetHeadroomTrace(name); }
    bool HasTrace(const QString& name) const { return HasHeadroomTrace(name); }
    void RemoveTrace(const QString& name) { RemoveHeadroomTrace(name); }

    // The test-noise choice.
    ZYN_RECORD_FIELD(QString, SelectedNoise, QStringLiteral("Pink Noise - dB(V)"))
    // The generator (signal) level.
    ZYN_RECORD_FIELD(double, SignalLevel, 0.0)
    ZYN_RECORD_FIELD(bool, CompensateGain, true)
    ZYN_RECORD_FIELD(bool, ShowRMSSpectrum, true)
    ZYN_RECORD_FIELD(bool, ShowRMSSpectrumMax, false)
    ZYN_RECORD_FIELD(bool, ShowPeakSpectrum, true)
    ZYN_RECORD_FIELD(bool, ShowPeakSpectrumMax, false)
    // Menu choices of the plot's axes, as their texts.
    ZYN_RECORD_FIELD(QString, HeadRoomXAxisRange)
    ZYN_RECORD_FIELD(QString, HeadRoomYAxisRange)
    ZYN_RECORD_FIELD(QString, HeadRoomYAxisResolution)
    // Vertical window (dB): highest level shown, top and bottom of the axis.
    ZYN_RECORD_FIELD(int, WidgetHeadRoomMaxAmp, 90)
    ZYN_RECORD_FIELD(int, WidgetHeadRoomMaxVal, 90)
    ZYN_RECORD_FIELD(int, WidgetHeadRoomMinVal, 0)
    // The source rows last shown in the headroom table (the data manager's
    // GetSourceHeadroom entries).
    ZYN_RECORD_FIELD(QList<ZynSourceHeadroomEntry>, HeadroomRows)
    // Axis state after the user last dragged or zoomed an axis.
    ZYN_RECORD_FIELD(bool, HeadRoomXAxisChanged, false)
    ZYN_RECORD_FIELD(QString, HeadRoomXAxisMin)
    ZYN_RECORD_FIELD(QString, HeadRoomXAxisMax)
    ZYN_RECORD_FIELD(QString, HeadRoomYAxisMin)
    ZYN_RECORD_FIELD(QString, HeadRoomYAxisMax)
    ZYN_RECORD_FIELD(QVector<float>, HeadRoomYAxisTicks)

private:
    ZynTraceMap<ZynHeadroomTrace> m_traces;
};
