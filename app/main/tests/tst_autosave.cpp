// The main window's auto-save ring and background mesh queue, driven headless.
#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "main/ZynHomePage.h"
#include "main/ZynStatusBar.h"
#include "main/tests/RecordingMeshSteps.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/tests/RectangleFixture.h"
#include "prediction/ZynMeshThreadMonitor.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "tests/support/ProjectTestFakes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QtTest>

#include <memory>

class TestAutoSave : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void ringOfThreeBackups();
    void skippedWithoutFileOrAsTemplate();
    void failedSaveKeepsRing();
    void meshTypeTwoStartsNothing();
    void objectsShareOneRun();
    void backupFollowsSaveAs();
    void objectQueuedAsRunEndsIsMeshed();
    void closingProjectStopsMeshRun();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestAutoSave::initTestCase()
{
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
}

void TestAutoSave::init()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages = std::make_unique<FakeMessageHandler>();
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
}

void TestAutoSave::cleanup()
{
    ZynHomePage::SetScreenWidthProvider(nullptr);
    m_messages.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestAutoSave::ringOfThreeBackups()
{
    ZynHomePage window;
    QTemporaryDir folder;
    ZynProject* project = window.GetActiveProject();
    project->SetProjectName("Arena");
    project->SetFilePath(folder.filePath("shows/Arena.tarvek"));
    QDateTime now(QDate(2026, 3, 14), QTime(9, 26));
    window.SetAutoSaveClock([&now] { return now; });
    const QString backups = folder.filePath("shows/Tarvek Backup");
    auto backupOf = [&](const QDateTime& time) {
        return backups + "/Arena_bckp_" + time.toString("yyMMddhhmm") + ".tarvek";
    };

    QStringList written;
    const QString log = LogTextOf([&] {
        for (int i = 0; i < 4; ++i) {
            window.AutoSaveTask();
            written.append(backupOf(now));
            now = now.addSecs(600);
        }
    });
    QCOMPARE(log.count("Auto Save Initiated"), 4);
    QCOMPARE(log.count("Auto Save Performed"), 4);
    QCOMPARE(project->GetBackupFolder(), backups);
    // The fourth backup took the first one's slot.
    QVERIFY(!QFileInfo::exists(written[0]));
    for (int i = 1; i < 4; ++i)
        QVERIFY2(QFileInfo(written[i]).size() > 0, qPrintable(written[i]));
    QCOMPARE(QDir(backups).entryList(QDir::Files).size(), 3);
    QCOMPARE(window.GetAutoSaveIndex(), 1);
    QCOMPARE(ZynStatusBar::GetInstance()->GetStatusText(true), QString("Arena :: Autosaved : 2603140956"));
    // A backup does not make the backup the project's file.
    QCOMPARE(project->GetFilePath(), folder.filePath("shows/Arena.tarvek"));
    QCOMPARE(project->GetProjectName(), QString("Arena"));
}

void TestAutoSave::skippedWithoutFileOrAsTemplate()
{
    ZynHomePage window;
    QTemporaryDir folder;
    ZynProject* project = window.GetActiveProject();
    project->SetProjectName("Arena");
    const QString before = ZynStatusBar::GetInstance()->GetStatusText(true);

    // Never saved.
    QString log = LogTextOf([&] { window.AutoSaveTask(); });
    QCOMPARE(log.count("Auto Save Initiated"), 1);
    QCOMPARE(log.count("Auto Save Performed"), 1);

    // Opened from a template.
    project->SetFilePath(folder.filePath("Arena.tarvek"));
    project->GetProperties()->templateFlag = true;
    log = LogTextOf([&] { window.AutoSaveTask(); });
    QCOMPARE(log.count("Auto Save Performed"), 1);

    QVERIFY(!QFileInfo::exists(folder.filePath("Tarvek Backup")));
    QCOMPARE(window.GetAutoSaveIndex(), 0);
    QCOMPARE(ZynStatusBar::GetInstance()->GetStatusText(true), before);
}

void TestAutoSave::failedSaveKeepsRing()
{
    ZynHomePage window;
    QTemporaryDir folder;
    ZynProject* project = window.GetActiveProject();
    project->SetProjectName("Arena");
    project->SetFilePath(folder.filePath("Arena.tarvek"));
    QDateTime now(QDate(2026, 3, 14), QTime(9, 26));
    window.SetAutoSaveClock([&now] { return now; });
    for (int i = 0; i < 3; ++i) {
        window.AutoSaveTask();
        now = now.addSecs(600);
    }
    QCOMPARE(window.GetAutoSaveIndex(), 0);
    const QString oldest = window.GetAutoSaveSlot(0);
    QVERIFY(QFileInfo::exists(oldest));
    const QString status = ZynStatusBar::GetInstance()->GetStatusText(true);

    // A folder where the next backup would go: the save cannot write it.
    const QString blocked
        = folder.filePath("Tarvek Backup/Arena_bckp_" + now.toString("yyMMddhhmm") + ".tarvek");
    QVERIFY(QDir().mkpath(blocked));
    window.AutoSaveTask();
    QVERIFY(QFileInfo::exists(oldest));
    QCOMPARE(window.GetAutoSaveSlot(0), oldest);
    QCOMPARE(window.GetAutoSaveIndex(), 0);
    QCOMPARE(ZynStatusBar::GetInstance()->GetStatusText(true), status);
    QVERIFY(QFileInfo(blocked).isDir());
}

void TestAutoSave::meshTypeTwoStartsNothing()
{
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    ZynObject* rectangle = AddTestRectangle(project, "Floor", 0, 0, 0, 4, 6);
    QVERIFY(rectangle);
    project->GetSettings()->meshType = 2;
    window.AddObjectToMeshList(rectangle);
    QVERIFY(!window.GetMeshThread());
    QVERIFY(!window.GetMeshWorker());
    QVERIFY(ZynMeshThreadMonitor::GetInstance()->IsMeshThreadIdle());
}

void TestAutoSave::objectsShareOneRun()
{
    ZynHomePage window;
    auto steps = std::make_shared<RecordingMeshSteps>();
    window.SetMeshSteps(steps);
    ZynProject* project = window.GetActiveProject();
    project->GetSettings()->meshType = 0;
    ZynObject* pending = AddTestRectangle(project, "Pending", 0, 0, 0, 4, 6);
    ZynObject* first = AddTestRectangle(project, "First", 10, 0, 0, 4, 6);
    ZynObject* second = AddTestRectangle(project, "Second", 20, 0, 0, 4, 6);
    QVERIFY(pending && first && second);
    window.SetPendingMeshList({ pending });

    QSignalSpy deleted(
        ZynMeshThreadMonitor::GetInstance(), &ZynMeshThreadMonitor::meshThreadDeletedSuccessfully);
    window.AddObjectToMeshList(first);
    QThread* thread = window.GetMeshThread();
    QVERIFY(thread);
    QVERIFY(!ZynMeshThreadMonitor::GetInstance()->IsMeshThreadIdle());
    QVERIFY(steps->started.tryAcquire(1, 5000));

    // While the run lasts, a new object joins its queue and a project switch
    // does not reach the running worker.
    window.AddObjectToMeshList(second);
    QCOMPARE(window.GetMeshThread(), thread);
    window.CreateNewProject();
    QVERIFY(window.GetActiveProject() != project);
    QCOMPARE(window.GetMeshWorker()->GetProject(), project);
    QVERIFY(!ZynMeshThreadMonitor::GetInstance()->IsMeshThreadIdle());

    steps->gate.release(3);
    QTRY_COMPARE_WITH_TIMEOUT(deleted.count(), 1, 5000);
    QVERIFY(!window.GetMeshThread());
    QVERIFY(ZynMeshThreadMonitor::GetInstance()->IsMeshThreadIdle());
    QCOMPARE(steps->Meshed(), (QList<ZynObject*> { pending, first, second }));
    for (ZynProject* meshedFor : steps->projects)
        QCOMPARE(meshedFor, project);
}

void TestAutoSave::backupFollowsSaveAs()
{
    ZynHomePage window;
    QTemporaryDir folder;
    ZynProject* project = window.GetActiveProject();
    project->SetProjectName("Arena");
    project->SetFilePath(folder.filePath("old/Arena.tarvek"));
    QDateTime now(QDate(2026, 3, 14), QTime(9, 26));
    window.SetAutoSaveClock([&now] { return now; });
    window.AutoSaveTask();
    QCOMPARE(project->GetBackupFolder(), folder.filePath("old/Tarvek Backup"));

    // Saved as into another folder: the next backups go beside the new file.
    project->SetFilePath(folder.filePath("new/Arena.tarvek"));
    now = now.addSecs(600);
    window.AutoSaveTask();
    const QString backups = folder.filePath("new/Tarvek Backup");
    QCOMPARE(project->GetBackupFolder(), backups);
    QVERIFY(QFileInfo(backups + "/Arena_bckp_2603140936.tarvek").size() > 0);
    QCOMPARE(QDir(folder.filePath("old/Tarvek Backup")).entryList(QDir::Files).size(), 1);
}

void TestAutoSave::objectQueuedAsRunEndsIsMeshed()
{
    ZynHomePage window;
    auto steps = std::make_shared<RecordingMeshSteps>();
    window.SetMeshSteps(steps);
    ZynProject* project = window.GetActiveProject();
    project->GetSettings()->meshType = 0;
    ZynObject* first = AddTestRectangle(project, "First", 0, 0, 0, 4, 6);
    ZynObject* late = AddTestRectangle(project, "Late", 10, 0, 0, 4, 6);
    QVERIFY(first && late);
    QSignalSpy deleted(
        ZynMeshThreadMonitor::GetInstance(), &ZynMeshThreadMonitor::meshThreadDeletedSuccessfully);

    window.AddObjectToMeshList(first);
    QVERIFY(steps->started.tryAcquire(1, 5000));
    steps->gate.release(2);
    // The worker has found its queue empty; its thread's end is still queued
    // on this (blocked) event loop when the next object arrives.
    ZynPredictionWorkerThread* worker = window.GetMeshWorker();
    QElapsedTimer timer;
    timer.start();
    while (worker->GetObjectBeingMeshed() && timer.elapsed() < 5000)
        QThread::msleep(5);
    QVERIFY(!worker->GetObjectBeingMeshed());
    QVERIFY(window.GetMeshThread());
    window.AddObjectToMeshList(late);

    QTRY_COMPARE_WITH_TIMEOUT(steps->Meshed(), (QList<ZynObject*> { first, late }), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(deleted.count(), 1, 5000);
    QVERIFY(!window.GetMeshThread());
    QVERIFY(ZynMeshThreadMonitor::GetInstance()->IsMeshThreadIdle());
}

void TestAutoSave::closingProjectStopsMeshRun()
{
    ZynHomePage window;
    auto steps = std::make_shared<RecordingMeshSteps>();
    window.SetMeshSteps(steps);
    ZynProject* kept = window.GetActiveProject();
    kept->GetSettings()->meshType = 0;
    ZynObject* first = AddTestRectangle(kept, "First", 0, 0, 0, 4, 6);
    ZynObject* second = AddTestRectangle(kept, "Second", 10, 0, 0, 4, 6);
    QVERIFY(first && second);
    window.AddObjectToMeshList(first);
    QVERIFY(steps->started.tryAcquire(1, 5000));
    window.AddObjectToMeshList(second);

    // Another project's object joins the running queue; that project closes.
    window.CreateNewProject();
    ZynProject* closing = window.GetActiveProject();
    QVERIFY(closing != kept);
    closing->GetSettings()->meshType = 0;
    ZynObject* gone = AddTestRectangle(closing, "Gone", 0, 0, 0, 4, 6);
    QVERIFY(gone);
    window.AddObjectToMeshList(gone);
    window.CloseProject(false);
    QCOMPARE(window.GetActiveProject(), kept);

    // The interrupted object and the one still queued are meshed again, in
    // a run of the project that stayed open; the closed project's is not.
    QThread* thread = window.GetMeshThread();
    QVERIFY(thread);
    QVERIFY(steps->started.tryAcquire(1, 5000));
    steps->gate.release(2);
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetMeshThread(), 5000);
    QCOMPARE(steps->Meshed(), (QList<ZynObject*> { first, first, second }));
    for (ZynProject* meshedFor : steps->projects)
        QCOMPARE(meshedFor, kept);

    // Closing every project ends the run at once and starts none.
    window.AddObjectToMeshList(second);
    QVERIFY(steps->started.tryAcquire(1, 5000));
    window.CloseProject(true);
    QVERIFY(!window.GetMeshThread());
    QVERIFY(!window.GetMeshWorker());
    QVERIFY(ZynMeshThreadMonitor::GetInstance()->IsMeshThreadIdle());
}

QTEST_MAIN(TestAutoSave)
#include "tst_autosave.moc"
