/*
 * Binds a settings panel to one loudspeaker array of the active project. A refresh looks the array
 * up by name, keeps it in m_current and fills the widgets from its anchor and first element. The
 * edit slots write back to the anchor, the element and the scene object, bring the preview copy in
 * line and tell the rest of the program through signals. m_updating and the signal blockers keep a
 * refresh from passing for a user edit. m_current is a plain pointer that the panel does not own,
 * so ClearCurrentObject has to run before the array is destroyed.
 */
#include "dialogs/loudspeakers/settings/ZynVESKLSObjectSettings.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/common/ZynColumnReferencePoints.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "dialogs/loudspeakers/settings/ZynSettingsPanelEdits.h"
#include "main/ZynNotesWidget.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynMicrophoneFields.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"

#include "ui_ZynVESKLSObjectSettings.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QSignalBlocker>

// Static, so all panels of this class share one set of values; setModels copies its three currents
// into the anchor.
ZynColumnElectricalValues ZynVESKLSObjectSettings::s_electrical;

// The form's images live in the engine library.
static void initImages()
{
    // The macro declares a function and cannot be used inside a namespace, so this helper has to
    // stay outside the anonymous one below.
    Q_INIT_RESOURCE(TarvekImages);
}

namespace {

namespace Edits = ZynSettingsPanelEdits;

// These texts are data as well as labels: kDirect is compared with the element's processor name
// and kSelectChannel is written into the element. A changed wording would no longer match the
// names that elements already hold.
const QString kSelectProcessor = QStringLiteral("Select Processor");
const QString kDirect = QStringLiteral("Direct");
const QString kSelectChannel = QStringLiteral("Select Channel");
const QString kNotApplicable = QStringLiteral("N/A");
const QString kTypeWord = QStringLiteral("VESK");
// The inventory's type text of column systems refuses this name as well.
const QString kTypeText = QStringLiteral("VESK Loudspeaker");

using ZynMicrophoneFields::ActiveProject;
using ZynMicrophoneFields::FromMetres;
using ZynMicrophoneFields::ToMetres;

void Warn(const QString& text, const QString& title)
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, title, -1);
}

// Goes from the layer id stored with the array to the manager's name for it. Project and array may
// be null; the result is then a null string, as it is without kind data or a layer manager.
QString LayerNameOf(ZynProject* project, const ZynSystemLoudSpeakerArray* array)
{
    const ZynArrayKindData* data = array ? array->GetKindData() : nullptr;
    if (!project || !data || !project->GetLayerManager())
        return QString();
    return project->GetLayerManager()->GetLayerNameByGuid(data->GetLayerId());
}

} // namespace

ZynVESKLSObjectSettings::ZynVESKLSObjectSettings(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ZynVESKLSObjectSettings)
{
    // Runs before setupUi, because the form looks up its images while it is being built.
    initImages();
    ui->setupUi(this);

    auto* layerDelegate = new ZynComboBoxDelegate();
    // setItemDelegate does not take ownership, so the combo is made the parent and deletes the
    // delegate with itself.
    layerDelegate->setParent(ui->indiLS_layersComboBox);
    ui->indiLS_layersComboBox->setItemDelegate(layerDelegate);
    // The filter lets eventFilter rebuild the layer list on a mouse press, before the popup opens.
    ui->indiLS_layersComboBox->installEventFilter(this);

    for (QAbstractSpinBox* box :
        { static_cast<QAbstractSpinBox*>(ui->xRefPos), static_cast<QAbstractSpinBox*>(ui->yRefPos),
            static_cast<QAbstractSpinBox*>(ui->zRefPos), static_cast<QAbstractSpinBox*>(ui->tiltAngle),
            static_cast<QAbstractSpinBox*>(ui->toeAngle), static_cast<QAbstractSpinBox*>(ui->rollAngle) })
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);

    QTableWidget* table = ui->systemElements_tableWidget;
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    ui->insertObjectName->setText(QStringLiteral("VESK Loudspeaker 1"));
    table->verticalHeader()->setDefaultSectionSize(35);
    // The row has to exist before BuildElementRow, since a cell widget can only be placed at a
    // valid row and column.
    table->insertRow(0);
    BuildElementRow();

    m_updating = false;
    auto* referenceDelegate = new ZynComboBoxDelegate();
    referenceDelegate->setParent(ui->referencePointComboBox);
    ui->referencePointComboBox->setItemDelegate(referenceDelegate);
    {
        // Filling the empty combo makes the first entry current: no anchor yet.
        const QSignalBlocker blocker(ui->referencePointComboBox);
        AddColumnReferencePoints(ui->referencePointComboBox);
    }
    // As wide as its longest point needs in this machine's font.
    ui->referencePointComboBox->setMinimumWidth(ZynChooserWidthForEntries(*ui->referencePointComboBox));

    // `activated` is raised by a user's choice and not by setCurrentText, so showing a layer never
    // moves the object. It is also raised when the same entry is picked again, which the slot has
    // to sort out itself.
    connect(ui->indiLS_layersComboBox, QOverload<int>::of(&QComboBox::activated), this,
        &ZynVESKLSObjectSettings::MoveLoudSpeakerTodifferentLayer);
    connect(ui->notes, &ZynNotesWidget::textEdited, this, &ZynVESKLSObjectSettings::onNotesEdited);

    // eventFilter recognises the central widget by this property, so the text here and the one
    // compared there must stay the same.
    ui->centralwidget->setProperty("name", QStringLiteral("CentralWidget"));
    ui->centralwidget->setMouseTracking(true);
    ui->centralwidget->installEventFilter(this);

    m_tabWrap = false;
    // The chain runs through name, x, y, z, roll, tilt and toe. It ends at the toe field, where
    // eventFilter takes the Tab key over.
    setTabOrder(ui->insertObjectName, ui->xRefPos);
    setTabOrder(ui->xRefPos, ui->yRefPos);
    setTabOrder(ui->yRefPos, ui->zRefPos);
    setTabOrder(ui->zRefPos, ui->rollAngle);
    setTabOrder(ui->rollAngle, ui->tiltAngle);
    setTabOrder(ui->tiltAngle, ui->toeAngle);
    ui->toeAngle->installEventFilter(this);
}

