// Deep copy, difference test and snapshot list of a processor configuration.
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceConfigurationFactory.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynDeviceSnapshot.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "processors/model/ZynShapingSettings.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using Device = ZynDeviceConfigurationSettings;

// The fixed name matters to the "device name" row, which changes nothing but its case.
std::unique_ptr<Device> NewDevice(const char* type)
{
    return CreateDeviceConfiguration(QString::fromLatin1(type), QStringLiteral("Stage Left"));
}

// Starts from an empty configuration, so everything found in the result came from
// CopySettingsFrom() or the defaults.
std::unique_ptr<Device> CopyOf(const Device& source)
{
    auto copy = std::make_unique<Device>();
    copy->CopySettingsFrom(&source);
    return copy;
}

// Null when the map has no such key; the callers use it for outputs they know to exist. The output
// can be edited even though the device is const.
ZynOutputChannel* Output(const Device& device, int index)
{
    return device.GetOutputMap()->FindChannel(index);
}

using Edit = std::function<void(Device&)>;

} // namespace

// Lets QtTest store an Edit in a data column. The macro must stand at global scope, hence after
// the namespace.
Q_DECLARE_METATYPE(Edit)

class TestSnapshots : public QObject
{
    Q_OBJECT

private slots:
    void copyEqualsSource_data();
    void copyEqualsSource();
    void everyFieldIsCompared_data();
    void everyFieldIsCompared();
    void bandChangeAndBack();
    void nanNeverEqual();
    void copyKeepsOwnIdentity();
    void copyIsDeep();
    void peltoFieldsOnlyForPelto();
    void copyKeepsOutputKeys();
    void nullAndSelf();
    void deleteSnapshot();
};

// Types with and without low-mid settings and beam arrays, so the copy meets both null and filled
// parts.
void TestSnapshots::copyEqualsSource_data()
{
    QTest::addColumn<QString>("type");
    for (const char* type : { "Marrick 408", "Ostrel 616 AES", "ALDREN 408", "VESK 96" })
        QTest::newRow(type) << type;
}

void TestSnapshots::copyEqualsSource()
{
    QFETCH(QString, type);
    const std::unique_ptr<Device> source = NewDevice(qPrintable(type));
    // Given a value of its own, so that a layer name which was not copied would show up.
    source->SetLayerName(QStringLiteral("Layer 2"));
    const std::unique_ptr<Device> copy = CopyOf(*source);
    // Asked in both directions, because a difference test that walks only one side's records could
    // miss something.
    QVERIFY(!copy->IsDifferentFrom(source.get()));
    QVERIFY(!source->IsDifferentFrom(copy.get()));
    QCOMPARE(copy->GetDeviceName(), source->GetDeviceName());
    QCOMPARE(copy->GetDeviceType(), type);
    QCOMPARE(copy->GetLayerName(), QStringLiteral("Layer 2"));
    QCOMPARE(copy->GetOutputMap()->GetChannelCount(), 16);
    // Either both sides have low-mid settings or neither has; for "Marrick 408" both are null.
    QCOMPARE(Output(*copy, 3)->GetLowMid() == nullptr, Output(*source, 3)->GetLowMid() == nullptr);
    // Configurations without any content must compare as equal too.
    QVERIFY(!Device().IsDifferentFrom(CopyOf(Device()).get()));
}

