/*
 * Translates Qt containers into the numeric arrays of the acoustic core, calls the core and copies
 * its results back. A level map takes two steps: initialisationOfPreRequisites builds the source
 * arrays, then computeSplMapPrediction can be called once per surface until ReleaseArrays.
 * CalculatePointResponse is self-contained: it builds the same member arrays for one microphone
 * and frees them before it ends. Settings are atomics that each calculation reads once at its
 * start, so a later change applies to the next calculation.
 */
#include "prediction/ZynSplCalculator.h"

#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"
#include "prediction/ZynQNoiseDigest.h"
#include "prediction/core/ZynAcousticCore.h"
#include "prediction/core/ZynDirectivityCache.h"
#include "prediction/core/ZynExcitationAnalysis.h"
#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynPointResponse.h"
#include "prediction/core/ZynSplMapPrediction.h"
#include "prediction/core/ZynTransforms.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace ZynCore;

namespace {

// The core takes its output arrays by reference, so they must exist, though empty, before the
// call. The caller owns the returned pointer and wraps it in a ZynArrayPtr.
ZynNumericArray* EmptyVector()
{
    ZynNumericArray* array = nullptr;
    InitVector(array);
    return array;
}

} // namespace

ZynSplCalculator::ZynSplCalculator()
    : m_speakerDataDir(
        QDir(ZynUISettings::GetInstance()->getAppDataLocalDir()).filePath(QStringLiteral("Speaker Data")))
    , m_levelMapCall(&SplMapPrediction)
    , m_pointResponseCall(&PredictPointResponse)
{
    if (!IsAcousticCoreInitialized())
        AcousticCoreInitialize();
}

ZynSplCalculator::~ZynSplCalculator()
{
    AcousticCoreTerminate();
}

void ZynSplCalculator::SetEnvironment(
    double temperature, double humidity, double pressure, bool airAttenuation)
{
    // Each value is atomic by itself, but the four are not stored as one unit.
    m_temperature.store(temperature);
    m_humidity.store(humidity);
    m_pressure.store(pressure);
    m_airAttenuationEnabled.store(airAttenuation);
}

void ZynSplCalculator::SetDithering(double percentage, bool enabled)
{
    m_ditherPercentage.store(percentage);
    m_ditheringEnabled.store(enabled);
}

ZynSplCalculator::Settings ZynSplCalculator::GetSettings() const
{
    // The values are matched to the members of Settings by position. Pressure comes before
    // humidity here, unlike in SetEnvironment; since both are doubles, a swap would compile
    // without complaint.
    return Settings { m_temperature.load(), m_pressure.load(), m_humidity.load(),
        m_airAttenuationEnabled.load(), m_ditheringEnabled.load(), m_ditherPercentage.load(),
        m_noiseType.load(), m_compensateGain.load(), m_generatorLevel.load() };
}

void ZynSplCalculator::SetLevelMapCallForTesting(LevelMapCall call)
{
    // Null restores the real core function, so the pointer can be called without a test.
    m_levelMapCall = call ? call : &SplMapPrediction;
}

void ZynSplCalculator::SetPointResponseCallForTesting(PointResponseCall call)
{
    m_pointResponseCall = call ? call : &PredictPointResponse;
}

ZynArrayPtr ZynSplCalculator::ConvertPositions(int32_t sourceCount, const QVector<double>& positions)
{
    // The core stores arrays column by column, while the input holds x, y, z per source. For two
    // sources, 1 2 3 4 5 6 becomes 1 4 2 5 3 6. A negative count is treated as 0, and elements
    // with no input keep the value they were created with.
    const int32_t S = std::max(sourceCount, 0);
    const int32_t extents[2] = { S, 3 };
    ZynArrayPtr array(CreateDoubleArray(2, extents));
    double* data = ArrayData<double>(*array);
    for (int32_t s = 0; s < S; ++s)
        for (int32_t c = 0; c < 3; ++c) {
            const int index = 3 * s + c;
            if (index < positions.size())
                data[s + S * c] = positions[index];
        }
    return array;
}