// The view is detached only while it still sits inside this panel, since another settings panel
// may have docked it in the meantime.
ZynVESKLSObjectSettings::~ZynVESKLSObjectSettings()
{
    // The shared preview view belongs to the canvas manager: it must not die
    // with this panel's widgets.
    if (m_previewView && isAncestorOf(m_previewView))
        m_previewView->setParent(nullptr);
    if (m_previewView && m_previewCopy)
        ClearPreview();
    // The element row (combos, frames, layouts) is the table's.
    delete ui;
}

// Fills row 0 with the model, processor and channel choosers, each wrapped in a frame. It runs
// once, from the constructor; later refreshes replace the entries but keep these widgets, so the
// connections made to them stay valid.
void ZynVESKLSObjectSettings::BuildElementRow()
{
    QTableWidget* table = ui->systemElements_tableWidget;
    ZynCustomComboBox* model = NewCellComboBox();
    model->setToolTip(model->currentText());

    ZynCustomComboBox* processor = NewCellComboBox();
    processor->setProperty("processorName", 1);
    // Connected before the combo is filled, which is why the filling below needs a blocker. The
    // model and channel combos are connected later, at the end of the first refresh.
    connect(
        processor, &QComboBox::currentTextChanged, this, &ZynVESKLSObjectSettings::populateOutputChannels);
    {
        const QSignalBlocker blocker(processor);
        processor->addItem(kSelectProcessor);
        if (ZynProject* project = ActiveProject())
            processor->addItems(project->GetSignalProcessorNames(false));
    }

    ZynCustomComboBox* channel = NewCellComboBox();
    channel->setProperty("outputChannel", 0);
    channel->addItem(kNotApplicable);

    m_modelCombo = model;
    m_processorCombo = processor;
    m_channelCombo = channel;
    table->setCellWidget(0, 0, WrapCellComboBox(model, "systemElementsModelsFrame"));
    table->setCellWidget(0, 1, WrapCellComboBox(processor, "systemElementsProcessorNameFrame"));
    table->setCellWidget(0, 2, WrapCellComboBox(channel, "systemElementsOutputChannelFrame"));
    // The columns share the table evenly: each as wide as the widest chooser
    // needs for its entries ("Select Processor") in its frame, and the grid
    // line a cell gives up to its neighbour; the notes beside take the rest.
    int widest = 0;
    for (int column = 0; column < table->columnCount(); ++column) {
        QWidget* cell = table->cellWidget(0, column);
        int width = cell->sizeHint().width();
        if (const QComboBox* chooser = GetCellComboBox(table, 0, column)) {
            const QMargins margins = cell->layout() ? cell->layout()->contentsMargins() : QMargins();
            width = qMax(width, ZynChooserWidthForEntries(*chooser) + margins.left() + margins.right());
        }
        widest = qMax(widest, width);
    }
    const int grid = table->showGrid() ? 1 : 0;
    // With 3 columns, a widest cell of 120, a frame width of 1 and the grid shown, this gives 2 *
    // 1 + 3 * (120 + 1) = 365.
    table->setMinimumWidth(2 * table->frameWidth() + table->columnCount() * (widest + grid));
}

ZynCustomComboBox* ZynVESKLSObjectSettings::GetModelCombo() const
{
    return m_modelCombo;
}

// Looks the chooser up in its table cell instead of returning the stored member; callers test the
// result for null.
QComboBox* ZynVESKLSObjectSettings::GetProcessorCombo() const
{
    return GetCellComboBox(ui->systemElements_tableWidget, 0, 1);
}

QComboBox* ZynVESKLSObjectSettings::GetChannelCombo() const
{
    return GetCellComboBox(ui->systemElements_tableWidget, 0, 2);
}

// Null when no array is shown or the array has no scene object; the edit slots rely on this one
// test for both cases.
ZynSystemObject* ZynVESKLSObjectSettings::SystemObject() const
{
    return m_current ? m_current->GetSystemObject() : nullptr;
}

// An array of another kind gives null here, and the signals that carry the result then pass that
// null on.
ZynVeskLoudSpeakerArray* ZynVESKLSObjectSettings::CurrentColumn() const
{
    return dynamic_cast<ZynVeskLoudSpeakerArray*>(m_current);
}

// The order matters: updateObjectSettings preselects index 1 (Direct), and UpdateProcessorOptions
// falls back to index 0 (Select Processor).
QStringList ZynVESKLSObjectSettings::ProcessorList() const
{
    QStringList list { kSelectProcessor, kDirect };
    if (ZynProject* project = ActiveProject())
        list << project->GetSignalProcessorNames(false);
    return list;
}

void ZynVESKLSObjectSettings::ShowLayer(const QString& name)
{
    const QSignalBlocker blocker(ui->indiLS_layersComboBox);
    ui->indiLS_layersComboBox->setCurrentText(name);
}

// Refresh ---------------------------------------------------------------------------------

