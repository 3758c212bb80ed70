// The main window's fan-out of what one panel or window changed to the others,
// driven on the real window: a voltage chosen in Project Settings reaches the
// current captions of the loudspeaker panels, a turn in the rotate panel the
// express settings' rotation boxes, a size typed in the properties panel the
// object, the advanced-properties panel and undo, a deleted object leaves the
// mesh queue, and a new or a switched project resets the view and noise
// controls. A start builds every form without a connect-by-name warning.
#include "MainWindowFixture.h"
#include "dialogs/loudspeakers/advanced/ZynAdvancedProperties.h"
#include "dialogs/loudspeakers/tests/MultipleSettingsFixture.h"
#include "dialogs/processors/ZynExpressSettingsTab.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "main/ZynRotateWidget.h"
#include "main/ZynToolBar.h"
#include "measurement/windows/ZynTraceManagement.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/tests/RectangleFixture.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "panels/ZynMicrophoneInsert.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/tests/RecordingMeshSteps.h"
#include "preferences/ZynProjectPreferences.h"
#include "ui_ZynExpressSettings.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "ui_ZynProjectPreferences.h"
#include "view3d/ZynCanvasManager.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QtTest>

#include <vtkActor.h>

#include <cmath>
#include <memory>

namespace {

void clickRow(QAbstractItemView* table, const QString& name)
{
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex cell = model->index(row, 0);
        if (cell.data().toString() != name)
            continue;
        table->scrollTo(cell);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no row %1").arg(name)));
}

// Typing ends with Return, as the boxes commit.
void type(QAbstractSpinBox* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

void clickTab(QTabWidget* tabs, QWidget* page)
{
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
}

// x extent of an object's shape in the view, metres.
double shownDepth(ZynObject* object)
{
    double bounds[6];
    object->GetActor()->GetBounds(bounds);
    return bounds[1] - bounds[0];
}

QStringList g_slotWarnings;
QtMessageHandler g_previousHandler = nullptr;

void catchSlotWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("connectSlotsByName")))
        g_slotWarnings << message;
    g_previousHandler(type, context, message);
}

} // namespace

class TestFanOut : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startWarnsOfNoUnmatchedSlot();
    void voltageReachesTheCurrentCaptions_data();
    void voltageReachesTheCurrentCaptions();
    void turnReachesTheExpressBoxes_data();
    void turnReachesTheExpressBoxes();
    void typedSizeReachesObjectAdvancedPanelAndUndo();
    void deletedObjectLeavesTheMeshQueue();
    void newProjectResetsTheViewControls();
    void noiseControlsFollowTheProject();

private:
    ZynProject* project() const { return m_window->GetActiveProject(); }
    Ui_ZynHomePage* ui() const { return m_window->GetForm(); }
    void newProjectFromTheMenu();

    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

void TestFanOut::initTestCase()
{
    QVERIFY(PreparePanelServices());
    WriteMultipleSettingsProducts();
    StartMainWindowTestLog();
}

void TestFanOut::init()
{
    StartMainWindowTest(m_messages);
    m_window = std::make_unique<ZynHomePage>();
    QVERIFY(ShowMainWindow(*m_window));
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

void TestFanOut::cleanup()
{
    m_window.reset();
    EndMainWindowTest(m_messages);
}

void TestFanOut::newProjectFromTheMenu()
{
    ui()->actionNew_Project->trigger();
    ZynProjectProperties* properties = m_window->GetProjectProperties();
    QVERIFY(properties->isVisible());
    QTest::mouseClick(properties->Form().okBtn, Qt::LeftButton);
}

// The forms of the main window and of the windows it opens on request.
void TestFanOut::startWarnsOfNoUnmatchedSlot()
{
    m_window.reset();
    g_slotWarnings.clear();
    g_previousHandler = qInstallMessageHandler(catchSlotWarnings);
    m_window = std::make_unique<ZynHomePage>();
    m_window->show();
    ui()->action_Trace_Management->trigger();
    ui()->actionMicrophone->trigger();
    qInstallMessageHandler(g_previousHandler);
    QVERIFY2(g_slotWarnings.isEmpty(), qPrintable(g_slotWarnings.join('\n')));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<ZynTraceManagement*>(window) || qobject_cast<ZynMicrophoneInsert*>(window))
            window->close();
    }
}