ZynArrayPtr ZynSplCalculator::ConvertOrientations(int32_t sourceCount, const QVector<ZynSourceAxes>& axes)
{
    // The source index runs fastest, then i, then j. With S = 2, the element s = 1, i = 2, j = 1
    // lands at 1 + 4 + 6 = 11.
    const int32_t S = std::max(sourceCount, 0);
    const int32_t extents[3] = { S, 3, 3 };
    ZynArrayPtr array(CreateDoubleArray(3, extents));
    double* data = ArrayData<double>(*array);
    for (int32_t s = 0; s < std::min<int32_t>(S, axes.size()); ++s)
        for (int32_t i = 0; i < 3; ++i)
            for (int32_t j = 0; j < 3; ++j)
                data[s + S * i + 3 * S * j]
                    = axes[s][static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    return array;
}

ZynArrayPtr ZynSplCalculator::ConvertFileNames(int32_t sourceCount, const QStringList& fileNames)
{
    // Names become rows of a byte matrix as wide as the longest one, measured in UTF-8 bytes and
    // not in characters, which is why all of them are encoded before the array is created. For
    // "ab" and "abcd" the width is 4, and the "c" of the second row lies at 1 + 2 * 2 = 5.
    const int32_t S = std::max(sourceCount, 0);
    QVector<QByteArray> bytes;
    int32_t width = 0;
    for (int32_t s = 0; s < std::min<int32_t>(S, fileNames.size()); ++s) {
        bytes.append(fileNames[s].toUtf8());
        width = std::max<int32_t>(width, bytes.last().size());
    }
    const int32_t extents[2] = { S, width };
    ZynArrayPtr array(CreateBoolArray(2, extents));
    char* data = ArrayData<char>(*array);
    for (int32_t s = 0; s < bytes.size(); ++s)
        for (int32_t w = 0; w < bytes[s].size(); ++w)
            data[s + static_cast<int64_t>(S) * w] = bytes[s][w];
    return array;
}

ZynArrayPtr ZynSplCalculator::ConvertResponses(
    int32_t sourceCount, int32_t pointCount, const QVector<ZynComplexResponse>& responses)
{
    const int32_t S = std::max(sourceCount, 0);
    const int32_t K = std::max(pointCount, 0);
    const int32_t extents[2] = { S, K };
    ZynArrayPtr array(CreateComplexArray(2, extents));
    ZynComplexValue* data = ArrayData<ZynComplexValue>(*array);
    // Each source fills one row. A response longer than K is cut, and a shorter or missing one
    // leaves the rest of its row as created. The index is widened to 64 bits before multiplying so
    // that a large S * k cannot overflow.
    for (int32_t s = 0; s < std::min<int32_t>(S, responses.size()); ++s) {
        const ZynComplexResponse& response = responses[s];
        for (int32_t k = 0; k < std::min<int32_t>(K, response.size()); ++k)
            data[s + static_cast<int64_t>(S) * k]
                = ZynComplexValue { response[k].real(), response[k].imag() };
    }
    return array;
}

ZynArrayPtr ZynSplCalculator::ConvertValueList(int32_t sourceCount, const QVector<double>& values)
{
    const int32_t extents[1] = { std::max(sourceCount, 0) };
    ZynArrayPtr array(CreateDoubleArray(1, extents));
    // Copies no more than both sides hold: surplus values are dropped, and a short list leaves the
    // last elements as created.
    std::copy_n(values.constData(), std::min<int32_t>(extents[0], values.size()), ArrayData<double>(*array));
    return array;
}

void ZynSplCalculator::BuildSourceArrays(int32_t sourceCount, const QVector<double>& positions,
    const QVector<ZynSourceAxes>& orientations, const QStringList& fileNames, const QVector<double>& gainsA,
    const QVector<double>& gainsB, const QVector<double>& gains, const QVector<ZynComplexResponse>& responses,
    const QVector<double>& delays)
{
    // The old arrays are freed first, so two sets are never held at once. All eight new ones use
    // the same source count, which keeps their first extents equal, as the core call combines them
    // source by source.
    DestroySourceArrays();
    m_sourcePositions = ConvertPositions(sourceCount, positions);
    m_sourceOrientations = ConvertOrientations(sourceCount, orientations);
    m_sourceFileNames = ConvertFileNames(sourceCount, fileNames);
    m_sourceResponses = ConvertResponses(sourceCount, ZynResponsePointCount, responses);
    m_sourceDelays = ConvertValueList(sourceCount, delays);
    m_auxGainsA = ConvertValueList(sourceCount, gainsA);
    m_auxGainsB = ConvertValueList(sourceCount, gainsB);
    m_sourceGains = ConvertValueList(sourceCount, gains);
}

void ZynSplCalculator::initialisationOfPreRequisites(int32_t sourceCount, int32_t bandSize,
    const QVector<double>& positions, const QVector<ZynSourceAxes>& orientations,
    const QStringList& fileNames, const QVector<double>& gainsA, const QVector<double>& gainsB,
    const QVector<double>& gains, const QVector<ZynComplexResponse>& responses, const QVector<double>& delays,
    const double* bandFrequencies)
{
    ZynLogDebug(QStringLiteral("Begin -> initialisationOfPreRequisites"));
    BuildSourceArrays(
        sourceCount, positions, orientations, fileNames, gainsA, gainsB, gains, responses, delays);

    // The count is limited to the fixed buffer, and a null pointer gives 0, in which case the copy
    // below reads nothing. The buffer is zeroed first so that no frequencies of a longer earlier
    // band remain behind a shorter one.
    m_bandSize = bandFrequencies ? std::clamp(bandSize, 0, kMaxBandSize) : 0;
    m_bandFrequencies.fill(0.0);
    std::copy_n(bandFrequencies, m_bandSize, m_bandFrequencies.begin());
    // The cache outlives the run: its entries are keyed by the file's size and
    // modification time, so a file that changed since is read again.
    if (!m_cache)
        m_cache = std::make_unique<ZynDirectivityCache>();
    m_cache->BeginRun();
    ZynLogDebug(QStringLiteral("End <- initialisationOfPreRequisites"));
}

bool ZynSplCalculator::computeSplMapPrediction(const QVector<double>& points, QVector<double>& levels)
{
    // Points are flat x, y, z triples. The division drops an incomplete last one: 7 values make 2
    // points.
    return computeSplMapPrediction(points.constData(), static_cast<int32_t>(points.size() / 3), levels);
}

bool ZynSplCalculator::computeSplMapPrediction(const double* points, int32_t count, QVector<double>& levels)
{
    return ComputeLevels(points, count, levels);
}

bool ZynSplCalculator::computeSplMapPrediction(const float* points, int32_t count, QVector<double>& levels)
{
    // Takes single-precision coordinates without a converted copy of the list; ComputeLevels
    // widens each value as it fills the core's array.
    return ComputeLevels(points, count, levels);
}

template <typename T>
bool ZynSplCalculator::ComputeLevels(const T* points, int32_t count, QVector<double>& levels)
{
    ZynLogDebug(QStringLiteral("Begin -> computeSplMapPrediction"));
    // The source arrays are a precondition. They are gone after ReleaseArrays and also after
    // CalculatePointResponse, so initialisationOfPreRequisites has to run again before the next
    // map. On this path levels is left untouched.
    if (!HasSourceArrays()) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Level map requested without sources"));
        return false;
    }
    const Settings settings = GetSettings();

    // The core's N x 3 array, kept from call to call (a run's surfaces come
    // one after another) and resized for this surface.
    const int32_t N = std::max(count, 0);
    const int32_t extents[2] = { N, 3 };
    if (m_surfacePoints)
        ResizeArray(*m_surfacePoints, 2, extents, sizeof(double));
    else
        m_surfacePoints.reset(CreateDoubleArray(2, extents));
    // The three columns lie one behind the other: for N = 2, x takes elements 0 and 1, y takes 2
    // and 3, z takes 4 and 5.
    double* x = ArrayData<double>(*m_surfacePoints);
    double* y = x + N;
    double* z = y + N;
    for (int32_t i = 0; i < N; ++i) {
        const T* p = points + 3 * static_cast<int64_t>(i);
        double px = static_cast<double>(p[0]), py = static_cast<double>(p[1]), pz = static_cast<double>(p[2]);
        // A point exactly at the origin is shifted by a millionth on each axis, so the core never
        // receives (0, 0, 0). A point with just one or two zero coordinates is passed on
        // unchanged. The caller's points are not modified.
        if (px == 0.0 && py == 0.0 && pz == 0.0) {
            px += 1e-6;
            py += 1e-6;
            pz += 1e-6;
        }
        x[i] = px;
        y[i] = py;
        z[i] = pz;
    }

    // Owned by smart pointers, so they are freed on every way out. The core call requires all
    // three, but a map uses only the levels; overload and excess are reported by
    // CalculatePointResponse.
    ZynArrayPtr levelArray(EmptyVector());
    ZynArrayPtr overloadedSources(EmptyVector());
    ZynArrayPtr sourceExcess(EmptyVector());

    // The core divides by the chunk size: a setting below 1 counts as 1.
    m_chunkSize = static_cast<double>(std::max(1, ZynUISettings::GetInstance()->sourcesPerChunk));

    const bool computed = m_levelMapCall(*m_sourcePositions, *m_sourceOrientations, *m_sourceFileNames,
        settings.noiseType, settings.generatorLevel, *m_auxGainsA, *m_auxGainsB, *m_sourceGains,
        *m_sourceResponses, *m_sourceDelays, settings.compensateGain, *m_surfacePoints,
        m_bandFrequencies.data(), &m_bandSize, settings.temperature, settings.humidity, settings.pressure,
        settings.airAttenuationEnabled, settings.ditheringEnabled, settings.ditherPercentage, m_chunkSize,
        *levelArray, *overloadedSources, *sourceExcess, m_cache.get());
    if (!computed) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Level map: not enough memory for %1 points").arg(N));
        return false;
    }

    // On success levels has one entry per point, in the order of the points. The copy is limited
    // to what the core returned, so a shorter result is not read past its end.
    levels.resize(N);
    const int32_t available = std::min(N, VectorLength(*levelArray));
    std::copy_n(ArrayData<double>(*levelArray), available, levels.data());
    ZynLogDebug(QStringLiteral("End <- computeSplMapPrediction"));
    return true;
}

