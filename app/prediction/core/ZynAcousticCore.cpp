#include "prediction/core/ZynAcousticCore.h"

#include "prediction/core/ZynCoreRandom.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

namespace ZynCore {

namespace {

// Constant-initialised: valid before any dynamic initialiser runs.
std::atomic<bool> s_coreInitialized { false };
// The slots are taken and freed by calls from any thread (two microphones or
// passes at once): every access holds the mutex.
std::mutex s_fileSlotsMutex;
std::FILE* s_fileSlots[kCoreFileSlots] = {};

// Slot index for a file id naming a slot, or -1.
int SlotOfFileId(double fileId)
{
    if (!(fileId >= kFirstSlotFileId && fileId < kFirstSlotFileId + kCoreFileSlots))
        return -1;
    if (std::floor(fileId) != fileId)
        return -1;
    return static_cast<int>(fileId) - kFirstSlotFileId;
}

} // namespace

void AcousticCoreInitialize()
{
    {
        const std::lock_guard<std::mutex> lock(s_fileSlotsMutex);
        for (std::FILE*& slot : s_fileSlots)
            slot = nullptr;
    }
    SeedRandomGenerator();
    s_coreInitialized.store(true);
}

void AcousticCoreTerminate()
{
    s_coreInitialized.store(false);
}

bool IsAcousticCoreInitialized()
{
    return s_coreInitialized.load();
}

void EnsureAcousticCoreInitialized()
{
    if (!s_coreInitialized.load())
        AcousticCoreInitialize();
}

int8_t OpenCoreFile(const ZynNumericArray& fileName)
{
    const char* chars = ArrayData<const char>(fileName);
    const int64_t length = chars ? ElementCount(fileName) : 0;
    std::string name;
    if (length > 0) {
        const void* end = std::memchr(chars, '\0', static_cast<std::size_t>(length));
        name.assign(chars, end ? static_cast<const char*>(end) : chars + length);
    }
    // Opened first, so that the lock is not held over the file system; a file
    // that finds no free slot is closed again.
    std::FILE* stream = std::fopen(name.c_str(), "rb");
    if (!stream)
        return -1;
    {
        const std::lock_guard<std::mutex> lock(s_fileSlotsMutex);
        for (int slot = 0; slot < kCoreFileSlots; ++slot) {
            if (!s_fileSlots[slot]) {
                s_fileSlots[slot] = stream;
                return static_cast<int8_t>(slot + kFirstSlotFileId);
            }
        }
    }
    std::fclose(stream);
    return -1;
}

int CloseCoreFile(double fileId)
{
    const int slot = SlotOfFileId(fileId);
    if (slot < 0)
        return -1;
    std::FILE* stream = nullptr;
    {
        const std::lock_guard<std::mutex> lock(s_fileSlotsMutex);
        stream = s_fileSlots[slot];
        s_fileSlots[slot] = nullptr;
    }
    if (!stream)
        return -1;
    return std::fclose(stream) == 0 ? 0 : -1;
}

std::FILE* GetCoreFileStream(double fileId)
{
    if (fileId == 0)
        return stdin;
    if (fileId == 1)
        return stdout;
    if (fileId == 2)
        return stderr;
    const int slot = SlotOfFileId(fileId);
    if (slot < 0)
        return nullptr;
    const std::lock_guard<std::mutex> lock(s_fileSlotsMutex);
    return s_fileSlots[slot];
}

} // namespace ZynCore
