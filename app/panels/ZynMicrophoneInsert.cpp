/*
 * Drives the window that places one new microphone: the fields show a position in the display
 * unit, ReadMetres turns it into metres, and Stored rounds it to single precision before a record
 * or object gets it. ShowPreview puts a preview object with a private record into the project's
 * slot, and later field changes only move that record. Inserting enters a second, separate record,
 * has the project build the object and withdraws the record if none results. StoreRevertValues
 * must have run before a revert or a refused name, which fall back on what it kept.
 */
#include "panels/ZynMicrophoneInsert.h"

#include "panels/ZynMicrophoneFields.h"
#include "ui_ZynMicrophoneInsert.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/scene/vtk/ZynRenderBatch.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <vtkProperty.h>
#include <vtkRenderer.h>

using namespace ZynMicrophoneFields;

namespace {

const QString kPreviewName = QStringLiteral("MIC_PREVIEW");
const QString kMicrophoneModel = QStringLiteral("Microphone");
// System kind of a microphone in the project's insertion and name maps.
constexpr int kMicrophoneSystemKind = 6;
// Layer index written into every record this window makes.
constexpr int kRecordLayerIndex = 2;

void warn(const QString& text)
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, QString(), -1);
}

// Has the project build a microphone object of that name at the position.
bool addMicrophoneObject(
    ZynProject* project, const double position[3], const QString& layer, const QString& name, bool preview)
{
    const double rotation[3] = { 0.0, 0.0, 0.0 };
    bool addToLayer = true;
    // Preview and real insertion share this call and differ only in name and `preview`. Both
    // callers still fetch the object afterwards and treat a missing one as a failure, even when
    // this returns true.
    return project->AddLoudSpeaker(position, rotation, { kMicrophoneModel }, { 0.0 }, layer.toStdString(),
        false, name, false, { false }, 0.0, 0.0, 0.0, {}, false, 0, kMicrophoneSystemKind, preview,
        addToLayer, false, false);
}

} // namespace

ZynMicrophoneInsert::ZynMicrophoneInsert(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ZynMicrophoneInsert)
{
    ui->setupUi(this);
    // This replaces the whole set of flags. With CustomizeWindowHint the default title bar buttons
    // are off, so only the hints listed here apply.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    // Qt applies a changed modality only when the window is next shown, so it is set here, before
    // the first show.
    setWindowModality(Qt::ApplicationModal);

    // A view does not take ownership of its item delegate, so the combo box is made its parent and
    // frees it.
    auto* delegate = new ZynComboBoxDelegate();
    delegate->setParent(ui->layersComboBox);
    ui->layersComboBox->setItemDelegate(delegate);

    // Typing in a field moves the preview at once. Code that fills the fields blocks their
    // signals, or the preview would be moved once per field.
    for (ZynDoubleSpinBox* field : { ui->xValue, ui->yValue, ui->zValue }) {
        field->setUnitType(ZYN_UNIT_DISTANCE);
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
        connect(field, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ZynMicrophoneInsert::UpdatePreview);
    }

    ui->insertButton->setFocus();
    // The form's default button clicks itself on Return and on keypad Enter:
    // the window's key rule decides for it.
    ui->insertButton->installEventFilter(this);
    ui->centralwidget->setFocusPolicy(Qt::ClickFocus);

    setTabOrder(ui->microphoneLbl, ui->xValue);
    setTabOrder(ui->xValue, ui->yValue);
    setTabOrder(ui->yValue, ui->zValue);
    ui->zValue->installEventFilter(this);
}

ZynMicrophoneInsert::~ZynMicrophoneInsert()
{
    // The borrowed view sits in this window's layout and is therefore its child. It has to leave
    // before the base destructor deletes the child widgets.
    ZynInsertPreviewSupport::ReleaseView(m_previewView, this);
    delete ui;
}

// --- opening --------------------------------------------------------------------

void ZynMicrophoneInsert::UpdateLayersList()
{
    ZynProject* project = ActiveProject();
    // Clearing and filling the box changes its current index, which would run the layer slot on
    // half-filled contents.
    const QSignalBlocker blocker(ui->layersComboBox);
    ui->layersComboBox->clear();
    if (!project)
        return;
    ui->layersComboBox->addItems(project->GetInsertableLayerNames());
    // If the current layer is not among the listed names, findText gives -1 and the first entry
    // stays selected.
    const int current = ui->layersComboBox->findText(project->GetCurrentLayerName());
    if (current >= 0)
        ui->layersComboBox->setCurrentIndex(current);
}

