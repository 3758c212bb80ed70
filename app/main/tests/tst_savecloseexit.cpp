// Save, Save As, Close Project, Exit and the close event of the main window,
// driven headless through the file-chooser and choice seams.
#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynFileChooser.h"
#include "main/ZynHomePage.h"
#include "main/ZynStatusBar.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/tests/RectangleFixture.h"
#include "prediction/tests/RecordingMeshSteps.h"
#include "tests/support/ProjectTestFakes.h"
#include "view3d/ZynCanvasManager.h"

#include <QAction>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// A file that cannot be opened gives an empty array, while an empty file still gives a 32-byte
// hash. Two unreadable files would compare equal, so failedSaveChangesNothing first checks that
// its hash is not empty.
QByteArray sha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

ZynProjectManager* manager()
{
    return ZynProjectManager::GetInstance();
}

} // namespace

// A test queues its answers in m_chosen and m_answers, triggers an action on a window of its own,
// and then reads what was asked from the request lists. The project manager is shared by the whole
// process, so init and cleanup both empty it.
class TestSaveCloseExit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveProposesAFreeNameAndCancelChangesNothing();
    void saveWritesStatusTimerAndThenSavesDirectly();
    void templateProjectAlwaysAsksOnce();
    void saveAsRecentListNeedsTheLowerCaseExtension();
    void failedSaveChangesNothing();
    void closeProjectAsksWithTheTitle();
    void exitTable();
    void closeEventAfterExitApplicationAsksNothing();
    void exitHidesEveryWindowAtOnceAndLeavesNothing();

private:
    // Answers the file chooser from `m_chosen` (first first) and records the requests.
    void scriptChooser();
    // Answers the choice boxes from `m_answers` and records the requests.
    void scriptChoices();

    std::unique_ptr<FakeMessageHandler> m_messages;
    // New for every test, so a file saved by one test cannot occupy a name that the next one
    // expects to be free.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Paths still to be given out. An empty queue, like an empty string in it, means that the user
    // cancelled the chooser.
    QStringList m_chosen;
    QList<ZynFileChooser::Request> m_chooserRequests;
    // Button positions still to be given out: 0 is Yes, 1 is No and 2 is Cancel, the order that
    // closeProjectAsksWithTheTitle checks.
    QList<int> m_answers;
    // Grows through the whole test; the blocks of exitTable clear it to count from zero again.
    QList<ZynChoiceBox::Request> m_choiceRequests;
};

void TestSaveCloseExit::initTestCase()
{
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
}

void TestSaveCloseExit::init()
{
    // Starts without projects, so that the new window's project is "Project 1" and the project
    // counts in the tests hold.
    manager()->CloseAllProjects(false);
    m_messages = std::make_unique<FakeMessageHandler>();
    m_folder = std::make_unique<QTemporaryDir>();
    m_chosen.clear();
    m_chooserRequests.clear();
    m_answers.clear();
    m_choiceRequests.clear();
    // A fixed width in place of that of the real screen, so the result does not vary with the
    // machine.
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    scriptChooser();
    scriptChoices();
}

void TestSaveCloseExit::cleanup()
{
    // The handlers are static and capture the test object, and
    // exitHidesEveryWindowAtOnceAndLeavesNothing installs one that refers to its local variables.
    // They must go before another test can reach them.
    ZynFileChooser::SetHandlerForTesting({});
    ZynChoiceBox::SetHandlerForTesting({});
    ZynHomePage::SetScreenWidthProvider(nullptr);
    m_messages.reset();
    // The window was a local variable of the test and is gone by now; this removes projects that
    // the test left in the manager.
    manager()->CloseAllProjects(false);
}

void TestSaveCloseExit::scriptChooser()
{
    ZynFileChooser::SetHandlerForTesting([this](const ZynFileChooser::Request& request) {
        m_chooserRequests << request;
        // With nothing queued an unexpected request is answered like a cancel, and it still shows
        // in the recorded requests.
        return m_chosen.isEmpty() ? QString() : m_chosen.takeFirst();
    });
}

