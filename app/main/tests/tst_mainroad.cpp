// The user's main road on the real main window, started as the program starts
// it: a new project with its default processor, a loudspeaker inserted from
// the menu, a floor made a prediction surface from the geometry table, a
// prediction, a save, the same file opened again and predicted again, exit.
#include "IndividualInsertDriver.h"
#include "PredictionRoad.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "main/ZynApplicationSetup.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynFileChooser.h"
#include "main/ZynHomePage.h"
#include "main/ZynProjectProperties.h"
#include "main/ZynStatusBar.h"
#include "main/ZynToolBar.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectTypes.h"
#include "model/systems/ZynLoudSpeakerElement.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynPropertiesTab.h"
#include "panels/models/ZynInventoryModel.h"
#include "prediction/tests/OmniBoxFixture.h"
#include "tests/support/ScriptedMessageHandler.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDetachableTabWidget.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSurfaceFormat>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>
#include <quazip.h>
#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkDataSet.h>
#include <vtkMapper.h>
#include <vtkPointData.h>
#include <vtkRenderer.h>

#include <cmath>
#include <memory>

namespace {

// The road's steps on the main window's commands and panels, reached by the
// classes' own names.
class RoadDriver
{
public:
    // The window is borrowed, not owned, and must outlive the driver.
    explicit RoadDriver(ZynHomePage* window)
        : m_window(window)
    { }

    Ui_ZynHomePage* ui() const { return m_window->GetForm(); }
    // Asked anew on each call, because creating or opening a project changes which one is active.
    ZynProject* project() const { return m_window->GetActiveProject(); }

