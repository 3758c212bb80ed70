// What the real main window binds to the project it shows, across the ways a
// project becomes active (created, switched to through the Project menu,
// opened): the layer manager's connections, the tool bar's values, the
// processor window's pages and the status bar.
#include "FlownFixture.h"
#include "LogReader.h"
#include "MainWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "io/project/ZynProjectArchive.h"
#include "main/ZynFileChooser.h"
#include "main/ZynStatusBar.h"
#include "main/ZynToolBar.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSurfaceFormat>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <memory>

// Each test starts from a main window with one project, brings in further projects by the menu or
// by CreateNewProject(), and compares what the window shows with the project now active. project()
// and layers() ask the window anew on each call, so after a switch they mean another project;
// pointers to the earlier ones are kept where both are needed. Opening and switching can leave a
// load thread running, so the tests wait for it to be gone before they check. Layer signals are
// counted from the log with LogReader.
class TestProjectBinding : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void switchedProjectsKeepTheirLayerConnections();
    void toolBarShowsTheBoundProjectsVoltage();
    void processorWindowShowsItsFirstPage();
    void statusBarNamesTheOpenedProject();

private:
    ZynProject* project() const { return m_window->GetActiveProject(); }
    ZynLayerManager* layers() const { return project()->GetLayerManager(); }
    void switchTo(int number);
    // The inventory row of the object, in the window's loudspeaker table.
    QModelIndex rowOf(const ZynObject* object) const;

    QTemporaryDir m_appData;
    std::unique_ptr<FakeMessageHandler> m_messages;
    // Declared after m_messages, so that it is also destroyed first if cleanup() did not reset it.
    std::unique_ptr<ZynHomePage> m_window;
};

void TestProjectBinding::initTestCase()
{
    StartFlownFixtureSuite(m_appData.path());
}

void TestProjectBinding::init()
{
    StartMainWindowTest(m_messages);
    m_window = MakeFlownFixtureWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestProjectBinding::cleanup()
{
    // An empty handler replaces one a test installed, so its path into a removed folder does not
    // reach the next test.
    ZynFileChooser::SetHandlerForTesting({});
    m_window.reset();
    EndMainWindowTest(m_messages);
}

void TestProjectBinding::switchTo(int number)
{
    // Two menu entries are listed, so number must be 1 or 2; 1 picks entries[0]. Anything else
    // reads outside the array.
    QAction* entries[] = { m_window->GetForm()->actionProject_1, m_window->GetForm()->actionProject_2 };
    entries[number - 1]->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 20000);
    // A failed check here returns from this helper and not from the test, which goes on after
    // recording the failure.
    QCOMPARE(ZynProjectManager::GetInstance()->GetActiveProjectIndex(), number);
}

QModelIndex TestProjectBinding::rowOf(const ZynObject* object) const
{
    return m_window->GetLoudspeakerInventoryModel()->FindById(object->GetGUID());
}

