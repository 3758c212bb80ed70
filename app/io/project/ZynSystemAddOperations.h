// The project operations through which the loudspeaker and microphone readers
// rebuild a system: the add operation of each kind and the rigging
// calculation. The readers call them through this class so that a test can
// record what they hand over; the default forwards to the project.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <string>

class ZynProject;
class ZynSystemLoudSpeakerAnchor;
class ZynSystemLoudSpeakerArray;

class ZynSystemAddOperations
{
public:
    // What a reader hands to an add operation.
    struct Request
    {
        // Which operation: a system kind (ZynSystemObject::Kind) or Microphone.
        int kind = 0;
        double position[3] = { 0.0, 0.0, 0.0 };
        // Roll, tilt, toe (degrees).
        double rotation[3] = { 0.0, 0.0, 0.0 };
        QStringList models;
        QList<double> splayAngles;
        std::string layerName;
        QString name;
        bool centreLine = false;
        QList<bool> centreLines;
        // Millimetres.
        double rigging[3] = { 0.0, 0.0, 0.0 };
        QList<QList<double>> angleOptions;
        // Point-source and N-point-source systems.
        int speakerIndex = -1;
        // The record registered for the system (null for a microphone).
        const ZynSystemLoudSpeakerArray* array = nullptr;
    };
    static constexpr int Microphone = 6;

    virtual ~ZynSystemAddOperations() = default;
    // True when the project created the scene object.
    virtual bool Add(ZynProject& project, const Request& request) const;
    // Centre of gravity in metres of the registered system `anchor` names.
    virtual void RunRiggingCalculation(
        ZynProject& project, double cog[3], const ZynSystemLoudSpeakerAnchor& anchor) const;

    // The operations of the project itself.
    static const ZynSystemAddOperations& Project();
};