    ZynLSInsert* insertDialog() const
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<ZynLSInsert*>(widget))
                return dialog;
        return nullptr;
    }

    // Loudspeaker menu, individual page: model at (x, y, z) in metres on the
    // processor's first output; the name given by the page.
    QString InsertIndividual(const QString& model, double x, double y, double z, const QString& processor)
    {
        // Every early return below gives an empty name, so the caller takes an empty result as
        // failure. InsertRectangle() does the opposite: there, empty means success.
        ui()->actionLoudspeaker_System->trigger();
        ZynLSInsert* dialog = insertDialog();
        // The dialog exists even while hidden, so being found is not enough; it must also have
        // been opened by the command.
        if (!dialog || !dialog->isVisible())
            return QString();
        auto* kinds = dialog->findChild<QComboBox*>("pageSwitch");
        // The page is switched first, since the model, position and element fields set below
        // belong to the individual page.
        kinds->setCurrentIndex(kinds->findText("Individual Loudspeaker"));
        if (!ChooseIndividualModel(dialog, model))
            return QString();
        IndividualField(dialog, "xRefPos")->setValue(x);
        IndividualField(dialog, "yRefPos")->setValue(y);
        IndividualField(dialog, "zRefPos")->setValue(z);
        // A combo box that cannot be edited ignores a text it does not list, so a wrong processor
        // name would pass silently here. road() therefore checks the inserted element's processor.
        IndividualElementCombo(dialog, 1)->setCurrentText(processor);
        IndividualElementCombo(dialog, 2)->setCurrentIndex(1); // the first output after "Select Channel"
        // Read before OK is pressed, while the field still holds the name this insert will use.
        const QString name = dialog->findChild<QLineEdit*>("insertObjectName")->text();
        QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
        return name;
    }

    // A rectangle of depth × width metres centred on (x, y, z), through the
    // properties tab and its Insert button; the name of a missing field.
    QString InsertRectangle(double depth, double width, double x, double y, double z)
    {
        ZynPropertiesTab* tab = m_window->GetPropertiesTab();
        if (!tab)
            return QStringLiteral("properties tab");
        // The tab is set up for a rectangle first, so that the fields and the Insert button looked
        // up below are those of a new rectangle.
        tab->SetupForPrimitiveType(ZYN_RECTANGLE, false);
        // The tab's sections live in the side bar's properties section.
        auto* insert = m_window->findChild<QPushButton*>(QStringLiteral("applyPrimitive"));
        if (!insert)
            return QStringLiteral("applyPrimitive");
        QWidget* section = nullptr;
        // Climbs from the Insert button through its parents. The loop does not stop at a match, so
        // the outermost "propertiesWidget" wins.
        for (QWidget* parent = insert->parentWidget(); parent; parent = parent->parentWidget())
            if (parent->objectName() == QStringLiteral("propertiesWidget"))
                section = parent;
        if (!section)
            return QStringLiteral("propertiesWidget");
        const struct
        {
            const char* name;
            double value;
        } fields[] = { { "depthSpinBox", depth }, { "WidthSpinBox", width }, { "lineEditXPos", x },
            { "lineEditYPos", y }, { "lineEditZPos", z } };
        for (const auto& field : fields) {
            // The search stays inside the section, so a spin box of the same name elsewhere in the
            // window is not picked up. A missing field is returned by name, which makes the
            // failure message say what was not found.
            auto* box = section->findChild<ZynDoubleSpinBox*>(QString::fromLatin1(field.name));
            if (!box)
                return QString::fromLatin1(field.name);
            box->setValue(field.value);
        }
        insert->click();
        return QString();
    }

    // The check box sits inside a wrapper widget in column 1. The result is null when the row has
    // no such widget or the widget holds no check box.
    QCheckBox* PredictBox(int row) const
    {
        QWidget* cell = ui()->GeometryTable->cellWidget(row, 1);
        return cell ? cell->findChild<QCheckBox*>() : nullptr;
    }

    // The tool bar's Predict with the model view in focus; true once the run
    // is over and its worker and thread are gone.
    bool Predict()
    {
        // The model view's tab is raised and given the focus before the click, so that the tool
        // bar's command applies to that view.
        m_window->GetCentralTabs()->raiseTab(ZynCanvasWindows::Instance()->GetViewportPanel());
        if (ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0))
            view->setFocus();
        m_window->GetToolBar()->predict->click();
        // qWaitFor() keeps the event loop running, so signals from the worker thread still arrive.
        // It gives false after 90 seconds. The condition also holds when the click started no run
        // at all, so callers must check the prediction data as well.
        return QTest::qWaitFor(
            [this] {
                return !m_window->IsPredictionRunning() && !m_window->GetPredictionWorker()
                    && !m_window->GetPredictionThread();
            },
            90000);
    }

    // True once the opened project is loaded and shown.
    bool Open()
    {
        // The path comes from the file chooser's test handler, so it must be queued in m_chosen
        // beforehand. The wait also succeeds if no load was started, which is why road() checks
        // the project count afterwards.
        ui()->actionOpen_Project->trigger();
        return QTest::qWaitFor([this] { return !m_window->GetLoadThread(); }, 30000);
    }

private:
    ZynHomePage* m_window;
};

// A file that cannot be opened as a zip gives an empty list, so the caller's search for its parts
// fails with a clear message.
QStringList zipNames(const QString& path)
{
    QuaZip zip(path);
    return zip.open(QuaZip::mdUnzip) ? zip.getFileNameList() : QStringList();
}

} // namespace

// The whole road is one test function because each step builds on the state the step before it
// left: the saved file, the open projects and the predicted levels. The handlers installed in
// initTestCase() answer the program's questions and file choosers, so no step waits for a person.
class TestMainRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void road();
    void cleanupTestCase();

private:
    QTemporaryDir m_dir;
    // Owns the running program, so it must be released while the message handler still exists.
    std::unique_ptr<ZynStartup> m_startup;
    std::unique_ptr<ScriptedMessageHandler> m_messages;
    std::unique_ptr<ModalWatchdog> m_watchdog;
    QList<ZynChoiceBox::Request> m_questions;
    // Paths for the file chooser, used up from the front, one for each request.
    QStringList m_chosen;
};

