// Crash reporting: release name, user id, consent, upload gating and
// batching, the breadcrumb ring and the crash record that a fatal signal leaves.
#include "common/ZynCrashHandler.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <ctime>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TARVEK_UNDER_TSAN 1
#endif
#endif

Q_DECLARE_METATYPE(ZynCrashHandler::UploadResult)

namespace {
const QString kEndpoint = QStringLiteral("https://0123456789abcdef0123456789abcdef@crash.example.org/42");

class CountingUploader : public ZynCrashHandler::Uploader
{
public:
    explicit CountingUploader(int* calls)
        : m_calls(calls)
    { }
    ZynCrashHandler::UploadResult send(const QString&, const QByteArray&, int) override
    {
        ++*m_calls;
        return ZynCrashHandler::UploadResult::Accepted;
    }

private:
    int* m_calls;
};

// Answers each record with the next scripted result after `delayMs`, and
// notes which record came and how much time it was given.
class ScriptedUploader : public ZynCrashHandler::Uploader
{
public:
    struct Call
    {
        QByteArray record;
        int timeoutMs;
    };
    ScriptedUploader(QList<ZynCrashHandler::UploadResult> results, QList<Call>* calls, int delayMs = 0)
        : m_results(std::move(results))
        , m_calls(calls)
        , m_delayMs(delayMs)
    { }
    ZynCrashHandler::UploadResult send(const QString&, const QByteArray& record, int timeoutMs) override
    {
        m_calls->append({ record, timeoutMs });
        QThread::msleep(ulong(m_delayMs));
        return m_results.isEmpty() ? ZynCrashHandler::UploadResult::Accepted : m_results.takeFirst();
    }

private:
    QList<ZynCrashHandler::UploadResult> m_results;
    QList<Call>* m_calls;
    int m_delayMs;
};

// Runs `body` in a forked child that must die of a signal; the wait status.
int runCrashingChild(const std::function<void()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(20);
        const rlimit noCore = { 0, 0 }; // no core file in the build folder
        setrlimit(RLIMIT_CORE, &noCore);
        body();
        _exit(0); // not reached: the handler re-raises with the default action
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return status;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Used by the record hook of the two-thread crash: tells the second thread
// that the first is writing the record, then keeps it writing a while.
int g_hookPipe[2] = { -1, -1 };
void slowRecordHook()
{
    const char byte = 'x';
    if (::write(g_hookPipe[1], &byte, 1) != 1)
        return;
    timespec pause { 0, 400 * 1000 * 1000 };
    ::nanosleep(&pause, nullptr);
}
} // namespace

class TestCrashHandler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void releaseName();
    void endpoints_data();
    void endpoints();
    void userIdIsMadeOnceAndReused();
    void consentTransitions();
    void uploadNeedsEndpointAndConsent();
    void uploadBatch_data();
    void uploadBatch();
    void uploadBatchHasOneTimeLimit();
    void onlyRegularRecordsAreSent();
    void fatalSignalLeavesRecord();
    void crashWhileRevokedIsNeverSent();
    void secondCrashingThreadWaitsForRecord();
    void concurrentBreadcrumbs();

private:
    QString database() const { return m_folder.path() + "/Sentry"; }
    void addPendingRecord(const QByteArray& name);
    QTemporaryDir m_folder;
};

void TestCrashHandler::initTestCase()
{
    ZynMachineKey::setKeyForTesting("crash-test-key");
    QVERIFY(m_folder.isValid());
}

void TestCrashHandler::init()
{
    ZynUISettings::resetInstanceForTesting();
    QFile::remove(ZynUISettings::GetInstance()->getAppDataLocalDir() + "/settings.xml");
    ZynUISettings::resetInstanceForTesting();
    QDir(database()).removeRecursively();
}

void TestCrashHandler::cleanup()
{
    // The uploaders of the tests note into their locals: gone before the flush.
    ZynCrashHandler::setUploader(nullptr);
    ZynCrashHandler::shutdown();
    ZynCrashHandler::setUploadTimeLimitForTesting(0);
    ZynCrashHandler::setRecordHookForTesting(nullptr);
    ZynCrashHandler::setBreadcrumbSinkForTesting({});
}

