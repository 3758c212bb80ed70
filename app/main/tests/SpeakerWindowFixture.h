// Main-window tests with loudspeaker systems: the test case's settings
// (machine key, application-data folder, history, debug log, rigging data of
// the fixture's "Box" model) and a flown system of that model.
#pragma once

#include "MainWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "tests/support/LoudSpeakerFixture.h"

#include <QString>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

// initTestCase: settings into `appData`, a history of 100 steps.
inline void StartSpeakerWindowTestCase(const QString& appData)
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->setAppDataLocalDir(appData);
    ZynUISettings::GetInstance()->setHistorySize(100);
    StartMainWindowTestLog();
    ZynRigConstraintsRegistry::ResetForTesting(RigTableText());
    ZynRigConstraintsRegistry::Initialize();
}

// init: the window made and shown, the "Box" speaker data written (the
// window's start reloads it), model-space limits of +-100 m on each axis.
inline bool ShowSpeakerWindow(
    std::unique_ptr<FakeMessageHandler>& messages, std::unique_ptr<ZynHomePage>& window)
{
    StartMainWindowTest(messages);
    window = std::make_unique<ZynHomePage>();
    WriteFixtureProducts({ { "Box", 500.0, DistinctPoints(), true, true, QString() } });
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

// A flown system of one "Box" element (processor "P", output "1") hung at
// (x, 0, 10) in a layer of the project (a name no layer bears: the current
// one), its record naming that layer as an inserted system's does; its
// centre line (array and box) switched as asked. Null when the project
// refuses it.
inline ZynSystemObject* AddTestFlownSystem(ZynProject* project, const QString& name, double x,
    const std::string& layer = std::string(), bool centreLine = false)
{
    ZynLayerManager* layers = project->GetLayerManager();
    const ZynLayer* target = layers->GetLayerByName(layer);
    if (!target)
        target = layers->GetCurrentLayer();
    if (!target)
        return nullptr;
    std::vector<ZynLoudSpeakerElement> elements { { "Box", 0.0, centreLine, "P", "1" } };
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
        name, QString(), x, 0, 10, 0, 0, 0, centreLine, true, 0, 0);
    auto* array = new ZynFlownLoudSpeakerArray(std::move(anchor),
        std::make_unique<ZynLineArrayData>(true, 0.0, target->GetGUID()), std::move(elements), {});
    project->InsertFlownArray(array);
    const double position[3] = { x, 0, 10 }, rotation[3] = { 0, 0, 0 };
    bool addToLayer = true;
    if (!project->AddLoudSpeaker(position, rotation, { "Box" }, { 0.0 }, target->GetName(), true, name,
            centreLine, { centreLine }, 0, 0, 0, {}, false, 0, 0, false, addToLayer, false, false))
        return nullptr;
    return array->GetSystemObject();
}