// Project 1 loses nothing when Project 2 is created and when either is
// switched back to: every layer signal of the bound project reaches the
// window exactly once, and none of the other project's does.
void TestProjectBinding::switchedProjectsKeepTheirLayerConnections()
{
    const std::string layerOf[] = { "Rig A", "Rig B" };
    ZynProject* projects[2] = { project(), nullptr };
    ZynSystemObject* systems[2] = { nullptr, nullptr };
    ZynLayerDescription description;
    description.name = layerOf[0];
    QVERIFY(layers()->CreateLayer(description, layers()->GetCurrentLayerName()));
    QVERIFY(systems[0] = AddFixtureFlown(project(), "Fly A", 0.0, layerOf[0]));
    m_window->CreateNewProject();
    projects[1] = project();
    QVERIFY(projects[1] != projects[0]);
    description.name = layerOf[1];
    QVERIFY(layers()->CreateLayer(description, layers()->GetCurrentLayerName()));
    QVERIFY(systems[1] = AddFixtureFlown(project(), "Fly B", 0.0, layerOf[1]));
    // Six switches, ending on Project 2. If a switch connected the layer manager again without
    // dropping the earlier connection, the counts of 1 below would come out higher.
    for (int round = 0; round < 3; ++round) {
        switchTo(1);
        switchTo(2);
    }
    QCOMPARE(ZynStatusBar::Instance()->GetStatusText(false), QStringLiteral("Project 2 :: Unnamed"));

    // Project 2 is already shown, so it goes first without a switch; number 2 gives i = 1, hence
    // "Rig B" and systems[1].
    for (int number : { 2, 1 }) {
        if (number != 2)
            switchTo(number);
        const int i = number - 1;
        QCOMPARE(project(), projects[i]);
        ZynSystemObject* system = systems[i];
        const QString name = system->GetName();
        ZynLayer* layer = layers()->GetLayerByName(layerOf[i]);
        QWidget* flownPanel = m_window->PanelCalls().PanelWidget(ZYN_INVENTORY_FLOWN_ARRAY);
        QVERIFY(rowOf(system).isValid());

        // Hidden: the row shows it; shown again.
        LogReader hidden;
        // The reader is created just before the call it measures, so toggles made earlier in the
        // test do not count.
        layers()->ToggleLayerVisibility(layerOf[i], false, false, std::string());
        QCOMPARE(hidden.Count("onLayerVisibilityChanged"), 1);
        QCOMPARE(rowOf(system).data(ZynInventoryModel::Visible).toBool(), false);
        layers()->ToggleLayerVisibility(layerOf[i], false, false, std::string());
        QCOMPARE(rowOf(system).data(ZynInventoryModel::Visible).toBool(), true);

        // Locked with its panel open: the panel goes, the row is locked.
        m_window->objectSettingsShortcut();
        m_window->onFlownLSAdvancedSettingsButtonClicked(true, name);
        QVERIFY(flownPanel->isVisible());
        LogReader locked;
        layers()->ToggleLayerLock(layerOf[i], false, false, std::string());
        QCOMPARE(locked.Count("onLayerLockedChanged"), 1);
        QVERIFY(!flownPanel->isVisible());
        QCOMPARE(rowOf(system).data(ZynInventoryModel::Locked).toBool(), true);
        layers()->ToggleLayerLock(layerOf[i], false, false, std::string());
        QCOMPARE(rowOf(system).data(ZynInventoryModel::Locked).toBool(), false);

        // Renamed and added: the open panel's layer list follows.
        m_window->onFlownLSAdvancedSettingsButtonClicked(true, name);
        QVERIFY(flownPanel->isVisible());
        auto* panelLayers = flownPanel->findChild<QComboBox*>("layersComboBox");
        QVERIFY(panelLayers);
        const std::string renamed = layerOf[i] + " renamed";
        LogReader renaming;
        // The enum is cast because QCOMPARE wants both sides of one type. In the first pass "Rig
        // B" becomes "Rig B renamed", and the later calls must use that new name.
        QCOMPARE(layers()->RenameLayer(layer, renamed), int(ZynLayerManager::Done));
        QCOMPARE(renaming.Count("onLayerRenamed"), 1);
        // findText() gives -1 for a missing entry, so index 0 counts as found.
        QVERIFY(panelLayers->findText(QString::fromStdString(renamed)) >= 0);
        LogReader adding;
        description.name = "Extra " + std::to_string(number);
        QVERIFY(layers()->CreateLayer(description, renamed));
        QCOMPARE(adding.Count("onLayerAdded"), 1);
        QVERIFY(panelLayers->findText(QString::fromStdString(description.name)) >= 0);

        // Removed with its panel open: the panel forgets the system.
        LogReader removing;
        // name was copied at the start of the pass, so the checks after the removal do not touch
        // system, which may no longer exist.
        QCOMPARE(layers()->RemoveLayer(renamed), int(ZynLayerManager::Removed));
        QCOMPARE(removing.Count("onLayerWillBeRemoved"), 1);
        QCOMPARE(removing.Count("onLayerRemoved"), 1);
        QVERIFY(!flownPanel->isVisible());
        auto* flownSettings = qobject_cast<ZynFlownLSObjectSettings*>(flownPanel);
        QVERIFY(flownSettings && !flownSettings->GetCurrentArray());
        QVERIFY(!project()->GetCurrentFlownSystem());
        QVERIFY(!m_window->GetLoudspeakerInventoryModel()->FindByName(name).isValid());

        // The project not shown does not reach the window.
        ZynProject* other = projects[1 - i];
        LogReader elsewhere;
        // Both projects are still open, so a connection left over from the last switch would log
        // an entry here.
        other->GetLayerManager()->ToggleLayerVisibility(
            other->GetLayerManager()->GetCurrentLayerName(), false, false, std::string());
        QCOMPARE(elsewhere.Count("onLayerVisibilityChanged"), 0);
        // Toggled back because in the first pass the other project is Project 1, which the second
        // pass then checks.
        other->GetLayerManager()->ToggleLayerVisibility(
            other->GetLayerManager()->GetCurrentLayerName(), false, false, std::string());
    }
}

