// Tables, header views and tab bars: right clicks on cells, the hovered
// cell, Tab through cell editors, the "Row" header, where its buttons stand,
// and the tab-bar width.
#include "WidgetTestSetup.h"

#include "widgets/ZynCustomTabWidget.h"
#include "widgets/ZynHeaderView.h"
#include "widgets/ZynTableView.h"

#include <QFile>
#include <QHoverEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QtTest>

namespace {
// Press and release take separate cells, so that a drag from one cell to another can be played
// too. visualRect() is in viewport coordinates, which is why the events go to the viewport.
void rightClick(QAbstractItemView& view, const QModelIndex& pressAt, const QModelIndex& releaseAt)
{
    QTest::mousePress(view.viewport(), Qt::RightButton, Qt::NoModifier, view.visualRect(pressAt).center());
    QTest::mouseRelease(
        view.viewport(), Qt::RightButton, Qt::NoModifier, view.visualRect(releaseAt).center());
}

// Gives each cell a text, shows the view and makes the first cell current, which is the state that
// checkRightClick() compares with later. The model must already be set on the view.
void fill(QAbstractItemView& view, QAbstractItemModel& model)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            model.setData(model.index(row, column), QString("%1,%2").arg(row).arg(column));
    }
    view.resize(400, 300);
    view.show();
    view.setCurrentIndex(model.index(0, 0));
}

// Both tables behave alike; the view is built by the caller.
template <class View> void checkRightClick(View& view)
{
    QAbstractItemModel& model = *view.model();
    fill(view, model);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Taken before the first click, to show that right clicks change neither the selection nor the
    // current cell.
    const QModelIndexList selected = view.selectionModel()->selectedIndexes();
    QSignalSpy clicked(&view, &View::rightClicked);

    rightClick(view, model.index(1, 1), model.index(1, 1));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).template value<QModelIndex>(), model.index(1, 1));
    QCOMPARE(view.selectionModel()->selectedIndexes(), selected);
    QCOMPARE(view.currentIndex(), model.index(0, 0));

    // Released over another cell, the press is no click: the count stays at 1.
    rightClick(view, model.index(1, 1), model.index(2, 0));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(view.selectionModel()->selectedIndexes(), selected);

    // Below the last row: the table's own handling, no signal.
    const QPoint empty(5, view.viewport()->height() - 3);
    // Makes sure that the point really lies below the three rows. Over a cell, the check that
    // follows would test something else.
    QVERIFY(!view.indexAt(empty).isValid());
    QTest::mousePress(view.viewport(), Qt::RightButton, Qt::NoModifier, empty);
    QTest::mouseRelease(view.viewport(), Qt::RightButton, Qt::NoModifier, empty);
    QCOMPARE(clicked.count(), 1);
}
} // namespace

// Plays mouse, hover and key events on shown tables and checks signals, focus and scroll position;
// the header and tab bar are also checked through their sizes and properties. The right-click
// tests share checkRightClick(), which needs a view with a model of at least three rows and two
// columns. Tests with focus or geometry first wait until the window is active or exposed, as both
// are unsettled before that.
class TestTables : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rightClickOnTableView();
    void rightClickOnTableWidget();
    void hoveredCell();
    void tabThroughCellWidgets();
    void headerView();
    void headerRowButtonsOverLastColumn();
    void tabBarWidth();
};

void TestTables::initTestCase()
{
    WidgetTestSetup::initialize();
}

void TestTables::rightClickOnTableView()
{
    // Declared before the view, so it is destroyed after it: setModel() does not take ownership.
    QStandardItemModel model(3, 3);
    ZynTableView view;
    view.setModel(&model);
    checkRightClick(view);
}

void TestTables::rightClickOnTableWidget()
{
    ZynTableWidget table(3, 3, nullptr);
    checkRightClick(table);
}