void ZynVESKLSObjectSettings::updateObjectSettings(const QString& name)
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    // Stays set until the widgets are filled. Slots that still run meanwhile skip UpdateLSModel
    // and do not report a changed setting.
    m_updating = true;

    if (!m_previewView) {
        if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
            m_previewView = canvas->GetPreview(QStringLiteral("PreviewForObjectSettings"));
    }
    // The view is shared by the settings panels: each refresh docks it here.
    if (m_previewView) {
        // Adding the view to this layout also takes it out of the panel that held it before. The
        // props are removed next so that nothing drawn for that panel stays visible.
        ui->verticalLayout_10->addWidget(m_previewView);
        m_previewView->GetRenderer()->RemoveAllViewProps();
        m_previewView->show();
    }

    {
        const QSignalBlocker blocker(ui->indiLS_layersComboBox);
        ui->indiLS_layersComboBox->clear();
        ui->indiLS_layersComboBox->addItems(project->GetInsertableLayerNames());
    }

    // A name not in the map, or an array without elements, leaves m_current and the fields as they
    // were; the steps after this block still run.
    ZynSystemLoudSpeakerArray* array = project->GetArrayMap(ZYN_INVENTORY_COLUMN_ARRAY).value(name, nullptr);
    if (array && !array->GetElements().empty()) {
        m_current = array;
        const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
        const ZynLoudSpeakerElement& element = array->GetElements().front();
        // Kept as the lookup key for MoveLoudSpeakerTodifferentLayer, so each rename has to update
        // it as well.
        m_systemName = anchor->GetName();
        m_elementProcessor = element.GetProcessorName();
        m_elementChannel = element.GetOutputChannelName();
        m_shownLayerName = LayerNameOf(project, array);
        m_layerText = m_shownLayerName;

        ZynDoubleSpinBox* boxes[]
            = { ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->tiltAngle, ui->toeAngle, ui->rollAngle };
        // Without this, the first setValue would run PositionEdited while the other fields still
        // show the previous object, and that mix would be checked as one point.
        for (ZynDoubleSpinBox* box : boxes)
            box->blockSignals(true);
        ui->insertObjectName->setText(anchor->GetName());
        const double g = FromMetres();
        // Anchor positions are in metres and the fields in the user's unit: with a factor of 1000,
        // an X of 2.5 is shown as 2500.
        ui->xRefPos->setValue(anchor->GetX() * g);
        ui->yRefPos->setValue(anchor->GetY() * g);
        ui->zRefPos->setValue(anchor->GetZ() * g);
        // A splay angle of exactly 180 is shown as a tilt of 180, whatever the anchor holds. With
        // a splay of 0 and an anchor tilt of -5 the field shows -5.
        ui->tiltAngle->setValue(element.GetSplayAngle() == 180.0 ? 180.0 : anchor->GetTilt());
        ui->toeAngle->setValue(anchor->GetToe());
        ui->rollAngle->setValue(anchor->GetRoll());
        for (ZynDoubleSpinBox* box : boxes)
            box->blockSignals(false);

        // Not blocked: a changed state runs on_centreLine_toggled, which already finds the new
        // array in m_current. Its closing UpdateLSModel call returns at once because m_updating is
        // set.
        ui->centreLine->setChecked(anchor->IsCenterLine());
        ShowLayer(m_shownLayerName);
        // Also live: if the index changes, the slot applies to the object the anchor point that
        // its anchor already holds. Callers can silence it with BlockReferencePointSignals.
        ui->referencePointComboBox->setCurrentIndex(anchor->GetAnchorPoint());

        if (m_modelCombo) {
            // Needs no blocker, because the panel listens only to `activated` on this combo and
            // changes made by the program do not raise it.
            m_modelCombo->clear();
            m_modelCombo->addItems(ZynProductNames::GetVeskProducts());
            m_modelCombo->setCurrentText(element.GetModel());
            m_modelCombo->setToolTip(m_modelCombo->currentText());
        }
        if (QComboBox* processor = GetProcessorCombo()) {
            const QSignalBlocker blocker(processor);
            processor->clear();
            processor->addItems(ProcessorList());
            // Direct is the fallback: in a combo that is not editable, setCurrentText changes
            // nothing when the element's processor is missing from the list.
            processor->setCurrentIndex(1);
            processor->setCurrentText(m_elementProcessor);
            processor->setProperty("currentProcessor", m_elementProcessor);
        }
        if (QComboBox* channel = GetChannelCombo()) {
            const QSignalBlocker blocker(channel);
            channel->clear();
            if (m_elementProcessor == kDirect) {
                channel->addItem(kNotApplicable);
                channel->setCurrentIndex(0);
            } else {
                channel->addItem(kSelectChannel);
                if (ZynDeviceConfigurationSettings* settings
                    = project->GetSignalProcessor(m_elementProcessor))
                    channel->addItems(settings->GetOutputChannelNames());
            }
            // An element set to Direct can hold "Select Channel", as populateOutputChannels stores
            // it. The list then has "N/A" as its only entry, the text is not found and "N/A"
            // stays.
            channel->setCurrentText(m_elementChannel);
        }
        if (ZynSystemObject* object = array->GetSystemObject())
            ui->notes->setText(object->GetNotes());
    }

    m_updating = false;
    m_tabWrap = false;
    // Connected once, after the first fill. A connect on each refresh would add up, and one choice
    // would then run the slots several times.
    if (!m_rowConnected && m_channelCombo && m_modelCombo) {
        m_rowConnected = true;
        connect(m_channelCombo, &QComboBox::currentTextChanged, this,
            &ZynVESKLSObjectSettings::updateOutputChannel);
        connect(m_modelCombo, QOverload<int>::of(&QComboBox::activated), this,
            &ZynVESKLSObjectSettings::setModels);
    }
    UpdateElectricalStatus();
    UpdatePreview();
    setModelForPreview();
}

