/*
 * Checks what CreateDeviceConfiguration() builds for each type name it accepts, and that it
 * returns null for others. The rows of types_data() drive types(), which compares the values that
 * vary from type to type, while commonDefaults() goes through one configuration in detail. The
 * last two tests cover rejected names, and the independence of two configurations made from the
 * same arguments. Every test builds its own configurations, so no state passes between them and
 * their order does not matter.
 */
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceConfigurationFactory.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "processors/model/ZynProcessorTypes.h"
#include "processors/model/ZynShapingSettings.h"

#include "common/ZynConstants.h"

#include <QtTest>

using FloatList = QList<float>;

namespace {
const FloatList standardBands { 32, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000 };
// Not in rising order: the first five values climb from 32 to 8000, and the last five repeat the
// upper half of standardBands. Lists are compared position by position, so sorting this one would
// fail the rows that use it.
const FloatList fiveBandLayout { 32, 125, 500, 2000, 8000, 1000, 2000, 4000, 8000, 16000 };
const FloatList velformCorners { 62, 250, 1000, 4000 };
// 4000 stands twice because a list of corners has four places; without the repeat the lengths
// would differ and the comparison would fail.
const FloatList clarivexCorners { 125, 500, 4000, 4000 };
} // namespace

// QtTest pairs a slot with the slot of the same name plus _data, and runs it once for each row
// found there.
class TestFactory : public QObject
{
    Q_OBJECT

private slots:
    void types_data();
    void types();
    void commonDefaults();
    void unknownTypes_data();
    void unknownTypes();
    void identifiersDiffer();
};

// Values are streamed in the order of the columns and must have the column's exact type, hence
// 80.f and not 80. Plain string literals are accepted for QString columns.
void TestFactory::types_data()
{
    QTest::addColumn<QString>("type");
    // The count that GetOutputCount() reports, which can be lower than the number of outputs in
    // the map.
    QTest::addColumn<int>("reported");
    // Expected label of the output with key 8: keys start at 0, labels at 1.
    QTest::addColumn<QString>("label9");
    QTest::addColumn<FloatList>("bands");
    QTest::addColumn<FloatList>("corners");
    QTest::addColumn<bool>("lowMid");
    QTest::addColumn<float>("lowPass");
    // With 0 here the loop over the beam arrays in types() does not run, so the beamAngle of such
    // a row is not compared.
    QTest::addColumn<int>("beamArrays");
    QTest::addColumn<float>("beamAngle");
    QTest::addColumn<QString>("arrayType");
    QTest::addColumn<bool>("delayIntApf");

    const QString plain = "Output Channel 9";
    const QString quill = "QUILL-M with GARVEN Family";
    // clang-format off
    QTest::newRow("Marrick 408") << "Marrick 408" << 8 << plain << standardBands << clarivexCorners << false << 80.f << 0 << 0.f << "ZYK" << false;
    // Differs from the row above only in the reported count, 16 instead of 8.
    QTest::newRow("Marrick 616") << "Marrick 616" << 16 << plain << standardBands << clarivexCorners << false << 80.f << 0 << 0.f << "ZYK" << false;
    QTest::newRow("Marrick 616 AES") << "Marrick 616 AES" << 16 << plain << standardBands << clarivexCorners << false << 80.f << 0 << 0.f << "ZYK" << false;
    QTest::newRow("Ostrel 616") << "Ostrel 616" << 16 << plain << standardBands << velformCorners << true << 160.f << 4 << 20.f << quill << true;
    // The same as the row above except for the band frequencies.
    QTest::newRow("Ostrel 616 AES") << "Ostrel 616 AES" << 16 << plain << fiveBandLayout << velformCorners << true << 160.f << 4 << 20.f << quill << true;
    // The one row with a suffix on the ninth label; the eighth label is expected without it for
    // all types.
    QTest::newRow("ALDREN 408") << "ALDREN 408" << 16 << "Output Channel 9 <AVB>" << standardBands << velformCorners << true << 160.f << 4 << 15.f << quill << true;
    QTest::newRow("ALDREN 816") << "ALDREN 816" << 16 << plain << standardBands << velformCorners << true << 160.f << 4 << 15.f << quill << true;
    QTest::newRow("ALDREN 816 AES") << "ALDREN 816 AES" << 16 << plain << standardBands << velformCorners << true << 160.f << 4 << 15.f << quill << true;
    QTest::newRow("VESK 32") << "VESK 32" << 16 << plain << fiveBandLayout << velformCorners << true << 160.f << 4 << 15.f << quill << false;
    QTest::newRow("VESK 64") << "VESK 64" << 16 << plain << fiveBandLayout << velformCorners << true << 160.f << 4 << 15.f << quill << false;
    QTest::newRow("VESK 96") << "VESK 96" << 16 << plain << fiveBandLayout << velformCorners << true << 160.f << 4 << 15.f << quill << false;
    // clang-format on
}

