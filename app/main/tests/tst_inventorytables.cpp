// The inventory tables of the real main window: geometry rows and their
// Predict boxes, renames by table and pop-up, the scene highlight back to the
// rows, the insert commands' layer checks and the loudspeaker context menu.
#include "IndividualInsertDriver.h"
#include "MainWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/advanced/ZynAdvancedProperties.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "main/ZynHomePage.h"
#include "main/ZynProjectProperties.h"
#include "main/ZynRename.h"
#include "main/tests/InventoryTestObjects.h"
#include "model/project/ZynInventoryRecorder.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/tests/ArrayTestSupport.h"
#include "model/project/tests/RectangleFixture.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynLoudSpeakerElement.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynMultilevelVisualAidInsert.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "prediction/tests/OmniBoxFixture.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/ProjectTestFakes.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>
#include <vtkCubeSource.h>
#include <vtkNew.h>

#include <cmath>
#include <memory>

// QSignalSpy keeps signal arguments as QVariants, so an enum carried by a signal has to be known
// to the meta-type system. renamePopup also registers it by name before it builds its spy.
Q_DECLARE_METATYPE(ZYN_CUSTOM_RENAME_POP_UP)

namespace {

// All elements get the same type, processor and output, so elements(2, "P", "Out 1") gives two
// elements fed from one channel. A count of 0 gives an empty list. A test that needs mixed feeds
// appends its odd element itself.
std::vector<ZynLoudSpeakerElement> elements(int count, const QString& processor, const QString& output)
{
    std::vector<ZynLoudSpeakerElement> list;
    for (int i = 0; i < count; ++i)
        list.emplace_back(QStringLiteral("OMNI 1"), 0.0, false, processor, output);
    return list;
}

// Returned as a unique_ptr because the array constructors take the anchor over. Only the name
// differs between callers; it should equal the name the array is looked up by later, since a
// system rename is expected to reach the anchor too.
std::unique_ptr<ZynSystemLoudSpeakerAnchor> anchor(const QString& name)
{
    return std::make_unique<ZynSystemLoudSpeakerAnchor>(name, QString(), 0, 0, 3, 0, 0, 0, false, true, 0, 0);
}

// A rectangle added as the properties tab adds one: the project inserts it,
// the views show it (their actorAdded gives the geometry row).
ZynObject* addRectangle(ZynProject* project, const QString& name, double x, double depth, double width)
{
    // The rectangle lies at y 0 and z 0, so callers keep objects apart by x alone.
    ZynObject* object = AddTestRectangle(project, name, x, 0, 0, depth, width);
    // Tests look up the table row straight after this helper returns, so the scene update has to
    // happen here and not later in the event loop.
    ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
    return object;
}

// Walks the application's top-level widgets because the dialog is not handed out by the window. A
// hidden dialog is found as well, so a non-null result does not mean it is open; callers check
// isVisible() for that. Null when no such dialog exists.
ZynMultilevelVisualAidInsert* visualAidDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<ZynMultilevelVisualAidInsert*>(widget))
            return dialog;
    return nullptr;
}

// Works like visualAidDialog(). Finding the dialog while it is still hidden matters to
// insertRefusedOnLockedLayer, which fetches it before any insert command has run and then watches
// the same pointer.
ZynLSInsert* insertDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<ZynLSInsert*>(widget))
            return dialog;
    return nullptr;
}

// A flown system of `count` elements placed in the scene and listed in the inventory.
ZynObject* addFlownSystem(ZynProject* project, const QString& name, int count, double x)
{
    // The array is filed in the project before the scene object is requested. The request below
    // carries a name, a mesh and a position but no array, so the name is the link between the two
    // and has to match.
    auto* array = new ZynFlownLoudSpeakerArray(anchor(name), nullptr, elements(count, "P", "Out 1"), {});
    project->InsertFlownArray(array); // the system object takes it over
    // A VTK source has no output geometry until it is updated, so the request would otherwise
    // carry an empty mesh.
    vtkNew<vtkCubeSource> cube;
    cube->Update();
    ZynAddObjectRequest request = FlownSystemRequest(name, cube->GetOutput(), x);
    const ZynAddObjectResult result = project->AddObject(request);
    // Null reports a refused insert; callers check the result before they use it.
    return result.success ? project->GetObject(result.id) : nullptr;
}

// A column loudspeaker of one "VESK 32" element whose processor of the same
// name is listed first, as the column insert page builds one.
ZynObject* addColumn(ZynHomePage& window, const QString& name)
{
    ZynProject* project = window.GetActiveProject();
    // The processor is given the column's own name, and the element list below refers to it by
    // that name. If the project did not take the processor there is nothing to connect the column
    // to, hence the early return.
    window.onInsertVESKSignalProcessor("VESK 32", name);
    if (!project->GetSignalProcessor(name))
        return nullptr;
    std::vector<ZynLoudSpeakerElement> list { { "VESK 32", 0.0, false, name, "1" } };
    // The unique_ptr holds the array until a system object has taken it over, so the failure path
    // below frees it. The project is given just the raw pointer.
    auto array = std::make_unique<ZynVeskLoudSpeakerArray>(
        anchor(name), nullptr, std::move(list), QMap<QString, int>());
    project->InsertVeskArray(array.get());
    const double position[3] = { 0.0, 0.0, 3.0 }, rotation[3] = { 0.0, 0.0, 0.0 };
    bool addToLayer = true;
    // Two things have to hold: the insert reports success, and the array has received its system
    // object. Success without the link would leave nobody to own the array after release().
    if (!project->AddLoudSpeaker(position, rotation, { "VESK 32" }, { 0.0 },
            project->GetCurrentLayerName().toStdString(), true, name, false, { true }, 0, 0, 0, {}, false, 0,
            4, false, addToLayer, false, false)
        || !array->GetSystemObject()) {
        // The project still holds the raw pointer, so the name is taken out before the return
        // destroys the array. The other order would leave the project with a dangling pointer.
        project->RemoveSystemName(name, 4, true);
        return nullptr;
    }
    // release() comes after both checks have passed; from here on the array lives as long as its
    // system object.
    ZynObject* system = array.release()->GetSystemObject(); // the system object owns it
    ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
    return system;
}

// Clicks, then double-clicks the cell and types `text` into the editor if
// one opens; true when an editor opened.
bool editInPlace(QTableView* table, const QModelIndex& cell, const QString& text)
{
    // visualRect() is in viewport coordinates, so the clicks go to the viewport and not to the
    // table itself, whose origin differs by the headers. The table must be laid out and shown for
    // the rectangle to mean anything.
    const QPoint centre = table->visualRect(cell).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    // For a cell being edited, indexWidget() gives the open editor. On a locked row none opens,
    // the result is null and the function returns false without typing anything.
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(cell));
    if (!editor)
        return false;
    editor->setText(text);
    // Return makes the delegate commit the text to the model and close the editor, so a rename
    // goes through the same setData() path as a user's typing.
    QTest::keyClick(editor, Qt::Key_Return);
    return true;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() before each test
