/*
 * Edits one existing microphone of the active project through a record pointer that the panel does
 * not own. updatingValues loads the record by name, and GetRecord checks it against the project's
 * map again before it is used. A position edit is tested first, then written to the record, and
 * the object, the preview and the scene follow; a rename writes the name and signals it, and
 * MicRename catches up once the map has its new key. The preview is a separate object with its own
 * record, so each change has to be applied to it as well.
 */
#include "panels/ZynMicrophoneObjectSettings.h"

#include "panels/ZynMicrophoneFields.h"
#include "panels/models/ZynInventoryModel.h"
#include "ui_ZynMicrophoneObjectSettings.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "dialogs/loudspeakers/settings/ZynSettingsPanelEdits.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QTimer>

#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>

using namespace ZynMicrophoneFields;

namespace {

namespace Edits = ZynSettingsPanelEdits;

const QString kPreviewName = QStringLiteral("Preview");
constexpr int kOrbitTool = 2;
constexpr int kPredictionDelayMs = 1000;

// Returns a reference, so the same call reads and writes. Axis 0 is x, 1 is y and any other value
// is z; the record must not be null.
double& coordinate(ZynMicrophone* record, int axis)
{
    return axis == 0 ? record->x : axis == 1 ? record->y : record->z;
}

void renderView(ZynModelSpaceView* view)
{
    if (view)
        view->Render();
}

} // namespace

ZynMicrophoneObjectSettings::ZynMicrophoneObjectSettings(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_ZynMicrophoneObjectSettings)
{
    ui->setupUi(this);

    // The filter sees a mouse press before the box does, which lets the layer list be refreshed
    // before it opens.
    ui->layersComboBox->installEventFilter(this);
    auto* delegate = new ZynComboBoxDelegate();
    delegate->setParent(ui->layersComboBox);
    ui->layersComboBox->setItemDelegate(delegate);
    // `activated` reports only a choice made by the user, even of the entry already shown. Filling
    // the box or setting its index from code does not move the microphone.
    connect(ui->layersComboBox, QOverload<int>::of(&QComboBox::activated), this,
        &ZynMicrophoneObjectSettings::MoveLoudSpeakerTodifferentLayer);

    for (ZynDoubleSpinBox* field : { ui->xValue, ui->yValue, ui->zValue }) {
        field->setUnitType(ZYN_UNIT_DISTANCE);
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }

    ui->widget->setProperty("name", QStringLiteral("CentralWidget"));
    ui->widget->setMouseTracking(true);
    ui->widget->installEventFilter(this);

    setTabOrder(ui->microphoneLbl, ui->xValue);
    setTabOrder(ui->xValue, ui->yValue);
    setTabOrder(ui->yValue, ui->zValue);
    ui->zValue->installEventFilter(this);
}

ZynMicrophoneObjectSettings::~ZynMicrophoneObjectSettings()
{
    // The actors leave the view while both still exist. The view must then be handed back before
    // the base destructor deletes the child widgets; m_preview is freed only after this body.
    RemovePreviewActors(m_previewView, m_preview.get());
    ZynInsertPreviewSupport::ReleaseView(m_previewView, this);
    delete ui;
}

ZynMicrophone* ZynMicrophoneObjectSettings::GetRecord() const
{
    // Null means that nothing is loaded or that the loaded record is gone, so callers have to test
    // the result each time and not keep it.
    return RecordUnder(m_currentName);
}

ZynMicrophone* ZynMicrophoneObjectSettings::RecordUnder(const QString& key) const
{
    // A record freed elsewhere (undo of its insertion, a closed project) is
    // no longer in the active project's map: never touch it then. Matching
    // the pointer alone is not enough: a new microphone may be allocated at
    // the freed address, so the record must also sit under the expected name.
    ZynProject* project = ActiveProject();
    if (!m_record || !project || key.isEmpty())
        return nullptr;
    // For example, if the microphone was deleted and another now has its name, the map gives a
    // different pointer and the result is null.
    return project->GetMicrophoneMap().value(key, nullptr) == m_record ? m_record : nullptr;
}

// --- loading ------------------------------------------------------------------------

