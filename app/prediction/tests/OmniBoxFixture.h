// "Solo Box": a test product with an omnidirectional directivity file and a
// box mesh, for the prediction tests that run the whole pass. No catalog data.
#pragma once

#include "common/ZynUISettings.h"
#include "model/project/tests/LoudSpeakerFixture.h"
#include "prediction/core/ZynPol3dWriter.h"

#include <QDir>
#include <QString>

#include <string>

// Writes the directivity file and the product data before the data manager
// first looks; an empty text on success, else what went wrong.
inline QString WriteOmniSoloBox()
{
    const QString speakerData = ZynUISettings::GetInstance()->getAppDataLocalDir() + "/Speaker Data";
    if (!QDir().mkpath(speakerData))
        return QStringLiteral("cannot create ") + speakerData;
    ZynCore::ZynPol3dHeader header;
    header.referenceDistance = 1.0;
    header.maxLevel0 = header.maxLevel1 = header.maxLevel2 = 1000;
    header.clipLevel = 40;
    header.compressionThreshold = 100;
    header.compressionRatio = 4;
    std::string error;
    if (!ZynCore::WritePol3dFile((speakerData + "/Solo Box.pol3d").toStdString(),
            ZynCore::ZynPol3dFormat::Version901, header, ZynCore::OmniPattern(30000, 32768), {}, &error))
        return QString::fromStdString(error);
    WriteFixtureProducts({ { "Solo Box", 400.0, DistinctPoints(), true, true, QString() } });
    return QString();
}