void TestFanOut::voltageReachesTheCurrentCaptions_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("100 V") << "EC_110v"
                           << "Current @ 100 V";
    QTest::newRow("115 V") << "EC_115v"
                           << "Current @ 115 V";
    QTest::newRow("230 V") << "EC_230v"
                           << "Current @ 230 V";
}

// Project Settings, the voltage, Apply: every loudspeaker panel's current
// column is captioned with it, shown or not.
void TestFanOut::voltageReachesTheCurrentCaptions()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    // Another voltage first, so that each row is a change.
    project()->GetSettings()->voltageConsumed = button == QLatin1String("EC_230v") ? 0 : 2;
    ui()->actionPreferences->trigger();
    auto* preferences = m_window->findChild<ZynProjectPreferences*>();
    QVERIFY(preferences && preferences->isVisible());
    Ui_ZynProjectPreferences* form = preferences->Form();
    clickTab(form->EC_cancel, form->pPNETabWidget);
    auto* voltage = form->pPNETabWidget->findChild<QRadioButton*>(button);
    QVERIFY(voltage && voltage->isVisible());
    QTest::mouseClick(voltage, Qt::LeftButton, {}, QPoint(5, voltage->height() / 2));
    QVERIFY(voltage->isChecked());
    QTest::mouseClick(form->applyButton_2, Qt::LeftButton);

    const struct
    {
        const char* panel;
        const char* label;
    } captions[] = { { "ZynFlownLSObjectSettings", "flownEcLabel" },
        { "ZynGroundStackedLSObjectSettings", "groundEcLabel" },
        { "ZynGradientLSObjectSettings", "gradientEcLabel" },
        { "ZynIndividualLSObjectSettings", "indivEcLabel" }, { "ZynVESKLSObjectSettings", "indivEcLabel" },
        { "ZynPointSourceLSObjectSettings", "pointSrcEcLabel" },
        { "ZynNPointSourceLSObjectSettings", "pointSrcEcLabel" } };
    for (const auto& row : captions) {
        QWidget* panel = nullptr;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->inherits(row.panel))
                panel = widget;
        }
        QVERIFY2(panel, row.panel);
        auto* label = panel->findChild<QLabel*>(QLatin1String(row.label));
        QVERIFY2(label, row.label);
        QCOMPARE(label->text(), caption);
    }
    preferences->hide();
}

void TestFanOut::turnReachesTheExpressBoxes_data()
{
    QTest::addColumn<QString>("rotateBox");
    QTest::addColumn<QString>("expressBox");
    QTest::addColumn<int>("axis");
    QTest::newRow("about z: XY") << "zRotValue"
                                 << "XYRot" << 2;
    QTest::newRow("about y: XZ") << "yRotValue"
                                 << "XZRot" << 1;
    QTest::newRow("about x: YZ") << "xRotValue"
                                 << "YZRot" << 0;
}