void TestCrashHandler::addPendingRecord(const QByteArray& name)
{
    QVERIFY(QDir().mkpath(database()));
    QFile record(database() + "/" + name);
    QVERIFY(record.open(QIODevice::WriteOnly));
    record.write("Tarvek 3D crash record\n" + name);
}

void TestCrashHandler::releaseName()
{
    QCOMPARE(ZynCrashHandler::releaseName("1.26.1", "8137"), std::string("tarvek-3d@1.26.1+8137"));
    QCOMPARE(ZynCrashHandler::releaseName("1.26.1", ""), std::string("tarvek-3d@1.26.1"));
}

void TestCrashHandler::endpoints_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<bool>("usable");
    QTest::newRow("https") << kEndpoint << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("plain http") << QString(kEndpoint).replace("https", "http") << false;
    QTest::newRow("short key") << "https://0123@crash.example.org/42" << false;
    QTest::newRow("no project") << "https://0123456789abcdef0123456789abcdef@crash.example.org/" << false;
}

void TestCrashHandler::endpoints()
{
    QFETCH(QString, endpoint);
    QFETCH(bool, usable);
    QCOMPARE(ZynCrashHandler::isUsableEndpoint(endpoint), usable);
}

// First start makes and saves a user id; the next start reuses it.
void TestCrashHandler::userIdIsMadeOnceAndReused()
{
    QVERIFY(ZynUISettings::GetInstance()->getUserId().isEmpty());
    ZynCrashHandler::initialize(database().toStdString());
    const QByteArray id = ZynCrashHandler::currentUserId();
    QVERIFY(!id.isEmpty());
    QCOMPARE(ZynUISettings::GetInstance()->getUserId(), id);
    ZynCrashHandler::shutdown();

    ZynUISettings::resetInstanceForTesting(); // reads the saved settings file
    ZynCrashHandler::initialize(database().toStdString());
    QCOMPARE(ZynCrashHandler::currentUserId(), id);
}

void TestCrashHandler::consentTransitions()
{
    QVERIFY(ZynCrashHandler::reportingEnabled()); // not started
    ZynCrashHandler::initialize(database().toStdString());
    const QByteArray first = ZynCrashHandler::currentUserId();
    QCOMPARE(ZynCrashHandler::consent(), ZynCrashHandler::Consent::Unset);
    QVERIFY(ZynCrashHandler::reportingEnabled());

    // Already counted as enabled: no new id, consent stays unset.
    ZynCrashHandler::setReportingEnabled(true);
    QCOMPARE(ZynCrashHandler::currentUserId(), first);
    QCOMPARE(ZynCrashHandler::consent(), ZynCrashHandler::Consent::Unset);

    ZynCrashHandler::setReportingEnabled(false);
    QCOMPARE(ZynCrashHandler::consent(), ZynCrashHandler::Consent::Revoked);
    QVERIFY(!ZynCrashHandler::reportingEnabled());
    QCOMPARE(ZynCrashHandler::currentUserId(), first);

    ZynCrashHandler::setReportingEnabled(true);
    QCOMPARE(ZynCrashHandler::consent(), ZynCrashHandler::Consent::Given);
    const QByteArray second = ZynCrashHandler::currentUserId();
    QVERIFY(second != first);
    QCOMPARE(ZynUISettings::GetInstance()->getUserId(), second);

    // The consent lives in the database folder.
    ZynCrashHandler::setReportingEnabled(false);
    ZynCrashHandler::shutdown();
    ZynCrashHandler::initialize(database().toStdString());
    QCOMPARE(ZynCrashHandler::consent(), ZynCrashHandler::Consent::Revoked);
}

