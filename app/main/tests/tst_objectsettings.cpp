// The main window's object-settings fan-out, settings pages and express
// selector, with recording panel calls in place of the panels, the express
// settings and the viewer.
#include "LogReader.h"
#include "MainWindowFixture.h"
#include "RecordingPanelCalls.h"

#include "common/ZynUnitManager.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "main/ZynStatusBar.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/tests/SystemFixture.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "panels/ZynPropertiesTab.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "ui_ZynExpressSettings.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDetachableTabWidget.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QSurfaceFormat>
#include <QTableView>
#include <QTableWidget>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <memory>

// The tests share one window, so what a test adds to the project or changes in application-wide
// state has to be taken back by init() or by the test itself.
class TestObjectSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void selectorKindChoosesPanel_data();
    void selectorKindChoosesPanel();
    void processorAndGeometryOnlyClear();
    void unknownGroupLeavesPanels();
    void expressEditsOfSystems();
    void showOnePanelHidesTheOthers();
    void flownOnLockedLayerEndsHidden();
    void selectorSections();
    void processorEntrySelectsItsRow();
    void generatorLevelReachesViewer();
    void removalByGuid();
    void modelViewHiddenClearsStatus();
    void processorColumnsWithoutRows();
    void freeDrawPointsInTheCurrentUnit();
    void newPrimitiveArmsItsTool_data();
    void newPrimitiveArmsItsTool();
    void cursorClamp_data();
    void cursorClamp();
    void groupMessages_data();
    void groupMessages();

private:
    // A row of the selector of that kind, made current.
    void chooseInSelector(const QString& name, const QString& id, ZYN_INVENTORY_TYPE kind);
    // Asked from the window each time and not stored, because init() resets the project between
    // tests.
    ZynProject* project() const { return m_window->GetActiveProject(); }

    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
    // Points into the object that the window owns after init(). Each init() replaces it, so no
    // test may keep an older copy.
    RecordingPanelCalls* m_calls = nullptr;
};

// One window for every test: each starts from the window's Close All, with
// fresh recording panel calls.
void TestObjectSettings::initTestCase()
{
    StartMainWindowTestLog();
    StartMainWindowTest(m_messages);
    m_window = std::make_unique<ZynHomePage>();
}

void TestObjectSettings::cleanupTestCase()
{
    // The window goes first, while the message handler is still in place to receive whatever its
    // destruction reports.
    m_window.reset();
    EndMainWindowTest(m_messages);
}

void TestObjectSettings::init()
{
    // The reset comes before the messages are cleared and the new recorder is installed, so
    // nothing it causes shows up in the test that follows.
    ResetMainWindowProject(*m_window);
    m_messages->messages.clear();
    auto calls = std::make_unique<RecordingPanelCalls>();
    m_calls = calls.get();
    m_window->SetPanelCallsForTesting(std::move(calls));
}

void TestObjectSettings::chooseInSelector(const QString& name, const QString& id, ZYN_INVENTORY_TYPE kind)
{
    QVERIFY(m_window->GetInventoryModel()->AddItem(name, id, kind, true));
    // The row is looked up by id in the selector's own model, because its row numbers need not be
    // those of the inventory. That row number is then the index in the combo box.
    const QModelIndex row = m_window->GetSwitchInventoryModel()->FindById(id);
    QVERIFY(row.isValid());
    m_window->GetForm()->comboBoxSwitch->setCurrentIndex(row.row());
    // Changing the current entry can itself cause panel calls. They are dropped so that the test
    // sees only what it triggers afterwards.
    m_calls->calls.clear();
}

void TestObjectSettings::selectorKindChoosesPanel_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("picked");
    QTest::addColumn<QString>("load");
    // The first number in the expected call repeats the kind. Picked objects make a difference for
    // the flown kind alone in these rows: with two picked the window collects them, with none it
    // loads the chosen entry.
    QTest::newRow("individual, two picked") << 2 << 2 << "LoadObject(2,S,0)";
    QTest::newRow("individual, one picked") << 2 << 1 << "LoadObject(2,S,0)";
    QTest::newRow("flown, two picked") << 1 << 2 << "CollectPickedSystems";
    QTest::newRow("flown, none picked") << 1 << 0 << "LoadObject(1,S,0)";
    QTest::newRow("column, one picked") << 3 << 1 << "LoadObject(3,S,0)";
    QTest::newRow("microphone") << 0 << 2 << "LoadObject(0,S,0)";
}

