// The main window's inventory, selection, processor deletion, clearing and
// modifier-message commands, driven headless on the real tables.
#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "main/ZynHomePage.h"
#include "main/tests/InventoryTestObjects.h"
#include "main/tests/MainWindowFixture.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynInventoryRecorder.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/tests/RectangleFixture.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/results/ZynSplPredictionTypes.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "panels/ZynPropertiesTab.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "tests/support/ProjectTestFakes.h"
#include "ui_ZynExpressSettings.h"
#include "ui_ZynHomePage.h"
#include "widgets/ZynCustomComboBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QSurfaceFormat>
#include <QTableView>
#include <QTableWidget>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <memory>

namespace {

// Gives the project a prediction record with one surface result per owner.
ZynSplPredictionData* addSurfaceResults(ZynProject* project, const QStringList& owners)
{
    // The new record is handed over by unique_ptr, so callers only borrow the returned pointer. A
    // second call for the same project installs another record; a pointer kept from the first call
    // must not be used after that.
    project->SetPredictionData(std::make_unique<ZynSplPredictionData>());
    ZynSplPredictionData* data = project->GetPredictionData();
    for (const QString& owner : owners) {
        auto result = std::make_unique<ZynSplSurfaceResult>();
        result->ownerGuid = owner;
        // The same layer text goes into every result, even for an owner on another layer. The
        // layer change test therefore passes only if results are matched through the owning
        // object's layer and not through this string.
        result->layerName = QStringLiteral("Layer 1");
        data->AddSurfaceResult(std::move(result));
    }
    return data;
}

} // namespace

// Apart from the message table, which needs no window, the tests borrow one window from m_shared
// and hand it the message handler made for that test. Pointers to projects, objects or models
// taken from the window are valid for the running test only.
class TestInventoryCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void modifierMessageTable();
    void subtractReportShowsOrSucceeds();
    void addingLoudspeakersAndMicrophones();
    void columnWidthsFollowTheScrollBar();
    void channelChoiceFromTheViewer();
    void highlightDoesNotReenter();
    void processorDeletionWaitsForPrediction();
    void deferredDeletionStaysInItsProject();
    void processorDeletionTakesOnlyItsColumn_data();
    void processorDeletionTakesOnlyItsColumn();
    void clearingKeepsOrDropsMaps();
    void layerChangeRemovesOnlyItsSurface();
    void deletingMicrophonesSparesLockedLayers();
    void columnProcessorOnHiddenLayerStays();
    void freeDrawPointsReachThePropertiesPanel();

private:
    // Declared before m_shared, so it is destroyed after it: members go in reverse order, and the
    // window holder never outlives the handler it was given.
    std::unique_ptr<FakeMessageHandler> m_messages;
    SharedMainWindow m_shared;
};

// Debug logging and the writer are set up before any test runs because two deletion tests judge
// their result by the lines found in the log.
void TestInventoryCommands::initTestCase()
{
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    // A fixed width makes everything the window derives from the screen the same on each machine,
    // including headless ones. The pixel values in the column width test rely on a repeatable
    // layout.
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
}

// One window for every test (m_shared): each starts from its Close All.
void TestInventoryCommands::init()
{
    // The handler leaves its place before the next one takes it.
    m_messages.reset();
    m_messages = std::make_unique<FakeMessageHandler>();
}

