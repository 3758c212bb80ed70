// Filter sections and block computations against independent closed forms:
// a directly evaluated biquad, the magnitude laws of the Butterworth,
// Linkwitz-Riley, peaking and all-pass shapes under the bilinear frequency
// warping, and exact identities between complementary filters.
#include "ResponseTestSupport.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/responses/ZynFilterSections.h"
#include "processors/responses/ZynResponseFrequencyGrid.h"

#include "tests/support/NearCompare.h"

#include <QtTest>

#include <cmath>

using namespace ResponseTest;

namespace {

const double kPi = std::acos(-1.0);
const double kFs = 96000.0;

// Bilinear-warped normalised frequency of f for a design at corner fc.
double Warped(double f, double fc)
{
    return std::tan(kPi * f / kFs) / std::tan(kPi * fc / kFs);
}

double Grid(int i)
{
    return double(ResponseFrequencyGrid()[i]);
}

// A bare output: the Compute members need no records.
struct Bare
{
    ZynOutputChannel output { true, true, true, false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };

    ZynComplexResponse HighPassLowPass(float corner, int code)
    {
        output.SetHighPassResponse({});
        output.SetLowPassResponse({});
        output.EvaluateHighPassLowPass(corner, code);
        return code >= ZynFirstHighPassCode ? output.GetHighPassResponse() : output.GetLowPassResponse();
    }
    ZynComplexResponse Peaking(const QVector<float>& f, const QVector<float>& bw, const QVector<float>& g)
    {
        output.ComputePeakingResponse(f, bw, g, ZynPeakingTarget::Parametric);
        return output.GetParametricResponse();
    }
    ZynComplexResponse Velform(
        const QVector<float>& corners, const QVector<float>& gains, const QVector<int>& orders)
    {
        output.ComputeVelformResponse(corners, gains, orders);
        return output.GetVelformResponse();
    }
};

ZynComplexResponse Product(const ZynComplexResponse& a, const ZynComplexResponse& b)
{
    ZynComplexResponse p(a.size());
    for (int i = 0; i < a.size(); ++i)
        p[i] = a[i] * b[i];
    return p;
}

const ZynComplexResponse kUnity(ZynResponsePointCount, ZynComplex(1.0, 0.0));

} // namespace

class TestFilters : public QObject
{
    Q_OBJECT

private slots:
    void typeCodes_data();
    void typeCodes();
    void cookbookBiquad_data();
    void cookbookBiquad();
    void cascadeMagnitude_data();
    void cascadeMagnitude();
    void peakingMagnitude_data();
    void peakingMagnitude();
    void allPassPhase();
    void bandSplitDirectForm();
    void velformTransition_data();
    void velformTransition();
    void identities();
    void undefinedSectionsAreUnity_data();
    void undefinedSectionsAreUnity();
    void velformUndefinedCorner();
};

void TestFilters::typeCodes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lowPass");
    QTest::addColumn<int>("highPass");
    QTest::newRow("Low Pass") << "Low Pass" << 0 << 0;
    QTest::newRow("BW6") << "Butterworth 6 dB/oct" << 1 << 13;
    QTest::newRow("BW24") << "Butterworth 24 dB/oct" << 4 << 16;
    QTest::newRow("BW48") << "Butterworth 48 dB/oct" << 8 << 20;
    QTest::newRow("LR12") << "Linkwitz-Riley 12 dB/oct" << 9 << 21;
    QTest::newRow("LR24") << "Linkwitz-Riley 24 dB/oct" << 10 << 22;
    QTest::newRow("2nd Order") << "2nd Order" << 0 << 11;
    QTest::newRow("2nd Order High Pass") << "2nd Order High Pass" << 0 << 11;
    QTest::newRow("Elliptical High Pass") << "Elliptical High Pass" << 0 << 12;
    QTest::newRow("other case") << "butterworth 6 dB/oct" << 0 << 0;
    QTest::newRow("unknown") << "Bessel" << 0 << 0;
}

void TestFilters::typeCodes()
{
    QFETCH(QString, name);
    QFETCH(int, lowPass);
    QFETCH(int, highPass);
    QCOMPARE(FilterTypeCode(name, ZynLowPassFamily), lowPass);
    QCOMPARE(FilterTypeCode(name, ZynHighPassFamily), highPass);
}