void TestObjectSettings::selectorKindChoosesPanel()
{
    QFETCH(int, kind);
    QFETCH(int, picked);
    QFETCH(QString, load);
    chooseInSelector("S", "{s}", ZYN_INVENTORY_TYPE(kind));
    // The ids are invented and belong to no object, for example "{p0}" and "{p1}"; the test
    // depends on how many there are.
    QStringList ids;
    for (int i = 0; i < picked; ++i)
        ids << QStringLiteral("{p%1}").arg(i);
    project()->SetPickedObjectIds(ids);
    m_window->UpdateObjectSettings(false);
    // QVERIFY2 prints the recorded calls when the expected one is absent, which tells more than a
    // plain failure.
    QVERIFY2(m_calls->calls.contains(load), qPrintable(m_calls->calls.join(" ")));
    // One load or one collection, never both.
    QCOMPARE(m_calls->Calls("LoadObject").size() + m_calls->Calls("CollectPickedSystems").size(), 1);
    // Whichever way the panel is filled, the express settings are set once, through the microphone
    // call for kind 0 and the loudspeaker call for the others.
    QCOMPARE(m_calls->Calls(kind == 0 ? "ExpressSetMicrophone" : "ExpressSetLoudspeaker").size(), 1);
    project()->SetPickedObjectIds({});
}

void TestObjectSettings::processorAndGeometryOnlyClear()
{
    chooseInSelector("Processor 1", "{proc}", ZYN_INVENTORY_PROCESSOR);
    LogReader log;
    m_window->UpdateObjectSettings(true);
    QVERIFY(m_calls->calls.isEmpty());
    // The count is 1 after the call with true and still 1 after the call with false, so the
    // argument decides whether the clearing takes place.
    QCOMPARE(log.Count("OnClearButtonClicked"), 1);
    m_window->UpdateObjectSettings(false);
    QVERIFY(m_calls->calls.isEmpty());
    QCOMPARE(log.Count("OnClearButtonClicked"), 1);
}

void TestObjectSettings::unknownGroupLeavesPanels()
{
    // The selector has an entry, but the project holds no group of that name, so there is nothing
    // to load into a panel.
    chooseInSelector("No such group", "{g}", ZYN_INVENTORY_GROUPED_LOUDSPEAKERS);
    m_window->UpdateObjectSettings(false);
    chooseInSelector("No such mics", "{gm}", ZYN_INVENTORY_GROUPED_MICROPHONES);
    m_window->UpdateObjectSettings(false);
    QVERIFY2(m_calls->calls.isEmpty(), qPrintable(m_calls->calls.join(" ")));
}

void TestObjectSettings::expressEditsOfSystems()
{
    // The test owns both systems through these pointers, and they are deleted when the function
    // ends.
    std::unique_ptr<ZynSystemObject> flown(
        MakeSystemOfInventoryKind(project(), ZYN_INVENTORY_FLOWN_ARRAY, "Fly", {}));
    std::unique_ptr<ZynSystemObject> point(
        MakeSystemOfInventoryKind(project(), ZYN_INVENTORY_POINT_SOURCE_ARRAY, "Point", {}));
    QVERIFY(flown && point);

    // The two flags of the call come back as the last two numbers, and the first number is the
    // inventory kind. A single system leads to this one call.
    m_window->UpdateLSObjectSettings({ flown.get() }, true, false);
    QCOMPARE(m_calls->calls, QStringList({ "ExpressChanged(1,Fly,1,0)" }));

    m_calls->calls.clear();
    // Two systems give one call each, in list order, followed by the common call for several
    // systems and the clearing of the live trace.
    m_window->UpdateLSObjectSettings({ flown.get(), point.get() }, false, true);
    QCOMPARE(m_calls->calls,
        QStringList({ "ExpressChanged(1,Fly,0,1)", "ExpressChanged(6,Point,0,1)",
            "MultipleExpressChanged(0,1)", "ViewerClearLiveTrace(-1)" }));
    // The names leave the project before the owning pointers delete the systems, so the project is
    // not left referring to deleted objects.
    project()->RemoveSystemName("Fly", 0, false);
    project()->RemoveSystemName("Point", 2, false);
}

