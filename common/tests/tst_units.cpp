/*
 * Checks the static functions of ZynUnitManager: factors between units, temperature conversion,
 * the mapping between unit numbers and texts, and the current and previous units. Those units are
 * static members shared by all the tests, so init sets them back before each test and data row,
 * while initTestCase looks at them before anything has changed them. The data tables hold plain
 * ints that the test functions cast to the enums, which lets them try numbers outside the known
 * units. Such numbers, and unknown texts, have to give fixed fallbacks instead of an error.
 */
#include "common/ZynUnitManager.h"

#include "tests/support/NearCompare.h"

#include <QtTest>

class TestUnits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void pairFactor_data();
    void pairFactor();
    void pairFactorsAreExactRatios();
    void textFactor();
    void baseFactor_data();
    void baseFactor();
    void convertTemperature_data();
    void convertTemperature();
    void convertTemperatureTexts();
    void stringToUnits_data();
    void stringToUnits();
    void unitsToString_data();
    void unitsToString();
    void currentUnitGetters();
    void setCurrentUnitKeepsPrevious();
    void setCurrentUnitOtherKinds();
    void unitOutsideTableGivesNoTextAndFactorOne();
    void displayFactorsFollowTheDistanceUnit();
};

// Qt Test runs this once before the first init. Moved into init or a normal test, the checks would
// only see the values init has just assigned.
void TestUnits::initTestCase()
{
    // The state at load, before any test has changed it.
    QCOMPARE(ZynUnitManager::currentWeightUnit, ZYN_KILOGRAMS);
    QCOMPARE(ZynUnitManager::currentDistanceUnit, ZYN_METERS);
    QCOMPARE(ZynUnitManager::previousDistanceUnit, ZYN_METERS);
    QCOMPARE(ZynUnitManager::currentTemperatureUnit, ZYN_CELSIUS);
    QCOMPARE(ZynUnitManager::previousTemperatureUnit, ZYN_CELSIUS);
    QCOMPARE(ZynUnitManager::currentPressureUnit, ZYN_MILLIBARS);
    QCOMPARE(ZynUnitManager::previousPressureUnit, ZYN_MILLIBARS);
    QCOMPARE(ZynUnitManager::currentDXFUnit, ZYN_METERS);
}

// Assigns the members directly. SetCurrentUnit would copy the unit left by the last test into the
// previous unit.
void TestUnits::init()
{
    ZynUnitManager::currentWeightUnit = ZYN_KILOGRAMS;
    ZynUnitManager::currentDistanceUnit = ZYN_METERS;
    ZynUnitManager::previousDistanceUnit = ZYN_METERS;
    ZynUnitManager::currentTemperatureUnit = ZYN_CELSIUS;
    ZynUnitManager::previousTemperatureUnit = ZYN_CELSIUS;
    ZynUnitManager::currentPressureUnit = ZYN_MILLIBARS;
    ZynUnitManager::previousPressureUnit = ZYN_MILLIBARS;
    ZynUnitManager::currentDXFUnit = ZYN_METERS;
}