void ZynSplCalculator::ReleaseArrays()
{
    ZynLogDebug(QStringLiteral("Begin -> ReleaseArrays"));
    // Only the source arrays go. The surface point array, the directivity cache and the excitation
    // workspace stay for later calculations.
    DestroySourceArrays();
    ZynLogDebug(QStringLiteral("End <- ReleaseArrays"));
}

void ZynSplCalculator::DestroySourceArrays()
{
    m_sourceResponses.reset();
    m_sourceFileNames.reset();
    m_sourceOrientations.reset();
    m_sourcePositions.reset();
    m_sourceDelays.reset();
    m_auxGainsA.reset();
    m_auxGainsB.reset();
    m_sourceGains.reset();
}

bool ZynSplCalculator::IsExcitationFileVerified(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The whole file is read and hashed on each call. toHex gives lower-case digits and the
    // comparison is exact, so the stored digest has to be lower case too. A file that cannot be
    // opened or read to the end counts as not verified.
    QCryptographicHash hash(QCryptographicHash::Md5);
    const bool read = hash.addData(&file);
    file.close();
    return read && hash.result().toHex() == QByteArray(kQNoiseFileDigest);
}

void ZynSplCalculator::ReleaseExcitationWorkspace()
{
    // The workspace is kept between point calculations and is freed only here or with the
    // calculator; the next verified calculation with noise type 2 creates it again.
    m_excitationWorkspace.reset();
}

