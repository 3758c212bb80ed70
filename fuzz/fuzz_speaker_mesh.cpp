// Loudspeaker meshes (".obj") as the speaker-data store reads them. Seeds: the
// synthetic set's box, microphone and default-object meshes.
#include "FuzzSeeds.h"
#include "FuzzSetup.h"

#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"

#include <cstddef>
#include <cstdint>

namespace {

void writeSeeds()
{
    using namespace ZynSpeakerDataGen;
    // Of the three meshes only the box depends on a size, here that of a LineModule; the other two
    // texts take no argument.
    ZynFuzz::WriteSeed(QStringLiteral("box.obj"), BoxMeshText(SizeOf(KeyClass::LineModule)));
    ZynFuzz::WriteSeed(QStringLiteral("microphone.obj"), MicrophoneMeshText());
    ZynFuzz::WriteSeed(QStringLiteral("default.obj"), DefaultMeshText());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_speaker_mesh");
    ZynFuzz::SeedsOnly(writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = ZynFuzz::InputPath(QStringLiteral("speaker.obj"));
    // Parsing only after a successful write keeps a file left by an earlier input from being read
    // in place of this one. The parsed mesh itself is dropped.
    if (ZynFuzz::WriteInput(path, data, size))
        ZynSpeakerDataStore::ParseMeshFile(path);
    return 0;
}
