// The low-mid beam-control arithmetic without widgets: boundary frequency and
// its limits, output all-pass frequencies of both control types, the product
// spacings and the row rules.
#include "dialogs/processors/ZynLowMidAllPassComputation.h"

#include "tests/support/NearCompare.h"

#include <QtTest>

using namespace ZynLowMidAllPass;

namespace {

// Tolerance in Hz. The expected frequencies in the tables are written with one or two decimals, so
// an exact float comparison would fail on rounding alone.
constexpr float kTolerance = 0.2f;

// Fixes the tolerance and the bound, so that the checks below name only the two values. The result
// is used directly as the condition of QVERIFY2.
tarvek::test::NearResult near(float actual, float expected)
{
    return tarvek::test::nearTo(actual, expected, kTolerance, tarvek::test::NearBound::AtMost);
}

// Builds an enabled row as the rules expect it. The outputs are not parameters: DeriveOutputs
// works them out from the other values, so it has to run after all of them are set. For example,
// 10 elements from element 6 at 1 per output leave 5 outputs.
ZynLowMidRowValues row(
    int elements, int perOut, int location, const QString& type, double angle = 15.0, int start = 1)
{
    ZynLowMidRowValues values;
    values.enabled = true;
    values.startOutput = start;
    values.numberOfElements = elements;
    values.elementsPerOut = perOut;
    values.elementLocation = location;
    values.controlType = type;
    values.beamAngle = angle;
    values.DeriveOutputs();
    return values;
}

} // namespace

// The columns of a data table carry their values through Qt's meta-type system, and the samples
// column holds this type.
Q_DECLARE_METATYPE(QVector<float>)

