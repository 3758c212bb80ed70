// The free-draw and multilevel visual-aid insert windows against an
// in-memory project: defaults per unit, row editing, the point checks, the
// created objects with their points, picks and undo records, and the strip
// outlines of the visual aid.
#include "fixtures/PanelProjectFixture.h"

#include "panels/ZynGeometryInsert.h"
#include "panels/ZynMultilevelVisualAidInsert.h"
#include "panels/ZynTableSpinBox.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObjectAssembly.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using Points = std::vector<double>;
// Lets Points travel in a QVariant, which the data columns, QFETCH and the arguments recorded by
// QSignalSpy rely on.
Q_DECLARE_METATYPE(Points)

namespace {

// The outline of a free draw as a flat list (metres).
Points outlineOf(const ZynObject* object)
{
    // An object that is null or not a free draw gives an empty list, which samePoints then reports
    // as a size mismatch.
    Points flat;
    if (const auto* drawing = dynamic_cast<const ZynFreeDraw*>(object)) {
        for (const ZynFreeDraw::Point& point : drawing->GetModelPointList())
            flat.insert(flat.end(), point.begin(), point.end());
    }
    return flat;
}

bool samePoints(const Points& actual, const Points& expected, double tolerance)
{
    // Compared first, so that the loop below can index both lists with the same i.
    if (actual.size() != expected.size()) {
        qWarning() << "sizes" << actual.size() << expected.size();
        return false;
    }
    for (size_t i = 0; i < actual.size(); ++i) {
        // The tolerance is absolute and applies to each coordinate. Only the first difference is
        // logged, with its index; index / 3 gives the point.
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            qWarning() << "value" << i << actual[i] << expected[i];
            return false;
        }
    }
    return true;
}

} // namespace

// Each test gets a new in-memory project, fills one of the two insert windows through its widgets,
// and confirms with the button or a key. Results are read from the project: the named object and
// its outline, the picks, the undo count and the recorded messages. The two windows share widget
// names and row methods, so the helpers are written once, as templates or on QWidget. Table values
// are in the display unit, the model's in metres.
class TestInsertWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void geometryResetPerUnit_data();
    void geometryResetPerUnit();
    void geometryRowEditing();
    void geometryPointChecks();
    void geometryLockedLayers();
    void geometryInsertInFeet();
    void visualAidLine();
    void visualAidSingleStrip();
    void visualAidGroup();
    void visualAidStripOutlines_data();
    void visualAidStripOutlines();
    void visualAidElevationAndAzimuth();
    void visualAidRefusals();
    void visualAidStripNameTaken();
    void pointTableWindows();