// blockSignals keeps no count: a single call with false ends the block, however many calls with
// true came before.
void ZynVESKLSObjectSettings::BlockReferencePointSignals(bool block)
{
    ui->referencePointComboBox->blockSignals(block);
}

// Drops the pointer only. The fields and m_systemName stay, so onExpressSettingsChanged can still
// pick up an array of the shown name.
void ZynVESKLSObjectSettings::ClearCurrentObject()
{
    m_current = nullptr;
}

// Position and rotation -------------------------------------------------------------------

void ZynVESKLSObjectSettings::on_xRefPos_valueChanged(double value)
{
    // setupUi connects the on_... slots by name, so renaming a slot or its widget cuts the link
    // without a compile error. Axes are 0 for x, 1 for y and 2 for z.
    PositionEdited(0, value);
}

void ZynVESKLSObjectSettings::on_yRefPos_valueChanged(double value)
{
    PositionEdited(1, value);
}

void ZynVESKLSObjectSettings::on_zRefPos_valueChanged(double value)
{
    PositionEdited(2, value);
}

void ZynVESKLSObjectSettings::on_rollAngle_valueChanged(double value)
{
    RotationEdited(0, value);
}

void ZynVESKLSObjectSettings::on_tiltAngle_valueChanged(double value)
{
    RotationEdited(1, value);
}

void ZynVESKLSObjectSettings::on_toeAngle_valueChanged(double value)
{
    RotationEdited(2, value);
}

// Tries the move on the object's properties first and hands it to the anchor only once the limits
// check has passed. Until then the anchor holds the last accepted position, which is the source
// for undoing a refused edit.
void ZynVESKLSObjectSettings::PositionEdited(int axis, double value)
{
    if (!m_current)
        return;
    ZynSystemLoudSpeakerAnchor& anchor = *m_current->GetAnchor();
    ZynDoubleSpinBox* fields[3] = { ui->xRefPos, ui->yRefPos, ui->zRefPos };
    ZynDoubleSpinBox* field = fields[axis];
    const double f = ToMetres();
    // The last accepted value in the user's unit. It reads the anchor at each call, so it gives
    // the old value as long as the anchor has not been written.
    const auto shown = [&] { return Edits::AnchorField(anchor, axis) * FromMetres(); };

    double point[3];
    for (int k = 0; k < 3; ++k)
        point[k] = fields[k]->value() * f;
    // The edited axis takes the slot's argument, the other two come from their fields. With a
    // factor of 0.001, an entry of 2500 becomes 2.5 m.
    point[axis] = value * f;
    if (!Edits::AcceptPoint(point, field, shown(), Edits::InsertErrorTitle()))
        return;
    ZynSystemObject* object = SystemObject();
    if (!object || !object->GetProperties())
        return;
    const QString id = object->GetGUID();
    emit individualPropertiesChanged(id, true);
    // IsPositionWithinLimits takes no position, so the trial value has to be in the properties
    // before the check is made.
    Edits::SetPropertiesField(*object->GetProperties(), axis, point[axis]);
    if (!object->IsPositionWithinLimits()) {
        // Field and properties are both put back from the anchor before the message is shown, so
        // neither holds the refused value while it is open.
        Edits::ShowBlocked(field, shown());
        Edits::SetPropertiesField(*object->GetProperties(), axis, Edits::AnchorField(anchor, axis));
        Edits::WarnOutsideLimits(Edits::InsertErrorTitle());
        return;
    }
    Edits::SetAnchorField(anchor, axis, point[axis]);
    FinishTransformEdit(object, id);
}

// Follows the same try, check and commit steps as PositionEdited, but angles carry no unit factor
// and there is no separate check of the point.
void ZynVESKLSObjectSettings::RotationEdited(int axis, double value)
{
    ZynSystemObject* object = SystemObject();
    if (!object || !object->GetProperties())
        return;
    ZynSystemLoudSpeakerAnchor& anchor = *m_current->GetAnchor();
    ZynDoubleSpinBox* fields[3] = { ui->rollAngle, ui->tiltAngle, ui->toeAngle };
    // Rotation axes: 0 roll, 1 tilt, 2 toe.
    const int field = 3 + axis;
    const QString id = object->GetGUID();
    emit individualPropertiesChanged(id, true);
    // Fields 0 to 2 are the position and 3 to 5 the rotation, so tilt (axis 1) is field 4. The
    // same number addresses the properties and the anchor.
    Edits::SetPropertiesField(*object->GetProperties(), field, value);
    if (!object->IsPositionWithinLimits()) {
        Edits::ShowBlocked(fields[axis], Edits::AnchorField(anchor, field));
        Edits::SetPropertiesField(*object->GetProperties(), field, Edits::AnchorField(anchor, field));
        Edits::WarnOutsideLimits(Edits::InsertErrorTitle());
        return;
    }
    Edits::SetAnchorField(anchor, field, value);
    FinishTransformEdit(object, id);
}

