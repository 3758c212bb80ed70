// Unit-aware spin box: range checks in the display unit, commit, comma entry,
// stepping, the wheel and the metre range kept across units.
#include "WidgetTestSetup.h"

#include "common/ZynUnitManager.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"

#include <QLineEdit>
#include <QWheelEvent>
#include <QtTest>

// Sends key, wheel and focus events to ZynDoubleSpinBox and checks the value, bounds, decimals and
// warnings that follow. initTestCase() installs m_messages as the message handler, so each test
// can read the warnings it caused. Two things are shared between tests: that record, emptied by
// init() before each one, and the current distance unit, put back to metres by cleanup() after
// each one. For a distance box the bounds are set in metres, while typed text and values are in
// the display unit.
class TestDoubleSpinBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void outOfRangeEntry_data();
    void outOfRangeEntry();
    void warningShownOnceWhenFocusLeaves();
    void commaIsDecimalPoint();
    void decimalsFollowUnit();
    void logStep();
    void precisionStepping();
    void wheelNeedsFocus();
    void rangeKeptInMetres();

private:
    static void type(ZynDoubleSpinBox& box, const QString& text);
    WidgetTestSetup::FakeMessages m_messages;
};

void TestDoubleSpinBox::initTestCase()
{
    WidgetTestSetup::initialize();
    ZynMessageHandler::initialize(&m_messages);
}

void TestDoubleSpinBox::init()
{
    m_messages.clear();
    // whileShown may still hold a pointer to a widget of the previous test, such as the line edit
    // in warningShownOnceWhenFocusLeaves(). Without the reset a later warning could call into that
    // destroyed widget.
    m_messages.whileShown = nullptr;
}

void TestDoubleSpinBox::cleanup()
{
    // The unit belongs to ZynUnitManager, not to a box, so it outlives the test. cleanup() also
    // runs after a failed check, which a reset at the end of a test body would not.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

// Selects the old text first, so that the keys replace it. Nothing is committed here: the caller
// sends Return or Enter. A failing QVERIFY leaves this helper but not the calling test.
void TestDoubleSpinBox::type(ZynDoubleSpinBox& box, const QString& text)
{
    QLineEdit* edit = box.findChild<QLineEdit*>();
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(&box, text);
}

void TestDoubleSpinBox::outOfRangeEntry_data()
{
    // The bounds are 0.1 and 99999.99 m in the unit of the row. The warning shows six significant
    // digits, so 99999990 mm reads 1e+08, while the clamped value has the decimals of the unit:
    // 0.328084 ft becomes 0.33 and 3.93701 in becomes 3.9.
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<double>("clamped");
    QTest::newRow("millimetres") << int(ZYN_MILLIMETERS) << "50"
                                 << "Entered value 50 is out of range. Valid range is between 100 and 1e+08"
                                 << 100.0;
    QTest::newRow("feet") << int(ZYN_FEET) << "0.1"
                          << "Entered value 0.1 is out of range. Valid range is between 0.328084 and 328084"
                          << 0.33;
    // 99999.99 m is 328083.967 ft, held as 328083.97: the clamp must not fall back.
    QTest::newRow("feet, above")
        << int(ZYN_FEET) << "400000"
        << "Entered value 400000 is out of range. Valid range is between 0.328084 and 328084" << 328083.97;
    QTest::newRow("inches")
        << int(ZYN_INCHES) << "1"
        << "Entered value 1 is out of range. Valid range is between 3.93701 and 3.93701e+06" << 3.9;
    QTest::newRow("metres") << int(ZYN_METERS) << "0.05"
                            << "Entered value 0.05 is out of range. Valid range is between 0.1 and 100000"
                            << 0.1;
}

void TestDoubleSpinBox::outOfRangeEntry()
{
    QFETCH(int, unit);
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    QFETCH(double, clamped);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, unit);
    ZynDoubleSpinBox box(ZYN_UNIT_DISTANCE, nullptr);
    box.setRange(0.1, 99999.99);
    box.setValue(box.minimum() * 2);
    QSignalSpy changed(&box, qOverload<double>(&QDoubleSpinBox::valueChanged));

    type(box, typed);
    QCOMPARE(changed.count(), 0); // no keyboard tracking
    QTest::keyClick(&box, Qt::Key_Return);
    // Comparing the whole list also proves that there was a single warning. A mismatch ends the
    // test here, so first() below is not called on an empty list.
    QCOMPARE(m_messages.texts, QStringList { warning });
    QCOMPARE(m_messages.types.first(), ZYN_MESSAGE_WARNING);
    QVERIFY(m_messages.titles.first().isEmpty());
    QCOMPARE(m_messages.timeouts.first(), -1);
    QCOMPARE(box.value(), clamped);

    // The clamped bound, as the box shows it, is in range: committing it again
    // (Enter, or leaving the box) warns no more.
    m_messages.clear();
    QTest::keyClick(&box, Qt::Key_Return);
    QVERIFY(m_messages.texts.isEmpty());
    QCOMPARE(box.value(), clamped);

    // A value inside the range is taken without a word.
    m_messages.clear();
    // Three times the rounded minimum needs no more decimals than the box holds, for example 0.33
    // * 3 = 0.99 ft, so the typed text is committed unrounded.
    type(box, QString::number(box.minimum() * 3));
    QTest::keyClick(&box, Qt::Key_Enter);
    QVERIFY(m_messages.texts.isEmpty());
    QCOMPARE(box.value(), box.minimum() * 3);
}

