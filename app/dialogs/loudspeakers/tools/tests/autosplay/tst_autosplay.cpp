// The automatic splay window on flown systems of a real project, offscreen:
// its form, the surface table's sharing, narrowing and reuse, Apply and OK,
// the position fields, the keys and closing.
#include "AutoSplayFixture.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/tools/ZynAutoSplay.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include "tests/support/NearCompare.h"
#include "tests/support/UnitDefaults.h"

#include <QDoubleSpinBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <vtkTransform.h>

namespace {

// Repeats the order of the window's own Column enum, which is private there; a column moved in one
// must move in the other.
enum Column { Plane, Assigned, Factor, Smallest, Largest, Coverage };

const QString kSelect = "Select Prediction Plane";
// The empty list adds no candidates and the two equal lists merge, so the limit columns work with
// 0.5, 1, 2, 5 and 10.
const QList<QList<double>> kAllowed { {}, HeldAngles({ 0.5, 1, 2, 5, 10 }),
    HeldAngles({ 0.5, 1, 2, 5, 10 }) };

// What one PerformAutosplay carried, copied when it arrived.
struct SplayCall
{
    ListOfObjects systems;
    SpeakerSysLSIntersectionDataMap data;
};

// A project with axis limits of ±100 m and the window's PerformAutosplay
// received the way the main window receives it: directly.
struct Fixture
{
    Fixture()
    {
        ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
        QObject::connect(
            &dialog, &ZynAutoSplay::PerformAutosplay, &dialog,
            [this](ListOfObjects systems, SpeakerSysLSIntersectionDataMap& data) {
                // Recorded before onSplay runs, so calls keeps the map as the window handed it
                // over, without the receiver's own changes.
                calls.append({ systems, data });
                if (onSplay)
                    onSplay(data);
            },
            Qt::DirectConnection);
    }
    ZynProject* project() const { return panel.project(); }
    QComboBox* cell(int row, int column) { return RowCell(dialog, row, column); }
    QString label(const char* name) { return dialog.findChild<QLabel*>(name)->text(); }
    QPushButton* button(const char* name) { return dialog.findChild<QPushButton*>(name); }
    QComboBox* systemCombo() { return dialog.findChild<QComboBox*>("systemCombo"); }
    void load(const ListOfObjects& systems, const SpeakerSysLSIntersectionDataMap& data)
    {
        dialog.LoadSelection(systems, data);
    }

    // Members are built in this order and destroyed in reverse, so the project is there before the
    // window and outlives it.
    PanelProject panel;
    ZynAutoSplay dialog;
    QList<SplayCall> calls;
    std::function<void(SpeakerSysLSIntersectionDataMap&)> onSplay;
};

} // namespace

// Each test builds its own Fixture and so starts with a new window. Units and axis limits are
// shared by the process: init() resets the former, the Fixture constructor sets the latter.
class TestAutoSplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void formAndOpening();
    void applyWarnsWithoutSurfacesOrElements();
    void applyHandsOverTheShownSystem();
    void sharingAndSurfaceChoices();
    void splayLimitsNarrowEachOther();
    void positionEditAndReloadKeepTheSystem();
    void anotherSystemKeepsTheRowChoices();
    void applyMovesOnlyWithinLimits();
    void keysAndClosing();
};

void TestAutoSplay::initTestCase()
{
    // Comes first, as widgets built later take their number format from the default locale.
    UseEnglishLocale();
    QVERIFY(PreparePanelServices());
    WriteMultipleSettingsProducts();
}

// A check that fails returns from its test at once, so applyMovesOnlyWithinLimits could end with
// feet still set; resetting before each test keeps that from the next one.
void TestAutoSplay::init()
{
    tarvek::test::resetUnits();
}

