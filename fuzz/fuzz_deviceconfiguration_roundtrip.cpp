// "deviceconfiguration.xml" read, written and read back: what the reader
// accepted its writer must write within the bounds an open reads, with every
// processor and snapshot, and from the second writing on the part must not
// change. A fault ends the run (abort). Seeds: a processor whose snapshots
// take each of the forms the writer chooses.
#include "FuzzCanvas.h"
#include "FuzzSeeds.h"
#include "FuzzSetup.h"

#include "common/ZynUISettings.h"
#include "common/ZynXmlDocument.h"
#include "io/project/ZynDeviceConfigurationXMLParser.h"
#include "io/project/ZynProjectPartHandlers.h"
#include "model/project/ZynProject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynDeviceSnapshot.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "tests/support/ScriptedMessageHandler.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

ScriptedMessageHandler* g_messages = nullptr;

// The processors' names with their snapshot counts.
QString shape(ZynProject& project)
{
    QString text;
    for (const QString& name : project.GetSignalProcessorNames(true)) {
        const ZynDeviceConfigurationSettings* processor = project.GetSignalProcessor(name);
        text += name + QLatin1Char(':') + QString::number(processor ? processor->GetSnapshotCount() : -1)
            + QLatin1Char('\n');
    }
    return text;
}

// Reads `path` into a new project and writes it to `out`; false when the
// reader refused the part.
bool readAndWrite(const QString& path, const QString& out, QString* shapeRead)
{
    ZynProject project(nullptr);
    try {
        ZynDeviceConfigurationXMLParser().ReadXMLData(&project, path);
    } catch (const ZynPartRefused&) {
        return false;
    }
    *shapeRead = shape(project);
    if (!ZynDeviceConfigurationXMLParser().WriteXMLData(&project, out))
        abort();
    return true;
}

void writeSeeds()
{
    ZynProject project(nullptr);
    ZynDeviceConfigurationSettings* processor
        = project.AddSignalProcessor(QStringLiteral("ALDREN 408"), QStringLiteral("P"));
    if (!processor)
        return;
    QList<ZynDeviceSnapshot*> snapshots;
    for (int i = 0; i < 4; ++i) {
        // Empty, the processor's, the processor's with a change, the one before with another.
        std::unique_ptr<ZynDeviceConfigurationSettings> copy
            = project.CreateSignalProcessor(processor->GetDeviceType(), processor->GetDeviceName());
        if (i > 0)
            copy->CopySettingsFrom(
                i == 3 && !snapshots.isEmpty() ? snapshots.last()->GetConfiguration() : processor);
        if (i >= 2)
            copy->GetOutputMap()->FindChannel(i)->GetSettings()->SetGain(-3.0f * i);
        auto* snapshot = new ZynDeviceSnapshot(copy.release());
        snapshot->SetSnapShotName(QStringLiteral("Snapshot %1").arg(i));
        snapshots.append(snapshot);
    }
    processor->SetSnapshots(snapshots);
    const QString path
        = QDir(project.GetTemporaryFolder()).filePath(QStringLiteral("deviceconfiguration.xml"));
    if (ZynDeviceConfigurationXMLParser().WriteXMLData(&project, path))
        ZynFuzz::WriteSeed(QStringLiteral("deviceconfiguration.xml"), ZynFuzz::ReadWhole(path));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_deviceconfiguration_roundtrip");
    ZynUISettings::GetInstance();
    g_messages = new ScriptedMessageHandler;
    new ZynFuzz::QuietCanvas;
    ZynFuzz::SeedsOnly(writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QDir dir(folder.path());
    const QString input = dir.filePath(QStringLiteral("input.xml"));
    const QString first = dir.filePath(QStringLiteral("first.xml"));
    const QString second = dir.filePath(QStringLiteral("second.xml"));
    const QString third = dir.filePath(QStringLiteral("third.xml"));
    if (!ZynFuzz::WriteInput(input, data, size))
        return 0;
    QString read;
    QString readAgain;
    QString readThird;
    if (readAndWrite(input, first, &read)) {
        // What was accepted is written within the bounds and read whole.
        if (!ZynXmlDocument::CheckFile(first))
            abort();
        if (!readAndWrite(first, second, &readAgain) || readAgain != read)
            abort();
        if (!readAndWrite(second, third, &readThird) || readThird != read)
            abort();
        if (ZynFuzz::ReadWhole(second) != ZynFuzz::ReadWhole(third))
            abort();
    }
    g_messages->messages.clear();
    return 0;
}