void TestSaveCloseExit::scriptChoices()
{
    ZynChoiceBox::SetHandlerForTesting([this](const ZynChoiceBox::Request& request) {
        m_choiceRequests << request;
        // -1 is the position of no button, so an unplanned question is not taken for Yes, No or
        // Cancel.
        return m_answers.isEmpty() ? -1 : m_answers.takeFirst();
    });
}

void TestSaveCloseExit::saveProposesAFreeNameAndCancelChangesNothing()
{
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    QCOMPARE(project->GetProjectName(), QStringLiteral("Project 1"));
    window.SetLastSaveDirectory(m_folder->path());
    // An existing file with the project's own name forces the proposal to move on: "Project
    // 1.tarvek" is taken, so "Project 1 1.tarvek" is expected below.
    QFile taken(m_folder->filePath("Project 1.tarvek"));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();
    project->SetModified(true);

    // No path was queued, so the chooser reports a cancel and the save returns false.
    QVERIFY(!window.onActionSaveProjectTriggered());
    QCOMPARE(m_chooserRequests.size(), 1);
    const ZynFileChooser::Request request = m_chooserRequests.front();
    QCOMPARE(request.mode, ZynFileChooser::Mode::Save);
    QCOMPARE(request.caption, QStringLiteral("Save Tarvek3D Project"));
    // Despite its name the field carries the whole proposed path, file name included.
    QCOMPARE(request.folder, m_folder->filePath("Project 1 1.tarvek"));
    QCOMPARE(request.filter, QStringLiteral("Tarvek3D Project files (*.tarvek)"));
    QCOMPARE(ZynFileChooser::DefaultSuffix(request.filter), QStringLiteral("tarvek"));
    // Cancelled: nothing changed.
    QVERIFY(!window.GetAutoSaveTimer()->isActive());
    QVERIFY(project->GetFilePath().isEmpty());
    QVERIFY(project->IsModified());
    QCOMPARE(window.GetLastSaveDirectory(), m_folder->path());
}

void TestSaveCloseExit::saveWritesStatusTimerAndThenSavesDirectly()
{
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    // Deliberately not the folder that is saved to, so the check below proves that the save moved
    // the directory.
    window.SetLastSaveDirectory(QDir::tempPath());
    const QString road = m_folder->filePath("Road.tarvek");
    m_chosen << road;
    project->SetModified(true);

    QVERIFY(window.onActionSaveProjectTriggered());
    QVERIFY(QFileInfo(road).isFile());
    QCOMPARE(project->GetLastSavedPath(), road);
    QCOMPARE(window.GetLastSaveDirectory(), m_folder->path());
    QVERIFY(!project->IsModified());
    const QString status = ZynStatusBar::Instance()->GetStatusText(true);
    // The file's base name comes first, then the project title, which is still "Unnamed", then ten
    // digits. After the title is set to "Road" the second save gives "Road : Road".
    QVERIFY2(QRegularExpression("^Road : Unnamed :: Saved : \\d{10}$").match(status).hasMatch(),
        qPrintable(status));
    QVERIFY(window.GetAutoSaveTimer()->isActive());
    // In milliseconds: 600000 / 1000 / 60 is 10 minutes.
    QCOMPARE(window.GetAutoSaveTimer()->interval(), 600000);

    // The second save writes to the file without asking.
    project->GetProperties()->projectTitle = QStringLiteral("Road");
    project->SetModified(true);
    QVERIFY(window.onActionSaveProjectTriggered());
    // Still the one request of the first save. The queue is empty, so a second question would also
    // have been cancelled and the save would have failed.
    QCOMPARE(m_chooserRequests.size(), 1);
    QVERIFY(!project->IsModified());
    QVERIFY(QRegularExpression("^Road : Road :: Saved : \\d{10}$")
                .match(ZynStatusBar::Instance()->GetStatusText(true))
                .hasMatch());
}