private:
    // The behaviour both point-table windows share, on the shown window:
    // the unit in the column title, adding and removing rows with the
    // buttons, two equal rows refused with the warning, and closing.
    template <typename W> void checkPointTable(W* window, const char* unitLabel);
    ZynProject* project() const { return m_project->project(); }
    QTableWidget* table(QWidget* window) const
    {
        // Both windows use this object name for their table, so one lookup serves either.
        return window->findChild<QTableWidget*>(QStringLiteral("insertGeometryTable"));
    }
    // Replaces the rows of the window's table by `rows` (display unit).
    template <typename W> void setRows(W* window, const QList<QList<double>>& rows)
    {
        // Reset also puts a default name in the name field, so a test that wants its own name has
        // to set it after calling setRows. The default rows are then removed to leave an empty
        // table.
        window->Reset();
        QTableWidget* points = table(window);
        while (points->rowCount() > 0)
            points->removeRow(0);
        for (const QList<double>& row : rows) {
            // Exactly three values per row: x, y, z for a free draw, or distance, elevation, width
            // for a visual aid.
            const double values[3] = { row[0], row[1], row[2] };
            window->AddPointRow(values);
        }
    }
    QList<double> rowValues(QWidget* window, int row) const
    {
        QList<double> values;
        // Column 0 holds the label; the three values sit in spin boxes in columns 1 to 3.
        for (int column = 1; column < 4; ++column)
            values << GetTableSpinBox(table(window), row, column)->value();
        return values;
    }
    QStringList labels(QWidget* window) const
    {
        QStringList texts;
        for (int row = 0; row < table(window)->rowCount(); ++row)
            texts << table(window)->item(row, 0)->text();
        return texts;
    }
    int undoCount() const { return project()->GetActionExecution()->GetHistory().GetUndoCount(); }
    // Groups the picked strips under the name, as the main window does.
    void connectGrouping(ZynMultilevelVisualAidInsert* dialog)
    {
        // The connection is direct, so the strips are grouped and renamed inside the dialog's
        // emit, before the insert click returns to the test.
        connect(
            dialog, &ZynMultilevelVisualAidInsert::groupObject, this,
            [this](const QString& name) {
                // A result of 0 means the grouping worked. It leaves the new group as the only
                // pick, which is how the group is found for renaming. A failed check here returns
                // from the lambda only, not from the test.
                QVERIFY(project()->GroupPickedObjects() == 0);
                const QList<ZynObject*> picked = project()->GetPickedObjects();
                QCOMPARE(picked.size(), 1);
                QVERIFY(project()->RenameObject(picked.first(), name));
            },
            Qt::DirectConnection);
    }

    std::unique_ptr<PanelProject> m_project;
};

void TestInsertWindows::initTestCase()
{
    // The macro above knows the type by its alias. This adds the spelled-out name, for lookups
    // that go by the text of a signal's signature.
    qRegisterMetaType<Points>("std::vector<double>");
    QVERIFY(PreparePanelServices());
    ZynLogWriter::GetWriter()->Init();
}

void TestInsertWindows::init()
{
    m_project = std::make_unique<PanelProject>();
    QVERIFY(project());
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    // The limits are one shared instance, so they are set again for each test. The 200 used in
    // geometryPointChecks lies outside them.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

void TestInsertWindows::cleanup()
{
    m_project.reset();
    // The unit outlives the project, so a test that switched to feet must not pass that on to the
    // next one.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

void TestInsertWindows::geometryResetPerUnit_data()
{
    QTest::addColumn<QString>("unitText");
    QTest::addColumn<int>("unit");
    // The x of the second default row, in the display unit. It is a round figure per unit and not
    // 10 m converted: 30 ft and 360 in are both 9.144 m, while 10000 mm is 10 m.
    QTest::addColumn<double>("second");
    QTest::newRow("metres") << "Meters" << int(ZYN_METERS) << 10.0;
    QTest::newRow("feet") << "Feet" << int(ZYN_FEET) << 30.0;
    QTest::newRow("inches") << "Inches" << int(ZYN_INCHES) << 360.0;
    QTest::newRow("millimetres") << "Millimeters" << int(ZYN_MILLIMETERS) << 10000.0;
}

void TestInsertWindows::geometryResetPerUnit()
{
    QFETCH(QString, unitText);
    QFETCH(int, unit);
    QFETCH(double, second);
    // The project's unit text and the unit manager are set together so that they agree.
    project()->GetSettings()->distanceUnit = unitText;
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, unit);
    ZynGeometryInsert window;
    window.Reset();
    QCOMPARE(window.RowCount(), 2);
    // After Reset the last row is current, so a first click on the add button appends.
    QCOMPARE(window.CurrentRow(), 1);
    QCOMPARE(rowValues(&window, 0), QList<double>({ 0.0, 0.0, 0.0 }));
    QCOMPARE(rowValues(&window, 1), QList<double>({ second, 0.0, 0.0 }));
    QCOMPARE(labels(&window), QStringList({ "  Point 1", "  Point 2" }));
    QCOMPARE(window.findChild<QLineEdit*>("geoName")->text(), QStringLiteral("Free draw 1"));
    QVERIFY(window.findChild<QLabel*>("positionLabel")
                ->text()
                .endsWith("(" + ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false) + ")"));

    // The visual-aid window starts with the same second row, there read as a distance with no
    // elevation and no width.
    ZynMultilevelVisualAidInsert dialog;
    dialog.Reset();
    QCOMPARE(rowValues(&dialog, 1), QList<double>({ second, 0.0, 0.0 }));
}

