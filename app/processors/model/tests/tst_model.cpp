/*
 * Exercises lookups, index checks in setters, clearing and record ownership in the configuration
 * model. To see what the list setters free, the program replaces the global operator new and
 * delete: while watching is set, each freed address goes into a fixed table that TimesFreed()
 * searches. Only listSetterFreesOnlyDroppedRecords() switches this on; the other tests just build
 * a configuration, act on it and compare.
 */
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

#include <QtTest>

#include <cstdlib>
#include <new>
#include <stdexcept>

// Clang's ThreadSanitizer runtime is linked statically and defines the global
// operator new and delete itself: the test cannot replace them there.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TARVEK_RUNTIME_OWNS_NEW 1
#endif
#endif

// Records the addresses freed while watching, to check what the list setters free.
namespace {
bool watching = false;
// A plain array, because a container that grows would call operator delete from inside operator
// delete.
void* freed[1024];
// Number of valid entries in freed. It is set back to 0 before a watch begins, and recording stops
// at 1024.
int freedCount = 0;

// Compares addresses only and never reads through p, which may be freed already. With a, x, a in
// the table the result for a is 2, so a double free would show.
int TimesFreed(const void* p)
{
    int n = 0;
    for (int i = 0; i < freedCount; ++i)
        n += freed[i] == p ? 1 : 0;
    return n;
}
} // namespace

#ifndef TARVEK_RUNTIME_OWNS_NEW
void* operator new(std::size_t size)
{
    // malloc(0) may return null, which would look like a failure here; asking for one byte keeps
    // new of size zero valid.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// The one place where frees are recorded; the other forms of delete end up here.
void operator delete(void* p) noexcept
{
    // Null is not recorded, and once the table is full the memory is still freed, just without an
    // entry.
    if (watching && p && freedCount < 1024)
        freed[freedCount++] = p;
    std::free(p);
}
// The compiler may choose this form when it knows the size, so without forwarding such frees would
// escape the record.
void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}
// Every form of new and delete goes through the same pair, so memory from one
// form is never released by another (sanitizers check the pairing).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // This form reports failure by returning null instead of throwing.
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size ? size : 1);
}
// Called by the language only when a constructor throws after the matching nothrow new.
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    operator delete(p);
}
void operator delete[](void* p) noexcept
{
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    operator delete(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    operator delete(p);
}
#endif

class TestProcessorModel : public QObject
{
    Q_OBJECT

private slots:
    void findChannelByName_data();
    void findChannelByName();
    void renamedOutputIsNotFoundByOldName();
    void bandSettersIgnoreIndexOutsideList_data();
    void bandSettersIgnoreIndexOutsideList();
    void indexedLookups();
    void outputCountAndEnabledIndices();
    void clearKeepsPlaceholderRecords();
    void clearReleasesNamedConfiguration();
    void listSetterFreesOnlyDroppedRecords();
    void channelNamesOfEmptyMap();
};

// A key of -1 means that no output may be found.
void TestProcessorModel::findChannelByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::newRow("single beam") << "Single Beam" << 0;
    QTest::newRow("upper beam") << "Upper Beam" << 1;
    QTest::newRow("lower beam") << "Lower Beam" << 2;
    // Labels count from 1 and keys from 0, so label 12 belongs to key 11.
    QTest::newRow("exact label") << "Output Channel 12" << 11;
    QTest::newRow("other case") << "output channel 2" << -1;
    // One past the last of the 16 outputs.
    QTest::newRow("unknown") << "Output Channel 17" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestProcessorModel::findChannelByName()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    auto configuration = CreateDeviceConfiguration("VESK 32", "Column");
    ZynOutputChannelMap* map = configuration->GetOutputMap();
    QCOMPARE(map->FindChannelByName(name), key < 0 ? nullptr : map->FindChannel(key));
}

// Lookup by name must follow the current label, so the old name stops matching as soon as the
// label changes.
void TestProcessorModel::renamedOutputIsNotFoundByOldName()
{
    auto configuration = CreateDeviceConfiguration("ALDREN 816", "Main");
    ZynOutputChannelMap* map = configuration->GetOutputMap();
    ZynOutputChannel* output = map->FindChannel(3);
    output->GetSettings()->SetLabel("Fill Left");
    QCOMPARE(map->FindChannelByName("Output Channel 4"), nullptr);
    QCOMPARE(map->FindChannelByName("Fill Left"), output);
    QCOMPARE(map->GetChannelNames().at(3), QString("Fill Left"));
}

// The indices are meant for the list of ten bands, where 9 is the last valid one; the test shifts
// them for shorter and longer lists.
void TestProcessorModel::bandSettersIgnoreIndexOutsideList_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("changes");
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("10 of 10") << 10 << false;
    QTest::newRow("9") << 9 << true;
}

