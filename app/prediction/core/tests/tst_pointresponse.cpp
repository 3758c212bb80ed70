// The core's microphone entry on generated directivity files: the response
// against its closed form, directions, the distance guard, dithering, levels
// of every excitation and the generator level.
#include "prediction/core/ZynAcousticCore.h"
#include "prediction/core/ZynBandLevels.h"
#include "prediction/core/ZynCoreRandom.h"
#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynPointResponse.h"
#include "prediction/core/ZynPol3dWriter.h"
#include "prediction/core/ZynPolarDataFile.h"
#include "prediction/core/ZynSplMapPrediction.h"
#include "prediction/core/ZynTransforms.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using namespace ZynCore;

namespace {

using Complex = std::complex<double>;
using Axes = std::array<std::array<double, 3>, 3>;

// The rows are the source's frame vectors in room coordinates. Polar angles are measured from the
// third row, so an unturned source faces +z and the default microphone at (0, 0, 10) sits on its
// axis.
constexpr Axes kIdentity { { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } } };

// One source as Predict packs it, one row per source in each array. The defaults are neutral, so a
// test sets just what it examines.
struct Source
{
    std::array<double, 3> position { 0, 0, 0 };
    Axes axes = kIdentity;
    std::string file;
    // Decibels that add up: gains of 1, -2 and 3.5 act as one gain of 2.5 dB.
    double gainA = 0, gainB = 0, gain = 0;
    // Takes the index k into the analysis grid, not a frequency in hertz.
    std::function<Complex(int)> response = [](int) { return Complex(1, 0); };
    double delay = 0;
};

struct Inputs
{
    std::vector<Source> sources;
    // 0 is pink noise, 1 applies RNoiseWeighting, 2 takes the signal from noiseFile.
    int32_t noiseType = 0;
    double generatorLevel = 0;
    bool compensate = false;
    std::array<double, 3> microphone { 0, 0, 10 };
    double temperature = 20, humidity = 50, pressure = 101325;
    bool air = false, dither = false;
    // In percent of the data's magnitude: 10 allows a shift of one tenth.
    double ditherAmount = 0;
    std::string noiseFile;
    bool noiseValid = true;
};

// Everything starts at 7, a value no test expects, so an output the core leaves unwritten cannot
// pass for a computed zero.
struct Outputs
{
    std::vector<Complex> response;
    std::vector<double> impulse = std::vector<double>(kImpulseResponseLength, 7.0);
    std::vector<double> time = std::vector<double>(kImpulseResponseLength, 7.0);
    double delay = 7;
    std::vector<uint8_t> overloaded;
    std::vector<double> excess;
    double A = 7, C = 7, total = 7, peak = 7, maxA = 7, maxC = 7, maxTotal = 7, maxPeak = 7;
    std::array<double, kThirdOctaveBandCount> bands, bandPeaks, maxBands, maxBandPeaks;
    Outputs()
    {
        for (auto* list : { &bands, &bandPeaks, &maxBands, &maxBandPeaks })
            list->fill(7.0);
    }
};

// Picks the array class by element size alone: the size of a complex value gives complex, one byte
// gives bool and any other size gives double. The one-byte kind therefore serves both for file
// names and for overload flags.
ZynArrayPtr Matrix(int32_t rows, int32_t columns, std::size_t elementSize)
{
    const int32_t extents[2] = { rows, columns };
    if (elementSize == sizeof(ZynComplexValue))
        return ZynArrayPtr(CreateComplexArray(2, extents));
    if (elementSize == 1)
        return ZynArrayPtr(CreateBoolArray(2, extents));
    return ZynArrayPtr(CreateDoubleArray(2, extents));
}

