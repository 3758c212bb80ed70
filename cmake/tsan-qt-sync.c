/* Linked into every executable of a ThreadSanitizer build (TARVEK_SANITIZE=thread).
 *
 * Qt's synchronisation runs inside libQt5Core, which is not instrumented (its
 * locks are futexes and plain atomics there): TSan sees no happens-before
 * between two threads that hand data over through Qt and would report every
 * such hand-over as a race. These definitions take the place of Qt's entry
 * points for every call made from outside libQt5Core (our statically linked
 * code, and the other Qt libraries, whose calls into libQt5Core go through
 * the dynamic linker), call Qt's own through dlsym and tell TSan what the call
 * really orders. Calls inside libQt5Core are bound there and not seen. Each
 * adds only the ordering the primitive gives: data written without it is
 * still reported.
 *
 * - QMutex (and QRecursiveMutex) is annotated as a mutex: TSan orders the
 *   critical sections and checks the order in which locks are taken.
 *   QBasicMutex's inline fast path is an instrumented atomic; its contended
 *   path (lockInternal/unlockInternal) is annotated as acquire/release.
 * - QReadWriteLock: acquire after each lock, release before each unlock; a
 *   read lock is annotated like a write lock, so two readers are ordered too
 *   (data must not be written under a read lock).
 * - QWaitCondition::wait unlocks and relocks its lock inside Qt: annotated as
 *   such; a wake is released and seen by the waiter it woke.
 * - QSemaphore: release before release(), acquire after a successful
 *   acquire.
 * - QThread: the end of run() is released by a direct connection to
 *   finished() (tsan-qt-thread.cpp) and seen by wait() and isFinished().
 *   The start is ordered by pthread_create itself. quit() and exit() are
 *   released and seen by the same connection, so what the thread does from
 *   finished() on (the objects it deletes then) is ordered after the code
 *   that told it to quit. A direct connection to finished() made before
 *   start() runs before that one: what it does is seen by wait(), but it is
 *   not ordered after quit(); one made after start() runs after it, and what
 *   it does is not seen by wait(). isFinished() is true already while the
 *   thread still runs its finished() handlers: when it answers true, the
 *   real wait() is called before the acquire (a handler that waits for the
 *   thread that asks would hang it here).
 * - Blocking queued calls, by signal, by name or with a functor: the caller
 *   waits inside Qt on a semaphore on its own stack, whose address the
 *   receiver finds in the call's event. The caller releases the pages just
 *   below its frame before the call and acquires them when it returns; the
 *   receiver's QObject::event acquires the stack page of that semaphore
 *   before the slot, which so sees what the caller did before the call (the
 *   arguments it passes by reference), and releases it after.
 * - A functor or member function connected to a signal: its slot object
 *   is released when it is connected (and seen by the receiver of each
 *   queued call, before the call) and after each call, and seen before it
 *   is destroyed, which Qt does on whichever thread drops its last reference
 *   (the one that deletes the sender or disconnects, after a queued call ran
 *   on the receiver's thread), ordered there only by Qt's own reference
 *   count (tsan-qt-thread.cpp).
 * - A functor queued with QMetaObject::invokeMethod is released by the
 *   caller when it posts it and seen by the receiver before it runs (the
 *   receiver may run it without waking, from a nested event loop or
 *   sendPostedEvents); it is released by the receiver when it has run, and
 *   the caller keeps a reference over the call, so that a destruction on the
 *   caller's side is ordered after the run.
 * The receiving side of queued calls is seen in QObject::event, which our
 * classes and Qt's other libraries reach through the dynamic linker; a call
 * queued to an object of a libQt5Core class (the application object, a
 * timer) is handled inside Qt and not annotated.
 * - QThreadPool with QRunnable::create: the function is started when the
 *   pool is given it (start(), tryStart()); its end is published to that
 *   pool and seen when waitForDone() or the pool's destructor returns
 *   (tsan-qt-thread.cpp).
 * - QtConcurrent::run hands its task to a pool thread through QThreadPool:
 *   the task is published when it is started and seen when the pool thread
 *   asks whether it was cancelled; its end is published when it reports
 *   finished and seen when a waiter returns. Its results are freed by the
 *   last QFuture or task that holds them, ordered after the others through
 *   a reference count of their own.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sanitizer/tsan_interface.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

void __tsan_acquire(void* addr);
void __tsan_release(void* addr);

/* tsan-qt-thread.cpp */
void tarvek_tsan_watch_thread(void* thread);
void* tarvek_tsan_blocking_semaphore(void* event);
void* tarvek_tsan_queued_slot(void* event);
void tarvek_tsan_hold_slot(void* slot);
void tarvek_tsan_drop_slot(void* slot);
void* tarvek_tsan_thread_quit(void* thread);
void tarvek_tsan_pool_start(void* pool, void* runnable);
_Bool tarvek_tsan_is_current_thread(void* thread);