// A new project, a switch and an open show the project's own mains voltage.
void TestProjectBinding::toolBarShowsTheBoundProjectsVoltage()
{
    QComboBox* voltage = m_window->GetToolBar()->electricalConsumption;
    // The setting is the index of the combo box entry: 0 is 100 V, 1 is 115 V and 2 is 230 V.
    QCOMPARE(project()->GetSettings()->voltageConsumed, 2);
    QCOMPARE(voltage->currentText(), QStringLiteral("230 V"));
    project()->SetModified(false);

    // The user's choice is the project's; a new project has its default.
    voltage->setCurrentIndex(0);
    QCOMPARE(project()->GetSettings()->voltageConsumed, 0);
    m_window->CreateNewProject();
    QCOMPARE(voltage->currentText(), QStringLiteral("230 V"));
    // Filling the tool bar from a project must not pass for a user's edit, which would mark the
    // new project modified.
    QVERIFY(!project()->IsModified());
    switchTo(1);
    QCOMPARE(voltage->currentText(), QStringLiteral("100 V"));
    QCOMPARE(project()->GetSettings()->voltageConsumed, 0);

    // Opened from a file that stores 115 V.
    QTemporaryDir folder;
    // Set directly in the settings for the save, then put back to 0, so that 115 V can later come
    // from the file alone.
    project()->GetSettings()->voltageConsumed = 1;
    {
        ZynProjectArchive archive;
        QVERIFY(archive.SaveTarvekFile(project(), QStringLiteral("Volts.tarvek"), folder.path()));
    }
    project()->GetSettings()->voltageConsumed = 0;
    // Brings the tool bar in line with the value just written directly, so it shows 100 V before
    // the open.
    m_window->UpdateToobarValues();
    const QString path = folder.filePath(QStringLiteral("Volts.tarvek"));
    // Answers in place of the file dialog. path is captured by value, so the handler does not
    // depend on the local variable's life.
    ZynFileChooser::SetHandlerForTesting([path](const ZynFileChooser::Request&) { return path; });
    m_window->GetForm()->actionOpen_Project->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 20000);
    QCOMPARE(project()->GetProjectName(), QStringLiteral("Volts"));
    QCOMPARE(voltage->currentText(), QStringLiteral("115 V"));
    QVERIFY(!project()->IsModified());
}

