/*
 * Shows one group of microphones in a settings panel and writes name, layer and position edits
 * back to it as a single object. updatingValues loads a group by name and stores its pointer with
 * its GUID; later calls fetch it through GetCurrentGroup, which yields null once the project no
 * longer holds that object. A position edit passes from a spin box to PositionEdited, which checks
 * it, moves the group and puts the old coordinate back if the move is refused. The preview draws a
 * separate copy, built by UpdatePreview and kept in step by UpdateLSModel and the layer methods.
 */
#include "dialogs/loudspeakers/settings/ZynGroupedMicObjectSettings.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "dialogs/loudspeakers/settings/ZynSettingsPanelEdits.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectFactory.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/scene/vtk/ZynAxesIndicator.h"
#include "panels/ZynMicrophoneFields.h"
#include "panels/models/ZynInventoryModel.h"
#include "ui_ZynGroupedMicObjectSettings.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QEvent>
#include <QSignalBlocker>

#include <vtkProperty.h>
#include <vtkRenderer.h>

using namespace ZynMicrophoneFields;

namespace {

namespace Edits = ZynSettingsPanelEdits;

constexpr int kPreviewView = 4;

// Returns metres. Axis 0 is x, 1 is y and any other value falls through to z, the same numbering
// the on_ slots pass to PositionEdited.
double Coordinate(const ZynPrimitiveProperties& properties, int axis)
{
    return axis == 0 ? properties.GetX() : axis == 1 ? properties.GetY() : properties.GetZ();
}

} // namespace