// Builds one configuration per row. A failing check leaves the function at once, so the checks
// after it are not reached for that row.
void TestFactory::types()
{
    // QFETCH finds a column by the variable's name and type; both must agree with types_data().
    QFETCH(QString, type);
    QFETCH(int, reported);
    QFETCH(QString, label9);
    QFETCH(FloatList, bands);
    QFETCH(FloatList, corners);
    QFETCH(bool, lowMid);
    QFETCH(float, lowPass);
    QFETCH(int, beamArrays);
    QFETCH(float, beamAngle);
    QFETCH(QString, arrayType);
    QFETCH(bool, delayIntApf);

    auto configuration = CreateDeviceConfiguration(type, "Name");
    // Must come first, since the factory returns null for a type it does not know and everything
    // below dereferences the result.
    QVERIFY(configuration);
    QCOMPARE(configuration->GetDeviceType(), type);
    QCOMPARE(configuration->GetDeviceName(), QString("Name"));
    // The map holds 16 outputs for each type; "Marrick 408" has 16 here and still reports 8 on the
    // next line.
    QCOMPARE(configuration->GetOutputMap()->GetChannelCount(), 16);
    QCOMPARE(configuration->GetOutputCount(), reported);
    QCOMPARE(configuration->GetOutputMap()->FindChannel(7)->GetSettings()->GetLabel(),
        QString("Output Channel 8"));
    QCOMPARE(configuration->GetOutputMap()->FindChannel(8)->GetSettings()->GetLabel(), label9);
    // Only the beginning is compared, so a suffix like the one in label9 does not fail the row.
    QCOMPARE(configuration->GetOutputMap()->FindChannel(15)->GetSettings()->GetLabel().startsWith(
                 "Output Channel 16"),
        true);

    QCOMPARE(configuration->GetBeamControlArrayCount(), beamArrays);
    for (ZynBeamControlArray* array : configuration->GetBeamControlArrays())
        QCOMPARE(array->GetBeamAngle(), beamAngle);
    QCOMPARE(configuration->GetProcessorArrayCount(), 8);
    // Array names count from 1: index 7 is "Array 8".
    QCOMPARE(configuration->GetProcessorArray(7)->GetName(), QString("Array 8"));
    QCOMPARE(configuration->GetProcessorArray(0)->GetType(), arrayType);

    for (ZynOutputChannel* output : configuration->GetOutputMap()->GetChannels()) {
        QCOMPARE(output->GetParametric()->GetBandFrequencies().toList(), bands);
        QCOMPARE(output->GetShaping()->GetCornerFrequencies(), corners);
        // Four corners separate five bands, so there is one gain more than there are corners.
        QCOMPARE(output->GetShaping()->GetBandGains(), FloatList({ 0, 0, 0, 0, 0 }));
        QCOMPARE(output->GetShaping()->GetSlopes(),
            QList<QString>({ "12 dB/oct", "12 dB/oct", "12 dB/oct", "12 dB/oct" }));
        // Types without low-mid settings have a null pointer here, which callers must expect.
        QCOMPARE(output->GetLowMid() != nullptr, lowMid);
        QCOMPARE(output->GetSettings()->GetLowPassFrequency(), lowPass);
        QCOMPARE(output->GetDelayIntApfFlagEnabled(), delayIntApf);
    }
}

