// The process-wide driver of the acoustic prediction: owns the calculator,
// holds the inputs a run hands over before it computes, and keeps the
// predicted microphone responses for the measurement viewer.
//
// Threads: the run sets the inputs and computes on the prediction worker
// thread; the GUI thread sets the excitation, raises the cancel flag and
// reads the stored responses (under responsesLock).
#pragma once

#include "model/results/ZynPredictedResponse.h"
#include "prediction/ZynPredictionProgress.h"
#include "prediction/ZynSplCalculator.h"
#include "prediction/meshing/ZynMeshHelperProcess.h"

#include <QDir>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vtkAbstractTransform.h>
#include <vtkSmartPointer.h>

#include <atomic>
#include <cstdint>
#include <memory>

class vtkDoubleArray;
class vtkPolyData;
class ZynHeadroomTraceTarget;
class ZynLiveTrace;
class ZynOutputChannel;
struct ZynSplSourceRecord;

using ZynTransformList = QVector<vtkSmartPointer<vtkAbstractTransform>>;

class ZynPredictionDataManager
{
public:
    static ZynPredictionDataManager* GetInstance();

    ZynPredictionDataManager(const ZynPredictionDataManager&) = delete;
    ZynPredictionDataManager& operator=(const ZynPredictionDataManager&) = delete;

    // Inputs of a run.
    void SetSourcePositions(const QVector<double>& positions) { directPositions = positions; }
    // Releases the transforms held before and keeps these.
    void SetSourceTransforms(ZynTransformList transforms) { directTransforms = std::move(transforms); }
    void SetImageSourcePositions(const QVector<double>& positions) { imagePositions = positions; }
    void SetImageSourceTransforms(ZynTransformList transforms) { imageTransforms = std::move(transforms); }
    void SetMicrophones(const QVector<ZynPredictionMicrophone>& list) { microphones = list; }
    void SetEnvironment(double temperature, double humidity, double pressure, bool airAttenuation);
    void SetDithering(double percentage, bool enabled);
    bool HasSources() const { return !directPositions.isEmpty(); }

    QVector<double> GetSourcePositions() const { return directPositions; }
    QVector<double> GetImageSourcePositions() const { return imagePositions; }
    ZynTransformList GetSourceTransforms() const { return directTransforms; }
    ZynTransformList GetImageSourceTransforms() const { return imageTransforms; }
    QVector<ZynPredictionMicrophone> GetMicrophones() const { return microphones; }
    int32_t GetSourceCount() const { return sourceCount; }

    // Excitation, set by the measurement viewer.
    void SetGeneratorLevel(double level);
    double GetGeneratorLevel() const { return generatorLevel.load(); }
    void SetNoiseType(int32_t type) { calculator->SetNoiseType(type); }
    void SetCompensateGain(bool enabled) { calculator->SetCompensateGain(enabled); }

    // Cancel flag: raised when the user cancels, reset when a pass starts.
    void RequestCancel() { cancelRequested.exchange(true); }
    bool ResetCancel() { return cancelRequested.exchange(false); }
    bool IsCancelRequested() const { return cancelRequested.load(); }

    // Computation on the worker thread (microphone prediction and level-map driver).
    // Writes the directivity files that the sources need and the synthetic
    // demonstration set lacks, reporting each; real data is never written.
    // False on a cancel, or when a file cannot be written (the reason goes
    // to `error`).
    bool PrepareDemonstrationData(
        const QVector<ZynSplSourceRecord>& sources, ZynPredictionProgressCallback progress, QString* error);
    bool CalculateResult(const QVector<ZynSplSourceRecord>& sources,
        const QVector<ZynComplexResponse>& responses, QString* error);
    bool PreRequisiteForSplMapPrediction(const QVector<ZynSplSourceRecord>& sources,
        const QVector<ZynComplexResponse>& responses, double frequency, int32_t octaveFraction,
        double* progressBase, double progressSpan, ZynPredictionProgressCallback callback, QString* error);
    // Levels of one surface into its point data: the level array, the
    // labels and their lengths, and a vertex cell per point. `maximum` is
    // raised to the largest level, `minimum` set to the smallest (when any).
    bool MultiPointSourceCalculation(vtkPolyData* surface, double* maximum, double* minimum);
    // The same in two steps, for a run over several surfaces: the levels of
    // each (and its minimum), then all of them written at once.
    struct SurfaceLevels
    {
        vtkPolyData* surface = nullptr;
        vtkSmartPointer<vtkDoubleArray> scalars; // the surface's level array, filled by the write
        QVector<double> levels;
    };
    bool ComputeSurfaceLevels(vtkPolyData* surface, SurfaceLevels& computed, double* minimum);
    void WriteSurfaceLevels(const QVector<SurfaceLevels>& surfaces, double* maximum);
    void ReleaseCalculatorArrays() { calculator->ReleaseArrays(); }

