// Small widgets: the line edit's status looks, the name dialog and the grid
// widget's header cells and lines.
#include "WidgetTestSetup.h"

#include "widgets/ZynColoredButton.h"
#include "widgets/ZynGridWidget.h"
#include "widgets/ZynLineEdit.h"
#include "widgets/ZynNameWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A line from a to b drawn as one move and one line element.
bool hasSegment(const QPainterPath& path, const QPointF& a, const QPointF& b)
{
    // Looks at neighbouring elements, so the loop stops one short of the end and an empty path
    // gives false. Direction counts: a line drawn from b to a is not found, nor is a later piece
    // of a polyline, which starts at a line element.
    for (int i = 0; i + 1 < path.elementCount(); ++i) {
        const QPainterPath::Element from = path.elementAt(i);
        const QPainterPath::Element to = path.elementAt(i + 1);
        if (from.isMoveTo() && to.isLineTo() && QPointF(from) == a && QPointF(to) == b)
            return true;
    }
    return false;
}
} // namespace

// Checks three small widgets through their public state: font and palette of the line edit, result
// and text of the dialog, and the geometry that the grid widget returns from drawing(). Each test
// builds its own widgets, so the tests don't depend on each other's order.
class TestSmallWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lineEditStatus_data();
    void lineEditStatus();
    void nameWidget();
    void gridWidget();
};

void TestSmallWidgets::initTestCase()
{
    WidgetTestSetup::initialize();
}

void TestSmallWidgets::lineEditStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("weight");
    QTest::addColumn<QColor>("color");
    // 75 and 50 are QFont::Bold and QFont::Normal on Qt's weight scale of 0 to 99. The last row
    // passes 7, which must fall back to the normal look.
    QTest::newRow("warning") << int(ZynLineEdit::Warning) << 75 << QColor("#FFB300");
    QTest::newRow("error") << int(ZynLineEdit::Error) << 75 << QColor("#F44336");
    QTest::newRow("normal") << int(ZynLineEdit::Normal) << 50 << QColor("#dedede");
    QTest::newRow("unknown") << 7 << 50 << QColor("#dedede");
}

void TestSmallWidgets::lineEditStatus()
{
    QFETCH(int, status);
    QFETCH(int, weight);
    QFETCH(QColor, color);
    ZynLineEdit edit("42", nullptr);
    // From the opposite look, so that every row changes something.
    edit.setStatus(weight == 75 ? ZynLineEdit::Normal : ZynLineEdit::Error);
    edit.setStatus(static_cast<ZynLineEdit::Status>(status));
    QCOMPARE(edit.font().weight(), weight);
    // The colour has to be set in all three groups, or the status would vanish when the window is
    // inactive or the edit disabled.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        QCOMPARE(edit.palette().color(group, QPalette::Text), color);
}

void TestSmallWidgets::nameWidget()
{
    ZynNameWidget dialog("Save View");
    QCOMPARE(dialog.windowTitle(), QString("Save View"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    // The later Return key relies on this: the line edit leaves Return to the dialog, which then
    // clicks its default button.
    QVERIFY(dialog.saveButton()->isDefault());
    QCOMPARE(dialog.saveButton()->text(), QString("Save"));
    dialog.setName("View 1");
    QCOMPARE(dialog.lineEdit()->text(), QString("View 1"));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.lineEdit()->clear();
    QTest::keyClicks(dialog.lineEdit(), "Stage");
    QTest::keyClick(dialog.lineEdit(), Qt::Key_Return);
    // A dialog that was not accepted has the result Rejected, so this proves that Return went
    // through the save button's path. The name must stay readable after the dialog has closed.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.getName(), QString("Stage"));
}

void TestSmallWidgets::gridWidget()
{
    ZynGridWidget grid;
    QCOMPARE(grid.headerRows(), 1);
    grid.setHeaderRows(2);
    // Counts below 1 are ignored and not clamped: the 2 set before stays.
    grid.setHeaderRows(0);
    grid.setHeaderRows(-3);
    QCOMPARE(grid.headerRows(), 2);
    grid.setHeaderRows(1);

    // Nothing of its own without a grid layout.
    auto* box = new QVBoxLayout(&grid);
    box->addWidget(new QLabel("x"));
    grid.resize(200, 100);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QVERIFY(grid.drawing().lines.isEmpty());
    QVERIFY(grid.drawing().headerCells.isEmpty());

    ZynGridWidget table;
    auto* layout = new QGridLayout(&table);
    layout->setContentsMargins(4, 4, 4, 4);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column)
            layout->addWidget(new QLabel(QString("%1%2").arg(row).arg(column)), row, column);
    }
    table.resize(200, 120);
    table.show();
    // The layout has placed its cells once the window is exposed; cellRect() gives no useful
    // rectangles before that.
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    ZynGridWidget::Drawing drawing = table.drawing();
    QCOMPARE(drawing.headerCells, QVector<QRect>({ layout->cellRect(0, 0), layout->cellRect(0, 1) }));
    // The lines stay inside the contents frame.
    const QRectF frame(QPointF(4, 4), QPointF(table.rect().right() - 4, table.rect().bottom() - 4));
    // QRect::right() is left + width - 1, so at 200 by 120 the frame runs from (4, 4) to (195,
    // 115).
    QCOMPARE(drawing.lines.boundingRect(), frame);
    const qreal firstRight = layout->cellRect(0, 0).right();
    // The column line is expected from bottom to top and the row lines from left to right, as
    // hasSegment() tells directions apart.
    QVERIFY(hasSegment(drawing.lines, { firstRight, frame.bottom() }, { firstRight, frame.top() }));
    for (int row = 0; row < 3; ++row) {
        const qreal bottom = layout->cellRect(row, 0).bottom();
        QVERIFY(hasSegment(drawing.lines, { frame.left(), bottom }, { frame.right(), bottom }));
    }

    table.setVertical(true);
    // Fetched anew, since drawing is a copy from before the switch. The header is now the first
    // column, three cells instead of two.
    drawing = table.drawing();
    QCOMPARE(drawing.headerCells,
        QVector<QRect>({ layout->cellRect(0, 0), layout->cellRect(1, 0), layout->cellRect(2, 0) }));
}

QTEST_MAIN(TestSmallWidgets)
#include "tst_small.moc"
