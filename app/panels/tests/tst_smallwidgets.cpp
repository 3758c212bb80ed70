// The small shared widgets: window dragging and hiding on close, the table
// spin-box look-up, the calendar pop-up, the menu that stays open, the tile
// button's layout and the click-to-position slider.
#include "panels/ZynCalendar.h"
#include "panels/ZynCustomMenu.h"
#include "panels/ZynCustomPushButton.h"
#include "panels/ZynCustomSlider.h"
#include "panels/ZynTableSpinBox.h"
#include "panels/ZynWindowBehaviour.h"

#include "widgets/ZynDoubleSpinBox.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The form's scale-slider style sheet: a 16-pixel handle.
const char* const kSliderSheet
    = "QSlider::groove:horizontal { border: none; height: 2px; background: #222222; margin: 2px 0; }\n"
      "QSlider::handle:horizontal { background: transparent; image: url(:/Images/slider.png); width: 16px; "
      "height: 45px; margin: -8px 0; }";

// Passes its mouse and close events to the shared helpers without calling QWidget's own handlers,
// so a test sees the effect of the helpers alone. The dragger is public so that its state can be
// read between events.
class DraggedWindow : public QWidget
{
public:
    ZynWindowDragger dragger;

protected:
    void mousePressEvent(QMouseEvent* event) override { dragger.MousePress(event); }
    void mouseMoveEvent(QMouseEvent* event) override { dragger.MouseMove(this, event); }
    void mouseReleaseEvent(QMouseEvent* event) override { dragger.MouseRelease(event); }
    void closeEvent(QCloseEvent* event) override { ZynHideOnClose(this, event); }
};

