// Creating, opening and switching projects through the main window, driven
// headless: the project limit, the load thread and its progress window, the
// replacement question, the Project and recent menus and the shutdown.
#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "dialogs/import/ZynImportGraphics.h"
#include "dialogs/import/ZynImportTarvekXT.h"
#include "dialogs/loudspeakers/ZynDefaultLSInsert.h"
#include "dialogs/loudspeakers/common/ZynDialogRunner.h"
#include "io/exchange/older/tests/OlderTestFiles.h"
#include "io/project/ZynProjectArchive.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynFileChooser.h"
#include "main/ZynHomePage.h"
#include "main/ZynProjectProperties.h"
#include "main/ZynStatusBar.h"
#include "main/tests/LogReader.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynLayerSnapshotManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/project/tests/RectangleFixture.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "panels/ZynLayerManagement.h"
#include "prediction/tests/RecordingMeshSteps.h"
#include "tests/support/InMemoryZip.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/ProjectTestFakes.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// Drives real main windows with no user present through creating, opening, importing, switching
// and quitting, and checks the project manager, the menus, the messages and the window's flags
// afterwards. The project manager and the settings are singletons that outlive a window, so init()
// closes the projects and empties the recent list. File choosers and message boxes are answered by
// handlers that record the request and return a prepared answer. A typical open sets m_chosenPath,
// triggers the action, which returns while the load thread is still at work, and runs the event
// loop until GetLoadThread() is null; the result is checked after that.
ZynProjectManager* manager()
{
    return ZynProjectManager::GetInstance();
}

// Opening with WriteOnly empties an existing file first, which is how a test replaces an archive
// it has just saved. The byte count is compared so that a partial write is a failure too, and
// QFile closes the file when it goes out of scope, so the caller can open it at once.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file that cannot be opened yields the digest of no data, not an empty array. Two digests
// therefore speak for the content of a file that is known to exist, as the damaged archive does in
// its test.
QByteArray sha256(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    return hash.result();
}

// Records whether the progress window was modal when it was shown.
class ShowWatcher : public QObject
{
public:
    bool shownModal = false;
    // The cast relies on the filter being installed on a widget. Returning false lets the event go
    // on to the window, so watching does not change how it is shown.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            shownModal = static_cast<QWidget*>(watched)->isModal();
        return false;
    }
};

} // namespace

// Qt Test runs the slots in the order they are declared, with init() and cleanup() around each
// test. m_dir belongs to the object and not to one test, so files written by a test are still
// there for the later ones.
class TestOpenProject : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newProjectThroughProperties();
    void fiveProjectsRefuseEveryOpen();
    void openFixtureOnLoadThread();
    void layerListsWaitForTheLoad();
    void meshingWaitsForTheLoad();
    void olderProjectThroughImportDialog();
    void templateMarkAfterLoad();
    void replacementAskedOnGuiThread();
    void cancelledOpenChangesNothing();
    void switching();
    void recentMenu();
    void missingRecentFile();
    void damagedRecentFile();
    void failedOpenLeavesTheWindowAsItWas();
    void cancelledLoadLeavesTheWindowAsItWas();
    void quitAddsSavedProjects();
    void narrowScreenKeepsMinimumWidth();
    void autoSaveDuringLoadWritesNothing();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
    QList<ZynChoiceBox::Request> m_boxes;
    QList<ZynFileChooser::Request> m_choosers;
    // What the file chooser handler returns. Empty, as init() leaves it, means the user cancelled.
    QString m_chosenPath;
    QTemporaryDir m_dir;
};

// The log has to be running before the tests: autoSaveDuringLoadWritesNothing() reads its lines
// back, and quitAddsSavedProjects() starts the writer again after its window has quit.
void TestOpenProject::initTestCase()
{
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
}

void TestOpenProject::init()
{
    // With no project left over, the window a test builds starts with exactly one of its own. The
    // counts in the tests build on that: one more CreateProject() gives 2, and an open after it
    // gives 3.
    manager()->CloseAllProjects(false);
    m_messages = std::make_unique<FakeMessageHandler>();
    m_boxes.clear();
    m_choosers.clear();
    m_chosenPath.clear();
    // A fixed width keeps the layout independent of the machine's screen.
    // narrowScreenKeepsMinimumWidth() replaces it with 1280 before it builds its window.
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    // The box is recorded and answered at once, so no modal loop can hold up the run. Tests look
    // in m_boxes for what the user would have seen.
    ZynChoiceBox::SetHandlerForTesting([this](const ZynChoiceBox::Request& request) {
        m_boxes << request;
        return 0;
    });
    // m_chosenPath is read at the time of the call, so a test can change the answer between two
    // opens without installing another handler.
    ZynFileChooser::SetHandlerForTesting([this](const ZynFileChooser::Request& request) {
        m_choosers << request;
        return m_chosenPath;
    });
    // The list lives in the shared settings, and entries of an earlier test would change the
    // number and order of the menu's actions.
    ZynUISettings::GetInstance()->RemoveAllfromRecentList();
}

// The handlers capture this object, and the dialog handler set in replacementAskedOnGuiThread()
// also captures that test's local variables by reference. They are taken out here, where cleanup
// also runs after a failed test, so none of them is called once those variables are gone.
void TestOpenProject::cleanup()
{
    ZynChoiceBox::SetHandlerForTesting({});
    ZynFileChooser::SetHandlerForTesting({});
    ZynDialogRunner::setHandlerForTesting({});
    ZynHomePage::SetScreenWidthProvider(nullptr);
    m_messages.reset();
    manager()->CloseAllProjects(false);
}

