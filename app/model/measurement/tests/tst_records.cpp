// Measurement-viewer records: defaults, trace maps and their ownership, the
// clear operations and copies, the live-trace rows given to microphones, and
// the trace operations that run the project manager's trace calculator.
#include "model/measurement/ZynMeasurementViewerData.h"

#include "common/ZynMachineKey.h"
#include "model/measurement/ZynTraceCalculator.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/results/ZynPredictedResponse.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <QtTest>

#include <memory>

namespace {

// Records what the traces hand it.
class RecordingCalculator : public ZynTraceCalculator
{
public:
    // The interface method is const, so what arrives goes into mutable members. The trace itself
    // stays untouched, which lets the test tell a forwarded call from a computed result.
    void FillFromPrediction(const ZynOutputChannel* output, ZynMeasurementTrace* trace,
        const ZynPredictedResponse& response) const override
    {
        filled.append({ trace, output });
        filledImpulse = response.impulseResponse;
    }
    void BakeDelay(ZynMeasurementTrace* trace) const override { baked.append(trace); }

    // Pointers are kept only to compare addresses; the recorder owns neither the traces nor the
    // outputs.
    mutable QVector<QPair<ZynMeasurementTrace*, const ZynOutputChannel*>> filled;
    mutable QVector<float> filledImpulse;
    mutable QVector<ZynMeasurementTrace*> baked;
};

} // namespace

// The test slots build their own records, so their order does not matter. What they share is
// process-wide: the state set in initTestCase and the project manager singleton, whose calculator
// has to be removed again by the slot that installs it.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newDataDefaults();
    void configuredTraceAccess();
    void storedTraceCount_data();
    void storedTraceCount();
    void traceMapsKeepHeldRecords();
    void clearsKeepResponsesAndNames();
    void copiesAreIndependent();
    void liveTraceRows();
    void liveTraceReusesRowWithoutMicrophone();
    void liveTraceAfterEarlierRowStoppedBeingLive();
    void liveTraceBeyondNamedRows();
    void projectCarriesTheData();
    void traceOperationsRunTheCalculator();

private:
    // A member rather than a local of initTestCase, so the address handed to the mapper singleton
    // stays valid while the other slots run.
    ZynPrimitiveProperties m_properties;
};

// Qt Test calls this once before the first test slot. The three settings live in static or
// singleton objects, so one call covers the whole run.
void TestRecords::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynObjectPropertiesMapper::GetInstance()->SetCurrentProperties(&m_properties);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

