// A one-box flown system of the fixture product "Box" (LoudSpeakerFixture.h
// writes it) placed straight into a project and shown in the views, for the
// main-window tests that need a loudspeaker on a given layer.
#pragma once

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "main/ZynHomePage.h"
#include "main/tests/MainWindowFixture.h"
#include "main/tests/SpeakerWindowFixture.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "view3d/ZynCanvasManager.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

// AddTestFlownSystem, then shown in the views.
inline ZynSystemObject* AddFixtureFlown(
    ZynProject* project, const QString& name, double x, const std::string& layer, bool centreLine = false)
{
    ZynSystemObject* system = AddTestFlownSystem(project, name, x, layer, centreLine);
    if (system)
        ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
    return system;
}

// initTestCase: the machine key, the application data in `appDataFolder`,
// debug logging and the fixture's rigging tables.
inline void StartFlownFixtureSuite(const QString& appDataFolder)
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->setAppDataLocalDir(appDataFolder);
    StartMainWindowTestLog();
    ZynRigConstraintsRegistry::ResetForTesting(RigTableText());
    ZynRigConstraintsRegistry::Initialize();
}

// init, after StartMainWindowTest: a main window whose speaker data holds
// "Box" (its construction reloads the data) and wide axis limits; not shown yet.
inline std::unique_ptr<ZynHomePage> MakeFlownFixtureWindow()
{
    auto window = std::make_unique<ZynHomePage>();
    WriteFixtureProducts({ { "Box", 500.0, DistinctPoints(), true, true, QString() } });
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    return window;
}