void TestTables::hoveredCell()
{
    ZynTableWidget table(3, 3, nullptr);
    fill(table, *table.model());
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QSignalSpy hovered(&table, &ZynTableWidget::hoveredChanged);

    const QModelIndex cell = table.model()->index(2, 1);
    const QPoint at = table.visualRect(cell).center();
    // A plain mouse move and the hover events below must feed the same hovered cell, or the
    // one-pixel move inside it would signal again.
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(table.viewport(), &move);
    QCOMPARE(table.hoveredIndex(), cell);
    QCOMPARE(hovered.count(), 1);
    // The same cell again: no new signal.
    QHoverEvent hoverMove(QEvent::HoverMove, at + QPoint(1, 0), at);
    QApplication::sendEvent(table.viewport(), &hoverMove);
    QCOMPARE(hovered.count(), 1);

    QHoverEvent leave(QEvent::HoverLeave, QPoint(-1, -1), at);
    QApplication::sendEvent(table.viewport(), &leave);
    QCOMPARE(hovered.count(), 2);
    QVERIFY(!hovered.last().at(0).value<QModelIndex>().isValid());
    QVERIFY(!table.hoveredIndex().isValid());
    // With no cell hovered any more, a second leave has nothing to report.
    QApplication::sendEvent(table.viewport(), &leave);
    QCOMPARE(hovered.count(), 2);
}