void TestOpenProject::newProjectThroughProperties()
{
    ZynHomePage window;
    Ui_ZynHomePage* ui = window.GetForm();
    QCOMPARE(ui->actionNew_Project->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    ui->actionNew_Project->trigger();
    ZynProjectProperties* properties = window.GetProjectProperties();
    QVERIFY(properties->isVisible());
    QVERIFY(properties->IsNewProjectMode());
    // Taken while the properties window is still open. The new project is made when OK is clicked,
    // so the active project here is still the one the window started with.
    ZynProject* first = window.GetActiveProject();
    properties->Form().title_textEdit->setPlainText(QStringLiteral("Road"));
    QTest::mouseClick(properties->Form().okBtn, Qt::LeftButton);

    QCOMPARE(manager()->GetProjectCount(), 2);
    // The manager counts projects from 1 while the list of menu entries counts from 0, so active
    // project 2 is the entry at index 1 in the loop below.
    QCOMPARE(manager()->GetActiveProjectIndex(), 2);
    QVERIFY(window.GetActiveProject() != first);
    // The title reached the new project, not the one that was active.
    QCOMPARE(first->GetProperties()->projectTitle, QStringLiteral("Unnamed"));
    QCOMPARE(ui->actionProject_2->text(), QStringLiteral("    2 | Project 2 - Road"));
    const QList<QAction*> entries { ui->actionProject_1, ui->actionProject_2, ui->actionProject_3,
        ui->actionProject_4, ui->actionProject_5 };
    for (int i = 0; i < 5; ++i)
        QCOMPARE(entries[i]->isChecked(), i == 1);
    for (int i = 2; i < 5; ++i)
        QCOMPARE(entries[i]->text(), QStringLiteral("    %1 | <empty>").arg(i + 1));
    QCOMPARE(ZynStatusBar::GetInstance()->GetStatusText(false), QStringLiteral("Project 2 :: Road"));
}

// Fills the manager to its limit and then tries the five ways to open a project: new, open,
// recent, template and older archive. Each must end in the same error box before it asks for a
// path, shows a window or starts a thread.
void TestOpenProject::fiveProjectsRefuseEveryOpen()
{
    ZynHomePage window;
    // Counts up from whatever the window has already made instead of adding a fixed number, so the
    // loop stops at exactly five.
    while (manager()->GetProjectCount() < 5)
        manager()->CreateProject(QString());
    window.SetActiveProject(false);
    const QString existing = m_dir.filePath(QStringLiteral("Recent.tarvek"));
    // One byte is enough: the file has to exist to be listed in the recent menu, but the limit
    // refuses the open before the content matters.
    QVERIFY(writeFile(existing, "x"));
    ZynUISettings::GetInstance()->AddToRecentList(existing);
    window.UpdateRecentFileMenu(false);
    Ui_ZynHomePage* ui = window.GetForm();
    QAction* recent = ui->menu_Open_Recent->actions().value(0);
    QVERIFY(recent);
    QAction templateEntry(QStringLiteral("Show.tarvek"));
    connect(&templateEntry, &QAction::triggered, &window, &ZynHomePage::TemplateFileOpenTriggered);
    // The chooser would answer with an existing file if it were asked, so the empty m_choosers
    // below shows that the refusal comes before the question.
    m_chosenPath = existing;

    ui->actionNew_Project->trigger();
    ui->actionOpen_Project->trigger();
    recent->trigger();
    templateEntry.trigger();
    ui->actionOpenTarvekXT_Project_2->trigger();

    QCOMPARE(m_boxes.size(), 5);
    for (const ZynChoiceBox::Request& box : m_boxes) {
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.text, QStringLiteral("Cannot open more than 5 projects!"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons.size(), 1);
    }
    QCOMPARE(manager()->GetProjectCount(), 5);
    QVERIFY(m_choosers.isEmpty());
    QVERIFY(!window.GetProjectProperties()->isVisible());
    QVERIFY(!window.GetLoadThread());
    QVERIFY(window.IsInteractionEnabled());
    QVERIFY(!window.IsViewsClearingForProjectChange());
}

// Saves a project to a file and opens it again through the menu, then checks what the load leaves:
// which thread did the work, the progress window, the flags, the selections and the Project menu.
void TestOpenProject::openFixtureOnLoadThread()
{
    ZynHomePage window;
    manager()->CreateProject(QString());
    // CreateProject() changes the manager; this call makes the window take over the manager's
    // active project, which GetActiveProject() on the window then returns.
    window.SetActiveProject(false);
    {
        // The inner scope ends the archive object before the open reads the file it wrote.
        ZynProjectArchive archive;
        QVERIFY(
            archive.SaveTarvekFile(window.GetActiveProject(), QStringLiteral("Fix.tarvek"), m_dir.path()));
    }
    m_chosenPath = m_dir.filePath(QStringLiteral("Fix.tarvek"));
    Ui_ZynHomePage* ui = window.GetForm();
    ui->actionOpen_Project->trigger();

    QCOMPARE(m_choosers.size(), 1);
    QCOMPARE(m_choosers.front().caption, QStringLiteral("Open Tarvek3D Project"));
    QCOMPARE(m_choosers.front().filter, QStringLiteral("Tarvek3D Project files (*.tarvek)"));
    QCOMPARE(window.GetLastOpenDirectory(), m_dir.path());
    // Kept for its address. It is compared with the thread that the window recorded for the open,
    // after the load thread itself has been let go.
    const QThread* thread = window.GetLoadThread();
    QVERIFY(thread);
    QVERIFY(window.GetLoadProgressWindow());
    ShowWatcher watcher;
    // The action has returned but the progress window has not been shown yet: that happens in the
    // event loop that the wait below runs. Installed here, the watcher is still in time for the
    // Show event.
    window.GetLoadProgressWindow()->installEventFilter(&watcher);
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetLoadThread(), 20000);

    // The window's own project, the one created above and the loaded one make 3.
    QCOMPARE(manager()->GetProjectCount(), 3);
    QCOMPARE(manager()->GetActiveProjectIndex(), 3);
    // The name comes from the file, Fix.tarvek, while the title inside it is still the default.
    // That is why the menu entry below reads "Fix - Unnamed".
    QCOMPARE(window.GetActiveProject()->GetProjectName(), QStringLiteral("Fix"));
    QCOMPARE(window.LastOpenProjectThread(), thread);
    QVERIFY(window.LastOpenProjectThread() != QThread::currentThread());
    QVERIFY(watcher.shownModal);
    QVERIFY(!window.GetLoadProgressWindow()->isVisible());
    QVERIFY(!window.IsProjectLoading());
    QVERIFY(!window.IsViewsClearingForProjectChange());
    QVERIFY(!window.GetActiveProject()->IsLoadingMode());
    QVERIFY(window.IsInteractionEnabled());
    // The load lists the objects and may select rows while it does so. A table that has no
    // selection model yet has no selection either and passes.
    for (QAbstractItemView* table : { static_cast<QAbstractItemView*>(ui->GeometryTable),
             static_cast<QAbstractItemView*>(ui->LoudSpeakerTable),
             static_cast<QAbstractItemView*>(ui->microPhonesTableWidget) })
        QVERIFY(!table->selectionModel() || !table->selectionModel()->hasSelection());
    QCOMPARE(ui->actionProject_3->text(), QStringLiteral("    3 | Fix - Unnamed"));
    QVERIFY(ui->actionProject_3->isChecked());

    // Neither Escape nor closing hides the progress window (and so ends its
    // modal loop); only the refresh after the load does.
    QProgressDialog* progress = window.GetLoadProgressWindow();
    progress->show();
    // Escape and close() are tried separately because they reach the dialog by different routes: a
    // key press that would cancel it and a close event.
    QTest::keyClick(progress, Qt::Key_Escape);
    QVERIFY(progress->isVisible());
    QVERIFY(!progress->close());
    QVERIFY(progress->isVisible());
    progress->hide();
}

