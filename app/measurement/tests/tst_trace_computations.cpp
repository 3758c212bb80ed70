// Trace computations: levels and phases of result, room and processor, the
// muted output, delay and smoothing, the impulse axis, baking the delay, the
// export curves, the headroom spectra and the data manager's hand-over.
#include "measurement/ZynTraceComputations.h"
#include "measurement/ZynViewerTraceCalculator.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/measurement/ZynHeadroomTrace.h"
#include "model/measurement/ZynMeasurementTrace.h"
#include "model/results/ZynPredictedResponse.h"
#include "prediction/ZynAnalysisBand.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/ZynTraceSignalUtilities.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelSettings.h"

#include "tests/support/NearCompare.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The value is negative, so -kHalfDb below means a rise of about 6.02 dB.
constexpr double kHalfDb = -6.020599913279624; // 20 log10(0.5)

// An output whose processor response is `gain` (linear, real) at every point.
std::unique_ptr<ZynOutputChannel> Output(double gain, bool muted = false)
{
    // The settings take the gain in decibels, so the linear value is converted first: 0.5 becomes
    // about -6.02 dB. The gain must be above zero for the logarithm.
    auto* settings = new ZynOutputChannelSettings(QStringLiteral("Out 1"), float(20.0 * std::log10(gain)),
        0.0f, QStringLiteral("milliseconds"), true, QStringLiteral("OFF"), muted, QStringLiteral("2nd Order"),
        40.0f, false, 20000.0f, false, 0.0f, false, QStringLiteral("10%"), QStringLiteral("Edit"));
    auto output = std::make_unique<ZynOutputChannel>(
        true, true, true, false, settings, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Runs before the output is handed out, because the tests use its processor response straight
    // away.
    output->UpdateProcessorTrace();
    return output;
}

// A unit impulse `offset` samples after time 0.
QVector<float> Impulse(int offset)
{
    QVector<float> samples(ZynTraceImpulseLength, 0.0f);
    // Time 0 sits at index 65536, the middle of the 131072-point time axis, so a negative offset
    // would place the impulse before time 0.
    samples[65536 + offset] = 1.0f;
    return samples;
}

// The arrival time and the impulse position are independent inputs. The defaults agree, as 480
// samples at 48 samples per millisecond are 10 ms; a test that passes another peakMs shows that
// the peak time is taken from arrivalDelayMs and not searched for in the impulse.
ZynPredictedResponse Flat(double peakMs = 10.0, int impulseOffset = 480)
{
    ZynPredictedResponse response;
    response.pointResponse = ZynComplexResponse(ZynResponsePointCount, ZynComplex(1.0, 0.0));
    response.impulseResponse = Impulse(impulseOffset);
    response.arrivalDelayMs = peakMs;
    return response;
}

// Gives the index of the first largest sample by signed value, which suits the positive unit
// impulses used here. An empty vector gives 0.
int PeakIndex(const QVector<float>& samples)
{
    return int(std::max_element(samples.cbegin(), samples.cend()) - samples.cbegin());
}

void CompareAll(const QVector<float>& values, double expected)
{
    // The size is checked first, since an empty curve would otherwise pass the loop without a
    // single comparison.
    QCOMPARE(values.size(), ZynResponsePointCount);
    for (float value : values)
        QVERIFY2(std::abs(value - expected) < 1e-4, qPrintable(QString::number(value)));
}

// Values that vary from point to point, so smoothing changes them.
ZynComplexResponse Ripple()
{
    // Real and imaginary parts alternate with periods of two and three, so the pattern repeats
    // every six points: point 0 is (0.5, -0.5), point 1 is (2.0, 0.25). Neighbours always differ,
    // which leaves no flat stretch that smoothing would keep.
    ZynComplexResponse response(ZynResponsePointCount);
    for (int i = 0; i < response.size(); ++i)
        response[i] = ZynComplex(i % 2 ? 2.0 : 0.5, i % 3 ? 0.25 : -0.5);
    return response;
}

} // namespace