// Unit numbers used in the tables: weight (kind 0) 0 MT, 1 kg, 2 gm, 3 lb, 4 oz; distance (1) and
// DXF distance (4) 0 mm, 1 cm, 2 m, 3 none, 4 in, 5 ft; temperature (2) 0 C, 1 K, 2 F; pressure
// (3) 0 Pa, 1 kPa, 2 mb. A value in the first unit times the factor gives the value in the second.
void TestUnits::pairFactor_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("expected");

    QTest::newRow("in->ft") << 4 << 5 << 1 << 1.0 / 12.0;
    QTest::newRow("ft->in") << 5 << 4 << 1 << 12.0;
    QTest::newRow("m->mm") << 2 << 0 << 1 << 1000.0;
    QTest::newRow("mm->m") << 0 << 2 << 1 << 0.001;
    QTest::newRow("mm->in") << 0 << 4 << 1 << 1.0 / 25.4;
    QTest::newRow("m->ft") << 2 << 5 << 1 << 1.0 / 0.3048;
    QTest::newRow("cm->ft") << 1 << 5 << 1 << 1.0 / 30.48;
    QTest::newRow("mm->none") << 0 << 3 << 1 << 1.0;
    QTest::newRow("none->mm") << 3 << 0 << 1 << 1.0;
    QTest::newRow("dxf m->in") << 2 << 4 << 4 << 1.0 / 0.0254;
    // 35.27392 is 2.20462 * 16. The gram row below expects the rounded 0.035274, not a thousandth
    // of this value, 0.03527392, and QCOMPARE would tell the two apart.
    QTest::newRow("kg->oz") << 1 << 4 << 0 << 35.27392;
    QTest::newRow("gm->oz") << 2 << 4 << 0 << 0.035274;
    QTest::newRow("lb->kg") << 3 << 1 << 0 << 1.0 / 2.20462;
    QTest::newRow("oz->gm") << 4 << 2 << 0 << 1.0 / 0.035274;
    QTest::newRow("oz->lb") << 4 << 3 << 0 << 0.0625;
    QTest::newRow("MT->lb") << 0 << 3 << 0 << 2204.62;
    QTest::newRow("mb->Pa") << 2 << 0 << 3 << 100.0;
    QTest::newRow("Pa->mb") << 0 << 2 << 3 << 0.01;
    QTest::newRow("kPa->mb") << 1 << 2 << 3 << 10.0;
    // Temperature scales differ by an offset, which no factor can express; these pairs give 1.0
    // and the conversion is left to ConvertTemperature.
    QTest::newRow("C->F") << 0 << 2 << 2 << 1.0;
    QTest::newRow("K->C") << 1 << 0 << 2 << 1.0;
    // From here on a number lies outside the tables or the units are equal; the factor is 1.0
    // rather than 0, which would wipe out the value.
    QTest::newRow("unknown kind") << 0 << 2 << 6 << 1.0;
    QTest::newRow("distance 7") << 7 << 2 << 1 << 1.0;
    QTest::newRow("weight -1") << -1 << 2 << 0 << 1.0;
    QTest::newRow("pressure 9") << 2 << 9 << 3 << 1.0;
    QTest::newRow("equal") << 5 << 5 << 1 << 1.0;
}

void TestUnits::pairFactor()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, kind);
    QFETCH(double, expected);
    QCOMPARE(ZynUnitManager::GetUnitFactor(from, to, static_cast<ZynUnitType>(kind)), expected);
}

// Uses == because QCOMPARE lets doubles differ by about one part in 10^12 and would hide an error
// in the last digits. 24 * (1/12) has to come out as exactly 2.
void TestUnits::pairFactorsAreExactRatios()
{
    // 24 inches are exactly 2 feet and back; 1 m is 1000 mm without drift.
    QVERIFY(24.0 * ZynUnitManager::GetUnitFactor(4, 5, ZYN_UNIT_DISTANCE) == 2.0);
    QVERIFY(2.0 * ZynUnitManager::GetUnitFactor(5, 4, ZYN_UNIT_DISTANCE) == 24.0);
    QVERIFY(ZynUnitManager::GetUnitFactor(2, 0, ZYN_UNIT_DISTANCE) == 1000.0);
    QVERIFY(ZynUnitManager::GetUnitFactor(0, 2, ZYN_UNIT_DISTANCE) == 0.001);
}