// The load thread fills the new project's layers and layer memories: the
// side bar's layer tree and the layer management window stay unbound while it
// runs (neither paints from a layer being filled, nor is the window told of a
// memory from the load thread) and show what was read after the hand-over.
void TestOpenProject::layerListsWaitForTheLoad()
{
    ZynHomePage window;
    manager()->CreateProject(QString());
    window.SetActiveProject(false);
    ZynLayerManager* saved = window.GetActiveProject()->GetLayerManager();
    for (const char* name : { "Stage", "Truss" }) {
        ZynLayerDescription description;
        description.name = name;
        QVERIFY(saved->CreateLayer(description, saved->GetCurrentLayerName()));
    }
    ZynLayerSnapshotManager* memories = saved->GetSnapshotManager();
    QVERIFY(memories->CreateSnapshot(QStringLiteral("Show")));
    // AddLayerState() takes no memory name, so the memory is created and made the current one
    // before the state is added.
    memories->SetCurrentSnapshot(QStringLiteral("Show"));
    ZynLayerState state;
    state.name = QStringLiteral("Stage");
    // The state carries the layer's identifier beside its name, so it is read from the real layer
    // and not made up.
    state.guid = saved->GetLayerByName("Stage")->GetGUID();
    state.visible = false;
    QVERIFY(memories->AddLayerState(state));
    {
        ZynProjectArchive archive;
        QVERIFY(
            archive.SaveTarvekFile(window.GetActiveProject(), QStringLiteral("Layers.tarvek"), m_dir.path()));
    }
    m_chosenPath = m_dir.filePath(QStringLiteral("Layers.tarvek"));
    // The model is fetched once, and its rows are read both during the load and after it. The test
    // thus sees the same tree go from empty to filled.
    QAbstractItemModel* tree = window.GetSideBarForm()->treeWidget->model();
    ZynLayerManagement* layerWindow = nullptr;
    // The layer management window is a top-level widget, so it is looked for among the
    // application's windows and not among the children of the main window.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ZynLayerManagement*>(widget))
            layerWindow = found;
    }
    QVERIFY(layerWindow);
    auto* memoryList = layerWindow->findChild<QComboBox*>(QStringLiteral("comboBox"));
    QVERIFY(memoryList);

    window.GetForm()->actionOpen_Project->trigger();
    QVERIFY(window.GetLoadThread());
    // The project being filled is already the active one. No event loop has run since the trigger,
    // so the hand-over, which needs the GUI thread, cannot have happened yet and the checks below
    // see the state during the load.
    ZynProject* loading = window.GetActiveProject();
    QVERIFY(loading->GetLayerManager() != saved);
    QCOMPARE(tree->rowCount(), 0);
    QVERIFY(!loading->GetLayerManager()->GetSnapshotManager()->GetLayerManagementView());
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetLoadThread(), 20000);

    QCOMPARE(window.GetActiveProject(), loading);
    // The names are collected from both sides and compared as lists, which checks the order as
    // well as the content and also covers layers that a new project has without being asked.
    QStringList rows;
    for (int row = 0; row < tree->rowCount(); ++row)
        rows << tree->index(row, 0).data().toString();
    QStringList layersRead;
    ZynLayerManager* read = loading->GetLayerManager();
    for (int i = 0; i < read->GetLayerCount(); ++i)
        layersRead << QString::fromStdString(read->GetLayerAt(i)->GetName());
    QVERIFY(layersRead.contains(QStringLiteral("Stage")) && layersRead.contains(QStringLiteral("Truss")));
    QCOMPARE(rows, layersRead);
    ZynLayerSnapshotManager* loaded = loading->GetLayerManager()->GetSnapshotManager();
    // Pointers to a widget and to the interface it implements can hold different addresses for the
    // same object. The cast turns the window into the interface pointer, so that like is compared
    // with like.
    QCOMPARE(loaded->GetLayerManagementView(), static_cast<ZynLayerManagementInterface*>(layerWindow));
    QVERIFY(memoryList->findText(QStringLiteral("Show")) >= 0);
}

// What a load queues for meshing is meshed once the load has handed the
// project over: a mesh thread would read objects the load thread still writes.
void TestOpenProject::meshingWaitsForTheLoad()
{
    // A loaded project takes the program's mesh type: one that meshes faces.
    ZynUISettings* settings = ZynUISettings::GetInstance();
    const ZYN_MESH_TYPE meshType = settings->getDefaultMeshType();
    settings->setDefaultMeshType(ZYN_TRADITIONAL_MESH);
    // A failing QVERIFY returns from the function at once. The guard puts the old mesh type back
    // on that path too, so that the shared setting does not leak into later tests.
    const auto restore = qScopeGuard([&] { settings->setDefaultMeshType(meshType); });
    ZynHomePage window;
    manager()->CreateProject(QString());
    window.SetActiveProject(false);
    // Replaces the real mesh steps with ones that record what they are given. The pointer is
    // shared because the window and the test both use the object.
    auto steps = std::make_shared<RecordingMeshSteps>();
    window.SetMeshSteps(steps);
    ZynObject* floor = AddPredictedFloor(window.GetActiveProject());
    QVERIFY(floor);
    {
        ZynProjectArchive archive;
        QVERIFY(
            archive.SaveTarvekFile(window.GetActiveProject(), QStringLiteral("Floor.tarvek"), m_dir.path()));
    }

    // The saved floor has no mesh: the load queues it, and it is meshed after
    // the load, in the loaded project.
    m_chosenPath = m_dir.filePath(QStringLiteral("Floor.tarvek"));
    window.GetForm()->actionOpen_Project->trigger();
    QVERIFY(window.GetLoadThread());
    ZynProject* loaded = window.GetActiveProject();
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetLoadThread(), 20000);
    // Meshing runs on a thread of its own, so the test waits up to 10 seconds for its start to be
    // signalled before it reads what was recorded.
    QVERIFY(steps->started.tryAcquire(1, 10000));
    QCOMPARE(steps->Meshed().size(), 1);
    ZynObject* meshed = steps->Meshed().front();
    QCOMPARE(steps->projects.front(), loaded);
    // The loaded floor has the saved one's name but is another object in another project.
    // Comparing pointers shows that the mesh was not made for the original, which is still open.
    QVERIFY(meshed != floor);
    QCOMPARE(meshed->GetName(), QStringLiteral("Floor"));
    // Lets the recorded step go on after its object has been examined; then the mesh thread is
    // waited out, so the check below that no thread runs starts from none.
    steps->gate.release(1);
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetMeshThread(), 10000);

    // Queued while a load runs: held, no run starts.
    window.SetProjectLoadingForTesting(true);
    window.AddObjectToMeshList(meshed);
    QVERIFY(!window.GetMeshThread());
    window.SetProjectLoadingForTesting(false);
}

