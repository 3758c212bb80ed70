// The calculator between the prediction driver and the numeric core: holds the
// environment and excitation settings, converts the driver's per-source lists
// into core arrays and computes the level map of one surface at a time and the
// response at one microphone at a time.
//
// Threads: the core calls run on the prediction worker thread. The
// settings setters may run on the GUI thread; every setting is an atomic and
// each core call takes one snapshot of them when it starts.
#pragma once

#include "model/results/ZynPredictedResponse.h"
#include "prediction/core/ZynNumericArray.h"
#include "processors/responses/ZynResponseFrequencyGrid.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace ZynCore {
class ZynDirectivityCache;
struct ZynExcitationWorkspace;
} // namespace ZynCore

// Three local axes (x, y, z) of a source, each in world coordinates.
using ZynSourceAxes = std::array<std::array<double, 3>, 3>;

class ZynSplCalculator
{
public:
    static constexpr int kMaxBandSize = 49;

    // The settings a core call uses, read once at its start.
    struct Settings
    {
        double temperature;
        double pressure;
        double humidity;
        bool airAttenuationEnabled;
        bool ditheringEnabled;
        double ditherPercentage;
        int32_t noiseType;
        bool compensateGain;
        double generatorLevel;
    };

    // Signature of the core's level-map entry (ZynCore::SplMapPrediction).
    using LevelMapCall = bool (*)(const ZynCore::ZynNumericArray&, const ZynCore::ZynNumericArray&,
        const ZynCore::ZynNumericArray&, int32_t, double, const ZynCore::ZynNumericArray&,
        const ZynCore::ZynNumericArray&, const ZynCore::ZynNumericArray&, const ZynCore::ZynNumericArray&,
        const ZynCore::ZynNumericArray&, bool, const ZynCore::ZynNumericArray&, const double*, const int32_t*,
        double, double, double, bool, bool, double, double, ZynCore::ZynNumericArray&,
        ZynCore::ZynNumericArray&, ZynCore::ZynNumericArray&, ZynCore::ZynDirectivityCache*);
    // Signature of the core's microphone entry (ZynCore::PredictPointResponse).
    using PointResponseCall = void (*)(const ZynCore::ZynNumericArray&, const ZynCore::ZynNumericArray&,
        const ZynCore::ZynNumericArray&, int32_t, double, const ZynCore::ZynNumericArray&,
        const ZynCore::ZynNumericArray&, const ZynCore::ZynNumericArray&, const ZynCore::ZynNumericArray&,
        const ZynCore::ZynNumericArray&, bool, const double*, double, double, double, bool, bool, double,
        const char*, const int32_t*, bool, ZynCore::ZynNumericArray&, double*, double*, double&,
        ZynCore::ZynNumericArray&, ZynCore::ZynNumericArray&, double&, double&, double&, double&, double*,
        double*, double&, double&, double&, double&, double*, double*, ZynCore::ZynExcitationWorkspace*);

    ZynSplCalculator();
    ~ZynSplCalculator();
    ZynSplCalculator(const ZynSplCalculator&) = delete;
    ZynSplCalculator& operator=(const ZynSplCalculator&) = delete;

    void SetNoiseType(int32_t type) { m_noiseType.store(type); }
    void SetGeneratorLevel(double level) { m_generatorLevel.store(level); }
    void SetCompensateGain(bool enabled) { m_compensateGain.store(enabled); }
    void SetEnvironment(double temperature, double humidity, double pressure, bool airAttenuation);
    void SetDithering(double percentage, bool enabled);
    Settings GetSettings() const;

    // Builds the eight source arrays (releasing any still held), stores the
    // band of b frequencies (at most 49) and starts the directivity cache
    // unless one is held from an earlier run.
    void initialisationOfPreRequisites(int32_t sourceCount, int32_t bandSize,
        const QVector<double>& positions, const QVector<ZynSourceAxes>& orientations,
        const QStringList& fileNames, const QVector<double>& gainsA, const QVector<double>& gainsB,
        const QVector<double>& gains, const QVector<ZynComplexResponse>& responses,
        const QVector<double>& delays, const double* bandFrequencies);

    // Level of every point (flat x, y, z list); `levels` gets one value per
    // point. False, with `levels` unchanged, when no source arrays are held or
    // the core ran out of memory.
    bool computeSplMapPrediction(const QVector<double>& points, QVector<double>& levels);
    // The same for `count` points whose x, y and z follow each other at `points`.
    bool computeSplMapPrediction(const double* points, int32_t count, QVector<double>& levels);
    bool computeSplMapPrediction(const float* points, int32_t count, QVector<double>& levels);