// Delivers a mouse event synchronously, so its effect can be checked on the next line. The global
// position is mapped from where the widget stands at that moment: once the window has moved, the
// same local point means another place on the screen.
void SendMouse(
    QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// Every slot creates its own widgets, and the _data slots supply the rows for the slot of the same
// name. Tests that depend on window position or menu and slider geometry wait until the window is
// exposed before they send events.
class TestSmallWidgets : public QObject
{
    Q_OBJECT
private slots:
    void windowDragging();
    void hideOnClose();
    void tableSpinBox();
    void calendarEmitsAndCloses();
    void menuRightButtonIgnored();
    void menuNoCloseToggles();
    void menuDisabledNoCloseEntry();
    void menuActionWithSubmenuCloses();
    void tileLayout_data();
    void tileLayout();
    void tileConstruction();
    void sliderJumps_data();
    void sliderJumps();
    void sliderVerticalAndInverted();
};

// A left drag keeps the grabbed point under the cursor; the right button
// neither starts a drag nor ends a left one.
void TestSmallWidgets::windowDragging()
{
    DraggedWindow window;
    window.resize(200, 100);
    window.move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Read after exposure, since the window system may place the window elsewhere than asked;
    // later positions are compared relative to this one.
    const QPoint start = window.pos();

    SendMouse(&window, QEvent::MouseButtonPress, { 10, 10 }, Qt::RightButton, Qt::RightButton);
    SendMouse(&window, QEvent::MouseMove, { 40, 30 }, Qt::NoButton, Qt::RightButton);
    QCOMPARE(window.pos(), start);

    SendMouse(&window, QEvent::MouseButtonPress, { 10, 10 }, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(window.dragger.IsDragging());
    // The window was grabbed at (10, 10), so a cursor at (40, 30) moves it by (30, 20).
    SendMouse(&window, QEvent::MouseMove, { 40, 30 }, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window.pos(), start + QPoint(30, 20));
    SendMouse(&window, QEvent::MouseButtonRelease, { 40, 30 }, Qt::RightButton, Qt::LeftButton);
    QVERIFY(window.dragger.IsDragging());
    // Local coordinates now count from the moved window: (15, 15) lies (5, 5) beyond the grabbed
    // point, which adds up to (35, 25) from the start.
    SendMouse(&window, QEvent::MouseMove, { 15, 15 }, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window.pos(), start + QPoint(35, 25));
    SendMouse(&window, QEvent::MouseButtonRelease, { 15, 15 }, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!window.dragger.IsDragging());
    // Ending the drag also resets the press position to the origin, and the move that follows must
    // leave the window where it is.
    QCOMPARE(window.dragger.PressPosition(), QPoint(0, 0));
    SendMouse(&window, QEvent::MouseMove, { 60, 60 }, Qt::NoButton, Qt::NoButton);
    QCOMPARE(window.pos(), start + QPoint(35, 25));
}

void TestSmallWidgets::hideOnClose()
{
    DraggedWindow window;
    auto* label = new QLabel(QStringLiteral("kept"), &window);
    window.show();
    // close() returns false because the close event is not accepted; the window is hidden instead
    // and its children stay alive, as the label shows.
    QVERIFY(!window.close());
    QVERIFY(window.isHidden());
    window.show();
    QCOMPARE(label->text(), QStringLiteral("kept"));
}

// The cell widget itself, a field two levels down, or none.
void TestSmallWidgets::tableSpinBox()
{
    QTableWidget table(1, 3);
    // A cell without a widget and a cell outside the table both give a null pointer, so callers
    // have to check the result.
    QCOMPARE(GetTableSpinBox(&table, 0, 0), nullptr);
    QCOMPARE(GetTableSpinBox(&table, 5, 5), nullptr);

    auto* direct = new ZynDoubleSpinBox();
    // setCellWidget hands the widget over to the table, which is why nothing here is deleted by
    // hand.
    table.setCellWidget(0, 0, direct);
    QCOMPARE(GetTableSpinBox(&table, 0, 0), direct);

    auto* outer = new QWidget();
    auto* inner = new QWidget(outer);
    // The field is a grandchild of the cell widget, so a search through direct children alone
    // would miss it.
    auto* nested = new ZynDoubleSpinBox(inner);
    new QVBoxLayout(outer);
    outer->layout()->addWidget(inner);
    table.setCellWidget(0, 1, outer);
    QCOMPARE(GetTableSpinBox(&table, 0, 1), nested);

    table.setCellWidget(0, 2, new QLabel(QStringLiteral("none")));
    QCOMPARE(GetTableSpinBox(&table, 0, 2), nullptr);
}

void TestSmallWidgets::calendarEmitsAndCloses()
{
    ZynCalendar calendar;
    QCOMPARE(calendar.size(), QSize(296, 183));
    // Equal minimum and maximum sizes keep the pop-up from being resized.
    QCOMPARE(calendar.minimumSize(), calendar.maximumSize());
    QVERIFY(calendar.windowFlags() & Qt::Popup);
    calendar.show();
    QSignalSpy changed(&calendar, &ZynCalendar::dateChanged);
    // Found by object name, so renaming the inner calendar breaks this look-up.
    auto* picker = calendar.findChild<QCalendarWidget*>(QStringLiteral("calendarWidget"));
    QVERIFY(picker);
    const QDate date(2026, 5, 14);
    // Emitting the signal directly avoids depending on where a day is drawn; the calendar must
    // pass the date on once and then hide itself.
    emit picker->clicked(date);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toDate(), date);
    QVERIFY(!calendar.isVisible());
}

namespace {
// A menu that is already open, with one ordinary entry and one checkable entry marked by the
// dynamic property "NoClose". The actions belong to the menu. Tests wait for exposure before they
// call click.
struct OpenMenu
{
    ZynCustomMenu menu;
    QAction* normal = nullptr;
    QAction* noClose = nullptr;

    OpenMenu()
    {
        normal = menu.addAction(QStringLiteral("Normal"));
        noClose = menu.addAction(QStringLiteral("Flip"));
        noClose->setCheckable(true);
        noClose->setProperty("NoClose", true);
        menu.popup(QPoint(50, 50));
    }
    QPoint centre(QAction* action) const { return menu.actionGeometry(action).center(); }
    // Plays a full click on the centre of an entry: move, press, release. The entry is also made
    // active explicitly, so the press does not depend on the real cursor. The release reports no
    // button as held, as a real one would.
    void click(QAction* action, Qt::MouseButton button = Qt::LeftButton)
    {
        SendMouse(&menu, QEvent::MouseMove, centre(action), Qt::NoButton, Qt::NoButton);
        menu.setActiveAction(action);
        SendMouse(&menu, QEvent::MouseButtonPress, centre(action), button, button);
        SendMouse(&menu, QEvent::MouseButtonRelease, centre(action), button, Qt::NoButton);
    }
};
} // namespace

void TestSmallWidgets::menuRightButtonIgnored()
{
    OpenMenu open;
    QVERIFY(QTest::qWaitForWindowExposed(&open.menu));
    QSignalSpy triggered(open.normal, &QAction::triggered);
    open.click(open.normal, Qt::RightButton);
    QCOMPARE(triggered.count(), 0);
    QVERIFY(open.menu.isVisible());
    // The same entry is then clicked with the left button, which shows that the right click did
    // reach it and was ignored on account of its button.
    open.click(open.normal);
    QCOMPARE(triggered.count(), 1);
    QVERIFY(!open.menu.isVisible());
}

void TestSmallWidgets::menuNoCloseToggles()
{
    OpenMenu open;
    QVERIFY(QTest::qWaitForWindowExposed(&open.menu));
    QSignalSpy triggered(open.noClose, &QAction::triggered);
    open.click(open.noClose);
    QVERIFY(open.noClose->isChecked());
    QVERIFY(open.menu.isVisible());
    // The second click needs no new popup, because the menu has stayed open. Each click toggles
    // the entry and triggers it once, hence two in total.
    open.click(open.noClose);
    QVERIFY(!open.noClose->isChecked());
    // The entry must come out of the clicks still enabled, or it could not be toggled again.
    QVERIFY(open.noClose->isEnabled());
    QVERIFY(open.menu.isVisible());
    QCOMPARE(triggered.count(), 2);
}

// Disabled or not checkable: the standard handling (a normal entry closes the menu).
void TestSmallWidgets::menuDisabledNoCloseEntry()
{
    {
        // Each case has its own scope, so the first menu is destroyed before the next one opens.
        OpenMenu open;
        QVERIFY(QTest::qWaitForWindowExposed(&open.menu));
        open.noClose->setEnabled(false);
        QSignalSpy triggered(open.noClose, &QAction::triggered);
        open.click(open.noClose);
        QCOMPARE(triggered.count(), 0);
        QVERIFY(!open.noClose->isChecked());
    }
    {
        OpenMenu open;
        QVERIFY(QTest::qWaitForWindowExposed(&open.menu));
        // The "NoClose" property is still set, but without a check state to flip the entry acts
        // like an ordinary one: it triggers and the menu closes.
        open.noClose->setCheckable(false);
        QSignalSpy triggered(open.noClose, &QAction::triggered);
        open.click(open.noClose);
        QCOMPARE(triggered.count(), 1);
        QVERIFY(!open.menu.isVisible());
    }
}

void TestSmallWidgets::menuActionWithSubmenuCloses()
{
    OpenMenu open;
    QMenu* sub = open.menu.addMenu(QStringLiteral("Snapping"));
    sub->addAction(QStringLiteral("Geometry"));
    QAction* entry = sub->menuAction();
    // An entry that leads to a submenu normally just opens it; with this property a click must
    // trigger the entry itself and close the menu.
    entry->setProperty("MenuAction", true);
    // The constructor has already opened the menu, so it is hidden and opened again to be shown
    // with the new entry in place.
    open.menu.hide();
    open.menu.popup(QPoint(50, 50));
    QVERIFY(QTest::qWaitForWindowExposed(&open.menu));
    QSignalSpy triggered(entry, &QAction::triggered);
    open.click(entry);
    QCOMPARE(triggered.count(), 1);
    QVERIFY(!open.menu.isVisible());
}

void TestSmallWidgets::tileLayout_data()
{
    QTest::addColumn<int>("placement");
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QRect>("textArea");
    QTest::addColumn<bool>("hasImage");
    QTest::addColumn<QPoint>("imageAt");
    // The tile is 200 x 100. The text gets the upper half across the full width, and the image is
    // centred below it: x = (200 - 20) / 2 = 90, y = 50.
    QTest::newRow("image below") << 2 << QSize(20, 10) << QRect(0, 0, 200, 50) << true << QPoint(90, 50);
    // The text starts after the 20-pixel margin plus the image width, 20 + 20 = 40, and narrows
    // from 160 to 140. The image is centred in height: (100 - 10) / 2 = 45.
    QTest::newRow("image left") << 4 << QSize(20, 10) << QRect(40, 20, 140, 60) << true << QPoint(10, 45);
    QTest::newRow("no image") << 6 << QSize(20, 10) << QRect(20, 20, 160, 60) << false << QPoint();
    // The placement alone decides hasImage. An empty image takes no width from the text, and its y
    // is 100 / 2 = 50.
    QTest::newRow("image left, none loaded")
        << 4 << QSize() << QRect(20, 20, 160, 60) << true << QPoint(10, 50);
}

void TestSmallWidgets::tileLayout()
{
    QFETCH(int, placement);
    QFETCH(QSize, image);
    // Height comes first: (100, 200) makes a tile 200 wide and 100 high.
    ZynCustomPushButton button(100, 200);
    // A default QSize is invalid, with -1 for each side, so it is replaced by 0 x 0 before it
    // enters the arithmetic.
    const auto layout = ZynCustomPushButton::ComputeLayout(
        button.size(), button.contentsMargins(), placement, image.isValid() ? image : QSize(0, 0));
    QTEST(layout.textArea, "textArea");
    QTEST(layout.hasImage, "hasImage");
    if (layout.hasImage)
        QTEST(layout.imageTopLeft, "imageAt");
}

void TestSmallWidgets::tileConstruction()
{
    ZynCustomPushButton button(100, 200);
    QCOMPARE(button.parent(), nullptr);
    QCOMPARE(button.size(), QSize(200, 100));
    QCOMPARE(button.minimumSize(), button.maximumSize());
    QCOMPARE(button.contentsMargins(), QMargins(20, 20, 20, 20));
    QCOMPARE(button.font().family(), QStringLiteral("Arial"));
    QCOMPARE(button.imagePlacement, 6);
    QVERIFY(!button.isVirtual);
    // Markup stays text: painting a line with tags neither crashes nor interprets it.
    button.textLines.append({ QStringLiteral("<b>Device</b>"), 14, QStringLiteral("#DFDFDF"), 0 });
    button.textLines.append(
        { QStringLiteral("centred"), 12, QStringLiteral("#FFFFFF"), int(Qt::AlignCenter) });
    button.isVirtual = true;
    QImage canvas(button.size(), QImage::Format_ARGB32);
    // Rendering into an image runs the paint code without showing the button, here with both text
    // lines and the virtual state set.
    button.render(&canvas);
}

void TestSmallWidgets::sliderJumps_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expected");
    QTest::newRow("far left") << 0 << -90;
    // The values fit a handle travel of 160 - 16 = 144 pixels, measured from half a handle in:
    // (151 - 8) / 144 * 180 - 90 = 88.75, rounded to 89.
    QTest::newRow("far right, clamped to 151") << 159 << 89;
    QTest::newRow("on the handle") << 80 << 0;
}