void ZynMicrophoneInsert::DefaultMicName()
{
    if (ZynProject* project = ActiveProject())
        ui->microphoneLbl->setText(project->GetNextMicrophoneName());
}

void ZynMicrophoneInsert::SetReferencePosition(double x, double y, double z)
{
    const double metres[3] = { x, y, z };
    ShowMetres(ui->xValue, ui->yValue, ui->zValue, metres);
}

void ZynMicrophoneInsert::ResetReferencePosition()
{
    const double origin[3] = { 0.0, 0.0, 0.0 };
    ShowMetres(ui->xValue, ui->yValue, ui->zValue, origin);
}

bool ZynMicrophoneInsert::IsInsideAxisLimits()
{
    double point[3];
    ReadMetres(ui->xValue, ui->yValue, ui->zValue, point);
    // A point outside the limits leaves the fields as they are. Otherwise each value is written
    // back to itself so that setValue rounds it to the field's decimals, without moving the
    // preview.
    if (!ZynModelViewAxisLimits::GetInstance()->IsPointInsideLimits(point[0], point[1], point[2]))
        return false;
    for (ZynDoubleSpinBox* field : { ui->xValue, ui->yValue, ui->zValue }) {
        const QSignalBlocker blocker(field);
        field->setValue(field->value());
    }
    return true;
}

void ZynMicrophoneInsert::UpdateUnitLabel()
{
    ui->label->setText(PositionHeader());
}

void ZynMicrophoneInsert::StoreRevertValues()
{
    // The numbers are kept as displayed, not in metres, so they fit only the unit that is current
    // now.
    m_revertX = ui->xValue->value();
    m_revertY = ui->yValue->value();
    m_revertZ = ui->zValue->value();
    m_revertName = ui->microphoneLbl->text().trimmed();
    m_revertLayer = ui->layersComboBox->currentText();
}

// --- preview ----------------------------------------------------------------------

ZynSystemObject* ZynMicrophoneInsert::PreviewObject() const
{
    ZynProject* project = ActiveProject();
    // Gives null for an empty slot and also for an object of another type.
    return project ? dynamic_cast<ZynSystemObject*>(project->GetPreviewObject(ZynProject::MicrophonePreview))
                   : nullptr;
}

void ZynMicrophoneInsert::ShowPreview()
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    // A preview still in the slot would be lost when the project fills it anew.
    RemovePreviewObject();

    double position[3];
    ReadMetres(ui->xValue, ui->yValue, ui->zValue, position);
    // The preview gets the precision that an inserted microphone will have: 0.1 becomes about
    // 0.1000000015.
    for (double& value : position)
        value = Stored(value);
    const QString layerName = ui->layersComboBox->currentText();
    if (!addMicrophoneObject(project, position, layerName, kPreviewName, true))
        return;
    ZynSystemObject* preview = PreviewObject();
    if (!preview)
        return;

    // The view is fetched once and reused. The QPointer turns null if the view is destroyed
    // elsewhere, and the next preview then asks for it again.
    if (!m_previewView) {
        if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
            m_previewView = canvas->GetPreview(QStringLiteral("PreviewForObjectInsert"));
    }
    if (m_previewView) {
        AdoptView(m_previewView, ui->microphonePreviewLayout);
        m_previewView->GetRenderer()->RemoveAllViewProps();
    }

    // The preview's own record: never one of the project's, whatever its name.
    const ZynLayer* layer = project->GetLayerManager()->GetLayerByName(layerName.toStdString());
    auto* record = new ZynMicrophone(kPreviewName);
    record->x = position[0];
    record->y = position[1];
    record->z = position[2];
    record->kind = kRecordLayerIndex;
    record->layerId = layer ? layer->GetGUID() : QString();
    // From here the object owns the record. m_previewRecord is only a second pointer to it,
    // through which UpdatePreview moves the object, and it must not outlive the object.
    preview->SetMicrophone(record);
    m_previewRecord = record;

    if (m_previewView)
        preview->Update({ nullptr, nullptr, nullptr, nullptr, m_previewView->interactor() }, false);
    preview->SetName(kPreviewName);
    if (m_previewView) {
        AddPreviewActors(m_previewView, preview);
        m_previewView->Render();
    }
    on_refresh_clicked();
}

