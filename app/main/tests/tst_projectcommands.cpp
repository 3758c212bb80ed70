// The main window's project commands and their helpers, driven headless.
#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "main/ZynHomePage.h"
#include "main/ZynStatusBar.h"
#include "main/ZynToolBar.h"
#include "main/tests/LogReader.h"
#include "main/tests/MainWindowFixture.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/tests/RectangleFixture.h"
#include "model/results/ZynSplPredictionData.h"
#include "panels/ZynGroundPlanePrediction.h"
#include "tests/support/ProjectTestFakes.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynColoredButton.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSurfaceFormat>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <vtkActorCollection.h>
#include <vtkRenderer.h>

#include <memory>

// Drives one real main window through its project commands and checks the window, the project
// manager, the settings and the log afterwards. Qt Test runs the private slots in declaration
// order, with initTestCase() once at the start, init() before each test or data row, and
// cleanupTestCase() once at the end. The tests share the window held by m_shared and also the
// application-wide singletons, so state left in a singleton can reach the next test. A test
// therefore sets the values it depends on, and those that change units, the recent list or the
// screen width put them back.
class TestProjectCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void copyFileToProjectFolder();
    void clearRecentFiles();
    void createNewProject();
    void sixthProjectIsRefusedUntouched();
    void applySplSettingsNeedsResults();
    void closeLastProject();
    void closeOneOfTwo();
    void closeAddsOpenedArchiveToRecentList_data();
    void closeAddsOpenedArchiveToRecentList();
    void predictCaptionFollowsGroundPlaneSwitch();
    void groundPlaneMenuOpensDialog();
    void applyProjectSettingsUnitsAndGrid();

private:
    // Owned here and replaced by init(), so a test sees only the messages raised since its own
    // start. Tests hand the object to m_shared by reference, which means that reference must not
    // be kept past the next init().
    std::unique_ptr<FakeMessageHandler> m_messages;
    SharedMainWindow m_shared;
};

// One window for every test (m_shared): each starts from its Close All.
void TestProjectCommands::initTestCase()
{
    StartMainWindowTestLog();
    StartMainWindowTest(m_messages);
}

void TestProjectCommands::cleanupTestCase()
{
    // The window is ended while the last handler still exists; only then does EndMainWindowTest()
    // get the pointer.
    m_shared.End();
    EndMainWindowTest(m_messages);
}

void TestProjectCommands::init()
{
    // The handler leaves its place before the next one takes it.
    m_messages.reset();
    // Without the reset above, this assignment would construct the new handler first and destroy
    // the old one afterwards, so the two would overlap.
    m_messages = std::make_unique<FakeMessageHandler>();
}

void TestProjectCommands::copyFileToProjectFolder()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    const QString folder = window.GetActiveProject()->GetTemporaryFolder();
    // An empty folder must stop the test here: QDir("") means the current directory, and the paths
    // below would then point into it.
    QVERIFY(!folder.isEmpty());
    // Sources live in a directory of their own, removed with its contents at the end of the test,
    // so a source and its copy can both be called hall.dxf.
    QTemporaryDir sources;
    const QString drawing = sources.filePath("hall.dxf");
    const QString copy = QDir(folder).filePath("hall.dxf");

    // New file: copied.
    QVERIFY(writeFile(drawing, "first revision"));
    QCOMPARE(window.CopyFileToProjectFolder(drawing), 0);
    QCOMPARE(readFile(copy), QByteArray("first revision"));

    // The same file again: the copy is left as it is.
    {
        // The braces close the file before the next copy command looks at it. Append opens it for
        // writing without truncating it, as setFileTime() needs an open file. The time is only a
        // marker far in the past: a rewritten copy would carry the current time, and the
        // comparison after the second call would fail.
        QFile file(copy);
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(
            file.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000), QFileDevice::FileModificationTime));
    }
    QCOMPARE(window.CopyFileToProjectFolder(drawing), 0);
    QCOMPARE(QFileInfo(copy).lastModified(), QDateTime::fromSecsSinceEpoch(1000000000));

    // A revised drawing of the same name replaces the old copy, also when
    // only its content (not its size) differs.
    QVERIFY(writeFile(drawing, "FIRST revision"));
    QCOMPARE(window.CopyFileToProjectFolder(drawing), 0);
    QCOMPARE(readFile(copy), QByteArray("FIRST revision"));
    QVERIFY(writeFile(drawing, "second, longer revision"));
    QCOMPARE(window.CopyFileToProjectFolder(drawing), 0);
    QCOMPARE(readFile(copy), QByteArray("second, longer revision"));

    // A target that cannot be written (a folder at its path) answers 22 and
    // leaves nothing behind in the working folder.
    const QString blocked = sources.filePath("plan.dxf");
    QVERIFY(writeFile(blocked, "plan"));
    QVERIFY(QDir(folder).mkdir("plan.dxf"));
    // Taken after the mkdir, so the expected list already holds the folder plan.dxf beside
    // hall.dxf. A partly written or temporary file left by the failed copy would show up as an
    // extra entry.
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(window.CopyFileToProjectFolder(blocked), 22);
    QVERIFY(QFileInfo(QDir(folder).filePath("plan.dxf")).isDir());
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), before);

    // A source that cannot be read answers 22 and keeps the previous copy.
    QCOMPARE(window.CopyFileToProjectFolder(sources.filePath("missing/hall.dxf")), 22);
    QCOMPARE(readFile(copy), QByteArray("second, longer revision"));
}