void TestInventoryCommands::cleanupTestCase()
{
    // The window ends first, while the message handler and the width provider are still in place.
    // Removing either of them earlier would leave a living window without something it was set up
    // with.
    m_shared.End();
    ZynHomePage::SetScreenWidthProvider(nullptr);
    m_messages.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// Runs a pure lookup from code and kind to message. The same code can give different answers: 26
// has its own text for kind 0, but for kind 2 and for the view's report it becomes the subtract
// text and asks for a reset.
void TestInventoryCommands::modifierMessageTable()
{
    const QString subtract = "Subtract can only be performed on 2 intersecting 3D objects";
    const struct
    {
        int code;
        int kind; // -1: the view's subtract report
        bool shown;
        QString text;
        // Compared only in rows that are shown; the 0 in a hidden row carries no meaning.
        int type;
        bool reset;
        // True in a single row, code 41 with kind 3. The view's report of the same code shows
        // nothing at all.
        bool suppressible;
    } rows[] = {
        { 2, 0, true, "Non-planar free draw primitive is not fully supported", 0, false, false },
        { 2, -1, true, "Non-planar free draw primitive is not fully supported", 0, false, false },
        { 17, 3, true, "Project file error", 2, false, false },
        { 17, -1, true, "Project file error", 2, false, false },
        { 23, 0, true, "Zero objects selected", 0, false, false },
        { 25, -1, true, "One of the object is NULL", 2, false, false },
        { 26, 0, true, "Boolean operation can only be performed on 3d objects", 0, false, false },
        { 26, 2, true, subtract, 0, true, false },
        { 26, -1, true, subtract, 0, true, false },
        { 28, 0, true, "Modifier operation can't be performed on grouped object", 0, false, false },
        { 28, 2, true, subtract, 0, true, false },
        { 28, -1, true, "Modifier operation can't be performed on grouped object", 0, false, false },
        { 29, 3, true, "Extrude operation can be perfomed only on one primitive", 0, false, false },
        { 30, 3, true, "Extrude operation cannot be applied on 3D primitives", 0, false, false },
        { 31, 4, true, "Offset operation can be perfomed only on one primitive", 0, false, false },
        { 32, 1, true, "Modifier operation can't be performed on System object", 0, false, false },
        { 32, 2, true, subtract, 0, true, false },
        { 32, -1, true, "Modifier operation can't be performed on System object", 0, false, false },
        { 34, 3, true, "Extrude can't be performed on a single point", 0, false, false },
        { 34, -1, false, "", 0, false, false },
        { 36, 4, true, "Offset value is outside Model View Axis Limits", 0, false, false },
        { 37, 0, true, "Modified objects cannot be modified further", 0, false, false },
        { 37, 2, true, subtract, 0, true, false },
        { 37, -1, true, "Modified objects cannot be modified further", 0, false, false },
        { 38, 0, true, "Modified object is outside Model View Axis Limits", 0, false, false },
        { 39, 0, true, "Boolean operation can't be performed on non intersecting objects", 0, false, false },
        { 39, 2, true, subtract, 0, true, false },
        { 39, -1, true, subtract, 0, true, false },
        { 40, 1, true, "Selected objects are not in same layer", 0, true, false },
        { 40, -1, true, "Selected objects are not in same layer", 0, true, false },
        { 41, 3, true, "Object orientation has been reset to the default axes after this operation", 1, false,
            true },
        { 41, -1, false, "", 0, false, false },
        { 99, 0, false, "", 0, false, false },
        { 99, -1, false, "", 0, false, false },
    };
    for (const auto& row : rows) {
        // The third argument selects the view's report. It is derived from the kind, so a row with
        // -1 cannot disagree with its own flag.
        const ZynHomePage::ModifierMessage message
            = ZynHomePage::ModifierMessageFor(row.code, row.kind, row.kind < 0);
        // Names the row in the failure output, for example "26 kind 2". QVERIFY2 leaves the
        // function at the first mismatch, so later rows are not reached once one fails.
        const QByteArray where = QByteArray::number(row.code) + " kind " + QByteArray::number(row.kind);
        QVERIFY2(message.shown == row.shown, where);
        QVERIFY2(message.text == row.text, where);
        QVERIFY2(!row.shown || message.type == row.type, where);
        QVERIFY2(message.reset == row.reset, where);
        QVERIFY2(message.suppressible == row.suppressible, where);
        // Only code 2 has a title, for both of its kinds. All other rows, hidden ones included,
        // must leave it empty.
        QVERIFY2(message.title == (row.code == 2 ? QString("Extrusion error") : QString()), where);
    }
}

// Drives the view's subtract report through the window with one code that has a message and one
// that has none. By the table above, 40 is shown and 34 is not; a shown report must leave the
// project unmodified, a silent one counts as success.
void TestInventoryCommands::subtractReportShowsOrSucceeds()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    ZynProject* project = window.GetActiveProject();
    // Cleared first so that a set flag further down can only come from the calls under test.
    project->SetModified(false);
    window.DoSubtractModifiers(40);
    QCOMPARE(int(m_messages->messages.size()), 1);
    QCOMPARE(m_messages->messages.back().text, QString("Selected objects are not in same layer"));
    QCOMPARE(m_messages->messages.back().type, ZYN_MESSAGE_WARNING);
    QCOMPARE(m_messages->messages.back().timeout, -1);
    QVERIFY(!project->IsModified());
    // A finished extrusion of a single point is no error for the view.
    window.DoSubtractModifiers(34);
    // Still one message, the one from code 40: the second call reported nothing and only marked
    // the project as modified.
    QCOMPARE(int(m_messages->messages.size()), 1);
    QVERIFY(project->IsModified());
}

