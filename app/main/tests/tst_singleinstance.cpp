// One instance per user: the lock and the local server, the way a later start
// is turned away, stale files after a crash, the key override, and the
// program itself started twice.
#include "main/ZynSingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>

class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void secondObjectIsTurnedAway();
    void staleLockAndSocketAreRemoved();
    void keyOverrideRunsSideBySide();
    void privateFolderWithoutRuntimeDir();
    void programStartedTwice();
};

namespace {
struct KeyOverride
{
    explicit KeyOverride(const QByteArray& key) { qputenv(ZynSingleInstance::KeyOverrideVariable, key); }
    ~KeyOverride() { qunsetenv(ZynSingleInstance::KeyOverrideVariable); }
};

// A process id that no running process has.
qint64 endedProcessId()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    process.waitForFinished();
    return process.processId() ? process.processId() : 999999;
}
} // namespace

void TestSingleInstance::secondObjectIsTurnedAway()
{
    KeyOverride key("first");
    ZynSingleInstance first;
    QVERIFY(first.Acquire());
    QVERIFY(QFileInfo::exists(first.LockPath()));
    QVERIFY(QFileInfo::exists(first.ServerPath()));
    QVERIFY(first.LockPath().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
    QVERIFY(first.LockPath().contains("tarvek3d-first"));

    ZynSingleInstance second;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!second.Acquire());
    QVERIFY(clock.elapsed() < 1000);
    // The first one still answers.
    QLocalSocket probe;
    probe.connectToServer(first.ServerPath());
    QVERIFY(probe.waitForConnected(1000));
}

void TestSingleInstance::staleLockAndSocketAreRemoved()
{
    KeyOverride key("crashed");
    ZynSingleInstance probe;
    {
        QFile lock(probe.LockPath());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(endedProcessId()) + "\ntarvek3d\n"
            + QSysInfo::machineHostName().toUtf8() + "\n");
        QFile socket(probe.ServerPath());
        QVERIFY(socket.open(QIODevice::WriteOnly));
    }
    ZynSingleInstance restarted;
    QVERIFY(restarted.Acquire());
    QLocalSocket client;
    client.connectToServer(restarted.ServerPath());
    QVERIFY(client.waitForConnected(1000));
}

void TestSingleInstance::keyOverrideRunsSideBySide()
{
    std::unique_ptr<ZynSingleInstance> a, b;
    {
        KeyOverride key("side-a");
        a = std::make_unique<ZynSingleInstance>();
        QVERIFY(a->Acquire());
    }
    {
        // Characters outside the key alphabet are dropped.
        KeyOverride key("side/../b");
        b = std::make_unique<ZynSingleInstance>();
        QVERIFY(b->Acquire());
        QCOMPARE(QFileInfo(b->LockPath()).fileName(), QString("tarvek3d-sideb.lock"));
    }
    QVERIFY(a->LockPath() != b->LockPath());
}

void TestSingleInstance::privateFolderWithoutRuntimeDir()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    KeyOverride key("noruntime");
    ZynSingleInstance instance;
    const bool acquired = instance.Acquire();
    qputenv("XDG_RUNTIME_DIR", runtime);
    QVERIFY(acquired);
    const QString folder = QFileInfo(instance.LockPath()).absolutePath();
    QVERIFY(folder.startsWith(QDir::tempPath()));
    struct stat info
    {
    };
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 0777), 0700);
}

// The program: a second start of the same key exits 0 at once while the
// first keeps running; after the first is killed a new start runs; another
// key runs beside it.
void TestSingleInstance::programStartedTwice()
{
    const auto start = [](QProcess& process, const QByteArray& key) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(ZynSingleInstance::KeyOverrideVariable, key);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(TARVEK3D_PROGRAM), QStringList());
        return process.waitForStarted(5000);
    };
    const auto serverUp = [](const QByteArray& key) {
        KeyOverride override(key);
        ZynSingleInstance probe;
        QLocalSocket socket;
        socket.connectToServer(probe.ServerPath());
        return socket.waitForConnected(100);
    };

    QProcess first;
    QVERIFY(start(first, "program"));
    QTRY_VERIFY_WITH_TIMEOUT(serverUp("program"), 60000);

    QProcess second;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(start(second, "program"));
    // The program's own wait is 100 ms (bounded in secondObjectIsTurnedAway);
    // the rest is loading the program, about a second on a busy shared
    // machine, so the bound here leaves room for load.
    QVERIFY(second.waitForFinished(10000));
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);

    QProcess other;
    QVERIFY(start(other, "other"));
    QTRY_VERIFY_WITH_TIMEOUT(serverUp("other"), 60000);
    QCOMPARE(first.state(), QProcess::Running);

    first.kill(); // SIGKILL: the lock and the socket stay behind
    QVERIFY(first.waitForFinished(5000));
    QProcess third;
    QVERIFY(start(third, "program"));
    QTRY_VERIFY_WITH_TIMEOUT(serverUp("program"), 60000);
    QCOMPARE(third.state(), QProcess::Running);

    for (QProcess* process : { &third, &other }) {
        process->terminate();
        if (!process->waitForFinished(10000))
            process->kill();
        process->waitForFinished(5000);
    }
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
