// The simple processor table: rows per output of processors from the real
// factory, outputs missing from the map, and the delay editor's settings.
#include "fixtures/PanelProjectFixture.h"

#include "panels/models/ZynSimpleProcessorModel.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {
using Flag = ZynSettingsModel::Flag;
using Model = ZynSimpleProcessorModel;

// The index counts from 0, so index 12 is the output that the model shows as number 13. The result
// of FindChannel is used without a check, so the index must still be in the map; after
// KeepOutputs(partial, 10) that means 0 to 9.
ZynOutputChannelSettings* Output(ZynDeviceConfigurationSettings* processor, int index)
{
    return processor->GetOutputMap()->FindChannel(index)->GetSettings();
}

// Keeps outputs 0 to count - 1 of the map; the others are freed.
void KeepOutputs(ZynDeviceConfigurationSettings* processor, int count)
{
    QMap<int, ZynOutputChannel*> kept;
    // The channels are copied into a local map, so the loop does not depend on the processor's own
    // map while SetChannels replaces it. Pointers to outputs that were not kept must not be used
    // afterwards.
    const QMap<int, ZynOutputChannel*> all = processor->GetOutputMap()->GetChannels();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (it.key() < count)
            kept.insert(it.key(), it.value());
    }
    processor->GetOutputMap()->SetChannels(kept);
}
} // namespace

// Qt Test runs the private slots in the order of declaration. A slot whose name ends in _data
// fills the table for the slot of the same name, which then runs once per row.
class TestProcessorModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fullLoadAndMissingOutputs();
    void delayEditorSettings_data();
    void delayEditorSettings();
    void singleRefreshes();
};

void TestProcessorModel::initTestCase()
{
    // This runs once, before the other slots. A failed check here makes Qt Test skip all of them,
    // so no test works with unprepared services.
    QVERIFY(PreparePanelServices());
}