// Uses a type that has both low-mid settings and beam arrays, because the checks below dereference
// them without testing for null.
void TestFactory::commonDefaults()
{
    auto configuration = CreateDeviceConfiguration("ALDREN 816", "Main");
    ZynOutputChannel* output = configuration->GetOutputMap()->FindChannel(4);
    QVERIFY(
        output->GetParametricEnabled() && output->GetShapingEnabled() && output->GetEqualizationEnabled());
    QVERIFY(!output->GetAllPassFlagEnabled());

    const ZynOutputChannelSettings* s = output->GetSettings();
    QCOMPARE(s->GetDelayIntegration(), QString("OFF"));
    QCOMPARE(s->GetDelayUnit(), QString("milliseconds"));
    QCOMPARE(s->GetHighPassFilter(), QString("2nd Order"));
    QCOMPARE(s->GetLowPassFilter(), QString("Low Pass"));
    QCOMPARE(s->GetAtmosCorrectionGainFactor(), QString("10%"));
    QCOMPARE(s->GetButtonText(), QString("Edit"));
    QVERIFY(s->GetPolarity() && s->GetDiPolarity());
    QVERIFY(!s->GetMuted() && !s->GetHighPassEnabled() && !s->GetLowPassEnabled()
        && !s->GetAtmosCorrectionEnabled());
    QCOMPARE(s->GetHighPassFrequency(), 40.0f);
    QCOMPARE(s->GetGain(), 0.0f);
    QCOMPARE(s->GetDelay(), 0.0f);

    const ZynParametricEqSettings* p = output->GetParametric();
    QVERIFY(p->GetSelectAllEnabled());
    QCOMPARE(p->GetBandGains(), QVector<float>(10, 0.0f));
    QCOMPARE(p->GetBandwidths(), QVector<float>(10, 1.0f));
    QCOMPARE(p->GetBandEnabled(), QVector<bool>(10, true));

    const ZynAllPassSettings* delay = output->GetDelayIntegration();
    // The last frequency, 400, breaks the rising order, so the position in the list matters and
    // not the size of the value.
    QCOMPARE(delay->GetFrequencies(),
        FloatList({ 32, 62, 128, 256, 362, 512, 724, 1024, 1448, 2048, 2806, 4096, 5793, 400 }));
    QCOMPARE(delay->GetQPoints(), FloatList(QVector<float>(14, 1.0f).toList()));
    // Fifteen flags for fourteen frequencies: the last valid flag index, 14, is already past the
    // end of the frequency list.
    QCOMPARE(delay->GetEnabled(), QVector<bool>(15, false));
    const ZynAllPassSettings* allPass = output->GetAllPass();
    QCOMPARE(allPass->GetFrequencies(), FloatList({ 32, 64, 128 }));
    QCOMPARE(allPass->GetQPoints(), FloatList({ 1, 1, 1 }));
    // Again one flag more than frequencies, four against three.
    QCOMPARE(allPass->GetEnabled(), QVector<bool>(4, false));

    QCOMPARE(output->GetLowMid()->GetFrequency(), 400.0f);
    QCOMPARE(output->GetLowMid()->GetQ(), 0.64f);
    QVERIFY(!output->GetLowMid()->GetEnabled());

    ZynBeamControlArray* beam = configuration->GetBeamControlArray(3);
    QCOMPARE(beam->GetName(), QString("Array 4"));
    QCOMPARE(beam->GetControlType(), QString("Beam Spread"));
    QCOMPARE(beam->GetProductType(), QString("RUNDEL"));
    QCOMPARE(beam->GetNumberOfElements(), 12);
    QCOMPARE(beam->GetEndOutput(), 12);

    ZynProcessorArray* array = configuration->GetProcessorArray(2);
    QCOMPARE(array->GetSize(), 1);
    // Sixteen bits, one per output; zero means that no output is assigned to the array yet.
    QCOMPARE(array->GetChannelBits(), quint16(0));
    QVERIFY(!array->GetEnabled() && !array->GetCorrectionStatus());

    const ZynBeamSettings* beams = configuration->GetBeamSettings();
    QCOMPARE(beams->GetBeamAngles(), QList<double>({ 0, 0 }));
    QCOMPARE(beams->GetBeamSpreads(), QList<double>({ 5, 5 }));
    QCOMPARE(beams->GetBeamControlType(), 0);
    QVERIFY(!beams->GetMasterMuted() && beams->GetMasterPolarity());
    QCOMPARE(beams->GetDelayUnit(), QString("milliseconds"));

    QCOMPARE(configuration->GetOutputMap()->GetSelectedOutput(), 0);
    QVERIFY(!configuration->GetOutputMap()->GetMultipleChannelView());
    QVERIFY(!configuration->GetOutputMap()->GetClarivexNt9Mode());
    QCOMPARE(configuration->GetSnapshotCount(), 0);
}

// Near misses of valid names: matching is exact in case, blanks and spelling.
void TestFactory::unknownTypes_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("lower case") << "aldren 816";
    QTest::newRow("trailing blank") << "ALDREN 816 ";
    QTest::newRow("old spelling") << "VESK32";
    QTest::newRow("empty") << "";
}

// The factory and the list of type names must reject the same strings.
void TestFactory::unknownTypes()
{
    QFETCH(QString, type);
    QVERIFY(!CreateDeviceConfiguration(type, "Name"));
    QVERIFY(!ZynProcessorTypes::IsTypeName(type));
}

// Type and name are equal on purpose, so the identifiers cannot come from these two alone.
void TestFactory::identifiersDiffer()
{
    auto first = CreateDeviceConfiguration("VESK 64", "Same");
    auto second = CreateDeviceConfiguration("VESK 64", "Same");
    QVERIFY(first->GetIdentifier() != second->GetIdentifier());
    // Both configurations are still alive, so different addresses prove that they do not share a
    // map.
    QVERIFY(first->GetOutputMap() != second->GetOutputMap());
    // One for each row of types_data(); a new type needs a row there and a new count here.
    QCOMPARE(ZynProcessorTypes::TypeNames().size(), 11);
    // One list: the type names are the shared constant itself.
    QCOMPARE(&ZynProcessorTypes::TypeNames(), &kProcessorTypeList);
}

QTEST_GUILESS_MAIN(TestFactory)
#include "tst_factory.moc"