    // Replaces x, y and z by their images under the transform's linear part,
    // normalised (the translation drops out); nothing changes without one.
    static void TransformUnitAxes(vtkAbstractTransform* transform, double x[3], double y[3], double z[3]);

    // Stored responses (GUI thread).
    void ClearPredictedResponses();
    QList<ZynSourceHeadroomEntry> GetSourceHeadroom(const QString& microphoneName) const;
    void ApplyResponseToTrace(ZynHeadroomTraceTarget* trace) const;
    void ApplyResponseToChannel(const ZynOutputChannel* channel, ZynLiveTrace* trace) const;

    ZynSplCalculator* GetCalculator() const { return calculator.get(); }
    QDir GetSpeakerDataDir() const { return speakerDataDir; }
    QDir GetDevelopmentSpeakerDataDir() const { return developmentSpeakerDataDir; }
    QDir GetAudioDataDir() const { return audioDataDir; }

    // The meshing helper started ahead of the next run.
    ZynMeshHelperStandby& MeshHelperStandby() { return meshHelperStandby; }

    // Stores a response as the microphone prediction would.
    void SetPredictedResponseForTesting(const QString& microphoneName, const ZynPredictedResponse& response);

private:
    // Per-source lists of one preparation: the direct sources, then their
    // image sources.
    struct PreparedSources
    {
        QVector<double> positions;
        QVector<ZynSourceAxes> orientations;
        QStringList filePaths;
        QVector<double> delays; // seconds
        QVector<double> gains; // dB
        QVector<ZynComplexResponse> responses;
        // Directivity file of each file name met so far (empty: not found or
        // damaged, as `damaged` says): found and checked once per preparation.
        struct FoundFile
        {
            QString path;
            bool damaged = false;
        };
        QHash<QString, FoundFile> foundFiles;
    };

    // Fills `prepared` from the run's inputs and the source records. False on
    // a cancel, or on a missing directivity file when `error` is given.
    bool PrepareSources(const QVector<ZynSplSourceRecord>& sources,
        const QVector<ZynComplexResponse>& responses, PreparedSources* prepared, QString* error) const;
    // Fills entry `index` of `prepared` from one record; false on a missing
    // directivity file when `error` is given.
    bool PrepareSource(const ZynSplSourceRecord& record, const QVector<ZynComplexResponse>& responses,
        vtkAbstractTransform* transform, int index, PreparedSources* prepared, QString* error) const;

    ZynPredictionDataManager();
    ~ZynPredictionDataManager() = default;

    std::atomic<bool> cancelRequested { false };
    std::unique_ptr<ZynSplCalculator> calculator;
    ZynMeshHelperStandby meshHelperStandby;
    QVector<double> directPositions;
    QVector<double> imagePositions;
    QVector<ZynPredictionMicrophone> microphones;
    ZynTransformList directTransforms;
    ZynTransformList imageTransforms;
    int32_t sourceCount = 0;
    std::atomic<double> generatorLevel { 0.0 };
    QDir speakerDataDir;
    QDir developmentSpeakerDataDir;
    QDir audioDataDir;
    QMap<QString, ZynPredictedResponse> predictedResponses;
    mutable QMutex responsesLock;
};