static void* real_function(void** slot, const char* name)
{
    void* fn = __atomic_load_n(slot, __ATOMIC_RELAXED);
    if (!fn) {
        fn = dlsym(RTLD_NEXT, name);
        if (!fn) {
            fprintf(stderr, "tsan-qt-sync: %s not found in libQt5Core\n", name);
            abort();
        }
        __atomic_store_n(slot, fn, __ATOMIC_RELAXED);
    }
    return fn;
}

#define REAL(type, name) ((type)real_function(&real_##name, #name))

/* Declares the wrapper wrap_NAME that takes the place of the symbol NAME. */
#define WRAPPER(ret, name, ...)                                                                              \
    static void* real_##name;                                                                                \
    ret wrap_##name(__VA_ARGS__) __asm__(#name);                                                             \
    ret wrap_##name(__VA_ARGS__)

/* QMutex */

static void* real__ZNK11QBasicMutex11isRecursiveEv;
static unsigned mutex_flags(void* mutex)
{
    const _Bool recursive = REAL(_Bool(*)(void*), _ZNK11QBasicMutex11isRecursiveEv)(mutex);
    return recursive ? __tsan_mutex_write_reentrant : 0;
}

static void mutex_locked(void* mutex)
{
    const unsigned flags = mutex_flags(mutex);
    __tsan_mutex_pre_lock(mutex, flags);
    __tsan_mutex_post_lock(mutex, flags, 0);
}

static void mutex_unlocked(void* mutex)
{
    __tsan_mutex_pre_unlock(mutex, 0);
    __tsan_mutex_post_unlock(mutex, 0);
}

WRAPPER(void, _ZN6QMutex4lockEv, void* self)
{
    const unsigned flags = mutex_flags(self);
    __tsan_mutex_pre_lock(self, flags);
    REAL(void (*)(void*), _ZN6QMutex4lockEv)(self);
    __tsan_mutex_post_lock(self, flags, 0);
}

WRAPPER(_Bool, _ZN6QMutex7tryLockEi, void* self, int timeout)
{
    const unsigned flags = mutex_flags(self) | __tsan_mutex_try_lock;
    __tsan_mutex_pre_lock(self, flags);
    const _Bool locked = REAL(_Bool(*)(void*, int), _ZN6QMutex7tryLockEi)(self, timeout);
    __tsan_mutex_post_lock(self, locked ? flags : flags | __tsan_mutex_try_lock_failed, 0);
    return locked;
}

WRAPPER(void, _ZN6QMutex6unlockEv, void* self)
{
    __tsan_mutex_pre_unlock(self, 0);
    REAL(void (*)(void*), _ZN6QMutex6unlockEv)(self);
    __tsan_mutex_post_unlock(self, 0);
}

/* A destroyed mutex leaves TSan's lock graph, so a later one at the same
 * address is a new lock. */
#define WRAP_MUTEX_DESTRUCTOR(name)                                                                          \
    WRAPPER(void, name, void* self)                                                                          \
    {                                                                                                        \
        __tsan_mutex_destroy(self, 0);                                                                       \
        REAL(void (*)(void*), name)(self);                                                                   \
    }
WRAP_MUTEX_DESTRUCTOR(_ZN6QMutexD1Ev)
WRAP_MUTEX_DESTRUCTOR(_ZN6QMutexD2Ev)
WRAP_MUTEX_DESTRUCTOR(_ZN15QRecursiveMutexD1Ev)
WRAP_MUTEX_DESTRUCTOR(_ZN15QRecursiveMutexD2Ev)