void TestUnits::textFactor()
{
    QCOMPARE(ZynUnitManager::GetUnitFactor("Meters", "Feet", ZYN_UNIT_DISTANCE), 1.0 / 0.3048);
    QCOMPARE(ZynUnitManager::GetUnitFactor("Kilopascals", "Millibars", ZYN_UNIT_PRESSURE), 10.0);
    // Unknown texts fall back to metres.
    QCOMPARE(ZynUnitManager::GetUnitFactor("meters", "Millimeters", ZYN_UNIT_DISTANCE), 1000.0);
    // The form with one unit gives the factor from the metre, or from the millibar for pressure.
    // It holds the rounded 3.28084, while the pair above expects 1 / 0.3048 = 3.2808399, so the
    // two are not interchangeable.
    QCOMPARE(ZynUnitManager::GetUnitFactor("Feet", ZYN_UNIT_DISTANCE), 3.28084);
    QCOMPARE(ZynUnitManager::GetUnitFactor("Pascals", ZYN_UNIT_PRESSURE), 100.0);
}

// Distances count per metre and pressures per millibar: 39.3701 inches to the metre, 0.1 kPa to
// the millibar.
void TestUnits::baseFactor_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("expected");

    QTest::newRow("ft") << 5 << 1 << 3.28084;
    QTest::newRow("in") << 4 << 1 << 39.3701;
    QTest::newRow("cm") << 1 << 1 << 100.0;
    QTest::newRow("dxf mm") << 0 << 4 << 1000.0;
    QTest::newRow("none") << 3 << 1 << 1.0;
    QTest::newRow("distance 9") << 9 << 1 << 1.0;
    // These are readings of one degree Celsius, offset included: 1 + 273.15 = 274.15 K and 1 * 1.8
    // + 32 = 33.8 F. They hold for the value 1 alone; multiplying another temperature by them
    // gives no valid reading.
    QTest::newRow("K") << 1 << 2 << 274.15;
    QTest::newRow("F") << 2 << 2 << 33.8;
    QTest::newRow("C") << 0 << 2 << 1.0;
    QTest::newRow("Pa") << 0 << 3 << 100.0;
    QTest::newRow("kPa") << 1 << 3 << 0.1;
    QTest::newRow("lb") << 3 << 0 << 1.0;
    QTest::newRow("MT") << 0 << 0 << 1.0;
    QTest::newRow("kind 7") << 0 << 7 << 1.0;
}

void TestUnits::baseFactor()
{
    QFETCH(int, unit);
    QFETCH(int, kind);
    QFETCH(double, expected);
    QCOMPARE(ZynUnitManager::GetUnitFactor(unit, static_cast<ZynUnitType>(kind)), expected);
}

void TestUnits::convertTemperature_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    // The offset between Celsius and Kelvin is 273 here, not the 273.15 seen in baseFactor: 273 K
    // is 0 C, and 0 * 1.8 + 32 = 32 F.
    QTest::newRow("K->F") << 1 << 2 << 273.0 << 32.0;
    QTest::newRow("C->K") << 0 << 1 << 20.0 << 293.0;
    QTest::newRow("C->F") << 0 << 2 << 100.0 << 212.0;
    QTest::newRow("K->C") << 1 << 0 << 300.0 << 27.0;
    QTest::newRow("F->C") << 2 << 0 << 212.0 << 100.0;
    QTest::newRow("F->K") << 2 << 1 << 32.0 << 273.0;
    QTest::newRow("same") << 1 << 1 << 5.0 << 5.0;
    QTest::newRow("outside") << 5 << 1 << 5.0 << 5.0;
}

void TestUnits::convertTemperature()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(ZynUnitManager::ConvertTemperature(
                 static_cast<ZynTemperatureUnits>(from), static_cast<ZynTemperatureUnits>(to), value),
        expected);
}

void TestUnits::convertTemperatureTexts()
{
    // Farenheit and Celcius are the texts the manager itself uses, and the settings store them
    // too; a corrected spelling on one side would no longer match.
    QCOMPARE(ZynUnitManager::ConvertTemperature("Kelvin", "Farenheit", 273.0), 32.0);
    QCOMPARE(ZynUnitManager::ConvertTemperature("Celcius", "Kelvin", 0.0), 273.0);
    // Unknown texts are taken as Celsius.
    QCOMPARE(ZynUnitManager::ConvertTemperature("Celsius", "Farenheit", 100.0), 212.0);
}