void TestObjectSettings::showOnePanelHidesTheOthers()
{
    // The flag arrives inverted as the last number of LoadObject: true is recorded as 0 and false
    // as 1. Both pages load their panel whatever the flag is.
    m_window->onGradientLSAdvancedSettingsButtonClicked(true, "Sub");
    m_window->onIndividualLSAdvancedSettingsButtonClicked(false, "Fill");
    QCOMPARE(m_calls->Calls("LoadObject"), QStringList({ "LoadObject(4,Sub,0)", "LoadObject(2,Fill,1)" }));
    // Collects every panel that is not hidden. Entries without a widget are skipped, and the one
    // left over must be the panel asked for last.
    QStringList visible;
    for (auto it = m_calls->panels.cbegin(); it != m_calls->panels.cend(); ++it)
        if (it.value() && !it.value()->isHidden())
            visible << it.value()->objectName();
    QCOMPARE(visible, QStringList({ "panel2" }));
    QVERIFY(m_window->GetObjectSettingsPage()->isAncestorOf(m_calls->PanelWidget(2)));

    // The ground-stacked and microphone pages with the flag off only hide.
    m_calls->calls.clear();
    // Unlike the two pages above, these load nothing when the flag is false; panel 5 must end up
    // hidden.
    m_window->onGroundStackedLSAdvancedSettingsButtonClicked(false, "Stack");
    m_window->onMicrophoneAdvancedSettingsButtonClicked(false, "Mic");
    QVERIFY(m_calls->calls.isEmpty());
    QVERIFY(m_calls->PanelWidget(5)->isHidden());
}

void TestObjectSettings::flownOnLockedLayerEndsHidden()
{
    ZynLayer* layer = project()->GetLayerManager()->GetCurrentLayer();
    QVERIFY(layer);
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>("Fly", QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0);
    // The line array data carries the layer's GUID, which ties the array to the layer that is
    // locked further down.
    auto* array = new ZynFlownLoudSpeakerArray(std::move(anchor),
        std::make_unique<ZynLineArrayData>(true, 0.0, layer->GetGUID()), {}, QMap<QString, int>());
    project()->InsertFlownArray(array);

    m_window->onFlownLSAdvancedSettingsButtonClicked(true, "Fly");
    QVERIFY(!m_calls->PanelWidget(1)->isHidden());
    QCOMPARE(m_calls->calls.last(), QString("ExpressEnablePositionControls(1)"));

    // Locking does not stop the panel from loading. The second run makes the same calls as before,
    // then switches the position controls off again and hides the panel, so the order of the last
    // two calls matters: reversed, the controls would end up enabled.
    layer->SetLocked(true);
    m_calls->calls.clear();
    m_window->onFlownLSAdvancedSettingsButtonClicked(true, "Fly");
    QCOMPARE(m_calls->calls,
        QStringList({ "LoadObject(1,Fly,0)", "ExpressEnablePositionControls(1)",
            "ExpressEnablePositionControls(0)" }));
    QVERIFY(m_calls->PanelWidget(1)->isHidden());
    // The shared layer is unlocked for later tests. The array is taken out of the project by name
    // first and deleted by the test afterwards, in that order, so the project holds no pointer to
    // a deleted array.
    layer->SetLocked(false);
    project()->RemoveSystemName("Fly", 0, false);
    delete array;
}