// An accepted move or turn, once the anchor holds it: the object follows and
// the undo bracket that the edit opened closes.
void ZynVESKLSObjectSettings::FinishTransformEdit(ZynSystemObject* object, const QString& id)
{
    // Sent before the object moves; receivers find the new values in the anchor, not yet in the
    // geometry.
    emit loudspeakerUpdatedFromObjSettings(CurrentColumn());
    // UpdateLSModel makes the same move but returns early during a refresh; done here, the object
    // follows in that case too.
    if (!object->GetArrayElements())
        object->MoveToPropertiesPosition(true, false);
    UpdateLSModel(false, true);
    // The orientation places the object, not its acoustic centres.
    object->UpdateElementPositions();
    // Counterpart of the `true` sent with the same id before the edit; it comes after the object
    // and its elements have their final place.
    emit individualPropertiesChanged(id, false);
    if (!m_updating)
        emit IndividualSpeakerSettingsChanged(true);
    ResetPreviewCamera();
}

// Brings the scene object up to date first and the preview copy second, because the copy takes
// over the object's transform. `splay` and `orientation` choose which parts are redone. It does
// nothing during a refresh.
void ZynVESKLSObjectSettings::UpdateLSModel(bool splay, bool orientation)
{
    ZynSystemObject* object = SystemObject();
    if (m_updating || !object)
        return;
    if (!object->GetArrayElements())
        object->MoveToPropertiesPosition(true, false);
    if (splay)
        object->ApplyElementSplayAngles();
    if (orientation)
        object->ApplyAnchorOrientation();
    // Sent before the test for a preview copy, so listeners hear of the change even when this
    // panel has none.
    emit UpdateBeamPreview();
    if (!m_previewCopy)
        return;
    if (splay)
        m_previewCopy->BuildIndividualLoudSpeaker();
    if (orientation) {
        // The order counts: the object's transform comes first, then the field values go into the
        // copy's anchor, and only then is the orientation applied from that anchor.
        m_previewCopy->ApplyTransform(object->GetTransform(), true);
        PreviewTakesFields();
        m_previewCopy->ApplyAnchorOrientation();
    }
    RenderPreview();
}

// Reads the widgets, not the shown array, so the fields must be up to date when this is called. A
// tilt displayed as 180 because of the splay angle therefore reaches the copy's anchor as 180.
void ZynVESKLSObjectSettings::PreviewTakesFields()
{
    ZynSystemLoudSpeakerArray* array = m_previewCopy ? m_previewCopy->GetLoudSpeakerArray() : nullptr;
    if (!array)
        return;
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    const double f = ToMetres();
    anchor->SetX(ui->xRefPos->value() * f);
    anchor->SetY(ui->yRefPos->value() * f);
    anchor->SetZ(ui->zRefPos->value() * f);
    anchor->SetTilt(ui->tiltAngle->value());
    anchor->SetToe(ui->toeAngle->value());
    anchor->SetRoll(ui->rollAngle->value());
}

// Name ------------------------------------------------------------------------------------

void ZynVESKLSObjectSettings::on_insertObjectName_editingFinished()
{
    // editingFinished also comes when the field loses focus, which can happen while the panel is
    // being hidden; such a call must not rename anything.
    if (isHidden() || !m_current)
        return;
    const QString newName = ui->insertObjectName->text().trimmed();
    const QString systemName = m_current->GetAnchor()->GetName().trimmed();
    if (newName == systemName)
        return;
    if (newName.isEmpty()) {
        if (!systemName.isEmpty())
            ui->insertObjectName->setText(systemName);
        return;
    }
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    // The object's own name never gets this far, since an unchanged name has returned above. A
    // name already taken is put back without a message.
    if (!project->IsNameUnique(newName, ZYN_INVENTORY_COLUMN_ARRAY, true)) {
        ui->insertObjectName->setText(systemName);
        return;
    }
    if (newName == kTypeWord || newName == kTypeText) {
        // The old name is restored before the message is shown. Should the message take the focus
        // and end the editing again, the slot finds an unchanged name and returns.
        ui->insertObjectName->setText(systemName);
        Warn(QStringLiteral(" Loudspeaker name cannot be the same as loudspeaker type"), QString());
        return;
    }
    m_current->GetAnchor()->SetName(newName);
    // The main window keys the column map by the new name from now on.
    m_systemName = newName;
    ui->insertObjectName->setText(newName);
    if (ZynSystemObject* object = SystemObject())
        emit individualNameChanged(object->GetGUID(), newName);
}

// Takes over a rename made elsewhere and sends no signal, so it cannot start another round of
// renaming. A null oldName renames whatever is shown; any other value must match the current name,
// so an empty but non-null one matches only an unnamed anchor.
void ZynVESKLSObjectSettings::lsRename(const QString& newName, const QString& oldName)
{
    const QString name = newName.trimmed();
    if (!m_current || name.isEmpty() || name == kTypeWord)
        return;
    if (!oldName.isNull() && oldName.trimmed() != m_current->GetAnchor()->GetName().trimmed())
        return;
    m_current->GetAnchor()->SetName(name);
    m_systemName = name;
    if (ui->insertObjectName->isVisible())
        ui->insertObjectName->setText(m_systemName);
}

// Layer -----------------------------------------------------------------------------------

void ZynVESKLSObjectSettings::on_indiLS_layersComboBox_activated(const QString& text)
{
    // Only remembers the text; the move itself is done by the slot that the constructor connects
    // to the int overload.
    m_layerText = text;
}