/* A lock: call Qt's, then acquire. */
#define WRAP_LOCK(name)                                                                                      \
    WRAPPER(void, name, void* self)                                                                          \
    {                                                                                                        \
        REAL(void (*)(void*), name)(self);                                                                   \
        __tsan_acquire(self);                                                                                \
    }

/* A try-lock: acquire only when it locked. */
#define WRAP_TRY_LOCK(name)                                                                                  \
    WRAPPER(_Bool, name, void* self)                                                                         \
    {                                                                                                        \
        const _Bool locked = REAL(_Bool(*)(void*), name)(self);                                              \
        if (locked)                                                                                          \
            __tsan_acquire(self);                                                                            \
        return locked;                                                                                       \
    }

#define WRAP_TIMED_LOCK(name)                                                                                \
    WRAPPER(_Bool, name, void* self, int timeout)                                                            \
    {                                                                                                        \
        const _Bool locked = REAL(_Bool(*)(void*, int), name)(self, timeout);                                \
        if (locked)                                                                                          \
            __tsan_acquire(self);                                                                            \
        return locked;                                                                                       \
    }

/* An unlock: release, then call Qt's. */
#define WRAP_UNLOCK(name)                                                                                    \
    WRAPPER(void, name, void* self)                                                                          \
    {                                                                                                        \
        __tsan_release(self);                                                                                \
        REAL(void (*)(void*), name)(self);                                                                   \
    }

/* QBasicMutex: the inline fast paths are instrumented atomics on the same
 * address; only the contended paths run in Qt. */
WRAP_LOCK(_ZN11QBasicMutex12lockInternalEv)
WRAP_TIMED_LOCK(_ZN11QBasicMutex12lockInternalEi)
WRAP_UNLOCK(_ZN11QBasicMutex14unlockInternalEv)

/* QReadWriteLock */
WRAP_LOCK(_ZN14QReadWriteLock11lockForReadEv)
WRAP_LOCK(_ZN14QReadWriteLock12lockForWriteEv)
WRAP_TRY_LOCK(_ZN14QReadWriteLock14tryLockForReadEv)
WRAP_TIMED_LOCK(_ZN14QReadWriteLock14tryLockForReadEi)
WRAP_TRY_LOCK(_ZN14QReadWriteLock15tryLockForWriteEv)
WRAP_TIMED_LOCK(_ZN14QReadWriteLock15tryLockForWriteEi)
WRAP_UNLOCK(_ZN14QReadWriteLock6unlockEv)

/* QWaitCondition */

/* QDeadlineTimer, passed by value in two registers. */
struct deadline
{
    long long t1;
    unsigned t2;
    int type;
};

#define WRAP_WAKE(name)                                                                                      \
    WRAPPER(void, name, void* self)                                                                          \
    {                                                                                                        \
        __tsan_release(self);                                                                                \
        REAL(void (*)(void*), name)(self);                                                                   \
    }
WRAP_WAKE(_ZN14QWaitCondition7wakeOneEv)
WRAP_WAKE(_ZN14QWaitCondition7wakeAllEv)

/* wait(QMutex*, ...): Qt unlocks the mutex, waits and locks it again. */
#define WRAP_MUTEX_WAIT(name, type)                                                                          \
    WRAPPER(_Bool, name, void* self, void* mutex, type time)                                                 \
    {                                                                                                        \
        mutex_unlocked(mutex);                                                                               \
        const _Bool woken = REAL(_Bool(*)(void*, void*, type), name)(self, mutex, time);                     \
        mutex_locked(mutex);                                                                                 \
        if (woken)                                                                                           \
            __tsan_acquire(self);                                                                            \
        return woken;                                                                                        \
    }
WRAP_MUTEX_WAIT(_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer, struct deadline)
WRAP_MUTEX_WAIT(_ZN14QWaitCondition4waitEP6QMutexm, unsigned long)

/* wait(QReadWriteLock*, ...): the same with the lock's acquire/release. */
#define WRAP_LOCK_WAIT(name, type)                                                                           \
    WRAPPER(_Bool, name, void* self, void* lock, type time)                                                  \
    {                                                                                                        \
        __tsan_release(lock);                                                                                \
        const _Bool woken = REAL(_Bool(*)(void*, void*, type), name)(self, lock, time);                      \
        __tsan_acquire(lock);                                                                                \
        if (woken)                                                                                           \
            __tsan_acquire(self);                                                                            \
        return woken;                                                                                        \
    }
