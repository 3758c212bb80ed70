// Small records held by a project.
#pragma once

#include <QByteArray>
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

// Processor channel settings read from project files.
struct ZynProcessorChannelRecord
{
    int channelIndex = 0;
    int addressIndex = 0;
    bool muted = false;
    bool polarityReversed = false;
    double gain = 0.0;
    double delay = 0.0;
    bool enabled = true;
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