// Each edit of one field makes the live configuration differ from its copy.
void TestSnapshots::everyFieldIsCompared_data()
{
    QTest::addColumn<Edit>("edit");
    // The parameter type turns each lambda into an Edit first; a bare lambda would not match the
    // column's type.
    const auto row = [](const char* name, Edit edit) { QTest::newRow(name) << edit; };
    // Only the case differs from "Stage Left", so the names are compared case-sensitively.
    row("device name", [](Device& d) { d.SetDeviceName(QStringLiteral("stage left")); });
    row("layer", [](Device& d) { d.SetLayerName(QStringLiteral("Other")); });
    row("beam array end output", [](Device& d) { d.GetBeamControlArray(2)->SetEndOutput(9); });
    row("beam array angle", [](Device& d) { d.GetBeamControlArray(0)->SetBeamAngle(15.5f); });
    // mid(1) leaves out the first of the four arrays, so the lengths differ.
    row("beam array count", [](Device& d) { d.SetBeamControlArrays(d.GetBeamControlArrays().mid(1)); });
    row("processor array size", [](Device& d) { d.GetProcessorArray(4)->SetSize(3); });
    row("processor array channel", [](Device& d) { d.GetProcessorArray(7)->SetChannel(15, true); });
    row("selected output", [](Device& d) { d.GetOutputMap()->SetSelectedOutput(4); });
    row("multiple-channel view", [](Device& d) { d.GetOutputMap()->SetMultipleChannelView(true); });
    row("NT-9 mode", [](Device& d) { d.GetOutputMap()->SetClarivexNt9Mode(true); });
    row("output removed", [](Device& d) {
        // A copy of the map: the output is gone from the configuration only after SetChannels().
        QMap<int, ZynOutputChannel*> channels = d.GetOutputMap()->GetChannels();
        channels.remove(15);
        d.GetOutputMap()->SetChannels(channels);
    });
    row("button caption",
        [](Device& d) { Output(d, 2)->GetSettings()->SetButtonText(QStringLiteral("ZYK")); });
    row("label", [](Device& d) { Output(d, 2)->GetSettings()->SetLabel(QStringLiteral("Fill")); });
    row("delay", [](Device& d) { Output(d, 1)->GetSettings()->SetDelay(0.5f); });
    row("di polarity", [](Device& d) { Output(d, 1)->GetSettings()->SetDiPolarity(false); });
    row("gain factor", [](Device& d) { Output(d, 1)->GetSettings()->SetAtmosCorrectionGainFactor("20%"); });
    // The flag is on for the type used here, so switching it off is the change.
    row("delay-integration flag", [](Device& d) { Output(d, 0)->SetDelayIntApfFlagEnabled(false); });
    row("select all", [](Device& d) { Output(d, 0)->GetParametric()->SetSelectAllEnabled(false); });
    // Index 9 is the last of ten bands, so the comparison has to reach the end of the list.
    row("band enabled", [](Device& d) { Output(d, 0)->GetParametric()->SetBandEnabled(9, false); });
    row("slope", [](Device& d) { Output(d, 0)->GetShaping()->SetSlope(3, QStringLiteral("24 dB/oct")); });
    row("all-pass Q", [](Device& d) { Output(d, 0)->GetAllPass()->SetQPoint(2, 2.0f); });
    row("delay-integration enable",
        [](Device& d) { Output(d, 0)->GetDelayIntegration()->SetEnabled(0, true); });
    row("low-mid Q", [](Device& d) { Output(d, 0)->GetLowMid()->SetQ(0.7f); });
    // One side is null and the other is not; the comparison must notice this before it
    // dereferences either.
    row("low-mid removed", [](Device& d) { Output(d, 0)->SetLowMid(nullptr); });
    row("beam spread", [](Device& d) { d.GetBeamSettings()->SetBeamSpread(1, 6.0); });
    row("master polarity", [](Device& d) { d.GetBeamSettings()->SetMasterPolarity(false); });
    row("beam delay unit", [](Device& d) { d.GetBeamSettings()->SetDelayUnit(QStringLiteral("feet")); });
}

// Works only if the edit gives a value other than the default of "ALDREN 816"; a row that sets the
// default again would fail.
void TestSnapshots::everyFieldIsCompared()
{
    QFETCH(Edit, edit);
    const std::unique_ptr<Device> live = NewDevice("ALDREN 816");
    const std::unique_ptr<Device> snapshot = CopyOf(*live);
    edit(*live);
    QVERIFY(live->IsDifferentFrom(snapshot.get()));
    QVERIFY(snapshot->IsDifferentFrom(live.get()));
}

// The difference is found from the values themselves, so undoing an edit makes the two equal
// again.
void TestSnapshots::bandChangeAndBack()
{
    const std::unique_ptr<Device> live = NewDevice("Ostrel 616");
    const std::unique_ptr<Device> snapshot = CopyOf(*live);
    ZynParametricEqSettings* bands = Output(*live, 6)->GetParametric();
    // Kept to restore the exact value; subtracting 0.1 again might not round back to the same
    // float.
    const float frequency = bands->GetBandFrequencies()[4];
    bands->SetBandFrequency(4, frequency + 0.1f);
    QVERIFY(live->IsDifferentFrom(snapshot.get()));
    bands->SetBandFrequency(4, frequency);
    QVERIFY(!live->IsDifferentFrom(snapshot.get()));
}