// Uses the combo's current text instead of the index. The array is looked up again by m_systemName
// and becomes m_current, so the move works on the project's present entry for that name.
void ZynVESKLSObjectSettings::MoveLoudSpeakerTodifferentLayer(int index)
{
    Q_UNUSED(index)
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    ZynSystemLoudSpeakerArray* array
        = project->GetArrayMap(ZYN_INVENTORY_COLUMN_ARRAY).value(m_systemName, nullptr);
    if (!array)
        return;
    m_current = array;
    ZynSystemObject* object = array->GetSystemObject();
    ZynLayerManager* layers = project->GetLayerManager();
    if (!object || !layers)
        return;
    ZynLayer* target = layers->GetLayerByName(ui->indiLS_layersComboBox->currentText().toStdString());
    ZynLayer* previous = object->GetLayer();
    // Picking the layer the object is already on ends here, with no move and nothing recorded.
    if (!target || target == previous)
        return;
    if (Edits::HiddenLayerDeclined(*target)) {
        // The combo already shows the refused choice, so the previous layer's name has to be put
        // back.
        ShowLayer(previous ? QString::fromStdString(previous->GetName()) : QString());
        return;
    }
    // Taken before the move, because RecordLayerMove needs the old id once the object is on its
    // new layer.
    const QString previousId = previous ? previous->GetGUID() : QString();
    // The layer is held in two places: LayerNameOf reads the id in the array, other code here asks
    // the object. Both have to change together.
    array->SetLayerId(target->GetGUID());
    Edits::MoveToLayer(*layers, object, previous, target);
    m_shownLayerName = QString::fromStdString(target->GetName());
    emit ObjectLayerChanged(target->GetName());
    if (m_previewCopy) {
        ZynInsertPreviewSupport::ColourByLayer(*m_previewCopy, *target);
        RenderPreview();
    }
    Edits::RecordLayerMove(*project, object, previousId, target->GetGUID());
}

// Runs on each mouse press on the layer combo, so layers added or renamed since the last refresh
// appear when the popup opens. It also gives the preview copy the colour of the object's layer
// again.
void ZynVESKLSObjectSettings::updateLayersList()
{
    ZynProject* project = ActiveProject();
    if (!m_current || !project)
        return;
    const QString name = LayerNameOf(project, m_current);
    {
        const QSignalBlocker blocker(ui->indiLS_layersComboBox);
        ui->indiLS_layersComboBox->clear();
        const QStringList names = project->GetInsertableLayerNames();
        ui->indiLS_layersComboBox->addItems(names);
        // Select only a name that is in the list; otherwise the refilled combo stays on its first
        // entry.
        if (names.contains(name))
            ui->indiLS_layersComboBox->setCurrentText(name);
    }
    ZynSystemObject* object = SystemObject();
    if (m_previewCopy && object && object->GetLayer())
        ZynInsertPreviewSupport::ColourByLayer(*m_previewCopy, *object->GetLayer());
    RenderPreview();
}

// Reference point and centre lines --------------------------------------------------------

void ZynVESKLSObjectSettings::on_referencePointComboBox_currentIndexChanged(int index)
{
    if (!m_current)
        return;
    ZynSystemObject* object = SystemObject();
    // The object is rebuilt before the preview copy, which takes over its finished transform
    // below. Without an object the copy gets the new anchor point but is not rebuilt.
    if (object) {
        object->SetAnchorPoint(index, std::nullopt, true);
        object->BuildIndividualLoudSpeaker();
        object->UpdateElementPositions();
    }
    if (m_previewCopy) {
        m_previewCopy->SetAnchorPoint(index, std::nullopt, true);
        if (object) {
            m_previewCopy->ApplyTransform(object->GetTransform(), true);
            m_previewCopy->BuildIndividualLoudSpeaker();
        }
        RenderPreview();
    }
}

void ZynVESKLSObjectSettings::on_centreLine_toggled(bool checked)
{
    if (!m_current)
        return;
    // The flag is stored before the signal and before RefreshCenterLines, so both see the new
    // state.
    m_current->GetAnchor()->SetCenterLine(checked);
    emit loudspeakerUpdatedFromObjSettings(CurrentColumn());
    ZynProject* project = ActiveProject();
    if (ZynSystemObject* object = SystemObject()) {
        object->RefreshCenterLines();
        if (project) {
            // Two switches are at work: the anchor's flag belongs to this object, while this
            // setting applies to the whole project. With the box checked and the setting off, the
            // flag is kept but the lines are set to hidden.
            const bool shown = project->GetSettings()->centreLinesVisible;
            object->SetCenterLineVisibility(shown);
            emit UpdatePreviewBeamLines(checked);
            ZynSystemLoudSpeakerArray* copy = m_previewCopy ? m_previewCopy->GetLoudSpeakerArray() : nullptr;
            if (copy) {
                copy->GetAnchor()->SetCenterLine(checked);
                m_previewCopy->RefreshCenterLines();
                m_previewCopy->SetCenterLineVisibility(shown);
                RenderPreview();
            }
        }
    }
    UpdateLSModel(false, true);
}

// Model -----------------------------------------------------------------------------------

void ZynVESKLSObjectSettings::setModels(int index)
{
    // Runs when the user picks a model. The element is replaced first, because ApplyModelChange
    // rebuilds the object and copies the element list to the preview.
    if (!m_modelCombo)
        return;
    m_modelCombo->setCurrentIndex(index);
    m_modelCombo->setToolTip(m_modelCombo->currentText());
    const QString model = m_modelCombo->currentText();
    if (m_current && !m_current->GetElements().empty()) {
        ZynLoudSpeakerElement& element = m_current->GetElements().front();
        // `activated` also comes for the entry already chosen; returning here saves the rebuild
        // and does not mark the settings as changed.
        if (element.GetModel() == model)
            return;
        // The element has no model setter: a new record in its place.
        element = ZynLoudSpeakerElement(model, element.GetSplayAngle(), element.IsCenterLine(),
            element.GetProcessorName(), element.GetOutputChannelName());
    }
    // Has to come before the anchor takes the three currents from s_electrical further down.
    UpdateElectricalStatus();
    ApplyModelChange();
    setModelForPreview();
    if (!m_updating)
        emit IndividualSpeakerSettingsChanged(true);
    if (m_current) {
        ZynSystemLoudSpeakerAnchor* anchor = m_current->GetAnchor();
        anchor->SetCurrentDraw100(s_electrical.current100);
        anchor->SetCurrentDraw115(s_electrical.current115);
        anchor->SetCurrentDraw230(s_electrical.current230);
    }
    ZynProject* project = ActiveProject();
    emit electricalConsumptionValueChanged(project ? project->GetSettings()->voltageConsumed : 0);
}