void TestDoubleSpinBox::warningShownOnceWhenFocusLeaves()
{
    // A real message box takes the focus while the commit runs: the focus
    // loss must not commit (and warn) a second time.
    QWidget window;
    auto* box = new ZynDoubleSpinBox(ZYN_UNIT_DISTANCE, &window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    box->setRange(0.1, 10);
    box->setValue(1);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QVERIFY(box->hasFocus());
    // Takes the focus away from inside the warning, while the commit of 20 is still running.
    m_messages.whileShown = [other] { other->setFocus(); };

    type(*box, "20");
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(other->hasFocus());
    QCOMPARE(m_messages.texts.size(), 1);
    QCOMPARE(box->value(), 10.0);
}

void TestDoubleSpinBox::commaIsDecimalPoint()
{
    ZynDoubleSpinBox box;
    // The maximum of 10 exposes a dropped comma: "1,5" read as 15 would be out of range and give a
    // warning.
    box.setRange(0, 10);
    type(box, "1,5");
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.value(), 1.5);
    QVERIFY(m_messages.texts.isEmpty());
}

void TestDoubleSpinBox::decimalsFollowUnit()
{
    ZynDoubleSpinBox plain(ZynDoubleSpinBox::PlainTwoDecimals, nullptr);
    plain.setDecimals(5);
    plain.setValue(1.234);
    QCOMPARE(plain.decimals(), 2);

    ZynDoubleSpinBox noUnit;
    noUnit.setDecimals(4);
    noUnit.setValue(1.5);
    QCOMPARE(noUnit.decimals(), 4);

    ZynDoubleSpinBox distance(ZYN_UNIT_DISTANCE, nullptr);
    QCOMPARE(distance.decimals(), 3);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    // The decimals are checked after a call on the box that follows the unit change: setValue()
    // here, setUnitType() for feet below.
    distance.setValue(12);
    QCOMPARE(distance.decimals(), 0);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    distance.setUnitType(ZYN_UNIT_DISTANCE);
    QCOMPARE(distance.decimals(), 2);
}

void TestDoubleSpinBox::logStep()
{
    ZynDoubleSpinBox box;
    box.setRange(0, 20000);
    box.setLogStep(true);
    box.setValue(1000);
    QTest::keyClick(&box, Qt::Key_Up);
    TARVEK_COMPARE_NEAR_AT_MOST(box.value(), 1007.83, 0.01);
    QTest::keyClick(&box, Qt::Key_Down);
    TARVEK_COMPARE_NEAR_AT_MOST(box.value(), 1000, 0.01);
    // The logarithmic step shrinks with the value, so from 0 there is nowhere to go. Staying at 0
    // must not count as leaving the range.
    box.setValue(0);
    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(box.value(), 0.0);
    QVERIFY(m_messages.texts.isEmpty());
}