void TestInsertWindows::geometryRowEditing()
{
    ZynGeometryInsert window;
    window.Reset();
    auto* add = window.findChild<QPushButton*>("insertElementGeometry");
    auto* remove = window.findChild<QPushButton*>("deleteElementGeometry");
    QVERIFY(!add->icon().isNull() && !remove->icon().isNull());
    // With two rows left the remove button does nothing.
    remove->click();
    QCOMPARE(table(&window)->rowCount(), 2);

    add->click(); // after row 2: three rows, the new one current
    QCOMPARE(window.CurrentRow(), 2);
    // Adding after the first of three rows relabels the two behind it.
    QTest::mouseClick(table(&window)->viewport(), Qt::LeftButton, {},
        table(&window)->visualItemRect(table(&window)->item(0, 0)).center());
    QCOMPARE(window.CurrentRow(), 0);
    add->click();
    // The new row went in at index 1 as "  Point 2". The rows behind it were renumbered from 2 and
    // 3 to 3 and 4, and a renumbered label has no leading spaces.
    QCOMPARE(labels(&window), QStringList({ "  Point 1", "  Point 2", "Point 3", "Point 4" }));
    QCOMPARE(window.CurrentRow(), 1);
    QCOMPARE(window.RowCount(), 4);

    // Deleting the last row makes the new last row current.
    QTest::mouseClick(table(&window)->viewport(), Qt::LeftButton, {},
        table(&window)->visualItemRect(table(&window)->item(3, 0)).center());
    remove->click();
    // Row 3 was the last of four; with it gone, row 2 is the last and becomes current.
    QCOMPARE(window.CurrentRow(), 2);
    QCOMPARE(window.RowCount(), 3);
    QCOMPARE(labels(&window).last(), QStringLiteral("Point 3"));
}

void TestInsertWindows::geometryPointChecks()
{
    ZynGeometryInsert window;
    window.show();
    const int objects = project()->GetGeometryCount();
    // The third row differs from the first by only 0.000001 in x and still counts as equal. The
    // different row between them shows that the check covers more than neighbours.
    setRows(&window, { { 1, 2, 3 }, { 4, 5, 6 }, { 1.000001, 2, 3 } });
    window.findChild<QPushButton*>("insertButton")->click();
    // Messages number the points from one, so rows 0 and 2 are Point 1 and Point 3.
    QCOMPARE(m_project->messages.texts(), QStringList("Duplicate points exist in Point 1 and Point 3"));
    QCOMPARE(m_project->messages.messages.back().title, QStringLiteral("Insert geometry error"));
    QCOMPARE(project()->GetGeometryCount(), objects);
    QVERIFY(window.isVisible());

    // Outside the limits and a duplicate: only the limit is reported.
    m_project->messages.messages.clear();
    setRows(&window, { { 200, 0, 0 }, { 5, 0, 0 }, { 200, 0, 0 } });
    window.findChild<QPushButton*>("insertButton")->click();
    // Here the equal rows are inside the limits and only the middle one is outside. The limit is
    // still what gets reported, so all rows are checked against the limits before any are compared
    // with each other.
    setRows(&window, { { 5, 0, 0 }, { 200, 0, 0 }, { 5, 0, 0 } });
    window.findChild<QPushButton*>("insertButton")->click();
    // One message from each of the two clicks. The first table has two points outside the limits,
    // but only the first of them is named.
    QCOMPARE(m_project->messages.texts(),
        QStringList(
            { "Point 1 is outside Model View Axis Limits", "Point 2 is outside Model View Axis Limits" }));
    QCOMPARE(project()->GetGeometryCount(), objects);
}

