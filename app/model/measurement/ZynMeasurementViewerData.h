// The measurement viewer's state of one project: plot settings, headroom
// settings (each with its traces) and the rows of the trace table.
#pragma once

#include "model/measurement/ZynConfiguredTrace.h"
#include "model/measurement/ZynHeadroomSettings.h"
#include "model/measurement/ZynMeasurementViewerSettings.h"
#include "model/measurement/ZynRecordField.h"
#include "model/measurement/ZynStoredTraces.h"

#include <QMap>
#include <QString>

#include <memory>

class ZynProject;

class ZynMeasurementViewerData
{
public:
    // Rows 0 to 4 in their colours; row 0 is the live trace "Live Trace 1".
    ZynMeasurementViewerData();
    ~ZynMeasurementViewerData();
    ZynMeasurementViewerData(const ZynMeasurementViewerData&) = delete;
    ZynMeasurementViewerData& operator=(const ZynMeasurementViewerData&) = delete;

    // Never null.
    ZynMeasurementViewerSettings* GetSettings() const { return m_settings.get(); }
    ZynHeadroomSettings* GetHeadroom() const { return m_headroom.get(); }
    // What the project's stored-trace file holds (ZynMeasurementViewerXMLParser keeps both in step).
    ZynStoredTraces& StoredTraces() { return m_storedTraces; }
    const ZynStoredTraces& StoredTraces() const { return m_storedTraces; }

    // Most rows the trace table holds; rows beyond are not added or read.
    static constexpr int MaxConfiguredTraces = 100;

    // The trace-table rows by index.
    QMap<int, ZynConfiguredTrace> GetConfiguredTraces() const { return m_configuredTraces; }
    void SetConfiguredTraces(const QMap<int, ZynConfiguredTrace>& traces);
    // The row at index, created empty (no name, flags false, invalid colour,
    // offsets 0) when absent.
    ZynConfiguredTrace& ConfiguredTrace(int index) { return m_configuredTraces[index]; }

    // Gives the microphone a live trace: reuses a live row without a
    // microphone or takes the lowest free row, creates the row's trace and
    // headroom trace as needed and adds the microphone to the project's
    // prediction list (project may be null). Nothing changes when the
    // microphone already has a live trace.
    void AddLiveTrace(const QString& microphoneName, ZynProject* project);
    void AddLiveTraceForMicrophone(const QString& microphoneName, ZynProject* project)
    {
        AddLiveTrace(microphoneName, project);
    }

    // Empties the predicted curves and spectra of every live row (names,
    // microphones, delays and processor curves stay) and clears the
    // predicted mark; true when a live row held a result.
    bool ClearLiveResults();

    // The "Link Views", "Zoom" and "Pan" options.
    ZYN_RECORD_FIELD(bool, LinkAll, false)
    ZYN_RECORD_FIELD(bool, Zoom, false)
    ZYN_RECORD_FIELD(bool, Pan, false)

private:
    // The target row of AddLiveTrace.
    int LiveTraceRow() const;

    std::unique_ptr<ZynMeasurementViewerSettings> m_settings;
    std::unique_ptr<ZynHeadroomSettings> m_headroom;
    QMap<int, ZynConfiguredTrace> m_configuredTraces;
    ZynStoredTraces m_storedTraces;
};