void ZynMicrophoneInsert::RemovePreviewObject()
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    // The slot is read without the cast of PreviewObject, so an object of any type in it is
    // removed.
    ZynObject* preview = project->GetPreviewObject(ZynProject::MicrophonePreview);
    if (!preview)
        return;
    RemovePreviewActors(m_previewView, preview);
    // The object frees the private record it was given.
    project->SetPreviewObject(ZynProject::MicrophonePreview, nullptr);
    // Slot and pointer are emptied before the delete, so that neither refers to freed memory while
    // the destructor runs.
    m_previewRecord = nullptr;
    delete preview;
    if (m_previewView)
        m_previewView->Render();
}

void ZynMicrophoneInsert::UpdatePreview()
{
    ZynSystemObject* preview = PreviewObject();
    // Field changes before ShowPreview or after RemovePreviewObject end here.
    if (!preview || !m_previewRecord || !m_previewView)
        return;
    double position[3];
    ReadMetres(ui->xValue, ui->yValue, ui->zValue, position);
    // The object holds this same record, so writing the coordinates and then calling
    // UpdateMicrophonePosition moves it without a rebuild.
    m_previewRecord->x = Stored(position[0]);
    m_previewRecord->y = Stored(position[1]);
    m_previewRecord->z = Stored(position[2]);
    preview->UpdateMicrophonePosition();
    on_refresh_clicked();
    m_previewView->Render();
}

void ZynMicrophoneInsert::on_layersComboBox_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    ZynProject* project = ActiveProject();
    ZynSystemObject* preview = PreviewObject();
    if (!project || !preview)
        return;
    ZynLayer* layer
        = project->GetLayerManager()->GetLayerByName(ui->layersComboBox->currentText().toStdString());
    if (!layer)
        return;
    // Only the preview object changes here. Insertion reads the combo box itself, so nothing has
    // to be carried over from the preview.
    preview->SetLayer(layer);
    const ZynColour colour = layer->GetColour();
    // Actors already in the view are recoloured in place.
    for (const auto& actor : preview->GetActorList(kPreviewActorList))
        actor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
    if (m_previewView)
        m_previewView->Render();
}

void ZynMicrophoneInsert::on_refresh_clicked()
{
    ZynSystemObject* preview = PreviewObject();
    if (preview && m_previewView && ActiveProject())
        FitCamera(m_previewView, preview, true);
}

void ZynMicrophoneInsert::on_layersComboBox_highlighted(const QString& text)
{
    Q_UNUSED(text)
}

// --- insert -----------------------------------------------------------------------

void ZynMicrophoneInsert::WithdrawRecord(ZynMicrophone* record)
{
    // The name is read from the record, so the project has to drop it before the record is
    // deleted.
    if (ZynProject* project = ActiveProject())
        project->RemoveSystemName(record->GetName(), kMicrophoneSystemKind, false);
    delete record;
}