void TestAutoSplay::formAndOpening()
{
    Fixture f;
    ZynSystemObject* a = AddSplaySystem(f.project(), "A", 10, kAllowed);
    QVERIFY(a);
    f.load({ a }, { { "A", SurfaceRecords({ "S1", "S2", "S3" }) } });
    f.dialog.show();
    QCOMPARE(f.dialog.size(), QSize(718, 484));
    // Asks for more than the window allows: the height stays at 484 and the width stops at 758 or
    // less.
    f.dialog.resize(900, 600);
    QVERIFY(f.dialog.width() <= 758);
    QCOMPARE(f.dialog.height(), 484);
    QCOMPARE(f.dialog.windowTitle(), QString("Auto-Splay"));
    QCOMPARE(f.dialog.windowModality(), Qt::ApplicationModal);
    QVERIFY(f.button("okBtn")->isDefault());
    QVERIFY(f.dialog.findChild<QLabel*>("xRot") && f.dialog.findChild<QLabel*>("yRot"));
    // Ten loudspeakers plus the grid are eleven entries, and the grid is not counted.
    QCOMPARE(f.label("unassignedElementsLabel"), QString("10"));
    QCOMPARE(f.label("totalElementsLabel"), QString("10"));
    auto* table = f.dialog.findChild<QTableWidget*>("predictionPlaneTable");
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->horizontalHeaderItem(Assigned)->text(), QString("Assigned\nElements"));
    // A fresh row: no surface, nothing assigned, aiming factor 0, the
    // smallest and largest candidates as limits.
    QCOMPARE(Entries(f.cell(0, Plane)), (QStringList { kSelect, "S1", "S2", "S3" }));
    QCOMPARE(Entries(f.cell(0, Assigned)), Counts(10));
    QCOMPARE(f.cell(0, Factor)->currentText(), QString("0"));
    QCOMPARE(Entries(f.cell(0, Factor)).last(), QString("4.5"));
    // The smallest limit cannot be 10 nor the largest 0.5, because each needs a candidate on its
    // other side.
    QCOMPARE(Entries(f.cell(0, Smallest)), (QStringList { "0.5", "1", "2", "5" }));
    QCOMPARE(Entries(f.cell(0, Largest)), (QStringList { "1", "2", "5", "10" }));
    QCOMPARE(f.cell(0, Smallest)->currentText(), QString("0.5"));
    QCOMPARE(f.cell(0, Largest)->currentText(), QString("10"));
    QVERIFY(f.button("okBtn")->isEnabled() && f.button("applyBtn")->isEnabled());

    // No records: no rows, OK and Apply disabled.
    f.load({ a }, { { "A", {} } });
    // The record list is present but empty, which removes the three rows of the load before.
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(!f.button("okBtn")->isEnabled() && !f.button("applyBtn")->isEnabled());
}

void TestAutoSplay::applyWarnsWithoutSurfacesOrElements()
{
    Fixture f;
    ZynSystemObject* a = AddSplaySystem(f.project(), "A", 10, kAllowed);
    f.load({ a }, { { "A", SurfaceRecords({ "S1", "S2", "S3" }) } });
    f.panel.messages.messages.clear();
    QTest::mouseClick(f.button("applyBtn"), Qt::LeftButton);
    // A surface alone is not enough: the row still has 0 elements, so OK gives the second warning.
    f.cell(0, Plane)->setCurrentText("S1");
    QTest::mouseClick(f.button("okBtn"), Qt::LeftButton);
    const auto& messages = f.panel.messages.messages;
    QCOMPARE(int(messages.size()), 2);
    QCOMPARE(
        messages[0].text, QString("No surfaces are selected. Please select at least one surface to splay"));
    QCOMPARE(messages[1].text, QString("No speakers are assigned to the selected surfaces"));
    for (const auto& message : messages) {
        QCOMPARE(message.type, ZYN_MESSAGE_WARNING);
        QCOMPARE(message.title, QString("Autosplay error"));
    }
    // Neither click emitted PerformAutosplay, and Apply stays enabled because nothing was applied.
    QVERIFY(f.calls.isEmpty());
    QVERIFY(f.button("applyBtn")->isEnabled());
}