ZynPredictedResponse ZynSplCalculator::CalculatePointResponse(int32_t sourceCount,
    const QVector<double>& positions, const QVector<ZynSourceAxes>& orientations,
    const QStringList& fileNames, const QVector<double>& gainsA, const QVector<double>& gainsB,
    const QVector<double>& gains, const QVector<ZynComplexResponse>& responses, const QVector<double>& delays,
    const double microphone[3], QVector<double>& excess, QVector<bool>& overloaded,
    const QString& excitationFilePath)
{
    const Settings settings = GetSettings();
    // This replaces source arrays prepared for a level map, as both calculations share the same
    // members.
    BuildSourceArrays(
        sourceCount, positions, orientations, fileNames, gainsA, gainsB, gains, responses, delays);

    ZynArrayPtr response(EmptyVector());
    ZynArrayPtr overloadedSources(EmptyVector());
    ZynArrayPtr sourceExcess(EmptyVector());
    // The core receives bare pointers to these buffers, without a length, so their size must stay
    // kImpulseResponseLength.
    std::vector<double> impulse(kImpulseResponseLength, 0.0);
    std::vector<double> timeAxis(kImpulseResponseLength, 0.0);
    double arrivalDelay = 0.0;
    // The rows are, in order, band levels, band peaks, maximum levels and maximum peaks. The lists
    // array further down relies on this order.
    double bands[4][kThirdOctaveBandCount] = {};
    double maxLevelA = 0.0, maxLevelC = 0.0, maxLevelTotal = 0.0;
    ZynPredictedResponse result;

    // Paths of any length: the core's file table takes the whole row.
    const ZynArrayPtr path(CreateCharRow(excitationFilePath.toUtf8().toStdString()));
    // Other noise types need no excitation file and count as verified without touching the disk.
    // With type 2 and a file that fails the test, the core is still called, but it is told so
    // through the flag, and no new workspace is created.
    const bool verified = settings.noiseType != 2 || IsExcitationFileVerified(excitationFilePath);
    if (settings.noiseType == 2 && verified && !m_excitationWorkspace)
        m_excitationWorkspace = std::make_unique<ZynExcitationWorkspace>();

    try {
        m_pointResponseCall(*m_sourcePositions, *m_sourceOrientations, *m_sourceFileNames, settings.noiseType,
            settings.generatorLevel, *m_auxGainsA, *m_auxGainsB, *m_sourceGains, *m_sourceResponses,
            *m_sourceDelays, settings.compensateGain, microphone, settings.temperature, settings.humidity,
            settings.pressure, settings.airAttenuationEnabled, settings.ditheringEnabled,
            settings.ditherPercentage, ArrayData<const char>(*path), path->extents, verified, *response,
            impulse.data(), timeAxis.data(), arrivalDelay, *overloadedSources, *sourceExcess, result.levelA,
            result.levelC, result.levelTotal, result.levelPeak, bands[0], bands[1], maxLevelA, maxLevelC,
            maxLevelTotal, result.maxLevelPeak, bands[2], bands[3], m_excitationWorkspace.get());
    } catch (...) {
        // The source arrays are members, so unwinding alone would leave them allocated; they are
        // freed before the exception goes on to the caller.
        DestroySourceArrays();
        throw;
    }

    const ZynComplexValue* values = ArrayData<const ZynComplexValue>(*response);
    // The core's array may be shorter than the fixed point count, so pointResponse can be too; its
    // size has to be read, not assumed.
    const int32_t points = std::min<int32_t>(ZynResponsePointCount, VectorLength(*response));
    result.pointResponse.reserve(points);
    for (int32_t k = 0; k < points; ++k)
        result.pointResponse.append(ZynComplex(values[k].re, values[k].im));
    result.impulseResponse.resize(kImpulseResponseLength);
    std::transform(impulse.cbegin(), impulse.cend(), result.impulseResponse.begin(),
        [](double v) { return static_cast<float>(v); });

    // Milliseconds to two decimals, half up for delays that are not negative.
    const double B = arrivalDelay * 1000.0;
    // Worked through for 0.0123456 s: B is 12.3456, cutting gives 12.34, and the third decimal is
    // the last digit of 12345, a 5, so 0.01 is added and the result is 12.35.
    result.arrivalDelayMs = std::trunc(B / 0.01) * 0.01;
    if (std::fmod(std::trunc(1000.0 * B), 10.0) >= 5.0)
        result.arrivalDelayMs += 0.01;

    // Paired with the rows of bands by index, so both must be reordered together. The core
    // calculates in double precision and the result keeps floats.
    QVector<float>* lists[4]
        = { &result.bandLevels, &result.bandPeakLevels, &result.maxBandLevels, &result.maxBandPeakLevels };
    for (int l = 0; l < 4; ++l) {
        lists[l]->resize(kThirdOctaveBandCount);
        std::transform(bands[l], bands[l] + kThirdOctaveBandCount, lists[l]->begin(),
            [](double v) { return static_cast<float>(v); });
    }

    // Both output lists get one entry per source, whatever the core returned: a source without a
    // value reads as 0.0 excess and not overloaded, so callers can index them by source.
    const int32_t S = std::max(sourceCount, 0);
    excess.resize(S);
    overloaded.resize(S);
    const int32_t returned = std::min(S, VectorLength(*sourceExcess));
    for (int32_t s = 0; s < S; ++s) {
        excess[s] = s < returned ? ArrayData<const double>(*sourceExcess)[s] : 0.0;
        overloaded[s]
            = s < VectorLength(*overloadedSources) && ArrayData<const uint8_t>(*overloadedSources)[s] != 0;
    }
    // Freed on success as well, after the last use of the core's results, so no source data
    // outlives the call.
    DestroySourceArrays();
    return result;
}