// Pins the values a newly built record starts with. The live-trace slots below build on them: row
// 0 is already named and live, while rows 1 to 4 have a colour but no name.
void TestRecords::newDataDefaults()
{
    ZynMeasurementViewerData data;
    const QMap<int, ZynConfiguredTrace> rows = data.GetConfiguredTraces();
    // QMap returns its keys in ascending order, so comparing the whole list also proves that no
    // further row exists.
    QCOMPARE(rows.keys(), QList<int>({ 0, 1, 2, 3, 4 }));
    const QColor colours[] = { QColor(4, 97, 251), QColor(255, 0, 0), QColor(153, 51, 0), QColor(0, 204, 255),
        QColor(255, 0, 255) };
    for (int index = 0; index < 5; ++index) {
        // The map is const, so this lookup cannot insert a missing row as the non-const operator
        // would.
        const ZynConfiguredTrace& row = rows[index];
        QCOMPARE(row.GetTraceColor(), colours[index]);
        // Only row 0 starts live. For index 3 the expected name is empty and the three flags are
        // false, yet its colour is already set.
        const bool live = index == 0;
        QCOMPARE(row.GetTraceName(), live ? QStringLiteral("Live Trace 1") : QString());
        QCOMPARE(row.GetIsLive(), live);
        QCOMPARE(row.GetFrequencyVisible(), live);
        QCOMPARE(row.GetHeadRoomVisible(), live);
        QCOMPARE(row.GetRoomOffset() + row.GetResultOffset() + row.GetProcessorOffset(), 0);
    }
    QVERIFY(!data.GetLinkAll() && !data.GetZoom() && !data.GetPan());

    const ZynMeasurementViewerSettings* settings = data.GetSettings();
    QVERIFY(settings);
    QCOMPARE(settings->GetSmoothing(), QStringLiteral("No Smoothing"));
    QVERIFY(settings->GetProcessorInverted());
    QVERIFY(settings->GetFrequencyResponse1().isEmpty());
    QVERIFY(settings->GetIfftTime().isEmpty());
    QCOMPARE(settings->GetWidgetImpulseRoomMinVal(), 0);
    QVERIFY(!settings->GetIsMaxPhasePlot());
    QVERIFY(settings->GetMicrophoneDelayList().isEmpty());
    QVERIFY(settings->GetTraces().isEmpty());

    const ZynHeadroomSettings* headroom = data.GetHeadroom();
    QVERIFY(headroom);
    QCOMPARE(headroom->GetSelectedNoise(), QStringLiteral("Pink Noise - dB(V)"));
    QVERIFY(headroom->GetCompensateGain());
    QVERIFY(headroom->GetShowRMSSpectrum());
    QVERIFY(headroom->GetShowPeakSpectrum());
    QVERIFY(!headroom->GetShowRMSSpectrumMax());
    QVERIFY(!headroom->GetShowPeakSpectrumMax());
    QCOMPARE(headroom->GetWidgetHeadRoomMaxAmp(), 90);
    QCOMPARE(headroom->GetWidgetHeadRoomMaxVal(), 90);
    QCOMPARE(headroom->GetWidgetHeadRoomMinVal(), 0);
    QCOMPARE(headroom->GetSignalLevel(), 0.0);

    // Const records force the checks through the const accessors. PeakSpectrumMax() is also called
    // on a mutable record further down, so it has to stay usable both ways.
    const ZynMeasurementTrace trace;
    QVERIFY(trace.GetResultFrequencyResponse().isEmpty() && trace.GetImpulseResponse().isEmpty());
    QCOMPARE(trace.GetResultValue(), 0.0);
    QCOMPARE(trace.GetPeakImpulse(), 0.0);
    const ZynHeadroomTrace spectra;
    QCOMPARE(spectra.GetSPL_Peak_max(), 0.0);
    QVERIFY(spectra.PeakSpectrumMax().y.isEmpty());
}

// Covers the two ways to reach rows: ConfiguredTrace, which inserts a missing row, and the
// whole-map getter and setter.
void TestRecords::configuredTraceAccess()
{
    ZynMeasurementViewerData data;
    // Index 7 lies outside the default rows 0 to 4, so the row is created here. It is plainly
    // default-built and, unlike the preset rows, has no valid colour.
    ZynConfiguredTrace& created = data.ConfiguredTrace(7);
    QVERIFY(created.GetTraceName().isEmpty());
    QVERIFY(!created.GetTraceColor().isValid());
    QVERIFY(!created.GetIsLive() && !created.GetFrequencyVisible() && !created.GetHeadRoomVisible());
    created.SetRoomOffset(3);
    QCOMPARE(data.GetConfiguredTraces().value(7).GetRoomOffset(), 3); // a reference, not a copy

    // Writing back a copy of the map must change nothing: the keys remain 0 to 4 and 7.
    const QMap<int, ZynConfiguredTrace> before = data.GetConfiguredTraces();
    data.SetConfiguredTraces(before);
    QCOMPARE(data.GetConfiguredTraces().keys(), before.keys());
    // The setter replaces the map and does not merge. After a map holding only row 2 is set, rows
    // 0, 1, 3, 4 and 7 are gone.
    QMap<int, ZynConfiguredTrace> one;
    one[2].SetTraceName(QStringLiteral("Front"));
    data.SetConfiguredTraces(one);
    QCOMPARE(data.GetConfiguredTraces().keys(), QList<int>({ 2 }));
    QCOMPARE(data.ConfiguredTrace(2).GetTraceName(), QStringLiteral("Front"));
}

// Qt Test finds this by the _data suffix and runs storedTraceCount once for each row added here.
void TestRecords::storedTraceCount_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("stored");
    const QStringList live { QStringLiteral("Live Trace 1"), QStringLiteral("Live Trace 2") };
    QTest::newRow("live only") << live << 0;
    QTest::newRow("two stored") << (live + QStringList { "Front", "Rear" }) << 2;
    // "live trace 3" differs from the live prefix only in case and therefore counts as stored,
    // which makes three with "Front" and "Rear".
    QTest::newRow("prefix is case-sensitive")
        << (live + QStringList { "Front", "Rear", "live trace 3" }) << 3;
}