// Records left by a crash go out only with an endpoint and without revoked consent.
void TestCrashHandler::uploadNeedsEndpointAndConsent()
{
    int calls = 0;
    ZynCrashHandler::setUploader(std::make_unique<CountingUploader>(&calls));
    addPendingRecord("crash-1-1.crash");

    ZynCrashHandler::initialize(database().toStdString()); // no endpoint
    ZynCrashHandler::shutdown();
    QCOMPARE(calls, 0);

    ZynUISettings::GetInstance()->SetCrashReportEndpoint(QString(kEndpoint).replace("https", "http"));
    ZynCrashHandler::initialize(database().toStdString());
    ZynCrashHandler::setReportingEnabled(false);
    ZynCrashHandler::shutdown();
    QCOMPARE(calls, 0);

    ZynUISettings::GetInstance()->SetCrashReportEndpoint(kEndpoint);
    ZynCrashHandler::initialize(database().toStdString()); // consent revoked
    ZynCrashHandler::shutdown();
    QCOMPARE(calls, 0);
    QCOMPARE(ZynCrashHandler::pendingRecords().size(), 1);

    ZynCrashHandler::initialize(database().toStdString());
    ZynCrashHandler::setReportingEnabled(true);
    ZynCrashHandler::shutdown(); // flushes
    QCOMPARE(calls, 1);
    QVERIFY(ZynCrashHandler::pendingRecords().isEmpty());
}

// Each pending record is answered in turn: accepted and refused ones go,
// the first that finds the service unavailable ends the batch and stays with
// the rest.
void TestCrashHandler::uploadBatch_data()
{
    using R = ZynCrashHandler::UploadResult;
    QTest::addColumn<QList<R>>("results");
    QTest::addColumn<int>("calls");
    QTest::addColumn<QStringList>("kept");
    const QStringList all { "crash-1-1.crash", "crash-2-1.crash", "crash-3-1.crash" };
    QTest::newRow("all accepted") << QList<R> { R::Accepted, R::Accepted, R::Accepted } << 3 << QStringList();
    QTest::newRow("refused ones are dropped")
        << QList<R> { R::Rejected, R::Accepted, R::Rejected } << 3 << QStringList();
    QTest::newRow("unavailable at once") << QList<R> { R::Unavailable } << 1 << all;
    QTest::newRow("unavailable after one")
        << QList<R> { R::Rejected, R::Unavailable } << 2 << QStringList(all.mid(1));
}

void TestCrashHandler::uploadBatch()
{
    QFETCH(QList<ZynCrashHandler::UploadResult>, results);
    QFETCH(int, calls);
    QFETCH(QStringList, kept);
    for (const char* name : { "crash-1-1.crash", "crash-2-1.crash", "crash-3-1.crash" })
        addPendingRecord(name);
    QList<ScriptedUploader::Call> sent;
    ZynCrashHandler::setUploader(std::make_unique<ScriptedUploader>(results, &sent));
    ZynUISettings::GetInstance()->SetCrashReportEndpoint(kEndpoint);

    ZynCrashHandler::initialize(database().toStdString()); // uploads what an earlier run left
    QCOMPARE(sent.size(), calls);
    for (int i = 0; i < sent.size(); ++i) {
        QVERIFY(sent.at(i).record.endsWith(QByteArray("crash-") + QByteArray::number(i + 1) + "-1.crash"));
        QVERIFY(sent.at(i).timeoutMs > 0 && sent.at(i).timeoutMs <= ZynCrashHandler::UploadTimeLimitMs);
    }
    QStringList left;
    for (const QString& path : ZynCrashHandler::pendingRecords())
        left << QFileInfo(path).fileName();
    QCOMPARE(left, kept);
}

// A slow service gets the rest of one time limit per batch, not a timeout per record.
void TestCrashHandler::uploadBatchHasOneTimeLimit()
{
    for (int i = 1; i <= 8; ++i)
        addPendingRecord(QByteArray("crash-") + QByteArray::number(i) + "-1.crash");
    QList<ScriptedUploader::Call> sent;
    ZynCrashHandler::setUploader(
        std::make_unique<ScriptedUploader>(QList<ZynCrashHandler::UploadResult>(), &sent, /*delayMs*/ 150));
    ZynCrashHandler::setUploadTimeLimitForTesting(400);
    ZynUISettings::GetInstance()->SetCrashReportEndpoint(kEndpoint);

    ZynCrashHandler::initialize(database().toStdString());
    QVERIFY2(sent.size() >= 1 && sent.size() <= 3, qPrintable(QString::number(sent.size())));
    QVERIFY(sent.first().timeoutMs <= 400);
    for (int i = 1; i < sent.size(); ++i)
        QVERIFY(sent.at(i).timeoutMs <= 400 - 150 * i);
    QCOMPARE(ZynCrashHandler::pendingRecords().size(), 8 - sent.size());
}