// NaN is unequal even to itself, so a configuration that contains one always counts as different.
void TestSnapshots::nanNeverEqual()
{
    const std::unique_ptr<Device> live = NewDevice("Marrick 616");
    Output(*live, 0)->GetShaping()->SetCornerFrequency(1, float(NAN));
    // The copy shares the list data with the source until either is edited.
    const std::unique_ptr<Device> snapshot = CopyOf(*live);
    // A comparison that takes shared list data as equal without looking at the elements would miss
    // the NaN here.
    QVERIFY(live->IsDifferentFrom(snapshot.get()));
    // The same object on both sides: equal addresses must not be taken as a shortcut.
    QVERIFY(live->IsDifferentFrom(live.get()));

    // The same rule for a single value instead of a list.
    const std::unique_ptr<Device> other = NewDevice("Marrick 616");
    Output(*other, 0)->GetSettings()->SetGain(float(NAN));
    QVERIFY(other->IsDifferentFrom(other.get()));
}

// Copying replaces the settings of the target but leaves its identifier, snapshots, snapshot
// number and modified flag.
void TestSnapshots::copyKeepsOwnIdentity()
{
    const std::unique_ptr<Device> source = NewDevice("ALDREN 816");
    const std::unique_ptr<Device> target = NewDevice("VESK 32");
    target->SetSnapshots({ new ZynDeviceSnapshot(CopyOf(*target).release()) });
    target->SetNextSnapshotNumber(7);
    target->SetModified(true);
    const QString identifier = target->GetIdentifier();
    // Kept to check later that the snapshot is the same object and not a rebuilt one.
    ZynDeviceSnapshot* kept = target->GetSnapshot(0);

    target->CopySettingsFrom(source.get());
    QCOMPARE(target->GetIdentifier(), identifier);
    QVERIFY(target->GetIdentifier() != source->GetIdentifier());
    QCOMPARE(target->GetSnapshotCount(), 1);
    QCOMPARE(target->GetSnapshot(0), kept);
    QCOMPARE(target->GetNextSnapshotNumber(), 7);
    QVERIFY(target->IsModified());
    QCOMPARE(target->GetDeviceType(), QStringLiteral("ALDREN 816"));
    // The target has a snapshot and the number 7, the source has neither, yet they count as equal:
    // the difference test ignores these fields.
    QVERIFY(!target->IsDifferentFrom(source.get()));
}

void TestSnapshots::copyIsDeep()
{
    const std::unique_ptr<Device> source = NewDevice("ALDREN 816");
    Output(*source, 0)->SetParametricResponse({}); // responses are not carried
    const std::unique_ptr<Device> copy = CopyOf(*source);
    // The source's response is empty, so these 512 values were not taken from it.
    QCOMPARE(Output(*copy, 0)->GetParametricResponse().size(), 512);
    QVERIFY(Output(*copy, 0) != Output(*source, 0));
    QVERIFY(copy->GetProcessorArray(0) != source->GetProcessorArray(0));
    QVERIFY(copy->GetBeamSettings() != source->GetBeamSettings());

    // The edits go to the copy; the source must keep its defaults, which would fail if the two
    // shared a record.
    Output(*copy, 0)->GetParametric()->SetBandGain(0, 4.0f);
    Output(*copy, 0)->GetLowMid()->SetEnabled(true);
    copy->GetProcessorArray(0)->SetType(QStringLiteral("VERRO"));
    copy->GetBeamControlArray(0)->SetName(QStringLiteral("Main"));
    copy->GetBeamSettings()->SetBeamAngle(0, 4.0);
    QCOMPARE(Output(*source, 0)->GetParametric()->GetBandGains()[0], 0.0f);
    QCOMPARE(Output(*source, 0)->GetLowMid()->GetEnabled(), false);
    QCOMPARE(source->GetProcessorArray(0)->GetType(), QStringLiteral("QUILL-M with GARVEN Family"));
    QCOMPARE(source->GetBeamControlArray(0)->GetName(), QStringLiteral("Array 1"));
    QCOMPARE(source->GetBeamSettings()->GetBeamAngles()[0], 0.0);
}

// Correction status and the two low sizes are copied only for the array of the PELTO type; size
// and channels are copied for both.
void TestSnapshots::peltoFieldsOnlyForPelto()
{
    const std::unique_ptr<Device> source = NewDevice("Marrick 616 AES");
    // Both arrays get the same values and differ only in type, so the type alone explains the
    // different results.
    for (int i : { 0, 1 }) {
        ZynProcessorArray* array = source->GetProcessorArray(i);
        array->SetType(i == 0 ? QStringLiteral("ZYK") : QStringLiteral("PELTO (8-12)"));
        array->SetCorrectionStatus(true);
        array->SetLowSize(-4.0f);
        array->SetLowMidSize(-2.0f);
        array->SetSize(5);
        array->SetChannel(3, true);
    }
    const std::unique_ptr<Device> copy = CopyOf(*source);
    const ZynProcessorArray* zyk = copy->GetProcessorArray(0);
    QCOMPARE(zyk->GetCorrectionStatus(), false);
    QCOMPARE(zyk->GetLowSize(), 0.0f);
    QCOMPARE(zyk->GetLowMidSize(), 0.0f);
    QCOMPARE(zyk->GetSize(), 5);
    QCOMPARE(zyk->GetChannel(3), true);
    const ZynProcessorArray* pelto = copy->GetProcessorArray(1);
    QCOMPARE(pelto->GetCorrectionStatus(), true);
    QCOMPARE(pelto->GetLowSize(), -4.0f);
    QCOMPARE(pelto->GetLowMidSize(), -2.0f);
    // A copy can therefore differ from its source: the comparison looks at the status even for a
    // type whose status is not copied.
    QVERIFY(copy->IsDifferentFrom(source.get())); // the "ZYK" status was dropped
}

