// Shared constants: product names, the small tables and their order.
#include "common/ZynConstants.h"

#include <QSet>
#include <QtTest>

// Pins the literal texts and their positions, so renaming, inserting or reordering a constant
// fails here until the expected values are changed as well.
class TestConstants : public QObject
{
    Q_OBJECT
private slots:
    void productNames();
    void processorTypes();
    void developmentOnlyProducts();
    void allPassDefaultFrequencies();
    void texts();
};

void TestConstants::productNames()
{
    QCOMPARE(kProductNameList.size(), 188);
    // A set drops duplicates, so an equal size shows that no name occurs twice.
    QCOMPARE(QSet<QString>(kProductNameList.begin(), kProductNameList.end()).size(), 188);
    QCOMPARE(kProductNameList.first(), QString("Ilvane 160"));
    QCOMPARE(kProductNameList.last(), QString("JOR-5C"));
    // The list follows declaration order, and each constant keeps its literal text.
    QCOMPARE(kProductNameList.indexOf(kProduct_Ilvane_160_Hark_TP_12_inches_minus10_deg), 5);
    QCOMPARE(kProduct_Ilvane_160_Hark_TP_12_inches_minus10_deg,
        QString("Ilvane 160 (Hark TP, 12 inches, -10 deg)"));
    QCOMPARE(kProduct_HARL_VERRO_VERRO_forward_with_HARLPX_VERRO,
        QString("HARL-VERRO (VERRO forward) with HARLPX-VERRO"));
    // These two names differ only by a hyphen and must remain separate entries, with exactly one
    // other entry between them.
    QVERIFY(kProduct_420SUBRA != kProduct_420_SUBRA);
    QCOMPARE(kProductNameList.indexOf("420SUBRA") + 2, kProductNameList.indexOf("420-SUBRA"));
    // Texts shared with the header constants compare equal.
    QCOMPARE(kProduct_Microphone, kMicrophoneName);
    QCOMPARE(kProduct_VESK_64, kVesk64);
}

void TestConstants::processorTypes()
{
    QCOMPARE(kProcessorTypeList,
        QStringList({ "Marrick 408", "Marrick 616", "Marrick 616 AES", "Ostrel 616", "Ostrel 616 AES",
            "ALDREN 408", "ALDREN 816", "ALDREN 816 AES", "VESK 32", "VESK 64", "VESK 96" }));
    // From index 8 on, the last three of the eleven entries must match the separately declared
    // constants.
    QCOMPARE(kProcessorTypeList.mid(8), QStringList({ kVesk32, kVesk64, kVesk96 }));
    // The lookup is case-sensitive, so a lower-case spelling is not found.
    QVERIFY(!kProcessorTypeList.contains("vesk 32"));
}

void TestConstants::developmentOnlyProducts()
{
    QCOMPARE(kDevelopmentOnlyProducts,
        QStringList({ "HARL-YN/G (GARVEN forward)", "HARL-YN/G (GARVEN rearward)", "VESK 32", "VESK 64",
            "VESK 96", "VRAK-YK", "Z-YK" }));
}

void TestConstants::allPassDefaultFrequencies()
{
    // Keys run from 0 to 13 without a gap, and the values are compared in key order: key 5 gives
    // 512. Key 13 gives 400, out of the rising sequence, so the values must not be sorted.
    QCOMPARE(kAllPassDefaultFrequencies.keys(), QList<int>({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 }));
    QCOMPARE(kAllPassDefaultFrequencies.values(),
        QList<int>({ 32, 62, 128, 256, 362, 512, 724, 1024, 1448, 2048, 2806, 4096, 5793, 400 }));
}

void TestConstants::texts()
{
    // With no field width given, arg adds no padding; the four leading spaces belong to the
    // constant, and a two-digit number would move the bar one column to the right.
    QCOMPARE(kEmptyProjectMenuEntry.arg(3), QString("    3 | <empty>"));
    QCOMPARE(kBlackColor, QColor(Qt::black));
    QCOMPARE(kWhiteColor, QColor(Qt::white));
    QCOMPARE(kLayerHiddenImage, kHideImage);
    QCOMPARE(kSystemFontFolder, QString("/Library/Fonts"));
}

// QColor values need no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestConstants)
#include "tst_constants.moc"