// One row per output with values and editors; a full load writes no editor
// settings; outputs missing from the map show their number only, also after
// a processor whose outputs had values.
void TestProcessorModel::fullLoadAndMissingOutputs()
{
    // Locals are destroyed in reverse order, so the model and its tester go before the fixture
    // that they read from.
    PanelProject fixture;
    ZynDeviceConfigurationSettings* full = fixture.project()->AddSignalProcessor("Marrick 616", "Full");
    ZynDeviceConfigurationSettings* partial = fixture.project()->AddSignalProcessor("Marrick 616", "Partial");
    QVERIFY(full && partial);
    // The values differ from row to row so that a shifted row shows up. Output 12 gets a gain of
    // 12 - 3.5 = 8.5, a delay of 0.25 * 12 = 3.0, and both flags set because 12 divides by 2 and
    // by 3.
    for (int i = 0; i < 16; ++i) {
        Output(full, i)->SetGain(float(i) - 3.5f);
        Output(full, i)->SetDelay(0.25f * float(i));
        Output(full, i)->SetMuted(i % 2 == 0);
        Output(full, i)->SetPolarity(i % 3 == 0);
    }
    KeepOutputs(partial, 10);
    // The count stays 16 although the map now holds ten outputs. Rows 10 to 15 therefore exist in
    // the table without an output behind them.
    QCOMPARE(partial->GetOutputCount(), 16);

    Model model;
    // The tester listens to the model's signals and checks its structure at each change. It is
    // attached before the first SetProcessor so that the loads below are covered, and in Fatal
    // mode a violation aborts the run.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QCOMPARE(model.headerData(Model::Polarity, Qt::Horizontal).toString(), QString(QChar(0x00D8)));
    QCOMPARE(model.headerData(Model::Gain, Qt::Horizontal).toString(), QString("Gain (dB)"));
    model.SetProcessor(full);
    QCOMPARE(model.rowCount(), 16);
    QCOMPARE(model.data(model.index(12, Model::Gain)).toFloat(), 8.5f);
    QCOMPARE(model.data(model.index(12, Model::Delay)).toFloat(), 3.0f);
    QCOMPARE(model.data(model.index(12, Model::Mute)).toBool(), true);
    QCOMPARE(model.data(model.index(12, Model::Polarity)).toBool(), true);
    for (int row = 0; row < 16; ++row) {
        QCOMPARE(model.data(model.index(row, Model::Id)).toString(), QString::number(row + 1));
        // The loop relies on the editable columns being numbered without a gap from Polarity to
        // Mute.
        for (int column = Model::Polarity; column <= Model::Mute; ++column) {
            QVERIFY(model.TestFlag(model.index(row, column), Flag::Editable));
            QVERIFY(model.data(model.index(row, column), ZynSettingsModel::Configuration).toHash().isEmpty());
        }
    }

    // The first pass loads over the rows of the full processor, where stale values would remain
    // visible. The second loads the same partial processor over itself.
    for (int pass = 0; pass < 2; ++pass) {
        model.SetProcessor(partial);
        QCOMPARE(model.rowCount(), 16);
        // Row 9 is the last kept output. Its gain was not set here, so the expected value is read
        // from the output and not written as a number.
        QCOMPARE(model.data(model.index(9, Model::Gain)).toFloat(), Output(partial, 9)->GetGain());
        QVERIFY(model.TestFlag(model.index(9, Model::Gain), Flag::Editable));
        for (int row = 10; row < 16; ++row) {
            QCOMPARE(model.data(model.index(row, Model::Id)).toString(), QString::number(row + 1));
            for (int column = Model::Polarity; column <= Model::Mute; ++column) {
                QVERIFY(!model.data(model.index(row, column), Qt::EditRole).isValid());
                QVERIFY(!model.TestFlag(model.index(row, column), Flag::Editable));
            }
        }
    }

    // A processor of eight outputs, then none.
    ZynDeviceConfigurationSettings* small = fixture.project()->AddSignalProcessor("Marrick 408", "Small");
    model.SetProcessor(small);
    QCOMPARE(model.rowCount(), 8);
    // Null is a valid argument and empties the table.
    model.SetProcessor(nullptr);
    QCOMPARE(model.rowCount(), 0);
}

void TestProcessorModel::delayEditorSettings_data()
{
    // The column names and types must match the QFETCH lines of the test function, otherwise the
    // fetch fails at run time.
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("step");
    QTest::newRow("milliseconds") << "milliseconds" << 2000 << 2 << 0.01;
    QTest::newRow("feet") << "feet" << 2252 << 2 << 0.01;
    QTest::newRow("meters") << "meters" << 687 << 2 << 0.01;
    QTest::newRow("24 fps") << "frames (24fps)" << 49 << 2 << 0.01;
    QTest::newRow("25 fps") << "frames (25fps)" << 50 << 2 << 0.01;
    QTest::newRow("30 fps") << "frames (30fps)" << 61 << 2 << 0.01;
    QTest::newRow("48 kHz") << "samples (48kHz)" << 24000 << 2 << 0.01;
    QTest::newRow("96 kHz") << "samples (96kHz)" << 192000 << 0 << 1.0;
    // The unit text is compared with its case: "Feet" is not taken as feet and gets the same
    // settings as the milliseconds row.
    QTest::newRow("case differs") << "Feet" << 2000 << 2 << 0.01;
}