// function and again before each data row. A slot ending in _data supplies the rows for the slot
// of the same name. The tests share one main window through m_shared, so a test may not count on
// what an earlier one left behind.
class TestInventoryTables : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void newProjectGetsItsDefaultProcessor();
    void geometryRowAndPredictBox();
    void loudspeakerInsertReachesTheTable();
    void individualInsertRefusesATakenName();
    void geometryRenames_data();
    void geometryRenames();
    void visualAidGroupsItsStrips();
    void geometryRenameBehindASystemName();
    void processorRenames();
    void outputRenameRepointsOnlyItsProcessor();
    void insertRefusedOnLockedLayer();
    void lockedObjectIsNotPickedFromTheTable();
    void insertPositionFollowsTheCaller();
    void sceneHighlightSelectsRows();
    void pasteNeedsArraysOfOneSize();
    void loudspeakerRenameMovesTheAnchor();
    void renamePopup();
    void lockedRowsRefuseSelectionAndRename();
    void columnRenameReachesItsProcessor_data();
    void columnRenameReachesItsProcessor();

private:
    // Records the messages the program would show, so tests can compare texts and counts without a
    // dialog blocking them. init() replaces it, and the current one is passed to m_shared whenever
    // a test asks for the window.
    std::unique_ptr<FakeMessageHandler> m_messages;
    // Get() hands out the shared window, while Fresh() is for tests that need a newly built one
    // because dialogs remember their input.
    SharedMainWindow m_shared;
};

void TestInventoryTables::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    // The helper returns an error text, empty on success, which QVERIFY2 prints if the fixture
    // could not be written.
    const QString fixtureError = WriteOmniSoloBox();
    QVERIFY2(fixtureError.isEmpty(), qPrintable(fixtureError));
    // mkpath() creates missing parent directories too and also succeeds when the directory already
    // exists, so repeated runs are fine.
    QVERIFY(QDir().mkpath(ZynUISettings::GetInstance()->getAudioDataDir()));
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    // A fixed width of 1600 keeps the window's layout independent of the screen the tests run on.
    // cleanupTestCase() removes the provider again.
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
}

// One window for every test (m_shared): each starts from its Close All.
void TestInventoryTables::init()
{
    // The handler leaves its place before the next one takes it.
    m_messages.reset();
    // Assigning without the reset above would construct the new handler while the old one still
    // existed and destroy the old one afterwards.
    m_messages = std::make_unique<FakeMessageHandler>();
}

void TestInventoryTables::cleanupTestCase()
{
    // The window ends first, while the message handler and the width provider it may still call
    // are in place. The handler goes after that, and the projects are closed last.
    m_shared.End();
    ZynHomePage::SetScreenWidthProvider(nullptr);
    m_messages.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestInventoryTables::newProjectGetsItsDefaultProcessor()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    // Cleared so that the check for an empty list at the end covers just what this test causes.
    m_messages->messages.clear(); // the start-up notices
    Ui_ZynHomePage* ui = window.GetForm();
    // Kept for the comparison further down, which shows that confirming the dialog made another
    // project active instead of renaming this one.
    ZynProject* first = window.GetActiveProject();
    ui->actionNew_Project->trigger();
    ZynProjectProperties* properties = window.GetProjectProperties();
    QVERIFY(properties->isVisible());
    properties->Form().title_textEdit->setPlainText(QStringLiteral("Road"));
    QTest::mouseClick(properties->Form().okBtn, Qt::LeftButton);

    ZynProject* project = window.GetActiveProject();
    QVERIFY(project != first);
    // The entry is built from the position, the project's default name and the typed title: the
    // second project titled "Road" reads "2 | Project 2 - Road" after four spaces.
    QCOMPARE(ui->actionProject_2->text(), QStringLiteral("    2 | Project 2 - Road"));
    // The default processor's name is its type followed by a number, so type "ALDREN 816" gives
    // "ALDREN 816 1". The table shows the name in column 0 and the type in column 1.
    QCOMPARE(project->GetSignalProcessorNames(true), QStringList { "ALDREN 816 1" });
    QAbstractItemModel* table = ui->SignalProcessorTable->model();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->index(0, 0).data().toString(), QString("ALDREN 816 1"));
    QCOMPARE(table->index(0, 1).data().toString(), QString("ALDREN 816"));

    // Confirming the properties of an existing project inserts none.
    window.OnProjectPreferencesChanged(false);
    // The flag tells a new project (true) from an existing one (false). Were it ignored, a second
    // default processor would appear and the count would be 2.
    QCOMPARE(project->GetSignalProcessorNames(true).size(), 1);
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join("; ")));
}

void TestInventoryTables::geometryRowAndPredictBox()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    m_messages->messages.clear(); // the start-up notices
    ZynProject* project = window.GetActiveProject();
    ZynObject* stage = addRectangle(project, "Stage", 0, 10, 10);
    QVERIFY(stage);
    QTableWidget* table = window.GetForm()->GeometryTable;
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 0)->text(), QString("Stage"));
    // The row carries the object's GUID in the user role, so it can still be matched to its object
    // after the displayed name changes.
    QCOMPARE(table->item(0, 0)->data(Qt::UserRole).toString(), stage->GetGUID());
    // Despite its name, the lookup takes the GUID and not the displayed name. An unknown id gives
    // -1, which callers have to tell from row 0.
    QCOMPARE(window.rowForGeometryName(stage->GetGUID()), 0);
    QCOMPARE(window.rowForGeometryName("{none}"), -1);

    // The check box sits inside a container widget in the cell, so it is reached with findChild().
    // Its ObjectID property ties it to the object without going through the row number, which can
    // change.
    auto* predict = table->cellWidget(0, 1)->findChild<QCheckBox*>();
    QVERIFY(predict && predict->isTristate());
    QCOMPARE(predict->property("ObjectID").toString(), stage->GetGUID());
    QCOMPARE(predict->checkState(), Qt::Unchecked);

    // The tristate cycle reaches "partial" first; faces of one state make it checked.
    predict->click();
    QCOMPARE(predict->checkState(), Qt::Checked);
    // Qt numbers the states 0 unchecked, 1 partial and 2 checked. A click on an unchecked tristate
    // box steps from 0 to 1, and the window then raises it to 2; the remembered state and the
    // item's edit value both have to hold the final 2, not the passing 1.
    QCOMPARE(predict->property("PreviousState").toInt(), int(Qt::Checked));
    QCOMPARE(table->item(0, 1)->data(Qt::EditRole).toInt(), int(Qt::Checked));
    // Without faces the loop below would pass without testing anything.
    QVERIFY(stage->GetFaceCount() > 0);
    for (int face = 0; face < stage->GetFaceCount(); ++face)
        QCOMPARE(stage->GetFacePredictionState(face), 1);
    // Clicking the box also picks the object in the project, so the scene and the table refer to
    // the same one.
    QCOMPARE(project->GetPickedObjectIds(), QList<QString> { stage->GetGUID() });
    QVERIFY(m_messages->messages.empty());

    // From checked the cycle wraps round, (2 + 1) % 3 = 0, so one click clears the box and every
    // face with it.
    predict->click();
    QCOMPARE(predict->checkState(), Qt::Unchecked);
    for (int face = 0; face < stage->GetFaceCount(); ++face)
        QCOMPARE(stage->GetFacePredictionState(face), 0);
}