// Each setter is called with a value that differs from the default (gain 0, width 1, enabled), so
// an unchanged list proves that the call was ignored.
void TestProcessorModel::bandSettersIgnoreIndexOutsideList()
{
    QFETCH(int, index);
    QFETCH(bool, changes);
    auto configuration = CreateDeviceConfiguration("Marrick 616", "M");
    ZynOutputChannel* output = configuration->GetOutputMap()->FindChannel(0);
    ZynParametricEqSettings* parametric = output->GetParametric();
    // These are copies by value and keep the old content while the setters below work on the
    // originals.
    const QVector<float> gains = parametric->GetBandGains();
    const QVector<float> frequencies = parametric->GetBandFrequencies();
    const QVector<float> widths = parametric->GetBandwidths();
    const QVector<bool> enabled = parametric->GetBandEnabled();
    parametric->SetBandGain(index, 6.0f);
    parametric->SetBandFrequency(index, 99.0f);
    parametric->SetBandwidth(index, 0.3f);
    parametric->SetBandEnabled(index, false);
    QCOMPARE(parametric->GetBandGains() != gains, changes);
    QCOMPARE(parametric->GetBandFrequencies() != frequencies, changes);
    QCOMPARE(parametric->GetBandwidths() != widths, changes);
    QCOMPARE(parametric->GetBandEnabled() != enabled, changes);
    // An index of 10 must not make the list grow either.
    QCOMPARE(parametric->GetBandCount(), 10);

    ZynProcessorArray* array = configuration->GetProcessorArray(0);
    // Band index 9 becomes output 15, the last valid one, and 10 becomes 16; -1 stays negative.
    array->SetChannel(index < 0 ? -1 : index + 6, true); // 16 is outside the 16 outputs
    QCOMPARE(array->GetChannelBits() != 0, changes);

    ZynBeamSettings* beams = configuration->GetBeamSettings();
    // Here 9 becomes 1 and 10 becomes 2.
    beams->SetBeamAngle(index < 0 ? -1 : index - 8, 3.0); // 2 beams: 1 is inside, 2 outside
    QCOMPARE(beams->GetBeamAngles() != QList<double>({ 0.0, 0.0 }), changes);
}

// Two conventions meet here: processor arrays and outputs answer a bad index with null, while beam
// control arrays and snapshots throw std::out_of_range.
void TestProcessorModel::indexedLookups()
{
    auto configuration = CreateDeviceConfiguration("Ostrel 616", "O");
    QVERIFY(configuration->GetProcessorArray(7));
    QCOMPARE(configuration->GetProcessorArray(8), nullptr);
    QCOMPARE(configuration->GetProcessorArray(-1), nullptr);
    QVERIFY(configuration->GetBeamControlArray(3));
    QVERIFY_EXCEPTION_THROWN(configuration->GetBeamControlArray(4), std::out_of_range);
    // A new configuration has no snapshots, so even index 0 is out of range.
    QVERIFY_EXCEPTION_THROWN(configuration->GetSnapshot(0), std::out_of_range);
    QCOMPARE(configuration->GetOutputMap()->FindChannel(16), nullptr);
    QCOMPARE(configuration->GetOutputMap()->FindChannel(-1), nullptr);
}

void TestProcessorModel::outputCountAndEnabledIndices()
{
    auto configuration = CreateDeviceConfiguration("ALDREN 408", "A");
    QVERIFY(configuration->GetEnabledOutputIndices().isEmpty());
    // Output 9 is enabled before output 2, yet the result is {2, 9}: the indices follow the keys
    // and not the order of enabling.
    configuration->GetOutputMap()->FindChannel(9)->GetLowMid()->SetEnabled(true);
    configuration->GetOutputMap()->FindChannel(2)->GetLowMid()->SetEnabled(true);
    QCOMPARE(configuration->GetEnabledOutputIndices(), QVector<int>({ 2, 9 }));

    // Any type outside the fixed-size list reports the size of its map.
    configuration->SetDeviceType("Custom");
    // A copy of the map, so removing an entry changes nothing in the configuration until
    // SetChannels() is called. The pointers in it are still the configuration's own records.
    QMap<int, ZynOutputChannel*> channels = configuration->GetOutputMap()->GetChannels();
    QCOMPARE(configuration->GetOutputCount(), 16);
    channels.remove(0); // freed by SetChannels
    configuration->GetOutputMap()->SetChannels(channels);
    QCOMPARE(configuration->GetOutputCount(), 15);
    configuration->SetDeviceType("Marrick 408");
    // For this type the count is fixed at 8, although the map now holds 15 outputs.
    QCOMPARE(configuration->GetOutputCount(), 8);
}