// The older product's archive: the import dialog shows (no drawing in the
// archive), and Open in plan view loads its layer, processor, microphone and
// flown array into a new project.
void TestOpenProject::olderProjectThroughImportDialog()
{
    // Generated speaker data and rigging for the flown array.
    WriteFixtureProducts({ { "Box", 500.0, ArrayKindPoints(), true, true, QString() } });
    // Replaces the rigging registry with tables for a single product: "Box" has class BoxRig, may
    // be flown (F), may hang next to itself and allows the angles 0, 2 and 4. The archive's two
    // elements are Boxes at relative angle 0, so the tables cover them. Initialize() follows so
    // that the new text is the one in use when the array is built.
    ZynRigConstraintsRegistry::ResetForTesting(QStringLiteral(R"(# Fixture

## Registry

| Product name | Class |
|---|---|
| "Box" | `BoxRig` |

## Test family

| Class | Product name | Kinds | Grid | Rigging flags | Safety references | Current draw |
|---|---|---|---|---|---|---|
| `BoxRig` | "Box" | F | no | — | — | 0 / 0 / 0 |

| Class | Kind | Products |
|---|---|---|
| `BoxRig` | F | "Box" |

| Class | Kind | Neighbours | Angles |
|---|---|---|---|
| `BoxRig` | F | "Box" | 0, 2, 4 |
)"));
    ZynRigConstraintsRegistry::Initialize();
    ZynHomePage window;
    auto* dialog = window.findChild<ZynImportTarvekXT*>();
    QVERIFY(dialog);
    const QString path = m_dir.filePath(QStringLiteral("Show.zip"));
    // One element text, used twice in the archive, gives an array of two equal boxes on the same
    // processor channel.
    const QByteArray element
        = "<loudspeakerArrayElement><loudspeakerModel>Box</loudspeakerModel><splayedFrom>"
          "front</splayedFrom><relativeAngle>0</relativeAngle><processorAddressIndex>0"
          "</processorAddressIndex><processorChannelIndex>0</processorChannelIndex>"
          "<centerLine>true</centerLine></loudspeakerArrayElement>";
    // The processor, the microphone and the array all belong to this one scenario. The microphone
    // and the elements refer to the processor by address index 0, and the microphone and the array
    // refer to layer Stage by name.
    OlderTestFiles::MakeZip(path,
        { { "Show.xml",
            OlderTestFiles::Scenario(
                "<layers><layer><layerName>Stage</layerName><visible>true</visible><locked>false</locked>"
                "</layer></layers><deviceConfiguration><s><processorConfiguration><processorAddressIndex>0"
                "</processorAddressIndex><processorType>ostrel</processorType></processorConfiguration></s>"
                "</deviceConfiguration><microphones><microphone><microphoneName>FOH</microphoneName>"
                "<microphoneAddressIndex>0</microphoneAddressIndex><microphoneChannelIndex>0"
                "</microphoneChannelIndex><x>1</x><y>2</y><layerName>Stage</layerName></microphone>"
                "</microphones><virtualLoudspeakerArrays><array><loudspeakerArrayAnchor>"
                "<loudspeakerArrayName>Main</loudspeakerArrayName><x>1</x><y>2</y><angle>0</angle>"
                "<layerName>Stage</layerName><orientation>vertical</orientation><rigDirection>top_down"
                "</rigDirection></loudspeakerArrayAnchor>"
                + element + element + "</array></virtualLoudspeakerArrays>") } });
    m_chosenPath = path;
    const int projects = manager()->GetProjectCount();
    window.GetForm()->actionOpenTarvekXT_Project_2->trigger();
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->findChild<QWidget*>("dxfWidget")->isHidden());
    QVERIFY(!dialog->IsLoadDxfChecked());
    QVERIFY(dialog->findChild<QRadioButton*>("planeView")->isChecked());

    QTest::mouseClick(dialog->findChild<QPushButton*>("importButton"), Qt::LeftButton);
    // The dialog closes as soon as the import is confirmed, while the load still has to be waited
    // for.
    QVERIFY(!dialog->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetLoadThread(), 20000);
    ZynProject* project = window.GetActiveProject();
    QCOMPARE(manager()->GetProjectCount(), projects + 1);
    QVERIFY(project->GetImportPlaneFlag());
    QVERIFY(project->GetLayerManager()->GetLayerByName("Stage"));
    // Address index 0 in the archive becomes the processor name "Addr 10".
    QCOMPARE(project->GetSignalProcessorNames(true), QStringList { "Addr 10" });
    QCOMPARE(project->GetMicrophoneNames(), QStringList { "FOH" });
    QCOMPARE(int(project->GetInventoryType(QStringLiteral("Main"))), int(ZYN_INVENTORY_FLOWN_ARRAY));
    // Plan view: the single window shows the second window's view.
    auto shownView = [] {
        // A window without a viewport gives an empty id instead of a null access.
        const ZynViewport* view = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0)->GetViewport();
        return view ? view->id : QString();
    };
    QCOMPARE(shownView(), ZynCanvasManager::GetInstance()->DefaultViewId(1));
    // Other messages may appear during the import; one of type error fails the test and is printed
    // as the reason.
    for (const auto& message : m_messages->messages)
        QVERIFY2(message.type != ZYN_MESSAGE_ERROR, qPrintable(message.text));

    // An archive with a drawing, opened in section view: the drawing's
    // options follow the load, in DXF mode, on the extracted drawing.
    const QString withDrawing = m_dir.filePath(QStringLiteral("Hall.zip"));
    OlderTestFiles::MakeZip(withDrawing,
        { { "Hall.xml", OlderTestFiles::Scenario("<layers/>") },
            { "plan.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n" } });
    m_chosenPath = withDrawing;
    window.GetForm()->actionOpenTarvekXT_Project_2->trigger();
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->findChild<QWidget*>("dxfWidget")->isVisible());
    QVERIFY(dialog->IsLoadDxfChecked());
    // The path is the entry's name within the archive. After the load the drawing is found under
    // the same name in the new project's temporary folder.
    QCOMPARE(dialog->dxfPath, QStringLiteral("plan.dxf"));
    auto* section = dialog->findChild<QRadioButton*>("sectionView");
    // A radio button reacts to clicks on its indicator and text, not on the whole width the layout
    // gives it. The default click in the middle could miss, so the click goes 8 pixels from the
    // left edge, on the indicator.
    QTest::mouseClick(section, Qt::LeftButton, {}, QPoint(8, section->height() / 2));
    QTest::mouseClick(dialog->findChild<QPushButton*>("importButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetLoadThread(), 20000);
    ZynProject* hall = window.GetActiveProject();
    QVERIFY(hall != project);
    QVERIFY(!hall->GetImportPlaneFlag());
    // Default views are numbered from 0: plan view showed number 1, section view shows number 3.
    QCOMPARE(shownView(), ZynCanvasManager::GetInstance()->DefaultViewId(3));
    auto* graphics = window.findChild<ZynImportGraphics*>();
    // The drawing's options open after the load thread is gone, so their window is waited for
    // rather than expected at once.
    QTRY_VERIFY(graphics->isVisible());
    QVERIFY(!graphics->IsSketchUpMode());
    QCOMPARE(graphics->GetDrawingPath(), QDir(hall->GetTemporaryFolder()).filePath("plan.dxf"));
    QVERIFY(QFile::exists(graphics->GetDrawingPath()));
    graphics->close();
}

// The template mark lands on the loaded project after its load, and never on
// another project when the template file is missing.
void TestOpenProject::templateMarkAfterLoad()
{
    ZynHomePage window;
    ZynProject* first = window.GetActiveProject();
    const QString templates = ZynUISettings::GetInstance()->getTemporaryTemplatesPath();
    QVERIFY(QDir().mkpath(templates));
    {
        ZynProjectArchive archive;
        QVERIFY(archive.SaveTarvekFile(first, QStringLiteral("Show.tarvek"), templates));
    }
    QVERIFY(!first->GetProperties()->templateFlag);
    // Marks the project as changed, so that an open which wrongly reset the flag on the active
    // project would show below.
    first->SetModified(true);

    // The entry's text is the file name looked up in the templates folder. This one has no file,
    // so the slot must stop with its message and leave the count, the active project and its flags
    // alone.
    QAction missing(QStringLiteral("Missing.tarvek"));
    connect(&missing, &QAction::triggered, &window, &ZynHomePage::TemplateFileOpenTriggered);
    missing.trigger();
    QCOMPARE(m_messages->texts(),
        QStringList { QStringLiteral("The selected file does not exist in the specified location") });
    QCOMPARE(manager()->GetProjectCount(), 1);
    QCOMPARE(window.GetActiveProject(), first);
    QVERIFY(!first->GetProperties()->templateFlag);
    QVERIFY(first->IsModified());

    QAction existing(QStringLiteral("Show.tarvek"));
    connect(&existing, &QAction::triggered, &window, &ZynHomePage::TemplateFileOpenTriggered);
    existing.trigger();
    QVERIFY(window.GetLoadThread());
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetLoadThread(), 20000);
    QCOMPARE(manager()->GetProjectCount(), 2);
    ZynProject* loaded = window.GetActiveProject();
    QVERIFY(loaded != first);
    QVERIFY(loaded->GetProperties()->templateFlag);
    // Setting the template mark after the load must not count as an edit: a project just opened
    // has nothing to save.
    QVERIFY(!loaded->IsModified());
    QVERIFY(!first->GetProperties()->templateFlag);
    // The templates folder belongs to the settings and not to m_dir, so the file is not removed
    // with the test's own folder. The name is appended directly because the path ends with a
    // separator.
    QVERIFY(QFile::remove(templates + QStringLiteral("Show.tarvek")));
}

