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
// or destroys the slot, with four bytes of padding between them.
using SlotImpl = void (*)(int which, void* self, QObject* receiver, void** args, bool* ret);
struct SlotObject
{
    QAtomicInt refs;
    int padding;
    SlotImpl impl;
};
static_assert(sizeof(SlotObject) == sizeof(QtPrivate::QSlotObjectBase), "QSlotObjectBase layout");
static_assert(offsetof(SlotObject, impl) == sizeof(void*), "QSlotObjectBase layout");
constexpr int kDestroy = 0; // QSlotObjectBase::Destroy
constexpr int kCall = 1; // QSlotObjectBase::Call

// The functions of the slot objects connected to signals, one entry for each
// kind of slot (a lambda, a member function): a slot object's padding keeps
// the index of its own. Entries are only added; relaxed atomics, so that the
// table orders nothing between the threads that use it.
constexpr std::size_t kSlotKinds = 1 << 14;
std::atomic<SlotImpl> slotKinds[kSlotKinds];

// The entry of impl, added if new; -1 when the table is full.
int SlotKind(SlotImpl impl)
{
    std::size_t at = (std::uintptr_t(impl) * 0x9e3779b97f4a7c15u) >> 50;
    for (std::size_t tried = 0; tried < kSlotKinds; ++tried, at = (at + 1) % kSlotKinds) {
        SlotImpl found = slotKinds[at].load(std::memory_order_relaxed);
        if (!found && slotKinds[at].compare_exchange_strong(found, impl, std::memory_order_relaxed))
            return int(at);
        if (found == impl)
            return int(at);
    }
    return -1;
}

// Takes the place of a connected slot object's function: releases the slot
// object after each call and acquires it before destroying it.
void ConnectedSlot(int which, void* self, QObject* receiver, void** args, bool* ret)
{
    // Read unseen by TSan: a thread may call a slot object made on another
    // without an order TSan sees, which the slot's own accesses show already.
    int kind;
    __asm__("movl %1, %0" : "=r"(kind) : "m"(static_cast<SlotObject*>(self)->padding));
    const SlotImpl impl = slotKinds[kind].load(std::memory_order_relaxed);
    if (which == kDestroy)
        __tsan_acquire(self);
    impl(which, self, receiver, args, ret);
    if (which == kCall)
        __tsan_release(self);
}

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

using ConnectImpl = QMetaObject::Connection (*)(const QObject*, void**, const QObject*, void**,
    QtPrivate::QSlotObjectBase*, Qt::ConnectionType, const int*, const QMetaObject*);
#define TARVEK_CONNECT_IMPL                                                                                  \
    "_ZN7QObject11connectImplEPKS_PPvS1_S3_PN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPKiPK11"       \
    "QMetaObject"
// Found on the first call; a static without a guard, whose lock TSan would
// count as ordering every later caller after the first.
std::atomic<ConnectImpl> realConnect { nullptr };

} // namespace

// QObject::connectImpl, which every connection to a functor or a member
// function goes through: its slot object calls through ConnectedSlot. Its
// function is a const member that nothing reads before Qt has the object.
QMetaObject::Connection tarvek_tsan_connect(const QObject* sender, void** signal, const QObject* receiver,
    void** slotPointer, QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type, const int* types,
    const QMetaObject* senderMeta) __asm__(TARVEK_CONNECT_IMPL);
QMetaObject::Connection tarvek_tsan_connect(const QObject* sender, void** signal, const QObject* receiver,
    void** slotPointer, QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type, const int* types,
    const QMetaObject* senderMeta)
{
    ConnectImpl real = realConnect.load(std::memory_order_relaxed);
    if (!real) {
        real = reinterpret_cast<ConnectImpl>(dlsym(RTLD_NEXT, TARVEK_CONNECT_IMPL));
        realConnect.store(real, std::memory_order_relaxed);
    }
    if (auto* object = reinterpret_cast<SlotObject*>(slot)) {
        const int kind = SlotKind(object->impl);
        if (kind >= 0) {
            object->padding = kind;
            object->impl = ConnectedSlot;
        }
        // Seen by the receiver of each queued call (QObject::event): the slot
        // object was made before.
        __tsan_release(slot);
    }
    return real(sender, signal, receiver, slotPointer, slot, type, types, senderMeta);
}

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

bool tarvek_tsan_is_current_thread(void* thread)
{
    return QThread::currentThread() == static_cast<QThread*>(thread);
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