// Rebuilds the object for the model now in its element, then gives the preview copy the same
// fields, elements and transform. The rebuild of the copy comes after its elements are assigned;
// otherwise it would still work with the old model.
void ZynVESKLSObjectSettings::ApplyModelChange()
{
    ZynSystemObject* object = SystemObject();
    if (!object)
        return;
    object->BuildIndividualLoudSpeaker();
    object->UpdateElementPositions();
    emit veskModelChanged(m_modelCombo ? m_modelCombo->currentText().trimmed() : QString(),
        ui->insertObjectName->text().trimmed());
    ZynSystemLoudSpeakerArray* copy = m_previewCopy ? m_previewCopy->GetLoudSpeakerArray() : nullptr;
    if (!copy)
        return;
    PreviewTakesFields();
    copy->GetAnchor()->SetCenterLine(ui->centreLine->isChecked());
    // The copy may work on the shown array itself, and then there is nothing to assign. m_current
    // is not null here, since SystemObject() has returned an object.
    if (copy != m_current)
        copy->GetElements() = m_current->GetElements();
    m_previewCopy->ApplyTransform(object->GetTransform(), true);
    m_previewCopy->BuildIndividualLoudSpeaker();
    object->CalculateBeamSpread(object->GetName());
    m_previewCopy->CalculateBeamSpread(object->GetName());
    // Two separate redraws: this one is for the canvas manager's views, RenderPreview for the
    // panel's own.
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->RenderViews();
    RenderPreview();
}

void ZynVESKLSObjectSettings::setModelForPreview()
{
    QWidget* cell = ui->systemElements_tableWidget->cellWidget(0, 0);
    // The text is taken only while the chooser still sits in the first cell; otherwise
    // m_previewModel keeps its last value.
    if (m_modelCombo && cell && cell->isAncestorOf(m_modelCombo))
        m_previewModel = m_modelCombo->currentText();
}

// Processor and channel -------------------------------------------------------------------

void ZynVESKLSObjectSettings::populateOutputChannels(const QString& processor)
{
    // Calls that come before the panel is shown or while no array is bound are ignored. A refresh
    // and UpdateProcessorOptions block the processor combo, so neither resets the stored channel
    // through this slot.
    if (isHidden() || !m_current)
        return;
    if (!m_updating)
        emit IndividualSpeakerSettingsChanged(true);
    QComboBox* channel = GetChannelCombo();
    if (!channel)
        return;
    // Without the blocker, clear() would call updateOutputChannel with an empty text and write
    // that into the element.
    const QSignalBlocker blocker(channel);
    channel->clear();
    if (processor == kDirect) {
        channel->addItem(kNotApplicable);
        channel->setCurrentIndex(0);
    } else {
        channel->addItem(kSelectChannel);
        ZynProject* project = ActiveProject();
        if (ZynDeviceConfigurationSettings* settings
            = project ? project->GetSignalProcessor(processor) : nullptr)
            channel->addItems(settings->GetOutputChannelNames());
        channel->setCurrentText(kSelectChannel);
    }
    if (!m_current->GetElements().empty()) {
        // "Select Channel" also for "Direct": readers take it as no output.
        ZynLoudSpeakerElement& element = m_current->GetElements().front();
        element.SetOutputChannelName(kSelectChannel);
        element.SetProcessorName(processor);
        emit SpeakerProcessorChannelChange();
    }
}

// Writes processor and channel together, so the element always gets the pair that the two choosers
// show.
void ZynVESKLSObjectSettings::updateOutputChannel(const QString& channel)
{
    if (!m_current)
        return;
    QComboBox* processor = GetProcessorCombo();
    if (processor && !m_current->GetElements().empty()) {
        ZynLoudSpeakerElement& element = m_current->GetElements().front();
        element.SetProcessorName(processor->currentText());
        element.SetOutputChannelName(channel);
    }
    // An empty text means a cleared list, not a choice, and is not reported as a changed setting.
    if (!channel.isEmpty() && !m_updating)
        emit IndividualSpeakerSettingsChanged(true);
}

// Refills the processor list after processors were added, removed or renamed; `renames` maps old
// names to new ones. Only the widgets change, since the blockers keep the slots from writing to
// the element.
void ZynVESKLSObjectSettings::UpdateProcessorOptions(const QHash<QString, QString>& renames)
{
    QComboBox* processor = GetProcessorCombo();
    QComboBox* channel = GetChannelCombo();
    if (!ActiveProject() || !processor || !channel)
        return;
    const QString oldProcessor = processor->currentText();
    const QString oldChannel = channel->currentText();
    const QSignalBlocker processorBlocker(processor);
    const QSignalBlocker channelBlocker(channel);
    processor->clear();
    processor->addItems(ProcessorList());
    // With A renamed to B and A shown, B is looked up and selected. A name without an entry in the
    // map is looked up as it is, and if it has gone from the list, index 0 (Select Processor) is
    // chosen.
    const QString wanted = renames.value(oldProcessor, oldProcessor);
    const int index = processor->findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive);
    processor->setCurrentIndex(index >= 0 ? index : 0);
    channel->setCurrentText(oldChannel);
}

