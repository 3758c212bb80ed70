// The values one loudspeaker system contributes to the system report, in
// display units, gathered from the project before the HTML is written.
#pragma once

#include <QString>
#include <QVector>

struct ZynSystemReportElement
{
    QString model;
    double splayAngle = 0.0;
    QString processorName;
    QString outputChannel;
    // A model with rigging data that is not a mounting accessory.
    bool loudspeaker = false;
};

struct ZynSystemReportData
{
    QString name;
    QString groupName; // empty when the system is not grouped
    int kind = 0; // 0 flown, 1 ground-stacked, 2 point source, 3 N-point source, 4 individual, 5 gradient
    QString distanceUnit = QStringLiteral("m");
    QString weightUnit = QStringLiteral("kg");
    double position[3] = { 0.0, 0.0, 0.0 }; // kind 4
    double rearPoint[3] = { 0.0, 0.0, 0.0 }; // other kinds
    double frontPoint[3] = { 0.0, 0.0, 0.0 };
    double roll = 0.0;
    double tilt = 0.0;
    double toe = 0.0;
    QString referencePoint; // display name of the anchor's reference point
    int referenceIndex = -1;
    double totalWeight = 0.0;
    double rearLoad = 0.0;
    double frontLoad = 0.0;
    double depth = 0.0;
    double width = 0.0;
    double height = 0.0;
    double distanceToBase = 0.0;
    QString notes;
    QVector<ZynSystemReportElement> elements;
};
