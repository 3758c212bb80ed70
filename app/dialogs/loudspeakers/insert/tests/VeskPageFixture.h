// The column insert page over an in-memory project: "Layer 1" and a hidden
// "Layer 2", the processor P1 (outputs 1 and 2 relabelled A and B) and the
// column processor V, synthetic speaker data and a fake host dialog whose
// name field follows the page's name signal.
#pragma once

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertHost.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "dialogs/loudspeakers/insert/ZynVESKLSInsert.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"

#include <QLocale>
#include <QStringList>
#include <QWidget>

#include <memory>

class FakeInsertHost : public QWidget, public ZynLSInsertHost
{
public:
    QString GetLayerName() const override { return layer; }
    // Blanks around the name are dropped on reading only; `name` keeps the text as it was set.
    QString GetSystemName() const override { return name.trimmed(); }
    void SetLayerName(const QString& text) override
    {
        // Acts like a list without that entry: with "Layer 1" and "Layer 2" listed, setting "Gone"
        // leaves the current layer as it was.
        if (layers.contains(text))
            layer = text;
    }
    void onSpeakerNameChanged(const QString& text) override { name = text; }

    QString name;
    QString layer;
    QStringList layers;
};

// The locale the program sets at start-up, and the page's signal types.
inline void UseProgramLocale()
{
    // QSignalSpy and queued connections need these argument types registered to carry them.
    qRegisterMetaType<ZYN_INVENTORY_TYPE>();
    qRegisterMetaType<std::string>();
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>();
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    // With this option "1,000" is refused as a number instead of being read as 1000.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    // Reaches only locales and widgets created afterwards, so call it before building a page.
    QLocale::setDefault(locale);
}

// The panel services with the synthetic speaker data loaded.
inline bool PrepareVeskServices()
{
    if (!PreparePanelServices())
        return false;
    ZynSpeakerDataStore::GetInstance()->LoadSpeakerData();
    // The load itself reports nothing here, so finding one known column model serves as the check.
    // AddFlown builds its systems from the same model.
    return ZynSpeakerDataStore::GetInstance()->GetPhysicalData(QStringLiteral("VESK 32")) != nullptr;
}

// Member order matters: `m_project` is declared ahead of the host, so it is built first and
// destroyed last. The constructor body can therefore use project(), and the destructor can still
// clear the preview from a live project.
class VeskPageFixture
{
public:
    VeskPageFixture()
    {
        // This state outlives a fixture, so it is reset at both ends: no test starts from flags
        // left by an earlier one.
        ResetLSInsertStateForTesting();
        ZynVESKLSInsert::ResetElectricalValuesForTesting();
        ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
        ZynLayerManager* layers = project()->GetLayerManager();
        // Taken from the project rather than written out, so the host's list agrees with the real
        // layer name.
        layer1 = QString::fromStdString(layers->GetCurrentLayer()->GetName());
        ZynLayerDescription hidden;
        hidden.name = "Layer 2";
        hidden.visible = false;
        layers->CreateLayer(hidden, layer1.toStdString());
        p1 = project()->AddSignalProcessor(QStringLiteral("ALDREN 408"), QStringLiteral("P1"));
        if (p1) {
            // QMap returns its values in ascending key order, so positions 0 and 1 are the two
            // lowest-numbered outputs.
            const QList<ZynOutputChannel*> outputs = p1->GetOutputMap()->GetChannels().values();
            outputs.value(0)->GetSettings()->SetLabel(QStringLiteral("A"));
            outputs.value(1)->GetSettings()->SetLabel(QStringLiteral("B"));
        }
        column = project()->AddSignalProcessor(QStringLiteral("VESK 64"), QStringLiteral("V"));
        // The project's constructor set its own units.
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, ZYN_KILOGRAMS);

        // The hidden layer is listed too, so the host accepts a switch to "Layer 2".
        host.layers = QStringList { layer1, QStringLiteral("Layer 2") };
        host.layer = layer1;
        // The name is in place before the page exists, and the signal is connected only after its
        // constructor, so names emitted during construction do not replace it.
        host.name = project()->GetNextSystemName(ZYN_INVENTORY_COLUMN_ARRAY);
        page = new ZynVESKLSInsert(&host);
        QObject::connect(page, &ZynVESKLSInsert::LoudSpeakerNameChanged, &host,
            [this](const QString& text) { host.onSpeakerNameChanged(text); });
    }
    ~VeskPageFixture()
    {
        page->RemovePreviewObject();
        ResetLSInsertStateForTesting();
        // Units are global, so a test that switched to feet would otherwise pass them on to the
        // next.
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, ZYN_KILOGRAMS);
    }

    ZynProject* project() const { return m_project.project(); }
    // Returns a fresh map keyed by system name; call it again after an insertion, since an earlier
    // copy does not grow.
    QMap<QString, ZynSystemLoudSpeakerArray*> columns() const
    {
        return project()->GetArrayMap(ZYN_INVENTORY_COLUMN_ARRAY);
    }
    ScriptedMessages& messages() { return m_project.messages; }
    // A flown system of that name in the current layer.
    bool AddFlown(const QString& name)
    {
        // The system is of the flown kind, so it occupies a name in the project without appearing
        // in columns().
        return m_project.AddSystem(ZYN_INVENTORY_FLOWN_ARRAY, name, { QStringLiteral("VESK 32") }) != nullptr;
    }

private:
    PanelProject m_project;

public:
    QString layer1;
    ZynDeviceConfigurationSettings* p1 = nullptr;
    ZynDeviceConfigurationSettings* column = nullptr;
    FakeInsertHost host;
    ZynVESKLSInsert* page = nullptr;
};
