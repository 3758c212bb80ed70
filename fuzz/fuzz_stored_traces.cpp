// A project's stored traces ("MVTraceManagement.xml") read as an open reads
// them, then listed and shown as the measurement viewer does. Seeds: files
// the program writes, with stored and live traces of every field.
#include "FuzzSeeds.h"
#include "FuzzSetup.h"

#include "common/ZynUISettings.h"
#include "io/project/ZynMeasurementViewerXMLParser.h"
#include "io/project/ZynProjectPartHandlers.h"
#include "model/measurement/ZynHeadroomSettings.h"
#include "model/measurement/ZynHeadroomTrace.h"
#include "model/measurement/ZynMeasurementTrace.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"

#include <QDir>

#include <cstddef>
#include <cstdint>

namespace {

ZynProject* g_project = nullptr;

ZynMeasurementViewerXMLParser* parser()
{
    return ZynMeasurementViewerXMLParser::GetInstance();
}

QString storedPath()
{
    return QDir(g_project->GetTemporaryFolder())
        .filePath(ZynMeasurementViewerXMLParser::StoredTraceFileName());
}

void writeSeeds()
{
    ZynMeasurementTrace trace;
    ZynHeadroomTrace spectra;
    trace.SetMicName(QStringLiteral("Mic 1"));
    trace.SetProcName(QStringLiteral("ALDREN 816 1"));
    trace.SetChanName(QStringLiteral("Output 1"));
    trace.SetResultValue(2.5);
    trace.SetPeakImpulse(12.25);
    trace.SetResultFrequencyResponse({ { 1.0, -2.0 }, { 0.5, 0.25 } });
    trace.SetProcessorChannelResponse({ { 0.75, 0.0 } });
    trace.ResultAmplitude().SetX({ 20.0f, 40.0f, 80.0f });
    trace.ResultAmplitude().SetY({ 90.0f, 91.5f, 92.0f });
    trace.RoomAmplitude().SetY({ 80.0f, 81.0f, 82.0f });
    trace.IFFTAmplitude().SetY({ 0.0f, 0.5f, 1.0f, 0.25f });
    spectra.RMSSpectrum().SetY({ 70.0f, 71.0f });
    spectra.SetSPL_A(95.5);
    for (const char* name : { "Stored Trace 1", "Live Trace 1", "Live Trace", "Stored Trace 2" }) {
        trace.SetTraceName(QString::fromLatin1(name));
        parser()->AddTrace(g_project, &trace, &spectra);
    }
    parser()->DeleteTraces(g_project, { QStringLiteral("Stored Trace 2") });
    ZynFuzz::WriteSeed(QStringLiteral("MVTraceManagement.xml"), ZynFuzz::ReadWhole(storedPath()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_stored_traces");
    ZynUISettings::GetInstance();
    g_project = new ZynProject(nullptr);
    ZynFuzz::SeedsOnly(writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!ZynFuzz::WriteInput(storedPath(), data, size))
        return 0;
    ZynMeasurementViewerData* viewer = g_project->GetMeasurementViewerData();
    try {
        parser()->ReadStoredTraces(g_project, storedPath());
    } catch (const ZynPartRefused&) {
        // Refused within its bounds: the open ends with the reason.
    }
    ZynStoredTraces& traces = viewer->StoredTraces();
    if (traces.OpeningBytes() > ZynStoredTraces::MaxMemoryBytes)
        __builtin_trap();
    // As the viewer does: list them and show a few.
    const QVector<QString> names = parser()->GetStoredTraceList(g_project);
    for (int i = 0; i < names.size() && i < 4; ++i)
        parser()->GetStoredTrace(g_project, names.at(i));
    // What the opening and the showing made goes, so the next input starts afresh.
    for (const ZynStoredTraces::Entry& entry : traces.Entries()) {
        viewer->GetSettings()->RemoveTrace(entry.name);
        viewer->GetHeadroom()->RemoveTrace(entry.name);
    }
    traces.Clear();
    traces.SetLoaded(false);
    return 0;
}