void TestObjectSettings::selectorSections()
{
    Ui_ZynHomePage* form = m_window->GetForm();
    Ui_ZynExpressSettings* express = m_window->GetExpressSettingsForm();
    chooseInSelector("Mic 1", "{mic}", ZYN_INVENTORY_MICROPHONE);
    m_window->onComboBoxSwitchCurrentIndexChanged(form->comboBoxSwitch->currentIndex());
    QVERIFY(!express->microphoneWidget->isHidden());
    QVERIFY(express->LoudspeakerWidget->isHidden());
    QVERIFY(form->expressSettingsRename->isEnabled());

    // An index of -1 stands for no current entry: all three sections hide, and there is nothing to
    // rename.
    m_window->onComboBoxSwitchCurrentIndexChanged(-1);
    QVERIFY(express->microphoneWidget->isHidden());
    QVERIFY(express->LoudspeakerWidget->isHidden());
    QVERIFY(express->processorWidget->isHidden());
    QVERIFY(!form->expressSettingsRename->isEnabled());

    // The user's choice of a microphone: no lookup without its object, the
    // highlight by id, and the viewer keeps its processor index.
    m_calls->calls.clear();
    // The slot for a user's choice is called directly with the current row. No microphone object
    // stands behind the entry, hence the null in the recorded call.
    m_window->onComboBoxSwitchActivated(form->comboBoxSwitch->currentIndex());
    QCOMPARE(m_calls->calls, QStringList({ "ExpressSetMicrophone(null)", "ViewerSetCurrentProcessorIndex" }));
}

void TestObjectSettings::processorEntrySelectsItsRow()
{
    Ui_ZynHomePage* form = m_window->GetForm();
    Ui_ZynExpressSettings* express = m_window->GetExpressSettingsForm();
    // Two entries, of which the second is current, so that selecting the right row can be told
    // from simply selecting the first.
    chooseInSelector("Processor 1", "{proc-1}", ZYN_INVENTORY_PROCESSOR);
    chooseInSelector("Processor 2", "{proc-2}", ZYN_INVENTORY_PROCESSOR);
    QWidget* processorWindow = m_window->GetProcessorSettings();
    // Choosing the entries may already have opened the window and selected a row. Both are undone
    // so that the checks show the effect of the call below.
    processorWindow->hide();
    form->SignalProcessorTable->clearSelection();
    const ZYN_CENTRAL_WIDGETS_TABS before = m_window->GetCentralTabs()->getCentralTabInFocus();

    m_window->onComboBoxSwitchCurrentIndexChanged(form->comboBoxSwitch->currentIndex());
    QVERIFY(!express->processorWidget->isHidden());
    QVERIFY(express->microphoneWidget->isHidden());
    QVERIFY(!processorWindow->isHidden());
    // selectedRows() returns one index per fully selected row, taken in column 0, which is where
    // the name is read from.
    const QModelIndexList rows = form->SignalProcessorTable->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().data().toString(), QString("Processor 2"));
    // Showing the processor must not pull the user away from the central tab in use.
    QCOMPARE(m_window->GetCentralTabs()->getCentralTabInFocus(), before);
    QCOMPARE(m_calls->calls, QStringList({ "ExpressSetProcessor(null)" }));
}

void TestObjectSettings::generatorLevelReachesViewer()
{
    // -6.5 has an exact binary representation, so the float arrives in the recorded text without
    // rounding digits.
    m_window->onGenLevelValueChanged(-6.5f);
    QCOMPARE(m_calls->calls, QStringList({ "ViewerSetGeneratorLevel(-6.5)" }));
}

void TestObjectSettings::removalByGuid()
{
    ZynInventoryModel* inventory = m_window->GetInventoryModel();
    // Two entries with the same name and kind differ only in their id. Removing by name could hit
    // "{a}", so the id has to decide.
    QVERIFY(inventory->AddItem("Same", "{a}", ZYN_INVENTORY_FLOWN_ARRAY, true));
    QVERIFY(inventory->AddItem("Same", "{b}", ZYN_INVENTORY_FLOWN_ARRAY, true));
    m_window->removeLoudspeakerFromInventoryAndExpSettings("{b}", "Same", ZYN_INVENTORY_FLOWN_ARRAY);
    QVERIFY(inventory->FindById("{a}").isValid());
    QVERIFY(!inventory->FindById("{b}").isValid());
}