// The prewarped bilinear Butterworth of order 2 is the textbook biquad with
// Q = 1/sqrt(2), evaluated here from its own coefficients.
void TestFilters::cookbookBiquad_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<float>("corner");
    // The coefficient form itself loses digits for low corners.
    QTest::addColumn<double>("tolerance");
    QTest::newRow("LP 1 kHz") << 2 << 1000.0f << 1e-12;
    QTest::newRow("LP 63 Hz") << 2 << 63.0f << 1e-9;
    QTest::newRow("HP 1 kHz") << 14 << 1000.0f << 1e-12;
    QTest::newRow("HP 15 kHz") << 14 << 15000.0f << 1e-12;
}

void TestFilters::cookbookBiquad()
{
    QFETCH(int, code);
    QFETCH(float, corner);
    QFETCH(double, tolerance);
    const bool highPass = code >= ZynFirstHighPassCode;
    const double w0 = 2.0 * kPi * corner / kFs;
    const double alpha = std::sin(w0) / (2.0 / std::sqrt(2.0));
    const double c = std::cos(w0);
    const double b0 = highPass ? (1.0 + c) / 2.0 : (1.0 - c) / 2.0;
    const double b1 = highPass ? -(1.0 + c) : 1.0 - c;
    const double a0 = 1.0 + alpha;

    Bare bare;
    const ZynComplexResponse response = bare.HighPassLowPass(corner, code);
    QCOMPARE(response.size(), ZynResponsePointCount);
    for (int i = 0; i < ZynResponsePointCount; ++i) {
        const ZynComplex z = std::polar(1.0, -2.0 * kPi * Grid(i) / kFs);
        const ZynComplex expected = (b0 + b1 * z + b0 * z * z) / (a0 - 2.0 * c * z + (1.0 - alpha) * z * z);
        QVERIFY2(std::abs(response[i] - expected) < tolerance, qPrintable(QString::number(i)));
    }
}

// |H|^2 of Butterworth order n: 1 / (1 + W^2n) (low-pass), W^2n / (1 + W^2n)
// (high-pass); Linkwitz-Riley of order 2m: the square of Butterworth order m,
// |H| = 1 / (1 + W^2m) or W^2m / (1 + W^2m).
void TestFilters::cascadeMagnitude_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<float>("corner");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("linkwitzRiley");
    for (float corner : { 40.0f, 1000.0f, 12000.0f }) {
        const QString at = QStringLiteral(" at %1").arg(corner);
        QTest::newRow(qPrintable("BW6 LP" + at)) << 1 << corner << 1 << false;
        QTest::newRow(qPrintable("BW12 LP" + at)) << 2 << corner << 2 << false;
        QTest::newRow(qPrintable("BW18 LP" + at)) << 3 << corner << 3 << false;
        QTest::newRow(qPrintable("BW24 LP" + at)) << 4 << corner << 4 << false;
        QTest::newRow(qPrintable("BW48 LP" + at)) << 8 << corner << 8 << false;
        QTest::newRow(qPrintable("BW6 HP" + at)) << 13 << corner << 1 << false;
        QTest::newRow(qPrintable("BW18 HP" + at)) << 15 << corner << 3 << false;
        QTest::newRow(qPrintable("BW48 HP" + at)) << 20 << corner << 8 << false;
        QTest::newRow(qPrintable("LR12 LP" + at)) << 9 << corner << 1 << true;
        QTest::newRow(qPrintable("LR24 HP" + at)) << 22 << corner << 2 << true;
    }
}

void TestFilters::cascadeMagnitude()
{
    QFETCH(int, code);
    QFETCH(float, corner);
    QFETCH(int, order);
    QFETCH(bool, linkwitzRiley);
    const bool highPass = code >= ZynFirstHighPassCode;
    Bare bare;
    const ZynComplexResponse response = bare.HighPassLowPass(corner, code);
    QCOMPARE(response.size(), ZynResponsePointCount);
    for (int i = 0; i < ZynResponsePointCount; ++i) {
        const double w2n = std::pow(Warped(Grid(i), corner), 2 * order);
        const double share = (highPass ? w2n : 1.0) / (1.0 + w2n);
        const double expected = linkwitzRiley ? share * share : share; // |H|^2
        const double actual = std::norm(response[i]);
        QVERIFY2(std::abs(actual - expected) <= 1e-9 * expected + 1e-15,
            qPrintable(QStringLiteral("point %1: %2 against %3").arg(i).arg(actual).arg(expected)));
    }
}