void TestAutoSplay::applyHandsOverTheShownSystem()
{
    Fixture f;
    ZynSystemObject* a = AddSplaySystem(f.project(), "A", 10, kAllowed);
    f.load({ a }, { { "A", SurfaceRecords({ "S1", "S2", "S3" }) } });
    f.dialog.show();
    f.cell(0, Plane)->setCurrentText("S1");
    f.cell(0, Assigned)->setCurrentText("6");
    f.cell(0, Factor)->setCurrentText("1.5");
    f.cell(1, Plane)->setCurrentText("S2");
    f.cell(1, Assigned)->setCurrentText("4");
    // Narrows the largest limits to 2, 5 and 10, so the 5 chosen next is on offer.
    f.cell(1, Smallest)->setCurrentText("1");
    f.cell(1, Largest)->setCurrentText("5");
    // The receiver writes into the map it is given: the dialog's own.
    f.onSplay = [](SpeakerSysLSIntersectionDataMap& data) { data["A"][2].aimingFactor = 4.5; };
    // The receiver runs inside this click, so calls and the window's map can be checked straight
    // away.
    QTest::mouseClick(f.button("applyBtn"), Qt::LeftButton);

    QCOMPARE(f.calls.size(), 1);
    QCOMPARE(f.calls[0].systems, ListOfObjects { a });
    const QVector<LSIntersectionData> records = f.calls[0].data.value("A");
    QCOMPARE(records.size(), 3);
    QCOMPARE(records[0].assignedElements, 6);
    QCOMPARE(records[0].aimingFactor, 1.5);
    // The first row never had its limits touched and hands over the opening 0.5 and 10.
    QCOMPARE(records[0].smallestSplayLimit, 0.5);
    QCOMPARE(records[0].largestSplayLimit, 10.0);
    QCOMPARE(records[1].assignedElements, 4);
    QCOMPARE(records[1].smallestSplayLimit, 1.0);
    QCOMPARE(records[1].largestSplayLimit, 5.0);
    // Rows without a surface are handed over too, with 0 elements.
    QCOMPARE(records[2].assignedElements, 0);
    // Set by onSplay through the reference; had the signal carried a copy, the window's map would
    // not show it.
    QCOMPARE(f.dialog.GetIntersectionData().value("A")[2].aimingFactor, 4.5);
    QVERIFY(!f.button("applyBtn")->isEnabled());

    // OK right after: nothing computed again, the window hides.
    QTest::mouseClick(f.button("okBtn"), Qt::LeftButton);
    QCOMPARE(f.calls.size(), 1);
    QVERIFY(f.dialog.isHidden());
    // Hiding makes Apply available again even though nothing was edited.
    QVERIFY(f.button("applyBtn")->isEnabled());

    // An edit after Apply enables Apply again.
    f.dialog.show();
    QTest::mouseClick(f.button("applyBtn"), Qt::LeftButton);
    QCOMPARE(f.calls.size(), 2);
    QVERIFY(!f.button("applyBtn")->isEnabled());
    f.cell(0, Factor)->setCurrentText("2");
    QVERIFY(f.button("applyBtn")->isEnabled());
}

// Follows one pool of 10 elements through three edits, then one surface taken and given back.
void TestAutoSplay::sharingAndSurfaceChoices()
{
    Fixture f;
    ZynSystemObject* a = AddSplaySystem(f.project(), "A", 10, kAllowed);
    f.load({ a }, { { "A", SurfaceRecords({ "S1", "S2", "S3", "S4" }, 12.0) } });
    f.cell(0, Assigned)->setCurrentText("6");
    // The first row keeps 6 of the 10, so 4 are left for any other.
    QCOMPARE(Entries(f.cell(1, Assigned)), Counts(4));
    QCOMPARE(f.label("unassignedElementsLabel"), QString("4"));
    f.cell(1, Assigned)->setCurrentText("4");
    QCOMPARE(f.label("unassignedElementsLabel"), QString("0"));
    // With nothing left, a row can only go down from its own count: 0 to 6 for the first, just 0
    // for the third.
    QCOMPARE(Entries(f.cell(0, Assigned)), Counts(6));
    QCOMPARE(Entries(f.cell(2, Assigned)), Counts(0));
    // Linear coverage per element of the 12 m segments.
    auto coverage = [&](int row) {
        auto* table = f.dialog.findChild<QTableWidget*>("predictionPlaneTable");
        return table->cellWidget(row, Coverage)->findChild<QLabel*>()->text();
    };
    // 12 m over 4 elements here, over 6 in the next check.
    QCOMPARE(coverage(1), QString("3"));
    QCOMPARE(coverage(0), QString("2"));
    f.cell(1, Assigned)->setCurrentText("1");
    // A row with a single element shows 0 by rule, not 12.
    QCOMPARE(coverage(1), QString("0"));

    // Row 1 takes surface 3: row 2 can only take surface 4.
    f.cell(0, Plane)->setCurrentText("S3");
    QCOMPARE(Entries(f.cell(1, Plane)), (QStringList { kSelect, "S4" }));
    // Back to the first entry: its count drops to 0, surface 3 is free again.
    f.cell(0, Plane)->setCurrentIndex(0);
    // OnPredcitionPlaneSelected resets the count with signals live, so the sharing and the row
    // record follow.
    QCOMPARE(f.cell(0, Assigned)->currentText(), QString("0"));
    QVERIFY(Entries(f.cell(1, Plane)).contains("S3"));
    QCOMPARE(f.dialog.GetPlaneRows().value(0)[0].planeName, kSelect);
    QCOMPARE(f.dialog.GetPlaneRows().value(0)[0].assignedElements, 0);
}

