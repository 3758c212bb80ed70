// Locked temporary folders: the lock lives with the folder, and only folders
// whose lock was left by an ended process are removed at start-up.
#include "AbandonedLock.h"

#include "common/ZynLockedTemporaryDir.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestLockedTemporaryDir : public QObject
{
    Q_OBJECT
private slots:
    void lockLivesWithFolder();
    void onlyStaleFoldersAreRemoved();
};

// The folder matches "run-*" and its lock is held by this same process, so RemoveStaleFolders must
// leave it alone even when called by the owner.
void TestLockedTemporaryDir::lockLivesWithFolder()
{
    QTemporaryDir parent;
    QString path;
    {
        // The inner block ends the life of dir before the last check; its destructor has to remove
        // the folder together with the lock file in it.
        ZynLockedTemporaryDir dir(parent.filePath("run-XXXXXX"));
        QVERIFY(dir.isValid());
        path = dir.path();
        QVERIFY(QFileInfo(dir.filePath(ZynLockedTemporaryDir::LockFileName())).isFile());
        QVERIFY(ZynLockedTemporaryDir::RemoveStaleFolders(parent.path(), { "run-*" }).isEmpty());
        QVERIFY(QFileInfo(path).isDir());
    }
    QVERIFY(!QFileInfo::exists(path));
}

// Four folders cover the cases: run-crashed matches the pattern and has an abandoned lock, so it
// goes. other-crashed fails the pattern, run-unlocked has no lock file, and running holds a live
// lock, so these three stay.
void TestLockedTemporaryDir::onlyStaleFoldersAreRemoved()
{
    QTemporaryDir parent;
    const QDir dir(parent.path());
    auto makeFolder = [&dir](const QString& name) {
        dir.mkdir(name);
        // The data file makes the folder non-empty, so a plain rmdir would not be enough to remove
        // it.
        QFile file(dir.filePath(name + "/data.xml"));
        file.open(QIODevice::WriteOnly);
        return dir.filePath(name);
    };
    const QString crashed = makeFolder("run-crashed");
    QVERIFY(AbandonLock(crashed + "/" + ZynLockedTemporaryDir::LockFileName()));
    const QString otherName = makeFolder("other-crashed");
    QVERIFY(AbandonLock(otherName + "/" + ZynLockedTemporaryDir::LockFileName()));
    const QString unlocked = makeFolder("run-unlocked");
    ZynLockedTemporaryDir running(dir.filePath("run-XXXXXX"));
    QVERIFY(running.isValid());

    // Taking the stale folder over says nothing on the terminal.
    static QStringList warnings;
    // The handler must be a plain function pointer, so its lambda can't capture; it reaches the
    // list only because that is static. A static list outlives the call, hence the clear.
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    const QStringList removed = ZynLockedTemporaryDir::RemoveStaleFolders(parent.path(), { "run-*" });
    // Put back before the first comparison, because a failing QCOMPARE returns at once and would
    // leave the handler installed for whatever runs next.
    qInstallMessageHandler(previous);
    QCOMPARE(warnings, QStringList());
    QCOMPARE(removed, QStringList { crashed });
    QVERIFY(!QFileInfo::exists(crashed));
    QVERIFY(QFileInfo(unlocked + "/data.xml").isFile());
    QVERIFY(QFileInfo(otherName + "/data.xml").isFile());
    QVERIFY(QFileInfo(running.filePath(ZynLockedTemporaryDir::LockFileName())).isFile());
}

QTEST_GUILESS_MAIN(TestLockedTemporaryDir)
#include "tst_lockedtemporarydir.moc"