// Each test builds its own outputs and traces; what they share is the process-wide state set up in
// initTestCase and the prediction data manager, which the last test fills and clears again.
class TestTraceComputations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fillFromPrediction();
    void fillWithoutActiveOutput_data();
    void fillWithoutActiveOutput();
    void shortProcessorResponseHasNoRoom();
    void processorCurves();
    void delayComplexResponse();
    void smoothing_data();
    void smoothing();
    void impulseTimeAxis();
    void traceDelay();
    void bakeTraceDelay();
    void smoothTraceCurves();
    void computeTraceCurves();
    void headroomSpectra();
    void dataManagerFillsByMicrophone();
};

void TestTraceComputations::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    // As the viewer and the main window do: the traces' own operations below
    // run these computations.
    ZynViewerTraceCalculator::EnsureInstalled();
}

void TestTraceComputations::fillFromPrediction()
{
    const auto output = Output(0.5);
    ZynMeasurementTrace trace;
    // 12.5 ms deliberately differs from the impulse at 480 samples, or 10 ms, so the peak check
    // below can only pass with the predicted arrival time.
    const ZynPredictedResponse response = Flat(12.5);
    FillTraceFromPrediction(output.get(), &trace, response);

    CompareAll(trace.ResultAmplitude().y, 0.0);
    CompareAll(trace.ResultPhase().y, 0.0);
    // The room is the result divided by the processor response: 1.0 / 0.5 = 2.0, which is about
    // +6.02 dB.
    CompareAll(trace.RoomAmplitude().y, -kHalfDb);
    CompareAll(trace.RoomPhase().y, 0.0);
    CompareAll(trace.ProcessorAmplitude().y, kHalfDb);
    CompareAll(trace.ProcessorPhase().y, 0.0);
    // Inverting flips the sign of the decibel value, so this curve equals the room level whenever
    // the result is flat at 0 dB.
    CompareAll(trace.ProcessorAmplitudeInverted().y, -kHalfDb);

    // x: the analysis grid in single precision, not rounded to 0.1 Hz.
    const QVector<double>& grid = ZynAnalysisBand::AnalysisFrequencyGrid();
    const QVector<float> x = trace.RoomPhase().GetX();
    QCOMPARE(x.size(), ZynResponsePointCount);
    for (int i = 0; i < x.size(); ++i)
        QCOMPARE(x[i], float(grid[i]));
    // Proves that the loop above can tell the two grids apart; if they began with the same value,
    // rounded frequencies might go unnoticed.
    QVERIFY(x[0] != ZynAnalysisBand::RoundedAnalysisFrequencyGrid()[0]);
    // The impulse curve stores no x values of its own; GetIfftTimeAxis provides the time axis.
    QVERIFY(trace.IFFTAmplitude().x.isEmpty());

    // After a fill the stored impulse and the shown one are equal. ApplyTraceDelay later shifts
    // only the shown one, so the stored one remains the starting point for any new delay.
    QCOMPARE(trace.GetImpulseResponse(), response.impulseResponse);
    QCOMPARE(trace.IFFTAmplitude().y, response.impulseResponse);
    QCOMPARE(trace.GetResultFrequencyResponse(), response.pointResponse);
    QCOMPARE(trace.GetPeakImpulse(), 12.5);
    QCOMPARE(trace.GetProcessorChannelResponse(), output->GetProcessorResponse());

    // An empty prediction changes nothing.
    FillTraceFromPrediction(output.get(), &trace, ZynPredictedResponse());
    // The earlier 12.5 ms must survive: an empty prediction leaves the trace alone instead of
    // clearing it.
    QCOMPARE(trace.GetPeakImpulse(), 12.5);
    QCOMPARE(trace.ResultAmplitude().y.size(), ZynResponsePointCount);
}

// A muted output and a null output must lead to the same trace.
void TestTraceComputations::fillWithoutActiveOutput_data()
{
    QTest::addColumn<bool>("given");
    QTest::newRow("muted") << true;
    QTest::newRow("none") << false;
}