void TestProjectCommands::clearRecentFiles()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    ZynUISettings* settings = ZynUISettings::GetInstance();
    QTemporaryDir folder;
    const QString recent = folder.filePath("a.tarvek");
    QVERIFY(writeFile(recent, "x"));
    // The stored list and the menu are filled separately, because the command has to empty both.
    // The check after this line makes sure there is something to lose.
    settings->AddToRecentList(recent);
    QVERIFY(!settings->GetRecentProjectList().isEmpty());
    QMenu* menu = window.GetForm()->menu_Open_Recent;
    menu->addAction(recent);

    // An entry without text clears nothing and writes no log line.
    QAction blank;
    // A local action connected to the slot lets the test choose the text; the connection goes away
    // with the action.
    QObject::connect(&blank, &QAction::triggered, &window, &ZynHomePage::ClearRecentFileTriggered);
    // Any line written to the log makes the file longer, so comparing the size before and after
    // the trigger is enough to show that nothing was logged.
    const qint64 logSize = QFileInfo(ZynLogWriter::GetWriter()->FileName()).size();
    blank.trigger();
    QVERIFY(!settings->GetRecentProjectList().isEmpty());
    QVERIFY(!menu->isEmpty());
    QCOMPARE(QFileInfo(ZynLogWriter::GetWriter()->FileName()).size(), logSize);

    // The connection is the same as for the blank action and only the text differs, so it is the
    // text that decides whether anything is cleared.
    QAction clear(QStringLiteral("Clear Recent Projects"));
    QObject::connect(&clear, &QAction::triggered, &window, &ZynHomePage::ClearRecentFileTriggered);
    clear.trigger();
    QVERIFY(settings->GetRecentProjectList().isEmpty());
    QVERIFY(menu->isEmpty());
}

void TestProjectCommands::createNewProject()
{
    // The screen width is read when the window is built: a new one, which
    // the next test does not keep.
    ZynHomePage::SetScreenWidthProvider([] { return 1280; });
    ZynHomePage& window = m_shared.Fresh(*m_messages);
    // QVERIFY and QCOMPARE return from the function when they fail, so the clean-up sits in a
    // guard that runs on every return. It ends the narrow window first and then sets the provider
    // to 1600 for the window built next.
    const auto ended = qScopeGuard([this] {
        m_shared.End();
        ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    });
    // Used again after CreateNewProject(), which relies on the previous project staying open when
    // a new one is added.
    ZynProject* first = window.GetActiveProject();
    window.CreateNewProject();
    ZynProject* second = window.GetActiveProject();
    QVERIFY(second && second != first);
    QCOMPARE(second, ZynProjectManager::GetInstance()->GetActiveProject());
    QCOMPARE(second->GetLayerManager()->GetLayerCount(), 1);
    QCOMPARE(window.minimumWidth(), 1280);
    QVERIFY(window.IsInteractionEnabled());
    // The previous project's measurement-viewer state stays in its working folder.
    QVERIFY(QFileInfo::exists(QDir(first->GetTemporaryFolder()).filePath("measurementviewer.xml")));
}