void TestInventoryTables::loudspeakerInsertReachesTheTable()
{
    // The insert dialog keeps what was typed into it: a new window.
    ZynHomePage& window = m_shared.Fresh(*m_messages);
    m_messages->messages.clear(); // the start-up notices
    // The window's construction reloads the speaker data.
    WriteFixtureProducts({ { "Solo Box", 400.0, DistinctPoints(), true, true, QString() } });
    // The limits are global and a position outside them is refused, so the test sets them itself.
    // The height of 3 used below lies well inside -100 to 100.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    // Passing true treats the project as new and gives it the default processor, which the dialog
    // is expected to offer further down.
    window.OnProjectPreferencesChanged(true);
    ZynProject* project = window.GetActiveProject();
    m_messages->messages.clear();

    window.GetForm()->actionLoudspeaker_System->trigger();
    ZynLSInsert* dialog = insertDialog();
    QVERIFY(dialog && dialog->isVisible());
    auto* kinds = dialog->findChild<QComboBox*>("pageSwitch");
    // The page is chosen by its text, so the test does not depend on the order of the pages.
    kinds->setCurrentIndex(kinds->findText("Individual Loudspeaker"));
    QVERIFY(ChooseIndividualModel(dialog, "Solo Box"));
    IndividualField(dialog, "zRefPos")->setValue(3.0);
    QComboBox* processor = IndividualElementCombo(dialog, 1);
    QCOMPARE(processor->currentText(), QString("ALDREN 816 1"));
    QComboBox* output = IndividualElementCombo(dialog, 2);
    // Entry 0 is the prompt "Select Channel", so a real output exists only if there is more than
    // one entry. No channel is chosen here; the insert is expected to have taken entry 1.
    QVERIFY(output->count() > 1);
    // The dialog proposes the name, so it is read before OK is clicked and used afterwards to find
    // the row and the array.
    const QString name = dialog->findChild<QLineEdit*>("insertObjectName")->text();
    QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);

    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join("; ")));
    QAbstractItemModel* table = window.GetForm()->LoudSpeakerTable->model();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->index(0, 0).data().toString(), name);
    // Arrays are kept in one map per kind, keyed by name. value() gives null for a missing key, so
    // a wrong kind or name shows up in the next check.
    ZynSystemLoudSpeakerArray* array = project->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).value(name);
    QVERIFY(array && array->GetSystemObject());
    QCOMPARE(array->GetElements().size(), size_t(1));
    QCOMPARE(array->GetElements()[0].GetProcessorName(), QString("ALDREN 816 1"));
    QCOMPARE(array->GetElements()[0].GetOutputChannelName(), output->itemText(1)); // after "Select Channel"
    double position[3];
    array->GetSystemObject()->GetPosition(position);
    // Positions are compared with a tolerance of 1e-6 because they may have passed through unit
    // and transform arithmetic. On failure the three coordinates are printed.
    QVERIFY2(
        std::abs(position[0]) < 1e-6 && std::abs(position[1]) < 1e-6 && std::abs(position[2] - 3.0) < 1e-6,
        qPrintable(QString("%1 %2 %3").arg(position[0]).arg(position[1]).arg(position[2])));

    // A floor whose Predict box is clicked makes the project ready to predict.
    ZynObject* floor = addRectangle(project, "Floor", 0, 10, 10);
    QVERIFY(floor);
    QTableWidget* geometry = window.GetForm()->GeometryTable;
    // One row, the floor: the loudspeaker inserted above does not appear among the geometry.
    QCOMPARE(geometry->rowCount(), 1);
    auto* predict = geometry->cellWidget(0, 1)->findChild<QCheckBox*>();
    QCOMPARE(predict->checkState(), Qt::Unchecked);
    predict->click();
    QCOMPARE(predict->checkState(), Qt::Checked);
    // The status is worked out on request, so this call comes before it is read. With a
    // loudspeaker and a checked floor in place the expected value is 0.
    project->CheckPredictionStatus(QString(), false);
    QCOMPARE(project->GetPredictionStatus(), 0);
    QVERIFY(m_messages->messages.empty());
}

void TestInventoryTables::individualInsertRefusesATakenName()
{
    // The insert dialog keeps what was typed into it: a new window.
    ZynHomePage& window = m_shared.Fresh(*m_messages);
    WriteFixtureProducts({ { "Solo Box", 400.0, DistinctPoints(), true, true, QString() } });
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    window.OnProjectPreferencesChanged(true);
    ZynProject* project = window.GetActiveProject();
    m_messages->messages.clear(); // the start-up notices

    // QVERIFY returns from the function it stands in, so a failure here leaves just the lambda and
    // the test goes on to its next check. That is also why the lambda returns void.
    auto insert = [&](double x) {
        window.GetForm()->actionLoudspeaker_System->trigger();
        ZynLSInsert* dialog = insertDialog();
        QVERIFY(dialog && dialog->isVisible());
        auto* kinds = dialog->findChild<QComboBox*>("pageSwitch");
        kinds->setCurrentIndex(kinds->findText("Individual Loudspeaker"));
        QVERIFY(ChooseIndividualModel(dialog, "Solo Box"));
        IndividualField(dialog, "xRefPos")->setValue(x);
        dialog->findChild<QLineEdit*>("insertObjectName")->setText("Solo");
        QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
    };
    insert(0.0);
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join("; ")));
    ZynSystemLoudSpeakerArray* first
        = project->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).value("Solo");
    QVERIFY(first && first->GetSystemObject());

    // The second loudspeaker is 5 away from the first, so the name is the one thing that clashes.
    insert(5.0);
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QVERIFY(m_messages->texts().first().contains("with name Solo already exists"));
    // Comparing pointers shows that the refused insert has not replaced the first array under its
    // name. The next check shows that the first array has kept its system object as well.
    QCOMPARE(project->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).value("Solo"), first);
    QVERIFY(first->GetSystemObject() && first->GetSystemObject()->GetName() == "Solo");
    QCOMPARE(window.GetForm()->LoudSpeakerTable->model()->rowCount(), 1);
    // The dialog may still be open after a refusal, so it is closed here to keep it out of the way
    // of later tests.
    if (ZynLSInsert* dialog = insertDialog())
        dialog->close();
}

