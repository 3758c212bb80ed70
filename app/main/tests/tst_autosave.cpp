// What the main window shows of its auto-save ring, and what its close
// command does with a running mesh run (the ring and the queue themselves are
// tested without a window beside their classes).
#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "main/ZynHomePage.h"
#include "main/ZynStatusBar.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/tests/RectangleFixture.h"
#include "prediction/ZynMeshThreadMonitor.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "prediction/tests/RecordingMeshSteps.h"
#include "tests/support/ProjectTestFakes.h"

#include <QDir>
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
    void statusLineTellsOfEachBackup();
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

void TestAutoSave::statusLineTellsOfEachBackup()
{
    ZynHomePage window;
    QTemporaryDir folder;
    ZynProject* project = window.GetActiveProject();
    project->SetProjectName("Arena");
    const QString before = ZynStatusBar::GetInstance()->GetStatusText(true);

    // Never saved: no backup, the status line as it was.
    window.AutoSaveTask();
    QCOMPARE(ZynStatusBar::GetInstance()->GetStatusText(true), before);

    project->SetFilePath(folder.filePath("shows/Arena.tarvek"));
    QDateTime now(QDate(2026, 3, 14), QTime(9, 26));
    window.SetAutoSaveClock([&now] { return now; });
    for (int i = 0; i < 4; ++i) {
        window.AutoSaveTask();
        QCOMPARE(ZynStatusBar::GetInstance()->GetStatusText(true),
            "Arena :: Autosaved : " + now.toString("yyMMddhhmm"));
        now = now.addSecs(600);
    }
    QCOMPARE(window.GetAutoSaveIndex(), 1);
    QCOMPARE(QDir(folder.filePath("shows/Tarvek Backup")).entryList(QDir::Files).size(), 3);

    // Opened from a template: the status line keeps the last backup's text.
    project->GetProperties()->templateFlag = true;
    window.AutoSaveTask();
    QCOMPARE(ZynStatusBar::GetInstance()->GetStatusText(true), QString("Arena :: Autosaved : 2603140956"));
    QCOMPARE(window.GetAutoSaveIndex(), 1);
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