void TestMainRoad::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Without a machine key no "settings.xml" is written.
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings* settings = ZynUISettings::GetInstance();
    settings->SetShowWelcomePage(false);
    // All nine setters share one signature, so a list of member pointers can hand each of them the
    // same argument.
    for (auto setter : { &ZynUISettings::SetOnlineHelpAddress, &ZynUISettings::SetReleaseNotesAddress,
             &ZynUISettings::SetRiggingSafetyAddress, &ZynUISettings::SetAmperageCalculatorAddress,
             &ZynUISettings::SetReleaseDescriptionAddress, &ZynUISettings::SetDownloadPageAddress,
             &ZynUISettings::SetNetworkProbeAddress, &ZynUISettings::SetCatalogApiAddress,
             &ZynUISettings::SetCrashReportEndpoint })
        (settings->*setter)(QString());
    // The fixture reports trouble as text; an empty text means the test box was written.
    const QString fixtureError = WriteOmniSoloBox();
    QVERIFY2(fixtureError.isEmpty(), qPrintable(fixtureError));
    // mkpath() also succeeds when the folder already exists, so a repeated run passes.
    QVERIFY(QDir().mkpath(settings->getAudioDataDir()));
    // The limits leave room for everything the road places: a floor reaching 5 m from the origin
    // and a box 3 m above it.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    // Picks the "No" button wherever it stands among the buttons, and -1 when there is none. The
    // exit in step 9 depends on this answer to leave modified projects unsaved.
    ZynChoiceBox::SetHandlerForTesting([this](const ZynChoiceBox::Request& request) {
        m_questions << request;
        for (int i = 0; i < request.buttons.size(); ++i)
            if (request.buttons[i].text == QStringLiteral("No"))
                return i;
        return -1;
    });
    // Hands out the queued paths in order. With none queued it returns a null string, so a step
    // must queue its path before it triggers a command that asks for a file.
    ZynFileChooser::SetHandlerForTesting([this](const ZynFileChooser::Request&) {
        return m_chosen.isEmpty() ? QString() : m_chosen.takeFirst();
    });
    m_watchdog = std::make_unique<ModalWatchdog>();
}