// Closing a project, and a project started for a file, show the processor
// window's own first page.
void TestProjectBinding::processorWindowShowsItsFirstPage()
{
    ZynProcessorSettings* processors = m_window->GetProcessorSettings();
    auto* pages = processors->findChild<QTabWidget*>("deviceConfigTabWidget");
    QVERIFY(pages);
    const QStringList titles { "Device Overview", "Array Correction", "Low-Mid Beam Control",
        "Output Processing", "Snapshot Library", "Beam Control", "Beam 1 Processing" };
    QCOMPARE(pages->count(), titles.size());
    for (int i = 0; i < titles.size(); ++i)
        QCOMPARE(pages->tabText(i), titles[i]);
    // A tab widget met first in the window must not be taken for its pages.
    auto* decoy = new QTabWidget(processors);
    decoy->addTab(new QWidget, "Decoy 1");
    decoy->addTab(new QWidget, "Decoy 2");
    decoy->setCurrentIndex(1);
    // Confirms the trap: a search without an object name yields the decoy, not pages. Its index of
    // 1 would drop to 0 if the window reset the wrong widget.
    QCOMPARE(processors->findChild<QTabWidget*>(), decoy);

    m_window->CreateNewProject();
    // A page other than the first is chosen beforehand, or the reset to 0 could not be seen.
    pages->setCurrentIndex(3);
    QCOMPARE(m_window->CloseProject(false), int(ZynProjectManager::Closed));
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(decoy->currentIndex(), 1);

    // Open Recent starts a project for the file.
    QTemporaryDir folder;
    {
        ZynProjectArchive archive;
        QVERIFY(archive.SaveTarvekFile(project(), QStringLiteral("Pages.tarvek"), folder.path()));
    }
    const QString path = folder.filePath(QStringLiteral("Pages.tarvek"));
    // The list is emptied first so that the one path added is the menu's first entry once the menu
    // is rebuilt.
    ZynUISettings::GetInstance()->RemoveAllfromRecentList();
    ZynUISettings::GetInstance()->AddToRecentList(path);
    m_window->UpdateRecentFileMenu(false);
    pages->setCurrentIndex(4);
    m_window->GetForm()->menu_Open_Recent->actions().first()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 20000);
    QCOMPARE(project()->GetProjectName(), QStringLiteral("Pages"));
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(decoy->currentIndex(), 1);
}

// File > Open and Open Recent name the opened project and its title.
void TestProjectBinding::statusBarNamesTheOpenedProject()
{
    QTemporaryDir folder;
    project()->GetProperties()->projectTitle = QStringLiteral("Test Hall");
    {
        ZynProjectArchive archive;
        QVERIFY(archive.SaveTarvekFile(project(), QStringLiteral("road1.tarvek"), folder.path()));
    }
    // The title is changed again after the save, so "Test Hall" in the status bar can come from
    // the file alone.
    project()->GetProperties()->projectTitle = QStringLiteral("Unnamed");
    const QString path = folder.filePath(QStringLiteral("road1.tarvek"));
    ZynFileChooser::SetHandlerForTesting([path](const ZynFileChooser::Request&) { return path; });
    ZynStatusBar* status = ZynStatusBar::Instance();

    m_window->GetForm()->actionOpen_Project->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 20000);
    QCOMPARE(project()->GetProjectName(), QStringLiteral("road1"));
    QCOMPARE(status->GetStatusText(false), QStringLiteral("road1 :: Test Hall"));

    ZynUISettings::GetInstance()->RemoveAllfromRecentList();
    ZynUISettings::GetInstance()->AddToRecentList(path);
    m_window->UpdateRecentFileMenu(false);
    QList<QAction*> recent = m_window->GetForm()->menu_Open_Recent->actions();
    QVERIFY(!recent.isEmpty());
    QCOMPARE(recent.first()->property("ProjectPath").toString(), path);
    // Cleared because the second open expects the same text as the first; a stale text would
    // otherwise pass.
    status->SetStatusText(QString(), false);
    recent.first()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 20000);
    // The starting project, the one from File > Open and the one from Open Recent: opening the
    // same path again adds a project instead of reusing the open one.
    QCOMPARE(ZynProjectManager::GetInstance()->GetProjectCount(), 3);
    QCOMPARE(project()->GetProjectName(), QStringLiteral("road1"));
    QCOMPARE(status->GetStatusText(false), QStringLiteral("road1 :: Test Hall"));
}

int main(int argc, char** argv)
{
    // Both calls must come before the QApplication is constructed, since its shared OpenGL context
    // is set up from these values; QTEST_MAIN would create the application first.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestProjectBinding test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_projectbinding.moc"
