// A directivity file as the first version of the demonstration-data
// generator wrote it (its header values, no data-version mark), over the
// whole length of a file but with only direction 0 filled, so that it is
// written at once.
#pragma once

#include "prediction/core/ZynPol3dWriter.h"

#include <QFile>
#include <QString>

// maxLevel 160 gives that generator's values; another gives a file of the
// same format from elsewhere.
inline bool WriteFirstGeneratorDirectivity(const QString& path, double maxLevel = 160.0)
{
    ZynCore::ZynPol3dHeader header;
    header.referenceDistance = 1.0;
    header.maxLevel0 = header.maxLevel1 = header.maxLevel2 = maxLevel;
    header.clipLevel = maxLevel + 10.0;
    header.compressionRatio = 1.0;
    header.compressionThreshold = maxLevel;
    header.shelfFrequency = 1000.0;
    ZynCore::ZynPol3dLayout layout;
    layout.directions = { 0 };
    return ZynCore::WritePol3dFile(QFile::encodeName(path).toStdString(), ZynCore::ZynPol3dFormat::Version901,
        header, ZynCore::OmniPattern(ZynCore::MagnitudeCode(150.0), 32768), layout);
}