// Calls the replacement callback from a second thread, as a load does, and checks that the dialog
// is run on the GUI thread and that its choice comes back: the chosen model after OK, an empty
// string after Cancel.
void TestOpenProject::replacementAskedOnGuiThread()
{
    ZynHomePage window;
    QStringList asked;
    bool onGuiThread = false;
    int answer = QDialog::Accepted;
    // Takes the place of running the dialog: it fills in a choice, clicks a button and returns the
    // result. It captures by reference, so the second round only has to change answer.
    ZynDialogRunner::setHandlerForTesting([&](QDialog& dialog) {
        auto& replacement = static_cast<ZynDefaultLSInsert&>(dialog);
        onGuiThread = QThread::currentThread() == qApp->thread();
        asked << replacement.GetMissingText();
        QComboBox* models = replacement.GetModelComboBox();
        // The combo box lists the models of the speaker data at hand. Box2 is added if it is
        // missing, as setCurrentText() would otherwise find nothing to select.
        if (models->findText(QStringLiteral("Box2")) < 0)
            models->addItem(QStringLiteral("Box2"));
        models->setCurrentText(QStringLiteral("Box2"));
        if (answer == QDialog::Rejected) {
            replacement.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
            return int(QDialog::Rejected);
        }
        replacement.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        // The click on OK has already stored the outcome in the dialog, so the value returned is
        // the dialog's own and would show a refusal.
        return replacement.result();
    });
    const auto callback = window.MakeReplacementCallback();
    QString result;
    // The callback blocks its thread until the GUI thread has answered. The GUI thread must
    // therefore keep handling events, which QTRY_VERIFY does; calling wait() right after start()
    // would leave both threads waiting for each other. result is read after wait(), when the
    // loader can no longer write to it.
    std::unique_ptr<QThread> loader(QThread::create([&] { result = callback(QStringLiteral("Gone")); }));
    loader->start();
    // isFinished() is true already while the thread ends: wait() returns
    // once it has.
    QTRY_VERIFY(loader->isFinished());
    QVERIFY(loader->wait());
    QVERIFY(onGuiThread);
    QCOMPARE(asked, QStringList { QStringLiteral("Loudspeaker model 'Gone' not found.") });
    QCOMPARE(result, QStringLiteral("Box2"));

    answer = QDialog::Rejected;
    // reset() deletes the first thread, which wait() has already seen end. result still holds
    // "Box2" at this point, so the empty string checked below must come from the second call.
    loader.reset(QThread::create([&] { result = callback(QStringLiteral("Lost")); }));
    loader->start();
    QTRY_VERIFY(loader->isFinished());
    QVERIFY(loader->wait());
    QCOMPARE(result, QString());
}

void TestOpenProject::cancelledOpenChangesNothing()
{
    ZynHomePage window;
    const QString folder = window.GetLastOpenDirectory();
    m_chosenPath.clear();
    window.GetForm()->actionOpen_Project->trigger();
    QCOMPARE(m_choosers.size(), 1);
    QCOMPARE(manager()->GetProjectCount(), 1);
    QCOMPARE(window.GetLastOpenDirectory(), folder);
    QVERIFY(!window.IsViewsClearingForProjectChange());
    // A cancelled chooser and the refusals below end within the trigger itself. No load thread is
    // started for them, so there is nothing to wait for.
    QVERIFY(!window.GetLoadThread());

    // A refused file ends the same way, with its message.
    const QString notAProject = m_dir.filePath(QStringLiteral("notes.tarvek"));
    QVERIFY(writeFile(notAProject, "plain text"));
    m_chosenPath = notAProject;
    window.GetForm()->actionOpen_Project->trigger();
    QCOMPARE(m_messages->texts(), QStringList { QStringLiteral("Invalid Project") });
    QCOMPARE(manager()->GetProjectCount(), 1);
    QVERIFY(!window.IsViewsClearingForProjectChange());

    // A sound project that the temporary folder has no room for: the message
    // blames the folder, not the file.
    QVERIFY(ZynProjectArchive().SaveTarvekFile(
        manager()->GetActiveProject(), QStringLiteral("sound.tarvek"), m_dir.path()));
    m_chosenPath = m_dir.filePath(QStringLiteral("sound.tarvek"));
    // Makes the archive code believe that 10 bytes are free, which is too little for any project.
    // The value is put back directly after the trigger, before a failing check could leave the
    // function and hand the limit to later tests.
    ZynProjectArchive::setFreeSpaceForTesting(10);
    window.GetForm()->actionOpen_Project->trigger();
    ZynProjectArchive::setFreeSpaceForTesting(-1);
    // m_messages keeps the earlier texts, so the count grows with each refusal: 1 for the plain
    // text file, 2 here and 3 after the older archive.
    QCOMPARE(m_messages->texts().size(), 2);
    QVERIFY2(m_messages->texts().last().startsWith(QStringLiteral("Cannot open project file: "))
            && m_messages->texts().last().contains(
                QStringLiteral("but only 10 bytes is free on the disk of ")),
        qPrintable(m_messages->texts().last()));
    QCOMPARE(manager()->GetProjectCount(), 1);
    QVERIFY(!window.IsViewsClearingForProjectChange());

    // The older-product open refuses what is not one of its archives.
    const QString notAnArchive = m_dir.filePath(QStringLiteral("old.zip"));
    QVERIFY(writeFile(notAnArchive, "plain text"));
    m_chosenPath = notAnArchive;
    window.GetForm()->actionOpenTarvekXT_Project_2->trigger();
    QCOMPARE(m_choosers.last().caption, QStringLiteral("Open TarvekXT Project"));
    QCOMPARE(m_choosers.last().filter, QStringLiteral("TarvekXT Project files (*.zip)"));
    QCOMPARE(m_messages->texts().size(), 3);
    QCOMPARE(m_messages->texts().last(), QStringLiteral("Invalid Project"));
    QCOMPARE(manager()->GetProjectCount(), 1);
    QVERIFY(!window.IsViewsClearingForProjectChange());
}