void TestProjectCommands::sixthProjectIsRefusedUntouched()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    // The window already has one project, so the loop starts at 1: with a limit of 5 it makes 4
    // more, and the count below is 5.
    for (int i = 1; i < ZynProjectManager::MaxProjects; ++i)
        window.CreateNewProject();
    QCOMPARE(ZynProjectManager::GetInstance()->GetProjectCount(), 5);
    ZynProject* active = window.GetActiveProject();
    vtkRenderer* renderer = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0)->GetRenderer();
    // Counted before the rectangle is added. The later check that the number has grown proves that
    // the rectangle is drawn; otherwise an unchanged count after the refusal would say nothing.
    const int emptyActors = renderer->GetActors()->GetNumberOfItems();
    QVERIFY(AddTestRectangle(active, "Stage", 0, 0, 0, 4, 6));
    ZynCanvasManager::GetInstance()->UpdateScene(true, true, false);
    const int shownActors = renderer->GetActors()->GetNumberOfItems();
    QVERIFY(shownActors > emptyActors);
    // Messages are compared with this count and not with zero, so anything reported while the
    // first five projects were made does not matter.
    const int before = int(m_messages->messages.size());
    window.CreateNewProject();
    QCOMPARE(int(m_messages->messages.size()), before + 1);
    const auto& message = m_messages->messages.back();
    QCOMPARE(message.text, QString("Cannot open more than 5 projects!"));
    QCOMPARE(message.type, ZYN_MESSAGE_ERROR);
    QVERIFY(message.title.isEmpty());
    QCOMPARE(message.timeout, -1);
    // The refusal has to come before any switching: the same project stays active, the count stays
    // 5 and the actors in view 0 are not removed.
    QCOMPARE(window.GetActiveProject(), active);
    QCOMPARE(ZynProjectManager::GetInstance()->GetProjectCount(), 5);
    // The views still show the active project's objects.
    QCOMPARE(renderer->GetActors()->GetNumberOfItems(), shownActors);
    QVERIFY(window.IsInteractionEnabled());
}

void TestProjectCommands::applySplSettingsNeedsResults()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    ZynSplPredictionData* data = window.GetActiveProject()->GetPredictionData();
    QVERIFY(data);
    QPushButton* clear = window.GetToolBar()->clear;
    // Gives the button a known state. isHidden() reports whether the widget itself was hidden, so
    // it works even if the main window is not on screen, where isVisible() would be false in
    // either case.
    clear->hide();

    // Without results every call changes nothing.
    data->SetMapResultsValid(false);
    // All three flags are set, so only the missing results can hold the command back.
    window.ApplySPLSettings(true, true, true);
    QVERIFY(clear->isHidden());
    QVERIFY(!data->IsMapResultsValid());

    // With results, no flag changes nothing either.
    data->SetMapResultsValid(true);
    window.ApplySPLSettings(false, false, false);
    QVERIFY(clear->isHidden());

    // A value change redraws and brings the Clear button back; results stay.
    window.ApplySPLSettings(false, true, false);
    QVERIFY(!clear->isHidden());
    QVERIFY(data->IsMapResultsValid());
    QCOMPARE(window.GetToolBar()->clearSpacer->sizeHint(), QSize(6, 20));
}

void TestProjectCommands::closeLastProject()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    ZynProject* closing = window.GetActiveProject();
    QVERIFY(AddTestRectangle(closing, "Stage", 0, 0, 0, 4, 6));
    QAction* project1 = window.GetForm()->actionProject_1;
    // An action must be checkable before it can report itself as checked, so this precedes
    // setChecked().
    project1->setCheckable(true);
    project1->setChecked(true);
    // A value other than the default, so that "0.00" after the close proves a reset.
    window.GetToolBar()->ecMaxValue->setText("12.50");
    // Created right before the close: the checks below expect the first line it returns to be the
    // Start line of CloseProject and the last one its End line.
    const LogReader log;

    // Closing the only project answers ClosedAndCreated, because an empty one takes its place and
    // the count stays 1. With another project still open the answer is Closed, as closeOneOfTwo()
    // shows.
    QCOMPARE(window.CloseProject(false), int(ZynProjectManager::ClosedAndCreated));
    ZynProject* empty = window.GetActiveProject();
    QVERIFY(empty);
    QCOMPARE(empty, ZynProjectManager::GetInstance()->GetActiveProject());
    QCOMPARE(ZynProjectManager::GetInstance()->GetProjectCount(), 1);
    // The closed project held a rectangle, so a count of 0 shows that its geometry was not carried
    // over.
    QCOMPARE(empty->GetGeometryCount(), 0);
    QCOMPARE(empty->GetLayerManager()->GetLayerCount(), 1);
    QCOMPARE(log.Lines().filter("Begin -> ZynHomePage::ShowWelcomeOnLaunch()").size(), 1);
    // The new empty project is listed and checked; the other entries are empty.
    const QList<QAction*> entries { project1, window.GetForm()->actionProject_2,
        window.GetForm()->actionProject_3, window.GetForm()->actionProject_4,
        window.GetForm()->actionProject_5 };
    QCOMPARE(project1->text(), QString("    1 | Project 1 - Unnamed"));
    QVERIFY(project1->isChecked());
    // Entries count from 1 and the list from 0: for k = 2 the action is entries[1],
    // actionProject_2, and its text is "    2 | <empty>".
    for (int k = 2; k <= 5; ++k) {
        QCOMPARE(entries[k - 1]->text(), QString("    %1 | <empty>").arg(k));
        QVERIFY(!entries[k - 1]->isChecked());
    }
    QCOMPARE(window.GetToolBar()->ecMaxValue->text(), QString("0.00"));
    QVERIFY(log.Lines().first().endsWith("Close project... Method ZynHomePage::CloseProject Start"));
    QVERIFY(log.Lines().last().endsWith("Close project... Method ZynHomePage::CloseProject End"));
    QVERIFY(window.IsInteractionEnabled());
}