// The columns are the text typed into the cell, whether the layer is locked first, the name
// expected afterwards, and whether a message is expected.
void TestInventoryTables::geometryRenames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("warned");
    // Two spaces trim to nothing. The old name comes back without a message, just as when the
    // trimmed text equals the old name.
    QTest::newRow("empty") << "  " << false << "Stage" << false;
    QTest::newRow("unchanged") << "Stage " << false << "Stage" << false;
    // This is the one case that warns: the name belongs to the second rectangle, "Wall".
    QTest::newRow("taken") << "Wall" << false << "Stage" << true;
    QTest::newRow("locked layer") << "Floor" << true << "Stage" << false;
    // The name is stored trimmed, so " Floor " with its spaces becomes "Floor".
    QTest::newRow("free") << " Floor " << false << "Floor" << false;
}

void TestInventoryTables::geometryRenames()
{
    QFETCH(QString, typed);
    QFETCH(bool, locked);
    QFETCH(QString, shown);
    QFETCH(bool, warned);
    ZynHomePage& window = m_shared.Get(*m_messages);
    m_messages->messages.clear(); // the start-up notices
    ZynProject* project = window.GetActiveProject();
    ZynObject* stage = addRectangle(project, "Stage", 0, 4, 4);
    QVERIFY(addRectangle(project, "Wall", 10, 4, 4));
    QTableWidget* table = window.GetForm()->GeometryTable;
    QTableWidgetItem* item = window.FindGeometryItemByName("Stage");
    QVERIFY(item);
    window.SelectGeometryRowByName("Stage");
    // Read before the rename so that the test can demand the same state afterwards: "Floor" has a
    // recorder key exactly if "Stage" had one. The rename should move a key, not create one.
    const bool recorded = project->GetInventoryRecorder()->GetKeys().contains(
        ZynInventoryRecorder::MakeKey("Stage", ZYN_INVENTORY_GEOMETRY));
    if (locked)
        stage->GetLayer()->SetLocked(true);

    // Emitting the signal stands in for a real double-click, which announces the edit before the
    // text changes. setText() then plays the commit, since QTableWidget reports a changed text
    // through itemChanged. The order matters: the handling of the edit has to begin while the cell
    // still shows the old name.
    emit table->itemDoubleClicked(item);
    item->setText(typed);

    QCOMPARE(item->text(), shown);
    QCOMPARE(stage->GetName(), shown);
    // The cell, the object and the project's lookup by name have to agree in every case, also when
    // the rename was refused and the cell was set back.
    QCOMPARE(project->GetGeometryByName(shown), stage);
    QCOMPARE(m_messages->messages.size(), size_t(warned ? 1 : 0));
    if (warned)
        QVERIFY(m_messages->texts().first().contains("with name Wall already exists"));
    if (shown == "Floor") {
        // The old name has to be free again, or nothing else could be called "Stage".
        QVERIFY(!project->HasGeometryName("Stage"));
        const QStringList keys = project->GetInventoryRecorder()->GetKeys();
        QCOMPARE(keys.contains(ZynInventoryRecorder::MakeKey("Floor", ZYN_INVENTORY_GEOMETRY)), recorded);
        QVERIFY(!keys.contains(ZynInventoryRecorder::MakeKey("Stage", ZYN_INVENTORY_GEOMETRY)));
        // The panel may be a child of the window or a top-level widget of its own, and findChild()
        // sees just the first case, so both places are searched. The row was selected before the
        // rename, and the panel has to follow to the new name.
        auto* panel = window.findChild<ZynAdvancedProperties*>();
        if (!panel)
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<ZynAdvancedProperties*>(widget))
                    panel = found;
        QVERIFY(panel);
        QCOMPARE(panel->GetShownName(), QString("Floor"));
    }
}

// A loudspeaker system named like a geometry must not let a second geometry take that name.
void TestInventoryTables::geometryRenameBehindASystemName()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    m_messages->messages.clear(); // the start-up notices
    ZynProject* project = window.GetActiveProject();
    // The system is added before the rectangle of the same name. Systems and geometries may share
    // a name, and this order puts the system in front of the geometry in a search that mixes the
    // two.
    QVERIFY(addFlownSystem(project, "Main", 2, 20.0));
    ZynObject* main = addRectangle(project, "Main", 0, 4, 4);
    ZynObject* box = addRectangle(project, "Box", 10, 4, 4);
    QVERIFY(main && box);
    QTableWidgetItem* item = window.FindGeometryItemByName("Box");
    QVERIFY(item);
    // Cleared after the setup so that the single message expected below can come from the rename
    // alone.
    m_messages->messages.clear();

    emit window.GetForm()->GeometryTable->itemDoubleClicked(item);
    item->setText("Main");

    QCOMPARE(item->text(), QString("Box"));
    QCOMPARE(box->GetName(), QString("Box"));
    QCOMPARE(project->GetGeometryByName("Box"), box);
    // The lookup has to return the rectangle and not the system of the same name. If a search for
    // a taken name stopped at the system, "Box" could become a second geometry called "Main".
    QCOMPARE(project->GetGeometryByName("Main"), main);
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QVERIFY(m_messages->texts().first().contains("with name Main already exists"));
}

void TestInventoryTables::processorRenames()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    m_messages->messages.clear(); // the start-up notices
    ZynProject* project = window.GetActiveProject();
    window.OnProjectPreferencesChanged(true); // a new project's default processor
    QVERIFY(project->GetSignalProcessor("ALDREN 816 1"));
    ZynTypedInventoryModel* processors = window.GetProcessorInventoryModel();
    QModelIndex row = processors->FindByName("ALDREN 816 1");
    QVERIFY(row.isValid());

    // The model accepts the name, the project refuses a processor type name.
    processors->setData(row, "VESK 32");
    // A name equal to a processor type is turned down by the project after the model has taken it.
    // The checks that follow show the model going back to the old name, so that row and processor
    // do not drift apart.
    QVERIFY(m_messages->texts().contains("Processor name cannot be identical to processor type"));
    QCOMPARE(processors->FindByName("ALDREN 816 1").isValid(), true);
    QVERIFY(!processors->FindByName("VESK 32").isValid());
    QVERIFY(project->GetSignalProcessor("ALDREN 816 1"));

    m_messages->messages.clear();
    auto* flown
        = new ZynFlownLoudSpeakerArray(anchor("Main"), nullptr, elements(2, "ALDREN 816 1", "Out 1"), {});
    // No system object is created here, so the array stays with the test and the project merely
    // refers to it. The name is removed at the end of the test, before this pointer frees the
    // array.
    std::unique_ptr<ZynFlownLoudSpeakerArray> owner(flown);
    project->InsertFlownArray(flown);
    // Looked up again because a QModelIndex is not meant to be kept across changes to the model,
    // and the refused rename above has changed the row and set it back.
    row = processors->FindByName("ALDREN 816 1");
    QVERIFY(processors->setData(row, "Amp A"));
    QVERIFY(m_messages->messages.empty());
    QVERIFY(project->GetSignalProcessor("Amp A"));
    QVERIFY(!project->GetSignalProcessor("ALDREN 816 1"));
    // Checks the second of two elements, so a rename that reached just the first one would be
    // noticed.
    QCOMPARE(flown->GetElements()[1].GetProcessorName(), QString("Amp A"));
    const QStringList keys = project->GetInventoryRecorder()->GetKeys();
    // The recorder files entries by name and kind, so a rename has to put the new key in and take
    // the old one out.
    QVERIFY(keys.contains(ZynInventoryRecorder::MakeKey("Amp A", ZYN_INVENTORY_PROCESSOR)));
    QVERIFY(!keys.contains(ZynInventoryRecorder::MakeKey("ALDREN 816 1", ZYN_INVENTORY_PROCESSOR)));
    project->RemoveSystemName("Main", 0, false);
}

