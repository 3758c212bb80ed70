/*
 * Tells stored traces from live ones by the start of the name alone, so "Live Trace 3" is skipped
 * but "live trace 3" counts.
 */
#include "model/measurement/ZynMeasurementViewerSettings.h"

int ZynMeasurementViewerSettings::CountStoredTraces() const
{
    int count = 0;
    const QMap<QString, ZynMeasurementTrace*> traces = m_traces.View();
    for (auto entry = traces.cbegin(); entry != traces.cend(); ++entry) {
        if (!entry.key().startsWith(QLatin1String("Live Trace"), Qt::CaseSensitive))
            ++count;
    }
    return count;
}
