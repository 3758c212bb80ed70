// One XML part of a project archive read into a project by its reader:
// TARVEK_FUZZ_PART names the part (loudspeaker, microphone, geometry, device
// configuration or the measurement viewer's state). Seeds: the parts that
// the writers save of a small project with a processor and a snapshot, a
// microphone, scene objects and trace-table rows.
#include "FuzzCanvas.h"
#include "FuzzSeeds.h"
#include "FuzzSetup.h"

#include "common/ZynUISettings.h"
#include "io/project/ZynProjectPartHandlers.h"
#include "model/measurement/ZynMeasurementViewerData.h"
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
#include <QFile>

#include <cstddef>
#include <cstdint>

#ifndef TARVEK_FUZZ_PART
#error "TARVEK_FUZZ_PART names the part file"
#endif

namespace {

const QString kPart = QStringLiteral(TARVEK_FUZZ_PART);
ZynProjectPartHandlers g_parts;

const ZynProjectPartHandlers::Reader& reader()
{
    if (kPart == QLatin1String("loudspeaker.xml"))
        return g_parts.readLoudspeakers;
    if (kPart == QLatin1String("microphone.xml"))
        return g_parts.readMicrophones;
    if (kPart == QLatin1String("geometry.xml"))
        return g_parts.readGeometry;
    if (kPart == QLatin1String("measurementviewer.xml"))
        return g_parts.readMeasurementViewer;
    return g_parts.readDeviceConfiguration;
}

const ZynProjectPartHandlers::Writer& writer()
{
    if (kPart == QLatin1String("loudspeaker.xml"))
        return g_parts.writeLoudspeakers;
    if (kPart == QLatin1String("microphone.xml"))
        return g_parts.writeMicrophones;
    if (kPart == QLatin1String("geometry.xml"))
        return g_parts.writeGeometry;
    if (kPart == QLatin1String("measurementviewer.xml"))
        return g_parts.writeMeasurementViewer;
    return g_parts.writeDeviceConfiguration;
}

void writeSeeds()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    if (manager->CreateProject(QString()) <= 0)
        return;
    ZynProject& project = *manager->GetActiveProject();
    // One processor with one snapshot: every output of the processor is
    // written, the snapshot as its differences.
    for (const char* type : { "ALDREN 408" }) {
        ZynDeviceConfigurationSettings* processor
            = project.AddSignalProcessor(QString::fromLatin1(type), QStringLiteral("P ") + type);
        if (!processor)
            continue;
        auto copy = project.CreateSignalProcessor(processor->GetDeviceType(), processor->GetDeviceName());
        if (!copy)
            continue;
        copy->CopySettingsFrom(processor);
        copy->GetOutputMap()->FindChannel(2)->GetSettings()->SetGain(-6.0f);
        auto* snapshot = new ZynDeviceSnapshot(copy.release());
        snapshot->SetSnapShotName(QStringLiteral("Snapshot 1"));
        processor->SetSnapshots({ snapshot });
    }
    for (ZYN_OBJECT_TYPE type : { ZYN_CUBOID, ZYN_CYLINDER }) {
        ZynAddObjectRequest request;
        request.type = type;
        request.loudspeaker = false;
        project.AddObject(request);
    }
    ZynMeasurementViewerData* viewer = project.GetMeasurementViewerData();
    viewer->GetSettings()->SetMicrophoneDelayList({ { QStringLiteral("Mic 1"), 1.5 } });
    viewer->ConfiguredTrace(2).SetTraceName(QStringLiteral("Front"));
    viewer->ConfiguredTrace(2).SetRoomOffset(3);
    const QString path = QDir(project.GetTemporaryFolder()).filePath(kPart);
    if (writer() && writer()(&project, path))
        ZynFuzz::WriteSeed(kPart, ZynFuzz::ReadWhole(path));
}

ScriptedMessageHandler* g_messages = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_part");
    ZynUISettings::GetInstance();
    g_messages = new ScriptedMessageHandler;
    new ZynFuzz::QuietCanvas;
    g_parts = ZynProjectPartHandlers::Defaults();
    ZynFuzz::SeedsOnly(writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A fresh project each time: what one input added must not hide the next one's faults.
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    if (manager->CreateProject(QString()) <= 0)
        return 0;
    ZynProject* project = manager->GetActiveProject();
    const QString path = QDir(project->GetTemporaryFolder()).filePath(kPart);
    if (ZynFuzz::WriteInput(path, data, size)) {
        const ZynReplacementNameCallback replacement = [](const QString& model) { return model; };
        // A part beyond its bounds is refused, as the open refuses it.
        try {
            if (reader())
                reader()(project, path, ZynProjectLoadData(), replacement);
        } catch (const ZynPartRefused&) { }
    }
    manager->CloseAllProjects(false);
    g_messages->messages.clear();
    return 0;
}
