// What the trace exports read of the measurement viewer.
#pragma once

#include "model/measurement/ZynMeasurementTrace.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"

#include <QList>
#include <QString>
#include <QVector>

namespace ZynExport {

// Points of a trace's frequency axis and curves.
constexpr int kTracePoints = 512;

struct ShownTrace
{
    QString label; // the row's trace name, or "Live: " and the microphone
    const ZynMeasurementTrace* trace;
};

// The shown rows of the viewer's trace table that have a trace, in row order.
inline QList<ShownTrace> ShownTraces(const ZynProject& project)
{
    QList<ShownTrace> shown;
    const ZynMeasurementViewerData* data = project.GetMeasurementViewerData();
    const ZynMeasurementViewerSettings* settings = data ? data->GetSettings() : nullptr;
    if (!settings)
        return shown;
    const QMap<int, ZynConfiguredTrace> rows = data->GetConfiguredTraces();
    for (const ZynConfiguredTrace& row : rows) {
        if (!row.GetFrequencyVisible())
            continue;
        const ZynMeasurementTrace* trace = settings->GetTrace(row.GetTraceName());
        // A live row before its first prediction has no curve to write.
        if (trace && !(trace->ResultAmplitude().x.isEmpty() && trace->ProcessorAmplitude().x.isEmpty())) {
            shown.append(
                { row.GetIsLive() ? QStringLiteral("Live: ") + trace->GetMicName() : row.GetTraceName(),
                    trace });
        }
    }
    return shown;
}

// The trace's frequency axis (Hz).
inline QVector<float> TraceFrequencies(const ZynMeasurementTrace& trace)
{
    return trace.ResultAmplitude().x.isEmpty() ? trace.ProcessorAmplitude().x : trace.ResultAmplitude().x;
}

} // namespace ZynExport
