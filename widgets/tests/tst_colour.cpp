// Colour button and palette: choosing, history, signals, layout, placement
// and the "More..." chooser.
#include "WidgetTestSetup.h"

#include "widgets/ZynColourWidget.h"

#include <QScreen>
#include <QtTest>

namespace {
// Opens the palette as a user does and returns it, or null if none is visible after the click. The
// palette is found by its object name among the button's children, so callers check the result
// before using it.
ZynColorPallete* openPalette(ZynColourWidget& button)
{
    QTest::mouseClick(&button, Qt::LeftButton);
    auto* palette = button.findChild<ZynColorPallete*>("popup");
    return palette && palette->isVisible() ? palette : nullptr;
}

// Clicks the middle of an area given in palette coordinates. For swatch 0 at (8, 23) with a size
// of 16 by 16 that is the point (16, 31).
void clickAt(ZynColorPallete* palette, const QRectF& rect)
{
    QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, rect.center().toPoint());
}
} // namespace

class TestColour : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void choosingColours();
    void paletteLayout();
    void moreUsesTheChooser();
    void placement();
};

void TestColour::initTestCase()
{
    WidgetTestSetup::initialize();
}

void TestColour::choosingColours()
{
    ZynColourWidget button;
    button.show();
    QCOMPARE(button.size(), QSize(40, 18));
    QCOMPARE(button.color(), QColor(Qt::black));
    QVERIFY(!button.previousColor().isValid());
    QSignalSpy selected(&button, &ZynColourWidget::colorSelected);
    QSignalSpy clicked(&button, &QPushButton::clicked);

    // Setting a colour from code moves the old one into the history but does not count as a
    // choice, so no signal is expected.
    button.setColor(Qt::red);
    QCOMPARE(selected.count(), 0);
    QCOMPARE(button.previousColor(), QColor(Qt::black));

    ZynColorPallete* palette = openPalette(button);
    QVERIFY(palette);
    // The click that opens the palette is not passed on as clicked().
    QCOMPARE(clicked.count(), 0);
    // The swatches follow the order of Qt's own list of colour names, so the expected values are
    // read from there.
    const QColor first(QColor::colorNames().at(0));
    clickAt(palette, ZynColorPallete::swatchRect(0));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().value<QColor>(), first);
    QCOMPARE(button.color(), first);
    QCOMPARE(button.previousColor(), QColor(Qt::red));
    QVERIFY(!palette->isVisible());

    palette = openPalette(button);
    QVERIFY(palette);
    // Index 44 is the last of the 45 swatches.
    const QColor last(QColor::colorNames().at(44));
    clickAt(palette, ZynColorPallete::swatchRect(44));
    QCOMPARE(button.color(), last);
    QCOMPARE(button.previousColor(), first);
    QCOMPARE(selected.count(), 2);

    // A press outside closes the palette without a choice.
    palette = openPalette(button);
    // Sent to the palette with a position outside its rectangle, which is how an open popup
    // receives presses made elsewhere.
    QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, QPoint(-10, -10));
    QVERIFY(!palette->isVisible());
    QCOMPARE(selected.count(), 2);
}

void TestColour::paletteLayout()
{
    ZynColorPallete palette;
    QCOMPARE(palette.size(), QSize(152, 195));
    QCOMPARE(palette.standardColors().size(), 45);
    QCOMPARE(palette.standardColors().at(7), QColor(QColor::colorNames().at(7)));
    // Seven swatches to a row, 20 pixels apart, starting at (8, 23). Index 6 ends the first row at
    // x = 8 + 6 * 20 = 128; index 44 is row 6, column 2, so x = 48 and y = 23 + 6 * 20 = 143.
    QCOMPARE(ZynColorPallete::swatchRect(0), QRectF(8, 23, 16, 16));
    QCOMPARE(ZynColorPallete::swatchRect(6), QRectF(128, 23, 16, 16));
    QCOMPARE(ZynColorPallete::swatchRect(44), QRectF(48, 143, 16, 16));
    QCOMPARE(palette.moreButtonRect(), QRectF(4, 168, 144, 20));
}

void TestColour::moreUsesTheChooser()
{
    ZynColourWidget button;
    button.show();
    QSignalSpy selected(&button, &ZynColourWidget::colorSelected);
    ZynColorPallete* palette = openPalette(button);
    QVERIFY(palette);
    int asked = 0;
    // Stands in for the colour dialog, which would block the test. An invalid colour means the
    // user cancelled: nothing is selected and the palette stays open for another try.
    palette->setColorChooser([&asked](QWidget*, const QColor&) {
        ++asked;
        return QColor();
    });
    clickAt(palette, palette->moreButtonRect());
    QCOMPARE(asked, 1);
    QCOMPARE(selected.count(), 0);
    QVERIFY(palette->isVisible());

    // A valid colour counts as a choice, just like a swatch: it is signalled once and closes the
    // palette.
    palette->setColorChooser([](QWidget*, const QColor&) { return QColor(12, 34, 56); });
    clickAt(palette, palette->moreButtonRect());
    QCOMPARE(selected.count(), 1);
    QCOMPARE(button.color(), QColor(12, 34, 56));
    QVERIFY(!palette->isVisible());
}

void TestColour::placement()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Near the bottom of the screen the palette opens above the button.
    ZynColourWidget button;
    // Leaves about 40 pixels below the button's top, far less than the palette's height of 195.
    button.move(area.left() + 100, area.bottom() - 40);
    button.show();
    ZynColorPallete* palette = openPalette(button);
    QVERIFY(palette);
    QVERIFY(palette->geometry().bottom() < button.mapToGlobal(QPoint(0, button.height())).y());
    // Closing only hides the palette, so the same object can be opened again below.
    palette->close();

    // Near the right edge it keeps a 5-pixel margin.
    palette->popup(QPoint(area.right(), area.top() + 10));
    // Opened at the right edge, the palette is moved left by its own width plus the margin; the
    // height asked for is kept, as there is room below.
    QCOMPARE(palette->pos(), QPoint(area.right() - palette->width() - 5, area.top() + 10));
}

QTEST_MAIN(TestColour)
#include "tst_colour.moc"