ZynGroupedMicObjectSettings::ZynGroupedMicObjectSettings(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_ZynGroupedMicObjectSettings)
{
    // setupUi also connects slots by name, which is how on_xValue_valueChanged, its y and z
    // siblings and on_microphoneLbl_editingFinished get their signals. Renaming a widget in the
    // form or one of these slots cuts the link without a build error.
    ui->setupUi(this);
    // currentTextChanged also fires when code changes the selection, so a method that only wants
    // to show a layer must block the combo's signals or it will move the group.
    connect(ui->layersComboBox, &QComboBox::currentTextChanged, this,
        &ZynGroupedMicObjectSettings::MoveGroupedObjectToDifferentLayer);
    for (ZynDoubleSpinBox* field : { ui->xValue, ui->yValue, ui->zValue }) {
        field->setUnitType(ZYN_UNIT_DISTANCE);
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    // eventFilter recognises this widget by the property value, not by pointer, so the two strings
    // must stay equal.
    ui->widget->setProperty("name", QStringLiteral("CentralWidget"));
    ui->widget->setMouseTracking(true);
    ui->widget->installEventFilter(this);
    setTabOrder(ui->microphoneLbl, ui->xValue);
    setTabOrder(ui->xValue, ui->yValue);
    setTabOrder(ui->yValue, ui->zValue);
    ui->zValue->installEventFilter(this);
    ui->layersComboBox->installEventFilter(this);
}

ZynGroupedMicObjectSettings::~ZynGroupedMicObjectSettings()
{
    // The copy's actors leave the renderer while m_preview and the view are still there; m_preview
    // itself is destroyed only after this body, and the view is handed back rather than deleted.
    RemovePreviewActors(m_previewView, m_preview.get());
    ZynInsertPreviewSupport::ReleaseView(m_previewView, this);
    delete ui;
}

ZynObjectAssembly* ZynGroupedMicObjectSettings::GetCurrentGroup() const
{
    // The cached pointer is returned only if the active project still maps the GUID to that same
    // address. If an undo puts a new object under the old GUID, the addresses differ and the
    // result is null until updatingValues loads the group again.
    ZynProject* project = ActiveProject();
    if (!m_group || !project || m_groupId.isEmpty())
        return nullptr;
    // Compared, never followed: a freed group is no longer in the project.
    return project->GetObject(m_groupId) == m_group ? m_group : nullptr;
}

bool ZynGroupedMicObjectSettings::eventFilter(QObject* watched, QEvent* event)
{
    if (FilterTabKey(watched, event, ui->zValue, ui->widget_2, m_tabFlag))
        return true;
    // A filter sees the press before the combo does, so the list is refilled by the time the popup
    // opens.
    if (event->type() == QEvent::MouseButtonPress && watched == ui->layersComboBox)
        updateLayersList();
    else if (event->type() == QEvent::Enter && watched
        && watched->property("name").toString() == QLatin1String("CentralWidget"))
        emit enableToolsForOS(true);
    return QWidget::eventFilter(watched, event);
}

// Loading -----------------------------------------------------------------------------

void ZynGroupedMicObjectSettings::FillLayers()
{
    // Clearing the combo and adding the first entry both change its current text. Unblocked, a
    // refill would call MoveGroupedObjectToDifferentLayer with the first layer's name and move the
    // group there.
    const QSignalBlocker blocker(ui->layersComboBox);
    ui->layersComboBox->clear();
    if (ZynProject* project = ActiveProject())
        ui->layersComboBox->addItems(project->GetInsertableLayerNames());
}

void ZynGroupedMicObjectSettings::ShowGroupLayer(ZynObject* group)
{
    const QSignalBlocker blocker(ui->layersComboBox);
    const QString name
        = group && group->GetLayer() ? QString::fromStdString(group->GetLayer()->GetName()) : QString();
    // Index -1 stands for no selection: it results from a null group, a group without a layer, or
    // a layer that FillLayers did not list. The list therefore has to be filled before this method
    // runs.
    const int index = name.isEmpty() ? -1 : ui->layersComboBox->findText(name);
    ui->layersComboBox->setCurrentIndex(index);
    if (index < 0)
        ui->layersComboBox->clearEditText();
}

void ZynGroupedMicObjectSettings::ShowPosition(ZynObject* object)
{
    const ZynPrimitiveProperties* properties = object->GetProperties();
    if (!properties)
        return;
    const double metres[3] = { properties->GetX(), properties->GetY(), properties->GetZ() };
    ShowMetres(ui->xValue, ui->yValue, ui->zValue, metres);
}

void ZynGroupedMicObjectSettings::updatingValues(const QString& groupName)
{
    ZynLogDebug(QStringLiteral("Method ZynGroupedMicObjectSettings::updatingValues"));
    FillLayers();
    ZynProject* project = ActiveProject();
    auto* group
        = project ? dynamic_cast<ZynObjectAssembly*>(project->GetMicrophoneObject(groupName)) : nullptr;
    if (!group) {
        ClearCurrentObject();
        return;
    }
    // Pointer and GUID are set together because GetCurrentGroup compares them, and before
    // UpdatePreview, which fetches the group that way.
    m_group = group;
    m_groupId = group->GetGUID();
    m_currentName = group->GetName().trimmed();
    ui->microphoneLbl->setText(group->GetName());
    ShowGroupLayer(group);
    ShowPosition(group);
    UpdatePreview();
}

void ZynGroupedMicObjectSettings::onExpressSettingsChanged(ZynObject* object)
{
    if (!object)
        return;
    {
        // With the boxes blocked, the values written by ShowPosition do not come back through
        // PositionEdited as if the user had typed them.
        const QSignalBlocker x(ui->xValue);
        const QSignalBlocker y(ui->yValue);
        const QSignalBlocker z(ui->zValue);
        ShowPosition(object);
        // Open signals: a different layer name asks for a move.
        if (object->GetLayer())
            ui->layersComboBox->setCurrentText(QString::fromStdString(object->GetLayer()->GetName()));
    }
    emit MicroPhoneSettingsChanged(false);
    UpdatePreview();
    ResetPreviewCamera();
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->RenderViews();
}

// Preview -----------------------------------------------------------------------------

void ZynGroupedMicObjectSettings::UpdatePreview()
{
    // The view is emptied before any check, so a panel without a group ends with no props in its
    // preview.
    if (m_previewView)
        m_previewView->GetRenderer()->RemoveAllViewProps();
    ZynObjectAssembly* group = GetCurrentGroup();
    ZynProject* project = ActiveProject();
    if (!group || !project || !group->GetProperties())
        return;
    // The view is fetched on first use and again if the canvas manager has deleted it, since the
    // QPointer then reads null.
    if (!m_previewView) {
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            m_previewView = ZynCanvasWindows::ViewOf(canvas, kPreviewView);
        if (!m_previewView)
            return;
        AdoptView(m_previewView, ui->microphonePreviewLayout);
        m_previewView->GetRenderer()->RemoveAllViewProps();
    }
    if (m_preview) {
        // The old copy's actors must leave the renderer before the copy is freed.
        RemovePreviewActors(m_previewView, m_preview.get());
        m_preview.reset();
    }

    std::unique_ptr<ZynObject> copy(
        ZynObjectFactory::CreateObjectForProject(project, group->GetObjectType(), false));
    if (!copy)
        return;
    double centre[3];
    group->GetCenterFromReference(centre);
    copy->SetCenterPosition(centre[0], centre[1], centre[2]);
    if (vtkDataSet* data = group->GetOutputData())
        copy->SetInput(data);
    ZynPrimitiveProperties properties;
    properties.CopyValues(*group->GetProperties());
    copy->SetProperties(properties);
    copy->SetLayer(group->GetLayer());
    copy->SetRepresentation(group->GetRepresentationValue());
    copy->UpdateMapper();
    copy->Update({ nullptr, nullptr, nullptr, nullptr, m_previewView->interactor() }, false);
    // The axes indicator sits at the group's reference point, which need not be the centre used
    // for SetCenterPosition above.
    double reference[3];
    group->GetReferencePosition(reference);
    copy->SetFixedReferencePosition(reference[0], reference[1], reference[2]);
    AddPreviewActors(m_previewView, copy.get());
    if (auto* actor = ZynActor::SafeDownCast(copy->GetActor())) {
        actor->SetAxesIndicatorState(1);
        if (ZynAxesIndicator* indicator = actor->GetAxesIndicator())
            indicator->SetPlacement(reference, reference);
    }
    copy->SetProperties(*group->GetProperties());
    copy->MoveToPropertiesPosition(false, false);
    m_preview = std::move(copy);
    m_previewView->Render();
    ResetPreviewCamera();
}

void ZynGroupedMicObjectSettings::ResetPreviewCamera()
{
    if (GetCurrentGroup() && m_previewView && m_preview)
        FitCamera(m_previewView, m_preview.get(), true);
}

void ZynGroupedMicObjectSettings::ClearPreview()
{
    if (!m_previewView || !m_preview)
        return;
    RemovePreviewActors(m_previewView, m_preview.get());
    m_previewView->Render();
}

void ZynGroupedMicObjectSettings::RenderPreview()
{
    if (m_previewView)
        m_previewView->Render();
}

void ZynGroupedMicObjectSettings::ClearCurrentObject()
{
    m_group = nullptr;
    m_groupId.clear();
}

void ZynGroupedMicObjectSettings::UpdateUnitLabels()
{
    ui->label->setText(PositionHeader());
    if (ZynObjectAssembly* group = GetCurrentGroup())
        ShowPosition(group);
}

// Placement ---------------------------------------------------------------------------

void ZynGroupedMicObjectSettings::UpdateLSModel(bool unused, bool updatePreview)
{
    Q_UNUSED(unused)
    ZynObjectAssembly* group = GetCurrentGroup();
    if (group)
        group->MoveToPropertiesPosition(false, false);
    if (!m_preview)
        return;
    if (updatePreview && group) {
        m_preview->ApplyTransform(group->GetTransform(), true);
        if (ZynPrimitiveProperties* properties = m_preview->GetProperties()) {
            double metres[3];
            // The copy takes its position from the boxes, converted to metres and narrowed to
            // float, so the boxes must already hold the accepted values when this runs.
            ReadMetres(ui->xValue, ui->yValue, ui->zValue, metres);
            properties->SetX(float(metres[0]));
            properties->SetY(float(metres[1]));
            properties->SetZ(float(metres[2]));
        }
        m_preview->MoveToPropertiesPosition(false, false);
    }
    RenderPreview();
}

void ZynGroupedMicObjectSettings::on_xValue_valueChanged(double value)
{
    PositionEdited(0, value);
}

void ZynGroupedMicObjectSettings::on_yValue_valueChanged(double value)
{
    PositionEdited(1, value);
}

void ZynGroupedMicObjectSettings::on_zValue_valueChanged(double value)
{
    PositionEdited(2, value);
}

void ZynGroupedMicObjectSettings::PositionEdited(int axis, double value)
{
    ZynObjectAssembly* group = GetCurrentGroup();
    ZynPrimitiveProperties* properties = group ? group->GetProperties() : nullptr;
    if (!properties)
        return;
    ZynDoubleSpinBox* fields[3] = { ui->xValue, ui->yValue, ui->zValue };
    double point[3];
    // The boxes are read as a full point in metres, then the edited axis is overwritten with the
    // signal's value. With a ToMetres factor of 0.3048, typing 10 in y gives point[1] = 3.048
    // while x and z keep what their boxes show.
    ReadMetres(ui->xValue, ui->yValue, ui->zValue, point);
    point[axis] = value * ToMetres();
    const double old = Coordinate(*properties, axis);
    if (!Edits::AcceptPoint(point, fields[axis], old * FromMetres(), QString()))
        return;
    const QString id = group->GetGUID();
    emit microphonePropertiesChangedFromObjectSettings(id, true);
    Edits::SetPropertiesField(*properties, axis, value * ToMetres());
    // The new coordinate has to be in the properties before the move is tried. If it is refused,
    // the box and the property both return to the old value: with x at 2 m and 50 m refused, x
    // reads 2 m again in both.
    if (!group->MoveToPropertiesPosition(false, true)) {
        Edits::ShowBlocked(fields[axis], old * FromMetres());
        Edits::SetPropertiesField(*properties, axis, old);
        Edits::WarnOutsideLimits(QString());
        return;
    }
    emit microphoneUpdated(group);
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, false);
    UpdateLSModel(false, true);
    emit microphonePropertiesChangedFromObjectSettings(id, false);
    if (ZynProject* project = ActiveProject()) {
        // The settings signal goes out only if the group is among the microphones used for
        // prediction, matched by exact name.
        if (project->GetMicrophonesForPrediction().contains(group->GetName(), Qt::CaseSensitive))
            emit MicroPhoneSettingsChanged(false);
    }
    ResetPreviewCamera();
}