// Each limit refills the other column; a shown limit that is still offered must survive that.
void TestAutoSplay::splayLimitsNarrowEachOther()
{
    Fixture f;
    ZynSystemObject* a = AddSplaySystem(f.project(), "A", 10, kAllowed);
    f.load({ a }, { { "A", SurfaceRecords({ "S1" }) } });
    f.cell(0, Smallest)->setCurrentText("2");
    QCOMPARE(Entries(f.cell(0, Largest)), (QStringList { "5", "10" }));
    QCOMPARE(f.cell(0, Largest)->currentText(), QString("10"));
    f.cell(0, Largest)->setCurrentText("5");
    // Only the candidates below 5 remain, and the 2 chosen before is among them.
    QCOMPARE(Entries(f.cell(0, Smallest)), (QStringList { "0.5", "1", "2" }));
    QCOMPARE(f.cell(0, Smallest)->currentText(), QString("2"));
    const AutoSplayPlaneRow row = f.dialog.GetPlaneRows().value(0)[0];
    QCOMPARE(row.smallestSplayLimit, 2.0);
    QCOMPARE(row.largestSplayLimit, 5.0);
}

void TestAutoSplay::positionEditAndReloadKeepTheSystem()
{
    Fixture f;
    ZynSystemObject* a = AddSplaySystem(f.project(), "A", 10, kAllowed);
    ZynSystemObject* b = AddSplaySystem(f.project(), "B", 10, kAllowed);
    const SpeakerSysLSIntersectionDataMap data { { "A", SurfaceRecords({ "S1", "S2" }) },
        { "B", SurfaceRecords({ "S1", "S2" }) } };
    f.load({ a, b }, data);
    // On this first load the last system of the list is shown, so the test has to switch to A.
    QCOMPARE(f.systemCombo()->currentText(), QString("B"));
    f.systemCombo()->setCurrentText("A");
    f.cell(0, Plane)->setCurrentText("S1");
    f.cell(0, Assigned)->setCurrentText("3");

    // Attached after the switch, so only what follows is counted.
    QSignalSpy moves(&f.dialog, &ZynAutoSplay::UpdateSpeakerFromAutosplay);
    auto* x = f.dialog.findChild<QDoubleSpinBox*>("xPos");
    const double y = f.dialog.findChild<QDoubleSpinBox*>("yPos")->value();
    const double z = f.dialog.findChild<QDoubleSpinBox*>("zPos")->value();
    QCOMPARE(z, 5.0);
    x->setValue(7.0);
    // One edit gives one signal that carries the whole position, not just the changed axis.
    QCOMPARE(moves.size(), 1);
    QCOMPARE(moves[0][0].toString(), QString("A"));
    QCOMPARE(moves[0][1].toDouble(), 7.0);
    QCOMPARE(moves[0][2].toDouble(), y);
    QCOMPARE(moves[0][3].toDouble(), z);

    // The main window's reload: the same system, its rows kept, and showing a
    // system emits no move.
    f.load({ a, b }, data);
    QCOMPARE(f.systemCombo()->currentText(), QString("A"));
    QCOMPARE(f.cell(0, Plane)->currentText(), QString("S1"));
    QCOMPARE(f.cell(0, Assigned)->currentText(), QString("3"));
    // Still the one move from the edit: filling the fields for a system must not look like a user
    // moving it.
    QCOMPARE(moves.size(), 1);

    // Apply carries only the shown system; the map every listed one.
    QTest::mouseClick(f.button("applyBtn"), Qt::LeftButton);
    QCOMPARE(f.calls.size(), 1);
    QCOMPARE(f.calls[0].systems, ListOfObjects { a });
    QCOMPARE(f.calls[0].data.keys(), (QStringList { "A", "B" }));
    QCOMPARE(f.calls[0].data.value("A")[0].assignedElements, 3);

    // After a switch of project the next load starts the rows afresh.
    f.dialog.SetForgetRowChoices(true);
    f.load({ a, b }, data);
    QCOMPARE(f.systemCombo()->currentText(), QString("A"));
    QCOMPARE(f.cell(0, Plane)->currentText(), kSelect);
    QCOMPARE(f.cell(0, Assigned)->currentText(), QString("0"));
    QCOMPARE(f.label("unassignedElementsLabel"), QString("10"));
}