void TestInventoryCommands::addingLoudspeakersAndMicrophones()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    ZynProject* project = window.GetActiveProject();
    ZynInventoryModel* inventory = window.GetInventoryModel();
    Ui_ZynHomePage* form = window.GetForm();

    // The third argument is the visibility. A visible system gets its row, its recorder key, the
    // express entry and the table selection from this single call.
    window.AddLoudSpeakerToInventory("Main L", "{ls-1}", true, ZYN_INVENTORY_FLOWN_ARRAY);
    QCOMPARE(inventory->rowCount(), 1);
    QCOMPARE(project->GetInventoryRecorder()->GetInventoryType("Main L"), int(ZYN_INVENTORY_FLOWN_ARRAY));
    QCOMPARE(form->comboBoxSwitch->currentText(), QString("Main L"));
    QVERIFY(form->LoudSpeakerTable->selectionModel()->isRowSelected(0, QModelIndex()));

    // The same id again changes nothing, not even the recorder's keys.
    project->GetInventoryRecorder()->RemoveInventory("Main L", ZYN_INVENTORY_FLOWN_ARRAY);
    window.AddLoudSpeakerToInventory("Main L", "{ls-1}", true, ZYN_INVENTORY_FLOWN_ARRAY);
    QCOMPARE(inventory->rowCount(), 1);
    // The key was taken out just before the repeated call. Had that call recorded the name again,
    // the type would be back at the flown array value here.
    QCOMPARE(project->GetInventoryRecorder()->GetInventoryType("Main L"), int(ZYN_INVENTORY_NONE));

    // A system on a hidden layer: a row and a recorder key, no express entry.
    window.AddLoudSpeakerToInventory("Delay", "{ls-2}", false, ZYN_INVENTORY_FLOWN_ARRAY);
    QCOMPARE(inventory->rowCount(), 2);
    // The lookup asks the inventory itself, since a typed table sits behind the visible filter and
    // is no place to look for an item added as not visible.
    QVERIFY(inventory->FindById("{ls-2}").isValid());
    QCOMPARE(project->GetInventoryRecorder()->GetInventoryType("Delay"), int(ZYN_INVENTORY_FLOWN_ARRAY));
    QCOMPARE(form->comboBoxSwitch->currentText(), QString("Main L"));

    // A visible microphone is selected and becomes the express entry.
    window.AddMicrophoneToInventory("Mic 1", "{mic-1}", true, ZYN_INVENTORY_MICROPHONE);
    QCOMPARE(form->comboBoxSwitch->currentText(), QString("Mic 1"));
    // Row numbers of the view belong to the typed model it shows. The inventory also holds two
    // loudspeakers, so an index taken from there would point at a different row of the microphone
    // table.
    const QModelIndex row = window.GetMicrophoneInventoryModel()->FindById("{mic-1}");
    QVERIFY(form->microPhonesTableWidget->selectionModel()->isRowSelected(row.row(), QModelIndex()));
}

