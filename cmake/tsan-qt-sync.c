/* Linked into every target of a ThreadSanitizer build (TARVEK_SANITIZE=thread).
 *
 * QMutex and QReadWriteLock lock and unlock inside libQt5Core (QMutexLocker
 * calls the out-of-line QMutex::lock/unlock; their futex paths are plain
 * atomics there), which is not instrumented: TSan sees no happens-before
 * between two critical sections and reports the data a mutex protects as
 * raced. These definitions take the place of Qt's for every call made from
 * our (statically linked) code, call Qt's own through dlsym and tell TSan
 * about the acquire after each lock and the release before each unlock. They
 * add only the ordering the lock really gives: data written without holding
 * the lock is still reported. A read lock is annotated like a write lock, so
 * two readers are ordered too; data must not be written under a read lock.
 *
 * QtConcurrent::run hands its task to a pool thread through the queue of
 * QThreadPool, inside Qt as well: the task is published when it is started
 * and seen when the pool thread asks whether it was cancelled; its end is
 * published when it reports finished and seen when a waiter returns.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

void __tsan_acquire(void* addr);
void __tsan_release(void* addr);

static void* real_function(void** slot, const char* name)
{
    void* fn = __atomic_load_n(slot, __ATOMIC_ACQUIRE);
    if (!fn) {
        fn = dlsym(RTLD_NEXT, name);
        if (!fn) {
            fprintf(stderr, "tsan-qt-sync: %s not found in libQt5Core\n", name);
            abort();
        }
        __atomic_store_n(slot, fn, __ATOMIC_RELEASE);
    }
    return fn;
}

#define REAL(type, name) ((type)real_function(&real_##name, #name))

/* A lock: call Qt's, then acquire. */
#define WRAP_LOCK(name)                                                                                      \
    static void* real_##name;                                                                                \
    void wrap_##name(void* self) __asm__(#name);                                                             \
    void wrap_##name(void* self)                                                                             \
    {                                                                                                        \
        REAL(void (*)(void*), name)(self);                                                                   \
        __tsan_acquire(self);                                                                                \
    }

/* A try-lock: acquire only when it locked. */
#define WRAP_TRY_LOCK(name)                                                                                  \
    static void* real_##name;                                                                                \
    _Bool wrap_##name(void* self) __asm__(#name);                                                            \
    _Bool wrap_##name(void* self)                                                                            \
    {                                                                                                        \
        const _Bool locked = REAL(_Bool(*)(void*), name)(self);                                              \
        if (locked)                                                                                          \
            __tsan_acquire(self);                                                                            \
        return locked;                                                                                       \
    }

#define WRAP_TIMED_LOCK(name)                                                                                \
    static void* real_##name;                                                                                \
    _Bool wrap_##name(void* self, int timeout) __asm__(#name);                                               \
    _Bool wrap_##name(void* self, int timeout)                                                               \
    {                                                                                                        \
        const _Bool locked = REAL(_Bool(*)(void*, int), name)(self, timeout);                                \
        if (locked)                                                                                          \
            __tsan_acquire(self);                                                                            \
        return locked;                                                                                       \
    }

/* An unlock: release, then call Qt's. */
#define WRAP_UNLOCK(name)                                                                                    \
    static void* real_##name;                                                                                \
    void wrap_##name(void* self) __asm__(#name);                                                             \
    void wrap_##name(void* self)                                                                             \
    {                                                                                                        \
        __tsan_release(self);                                                                                \
        REAL(void (*)(void*), name)(self);                                                                   \
    }

/* QMutex (and QRecursiveMutex, which uses QMutex's functions) */
WRAP_LOCK(_ZN6QMutex4lockEv)
WRAP_TIMED_LOCK(_ZN6QMutex7tryLockEi)
WRAP_UNLOCK(_ZN6QMutex6unlockEv)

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

/* QFutureInterfaceBase: the task and every QFuture of it share one private
 * object (the member after the vtable pointer), which is the sync address. */
static void* future_state(void* self)
{
    return ((void**)self)[1];
}

static void* real__ZN20QFutureInterfaceBase13reportStartedEv;
void future_report_started(void* self) __asm__("_ZN20QFutureInterfaceBase13reportStartedEv");
void future_report_started(void* self)
{
    REAL(void (*)(void*), _ZN20QFutureInterfaceBase13reportStartedEv)(self);
    __tsan_release(future_state(self));
}

static void* real__ZNK20QFutureInterfaceBase10isCanceledEv;
_Bool future_is_canceled(void* self) __asm__("_ZNK20QFutureInterfaceBase10isCanceledEv");
_Bool future_is_canceled(void* self)
{
    const _Bool canceled = REAL(_Bool(*)(void*), _ZNK20QFutureInterfaceBase10isCanceledEv)(self);
    __tsan_acquire(future_state(self));
    return canceled;
}

static void* real__ZN20QFutureInterfaceBase14reportFinishedEv;
void future_report_finished(void* self) __asm__("_ZN20QFutureInterfaceBase14reportFinishedEv");
void future_report_finished(void* self)
{
    __tsan_release(future_state(self));
    REAL(void (*)(void*), _ZN20QFutureInterfaceBase14reportFinishedEv)(self);
}

static void* real__ZN20QFutureInterfaceBase15waitForFinishedEv;
void future_wait_for_finished(void* self) __asm__("_ZN20QFutureInterfaceBase15waitForFinishedEv");
void future_wait_for_finished(void* self)
{
    REAL(void (*)(void*), _ZN20QFutureInterfaceBase15waitForFinishedEv)(self);
    __tsan_acquire(future_state(self));
}

static void* real__ZNK20QFutureInterfaceBase10isFinishedEv;
_Bool future_is_finished(void* self) __asm__("_ZNK20QFutureInterfaceBase10isFinishedEv");
_Bool future_is_finished(void* self)
{
    const _Bool finished = REAL(_Bool(*)(void*), _ZNK20QFutureInterfaceBase10isFinishedEv)(self);
    if (finished)
        __tsan_acquire(future_state(self));
    return finished;
}