// Name and layer ----------------------------------------------------------------------

void ZynGroupedMicObjectSettings::on_microphoneLbl_editingFinished()
{
    ZynObjectAssembly* group = GetCurrentGroup();
    if (isHidden() || !group)
        return;
    const QString newName = ui->microphoneLbl->text().trimmed();
    m_currentName = group->GetName().trimmed();
    if (newName == m_currentName)
        return;
    if (newName.isEmpty()) {
        ui->microphoneLbl->setText(m_currentName);
        return;
    }
    ZynProject* project = ActiveProject();
    // The inventory refuses the kind's type text: refuse it before the
    // group changes, so that group, inventory and map keep one name.
    if (!project
        || ZynInventoryModel::IsTypeName(ZYN_INVENTORY_GROUPED_MICROPHONES, QVariant(), newName, true)
        || !project->IsNameUnique(newName, ZYN_INVENTORY_GROUPED_MICROPHONES, true)) {
        if (!m_currentName.isEmpty())
            ui->microphoneLbl->setText(m_currentName);
        return;
    }
    group->SetName(newName);
    m_currentName = newName;
    emit microphoneChanged(group->GetGUID(), ui->microphoneLbl->text().trimmed());
}

void ZynGroupedMicObjectSettings::MicRename(const QString& newName, const QString& oldName)
{
    ZynObjectAssembly* group = GetCurrentGroup();
    if (!group)
        return;
    // Another group was renamed: the shown one keeps its name.
    if (!oldName.isEmpty() && oldName != group->GetName())
        return;
    // From here the group is the renamed one, or oldName was empty. m_currentName is taken back
    // from the group, so it matches what SetName stored.
    group->SetName(newName.trimmed());
    m_currentName = group->GetName();
    if (ui->microphoneLbl->isVisible())
        ui->microphoneLbl->setText(m_currentName);
}