void TestSaveCloseExit::templateProjectAlwaysAsksOnce()
{
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    const QString templateFile = m_folder->filePath("Arena template.tarvek");
    m_chosen << templateFile;
    // This first save gives the project a path. The question at the next save can then come from
    // the template flag alone, not from a missing path.
    QVERIFY(window.onActionSaveProjectTriggered());
    const QByteArray templateHash = sha256(templateFile);
    project->GetProperties()->templateFlag = true;

    const QString arena = m_folder->filePath("Arena.tarvek");
    m_chosen << arena;
    QVERIFY(window.onActionSaveProjectTriggered());
    QCOMPARE(m_chooserRequests.size(), 2);
    // The flag has to be cleared by the save; otherwise the third save below would ask again.
    QVERIFY(!project->GetProperties()->templateFlag);
    QVERIFY(QFileInfo(arena).isFile());
    // The unchanged hash shows that the project was written to the newly chosen file and the
    // template was left as it was.
    QCOMPARE(sha256(templateFile), templateHash);

    QVERIFY(window.onActionSaveProjectTriggered());
    QCOMPARE(m_chooserRequests.size(), 2);
    QCOMPARE(project->GetLastSavedPath(), arena);
}

void TestSaveCloseExit::saveAsRecentListNeedsTheLowerCaseExtension()
{
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    ZynUISettings* settings = ZynUISettings::GetInstance();
    // The candidate for the recent list is the path the project had before Save As. The first row
    // is refused for its upper-case extension, the second for the template flag; the third passes
    // both conditions.
    const struct
    {
        const char* previous;
        bool templateFlag;
        bool added;
    } rows[] = {
        { "X.TARVEK", false, false },
        { "Y.tarvek", true, false },
        { "Z.tarvek", false, true },
    };
    for (const auto& row : rows) {
        const QString previous = m_folder->filePath(row.previous);
        QFile file(previous);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Sets the earlier path directly instead of saving there, so each row can start from any
        // spelling of the extension.
        project->SetLastSavedPath(previous);
        project->GetProperties()->templateFlag = row.templateFlag;
        // The earlier name is part of the new one, for example "new X.TARVEK.tarvek", so the rows
        // do not write to the same file.
        const QString chosen = m_folder->filePath(QStringLiteral("new %1.tarvek").arg(row.previous));
        m_chosen << chosen;
        window.onActionSaveAsTriggered();
        QCOMPARE(m_chooserRequests.back().caption, QStringLiteral("SaveAs Tarvek3D Project As"));
        // Looks for the earlier path, not for the one just chosen.
        QVERIFY2(settings->GetRecentProjectList().contains(previous) == row.added, row.previous);
        QVERIFY(QFileInfo(chosen).isFile());
        QCOMPARE(project->GetLastSavedPath(), chosen);
        QVERIFY(!project->GetProperties()->templateFlag);
    }
    // Cancelled: nothing saved, nothing added.
    const QStringList before = settings->GetRecentProjectList();
    project->SetModified(true);
    // All queued paths were used up by the rows, so this chooser is cancelled.
    window.onActionSaveAsTriggered();
    QVERIFY(project->IsModified());
    QCOMPARE(settings->GetRecentProjectList(), before);
}

