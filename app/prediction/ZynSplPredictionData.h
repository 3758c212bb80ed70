// The project's prediction record: level-map results of the meshed listening
// surfaces and their display entries in the four views, the sources and
// responses of the last run, frequency, bandwidth, colour-scale range, level
// extremes, ground planes and the validity flags. Its setters forward the
// run's inputs to the process-wide data manager.
//
// Written by the prediction thread during a run, read and edited by the GUI
// thread between runs; no lock (only the manager's cancel flag is written
// during a run, atomically).
#pragma once

#include "model/results/ZynPredictedResponse.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/ZynSplPredictionTypes.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <utility>
#include <vector>

class ZynMeshFileCache;

class ZynSplPredictionData
{
public:
    // Operations of ApplyToViewEntries.
    enum ViewOperation {
        RemoveAll = 0,
        RemoveByLayer = 1,
        RemoveByOwner = 2,
        ShowLabels = 3,
        ShowActors = 4
    };

    ZynSplPredictionData();
    ~ZynSplPredictionData();
    ZynSplPredictionData(const ZynSplPredictionData&) = delete;
    ZynSplPredictionData& operator=(const ZynSplPredictionData&) = delete;

    // Results and display entries.
    void ClearResults();
    void ClearViewActors();
    void AddSurfaceResult(std::unique_ptr<ZynSplSurfaceResult> result);
    ZynSplSurfaceResult* GetSurfaceResult(int index) const;
    int GetSurfaceResultCount() const { return static_cast<int>(m_surfaceResults.size()); }
    void RemoveSurfaceResultsByName(const QString& layerName);
    void RemoveSurfaceResultsById(const QString& ownerGuid);
    // Drops a layer's view entries and results (layer removal).
    void RemoveResultsByName(const QString& layerName);
    void AddViewActors(const ZynPressureMapViewEntry& view1, const ZynPressureMapViewEntry& view2,
        const ZynPressureMapViewEntry& view3, const ZynPressureMapViewEntry& view4);
    // Entries of view 1 to 4; empty for any other number.
    QList<ZynPressureMapViewEntry> GetViewActors(int view) const;
    // Acts only while a project is active.
    void ApplyToViewEntries(QList<ZynPressureMapViewEntry>& entries, int operation, const QString& layerName,
        bool flag, const QString& ownerGuid) const;
    void ApplyToAllViewEntries(int operation, const QString& layerName, bool flag, const QString& ownerGuid);
    // Shifts every predicted level by minus (subtract) or plus the maximum SPL
    // and rewrites its label.
    void ApplyRelativeSpl(bool subtract);
    void SetResultsSurfaceRepresentation();
    void SetResultsWireframeRepresentation(bool showLabels);

    // Values.
    double GetFrequency() const { return m_frequency; }
    void SetFrequency(double hertz) { m_frequency = hertz; }
    int GetOctaveFraction() const { return m_octaveFraction; }
    void SetOctaveFraction(int fraction) { m_octaveFraction = fraction; }
    double GetMaxSpl() const { return m_maxSpl; }
    double GetMinSpl() const { return m_minSpl; }
    void SetMaxSpl(double level) { m_maxSpl = level; }
    void SetMinSpl(double level) { m_minSpl = level; }
    std::pair<double, double> GetScaleRange() const { return { m_scaleMinimum, m_scaleMaximum }; }
    void SetScaleRange(double minimum, double maximum);
    int GetRelativeSpl() const { return m_relativeSpl; }
    void SetRelativeSpl(int relative) { m_relativeSpl = relative; }
    bool GetPredictMicrophones() const { return m_predictMicrophones; }
    void SetPredictMicrophones(bool predict) { m_predictMicrophones = predict; }
    bool IsMapResultsValid() const { return m_mapResultsValid; }
    void SetMapResultsValid(bool valid) { m_mapResultsValid = valid; }
    bool IsMicrophoneResultsValid() const { return m_microphoneResultsValid; }
    void SetMicrophoneResultsValid(bool valid) { m_microphoneResultsValid = valid; }
    // Whether the level maps are in the views (set once they are added).
    bool IsMapsShown() const { return m_mapsShown; }
    void SetMapsShown(bool shown) { m_mapsShown = shown; }