WRAP_LOCK_WAIT(_ZN14QWaitCondition4waitEP14QReadWriteLock14QDeadlineTimer, struct deadline)
WRAP_LOCK_WAIT(_ZN14QWaitCondition4waitEP14QReadWriteLockm, unsigned long)

/* QSemaphore */

WRAPPER(void, _ZN10QSemaphore7releaseEi, void* self, int n)
{
    __tsan_release(self);
    REAL(void (*)(void*, int), _ZN10QSemaphore7releaseEi)(self, n);
}

WRAPPER(void, _ZN10QSemaphore7acquireEi, void* self, int n)
{
    REAL(void (*)(void*, int), _ZN10QSemaphore7acquireEi)(self, n);
    __tsan_acquire(self);
}

WRAPPER(_Bool, _ZN10QSemaphore10tryAcquireEi, void* self, int n)
{
    const _Bool acquired = REAL(_Bool(*)(void*, int), _ZN10QSemaphore10tryAcquireEi)(self, n);
    if (acquired)
        __tsan_acquire(self);
    return acquired;
}

WRAPPER(_Bool, _ZN10QSemaphore10tryAcquireEii, void* self, int n, int timeout)
{
    const _Bool acquired = REAL(_Bool(*)(void*, int, int), _ZN10QSemaphore10tryAcquireEii)(self, n, timeout);
    if (acquired)
        __tsan_acquire(self);
    return acquired;
}

/* QThread */

WRAPPER(void, _ZN7QThread5startENS_8PriorityE, void* self, int priority)
{
    tarvek_tsan_watch_thread(self);
    REAL(void (*)(void*, int), _ZN7QThread5startENS_8PriorityE)(self, priority);
}

WRAPPER(void, _ZN7QThread4quitEv, void* self)
{
    __tsan_release(tarvek_tsan_thread_quit(self));
    REAL(void (*)(void*), _ZN7QThread4quitEv)(self);
}

WRAPPER(void, _ZN7QThread4exitEi, void* self, int code)
{
    __tsan_release(tarvek_tsan_thread_quit(self));
    REAL(void (*)(void*, int), _ZN7QThread4exitEi)(self, code);
}

WRAPPER(_Bool, _ZN7QThread4waitE14QDeadlineTimer, void* self, struct deadline time)
{
    const _Bool finished
        = REAL(_Bool(*)(void*, struct deadline), _ZN7QThread4waitE14QDeadlineTimer)(self, time);
    if (finished)
        __tsan_acquire(self);
    return finished;
}

WRAPPER(_Bool, _ZN7QThread4waitEm, void* self, unsigned long time)
{
    const _Bool finished = REAL(_Bool(*)(void*, unsigned long), _ZN7QThread4waitEm)(self, time);
    if (finished)
        __tsan_acquire(self);
    return finished;
}

WRAPPER(_Bool, _ZNK7QThread10isFinishedEv, void* self)
{
    const _Bool finished = REAL(_Bool(*)(void*), _ZNK7QThread10isFinishedEv)(self);
    if (finished && !tarvek_tsan_is_current_thread(self)) {
        /* Returns once the finished() handlers have run. */
        REAL(_Bool(*)(void*, unsigned long), _ZN7QThread4waitEm)(self, (unsigned long)-1);
        __tsan_acquire(self);
    }
    return finished;
}

/* QThreadPool */

WRAPPER(void, _ZN11QThreadPool5startEP9QRunnablei, void* self, void* runnable, int priority)
{
    tarvek_tsan_pool_start(self, runnable);
    REAL(void (*)(void*, void*, int), _ZN11QThreadPool5startEP9QRunnablei)(self, runnable, priority);
}

WRAPPER(_Bool, _ZN11QThreadPool8tryStartEP9QRunnable, void* self, void* runnable)
{
    tarvek_tsan_pool_start(self, runnable);
    return REAL(_Bool(*)(void*, void*), _ZN11QThreadPool8tryStartEP9QRunnable)(self, runnable);
}