// |H|^2 = (u^2 + g^2 v^2) / (u^2 + v^2) for a boost, the inverse for a cut,
// with u = 1 - x^2, v = x / Q, x = f / fc, on the unrounded grid.
void TestFilters::peakingMagnitude_data()
{
    QTest::addColumn<float>("centre");
    QTest::addColumn<float>("bandwidth");
    QTest::addColumn<float>("gain");
    QTest::newRow("+6 dB 1 oct 1 kHz") << 1000.0f << 1.0f << 6.0f;
    QTest::newRow("-9 dB 0.3 oct 63 Hz") << 63.0f << 0.3f << -9.0f;
    QTest::newRow("+12 dB 3 oct 12 kHz") << 12000.0f << 3.0f << 12.0f;
    QTest::newRow("0 dB") << 500.0f << 1.0f << 0.0f;
}

void TestFilters::peakingMagnitude()
{
    QFETCH(float, centre);
    QFETCH(float, bandwidth);
    QFETCH(float, gain);
    Bare bare;
    const ZynComplexResponse response = bare.Peaking({ centre }, { bandwidth }, { gain });
    QCOMPARE(response.size(), ZynResponsePointCount);
    const double q = 1.43 / double(bandwidth);
    const double g2 = std::pow(10.0, std::abs(double(gain)) / 10.0);
    for (int i = 0; i < ZynResponsePointCount; ++i) {
        const double x = (500.0 * std::pow(2.0, (i - 256) / 48.0)) / double(centre);
        const double u2 = (1.0 - x * x) * (1.0 - x * x);
        const double v2 = x * x / (q * q);
        const double boost = (u2 + g2 * v2) / (u2 + v2);
        const double expected = gain >= 0.0f ? boost : 1.0 / boost;
        QVERIFY2(
            std::abs(std::norm(response[i]) - expected) <= 1e-12 * expected, qPrintable(QString::number(i)));
    }
    QCOMPARE(PeakingSectionResponse(centre, bandwidth, gain, centre).imag(), 0.0);
    TARVEK_COMPARE_NEAR(Db(PeakingSectionResponse(centre, bandwidth, gain, centre)), gain, 1e-12);
}

// Unit magnitude and phase -2 atan2(x / Q, 1 - x^2) on the rounded grid.
void TestFilters::allPassPhase()
{
    const double centre = 800.0;
    const double q = 2.5;
    Bare bare;
    bare.output.ComputeAllPass({ { 0, float(centre) } }, { { 0, float(q) } });
    const ZynComplexResponse response = bare.output.GetAllPassResponse();
    QCOMPARE(response.size(), ZynResponsePointCount);
    for (int i = 0; i < ZynResponsePointCount; ++i) {
        const double x = Grid(i) / centre;
        const double expected = -2.0 * std::atan2(x / q, 1.0 - x * x) * 180.0 / kPi;
        TARVEK_COMPARE_NEAR(std::abs(response[i]), 1.0, 1e-12);
        QVERIFY2(std::abs(AngleDifference(PhaseDeg(response[i]), expected)) < 1e-9,
            qPrintable(QString::number(i)));
    }
    // Bands are those present in both maps.
    bare.output.ComputeAllPass({ { 0, 800.0f }, { 2, 2000.0f } }, { { 0, 2.5f }, { 1, 1.0f } });
    QCOMPARE(bare.output.GetAllPassResponse(), response);
    bare.output.ComputeAllPass({}, {});
    QVERIFY(IsUnity(bare.output.GetAllPassResponse()));
}

