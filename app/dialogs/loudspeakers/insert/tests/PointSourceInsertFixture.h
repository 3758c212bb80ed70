// The point-source insert page over a small host, in a project with the
// shipped rigging data and generated speaker data: an unlocked layer "L1"
// and a processor "P1" whose first outputs are "A" and "B".
#pragma once

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertHost.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "dialogs/loudspeakers/insert/ZynPointSourceLSInsert.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "tests/support/ProjectTestFakes.h"

#include <QWidget>

#include <memory>

// Once per test executable.
inline bool PreparePointSourceServices()
{
    // Runs before the settings, log and rigging registry are touched, so all of them start with
    // the test key in place.
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings* settings = ZynUISettings::GetInstance();
    if (!settings)
        return false;
    ZynLogWriter::GetWriter()->Init();
    ZynRigConstraintsRegistry::Initialize();
    // The generator fills the folder first and the store loads afterwards; a failed generation
    // ends the preparation with nothing loaded.
    if (!ZynSpeakerDataGen::EnsureSyntheticSpeakerData(settings->getAppDataLocalDir()))
        return false;
    ZynSpeakerDataStore::GetInstance()->LoadSpeakerData();
    // One model stands for both data sets: the result is true only if "WF-1P" has rigging
    // constraints as well as physical data.
    return ZynRigConstraintsRegistry::GetRigConstraints("WF-1P")
        && ZynSpeakerDataStore::GetInstance()->GetPhysicalData("WF-1P");
}

// The name and layer fields of the insert dialog.
class FakeInsertHost : public QWidget, public ZynLSInsertHost
{
public:
    QString GetLayerName() const override { return layer; }
    // Trims on reading only: with `name` at "  A " the page gets "A", and a name of blanks reads
    // as empty.
    QString GetSystemName() const override { return name.trimmed(); }
    void SetLayerName(const QString& text) override { layer = text; }
    void onSpeakerNameChanged(const QString& text) override { name = text; }

    QString layer;
    QString name;
};

class PointSourceProject
{
public:
    // With `processor` false the project has no processor.
    explicit PointSourceProject(bool processor = true)
    {
        // The limits sit in a singleton and the destructor leaves them as they are, so each new
        // project sets them again.
        ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
        ResetLSInsertStateForTesting();
        ZynProjectManager::GetInstance()->CreateProject(QString());
        ZynLayerDescription description;
        description.name = "L1";
        layer = project()->GetLayerManager()->CreateLayer(description, std::string());
        project()->GetLayerManager()->SetCurrentLayer(layer);
        if (processor) {
            ZynDeviceConfigurationSettings* p1 = project()->AddSignalProcessor("Marrick 408", "P1");
            // Without a processor or an output map the labels are skipped and construction goes
            // on. Channel keys count from 0, so key 0 becomes "A" and key 1 "B".
            if (p1 && p1->GetOutputMap()) {
                p1->GetOutputMap()->FindChannel(0)->GetSettings()->SetLabel("A");
                p1->GetOutputMap()->FindChannel(1)->GetSettings()->SetLabel("B");
            }
        }
    }
    ~PointSourceProject()
    {
        ResetLSInsertStateForTesting();
        // Closes every open project, not just this one, so two of these objects should not
        // overlap.
        ZynProjectManager::GetInstance()->CloseAllProjects(false);
    }
    PointSourceProject(const PointSourceProject&) = delete;
    PointSourceProject& operator=(const PointSourceProject&) = delete;

    // Looked up on each call, so it follows whichever project is active at that moment.
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }

    FakeMessageHandler messages;
    ZynLayer* layer = nullptr;
};

// A page under its own host, with the host's name field following the page.
struct PointSourcePage
{
    PointSourcePage()
    {
        // Must match the layer name PointSourceProject creates; it is set before the page is built
        // on this host.
        host.layer = "L1";
        page = new ZynPointSourceLSInsert(&host);
        // Connected after the page's constructor, so `host.name` stays empty until the page emits
        // a name later.
        QObject::connect(page, &ZynPointSourceLSInsert::LoudSpeakerNameChanged, &host,
            [this](const QString& name) { host.onSpeakerNameChanged(name); });
    }
    // The destructor body runs before members are destroyed, so the page goes while its host still
    // exists.
    ~PointSourcePage() { delete page; }

    FakeInsertHost host;
    ZynPointSourceLSInsert* page = nullptr;
};
