// A whole project archive opened through the entry the program's open uses
// (ZynProjectManager::OpenProject, which extracts it and reads every part
// into a new project), then closed. Seeds: archives the program saves of
// small projects: a processor with snapshots, stored traces and the viewer
// state, scene objects.
#include "FuzzCanvas.h"
#include "FuzzSeeds.h"
#include "FuzzSetup.h"

#include "common/ZynUISettings.h"
#include "io/exchange/ZynDrawingFileReaders.h"
#include "io/project/ZynArchiveProjectStore.h"
#include "io/project/ZynMeasurementViewerXMLParser.h"
#include "io/project/ZynProjectArchive.h"
#include "model/measurement/ZynHeadroomTrace.h"
#include "model/measurement/ZynMeasurementTrace.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynDeviceSnapshot.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "tests/support/ScriptedMessageHandler.h"

#include <QDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

ScriptedMessageHandler* g_messages = nullptr;

// Builds one project in memory and saves it as an archive straight into the seed folder, so it
// doesn't go through WriteSeed as single-file seeds do. It needs the manager's store and readers,
// the settings and the message handler, which is why start-up calls SeedsOnly last.
void writeSeeds()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    if (manager->CreateProject(QString()) <= 0)
        return;
    ZynProject& project = *manager->GetActiveProject();
    ZynDeviceConfigurationSettings* processor
        = project.AddSignalProcessor(QStringLiteral("ALDREN 408"), QStringLiteral("P1"));
    if (processor) {
        QList<ZynDeviceSnapshot*> snapshots;
        // The id serves as snapshot number, output channel and gain at once: id 2 gives "Snapshot
        // 2" with channel 2 at -2. Each snapshot thus differs from the processor in another
        // channel.
        for (int id = 1; id <= 3; ++id) {
            auto copy = project.CreateSignalProcessor(processor->GetDeviceType(), processor->GetDeviceName());
            // Copying comes before the gain is set, since the processor's own settings would
            // otherwise overwrite it.
            copy->CopySettingsFrom(processor);
            copy->GetOutputMap()->FindChannel(id)->GetSettings()->SetGain(-float(id));
            // release() ends the smart pointer's hold, so the copy isn't destroyed at the end of
            // this pass while the snapshot refers to it.
            auto* snapshot = new ZynDeviceSnapshot(copy.release());
            snapshot->SetSnapShotID(id);
            snapshot->SetSnapShotName(QStringLiteral("Snapshot %1").arg(id));
            snapshots.append(snapshot);
        }
        processor->SetSnapshots(snapshots);
    }
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.loudspeaker = false;
    project.AddObject(request);
    // One trace object is stored twice and only its name changes between the calls, so both stored
    // traces carry the same curves. The headroom spectra stay as constructed.
    ZynMeasurementTrace trace;
    ZynHeadroomTrace spectra;
    trace.ResultAmplitude().SetX({ 20.0f, 40.0f });
    trace.ResultAmplitude().SetY({ 90.0f, 91.0f });
    trace.IFFTAmplitude().SetY({ 0.0f, 1.0f, 0.5f });
    for (const char* name : { "Live Trace 1", "Front" }) {
        trace.SetTraceName(QString::fromLatin1(name));
        ZynMeasurementViewerXMLParser::GetInstance()->AddTrace(&project, &trace, &spectra);
    }
    const QString folder = QDir(ZynFuzz::SeedFolder()).absolutePath();
    // The save goes directly to this folder, so it has to exist first; mkpath also succeeds when
    // it already does.
    QDir().mkpath(folder);
    ZynProjectArchive().SaveTarvekFile(&project, QStringLiteral("small.tarvek"), folder);
    manager->CloseAllProjects(false);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_project_open");
    ZynUISettings::GetInstance();
    // Both objects are handed over by unique_ptr and set once, before the first project is
    // created, so seeds and inputs run with the same store and readers.
    ZynProjectManager::GetInstance()->SetProjectStore(std::make_unique<ZynArchiveProjectStore>());
    ZynProjectManager::GetInstance()->SetDrawingReaders(std::make_unique<ZynDrawingFileReaders>());
    g_messages = new ScriptedMessageHandler;
    new ZynFuzz::QuietCanvas;
    ZynFuzz::SeedsOnly(writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = ZynFuzz::InputPath(QStringLiteral("input.tarvek"));
    if (!ZynFuzz::WriteInput(path, data, size))
        return 0;
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    if (manager->CreateProject(QString()) <= 0)
        return 0;
    ZynReplacementNameCallback replacement = [](const QString& model) { return model; };
    // OpenProject fills a project that already exists, hence the CreateProject before it. Its
    // result isn't looked at: the project is closed whether the archive was opened or refused.
    manager->OpenProject(manager->GetActiveProject(), path, replacement, {});
    manager->CloseAllProjects(false);
    g_messages->messages.clear();
    return 0;
}