void TestUnits::stringToUnits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("expected");

    QTest::newRow("Metric tons") << "Metric tons" << 0 << 0;
    QTest::newRow("Pounds") << "Pounds" << 0 << 3;
    // The fallback differs by kind. An unknown weight gives 0, metric tons, and not the kilograms
    // in force at start; distances give 2, metres; temperature 0, Celsius; pressure 2, millibars.
    QTest::newRow("unknown weight") << "Stone" << 0 << 0;
    QTest::newRow("Feet") << "Feet" << 1 << 5;
    QTest::newRow("case-sensitive") << "feet" << 1 << 2;
    QTest::newRow("unknown distance") << "Yards" << 1 << 2;
    QTest::newRow("empty distance") << "" << 1 << 2;
    QTest::newRow("dxf Inches") << "Inches" << 4 << 4;
    QTest::newRow("unknown dxf") << "" << 4 << 2;
    QTest::newRow("Farenheit") << "Farenheit" << 2 << 2;
    QTest::newRow("unknown temperature") << "Fahrenheit" << 2 << 0;
    QTest::newRow("Pascals") << "Pascals" << 3 << 0;
    QTest::newRow("empty pressure") << "" << 3 << 2;
    QTest::newRow("kind 6") << "Meters" << 6 << 0;
}

void TestUnits::stringToUnits()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, expected);
    QCOMPARE(ZynUnitManager::ConvertStringToUnits(text, static_cast<ZynUnitType>(kind)), expected);
}

void TestUnits::unitsToString_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("longText");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Feet") << 5 << 1 << true << "Feet";
    QTest::newRow("ft") << 5 << 1 << false << "ft";
    QTest::newRow("dxf mm") << 0 << 4 << false << "mm";
    QTest::newRow("none") << 3 << 1 << true << "";
    QTest::newRow("MT") << 0 << 0 << false << "MT";
    QTest::newRow("Celcius") << 0 << 2 << true << "Celcius";
    // The degree sign is given by its code, so the expected text does not depend on the encoding
    // of this source file.
    QTest::newRow("degree F") << 2 << 2 << false << QString(QChar(0x00B0)) + "F";
    QTest::newRow("kPa") << 1 << 3 << false << "kPa";
    QTest::newRow("weight 9") << 9 << 0 << true << "";
    QTest::newRow("kind 7") << 0 << 7 << true << "";
}

void TestUnits::unitsToString()
{
    QFETCH(int, unit);
    QFETCH(int, kind);
    QFETCH(bool, longText);
    QFETCH(QString, expected);
    QCOMPARE(ZynUnitManager::ConvertUnitsToString(unit, static_cast<ZynUnitType>(kind), longText), expected);
}

void TestUnits::currentUnitGetters()
{
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_WEIGHT), 1);
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), 2);
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_TEMPERATURE), 0);
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_PRESSURE), 2);
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DXF_DISTANCE), 2);
    const QString celsius = ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_TEMPERATURE, false);
    // Two characters, the degree sign and C. The sign's two UTF-8 bytes read as Latin-1 would make
    // three.
    QCOMPARE(celsius.size(), 2);
    QCOMPARE(celsius, QString(QChar(0x00B0)) + "C");
    QCOMPARE(ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_PRESSURE, true), QStringLiteral("Millibars"));
}