WRAPPER(_Bool, _ZN11QThreadPool11waitForDoneEi, void* self, int timeout)
{
    const _Bool done = REAL(_Bool(*)(void*, int), _ZN11QThreadPool11waitForDoneEi)(self, timeout);
    if (done)
        __tsan_acquire(self);
    return done;
}

/* The destructor waits for every task (a pool deleted through its virtual
 * destructor runs Qt's own and is not seen). */
#define WRAP_POOL_DESTRUCTOR(name)                                                                           \
    WRAPPER(void, name, void* self)                                                                          \
    {                                                                                                        \
        REAL(void (*)(void*), name)(self);                                                                   \
        __tsan_acquire(self);                                                                                \
    }
WRAP_POOL_DESTRUCTOR(_ZN11QThreadPoolD1Ev)
WRAP_POOL_DESTRUCTOR(_ZN11QThreadPoolD2Ev)

/* Blocking queued calls */

enum { kPage = 4096, kCallerPages = 4 };

static void* page_of(const void* address)
{
    return (void*)((uintptr_t)address & ~(uintptr_t)(kPage - 1));
}

/* Before a call that may block: the pages below the caller's frame, where
 * Qt's frames will keep the semaphore. */
static void blocking_call_made(const void* frame)
{
    char* page = page_of(frame);
    for (int i = 0; i < kCallerPages; ++i)
        __tsan_release(page - i * kPage);
}

/* After it: the same pages. */
static void blocking_call_returned(const void* frame)
{
    char* page = page_of(frame);
    for (int i = 0; i < kCallerPages; ++i)
        __tsan_acquire(page - i * kPage);
}

WRAPPER(_Bool, _ZN7QObject5eventEP6QEvent, void* self, void* event)
{
    void* semaphore = tarvek_tsan_blocking_semaphore(event);
    void* slot = tarvek_tsan_queued_slot(event);
    if (semaphore)
        __tsan_acquire(page_of(semaphore));
    if (slot)
        __tsan_acquire(slot);
    const _Bool handled = REAL(_Bool(*)(void*, void*), _ZN7QObject5eventEP6QEvent)(self, event);
    if (slot)
        __tsan_release(slot);
    if (semaphore)
        __tsan_release(page_of(semaphore));
    return handled;
}

WRAPPER(
    void, _ZN11QMetaObject8activateEP7QObjectPKS_iPPv, void* sender, const void* meta, int index, void** argv)
{
    blocking_call_made(__builtin_frame_address(0));
    REAL(void (*)(void*, const void*, int, void**), _ZN11QMetaObject8activateEP7QObjectPKS_iPPv)
    (sender, meta, index, argv);
    blocking_call_returned(__builtin_frame_address(0));
}

WRAPPER(void, _ZN11QMetaObject8activateEP7QObjectiPPv, void* sender, int index, void** argv)
{
    blocking_call_made(__builtin_frame_address(0));
    REAL(void (*)(void*, int, void**), _ZN11QMetaObject8activateEP7QObjectiPPv)(sender, index, argv);
    blocking_call_returned(__builtin_frame_address(0));
}

WRAPPER(void, _ZN11QMetaObject8activateEP7QObjectiiPPv, void* sender, int offset, int index, void** argv)
{
    blocking_call_made(__builtin_frame_address(0));
    REAL(void (*)(void*, int, int, void**), _ZN11QMetaObject8activateEP7QObjectiiPPv)
    (sender, offset, index, argv);
    blocking_call_returned(__builtin_frame_address(0));
}

WRAPPER(_Bool,
    _ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv,
    void* object, void* slot, int type, void* ret)
{
    tarvek_tsan_hold_slot(slot);
    __tsan_release(slot);
    blocking_call_made(__builtin_frame_address(0));
    const _Bool invoked = REAL(_Bool(*)(void*, void*, int, void*),
        _ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv)(
        object, slot, type, ret);
    blocking_call_returned(__builtin_frame_address(0));
    tarvek_tsan_drop_slot(slot);
    return invoked;
}

/* QGenericArgument and QGenericReturnArgument, passed by value. */
struct argument
{
    const void* data;
    const char* name;
};
typedef struct argument arg;