void TestObjectSettings::modelViewHiddenClearsStatus()
{
    Ui_ZynHomePage* form = m_window->GetForm();
    m_window->ToolBarVisible(true);
    // The hint and the cursor position belong to the model view, so they appear and disappear
    // together with its tool bar.
    QVERIFY(!form->cursorPositionWidget->isHidden());
    QCOMPARE(ZynStatusBar::GetInstance()->GetStatusText(false), QString("Hold Shift to pan, Space to orbit"));
    m_window->ToolBarVisible(false);
    QVERIFY(form->cursorPositionWidget->isHidden());
    QCOMPARE(ZynStatusBar::GetInstance()->GetStatusText(false), QString());
}

void TestObjectSettings::processorColumnsWithoutRows()
{
    QTableView* table = m_window->GetForm()->SignalProcessorTable;
    // Both widths start at 50, so the 106 and 105 checked below can only come from the call under
    // test.
    table->setColumnWidth(0, 50);
    table->setColumnWidth(1, 50);
    m_window->resizeExpressSettingsColumns();
    QCOMPARE(table->columnWidth(0), 106);
    QCOMPARE(table->columnWidth(1), 105);
}

void TestObjectSettings::freeDrawPointsInTheCurrentUnit()
{
    ZynPropertiesTab* tab = m_window->GetPropertiesTab();
    QVERIFY(tab);
    const int unit = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE);
    // The unit comes back also when a check below fails.
    const auto restoreUnit = qScopeGuard([unit] { ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, unit); });
    // The unit is switched before any position or point is delivered, so every value passes
    // through the conversion to millimetres.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    // The cursor position comes in before the points. It has to be remembered so that it can fill
    // the row after them.
    m_window->OnMousePosChanged(4.0f, 5.0f, 0.5f);
    // The list is flat, three coordinates to a point: the six numbers are the points (1, 2, 3) and
    // (1.5, 2.5, 0).
    m_window->UpdateFreeDrawPointsUI({ 1.0, 2.0, 3.0, 1.5, 2.5, 0.0 }, true);
    // The table shows millimetres and reads back metres.
    auto* table = m_window->findChild<QTableWidget*>(QStringLiteral("freeDrawGeometryTable"));
    QVERIFY(table);
    auto* first = qobject_cast<QDoubleSpinBox*>(table->cellWidget(0, 1));
    QVERIFY(first);
    // The x of the first point is 1.0 metre and is shown as 1000 millimetres.
    QCOMPARE(first->value(), 1000.0);
    double point[3];
    // Row 1 is the second point. Its y reads back as 2.5 and not as 2500, so the value is
    // converted back to metres.
    QVERIFY(tab->GetFreeDrawRowPoint(1, point));
    QCOMPARE(point[1], 2.5);
    // The cursor fills the row after the last point, in the same unit.
    QCOMPARE(table->rowCount(), 3);
    QVERIFY(tab->GetFreeDrawRowPoint(2, point));
    QCOMPARE(point[0], 4.0);
    QCOMPARE(point[1], 5.0);
}

void TestObjectSettings::newPrimitiveArmsItsTool_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("tool");
    // Each row pairs an object type with the number of the tool that must be active afterwards.
    // The last type has no drawing tool, so its number is the one for no tool.
    QTest::newRow("cuboid") << 2 << 14;
    QTest::newRow("cylinder") << 5 << 13;
    QTest::newRow("rectangle") << 6 << 17;
    QTest::newRow("half octagon") << 9 << 16;
    QTest::newRow("trapezoid") << 11 << 15;
    QTest::newRow("ellipse") << 15 << 18;
    QTest::newRow("free draw: no tool") << 23 << 24;
}

void TestObjectSettings::newPrimitiveArmsItsTool()
{
    QFETCH(int, type);
    QFETCH(int, tool);
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    // Another tool is armed first. Otherwise a window that left the tool alone could pass, above
    // all in the row that expects none.
    canvas->SetActiveTool(ZYN_TOOL_DISTANCE_TAPE);
    auto* apply = m_window->findChild<QWidget*>(QStringLiteral("applyPrimitive"));
    QVERIFY(apply);
    // Shown first so that the final check proves that the call hid it.
    apply->show();
    m_window->SetPropertiesOnUI(ZYN_OBJECT_TYPE(type));
    QCOMPARE(int(ZynCanvasWindows::ViewOf(canvas, 0)->GetActiveTool()), tool);
    QVERIFY(apply->isHidden());
}