void TestUnits::setCurrentUnitKeepsPrevious()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, 5);
    QCOMPARE(ZynUnitManager::GetPreviousUnit(ZYN_UNIT_DISTANCE), 2);
    // Setting the unit already in force still moves it into the previous one: after the first call
    // previous is 2 and current 5, after the second both are 5.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, 5);
    QCOMPARE(ZynUnitManager::GetPreviousUnit(ZYN_UNIT_DISTANCE), 5);
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), 5);

    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_TEMPERATURE, QStringLiteral("Kelvin"));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_TEMPERATURE), 1);
    QCOMPARE(ZynUnitManager::GetPreviousUnit(ZYN_UNIT_TEMPERATURE), 0);

    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_PRESSURE, QStringLiteral("no such unit"));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_PRESSURE), 2);
    QCOMPARE(ZynUnitManager::GetPreviousUnit(ZYN_UNIT_PRESSURE), 2);

    ZynUnitManager::SetPreviousUnit(ZYN_UNIT_PRESSURE, 0);
    QCOMPARE(ZynUnitManager::GetPreviousUnit(ZYN_UNIT_PRESSURE), 0);
    // Kinds without a previous unit answer with the previous distance unit.
    QCOMPARE(ZynUnitManager::GetPreviousUnit(ZYN_UNIT_WEIGHT), 5);
}

void TestUnits::setCurrentUnitOtherKinds()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, QStringLiteral("Pounds"));
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, QStringLiteral("Inches"));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_WEIGHT), 3);
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DXF_DISTANCE), 4);
    // Neither touches the distance units.
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), 2);
    QCOMPARE(ZynUnitManager::GetPreviousUnit(ZYN_UNIT_DISTANCE), 2);

    // 6 is no known kind. The setters must ignore it, and the checks on the distance unit make
    // sure that it does not end up in another kind's place.
    const auto kind6 = static_cast<ZynUnitType>(6);
    ZynUnitManager::SetCurrentUnit(kind6, 1);
    ZynUnitManager::SetCurrentUnit(kind6, QStringLiteral("Feet"));
    ZynUnitManager::SetPreviousUnit(kind6, 0);
    QCOMPARE(ZynUnitManager::GetCurrentUnit(kind6), 0);
    QCOMPARE(ZynUnitManager::GetCurrentUnitAsString(kind6, true), QString());
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), 2);
    QCOMPARE(ZynUnitManager::GetPreviousUnit(ZYN_UNIT_DISTANCE), 2);
}

void TestUnits::unitOutsideTableGivesNoTextAndFactorOne()
{
    // The setter does not check the range: 42 is stored and handed back as it is. The lookups have
    // to catch it, with an empty text and the factor 1.0.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, 42);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, -3);
    const int distance = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE);
    QCOMPARE(distance, 42);
    QCOMPARE(ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, true), QString());
    QCOMPARE(ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_WEIGHT, false), QString());
    QCOMPARE(ZynUnitManager::GetUnitFactor(2, distance, ZYN_UNIT_DISTANCE), 1.0);
    QCOMPARE(ZynUnitManager::GetUnitFactor(distance, ZYN_UNIT_DISTANCE), 1.0);
    QCOMPARE(ZynUnitManager::GetUnitFactor(1, -3, ZYN_UNIT_WEIGHT), 1.0);
}

// The display factors follow the current distance unit, each the inverse of
// the other, and no other kind's unit.
void TestUnits::displayFactorsFollowTheDistanceUnit()
{
    QCOMPARE(ZynUnitManager::MetresToDisplay(), 1.0);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    // The tolerance of 1e-9 is tight enough to refuse the rounded 3.28084, which is off by about
    // 1e-7.
    TARVEK_COMPARE_NEAR(ZynUnitManager::MetresToDisplay(), 1.0 / 0.3048, 1e-9);
    TARVEK_COMPARE_NEAR(ZynUnitManager::MetresToDisplay() * ZynUnitManager::DisplayToMetres(), 1.0, 1e-12);
    // Setting the DXF unit to metres must leave feet in force; otherwise the factor below would be
    // 1.0 instead of 0.3048.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, ZYN_METERS);
    TARVEK_COMPARE_NEAR(ZynUnitManager::DisplayToMetres(), 0.3048, 1e-9);
}

QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
