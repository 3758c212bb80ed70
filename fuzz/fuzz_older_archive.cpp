// A project of the older product: its ".zip" archive extracted and its
// scenario document read into a project by the older-format reader. Seeds:
// scenarios with layers, a loudspeaker, a gradient array and a processor.
#include "FuzzCanvas.h"
#include "FuzzSeeds.h"
#include "FuzzSetup.h"

#include "common/ZynUISettings.h"
#include "io/project/ZynProjectArchive.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "tests/support/ScriptedMessageHandler.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

QString g_path;
// Made once at start-up and kept for the life of the process; the list it gathers is emptied at
// the end of a run.
ScriptedMessageHandler* g_messages = nullptr;

// Name and body go in unescaped, which is what lets calls nest: tag("x", "3") gives <x>3</x>, and
// that result can be the body of the next call. Text with "<" or "&" would therefore become
// markup.
QByteArray tag(const QByteArray& name, const QByteArray& body)
{
    return "<" + name + ">" + body + "</" + name + ">";
}

void writeSeeds()
{
    const QByteArray layers
        = tag("layers", tag("layer", tag("name", "L") + tag("visible", "true") + tag("color", "-16777216")));
    // The layerName here has to stay the "L" that the layers element defines, or the array would
    // refer to a layer the scenario lacks.
    const QByteArray anchor = tag("loudspeakerArrayAnchor",
        tag("loudspeakerArrayName", "G") + tag("x", "3") + tag("y", "4") + tag("angle", "30")
            + tag("layerName", "L") + tag("referencePoint", "front") + tag("centerLine", "true"));
    const QByteArray gradient = tag("cardioidArrays",
        tag("cardioid",
            tag("cardioidArrayType", "GRADIENT") + tag("quantity", "4") + tag("product", "310-SUBRA") + anchor
                + tag("cardioidArraySettings",
                    tag("facingOrientation", "front") + tag("processorAddressIndex", "0")
                        + tag("processorChannelIndex", "1"))));
    const QByteArray scenario = "<?xml version=\"1.0\"?>\n<ns2:scenario xmlns:ns2=\"urn:older\" "
                                "savedFrom=\"Tarvek XT 1.2.0\">"
        + tag("units", tag("distance", "METERS")) + layers + gradient + "</ns2:scenario>\n";
    QBuffer buffer;
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        return;
    QuaZipFile file(&zip);
    // The entry's base name matches "input", the name that each run passes along with input.zip.
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("input.xml"))))
        return;
    file.write(scenario);
    file.close();
    // Closing the archive writes the zip's central directory, so the entry must be closed before
    // it and the buffer read only after it.
    zip.close();
    ZynFuzz::WriteSeed("older.zip", buffer.data());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_older_archive");
    ZynFuzz::SeedsOnly(writeSeeds);
    ZynUISettings::GetInstance();
    g_messages = new ScriptedMessageHandler;
    new ZynFuzz::QuietCanvas;
    // The scenario document is found by the archive's own name.
    g_path = ZynFuzz::InputPath(QStringLiteral("input.zip"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!ZynFuzz::WriteInput(g_path, data, size))
        return 0;
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    if (manager->CreateProject(QString()) <= 0)
        return 0;
    ZynProjectArchive archive;
    // The callback answers with the model name it was given, so no substitute is ever named.
    archive.OpenTarvekFile(manager->GetActiveProject(), QStringLiteral("input"), g_path,
        [](const QString& model) { return model; });
    // Many inputs run in one process; without this the projects and messages of earlier ones would
    // pile up.
    manager->CloseAllProjects(false);
    g_messages->messages.clear();
    return 0;
}
