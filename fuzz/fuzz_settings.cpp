// The settings reader on a deciphered settings document.
#include "FuzzSetup.h"

#include "common/ZynUISettings.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_settings");
    ZynUISettings::GetInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // QByteArray copies the bytes and adds a terminating null, which the fuzzer's own buffer
    // lacks; the explicit size keeps nulls inside the input.
    const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<int>(size));
    ZynUISettings::GetInstance()->ParseSettingsForTesting(xml);
    return 0;
}
