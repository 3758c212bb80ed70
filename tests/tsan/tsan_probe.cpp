// Small programs that show what the ThreadSanitizer build reports: each case
// either races (TSan must report it) or hands its data over through one of
// the primitives the build annotates (TSan must stay quiet), and each quiet
// case has a racy twin that differs only in the order the primitive gives.
// Threads that wait for each other without ordering spin on a Flag, which
// lies apart from the data they race on (an atomic in the same eight bytes
// takes the places where TSan remembers the racy access, which it then
// misses). Run by tests/check-tsan-config.sh: tsan_probe CASE.
#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QRunnable>
#include <QSemaphore>
#include <QString>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QWaitCondition>
#include <QtConcurrent>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// A flag set and waited for without ordering anything, on a cache line of
// its own.
class alignas(64) Flag
{
public:
    void Set() { m_set.store(true, std::memory_order_relaxed); }
    bool IsSet() const { return m_set.load(std::memory_order_relaxed); }
    void Wait() const
    {
        while (!IsSet())
            QThread::usleep(100);
    }

private:
    std::atomic<bool> m_set { false };
};

// Runs work on a QThread::create worker, waits for it without ordering and
// runs then on the main thread before joining the worker.
void RunUnordered(const std::function<void()>& work, const std::function<void()>& then)
{
    Flag done;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        work();
        done.Set();
    }));
    thread->start();
    done.Wait();
    then();
    thread->wait();
}

// Reads every byte with plain loads.
int Sum(const char* buffer, int size)
{
    int sum = 0;
    for (int i = 0; i < size; ++i)
        sum += buffer[i];
    return sum;
}

struct Box
{
    int value = 0;
};

class Receiver : public QObject
{
    Q_OBJECT
public:
    int value = 0;
    QString text;
    Flag called;
public slots:
    void Set(int v)
    {
        value = v;
        called.Set();
    }
    // By value, as a slot called by name often takes its string: the copy is
    // made in our code, which TSan checks.
    void Take(QString t) // NOLINT(performance-unnecessary-value-param)
    {
        text = std::move(t);
        called.Set();
    }
signals:
    void Ask(int v);
};

// Reads a value when it is destroyed.
class Reader : public QObject
{
public:
    explicit Reader(const int& value)
        : m_value(value)
    { }
    ~Reader() override { std::printf("%d\n", m_value); }

private:
    const int& m_value;
};

// A thread whose event loop is told to quit while the thread is still busy
// (no wake-up orders anything), and whose object is deleted when it ends;
// value is written before or after the quit.
void QuitBusyThread(bool writeBeforeQuit)
{
    int value = 0;
    Flag go;
    QThread thread;
    auto* reader = new Reader(value);
    reader->moveToThread(&thread);
    QObject::connect(
        &thread, &QThread::started, reader, [&] { go.Wait(); }, Qt::DirectConnection);
    QObject::connect(&thread, &QThread::finished, reader, &QObject::deleteLater);
    thread.start();
    if (writeBeforeQuit)
        value = 7;
    thread.quit();
    if (!writeBeforeQuit)
        value = 7;
    go.Set();
    thread.wait();
}

// A worker queues a functor to the main thread, which runs it from
// sendPostedEvents once the worker says it has posted (no wake-up of the
// event loop orders anything); the value the functor reads is written before
// or after the post.
void PostThenSend(bool writeBeforePost)
{
    Box box;
    int seen = 0;
    Receiver receiver;
    Flag posted;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        if (writeBeforePost)
            box.value = 7;
        QMetaObject::invokeMethod(
            &receiver, [&] { seen = box.value; }, Qt::QueuedConnection);
        if (!writeBeforePost)
            box.value = 7;
        posted.Set();
    }));
    worker->start();
    posted.Wait();
    QCoreApplication::sendPostedEvents(&receiver, QEvent::MetaCall);
    worker->wait();
    std::printf("%d\n", seen);
}

