#include "dialogs/loudspeakers/insert/ZynIndividualLSInsert.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertPages.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynLoudSpeakerElement.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "view3d/ZynCanvasManager.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>

#include <memory>

namespace {

ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

double toMetres()
{
    return ZynUnitManager::GetUnitFactor(
        ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), ZYN_METERS, ZYN_UNIT_DISTANCE);
}

void warn(const QString& text, const QString& title = QString())
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, title, -1);
}

} // namespace

ZynIndividualLSInsert::ZynIndividualLSInsert(QWidget* parent)
    : ZynLSInsertBase(parent)
    , m_content(new QWidget(this))
    , m_model(new QComboBox(m_content))
    , m_processor(new QComboBox(m_content))
    , m_output(new QComboBox(m_content))
{
    m_content->setObjectName(QStringLiteral("individualInsertContent"));
    m_model->setObjectName(QStringLiteral("modelComboBox"));
    m_model->setEditable(true);
    m_processor->setObjectName(QStringLiteral("processorComboBox"));
    m_output->setObjectName(QStringLiteral("outputComboBox"));
    auto* layout = new QFormLayout(m_content);
    layout->addRow(QStringLiteral("Model"), m_model);
    const char* const names[3] = { "xPosition", "yPosition", "zPosition" };
    const char* const labels[3] = { "X", "Y", "Z" };
    for (int axis = 0; axis < 3; ++axis) {
        m_position[axis] = new QDoubleSpinBox(m_content);
        m_position[axis]->setObjectName(QLatin1String(names[axis]));
        m_position[axis]->setRange(-1.0e7, 1.0e7);
        m_position[axis]->setDecimals(3);
        layout->addRow(QLatin1String(labels[axis]), m_position[axis]);
    }
    layout->addRow(QStringLiteral("Processor"), m_processor);
    layout->addRow(QStringLiteral("Output"), m_output);
    connect(m_processor, &QComboBox::currentTextChanged, this, &ZynIndividualLSInsert::RefreshOutputs);
    UpdateProcessorOptions({});
}

void ZynIndividualLSInsert::SetReferencePosition(double x, double y, double z)
{
    const double values[3] = { x, y, z };
    for (int axis = 0; axis < 3; ++axis)
        m_position[axis]->setValue(values[axis]);
}

void ZynIndividualLSInsert::PositionInMetres(double position[3]) const
{
    const double factor = toMetres();
    for (int axis = 0; axis < 3; ++axis)
        position[axis] = m_position[axis]->value() * factor;
}

bool ZynIndividualLSInsert::IsInsideAxisLimits()
{
    double position[3];
    PositionInMetres(position);
    return ZynModelViewAxisLimits::GetInstance()->IsPointInsideLimits(position[0], position[1], position[2]);
}

QString ZynIndividualLSInsert::GetDefaultSystemName()
{
    ZynProject* project = activeProject();
    return project ? project->GetNextSystemName(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER) : QString();
}

void ZynIndividualLSInsert::UpdateProcessorOptions(const QHash<QString, QString>& renames)
{
    const QString current = renames.value(m_processor->currentText(), m_processor->currentText());
    ZynProject* project = activeProject();
    {
        const QSignalBlocker blocker(m_processor);
        m_processor->clear();
        if (project)
            m_processor->addItems(project->GetSignalProcessorNames(false));
        const int index = m_processor->findText(current);
        m_processor->setCurrentIndex(index >= 0 ? index : (m_processor->count() > 0 ? 0 : -1));
    }
    RefreshOutputs();
}

void ZynIndividualLSInsert::UpdateOutputChannelOptions(const QHash<QString, QHash<QString, QString>>& renames)
{
    const QString current
        = renames.value(m_processor->currentText()).value(m_output->currentText(), m_output->currentText());
    RefreshOutputs();
    const int index = m_output->findText(current);
    if (index >= 0)
        m_output->setCurrentIndex(index);
}

void ZynIndividualLSInsert::RefreshOutputs()
{
    m_output->clear();
    ZynProject* project = activeProject();
    ZynDeviceConfigurationSettings* processor
        = project ? project->GetSignalProcessor(m_processor->currentText()) : nullptr;
    if (processor && processor->GetOutputMap())
        m_output->addItems(processor->GetOutputMap()->GetChannelNames());
}

bool ZynIndividualLSInsert::Insert()
{
    ZynProject* project = activeProject();
    const QString name = GetSystemName().trimmed();
    const QString model = m_model->currentText().trimmed();
    if (!project || model.isEmpty())
        return false;
    if (!IsInsideAxisLimits()) {
        warn(QStringLiteral("Insert position is outside Model View Axis Limits"),
            QStringLiteral("Insert loudspeaker error"));
        return false;
    }
    if (name.isEmpty()) {
        warn(QStringLiteral("Loudspeaker name cannot be empty"));
        return false;
    }
    ZynLayerManager* layers = project->GetLayerManager();
    ZynLayer* layer = layers ? layers->GetLayerByName(GetLayerName().toStdString()) : nullptr;
    if (!layer && layers)
        layer = layers->GetCurrentLayer();
    if (!layer) {
        warn(QStringLiteral("At least one layer should be unlocked"));
        return false;
    }
    // A taken name would replace the other system's record (the project warns).
    if (!project->IsNameUnique(name, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, true))
        return false;
    std::vector<ZynLoudSpeakerElement> elements { { model, 0.0, false, m_processor->currentText(),
        m_output->currentText() } };
    double position[3];
    PositionInMetres(position);
    // The record keeps the position and the layer: a saved project stores
    // the system from them.
    auto array = std::make_unique<ZynIndividualLoudSpeakerArray>(
        std::make_unique<ZynSystemLoudSpeakerAnchor>(
            name, QString(), position[0], position[1], position[2], 0, 0, 0, false, true, 0, 0),
        std::make_unique<ZynIndividualArrayData>(false, layer->GetGUID()), std::move(elements),
        QMap<QString, int>());
    project->InsertIndividualArray(array.get());
    const double rotation[3] = { 0.0, 0.0, 0.0 };
    bool addToLayer = true;
    // System kind 4: individual loudspeakers.
    const bool added = project->AddLoudSpeaker(position, rotation, { model }, { 0.0 }, layer->GetName(), true,
        name, false, { true }, 0, 0, 0, {}, false, 0, 4, false, addToLayer, false, false);
    if (!added || !array->GetSystemObject()) {
        // The name was free, so its entries are this call's; AddLoudSpeaker
        // reports its own refusals.
        if (project->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).value(name) == array.get())
            project->RemoveSystemName(name, 4, false);
        return false;
    }
    // The insertion places the acoustic centres before the move.
    m_inserted = array.release();
    ZynSystemObject* system = m_inserted->GetSystemObject();
    system->UpdateElementPositions();
    project->SetModified(true);
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, false);
    emit individualLSInserted(
        name, system->GetGUID(), layer->IsVisible(), ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
    SetSystemName(GetDefaultSystemName());
    return true;
}

void ZynIndividualLSInsert::onApply()
{
    Insert();
}

void ZynIndividualLSInsert::onAccept()
{
    if (Insert())
        if (QWidget* dialog = window())
            dialog->close();
}