// Outputs keep their keys, also when the map has gaps.
void TestSnapshots::copyKeepsOutputKeys()
{
    const std::unique_ptr<Device> source = NewDevice("ALDREN 816");
    QMap<int, ZynOutputChannel*> channels = source->GetOutputMap()->GetChannels();
    for (int key : { 0, 1, 2, 3 })
        channels.remove(key);
    // The four outputs left out are freed here; the local map holds only the remaining keys, 4 to
    // 15.
    source->GetOutputMap()->SetChannels(channels);
    const std::unique_ptr<Device> copy = CopyOf(*source);
    QCOMPARE(copy->GetOutputMap()->GetChannels().keys(), channels.keys());
    // Twelve outputs are left, so renumbering from 0 would end at key 11 and find nothing under
    // 15.
    QCOMPARE(Output(*copy, 15)->GetSettings()->GetLabel(), QStringLiteral("Output Channel 16"));
    QVERIFY(!copy->IsDifferentFrom(source.get()));
}

// A null source changes nothing, and copying onto itself must not clear the records before they
// are read.
void TestSnapshots::nullAndSelf()
{
    const std::unique_ptr<Device> device = NewDevice("Ostrel 616");
    // A value other than the default 0, so that a reset to defaults would be noticed.
    Output(*device, 0)->GetSettings()->SetGain(-3.0f);
    const std::unique_ptr<Device> before = CopyOf(*device);
    device->CopySettingsFrom(nullptr);
    QVERIFY(!device->IsDifferentFrom(before.get()));
    device->CopySettingsFrom(device.get());
    QVERIFY(!device->IsDifferentFrom(before.get()));
    // Null counts as different and is not an error.
    QVERIFY(device->IsDifferentFrom(nullptr));
}

// A bad index can either return false or throw, depending on its value.
void TestSnapshots::deleteSnapshot()
{
    const std::unique_ptr<Device> device = NewDevice("ALDREN 816");
    auto* first = new ZynDeviceSnapshot(CopyOf(*device).release());
    first->SetSnapShotName(QStringLiteral("Snapshot 1"));
    auto* second = new ZynDeviceSnapshot(CopyOf(*device).release());
    second->SetSnapShotName(QStringLiteral("Snapshot 2"));
    // The null entry in the middle takes up a place and counts towards the total of three.
    device->SetSnapshots({ first, nullptr, second });

    // -1 is refused quietly, while -2 and 3 throw.
    QCOMPARE(device->DeleteSnapshot(-1), false);
    QCOMPARE(device->GetSnapshotCount(), 3);
    QVERIFY_EXCEPTION_THROWN(device->DeleteSnapshot(3), std::out_of_range);
    QVERIFY_EXCEPTION_THROWN(device->DeleteSnapshot(-2), std::out_of_range);
    // The index is valid but the entry is null, so nothing is removed and the count stays at
    // three.
    QCOMPARE(device->DeleteSnapshot(1), false); // null entry
    QCOMPARE(device->GetSnapshotCount(), 3);
    QCOMPARE(device->DeleteSnapshot(0), true);
    QCOMPARE(device->GetSnapshotCount(), 2);
    // The entries behind the deleted one move up: the second snapshot goes from index 2 to 1,
    // behind the null entry.
    QCOMPARE(device->GetSnapshot(1)->GetSnapShotName(), QStringLiteral("Snapshot 2"));

    device->SetNextSnapshotNumber(4);
    device->IncrementNextSnapshotNumber();
    QCOMPARE(device->GetNextSnapshotNumber(), 5);
    // Numbering starts again at 1, not at 0.
    device->ResetNextSnapshotNumber();
    QCOMPARE(device->GetNextSnapshotNumber(), 1);
}

QTEST_GUILESS_MAIN(TestSnapshots)
#include "tst_snapshots.moc"