void TestInventoryTables::outputRenameRepointsOnlyItsProcessor()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    m_messages->messages.clear(); // the start-up notices
    ZynProject* project = window.GetActiveProject();
    // Both elements use an output called "Out 1", the first on processor A and the second on B. A
    // rename that matched the output name alone would change both.
    std::vector<ZynLoudSpeakerElement> mixed = elements(1, "A", "Out 1");
    mixed.emplace_back(QStringLiteral("OMNI 1"), 0.0, false, QStringLiteral("B"), QStringLiteral("Out 1"));
    std::unique_ptr<ZynFlownLoudSpeakerArray> flown(
        new ZynFlownLoudSpeakerArray(anchor("Main"), nullptr, std::move(mixed), {}));
    std::unique_ptr<ZynGradientLoudSpeakerArray> gradient(
        new ZynGradientLoudSpeakerArray(anchor("Subs"), nullptr, elements(1, "A", "Out 1"), {}));
    // A gradient array holds a rear processor and output besides those of its elements, so the
    // rename has to reach two places in it.
    gradient->SetRearProcessorName("A");
    gradient->SetRearOutputChannel("Out 1");
    std::unique_ptr<ZynVeskLoudSpeakerArray> column(
        new ZynVeskLoudSpeakerArray(anchor("Column"), nullptr, elements(1, "A", "Out 1"), {}));
    project->InsertFlownArray(flown.get());
    project->InsertGradientArray(gradient.get());
    project->InsertVeskArray(column.get());

    // Calls the handler directly with processor, old output and new output. No processor called
    // "A" is inserted in this test; the arrays are matched by the names they store.
    window.onProcessorChannelRenamed("A", "Out 1", "Main L");

    QCOMPARE(flown->GetElements()[0].GetOutputChannelName(), QString("Main L"));
    QCOMPARE(flown->GetElements()[1].GetOutputChannelName(), QString("Out 1"));
    QCOMPARE(gradient->GetElements()[0].GetOutputChannelName(), QString("Main L"));
    QCOMPARE(gradient->GetRearOutputChannel(), QString("Main L"));
    // The column also uses A and "Out 1", yet keeps its output: this rename leaves column arrays
    // alone.
    QCOMPARE(column->GetElements()[0].GetOutputChannelName(), QString("Out 1"));
    // The arrays belong to the test, so the project has to forget them before the unique_ptrs go
    // out of scope. The number goes with the kind of array: 0 for the flown one, 5 for the
    // gradient and 4 for the column.
    project->RemoveSystemName("Main", 0, false);
    project->RemoveSystemName("Subs", 5, false);
    project->RemoveSystemName("Column", 4, true);
}

void TestInventoryTables::lockedObjectIsNotPickedFromTheTable()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    m_messages->messages.clear(); // the start-up notices
    ZynProject* project = window.GetActiveProject();
    ZynObject* stage = addRectangle(project, "Stage", 0, 10, 10);
    QVERIFY(stage && stage->GetLayer());
    QTableWidget* table = window.GetForm()->GeometryTable;
    QCOMPARE(table->rowCount(), 1);
    // Starts from no pick at all, so the empty list checked below is the result of the refused
    // selection and not of an earlier state.
    project->SetPickedObjectIds({});
    stage->GetLayer()->SetLocked(true);
    table->selectRow(0);
    QVERIFY(project->GetPickedObjectIds().isEmpty());

    // Unlocked again, the same selection picks it.
    table->clearSelection();
    stage->GetLayer()->SetLocked(false);
    // The selection was cleared above because selecting a row that is already selected causes no
    // selection change, and the pick would then not be tried again.
    table->selectRow(0);
    QCOMPARE(project->GetPickedObjectIds(), QList<QString> { stage->GetGUID() });
}

void TestInventoryTables::insertRefusedOnLockedLayer()
{
    // The insert dialog keeps what was typed into it: a new window.
    ZynHomePage& window = m_shared.Fresh(*m_messages);
    m_messages->messages.clear(); // the start-up notices
    ZynProject* project = window.GetActiveProject();
    // This is the layer new objects go to, so locking it is what the insert commands have to
    // notice.
    ZynLayer* layer
        = project->GetLayerManager()->GetLayerByName(project->GetCurrentLayerName().toStdString());
    QVERIFY(layer);
    layer->SetLocked(true);
    ZynLSInsert* dialog = insertDialog();
    QVERIFY(dialog);

    window.GetForm()->actionLoudspeaker_System->trigger();
    // Comparing the whole list checks the text and also that it was shown once.
    QCOMPARE(m_messages->texts(), QStringList { "Loudspeakers cannot be inserted in Locked Layer" });
    QVERIFY(!dialog->isVisible());

    m_messages->messages.clear();
    window.GetForm()->actionFreeDrawGeometry->trigger();
    // Drawing geometry has a wording of its own, down to the small "layer"; the comparison is
    // exact.
    QCOMPARE(m_messages->texts(), QStringList { "Objects cannot be inserted in Locked layer" });

    layer->SetLocked(false);
    m_messages->messages.clear();
    window.GetForm()->actionLoudspeaker_System->trigger();
    QVERIFY(m_messages->messages.empty());
    QVERIFY(dialog->isVisible());
    // Closed so that the last check for a hidden dialog tests the refusal and not a dialog left
    // open from here.
    dialog->close();

    // A locked drawing layer: the drawing's text comes first.
    project->GetLayerManager()->AddDXFModelLayer(QStringLiteral("plan.dxf"), 0, {});
    // Relies on the added drawing layer becoming the current one, which the next check confirms
    // before it is locked.
    ZynLayer* drawing = project->GetLayerManager()->GetCurrentLayer();
    QVERIFY(drawing && drawing->IsDXFLayer());
    drawing->SetLocked(true);
    m_messages->messages.clear();
    window.GetForm()->actionLoudspeaker_System->trigger();
    // The layer is now both locked and a drawing layer. One message is expected, the one for the
    // drawing, so the two checks may neither swap places nor both report.
    QCOMPARE(m_messages->texts(), QStringList { "Loudspeakers cannot be inserted in DXF Layer" });
    QVERIFY(!dialog->isVisible());
}

