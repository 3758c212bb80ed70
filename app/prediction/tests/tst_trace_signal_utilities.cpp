// The signal utilities in the program's containers: delayed impulse
// responses, smoothed frequency responses and the jet lookup table.
#include "prediction/ZynTraceSignalUtilities.h"

#include "tests/support/NearCompare.h"

#include <QtTest>

#include <vtkLookupTable.h>
#include <vtkNew.h>

#include <cmath>

class TestTraceSignalUtilities : public QObject
{
    Q_OBJECT

private slots:
    void delayImpulseResponse();
    void smoothFrequencyResponse();
    void jetLookupTable();
};

void TestTraceSignalUtilities::delayImpulseResponse()
{
    QVector<float> impulse(ZynTraceImpulseLength, 0.0f);
    impulse[100] = 1.0f;
    impulse[0] = 0.25f;
    // 2.5 ms at 48 kHz: 120 samples towards the start, the first ones wrapping round.
    const QVector<float> earlier = DelayImpulseResponse(impulse, 2.5);
    QCOMPARE(earlier.size(), ZynTraceImpulseLength);
    // An index below zero wraps by the length: 100 - 120 = -20 lands at length - 20, and the 0.25
    // from index 0 lands at length - 120.
    QCOMPARE(earlier[ZynTraceImpulseLength - 20], 1.0f);
    QCOMPARE(earlier[ZynTraceImpulseLength - 120], 0.25f);
    QCOMPARE(earlier[100], 0.0f);
    const QVector<float> later = DelayImpulseResponse(impulse, -2.5);
    // A negative delay moves samples towards the end: 100 + 120 = 220 and 0 + 120 = 120.
    QCOMPARE(later[220], 1.0f);
    QCOMPARE(later[120], 0.25f);

    QVERIFY(DelayImpulseResponse({}, 3.0).isEmpty());
    // Another length keeps its own.
    const QVector<float> shortSignal = DelayImpulseResponse({ 1, 2, 3, 4 }, 1000.0 / 48000);
    // 1000 / 48000 ms is one sample, so 2 moves to the front and 1 wraps round to the end.
    QCOMPARE(shortSignal, QVector<float>({ 2, 3, 4, 1 }));
}

void TestTraceSignalUtilities::smoothFrequencyResponse()
{
    ZynComplexResponse response(512);
    for (int k = 0; k < 512; ++k)
        response[k] = ZynComplex(k < 256 ? 1.0 : 3.0, 0.0);
    ZynComplexResponse copy = response;
    SmoothFrequencyResponse(copy, response, 3);
    // Bin 256 averages 17 points, 248 to 264: eight ones below the step and nine threes from it
    // on, 35 / 17 or about 2.06.
    QCOMPARE(response[256].real(), (8 * 1.0 + 9 * 3.0) / 17);
    QCOMPARE(response[200], ZynComplex(1.0, 0.0));
    ZynComplexResponse sixth = copy;
    // Input and output are one vector here, so bins already smoothed must not feed the averages of
    // later ones. Bins 252 to 260 give 19 / 9.
    SmoothFrequencyResponse(sixth, sixth, 6); // in place, 9 points
    QCOMPARE(sixth[256].real(), (4 * 1.0 + 5 * 3.0) / 9);

    // Vectors shorter than the grid are left alone.
    ZynComplexResponse shortOut(10, ZynComplex(5.0, 5.0));
    SmoothFrequencyResponse(copy, shortOut, 3);
    QCOMPARE(shortOut, ZynComplexResponse(10, ZynComplex(5.0, 5.0)));
    ZynComplexResponse out = copy;
    SmoothFrequencyResponse(ZynComplexResponse(10), out, 3);
    QCOMPARE(out, copy);
}

void TestTraceSignalUtilities::jetLookupTable()
{
    vtkNew<vtkLookupTable> table;
    table->SetNumberOfTableValues(5);
    // Start values that differ from the expected colours and alpha, so that an entry left
    // unwritten fails below.
    for (int j = 0; j < 5; ++j)
        table->SetTableValue(j, 0.1, 0.1, 0.1, 0.2);
    FillJetColorLookupTable(5, table);
    const double expected[5][3] = { { 0, 0.5, 1 }, { 0, 1, 1 }, { 0.5, 1, 0.5 }, { 1, 1, 0 }, { 1, 0.5, 0 } };
    for (int j = 0; j < 5; ++j) {
        double rgba[4];
        table->GetTableValue(j, rgba);
        // The table keeps 8-bit components.
        for (int c = 0; c < 3; ++c)
            TARVEK_COMPARE_NEAR_AT_MOST(rgba[c], expected[j][c], 0.5 / 255 + 1e-12);
        QCOMPARE(rgba[3], 1.0);
    }

    // With a count of zero, entry 0 keeps its green of 0.5 from the call above.
    FillJetColorLookupTable(0, table); // sets nothing
    double rgba[4];
    table->GetTableValue(0, rgba);
    TARVEK_COMPARE_NEAR_AT_MOST(rgba[1], 0.5, 0.5 / 255 + 1e-12);
    // A null table has to be accepted; the test passes if this call returns.
    FillJetColorLookupTable(3, nullptr);
}

QTEST_GUILESS_MAIN(TestTraceSignalUtilities)
#include "tst_trace_signal_utilities.moc"