void ZynMicrophoneObjectSettings::updatingValues(const QString& name)
{
    // Tool and keyboard are set up only when the view is fetched, while AdoptView runs on each
    // load.
    if (!m_previewView) {
        if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
            m_previewView = canvas->GetPreview(QStringLiteral("PreviewForObjectSettings"));
        if (m_previewView) {
            m_previewView->SetActiveTool(ZynTools(kOrbitTool));
            m_previewView->SetKeyboardEnabled(false);
        }
    }
    AdoptView(m_previewView, ui->microphonePreviewLayout);
    FillLayers();

    ZynProject* project = ActiveProject();
    ZynMicrophone* record = project ? project->GetMicrophoneMap().value(name, nullptr) : nullptr;
    // Assigned even when null: loading an unknown name drops the former record. The fields then
    // keep their old text, but edits have no effect because GetRecord gives null.
    m_record = record;
    if (record) {
        m_currentName = record->GetName();
        ui->microphoneLbl->setText(record->GetName());
        ShowLayer(RecordLayerName(record));
        const double metres[3] = { record->x, record->y, record->z };
        // The write is blocked, so loading does not count as an edit. It has to precede
        // UpdatePreview, which takes the position from the fields.
        ShowMetres(ui->xValue, ui->yValue, ui->zValue, metres);
        UpdatePreview();
    }
    // A Tab pressed once for the previous microphone must not count for this one.
    m_tabFlag = false;
}

void ZynMicrophoneObjectSettings::FillLayers()
{
    // Filling makes the first entry current, whatever the record's layer is. ShowLayer has to
    // follow to select the right one.
    const QSignalBlocker blocker(ui->layersComboBox);
    ui->layersComboBox->clear();
    if (ZynProject* project = ActiveProject())
        ui->layersComboBox->addItems(project->GetInsertableLayerNames());
}

void ZynMicrophoneObjectSettings::ShowLayer(const QString& layerName)
{
    const QSignalBlocker blocker(ui->layersComboBox);
    // An empty name, or a layer that is not in the list, leaves the box without a selection
    // instead of showing a wrong layer.
    const int index = layerName.isEmpty() ? -1 : ui->layersComboBox->findText(layerName);
    ui->layersComboBox->setCurrentIndex(index);
    if (index < 0)
        ui->layersComboBox->clearEditText();
}

QString ZynMicrophoneObjectSettings::RecordLayerName(const ZynMicrophone* record) const
{
    ZynProject* project = ActiveProject();
    if (!record || !project)
        return QString();
    // The record's own layer id takes precedence. The object's layer is used only when the id is
    // empty, and with neither the result is an empty string, which ShowLayer shows as no
    // selection.
    if (!record->layerId.isEmpty())
        return project->GetLayerManager()->GetLayerNameByGuid(record->layerId);
    const ZynSystemObject* object = record->GetSystemObject();
    return object && object->GetLayer() ? QString::fromStdString(object->GetLayer()->GetName()) : QString();
}

void ZynMicrophoneObjectSettings::ClearSelection()
{
    // Only the pointer is dropped, which is enough to make GetRecord give null and edits stop. The
    // preview stays until ClearPreview or the next load.
    m_record = nullptr;
}

void ZynMicrophoneObjectSettings::UpdateUnitLabels()
{
    ui->label->setText(PositionHeader());
}

// --- preview --------------------------------------------------------------------------