void ZynMicrophoneInsert::on_insertButton_clicked()
{
    const ZynRenderBatch batch;
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL, QStringLiteral("Inserted Microphone"));
    ZynProject* project = ActiveProject();
    if (!project)
        return;

    double position[3];
    ReadMetres(ui->xValue, ui->yValue, ui->zValue, position);
    // The three checks run before anything is entered in the project, so a refusal here needs no
    // clean-up and leaves the window open for a correction.
    if (!ZynModelViewAxisLimits::GetInstance()->IsPointInsideLimits(position[0], position[1], position[2])) {
        warn(QStringLiteral("Insert position is outside Model View Axis Limits"));
        ui->xValue->setFocus();
        return;
    }
    const QString name = ui->microphoneLbl->text().trimmed();
    // One message covers both cases. An empty layer list also resets the name, even if the name
    // was valid.
    if (name.isEmpty() || ui->layersComboBox->count() == 0) {
        warn(QStringLiteral("Microphone name cannot be empty.! or At least one layer should be unlocked!"));
        ui->microphoneLbl->setText(m_revertName);
        return;
    }
    if (!project->IsNameUnique(name, ZYN_INVENTORY_MICROPHONE, true)) {
        ui->microphoneLbl->setText(m_revertName);
        return;
    }

    const QString layerName = ui->layersComboBox->currentText();
    const ZynLayer* layer = project->GetLayerManager()->GetLayerByName(layerName.toStdString());
    for (double& value : position)
        value = Stored(value);
    auto* record = new ZynMicrophone(name);
    record->x = position[0];
    record->y = position[1];
    record->z = position[2];
    record->kind = kRecordLayerIndex;
    record->layerId = layer ? layer->GetGUID() : QString();
    // The record goes in before the object is built, because the new object is read back through
    // the record's GetSystemObject.
    project->InsertMicrophone(record);

    ZynSystemObject* object = nullptr;
    if (addMicrophoneObject(project, position, layerName, name, false))
        object = record->GetSystemObject();
    if (!object) {
        // Refused (layer, limits, hidden-layer question): the window stays open.
        WithdrawRecord(record);
        ui->xValue->setFocus();
        return;
    }

    const QString id = object->GetGUID();
    // The layer may be null when its name was not found; it then counts as not visible, and the
    // record has an empty layer id.
    emit microPhoneInserted(name, id, layer && layer->IsVisible());
    emit micIndex();
    project->AddPickedObject(id, true);
    project->HighlightPickedObjects(true);
    object->UpdateMicrophonePosition();
    if (ZynMeasurementViewerData* viewer = project->GetMeasurementViewerData())
        viewer->AddLiveTraceForMicrophone(name, project);
    // Unlike close(), hide() does not run closeEvent, so the preview has to be removed explicitly.
    hide();
    RemovePreviewObject();
    emit micInsertedFromInsertMicMenu(false);
}

void ZynMicrophoneInsert::on_revertButton_clicked()
{
    {
        // The blockers end with this inner scope. Without them each setValue would move the
        // preview to a mix of old and new coordinates; UpdatePreview then moves it once. The layer
        // box is not blocked, so a changed layer still recolours the preview.
        const QSignalBlocker x(ui->xValue);
        const QSignalBlocker y(ui->yValue);
        const QSignalBlocker z(ui->zValue);
        ui->xValue->setValue(m_revertX);
        ui->yValue->setValue(m_revertY);
        ui->zValue->setValue(m_revertZ);
        ui->microphoneLbl->setText(m_revertName);
        ui->layersComboBox->setCurrentText(m_revertLayer);
    }
    UpdatePreview();
}

void ZynMicrophoneInsert::on_cancelButton_clicked()
{
    // Goes through closeEvent, which removes the preview.
    close();
}

// --- window events ------------------------------------------------------------------

void ZynMicrophoneInsert::closeEvent(QCloseEvent* event)
{
    RemovePreviewObject();
    ZynHideOnClose(this, event);
}

void ZynMicrophoneInsert::keyPressEvent(QKeyEvent* event)
{
    if (!ActiveProject())
        return;
    // Keys other than the accept keys end here and are not passed to the base class.
    if (ZynIsAcceptKey(event))
        on_insertButton_clicked();
}

bool ZynMicrophoneInsert::eventFilter(QObject* watched, QEvent* event)
{
    // The Tab rule comes first. An accept key on the insert button is passed to keyPressEvent and
    // then consumed, or the button would click itself as well and insert a second time.
    if (FilterTabKey(watched, event, ui->zValue, ui->widget_6, m_tabFlag))
        return true;
    if (QKeyEvent* key = ZynDefaultButtonKey(watched, event, ui->insertButton)) {
        keyPressEvent(key);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void ZynMicrophoneInsert::mousePressEvent(QMouseEvent* event)
{
    // Press, move and release all go to the same dragger, which needs the whole sequence to move
    // the window.
    m_dragger.MousePress(event);
}

void ZynMicrophoneInsert::mouseMoveEvent(QMouseEvent* event)
{
    m_dragger.MouseMove(this, event);
}

void ZynMicrophoneInsert::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragger.MouseRelease(event);
}
