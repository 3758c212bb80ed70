// Coloured and painted buttons: the colours of each state and variant, the
// tool button's background and the shape of view-button segments.
#include "WidgetTestSetup.h"

#include "widgets/ZynColoredButton.h"
#include "widgets/ZynPaintedButtons.h"

#include <QtTest>

namespace {
// Expected colours shared by the tests: grey with off-white text is the resting look, blue with
// white text the checked one. Grey is also the text colour of a disabled button.
const QColor grey("#6a6a6a");
const QColor blue("#5a85d6");
const QColor offWhite("#dedede");
const QColor white("#ffffff");

// The field order matters, as coloredButtonStates() fills the struct by position: checked,
// pressed, enabled.
struct State
{
    bool checked;
    bool pressed;
    bool enabled;
};

// Puts a button into a state without any mouse events. It must be checkable first, because Qt
// ignores setChecked(true) on a button that is not; setDown() gives the pressed look without
// emitting pressed() or clicked().
void apply(QPushButton& button, const State& state)
{
    button.setCheckable(true);
    button.setChecked(state.checked);
    button.setDown(state.pressed);
    button.setEnabled(state.enabled);
}
} // namespace

class TestButtons : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void coloredButtonStates_data();
    void coloredButtonStates();
    void highlight();
    void overrides();
    void toolButtonBackground();
    void viewButtonSegments();
};

void TestButtons::initTestCase()
{
    WidgetTestSetup::initialize();
}

// Builds one row per variant and state. The column names and types must match the QFETCH calls in
// coloredButtonStates(), and each row lists its values in the order the columns were added.
void TestButtons::coloredButtonStates_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    QTest::newRow("plain") << "plain" << false << false << true << grey << offWhite;
    QTest::newRow("plain checked") << "plain" << true << false << true << blue << white;
    // darker(150) divides the brightness by 1.5, so the grey's 106 per channel drops to about 70.
    // The text keeps its resting colour.
    QTest::newRow("plain pressed") << "plain" << false << true << true << grey.darker(150) << offWhite;
    // Checked and disabled at once: the disabled colours win over the blue of the checked state.
    QTest::newRow("plain disabled") << "plain" << true << false << false << QColor("#404040") << grey;
    QTest::newRow("mute") << "mute" << false << false << true << grey << offWhite;
    QTest::newRow("mute checked") << "mute" << true << false << true << QColor("#ff0000") << white;
    // Here the unchecked state is the one that stands out, with black text on yellow; checking the
    // button gives the plain checked colours.
    QTest::newRow("bypass") << "bypass" << false << false << true << QColor("#ffff00") << QColor("#000000");
    QTest::newRow("bypass checked") << "bypass" << true << false << true << blue << white;
    QTest::newRow("bypass disabled") << "bypass" << false << false << false << QColor("#404040") << grey;
    // The plain pairs swapped: blue while unchecked, grey while checked.
    QTest::newRow("inverted") << "inverted" << false << false << true << blue << white;
    QTest::newRow("inverted checked") << "inverted" << true << false << true << grey << offWhite;
}

void TestButtons::coloredButtonStates()
{
    QFETCH(QString, variant);
    QFETCH(bool, checked);
    QFETCH(bool, pressed);
    QFETCH(bool, enabled);
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    // Held by the base class, so the same checks serve all four button types.
    std::unique_ptr<ZynColoredButton> button;
    if (variant == "mute")
        button = std::make_unique<ZynMuteButton>("Mute");
    else if (variant == "bypass")
        button = std::make_unique<ZynBypassButton>("Bypass");
    else if (variant == "inverted")
        button = std::make_unique<ZynInvertedButton>();
    else
        button = std::make_unique<ZynColoredButton>("Plain");
    // A new variant needs its own branch above, since a name not listed there builds the plain
    // button.
    apply(*button, { checked, pressed, enabled });
    QCOMPARE(button->paintColors().fill, fill);
    QCOMPARE(button->paintColors().text, text);
}