void TestSaveCloseExit::failedSaveChangesNothing()
{
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    const QString show = m_folder->filePath("Show.tarvek");
    m_chosen << show;
    // A good save first: it supplies the path and the file contents that the failure must leave
    // alone.
    QVERIFY(window.onActionSaveProjectTriggered());
    const QByteArray before = sha256(show);
    QVERIFY(!before.isEmpty());
    // A marker text: if it is still there afterwards, the failed save wrote no status.
    ZynStatusBar::Instance()->SetStatusText(QStringLiteral("earlier"), true);
    // The good save started the timer. Stopped here, it can be found running below just if the
    // failed save started it again.
    window.GetAutoSaveTimer()->stop();

    // A sub-folder in the working folder makes the archive step fail.
    QVERIFY(QDir(project->GetTemporaryFolder()).mkpath("stray/folder"));
    project->SetModified(true);
    QVERIFY(!window.onActionSaveProjectTriggered());
    QCOMPARE(ZynStatusBar::Instance()->GetStatusText(true), QStringLiteral("earlier"));
    QVERIFY(!window.GetAutoSaveTimer()->isActive());
    QVERIFY(project->IsModified());
    QCOMPARE(project->GetFilePath(), show);
    QCOMPARE(sha256(show), before);
    // One failure gives exactly one message, of the error type.
    QCOMPARE(m_messages->messages.size(), std::size_t(1));
    QCOMPARE(m_messages->messages.front().type, ZYN_MESSAGE_ERROR);

    // Save As fails the same way and keeps the saved path.
    m_chosen << m_folder->filePath("Other.tarvek");
    window.onActionSaveAsTriggered();
    QCOMPARE(project->GetLastSavedPath(), show);
    // The failed attempt must not leave a partly written file at the new path either.
    QVERIFY(!QFileInfo::exists(m_folder->filePath("Other.tarvek")));
    QCOMPARE(ZynStatusBar::Instance()->GetStatusText(true), QStringLiteral("earlier"));
}

void TestSaveCloseExit::closeProjectAsksWithTheTitle()
{
    ZynHomePage window;
    // A second project, so that closing one still leaves the window another to show.
    window.CreateNewProject();
    QCOMPARE(manager()->GetProjectCount(), 2);
    ZynProject* project = window.GetActiveProject();
    project->SetModified(true);

    // Yes, then a cancelled chooser: the project stays open.
    m_answers << 0;
    window.onActionCloseProjectTriggered();
    QCOMPARE(m_choiceRequests.size(), 1);
    const ZynChoiceBox::Request request = m_choiceRequests.front();
    QCOMPARE(request.title, QStringLiteral("Close project"));
    // The question names the project by its title, "Unnamed", while the exit question in exitTable
    // uses the project name, "Project 1".
    QCOMPARE(request.text,
        QStringLiteral("Confirm Save File Changes and Close \n\n\nFile: \"Unnamed.tarvek\" has been "
                       "modified. Save Changes?\n"));
    // The order matters as well as the texts, because the answer that comes back is the position
    // of the button.
    QCOMPARE(request.buttons.size(), 3);
    QCOMPARE(request.buttons[0].text, QStringLiteral("Yes"));
    QCOMPARE(request.buttons[0].role, QMessageBox::YesRole);
    QCOMPARE(request.buttons[1].text, QStringLiteral("No"));
    QCOMPARE(request.buttons[1].role, QMessageBox::NoRole);
    QCOMPARE(request.buttons[2].text, QStringLiteral("Cancel"));
    QCOMPARE(request.buttons[2].role, QMessageBox::RejectRole);
    QCOMPARE(m_chooserRequests.size(), 1);
    QCOMPARE(manager()->GetProjectCount(), 2);
    QCOMPARE(window.GetActiveProject(), project);
    // A file of the working folder is still there, so the abandoned close had not begun to clear
    // the project away.
    QVERIFY(QFileInfo::exists(QDir(project->GetTemporaryFolder()).filePath("measurementviewer.xml")));

    // Cancel: nothing.
    m_answers << 2;
    window.onActionCloseProjectTriggered();
    QCOMPARE(manager()->GetProjectCount(), 2);

    // No: closed without saving.
    m_answers << 1;
    window.onActionCloseProjectTriggered();
    QCOMPARE(manager()->GetProjectCount(), 1);
    QVERIFY(window.GetActiveProject() != project);
    // Still the one request from the first attempt: No closes the project without reaching the
    // chooser.
    QCOMPARE(m_chooserRequests.size(), 1);

    // An unmodified project closes without a question.
    window.GetActiveProject()->SetModified(false);
    window.CreateNewProject();
    window.GetActiveProject()->SetModified(false);
    // The questions asked so far are noted, and the count must not grow when an unmodified project
    // closes.
    const int asked = m_choiceRequests.size();
    window.onActionCloseProjectTriggered();
    QCOMPARE(m_choiceRequests.size(), asked);
    QCOMPARE(manager()->GetProjectCount(), 1);
}