void TestDoubleSpinBox::precisionStepping()
{
    ZynDoubleSpinBox box;
    box.setRange(0, 100);
    box.setSingleStep(1);
    box.setValue(5);
    // Shift takes a tenth of the single step, 5 to 5.1, and a plain key the whole step, 5.1 to
    // 6.1. With precisionStepping off, Shift makes no difference: 6.1 goes to 7.1.
    QTest::keyClick(&box, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(box.value(), 5.1);
    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(box.value(), 6.1);
    box.setProperty("precisionStepping", false);
    QTest::keyClick(&box, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(box.value(), 7.1);

    // A step out of the range warns and keeps the value.
    box.setValue(99.95);
    box.setProperty("precisionStepping", true);
    // 99.95 + 0.1 = 100.05 is above 100. A typed entry would be clamped to the bound, but a step
    // is dropped.
    QTest::keyClick(&box, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(box.value(), 99.95);
    QCOMPARE(m_messages.texts.size(), 1);
}

void TestDoubleSpinBox::wheelNeedsFocus()
{
    QWidget window;
    auto* box = new ZynDoubleSpinBox(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    box->setRange(0, 100);
    box->setValue(5);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Escape); // no modifier held from earlier tests

    auto turn = [box] {
        const QPoint at = box->rect().center();
        // An angle of 120 is one notch of a common wheel, hence one single step once the box has
        // the focus.
        QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
    };
    turn();
    QCOMPARE(box->value(), 5.0);
    box->setFocus();
    turn();
    QCOMPARE(box->value(), 6.0);
}

void TestDoubleSpinBox::rangeKeptInMetres()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    ZynDoubleSpinBox position(ZYN_UNIT_DISTANCE, nullptr);
    position.setMinimum(-99999.99);
    position.setMaximum(99999.99);
    // 150000 mm is 150 m and inside the range. Were the maximum of 99999.99 taken as millimetres,
    // the value would be cut to it.
    position.setValue(150000);
    QCOMPARE(position.value(), 150000.0);
    QCOMPARE(position.maximum(), 99999990.0);
    QCOMPARE(position.minimum(), -99999990.0);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    position.setValue(150);
    QCOMPARE(position.maximum(), 99999.99);
    QCOMPARE(position.value(), 150.0);

    // A small maximum in metres no longer cuts values in a finer unit.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_CENTIMETERS);
    ZynDoubleSpinBox reference(ZYN_UNIT_DISTANCE, nullptr);
    reference.setRange(0, 99.99);
    reference.setValue(500);
    QCOMPARE(reference.value(), 500.0);
    QCOMPARE(reference.maximum(), 9999.0);

    // A maximum set in metres after the unit was applied is scaled anew,
    // also when it is set through the base class.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    ZynDoubleSpinBox height(ZYN_UNIT_DISTANCE, nullptr);
    height.setRange(0.1, 99999.99);
    height.setValue(1000);
    // 50 is less than the scaled minimum of 100. Taken as millimetres it would pull the minimum
    // down to 50; taken as metres it gives 50000 and leaves the minimum alone.
    height.setMaximum(50);
    QCOMPARE(height.maximum(), 50000.0);
    QCOMPARE(height.minimum(), 100.0);
    // Done before the base class call, because QDoubleSpinBox::setMaximum(40) lowers a minimum
    // that is greater than 40.
    height.setMinimum(0);
    // setMaximum() is not virtual in QDoubleSpinBox, so this runs Qt's own code and cuts the value
    // to 40 at first. By the end of the next setValue() the box must have scaled the bound to
    // 40000, or 1000 would not fit.
    static_cast<QDoubleSpinBox&>(height).setMaximum(40);
    height.setValue(1000);
    QCOMPARE(height.maximum(), 40000.0);
    QCOMPARE(height.minimum(), 0.0);
    QCOMPARE(height.value(), 1000.0);
}

QTEST_MAIN(TestDoubleSpinBox)
#include "tst_doublespinbox.moc"
