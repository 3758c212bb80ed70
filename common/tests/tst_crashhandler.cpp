// Crash reporting: release name, user id, consent, upload gating and the
// crash record that a fatal signal leaves.
#include "common/ZynCrashHandler.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const QString kEndpoint = QStringLiteral("https://0123456789abcdef0123456789abcdef@crash.example.org/42");

class CountingUploader : public ZynCrashHandler::Uploader
{
public:
    explicit CountingUploader(int* calls)
        : m_calls(calls)
    { }
    bool send(const QString&, const QByteArray&) override
    {
        ++*m_calls;
        return true;
    }

private:
    int* m_calls;
};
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
    void fatalSignalLeavesRecord();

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
    ZynCrashHandler::shutdown();
    ZynCrashHandler::setUploader(nullptr);
}

void TestCrashHandler::addPendingRecord(const QByteArray& name)
{
    QVERIFY(QDir().mkpath(database()));
    QFile record(database() + "/" + name);
    QVERIFY(record.open(QIODevice::WriteOnly));
    record.write("Tarvek 3D crash record\n");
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

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        alarm(20);
        const rlimit noCore = { 0, 0 }; // no core file in the build folder
        setrlimit(RLIMIT_CORE, &noCore);
        raise(SIGSEGV);
        _exit(0); // not reached: the handler re-raises with the default action
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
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

QTEST_GUILESS_MAIN(TestCrashHandler)
#include "tst_crashhandler.moc"