void TestInsertWindows::geometryLockedLayers()
{
    ZynLayerManager* layers = project()->GetLayerManager();
    // With every layer locked there is none to insert into: the list is empty and the insert
    // button is disabled.
    for (int i = 0; i < layers->GetLayerCount(); ++i)
        layers->GetLayerAt(i)->SetLocked(true);
    ZynGeometryInsert window;
    window.Reset();
    QCOMPARE(window.findChild<ZynCustomComboBox*>("layerList")->count(), 0);
    QVERIFY(!window.findChild<QPushButton*>("insertButton")->isEnabled());

    layers->GetLayerAt(0)->SetLocked(false);
    // The layer list is filled by Reset, so the unlocked layer is looked for after another call.
    window.Reset();
    QCOMPARE(window.findChild<ZynCustomComboBox*>("layerList")->count(), 1);
    QVERIFY(window.findChild<QPushButton*>("insertButton")->isEnabled());
}

void TestInsertWindows::geometryInsertInFeet()
{
    project()->GetSettings()->distanceUnit = QStringLiteral("Feet");
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    ZynGeometryInsert window;
    window.show();
    setRows(&window, { { 0, 0, 0 }, { 30, 0, 0 }, { 30, 30, 0 } });
    window.findChild<QCheckBox*>("checkBox")->setChecked(true);
    QSignalSpy added(&window, &ZynGeometryInsert::geometryAdded);
    // Taken before the insert, so the check below counts only what the insert adds.
    const int undo = undoCount();
    // Return on the window confirms just as the insert button does.
    QTest::keyClick(&window, Qt::Key_Return);

    ZynObject* object = project()->GetGeometryByName(QStringLiteral("Free draw 1"));
    QVERIFY2(object, qPrintable(m_project->messages.texts().join('|')));
    QVERIFY(object->IsClosed());
    // The model holds metres, 30 ft being 9.144 m. The signal checked below carries the values as
    // typed, in feet.
    QVERIFY(samePoints(outlineOf(object), { 0, 0, 0, 9.144, 0, 0, 9.144, 9.144, 0 }, 1e-4));
    QCOMPARE(added.size(), 1);
    QVERIFY(samePoints(added[0][0].value<Points>(), { 0, 0, 0, 30, 0, 0, 30, 30, 0 }, 1e-6));
    // The new object becomes the only pick, and the whole insert is a single undo record.
    QCOMPARE(project()->GetPickedObjectIds(), QList<QString>({ object->GetGUID() }));
    QCOMPARE(undoCount(), undo + 1);
    QVERIFY(!window.isVisible());
    // The rows are forgotten once the window closes, and RowCount then reads 1. checkPointTable
    // expects the same after Cancel.
    QCOMPARE(window.RowCount(), 1);
    // The next default name is not the one just taken.
    window.Reset();
    QCOMPARE(window.findChild<QLineEdit*>("geoName")->text(), QStringLiteral("Free draw 2"));

    // Keypad Enter needs its keypad modifier; Shift+Return is not a confirm key.
    window.show();
    setRows(&window, { { 0, 0, 0 }, { 1, 0, 0 } });
    window.findChild<QLineEdit*>("geoName")->setText(QStringLiteral("Second"));
    QTest::keyClick(&window, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(&window, Qt::Key_Enter);
    // Neither Shift+Return nor Enter without the keypad modifier has inserted anything.
    QVERIFY(!project()->GetGeometryByName(QStringLiteral("Second")));
    QTest::keyClick(&window, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(project()->GetGeometryByName(QStringLiteral("Second")));
}

void TestInsertWindows::visualAidLine()
{
    ZynMultilevelVisualAidInsert dialog;
    dialog.show();
    dialog.Reset();
    QSignalSpy added(&dialog, &ZynMultilevelVisualAidInsert::geometryAdded);
    const int undo = undoCount();
    dialog.findChild<QPushButton*>("insertButton")->click();

    ZynObject* aid = project()->GetGeometryByName(QStringLiteral("Multilevel Visual Aid 1"));
    QVERIFY(aid);
    QVERIFY(!aid->IsClosed());
    QVERIFY(aid->IsMultilevelVisualAid());
    // The levels are kept as typed, three values each: distance, elevation, width. Both widths are
    // zero here, so the outline is an open line and not a strip.
    QCOMPARE(aid->GetMultilevelVisualAidPoints(), QList<double>({ 0, 0, 0, 10, 0, 0 }));
    QVERIFY(samePoints(outlineOf(aid), { 0, 0, 0, 10, 0, 0 }, 1e-6));
    // One undo record, although the dialog emits geometryAdded twice.
    QCOMPARE(undoCount(), undo + 1);
    QCOMPARE(project()->GetObjectCount(ZYN_MULTILEVEL_VISUAL_AID), 1);
    // The points (flag true), then the levels (flag false).
    QCOMPARE(added.size(), 2);
    QCOMPARE(added[0][1].toBool(), true);
    QCOMPARE(added[1][1].toBool(), false);
    QVERIFY(!dialog.isVisible());
}

void TestInsertWindows::visualAidSingleStrip()
{
    ZynMultilevelVisualAidInsert dialog;
    dialog.show();
    setRows(&dialog, { { 10, 0, 4 }, { 20, 10, 6 } });
    dialog.findChild<QLineEdit*>("geoName")->setText(QStringLiteral("Strip"));
    dialog.findChild<QPushButton*>("insertButton")->click();
    ZynObject* aid = project()->GetGeometryByName(QStringLiteral("Strip"));
    QVERIFY(aid);
    QVERIFY(aid->IsClosed());
    QVERIFY(aid->IsMultilevelVisualAid());
    // Each level gives two points, half its width to either side in y: 4 gives +2 and -2, 6 gives
    // +3 and -3. The second level lies at 20 * cos 10° = 19.6962 along x and 20 * sin 10° = 3.4730
    // up. The outline runs out along the +y edge and back along the -y edge.
    QVERIFY(
        samePoints(outlineOf(aid), { 10, 2, 0, 19.6962, 3, 3.4730, 19.6962, -3, 3.4730, 10, -2, 0 }, 1e-4));
}

void TestInsertWindows::visualAidGroup()
{
    ZynMultilevelVisualAidInsert dialog;
    // Needed before the insert: the dialog only emits groupObject, and the connected handler does
    // the grouping.
    connectGrouping(&dialog);
    dialog.show();
    // Three levels make two strips, one between each pair of neighbours.
    setRows(&dialog, { { 10, 0, 4 }, { 20, 5, 6 }, { 30, 10, 8 } });
    dialog.findChild<QLineEdit*>("geoName")->setText(QStringLiteral("Balcony"));
    const int undo = undoCount();
    dialog.findChild<QPushButton*>("insertButton")->click();

    // The group is the one pick, under the aid's name.
    const QList<ZynObject*> picked = project()->GetPickedObjects();
    QCOMPARE(picked.size(), 1);
    auto* group = dynamic_cast<ZynObjectAssembly*>(picked.first());
    QVERIFY(group);
    QCOMPARE(group->GetName(), QStringLiteral("Balcony"));
    QStringList members;
    for (ZynObject* member : group->GetMembers())
        members << member->GetName();
    // Sorted so that the check does not depend on the order of the members.
    members.sort();
    QCOMPARE(members, QStringList({ "Balcony_0", "Balcony_1" }));
    QVERIFY(group->IsMultilevelVisualAid());
    // The group carries the levels of the whole aid, all three of them, and not just those of one
    // strip.
    QCOMPARE(group->GetMultilevelVisualAidPoints(), QList<double>({ 10, 0, 4, 20, 5, 6, 30, 10, 8 }));
    // Two strips, the grouping and the renaming together are undone in one step.
    QCOMPARE(undoCount(), undo + 1);
}

void TestInsertWindows::visualAidStripOutlines_data()
{
    QTest::addColumn<QList<double>>("levels");
    QTest::addColumn<int>("strip");
    QTest::addColumn<Points>("outline");
    QTest::addColumn<bool>("closed");
    // A level at distance 30 and elevation 5°: about 29.886 along x and 2.615 up.
    const double x = 30 * std::cos(5 * M_PI / 180), z = 30 * std::sin(5 * M_PI / 180);
    // A level of no width gives one point where others give two, so the strip is a triangle with
    // its tip at the origin.
    QTest::newRow("zero width first")
        << QList<double>({ 0, 0, 0, 10, 0, 2 }) << 0 << Points({ 0, 0, 0, 10, 1, 0, 10, -1, 0 }) << true;
    // The same levels serve this row and the next. Strip 0 joins the first two levels, both
    // without width, and comes out as an open line; strip 1 joins the last two and is closed.
    QTest::newRow("two zero widths") << QList<double>({ 10, 0, 0, 20, 0, 0, 30, 5, 2 }) << 0
                                     << Points({ 10, 0, 0, 20, 0, 0 }) << false;
    QTest::newRow("zero width then wide") << QList<double>({ 10, 0, 0, 20, 0, 0, 30, 5, 2 }) << 1
                                          << Points({ 20, 0, 0, x, 1, z, x, -1, z }) << true;
    QTest::newRow("zero width last") << QList<double>({ 10, 0, 2, 20, 0, 0 }) << 0
                                     << Points({ 10, 1, 0, 20, 0, 0, 10, -1, 0 }) << true;
    // No repeated points: a strip of no area is a line, one of no length nothing.
    QTest::newRow("same left edge") << QList<double>({ 0, 0, 2, 0, 45, 2 }) << 0
                                    << Points({ 0, 1, 0, 0, -1, 0 }) << false;
    QTest::newRow("one point") << QList<double>({ 0, 0, 0, 0, 30, 0 }) << 0 << Points() << false;
}

void TestInsertWindows::visualAidStripOutlines()
{
    QFETCH(QList<double>, levels);
    QFETCH(int, strip);
    QFETCH(Points, outline);
    QFETCH(bool, closed);
    const double origin[3] = { 0, 0, 0 };
    // Starts as the opposite of what is expected, so a call that never sets the flag fails the
    // check.
    bool isClosed = !closed;
    QVERIFY(samePoints(
        ZynMultilevelVisualAidInsert::BuildStripOutline(levels, origin, strip, isClosed), outline, 1e-9));
    QCOMPARE(isClosed, closed);
}

void TestInsertWindows::visualAidElevationAndAzimuth()
{
    const double reference[3] = { 1, 2, 3 };
    // At elevation 90° the distance of 10 goes straight up from the reference point: (1, 2, 3)
    // becomes (1, 2, 13).
    QVERIFY(samePoints(ZynMultilevelVisualAidInsert::ComputeLevelPoints({ 0, 0, 0, 10, 90, 0 }, reference),
        { 1, 2, 3, 1, 2, 13 }, 1e-9));
    // A width of 0.5 on one level is enough to give an empty list; the levels above, with no
    // width, gave points.
    QVERIFY(ZynMultilevelVisualAidInsert::ComputeLevelPoints({ 0, 0, 0, 10, 0, 0.5 }, reference).empty());

    // Azimuth 90 turns the line about the vertical through R.
    ZynMultilevelVisualAidInsert dialog;
    dialog.show();
    dialog.Reset();
    dialog.findChild<ZynDoubleSpinBox*>("xRefPos")->setValue(1);
    dialog.findChild<ZynDoubleSpinBox*>("yRefPos")->setValue(2);
    // The default line of 10 m now starts at x 1, y 2. Turned by 90° it ends at x 1, y 12, so both
    // x bounds are 1 and the y bounds are 2 and 12.
    dialog.findChild<ZynDoubleSpinBox*>("toeAngle")->setValue(90);
    dialog.findChild<QPushButton*>("insertButton")->click();
    ZynObject* aid = project()->GetGeometryByName(QStringLiteral("Multilevel Visual Aid 1"));
    QVERIFY(aid);
    double bounds[6];
    aid->GetBounds(bounds);
    QVERIFY2(std::abs(bounds[0] - 1) < 1e-4 && std::abs(bounds[1] - 1) < 1e-4, "x stays at R");
    QVERIFY2(std::abs(bounds[2] - 2) < 1e-4 && std::abs(bounds[3] - 12) < 1e-4, "the line runs along +y");
}

void TestInsertWindows::visualAidRefusals()
{
    ZynMultilevelVisualAidInsert dialog;
    dialog.show();
    // Equal distance and elevation with different widths are not duplicates.
    setRows(&dialog, { { 10, 0, 0 }, { 10, 0, 2 }, { 10, 0, 0 } });
    dialog.findChild<QPushButton*>("insertButton")->click();
    QCOMPARE(m_project->messages.texts(), QStringList("Duplicate points exist in Point 1 and Point 3"));
    QVERIFY(dialog.isVisible());

    // A taken name keeps the dialog open with the next default name.
    m_project->messages.messages.clear();
    dialog.Reset();
    const QString first = dialog.findChild<QLineEdit*>("geoName")->text();
    // Takes the default name, and this insert succeeds. The dialog is shown again below for the
    // second attempt with the same name.
    dialog.findChild<QPushButton*>("insertButton")->click();
    QVERIFY(project()->GetGeometryByName(first));
    dialog.show();
    dialog.Reset();
    dialog.findChild<QLineEdit*>("geoName")->setText(first);
    dialog.findChild<QPushButton*>("insertButton")->click();
    QVERIFY(dialog.isVisible());
    // The refusal is reported once, and the name field has already moved on to a default that
    // differs from the taken one.
    QCOMPARE(m_project->messages.messages.size(), size_t(1));
    const QString next = dialog.findChild<QLineEdit*>("geoName")->text();
    QVERIFY(next != first);
    QVERIFY(next.startsWith(QStringLiteral("Multilevel Visual Aid ")));

    // Levels that meet in one point are refused like equal rows.
    m_project->messages.messages.clear();
    const int undo = undoCount();
    // The rows differ in elevation, 0 and 30, but at distance 0 both levels fall on the reference
    // point. Comparing the typed values alone would not find this.
    setRows(&dialog, { { 0, 0, 0 }, { 0, 30, 0 } });
    dialog.findChild<QLineEdit*>("geoName")->setText(QStringLiteral("Dot"));
    dialog.findChild<QPushButton*>("insertButton")->click();
    QCOMPARE(m_project->messages.texts(), QStringList("Duplicate points exist in Point 1 and Point 2"));
    QVERIFY(!project()->GetGeometryByName(QStringLiteral("Dot")));
    // A refused insert must leave no undo record behind.
    QCOMPARE(undoCount(), undo);
    QVERIFY(dialog.isVisible());
}

void TestInsertWindows::visualAidStripNameTaken()
{
    ZynMultilevelVisualAidInsert dialog;
    connectGrouping(&dialog);
    dialog.show();
    setRows(&dialog, { { 10, 0, 4 }, { 20, 5, 6 } });
    // An aid of two levels is one strip and uses the name as typed, so this object is really
    // called Balcony_0.
    dialog.findChild<QLineEdit*>("geoName")->setText(QStringLiteral("Balcony_0"));
    dialog.findChild<QPushButton*>("insertButton")->click();
    ZynObject* existing = project()->GetGeometryByName(QStringLiteral("Balcony_0"));
    QVERIFY(existing);

    // A three-level aid would name its first strip Balcony_0 as well.
    m_project->messages.messages.clear();
    dialog.show();
    // Three levels named Balcony would make the strips Balcony_0 and Balcony_1, and the first of
    // these is taken.
    setRows(&dialog, { { 10, 0, 4 }, { 20, 5, 6 }, { 30, 10, 8 } });
    dialog.findChild<QLineEdit*>("geoName")->setText(QStringLiteral("Balcony"));
    const int undo = undoCount();
    dialog.findChild<QPushButton*>("insertButton")->click();
    QCOMPARE(m_project->messages.messages.size(), size_t(1));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.findChild<QLineEdit*>("geoName")->text() != QStringLiteral("Balcony"));
    QVERIFY(!project()->GetGeometryByName(QStringLiteral("Balcony")));
    // The name Balcony_1 was free, so its absence shows that the refusal covers the whole aid and
    // does not leave the second strip behind.
    QVERIFY(!project()->GetGeometryByName(QStringLiteral("Balcony_1")));
    // The same pointer as before: the existing object was neither replaced nor renamed.
    QCOMPARE(project()->GetGeometryByName(QStringLiteral("Balcony_0")), existing);
    QCOMPARE(undoCount(), undo);
}

template <typename W> void TestInsertWindows::checkPointTable(W* window, const char* unitLabel)
{
    project()->GetSettings()->distanceUnit = QStringLiteral("Feet");
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    window->show();
    // The clicks below are placed by the table's layout, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->Reset();
    QVERIFY(window->template findChild<QLabel*>(unitLabel)->text().endsWith(
        "(" + ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false) + ")"));
    // The second default row in feet starts with 30, where metres would give 10.
    QCOMPARE(rowValues(window, 1).first(), 30.0);

    auto* add = window->template findChild<QPushButton*>("insertElementGeometry");
    auto* remove = window->template findChild<QPushButton*>("deleteElementGeometry");
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(window->RowCount(), 3);
    QCOMPARE(window->CurrentRow(), 2);
    QCOMPARE(labels(window).last(), QStringLiteral("  Point 3"));
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the table.
    QTest::mouseClick(table(window)->viewport(), Qt::LeftButton, {},
        table(window)->visualItemRect(table(window)->item(0, 0)).center());
    QCOMPARE(window->CurrentRow(), 0);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(window->RowCount(), 2);
    // The first of three rows was removed. The two behind it moved up and were renumbered, which
    // drops the leading spaces of their labels.
    QCOMPARE(labels(window), QStringList({ "Point 1", "Point 2" }));
    // Two rows are the least an outline or a visual aid has.
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(table(window)->rowCount(), 2);

    // Equal rows: the warning, nothing made, the window stays with its rows.
    const int objects = project()->GetGeometryCount();
    // Copies the first row into the second through the spin boxes, as a user typing equal values
    // would.
    for (int column = 1; column < 4; ++column)
        GetTableSpinBox(table(window), 1, column)
            ->setValue(GetTableSpinBox(table(window), 0, column)->value());
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(m_project->messages.texts(), QStringList("Duplicate points exist in Point 1 and Point 2"));
    QCOMPARE(project()->GetGeometryCount(), objects);
    QVERIFY(window->isVisible());
    QCOMPARE(window->RowCount(), 2);

    // Cancel hides the window and forgets its rows.
    QTest::mouseClick(window->template findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->RowCount(), 1);
    // The project and its messages are shared by both windows in one test, and the check above
    // compares the whole list, so the second window has to start with an empty one.
    m_project->messages.messages.clear();
}

void TestInsertWindows::pointTableWindows()
{
    {
        // The inner scope destroys the first window before the second one is made.
        ZynGeometryInsert window;
        checkPointTable(&window, "positionLabel");
    }
    // A failed check inside checkPointTable returns from that helper only. Without this test the
    // second window would run on whatever state the failure left.
    if (QTest::currentTestFailed())
        return;
    ZynMultilevelVisualAidInsert dialog;
    checkPointTable(&dialog, "distanceLabel");
}

QTEST_MAIN(TestInsertWindows)
#include "tst_insertwindows.moc"
