/*
 * Keeps the rows of the trace table in step with the measurement and headroom traces they show. A
 * row holds just a trace name and the two settings objects hold the traces, so each lookup goes
 * from row to name to trace and may find none. AddLiveTrace picks a row through LiveTraceRow,
 * updates or creates both traces under that row's name and adds the microphone to the project's
 * prediction list. ClearLiveResults empties results but leaves rows, traces and microphones in
 * place.
 */
#include "model/measurement/ZynMeasurementViewerData.h"

#include "model/project/ZynProject.h"

#include <QRandomGenerator>
#include <QStringList>

namespace {

// A random opaque colour from three successive 32-bit values (blue, green,
// red from the top 8 bits of each).
QColor RandomTraceColor()
{
    QRandomGenerator* generator = QRandomGenerator::global();
    // The shift leaves 0 to 255, the range QColor takes. Separate statements fix the order of the
    // draws, which function arguments would not.
    const int blue = int(generator->generate() >> 24);
    const int green = int(generator->generate() >> 24);
    const int red = int(generator->generate() >> 24);
    return QColor(red, green, blue, 255);
}

} // namespace

ZynMeasurementViewerData::ZynMeasurementViewerData()
    : m_settings(std::make_unique<ZynMeasurementViewerSettings>())
    , m_headroom(std::make_unique<ZynHeadroomSettings>())
{
    const QColor colours[] = { QColor(4, 97, 251), QColor(255, 0, 0), QColor(153, 51, 0), QColor(0, 204, 255),
        QColor(255, 0, 255) };
    // Indexing creates rows 0 to 4; only row 0 is made live below.
    for (int index = 0; index < 5; ++index)
        m_configuredTraces[index].SetTraceColor(colours[index]);
    ZynConfiguredTrace& live = m_configuredTraces[0];
    // Only the row is named here, no trace is made. While the settings hold no trace of this name,
    // LiveTraceRow offers row 0 to the next microphone.
    live.SetTraceName(QStringLiteral("Live Trace 1"));
    live.SetFrequencyVisible(true);
    live.SetHeadRoomVisible(true);
    live.SetIsLive(true);
}

ZynMeasurementViewerData::~ZynMeasurementViewerData() = default;

// Replaces the rows only; traces named by the old rows stay in the settings objects.
void ZynMeasurementViewerData::SetConfiguredTraces(const QMap<int, ZynConfiguredTrace>& traces)
{
    if (&traces != &m_configuredTraces)
        m_configuredTraces = traces;
}

// Returns whether there was anything to drop: the predicted flag or a non-empty curve of a live
// row. Stored traces are skipped.
bool ZynMeasurementViewerData::ClearLiveResults()
{
    bool held = m_settings->GetIsPredicted();
    for (const ZynConfiguredTrace& row : qAsConst(m_configuredTraces)) {
        if (!row.GetIsLive())
            continue;
        if (ZynMeasurementTrace* trace = m_settings->GetTrace(row.GetTraceName())) {
            // Has to be read before the clearing below, after which the curves would always look
            // empty.
            held = held || !trace->ResultAmplitude().y.isEmpty() || !trace->IFFTAmplitude().y.isEmpty();
            // The processor curves stay, as they do not belong to the room prediction.
            trace->ClearResponseCurves();
        }
        if (ZynHeadroomTrace* trace = m_headroom->GetTrace(row.GetTraceName())) {
            held = held || !trace->RMSSpectrum().y.isEmpty() || !trace->PeakSpectrum().y.isEmpty();
            trace->ClearSpectra();
        }
    }
    m_settings->SetIsPredicted(false);
    return held;
}

int ZynMeasurementViewerData::LiveTraceRow() const
{
    // A live row whose trace has no microphone (or no record) first.
    for (auto row = m_configuredTraces.cbegin(); row != m_configuredTraces.cend(); ++row) {
        if (!row->GetIsLive())
            continue;
        const ZynMeasurementTrace* trace = m_settings->GetTrace(row->GetTraceName());
        if (!trace || trace->GetMicName().isEmpty())
            return row.key();
    }
    // Then the lowest row that is absent or holds no trace; past the last row
    // there is always one.
    const int maxIndex = m_configuredTraces.isEmpty() ? -1 : m_configuredTraces.lastKey();
    for (int index = 0; index <= maxIndex; ++index) {
        const auto row = m_configuredTraces.constFind(index);
        // With rows 0 and 2 in use and row 1 absent or blank this gives 1; with rows 0 to 4 all in
        // use the loop ends and the result is 5.
        if (row == m_configuredTraces.cend() || (!row->GetIsLive() && row->GetTraceName().isEmpty()))
            return index;
    }
    return maxIndex + 1;
}

void ZynMeasurementViewerData::AddLiveTrace(const QString& microphoneName, ZynProject* project)
{
    for (const ZynConfiguredTrace& row : qAsConst(m_configuredTraces)) {
        if (!row.GetIsLive())
            continue;
        const ZynMeasurementTrace* trace = m_settings->GetTrace(row.GetTraceName());
        // The microphone already has a live trace, so nothing changes, the project's list
        // included. The comparison is case-sensitive.
        if (trace && trace->GetMicName() == microphoneName)
            return;
    }

    const int target = LiveTraceRow();
    // Inserts a default row when the chosen one is absent; such a row is not live and is set up
    // below.
    ZynConfiguredTrace& row = m_configuredTraces[target];
    // A row that is already live keeps its name, colour, plot choices and offsets.
    if (!row.GetIsLive()) {
        // Named after its row, so that no two live rows share a name (and a
        // trace) once an earlier row has stopped being live.
        row.SetTraceName(QStringLiteral("Live Trace %1").arg(target + 1));
        row.SetTraceColor(RandomTraceColor());
        row.SetFrequencyVisible(true);
        row.SetHeadRoomVisible(false);
        row.SetIsLive(true);
        row.SetRoomOffset(0);
        row.SetResultOffset(0);
        row.SetProcessorOffset(0);
    }
    const QString name = row.GetTraceName();

    if (ZynMeasurementTrace* trace = m_settings->GetTrace(name)) {
        trace->SetMicName(microphoneName);
        // A reused trace starts again without delay. It keeps its processor and channel names,
        // while a new one takes the current selection.
        trace->SetResultValue(0.0);
    } else {
        auto created = std::make_unique<ZynMeasurementTrace>();
        created->SetTraceName(name);
        created->SetMicName(microphoneName);
        created->SetProcName(m_settings->GetSelectedProcessor());
        created->SetChanName(m_settings->GetSelectedChannel());
        m_settings->SetTrace(name, created.release());
    }

    if (ZynHeadroomTrace* headroom = m_headroom->GetHeadroomTrace(name)) {
        headroom->SetMicName(microphoneName);
    } else {
        auto created = std::make_unique<ZynHeadroomTrace>();
        created->SetTraceName(name);
        created->SetMicName(microphoneName);
        // SetHeadroomTrace would refuse a name in use and leave the trace with the caller. The
        // lookup above found none, so ownership passes on here.
        m_headroom->SetHeadroomTrace(name, created.release());
    }

    if (project) {
        // This is a local list, so the added name takes effect only through the set call below.
        QStringList microphones = project->GetMicrophonesForPrediction();
        if (!microphones.contains(microphoneName, Qt::CaseSensitive)) {
            microphones.append(microphoneName);
            project->SetMicrophonesForPrediction(microphones);
        }
    }
}