// A delay refresh writes the value and the delay editor's settings by unit.
void TestProcessorModel::delayEditorSettings()
{
    QFETCH(QString, unit);
    QFETCH(int, maximum);
    QFETCH(int, decimals);
    QFETCH(double, step);
    PanelProject fixture;
    ZynDeviceConfigurationSettings* processor = fixture.project()->AddSignalProcessor("Marrick 408", "Amp");
    Model model;
    model.SetProcessor(processor);
    Output(processor, 2)->SetDelayUnit(unit);
    Output(processor, 2)->SetDelay(12.5f);
    // The unit must be set before this call, because the refresh derives the editor's settings
    // from it.
    model.UpdateChannel(processor, ZYN_CHANNEL_DELAY, 2);
    const QVariantHash configuration
        = model.data(model.index(2, Model::Delay), ZynSettingsModel::Configuration).toHash();
    QCOMPARE(configuration.value("Maximum").toInt(), maximum);
    QCOMPARE(configuration.value("Decimals").toInt(), decimals);
    QCOMPARE(configuration.value("Step").toDouble(), step);
    // The size check makes sure that no further setting slips into the hash.
    QCOMPARE(configuration.size(), 3);
    // The unit changes the editor's settings but not the number: 12.5 comes back as it was set.
    QCOMPARE(model.data(model.index(2, Model::Delay)).toFloat(), 12.5f);
}

// Polarity, gain and mute refresh their own cell and signal only a change;
// a delay refresh always signals its settings; bad calls do nothing.
void TestProcessorModel::singleRefreshes()
{
    PanelProject fixture;
    ZynDeviceConfigurationSettings* processor = fixture.project()->AddSignalProcessor("Marrick 408", "Amp");
    ZynDeviceConfigurationSettings* other = fixture.project()->AddSignalProcessor("Marrick 408", "Other");
    Model model;
    model.SetProcessor(processor);
    // The spy is created after SetProcessor, so the signals of the first load are not counted.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.UpdateChannel(processor, ZYN_CHANNEL_GAIN, 1);
    model.UpdateChannel(processor, ZYN_CHANNEL_MUTE, 1);
    model.UpdateChannel(processor, ZYN_CHANNEL_POLARITY, 1);
    QCOMPARE(changed.count(), 0);

    Output(processor, 1)->SetGain(-6.0f);
    // Inverting the current state guarantees a change whatever the default is; an unchanged value
    // would send no signal.
    Output(processor, 1)->SetMuted(!Output(processor, 1)->GetMuted());
    model.UpdateChannel(processor, ZYN_CHANNEL_GAIN, 1);
    model.UpdateChannel(processor, ZYN_CHANNEL_MUTE, 1);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(model.data(model.index(1, Model::Gain)).toFloat(), -6.0f);
    QCOMPARE(model.data(model.index(1, Model::Mute)).toBool(), Output(processor, 1)->GetMuted());
    QVERIFY(model.data(model.index(1, Model::Gain), ZynSettingsModel::Configuration).toHash().isEmpty());

    model.UpdateChannel(processor, ZYN_CHANNEL_DELAY, 1);
    model.UpdateChannel(processor, ZYN_CHANNEL_DELAY, 1);
    // Two signals from gain and mute plus two from the delay refreshes make four, although the
    // delay itself did not change.
    QCOMPARE(changed.count(), 4);
    // The third argument of dataChanged is the list of roles. It names just the settings role,
    // since the value stayed the same.
    QCOMPARE(changed.last().at(2).value<QVector<int>>(), QVector<int> { ZynSettingsModel::Configuration });

    // Output 5 of this processor is now missing from its map, and the processor is not the one on
    // show either.
    KeepOutputs(other, 2);
    model.UpdateChannel(nullptr, ZYN_CHANNEL_GAIN, 1);
    model.UpdateChannel(processor, ZYN_CHANNEL_GAIN, -1);
    // Eight outputs have the rows 0 to 7, so 8 is the first index past the end.
    model.UpdateChannel(processor, ZYN_CHANNEL_GAIN, 8);
    model.UpdateChannel(other, ZYN_CHANNEL_DELAY, 5);
    model.UpdateChannel(processor, static_cast<ZYN_CHANNEL_SETTINGS>(7), 1);
    QCOMPARE(changed.count(), 4);
}

// The macro supplies main with an application object. The moc file has to be included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestProcessorModel)
#include "tst_processormodel.moc"
