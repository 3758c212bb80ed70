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

#include <QComboBox>
#include <QStringList>
#include <QtTest>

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

// One element of a placed system: model, shown splay angle (stored negated),
// processor and output channel.
struct NPointSourceItem
{
    QString model;
    double splay = 0.0;
    QString processor = QString();
    QString channel = QString();
};

// A system of `items` at (x, y, z) metres, no rotation, front or rear
// reference, centre line on or off, reference loudspeaker `reference`, in
// the layer; placed through the project's insert operation. Null when refused.
inline ZynNPointSourceLoudSpeakerArray* PlaceNPointSourceItems(ZynProject* project, ZynLayer* layer,
    const QString& name, const QList<NPointSourceItem>& items, bool front = true, bool centreLine = false,
    double x = 1, double y = 2, double z = 3, int reference = 0)
{
    QStringList models;
    QList<double> splay;
    const int anchorPoint = front ? 0 : 14;
    std::vector<ZynLoudSpeakerElement> records;
    QList<bool> flags;
    for (const NPointSourceItem& item : items) {
        models << item.model;
        splay << item.splay;
        records.push_back({ item.model, 0.0 - item.splay, centreLine, item.processor, item.channel });
        flags << centreLine;
    }
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
        name, QString(), x, y, z, 0, 0, 0, centreLine, true, 0, 0);
    anchor->SetReferenceIndex(reference);
    anchor->SetAnchorPoint(anchorPoint);
    auto data
        = std::make_unique<ZynPointSourceArrayData>(front, 0.0, layer->GetGUID(), QString::number(reference));
    auto array = std::make_unique<ZynNPointSourceLoudSpeakerArray>(
        std::move(anchor), std::move(data), std::move(records), QMap<QString, int>());
    project->InsertNPointSourceArray(array.get());
    const double position[3] = { x, y, z }, rotation[3] = { 0, 0, 0 };
    bool addToLayer = true;
    if (!project->AddNPSLoudSpeaker(position, rotation, models, splay, layer->GetName(), true, name,
            centreLine, flags, 0, 0, 0, {}, reference, false, addToLayer, anchorPoint, false, false)
        || !array->GetSystemObject()) {
        project->RemoveSystemName(name, ZynSystemObject::NPointSource, false);
        return nullptr;
    }
    return array.release(); // owned by its system object
}

// Two loudspeakers joined by a plate at 10 degrees.
inline ZynNPointSourceLoudSpeakerArray* PlaceNPointSource(ZynProject* project, ZynLayer* layer,
    const QString& name, bool front = true, bool centreLine = false, double x = 1, double y = 2, double z = 3)
{
    const QString model = QStringLiteral("PYRRA-K7 (110 x 50)");
    return PlaceNPointSourceItems(project, layer, name,
        { { model, 0.0, {}, {} }, { QStringLiteral("GROL50-K7"), 10.0, {}, {} }, { model, 0.0, {}, {} } },
        front, centreLine, x, y, z);
}

// A user's choice: the item is chosen and `activated` fires, index first.
inline void Pick(QComboBox* combo, const QString& text)
{
    QVERIFY2(combo, qPrintable(text));
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    emit combo->activated(text);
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
    ZynNPointSourceLoudSpeakerArray* PlaceItems(
        const QString& name, const QList<NPointSourceItem>& items, int reference = 0)
    {
        return PlaceNPointSourceItems(model(), l1, name, items, true, false, 1, 2, 3, reference);
    }

    PanelProject project;
    ZynLayer* l1 = nullptr;
    ZynLayer* l2 = nullptr;
};
