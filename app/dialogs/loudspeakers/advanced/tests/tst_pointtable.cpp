// The point table of the advanced properties panel offscreen, on a real
// project with its properties tab: adding and deleting rows in step with the
// tab, points outside the model-space limits, the visual-aid mode with its
// duplicate check, and the Tab ring over the fields.
#include "AdvancedPropertiesFixture.h"

#include "dialogs/loudspeakers/FocusForwarder.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

// Lets a QVariant hold the vector, which the visual-aid tests need to read the signal's argument
// back with value().
Q_DECLARE_METATYPE(std::vector<double>)

class TestPointTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addInsertsAfterTheCurrentRow();
    void deleteRules_data();
    void deleteRules();
    void pointOutsideLimitsChangesNothing();
    void newRowsShowSixDigits();
    void visualAidModeAndDuplicates();
    void visualAidElevationKeepsDecimalsInMillimetres();
    void tabRingSurvivesRebuilds();

private:
    // The fixture's free draw (0,0)-(2,0)-(2,2)-(0,2) m shown in both tables.
    ZynObject* showFreeDraw(int points = 4);
    // Looked up through the fixture on each call, so no table pointer outlives the fixture that
    // init() replaces.
    QTableWidget* table() const { return f->find<QTableWidget>("freeDrawGeometryTable"); }
    QString label(int row) const { return table()->item(row, 0)->text(); }
    // The row's three shown values.
    QList<double> row(int index) const;
    void makeCurrent(int index);

    // Set by init() and released by cleanup(), so the helpers that go through it work only while a
    // test is running.
    std::unique_ptr<AdvancedPropertiesFixture> f;
};

void TestPointTable::initTestCase()
{
    QVERIFY(PrepareAdvancedPropertiesServices());
    // QSignalSpy finds argument types by name at run time; without this registration it could not
    // record the vector.
    qRegisterMetaType<std::vector<double>>("std::vector<double>");
    // Fixes the decimal point and digit grouping for typed and shown numbers, whatever the
    // machine's own locale is.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestPointTable::init()
{
    // Projects left by an earlier test are closed before the new fixture opens its own.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    f = std::make_unique<AdvancedPropertiesFixture>();
    QVERIFY(f->project());
}

void TestPointTable::cleanup()
{
    // Qt Test calls this after a failed test too, so the panel is always gone before the next
    // init() closes the projects.
    f.reset();
}

ZynObject* TestPointTable::showFreeDraw(int points)
{
    ZynObject* drawing = f->Show(f->Add(ZYN_FREE_DRAW, "Outline"));
    const QList<double> all { 0, 0, 0, 2000, 0, 0, 2000, 2000, 0, 0, 2000, 0 };
    // Three numbers per point: points = 2 keeps the first six, which are (0, 0, 0) and (2000, 0,
    // 0). The square has four points, so a larger count adds nothing.
    const QList<double> shown = all.mid(0, 3 * points);
    // The tab and the panel each hold a table of their own and must start from the same points, or
    // the later row counts could not be compared.
    f->tab->SetFreeDrawPoints(shown);
    f->panel->SetFreeDrawPoints(shown);
    return drawing;
}

QList<double> TestPointTable::row(int index) const
{
    QList<double> values;
    // Column 0 is the P label; the fields are in columns 1 to 3. Values come back in the unit on
    // display, not in metres.
    for (int column = 1; column < 4; ++column)
        values << f->panel->GetPointField(index, column)->value();
    return values;
}

void TestPointTable::makeCurrent(int index)
{
    const QModelIndex cell = table()->model()->index(index, 0);
    // The tab and the panel each keep a current row, so both are moved before a test adds or
    // deletes.
    f->tab->SetCurrentFreeDrawRow(cell);
    f->panel->SetCurrentFreeDrawRow(cell);
}

void TestPointTable::addInsertsAfterTheCurrentRow()
{
    showFreeDraw();
    // Loading points leaves the last one current: index 3 of four.
    QCOMPARE(f->panel->GetCurrentPointRow(), 3);
    QCOMPARE(table()->horizontalHeaderItem(1)->text(), QString("X"));
    // isVisibleTo asks whether the button would show if the panel did, so it works although the
    // panel is never shown here.
    QVERIFY(!f->find<QPushButton>("applyFreeDraw")->isVisibleTo(f->panel.get()));
    QCOMPARE(table()->item(0, 0)->flags(), Qt::ItemIsSelectable);
    makeCurrent(1);

    // With row 1 current, the new zero point goes in at index 2, and the old P3 and P4 move down
    // to indexes 3 and 4.
    f->find<QPushButton>("add")->click();
    QCOMPARE(table()->rowCount(), 5);
    QCOMPARE(row(2), (QList<double> { 0, 0, 0 }));
    QCOMPARE(row(3), (QList<double> { 2000, 2000, 0 }));
    QCOMPARE(row(4), (QList<double> { 0, 2000, 0 }));
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(label(i), QString("P%1").arg(i + 1));
        // Each field carries its row number as a property. Rows below the insertion must be
        // renumbered, or their fields would still name the old row.
        QCOMPARE(f->panel->GetPointField(i, 3)->property("Row").toInt(), i);
    }
    // The new row becomes current and is the only one selected.
    QCOMPARE(f->panel->GetCurrentPointRow(), 2);
    const QModelIndexList selected = table()->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), 2);
    // The tab inserted its row once.
    QCOMPARE(f->tab->GetFreeDrawRowCount(), 5);
}