void TestInventoryTables::insertPositionFollowsTheCaller()
{
    // The insert dialog keeps what was typed into it: a new window.
    ZynHomePage& window = m_shared.Fresh(*m_messages);
    m_messages->messages.clear(); // the start-up notices
    ZynLSInsert* dialog = insertDialog();
    QVERIFY(dialog);
    auto* kinds = dialog->findChild<QComboBox*>("pageSwitch");
    kinds->setCurrentIndex(kinds->findText("Individual Loudspeaker"));
    QDoubleSpinBox* x = IndividualField(dialog, "xRefPos");
    QVERIFY(x);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);

    // A stored position outside the limits: one warning, no dialog, pages at 0.
    double far = 500.0, zero = 0.0;
    // 500 lies outside the upper limit of 100 on x, while the other two coordinates are valid, so
    // one bad axis is enough for a refusal.
    window.SetLoudSpeakerPosition(far, zero, zero, false);
    window.onActionLoudspeakerSystemTriggered();
    QCOMPARE(
        m_messages->texts(), QStringList { "Objects cannot be inserted outside Model View Axis Limits" });
    QVERIFY(!dialog->isVisible());
    QCOMPARE(x->value(), 0.0);

    // In millimetres a context-menu position of 2 m is offered as 2000 by
    // every later insert that is not from the main menu (here Ctrl+Shift+I);
    // the main menu keeps it.
    window.show();
    // The unit is global state. It is set back to metres at the end of the test, or later tests
    // would read lengths in millimetres.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    m_messages->messages.clear();
    double two = 2.0;
    window.SetLoudSpeakerPosition(two, zero, zero, false);
    // Two rounds show that the stored position is not used up by the first insert. The field is
    // set to 5 each time, so the 2000 read back must come from the command: 2 m times 1000.
    for (int i = 0; i < 2; ++i) {
        x->setValue(5.0);
        window.activateWindow();
        // Shortcuts are delivered to the active window, and closing the dialog in the first round
        // may leave another one active, so activation is awaited in each round.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(x->value(), 2000.0);
        QVERIFY(dialog->isVisible());
        dialog->close();
    }
    // The stored position stays in metres whatever the display unit is: 2.0 here against 2000 in
    // the field.
    QCOMPARE(window.GetInsertPosition(false), (std::array<double, 3> { 2.0, 0.0, 0.0 }));
    // Set to a value that neither the stored position nor a reset to 0 would give, so finding 7
    // afterwards proves that the main menu left the field alone.
    x->setValue(7.0);
    window.GetForm()->actionLoudspeaker_System->trigger();
    QCOMPARE(x->value(), 7.0);
    dialog->close();
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    QVERIFY(m_messages->messages.empty());
}

void TestInventoryTables::sceneHighlightSelectsRows()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    m_messages->messages.clear(); // the start-up notices
    ZynProject* project = window.GetActiveProject();
    QList<ZynObject*> objects;
    for (int i = 0; i < 3; ++i) {
        objects << addRectangle(project, QString("Area %1").arg(i), 10.0 * i, 4, 4);
        QVERIFY(objects.last());
    }
    // The first call passes true to start a new pick, and the next two pass false to add to it.
    // With true in all three, just the last rectangle would stay picked.
    project->AddPickedObject(objects[0]->GetGUID(), true);
    project->AddPickedObject(objects[1]->GetGUID(), false);
    project->AddPickedObject(objects[2]->GetGUID(), false);
    window.OnObjectsHighlighted();

    QTableWidget* table = window.GetForm()->GeometryTable;
    // Three rows are selected although the table allows a single one for clicks, so the window has
    // to widen the selection mode for the highlight and put it back. The checks below look at the
    // mode of both tables.
    QCOMPARE(table->selectionModel()->selectedRows().size(), 3);
    // Selecting rows also picks objects, so the highlight must not feed back and cut the three
    // picks down to one.
    QCOMPARE(project->GetPickedObjectCount(), 3);
    QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(window.GetForm()->LoudSpeakerTable->selectionMode(), QAbstractItemView::SingleSelection);

    // The Control key switches the table to multiple selection while it is held. Releasing it
    // comes before the selection is cleared, as it would in use.
    window.OnControlKeyPressed();
    QCOMPARE(table->selectionMode(), QAbstractItemView::MultiSelection);
    window.OnControlKeyReleased();
    window.on_clearAllInventorySelection();
    QVERIFY(!table->selectionModel()->hasSelection());
}

void TestInventoryTables::pasteNeedsArraysOfOneSize()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    m_messages->messages.clear(); // the start-up notices
    ZynProject* project = window.GetActiveProject();
    ZynObject* four = addFlownSystem(project, "Four", 4, 0.0);
    ZynObject* three = addFlownSystem(project, "Three", 3, 10.0);
    QVERIFY(four && three);
    window.AddLoudSpeakerToInventory("Four", four->GetGUID(), true, ZYN_INVENTORY_FLOWN_ARRAY);
    window.AddLoudSpeakerToInventory("Three", three->GetGUID(), true, ZYN_INVENTORY_FLOWN_ARRAY);
    ZynSystemLoudSpeakerArray* target = dynamic_cast<ZynSystemObject*>(three)->GetLoudSpeakerArray();
    QVERIFY(target);

    // With nothing copied, a paste has to do nothing and show nothing.
    window.PasteSpeakerProperties("Three", 1); // nothing copied yet
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join("; ")));
    window.CopySpeakerProperties("Four");
    // The copied settings come from four elements and the target has three, so they cannot be
    // matched one to one. The paste is refused with one message and the target keeps its three
    // elements.
    window.PasteSpeakerProperties("Three", 1);
    QCOMPARE(m_messages->texts(), QStringList { "Arrays must be of the same size to copy settings between" });
    QCOMPARE(target->GetElements().size(), size_t(3));
}

// The stored files name a system by its anchor: a rename must reach it.
void TestInventoryTables::loudspeakerRenameMovesTheAnchor()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    m_messages->messages.clear(); // the start-up notices
    ZynProject* project = window.GetActiveProject();
    ZynObject* main = addFlownSystem(project, "Main", 2, 0.0);
    QVERIFY(main);
    window.AddLoudSpeakerToInventory("Main", main->GetGUID(), true, ZYN_INVENTORY_FLOWN_ARRAY);
    ZynSystemLoudSpeakerArray* array = dynamic_cast<ZynSystemObject*>(main)->GetLoudSpeakerArray();
    QVERIFY(array);

    // The system is addressed by its GUID, which a rename does not change; the second argument is
    // the new name.
    window.UpdateNameInInventory(main->GetGUID(), "Left");

    QCOMPARE(main->GetName(), QString("Left"));
    QCOMPARE(array->GetAnchor()->GetName(), QString("Left"));
    // The map is keyed by name, so the rename has to move the entry. The same pointer under "Left"
    // and no entry under "Main" show that the array was moved and not copied.
    QCOMPARE(project->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value("Left"), array);
    QVERIFY(!project->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).contains("Main"));
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join("; ")));
}