void ZynMicrophoneObjectSettings::UpdatePreview()
{
    if (!m_previewView)
        return;
    // The view is emptied before the record is tested, so a missing microphone leaves an empty
    // view and not the last one shown.
    m_previewView->GetRenderer()->RemoveAllViewProps();
    ZynMicrophone* record = GetRecord();
    ZynSystemObject* source = record ? record->GetSystemObject() : nullptr;
    if (!source)
        return;
    if (m_preview) {
        // Actors have to be out of the view before the object they belong to is destroyed.
        RemovePreviewActors(m_previewView, m_preview.get());
        m_preview.reset();
    }

    // A preview from the start, so that it never looks its name up among
    // the project's microphones; CopyForPreview gives it its own record.
    auto preview = std::make_unique<ZynSystemObject>();
    preview->SetPreview(true);
    preview->SetName(kPreviewName);
    preview->SetInput(source->GetOutputData());
    preview->SetLayer(source->GetLayer());
    preview->CopyForPreview(source);
    ZynMicrophone* copy = preview->GetMicrophone();
    if (copy && source->GetLayer())
        copy->layerId = source->GetLayer()->GetGUID();
    preview->ApplyTransform(source->GetTransform(), true);
    preview->Update({ nullptr, nullptr, nullptr, nullptr, m_previewView->interactor() }, false);

    // The copy takes the position shown in the fields, not that of the source record, and then
    // moves the preview object there.
    if (copy) {
        double metres[3];
        ReadMetres(ui->xValue, ui->yValue, ui->zValue, metres);
        copy->x = Stored(metres[0]);
        copy->y = Stored(metres[1]);
        copy->z = Stored(metres[2]);
        preview->UpdateMicrophonePosition();
    }
    // Kept only once it is complete. ResetPreviewCamera needs m_preview, so the camera is fitted
    // last.
    m_preview = std::move(preview);
    AddPreviewActors(m_previewView, m_preview.get());
    m_previewView->Render();
    ResetPreviewCamera();
}

void ZynMicrophoneObjectSettings::ResetPreviewCamera()
{
    ZynMicrophone* record = GetRecord();
    // The camera is fitted to the preview object, but only while the real microphone still exists.
    if (record && record->GetSystemObject() && m_previewView && m_preview)
        FitCamera(m_previewView, m_preview.get(), false);
}

void ZynMicrophoneObjectSettings::ClearPreview()
{
    if (!m_previewView || !m_preview)
        return;
    // Takes the actors out of the view but keeps the object, which position edits still move. The
    // next UpdatePreview replaces it.
    RemovePreviewActors(m_previewView, m_preview.get());
    m_previewView->Render();
}

// --- rename -----------------------------------------------------------------------------

void ZynMicrophoneObjectSettings::on_microphoneLbl_editingFinished()
{
    ZynMicrophone* record = GetRecord();
    // editingFinished also comes when the field loses focus, which can happen while the panel is
    // being hidden; that must not rename anything.
    if (isHidden() || !record)
        return;
    const QString newName = ui->microphoneLbl->text().trimmed();
    m_currentName = record->GetName().trimmed();
    if (newName == m_currentName)
        return;
    if (newName.isEmpty()) {
        ui->microphoneLbl->setText(m_currentName);
        return;
    }
    ZynProject* project = ActiveProject();
    ZynSystemObject* object = record->GetSystemObject();
    if (!project || !object)
        return;
    // The inventory refuses the kind's type text: refuse it before the
    // record changes, so that record, inventory and map keep one name.
    if (ZynInventoryModel::IsTypeName(ZYN_INVENTORY_MICROPHONE, QVariant(), newName, true)
        || !project->IsNameUnique(newName, ZYN_INVENTORY_MICROPHONE, true)) {
        ui->microphoneLbl->setText(m_currentName);
        return;
    }
    // Only the record changes here. After a rename from "A" to "B" the map key and m_currentName
    // are still "A", so GetRecord keeps finding the record until the map is re-keyed and MicRename
    // moves m_currentName to "B".
    record->name = newName;
    emit microphoneChanged(object->GetGUID(), newName);
}

void ZynMicrophoneObjectSettings::MicRename(const QString& name)
{
    // The caller has re-keyed the map: the loaded record is followed under
    // its new name; a rename of any other microphone leaves the panel alone.
    ZynMicrophone* record = RecordUnder(name.trimmed());
    if (!record)
        return;
    record->name = name.trimmed();
    // The next layer move looks the microphone up under its new name.
    m_currentName = record->name;
    // A hidden label is left alone, since updatingValues writes the name on the next load.
    if (ui->microphoneLbl->isVisible())
        ui->microphoneLbl->setText(record->name);
}

// --- position ---------------------------------------------------------------------------

void ZynMicrophoneObjectSettings::on_xValue_valueChanged(double value)
{
    // The index is 0 for x, 1 for y and 2 for z, matching `coordinate` and the field array in
    // PositionEdited.
    PositionEdited(0, value);
}