// Both systems have three records, so the table reuses its rows on the switch and the choices
// carry over as far as B allows.
void TestAutoSplay::anotherSystemKeepsTheRowChoices()
{
    Fixture f;
    ZynSystemObject* a = AddSplaySystem(f.project(), "A", 10, kAllowed);
    ZynSystemObject* b = AddSplaySystem(f.project(), "B", 8, kAllowed);
    f.load({ a, b },
        { { "A", SurfaceRecords({ "S1", "S2", "S3" }) }, { "B", SurfaceRecords({ "S1", "S2", "T3" }) } });
    f.systemCombo()->setCurrentText("A");
    f.cell(0, Plane)->setCurrentText("S1");
    f.cell(0, Assigned)->setCurrentText("6");
    f.cell(0, Factor)->setCurrentText("1.5");
    f.cell(1, Plane)->setCurrentText("S2");
    f.cell(1, Assigned)->setCurrentText("4");
    f.cell(1, Factor)->setCurrentText("2");
    f.cell(1, Smallest)->setCurrentText("1");

    f.systemCombo()->setCurrentText("B");
    QCOMPARE(f.label("totalElementsLabel"), QString("8"));
    QCOMPARE(f.cell(0, Plane)->currentText(), QString("S1"));
    QCOMPARE(f.cell(1, Plane)->currentText(), QString("S2"));
    // The requests 6 and 4 meet a total of 8: the first row keeps 6, the second gets the 2 that
    // are left, and with nothing spare each list ends at its own count.
    QCOMPARE(f.cell(0, Assigned)->currentText(), QString("6"));
    QCOMPARE(Entries(f.cell(0, Assigned)), Counts(6));
    QCOMPARE(f.cell(1, Assigned)->currentText(), QString("2"));
    QCOMPARE(Entries(f.cell(1, Assigned)), Counts(2));
    QCOMPARE(f.label("unassignedElementsLabel"), QString("0"));
    QCOMPARE(f.cell(0, Factor)->currentText(), QString("1.5"));
    QCOMPARE(f.cell(1, Factor)->currentText(), QString("2"));
    // Both systems have the same candidates, so the limit is still on offer.
    QCOMPARE(f.cell(1, Smallest)->currentText(), QString("1"));
    // Rows are keyed by the system's place in the loaded list; B is 1.
    const std::vector<AutoSplayPlaneRow> rows = f.dialog.GetPlaneRows().value(1);
    QCOMPARE(rows[1].assignedElements, 2);
    QCOMPARE(rows[1].aimingFactor, 2.0);
}