void TestButtons::highlight()
{
    ZynHighlightButton button;
    button.setCheckable(true);
    button.setHighlight(true);
    QCOMPARE(button.paintColors().fill, blue);
    // Highlighting changes the fill alone. The text stays off-white until the button is checked,
    // which is how the two blue states differ.
    QCOMPARE(button.paintColors().text, offWhite);
    button.setChecked(true);
    QCOMPARE(button.paintColors().fill, blue);
    QCOMPARE(button.paintColors().text, white);
    button.setChecked(false);
    button.setHighlight(false);
    QCOMPARE(button.paintColors().fill, grey);
    QCOMPARE(button.paintColors().text, offWhite);
}

void TestButtons::overrides()
{
    // The table names one role only; the roles left out keep their usual colours.
    ZynColoredButton button(ZynColoredButton::ColorTable { { ZynColoredButton::Button, Qt::green } });
    QCOMPARE(button.paintColors().fill, QColor(Qt::green));
    button.unsetColor(ZynColoredButton::CheckedText); // no entry: nothing changes
    QCOMPARE(button.paintColors().fill, QColor(Qt::green));
    button.setColor(ZynColoredButton::Text, Qt::red);
    QCOMPARE(button.paintColors().text, QColor(Qt::red));
    button.unsetColor(ZynColoredButton::Button);
    // Removing the entry brings back the default grey, while the red set for the text stays in
    // place.
    QCOMPARE(button.paintColors().fill, grey);
    button.setEnabled(false);
    // The red text applies to the enabled button; the disabled text colour is not affected by it.
    QCOMPARE(button.paintColors().text, grey);
}

void TestButtons::toolButtonBackground()
{
    ZynToolButton tool;
    tool.setCheckable(true);
    // An invalid colour means that this part has no colour of its own, which is the resting state
    // of the tool button.
    QVERIFY(!tool.background().brush.isValid());
    QVERIFY(!tool.background().pen.isValid());
    tool.setChecked(true);
    QCOMPARE(tool.background().brush, QColor("#262626"));
    tool.setDown(true);
    QCOMPARE(tool.background().pen, QColor("#262626"));
    // Set by property name to test the property itself. An undeclared name would only create a
    // dynamic property and getNoBackground() would stay false.
    tool.setProperty("noBackground", true);
    QVERIFY(tool.getNoBackground());
    // The button is still checked and down here, so this shows that the setting overrides both
    // states.
    QVERIFY(!tool.background().brush.isValid());
    QVERIFY(!tool.background().pen.isValid());
}

void TestButtons::viewButtonSegments()
{
    const QRect rect(0, 0, 40, 30);
    // Left: its own left border; the others share their neighbour's line.
    QCOMPARE(ZynViewButton::segmentShape(ZynViewButton::Left, rect).boundingRect().left(), 0.5);
    // A one-pixel line centred on 0.5 fills pixel column 0. At -0.5 it falls in column -1, outside
    // the rectangle, where the segment to the left has its edge.
    QCOMPARE(ZynViewButton::segmentShape(ZynViewButton::Middle, rect).boundingRect().left(), -0.5);
    QCOMPARE(ZynViewButton::segmentShape(ZynViewButton::Right, rect).boundingRect().left(), -0.5);
    // Only the outer corners of the row are rounded.
    const QPointF topLeft(1, 1);
    const QPointF topRight(38.5, 1);
    // The point (1, 1) is just inside the left border at 0.5: a square corner contains it, a
    // rounded one leaves it out.
    QVERIFY(!ZynViewButton::segmentShape(ZynViewButton::Left, rect).contains(topLeft));
    QVERIFY(ZynViewButton::segmentShape(ZynViewButton::Left, rect).contains(topRight));
    QVERIFY(ZynViewButton::segmentShape(ZynViewButton::Middle, rect).contains(topLeft));
    QVERIFY(ZynViewButton::segmentShape(ZynViewButton::Right, rect).contains(topLeft));
    QVERIFY(!ZynViewButton::segmentShape(ZynViewButton::Right, rect).contains(topRight));

    ZynViewButton view(ZynViewButton::Left);
    QVERIFY(view.isCheckable());
    QCOMPARE(view.minimumSize(), QSize(40, 30));
    QCOMPARE(view.fillColor(), grey);
    view.setChecked(true);
    QCOMPARE(view.fillColor(), blue);
    view.setEnabled(false);
    // The button is still checked, but a disabled one reports no fill colour at all.
    QVERIFY(!view.fillColor().isValid());
}

QTEST_MAIN(TestButtons)
#include "tst_buttons.moc"