void TestFilters::bandSplitDirectForm()
{
    const double gainsDb[4] = { 4.5, -3.0, 2.0, -7.5 };
    const double corners[3] = { 180.0, 1300.0, 7000.0 };
    Bare bare;
    bare.output.ComputeBandSplitResponse(
        { 4.5f, -3.0f, 2.0f, -7.5f }, { 180.0f, 1300.0f, 7000.0f }, ZynBandSplitArrayCorrection);
    const ZynComplexResponse response = bare.output.GetArrayCorrectionResponse();
    QCOMPARE(response.size(), ZynResponsePointCount);
    for (int i = 0; i < ZynResponsePointCount; ++i) {
        ZynComplex l[3];
        for (int k = 0; k < 3; ++k)
            l[k] = 2.0 * kPi * corners[k] / (2.0 * kPi * corners[k] + ZynComplex(0.0, 2.0 * kPi * Grid(i)));
        double g[4];
        for (int k = 0; k < 4; ++k)
            g[k] = std::pow(10.0, gainsDb[k] / 20.0);
        const ZynComplex expected = g[0] * l[0] + g[1] * (1.0 - l[0]) * l[1]
            + g[2] * (1.0 - l[0]) * (1.0 - l[1]) * l[2] + g[3] * (1.0 - l[0]) * (1.0 - l[1]) * (1.0 - l[2]);
        QVERIFY2(std::abs(response[i] - expected) < 1e-12, qPrintable(QString::number(i)));
    }
    QVERIFY(IsUnity(bare.output.GetClarivexResponse())); // the other target is untouched

    bare.output.ComputeBandSplitResponse({ 0, 0, 0, 0 }, { 100, 1000, 10000 }, ZynBandSplitClarivex);
    QVERIFY(IsUnity(bare.output.GetClarivexResponse())); // the weights sum to exactly 1
}

// One transition at a time: |T|^2 from |D_n(jW)|^2 = 1 + W^2n with W warped
// to the corner, for every order, both positions and both directions.
void TestFilters::velformTransition_data()
{
    QTest::addColumn<int>("transition"); // 1 to 4
    QTest::addColumn<int>("order");
    QTest::addColumn<double>("stepDb"); // level after the transition minus before
    for (int order : { 1, 2, 3, 4, 5, 6, 8 }) {
        for (int transition : { 1, 2, 3, 4 }) {
            for (double step : { 9.0, -4.0 }) {
                QTest::newRow(
                    qPrintable(QStringLiteral("T%1 n%2 %3 dB").arg(transition).arg(order).arg(step)))
                    << transition << order << step;
            }
        }
    }
}

void TestFilters::velformTransition()
{
    QFETCH(int, transition);
    QFETCH(int, order);
    QFETCH(double, stepDb);
    const QVector<float> corners { 90.0f, 700.0f, 2500.0f, 9000.0f };
    QVector<float> gains(5, -2.0f);
    for (int k = transition; k < 5; ++k)
        gains[k] = float(-2.0 + stepDb);
    Bare bare;
    const ZynComplexResponse response = bare.Velform(corners, gains, { order, order, order, order });
    QCOMPARE(response.size(), ZynResponsePointCount);

    const double before = std::pow(10.0, double(gains[0]) / 20.0);
    const double after = std::pow(10.0, double(gains[4]) / 20.0);
    const double r = before / after;
    const double rho = std::pow(r >= 1.0 ? r : 1.0 / r, 1.0 / order);
    const bool below = transition % 2 == 1;
    const auto d2 = [order](double w) { return 1.0 + std::pow(w, 2 * order); };
    for (int i = 0; i < ZynResponsePointCount; ++i) {
        const double w = Warped(Grid(i), corners[transition - 1]);
        double ratio;
        if (below)
            ratio = r <= 1.0 ? d2(rho * w) / d2(w) : d2(w) / d2(rho * w);
        else
            ratio = r <= 1.0 ? d2(w) / d2(w / rho) : d2(w / rho) / d2(w);
        const double expected = after * after * r * r * ratio;
        QVERIFY2(std::abs(std::norm(response[i]) - expected) <= 1e-9 * expected,
            qPrintable(
                QStringLiteral("point %1: %2 against %3").arg(i).arg(std::norm(response[i])).arg(expected)));
    }
}