    // The response at one microphone (metres) from the sources of the lists
    // (as for initialisationOfPreRequisites, without a band); headroom entries
    // are left to the caller. `excess` and `overloaded` receive one value per
    // source. With Q-Noise the excitation file at `excitationFilePath` is used
    // only when its digest is the one shipped with the program. Leaves the
    // calculator without source arrays.
    ZynPredictedResponse CalculatePointResponse(int32_t sourceCount, const QVector<double>& positions,
        const QVector<ZynSourceAxes>& orientations, const QStringList& fileNames,
        const QVector<double>& gainsA, const QVector<double>& gainsB, const QVector<double>& gains,
        const QVector<ZynComplexResponse>& responses, const QVector<double>& delays,
        const double microphone[3], QVector<double>& excess, QVector<bool>& overloaded,
        const QString& excitationFilePath);
    // True when the MD5 of the whole file, in lower-case hexadecimal, is the
    // digest of the excitation file shipped with the program.
    static bool IsExcitationFileVerified(const QString& path);
    // Frees the excitation analysis storage that CalculatePointResponse keeps
    // from one microphone to the next.
    void ReleaseExcitationWorkspace();

    // Frees the eight source arrays. The directivity cache stays for later
    // runs (at most its byte caps, as during a run).
    void ReleaseArrays();
    bool HasSourceArrays() const { return m_sourcePositions != nullptr; }

    // Conversions to core arrays (column-major), each owned by the caller.
    // Missing list entries stay zero.
    static ZynCore::ZynArrayPtr ConvertPositions(int32_t sourceCount, const QVector<double>& positions);
    static ZynCore::ZynArrayPtr ConvertOrientations(int32_t sourceCount, const QVector<ZynSourceAxes>& axes);
    static ZynCore::ZynArrayPtr ConvertFileNames(int32_t sourceCount, const QStringList& fileNames);
    static ZynCore::ZynArrayPtr ConvertResponses(
        int32_t sourceCount, int32_t pointCount, const QVector<ZynComplexResponse>& responses);
    static ZynCore::ZynArrayPtr ConvertValueList(int32_t sourceCount, const QVector<double>& values);

    QDir GetSpeakerDataDir() const { return m_speakerDataDir; }
    double GetChunkSize() const { return m_chunkSize; }
    ZynCore::ZynDirectivityCache* GetDirectivityCache() const { return m_cache.get(); }
    const ZynCore::ZynNumericArray* GetSurfacePoints() const { return m_surfacePoints.get(); }

    // Replaces the core's level-map entry; null restores it.
    void SetLevelMapCallForTesting(LevelMapCall call);
    // Replaces the core's microphone entry; null restores it.
    void SetPointResponseCallForTesting(PointResponseCall call);

private:
    void BuildSourceArrays(int32_t sourceCount, const QVector<double>& positions,
        const QVector<ZynSourceAxes>& orientations, const QStringList& fileNames,
        const QVector<double>& gainsA, const QVector<double>& gainsB, const QVector<double>& gains,
        const QVector<ZynComplexResponse>& responses, const QVector<double>& delays);
    void DestroySourceArrays();
    template <typename T> bool ComputeLevels(const T* points, int32_t count, QVector<double>& levels);

    std::atomic<double> m_temperature { 20.0 };
    std::atomic<double> m_pressure { 101325.0 };
    std::atomic<double> m_humidity { 50.0 };
    std::atomic<bool> m_airAttenuationEnabled { true };
    std::atomic<bool> m_ditheringEnabled { true };
    std::atomic<double> m_ditherPercentage { 8.0 };
    double m_chunkSize = 5.0;
    std::atomic<int32_t> m_noiseType { 0 };
    std::atomic<bool> m_compensateGain { true };
    std::atomic<double> m_generatorLevel { 0.0 };
    QDir m_speakerDataDir;

    ZynCore::ZynArrayPtr m_sourcePositions;
    ZynCore::ZynArrayPtr m_sourceOrientations;
    ZynCore::ZynArrayPtr m_sourceFileNames;
    ZynCore::ZynArrayPtr m_sourceResponses;
    ZynCore::ZynArrayPtr m_sourceDelays;
    ZynCore::ZynArrayPtr m_auxGainsA;
    ZynCore::ZynArrayPtr m_auxGainsB;
    ZynCore::ZynArrayPtr m_sourceGains;
    ZynCore::ZynArrayPtr m_surfacePoints;

    std::array<double, kMaxBandSize> m_bandFrequencies {};
    int32_t m_bandSize = 0;
    std::unique_ptr<ZynCore::ZynDirectivityCache> m_cache;
    LevelMapCall m_levelMapCall;
    PointResponseCall m_pointResponseCall;
    std::unique_ptr<ZynCore::ZynExcitationWorkspace> m_excitationWorkspace;
};
