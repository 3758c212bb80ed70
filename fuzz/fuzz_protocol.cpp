// Lines that a networked processor sends: split into control points and
// written into the processor model by the node's parser. Seeds: the lines
// the program itself sends for a whole configuration (the device answers
// on the same paths) and the pong.
#include "FuzzSetup.h"
#include "ProtocolSeeds.h"

#include "model/project/ZynProject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/network/ZynAldrenNode.h"

#include <cstddef>
#include <cstdint>

namespace {
ZynProject* g_project = nullptr;
ZynDeviceConfigurationSettings* g_processor = nullptr;
ZynAldrenNode* g_node = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_protocol");
    g_project = new ZynProject(nullptr);
    ZynFuzz::SeedsOnly([] { ZynFuzz::WriteProtocolSeeds(*g_project); });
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