void TestOpenProject::switching()
{
    ZynHomePage window;
    manager()->CreateProject(QString());
    window.SetActiveProject(false);
    window.UpdateProjectMenuTexts();
    Ui_ZynHomePage* ui = window.GetForm();
    ZynProject* second = window.GetActiveProject();

    // Project 3 with two projects open: only the action is unchecked.
    ui->actionProject_3->setChecked(true);
    ui->actionProject_3->trigger();
    QVERIFY(!ui->actionProject_3->isChecked());
    QVERIFY(!window.GetLoadThread());
    QCOMPARE(manager()->GetActiveProjectIndex(), 2);

    // The active project's entry fixes the check marks, with no thread.
    ui->actionProject_2->trigger();
    QVERIFY(!window.GetLoadThread());
    QVERIFY(ui->actionProject_2->isChecked());
    QVERIFY(!ui->actionProject_1->isChecked());

    // Another project: switched inside the progress window's loop.
    ui->actionProject_1->trigger();
    QVERIFY(window.GetLoadThread());
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetLoadThread(), 20000);
    QCOMPARE(manager()->GetActiveProjectIndex(), 1);
    QVERIFY(window.GetActiveProject() != second);
    QVERIFY(ui->actionProject_1->isChecked());
    QVERIFY(!ui->actionProject_2->isChecked());
    QVERIFY(!window.GetLoadProgressWindow()->isVisible());
    QVERIFY(window.IsInteractionEnabled());
    QVERIFY(!window.IsViewsClearingForProjectChange());

    // A camera change in the preview (position 4) does not reach the view
    // manager; one in viewport 1 does (with four windows shown, the manager
    // follows the window it is told).
    ZynViewManager* views = window.GetActiveProject()->GetViewManager();
    QVERIFY(views);
    views->SetMultipleView(true);
    // The last argument counts from 0, so 2 makes Viewport 3 the current one. Starting from there,
    // the later change to Viewport 1 cannot pass just because it was the initial value.
    views->UpdateUnsavedViewPoints(nullptr, 0, 2);
    QCOMPARE(views->GetCurrentViewportName(), QStringLiteral("Viewport 3"));
    ZynViewport* source = views->CreateViewport(0, QStringLiteral("Probe"), false, false);
    // The manager's current viewport must still be the third after this call, since position 4 is
    // the preview and not one of the four windows.
    window.OnViewPointModified(source, false, ZYN_CANVAS_POSITION(4));
    QCOMPARE(views->GetCurrentViewportName(), QStringLiteral("Viewport 3"));
    window.OnViewPointModified(source, false, ZYN_VIEWPORT_1);
    QCOMPARE(views->GetCurrentViewportName(), QStringLiteral("Viewport 1"));
}

// Builds a recent list with ten existing projects, one missing file and one zip, and checks that
// the menu offers the ten, newest first, followed by a separator and the clear command.
void TestOpenProject::recentMenu()
{
    ZynHomePage window;
    ZynUISettings* settings = ZynUISettings::GetInstance();
    QMenu* menu = window.GetForm()->menu_Open_Recent;
    window.UpdateRecentFileMenu(false);
    // An empty list leaves the menu without any entry, the separator and the clear command
    // included.
    QVERIFY(menu->actions().isEmpty());

    QStringList existing;
    for (int i = 0; i < 10; ++i) {
        const QString path = m_dir.filePath(QStringLiteral("r%1.tarvek").arg(i));
        QVERIFY(writeFile(path, "x"));
        existing << path;
        settings->AddToRecentList(path);
        // Never created, so the menu has to leave it out. It goes in between r3 and r4 so that a
        // gap in the middle would shift the entries after it.
        if (i == 3)
            settings->AddToRecentList(m_dir.filePath(QStringLiteral("gone.tarvek")));
        if (i == 7) {
            const QString zip = m_dir.filePath(QStringLiteral("older.zip"));
            // The zip does exist, so its absence from the menu comes from its type and not from a
            // missing file.
            QVERIFY(writeFile(zip, "x"));
            settings->AddToRecentList(zip);
        }
    }
    // Ten projects, the missing file and the zip make 12 entries in the settings. The menu also
    // has 12 actions, but for another reason: ten projects, a separator and the clear command.
    QCOMPARE(settings->GetRecentProjectList().size(), 12);
    window.UpdateRecentFileMenu(false);
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), 12);
    for (int i = 0; i < 10; ++i) {
        // Files were added from r0 to r9 and the menu starts with the newest: action 0 is r9 and
        // action 9 is r0.
        QCOMPARE(actions[i]->property("ProjectPath").toString(), existing[9 - i]);
        QCOMPARE(actions[i]->text(), QStringLiteral("r%1.tarvek").arg(9 - i));
    }
    QVERIFY(actions[10]->isSeparator());
    QCOMPARE(actions[11]->text(), QStringLiteral("Clear Recent Projects"));
}

void TestOpenProject::missingRecentFile()
{
    ZynHomePage window;
    ZynUISettings* settings = ZynUISettings::GetInstance();
    const QString kept = m_dir.filePath(QStringLiteral("kept.tarvek"));
    QVERIFY(writeFile(kept, "x"));
    const QString gone = m_dir.filePath(QStringLiteral("gone.tarvek"));
    QVERIFY(writeFile(gone, "x"));
    settings->AddToRecentList(kept);
    settings->AddToRecentList(gone);
    window.UpdateRecentFileMenu(false);
    // Two files, the separator and the clear command.
    QCOMPARE(window.GetForm()->menu_Open_Recent->actions().size(), 4);
    // Removed after the menu was built, so the menu still offers the file when it is chosen.
    QVERIFY(QFile::remove(gone));

    window.OnRecentProjectsBtnClicked(gone);
    QCOMPARE(m_messages->texts(),
        QStringList { QStringLiteral("The selected file does not exist in the specified location") });
    QCOMPARE(m_messages->messages.front().type, ZYN_MESSAGE_ERROR);
    QCOMPARE(settings->GetRecentProjectList(), QStringList { kept });
    const QList<QAction*> actions = window.GetForm()->menu_Open_Recent->actions();
    // The entry of the missing file is dropped from both the settings and the visible menu, which
    // is left with one file, the separator and the clear command.
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions.front()->property("ProjectPath").toString(), kept);
    QVERIFY(!window.GetLoadThread());
    QVERIFY(window.IsInteractionEnabled());
}

