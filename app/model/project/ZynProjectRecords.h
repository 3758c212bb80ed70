// Small records held by a project.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Electrical consumption of the project's loudspeakers.
struct ZynElectricalConsumption
{
    double maxContinuous = 0.0;
    double maxContinuousPlus30Percent = 0.0;
};

// The one reflective face of a project.
struct ZynReflectiveFace
{
    QString objectId;
    int faceIndex = 0;
};

// Device configuration lists of a project, written to project.xml only.
struct ZynMicrophoneChannel
{
    quint8 microphoneChannelIndex = 0;
    quint8 channel = 0;
    QString name;
    QString model;
    QString location;
    bool muted = false;
};

struct ZynMicrophoneConfiguration
{
    QList<ZynMicrophoneChannel> channels;
};

struct ZynProcessorChannel
{
    quint8 processorChannelIndex = 0;
    quint8 channel = 0;
    QString name;
    QString model;
    QString location;
};

struct ZynProcessorConfiguration
{
    quint8 processorAddressIndex = 0;
    QList<ZynProcessorChannel> channels;
    QString processorType;
};

// A parametric band of a Quenor filter entry, values as in the file.
struct ZynParametricBand
{
    bool enabled = false;
    float centerFrequency = 0.0f;
    float bandwidth = 0.0f;
    float gain = 0.0f;
};

struct ZynQuenorFilterEqualiser
{
    bool enabled = false;
    QList<ZynParametricBand> bands;
};

// Output settings of a Quenor filter group entry, read from older project files.
struct ZynQuenorFilter
{
    bool enabled = false;
    ZynQuenorFilterEqualiser equaliser;
    float delay = 0.0f;
    float gain = 0.0f;
    bool polarityReversed = false;
    bool muted = false;
    quint8 processorAddressIndex = 0;
    quint8 processorChannelIndex = 0;
};

// A saved camera record: three float triples and a scale.
struct ZynViewRecord
{
    float first[3] = { 0, 0, 0 };
    float second[3] = { 0, 0, 0 };
    float third[3] = { 0, 0, 0 };
    float scale = 1.0f;
};

// Buffers released with the project.
struct ZynDetailBuffers
{
    QByteArray buffers[3];
    void* pointers[3] = { nullptr, nullptr, nullptr };
};

// The values last shown on the processor window's Channel Settings controls;
// held in memory only, never written to project files.
struct ZynChannelSettingsPanel
{
    QString label = QStringLiteral("Output Channel 1");
    bool polarity = false;
    float gain = 0.0f;
    float delay = 0.0f;
    QString delayUnit = QStringLiteral("Milliseconds");
    QString delayIntegration;
    bool multipleChannel = false;
    bool parametric = false;
    bool mute = false;
    bool velform = false;
    bool equalization = false;
    bool allPass = false;
    QString highPassType = QStringLiteral("2nd Order");
    float highPassFrequency = 40.0f;
    bool highPassBypassed = false;
    QString lowPassType = QStringLiteral("Low pass (Legacy)");
    float lowPassFrequency = 80.0f;
    // 0 off, 1 on.
    float lowPassBypassed = 0.0f;
    float atmosMeters = 0.0f;
    float atmosFeet = 0.0f;
    bool atmosBypassed = false;
    QString atmosGainFactor = QStringLiteral("10%");
    QString settingsText = QStringLiteral("Edit");
};
