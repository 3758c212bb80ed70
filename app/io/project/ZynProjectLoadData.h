// What the project.xml reader hands to the loudspeaker, microphone and
// geometry readers of an open (and the geometry import).
#pragma once

#include "model/project/ZynLayerDescription.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace ZynShapeFile {
class StartedReads;
}

struct ZynProjectLoadData
{
    // Grid limits: metres after an open, the file's unit for a geometry import.
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
    double zMin = 0.0;
    double zMax = 0.0;
    // Converts the file's distance unit to metres.
    double distanceFactor = 1.0;
    // Set only by the geometry import.
    bool importMark = false;
    QList<ZynLayerDescription> layerSpecs;
    // Layer of objects stored without a layer name.
    QString nameForObjectsWithoutLayer;
    // Set by an open for the reader of a part with elements left unread: the
    // part as the open's check kept it (ZynXmlDocument::CheckFile), to build
    // its DOM from without scanning the file again, and to let go once built.
    // Valid during that call.
    QByteArray* checkedPart = nullptr;
    // Set by an open for the geometry reader: shape files whose read was
    // started ahead, while the parts were checked. Valid during that call.
    ZynShapeFile::StartedReads* shapeReads = nullptr;
};