// With an empty device name Clear() leaves the records in place.
void TestProcessorModel::clearKeepsPlaceholderRecords()
{
    auto configuration = CreateDeviceConfiguration("ALDREN 816", "");
    QVERIFY(configuration->GetDeviceName().isEmpty());
    ZynOutputChannelMap* map = configuration->GetOutputMap();
    configuration->Clear();
    // The same object as before, not a rebuilt one, so pointers taken before Clear() stay usable.
    QCOMPARE(configuration->GetOutputMap(), map);
    QCOMPARE(configuration->GetBeamControlArrayCount(), 4);
    QCOMPARE(configuration->GetProcessorArrayCount(), 8);
    QVERIFY(configuration->GetBeamSettings());
}

// With a device name Clear() drops the records, and the getters then return null or 0.
void TestProcessorModel::clearReleasesNamedConfiguration()
{
    auto configuration = CreateDeviceConfiguration("ALDREN 816", "Main");
    // release() gives up the ownership, so nothing in this function deletes the copy.
    auto* copy = CreateDeviceConfiguration("ALDREN 816", "Copy").release();
    configuration->SetSnapshots({ new ZynDeviceSnapshot(copy) });
    configuration->Clear();
    QCOMPARE(configuration->GetOutputMap(), nullptr);
    QCOMPARE(configuration->GetBeamSettings(), nullptr);
    QCOMPARE(configuration->GetBeamControlArrayCount(), 0);
    QCOMPARE(configuration->GetProcessorArrayCount(), 0);
    QCOMPARE(configuration->GetSnapshotCount(), 0);
    // The map is null by now, so this count cannot come from it.
    QCOMPARE(configuration->GetOutputCount(), 16); // by type
}

void TestProcessorModel::listSetterFreesOnlyDroppedRecords()
{
#ifdef TARVEK_RUNTIME_OWNS_NEW
    QSKIP("The sanitizer runtime owns operator delete; the frees cannot be watched");
#endif
    auto configuration = std::make_unique<ZynDeviceConfigurationSettings>();
    auto* a = new ZynProcessorArray("Array 1", false, "ZYK", 1);
    auto* b = new ZynProcessorArray("Array 2", false, "ZYK", 1);
    // Created before a is freed, so it cannot receive a's address and confuse the counts.
    auto* c = new ZynProcessorArray("Array 3", false, "ZYK", 1);
    configuration->SetProcessorArrays({ a, b });

    freedCount = 0;
    // No checks until watching is off again: a failing one would return early with recording still
    // on. The results are kept in local variables instead.
    watching = true;
    // Get, edit, set back: nothing is freed.
    QList<ZynProcessorArray*> arrays = configuration->GetProcessorArrays();
    // The list holds pointers, so this edit reaches the record inside the configuration at once.
    arrays[1]->SetSize(4);
    configuration->SetProcessorArrays(arrays);
    const int afterSetBack = TimesFreed(a) + TimesFreed(b);
    // Dropping a and adding c frees a only.
    arrays.removeFirst();
    arrays.append(c);
    // The list is now {b, c}, which puts b at index 0.
    configuration->SetProcessorArrays(arrays);
    const int aAfterDrop = TimesFreed(a);
    const int bAfterDrop = TimesFreed(b);
    const int bSize = configuration->GetProcessorArray(0)->GetSize();
    // Destroyed while still watching, so that the final frees of b and c are recorded too.
    configuration.reset();
    watching = false;

    QCOMPARE(afterSetBack, 0);
    QCOMPARE(aAfterDrop, 1);
    QCOMPARE(bAfterDrop, 0);
    QCOMPARE(bSize, 4);
    // Still 1 after the destructor ran: the dropped record is not freed a second time.
    QCOMPARE(TimesFreed(a), 1);
    QCOMPARE(TimesFreed(b), 1);
    QCOMPARE(TimesFreed(c), 1);
}

// A default-constructed map or configuration must answer queries without any records in it.
void TestProcessorModel::channelNamesOfEmptyMap()
{
    ZynOutputChannelMap map;
    QVERIFY(map.GetChannelNames().isEmpty());
    QCOMPARE(map.FindChannelByName("Output Channel 1"), nullptr);
    ZynDeviceConfigurationSettings configuration;
    QCOMPARE(configuration.GetOutputCount(), 0);
    QCOMPARE(int(configuration.GetInventoryType()), 8);
    QVERIFY(configuration.GetIdentifier().startsWith('{'));
}

QTEST_GUILESS_MAIN(TestProcessorModel)
#include "tst_model.moc"