void TestOpenProject::damagedRecentFile()
{
    ZynHomePage window;
    const QString damaged = m_dir.filePath(QStringLiteral("Bad.tarvek"));
    // The first four bytes are the signature of a zip entry. They carry the file past the "Invalid
    // Project" refusal that plain text meets in cancelledOpenChangesNothing(), so this open starts
    // a load and fails in it.
    QVERIFY(writeFile(damaged, "PK\x03\x04 not really an archive"));
    const QByteArray digest = sha256(damaged);
    ZynUISettings::GetInstance()->AddToRecentList(damaged);
    window.UpdateRecentFileMenu(false);
    window.GetForm()->menu_Open_Recent->actions().front()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetLoadThread(), 20000);

    // The project made for the file went with its working folder: the window is as it was.
    QCOMPARE(manager()->GetProjectCount(), 1);
    QCOMPARE(m_messages->messages.size(), std::size_t(1));
    QVERIFY(
        m_messages->messages.front().text.startsWith(QStringLiteral("Cannot open project file: ") + damaged));
    QCOMPARE(window.GetActiveProject()->GetProjectName(), QStringLiteral("Project 1"));
    QCOMPARE(sha256(damaged), digest);
    QVERIFY(!window.IsProjectLoading());

    // Saving afterwards asks for a name and never writes over the damaged file.
    m_choosers.clear();
    m_chosenPath = m_dir.filePath(QStringLiteral("Fresh.tarvek"));
    // The active project is the window's own, which has no file path, so Save asks the chooser.
    // The digest below then shows that the save went to Fresh.tarvek and not to the file that
    // failed to open.
    QVERIFY(window.onActionSaveProjectTriggered());
    QCOMPARE(m_choosers.size(), 1);
    QCOMPARE(m_choosers.front().caption, QStringLiteral("Save Tarvek3D Project"));
    QVERIFY(QFileInfo(m_chosenPath).isFile());
    QCOMPARE(sha256(damaged), digest);
}

// File > Open of a project whose stored traces the open refuses (one text of
// 5 MiB of commas): the message names the part, and the window is as it was:
// the same projects, the one active before still active and unchanged, the
// half-read project gone with its working folder, nothing left to Save As.
void TestOpenProject::failedOpenLeavesTheWindowAsItWas()
{
    ZynHomePage window;
    // Two projects, the second one active.
    manager()->CreateProject(QString());
    window.SetActiveProject(false);
    ZynProject* before = window.GetActiveProject();
    QVERIFY(before);
    QCOMPARE(manager()->GetActiveProjectIndex(), 2);
    // The venue and the modified flag are two marks that a reload or reset of the project would
    // lose; both are checked after the failed open.
    before->GetProperties()->venue = QStringLiteral("Hall A");
    before->SetModified(true);
    // Working folders of projects lie side by side, so listing their parent before and after shows
    // whether a folder was left behind.
    const QString projects = QFileInfo(before->GetTemporaryFolder()).absolutePath();
    const QStringList folders = QDir(projects).entryList(QDir::Dirs | QDir::NoDotAndDotDot);

    const QString path = m_dir.filePath(QStringLiteral("Hostile.tarvek"));
    {
        // Made outside the manager, so it changes neither the project count nor the active
        // project. It ends with this scope, and the folder list compared below requires its
        // working folder to be gone as well.
        ZynProject hostile(nullptr);
        // The text is put into the working folder as a part of its own before the save packs that
        // folder. 5 << 20 is 5,242,880 commas, inside one element of an otherwise well-formed
        // document.
        QVERIFY(writeFile(
            QDir(hostile.GetTemporaryFolder()).filePath(QStringLiteral("MVTraceManagement.xml")),
            "<TraceMangement><TraceList><noOfTraces>1</noOfTraces><StoredTrace1>Live Trace 1</StoredTrace1>"
            "</TraceList><StoredTrace1><IFFTAmplitude>"
                + QByteArray(5 << 20, ',') + "</IFFTAmplitude></StoredTrace1></TraceMangement>"));
        QVERIFY(ZynProjectArchive().SaveTarvekFile(&hostile, QStringLiteral("Hostile.tarvek"), m_dir.path()));
    }
    m_chosenPath = path;
    window.GetForm()->actionOpen_Project->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetLoadThread(), 20000);

    QCOMPARE(m_messages->messages.size(), std::size_t(1));
    const QString text = m_messages->messages.front().text;
    QVERIFY2(text.startsWith(QStringLiteral("Cannot open project file: ") + path)
            && text.contains(QStringLiteral("\"MVTraceManagement.xml\" cannot be read")),
        qPrintable(text));
    QCOMPARE(manager()->GetProjectCount(), 2);
    QCOMPARE(window.GetActiveProject(), before);
    QCOMPARE(manager()->GetActiveProject(), before);
    QCOMPARE(manager()->GetActiveProjectIndex(), 2);
    QCOMPARE(before->GetProperties()->venue, QStringLiteral("Hall A"));
    QVERIFY(before->IsModified());
    QCOMPARE(QDir(projects).entryList(QDir::Dirs | QDir::NoDotAndDotDot), folders);
    QVERIFY(window.GetForm()->actionProject_2->isChecked());
    QCOMPARE(window.GetForm()->actionProject_3->text(), QStringLiteral("    3 | <empty>"));
    QVERIFY(!window.IsProjectLoading());
    QVERIFY(!window.IsViewsClearingForProjectChange());
    QVERIFY(window.IsInteractionEnabled());
}

