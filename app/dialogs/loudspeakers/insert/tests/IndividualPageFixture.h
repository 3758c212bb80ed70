// The individual insert page over an in-memory project: "Layer 1", the
// processor P1 whose first two outputs are labelled ch1 and ch2, synthetic
// speaker data (every powered model draws 4.0 A at 100 V), the 100 V
// consumption setting, and a fake host dialog whose name field follows the
// page's name signal.
#pragma once

#include "VeskPageFixture.h"
#include "dialogs/loudspeakers/insert/ZynIndividualLSInsert.h"
#include "model/project/ZynProjectSettings.h"

#include <QVBoxLayout>

class IndividualPageFixture
{
public:
    IndividualPageFixture()
    {
        ResetLSInsertStateForTesting();
        ZynIndividualLSInsert::ResetElectricalValuesForTesting();
        ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
        layer1 = QString::fromStdString(project()->GetLayerManager()->GetCurrentLayer()->GetName());
        p1 = project()->AddSignalProcessor(QStringLiteral("ALDREN 408"), QStringLiteral("P1"));
        if (p1) {
            const QList<ZynOutputChannel*> outputs = p1->GetOutputMap()->GetChannels().values();
            outputs.value(0)->GetSettings()->SetLabel(QStringLiteral("ch1"));
            outputs.value(1)->GetSettings()->SetLabel(QStringLiteral("ch2"));
        }
        project()->GetSettings()->voltageConsumed = 0;
        // The project's constructor set its own units.
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, ZYN_KILOGRAMS);

        host.layers = QStringList { layer1 };
        host.layer = layer1;
        host.name = project()->GetNextSystemName(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
        page = new ZynIndividualLSInsert(&host);
        // The host shows the page's content in its own page area.
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(page->GetInsertWidget());
        QObject::connect(page, &ZynIndividualLSInsert::LoudSpeakerNameChanged, &host,
            [this](const QString& text) { host.onSpeakerNameChanged(text); });
    }
    ~IndividualPageFixture()
    {
        page->RemovePreviewObject();
        ResetLSInsertStateForTesting();
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, ZYN_KILOGRAMS);
    }

    ZynProject* project() const { return m_project.project(); }
    QMap<QString, ZynSystemLoudSpeakerArray*> individuals() const
    {
        return project()->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
    }
    ScriptedMessages& messages() { return m_project.messages; }

    // Defaults and the preview, as the host's switch to the page makes them.
    void Open(int mode = 0)
    {
        page->SetUncoupledArrayMode(mode);
        page->LoadDefaults();
        page->UpdateElectricalStatus();
        page->ShowPreview();
    }

private:
    PanelProject m_project;

public:
    QString layer1;
    ZynDeviceConfigurationSettings* p1 = nullptr;
    FakeInsertHost host;
    ZynIndividualLSInsert* page = nullptr;
};