// Packs the inputs into the core's column-major arrays, makes the one call and copies the results
// out, so the arrays can go when it returns. It keeps no state of its own between calls, which
// lets tests compare two calls directly and also run them from two threads.
Outputs Predict(const Inputs& in)
{
    const int32_t S = int32_t(in.sources.size());
    std::size_t width = 0;
    // The names form one character matrix, so its width has to be that of the longest path.
    for (const Source& s : in.sources)
        width = std::max(width, s.file.size());
    ZynArrayPtr positions = Matrix(S, 3, sizeof(double));
    const int32_t axesExtents[3] = { S, 3, 3 };
    ZynArrayPtr axes(CreateDoubleArray(3, axesExtents));
    ZynArrayPtr names = Matrix(S, int32_t(width), 1);
    ZynArrayPtr gainsA = Matrix(S, 1, sizeof(double)), gainsB = Matrix(S, 1, sizeof(double)),
                gains = Matrix(S, 1, sizeof(double)), delays = Matrix(S, 1, sizeof(double));
    ZynArrayPtr responses = Matrix(S, kAnalysisGridSize, sizeof(ZynComplexValue));
    for (int32_t s = 0; s < S; ++s) {
        const Source& source = in.sources[s];
        // Column-major with the source index running fastest: with two sources, coordinate 2 of
        // source 1 lands at 1 + 2 * 2 = 5.
        for (int c = 0; c < 3; ++c)
            ArrayData<double>(*positions)[s + S * c] = source.position[c];
        // The same order in three dimensions: with two sources, axes[2][1] of source 1 lands at 1
        // + 2 * 2 + 6 * 1 = 11. Swapping i and j would hand over the transposed frame, which the
        // turned-frame case below detects.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                ArrayData<double>(*axes)[s + S * i + 3 * S * j] = source.axes[i][j];
        for (std::size_t w = 0; w < source.file.size(); ++w)
            ArrayData<char>(*names)[s + S * w] = source.file[w];
        ArrayData<double>(*gainsA)[s] = source.gainA;
        ArrayData<double>(*gainsB)[s] = source.gainB;
        ArrayData<double>(*gains)[s] = source.gain;
        ArrayData<double>(*delays)[s] = source.delay;
        for (int k = 0; k < kAnalysisGridSize; ++k) {
            const Complex h = source.response(k);
            ArrayData<ZynComplexValue>(*responses)[s + S * k] = { h.real(), h.imag() };
        }
    }
    ZynArrayPtr path(CreateCharRow(in.noiseFile));
    // These three start empty because the core gives them their size; the lengths are checked
    // after the call.
    ZynArrayPtr response = Matrix(0, 0, sizeof(ZynComplexValue));
    ZynArrayPtr overloaded = Matrix(0, 0, 1), excess = Matrix(0, 0, sizeof(double));

    Outputs o;
    PredictPointResponse(*positions, *axes, *names, in.noiseType, in.generatorLevel, *gainsA, *gainsB, *gains,
        *responses, *delays, in.compensate, in.microphone.data(), in.temperature, in.humidity, in.pressure,
        in.air, in.dither, in.ditherAmount, ArrayData<const char>(*path), path->extents, in.noiseValid,
        *response, o.impulse.data(), o.time.data(), o.delay, *overloaded, *excess, o.A, o.C, o.total, o.peak,
        o.bands.data(), o.bandPeaks.data(), o.maxA, o.maxC, o.maxTotal, o.maxPeak, o.maxBands.data(),
        o.maxBandPeaks.data());
    // EXPECT rather than ASSERT, since a function that returns a value cannot use the latter. The
    // loop below runs over the actual length, so a wrong length is reported without reading past
    // the end.
    EXPECT_EQ(VectorLength(*response), kAnalysisGridSize);
    for (int k = 0; k < VectorLength(*response); ++k)
        o.response.emplace_back(
            ArrayData<ZynComplexValue>(*response)[k].re, ArrayData<ZynComplexValue>(*response)[k].im);
    EXPECT_EQ(VectorLength(*overloaded), S);
    EXPECT_EQ(VectorLength(*excess), S);
    for (int32_t s = 0; s < S; ++s) {
        o.overloaded.push_back(ArrayData<uint8_t>(*overloaded)[s]);
        o.excess.push_back(ArrayData<double>(*excess)[s]);
    }
    return o;
}