class TestLowMidAllPass : public QObject
{
    Q_OBJECT

private slots:
    // The values of a row must have exactly the type of their column, hence the f suffixes; a
    // plain string literal is stored as a QString. A boundary or mean of -1 means that it is not
    // checked. Rows that expect an error have no samples and a count of 0, because no frequencies
    // come back with an error.
    void boundaryAndFrequencies_data()
    {
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("perOut");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("type");
        QTest::addColumn<float>("angle");
        QTest::addColumn<float>("boundary");
        QTest::addColumn<QString>("error");
        // Index, value pairs of the output list.
        QTest::addColumn<QVector<float>>("samples");
        QTest::addColumn<int>("count");
        QTest::addColumn<float>("mean");

        // The outer outputs 0 and 15 share one value, as do the middle ones 7 and 8. The boundary
        // follows from 2^0.71 * (72 / 15) * 340 / (16 * 0.36766), which is about 453.8 Hz.
        QTest::newRow("16 RUNDEL spread")
            << 16 << 1 << "RUNDEL"
            << "Beam Spread" << 15.0f << 453.8f << QString()
            << QVector<float> { 0, 305.5f, 15, 305.5f, 7, 452.8f, 8, 452.8f } << 16 << 390.31f;
        QTest::newRow("8 QUILL-M spread") << 8 << 1 << "QUILL-M"
                                          << "Beam Spread" << 15.0f << 751.8f << QString()
                                          << QVector<float> { 0, 517.3f, 1, 610.4f, 2, 693.9f, 3, 744.9f, 4,
                                                 744.9f, 5, 693.9f, 6, 610.4f, 7, 517.3f }
                                          << 8 << -1.0f;
        // The same figures as the row above: a name that is not in the product list gets the
        // spacing of QUILL-M instead of an error.
        QTest::newRow("unknown product as QUILL-M")
            << 8 << 1 << "NoSuch"
            << "Beam Spread" << 15.0f << 751.8f << QString()
            << QVector<float> { 0, 517.3f, 3, 744.9f, 7, 517.3f } << 8 << -1.0f;
        QTest::newRow("8 Sorrel too high")
            << 8 << 1 << "Sorrel"
            << "Beam Spread" << 10.0f << 2091.0f << "ERROR! Boundary Limit frequency too high"
            << QVector<float>() << 0 << -1.0f;
        QTest::newRow("32 ZYN 2 per out too low")
            << 32 << 2 << "ZYN"
            << "Beam Spread" << 99.0f << 24.1f << "ERROR! Boundary Limit frequency too low"
            << QVector<float>() << 0 << -1.0f;
        // Steer Up returns 48 values however many elements there are, while Beam Spread returns
        // one for each output. The pivot for 16 elements is 23, so the value at 23 is the last
        // that is not zero, and 24 to 47 are 0.
        QTest::newRow("16 BRASK steer up")
            << 16 << 1 << "BRASK"
            << "Steer Up" << 20.0f << 680.7f << QString()
            << QVector<float> { 0, 223.9f, 15, 679.3f, 23, 459.8f, 24, 0, 47, 0 } << 48 << 449.63f;
        QTest::newRow("12 BRASK steer up, pivot 17") << 12 << 1 << "BRASK"
                                                     << "Steer Up" << 20.0f << -1.0f << QString()
                                                     << QVector<float> { 18, 0, 30, 0, 47, 0 } << 48 << -1.0f;
    }
    void boundaryAndFrequencies()
    {
        QFETCH(int, elements);
        QFETCH(int, perOut);
        QFETCH(QString, product);
        QFETCH(QString, type);
        QFETCH(float, angle);
        QFETCH(float, boundary);
        QFETCH(QString, error);
        QFETCH(QVector<float>, samples);
        QFETCH(int, count);
        QFETCH(float, mean);

        const Outcome outcome = Compute(elements, angle, perOut, ElementSpacing(product), type);
        // A boundary frequency is compared for the error rows too, so the computation has to
        // report it even when it is out of limits.
        if (boundary > 0.0f) {
            // The out-of-limit values are only known to the nearest Hz.
            const float tolerance = error.isEmpty() ? kTolerance : 1.0f;
            QVERIFY2(std::fabs(outcome.boundaryFrequency - boundary) <= tolerance,
                qPrintable(QString::number(double(outcome.boundaryFrequency))));
        }
        QCOMPARE(outcome.error, error);
        QCOMPARE(outcome.result.valid, error.isEmpty());
        // The size is checked before the samples, because a failed QCOMPARE leaves the function
        // and so keeps the indexing below inside the list.
        QCOMPARE(outcome.frequencies.size(), count);
        // Steps through index and value pairs. An empty list runs no pass, and k + 1 in the
        // condition keeps the second half of a pair in range. The indexes are small whole numbers,
        // which a float holds exactly.
        for (int k = 0; k + 1 < samples.size(); k += 2) {
            const int index = int(samples[k]);
            QVERIFY2(near(outcome.frequencies[index], samples[k + 1]),
                qPrintable(QString("value %1 is %2").arg(index).arg(double(outcome.frequencies[index]))));
        }
        if (mean > 0.0f)
            QVERIFY2(near(outcome.result.frequency, mean),
                qPrintable(QString::number(double(outcome.result.frequency))));
        // The data row lists only the zeros from 18 on. This adds the other side of the pivot at
        // 17, so together they pin where the values stop.
        if (type == "Steer Up" && elements == 12) {
            // Values 0..17 are the 12 outputs' positions 17..6 and the six beyond them.
            for (int i = 0; i <= 17; ++i)
                QVERIFY(outcome.frequencies[i] > 0.0f);
        }
    }

