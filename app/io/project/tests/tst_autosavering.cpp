// The auto-save ring without a window: which ticks write a backup, where it
// goes, the rotation of the three slots and what a failed write leaves.
#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "io/project/ZynArchiveProjectStore.h"
#include "io/project/ZynAutoSaveRing.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "tests/support/ProjectTestFakes.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

class TestAutoSaveRing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void ringOfThreeBackups();
    void nothingWritten_data();
    void nothingWritten();
    void failedSaveKeepsRing();
    void backupFollowsSaveAs();
    void timerWritesAfterRestart();

private:
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    // The ring takes its time stamps from m_now.
    void fixClock(ZynAutoSaveRing& ring)
    {
        ring.SetClock([this] { return m_now; });
    }
    QString backupIn(const QString& folder) const
    {
        return folder + "/Tarvek Backup/Arena_bckp_" + m_now.toString("yyMMddhhmm") + ".tarvek";
    }

    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<QTemporaryDir> m_folder;
    QDateTime m_now;
};

void TestAutoSaveRing::initTestCase()
{
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
    ZynProjectManager::GetInstance()->SetProjectStore(std::make_unique<ZynArchiveProjectStore>());
}

void TestAutoSaveRing::init()
{
    m_messages = std::make_unique<FakeMessageHandler>();
    m_folder = std::make_unique<QTemporaryDir>();
    m_now = QDateTime(QDate(2026, 3, 14), QTime(9, 26));
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    manager->CloseAllProjects(false);
    QCOMPARE(manager->CreateProject(QString()), int(ZynProjectManager::Created));
    project()->SetProjectName("Arena");
}

void TestAutoSaveRing::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_folder.reset();
    m_messages.reset();
}

void TestAutoSaveRing::ringOfThreeBackups()
{
    ZynAutoSaveRing ring;
    fixClock(ring);
    int beforeWrite = 0;
    ring.SetBeforeWrite([&] { ++beforeWrite; });
    QSignalSpy written(&ring, &ZynAutoSaveRing::BackupWritten);
    const QString shows = m_folder->filePath("shows");
    project()->SetFilePath(shows + "/Arena.tarvek");

    QStringList backups;
    const QString log = LogTextOf([&] {
        for (int i = 0; i < 4; ++i) {
            ring.Tick();
            backups.append(backupIn(shows));
            m_now = m_now.addSecs(600);
        }
    });
    QCOMPARE(log.count("Auto Save Initiated"), 4);
    QCOMPARE(log.count("Auto Save Performed"), 4);
    QCOMPARE(beforeWrite, 4);
    QCOMPARE(project()->GetBackupFolder(), shows + "/Tarvek Backup");
    // The fourth backup took the first one's slot.
    QVERIFY(!QFileInfo::exists(backups[0]));
    for (int i = 1; i < 4; ++i)
        QVERIFY2(QFileInfo(backups[i]).size() > 0, qPrintable(backups[i]));
    QCOMPARE(QDir(shows + "/Tarvek Backup").entryList(QDir::Files).size(), 3);
    QCOMPARE(ring.GetIndex(), 1);
    QCOMPARE(ring.GetSlot(0), backups[3]);
    QCOMPARE(written.size(), 4);
    QCOMPARE(written.last(), (QVariantList { "Arena", "2603140956" }));
    // A backup does not make the backup the project's file, nor saves it.
    QCOMPARE(project()->GetFilePath(), shows + "/Arena.tarvek");
    QCOMPARE(project()->GetProjectName(), QString("Arena"));
}

void TestAutoSaveRing::nothingWritten_data()
{
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<bool>("isTemplate");
    QTest::addColumn<bool>("held");
    QTest::newRow("never saved") << false << false << false;
    QTest::newRow("opened from a template") << true << true << false;
    QTest::newRow("held (a load or the array tool runs)") << true << false << true;
}