void TestMainRoad::road()
{
    // Both hooks do nothing, so the start runs its usual course without setting up crash
    // reporting.
    const ZynApplicationSetup::CrashReporting noCrashReporting { [](const std::string&) {}, [] {} };
    m_startup = std::make_unique<ZynStartup>(noCrashReporting);
    m_startup->InitializeServices();
    // After the program's own message box: every message reaches the script.
    m_messages = std::make_unique<ScriptedMessageHandler>();
    // Set a second time because the services have been initialized since initTestCase(); the value
    // has to hold when the window is shown.
    ZynUISettings::GetInstance()->SetShowWelcomePage(false);
    ZynHomePage* window = m_startup->ShowMainWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The window's construction reloads the speaker data.
    WriteFixtureProducts({ { "Solo Box", 400.0, DistinctPoints(), true, true, QString() } });
    // No real catalog data here: the offline start says so once, and that
    // notice is not part of the road.
    for (const ScriptedMessageHandler::Message& message : m_messages->messages)
        QVERIFY2(message.text.startsWith("Some modeling data is missing."), qPrintable(message.text));
    // Cleared so that the check at the end sees only messages from the road itself.
    m_messages->messages.clear();
    RoadDriver road(window);
    Ui_ZynHomePage* ui = road.ui();
    ZynProjectManager* projects = ZynProjectManager::GetInstance();

    // 1. The start offers the properties of the first project.
    ZynProjectProperties* properties = window->GetProjectProperties();
    QVERIFY(properties->isVisible());
    // Accepting the properties unchanged creates the first project, which stays untitled.
    QTest::mouseClick(properties->Form().okBtn, Qt::LeftButton);
    QCOMPARE(projects->GetProjectCount(), 1);
    QCOMPARE(ZynStatusBar::GetInstance()->GetStatusText(false), QStringLiteral("Project 1 :: Unnamed"));

    // 2. A new project "Road" with its default processor.
    ui->actionNew_Project->trigger();
    QVERIFY(properties->isVisible());
    // The title goes in before OK, since the menu entry and the saved project take it from there.
    properties->Form().title_textEdit->setPlainText(QStringLiteral("Road"));
    QTest::mouseClick(properties->Form().okBtn, Qt::LeftButton);
    // The first project stays open, so "Road" is the second and takes the second menu entry.
    QCOMPARE(projects->GetProjectCount(), 2);
    QCOMPARE(ui->actionProject_2->text(), QStringLiteral("    2 | Project 2 - Road"));
    QVERIFY(ui->actionProject_2->isChecked());
    // This model pointer, like the loudspeaker table's below, is read again after the file is
    // reopened, so the panel must keep its model when the active project changes.
    QAbstractItemModel* processors = ui->SignalProcessorTable->model();
    QCOMPARE(processors->rowCount(), 1);
    QCOMPARE(processors->index(0, 0).data().toString(), QStringLiteral("ALDREN 816 1"));
    // Kept so that step 7 can show that the reopened project is a different object.
    ZynProject* roadProject = road.project();

    // 3. The omni box at (0, 0, 3) m on the first output of "ALDREN 816 1".
    const QString name = road.InsertIndividual("Solo Box", 0.0, 0.0, 3.0, "ALDREN 816 1");
    QVERIFY(!name.isEmpty());
    QAbstractItemModel* loudspeakers = ui->LoudSpeakerTable->model();
    QCOMPARE(loudspeakers->rowCount(), 1);
    QCOMPARE(loudspeakers->index(0, 0).data().toString(), name);
    // A name missing from the map gives null, so the next check fails instead of following a bad
    // pointer.
    ZynSystemLoudSpeakerArray* array
        = roadProject->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).value(name, nullptr);
    QVERIFY(array && array->GetSystemObject());
    QCOMPARE(array->GetElements().size(), size_t(1));
    // Remembered here to compare with the output of the element loaded from the file.
    const QString output = array->GetElements()[0].GetOutputChannelName();
    QCOMPARE(array->GetElements()[0].GetProcessorName(), QStringLiteral("ALDREN 816 1"));
    QVERIFY(!output.isEmpty());

    // 4. A 10 × 10 m floor; its Predict box makes every face a prediction surface.
    const QString missing = road.InsertRectangle(10.0, 10.0, 0.0, 0.0, 0.0);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    QTableWidget* geometry = ui->GeometryTable;
    QCOMPARE(geometry->rowCount(), 1);
    QCheckBox* predictBox = road.PredictBox(0);
    QVERIFY(predictBox);
    QCOMPARE(predictBox->checkState(), Qt::Unchecked);
    QCOMPARE(geometry->item(0, 0)->text(), QStringLiteral("Rectangle 1"));
    predictBox->click();
    QCOMPARE(predictBox->checkState(), Qt::Checked);
    // The check box carries the id of its scene object as a property, which leads from the table
    // row back to the floor.
    ZynObject* floor = roadProject->GetObject(predictBox->property("ObjectID").toString());
    // Without at least one face the loop below would pass without checking anything.
    QVERIFY(floor && floor->GetFaceCount() > 0);
    for (int face = 0; face < floor->GetFaceCount(); ++face)
        QCOMPARE(floor->GetFacePredictionState(face), 1);
    ZynToolBar* toolBar = window->GetToolBar();
    ZynHighlightButton highlighted;
    highlighted.setHighlight(true);
    // The expected fill is taken from a button highlighted on the spot, so the test does not
    // depend on a particular colour.
    QCOMPARE(toolBar->predict->paintColors().fill, highlighted.paintColors().fill);
    QCOMPARE(roadProject->GetPredictionStatus(), 0);

    // 5. Predict.
    QVERIFY(road.Predict());
    const ZynSplPredictionData* record = roadProject->GetPredictionData();
    QVERIFY(record && record->IsMapResultsValid());
    // Both levels are kept for step 8, where the reopened project has to reach them again.
    const double maximum = record->GetMaxSpl(), minimum = record->GetMinSpl();
    // The tool bar rounds outward: a maximum of 94.2 and a minimum of 84.1 show as 95 and 84. The
    // difference is taken from the rounded values, so it shows 11 and not 10.1.
    QCOMPARE(toolBar->maxSPLValue->text(), QString::number(std::ceil(maximum), 'g', 6));
    QCOMPARE(toolBar->minSPLValue->text(), QString::number(std::floor(minimum), 'g', 6));
    QCOMPARE(toolBar->deltaSPLValue->text(),
        QString::number(static_cast<int>(std::ceil(maximum) - std::floor(minimum))));
    // Nearest point 3 m below the box, farthest a corner at sqrt(59) m.
    const double spread = 20.0 * std::log10(std::sqrt(59.0) / 3.0);
    QVERIFY2(std::abs(maximum - minimum - spread) < 0.5, qPrintable(QString::number(maximum - minimum)));
    QVERIFY(ViewShowsPressureMap(record));
    ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0);
    // The first half guards against a null scalar bar. The next check then makes sure that the bar
    // has been added to this view's renderer, since being visible alone would not draw it.
    QVERIFY(view->GetScalarBar() && view->GetScalarBar()->GetVisibility());
    QVERIFY(view->GetRenderer()->HasViewProp(view->GetScalarBar()));
    QVERIFY(!toolBar->clear->isHidden());

    // 6. Saved to the test folder.
    const QString path = m_dir.filePath(QStringLiteral("Road.tarvek"));
    // Queued before the command runs, because saving a project for the first time asks the chooser
    // for a file.
    m_chosen << path;
    ui->actionSave_Project->trigger();
    QVERIFY(QFileInfo(path).isFile());
    const QStringList parts = zipNames(path);
    for (const char* part : { "project.xml", "geometry.xml", "loudspeaker.xml", "deviceconfiguration.xml" })
        QVERIFY2(parts.contains(QString::fromLatin1(part)), qPrintable(parts.join(", ")));
    const QString status = ZynStatusBar::GetInstance()->GetStatusText(true);
    QVERIFY2(
        QRegularExpression("^Road : Road :: Saved : \\d{10}$").match(status).hasMatch(), qPrintable(status));
    // Saving must clear the modified state that the inserts and the prediction surface left
    // behind.
    QVERIFY(!roadProject->IsModified());

    // 7. The same file opened again: a third project, on the load thread.
    m_chosen << path;
    QVERIFY(road.Open());
    QCOMPARE(projects->GetProjectCount(), 3);
    // The index counts from 1, so the third project has index 3.
    QCOMPARE(projects->GetActiveProjectIndex(), 3);
    ZynProject* opened = road.project();
    QVERIFY(opened != roadProject);
    // The test runs on the window's thread, so a different thread here proves that the file was
    // loaded in the background.
    QVERIFY(window->LastOpenProjectThread() != QThread::currentThread());
    QCOMPARE(opened->GetProjectName(), QStringLiteral("Road"));
    QCOMPARE(loudspeakers->rowCount(), 1);
    // The table's Id role gives the object's id. The cast gives null if that object is not a
    // loudspeaker system.
    auto* system = dynamic_cast<ZynSystemObject*>(
        opened->GetObject(loudspeakers->index(0, 0).data(ZynInventoryModel::Id).toString()));
    QVERIFY(system && system->GetLoudSpeakerArray());
    double position[3];
    system->GetPosition(position);
    QVERIFY2(
        std::abs(position[0]) < 1e-6 && std::abs(position[1]) < 1e-6 && std::abs(position[2] - 3.0) < 1e-6,
        qPrintable(QString("%1 %2 %3").arg(position[0]).arg(position[1]).arg(position[2])));
    const ZynLoudSpeakerElement& element = system->GetLoudSpeakerArray()->GetElements().at(0);
    QCOMPARE(element.GetProcessorName(), QStringLiteral("ALDREN 816 1"));
    // The output must come back by name just as it was assigned in step 3.
    QCOMPARE(element.GetOutputChannelName(), output);
    QCOMPARE(geometry->rowCount(), 1);
    // The box is looked up again instead of reusing the pointer from step 4, since the table has
    // been filled for another project in between.
    QVERIFY(road.PredictBox(0));
    QCOMPARE(road.PredictBox(0)->checkState(), Qt::Checked);
    QCOMPARE(processors->rowCount(), 1);
    QCOMPARE(processors->index(0, 0).data().toString(), QStringLiteral("ALDREN 816 1"));
    // The casts bring the three tables to one common type for the list. A table without a
    // selection model counts as having no selection.
    for (QAbstractItemView* table : { static_cast<QAbstractItemView*>(ui->GeometryTable),
             static_cast<QAbstractItemView*>(ui->LoudSpeakerTable),
             static_cast<QAbstractItemView*>(ui->microPhonesTableWidget) })
        QVERIFY2(!table->selectionModel() || !table->selectionModel()->hasSelection(),
            qPrintable(table->objectName()));
    // The express selector shows the processor, and a processor entry there
    // selects its row in the processor table: nothing else may be selected.
    if (QItemSelectionModel* selection = ui->SignalProcessorTable->selectionModel()) {
        for (const QModelIndex& row : selection->selectedRows())
            QCOMPARE(row.data().toString(), QStringLiteral("ALDREN 816 1"));
    }

    // 8. The opened project predicts the same levels.
    QVERIFY(road.Predict());
    const ZynSplPredictionData* again = opened->GetPredictionData();
    QVERIFY(again && again->IsMapResultsValid());
    // Only what was written to the file can feed this run, so levels within 0.1 of step 5 show
    // that nothing the prediction needs was lost on the way.
    QVERIFY2(std::abs(again->GetMaxSpl() - maximum) < 0.1, qPrintable(QString::number(again->GetMaxSpl())));
    QVERIFY2(std::abs(again->GetMinSpl() - minimum) < 0.1, qPrintable(QString::number(again->GetMinSpl())));

    // 9. Exit without saving the modified projects.
    const QString settingsFile
        = QDir(ZynUISettings::GetInstance()->getAppDataLocalDir()).filePath(QStringLiteral("settings.xml"));
    // Everything needed afterwards, such as the settings path, is fetched before the exit; the
    // window is not touched again.
    ui->actionExit->trigger();
    QCOMPARE(projects->GetProjectCount(), 0);
    // size() is 0 for a missing file, so this checks both that the settings were written and that
    // they are not empty.
    QVERIFY(QFileInfo(settingsFile).size() > 0);
    const QStringList recent = ZynUISettings::GetInstance()->GetRecentProjectList();
    QVERIFY(!recent.isEmpty());
    // The saved file must stand at the end of the recent list.
    QCOMPARE(recent.last(), path);

    QStringList problems;
    // Questions and plain notices are allowed along the road; a warning or an error anywhere in it
    // fails the test, with its text shown.
    for (const ScriptedMessageHandler::Message& message : m_messages->messages)
        if (message.type == ZYN_MESSAGE_WARNING || message.type == ZYN_MESSAGE_ERROR)
            problems << message.text;
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    QVERIFY2(m_watchdog->fired.isEmpty(), qPrintable(m_watchdog->fired.join("; ")));
}

void TestMainRoad::cleanupTestCase()
{
    // Both handlers captured this test object, so they are removed before it goes away.
    ZynChoiceBox::SetHandlerForTesting({});
    ZynFileChooser::SetHandlerForTesting({});
    m_watchdog.reset();
    // The program is shut down before its message handler is released, so a message raised while
    // closing still has somewhere to go.
    m_startup.reset();
    m_messages.reset();
}

// The application is prepared before QApplication is constructed, which QTEST_MAIN leaves no room
// for.
int main(int argc, char** argv)
{
    ZynApplicationSetup::PrepareApplication();
    QApplication app(argc, argv);
    TestMainRoad test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainroad.moc"