void ZynMicrophoneObjectSettings::on_yValue_valueChanged(double value)
{
    PositionEdited(1, value);
}

void ZynMicrophoneObjectSettings::on_zValue_valueChanged(double value)
{
    PositionEdited(2, value);
}

void ZynMicrophoneObjectSettings::PositionEdited(int axis, double value)
{
    ZynMicrophone* record = GetRecord();
    ZynSystemObject* object = record ? record->GetSystemObject() : nullptr;
    ZynProject* project = ActiveProject();
    if (!object || !project)
        return;
    ZynDoubleSpinBox* fields[3] = { ui->xValue, ui->yValue, ui->zValue };
    ZynDoubleSpinBox* field = fields[axis];
    // With feet as the display unit, f would be 0.3048 and g about 3.2808: an entry of 10 is
    // tested and stored as 3.048 m, and the old value is shown again as metres times g.
    const double f = ToMetres();
    const double g = FromMetres();

    double point[3];
    ReadMetres(ui->xValue, ui->yValue, ui->zValue, point);
    // The edited axis comes from the signal's value, the other two from their fields, so the whole
    // point is tested.
    point[axis] = value * f;
    if (!Edits::AcceptPoint(point, field, coordinate(record, axis) * g, QString()))
        return;
    ZynPrimitiveProperties* properties = object->GetProperties();
    if (properties) {
        // The limit test works on the object, so the new value goes into its properties first. The
        // record still holds the old value at this point, and both the field and the properties
        // are restored from it on refusal.
        Edits::SetPropertiesField(*properties, axis, value * f);
        if (!object->IsPositionWithinLimits()) {
            Edits::ShowBlocked(field, coordinate(record, axis) * g);
            Edits::SetPropertiesField(*properties, axis, coordinate(record, axis));
            Edits::WarnOutsideLimits(QString());
            return;
        }
    }

    // The record changes only after both tests have passed.
    coordinate(record, axis) = Stored(value * f);
    const QString id = object->GetGUID();
    emit microphoneUpdated(record);
    // Sent with true before the object moves and with false after the scene has been updated, so
    // receivers get one signal on each side of the change.
    emit microphonePropertiesChangedFromObjectSettings(id, true);
    object->UpdateMicrophonePosition();
    if (ZynMicrophone* copy = m_preview ? m_preview->GetMicrophone() : nullptr) {
        // The preview has a record of its own and would otherwise stay at the old position.
        coordinate(copy, axis) = coordinate(record, axis);
        m_preview->UpdateMicrophonePosition();
    }
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, false);
    emit microphonePropertiesChangedFromObjectSettings(id, false);
    if (project->GetMicrophonesForPrediction().contains(record->GetName()))
        emit MicroPhoneSettingsChanged(false);
    ResetPreviewCamera();
}

// --- layers -----------------------------------------------------------------------------

void ZynMicrophoneObjectSettings::on_layersComboBox_activated(const QString& text)
{
    // MoveLoudSpeakerTodifferentLayer has handled the same choice.
    Q_UNUSED(text)
}

void ZynMicrophoneObjectSettings::MoveLoudSpeakerTodifferentLayer(int index)
{
    Q_UNUSED(index)
    ZynProject* project = ActiveProject();
    if (!project || !m_record)
        return;
    // Looked up by name and not through GetRecord, so a record that has replaced the loaded one
    // under the same name is adopted here.
    ZynMicrophone* record = project->GetMicrophoneMap().value(m_currentName, nullptr);
    ZynSystemObject* object = record ? record->GetSystemObject() : nullptr;
    if (!object)
        return;
    m_record = record;
    ZynLayerManager* layers = project->GetLayerManager();
    ZynLayer* target = layers->GetLayerByName(ui->layersComboBox->currentText().toStdString());
    ZynLayer* previous = object->GetLayer();
    // Choosing the layer the microphone is already on ends here, without a signal or an undo
    // entry.
    if (!target || target == previous)
        return;
    if (Edits::HiddenLayerDeclined(*target)) {
        // The box already shows the refused choice, so it is set back to the layer the object is
        // still on.
        ShowLayer(previous ? QString::fromStdString(previous->GetName()) : QString());
        return;
    }
    // Taken before the move, and empty if the object had no layer. Record and object each hold the
    // layer and have to change together.
    const QString previousId = previous ? previous->GetGUID() : QString();
    record->layerId = target->GetGUID();
    Edits::MoveToLayer(*layers, object, previous, target);
    emit ObjectLayerChanged(target->GetName());
    Edits::RecordLayerMove(*project, object, previousId, target->GetGUID());
}