void TestRecords::storedTraceCount()
{
    QFETCH(QStringList, names);
    QFETCH(int, stored);
    ZynMeasurementViewerSettings settings;
    // An accepted record passes to the settings, so the test does not delete it. The names within
    // a data row are distinct, so no call is refused as a duplicate.
    for (const QString& name : qAsConst(names))
        QVERIFY(settings.SetTrace(name, new ZynMeasurementTrace));
    QCOMPARE(settings.CountStoredTraces(), stored);
}

// Checks the ownership contract of both trace maps: true means the map took the record, false
// means the caller still has to free it.
void TestRecords::traceMapsKeepHeldRecords()
{
    ZynMeasurementViewerSettings settings;
    auto* held = new ZynMeasurementTrace;
    held->SetMicName(QStringLiteral("A"));
    QVERIFY(settings.SetTrace(QStringLiteral("Front"), held));
    // Held by a unique_ptr because a refused record stays with the caller. A map that kept the
    // pointer after refusing it would be left with a dangling one.
    auto refused = std::make_unique<ZynMeasurementTrace>();
    QVERIFY(!settings.AddTrace(QStringLiteral("Front"), refused.get())); // the caller keeps it
    QCOMPARE(settings.GetTrace(QStringLiteral("Front")), held);
    QVERIFY(!settings.SetTrace(QStringLiteral("Null"), nullptr));
    QVERIFY(settings.HasTrace(QStringLiteral("Front")));
    // Names are matched with case, so "front" does not find "Front".
    QVERIFY(!settings.HasTrace(QStringLiteral("front")));
    QVERIFY(!settings.GetTrace(QStringLiteral("Rear")));
    // Removing an unknown name has no effect; the held "Front" is still there for the next line.
    // After that line the test no longer touches the held pointer.
    settings.RemoveTrace(QStringLiteral("Rear"));
    settings.RemoveTrace(QStringLiteral("Front"));
    QVERIFY(!settings.HasTrace(QStringLiteral("Front")));

    // The headroom map follows the same contract. The calls mix AddTrace with SetHeadroomTrace and
    // GetTrace with GetHeadroomTraces, so both sets of names must work on one map.
    ZynHeadroomSettings headroom;
    auto* spectra = new ZynHeadroomTrace;
    QVERIFY(headroom.AddTrace(QStringLiteral("Front"), spectra));
    auto refusedSpectra = std::make_unique<ZynHeadroomTrace>();
    QVERIFY(!headroom.SetHeadroomTrace(QStringLiteral("Front"), refusedSpectra.get()));
    QCOMPARE(headroom.GetTrace(QStringLiteral("Front")), spectra);
    QCOMPARE(headroom.GetHeadroomTraces().keys(), QStringList({ "Front" }));
    headroom.RemoveHeadroomTrace(QStringLiteral("Front"));
    QVERIFY(!headroom.HasTrace(QStringLiteral("Front")));
}

// The clear operations may empty curves only. Responses, names and single values are set
// beforehand so that their survival can be checked afterwards.
void TestRecords::clearsKeepResponsesAndNames()
{
    ZynMeasurementTrace trace;
    trace.SetTraceName(QStringLiteral("Front"));
    trace.SetResultFrequencyResponse(ZynComplexResponse(512, ZynComplex(1.0, 0.0)));
    trace.SetImpulseResponse(QVector<float>(8, 1.0f));
    trace.SetResultValue(2.5);
    // The order matters to the loop below: the first five curves belong to ClearResponseCurves,
    // the last three to ClearProcessorCurves.
    ZynTraceCurve* curves[] = { &trace.ResultAmplitude(), &trace.ResultPhase(), &trace.RoomAmplitude(),
        &trace.RoomPhase(), &trace.IFFTAmplitude(), &trace.ProcessorAmplitude(), &trace.ProcessorPhase(),
        &trace.ProcessorAmplitudeInverted() };
    for (ZynTraceCurve* curve : curves) {
        curve->SetX({ 1.0f, 2.0f });
        curve->SetY({ 3.0f, 4.0f });
    }
    trace.ClearResponseCurves();
    // For index 4, the IFFT amplitude, the curve must be empty; for index 5, the first processor
    // curve, it must still hold points.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(curves[i]->x.isEmpty() && curves[i]->y.isEmpty(), i < 5);
    trace.ClearProcessorCurves();
    for (ZynTraceCurve* curve : curves)
        QVERIFY(curve->x.isEmpty() && curve->y.isEmpty());
    QCOMPARE(trace.GetResultFrequencyResponse().size(), 512);
    QCOMPARE(trace.GetImpulseResponse().size(), 8);
    QCOMPARE(trace.GetTraceName(), QStringLiteral("Front"));
    QCOMPARE(trace.GetResultValue(), 2.5);

    // Setting an empty list must replace the old points instead of being ignored.
    ZynTraceCurve curve;
    curve.SetY({ 1.0f });
    curve.SetY({});
    QVERIFY(curve.GetY().isEmpty());

    ZynHeadroomTrace spectra;
    spectra.SetSPL_A(91.0);
    spectra.RMSSpectrum().SetY({ 1.0f });
    spectra.PeakSpectrumMax().SetY({ 2.0f });
    spectra.ClearSpectra();
    QVERIFY(spectra.RMSSpectrum().y.isEmpty() && spectra.PeakSpectrumMax().y.isEmpty());
    QCOMPARE(spectra.GetSPL_A(), 91.0);
}