// A turn typed in the rotate panel of the properties side tab shows in the
// express settings' box of that plane. The properties tab announces no
// rotation of its own; the main window's mirrors of its rotation signals
// only show a value and turn nothing again.
void TestFanOut::turnReachesTheExpressBoxes()
{
    QFETCH(QString, rotateBox);
    QFETCH(QString, expressBox);
    QFETCH(int, axis);
    ZynSystemObject* system = Place(project(), kIndividual, "Fill", { "Test L" }, {}, 3.0, false);
    QVERIFY(system);
    m_window->AddLoudSpeakerToInventory(
        "Fill", system->GetGUID(), true, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
    clickRow(ui()->LoudSpeakerTable, "Fill");
    QCOMPARE(ui()->comboBoxSwitch->currentText(), QString("Fill"));
    Ui_ZynExpressSettings* express = m_window->GetExpressSettingsTab()->GetForm();
    auto* box = express->LoudspeakerWidget->findChild<ZynDoubleSpinBox*>(expressBox);
    QVERIFY(box);
    QCOMPARE(box->value(), 0.0);

    QTest::mouseClick(m_window->GetSideBarForm()->rotateBtn, Qt::LeftButton);
    auto* panel = m_window->GetSideBarForm()->propertiesWidget->findChild<ZynRotateWidget*>("RotateWidget");
    QVERIFY(panel && panel->isVisible());
    type(panel->findChild<QDoubleSpinBox*>(rotateBox), QStringLiteral("20"));
    const ZynSystemLoudSpeakerAnchor* anchor = system->GetLoudSpeakerArray()->GetAnchor();
    const double angles[3] = { anchor->GetRoll(), anchor->GetTilt(), anchor->GetToe() };
    QVERIFY2(std::abs(angles[axis] - 20.0) < 1e-4, qPrintable(QString::number(angles[axis])));
    QCOMPARE(box->value(), 20.0);

    const int undo = project()->GetActionExecution()->GetHistory().GetUndoCount();
    void (ZynHomePage::*mirrors[3])(int) = { &ZynHomePage::onYZRotateValueChanged,
        &ZynHomePage::onXZRotateValueChanged, &ZynHomePage::onXYRotateValueChanged };
    (m_window.get()->*mirrors[axis])(35);
    QCOMPARE(box->value(), 35.0);
    const double after[3] = { anchor->GetRoll(), anchor->GetTilt(), anchor->GetToe() };
    QVERIFY2(std::abs(after[axis] - 20.0) < 1e-4, qPrintable(QString::number(after[axis])));
    QCOMPARE(project()->GetActionExecution()->GetHistory().GetUndoCount(), undo);
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join("; ")));
}

// A depth typed in the properties panel: the floor is drawn deeper, the
// advanced-properties panel shows it, and one undo takes it back.
void TestFanOut::typedSizeReachesObjectAdvancedPanelAndUndo()
{
    ZynObject* floor = AddTestRectangle(project(), "Floor", 3, 4, 0, 8, 6);
    QVERIFY(floor);
    ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
    clickRow(ui()->GeometryTable, "Floor");
    auto* depth = m_window->findChild<ZynDoubleSpinBox*>("depthSpinBox");
    QVERIFY(depth && depth->isVisible());
    QCOMPARE(depth->value(), 8.0);
    TARVEK_COMPARE_NEAR(shownDepth(floor), 8.0, 1e-4);
    const int undo = project()->GetActionExecution()->GetHistory().GetUndoCount();

    type(depth, QStringLiteral("12"));
    QCOMPARE(floor->GetProperties()->GetDepth(), 12.0f);
    QVERIFY2(std::abs(shownDepth(floor) - 12.0) < 1e-4, qPrintable(QString::number(shownDepth(floor))));
    auto* advanced = m_window->findChild<ZynAdvancedProperties*>();
    QVERIFY(advanced);
    QCOMPARE(advanced->findChild<ZynDoubleSpinBox*>("dimensionSpinbox3")->value(), 12.0);
    QCOMPARE(project()->GetActionExecution()->GetHistory().GetUndoCount(), undo + 1);
    QVERIFY(project()->IsModified());

    ui()->actionUndo->trigger();
    QCOMPARE(floor->GetProperties()->GetDepth(), 8.0f);
    QVERIFY2(std::abs(shownDepth(floor) - 8.0) < 1e-4, qPrintable(QString::number(shownDepth(floor))));
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join("; ")));
}

