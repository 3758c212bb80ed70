// Inputs and results of the microphone prediction held by the data manager.
#pragma once

#include "processors/responses/ZynResponseFrequencyGrid.h"

#include <QList>
#include <QString>
#include <QVector>

#include <cstdint>

struct ZynPredictionMicrophone
{
    QString name;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Headroom of one connected direct source at one microphone.
struct ZynSourceHeadroomEntry
{
    QString systemName;
    QString processorName;
    QString outputName;
    double excess = 0.0; // dB: the source's level minus its limit
    uint8_t overloaded = 0;
};

// The last predicted result of one microphone.
struct ZynPredictedResponse
{
    ZynComplexResponse pointResponse; // 512 analysis frequencies
    QVector<float> impulseResponse; // 131072 samples
    double arrivalDelayMs = 0.0;
    QVector<float> bandLevels; // 33 third-octave bands each
    QVector<float> bandPeakLevels;
    QVector<float> maxBandLevels;
    QVector<float> maxBandPeakLevels;
    double levelA = 0.0;
    double levelC = 0.0;
    double levelTotal = 0.0;
    double levelPeak = 0.0;
    double maxLevelPeak = 0.0;
    QList<ZynSourceHeadroomEntry> sourceHeadroom;
};