void TestInventoryCommands::columnWidthsFollowTheScrollBar()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    // The widths depend on a real layout and on whether a scroll bar is present, and a window that
    // was never shown has neither in its final form.
    QVERIFY(ShowMainWindow(window));
    Ui_ZynHomePage* form = window.GetForm();
    // The widths the window starts with.
    QVERIFY(form->SignalProcessorTable->verticalHeader()->isHidden());
    QCOMPARE(form->microPhonesTableWidget->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const QList<QTableView*> sorted
        = { form->LoudSpeakerTable, form->SignalProcessorTable, form->microPhonesTableWidget };
    for (QTableView* table : sorted)
        QVERIFY(!table->horizontalHeader()->isSortIndicatorShown());
    Ui_ZynExpressSettings* express = window.GetExpressSettingsForm();
    QCOMPARE(express->splayTable->verticalHeader()->defaultSectionSize(), 35);
    QCOMPARE(express->processorTable->verticalHeader()->defaultSectionSize(), 35);
    QVERIFY(express->splayTable->verticalHeader()->isHidden());
    QVERIFY(form->blankwidget->isHidden());
    QVERIFY(express->LoudspeakerWidget->isHidden());

    // With the height pinned, the number of rows alone decides about the vertical scroll bar: one
    // row fits into 200 pixels, twelve do not.
    form->LoudSpeakerTable->setFixedHeight(200);
    form->microPhonesTableWidget->setFixedHeight(200);
    window.AddLoudSpeakerToInventory("Main L", "{ls-1}", true, ZYN_INVENTORY_FLOWN_ARRAY);
    window.AddMicrophoneToInventory("Mic 1", "{mic-1}", true, ZYN_INVENTORY_MICROPHONE);
    // The two columns share 211 pixels. The width is odd, so the first gets the extra pixel: 106 +
    // 105 = 211. The single microphone column takes all 211.
    QCOMPARE(form->LoudSpeakerTable->columnWidth(0), 106);
    QCOMPARE(form->LoudSpeakerTable->columnWidth(1), 105);
    QCOMPARE(form->microPhonesTableWidget->columnWidth(0), 211);
    // Adds items 2 to 12, which makes twelve rows in each table and forces the scroll bar to
    // appear.
    for (int i = 2; i <= 12; ++i) {
        window.AddLoudSpeakerToInventory(
            QString("LS %1").arg(i), QString("{ls-%1}").arg(i), true, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
        window.AddMicrophoneToInventory(
            QString("Mic %1").arg(i), QString("{mic-%1}").arg(i), true, ZYN_INVENTORY_MICROPHONE);
    }
    // The usable width drops by 7 pixels, from 211 to 204, and is shared evenly as 102 + 102. The
    // microphone column loses the same 7, so both tables must have been measured again as rows
    // were added.
    QCOMPARE(form->LoudSpeakerTable->columnWidth(0), 102);
    QCOMPARE(form->LoudSpeakerTable->columnWidth(1), 102);
    QCOMPARE(form->microPhonesTableWidget->columnWidth(0), 204);
}

// The first check shows that the shared window brings no pending prediction from an earlier test.
// Without it, the second check could pass although the channel change did nothing.
void TestInventoryCommands::channelChoiceFromTheViewer()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    QVERIFY(!window.IsMeasurementPredictionPending());
    window.ChangeSelectedChannelMVComboChange(0);
    QVERIFY(window.IsMeasurementPredictionPending());
}

// Selecting a table row inside HighlightObject raises selectionChanged, and a listener may call
// HighlightObject again. The inner call has to be ignored, or the object asked for last would
// replace the one the outer call is working on.
void TestInventoryCommands::highlightDoesNotReenter()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    ZynProject* project = window.GetActiveProject();
    ZynObject* first = AddTestRectangle(project, "Stage", 0, 0, 0, 4, 6);
    ZynObject* second = AddTestRectangle(project, "Floor", 10, 0, 0, 4, 6);
    QVERIFY(first && second);
    QTableWidget* geometry = window.GetForm()->GeometryTable;
    // The rows are filled by hand: Stage in row 0, Floor in row 1, each with its object's GUID
    // under Qt::UserRole. The last check of the first half counts on this order when it looks at
    // item (0, 0).
    geometry->setRowCount(2);
    for (int row = 0; row < 2; ++row) {
        auto* item = new QTableWidgetItem(row == 0 ? "Stage" : "Floor");
        item->setData(Qt::UserRole, (row == 0 ? first : second)->GetGUID());
        geometry->setItem(row, 0, item);
    }
    // A selection signal raised inside the call asks for the other object.
    int calls = 0;
    // The lambda captures locals by reference and has no context object that would end the
    // connection. It must be disconnected before the test returns, because the table belongs to a
    // window that lives on.
    const auto connection
        = QObject::connect(geometry->selectionModel(), &QItemSelectionModel::selectionChanged, [&] {
              ++calls;
              window.HighlightObject(second->GetGUID(), false, false, false, true, true);
          });
    window.HighlightObject(first->GetGUID(), false, false, false, true, true);
    QObject::disconnect(connection);
    // Proves that the nested call took place. If no signal had been raised, the check of the
    // picked ids would pass without having tested the guard.
    QVERIFY(calls > 0);
    QCOMPARE(project->GetPickedObjectIds(), QList<QString> { first->GetGUID() });
    QVERIFY(geometry->item(0, 0)->isSelected());

    // Once the call has ended the guard is free again; adding (Control held,
    // the tables in multi selection) keeps the first.
    window.OnControlKeyPressed();
    // The fourth argument, false in the calls above and true here, asks to add to the pick instead
    // of replacing it.
    window.HighlightObject(second->GetGUID(), false, false, true, true, true);
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments. The
    // comparison also fixes the order: first picked, first in the list.
    QCOMPARE(project->GetPickedObjectIds(), (QList<QString> { first->GetGUID(), second->GetGUID() }));
    // A second click on an already picked object changes nothing.
    window.HighlightObject(first->GetGUID(), false, false, true, true, true);
    QCOMPARE(project->GetPickedObjectIds(), (QList<QString> { first->GetGUID(), second->GetGUID() }));
}

