// Lines that a networked processor sends: split into control points and
// written into the processor model by the node's parser. Seeds: the lines
// the program itself sends for a whole configuration (the device answers
// on the same paths) and the pong.
#include "FuzzSeeds.h"
#include "FuzzSetup.h"

#include "model/project/ZynProject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/network/ZynAldrenNode.h"
#include "processors/network/ZynProtocolLines.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

ZynProject* g_project = nullptr;
ZynDeviceConfigurationSettings* g_processor = nullptr;
ZynAldrenNode* g_node = nullptr;

void writeSeeds()
{
    for (const char* type : { "ALDREN 408", "ALDREN 816" }) {
        std::unique_ptr<ZynDeviceConfigurationSettings> processor
            = g_project->CreateSignalProcessor(QString::fromLatin1(type), QStringLiteral("P"));
        if (!processor)
            continue;
        // The set lines become the device's published lines.
        QString lines = ZynProtocolLines::CompletePush(processor.get()).join(QString());
        lines.replace(QStringLiteral("set "), QString());
        ZynFuzz::WriteSeed(
            QStringLiteral("push-%1.txt").arg(QString::fromLatin1(type).right(3)), lines.toUtf8());
    }
    ZynFuzz::WriteSeed("ping.txt", ZynProtocolLines::Ping().toUtf8());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_protocol");
    g_project = new ZynProject(nullptr);
    ZynFuzz::SeedsOnly(writeSeeds);
    g_processor = g_project->AddSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("P1"));
    g_node = new ZynAldrenNode;
    g_node->SetDeviceConfiguration(g_processor);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    g_node->ReadControlPoints(QString::fromUtf8(reinterpret_cast<const char*>(data), int(size)));
    return 0;
}