// Each block is an exit of its own with a new window. The blocks that keep running close the
// projects at their end, because the shared manager would otherwise carry them into the next block
// and upset its counts.
void TestSaveCloseExit::exitTable()
{
    // GetProject counts from 0 and GetActiveProjectIndex from 1: the second project is
    // GetProject(1) and has the active index 2. It is active here because it was created last.
    const auto openTwo = [](ZynHomePage& window) {
        window.CreateNewProject();
        manager()->GetProject(0)->SetModified(true);
        manager()->GetProject(1)->SetModified(true);
        QCOMPARE(manager()->GetActiveProjectIndex(), 2);
    };

    // Nothing modified: quits without a question.
    {
        ZynHomePage window;
        window.GetActiveProject()->SetModified(false);
        window.onActionExitTriggered();
        QVERIFY(m_choiceRequests.isEmpty());
        QCOMPARE(manager()->GetProjectCount(), 0);
    }
    // No, then Yes with a cancelled chooser: keeps running with project 2 active.
    {
        m_choiceRequests.clear();
        ZynHomePage window;
        openTwo(window);
        ZynProject* second = window.GetActiveProject();
        // No for project 1, then Yes for project 2. No path is queued, so the save of project 2 is
        // cancelled and with it the exit.
        m_answers << 1 << 0;
        window.onActionExitTriggered();
        QCOMPARE(m_choiceRequests.size(), 2);
        QCOMPARE(m_choiceRequests[0].title, QStringLiteral("Exit Application"));
        QCOMPARE(m_choiceRequests[0].text,
            QStringLiteral("Confirm Save File Changes and Exit \n\n\nFile: \"Project 1.tarvek\" has been "
                           "modified. Save Changes?\n"));
        // Project 1 is still open although it was answered with No: projects are not closed while
        // the exit can still be called off.
        QCOMPARE(manager()->GetProjectCount(), 2);
        QCOMPARE(manager()->GetActiveProjectIndex(), 2);
        QCOMPARE(window.GetActiveProject(), second);
        // Checked in the Project menu and shown in the views.
        auto* entry1 = window.findChild<QAction*>(QStringLiteral("actionProject_1"));
        auto* entry2 = window.findChild<QAction*>(QStringLiteral("actionProject_2"));
        QVERIFY(entry1 && entry2);
        QVERIFY(!entry1->isChecked());
        QVERIFY(entry2->isChecked());
        QCOMPARE(ZynCanvasManager::GetInstance()->GetProject(), second);
        manager()->CloseAllProjects(false);
    }
    // Yes (cancelled) on 1, then a successful Yes on 2: keeps running.
    {
        m_choiceRequests.clear();
        ZynHomePage window;
        openTwo(window);
        ZynProject* first = manager()->GetProject(0);
        ZynProject* second = manager()->GetProject(1);
        m_answers << 0 << 0;
        // The empty string cancels the chooser of project 1. Without it project 1 would take the
        // path that is meant for project 2.
        m_chosen << QString() << m_folder->filePath("Second.tarvek");
        window.onActionExitTriggered();
        QCOMPARE(m_choiceRequests.size(), 2);
        QCOMPARE(manager()->GetProjectCount(), 2);
        // The later save succeeded, but one cancelled save is enough to keep the application
        // running, with project 1 still modified.
        QVERIFY(first->IsModified());
        QVERIFY(!second->IsModified());
        QVERIFY(QFileInfo(m_folder->filePath("Second.tarvek")).isFile());
        QCOMPARE(window.GetActiveProject(), second);
        QCOMPARE(manager()->GetActiveProjectIndex(), 2);
        manager()->CloseAllProjects(false);
    }
    // Cancel on the first question: keeps running, nothing more asked.
    {
        m_choiceRequests.clear();
        ZynHomePage window;
        openTwo(window);
        m_answers << 2;
        QCloseEvent event;
        // Sent directly to the window, so the test can read the event afterwards. A new
        // QCloseEvent is accepted by default; finding it not accepted shows that the window
        // refused to close.
        QApplication::sendEvent(&window, &event);
        QVERIFY(!event.isAccepted());
        QCOMPARE(m_choiceRequests.size(), 1);
        QCOMPARE(manager()->GetProjectCount(), 2);
        QCOMPARE(manager()->GetActiveProjectIndex(), 2);
        manager()->CloseAllProjects(false);
    }
}