// A processor must not disappear while a prediction runs. The request is kept, both project and
// table still show the processor, and the worker's Finished signal carries the deletion out.
void TestInventoryCommands::processorDeletionWaitsForPrediction()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    ZynProject* project = window.GetActiveProject();
    ZynDeviceConfigurationSettings* processor = project->AddSignalProcessor("ALDREN 408", "Amp A");
    QVERIFY(processor);
    window.LoadInventoryFromProject();
    const QModelIndex row = window.GetProcessorInventoryModel()->FindByName("Amp A");
    QVERIFY(row.isValid());
    // The first argument of AddSignalProcessor is the model and comes back as the sub type of the
    // row; the second is the name that lookups and deletion use.
    QCOMPARE(row.data(ZynInventoryModel::SubType).toString(), QString("ALDREN 408"));
    QCOMPARE(project->GetProcessorCount() > 0, true);
    window.GetForm()->SignalProcessorTable->selectRow(row.row());

    // The worker is never started; it only provides the signal. It is declared before the scope
    // guard, so the guard clears the running flag first, also when a failed check leaves the test
    // early.
    ZynPredictionWorkerThread worker;
    window.ConnectPredictionFinished(&worker);
    window.SetPredictionRunning(true);
    // The window outlives the test: no prediction runs for the next one.
    const auto stopped = qScopeGuard([&window] { window.SetPredictionRunning(false); });
    window.DeleteSignalProcessor("Amp A");
    QVERIFY(project->GetSignalProcessor("Amp A"));
    QVERIFY(window.GetProcessorInventoryModel()->FindByName("Amp A").isValid());

    // No event loop runs between this line and the checks, so the deletion has to be complete when
    // the signal returns.
    emit worker.Finished();
    QVERIFY(!project->GetSignalProcessor("Amp A"));
    QVERIFY(!window.GetProcessorInventoryModel()->FindByName("Amp A").isValid());
    // Carrying out the kept deletion does not touch the running flag. That flag is still set here,
    // and the guard is what clears it.
    QVERIFY(window.IsPredictionRunning());
}

// A deletion that waits for the prediction belongs to the project it was asked in. If it were
// looked up by name in the active project when the signal arrives, it would hit a processor the
// user never chose.
void TestInventoryCommands::deferredDeletionStaysInItsProject()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    ZynProject* first = window.GetActiveProject();
    QVERIFY(first->AddSignalProcessor("ALDREN 408", "Amp A"));
    window.LoadInventoryFromProject();
    const QModelIndex row = window.GetProcessorInventoryModel()->FindByName("Amp A");
    QVERIFY(row.isValid());
    window.GetForm()->SignalProcessorTable->selectRow(row.row());
    ZynPredictionWorkerThread worker;
    window.ConnectPredictionFinished(&worker);
    window.SetPredictionRunning(true);
    // The window outlives the test: no prediction runs for the next one.
    const auto stopped = qScopeGuard([&window] { window.SetPredictionRunning(false); });
    window.DeleteSignalProcessor("Amp A");

    // The prediction ends while another project with a processor of that name is shown.
    window.CreateNewProject();
    ZynProject* second = window.GetActiveProject();
    QVERIFY(second != first);
    // Same model and same name as in the first project, so only the project itself can tell the
    // two processors apart.
    QVERIFY(second->AddSignalProcessor("ALDREN 408", "Amp A"));
    window.LoadInventoryFromProject();
    emit worker.Finished();
    QVERIFY(second->GetSignalProcessor("Amp A"));
    QVERIFY(window.GetProcessorInventoryModel()->FindByName("Amp A").isValid());
    // The first project keeps its processor as well: with another project in front, the waiting
    // deletion is dropped and not carried out in the background.
    QVERIFY(first->GetSignalProcessor("Amp A"));
}