void TestProjectCommands::closeOneOfTwo()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    ZynProject* first = window.GetActiveProject();
    // The name, title, unit and rectangle belong to the first project only. After the second one
    // is closed, each must be back in the status bar, the unit manager or the view.
    first->SetProjectName("Arena");
    first->GetProperties()->projectTitle = "Summer Tour";
    first->GetSettings()->distanceUnit = "Feet";
    QVERIFY(AddTestRectangle(first, "Stage", 0, 0, 0, 4, 6));
    vtkRenderer* renderer = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0)->GetRenderer();

    window.CreateNewProject();
    ZynProject* second = window.GetActiveProject();
    QVERIFY(second != first);
    // The unit manager is global. Setting it to meters here means that feet after the close can
    // only come from the first project's settings.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    // Counted while the second, empty project is shown, so a higher number later means that the
    // first project's rectangle is drawn again.
    const int emptyActors = renderer->GetActors()->GetNumberOfItems();
    // The processor window's own pages.
    auto* pages = window.GetProcessorSettings()->findChild<QTabWidget*>("deviceConfigTabWidget");
    QVERIFY(pages);
    // Leaves the first page, so that index 0 after the close shows a reset.
    pages->setCurrentIndex(1);

    QCOMPARE(window.CloseProject(false), int(ZynProjectManager::Closed));
    QCOMPARE(window.GetActiveProject(), first);
    QCOMPARE(ZynProjectManager::GetInstance()->GetProjectCount(), 1);
    QVERIFY(renderer->GetActors()->GetNumberOfItems() > emptyActors);
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), int(ZYN_FEET));
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(ZynStatusBar::Instance()->GetStatusText(true), QString("Arena :: Summer Tour"));
}

// Qt Test calls this before the test of the same name and then runs that test once for each row,
// with init() in between.
void TestProjectCommands::closeAddsOpenedArchiveToRecentList_data()
{
    QTest::addColumn<QString>("openedFrom");
    QTest::addColumn<bool>("isTemplate");
    QTest::addColumn<bool>("listed");
    QTest::newRow("archive") << "a.tarvek" << false << true;
    QTest::newRow("template") << "a.tarvek" << true << false;
    // Differs from the first row only in the case of the suffix and must not be listed, so the
    // suffix is matched case-sensitively.
    QTest::newRow("other suffix") << "a.TARVEK" << false << false;
}

void TestProjectCommands::closeAddsOpenedArchiveToRecentList()
{
    QFETCH(QString, openedFrom);
    QFETCH(bool, isTemplate);
    QFETCH(bool, listed);
    ZynUISettings* settings = ZynUISettings::GetInstance();
    // The list belongs to a singleton and not to the window. Clearing it first keeps out an entry
    // from a row that failed before reaching its own clean-up.
    settings->RemoveAllfromRecentList();
    QTemporaryDir folder;
    const QString path = folder.filePath(openedFrom);
    QVERIFY(writeFile(path, "x"));
    ZynHomePage& window = m_shared.Get(*m_messages);
    ZynProject* project = window.GetActiveProject();
    // Both paths name the same existing file, so the project looks as if it had been opened from
    // it.
    project->SetFilePath(path);
    project->SetLastSavedPath(path);
    project->GetProperties()->templateFlag = isTemplate;

    window.CloseProject(false);
    QCOMPARE(settings->GetRecentProjectList().contains(path), listed);
    settings->RemoveAllfromRecentList();
}