void ZynMicrophoneObjectSettings::updateLayersList()
{
    ZynMicrophone* record = GetRecord();
    if (!record)
        return;
    const QString layerName = RecordLayerName(record);
    FillLayers();
    ShowLayer(layerName);
    ZynSystemObject* object = record->GetSystemObject();
    // The preview takes its colour from the real object's layer, which may have been recoloured
    // since the preview was built.
    if (m_preview && object && object->GetLayer()) {
        if (auto* actor = ZynActor::SafeDownCast(m_preview->GetActor())) {
            const ZynColour colour = object->GetLayer()->GetColour();
            actor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
        }
    }
    renderView(m_previewView);
}

void ZynMicrophoneObjectSettings::RefreshAfterUndo()
{
    ZynMicrophone* record = GetRecord();
    ZynSystemObject* object = record ? record->GetSystemObject() : nullptr;
    if (!m_preview || !object || !object->GetLayer())
        return;
    ZynLayer* layer = object->GetLayer();
    const ZynLayer* shown = m_preview->GetLayer();
    // Layers are compared by id. The box and the preview's layer are touched only if the undo
    // really changed the layer; the position fields are not reloaded here.
    if (!shown || shown->GetGUID() != layer->GetGUID()) {
        m_preview->SetLayer(layer);
        ShowLayer(QString::fromStdString(layer->GetName()));
    }
    renderView(m_previewView);
}

// --- express settings -------------------------------------------------------------------

void ZynMicrophoneObjectSettings::onExpressSettingsChanged()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynMicrophoneObjectSettings::onExpressSettingsChanged"));
    ZynMicrophone* record = GetRecord();
    ZynProject* project = ActiveProject();
    if (!record || !project)
        return;
    // The record already holds the new values, so here the fields follow it. They must be filled
    // before UpdatePreview reads them.
    const double metres[3] = { record->x, record->y, record->z };
    ShowMetres(ui->xValue, ui->yValue, ui->zValue, metres);
    const ZynSystemObject* object = record->GetSystemObject();
    if (object && object->GetLayer())
        ShowLayer(QString::fromStdString(object->GetLayer()->GetName()));
    if (project->GetMicrophonesForPrediction().contains(record->GetName()))
        emit MicroPhoneSettingsChanged(false);
    UpdatePreview();
    ResetPreviewCamera();
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->RenderViews();
    // One request for a burst of changes, a second after its first change.
    if (!m_predictionTimer) {
        // A pending timer is not restarted. Changes at 0, 400 and 900 ms give one request at about
        // 1000 ms, and a change at 1200 ms starts a new timer.
        m_predictionTimer = new QTimer(this);
        m_predictionTimer->setSingleShot(true);
        connect(m_predictionTimer, &QTimer::timeout, this, &ZynMicrophoneObjectSettings::predict);
        m_predictionTimer->start(kPredictionDelayMs);
    }
}

void ZynMicrophoneObjectSettings::predict()
{
    // The timer is still set while receivers run, so a change they cause directly does not start
    // another one.
    emit predictOnMicPosChange();
    // The timer is the sender of the running timeout: released later, and
    // forgotten now so that the next change starts a new one.
    if (m_predictionTimer) {
        m_predictionTimer->deleteLater();
        m_predictionTimer = nullptr;
    }
}

// --- events -------------------------------------------------------------------------------

bool ZynMicrophoneObjectSettings::eventFilter(QObject* watched, QEvent* event)
{
    if (FilterTabKey(watched, event, ui->zValue, ui->widget_2, m_tabFlag))
        return true;
    // The press is not consumed: after the refresh it goes on to the box, which opens with the
    // current layers.
    if (watched == ui->layersComboBox && event->type() == QEvent::MouseButtonPress)
        updateLayersList();
    return QWidget::eventFilter(watched, event);
}