    // Comparing i with 15 - i for the first eight outputs covers all 16. With the rise from 0 to 7
    // checked as well, the mirrored half must fall from 8 to 15, and the peak lies at outputs 7
    // and 8.
    void beamSpreadIsSymmetricAndPeaksAtTheCentre()
    {
        const Outcome outcome = Compute(16, 15.0f, 1, ElementSpacing("RUNDEL"), "Beam Spread");
        const QVector<float>& f = outcome.frequencies;
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(f[i], f[15 - i]);
            if (i > 0)
                QVERIFY(f[i] > f[i - 1]);
        }
        // Each output's all-pass stays below the boundary frequency.
        for (float value : f)
            QVERIFY(value < outcome.boundaryFrequency);
    }

    void limitsOfTheBoundaryFrequency()
    {
        // Spacings that put the boundary frequency a hair inside and outside
        // each limit.
        const float factor = float(std::pow(2.0, 0.71)) * (72.0f / 15.0f) * 340.0f / 16.0f;
        // The boundary frequency is factor divided by the spacing, so a wider spacing lowers it.
        // The factor is about 166.85, which puts 1000 Hz at a spacing of about 0.1669; 0.1 percent
        // more gives about 999 Hz and is valid, 0.1 percent less gives about 1001 Hz and is not.
        const float atUpper = factor / 1000.0f;
        QVERIFY(Compute(16, 15.0f, 1, atUpper * 1.001f, "Beam Spread").result.valid);
        QVERIFY(!Compute(16, 15.0f, 1, atUpper * 0.999f, "Beam Spread").result.valid);
        // At the lower limit the directions swap. 70 Hz lies at a spacing of about 2.384, so the
        // slightly smaller spacing gives about 70.07 Hz and is valid, and the slightly larger one
        // about 69.93 Hz and is too low.
        const float atLower = factor / 70.0f;
        QVERIFY(Compute(16, 15.0f, 1, atLower * 0.999f, "Beam Spread").result.valid);
        QCOMPARE(Compute(16, 15.0f, 1, atLower * 1.001f, "Beam Spread").error,
            QString("ERROR! Boundary Limit frequency too low"));
        // No angle: no division result to trust, reported as too high.
        QCOMPARE(Compute(16, 0.0f, 1, 0.36766f, "Beam Spread").error,
            QString("ERROR! Boundary Limit frequency too high"));
    }

    void spacingsAndPivots()
    {
        const QStringList names = ProductNames();
        QCOMPARE(names.size(), 11);
        QCOMPARE(names.first(), QString("RUNDEL"));
        QCOMPARE(ProductCode("RUNDEL"), 9);
        QCOMPARE(ElementSpacing("RUNDEL"), 0.36766f);
        QCOMPARE(ElementSpacing("WENDRAL"), 0.336f);
        QCOMPARE(ElementSpacing("CADDO/PELTO"), 0.21824f);
        // The lookup is case sensitive: the lower-case name is treated as unknown and gets the
        // QUILL-M spacing, not the 0.36766 of RUNDEL.
        QCOMPARE(ElementSpacing("rundel"), 0.44386f);
        // Code 0 belongs to QUILL-M alone, so a listed product that came back with 0 would fail
        // here.
        for (const QString& name : names)
            QVERIFY(ProductCode(name) != 0 || name == "QUILL-M");

        // From 4 to 32 elements the expected pivot is one and a half times the count, less one,
        // rounded down: 12 gives 17, and 31 gives 45.5, so 45. Counts outside that range, here 3
        // and 33, get 17.
        const QVector<QPair<int, int>> pivots { { 4, 5 }, { 5, 6 }, { 8, 11 }, { 12, 17 }, { 16, 23 },
            { 31, 45 }, { 32, 47 }, { 3, 17 }, { 33, 17 } };
        for (const auto& pivot : pivots)
            QCOMPARE(SteerUpPivot(pivot.first), pivot.second);
    }

    void rules_data()
    {
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("perOut");
        QTest::addColumn<int>("location");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");

        // The kind column is an int, so the enum values are converted before they go into the
        // rows.
        const int none = RuleFailure::None;
        const int error = RuleFailure::Error;
        // Pins which rule answers first. 11 elements break more than one rule at 2 per output, yet
        // only one text is returned; 9 elements, or 11 with Steer Up, get the other text.
        QTest::newRow("11 at 2 per out") << 11 << 2 << 1 << "Beam Spread" << 15.0 << 1 << false << error
                                         << "ERROR! At least 12 Elements required with 2 Elements Per Output";
        QTest::newRow("9 at 2 per out") << 9 << 2 << 1 << "Beam Spread" << 15.0 << 1 << false << error
                                        << "ERROR! Invalid # of Elements for 2 Elements Per Output";
        QTest::newRow("13 at 2 per out") << 13 << 2 << 1 << "Beam Spread" << 15.0 << 1 << false << error
                                         << "ERROR! Invalid # of Elements for 2 Elements Per Output";
        QTest::newRow("11 steer up at 2 per out") << 11 << 2 << 1 << "Steer Up" << 15.0 << 1 << false << error
                                                  << "ERROR! Invalid # of Elements for 2 Elements Per Output";
        // 10 elements from element 6 leave 5 outputs, one too few; the next row starts at element
        // 5 and has exactly the 6 required.
        QTest::newRow("5 outputs") << 10 << 1 << 6 << "Beam Spread" << 15.0 << 1 << false << error
                                   << "ERROR! Beam Spread requires at least 6 Outputs";
        QTest::newRow("6 outputs") << 10 << 1 << 5 << "Beam Spread" << 15.0 << 1 << false << none << "";
        QTest::newRow("steer up 45") << 16 << 1 << 1 << "Steer Up" << 45.0 << 1 << false << none << "";
        QTest::newRow("steer up 45.1")
            << 16 << 1 << 1 << "Steer Up" << 45.1 << 1 << false << error
            << "ERROR! Array Splay may not be larger than 45 degrees  for Steer Up";
        QTest::newRow("location beyond")
            << 16 << 1 << 20 << "Beam Spread" << 15.0 << 1 << false << int(RuleFailure::ElementLocation)
            << "ERROR! Invalid # of Elements for Element  Location";
        // 16 outputs from 13 would end at 28. Only the reduced layout rejects that; the same row
        // in the full layout passes.
        QTest::newRow("reduced, past 16")
            << 16 << 1 << 1 << "Beam Spread" << 15.0 << 13 << true << error << "ERROR! Invalid Output Range";
        QTest::newRow("full, past 16") << 16 << 1 << 1 << "Beam Spread" << 15.0 << 13 << false << none << "";
    }
    void rules()
    {
        QFETCH(int, elements);
        QFETCH(int, perOut);
        QFETCH(int, location);
        QFETCH(QString, type);
        QFETCH(double, angle);
        QFETCH(int, start);
        QFETCH(bool, reduced);
        QFETCH(int, kind);
        QFETCH(QString, text);
        const RuleFailure failure
            = FirstFailedRule(row(elements, perOut, location, type, angle, start), reduced);
        QCOMPARE(int(failure.kind), kind);
        QCOMPARE(failure.text, text);
    }

    void rowOutputsAndTexts()
    {
        // 16 elements from element 3 at 2 per output: 7 outputs, 5..11.
        const ZynLowMidRowValues values = row(16, 2, 3, "Beam Spread", 15.0, 5);
        // Elements 3 to 16 are 14, and two per output makes 7. From output 5 the last one is 5 + 7
        // - 1 = 11.
        QCOMPARE(values.numberOfOutputs, 7);
        QCOMPARE(values.endOutput, 11);
        QVERIFY(ExpectsGratingLobes(values));
        QVERIFY(!ExpectsGratingLobes(row(16, 1, 1, "Beam Spread")));
        // 10 elements at 2 per output expect lobes for Steer Up but not for Beam Spread, so the
        // control type counts as well as the elements per output.
        QVERIFY(ExpectsGratingLobes(row(10, 2, 1, "Steer Up")));
        QVERIFY(!ExpectsGratingLobes(row(10, 2, 1, "Beam Spread")));
        QVERIFY(!ExpectsGratingLobes(row(16, 2, 1, "Other")));

        // The frequency is shown with two decimals, so 387.296 becomes 387.30. An end output past
        // 16, such as the 28 below, is shown as 16. The texts are compared whole, spacing
        // included.
        QCOMPARE(ValidText(1, 8, 387.296f, true),
            QString("WARNING - Grating lobes will occur (Outputs 1-8), Fill Sys APF Freq:387.30Hz Q:0.64)"));
        QCOMPARE(
            ValidText(13, 28, 390.309f, false), QString("Outputs 13-16, Fill Sys APF Freq:390.31Hz Q:0.64)"));
        QCOMPARE(ConflictText(9, 16, { "Array 1" }), QString("Error! Range 9-16  Conflicts with Array 1"));
        QCOMPARE(ConflictText(1, 20, { "Array 2", "Array 3" }),
            QString("Error! Range 1-16  Conflicts with Array 2,Array 3"));
        // A name that looks like a placeholder stays as typed.
        QCOMPARE(ConflictText(1, 12, { "%1 %2" }), QString("Error! Range 1-12  Conflicts with %1 %2"));
    }
};

// No application object is created, as the arithmetic needs neither widgets nor an event loop. The
// moc output is included below because the Q_OBJECT class is declared in this source file.
QTEST_APPLESS_MAIN(TestLowMidAllPass)
#include "tst_lowmidallpass.moc"