void TestInventoryTables::renamePopup()
{
    // The returned window is not needed; the call puts the shared window into its starting state.
    m_shared.Get(*m_messages);
    m_messages->messages.clear(); // the start-up notices
    ZynRename* popup = ZynRename::GetInstance();
    qRegisterMetaType<ZYN_CUSTOM_RENAME_POP_UP>("ZYN_CUSTOM_RENAME_POP_UP");
    // The spy is built before the pop-up is used. In the recorded arguments, index 0 is the new
    // name and index 2 the id that was given to ShowPopup().
    QSignalSpy saved(popup, &ZynRename::renameOpSuccess);
    QVERIFY(popup->ShowPopup(ZYN_RENAME_OBJECT, "  Main  ", "{id}", nullptr));
    // The pop-up is a single shared instance, so a second request is refused while it is open. The
    // original name checked next is still that of the first request, trimmed of its spaces.
    QVERIFY(!popup->ShowPopup(ZYN_RENAME_TRACE, "Other", "{other}", nullptr));
    QCOMPARE(popup->GetOriginalName(), QString("Main"));
    auto* edit = popup->findChild<QLineEdit*>("renameTextEdit");
    edit->setText("  Side  ");
    QTest::mouseClick(popup->findChild<QPushButton*>("renameBtn"), Qt::LeftButton);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().at(0).toString(), QString("Side"));
    QCOMPARE(saved.first().at(2).toString(), QString("{id}"));
    // Saving just emits the signal and leaves the pop-up open. Cancel is what hides it and sets
    // its kind back to none.
    QVERIFY(popup->isVisible());
    QTest::mouseClick(popup->findChild<QPushButton*>("cancelBtn"), Qt::LeftButton);
    QVERIFY(!popup->isVisible());
    QCOMPARE(popup->GetKind(), ZYN_RENAME_NONE);
}

// Rows of systems and microphones on a locked layer are neither selected by a
// click nor renamed in place; unlocking gives both back. A row listed while
// its layer is locked starts locked.
void TestInventoryTables::lockedRowsRefuseSelectionAndRename()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    window.show();
    // editInPlace() works with cell rectangles and mouse events, which need a window that is
    // really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ZynProject* project = window.GetActiveProject();
    ZynObject* main = addFlownSystem(project, "Main", 2, 0.0);
    ZynObject* mic = addMicrophone(project, "Mic 1", project->GetCurrentLayerName().toStdString());
    // Both objects have to be on one layer, because the test locks and unlocks a single layer for
    // the two tables.
    QVERIFY(main && mic && main->GetLayer() == mic->GetLayer());
    window.AddLoudSpeakerToInventory("Main", main->GetGUID(), true, ZYN_INVENTORY_FLOWN_ARRAY);
    window.AddMicrophoneToInventory("Mic 1", mic->GetGUID(), true, ZYN_INVENTORY_MICROPHONE);
    m_messages->messages.clear(); // the start-up notices
    Ui_ZynHomePage* ui = window.GetForm();
    // One entry per table, so both go through the same checks: the view, its model, the object
    // behind the row and the name to give it.
    const struct
    {
        QTableView* table;
        ZynTypedInventoryModel* model;
        ZynObject* object;
        QString renamed;
    } rows[] = { { ui->LoudSpeakerTable, window.GetLoudspeakerInventoryModel(), main, "Left" },
        { ui->microPhonesTableWidget, window.GetMicrophoneInventoryModel(), mic, "Mic 2" } };
    ZynLayer* layer = main->GetLayer();

    layer->SetLocked(true);
    project->SetPickedObjectIds({});
    for (const auto& row : rows) {
        const QModelIndex cell = row.model->FindById(row.object->GetGUID());
        QVERIFY(cell.isValid());
        // The row was listed while the layer was open, so locking the layer has to reach rows that
        // already exist.
        QVERIFY(cell.data(ZynInventoryModel::Locked).toBool());
        QVERIFY(!row.table->selectionModel()->hasSelection());
        QVERIFY(!editInPlace(row.table, cell, row.renamed));
        QVERIFY(!row.table->selectionModel()->hasSelection());
        // The keyboard can move a selection as well as the mouse, so the arrow key is tried
        // separately.
        QTest::keyClick(row.table, Qt::Key_Down);
        QVERIFY(!row.table->selectionModel()->hasSelection());
        // The model has to refuse on its own and not rely on the view opening no editor, since
        // other code can call setData() directly.
        QVERIFY(!row.model->setData(cell, row.renamed));
        QCOMPARE(cell.data().toString(), row.object->GetName());
    }
    QVERIFY(project->GetPickedObjectIds().isEmpty());

    layer->SetLocked(false);
    for (const auto& row : rows) {
        const QModelIndex cell = row.model->FindById(row.object->GetGUID());
        QVERIFY(!cell.data(ZynInventoryModel::Locked).toBool());
        QVERIFY(editInPlace(row.table, cell, row.renamed));
        QCOMPARE(row.object->GetName(), row.renamed);
        // The click that came before the edit has selected the row, which shows that unlocking
        // gave back selection as well as renaming.
        QCOMPARE(row.table->selectionModel()->selectedRows().size(), 1);
    }
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join("; ")));

    // Listed again while the layer is locked (a project being opened): locked
    // from the start; the layer states of an opened project agree.
    layer->SetLocked(true);
    // The rows are dropped and built again from the project, so the lock seen below is read from
    // the layer during loading and not carried over from the old rows.
    window.GetInventoryModel()->Clear();
    window.LoadInventoryFromProject();
    for (const auto& row : rows) {
        const QModelIndex cell = row.model->FindById(row.object->GetGUID());
        QVERIFY(cell.isValid());
        QVERIFY(cell.data(ZynInventoryModel::Locked).toBool());
        QVERIFY(!row.table->selectionModel()->hasSelection());
        // Sets the row's flag against the layer, which is still locked. Without this mismatch
        // UpdateLayerStates() would have nothing to correct and the final check would prove
        // nothing.
        window.GetInventoryModel()->SetLocked(row.object->GetGUID(), false);
    }
    window.UpdateLayerStates();
    for (const auto& row : rows)
        QVERIFY(row.model->FindById(row.object->GetGUID()).data(ZynInventoryModel::Locked).toBool());
    layer->SetLocked(false);
}

// The second column is the processor name expected afterwards. It equals the typed text just when
// the rename is accepted, and the test uses that equality to choose what else to check.
void TestInventoryTables::columnRenameReachesItsProcessor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("processor"); // the processor's name afterwards
    QTest::addColumn<QString>("warning");
    QTest::newRow("free name") << "Column A"
                               << "Column A" << QString();
    // The inventory accepts the name of another processor type; the project refuses it.
    QTest::newRow("other processor type") << "VESK 64"
                                          << "Column 1"
                                          << "Processor name cannot be identical to processor type";
    // The processor's own type: the inventory refuses it.
    QTest::newRow("own processor type") << "VESK 32"
                                        << "Column 1"
                                        << " Signal Processor name cannot be the same as  VESK 32 type!";
}