// A record that links elsewhere would send its target (any file of the
// user); a pipe would block the start; a huge file is no record of ours.
void TestCrashHandler::onlyRegularRecordsAreSent()
{
    QTemporaryDir outside;
    const QString secret = outside.filePath("secret.txt");
    {
        QFile file(secret);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("private key material");
    }
    QVERIFY(QDir().mkpath(database()));
    QVERIFY(QFile::link(secret, database() + "/crash-1-1.crash"));
    {
        QFile huge(database() + "/crash-2-1.crash");
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(ZynCrashHandler::MaxRecordBytes + 1));
    }
    QCOMPARE(::mkfifo(QFile::encodeName(database() + "/crash-3-1.crash").constData(), 0600), 0);
    addPendingRecord("crash-4-1.crash");
    QList<ScriptedUploader::Call> sent;
    ZynCrashHandler::setUploader(
        std::make_unique<ScriptedUploader>(QList<ZynCrashHandler::UploadResult>(), &sent));
    ZynUISettings::GetInstance()->SetCrashReportEndpoint(kEndpoint);

    ZynCrashHandler::initialize(database().toStdString());
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent.first().record.endsWith("crash-4-1.crash"));
    QVERIFY(QFile::exists(secret));
}

// A child that dies of SIGSEGV leaves a record with release, user and breadcrumbs.
void TestCrashHandler::fatalSignalLeavesRecord()
{
#if defined(__SANITIZE_ADDRESS__)
    if (!qEnvironmentVariable("ASAN_OPTIONS").contains("handle_segv=0"))
        QSKIP("AddressSanitizer owns SIGSEGV unless ASAN_OPTIONS has handle_segv=0");
#endif
    ZynCrashHandler::initialize(database().toStdString());
    ZynCrashHandler::addBreadcrumb("ProjectManager", "GetActiveProject: projectList is empty");
    const QByteArray id = ZynCrashHandler::currentUserId();

    const int status = runCrashingChild([] { raise(SIGSEGV); });
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGSEGV);

    const QStringList records = ZynCrashHandler::pendingRecords();
    QCOMPARE(records.size(), 1);
    QFile file(records.first());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("release: tarvek-3d@1.26.1+8137\n"));
    QVERIFY(text.contains("user: " + id + "\n"));
    QVERIFY(text.contains("signal: 11 SIGSEGV\n"));
    QVERIFY(text.contains("error [ProjectManager] GetActiveProject: projectList is empty\n"));
    QVERIFY(text.contains("backtrace:\n"));
}

// A crash while consent is revoked leaves a local record that giving
// consent later does not send.
void TestCrashHandler::crashWhileRevokedIsNeverSent()
{
    int calls = 0;
    ZynCrashHandler::setUploader(std::make_unique<CountingUploader>(&calls));
    ZynUISettings::GetInstance()->SetCrashReportEndpoint(kEndpoint);
    ZynCrashHandler::initialize(database().toStdString());
    ZynCrashHandler::setReportingEnabled(false);

    const int status = runCrashingChild([] { raise(SIGABRT); });
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGABRT);
    const QStringList local = QDir(database()).entryList({ "crash-*" }, QDir::Files);
    QCOMPARE(local.size(), 1);
    QVERIFY(local.first().endsWith(".local"));
    QVERIFY(readAll(database() + "/" + local.first()).contains("signal: 6 SIGABRT\n"));
    QVERIFY(ZynCrashHandler::pendingRecords().isEmpty());

    ZynCrashHandler::setReportingEnabled(true);
    ZynCrashHandler::shutdown(); // flushes
    ZynCrashHandler::initialize(database().toStdString());
    ZynCrashHandler::shutdown();
    QCOMPARE(calls, 0);
    QCOMPARE(QDir(database()).entryList({ "crash-*" }, QDir::Files), local);
}