// Cancel in the load's progress window stops the load at its next part and
// leaves the window as it was, without a message of its own.
void TestOpenProject::cancelledLoadLeavesTheWindowAsItWas()
{
    ZynHomePage window;
    ZynProject* before = window.GetActiveProject();
    const QString projects = QFileInfo(before->GetTemporaryFolder()).absolutePath();
    const QStringList folders = QDir(projects).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // A processor type this mode does not load: its warning stops the load
    // thread while the progress window is up, and Cancel is clicked then.
    const QString path = m_dir.filePath(QStringLiteral("Column.tarvek"));
    {
        ZynProject column(nullptr);
        QVERIFY(ZynProjectArchive().SaveTarvekFile(&column, QStringLiteral("Column.tarvek"), m_dir.path()));
    }
    // Copies the saved archive entry by entry into memory, swaps one part and writes the result
    // back under the same name, so the rest of the project stays as the program saved it.
    ZipEntries entries;
    {
        // The reader has to be closed before the file is written again, hence the inner scope.
        // Within the loop, each QuaZipFile is gone before the archive moves on to the next entry.
        QuaZip zip(path);
        QVERIFY(zip.open(QuaZip::mdUnzip));
        for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
            QuaZipFile file(&zip);
            QVERIFY(file.open(QIODevice::ReadOnly));
            entries.append({ zip.getCurrentFileName(), file.readAll() });
        }
    }
    for (auto& entry : entries) {
        if (entry.first == QLatin1String("deviceconfiguration.xml"))
            entry.second = "<DEVICECONFIGURATION><SignalProcessor><DeviceName>C</DeviceName>"
                           "<DeviceType>VESK 32</DeviceType></SignalProcessor></DEVICECONFIGURATION>";
    }
    QVERIFY(writeFile(path, InMemoryZip(entries)));
    QPushButton* cancel = nullptr;
    // Runs on the load thread when a message is raised there. Any other message returns at once;
    // for the warning, the click is carried out on the window's thread while the load thread is
    // blocked until it is done. The cancel request is thus in place before the load can reach its
    // next part. A blocking call from the window's own thread would wait for itself forever.
    m_messages->onShown = [&window, &cancel](const ScriptedMessageHandler::Message& message) {
        if (!message.text.startsWith(QStringLiteral("Unsupported processor type")))
            return;
        QMetaObject::invokeMethod(
            &window,
            [&window, &cancel] {
                cancel = window.GetLoadProgressWindow()->findChild<QPushButton*>(
                    QStringLiteral("loadCancelButton"));
                // The button is clicked when it can be seen, as a user would. If it is found but
                // hidden, no click is made and the load would go on to add a project.
                if (cancel && cancel->isVisible())
                    QTest::mouseClick(cancel, Qt::LeftButton);
            },
            Qt::BlockingQueuedConnection);
    };
    m_chosenPath = path;
    window.GetForm()->actionOpen_Project->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetLoadThread(), 20000);
    // The callback holds references to window and cancel, which end with this function, while the
    // message handler lives on until cleanup().
    m_messages->onShown = nullptr;

    // Set by the callback alone, so this shows that the warning was raised and the button found;
    // without it the other checks could pass for a different reason.
    QVERIFY(cancel);
    // The list holds the warning and nothing after it: cancelling adds no message, unlike the
    // failed open above.
    QCOMPARE(m_messages->texts(),
        QStringList { QStringLiteral("Unsupported processor type 'VESK 32' cannot be loaded") });
    QCOMPARE(manager()->GetProjectCount(), 1);
    QCOMPARE(window.GetActiveProject(), before);
    QCOMPARE(QDir(projects).entryList(QDir::Dirs | QDir::NoDotAndDotDot), folders);
    QVERIFY(!window.GetLoadProgressWindow()->isVisible());
    QVERIFY(!window.IsProjectLoading());
}

void TestOpenProject::quitAddsSavedProjects()
{
    // On the heap so that the window can be destroyed within the test, before the log writer is
    // started again.
    auto window = std::make_unique<ZynHomePage>();
    ZynUISettings* settings = ZynUISettings::GetInstance();
    const QString older = m_dir.filePath(QStringLiteral("older.tarvek"));
    settings->AddToRecentList(older);
    // One path for each case: a plain project, one that gets the template mark, one never saved,
    // an archive of the older product and one with its extension in capitals. Of these, the first
    // alone is expected in the recent list after quitting.
    const QStringList paths { m_dir.filePath(QStringLiteral("Saved.tarvek")),
        m_dir.filePath(QStringLiteral("Template.tarvek")), QString(),
        m_dir.filePath(QStringLiteral("Old.zip")), m_dir.filePath(QStringLiteral("Upper.TARVEK")) };
    for (int i = 0; i < paths.size(); ++i) {
        // The window already has one project, which takes the first path. Four more are created,
        // which just reaches the limit of five.
        if (i > 0)
            manager()->CreateProject(QString());
        ZynProject* project = manager()->GetActiveProject();
        project->SetFilePath(paths[i]);
        project->GetProperties()->templateFlag = (i == 1);
    }
    settings->AddToRecentList(paths[0]);
    settings->AddToRecentList(m_dir.filePath(QStringLiteral("newer.tarvek")));
    window->QuitApplication();
    QCOMPARE(manager()->GetProjectCount(), 0);
    // The settings keep the newest entry last. Before quitting the order is older, Saved, newer;
    // quitting adds Saved again, which moves it to the end without a second entry.
    QCOMPARE(settings->GetRecentProjectList(),
        (QStringList { older, m_dir.filePath(QStringLiteral("newer.tarvek")), paths[0] }));
    QVERIFY(window->IsClosing());
    window.reset();
    ZynLogWriter::GetWriter()->Init();
}

void TestOpenProject::narrowScreenKeepsMinimumWidth()
{
    ZynHomePage::SetScreenWidthProvider([] { return 1280; });
    ZynHomePage window;
    QCOMPARE(window.GetScreenWidth(), 1280);
    QAction templateEntry(QStringLiteral("Missing.tarvek"));
    connect(&templateEntry, &QAction::triggered, &window, &ZynHomePage::TemplateFileOpenTriggered);
    // Every way to start or open a project that the window offers is tried. m_chosenPath is empty,
    // so the choosers count as cancelled, and the template does not exist; the width has to be set
    // even though these commands open nothing.
    const QList<std::function<void()>> commands {
        [&] { window.OnWelcomeNewProjectClicked(); },
        [&] { window.OnWelcomePageOpenClicked(); },
        [&] { window.OnRecentProjectsBtnClicked(QString()); },
        [&] { window.OpenTemplate1(QString()); },
        [&] { templateEntry.trigger(); },
        [&] { window.GetForm()->actionOpen_Project->trigger(); },
        [&] { window.GetForm()->actionOpenTarvekXT_Project_2->trigger(); },
    };
    for (int i = 0; i < commands.size(); ++i) {
        // Reset before each command, so the value found afterwards was set by that command and not
        // by the one before.
        window.setMinimumWidth(0);
        commands[i]();
        QVERIFY2(window.minimumWidth() == 1280, qPrintable(QString::number(i)));
        // The new project command opens the properties window. It is hidden so that the next
        // command starts without it.
        window.GetProjectProperties()->hide();
    }
}

void TestOpenProject::autoSaveDuringLoadWritesNothing()
{
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    project->SetProjectName(QStringLiteral("Arena"));
    // The project gets a path in a folder of its own, which decides where backups go: into "Tarvek
    // Backup" beside the project file. No other test writes there, so the file count at the end is
    // exact.
    project->SetFilePath(m_dir.filePath(QStringLiteral("load/Arena.tarvek")));
    const QString backups = m_dir.filePath(QStringLiteral("load/Tarvek Backup"));

    LogReader log;
    window.SetProjectLoadingForTesting(true);
    window.AutoSaveTask();
    window.SetProjectLoadingForTesting(false);
    const QStringList lines = log.Lines();
    // Both log lines are written during a load too, so the task ran to its end; what the load
    // holds back is the writing of the file. The folder may have been made, but it must be empty.
    QCOMPARE(lines.filter(QStringLiteral("Auto Save Initiated")).size(), 1);
    QCOMPARE(lines.filter(QStringLiteral("Auto Save Performed")).size(), 1);
    QVERIFY(!QDir(backups).exists() || QDir(backups).isEmpty());

    // The same call with the flag off writes one backup. This shows that the folder is the right
    // one and that the loading flag was what kept it empty before.
    window.AutoSaveTask();
    QCOMPARE(QDir(backups).entryList(QDir::Files).size(), 1);
}

QTEST_MAIN(TestOpenProject)
#include "tst_openproject.moc"
