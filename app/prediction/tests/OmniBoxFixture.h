// "Solo Box": a test product with an omnidirectional directivity file and a
// box mesh, for the prediction tests that run the whole pass. No catalog data.
#pragma once

#include "common/ZynUISettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "prediction/core/ZynPol3dWriter.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "tests/support/LoudSpeakerFixture.h"

#include <QDir>
#include <QString>

#include <memory>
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

// An individual loudspeaker of `model` named `name` on the current layer at
// `position` (m), turned by `rotation` (roll, tilt, toe in degrees), on output
// `output` (0-based) of `processor` (an "ALDREN 816", added when the project
// has none of that name); null when refused.
inline ZynSystemObject* AddPatchedLoudspeaker(ZynProject* project, const QString& name, const QString& model,
    const double position[3], const double rotation[3], const QString& processor = QStringLiteral("Amp"),
    int output = 0)
{
    ZynDeviceConfigurationSettings* device = project->GetSignalProcessor(processor);
    if (!device)
        device = project->AddSignalProcessor("ALDREN 816", processor);
    if (!device || !device->GetOutputMap()->FindChannel(output))
        return nullptr;
    const QString label = device->GetOutputMap()->FindChannel(output)->GetSettings()->GetLabel();
    std::vector<ZynLoudSpeakerElement> elements { { model, 0.0, false, processor, label } };
    auto array = std::make_unique<ZynIndividualLoudSpeakerArray>(
        std::make_unique<ZynSystemLoudSpeakerAnchor>(name, QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0),
        nullptr, std::move(elements), QMap<QString, int>());
    project->InsertIndividualArray(array.get());
    bool addToLayer = true;
    if (!project->AddLoudSpeaker(position, rotation, { model }, { 0.0 },
            project->GetLayerManager()->GetCurrentLayer()->GetName(), true, name, false, { true }, 0, 0, 0,
            {}, false, 0, 4, false, addToLayer, false, false)
        || !array->GetSystemObject())
        return nullptr;
    // Placed after insertion; the acoustic centres follow.
    ZynSystemObject* system = array.release()->GetSystemObject(); // the system object owns it
    system->UpdateElementPositions();
    return system;
}

// An individual "Solo Box" on the first output of `processor`.
inline ZynSystemObject* AddPatchedSoloBox(ZynProject* project, const QString& name, const double position[3],
    const double rotation[3], const QString& processor = QStringLiteral("Amp"))
{
    return AddPatchedLoudspeaker(project, name, QStringLiteral("Solo Box"), position, rotation, processor);
}
