// The parts of the ThreadSanitizer annotations of Qt (tsan-qt-sync.c) that
// need Qt's C++ interface.
#include <QEvent>
#include <QRunnable>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include <dlfcn.h>

#include <sanitizer/tsan_interface.h>

extern "C" {
void __tsan_acquire(void* addr);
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

// Where a queued-call event keeps the semaphore of a blocking call and the
// slot object of a functor call: found once by building such an event around
// marker values. The event is never destroyed (its destructor would release
// the marker semaphore).
struct MetaCallLayout
{
    std::ptrdiff_t semaphore = -1;
    std::ptrdiff_t slot = -1;
};

std::ptrdiff_t FindPointer(const unsigned char* event, const void* value)
{
    for (std::size_t at = sizeof(QEvent); at + sizeof(void*) <= kMetaCallSize; at += sizeof(void*)) {
        void* field;
        std::memcpy(&field, event + at, sizeof field);
        if (field == value)
            return std::ptrdiff_t(at);
    }
    return -1;
}

const MetaCallLayout& Layout()
{
    static const MetaCallLayout layout = [] {
        MetaCallLayout found;
        auto construct = reinterpret_cast<MetaCallConstructor>(dlsym(RTLD_DEFAULT, kMetaCallConstructor));
        if (!construct)
            return found;
        alignas(16) static unsigned char event[kMetaCallSize];
        // Stands in for a slot object: the event only counts a reference on it.
        alignas(16) static unsigned char slot[sizeof(QtPrivate::QSlotObjectBase)];
        void* const semaphore = reinterpret_cast<void*>(std::uintptr_t(0x5eaf0d5eaf0d5ea0));
        construct(event, slot, nullptr, -1, nullptr, semaphore);
        found.semaphore = FindPointer(event, semaphore);
        found.slot = FindPointer(event, slot);
        return found;
    }();
    return layout;
}

void* Field(void* event, std::ptrdiff_t offset)
{
    auto* e = static_cast<QEvent*>(event);
    if (!e || e->type() != QEvent::MetaCall || offset < 0)
        return nullptr;
    void* value;
    std::memcpy(&value, static_cast<unsigned char*>(event) + offset, sizeof value);
    return value;
}

// QtPrivate::QSlotObjectBase: a reference count and the function that calls
// or destroys the slot.
struct SlotObject
{
    QAtomicInt refs;
    void (*impl)(int which, void* self, QObject* receiver, void** args, bool* ret);
};
static_assert(sizeof(SlotObject) == sizeof(QtPrivate::QSlotObjectBase), "QSlotObjectBase layout");
constexpr int kDestroy = 0; // QSlotObjectBase::Destroy

// Drops a reference the way Qt does, unseen by TSan: when the receiver's
// reference is the last, Qt frees the functor on the receiving thread, which
// is ordered after this only through Qt's own (uninstrumented) count.
// Answers the count left.
int UnseenDeref(QAtomicInt& refs)
{
    int previous = -1;
    __asm__ volatile("lock xaddl %0, %1" : "+r"(previous), "+m"(*reinterpret_cast<int*>(&refs)) : : "memory");
    return previous - 1;
}

// A function run by QThreadPool, made by QRunnable::create in place of Qt's
// own runnable (the same: it runs the function and is deleted by the pool).
// The pool's start() publishes the task at its address; the task publishes
// its end to the pool that ran it, once after the function and once more when
// what the function captured has been destroyed with the task.
class PoolTask final : public QRunnable
{
public:
    explicit PoolTask(std::function<void()> function)
        : m_function(std::move(function))
    { }
    ~PoolTask() override
    {
        m_function = nullptr;
        EndTo(pool.load(std::memory_order_relaxed));
    }
    void run() override
    {
        __tsan_acquire(this);
        m_function();
        EndTo(pool.load(std::memory_order_relaxed));
    }

    std::atomic<void*> pool { nullptr };

private:
    static void EndTo(void* at)
    {
        if (at)
            __tsan_release(at);
    }

    std::function<void()> m_function;
};

} // namespace

// QRunnable::create(std::function<void()>).
QRunnable* tarvek_tsan_create_runnable(std::function<void()> function) __asm__(
    "_ZN9QRunnable6createESt8functionIFvvEE");
QRunnable* tarvek_tsan_create_runnable(std::function<void()> function)
{
    return new PoolTask(std::move(function));
}

extern "C" {

// QThreadPool::start and tryStart: a task made by QRunnable::create is
// published and told which pool it ends to.
void tarvek_tsan_pool_start(void* pool, void* runnable)
{
    auto* task = dynamic_cast<PoolTask*>(static_cast<QRunnable*>(runnable));
    if (!task)
        return;
    task->pool.store(pool, std::memory_order_relaxed);
    __tsan_release(task);
}

// Where quit() and exit() of a thread object are published.
void* tarvek_tsan_thread_quit(void* thread)
{
    return static_cast<char*>(thread) + 1;
}

// The semaphore a blocking queued call waits on, or null for any other event.
void* tarvek_tsan_blocking_semaphore(void* event)
{
    return Field(event, Layout().semaphore);
}

// The slot object a queued functor call runs, or null.
void* tarvek_tsan_queued_slot(void* event)
{
    return Field(event, Layout().slot);
}

// A functor handed to QMetaObject::invokeMethod is destroyed by whichever of
// the caller and the receiving event drops its last reference, inside Qt.
// The caller holds one more reference over the call and drops it here: when
// it is the last, the receiver has run and released the functor, and the
// caller destroys it after acquiring that.
void tarvek_tsan_hold_slot(void* slot)
{
    if (slot)
        static_cast<SlotObject*>(slot)->refs.ref();
}

void tarvek_tsan_drop_slot(void* slot)
{
    auto* object = static_cast<SlotObject*>(slot);
    if (!object || UnseenDeref(object->refs) != 0)
        return;
    __tsan_acquire(slot);
    object->impl(kDestroy, slot, nullptr, nullptr, nullptr);
}

// Releases the thread object when its run() has returned: finished() is
// emitted on the thread itself, before wait() returns and isFinished() is
// true, and before the objects it deletes when it ends (deleteLater), which
// are ordered after the quit() that ended its event loop.
void tarvek_tsan_watch_thread(void* object)
{
    auto* thread = static_cast<QThread*>(object);
    static const char* const kWatched = "_tarvek_tsan_watched";
    if (thread->property(kWatched).toBool())
        return;
    thread->setProperty(kWatched, true);
    // Captures nothing: Qt frees the connection when the thread object goes,
    // ordered after this call only by Qt's own wait inside ~QThread.
    QObject::connect(thread, &QThread::finished, [] {
        QThread* current = QThread::currentThread();
        __tsan_acquire(tarvek_tsan_thread_quit(current));
        __tsan_release(current);
    });
}
}
