// Small programs that show what the ThreadSanitizer build reports: each case
// either races (TSan must report it) or hands its data over through one of
// the primitives the build annotates (TSan must stay quiet). Run by
// tests/check-tsan-config.sh: tsan_probe CASE.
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

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Waits for a flag without ordering anything: the racy cases wait with it.
void Spin(const std::atomic<bool>& flag)
{
    while (!flag.load(std::memory_order_relaxed))
        QThread::usleep(100);
}

// Runs work on a QThread::create worker, waits for it without ordering and
// runs then on the main thread before joining the worker.
void RunUnordered(const std::function<void()>& work, const std::function<void()>& then)
{
    std::atomic<bool> done { false };
    std::unique_ptr<QThread> thread(QThread::create([&] {
        work();
        done.store(true, std::memory_order_relaxed);
    }));
    thread->start();
    Spin(done);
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
    std::atomic<bool> called { false };
public slots:
    void Set(int v)
    {
        value = v;
        called.store(true, std::memory_order_relaxed);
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
    std::atomic<bool> go { false };
    QThread thread;
    auto* reader = new Reader(value);
    reader->moveToThread(&thread);
    QObject::connect(
        &thread, &QThread::started, reader, [&] { Spin(go); }, Qt::DirectConnection);
    QObject::connect(&thread, &QThread::finished, reader, &QObject::deleteLater);
    thread.start();
    if (writeBeforeQuit)
        value = 7;
    thread.quit();
    if (!writeBeforeQuit)
        value = 7;
    go.store(true, std::memory_order_relaxed);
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
    std::atomic<bool> posted { false };
    std::unique_ptr<QThread> worker(QThread::create([&] {
        if (writeBeforePost)
            box.value = 7;
        QMetaObject::invokeMethod(
            &receiver, [&] { seen = box.value; }, Qt::QueuedConnection);
        if (!writeBeforePost)
            box.value = 7;
        posted.store(true, std::memory_order_relaxed);
    }));
    worker->start();
    Spin(posted);
    QCoreApplication::sendPostedEvents(&receiver, QEvent::MetaCall);
    worker->wait();
    std::printf("%d\n", seen);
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
            Spin(receiver.called);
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
    { "create-finished",
        [] {
            int result = 0;
            std::unique_ptr<QThread> thread(QThread::create([&] { result = 42; }));
            thread->start();
            while (!thread->isFinished())
                QThread::usleep(100);
            std::printf("%d\n", result);
            thread->wait();
        } },
    // Data written by a worker before it queues a call, read by the call.
    { "queued-post",
        [] {
            Box box;
            int seen = 0;
            Receiver receiver;
            std::unique_ptr<QThread> worker(QThread::create([&] {
                box.value = 7;
                QMetaObject::invokeMethod(
                    &receiver,
                    [&] {
                        seen = box.value;
                        qApp->quit();
                    },
                    Qt::QueuedConnection);
            }));
            worker->start();
            qApp->exec();
            worker->wait();
            std::printf("%d\n", seen);
        } },
    { "sendposted-race", [] { PostThenSend(false); } },
    { "sendposted-post", [] { PostThenSend(true); } },
    // A slot run on the main thread, its result read by the calling worker.
    { "queued-race", [] { std::printf("%d\n", CallFromWorker(Qt::QueuedConnection, false)); } },
    { "blocking-invoke", [] { std::printf("%d\n", CallFromWorker(Qt::BlockingQueuedConnection, false)); } },
    { "blocking-signal", [] { std::printf("%d\n", CallFromWorker(Qt::BlockingQueuedConnection, true)); } },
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
