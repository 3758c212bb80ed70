// The prediction record's ties to the computation: its forwarders to the
// process-wide data manager, the directivity file of a source and the mesh
// files the meshing step keeps between runs.
#include "model/results/ZynSplPredictionData.h"

#include "model/systems/ZynProductNames.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/ZynSourceDataFile.h"
#include "prediction/meshing/ZynMeshFileCache.h"

#include <cmath>

// Created on the first call and kept in the record, so the meshes of one run are still there for
// the next.
ZynMeshFileCache& ZynSplPredictionData::MeshFiles()
{
    if (!m_meshFiles)
        m_meshFiles = std::make_shared<ZynMeshFileCache>();
    return *m_meshFiles;
}

// Looks the instance up on the first call and keeps the pointer. The forwarders below go through
// here because m_dataManager may still be null.
ZynPredictionDataManager* ZynSplPredictionData::Manager()
{
    ZynPredictionDataManager* manager = m_dataManager.load();
    if (!manager) {
        manager = ZynPredictionDataManager::GetInstance();
        m_dataManager.store(manager);
    }
    return manager;
}

// Humidity comes before pressure here, while the calculator's Settings list pressure first; all
// are doubles, so swapped arguments would compile unnoticed.
void ZynSplPredictionData::SetEnvironment(
    double temperature, double humidity, double pressure, bool airAttenuation)
{
    Manager()->SetEnvironment(temperature, humidity, pressure, airAttenuation);
}

void ZynSplPredictionData::SetDithering(double percentage, bool enabled)
{
    Manager()->SetDithering(percentage, enabled);
}

void ZynSplPredictionData::SetMicrophones(const QVector<ZynPredictionMicrophone>& microphones)
{
    Manager()->SetMicrophones(microphones);
}

void ZynSplPredictionData::SetSourcePositions(const QVector<double>& positions)
{
    Manager()->SetSourcePositions(positions);
}

// The list is taken by value and moved on, so a caller that passes a temporary or moves its own
// list pays for no copy here.
void ZynSplPredictionData::SetSourceTransforms(ZynTransformList transforms)
{
    Manager()->SetSourceTransforms(std::move(transforms));
}

void ZynSplPredictionData::SetImageSourcePositions(const QVector<double>& positions)
{
    Manager()->SetImageSourcePositions(positions);
}

void ZynSplPredictionData::SetImageSourceTransforms(ZynTransformList transforms)
{
    Manager()->SetImageSourceTransforms(std::move(transforms));
}

// Meant to be called while a run is in progress, unlike the setters above, which supply a run's
// inputs beforehand.
void ZynSplPredictionData::AbortPrediction()
{
    Manager()->RequestCancel();
}

// `response` is stored only with `newResponse`; otherwise it is ignored and `responseIndex` has to
// name an entry already in the list. The index is not checked, so for a new response the caller
// passes the list's size before the call.
void ZynSplPredictionData::AddSource(const QString& outputName, const QString& processorName,
    const QString& modelName, int responseIndex, const ZynComplexResponse& response, bool newResponse,
    bool muted, bool polarity, double delayMs, double gainDb, bool delayIntegrationPolarity,
    const QString& systemName, const QMap<QString, QString>& fileKeys)
{
    ZynSplSourceRecord source;
    source.processorName = processorName;
    source.outputName = outputName;
    source.polarFileName = ZynSourceDataFile::FileName(modelName, fileKeys);
    source.responseIndex = responseIndex;
    source.muted = muted;
    source.polarity = polarity;
    source.delayMs = delayMs;
    // Decibels to an amplitude factor: 0 dB gives 1, 20 dB gives 10 and -6 dB about 0.501.
    source.linearGain = std::pow(10.0, gainDb / 20.0);
    source.delayIntegrationPolarity = delayIntegrationPolarity;
    source.systemName = systemName;
    m_sources.append(source);
    if (newResponse)
        m_responses.append(response);
}

// Builds a registry on each call; a caller adding many sources can fetch the keys once and use the
// overload above.
void ZynSplPredictionData::AddSource(const QString& outputName, const QString& processorName,
    const QString& modelName, int responseIndex, const ZynComplexResponse& response, bool newResponse,
    bool muted, bool polarity, double delayMs, double gainDb, bool delayIntegrationPolarity,
    const QString& systemName)
{
    const ZynProductNames registry;
    AddSource(outputName, processorName, modelName, responseIndex, response, newResponse, muted, polarity,
        delayMs, gainDb, delayIntegrationPolarity, systemName, registry.GetFileKeys());
}
