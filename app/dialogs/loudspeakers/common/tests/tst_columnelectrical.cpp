// The electrical consumption and weight texts of a column loudspeaker: the
// voltage's caption and currents, the 30 percent margin, the weight in the
// current unit and the values of a model without data.
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynColumnElectricalStatus.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"

#include <QtTest>

// Checks the way from speaker data to display text in two halves. texts() hands made-up figures to
// FormatColumnElectricalStatus, one data row at a time, while modelValues() asks
// ReadColumnElectricalValues for a model from the loaded store. The store must therefore be filled
// in initTestCase before the tests run. The display units are global and changed by texts(), so
// cleanup, which Qt Test calls after each data row, sets them back.
class TestColumnElectrical : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void texts_data();
    void texts();
    void modelValues();
};

void TestColumnElectrical::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the test functions, so none runs without
    // the services.
    QVERIFY(PreparePanelServices());
    ZynSpeakerDataStore::GetInstance()->LoadSpeakerData();
}

void TestColumnElectrical::cleanup()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, ZYN_KILOGRAMS);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

void TestColumnElectrical::texts_data()
{
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("weight");
    // The voltage is an index, not volts: 0 stands for 100 V, 1 for 115 V and 2 for 230 V.
    QTest::addColumn<int>("voltage");
    QTest::addColumn<int>("weightUnit");
    QTest::addColumn<int>("distanceUnit");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("max30");
    QTest::addColumn<QString>("weightText");
    QTest::addColumn<QString>("refPos");

    // The second current adds the 30 percent margin: 2.5 * 1.3 = 3.25.
    QTest::newRow("230 V") << 2.5 << 25.0 << 2 << int(ZYN_KILOGRAMS) << int(ZYN_METERS) << "Current @ 230 V"
                           << "2.50"
                           << "3.25"
                           << "25.00 kg"
                           << "Reference Point Position (m)";
    QTest::newRow("115 V") << 2.0 << 25.0 << 1 << int(ZYN_KILOGRAMS) << int(ZYN_METERS) << "Current @ 115 V"
                           << "2.00"
                           << "2.60"
                           << "25.00 kg"
                           << "Reference Point Position (m)";
    QTest::newRow("100 V") << 4.0 << 25.0 << 0 << int(ZYN_KILOGRAMS) << int(ZYN_FEET) << "Current @ 100 V"
                           << "4.00"
                           << "5.20"
                           << "25.00 kg"
                           << "Reference Point Position (ft)";
    // Only the weight is converted: 10 kg * 2.2046 gives 22.05 lb, and the currents stay as they
    // are.
    QTest::newRow("pounds") << 1.0 << 10.0 << 2 << int(ZYN_POUNDS) << int(ZYN_METERS) << "Current @ 230 V"
                            << "1.00"
                            << "1.30"
                            << "22.05 lb"
                            << "Reference Point Position (m)";
    QTest::newRow("no data") << 0.0 << 0.0 << 2 << int(ZYN_KILOGRAMS) << int(ZYN_METERS) << "Current @ 230 V"
                             << "0.00"
                             << "0.00"
                             << "0.00 kg"
                             << "Reference Point Position (m)";
    // Index 5 matches no voltage, so the caption and both currents are empty, while the weight and
    // the position label are still written.
    QTest::newRow("other voltage") << 2.5 << 25.0 << 5 << int(ZYN_KILOGRAMS) << int(ZYN_METERS) << ""
                                   << ""
                                   << ""
                                   << "25.00 kg"
                                   << "Reference Point Position (m)";
}

void TestColumnElectrical::texts()
{
    QFETCH(double, current);
    QFETCH(double, weight);
    QFETCH(int, voltage);
    QFETCH(int, weightUnit);
    QFETCH(int, distanceUnit);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, weightUnit);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, distanceUnit);
    ZynColumnElectricalValues values;
    // All three currents get the same figure, so the caption is what shows which voltage a row
    // chose.
    values.current100 = values.current115 = values.current230 = current;
    values.weightKg = weight;
    const ZynColumnElectricalTexts texts = FormatColumnElectricalStatus(values, voltage);
    QTEST(texts.caption, "caption");
    QTEST(texts.maxCurrent, "max");
    QTEST(texts.maxCurrent30, "max30");
    QTEST(texts.weight, "weightText");
    QTEST(texts.refPos, "refPos");
    // The quantity does not depend on the row: it is "1" even without data or with an unknown
    // voltage.
    QCOMPARE(texts.quantity, QString("1"));
}

void TestColumnElectrical::modelValues()
{
    // These figures come from the loaded speaker data, so a change to this model's entry there has
    // to be followed here.
    const ZynColumnElectricalValues column = ReadColumnElectricalValues("VESK 32");
    QCOMPARE(column.weightKg, 25.0);
    QCOMPARE(column.current230, 1.9);
    QVERIFY(column.current100 > 0.0);
    // An unknown model reads as zeros and not as an error; the "no data" row above shows how such
    // zeros are written.
    const ZynColumnElectricalValues none = ReadColumnElectricalValues("No Such Model");
    QCOMPARE(none.weightKg, 0.0);
    QCOMPARE(none.current100, 0.0);
    QCOMPARE(none.current115, 0.0);
    QCOMPARE(none.current230, 0.0);
}

QTEST_MAIN(TestColumnElectrical)
#include "tst_columnelectrical.moc"