void TestObjectSettings::cursorClamp_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("expected");
    // All rows use a cursor depth of 3.5. A range wholly above the origin gives its lower end, so
    // 1 to 11 gives 1. One wholly below gives its upper end, -11 + 10 = -1. A range that contains
    // or starts at the origin leaves 3.5 as it is.
    QTest::newRow("above the origin") << 1.0 << 10.0 << 1.0;
    QTest::newRow("below the origin") << -11.0 << 10.0 << -1.0;
    QTest::newRow("around the origin") << -5.0 << 10.0 << 3.5;
    QTest::newRow("starting at the origin") << 0.0 << 10.0 << 3.5;
    // 1.7 is cut to 1 and not rounded to 2; the range is still above the origin, so its lower end
    // is the result.
    QTest::newRow("fractions truncated") << 1.7 << 9.6 << 1.0;
}

void TestObjectSettings::cursorClamp()
{
    QFETCH(double, minimum);
    QFETCH(double, size);
    QFETCH(double, expected);
    QCOMPARE(ZynHomePage::ClampToDepthLimits(3.5, minimum, size), expected);
    // The depth axis of each view type.
    const int axes[11] = { 2, 2, 2, 0, 0, 1, 1, 2, 2, 2, 2 };
    for (int type = 0; type < 11; ++type)
        QCOMPARE(ZynHomePage::DepthAxisOfViewType(type), axes[type]);
}

void TestObjectSettings::groupMessages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // Each row is named after its code. Code 1 is the one with message type 2, and code 2 the one
    // with a title; the other messages shown have type 0 and an empty title.
    QTest::newRow("1") << 1 << true << 2 << ""
                       << "Failed to create grouped object";
    QTest::newRow("2") << 2 << true << 0 << "Group error"
                       << "Non-planar free draw primitive is not fully supported";
    QTest::newRow("40") << 40 << true << 0 << ""
                        << "Grouping can only be performed on objects in the same layer";
    QTest::newRow("59") << 59 << true << 0 << ""
                        << "Cannot create Grouped Object. Selected objects must be of same type.";
    QTest::newRow("60") << 60 << true << 0 << ""
                        << "Nested grouping is not supported";
    QTest::newRow("61") << 61 << true << 0 << ""
                        << "Cannot group VESK loudspeaker system";
    QTest::newRow("62") << 62 << true << 0 << ""
                        << "Select at least two objects for grouping";
    QTest::newRow("63") << 63 << true << 0 << ""
                        << "Cannot group microphones";
    QTest::newRow("64")
        << 64 << true << 0 << ""
        << "MLVA objects with Width cannot be grouped. Workarounds include creating a 1D MLVA and "
           "extrusion, or Freedraw with snapping.";
    // 0 and 99 stand for codes without a message: nothing is shown and the text is empty.
    QTest::newRow("0") << 0 << false << 0 << ""
                       << "";
    QTest::newRow("99") << 99 << false << 0 << ""
                        << "";
}

void TestObjectSettings::groupMessages()
{
    QFETCH(int, code);
    QFETCH(bool, shown);
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // The message is worked out from the code alone, so neither a selection nor an attempt at
    // grouping is needed.
    const ZynHomePage::ModifierMessage message = ZynHomePage::GroupMessageFor(code);
    QCOMPARE(message.shown, shown);
    QCOMPARE(message.text, text);
    // Type and title are compared only for a message that is shown. The text is compared in both
    // cases, so a hidden message must have an empty one.
    if (shown) {
        QCOMPARE(message.type, type);
        QCOMPARE(message.title, title);
    }
}

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The window held by this object is already gone when the application ends, since
    // cleanupTestCase() resets it inside qExec.
    TestObjectSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_objectsettings.moc"