void TestProjectCommands::predictCaptionFollowsGroundPlaneSwitch()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    ZynProject* project = window.GetActiveProject();
    project->GetSettings()->enableReflectiveProperty = true;
    window.UpdatePredictButtonText();
    QCOMPARE(window.GetToolBar()->predict->text(), QString("Predict GP"));
    // Switching off after on shows that the caption also goes back, and is not only set once.
    project->GetSettings()->enableReflectiveProperty = false;
    window.UpdatePredictButtonText();
    QCOMPARE(window.GetToolBar()->predict->text(), QString("Predict"));
}

void TestProjectCommands::groundPlaneMenuOpensDialog()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    window.show();
    window.findChild<QAction*>(QStringLiteral("actionGround_plane_prediction"))->trigger();
    ZynGroundPlanePrediction* dialog = nullptr;
    // The window offers no accessor used here for the dialog, so it is searched for by type among
    // the top-level widgets. If several exist, the last one found is used.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* candidate = qobject_cast<ZynGroundPlanePrediction*>(widget))
            dialog = candidate;
    }
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // trigger() has already returned while the dialog is open, so it blocks input to the other
    // windows without holding up the caller. The clicks below depend on that.
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("applyBtn"))->isEnabled());

    // Enabling and showing a plane reaches the project, the caption and the views.
    const auto actors = [] {
        return ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0)
            ->GetRenderer()
            ->GetActors()
            ->GetNumberOfItems();
    };
    // The count is compared as a difference: one visible plane adds exactly one actor to whatever
    // the view already shows.
    const int before = actors();
    // click() toggles the box and emits its signals as a user's click would, but does nothing on a
    // disabled widget, so the order is enable, show, then OK.
    dialog->findChild<QCheckBox*>(QStringLiteral("enable1"))->click();
    dialog->findChild<QCheckBox*>(QStringLiteral("visibility1"))->click();
    dialog->findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(window.GetActiveProject()->GetSettings()->groundPlaneRow, 1);
    QCOMPARE(window.GetToolBar()->predict->text(), QString("Predict GP"));
    QCOMPARE(actors(), before + 1);
}

void TestProjectCommands::applyProjectSettingsUnitsAndGrid()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    ZynProject* project = window.GetActiveProject();
    ZynProjectSettings* settings = project->GetSettings();
    settings->temperatureUnit = "Farenheit"; // the stored spelling
    settings->pressureUnit = "Pascals";
    settings->weightUnit = "Pounds";
    settings->distanceUnit = "Feet";
    settings->dxfUnits = ZYN_MILLIMETERS;
    // The two switches get opposite values, so mixing up the two menu actions would fail the
    // checks.
    project->GetGridSettings()->showGrid = false;
    project->GetGridSettings()->showGridScale = true;

    // Without the units flag the unit manager keeps its units.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    // With all three flags off the grid actions are still brought in line with the project; only
    // the units wait for their flag.
    window.ApplyProjectSettings(false, false, false);
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), int(ZYN_METERS));
    QVERIFY(!window.GetForm()->actionGrid_On_Off->isChecked());
    QVERIFY(window.GetForm()->actionGrid_Scale_Show_Hide->isChecked());

    // The second flag is the units flag. The stored names are turned into unit codes, with
    // "Farenheit" giving ZYN_FAHRENHEIT, while dxfUnits already holds a code.
    window.ApplyProjectSettings(false, true, false);
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_TEMPERATURE), int(ZYN_FAHRENHEIT));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_PRESSURE), int(ZYN_PASCALS));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_WEIGHT), int(ZYN_POUNDS));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), int(ZYN_FEET));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DXF_DISTANCE), int(ZYN_MILLIMETERS));

    // Back to the defaults for the following tests.
    *settings = ZynProjectSettings();
    window.ApplyProjectSettings(false, true, false);
}

int main(int argc, char** argv)
{
    // The default format and the context-sharing attribute only take full effect when set before
    // the QApplication is constructed, so this order must stay. That is why main() is written out
    // here.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestProjectCommands test;
    // qExec() returns the number of failed tests, so the process ends with 0 only if all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_projectcommands.moc"