void TestTables::tabThroughCellWidgets()
{
    ZynTableWidget table(20, 2, nullptr);
    table.setScrollWithTab(true);
    for (int row = 0; row < table.rowCount(); ++row)
        table.setCellWidget(row, 1, new QSpinBox);
    table.resize(300, 160);
    table.show();
    QApplication::setActiveWindow(&table);
    QVERIFY(QTest::qWaitForWindowActive(&table));

    auto rowVisible = [&](int row) {
        // A row counts as visible when its whole cell lies in the viewport, so a row cut off at
        // the bottom edge does not.
        const QRect cell = table.visualRect(table.model()->index(row, 1));
        return table.viewport()->rect().contains(cell);
    };
    int last = 0;
    // Ends with last as the lowest row that is fully shown. The loop also stops after the last
    // row, because an invalid index has an empty rectangle, which contains() rejects; the next
    // check rules that case out.
    while (rowVisible(last + 1))
        ++last;
    QVERIFY(last + 1 < table.rowCount());
    QVERIFY(!rowVisible(last + 1));

    table.cellWidget(last, 1)->setFocus(Qt::OtherFocusReason);
    QVERIFY(table.cellWidget(last, 1)->hasFocus());
    // Sent to whatever has the focus, as a real key would be. The next editor is outside the view,
    // so the table must scroll as well as move the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(table.cellWidget(last + 1, 1)->hasFocus());
    QVERIFY(rowVisible(last + 1));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(table.cellWidget(last, 1)->hasFocus());
    QVERIFY(rowVisible(last));

    // A disabled editor is passed over, not a place where Tab gets stuck.
    table.cellWidget(last + 1, 1)->setEnabled(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(table.cellWidget(last + 2, 1)->hasFocus());
    QVERIFY(rowVisible(last + 2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(table.cellWidget(last, 1)->hasFocus());
}

void TestTables::headerView()
{
    ZynHeaderView header;
    QCOMPARE(header.orientation(), Qt::Horizontal);
    auto* label = header.findChild<QLabel*>();
    QVERIFY(label);
    QCOMPARE(label->text(), QString("Row"));
    QCOMPARE(header.addButton()->size(), QSize(20, 20));
    QCOMPARE(header.removeButton()->size(), QSize(20, 20));
    // A missing image would raise no error in the button, just leave it without an icon, so the
    // resource is checked by itself.
    QVERIFY(QFile::exists(":/Images/add.png"));
    QVERIFY(QFile::exists(":/Images/remove.png"));

    QSignalSpy added(&header, &ZynHeaderView::addPressed);
    QSignalSpy removed(&header, &ZynHeaderView::removePressed);
    header.addButton()->click();
    QCOMPARE(added.count(), 1);
    QCOMPARE(removed.count(), 0);
    header.removeButton()->click();
    QCOMPARE(removed.count(), 1);
}

// On a table wider than its view the "Row" label and buttons stay over the
// untitled last column as the table scrolls; on a narrower one they end with it.
void TestTables::headerRowButtonsOverLastColumn()
{
    QStandardItemModel model(2, 4);
    model.setHorizontalHeaderLabels({ "Alpha", "Beta", "Gamma", "" });
    ZynTableView view;
    auto* header = new ZynHeaderView;
    view.setHorizontalHeader(header);
    header->setFixedHeight(30);
    view.setModel(&model);
    fill(view, model);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Unites the label and both buttons into one rectangle in header coordinates. The empty start
    // rectangle adds nothing to the union.
    const auto controls = [header] {
        QRect shown;
        for (QWidget* control : { static_cast<QWidget*>(header->findChild<QLabel*>()),
                 static_cast<QWidget*>(header->addButton()), static_cast<QWidget*>(header->removeButton()) })
            shown |= QRect(control->mapTo(header, QPoint(0, 0)), control->size());
        return shown;
    };
    // sectionViewportPosition() includes the scroll offset, so the result can be compared with
    // controls() at any scroll position.
    const auto section = [header](int column) {
        return QRect(
            header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
    };
    // Pending events are handled first, so that a delayed layout is done before measuring. A
    // failing check leaves this lambda but not the test; the text in where tells which step
    // failed.
    const auto verifyOverLastColumn = [&](const char* where) {
        QCoreApplication::processEvents();
        const QRect shown = controls();
        QVERIFY2(section(3).contains(shown), where);
        for (int column = 0; column < 3; ++column)
            QVERIFY2(!section(column).intersects(shown), where);
    };

    // Three columns of 150 put the last one at x = 450, beyond a view 400 wide. The controls must
    // then be out of sight with their column, not held at the view's edge.
    for (int column = 0; column < 3; ++column)
        view.setColumnWidth(column, 150);
    view.setColumnWidth(3, header->rowControlsWidth());
    QVERIFY(header->length() > view.viewport()->width());
    verifyOverLastColumn("columns wider than the view, first column shown");
    QTest::mouseClick(
        view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(model.index(0, 0)).center());
    QTest::keyClick(view.viewport(), Qt::Key_End);
    QCOMPARE(view.currentIndex(), model.index(0, 3));
    QVERIFY(view.horizontalScrollBar()->value() > 0);
    verifyOverLastColumn("scrolled to the last column");
    QVERIFY(header->viewport()->rect().contains(controls()));
    QTest::keyClick(view.viewport(), Qt::Key_Home);
    QCOMPARE(view.horizontalScrollBar()->value(), 0);
    verifyOverLastColumn("scrolled back");

    // The last column now starts at 3 * 40 = 120 with free space to its right, and the controls
    // must not drift into that space.
    for (int column = 0; column < 3; ++column)
        view.setColumnWidth(column, 40);
    QVERIFY(header->length() < view.viewport()->width());
    verifyOverLastColumn("columns narrower than the view");
    QVERIFY(header->viewport()->rect().contains(controls()));
}

void TestTables::tabBarWidth()
{
    ZynCustomTabWidget tabs;
    for (const char* text : { "A", "B", "C", "D" })
        tabs.addTab(new QWidget, text);
    tabs.resize(640, 200);
    ZynCustomTabBar* bar = tabs.customTabBar();
    QCOMPARE(tabs.tabBar(), bar);
    QVERIFY(bar->expanding());
    // Without a fixed width the bar asks for its parent's width at least.
    QVERIFY(bar->sizeHint().width() >= 640);

    tabs.setTabVisible(1, false);
    tabs.setFixedTabWidth(100);
    // The hidden tab must not count: three visible tabs of 100 give a width of 300, not 400.
    QCOMPARE(bar->visibleCount(), 3);
    QCOMPARE(bar->sizeHint().width(), 300);

    // The style reads the flag from the bar.
    QVERIFY(!bar->property("highlightCurrentTab").toBool());
    // Set on the tab widget but read from the bar, so the setter has to pass the flag on.
    tabs.setHighlightCurrentTab(true);
    QVERIFY(tabs.highlightCurrentTab());
    QVERIFY(bar->property("highlightCurrentTab").toBool());
}

QTEST_MAIN(TestTables)
#include "tst_tables.moc"
