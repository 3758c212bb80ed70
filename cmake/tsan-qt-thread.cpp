// The parts of the ThreadSanitizer annotations of Qt (tsan-qt-sync.c) that
// need Qt's C++ interface.
#include <QEvent>
#include <QThread>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <dlfcn.h>

#include <sanitizer/tsan_interface.h>

extern "C" {
void __tsan_release(void* addr);
}

namespace {

// QMetaCallEvent(QSlotObjectBase*, const QObject* sender, int signal, void** args, QSemaphore*),
// exported by libQt5Core; its class is not part of Qt's public headers.
using MetaCallConstructor = void (*)(void*, void*, const void*, int, void**, void*);
constexpr const char* kMetaCallConstructor
    = "_ZN14QMetaCallEventC1EPN9QtPrivate15QSlotObjectBaseEPK7QObjectiPPvP10"
      "QSemaphore";
constexpr std::size_t kMetaCallSize = 512;

// Where a queued-call event keeps the semaphore of a blocking call: found once
// by building such an event around a marker value. The event is never
// destroyed (its destructor would release the marker).
std::ptrdiff_t SemaphoreOffset()
{
    static const std::ptrdiff_t offset = [] {
        auto construct = reinterpret_cast<MetaCallConstructor>(dlsym(RTLD_DEFAULT, kMetaCallConstructor));
        if (!construct)
            return std::ptrdiff_t(-1);
        alignas(16) static unsigned char event[kMetaCallSize];
        void* const marker = reinterpret_cast<void*>(std::uintptr_t(0x5eaf0d5eaf0d5ea0));
        construct(event, nullptr, nullptr, -1, nullptr, marker);
        for (std::size_t at = sizeof(QEvent); at + sizeof(void*) <= kMetaCallSize; at += sizeof(void*)) {
            void* value;
            std::memcpy(&value, event + at, sizeof value);
            if (value == marker)
                return std::ptrdiff_t(at);
        }
        return std::ptrdiff_t(-1);
    }();
    return offset;
}

} // namespace

extern "C" {

// The semaphore a blocking queued call waits on, or null for any other event.
void* tarvek_tsan_blocking_semaphore(void* event)
{
    auto* e = static_cast<QEvent*>(event);
    if (!e || e->type() != QEvent::MetaCall)
        return nullptr;
    const std::ptrdiff_t offset = SemaphoreOffset();
    if (offset < 0)
        return nullptr;
    void* semaphore;
    std::memcpy(&semaphore, static_cast<unsigned char*>(event) + offset, sizeof semaphore);
    return semaphore;
}

// Releases the thread object when its run() has returned: finished() is
// emitted on the thread itself, before wait() returns and isFinished() is
// true.
void tarvek_tsan_watch_thread(void* object)
{
    auto* thread = static_cast<QThread*>(object);
    static const char* const kWatched = "_tarvek_tsan_watched";
    if (thread->property(kWatched).toBool())
        return;
    thread->setProperty(kWatched, true);
    QObject::connect(thread, &QThread::finished, [thread] { __tsan_release(thread); });
}
}