// The delay equals the travel time to the reference distance at the reference speed of sound. The
// correction for the current speed then cancels it, and a source without a delay of its own
// arrives after distance / c.
ZynPol3dHeader Header(double referenceDistance = 1.0, double maxLevel = 140.0)
{
    ZynPol3dHeader header;
    header.referenceDistance = referenceDistance;
    header.delay = referenceDistance / kReferenceSpeedOfSound;
    // All three limits are equal, so a test does not depend on which of them the core applies.
    header.maxLevel0 = header.maxLevel1 = header.maxLevel2 = maxLevel;
    header.clipLevel = 100.0;
    header.compressionRatio = 2.0;
    // Far above the levels used here, which keeps compression out of the expected values.
    header.compressionThreshold = 1000.0;
    return header;
}

// Writes the pattern for the listed directions alone, by default just direction 0, the axis. A
// test that moves the microphone off the axis has to list the direction it will hit.
std::string WriteFile(const std::string& name, const ZynPol3dHeader& header, const ZynPol3dPattern& pattern,
    std::vector<int32_t> directions = { 0 })
{
    const std::string path = testing::TempDir() + name;
    ZynPol3dLayout layout;
    layout.directions = std::move(directions);
    std::string error;
    EXPECT_TRUE(WritePol3dFile(path, ZynPol3dFormat::Version901, header, pattern, layout, &error)) << error;
    return path;
}

// Omnidirectional data at `level` dB with phase 0 in direction 0.
std::string OmniFile(const std::string& name, double level, const ZynPol3dHeader& header = Header())
{
    // One code step is 180 / 65536 dB, about 0.0027 dB, so the file holds the nearest code and not
    // the exact level: 60 dB becomes code 21845, which is 59.9991 dB. Tests with tight tolerances
    // therefore take their reference from Stored.
    return WriteFile(name, header, OmniPattern(MagnitudeCode(level), 32768));
}

// The stored magnitude of direction (azimuth, polar) at grid point k.
std::vector<Complex> Stored(const std::string& file, int azimuth = 0, int polar = 0)
{
    // Reads through the core's own point reader, so expected values include the rounding of the
    // codes. The result is complex and carries the stored phase too.
    ZynArrayPtr name(CreateCharRow(file));
    ZynNumericArray* handle = nullptr;
    InitVector(handle);
    ZynArrayPtr values(handle);
    ZynPolarFileParameters parameters;
    ReadPolarDataFile(*name, azimuth, polar, *values, parameters);
    std::vector<Complex> D;
    for (int k = 0; k < kAnalysisGridSize; ++k)
        D.emplace_back(ArrayData<ZynComplexValue>(*values)[k].re, ArrayData<ZynComplexValue>(*values)[k].im);
    return D;
}

// For amplitudes. Sums of squared magnitudes need 10 * log10 instead, as the tests write out where
// they add power.
double Db(double x)
{
    return 20 * std::log10(x);
}

// A level of the core, given to one decimal, against its exact value.
void ExpectTenth(double level, double exact)
{
    // Two conditions: near enough to be the rounded value, and really a multiple of 0.1. For an
    // exact 47.23 the level 47.2 passes, while an unrounded 47.23 meets the first condition and
    // fails the second.
    EXPECT_NEAR(level, exact, 0.05 + 1e-9);
    EXPECT_NEAR(level * 10, std::round(level * 10), 1e-9);
}

// Compares exactly, because zero here means set to zero and not merely small. The ASSERTs leave at
// the first wrong sample, so a failure does not print a line for each sample of the impulse
// response.
void ExpectAllZero(const Outputs& o)
{
    for (const Complex& h : o.response)
        ASSERT_EQ(h, Complex(0, 0));
    for (std::size_t n = 0; n < o.impulse.size(); ++n) {
        ASSERT_EQ(o.impulse[n], 0.0);
        ASSERT_EQ(o.time[n], 0.0);
    }
    EXPECT_EQ(o.delay, 0.0);
    for (double v : { o.A, o.C, o.total, o.peak, o.maxA, o.maxC, o.maxTotal, o.maxPeak })
        EXPECT_EQ(v, 0.0);
    for (const auto* list : { &o.bands, &o.bandPeaks, &o.maxBands, &o.maxBandPeaks })
        for (double v : *list)
            EXPECT_EQ(v, 0.0);
    for (uint8_t flag : o.overloaded)
        EXPECT_EQ(flag, 0);
    for (double e : o.excess)
        EXPECT_EQ(e, 0.0);
}

} // namespace