// While one thread writes the record, a second crashing thread waits for it
// instead of ending the process with the record cut short.
void TestCrashHandler::secondCrashingThreadWaitsForRecord()
{
#ifdef TARVEK_UNDER_TSAN
    // The test process runs other threads (Qt's among them); ThreadSanitizer
    // cannot start a thread in the child of a fork made while threads run.
    QSKIP("ThreadSanitizer does not support starting threads after a multi-threaded fork");
#endif
    ZynCrashHandler::initialize(database().toStdString());
    ZynCrashHandler::addBreadcrumb("ProjectManager", "before the crash");
    QCOMPARE(::pipe(g_hookPipe), 0);
    ZynCrashHandler::setRecordHookForTesting(&slowRecordHook);

    const int status = runCrashingChild([] {
        std::thread second([] {
            char byte = 0;
            if (::read(g_hookPipe[0], &byte, 1) == 1)
                raise(SIGABRT); // while the first thread is inside the handler
        });
        second.detach();
        raise(SIGABRT);
    });
    ::close(g_hookPipe[0]);
    ::close(g_hookPipe[1]);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGABRT);

    const QStringList records = ZynCrashHandler::pendingRecords();
    QCOMPARE(records.size(), 1);
    const QByteArray text = readAll(records.first());
    QVERIFY2(text.contains("error [ProjectManager] before the crash\n"), text.constData());
    QVERIFY2(text.contains("backtrace:\n"), text.constData());
}

// Breadcrumbs from several threads reach the sink one at a time, and each
// takes its own slot of the ring, whole and in the order it was added.
void TestCrashHandler::concurrentBreadcrumbs()
{
    ZynCrashHandler::initialize(database().toStdString());
    ZynCrashHandler::addBreadcrumb("Start", "on the test thread");
    // Each thread adds until told to stop, so that the last breadcrumbs,
    // those the ring keeps, come from all threads at once.
    constexpr int threads = 8;
    const auto addFromThreads = [](std::chrono::milliseconds duration) {
        std::atomic<bool> stop { false };
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([t, &stop] {
                const std::string filler(120, char('a' + t));
                for (int k = 0; !stop.load(); ++k)
                    ZynCrashHandler::addBreadcrumb("Worker" + std::to_string(t),
                        "thread " + std::to_string(t) + " item " + std::to_string(k) + " " + filler);
            });
        std::this_thread::sleep_for(duration);
        stop = true;
        for (std::thread& worker : workers)
            worker.join();
    };

    std::atomic<int> inside { 0 };
    std::atomic<int> received { 0 };
    std::atomic<bool> overlapped { false };
    ZynCrashHandler::setBreadcrumbSinkForTesting([&](const std::string&, const std::string&) {
        if (inside.fetch_add(1) != 0)
            overlapped = true;
        std::this_thread::sleep_for(std::chrono::microseconds(20));
        inside.fetch_sub(1);
        ++received;
    });
    addFromThreads(std::chrono::milliseconds(50));
    ZynCrashHandler::setBreadcrumbSinkForTesting({});
    QVERIFY(!overlapped);
    QVERIFY(received.load() > 0);

    addFromThreads(std::chrono::milliseconds(200)); // without a sink: the threads meet in the ring
    const int status = runCrashingChild([] { raise(SIGABRT); });
    QVERIFY(WIFSIGNALED(status));
    const QStringList records = ZynCrashHandler::pendingRecords();
    QCOMPARE(records.size(), 1);
    const QByteArray text = readAll(records.first());
    const int from = text.indexOf("breadcrumbs:\n") + 13;
    const QStringList lines = QString::fromLatin1(text.mid(from, text.indexOf("backtrace:\n") - from))
                                  .split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 64); // the ring is full of the last breadcrumbs
    static const QRegularExpression whole(
        QStringLiteral("^error \\[Worker(\\d)\\] thread (\\d) item (\\d+) ([a-h])\\4{119}$"));
    QMap<int, int> lastItem;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = whole.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        const int t = match.captured(1).toInt();
        QCOMPARE(match.captured(2).toInt(), t);
        QCOMPARE(match.captured(4).at(0).toLatin1(), char('a' + t));
        const int item = match.captured(3).toInt();
        QVERIFY2(item > lastItem.value(t, -1), qPrintable(line)); // each thread's in its order
        lastItem[t] = item;
    }
}

QTEST_GUILESS_MAIN(TestCrashHandler)
#include "tst_crashhandler.moc"
