// An active project for the N-point-source settings tests: layers "L1" and
// hidden "L2", processor "P1" with outputs "A" and "B", model-view limits of
// +-100 m and N-point-source systems placed through the project.
#pragma once

#include "panels/tests/fixtures/PanelProjectFixture.h"

#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"

#include <QStringList>

// Once per test executable: the shipped rigging data and the generated
// speaker data of the N-point models.
inline bool PrepareNPointSourceServices()
{
    qRegisterMetaType<ZYN_INVENTORY_TYPE>();
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings* settings = ZynUISettings::GetInstance();
    QString rigging;
    if (!settings || !ZynRigConstraintsRegistry::ReadDataFile(rigging))
        return false;
    ZynRigConstraintsRegistry::ResetForTesting(rigging);
    ZynRigConstraintsRegistry::Initialize();
    if (!ZynSpeakerDataGen::EnsureSyntheticSpeakerData(settings->getAppDataLocalDir()))
        return false;
    ZynSpeakerDataStore::GetInstance()->LoadSpeakerData();
    return ZynSpeakerDataStore::GetInstance()->GetPhysicalData("PYRRA-K7 (110 x 50)") != nullptr;
}

// Two loudspeakers joined by a plate at (x, y, z) metres, no rotation,
// front or rear reference, centre line on or off, in the layer; placed
// through the project's insert operation. Null when refused.
inline ZynNPointSourceLoudSpeakerArray* PlaceNPointSource(ZynProject* project, ZynLayer* layer,
    const QString& name, bool front = true, bool centreLine = false, double x = 1, double y = 2, double z = 3)
{
    const QStringList models { "PYRRA-K7 (110 x 50)", "GROL50-K7", "PYRRA-K7 (110 x 50)" };
    const QList<double> splay { 0, 10, 0 };
    const int anchorPoint = front ? 0 : 14;
    std::vector<ZynLoudSpeakerElement> records;
    QList<bool> flags;
    for (int i = 0; i < models.size(); ++i) {
        records.push_back({ models.at(i), -splay.value(i), centreLine, "", "" });
        flags << centreLine;
    }
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
        name, QString(), x, y, z, 0, 0, 0, centreLine, true, 0, 0);
    anchor->SetReferenceIndex(0);
    anchor->SetAnchorPoint(anchorPoint);
    auto data = std::make_unique<ZynPointSourceArrayData>(front, 0.0, layer->GetGUID(), "0");
    auto array = std::make_unique<ZynNPointSourceLoudSpeakerArray>(
        std::move(anchor), std::move(data), std::move(records), QMap<QString, int>());
    project->InsertNPointSourceArray(array.get());
    const double position[3] = { x, y, z }, rotation[3] = { 0, 0, 0 };
    bool addToLayer = true;
    if (!project->AddNPSLoudSpeaker(position, rotation, models, splay, layer->GetName(), true, name,
            centreLine, flags, 0, 0, 0, {}, 0, false, addToLayer, anchorPoint, false, false)
        || !array->GetSystemObject()) {
        project->RemoveSystemName(name, ZynSystemObject::NPointSource, false);
        return nullptr;
    }
    return array.release(); // owned by its system object
}

struct NPointSourceProject
{
    NPointSourceProject()
    {
        ZynLayerManager* layers = project.project()->GetLayerManager();
        l1 = layers->GetCurrentLayer();
        layers->RenameLayer(l1, "L1");
        ZynLayerDescription hidden;
        hidden.name = "L2";
        hidden.visible = false;
        l2 = layers->CreateLayer(hidden, "L1");
        layers->SetCurrentLayer(l1);
        ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
        if (ZynDeviceConfigurationSettings* p1 = model()->AddSignalProcessor("ALDREN 408", "P1")) {
            const QStringList names = p1->GetOutputMap()->GetChannelNames();
            p1->GetOutputMap()->FindChannelByName(names[0])->GetSettings()->SetLabel("A");
            p1->GetOutputMap()->FindChannelByName(names[1])->GetSettings()->SetLabel("B");
        }
    }

    ZynProject* model() const { return project.project(); }

    ZynNPointSourceLoudSpeakerArray* Place(const QString& name, bool front = true, bool centreLine = false,
        double x = 1, double y = 2, double z = 3)
    {
        return PlaceNPointSource(model(), l1, name, front, centreLine, x, y, z);
    }

    PanelProject project;
    ZynLayer* l1 = nullptr;
    ZynLayer* l2 = nullptr;
};