TEST(PointResponse, OnAxisFollowsTheClosedForm)
{
    // Level and phase change with frequency; data delay and reference
    // distance that the current speed of sound corrects.
    ZynPol3dHeader header = Header(2.0);
    // Deliberately not 2 m over the speed of sound, about 0.0058 s, so the header's delay has to
    // show up in the result.
    header.delay = 0.004;
    // Across the grid the level climbs from 20 to 45.55 dB and the phase code from 1000 to 50567,
    // which stays inside 16 bits. A shifted or swapped frequency index would change both.
    const std::string file = WriteFile("axis.pol3d", header, [](int32_t, int32_t k) {
        return ZynPol3dCodePair { MagnitudeCode(20 + 0.05 * k), uint16_t(1000 + 97 * k) };
    });
    Source source;
    source.position = { 1, 2, 3 };
    source.file = file;
    source.gainA = 1.0;
    source.gainB = -2.0;
    source.gain = 3.5;
    source.delay = 0.002;
    source.response = [](int k) { return Complex(std::cos(0.01 * k), 0.5 * std::sin(0.003 * k)); };
    Inputs in;
    in.sources = { source };
    // Ten metres straight above the source, hence on the axis, where the file has data.
    in.microphone = { 1, 2, 13 };
    in.temperature = 25;
    in.humidity = 40;
    in.pressure = 100000;
    const Outputs o = Predict(in);

    const std::vector<Complex> D = Stored(file);
    const double c = SpeedOfSound(25, 40, 100000);
    // Source delay, plus the data delay moved from the reference to the current speed of sound,
    // plus the path beyond the reference distance. The terms in c join to 10 / c, and the rest is
    // 0.006 - 0.005817, about 0.18 ms.
    const double tau = 0.002 + (0.004 - 2.0 / 343.8331559409515 + 2.0 / c) + (10.0 - 2.0) / c;
    // 1 - 2 + 3.5 = 2.5 dB, turned into an amplitude factor.
    const double g = std::pow(10.0, 2.5 / 20);
    double power = 0, maximumPower = 0;
    for (int k = 0; k < kAnalysisGridSize; ++k) {
        const double f = kAnalysisGridFrequencies[k];
        const Complex expected
            = D[k] * source.response(k) * g * (2.0 / 10.0) * std::exp(Complex(0, -2 * M_PI * f * tau));
        ASSERT_LT(std::abs(o.response[k] - expected), 1e-12 * std::abs(expected)) << k;
        // Each of the 512 grid points carries an equal share of the pink excitation, so the total
        // is the mean of the squared magnitudes.
        power += std::norm(expected) / 512;
        // The maximum uses the magnitude of the data at the 140 dB limit and the distance factor 2
        // / 10. The source's gains and its own response stay out.
        maximumPower += std::norm(std::abs(D[k]) * std::pow(10.0, 140.0 / 20) * 0.2) / 512;
    }
    EXPECT_EQ(o.overloaded[0], 0);
    // Drive level minus limit: generator 0 plus gains 2.5 minus 140. A negative value is headroom.
    EXPECT_EQ(o.excess[0], -137.5);
    ExpectTenth(o.total, 10 * std::log10(power));
    // The peak lies 12.5 dB above the total, the crest factor used for this noise.
    ExpectTenth(o.peak, 10 * std::log10(power) + 12.5);
    ExpectTenth(o.maxTotal, 10 * std::log10(maximumPower));
    EXPECT_NEAR(o.delay, tau, 1 / 48000.0); // the peak of the impulse response
    // Time zero sits at sample 65536, so the axis starts about 1.365 s before it.
    EXPECT_EQ(o.time[0], -65536 / 48000.0);
    EXPECT_EQ(o.time[65536], 0.0);
}