// The outer key of `renames` is a processor name, the inner map leads from old to new channel
// names. The lookup uses the name the processor combo shows at this moment, so that combo has to
// be up to date before the call.
void ZynVESKLSObjectSettings::UpdateOutputChannelOptions(
    const QHash<QString, QHash<QString, QString>>& renames)
{
    QComboBox* processor = GetProcessorCombo();
    QComboBox* channel = GetChannelCombo();
    ZynProject* project = ActiveProject();
    if (!project || !processor || !channel)
        return;
    const QString processorName = processor->currentText();
    const QString oldChannel = channel->currentText();
    const QSignalBlocker blocker(channel);
    channel->clear();
    channel->addItem(kSelectChannel);
    if (ZynDeviceConfigurationSettings* settings = project->GetSignalProcessor(processorName))
        channel->addItems(settings->GetOutputChannelNames());
    const auto renamed = renames.constFind(processorName);
    // If the shown processor maps "1" to "Left" and "1" was selected, "Left" is wanted. A channel
    // missing from the map keeps its name, and one that is no longer offered falls back to Select
    // Channel.
    const QString wanted = renamed != renames.constEnd() && renamed->contains(oldChannel)
        ? renamed->value(oldChannel)
        : oldChannel;
    const int index = channel->findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive);
    channel->setCurrentIndex(index >= 0 ? index : 0);
}

// Notes and express settings --------------------------------------------------------------

void ZynVESKLSObjectSettings::onNotesEdited()
{
    // The notes are kept by the scene object, not by the array, so without an object the text is
    // not stored.
    ZynSystemObject* object = SystemObject();
    if (!object)
        return;
    object->SetNotes(ui->notes->text());
    emit loudspeakerUpdatedFromObjSettings(CurrentColumn());
}

void ZynVESKLSObjectSettings::onExpressSettingsChanged(
    ZynSystemLoudSpeakerArray* array, bool splay, bool centreLine)
{
    Q_UNUSED(splay)
    if (!array)
        return;
    // The main window calls for every changed column system: only the shown
    // one (or, with none shown, the one of the shown name) is taken over.
    if (m_current ? array != m_current : array->GetAnchor()->GetName() != m_systemName)
        return;
    // The values come from the model and must not be written back: the flag and the blocked boxes
    // keep the position and rotation slots from treating them as edits.
    m_updating = true;
    ZynDoubleSpinBox* boxes[]
        = { ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->tiltAngle, ui->toeAngle, ui->rollAngle };
    for (ZynDoubleSpinBox* box : boxes)
        box->blockSignals(true);
    m_current = array;
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    const double g = FromMetres();
    ui->xRefPos->setValue(anchor->GetX() * g);
    ui->yRefPos->setValue(anchor->GetY() * g);
    ui->zRefPos->setValue(anchor->GetZ() * g);
    ui->tiltAngle->setValue(anchor->GetTilt());
    ui->toeAngle->setValue(anchor->GetToe());
    ui->rollAngle->setValue(anchor->GetRoll());
    if (ZynSystemObject* object = array->GetSystemObject()) {
        // Where the object has properties, their angles replace the anchor's set just above:
        // rotation Y is tilt, Z is toe and X is roll.
        if (const ZynPrimitiveProperties* properties = object->GetProperties()) {
            ui->tiltAngle->setValue(properties->GetRotationY());
            ui->toeAngle->setValue(properties->GetRotationZ());
            ui->rollAngle->setValue(properties->GetRotationX());
        }
        ui->notes->setText(object->GetNotes());
        m_shownLayerName
            = object->GetLayer() ? QString::fromStdString(object->GetLayer()->GetName()) : QString();
        ShowLayer(m_shownLayerName);
    }
    // Live: a changed flag runs the switch's own slot (centre lines, beams).
    ui->centreLine->setChecked(anchor->IsCenterLine());
    for (ZynDoubleSpinBox* box : boxes)
        box->blockSignals(false);
    // Cleared before the signal and the preview update, which belong to normal operation and no
    // longer to the filling of the fields.
    m_updating = false;
    if (centreLine)
        emit IndividualSpeakerSettingsChanged(true);
    UpdatePreview();
    ResetPreviewCamera();
}

// Keyboard and mouse ----------------------------------------------------------------------

bool ZynVESKLSObjectSettings::eventFilter(QObject* watched, QEvent* event)
{
    // Handles Tab at the end of the field chain in two steps. The first Tab event at the toe field
    // sets m_tabWrap and is swallowed; the next one at any filtered widget moves the focus to
    // widget_10 and clears the flag. Press, release and ShortcutOverride all count, so a single
    // keystroke can go through both steps.
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab) {
            if (m_tabWrap) {
                ui->widget_10->setFocus(Qt::OtherFocusReason);
                m_tabWrap = false;
                return true;
            }
            if (watched == ui->toeAngle) {
                m_tabWrap = true;
                return true;
            }
        }
    } else if (type == QEvent::MouseButtonPress && watched == ui->indiLS_layersComboBox) {
        // The press is not swallowed but goes on to the base class, so the popup still opens, now
        // with the fresh list.
        updateLayersList();
    } else if (type == QEvent::Enter
        && watched->property("name").toString() == QLatin1String("CentralWidget")) {
        emit enableToolsForOS(true);
    }
    return QMainWindow::eventFilter(watched, event);
}