// The column "deleted" is about the system that shares the processor's name. The processor itself
// goes in all three rows.
void TestInventoryCommands::processorDeletionTakesOnlyItsColumn_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("systemInScene");
    QTest::addColumn<bool>("deleted");
    // An amplifier sharing a system's name leaves the system alone.
    QTest::newRow("amplifier") << "ALDREN 408" << true << false;
    QTest::newRow("column") << "VESK 64" << true << true;
    // The system cannot be picked: the earlier pick must not be deleted.
    QTest::newRow("column, system not picked") << "VESK 64" << false << false;
}

// Deleting a column's processor also deletes the column system of the same name, by picking it and
// running the Delete key's handler. That handler works on the current pick, so it may only run
// once the right system has been picked.
void TestInventoryCommands::processorDeletionTakesOnlyItsColumn()
{
    QFETCH(QString, model);
    QFETCH(bool, systemInScene);
    QFETCH(bool, deleted);
    ZynHomePage& window = m_shared.Get(*m_messages);
    ZynProject* project = window.GetActiveProject();
    ZynObject* stage = AddTestRectangle(project, "Stage", 0, 0, 0, 4, 6);
    // A plain rectangle takes the place of the loudspeaker system. The test needs only an object
    // with a GUID that can be picked and deleted, and an inventory row of a loudspeaker type that
    // leads to it.
    ZynObject* system = AddTestRectangle(project, "Main", 10, 0, 0, 4, 6);
    QVERIFY(stage && system);
    // Copied now because the object may be gone after the deletion; from then on only the id may
    // be used, not the pointer.
    const QString systemId = system->GetGUID();
    QVERIFY(project->AddSignalProcessor(model, "Main"));
    window.LoadInventoryFromProject();
    // In the third data row the inventory points to "{elsewhere}", an id no object in the project
    // has. Picking the system then fails and the stage would still be the picked object.
    window.AddLoudSpeakerToInventory(
        "Main", systemInScene ? system->GetGUID() : QString("{elsewhere}"), true, ZYN_INVENTORY_FLOWN_ARRAY);
    // Gives the window an earlier pick that a careless deletion would take instead of the system.
    window.HighlightObject(stage->GetGUID(), false, false, false, true, true);
    QCOMPARE(project->GetPickedObjectIds(), QList<QString> { stage->GetGUID() });

    const QModelIndex row = window.GetProcessorInventoryModel()->FindByName("Main");
    QVERIFY(row.isValid());
    window.GetForm()->SignalProcessorTable->selectRow(row.row());
    const QString log = LogTextOf([&] { window.DeleteSelectedSignalProcessors(); });
    QVERIFY(!project->GetSignalProcessor("Main"));
    // The handler writes its name to the log, so the captured text tells whether the Delete key
    // path ran. It must run for the column in the scene and for neither of the other two rows.
    QCOMPARE(log.contains("Method ZynHomePage::OnDeleteKeyPress"), deleted);
    // The column system went through the Delete key with its processor.
    QCOMPARE(project->GetObject(systemId) == nullptr, deleted);
}

// Goes through the calls that may drop the pressure map, first those that must keep both results
// and then those that must empty the record. The order matters, since one wrong clearing early on
// would make the later counts meaningless.
void TestInventoryCommands::clearingKeepsOrDropsMaps()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    ZynProject* project = window.GetActiveProject();
    ZynSplPredictionData* data = addSurfaceResults(project, { "{a}", "{b}" });
    QVERIFY(project->AddSignalProcessor("ALDREN 408", "Amp A"));

    // A processor change during a prediction, or of a processor no element
    // uses, keeps the map; so does a settings change that asks not to clear it.
    window.SetPredictionRunning(true);
    window.ClearModelViewPressureMap("Amp A");
    QCOMPARE(data->GetSurfaceResultCount(), 2);
    // With the prediction off, the next call tests the other reason alone: Amp A drives no
    // element, so its change cannot affect the map.
    window.SetPredictionRunning(false);
    window.ClearModelViewPressureMap("Amp A");
    QCOMPARE(data->GetSurfaceResultCount(), 2);
    window.ClearMVTracesOnLSSettingsChanged(false);
    QCOMPARE(data->GetSurfaceResultCount(), 2);

    // Without an argument the call clears, and both results go, whoever owns them.
    window.ClearMVTracesOnLSSettingsChanged();
    QCOMPARE(data->GetSurfaceResultCount(), 0);
    // This installs a new record, so "data" no longer stands for the project's current one. The
    // last check therefore asks the project again.
    addSurfaceResults(project, { "{a}" });
    window.ClearPredictionOnProjectSettingChanges();
    QCOMPARE(project->GetPredictionData()->GetSurfaceResultCount(), 0);
}