    QStringList GetGroundPlaneNames() const { return m_groundPlaneNames; }
    QList<double> GetGroundPlanePositions() const { return m_groundPlanePositions; }
    QList<double> GetGroundPlaneRotations() const { return m_groundPlaneRotations; }
    void ClearGroundPlanes();
    void AddGroundPlaneName(const QString& name) { m_groundPlaneNames.append(name); }
    void AddGroundPlanePosition(double x, double y, double z) { m_groundPlanePositions << x << y << z; }
    void AddGroundPlaneRotation(double x, double y, double z) { m_groundPlaneRotations << x << y << z; }

    // Sources of the last run and the responses their indexes name.
    QVector<ZynSplSourceRecord>& Sources() { return m_sources; }
    QVector<ZynComplexResponse>& Responses() { return m_responses; }
    // Appends one source record; the model name chooses its directivity file
    // (fileKeys: data name to model name, as the product registry pairs them).
    // With `newResponse` the response joins the response list.
    void AddSource(const QString& outputName, const QString& processorName, const QString& modelName,
        int responseIndex, const ZynComplexResponse& response, bool newResponse, bool muted, bool polarity,
        double delayMs, double gainDb, bool delayIntegrationPolarity, const QString& systemName,
        const QMap<QString, QString>& fileKeys);
    // As above with the file keys of a product registry built for the call.
    void AddSource(const QString& outputName, const QString& processorName, const QString& modelName,
        int responseIndex, const ZynComplexResponse& response, bool newResponse, bool muted, bool polarity,
        double delayMs, double gainDb, bool delayIntegrationPolarity, const QString& systemName);

    // Forwarders to the data manager.
    void SetEnvironment(double temperature, double humidity, double pressure, bool airAttenuation);
    void SetDithering(double percentage, bool enabled);
    void SetMicrophones(const QVector<ZynPredictionMicrophone>& microphones);
    void SetSourcePositions(const QVector<double>& positions);
    void SetSourceTransforms(ZynTransformList transforms);
    void SetImageSourcePositions(const QVector<double>& positions);
    void SetImageSourceTransforms(ZynTransformList transforms);
    void AbortPrediction();

    // Face meshes read back by the meshing step, kept between runs.
    ZynMeshFileCache& MeshFiles();

private:
    ZynPredictionDataManager* Manager();
    // Mode 0 (development) with the level-label flag, in the active project.
    static bool ProjectShowsLevelLabels();
    void RemoveViewEntries(int operation, const QString& layerName, const QString& ownerGuid);

    double m_scaleMinimum = 0.0;
    double m_scaleMaximum = 1.0;
    std::vector<std::unique_ptr<ZynSplSurfaceResult>> m_surfaceResults;
    QList<ZynPressureMapViewEntry> m_viewEntries[4];
    ZynPredictionDataManager* m_dataManager = nullptr;
    bool m_predictMicrophones = true;
    bool m_mapResultsValid = false;
    bool m_mapsShown = false;
    bool m_microphoneResultsValid = false;
    int m_relativeSpl = 0;
    double m_frequency = 4000.0;
    double m_maxSpl = 0.0;
    double m_minSpl = 0.0;
    int m_octaveFraction = 1;
    QList<double> m_groundPlanePositions;
    QList<double> m_groundPlaneRotations;
    QStringList m_groundPlaneNames;
    QVector<ZynSplSourceRecord> m_sources;
    QVector<ZynComplexResponse> m_responses;
    std::unique_ptr<ZynMeshFileCache> m_meshFiles;
};
