// What the project.xml reader hands to the loudspeaker, microphone and
// geometry readers of an open (and the geometry import).
#pragma once

#include "model/project/ZynLayerDescription.h"

#include <QList>
#include <QString>

class QDomDocument;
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
    // part's DOM, built by the open's check of it (ZynXmlDocument::ParseFile),
    // so the file is scanned once; the reader takes it. Valid during that call.
    QDomDocument* checkedDocument = nullptr;
    // Set by an open for the geometry reader: shape files whose read was
    // started ahead, while the parts were checked. Valid during that call.
    ZynShapeFile::StartedReads* shapeReads = nullptr;
};
