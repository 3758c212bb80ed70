/*
 * Checks the analysis frequency grid and the bands cut from it. Both grids hold 512 points, 48 to
 * the octave with 500 Hz at index 256. A band is centred on the grid point nearest to the asked
 * frequency and keeps its full width at either end of the grid, where 0.0 stands for the points
 * beyond it.
 */
#include "prediction/ZynAnalysisBand.h"

#include "tests/support/NearCompare.h"

#include <QtTest>

#include <cmath>

class TestAnalysisBand : public QObject
{
    Q_OBJECT

private slots:
    void grids()
    {
        const QVector<double>& grid = ZynAnalysisBand::AnalysisFrequencyGrid();
        const QVector<float>& rounded = ZynAnalysisBand::RoundedAnalysisFrequencyGrid();
        QCOMPARE(grid.size(), 512);
        QCOMPARE(rounded.size(), 512);
        for (int i = 0; i < 512; i += 37)
            TARVEK_COMPARE_NEAR(grid[i], 500.0 * std::pow(2.0, (i - 256) / 48.0), 1e-9 * grid[i]);
        QCOMPARE(grid[400], 4000.0);
        QCOMPARE(rounded[300], float(std::floor(10.0 * grid[300] + 0.5) / 10.0));
    }

    void bands_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<int>("fraction");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("zeros");
        // A third octave spans 48 / 3 = 16 steps, 8 to each side of index 400: 392 to 408, 17
        // points.
        QTest::newRow("4 kHz third") << 4000.0 << 3 << 392 << 17 << 0;
        QTest::newRow("4 kHz single") << 4000.0 << 48 << 400 << 1 << 0;
        // The nearest point is 511, the last one, so the band runs from 487 to 535 and its upper
        // 24 points are zeros.
        QTest::newRow("20 kHz octave") << 20000.0 << 1 << 487 << 49 << 24;
        QTest::newRow("10 Hz octave") << 10.0 << 1 << -24 << 49 << 24;
    }
    void bands()
    {
        QFETCH(double, frequency);
        QFETCH(int, fraction);
        QFETCH(int, first);
        QFETCH(int, width);
        QFETCH(int, zeros);
        const QVector<double>& grid = ZynAnalysisBand::AnalysisFrequencyGrid();
        const QVector<double> band = ZynAnalysisBand::BandFrequencies(frequency, fraction);
        QCOMPARE(band.size(), width);
        int zeroCount = 0;
        for (int k = 0; k < width; ++k) {
            const int index = first + k;
            if (index < 0 || index > 511) {
                QCOMPARE(band[k], 0.0);
                ++zeroCount;
            } else {
                QCOMPARE(band[k], grid[index]);
            }
        }
        QCOMPARE(zeroCount, zeros);
    }

    void tieTakesLowerPoint()
    {
        const QVector<float>& rounded = ZynAnalysisBand::RoundedAnalysisFrequencyGrid();
        const double middle = (double(rounded[200]) + double(rounded[201])) / 2.0;
        QCOMPARE(ZynAnalysisBand::NearestGridIndex(middle), 200);
        // The next larger double is already past the tie, which pins the switch to the exact
        // midpoint.
        QCOMPARE(ZynAnalysisBand::NearestGridIndex(std::nextafter(middle, 1e9)), 201);
    }

    void invalidFractionGivesEmptyBand()
    {
        QVERIFY(ZynAnalysisBand::BandFrequencies(1000.0, 0).isEmpty());
        QVERIFY(ZynAnalysisBand::BandFrequencies(1000.0, -3).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAnalysisBand)
#include "tst_analysis_band.moc"