void TestTraceComputations::fillWithoutActiveOutput()
{
    QFETCH(bool, given);
    const auto output = Output(0.5, true);
    ZynMeasurementTrace trace;
    // The trace starts with leftovers, a full-length processor response and a one-point result
    // curve, so the checks see real clearing and overwriting and not merely a trace that was empty
    // from the start.
    trace.SetProcessorChannelResponse(ZynComplexResponse(ZynResponsePointCount));
    trace.ResultAmplitude().SetY({ 1.0f });
    FillTraceFromPrediction(given ? output.get() : nullptr, &trace, Flat(7.0));

    // The result curves come from the prediction alone.
    CompareAll(trace.ResultAmplitude().y, 0.0);
    CompareAll(trace.ResultPhase().y, 0.0);
    const ZynTraceCurve* curves[] = { &trace.RoomAmplitude(), &trace.RoomPhase(), &trace.ProcessorAmplitude(),
        &trace.ProcessorPhase(), &trace.ProcessorAmplitudeInverted() };
    // Without an active output these curves lose their levels but keep the full frequency axis, so
    // only y is empty.
    for (const ZynTraceCurve* curve : curves) {
        QVERIFY(curve->y.isEmpty());
        QCOMPARE(curve->x.size(), ZynResponsePointCount);
    }
    QVERIFY(trace.GetProcessorChannelResponse().isEmpty());
    QCOMPARE(PeakIndex(trace.GetImpulseResponse()), 65536 + 480);
    QCOMPARE(PeakIndex(trace.IFFTAmplitude().y), 65536 + 480);
    QCOMPARE(trace.GetResultFrequencyResponse().size(), ZynResponsePointCount);
    QCOMPARE(trace.GetPeakImpulse(), 7.0);
}

void TestTraceComputations::shortProcessorResponseHasNoRoom()
{
    // A result longer than the processor response: no room curves, no reads
    // past the processor response.
    const auto output = Output(0.5);
    ZynPredictedResponse response = Flat();
    // One extra point makes the result longer than the processor response, which keeps
    // ZynResponsePointCount points. The room needs both values at every point, so it is left
    // empty, while the result and processor curves keep their own lengths.
    response.pointResponse.append(ZynComplex(1.0, 0.0));
    ZynMeasurementTrace trace;
    FillTraceFromPrediction(output.get(), &trace, response);
    QCOMPARE(trace.ResultAmplitude().y.size(), ZynResponsePointCount + 1);
    QVERIFY(trace.RoomAmplitude().y.isEmpty() && trace.RoomPhase().y.isEmpty());
    QCOMPARE(trace.ProcessorAmplitude().y.size(), ZynResponsePointCount);

    // The delay and the smoothing each work out the room curves anew, so the length condition must
    // hold in them as well as in the fill.
    ApplyTraceDelay(*output, &trace, 1.0, QString());
    QCOMPARE(trace.ResultPhase().y.size(), ZynResponsePointCount + 1);
    QVERIFY(trace.RoomPhase().y.isEmpty());
    SmoothTraceCurves(QString(), &trace);
    QVERIFY(trace.RoomAmplitude().y.isEmpty());
}

void TestTraceComputations::processorCurves()
{
    ZynMeasurementTrace trace;
    // The output is a temporary that is gone after this statement, so everything checked below
    // must be held by the trace itself.
    FillProcessorCurves(*Output(0.5), &trace);
    CompareAll(trace.ProcessorAmplitude().y, kHalfDb);
    CompareAll(trace.ProcessorAmplitudeInverted().y, -kHalfDb);
    CompareAll(trace.ProcessorPhase().y, 0.0);
    QCOMPARE(trace.GetProcessorChannelResponse().size(), ZynResponsePointCount);
    QVERIFY(trace.ResultAmplitude().x.isEmpty()); // only the processor curves

    // Refilling the same trace from a muted output must remove the levels and the response left by
    // the first fill.
    FillProcessorCurves(*Output(0.5, true), &trace);
    QVERIFY(trace.ProcessorAmplitude().y.isEmpty() && trace.ProcessorPhase().y.isEmpty()
        && trace.ProcessorAmplitudeInverted().y.isEmpty());
    QCOMPARE(trace.ProcessorAmplitude().x.size(), ZynResponsePointCount);
    QVERIFY(trace.GetProcessorChannelResponse().isEmpty());
}