// Clearing by layer name has to go from the name to the objects on that layer and then to their
// results. Two surfaces stay on the starting layer and one is on Balcony, so exactly one of three
// results may go.
void TestInventoryCommands::layerChangeRemovesOnlyItsSurface()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    ZynProject* project = window.GetActiveProject();
    ZynLayerManager* layers = project->GetLayerManager();
    ZynObject* first = AddTestRectangle(project, "Seats A", 0, 0, 0, 4, 6);
    ZynObject* second = AddTestRectangle(project, "Seats B", 10, 0, 0, 4, 6);
    ZynLayerDescription description;
    description.name = "Balcony";
    ZynLayer* balcony = layers->CreateLayer(description, std::string());
    QVERIFY(balcony);
    // New objects are placed on the current layer. The switch has to come after the first two
    // rectangles and before the third.
    layers->SetCurrentLayer(balcony);
    ZynObject* third = AddTestRectangle(project, "Seats C", 20, 0, 0, 4, 6);
    QVERIFY(first && second && third);
    QCOMPARE(third->GetLayer(), balcony);
    for (ZynObject* surface : { first, second, third })
        surface->SetFacePredictionState(0, 1, 0.0, true, true);
    ZynSplPredictionData* data
        = addSurfaceResults(project, { first->GetGUID(), second->GetGUID(), third->GetGUID() });

    // An unknown name must match nothing; treating it as "all layers" would empty the record.
    window.ClearPredictionOnLayerChange("No such layer");
    QCOMPARE(data->GetSurfaceResultCount(), 3);
    window.ClearPredictionOnLayerChange("Balcony");
    QCOMPARE(data->GetSurfaceResultCount(), 2);
    // The survivors move up without changing their order: positions 0 and 1 hold the first and
    // second surface, and the Balcony result is the one that went.
    QCOMPARE(data->GetSurfaceResult(0)->ownerGuid, first->GetGUID());
    QCOMPARE(data->GetSurfaceResult(1)->ownerGuid, second->GetGUID());
}

// One deletion covers three selected rows with different outcomes: Mic A is free and goes, Mic B
// is on a locked layer and stays, Ghost has no object behind it. None of them may stop the others
// from being handled.
void TestInventoryCommands::deletingMicrophonesSparesLockedLayers()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    ZynProject* project = window.GetActiveProject();
    ZynLayerDescription description;
    description.name = "Stage";
    ZynLayer* stage = project->GetLayerManager()->CreateLayer(description, std::string());
    QVERIFY(stage);
    // Takes the name of the project's first layer from the manager instead of assuming one.
    const std::string first = project->GetLayerManager()->GetLayerAt(0)->GetName();
    ZynObject* free = addMicrophone(project, "Mic A", first);
    ZynObject* locked = addMicrophone(project, "Mic B", "Stage");
    QVERIFY(free && locked);
    // Locked only after the microphone has been placed on it; the next check confirms that the
    // object reports the lock of its layer.
    stage->SetLocked(true);
    QVERIFY(locked->IsLayerLocked());
    window.AddMicrophoneToInventory("Mic A", free->GetGUID(), true, ZYN_INVENTORY_MICROPHONE);
    window.AddMicrophoneToInventory("Mic B", locked->GetGUID(), true, ZYN_INVENTORY_MICROPHONE);
    window.AddMicrophoneToInventory("Ghost", "{ghost}", true, ZYN_INVENTORY_MICROPHONE);

    QTableView* table = window.GetForm()->microPhonesTableWidget;
    ZynTypedInventoryModel* microphones = window.GetMicrophoneInventoryModel();
    // Adding a visible microphone selects its row, so the selection is emptied to make sure that
    // it holds just the three rows chosen here.
    table->clearSelection();
    for (const char* name : { "Mic A", "Mic B", "Ghost" })
        table->selectionModel()->select(
            microphones->FindByName(name), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QString log = LogTextOf([&] { window.DeleteMicAndLs(); });
    // Exactly one error, for Ghost. The locked microphone is skipped without being reported as not
    // found.
    QCOMPARE(log.count("ERROR : not found in mic List."), 1);
    // The project keeps microphones in a map and their names in a separate list. Both are checked,
    // since a name left behind in one of them would make the two disagree.
    QVERIFY(!project->GetMicrophoneMap().contains("Mic A"));
    QVERIFY(!project->GetMicrophoneNames().contains("Mic A"));
    QVERIFY(project->GetMicrophoneMap().contains("Mic B"));
    QVERIFY(project->GetMicrophoneNames().contains("Mic B"));
}