void TestSaveCloseExit::closeEventAfterExitApplicationAsksNothing()
{
    ZynHomePage window;
    // A modified project would normally bring up the question, so the empty request lists below
    // mean something.
    window.GetActiveProject()->SetModified(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.ExitApplication();
    // ExitApplication has turned the question off, so the closing of the window does not ask.
    QVERIFY(!window.IsAskBeforeClosing());
    QVERIFY(m_choiceRequests.isEmpty());
    QVERIFY(m_chooserRequests.isEmpty());
    QCOMPARE(manager()->GetProjectCount(), 0);
}

// After the last answer the windows go at once, the background mesh run that
// still meshes a floor is told to stop and ends before the projects close,
// and every project's working folder is gone.
void TestSaveCloseExit::exitHidesEveryWindowAtOnceAndLeavesNothing()
{
    ZynHomePage window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A second top-level widget without a parent: it does not vanish along with the main window,
    // so its hiding has to come from the exit itself.
    QWidget other;
    other.show();
    auto steps = std::make_shared<RecordingMeshSteps>();
    // Set before the floor is queued, so that the mesh run uses these steps. The test shares their
    // ownership and can wait on them.
    window.SetMeshSteps(steps);
    ZynProject* meshed = window.GetActiveProject();
    meshed->GetSettings()->meshType = 0;
    ZynObject* floor = AddTestRectangle(meshed, "Floor", 0, 0, 0, 4, 6);
    QVERIFY(floor);
    window.AddObjectToMeshList(floor);
    // Waits up to 5 seconds for the background run to have really started. Without this the exit
    // could come before the run, and stopping it would not be tested.
    QVERIFY(steps->started.tryAcquire(1, 5000));
    window.CreateNewProject();
    // The folder paths are copied now, since the projects that know them no longer exist after the
    // exit.
    QStringList folders;
    for (int i = 0; i < manager()->GetProjectCount(); ++i)
        folders << manager()->GetProject(i)->GetTemporaryFolder();
    QCOMPARE(folders.size(), 2);
    for (const QString& folder : folders)
        QVERIFY2(QDir(folder).exists(), qPrintable(folder));
    manager()->GetProject(1)->SetModified(true);
    // The window is still up while the user answers.
    bool shownWhileAsking = false;
    // Replaces the handler from init with one that answers No every time. Each question overwrites
    // shownWhileAsking, so it ends up describing the last one.
    ZynChoiceBox::SetHandlerForTesting([&](const ZynChoiceBox::Request& request) {
        m_choiceRequests << request;
        shownWhileAsking = window.isVisible();
        return 1;
    });
    window.onActionExitTriggered();
    // Both projects are modified (the floor went into the first): No to each.
    QCOMPARE(m_choiceRequests.size(), 2);
    QVERIFY(shownWhileAsking);
    QVERIFY(window.IsClosing());
    QVERIFY(!window.isVisible());
    QVERIFY(!other.isVisible());
    // Neither the thread nor its worker remains, so the run that was busy with the floor has been
    // ended and cleared away.
    QVERIFY(!window.GetMeshThread() && !window.GetMeshWorker());
    QCOMPARE(manager()->GetProjectCount(), 0);
    for (const QString& folder : folders)
        QVERIFY2(!QDir(folder).exists(), qPrintable(folder));
    ZynLogWriter::GetWriter()->Init();
}

// Creates the application and runs the slots in the order of their declaration; the moc include
// below belongs to the class defined in this source file.
QTEST_MAIN(TestSaveCloseExit)
#include "tst_savecloseexit.moc"
