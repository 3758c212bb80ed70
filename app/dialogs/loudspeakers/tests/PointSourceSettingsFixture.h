// A point-source system placed by the real insert page in a project with
// layers "L1" (current), hidden "L2" and "L3" (locked once the system is
// placed), processor "P1" with outputs "A" and "B", distances in millimetres;
// and the object-settings panel with every signal recorded by name.
#pragma once

#include "dialogs/loudspeakers/insert/tests/PointSourceInsertFixture.h"
#include "dialogs/loudspeakers/settings/ZynPointSourceLSObjectSettings.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynPointSourceTableRules.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QStringList>

// Building the object drives the insert page once, keeps the array and system object that come out
// of it, and then wires the panel so that each recorded signal appends one line of text to
// `events`. Tests act on `panel` and compare `events` with the lines they expect. Both `array` and
// `system` stay null when the page yields no point-source array, so a test has to check them
// before use. The distance unit is shared by the whole process, which is why construction and
// destruction both set it.
struct PlacedPointSource
{
    explicit PlacedPointSource(bool lockL3 = true)
    {
        ZynLayerManager* layers = fixture.project()->GetLayerManager();
        for (const char* name : { "L2", "L3" }) {
            ZynLayerDescription description;
            description.name = name;
            // The name is turned into a std::string because comparing two `const char*` values
            // would compare addresses, not letters.
            description.visible = std::string(name) != "L2";
            layers->CreateLayer(description, std::string());
        }
        layers->SetCurrentLayer(fixture.layer);
        // Three elements at (1.5, 0, 2) m.
        page.page->findChild<ZynDoubleSpinBox*>("xRefPos")->setValue(1.5);
        page.page->findChild<ZynDoubleSpinBox*>("zRefPos")->setValue(2.0);
        page.page->GetTableRules().InsertElement();
        // The name and the reference position have to be in place before onApply(), which does the
        // insertion.
        page.host.name = "PS 1";
        page.page->onApply();
        array = dynamic_cast<ZynPointSourceLoudSpeakerArray*>(page.page->GetInsertedSystem());
        system = array ? array->GetSystemObject() : nullptr;
        if (array) {
            array->GetKindData()->SetReferenceLoudSpeaker("2.5");
            array->GetAnchor()->SetCenterLine(true);
        }
        if (lockL3)
            layer("L3")->SetLocked(true);
        // A new project resets the units.
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
        // Signals are connected last, so `events` holds nothing from the set-up above.
        Record();
    }
    // Puts the unit at metres for the next test in the process, whatever it was before this object
    // was built.
    ~PlacedPointSource() { ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS); }

    ZynLayer* layer(const char* name) const
    {
        return fixture.project()->GetLayerManager()->GetLayerByName(name);
    }

    void Record()
    {
        using P = ZynPointSourceLSObjectSettings;
        QObject::connect(
            &panel, &P::pointSourcePropertiesChanged, &panel, [this](const QString& uid, bool begin) {
                // A bool goes through arg() as a number: uid "7" with `begin` true is recorded as
                // "properties 7 1", with false as "properties 7 0".
                events << QString("properties %1 %2").arg(uid).arg(begin);
            });
        QObject::connect(&panel, &P::loudspeakerUpdatedFromObjSettings, &panel,
            [this](ZynPointSourceLoudSpeakerArray* updated) {
                // Compares addresses, so a signal carrying a different array shows up as "updated
                // other".
                events << (updated == array ? "updated" : "updated other");
            });
        QObject::connect(&panel, &P::pointSourceSpeakerSettingsChanged, &panel,
            [this](bool clear) { events << QString("settings %1").arg(clear); });
        QObject::connect(
            &panel, &P::pointSourceNameChanged, &panel, [this](const QString& id, const QString& name) {
                // Both values go into one arg() call, so a name that itself contains "%2" is
                // recorded unchanged.
                events << QString("name %1 %2").arg(id, name);
            });
        QObject::connect(&panel, &P::SpeakerProcessorChannelChange, &panel, [this] { events << "channel"; });
        QObject::connect(&panel, &P::ObjectLayerChanged, &panel,
            [this](const std::string& name) { events << "layer " + QString::fromStdString(name); });
    }

    // Members are destroyed in reverse order, so the project declared here outlives the page and
    // the panel that work on it.
    PointSourceProject fixture;
    PointSourcePage page;
    ZynPointSourceLoudSpeakerArray* array = nullptr;
    ZynSystemObject* system = nullptr;
    ZynPointSourceLSObjectSettings panel;
    QStringList events;
};