// A column's processor is tied to the column system, so the layer of that system decides whether
// the processor may be deleted. The same call is made twice, and only the layer's visibility
// changes in between.
void TestInventoryCommands::columnProcessorOnHiddenLayerStays()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    ZynProject* project = window.GetActiveProject();
    ZynLayerDescription description;
    description.name = "Hidden";
    description.visible = false;
    ZynLayer* hidden = project->GetLayerManager()->CreateLayer(description, std::string());
    QVERIFY(hidden && !hidden->IsVisible());
    std::vector<ZynLoudSpeakerElement> elements;
    elements.emplace_back("VESK 64", 0, false, "Column 1", "1");
    // The array data carries the GUID of the hidden layer, which is what places the column there.
    // Anchor, element and processor all use the name "Column 1", so the processor can be matched
    // to its system.
    auto column
        = std::make_unique<ZynVeskLoudSpeakerArray>(std::make_unique<ZynSystemLoudSpeakerAnchor>("Column 1",
                                                        QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0),
            std::make_unique<ZynIndividualArrayData>(false, hidden->GetGUID()), std::move(elements),
            QMap<QString, int>());
    // The project receives a plain pointer while the test keeps ownership. The array is freed when
    // the test returns, so its system name is removed from the project before that, in the last
    // line.
    project->InsertVeskArray(column.get());
    QVERIFY(project->AddSignalProcessor("VESK 64", "Column 1"));
    window.LoadInventoryFromProject();
    const QModelIndex row = window.GetProcessorInventoryModel()->FindByName("Column 1");
    QVERIFY(row.isValid());
    window.GetForm()->SignalProcessorTable->selectRow(row.row());

    window.DeleteSignalProcessor("Column 1");
    QCOMPARE(int(m_messages->messages.size()), 1);
    QCOMPARE(
        m_messages->messages.back().text, QString("VESK Processor cannot be Deleted in Locked/Hidden layer"));
    QCOMPARE(m_messages->messages.back().type, ZYN_MESSAGE_WARNING);
    // The refusal must come before any change: a warning together with a missing processor would
    // be the worst of both.
    QVERIFY(project->GetSignalProcessor("Column 1"));

    // On a visible, unlocked layer it goes.
    hidden->SetLayerVisibility(true, false, false, std::string());
    window.DeleteSignalProcessor("Column 1");
    QVERIFY(!project->GetSignalProcessor("Column 1"));
    // The count is still one, so the second deletion went through without another warning.
    QCOMPARE(int(m_messages->messages.size()), 1);
    project->RemoveSystemName("Column 1", 4, true);
}

void TestInventoryCommands::freeDrawPointsReachThePropertiesPanel()
{
    ZynHomePage& window = m_shared.Get(*m_messages);
    ZynPropertiesTab* properties = window.GetPropertiesTab();
    QVERIFY(properties);
    // The list is flat, three numbers to a point. Nine values make three rows: (0, 0, 0), (2, 0,
    // 0) and (2, 3, 0).
    window.LoadFreeDrawPoints({ 0, 0, 0, 2, 0, 0, 2, 3, 0 }, false);
    QCOMPARE(properties->GetFreeDrawRowCount(), 3);
    double point[3] = {};
    // Rows count from 0, so row 2 is the last point, and its second coordinate is the only 3 in
    // the list. A wrong grouping of the values would not put it there.
    properties->GetFreeDrawPoint(2, point);
    QCOMPARE(point[1], 3.0);
    // An empty list clears the table, also for a multi-level visual aid.
    window.LoadFreeDrawPoints({}, true);
    QCOMPARE(properties->GetFreeDrawRowCount(), 0);
}

// Written out instead of using QTEST_MAIN because the OpenGL defaults must be set before the
// application object exists.
int main(int argc, char** argv)
{
    // The VTK widget needs this surface format. Qt applies the default to contexts and surfaces
    // created later, so setting it after the first window would come too late.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Declared after the application and so destroyed before it, which matters because widgets
    // must not outlive QApplication.
    TestInventoryCommands test;
    // qExec returns 0 only if no test failed, and this becomes the exit code that a test runner
    // looks at.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_inventorycommands.moc"