void TestFilters::identities()
{
    Bare bare;
    const auto sum = [](const ZynComplexResponse& a, const ZynComplexResponse& b, double sign) {
        ZynComplexResponse s(a.size());
        for (int i = 0; i < a.size(); ++i)
            s[i] = a[i] + sign * b[i];
        return s;
    };
    const auto magnitudesAreOne = [](const ZynComplexResponse& r) {
        for (const ZynComplex& value : r) {
            if (std::abs(std::abs(value) - 1.0) > 1e-12)
                return false;
        }
        return r.size() == ZynResponsePointCount;
    };
    for (float fc : { 55.0f, 1000.0f, 16000.0f }) {
        const QByteArray at = QByteArray::number(fc);
        QVERIFY2(
            MaxDistance(sum(bare.HighPassLowPass(fc, 1), bare.HighPassLowPass(fc, 13), 1.0), kUnity) < 1e-12,
            "BW6 LP + HP = 1 at " + at);
        QVERIFY2(magnitudesAreOne(sum(bare.HighPassLowPass(fc, 9), bare.HighPassLowPass(fc, 21), -1.0)),
            "|LR12 LP - HP| = 1 at " + at);
        QVERIFY2(magnitudesAreOne(sum(bare.HighPassLowPass(fc, 10), bare.HighPassLowPass(fc, 22), 1.0)),
            "|LR24 LP + HP| = 1 at " + at);
    }

    const ZynComplexResponse boost = bare.Peaking({ 250.0f, 4000.0f }, { 0.7f, 2.0f }, { 7.5f, 3.0f });
    const ZynComplexResponse cut = bare.Peaking({ 250.0f, 4000.0f }, { 0.7f, 2.0f }, { -7.5f, -3.0f });
    QVERIFY2(MaxDistance(Product(boost, cut), kUnity) < 1e-12, "boost x equal cut = 1");

    const QVector<float> corners { 62.0f, 250.0f, 1000.0f, 4000.0f };
    const ZynComplexResponse flat = bare.Velform(corners, QVector<float>(5, 4.0f), { 1, 3, 6, 8 });
    QVERIFY2(
        MaxDistance(flat, ZynComplexResponse(ZynResponsePointCount, ZynComplex(std::pow(10.0, 0.2), 0.0)))
            < 1e-12,
        "equal Velform levels are flat");

    // Transitions 1 and 3 share a corner below it; a rise by K there and a fall
    // by K cancel at every point. The same for 2 and 4 above their corner.
    const ZynComplexResponse below
        = bare.Velform({ 800.0f, 300.0f, 800.0f, 5000.0f }, { 0.0f, 5.0f, 5.0f, 0.0f, 0.0f }, { 4, 2, 4, 2 });
    QVERIFY2(MaxDistance(below, kUnity) < 1e-12, "rise x fall below the corner = 1");
    const ZynComplexResponse above = bare.Velform(
        { 100.0f, 2000.0f, 300.0f, 2000.0f }, { 0.0f, 0.0f, -6.0f, -6.0f, 0.0f }, { 2, 8, 2, 8 });
    QVERIFY2(MaxDistance(above, kUnity) < 1e-12, "fall x rise above the corner = 1");
}

void TestFilters::undefinedSectionsAreUnity_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("NaN") << double(NAN);
    QTest::newRow("infinite") << double(INFINITY);
}

void TestFilters::undefinedSectionsAreUnity()
{
    QFETCH(double, value);
    const ZynComplex one(1.0, 0.0);
    for (double f : { 12.4, 1000.0, 19869.7 }) {
        QCOMPARE(PeakingSectionResponse(value, 1.0, 6.0, f), one);
        QCOMPARE(PeakingSectionResponse(1000.0, value, 6.0, f), one);
        QCOMPARE(AllPassSectionResponse(value, 1.0, f), one);
        QCOMPARE(AllPassSectionResponse(1000.0, value, f), one);
    }
    Bare bare;
    for (int code : { 0, 2, 3, 9, 11, 12, 13, 20, 22 })
        QVERIFY2(IsUnity(bare.HighPassLowPass(float(value), code)), qPrintable(QString::number(code)));
    // One undefined section among defined ones drops out of the product.
    const ZynComplexResponse both = bare.Peaking({ 1000.0f, float(value) }, { 1.0f, 1.0f }, { 6.0f, 6.0f });
    QCOMPARE(both, bare.Peaking({ 1000.0f }, { 1.0f }, { 6.0f }));
}

void TestFilters::velformUndefinedCorner()
{
    Bare bare;
    const QVector<float> gains { 6.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    for (float corner : { 0.0f, float(NAN) }) {
        const ZynComplexResponse response
            = bare.Velform({ corner, 250.0f, 1000.0f, 4000.0f }, gains, { 2, 2, 2, 2 });
        QVERIFY(AllFinite(response));
        QVERIFY(MaxDistance(response, kUnity) < 1e-12); // the only step sits at that corner
    }
    // A non-finite band-split corner leaves the block at unity.
    bare.output.ComputeBandSplitResponse(
        { 6, 0, 0, 0 }, { float(INFINITY), 1000, 10000 }, ZynBandSplitClarivex);
    QVERIFY(IsUnity(bare.output.GetClarivexResponse()));
}

QTEST_GUILESS_MAIN(TestFilters)
#include "tst_filters.moc"