void TestPointTable::deleteRules_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<int>("currentAfter");
    QTest::addColumn<QList<double>>("currentValues");
    // Two points are the minimum: the delete is ignored and row 1 stays current with its own
    // values.
    QTest::newRow("two rows stay") << 2 << 1 << 2 << 1 << QList<double> { 2000, 0, 0 };
    // Deleting index 3 leaves rows 0 to 2, so the current row drops to 2, the former P3.
    QTest::newRow("last of four") << 4 << 3 << 3 << 2 << QList<double> { 2000, 2000, 0 };
    // Deleting index 1 keeps 1 current, and that row now holds the former P3, which moved up.
    QTest::newRow("P2 of four") << 4 << 1 << 3 << 1 << QList<double> { 2000, 2000, 0 };
}

void TestPointTable::deleteRules()
{
    QFETCH(int, points);
    QFETCH(int, current);
    QFETCH(int, rowsAfter);
    QFETCH(int, currentAfter);
    QFETCH(QList<double>, currentValues);
    showFreeDraw(points);
    makeCurrent(current);
    f->find<QPushButton>("deleteElementGeometry")->click();
    QCOMPARE(table()->rowCount(), rowsAfter);
    QCOMPARE(f->tab->GetFreeDrawRowCount(), rowsAfter);
    QCOMPARE(f->panel->GetCurrentPointRow(), currentAfter);
    QCOMPARE(row(currentAfter), currentValues);
    QCOMPARE(table()->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table()->selectionModel()->selectedRows().first().row(), currentAfter);
    // Labels and row properties must be gapless again after the delete, in the same way as after
    // an insert.
    for (int i = 0; i < rowsAfter; ++i) {
        QCOMPARE(label(i), QString("P%1").arg(i + 1));
        QCOMPARE(f->panel->GetPointField(i, 1)->property("Row").toInt(), i);
    }
}