void TestTraceComputations::delayComplexResponse()
{
    // With a response of 1.0 at every point, the delayed values are the rotation itself. Index 208
    // is 250 Hz and index 256 is 500 Hz, one octave or 48 points apart. At 1 ms, 250 Hz turns by
    // 0.25 of a circle, from 1 to i, and 500 Hz by 0.5, from 1 to -1.
    const ZynComplexResponse flat(ZynResponsePointCount, ZynComplex(1.0, 0.0));
    const ZynComplexResponse delayed = DelayComplexResponse(flat, 1.0);
    QCOMPARE(delayed.size(), ZynResponsePointCount);
    // 250 Hz turns a quarter, 500 Hz half a turn, counter-clockwise.
    TARVEK_COMPARE_NEAR(delayed[208], ZynComplex(0.0, 1.0), 1e-9);
    TARVEK_COMPARE_NEAR(delayed[256], ZynComplex(-1.0, 0.0), 1e-9);
    // A delay of zero must return equal values, even for a response that varies from point to
    // point.
    QCOMPARE(DelayComplexResponse(Ripple(), 0.0), Ripple());
    QVERIFY(DelayComplexResponse(ZynComplexResponse(), 1.0).isEmpty());
}

void TestTraceComputations::smoothing_data()
{
    // The choice is matched by its text. Only the third and sixth octave change the response; an
    // octave fraction outside these two, such as 1/12, acts like no smoothing.
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("changes");
    QTest::newRow("third") << QStringLiteral("1/3 Octave Smoothing") << true;
    QTest::newRow("sixth") << QStringLiteral("1/6 Octave Smoothing") << true;
    QTest::newRow("none") << QStringLiteral("No Smoothing") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("other") << QStringLiteral("1/12 Octave Smoothing") << false;
}

void TestTraceComputations::smoothing()
{
    QFETCH(QString, choice);
    QFETCH(bool, changes);
    ZynComplexResponse response = Ripple();
    SmoothComplexResponse(choice, response);
    QCOMPARE(response.size(), ZynResponsePointCount);
    // Checks both directions: a known choice has to alter the ripple, and any other has to return
    // it equal point for point.
    QCOMPARE(response != Ripple(), changes);
    if (changes) {
        ZynComplexResponse expected = Ripple();
        // The same vector serves as input and output here, so SmoothFrequencyResponse must support
        // working in place. The last argument is the octave fraction, 3 for 1/3 and 6 for 1/6.
        SmoothFrequencyResponse(expected, expected, choice.startsWith(QLatin1String("1/3")) ? 3 : 6);
        QCOMPARE(response, expected);
    }
    // An empty response must pass through every choice and stay empty.
    ZynComplexResponse empty;
    SmoothComplexResponse(choice, empty);
    QVERIFY(empty.isEmpty());
}

void TestTraceComputations::impulseTimeAxis()
{
    // Sample i lies at (i - 65536) / 48 milliseconds: index 0 gives about -1365.3333, and index
    // 131071 gives 65535 / 48 = 1365.3125. The axis therefore ends one sample short of being
    // symmetrical.
    const QVector<float> axis = GetIfftTimeAxis();
    QCOMPARE(axis.size(), 131072);
    QCOMPARE(axis[0], -1365.3334f);
    QCOMPARE(axis[65536], 0.0f);
    QCOMPARE(axis[131071], 1365.3125f);
    // Compares addresses, not values. The first copy is still alive, so an equal address means
    // shared data and cannot come from reused memory.
    QCOMPARE(GetIfftTimeAxis().constData(), axis.constData()); // shared, not rebuilt
}

