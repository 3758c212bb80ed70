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