// Deleting a floor that waits for meshing takes it out of the queue: the
// mesh run never reaches the deleted object.
void TestFanOut::deletedObjectLeavesTheMeshQueue()
{
    auto steps = std::make_shared<RecordingMeshSteps>();
    m_window->SetMeshSteps(steps);
    project()->GetSettings()->meshType = 0;
    ZynObject* first = AddTestRectangle(project(), "First", 0, 0, 0, 4, 6);
    ZynObject* waiting = AddTestRectangle(project(), "Waiting", 20, 0, 0, 4, 6);
    QVERIFY(first && waiting);
    for (ZynObject* object : { first, waiting })
        object->SetFacePredictionState(0, 1, 0.0, true, true);
    ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
    m_window->AddObjectToMeshList(first);
    QVERIFY(steps->started.tryAcquire(1, 5000));
    m_window->AddObjectToMeshList(waiting);
    QCOMPARE(m_window->GetMeshWorker()->GetMeshObjectList(), QList<ZynObject*> { waiting });

    clickRow(ui()->GeometryTable, "Waiting");
    ui()->actionDelete->trigger();
    QCOMPARE(ui()->GeometryTable->model()->rowCount(), 1);
    // The floor left is queued again: the deletion changed what it meets.
    QVERIFY(!m_window->GetMeshWorker()->GetMeshObjectList().contains(waiting));
    steps->gate.release(3);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetMeshThread(), 5000);
    QVERIFY(!steps->Meshed().contains(waiting));
    QCOMPARE(steps->Meshed().first(), first);
}

// File > New: the Perspective View entry follows the new project, the
// object-settings panel of the old one is gone, the processor window is
// empty until the new project's processor is listed.
void TestFanOut::newProjectResetsTheViewControls()
{
    ZynSystemObject* system = Place(project(), kIndividual, "Fill", { "Test L" }, {}, 3.0, false);
    QVERIFY(system);
    m_window->AddLoudSpeakerToInventory(
        "Fill", system->GetGUID(), true, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
    clickRow(ui()->LoudSpeakerTable, "Fill");
    QWidget* panel = nullptr;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->inherits("ZynIndividualLSObjectSettings"))
            panel = widget;
    }
    QVERIFY(panel && !panel->isHidden());
    // A perspective view for this project; a new one starts parallel.
    if (!ui()->actionPerspective_View->isChecked())
        ui()->actionPerspective_View->trigger();
    QVERIFY(ui()->actionPerspective_View->isChecked());
    QCOMPARE(project()->GetSettings()->viewProjection, 0);

    newProjectFromTheMenu();
    QCOMPARE(project()->GetSettings()->viewProjection, 1);
    QVERIFY(!ui()->actionPerspective_View->isChecked());
    QVERIFY(panel->isHidden());
    ZynProcessorSettings* processors = m_window->GetProcessorSettings();
    QCOMPARE(processors->GetProcessorCount(), 1);
    QVERIFY(!processors->centralWidget()->isHidden());
}

// The tool bar's generator level and test noise are the shown project's: a
// new project starts at 0 dB and the first noise, the first project's come
// back with it, and the predictions use the level shown.
void TestFanOut::noiseControlsFollowTheProject()
{
    ZynToolBar* toolBar = m_window->GetToolBar();
    type(toolBar->genLevelValue, QStringLiteral("6"));
    toolBar->NoiseComboBox->setCurrentIndex(toolBar->NoiseComboBox->findText("R-Noise - dB"));
    const ZynHeadroomSettings* headroom = project()->GetMeasurementViewerData()->GetHeadroom();
    QCOMPARE(headroom->GetSignalLevel(), 6.0);

    newProjectFromTheMenu();
    QCOMPARE(toolBar->genLevelValue->value(), 0.0);
    QCOMPARE(toolBar->NoiseComboBox->currentIndex(), 0);
    QCOMPARE(ZynPredictionDataManager::GetInstance()->GetGeneratorLevel(), 0.0);

    ZynProject* second = project();
    ui()->actionProject_1->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 20000);
    QVERIFY(project() != second);
    QCOMPARE(toolBar->genLevelValue->value(), 6.0);
    QCOMPARE(toolBar->NoiseComboBox->currentText(), QString("R-Noise - dB"));
    // The level the tool bar shows is the one a prediction uses.
    QCOMPARE(ZynPredictionDataManager::GetInstance()->GetGeneratorLevel(), 6.0);
}

QTEST_MAIN(TestFanOut)
#include "tst_fanout.moc"