void TestTraceComputations::traceDelay()
{
    const auto output = Output(0.5);
    ZynMeasurementTrace trace;
    FillTraceFromPrediction(output.get(), &trace, Flat(10.0, 480));
    // Kept for comparison: a delay turns the phases and shifts the impulse, but the levels must
    // stay exactly the same.
    const QVector<float> resultLevel = trace.ResultAmplitude().y;
    const QVector<float> roomLevel = trace.RoomAmplitude().y;

    // The automatic delay: the peak moves to time 0.
    ApplyTraceDelay(*output, &trace, trace.GetPeakImpulse(), QStringLiteral("No Smoothing"));
    // 10 ms are 480 samples, so the peak at 65536 + 480 moves back to 65536. A positive delay
    // takes travel time away.
    QCOMPARE(PeakIndex(trace.IFFTAmplitude().y), 65536);
    QCOMPARE(PeakIndex(trace.GetImpulseResponse()), 65536 + 480); // the undelayed impulse stays
    // The applied delay is stored as the result value; subtracting it from the peak time gives
    // what is left, here 0.
    QCOMPARE(trace.GetResultValue(), 10.0);
    QCOMPARE(trace.GetPeakImpulse() - trace.GetResultValue(), 0.0);
    QCOMPARE(trace.ResultAmplitude().y, resultLevel);
    QCOMPARE(trace.RoomAmplitude().y, roomLevel);
    // 10 ms: 500 Hz turns five times, 250 Hz two and a half.
    TARVEK_COMPARE_NEAR(trace.ResultPhase().y[256], 0, 1e-6);
    // Two and a half turns end at half a turn, which rounding may report as +180 or -180 degrees,
    // so the sign is dropped.
    TARVEK_COMPARE_NEAR(std::abs(trace.ResultPhase().y[208]), 180.0f, 1e-4);
    QCOMPARE(trace.RoomPhase().y, trace.ResultPhase().y); // a real processor response turns nothing

    // A muted output empties the room phase.
    ApplyTraceDelay(*Output(0.5, true), &trace, 10.0, QString());
    // The room phase from the earlier call must go when the output is muted, while the result
    // phase needs no output and keeps its full length.
    QVERIFY(trace.RoomPhase().y.isEmpty());
    QCOMPARE(trace.ResultPhase().y.size(), ZynResponsePointCount);

    // Without a result response nothing changes, not even the delay.
    ZynMeasurementTrace empty;
    // The trace has an impulse but no result response. The missing response alone must stop the
    // whole operation, so the impulse is not shifted either.
    empty.SetImpulseResponse(Impulse(0));
    ApplyTraceDelay(*output, &empty, 5.0, QString());
    QCOMPARE(empty.GetResultValue(), 0.0);
    QVERIFY(empty.IFFTAmplitude().y.isEmpty() && empty.ResultPhase().y.isEmpty());

    // RefreshLiveTrace smooths the levels and delays the phases.
    RefreshLiveTrace(&trace, *output, 2.0, QStringLiteral("1/3 Octave Smoothing"));
    QCOMPARE(trace.GetResultValue(), 2.0);
    // 2 ms are 96 samples, and 480 - 96 = 384. The new delay replaces the earlier 10 ms and is
    // counted from the undelayed impulse; delays do not add up.
    QCOMPARE(PeakIndex(trace.IFFTAmplitude().y), 65536 + 384);
}

// Baking moves the delay into the stored impulse and result response, while the shown curves and
// the delay value stay as they were.
void TestTraceComputations::bakeTraceDelay()
{
    const auto output = Output(0.5);
    ZynMeasurementTrace trace;
    FillTraceFromPrediction(output.get(), &trace, Flat(10.0, 480));
    ApplyTraceDelay(*output, &trace, 10.0, QString());
    // The shown curves already contain the delay, so they are saved here to prove that baking does
    // not shift them a second time.
    const QVector<float> phase = trace.ResultPhase().y;
    const QVector<float> shown = trace.IFFTAmplitude().y;

    trace.ApplyResultDelay();
    QCOMPARE(PeakIndex(trace.GetImpulseResponse()), 65536);
    const ZynComplexResponse result = trace.GetResultFrequencyResponse();
    // At 10 ms, 500 Hz makes five whole turns and returns to 1, while 250 Hz makes two and a half
    // and ends at -1.
    TARVEK_COMPARE_NEAR(result[256], ZynComplex(1.0, 0.0), 1e-9);
    TARVEK_COMPARE_NEAR(result[208], ZynComplex(-1.0, 0.0), 1e-9);
    QCOMPARE(trace.GetResultValue(), 10.0);
    QCOMPARE(trace.ResultPhase().y, phase);
    QCOMPARE(trace.IFFTAmplitude().y, shown);
}