void TestAutoSaveRing::nothingWritten()
{
    QFETCH(bool, hasFile);
    QFETCH(bool, isTemplate);
    QFETCH(bool, held);
    ZynAutoSaveRing ring;
    fixClock(ring);
    bool written = false;
    ring.SetBeforeWrite([&] { written = true; });
    ring.SetHoldCheck([held] { return held; });
    QSignalSpy backups(&ring, &ZynAutoSaveRing::BackupWritten);
    if (hasFile)
        project()->SetFilePath(m_folder->filePath("Arena.tarvek"));
    project()->GetProperties()->templateFlag = isTemplate;

    const QString log = LogTextOf([&] { ring.Tick(); });
    QCOMPARE(log.count("Auto Save Initiated"), 1);
    QCOMPARE(log.count("Auto Save Performed"), 1);
    QCOMPARE(log.count("Auto Save skipped"), held ? 1 : 0);
    QVERIFY(!written);
    QVERIFY(backups.isEmpty());
    QVERIFY(!QFileInfo::exists(m_folder->filePath("Tarvek Backup")));
    QVERIFY(project()->GetBackupFolder().isEmpty());
    QCOMPARE(ring.GetIndex(), 0);
}

void TestAutoSaveRing::failedSaveKeepsRing()
{
    ZynAutoSaveRing ring;
    fixClock(ring);
    QSignalSpy written(&ring, &ZynAutoSaveRing::BackupWritten);
    project()->SetFilePath(m_folder->filePath("Arena.tarvek"));
    for (int i = 0; i < 3; ++i) {
        ring.Tick();
        m_now = m_now.addSecs(600);
    }
    QCOMPARE(ring.GetIndex(), 0);
    const QString oldest = ring.GetSlot(0);
    QVERIFY(QFileInfo::exists(oldest));

    // A folder where the next backup would go: the save cannot write it.
    const QString blocked = backupIn(m_folder->path());
    QVERIFY(QDir().mkpath(blocked));
    const QString log = LogTextOf([&] { ring.Tick(); });
    QCOMPARE(log.count("Auto Save failed: " + blocked), 1);
    QVERIFY(QFileInfo::exists(oldest));
    QCOMPARE(ring.GetSlot(0), oldest);
    QCOMPARE(ring.GetIndex(), 0);
    QCOMPARE(written.size(), 3);
    QVERIFY(QFileInfo(blocked).isDir());
}

void TestAutoSaveRing::backupFollowsSaveAs()
{
    ZynAutoSaveRing ring;
    fixClock(ring);
    project()->SetFilePath(m_folder->filePath("old/Arena.tarvek"));
    ring.Tick();
    QCOMPARE(project()->GetBackupFolder(), m_folder->filePath("old/Tarvek Backup"));

    // Saved as into another folder: the next backups go beside the new file.
    project()->SetFilePath(m_folder->filePath("new/Arena.tarvek"));
    m_now = m_now.addSecs(600);
    ring.Tick();
    QCOMPARE(project()->GetBackupFolder(), m_folder->filePath("new/Tarvek Backup"));
    QVERIFY(QFileInfo(backupIn(m_folder->filePath("new"))).size() > 0);
    QCOMPARE(QDir(m_folder->filePath("old/Tarvek Backup")).entryList(QDir::Files).size(), 1);
}

void TestAutoSaveRing::timerWritesAfterRestart()
{
    ZynAutoSaveRing ring;
    QTimer* timer = ring.GetTimer();
    QCOMPARE(timer->interval(), 600000);
    QVERIFY(!timer->isActive());
    project()->SetFilePath(m_folder->filePath("Arena.tarvek"));

    // The tick comes from the timer once it runs.
    timer->setInterval(20);
    QSignalSpy written(&ring, &ZynAutoSaveRing::BackupWritten);
    QVERIFY(!written.wait(200));
    ring.Restart();
    QVERIFY(timer->isActive());
    QVERIFY(written.wait(10000));
    ring.Stop();
    QVERIFY(!timer->isActive());
    QVERIFY(QFileInfo(ring.GetSlot(0)).size() > 0);
}

QTEST_MAIN(TestAutoSaveRing)
#include "tst_autosavering.moc"