// Horizontal, -90..90, 160 pixels wide, at 0, with the form's style sheet.
void TestSmallWidgets::sliderJumps()
{
    QFETCH(int, x);
    ZynCustomSlider slider;
    // The style sheet fixes the handle width, so the expected values do not vary with the
    // platform's style.
    slider.setStyleSheet(QString::fromLatin1(kSliderSheet));
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(-90, 90);
    slider.setValue(0);
    slider.setFixedSize(160, 45);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    // The value is checked before the release, because the jump has to happen on the press.
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(x, 22));
    QTEST(slider.value(), "expected");
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(x, 22));

    // Starts away from zero so that the reset by double click is visible; it must give 0 wherever
    // the click lands.
    slider.setValue(40);
    QTest::mouseDClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(x, 22));
    QCOMPARE(slider.value(), 0);
}

// The top edge gives the maximum; an inverted slider lands on the mirrored value.
void TestSmallWidgets::sliderVerticalAndInverted()
{
    ZynCustomSlider slider;
    slider.setOrientation(Qt::Vertical);
    slider.setRange(-90, 90);
    slider.setValue(-90);
    slider.setFixedSize(20, 200);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(10, 0));
    QCOMPARE(slider.value(), 90);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(10, 0));
    // 200 - 150 = 50 of 200: -90 + 180 * 50 / 200 = -45.
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(10, 150));
    QCOMPARE(slider.value(), -45);
    QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(10, 150));

    slider.setInvertedAppearance(true);
    // Back to 0 first, so that the result comes from this press. Inverted, the distance counts
    // from the top: -90 + 180 * 150 / 200 = 45.
    slider.setValue(0);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(10, 150));
    QCOMPARE(slider.value(), 45);
}

QTEST_MAIN(TestSmallWidgets)
#include "tst_smallwidgets.moc"