void TestRecords::copiesAreIndependent()
{
    ZynMeasurementTrace trace;
    trace.SetTraceName(QStringLiteral("Live Trace 1"));
    trace.SetMicName(QStringLiteral("A"));
    trace.ResultAmplitude().SetY({ 1.0f, 2.0f });
    trace.SetPeakImpulse(4.0);
    // Clone returns a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<ZynMeasurementTrace> clone(trace.Clone());
    clone->SetTraceName(QStringLiteral("Front"));
    // Writes one element in place, since copied Qt containers share their buffer until one of them
    // is modified. The source must still read 1.0 afterwards.
    clone->ResultAmplitude().y[0] = 9.0f;
    QCOMPARE(clone->GetMicName(), QStringLiteral("A"));
    QCOMPARE(clone->GetPeakImpulse(), 4.0);
    QCOMPARE(trace.GetTraceName(), QStringLiteral("Live Trace 1"));
    QCOMPARE(trace.ResultAmplitude().y[0], 1.0f);

    ZynHeadroomTrace spectra;
    spectra.SetMicName(QStringLiteral("A"));
    spectra.SetSPL_Z(100.0);
    spectra.RMSSpectrum().SetY({ 5.0f });
    std::unique_ptr<ZynHeadroomTrace> spectraClone(spectra.Clone());
    spectraClone->RMSSpectrum().y[0] = 0.0f;
    QCOMPARE(spectraClone->GetSPL_Z(), 100.0);
    QCOMPARE(spectraClone->GetMicName(), QStringLiteral("A"));
    QCOMPARE(spectra.RMSSpectrum().y[0], 5.0f);
}