// The same with the main thread's event loop running the functor, which
// reads once the worker has written; the worker then waits until it has (a
// later wake-up of the loop, as when the worker ends, would order the write
// before the read).
void PostToLoop(bool writeBeforePost)
{
    Box box;
    int seen = 0;
    Receiver receiver;
    Flag written;
    Flag read;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        if (writeBeforePost)
            box.value = 7;
        QMetaObject::invokeMethod(
            &receiver,
            [&] {
                written.Wait();
                seen = box.value;
                read.Set();
                qApp->quit();
            },
            Qt::QueuedConnection);
        if (!writeBeforePost)
            box.value = 7;
        written.Set();
        read.Wait();
    }));
    worker->start();
    qApp->exec();
    worker->wait();
    std::printf("%d\n", seen);
}

// A worker passes a string by name in a blocking queued call, which the main
// thread runs from sendPostedEvents (no wake-up of its event loop orders
// anything). The string is written by the worker before the call, or by a
// third thread that the worker waits for without ordering.
void PassByName(bool writtenByCaller)
{
    Receiver receiver;
    QString text;
    Flag written;
    std::unique_ptr<QThread> writer(QThread::create([&] {
        if (!writtenByCaller)
            text = QString::number(7);
        written.Set();
    }));
    std::unique_ptr<QThread> caller(QThread::create([&] {
        if (writtenByCaller)
            text = QString::number(7);
        else
            written.Wait();
        QMetaObject::invokeMethod(&receiver, "Take", Qt::BlockingQueuedConnection, Q_ARG(QString, text));
    }));
    writer->start();
    caller->start();
    while (!receiver.called.IsSet()) {
        QCoreApplication::sendPostedEvents(&receiver, QEvent::MetaCall);
        QThread::usleep(100);
    }
    caller->wait();
    writer->wait();
    std::printf("%d\n", int(receiver.text.size()));
}

// A sender on a worker, its signal connected to a functor queued to the main
// thread, which runs it from sendPostedEvents. The worker then deletes the
// sender, which drops the last reference to the functor there: the object the
// functor holds is deleted on the worker. The main thread writes to that
// object inside the functor, or also after it.
void OrphanFunctor(bool writeAfterCall)
{
    Receiver receiver;
    auto shared = std::make_shared<Box>();
    Box* const box = shared.get();
    Flag emitted;
    Flag called;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        auto* sender = new Receiver;
        QObject::connect(
            sender, &Receiver::Ask, &receiver, [held = std::move(shared)](int v) { held->value = v; },
            Qt::QueuedConnection);
        emit sender->Ask(7);
        emitted.Set();
        called.Wait();
        delete sender;
    }));
    worker->start();
    emitted.Wait();
    QCoreApplication::sendPostedEvents(&receiver, QEvent::MetaCall);
    if (writeAfterCall)
        box->value = 8;
    called.Set();
    worker->wait();
}