TEST(PointResponse, LevelsOfAnOmniSourceInClosedForm)
{
    const std::string file = OmniFile("omni.pol3d", 60.0);
    const double stored = std::abs(Stored(file)[0]); // 60 dB within the code's resolution
    Source source;
    source.file = file;
    source.gain = 2.0;
    Inputs in;
    in.sources = { source };
    in.microphone = { 0, 0, 5 };
    in.generatorLevel = 3.0;
    // The amplitude falls by 1 / 5 over five metres, and the source gain of 2 dB and generator
    // level of 3 dB add 5 dB.
    const double level = Db(stored / 5) + 5.0;

    const Outputs pink = Predict(in);
    ExpectTenth(pink.total, level);
    ExpectTenth(pink.peak, level + 12.5);
    // Each of these bands holds 1/32 of the power, 15.05 dB below the total. Band levels are not
    // rounded to a tenth, so the tolerance can be tight.
    for (int b = 1; b < 32; ++b)
        EXPECT_NEAR(pink.bands[b], level + 10 * std::log10(1.0 / 32), 1e-9);
    // The maximum-level sum: the stored data at 140 dB, neither gain nor generator.
    ExpectTenth(pink.maxTotal, Db(stored / 5) + 140);

    in.noiseType = 1;
    const Outputs rNoise = Predict(in);
    double mean = 0;
    // RNoiseWeighting counts grid points from 1, unlike the index k elsewhere. Its mean over the
    // grid is the change in total power against pink noise.
    for (int n = 1; n <= kAnalysisGridSize; ++n)
        mean += RNoiseWeighting(n) / 512;
    ExpectTenth(rNoise.total, level + 10 * std::log10(mean));
    EXPECT_NEAR(rNoise.bands[19], pink.bands[19], 0.01);

    // Two sources in one place add coherently: +6.02 dB.
    in.noiseType = 0;
    in.sources = { source, source };
    const Outputs pair = Predict(in);
    ExpectTenth(pair.total, level + Db(2));
    EXPECT_NEAR(pair.bands[10], pink.bands[10] + Db(2), 1e-9);
}

// The distance factor is reference distance over distance, not 1 / distance: 4 / 8 gives -6.02 dB
// relative to the stored data.
TEST(PointResponse, ReferenceDistanceSetsTheDistanceLaw)
{
    const std::string file = OmniFile("reference4.pol3d", 80.0, Header(4.0));
    Source source;
    source.file = file;
    Inputs in;
    in.sources = { source };
    in.microphone = { 0, 0, 8 };
    const Outputs o = Predict(in);
    const std::vector<Complex> D = Stored(file);
    for (int k = 0; k < kAnalysisGridSize; k += 17)
        EXPECT_NEAR(Db(std::abs(o.response[k]) / std::abs(D[k])), -6.0206, 1e-4);
}