void TestTraceComputations::smoothTraceCurves()
{
    ZynMeasurementTrace trace;
    trace.SetResultFrequencyResponse(Ripple());
    // The trace has no processor response, so the room cannot be worked out. The planted values
    // show that old room curves are emptied and not left standing.
    trace.RoomAmplitude().SetY({ 1.0f });
    trace.RoomPhase().SetY({ 1.0f });
    // A marker that is no real axis: smoothing may replace the levels and phases but must not
    // touch x.
    trace.ResultAmplitude().SetX({ 5.0f });
    SmoothTraceCurves(QStringLiteral("1/6 Octave Smoothing"), &trace);
    QCOMPARE(trace.ResultAmplitude().y.size(), ZynResponsePointCount);
    QCOMPARE(trace.ResultPhase().y.size(), ZynResponsePointCount);
    QVERIFY(trace.RoomAmplitude().y.isEmpty() && trace.RoomPhase().y.isEmpty());
    QCOMPARE(trace.ResultAmplitude().x, QVector<float>({ 5.0f })); // x stays

    // With a processor response of 0.5 the room lies 6 dB above the result.
    trace.SetProcessorChannelResponse(ZynComplexResponse(ZynResponsePointCount, ZynComplex(0.5, 0.0)));
    RecomputeStoredTraceCurves(QStringLiteral("No Smoothing"), &trace);
    // The room curve, empty until now, comes back once a processor response is present. Its size
    // is checked before the loop reads it by index.
    QCOMPARE(trace.RoomAmplitude().y.size(), ZynResponsePointCount);
    // The ripple has a different level at each point, so the distance between the curves is
    // checked and not their heights: dividing by 0.5 lifts every point by about 6.02 dB.
    for (int i = 0; i < ZynResponsePointCount; ++i)
        TARVEK_COMPARE_NEAR(trace.RoomAmplitude().y[i] - trace.ResultAmplitude().y[i], -kHalfDb, 1e-4);

    // Without a result response nothing changes.
    ZynMeasurementTrace empty;
    empty.ResultAmplitude().SetY({ 3.0f });
    SmoothTraceCurves(QStringLiteral("No Smoothing"), &empty);
    // The old curve survives here, whereas ComputeTraceCurves empties its target vectors when the
    // trace has no result response.
    QCOMPARE(empty.ResultAmplitude().y, QVector<float>({ 3.0f }));
}

void TestTraceComputations::computeTraceCurves()
{
    // Each target starts with one value, so the check for empty vectors shows that they were
    // really cleared.
    QVector<float> resultLevel { 1.0f }, resultPhase { 1.0f }, roomLevel { 1.0f }, roomPhase { 1.0f };
    ComputeTraceCurves(QStringLiteral("No Smoothing"), ZynMeasurementTrace(), resultLevel, resultPhase,
        roomLevel, roomPhase);
    QVERIFY(resultLevel.isEmpty() && resultPhase.isEmpty() && roomLevel.isEmpty() && roomPhase.isEmpty());

    // The delay is not applied: a delayed trace gives the undelayed curves.
    const auto output = Output(0.5);
    ZynMeasurementTrace trace;
    FillTraceFromPrediction(output.get(), &trace, Flat());
    ApplyTraceDelay(*output, &trace, 1.0, QString());
    // The curves come from the stored response, not from the shown ones. After the 1 ms delay the
    // shown phase at 250 Hz is a quarter turn, yet the computed phase must be 0 at every point.
    ComputeTraceCurves(QStringLiteral("No Smoothing"), trace, resultLevel, resultPhase, roomLevel, roomPhase);
    CompareAll(resultLevel, 0.0);
    CompareAll(resultPhase, 0.0);
    CompareAll(roomLevel, -kHalfDb);
    CompareAll(roomPhase, 0.0);
}

void TestTraceComputations::headroomSpectra()
{
    ZynHeadroomTrace trace;
    // Planted so that the check for an empty x axis shows that the fill clears it.
    trace.RMSSpectrum().SetX({ 1.0f });
    ZynPredictedSpectra spectra;
    // Every spectrum and level gets its own value, so two fields swapped in FillHeadroomSpectra
    // would fail a comparison.
    spectra.rms = { 1.0f };
    spectra.peak = { 2.0f };
    spectra.rmsMax = { 3.0f };
    spectra.peakMax = { 4.0f };
    spectra.levelA = 90.0;
    spectra.levelC = 91.0;
    spectra.levelZ = 92.0;
    spectra.levelPeak = 93.0;
    spectra.levelPeakMax = 94.0;
    FillHeadroomSpectra(&trace, spectra);
    QVERIFY(trace.RMSSpectrum().x.isEmpty());
    QCOMPARE(trace.RMSSpectrum().y, spectra.rms);
    QCOMPARE(trace.PeakSpectrum().y, spectra.peak);
    QCOMPARE(trace.RMSSpectrumMax().y, spectra.rmsMax);
    QCOMPARE(trace.PeakSpectrumMax().y, spectra.peakMax);
    // The order must follow the rising levels set above, as the loop expects 90.0 + i: A is 90, C
    // is 91, Z is 92, then the peak and its maximum.
    const double levels[] = { trace.GetSPL_A(), trace.GetSPL_C(), trace.GetSPL_Z(), trace.GetSPL_Peak(),
        trace.GetSPL_Peak_max() };
    for (int i = 0; i < 5; ++i)
        QCOMPARE(levels[i], 90.0 + i);
}

