// The pull-back panel's form and the cell combo-box lookup of the page grids.
#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/common/ZynPullBackWidget.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

// QtTest runs the private slots as separate test cases. Each builds its own widgets on the stack
// or under a parent, so neither case depends on what the other left behind.
class TestLSWidgets : public QObject
{
    Q_OBJECT
private slots:
    void pullBackForm();
    void cellComboBox();
};

void TestLSWidgets::pullBackForm()
{
    QWidget owner;
    // The panel belongs to the stack widget, so it is deleted even when a failing QCOMPARE returns
    // early from the test.
    auto* panel = new ZynPullBackWidget(&owner);
    QCOMPARE(panel->objectName(), QString("ZynPullBackWidget"));
    QCOMPARE(panel->headerRows(), 2);
    QVERIFY(!panel->isVertical());
    QCOMPARE(panel->size(), QSize(551, 82));
    auto* grid = qobject_cast<QGridLayout*>(panel->layout());
    QVERIFY(grid);
    QCOMPARE(grid->objectName(), QString("gridLayout"));
    QCOMPARE(grid->spacing(), 0);
    QCOMPARE(grid->contentsMargins(), QMargins(0, 10, 0, 0));
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->columnCount(), 8);

    // The item is dereferenced directly, so callers must pass occupied cells. A cell holding some
    // other widget yields the placeholder text, and the comparison then fails with a readable
    // message.
    auto text = [&](int row, int column) {
        auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(row, column)->widget());
        return label ? label->text() : QString("<not a label>");
    };
    QCOMPARE(text(0, 0), QString("Rig Point Spacing"));
    QCOMPARE(text(0, 3), QString("Pull-Back Load Status"));
    QCOMPARE(text(0, 6), QString("Rigging Loads"));
    QCOMPARE(text(1, 4), QString("Vertical"));
    QCOMPARE(text(1, 7), QString("Rear"));
    // Columns 3 to 5 are left out because they hold the status buttons, checked further down.
    for (int column : { 0, 1, 2, 6, 7 })
        QCOMPARE(text(2, column), QString("N/A"));
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QCOMPARE(label->minimumHeight(), 20);
    }
    QCOMPARE(panel->findChild<QLabel*>("label_3")->minimumWidth(), 150);
    QCOMPARE(grid->itemAtPosition(2, 1)->widget()->objectName(), QString("rigPointSpacingRear"));
    QCOMPARE(grid->itemAtPosition(2, 7)->widget()->objectName(), QString("label_13"));
    for (int column : { 3, 4, 5 }) {
        auto* button = qobject_cast<QPushButton*>(grid->itemAtPosition(2, column)->widget());
        QVERIFY(button);
        QCOMPARE(button->minimumSize(), QSize(10, 10));
        QCOMPARE(button->maximumSize(), QSize(10, 10));
        QVERIFY(button->text().isEmpty());
        QCOMPARE(grid->itemAtPosition(2, column)->alignment(), Qt::AlignHCenter);
    }

    // Two shaded header rows of eight cells; the value row stays unshaded.
    owner.resize(551, 82);
    // The layout gives the cells their final rectangles when the window is shown, so the geometry
    // is read only after exposure.
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const QVector<QRect> shaded = panel->drawing().headerCells;
    // Two header rows times eight columns make 16 rectangles.
    QCOMPARE(shaded.size(), 16);
    const QRect values = grid->itemAtPosition(2, 0)->geometry();
    // QRect::bottom() is top + height - 1, so the strict comparison also holds for touching rows:
    // a cell from 10 with height 20 ends at 29, above a value row starting at 30.
    for (const QRect& cell : shaded)
        QVERIFY(cell.bottom() < values.top());
    // A count of zero is ignored and the earlier two rows stay.
    panel->setHeaderRows(0);
    QCOMPARE(panel->headerRows(), 2);
}

void TestLSWidgets::cellComboBox()
{
    QTableWidget table(2, 3);
    auto* direct = new QComboBox;
    // setCellWidget hands the widget to the table, which deletes it; none of the cell widgets
    // needs a delete here.
    table.setCellWidget(0, 0, direct);
    auto* frame = new QFrame;
    // The combo sits two levels below the cell widget (frame, inner, combo), so a lookup limited
    // to direct children would miss it.
    auto* inner = new QWidget(frame);
    auto* framed = new QComboBox(inner);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(inner);
    table.setCellWidget(0, 1, frame);
    table.setCellWidget(1, 0, new QLabel("no combo"));

    QCOMPARE(GetCellComboBox(&table, 0, 0), direct);
    QCOMPARE(GetCellComboBox(&table, 0, 1), framed);
    // The null results cover a widget without a combo, a cell without a widget, a row beyond the
    // table's two, and no table at all.
    QCOMPARE(GetCellComboBox(&table, 1, 0), nullptr);
    QCOMPARE(GetCellComboBox(&table, 1, 1), nullptr);
    QCOMPARE(GetCellComboBox(&table, 5, 0), nullptr);
    QCOMPARE(GetCellComboBox(nullptr, 0, 0), nullptr);
}

QTEST_MAIN(TestLSWidgets)
#include "tst_widgets.moc"