WRAPPER(_Bool,
    _ZN11QMetaObject12invokeMethodEP7QObjectPKcN2Qt14ConnectionTypeE22QGenericReturnArgument16QGenericArgumentS7_S7_S7_S7_S7_S7_S7_S7_S7_,
    void* object, const char* member, int type, arg ret, arg a0, arg a1, arg a2, arg a3, arg a4, arg a5,
    arg a6, arg a7, arg a8, arg a9)
{
    blocking_call_made(__builtin_frame_address(0));
    const _Bool invoked = REAL(
        _Bool(*)(void*, const char*, int, arg, arg, arg, arg, arg, arg, arg, arg, arg, arg, arg),
        _ZN11QMetaObject12invokeMethodEP7QObjectPKcN2Qt14ConnectionTypeE22QGenericReturnArgument16QGenericArgumentS7_S7_S7_S7_S7_S7_S7_S7_S7_)(
        object, member, type, ret, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9);
    blocking_call_returned(__builtin_frame_address(0));
    return invoked;
}

WRAPPER(_Bool,
    _ZNK11QMetaMethod6invokeEP7QObjectN2Qt14ConnectionTypeE22QGenericReturnArgument16QGenericArgumentS5_S5_S5_S5_S5_S5_S5_S5_S5_,
    const void* self, void* object, int type, arg ret, arg a0, arg a1, arg a2, arg a3, arg a4, arg a5, arg a6,
    arg a7, arg a8, arg a9)
{
    blocking_call_made(__builtin_frame_address(0));
    const _Bool invoked = REAL(
        _Bool(*)(const void*, void*, int, arg, arg, arg, arg, arg, arg, arg, arg, arg, arg, arg),
        _ZNK11QMetaMethod6invokeEP7QObjectN2Qt14ConnectionTypeE22QGenericReturnArgument16QGenericArgumentS5_S5_S5_S5_S5_S5_S5_S5_S5_)(
        self, object, type, ret, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9);
    blocking_call_returned(__builtin_frame_address(0));
    return invoked;
}

/* QtConcurrent */

/* QFutureInterfaceBase: the task and every QFuture of it share one private
 * object (the member after the vtable pointer), which is the sync address. */
static void* future_state(void* self)
{
    /* Read unseen by TSan: the pool thread reads it before the acquire that
     * orders it after the task's construction. */
    void* state;
    __asm__("movq %1, %0" : "=r"(state) : "m"(((void**)self)[1]));
    return state;
}

WRAPPER(void, _ZN20QFutureInterfaceBase13reportStartedEv, void* self)
{
    REAL(void (*)(void*), _ZN20QFutureInterfaceBase13reportStartedEv)(self);
    __tsan_release(future_state(self));
}

WRAPPER(_Bool, _ZNK20QFutureInterfaceBase10isCanceledEv, void* self)
{
    const _Bool canceled = REAL(_Bool(*)(void*), _ZNK20QFutureInterfaceBase10isCanceledEv)(self);
    __tsan_acquire(future_state(self));
    return canceled;
}

WRAPPER(void, _ZN20QFutureInterfaceBase14reportFinishedEv, void* self)
{
    __tsan_release(future_state(self));
    REAL(void (*)(void*), _ZN20QFutureInterfaceBase14reportFinishedEv)(self);
}

WRAPPER(void, _ZN20QFutureInterfaceBase15waitForFinishedEv, void* self)
{
    REAL(void (*)(void*), _ZN20QFutureInterfaceBase15waitForFinishedEv)(self);
    __tsan_acquire(future_state(self));
}

/* The typed results are freed by whichever QFuture or task of the same state
 * drops the last reference to them (derefT answers false), after the others
 * read them. */
WRAPPER(_Bool, _ZNK20QFutureInterfaceBase6derefTEv, void* self)
{
    void* state = future_state(self);
    __tsan_release((char*)state + 1);
    const _Bool referenced = REAL(_Bool(*)(void*), _ZNK20QFutureInterfaceBase6derefTEv)(self);
    if (!referenced)
        __tsan_acquire((char*)state + 1);
    return referenced;
}

WRAPPER(_Bool, _ZNK20QFutureInterfaceBase10isFinishedEv, void* self)
{
    const _Bool finished = REAL(_Bool(*)(void*), _ZNK20QFutureInterfaceBase10isFinishedEv)(self);
    if (finished)
        __tsan_acquire(future_state(self));
    return finished;
}