void TestPointTable::pointOutsideLimitsChangesNothing()
{
    auto* drawing = dynamic_cast<ZynFreeDraw*>(showFreeDraw());
    // The tab applies points to the picked free draw.
    f->project()->SetPickedObjectIds({ drawing->GetGUID() });
    // The drawing keeps metres while the tab gives millimetres, so each side is compared with its
    // own earlier state.
    const QList<double> before = drawing->GetFreeDrawPoints();
    const QList<double> tabBefore = [&] {
        double point[3] = {};
        f->tab->GetFreeDrawPoint(2, point);
        return QList<double> { point[0], point[1], point[2] };
    }();
    f->messages.messages.clear();
    f->panel->show();
    QApplication::setActiveWindow(f->panel.get());
    // Keyboard focus exists only in an active window; without this wait the focus checks below
    // would fail.
    QVERIFY(QTest::qWaitForWindowActive(f->panel.get()));
    // Typed and left with Tab: the refusal keeps the focus in the field.
    ZynDoubleSpinBox* field = f->panel->GetPointField(2, 1);
    // Selecting all makes the typed text replace the old value instead of adding to it. Tab goes
    // to whichever widget holds the focus, and leaving the field is what commits the value.
    const auto typeAndTab = [](ZynDoubleSpinBox* box, const QString& text) {
        box->setFocus();
        box->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };

    typeAndTab(field, "150000"); // 150 m, outside +-100 m
    // The message counts from 1, so row index 2 is Point 3. The list must hold one entry: giving
    // the focus back must not raise the refusal again.
    QCOMPARE(f->messages.texts(), QStringList { "Point 3 point is outside Model View Axis Limits" });
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(f->messages.messages.back().title, QString("Insert geometry error"));
    // The refused value stays in the field for correction, while the drawing and the tab keep
    // their old points.
    QCOMPARE(f->panel->GetPointField(2, 1)->value(), 150000.0);
    QCOMPARE(drawing->GetFreeDrawPoints(), before);
    double point[3] = {};
    f->tab->GetFreeDrawPoint(2, point);
    QCOMPARE((QList<double> { point[0], point[1], point[2] }), tabBefore);

    // The guard is clear again: a valid edit reaches the tab and the object.
    typeAndTab(field, "3000");
    QCOMPARE(QApplication::focusWidget(), f->panel->GetPointField(2, 2));
    f->tab->GetFreeDrawPoint(2, point);
    QCOMPARE(point[0], 3000.0);
    // Index 6 is 3 * 2 + 0, the x of the third point, and 3000 mm is 3.0 m.
    QCOMPARE(drawing->GetFreeDrawPoints().at(6), 3.0);
}

void TestPointTable::newRowsShowSixDigits()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    f->panel->SetFreeDrawPoints({ 0, 0, 0, 1, 1, 0 });
    const int row = f->panel->AddPointInFreedrawTable(1234.5678, -0.000123456789, 5);
    QCOMPARE(row, 2);
    QCOMPARE(f->panel->GetCurrentPointRow(), 2);
    // Six significant digits, not six decimals: 1234.5678 becomes 1234.57.
    QCOMPARE(f->panel->GetPointField(2, 1)->value(), 1234.57);
    QCOMPARE(f->panel->GetPointField(2, 3)->value(), 5.0);
}

void TestPointTable::visualAidModeAndDuplicates()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    QSignalSpy emitted(f->panel.get(), &ZynAdvancedProperties::updateMLVApoints);
    // Each triple is distance, elevation and width. The two points are equal on purpose; loading
    // them is accepted, and the duplicate is reported only on validation.
    f->panel->UpdateMultiLevelPoints({ 10, 5, 4, 10, 5, 4 });
    QCOMPARE(table()->horizontalHeaderItem(1)->text(), QString("Distance (m)"));
    QCOMPARE(table()->horizontalHeaderItem(2)->text(), QString::fromUtf8("Elevation (\u00B0)"));
    QCOMPARE(table()->horizontalHeaderItem(3)->text(), QString("Width (m)"));
    QCOMPARE(f->find<QLabel>("label_12")->text(), QString("Multi Level Visual Aid Properties"));
    QVERIFY(f->find<QPushButton>("applyFreeDraw")->isVisibleTo(f->panel.get()));
    QVERIFY(!f->spin("roll")->isVisibleTo(f->panel.get()));
    // An angle must not be converted with the distance unit, so this column gets a plain type.
    QCOMPARE(f->panel->GetPointField(0, 2)->unitType(), ZynDoubleSpinBox::PlainTwoDecimals);

    f->messages.messages.clear();
    f->panel->ValidateFreeDrawPoints();
    // Compared to the letter, with the two spaces in the middle and the one at the end. The later
    // point is named first.
    QCOMPARE(f->messages.texts(), QStringList { "Duplicate points exist in Point 2  and Point 1 " });
    QCOMPARE(f->messages.messages.back().title, QString("Insert geometry error"));
    QCOMPARE(emitted.size(), 0);

    // One differing value is enough: distance and width still match, but the elevation 7.25
    // against 5 makes the points distinct.
    f->panel->GetPointField(1, 2)->setValue(7.25);
    f->panel->ValidateFreeDrawPoints();
    QCOMPARE(emitted.size(), 1);
    // The points are the signal's second argument, in the same flat order in which they were
    // loaded.
    QCOMPARE(
        emitted.first().at(1).value<std::vector<double>>(), (std::vector<double> { 10, 5, 4, 10, 7.25, 4 }));

    // Back to free draw: the elevation column is a distance again.
    f->panel->SetFreeDrawPoints({ 0, 0, 0, 1, 1, 0 });
    QCOMPARE(table()->horizontalHeaderItem(2)->text(), QString("Y"));
    QCOMPARE(f->panel->GetPointField(0, 2)->unitType(), ZYN_UNIT_DISTANCE);
    QVERIFY(!f->find<QPushButton>("applyFreeDraw")->isVisibleTo(f->panel.get()));
}