// Follows the rows through several microphones: "A" takes the preset row 0, "B" the next unnamed
// row, and a repeated "A" changes nothing.
void TestRecords::liveTraceRows()
{
    ZynProject project(nullptr);
    ZynMeasurementViewerData data;
    // Processor and channel are selected before the first AddLiveTrace, because a new trace takes
    // both names from the settings at that moment.
    data.GetSettings()->SetSelectedProcessor(QStringLiteral("P1"));
    data.GetSettings()->SetSelectedChannel(QStringLiteral("Out 1"));

    data.AddLiveTrace(QStringLiteral("A"), &project);
    QCOMPARE(data.ConfiguredTrace(0).GetTraceName(), QStringLiteral("Live Trace 1"));
    QCOMPARE(data.ConfiguredTrace(0).GetTraceColor(), QColor(4, 97, 251)); // a reused row keeps its colour
    const ZynMeasurementTrace* first = data.GetSettings()->GetTrace(QStringLiteral("Live Trace 1"));
    QVERIFY(first);
    QCOMPARE(first->GetMicName(), QStringLiteral("A"));
    QCOMPARE(first->GetTraceName(), QStringLiteral("Live Trace 1"));
    QCOMPARE(first->GetProcName(), QStringLiteral("P1"));
    QCOMPARE(first->GetChanName(), QStringLiteral("Out 1"));
    // Each live row has a record of the same name in the trace map and in the headroom map, and
    // both must name the same microphone.
    QCOMPARE(data.GetHeadroom()->GetHeadroomTrace(QStringLiteral("Live Trace 1"))->GetMicName(),
        QStringLiteral("A"));
    QCOMPARE(project.GetMicrophonesForPrediction(), QStringList({ "A" }));

    data.AddLiveTrace(QStringLiteral("B"), &project);
    const ZynConfiguredTrace second = data.ConfiguredTrace(1);
    QCOMPARE(second.GetTraceName(), QStringLiteral("Live Trace 2"));
    // A newly taken row becomes live and visible in the frequency view but not in the headroom
    // view, unlike row 0, whose default shows both.
    QVERIFY(second.GetIsLive() && second.GetFrequencyVisible() && !second.GetHeadRoomVisible());
    QCOMPARE(second.GetTraceColor().alpha(), 255);
    QCOMPARE(data.GetSettings()->GetTrace(QStringLiteral("Live Trace 2"))->GetMicName(), QStringLiteral("B"));
    QCOMPARE(data.GetHeadroom()->GetHeadroomTrace(QStringLiteral("Live Trace 2"))->GetMicName(),
        QStringLiteral("B"));
    QCOMPARE(project.GetMicrophonesForPrediction(), QStringList({ "A", "B" }));

    // Again "A": nothing changes, not even the project's list.
    const QMap<int, ZynConfiguredTrace> rows = data.GetConfiguredTraces();
    // The list is reduced to "B" first, so that an unwanted second registration of "A" would show
    // up in it.
    project.SetMicrophonesForPrediction({ QStringLiteral("B") });
    data.AddLiveTrace(QStringLiteral("A"), &project);
    QCOMPARE(data.GetConfiguredTraces().keys(), rows.keys());
    QCOMPARE(data.GetConfiguredTraces().value(2).GetTraceName(), QString());
    QCOMPARE(data.GetSettings()->GetTraces().size(), 2);
    QCOMPARE(project.GetMicrophonesForPrediction(), QStringList({ "B" }));

    // Without a project the rows are still given.
    data.AddLiveTraceForMicrophone(QStringLiteral("C"), nullptr);
    // Rows 0 and 1 are taken, so "C" gets row 2, whose name uses the index plus one.
    QCOMPARE(data.ConfiguredTrace(2).GetTraceName(), QStringLiteral("Live Trace 3"));
}

// A live row whose trace has no microphone counts as free and is used again before any unnamed
// row.
void TestRecords::liveTraceReusesRowWithoutMicrophone()
{
    ZynMeasurementViewerData data;
    data.AddLiveTrace(QStringLiteral("A"), nullptr);
    data.AddLiveTrace(QStringLiteral("B"), nullptr);
    ZynMeasurementTrace* second = data.GetSettings()->GetTrace(QStringLiteral("Live Trace 2"));
    second->SetMicName(QString());
    // A leftover value that must be back to 0.0 once the row has been given to "C".
    second->SetResultValue(3.0);
    const QColor colour = data.ConfiguredTrace(1).GetTraceColor();
    data.ConfiguredTrace(3).SetTraceName(QStringLiteral("Front")); // a stored trace row is never taken

    data.AddLiveTrace(QStringLiteral("C"), nullptr);
    // The record is reset in place and not replaced, so a pointer obtained before the reuse still
    // refers to the row's trace.
    QCOMPARE(data.GetSettings()->GetTrace(QStringLiteral("Live Trace 2")), second);
    QCOMPARE(second->GetMicName(), QStringLiteral("C"));
    QCOMPARE(second->GetResultValue(), 0.0);
    QCOMPARE(data.ConfiguredTrace(1).GetTraceColor(), colour);
    QVERIFY(data.ConfiguredTrace(2).GetTraceName().isEmpty());
    QCOMPARE(data.ConfiguredTrace(3).GetTraceName(), QStringLiteral("Front"));
}