// Apply both moves the system and asks for the splay. A target outside the axis limits skips the
// move only.
void TestAutoSplay::applyMovesOnlyWithinLimits()
{
    Fixture f;
    ZynSystemObject* a = AddSplaySystem(f.project(), "A", 10, kAllowed);
    f.load({ a }, { { "A", SurfaceRecords({ "S1" }) } });
    f.cell(0, Plane)->setCurrentText("S1");
    f.cell(0, Assigned)->setCurrentText("5");
    auto* x = f.dialog.findChild<QDoubleSpinBox*>("xPos");

    double before[3];
    a->GetTransform()->GetPosition(before);
    const float recordX = a->GetProperties()->GetX();
    x->setValue(500.0); // outside the ±100 m limits
    QTest::mouseClick(f.button("applyBtn"), Qt::LeftButton);
    QCOMPARE(f.calls.size(), 1);
    QCOMPARE(a->GetProperties()->GetX(), recordX);
    double after[3];
    a->GetTransform()->GetPosition(after);
    QCOMPARE(after[0], before[0]);

    x->setValue(3.0);
    QTest::mouseClick(f.button("applyBtn"), Qt::LeftButton);
    QCOMPARE(f.calls.size(), 2);
    QCOMPARE(a->GetProperties()->GetX(), 3.0f);
    a->GetTransform()->GetPosition(after);
    // The transform is compared by how far it moved, since its start need not equal the recorded
    // x.
    TARVEK_COMPARE_NEAR(after[0] - before[0], 3.0 - recordX, 1e-6);

    // The fields show and take the current distance unit; the record keeps metres.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    f.load({ a }, { { "A", SurfaceRecords({ "S1" }) } });
    // The recorded 3 m read as 9.84 ft; the tolerance of 0.01 leaves room for the field's
    // rounding.
    TARVEK_COMPARE_NEAR(x->value(), 3.0 / 0.3048, 0.01);
    x->setValue(20.0);
    QTest::mouseClick(f.button("applyBtn"), Qt::LeftButton);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    // 20 ft must arrive as 6.096 m.
    TARVEK_COMPARE_NEAR(a->GetProperties()->GetX(), 20.0 * 0.3048, 1e-4);
}

void TestAutoSplay::keysAndClosing()
{
    Fixture f;
    ZynSystemObject* a = AddSplaySystem(f.project(), "A", 10, kAllowed);
    f.load({ a }, { { "A", SurfaceRecords({ "S1" }) } });
    f.cell(0, Plane)->setCurrentText("S1");
    f.cell(0, Assigned)->setCurrentText("5");
    f.dialog.show();
    // A field only becomes the focus widget once its window is active, so the focus checks below
    // depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));

    // Tab in the z rotation goes back to the x position.
    auto* zRot = f.dialog.findChild<QDoubleSpinBox*>("zRot");
    zRot->setFocus();
    QTest::keyClick(zRot, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.dialog.findChild<QWidget*>("xPos"));
    // As typed: the release reaches the field that took the focus, and the
    // next Tab in the z rotation wraps again.
    for (int round = 0; round < 2; ++round) {
        zRot->setFocus();
        // keyClick sends press and release to zRot alike; here the release goes to xPos, as it
        // does when the press has moved the focus.
        QTest::keyPress(zRot, Qt::Key_Tab);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.dialog.findChild<QWidget*>("xPos"));
    }

    // Accepted are Return alone and keypad Enter with Shift; keypad Enter alone, Return with Shift
    // and Escape must leave the window open and compute nothing.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool accepts;
    } keys[] = {
        { Qt::Key_Enter, Qt::KeypadModifier, false },
        { Qt::Key_Return, Qt::ShiftModifier, false },
        { Qt::Key_Escape, Qt::NoModifier, false },
        { Qt::Key_Return, Qt::NoModifier, true },
        { Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier, true },
    };
    for (const auto& key : keys) {
        // An accepted key hid the window, so each round shows it again.
        f.dialog.show();
        const int before = f.calls.size();
        QTest::keyClick(&f.dialog, key.key, key.modifiers);
        // The row keeps S1 with 5 elements all along; without them an accepted key would end in a
        // warning rather than a call.
        QCOMPARE(f.calls.size(), before + (key.accepts ? 1 : 0));
        QCOMPARE(f.dialog.isHidden(), key.accepts);
    }

    // The title bar's close only hides the window.
    QPointer<ZynAutoSplay> guard(&f.dialog);
    f.dialog.show();
    QTest::mouseClick(f.button("applyBtn"), Qt::LeftButton);
    QVERIFY(!f.button("applyBtn")->isEnabled());
    f.dialog.close();
    // guard would be null had closing deleted the window.
    QVERIFY(guard && f.dialog.isHidden());
    QVERIFY(f.button("applyBtn")->isEnabled());

    // Without an active project the keys do nothing.
    f.dialog.show();
    const int before = f.calls.size();
    // Comes last, since it takes the project away from the fixture; nothing after it may use the
    // project or its system.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    QTest::keyClick(&f.dialog, Qt::Key_Return);
    QCOMPARE(f.calls.size(), before);
    QVERIFY(!f.dialog.isHidden());
}

QTEST_MAIN(TestAutoSplay)
#include "tst_autosplay.moc"
