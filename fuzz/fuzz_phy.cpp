// The physical data (".phy") parser on plain text.
#include "FuzzSetup.h"

#include "model/systems/ZynSpeakerPhysicalData.h"

#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_phy");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const auto record = ZynSpeakerPhysicalData::Parse(text, QStringLiteral("fuzz.phy"));
    // A record that comes back holds only finite numbers.
    if (record
        && !(std::isfinite(record->Weight) && std::isfinite(record->Depth) && std::isfinite(record->CoG[0])))
        __builtin_trap();
    return 0;
}