// Row 0 gives up its name and live flag, but its old trace record stays in the settings. The new
// row takes the name again, and that record must then name "C".
void TestRecords::liveTraceAfterEarlierRowStoppedBeingLive()
{
    ZynMeasurementViewerData data;
    data.AddLiveTrace(QStringLiteral("A"), nullptr);
    data.AddLiveTrace(QStringLiteral("B"), nullptr);
    ZynConfiguredTrace& first = data.ConfiguredTrace(0);
    first.SetIsLive(false);
    first.SetTraceName(QString());

    // One live row remains; the new row is named after its own index, so it
    // does not take over row 1's trace.
    data.AddLiveTrace(QStringLiteral("C"), nullptr);
    QCOMPARE(data.ConfiguredTrace(0).GetTraceName(), QStringLiteral("Live Trace 1"));
    QVERIFY(data.ConfiguredTrace(0).GetIsLive());
    QCOMPARE(data.GetSettings()->GetTrace(QStringLiteral("Live Trace 1"))->GetMicName(), QStringLiteral("C"));
    QCOMPARE(data.GetSettings()->GetTrace(QStringLiteral("Live Trace 2"))->GetMicName(), QStringLiteral("B"));
    QCOMPARE(data.GetHeadroom()->GetHeadroomTrace(QStringLiteral("Live Trace 2"))->GetMicName(),
        QStringLiteral("B"));
}

void TestRecords::liveTraceBeyondNamedRows()
{
    ZynMeasurementViewerData data;
    data.AddLiveTrace(QStringLiteral("A"), nullptr);
    // Names rows 1 to 4 so that none is free; row 0 is already held by "A".
    for (int index = 1; index < 5; ++index)
        data.ConfiguredTrace(index).SetTraceName(QStringLiteral("Stored %1").arg(index));
    data.AddLiveTrace(QStringLiteral("D"), nullptr);
    // With no free row left, a new one is added behind the highest key: 4 + 1 = 5, which gives the
    // name "Live Trace 6".
    QCOMPARE(data.GetConfiguredTraces().lastKey(), 5);
    const ZynConfiguredTrace row = data.ConfiguredTrace(5);
    QCOMPARE(row.GetTraceName(), QStringLiteral("Live Trace 6"));
    QVERIFY(row.GetIsLive());
    QCOMPARE(data.GetSettings()->GetTrace(QStringLiteral("Live Trace 6"))->GetMicName(), QStringLiteral("D"));
}

void TestRecords::projectCarriesTheData()
{
    ZynProject project(nullptr);
    ZynMeasurementViewerData* data = project.GetMeasurementViewerData();
    QVERIFY(data);
    QCOMPARE(data->ConfiguredTrace(0).GetTraceName(), QStringLiteral("Live Trace 1"));
    // The data gets its own project as an argument, so the microphone ends up in the list of the
    // project that holds the data.
    data->AddLiveTrace(QStringLiteral("A"), &project);
    QCOMPARE(project.GetMicrophonesForPrediction(), QStringList({ "A" }));
}

void TestRecords::traceOperationsRunTheCalculator()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    // The manager is shared by the whole process, so this makes sure that the first half really
    // runs without a calculator.
    QVERIFY(!manager->HasTraceCalculator());
    ZynMeasurementTrace trace;
    trace.SetResultFrequencyResponse(ZynComplexResponse(512, ZynComplex(1.0, 0.0)));
    trace.SetResultValue(2.0);
    ZynPredictedResponse response;
    response.pointResponse = ZynComplexResponse(512, ZynComplex(0.5, 0.0));
    response.impulseResponse = { 1.0f, 2.0f };

    // Without a calculator both leave the trace as it was.
    trace.ApplyResultDelay();
    trace.SetFromPrediction(nullptr, response);
    QCOMPARE(trace.GetResultFrequencyResponse(), ZynComplexResponse(512, ZynComplex(1.0, 0.0)));
    QVERIFY(trace.GetImpulseResponse().isEmpty() && trace.ResultAmplitude().y.isEmpty());

    auto calculator = std::make_unique<RecordingCalculator>();
    // The raw pointer is taken before the move, which leaves the unique_ptr empty. It is valid
    // only while the manager holds the calculator.
    const RecordingCalculator* recording = calculator.get();
    manager->SetTraceCalculator(std::move(calculator));
    trace.ApplyResultDelay();
    // Calls through a ZynLiveTrace reference; the calculator must still receive the address of the
    // complete measurement trace.
    ZynLiveTrace& live = trace;
    live.SetFromPrediction(nullptr, response);
    QCOMPARE(recording->baked, QVector<ZynMeasurementTrace*>({ &trace }));
    QCOMPARE(recording->filled.size(), 1);
    QCOMPARE(recording->filled[0].first, &trace);
    QCOMPARE(recording->filledImpulse, response.impulseResponse);
    // Comes after the last use of the recording pointer, and leaves the shared manager as it was
    // found.
    manager->SetTraceCalculator(nullptr);
}

// The records need no window system, so a core application is enough. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