// No unit is set here, so the test relies on init() leaving the distance unit at millimetres.
void TestPointTable::visualAidElevationKeepsDecimalsInMillimetres()
{
    // Millimetres: a distance box shows no decimals. One row exists from a free
    // draw, the second is new: both must take the elevation unit before the value.
    f->panel->SetFreeDrawPoints({ 0, 0, 0 });
    QSignalSpy emitted(f->panel.get(), &ZynAdvancedProperties::updateMLVApoints);
    f->panel->UpdateMultiLevelPoints({ 10, 5.25, 4, 12, -3.75, 4 });
    // Under a distance unit without decimals, 5.25 and -3.75 would lose their fractions as they
    // were set, and changing the unit afterwards could not restore them.
    QCOMPARE(f->panel->GetPointField(0, 2)->value(), 5.25);
    QCOMPARE(f->panel->GetPointField(1, 2)->value(), -3.75);
    // The distance column does convert: 10 m shows as 10000, next to an elevation left as it is.
    QCOMPARE(f->panel->GetPointField(0, 1)->value(), 10000.0);

    f->panel->ValidateFreeDrawPoints();
    QCOMPARE(emitted.size(), 1);
    const auto values = emitted.first().at(1).value<std::vector<double>>();
    // Two points of three values. The size is checked before indexes 1 and 4, the two elevations,
    // are read.
    QCOMPARE(values.size(), size_t(6));
    QCOMPARE(values[1], 5.25);
    QCOMPARE(values[4], -3.75);
}

void TestPointTable::tabRingSurvivesRebuilds()
{
    showFreeDraw();
    f->panel->show();
    QApplication::setActiveWindow(f->panel.get());
    QVERIFY(QTest::qWaitForWindowActive(f->panel.get()));
    // 4 rows + 10 inserted - 8 deleted = 6. Starting the deletes at row 0 removes the first field
    // again and again, so the start of the ring keeps changing.
    for (int i = 0; i < 10; ++i)
        f->panel->insertElementGeometry();
    makeCurrent(0);
    for (int i = 0; i < 8; ++i)
        f->panel->deleteElementGeometry();
    QCOMPARE(table()->rowCount(), 6);
    // One forwarder for each end of the ring: rebuilding must replace the old pair, not add to it.
    QCOMPARE(f->panel->findChildren<FocusForwarder*>().size(), 2);

    ZynDoubleSpinBox* first = f->panel->GetPointField(0, 1);
    ZynDoubleSpinBox* last = f->panel->GetPointField(5, 3);
    first->setFocus();
    // Shift+Tab on the first field wraps to the last and Tab there wraps back; the final Tab shows
    // that steps inside the ring still go to the next column.
    QTest::keyClick(first, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), last);
    QTest::keyClick(last, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->panel->GetPointField(0, 2));
}

// Supplies a main() that creates the QApplication and runs the class.
QTEST_MAIN(TestPointTable)
#include "tst_pointtable.moc"
