// One listening-surface target of the automatic splay of a flown array: the
// segment where the array's vertical plane cuts the surface, in world and in
// array-plane coordinates, the elements aimed at it and their splay range.
#pragma once

#include <QMap>
#include <QString>
#include <QVector>

struct LSIntersectionData
{
    // World coordinates, metres.
    double startX = 0.0;
    double startY = 0.0;
    double startZ = 0.0;
    double endX = 0.0;
    double endY = 0.0;
    double endZ = 0.0;
    // The two ends in the array plane (along the array's x and z axes).
    double startU = 0.0;
    double startV = 0.0;
    double endU = 0.0;
    double endV = 0.0;
    int assignedElements = 0;
    // Degrees; the element range becomes [-largest, -smallest].
    double smallestSplayLimit = 0.0;
    double largestSplayLimit = 0.0;
    // Elements from the first of this surface aimed at its far end.
    double aimingFactor = 0.0;
    // The listening surface as "<object name> - <face name>".
    QString surfaceName;
};

// Targets of every system, by system name, each list in processing order.
using SpeakerSysLSIntersectionDataMap = QMap<QString, QVector<LSIntersectionData>>;