void ZynGroupedMicObjectSettings::MoveGroupedObjectToDifferentLayer(const QString& layerName)
{
    ZynObjectAssembly* group = GetCurrentGroup();
    ZynProject* project = ActiveProject();
    ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
    if (!group || !layers)
        return;
    ZynLayer* from = group->GetLayer();
    ZynLayer* to = layers->GetLayerByName(layerName.toStdString());
    if (!from || !to)
        return;
    // The source GUID is copied before the move because the record made at the end needs both
    // layers.
    const QString fromId = from->GetGUID();
    layers->MoveObjectToLayer(group, from, to);
    if (m_preview)
        m_preview->SetLayer(group->GetLayer());
    RenderPreview();
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, false);
    emit ObjectLayerChanged(to->GetName());
    if (ZynActionExecution* actions = project->GetActionExecution())
        actions->RecordObjectLayerChange(group, fromId, to->GetGUID());
}

void ZynGroupedMicObjectSettings::updateLayersList()
{
    ZynObjectAssembly* group = GetCurrentGroup();
    if (!group)
        return;
    FillLayers();
    ShowGroupLayer(group);
    if (m_preview && group->GetLayer()) {
        // The copy is recoloured directly from the layer's present colour, which may have changed
        // without the group changing layer.
        if (auto* actor = ZynActor::SafeDownCast(m_preview->GetActor())) {
            const ZynColour colour = group->GetLayer()->GetColour();
            actor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
        }
    }
    RenderPreview();
}

void ZynGroupedMicObjectSettings::RefreshAfterUndo()
{
    ZynObjectAssembly* group = GetCurrentGroup();
    // If undo removed or replaced the group, GetCurrentGroup gives null and the panel is left as
    // it is.
    if (!group || !m_preview || !group->GetLayer())
        return;
    ZynLayer* layer = group->GetLayer();
    // Compare pointers only: the layer shown last may have been deleted.
    if (m_preview->GetLayer() != layer) {
        m_preview->SetLayer(layer);
        ShowGroupLayer(group);
    }
    RenderPreview();
}