TEST(PointResponse, DirectionsInWholeDegrees)
{
    // The magnitude code of every written direction is its own index.
    const auto index = [](int azimuth, int polar) { return 181 * azimuth + polar; };
    const std::vector<int32_t> written { index(180, 90), index(0, 60), index(270, 90), 0 };
    const std::string file = WriteFile(
        "directions.pol3d", Header(),
        [](int32_t d, int32_t) {
            return ZynPol3dCodePair { uint16_t(d), 32768 };
        },
        written);
    const auto degrees = [](double a) { return a * M_PI / 180; };
    const double a = -0.8242902724756713, b = 0.5629922398444603, c = -0.05987724590277444;

    struct Case
    {
        const char* name;
        std::array<double, 3> microphone;
        Axes axes;
        int32_t direction;
    };
    // The first two cases cross the azimuth wrap: -179.6 rounds to -180 and must become 180, and
    // -0.4 must become 0. In the turned frame the microphone projects to (0, -1, 0), so its
    // azimuth is -90, stored as 270; a transposed frame would give 90.
    const Case cases[] = {
        { "azimuth -179.6 becomes 180", { 10 * std::cos(degrees(-179.6)), 10 * std::sin(degrees(-179.6)), 0 },
            kIdentity, index(180, 90) },
        { "azimuth -0.4 becomes 0",
            { 5 * std::sin(degrees(60)) * std::cos(degrees(-0.4)),
                5 * std::sin(degrees(60)) * std::sin(degrees(-0.4)), 5 * std::cos(degrees(60)) },
            kIdentity, index(0, 60) },
        { "turned frame", { 10, 0, 0 }, Axes { { { 0, 1, 0 }, { -1, 0, 0 }, { 0, 0, 1 } } }, index(270, 90) },
        // (a, b, c) . 5 (a, b, c) / |5 (a, b, c)| rounds to 1.0000000000000002.
        { "cosine above 1", { 5 * a, 5 * b, 5 * c }, Axes { { { 0, 0, 0 }, { 0, 0, 0 }, { a, b, c } } }, 0 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Source source;
        source.file = file;
        source.axes = test.axes;
        Inputs in;
        in.sources = { source };
        in.microphone = test.microphone;
        const Outputs o = Predict(in);
        const double r = std::sqrt(std::pow(test.microphone[0], 2) + std::pow(test.microphone[1], 2)
            + std::pow(test.microphone[2], 2));
        // Works back from the response to the code: multiplying by r undoes the distance factor,
        // as the reference distance is 1 m, and 65536 / 180 turns decibels into code steps. The
        // code then names the direction the core looked up.
        const double code = Db(std::abs(o.response[100]) * r) * 65536 / 180;
        // The arc cosine of a value just above 1 is NaN, which would surface here before the
        // comparison.
        ASSERT_TRUE(std::isfinite(code));
        EXPECT_NEAR(code, test.direction, 0.01);
    }
}

TEST(PointResponse, CloserThanOneMetreGivesNothing)
{
    // With a limit of -10 dB a source is overloaded by 10 dB even at generator level 0, which
    // makes the flags and the excess visible once the guard lets the call through.
    const std::string file = OmniFile("guard.pol3d", 90.0, Header(1.0, -10.0));
    Source far, near;
    far.file = near.file = file;
    far.position = { 0, 0, 0 };
    // Leaves 0.999 m to the microphone at z = 11. One source this close clears the outputs of the
    // whole call, although the other is 11 m away.
    near.position = { 0, 0, 10.001 };
    Inputs in;
    in.sources = { far, near };
    in.microphone = { 0, 0, 11 };
    ExpectAllZero(Predict(in));

    // A metre away the other source is overloaded and the outputs are filled.
    in.sources[1].position = { 0, 0, 10 };
    const Outputs o = Predict(in);
    EXPECT_EQ(o.overloaded[0], 1);
    EXPECT_EQ(o.excess[0], 10.0);
    EXPECT_NE(o.total, 0.0);

    in.sources.clear(); // no source passes the guard
    const Outputs none = Predict(in);
    // An empty sum has zero power, and its level is minus infinity, which differs from the zeros
    // the guard returns.
    EXPECT_EQ(none.total, -std::numeric_limits<double>::infinity());
}

TEST(PointResponse, DitheringDrawsPerSourceAndFrequency)
{
    const std::string file = OmniFile("dither.pol3d", 70.0);
    Source source;
    source.file = file;
    Inputs in;
    in.sources = { source, source };
    // Resets the random generator, so the next number drawn tells how many were taken in between.
    AcousticCoreInitialize();
    const Outputs plain = Predict(in);
    const double afterPlain = UniformRandom();
    AcousticCoreInitialize();
    EXPECT_EQ(afterPlain, UniformRandom()); // nothing drawn without dithering

    in.dither = true;
    AcousticCoreInitialize();
    const Outputs zero = Predict(in);
    const double next = UniformRandom();
    AcousticCoreInitialize();
    // One number per source and frequency, drawn even at amount 0. Skipping the draws there would
    // shift the random sequence of whatever follows.
    for (int n = 0; n < 2 * kAnalysisGridSize; ++n)
        UniformRandom();
    EXPECT_EQ(next, UniformRandom());
    EXPECT_EQ(zero.response, plain.response);

    // 10 %: each source's data moves by a tenth of its magnitude at most.
    in.ditherAmount = 10;
    const Outputs dithered = Predict(in);
    EXPECT_NE(dithered.response, plain.response);
    // The two sources are identical and add in phase, so the bound for each one, a tenth of its
    // magnitude, carries over to their sum. The small factor allows for rounding.
    for (int k = 0; k < kAnalysisGridSize; ++k)
        ASSERT_LE(std::abs(dithered.response[k] - plain.response[k]),
            0.1 * std::abs(plain.response[k]) * (1 + 1e-12));
}

TEST(PointResponse, GeneratorLevelMovesOnlyTheLevels)
{
    // The limit of 30 dB lies above generator levels 0 and 6 and below 40 and 50, so the test
    // covers both sides of overload.
    const std::string file = OmniFile("generator.pol3d", 75.0, Header(1.0, 30.0));
    Source source;
    source.file = file;
    source.response = [](int k) { return Complex(1 + 0.002 * k, -0.5); };
    Inputs in;
    in.sources = { source };
    const Outputs base = Predict(in);
    in.generatorLevel = 6.0;
    const Outputs raised = Predict(in);
    EXPECT_EQ(base.overloaded[0], 0);
    EXPECT_EQ(raised.overloaded[0], 0);
    const double before[] = { base.A, base.C, base.total, base.peak };
    const double after[] = { raised.A, raised.C, raised.total, raised.peak };
    // Each of the two levels is rounded to a tenth and may be off by 0.05, so their difference may
    // be off by 0.1. The unrounded bands below get a tight tolerance.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(after[i] - before[i], 6.0, 0.1 + 1e-9) << i;
    for (int band = 0; band < kThirdOctaveBandCount; ++band) {
        EXPECT_NEAR(raised.bands[band] - base.bands[band], 6.0, 1e-9);
        EXPECT_NEAR(raised.bandPeaks[band] - base.bandPeaks[band], 6.0, 1e-9);
        EXPECT_EQ(raised.maxBands[band], base.maxBands[band]);
    }
    EXPECT_EQ(raised.response, base.response);
    EXPECT_EQ(raised.impulse, base.impulse);
    EXPECT_EQ(raised.delay, base.delay);

    // Overloaded either way: the limiting and the raised maximum cancel.
    in.generatorLevel = 40.0;
    const Outputs over = Predict(in);
    in.generatorLevel = 50.0;
    const Outputs further = Predict(in);
    EXPECT_EQ(over.overloaded[0], 1);
    // The excess keeps counting past the limit: 40 - 30 = 10 and 50 - 30 = 20.
    EXPECT_EQ(further.excess[0], over.excess[0] + 10);
    EXPECT_NEAR(further.maxTotal, over.maxTotal, 0.1 + 1e-9);
    EXPECT_NEAR(further.maxTotal, base.maxTotal, 0.1 + 1e-9);
    for (int band = 0; band < kThirdOctaveBandCount; ++band)
        EXPECT_NEAR(further.maxBands[band], base.maxBands[band], 1e-9);
}

TEST(PointResponse, QNoiseLevels)
{
    ZynPol3dHeader header = Header(1.0, 120.0);
    header.overLimitOffset = 2.0;
    header.clipLevel = 300.0; // never clips
    const std::string file = OmniFile("qnoise.pol3d", 50.0, header);
    // The data's level at 5 m, about 50 - 13.98 = 36.02 dB, which the expected levels below build
    // on.
    const double at5 = Db(std::abs(Stored(file)[0]) / 5);
    Source source;
    source.file = file;
    Inputs in;
    in.sources = { source };
    in.microphone = { 0, 0, 5 };
    const Outputs pink = Predict(in);

    // Without a verified file: no levels, the response and delay as always.
    in.noiseType = 2;
    in.noiseValid = false;
    // A file is named here as well, so it is the flag alone that withholds the levels.
    in.noiseFile = TARVEK_QNOISE_FILE;
    const Outputs unverified = Predict(in);
    for (double v : { unverified.A, unverified.C, unverified.total, unverified.peak, unverified.maxA,
             unverified.maxC, unverified.maxTotal, unverified.maxPeak })
        EXPECT_EQ(v, 0.0);
    for (const auto* list :
        { &unverified.bands, &unverified.bandPeaks, &unverified.maxBands, &unverified.maxBandPeaks })
        for (double v : *list)
            EXPECT_EQ(v, 0.0);
    EXPECT_EQ(unverified.response, pink.response);
    EXPECT_EQ(unverified.delay, pink.delay);
    EXPECT_EQ(unverified.impulse, pink.impulse);

    // The signal (RMS -21.5 dB, peak -3.5 dB) enters 29 dB up at the
    // generator level and reaches the microphone with the data's magnitude.
    in.noiseValid = true;
    in.generatorLevel = 6.0;
    const Outputs driven = Predict(in);
    // About -21.5 + 29 + 6 + 36.02 = 49.5 dB. The peak takes the same route from -3.5 dB.
    EXPECT_NEAR(driven.total, -21.5 + 29 + 6 + at5, 0.1);
    EXPECT_NEAR(driven.peak, -3.5 + 29 + 6 + at5, 0.1);
    for (int b = 0; b < kThirdOctaveBandCount; ++b)
        EXPECT_TRUE(std::isfinite(driven.bands[b]) && std::isfinite(driven.bandPeaks[b])) << b;
    // For this noise type these outputs are set to zero; the total, the peak and the bands carry
    // the result.
    for (double v : { driven.A, driven.C, driven.maxA, driven.maxC, driven.maxTotal, driven.maxPeak })
        EXPECT_EQ(v, 0.0);

    // Overloaded at 126 against 120: the excitation enters at the limit with
    // the data's own magnitude (the limiting division undone) and the
    // file's over-limit offset.
    in.generatorLevel = 126.0;
    const Outputs limited = Predict(in);
    EXPECT_EQ(limited.overloaded[0], 1);
    EXPECT_EQ(limited.excess[0], 6.0);
    // The limit of 120 replaces the generator level of 126 and the offset takes off 2 dB: about
    // -21.5 + 29 - 2 + 120 + 36.02 = 161.5 dB.
    EXPECT_NEAR(limited.total, -21.5 + 29 - 2 + 120 + at5, 0.1);
}

// The transform bins, the sources' chains and the band filters run in
// parallel: three different sources give the same outputs to the bit on one
// thread and on several.
TEST(PointResponse, QNoiseOutputsDoNotDependOnThreads)
{
    ZynPol3dHeader header = Header(1.0, 120.0);
    header.clipLevel = 300.0;
    Inputs in;
    in.noiseType = 2;
    in.noiseFile = TARVEK_QNOISE_FILE;
    in.generatorLevel = 3.0;
    in.air = true;
    in.microphone = { 1.0, 2.0, 9.0 };
    // Level, position, gain, delay and response all depend on s, so results mixed up between
    // sources or added in another order can show. Each source stays more than 1 m from the
    // microphone, clear of the distance guard.
    for (int s = 0; s < 3; ++s) {
        Source source;
        source.file = OmniFile("threads" + std::to_string(s) + ".pol3d", 50.0 - 3 * s, header);
        source.position = { 0.5 * s, -1.0 + s, 0.2 * s };
        source.gain = -2.0 * s;
        source.delay = 0.0007 * s;
        source.response = [s](int k) { return std::polar(1.0 / (1 + 0.002 * k * s), 0.013 * k * (s + 1)); };
        in.sources.push_back(source);
    }
    // The thread count outlives this test, so it is put back before the results are compared.
    const int threads = omp_get_max_threads();
    omp_set_num_threads(1);
    const Outputs one = Predict(in);
    omp_set_num_threads(4);
    const Outputs several = Predict(in);
    omp_set_num_threads(threads);
    // Two infinite totals would compare equal, so finiteness is checked on its own.
    EXPECT_TRUE(std::isfinite(one.total));
    // Exact equality on purpose: floating-point sums depend on their order, and one that followed
    // the thread schedule would differ in the last bits.
    EXPECT_EQ(several.response, one.response);
    EXPECT_EQ(several.impulse, one.impulse);
    EXPECT_EQ(several.delay, one.delay);
    EXPECT_EQ(several.total, one.total);
    EXPECT_EQ(several.peak, one.peak);
    EXPECT_EQ(several.bands, one.bands);
    EXPECT_EQ(several.bandPeaks, one.bandPeaks);

    // Two microphones at once, from two threads: each as the call alone.
    Outputs first, second;
    // Both threads just read the shared inputs and write to separate outputs, which are looked at
    // after both joins.
    std::thread a([&] { first = Predict(in); });
    std::thread b([&] { second = Predict(in); });
    a.join();
    b.join();
    for (const Outputs* o : { &first, &second }) {
        EXPECT_EQ(o->response, one.response);
        EXPECT_EQ(o->impulse, one.impulse);
        EXPECT_EQ(o->bands, one.bands);
    }
}