// A worker calls into the main thread's event loop; the main thread quits
// when the worker is done.
int CallFromWorker(Qt::ConnectionType type, bool bySignal)
{
    Receiver receiver;
    int seen = 0;
    QObject::connect(&receiver, &Receiver::Ask, &receiver, &Receiver::Set, type);
    std::unique_ptr<QThread> worker(QThread::create([&] {
        if (bySignal)
            emit receiver.Ask(7);
        else
            QMetaObject::invokeMethod(&receiver, "Set", type, Q_ARG(int, 7));
        if (type != Qt::BlockingQueuedConnection)
            receiver.called.Wait();
        seen = receiver.value;
    }));
    QObject::connect(worker.get(), &QThread::finished, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    worker->start();
    qApp->exec();
    worker->wait();
    return seen;
}

const std::map<QString, std::function<void()>> kCases = {
    // A string assigned by the worker while the main thread reads it.
    { "qstring-race",
        [] {
            QString text = QString::number(1);
            RunUnordered([&] { text = QString::number(2); }, [&] { std::printf("%d\n", int(text.size())); });
        } },
    { "qstring-mutex",
        [] {
            QString text = QString::number(1);
            QMutex mutex;
            std::unique_ptr<QThread> thread(QThread::create([&] {
                QMutexLocker lock(&mutex);
                text = QString::number(2);
            }));
            thread->start();
            {
                QMutexLocker lock(&mutex);
                std::printf("%d\n", int(text.size()));
            }
            thread->wait();
        } },
    // A buffer written with memcpy, read by the other thread.
    { "memcpy-race",
        [] {
            char buffer[64] = {};
            RunUnordered([&] { std::memcpy(buffer, "written by the worker", 22); },
                [&] { std::printf("%d\n", Sum(buffer, sizeof buffer)); });
        } },
    { "memcpy-semaphore",
        [] {
            char buffer[64] = {};
            QSemaphore ready;
            std::unique_ptr<QThread> thread(QThread::create([&] {
                std::memcpy(buffer, "written by the worker", 22);
                ready.release();
            }));
            thread->start();
            ready.acquire();
            std::printf("%d\n", Sum(buffer, sizeof buffer));
            thread->wait();
        } },
    // An object read by the worker, deleted by the main thread.
    { "delete-race",
        [] {
            Box* box = new Box;
            RunUnordered([&] { std::printf("%d\n", box->value); }, [&] { delete box; });
        } },
    { "delete-waitcondition",
        [] {
            Box* box = new Box;
            QMutex mutex;
            QWaitCondition doneReading;
            bool done = false;
            std::unique_ptr<QThread> thread(QThread::create([&] {
                std::printf("%d\n", box->value);
                QMutexLocker lock(&mutex);
                done = true;
                doneReading.wakeAll();
            }));
            thread->start();
            {
                QMutexLocker lock(&mutex);
                while (!done)
                    doneReading.wait(&mutex);
            }
            delete box;
            thread->wait();
        } },
    // A QThread::create worker's result, read before and after wait().
    { "create-race",
        [] {
            int result = 0;
            RunUnordered([&] { result = 42; }, [&] { std::printf("%d\n", result); });
        } },
    { "create-wait",
        [] {
            int result = 0;
            std::unique_ptr<QThread> thread(QThread::create([&] { result = 42; }));
            thread->start();
            thread->wait();
            std::printf("%d\n", result);
        } },
    // The same read once isFinished() answers true (also what a handler of
    // finished() connected before start() wrote, which runs while
    // isFinished() is true already), or while it answers false.
    { "create-finished",
        [] {
            int result = 0;
            int handled = 0;
            std::unique_ptr<QThread> thread(QThread::create([&] { result = 42; }));
            QObject::connect(
                thread.get(), &QThread::finished, thread.get(), [&] { handled = 1; }, Qt::DirectConnection);
            thread->start();
            while (!thread->isFinished())
                QThread::usleep(100);
            std::printf("%d %d\n", result, handled);
            thread->wait();
        } },
    { "create-running",
        [] {
            int result = 0;
            Flag written;
            Flag go;
            std::unique_ptr<QThread> thread(QThread::create([&] {
                result = 42;
                written.Set();
                go.Wait();
            }));
            thread->start();
            written.Wait();
            const bool finished = thread->isFinished();
            std::printf("%d %d\n", int(finished), result);
            go.Set();
            thread->wait();
        } },
    // Data written by a worker before or after it queues a call, read by the
    // call.
    { "queued-post", [] { PostToLoop(true); } },
    { "queued-post-race", [] { PostToLoop(false); } },
    { "sendposted-race", [] { PostThenSend(false); } },
    { "sendposted-post", [] { PostThenSend(true); } },
    // A slot run on the main thread, its result read by the calling worker
    // after a blocking call or after a queued one.
    { "queued-race", [] { std::printf("%d\n", CallFromWorker(Qt::QueuedConnection, false)); } },
    { "queued-signal-race", [] { std::printf("%d\n", CallFromWorker(Qt::QueuedConnection, true)); } },
    { "blocking-invoke", [] { std::printf("%d\n", CallFromWorker(Qt::BlockingQueuedConnection, false)); } },
    { "blocking-signal", [] { std::printf("%d\n", CallFromWorker(Qt::BlockingQueuedConnection, true)); } },
    // An argument of a blocking call by name, read by the slot.
    { "blocking-argument", [] { PassByName(true); } },
    { "blocking-argument-race", [] { PassByName(false); } },
    // The object a connected functor holds, deleted with it on the sender's
    // thread.
    { "orphan-functor", [] { OrphanFunctor(false); } },
    { "orphan-functor-race", [] { OrphanFunctor(true); } },
    // An object deleted on its thread when the thread ends.
    { "quit-race", [] { QuitBusyThread(false); } },
    { "quit-deletelater", [] { QuitBusyThread(true); } },
    // A function run on a thread pool's thread, its input and result handed
    // over by the pool.
    { "pool-wait",
        [] {
            int input = 0;
            int result = 0;
            QThreadPool pool;
            pool.start(QRunnable::create([] {}));
            pool.waitForDone();
            input = 21;
            pool.start(QRunnable::create([&] { result = 2 * input; }));
            pool.waitForDone();
            std::printf("%d\n", result);
        } },
    { "pool-destroyed",
        [] {
            int result = 0;
            {
                QThreadPool pool;
                pool.start(QRunnable::create([] {}));
                pool.waitForDone();
                pool.start(QRunnable::create([&] { result = 42; }));
            }
            std::printf("%d\n", result);
        } },
    { "pool-race",
        [] {
            int result = 0;
            Flag done;
            QThreadPool pool;
            pool.start(QRunnable::create([&] {
                result = 42;
                done.Set();
            }));
            done.Wait();
            std::printf("%d\n", result);
            pool.waitForDone();
        } },
    // The same through QtConcurrent::run and its future.
    { "concurrent-wait",
        [] {
            int input = 21;
            int side = 0;
            QFuture<int> future = QtConcurrent::run([&] {
                side = 1;
                return 2 * input;
            });
            future.waitForFinished();
            std::printf("%d %d\n", future.result(), side);
        } },
    { "concurrent-race",
        [] {
            int side = 0;
            Flag done;
            QFuture<void> future = QtConcurrent::run([&] {
                side = 1;
                done.Set();
            });
            done.Wait();
            std::printf("%d\n", side);
            future.waitForFinished();
        } },
    // Two locks taken in opposite orders (never at the same time).
    { "lock-order-std",
        [] {
            std::mutex a, b;
            std::thread([&] {
                std::lock_guard<std::mutex> la(a);
                std::lock_guard<std::mutex> lb(b);
            }).join();
            std::thread([&] {
                std::lock_guard<std::mutex> lb(b);
                std::lock_guard<std::mutex> la(a);
            }).join();
        } },
    { "lock-order-qmutex",
        [] {
            QMutex a, b;
            std::unique_ptr<QThread> first(QThread::create([&] {
                QMutexLocker la(&a);
                QMutexLocker lb(&b);
            }));
            first->start();
            first->wait();
            std::unique_ptr<QThread> second(QThread::create([&] {
                QMutexLocker lb(&b);
                QMutexLocker la(&a);
            }));
            second->start();
            second->wait();
        } },
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto found = kCases.find(name);
    if (found == kCases.end()) {
        std::fprintf(stderr, "usage: tsan_probe CASE; cases:");
        for (const auto& [caseName, run] : kCases)
            std::fprintf(stderr, " %s", qPrintable(caseName));
        std::fprintf(stderr, "\n");
        return 2;
    }
    found->second();
    return 0;
}

#include "tsan_probe.moc"
