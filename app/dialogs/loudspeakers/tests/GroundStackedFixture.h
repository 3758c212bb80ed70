// Shared set-up of the ground-stacked insert page tests: the shipped or a
// made-up rigging registry, synthetic speaker data, and a fake insert dialog
// with real name and layer fields.
#pragma once

#include "dialogs/loudspeakers/insert/ZynLSInsertHost.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"

#include "common/ZynLogWriter.h"
#include "model/systems/ZynSpeakerDataStore.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

// The dialog's header fields as the page reads them.
class FakeInsertHost : public QWidget, public ZynLSInsertHost
{
public:
    FakeInsertHost()
        : name(new QLineEdit(this))
        , layers(new QComboBox(this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(name);
        layout->addWidget(layers);
    }
    QString GetLayerName() const override { return layers->currentText(); }
    QString GetSystemName() const override { return name->text().trimmed(); }
    void SetLayerName(const QString& text) override
    {
        const int index = layers->findText(text);
        if (index >= 0)
            layers->setCurrentIndex(index);
    }
    void onSpeakerNameChanged(const QString& text) override { name->setText(text); }

    // The project's layers, its current one chosen, and a system name.
    void Fill(ZynProject* project, const QString& systemName)
    {
        layers->clear();
        layers->addItems(project->GetInsertableLayerNames());
        SetLayerName(project->GetCurrentLayerName());
        name->setText(systemName);
    }

    QLineEdit* name;
    QComboBox* layers;
};

// The rigging registry from `text`, or from the shipped data file when empty.
inline bool UseRigRegistry(const QString& text = QString())
{
    QString data = text;
    if (data.isEmpty() && !ZynRigConstraintsRegistry::ReadDataFile(data))
        return false;
    ZynRigConstraintsRegistry::ResetForTesting(data);
    ZynRigConstraintsRegistry::Initialize();
    return true;
}

// Once per test executable, before any project: settings, log, the loaded
// synthetic speaker data and the shipped rigging registry.
inline bool PrepareGroundStackServices()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings* settings = ZynUISettings::GetInstance();
    if (!settings)
        return false;
    ZynLogWriter::GetWriter()->Init();
    if (!UseRigRegistry() || !ZynRigConstraintsRegistry::GetRigConstraints("HARL-TAMSIN (Ground Stack)")
        || !ZynSpeakerDataGen::EnsureSyntheticSpeakerData(settings->getAppDataLocalDir()))
        return false;
    ZynSpeakerDataStore::GetInstance()->LoadSpeakerData();
    return ZynSpeakerDataStore::GetInstance()->GetPhysicalData("TAMSIN") != nullptr;
}