// An in-place rename of a column loudspeaker reaches its processor row, the
// processor, the recorder keys and the column elements; a processor rename
// that is refused changes none of them.
void TestInventoryTables::columnRenameReachesItsProcessor()
{
    QFETCH(QString, typed);
    QFETCH(QString, processor);
    QFETCH(QString, warning);
    ZynHomePage& window = m_shared.Get(*m_messages);
    // The window's construction reloads the speaker data.
    WriteFixtureProducts({ { "VESK 32", 400.0, DistinctPoints(), true, true, QString() } });
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ZynProject* project = window.GetActiveProject();
    ZynObject* column = addColumn(window, "Column 1");
    QVERIFY(column);
    ZynTypedInventoryModel* loudspeakers = window.GetLoudspeakerInventoryModel();
    // Found by GUID, since the name is what the test is about to change.
    QModelIndex row = loudspeakers->FindById(column->GetGUID());
    QVERIFY(row.isValid());
    QCOMPARE(row.data(ZynInventoryModel::InventoryType).toInt(), int(ZYN_INVENTORY_COLUMN_ARRAY));
    // Fetched under the old name before the edit, so that afterwards the test can tell whether the
    // same array is filed under the new one.
    ZynSystemLoudSpeakerArray* array = project->GetArrayMap(ZYN_INVENTORY_COLUMN_ARRAY).value("Column 1");
    QVERIFY(array);
    m_messages->messages.clear(); // the start-up notices

    QVERIFY(editInPlace(window.GetForm()->LoudSpeakerTable, row, typed));

    QCOMPARE(m_messages->texts(), warning.isEmpty() ? QStringList() : QStringList { warning });
    ZynTypedInventoryModel* processors = window.GetProcessorInventoryModel();
    // Still one row: the processor is renamed in place and not joined by a second one.
    QCOMPARE(processors->rowCount(), 1);
    QCOMPARE(processors->index(0, 0).data().toString(), processor);
    QCOMPARE(project->GetSignalProcessorNames(true), QStringList { processor });
    QCOMPARE(array->GetElements()[0].GetProcessorName(), processor);
    // A column's processor has no recorder key of its own; the column's key moves.
    const QStringList keys = project->GetInventoryRecorder()->GetKeys();
    QVERIFY(!keys.contains(ZynInventoryRecorder::MakeKey(typed, ZYN_INVENTORY_PROCESSOR)));
    // A refused processor name leaves the column, its row and its key as they were.
    const QString columnName = processor == typed ? typed : QStringLiteral("Column 1");
    // The expected name follows the processor's. "Column A" was accepted, so the column is "Column
    // A"; after typing "VESK 64" the processor is still "Column 1", which differs from the typed
    // text, so the column is "Column 1" too.
    QCOMPARE(column->GetName(), columnName);
    QCOMPARE(loudspeakers->FindById(column->GetGUID()).data().toString(), columnName);
    QCOMPARE(project->GetArrayMap(ZYN_INVENTORY_COLUMN_ARRAY).value(columnName), array);
    QVERIFY(keys.contains(ZynInventoryRecorder::MakeKey(columnName, ZYN_INVENTORY_COLUMN_ARRAY)));
    if (processor == typed) {
        QCOMPARE(column->GetName(), typed);
        QCOMPARE(loudspeakers->FindById(column->GetGUID()).data().toString(), typed);
        QCOMPARE(project->GetArrayMap(ZYN_INVENTORY_COLUMN_ARRAY).value(typed), array);
        QVERIFY(keys.contains(ZynInventoryRecorder::MakeKey(typed, ZYN_INVENTORY_COLUMN_ARRAY)));
        // Checked for the accepted name alone, since after a refusal the key for "Column 1" has to
        // stay.
        QVERIFY(!keys.contains(ZynInventoryRecorder::MakeKey("Column 1", ZYN_INVENTORY_COLUMN_ARRAY)));
    }
}

void TestInventoryTables::visualAidGroupsItsStrips()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    m_messages->messages.clear(); // the start-up notices
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    ZynProject* project = window.GetActiveProject();

    // A failed grouping (a single pick) renames nothing, not even the selected row.
    ZynObject* stage = addRectangle(project, "Stage", 0, 4, 4);
    QVERIFY(addRectangle(project, "Wall", 10, 4, 4));
    // "Wall" is the selected row while "Stage" is the picked object. A rename that went by the
    // selected row would therefore hit "Wall" even though no group was made.
    window.SelectGeometryRowByName("Wall");
    project->AddPickedObject(stage->GetGUID(), true);
    window.onMultilevelVisualAidTrigerred("Aid");
    QVERIFY(window.FindGeometryItemByName("Stage"));
    QVERIFY(window.FindGeometryItemByName("Wall"));
    QVERIFY(!project->GetGeometryByName("Aid"));
    m_messages->messages.clear();

    // Three levels: two strips grouped under the aid's name.
    window.GetForm()->actionMultilevelVisualAid->trigger();
    // Fetched after the command has run, and checked for visibility because the search also finds
    // hidden dialogs.
    ZynMultilevelVisualAidInsert* dialog = visualAidDialog();
    QVERIFY(dialog && dialog->isVisible());
    QTableWidget* levels = dialog->findChild<QTableWidget*>("insertGeometryTable");
    // The table may already hold rows, and they would count as extra levels. Removing row 0 until
    // none is left avoids skipping rows as the rest move up.
    while (levels->rowCount() > 0)
        levels->removeRow(0);
    // A strip spans two neighbouring levels, so three levels give two strips, 10 to 20 and 20 to
    // 30, named with the suffixes _0 and _1.
    for (const double level : { 10.0, 20.0, 30.0 }) {
        const double values[3] = { level, 0, 4 };
        dialog->AddPointRow(values);
    }
    dialog->findChild<QLineEdit*>("geoName")->setText("Balcony");
    dialog->findChild<QPushButton*>("insertButton")->click();
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join("; ")));

    // The aid's name has to lead to the group and not to one of its strips; for a plain object the
    // cast gives null.
    auto* group = dynamic_cast<ZynObjectAssembly*>(project->GetGeometryByName("Balcony"));
    QVERIFY(group);
    QVERIFY(group->IsMultilevelVisualAid());
    QStringList members;
    for (ZynObject* member : group->GetMembers())
        members << member->GetName();
    // Sorted so that the comparison does not depend on the order in which the group keeps its
    // members.
    members.sort();
    QCOMPARE(members, QStringList({ "Balcony_0", "Balcony_1" }));
    QVERIFY(window.FindGeometryItemByName("Balcony"));
    // The rectangles from the first half have to keep their names, since grouping should touch
    // just the new strips.
    QVERIFY(window.FindGeometryItemByName("Stage"));
    QVERIFY(window.FindGeometryItemByName("Wall"));
}

// Written out instead of using QTEST_MAIN because the two OpenGL settings have to be made before
// the QApplication exists. The VTK widget needs its surface format as the default, and context
// sharing has no effect once the application is constructed.
int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestInventoryTables test;
    // qExec() returns the number of failed tests, so the process ends with 0 when all of them
    // pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_inventorytables.moc"