void TestTraceComputations::dataManagerFillsByMicrophone()
{
    // The manager is a single shared instance, so responses stored in it outlast this test unless
    // they are cleared.
    ZynPredictionDataManager* manager = ZynPredictionDataManager::GetInstance();
    ZynPredictedResponse response = Flat(3.0);
    response.bandLevels = QVector<float>(33, 80.0f);
    response.bandPeakLevels = QVector<float>(33, 81.0f);
    response.maxBandLevels = QVector<float>(33, 82.0f);
    response.maxBandPeakLevels = QVector<float>(33, 83.0f);
    response.levelA = 70.0;
    response.levelC = 71.0;
    response.levelTotal = 72.0;
    response.levelPeak = 73.0;
    response.maxLevelPeak = 74.0;
    // Predictions are stored under the microphone name, which is the key for both frequency and
    // headroom traces.
    manager->SetPredictedResponseForTesting(QStringLiteral("Mic A"), response);

    const auto output = Output(0.5);
    ZynMeasurementTrace live;
    live.SetTraceName(QStringLiteral("Live Trace 1"));
    live.SetMicName(QStringLiteral("Mic A"));
    ZynMeasurementTrace other; // named after the microphone, but for another one
    other.SetTraceName(QStringLiteral("Mic A"));
    other.SetMicName(QStringLiteral("Mic B"));
    manager->ApplyResponseToChannel(output.get(), &live);
    manager->ApplyResponseToChannel(output.get(), &other);
    CompareAll(live.RoomAmplitude().y, -kHalfDb);
    QCOMPARE(live.GetPeakImpulse(), 3.0);
    // A trace whose own name equals the key but whose microphone is another one must receive
    // nothing.
    QVERIFY(other.GetResultFrequencyResponse().isEmpty() && other.ResultAmplitude().y.isEmpty());

    ZynHeadroomTrace spectra, otherSpectra;
    spectra.SetTraceName(QStringLiteral("Live Trace 1"));
    spectra.SetMicName(QStringLiteral("Mic A"));
    // This trace gets no microphone name at all, so its matching trace name must not be enough to
    // find the prediction.
    otherSpectra.SetTraceName(QStringLiteral("Mic A"));
    manager->ApplyResponseToTrace(&spectra);
    manager->ApplyResponseToTrace(&otherSpectra);
    QCOMPARE(spectra.RMSSpectrum().y, response.bandLevels);
    QCOMPARE(spectra.PeakSpectrum().y, response.bandPeakLevels);
    QCOMPARE(spectra.RMSSpectrumMax().y, response.maxBandLevels);
    QCOMPARE(spectra.PeakSpectrumMax().y, response.maxBandPeakLevels);
    QCOMPARE(spectra.GetSPL_A(), 70.0);
    QCOMPARE(spectra.GetSPL_C(), 71.0);
    // The total level of the prediction is what the trace reports as Z.
    QCOMPARE(spectra.GetSPL_Z(), 72.0);
    QCOMPARE(spectra.GetSPL_Peak(), 73.0);
    QCOMPARE(spectra.GetSPL_Peak_max(), 74.0);
    QVERIFY(otherSpectra.RMSSpectrum().y.isEmpty());
    QCOMPARE(otherSpectra.GetSPL_A(), 0.0);
    // Removes the response for Mic A from the shared manager, so no later user of it finds test
    // data.
    manager->ClearPredictedResponses();
}

// Runs with a QCoreApplication and needs no display, so tests in this program must not create
// widgets.
QTEST_GUILESS_MAIN(TestTraceComputations)
#include "tst_trace_computations.moc"
