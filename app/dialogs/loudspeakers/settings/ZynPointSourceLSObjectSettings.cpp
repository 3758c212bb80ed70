/*
 * Shows one placed point source system in a settings panel and writes the user's edits back to it.
 * updateObjectSettings finds the system by name, fills the fields and the element table and builds
 * a separate preview copy; later placement edits go to the placed system first and then to that
 * copy. Table and rigging edits run through shared table rules, which reach back into the panel
 * through TableHost. m_array and m_systemName together say which system is shown. m_updating marks
 * the panel's own writes, so that filling the panel does not count as an edit.
 */
#include "dialogs/loudspeakers/settings/ZynPointSourceLSObjectSettings.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynDialogRunner.h"
#include "dialogs/loudspeakers/common/ZynPointSourceTableRules.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "dialogs/loudspeakers/settings/ZynSettingsPanelEdits.h"
#include "main/ZynNotesWidget.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynMicrophoneFields.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynPointSourceLSObjectSettings.h"

#include <QEvent>
#include <QMessageBox>
#include <QSignalBlocker>

#include <vtkProperty.h>
#include <vtkRenderer.h>

namespace {

using Column = ZynLoudSpeakerModel::Column;
namespace Fields = ZynMicrophoneFields;
namespace Edits = ZynSettingsPanelEdits;

void Warn(const QString& text, const QString& title = QString())
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, title, -1);
}

// Gives the copy the layer and paints its layer-coloured actors.
void PaintWithLayer(ZynSystemObject* copy, ZynLayer* layer)
{
    // updateLayersList passes the system's layer without a test, so a null layer has to end here.
    if (!copy || !layer)
        return;
    copy->SetLayer(layer);
    const ZynColour colour = layer->GetColour();
    for (const auto& actor : copy->GetActorList(Fields::kPreviewActorList)) {
        auto* zynActor = ZynActor::SafeDownCast(actor);
        // SafeDownCast gives null for an actor of another type, which then keeps its colour, as do
        // actors that do not follow the layer.
        if (zynActor && zynActor->GetFollowsLayerColour())
            zynActor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
    }
    copy->UpdateCenteralLines();
}

} // namespace

// Serves as the stem of the initial name and as a name that both rename paths refuse for a system.
const QString ZynPointSourceLSObjectSettings::kSystemType = QStringLiteral("Point Source Array System");
// Static, like s_tableState below: panels of this class share one summary and one table state,
// which the constructor hands to the rules.
ZynPointSourceRiggingSummary ZynPointSourceLSObjectSettings::s_riggingSummary;
ZynPointSourceClassState ZynPointSourceLSObjectSettings::s_tableState;

// The panel as the table rules see it: the placed system it shows, its
// preview copy and its signals.
class ZynPointSourceLSObjectSettings::TableHost : public ZynPointSourceTableHost
{
public:
    explicit TableHost(ZynPointSourceLSObjectSettings& panel)
        : m_panel(panel)
    { }
    ZynSystemObject* GetShownSystem() override { return m_panel.ShownSystem(); }
    ZynSystemLoudSpeakerArray* GetShownArray() override { return m_panel.m_array; }
    ZynPointSourceArrayData* GetReferenceData() override
    {
        // Null while no array is shown, so a user of this data has to test it.
        return m_panel.m_array ? m_panel.m_array->GetKindData() : nullptr;
    }
    QString GetStatusAnchorName() const override { return m_panel.m_systemName; }
    void ShowRefusal(const QString& text) override { m_panel.ShowRefusal(text); }
    void RenderPreview() override { m_panel.RenderPreview(); }
    void FitPreviewCamera() override { m_panel.ResetPreviewCamera(); }
    ZynSystemObject* GetPreviewCopy() override { return m_panel.m_previewCopy.get(); }
    QString GetPlacedSystemName() const override { return m_panel.m_systemName; }
    // Replaces the array pointer alone. m_systemName stays, and it is the key for later lookups in
    // the project.
    void AdoptPlacedArray(ZynPointSourceLoudSpeakerArray* array) override { m_panel.m_array = array; }
    void CopyRowSettingsToElements() override { m_panel.CopyRowSettingsToElements(); }
    void ElementsChanged() override
    {
        // Filling the table changes elements too; without this test, showing a system would be
        // announced as a user's edit.
        if (!m_panel.m_updating)
            emit m_panel.pointSourceSpeakerSettingsChanged(true);
    }
    void ArrayUpdated() override { emit m_panel.loudspeakerUpdatedFromObjSettings(m_panel.m_array); }
    void ElectricalConsumptionChanged(int voltageIndex) override
    {
        emit m_panel.electricalConsumptionValueChanged(voltageIndex);
    }
    void ModelChanged(ZynSystemLoudSpeakerArray* array, double cogX, double cogY, double cogZ) override
    {
        emit m_panel.ModelChanged(array, cogX, cogY, cogZ);
    }
    void UpdateLSModel(bool rebuild, bool placement) override { m_panel.UpdateLSModel(rebuild, placement); }

private:
    // Refers back to the panel, which owns this host through m_tableHost.
    ZynPointSourceLSObjectSettings& m_panel;
};

ZynPointSourceLSObjectSettings::ZynPointSourceLSObjectSettings(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui_ZynPointSourceLSObjectSettings>())
    , m_errorBox(std::make_unique<QMessageBox>())
{
    // Also connects the slots named on_<object>_<signal>, so their connections are older than
    // those made further down. Qt calls the slots of a signal in the order of connection.
    ui->setupUi(this);

    const ZynPointSourceTableWidgets widgets = ZynPointSourceTableWidgets::Of(*ui, ui->pointSrcEcLabel);
    // The host must exist before the rules, which are constructed with a reference to it.
    m_tableHost = std::make_unique<TableHost>(*this);
    m_rules = std::make_unique<ZynPointSourceTableRules>(ZynPointSourceTableRules::Twin::Settings, *this,
        *m_tableHost, widgets, s_tableState, s_riggingSummary);

    ui->layersComboBox->installEventFilter(this);
    for (QComboBox* combo : { ui->layersComboBox, ui->referenceLS }) {
        // The combo does not free the delegate it is given.
        auto* delegate = new ZynComboBoxDelegate();
        delegate->setParent(combo);
        combo->setItemDelegate(delegate);
    }
    const ZynDoubleSpinBox* boxes[]
        = { ui->tiltAngle, ui->toeAngle, ui->rollAngle, ui->xRefPos, ui->yRefPos, ui->zRefPos };
    setWindowTitle(QStringLiteral("Insert Loudspeaker"));

    // The table calls these handlers instead of the rules directly, so the panel's own methods run
    // first and can add work, as populateOutputChannels does.
    ZynPointSourceTableRules::TableHandlers handlers;
    handlers.model = [this](const QModelIndex& index, const QVariant& value) { setModels(index, value); };
    handlers.splay = [this](const QModelIndex& index, const QVariant& value) { setRotation(index, value); };
    handlers.centreLine
        = [this](const QModelIndex& index, bool checked) { onIndividualCenterlineToggled(index, checked); };
    handlers.processor
        = [this](const QModelIndex& index, const QVariant& value) { populateOutputChannels(index, value); };
    handlers.output
        = [this](const QModelIndex& index, const QVariant& value) { updateOutputChannel(index, value); };
    ZynPointSourceTableRules::SetUpElementTable(
        ui->systemElements_tableWidget, GetElementModel(), this, handlers);

    ui->insertObjectName->setText(kSystemType + QStringLiteral(" 1"));

    // After the slots connected by name.
    for (const ZynDoubleSpinBox* box : boxes)
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ZynPointSourceLSObjectSettings::RigcalculatorSlot);
    // activated fires on a user's choice and not on setCurrentText, so filling the combo never
    // moves a system to another layer.
    connect(ui->layersComboBox, QOverload<int>::of(&QComboBox::activated), this,
        &ZynPointSourceLSObjectSettings::MoveLoudSpeakerTodifferentLayer);
    connect(ui->notes, &ZynNotesWidget::textEdited, this, &ZynPointSourceLSObjectSettings::onNotesEdited);

    ui->centralwidget->setProperty("name", QStringLiteral("CentralWidget"));
    ui->centralwidget->setMouseTracking(true);
    ui->centralwidget->installEventFilter(this);

    // Tab follows position, then roll, tilt and toe. At the last box the event filter takes over
    // the Tab key.
    setTabOrder(ui->insertObjectName, ui->xRefPos);
    setTabOrder(ui->xRefPos, ui->yRefPos);
    setTabOrder(ui->yRefPos, ui->zRefPos);
    setTabOrder(ui->zRefPos, ui->rollAngle);
    setTabOrder(ui->rollAngle, ui->tiltAngle);
    setTabOrder(ui->tiltAngle, ui->toeAngle);
    ui->toeAngle->installEventFilter(this);
}

// The actors leave the view while m_previewCopy still exists; members are destroyed only after
// this body has run.
ZynPointSourceLSObjectSettings::~ZynPointSourceLSObjectSettings()
{
    // The shared preview view belongs to the canvas manager.
    Fields::RemovePreviewActors(m_previewView, m_previewCopy.get());
    ZynInsertPreviewSupport::ReleaseView(m_previewView, this);
}

QTableView* ZynPointSourceLSObjectSettings::GetElementTable()
{
    return ui->systemElements_tableWidget;
}

ZynModelSpaceView* ZynPointSourceLSObjectSettings::GetPreviewView() const
{
    return m_previewView;
}

ZynSystemObject* ZynPointSourceLSObjectSettings::ShownSystem() const
{
    // Null both without an array and for an array without a scene object, so callers cover the two
    // cases with one test.
    return m_array ? m_array->GetSystemObject() : nullptr;
}

void ZynPointSourceLSObjectSettings::BlockPlacementFields(bool block)
{
    // Blocking silences the slots connected by name as well as RigcalculatorSlot. blockSignals is
    // a plain flag and does not count, so within nested pairs the first call with false already
    // unblocks the boxes.
    for (ZynDoubleSpinBox* box :
        { ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle, ui->tiltAngle, ui->toeAngle })
        box->blockSignals(block);
}

void ZynPointSourceLSObjectSettings::ShowRefusal(const QString& text)
{
    m_errorBox->setWindowTitle(QStringLiteral("Error"));
    m_errorBox->setText(text);
    m_errorBox->setStandardButtons(QMessageBox::Ok);
    ZynDialogRunner::run(*m_errorBox);
}

void ZynPointSourceLSObjectSettings::RenderPreview()
{
    if (m_previewView)
        m_previewView->Render();
}

// --- showing a system ----------------------------------------------------------------

void ZynPointSourceLSObjectSettings::updateObjectSettings(const QString& name)
{
    // While this is set, UpdateLSModel returns at once and the edit signals guarded by it stay
    // quiet. It must be cleared on the way out, or later edits would not reach the model.
    m_updating = true;
    if (!m_previewView) {
        // Fetched once and then kept. Without a canvas the pointer stays null and the panel works
        // without a preview.
        if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
            m_previewView = canvas->GetPreview(QStringLiteral("PreviewForObjectSettings"));
    }
    if (m_previewView) {
        Fields::AdoptView(m_previewView, ui->verticalLayout_10);
        // The view is shared, so whatever was shown in it before has to go first.
        m_previewView->GetRenderer()->RemoveAllViewProps();
    }
    ZynProject* project = Fields::ActiveProject();
    {
        const QSignalBlocker blocker(ui->layersComboBox);
        ui->layersComboBox->clear();
        if (project)
            ui->layersComboBox->addItems(project->GetInsertableLayerNames());
    }
    auto* array = project ? dynamic_cast<ZynPointSourceLoudSpeakerArray*>(
                      project->GetArrayMap(ZYN_INVENTORY_POINT_SOURCE_ARRAY).value(name))
                          : nullptr;
    // A name missing from the map, or an array of another kind, gives null; m_array, m_systemName
    // and the placement fields then stay as they were.
    if (array) {
        m_array = array;
        ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
        const ZynPointSourceArrayData* data = array->GetKindData();
        m_systemName = anchor->GetName();
        m_layerName = project->GetLayerManager()->GetLayerNameByGuid(data->GetLayerId());

        // Needed besides m_updating: EditPlacement does not test that flag before it writes, so
        // setting x would write back to the system while y and z still show old values.
        BlockPlacementFields(true);
        ui->insertObjectName->setText(anchor->GetName());
        const double position[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
        // The anchor holds metres while the boxes show the display unit.
        Fields::ShowMetres(ui->xRefPos, ui->yRefPos, ui->zRefPos, position);
        ui->tiltAngle->setValue(anchor->GetTilt());
        ui->toeAngle->setValue(anchor->GetToe());
        ui->rollAngle->setValue(anchor->GetRoll());
        ui->frontRefPt->setChecked(data->IsFrontReference());
        ui->layersComboBox->setCurrentText(m_layerName);
        {
            // The panel's own write: no centre-line edit follows.
            const QSignalBlocker blocker(ui->centreLine);
            ui->centreLine->setChecked(anchor->IsCenterLine());
        }
        BlockPlacementFields(false);

        if (data->IsFrontReference()) {
            ui->frontRefPt->setChecked(true);
        } else {
            ui->rearRefPt->setChecked(true);
            emit loudspeakerUpdatedFromObjSettings(array);
        }
        if (ZynSystemObject* system = array->GetSystemObject())
            ui->notes->setText(system->GetNotes());
        FillElementTable(*array);
        UpdateRiggingStatus();
        // Comes after the fields are filled, because the preview copy takes its anchor from the
        // boxes and not from the array.
        UpdatePreview();
    }
    m_updating = false;
    m_tabPending = false;
}

// Brings the panel in line with a change made to the shown system elsewhere. Fields, table and
// layer are rewritten with signals blocked or m_updating set, then status and preview are rebuilt.
void ZynPointSourceLSObjectSettings::onExpressSettingsChanged(
    ZynSystemLoudSpeakerArray* array, bool isSplayUpdated, bool centerLineFlag)
{
    Q_UNUSED(isSplayUpdated)
    auto* shown = dynamic_cast<ZynPointSourceLoudSpeakerArray*>(array);
    // Only the shown system: another system's data would end up in this one
    // with the next edit.
    if (!shown || (shown != m_array && shown->GetAnchor()->GetName() != m_systemName))
        return;
    // A match by name is enough, so an array object that was created anew under the same name
    // replaces the old pointer here.
    m_array = shown;
    m_updating = true;
    BlockPlacementFields(true);
    const ZynSystemLoudSpeakerAnchor* anchor = shown->GetAnchor();
    const double position[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
    Fields::ShowMetres(ui->xRefPos, ui->yRefPos, ui->zRefPos, position);
    ui->tiltAngle->setValue(anchor->GetTilt());
    ui->toeAngle->setValue(anchor->GetToe());
    ui->rollAngle->setValue(anchor->GetRoll());
    ZynSystemObject* system = shown->GetSystemObject();
    if (system) {
        // The scene object's rotation wins over the anchor's, since it is written second: Y is
        // tilt, Z is toe and X is roll.
        if (const ZynPrimitiveProperties* properties = system->GetProperties()) {
            ui->tiltAngle->setValue(properties->GetRotationY());
            ui->toeAngle->setValue(properties->GetRotationZ());
            ui->rollAngle->setValue(properties->GetRotationX());
        }
        ui->notes->setText(system->GetNotes());
    }
    {
        const QSignalBlocker blocker(ui->centreLine);
        ui->centreLine->setChecked(anchor->IsCenterLine());
    }
    ZynLoudSpeakerModel& model = GetElementModel();
    const std::vector<ZynLoudSpeakerElement>& elements = shown->GetElements();
    // Bounded by both sides: with 4 rows and 3 elements, rows 0 to 2 are written and row 3 keeps
    // its content.
    for (int row = 0; row < model.rowCount() && row < int(elements.size()); ++row) {
        const ZynLoudSpeakerElement& element = elements[size_t(row)];
        model.setData(model.index(row, Column::Splay), element.GetSplayAngle());
        model.setData(model.index(row, Column::Processor), element.GetProcessorName());
        model.setData(model.index(row, Column::Output), element.GetOutputChannelName());
    }
    // Without a layer the last known name stays, and the combo is set to that.
    if (system && system->GetLayer())
        m_layerName = QString::fromStdString(system->GetLayer()->GetName());
    {
        const QSignalBlocker blocker(ui->layersComboBox);
        ui->layersComboBox->setCurrentText(m_layerName);
    }
    // Cleared before the status and preview calls below, which are meant to act on the finished
    // fields.
    m_updating = false;
    BlockPlacementFields(false);
    if (centerLineFlag)
        emit pointSourceSpeakerSettingsChanged(true);
    UpdateRiggingStatus();
    UpdatePreview();
    ResetPreviewCamera();
}

void ZynPointSourceLSObjectSettings::RefreshAfterUndo()
{
    ZynSystemObject* system = ShownSystem();
    if (system && m_previewCopy) {
        ZynLayer* layer = system->GetLayer();
        ZynLayer* shown = m_previewCopy->GetLayer();
        const QString name = layer ? QString::fromStdString(layer->GetName()) : QString();
        const QString copyName = shown ? QString::fromStdString(shown->GetName()) : QString();
        // The copy keeps its own layer, so an undone layer move leaves it on the wrong one. Layers
        // are compared by name, and an equal name skips the repaint.
        if (layer && name != copyName) {
            PaintWithLayer(m_previewCopy.get(), layer);
            const QSignalBlocker blocker(ui->layersComboBox);
            ui->layersComboBox->setCurrentText(name);
        }
    }
    RenderPreview();
}

void ZynPointSourceLSObjectSettings::ClearCurrentObject()
{
    // Drops the link to the system but leaves fields and preview copy alone. With m_array null,
    // ShownSystem gives null and the edit slots that depend on it return early.
    m_array = nullptr;
    m_systemName.clear();
}

void ZynPointSourceLSObjectSettings::UpdateRiggingStatus()
{
    m_rules->UpdateRiggingStatus();
}

// --- name, layer, notes ---------------------------------------------------------------

void ZynPointSourceLSObjectSettings::on_insertObjectName_editingFinished()
{
    // Qt sends editingFinished on loss of focus too, which can happen while the panel is being
    // hidden.
    if (isHidden() || !m_array)
        return;
    ZynSystemLoudSpeakerAnchor* anchor = m_array->GetAnchor();
    const QString newName = ui->insertObjectName->text().trimmed();
    const QString oldName = anchor->GetName().trimmed();
    m_systemName = oldName;
    // Both sides are trimmed, so typing " Main " for "Main" is no rename and sends no signal.
    if (newName == oldName)
        return;
    // An empty entry is taken back to the old name without a message.
    if (newName.isEmpty()) {
        if (!oldName.isEmpty())
            ui->insertObjectName->setText(oldName);
        return;
    }
    ZynProject* project = Fields::ActiveProject();
    if (!project)
        return;
    if (!project->IsNameUnique(newName, ZYN_INVENTORY_POINT_SOURCE_ARRAY, true)) {
        ui->insertObjectName->setText(oldName);
        return;
    }
    if (newName == kSystemType) {
        ui->insertObjectName->setText(oldName);
        Warn(QStringLiteral(" Loudspeaker name cannot be the same as loudspeaker type"));
        return;
    }
    anchor->SetName(newName);
    // The main window re-keys the system under the new name.
    m_systemName = newName;
    ui->insertObjectName->setText(newName);
    ZynSystemObject* system = ShownSystem();
    // Sent last, when anchor, field and m_systemName already agree on the new name. The GUID lets
    // a receiver find the system whatever its name; it is empty when there is no scene object.
    emit pointSourceNameChanged(system ? system->GetGUID() : QString(), newName);
}

void ZynPointSourceLSObjectSettings::lsRename(const QString& newName, const QString& oldName)
{
    const QString name = newName.trimmed();
    // The old name must match the shown system. After a rename made in this panel m_systemName
    // holds the new name, so a later call with the old one is ignored.
    if (!m_array || oldName.trimmed() != m_systemName || name.isEmpty() || name == kSystemType)
        return;
    m_array->GetAnchor()->SetName(name);
    m_systemName = name;
    ui->insertObjectName->setText(name);
}

void ZynPointSourceLSObjectSettings::MoveLoudSpeakerTodifferentLayer(int index)
{
    Q_UNUSED(index)
    ZynProject* project = Fields::ActiveProject();
    // Looked up afresh by name instead of trusting m_array, which is then brought up to date.
    auto* array = project ? dynamic_cast<ZynPointSourceLoudSpeakerArray*>(
                      project->GetArrayMap(ZYN_INVENTORY_POINT_SOURCE_ARRAY).value(m_systemName))
                          : nullptr;
    if (!array || m_systemName.isEmpty())
        return;
    m_array = array;
    ZynLayerManager* layers = project->GetLayerManager();
    ZynLayer* target = layers->GetLayerByName(ui->layersComboBox->currentText().toStdString());
    ZynSystemObject* system = array->GetSystemObject();
    ZynLayer* current = system ? system->GetLayer() : nullptr;
    // Choosing the current layer again ends here, so it leaves no undo step.
    if (!system || !target || !current || target == current)
        return;
    // When the user declines a hidden layer, the combo goes back to the old one and nothing has
    // been changed yet.
    if (Edits::HiddenLayerDeclined(*target)) {
        const QSignalBlocker blocker(ui->layersComboBox);
        ui->layersComboBox->setCurrentText(QString::fromStdString(current->GetName()));
        return;
    }
    // Both ids are taken before the move because the undo record at the end needs the old layer as
    // well as the new one.
    const QString oldId = current->GetGUID();
    const QString newId = target->GetGUID();
    // The layer is kept twice, as an id in the array's data and as the scene object's layer; both
    // have to change together.
    array->SetLayerId(newId);
    Edits::MoveToLayer(*layers, system, current, target);
    emit ObjectLayerChanged(target->GetName());
    if (m_previewCopy) {
        PaintWithLayer(m_previewCopy.get(), target);
        RenderPreview();
    }
    Edits::RecordLayerMove(*project, system, oldId, newId);
}

void ZynPointSourceLSObjectSettings::on_layersComboBox_activated(const QString& arg1)
{
    Q_UNUSED(arg1)
    // The layer the system is on after the move: a declined move that could
    // not put the combo back (a locked layer is not listed) keeps the record.
    ZynSystemObject* system = ShownSystem();
    if (system && system->GetLayer())
        m_array->SetLayerId(system->GetLayer()->GetGUID());
}

void ZynPointSourceLSObjectSettings::updateLayersList()
{
    // Runs on a mouse press on the combo, so the list is current when it opens. It also serves to
    // repaint the preview copy when the layer's colour has changed.
    ZynProject* project = Fields::ActiveProject();
    if (!m_array || !project)
        return;
    const QString layerName
        = project->GetLayerManager()->GetLayerNameByGuid(m_array->GetKindData()->GetLayerId());
    {
        const QSignalBlocker blocker(ui->layersComboBox);
        ui->layersComboBox->clear();
        ui->layersComboBox->addItems(project->GetInsertableLayerNames());
        // Exact and case-sensitive: "Stage" does not find "stage". If the layer is not listed, the
        // selection is left as addItems made it.
        const int index = ui->layersComboBox->findText(layerName, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            ui->layersComboBox->setCurrentIndex(index);
    }
    ZynSystemObject* system = ShownSystem();
    if (m_previewCopy && system)
        PaintWithLayer(m_previewCopy.get(), system->GetLayer());
    RenderPreview();
}

void ZynPointSourceLSObjectSettings::onNotesEdited()
{
    ZynSystemObject* system = ShownSystem();
    if (!system)
        return;
    system->SetNotes(ui->notes->text());
    emit loudspeakerUpdatedFromObjSettings(m_array);
}

// --- position and rotation ----------------------------------------------------------

void ZynPointSourceLSObjectSettings::EditPlacement(int field, double value)
{
    ZynSystemObject* system = ShownSystem();
    if (!system || !system->GetProperties())
        return;
    // The position in this list is the meaning of `field`: 0 to 2 are x, y and z, 3 is roll, 4 is
    // tilt and 5 is toe. The six slots below pass these numbers, so the order must not change.
    ZynDoubleSpinBox* boxes[6]
        = { ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle, ui->tiltAngle, ui->toeAngle };
    ZynSystemLoudSpeakerAnchor* anchor = m_array->GetAnchor();
    // Read before anything is written; it is the value to return to when the edit is refused.
    const double stored = Edits::AnchorField(*anchor, field);
    const bool position = field < 3;
    // Lengths are converted and angles are not. In feet, an entry of 10 is written as about 3.048
    // metres, while a tilt of 10 stays 10.
    const double written = position ? value * Fields::ToMetres() : value;
    const double shown = position ? stored * Fields::FromMetres() : stored;
    if (position) {
        double point[3];
        Fields::ReadMetres(ui->xRefPos, ui->yRefPos, ui->zRefPos, point);
        point[field] = written;
        // The check needs the whole point, so the other two coordinates come from their boxes. A
        // refusal here returns before the transform signal and before any write.
        if (!Edits::AcceptPoint(point, boxes[field], shown, Edits::InsertErrorTitle()))
            return;
    }

    const QString uid = system->GetGUID();
    // Opens a transform that the same signal with false closes further down; the two calls bracket
    // the change of the system.
    emit pointSourcePropertiesChanged(uid, true);
    ZynPrimitiveProperties* properties = system->GetProperties();
    Edits::SetPropertiesField(*properties, field, written);
    // The limits are tested on the system itself, so the new value has to be in its properties
    // first and is taken out again on failure.
    if (!system->IsPositionWithinLimits()) {
        // The start of the transform stays without its end: no undo step.
        Edits::ShowBlocked(boxes[field], shown);
        Edits::SetPropertiesField(*properties, field, stored);
        Edits::WarnOutsideLimits(Edits::InsertErrorTitle());
        return;
    }
    // The anchor receives the value only once it has passed the limits, so the failure path has
    // just the properties to restore.
    Edits::SetAnchorField(*anchor, field, written);
    emit loudspeakerUpdatedFromObjSettings(m_array);
    // Placement alone changed, so the splay is not recalculated. The call comes before the closing
    // signal, when the elements have their new positions.
    UpdateLSModel(false, true);
    emit pointSourcePropertiesChanged(uid, false);
    if (!m_updating)
        emit pointSourceSpeakerSettingsChanged(true);
    ResetPreviewCamera();
}

void ZynPointSourceLSObjectSettings::on_xRefPos_valueChanged(double arg1)
{
    // The first argument is the index into the boxes of EditPlacement. The value is in the display
    // unit and is converted there.
    EditPlacement(0, arg1);
}

void ZynPointSourceLSObjectSettings::on_yRefPos_valueChanged(double arg1)
{
    EditPlacement(1, arg1);
}

void ZynPointSourceLSObjectSettings::on_zRefPos_valueChanged(double arg1)
{
    EditPlacement(2, arg1);
}

void ZynPointSourceLSObjectSettings::on_rollAngle_valueChanged(double arg1)
{
    EditPlacement(3, arg1);
}

void ZynPointSourceLSObjectSettings::on_tiltAngle_valueChanged(double arg1)
{
    EditPlacement(4, arg1);
}

void ZynPointSourceLSObjectSettings::on_toeAngle_valueChanged(double arg1)
{
    EditPlacement(5, arg1);
}

// --- the placed system and its preview copy ------------------------------------------

void ZynPointSourceLSObjectSettings::UpdateLSModel(bool updateSplay, bool updateSettings)
{
    ZynSystemObject* system = ShownSystem();
    // During a fill the table and fields are only partly written, so a recalculation would mix old
    // and new data.
    if (m_updating || !system)
        return;
    // The placed array comes first; the preview copy is rebuilt afterwards from the result.
    if (updateSplay)
        m_rules->RecalculateArray();
    if (updateSettings) {
        // The orientation is applied before the element positions are derived, since they depend
        // on it.
        system->ApplyAnchorOrientation();
        // The prediction reads the element positions.
        system->UpdateElementPositions();
    }
    ZynSystemObject* copy = m_previewCopy.get();
    ZynProject* project = Fields::ActiveProject();
    // The placed system is already up to date here; a missing copy only means there is nothing to
    // draw.
    if (!copy)
        return;
    if (updateSplay) {
        copy->BuildPointSourceArray(m_rules->GetReferenceRow());
        if (project)
            ZynPointSourceTableRules::UpdateMarkers(copy, project);
    }
    if (updateSettings) {
        // Same order as in UpdatePreview: the source's transform, then the anchor from the boxes,
        // then the orientation and the centre lines that follow from it. Markers come last, once
        // the geometry is settled.
        copy->ApplyTransform(system->GetTransform(), true);
        PlaceCopyAnchor(copy);
        copy->ApplyAnchorOrientation();
        copy->UpdateCenteralLines();
        if (project)
            ZynPointSourceTableRules::UpdateMarkers(copy, project);
    }
    RenderPreview();
}

void ZynPointSourceLSObjectSettings::PlaceCopyAnchor(ZynSystemObject* copy) const
{
    ZynSystemLoudSpeakerArray* copyArray = copy->GetLoudSpeakerArray();
    if (!copyArray)
        return;
    double metres[3];
    // Reads the boxes and not the placed anchor, so they must show the wanted position before this
    // is called. ReadMetres converts from the display unit.
    Fields::ReadMetres(ui->xRefPos, ui->yRefPos, ui->zRefPos, metres);
    ZynSystemLoudSpeakerAnchor* anchor = copyArray->GetAnchor();
    anchor->SetX(metres[0]);
    anchor->SetY(metres[1]);
    anchor->SetZ(metres[2]);
    anchor->SetTilt(ui->tiltAngle->value());
    anchor->SetToe(ui->toeAngle->value());
    anchor->SetRoll(ui->rollAngle->value());
}

void ZynPointSourceLSObjectSettings::UpdatePreview()
{
    if (!m_previewView)
        return;
    // Comes before the test for a system, so without one the view is left without actors.
    m_previewView->GetRenderer()->RemoveAllViewProps();
    ZynSystemObject* source = ShownSystem();
    ZynProject* project = Fields::ActiveProject();
    if (!source || !project)
        return;
    // Has to be noted before the old copy is reset below; afterwards the pointer no longer tells.
    const bool rebuilt = m_previewCopy != nullptr;
    if (m_previewCopy) {
        // The copy's actors are taken out of the view while the copy still exists to list them.
        Fields::RemovePreviewActors(m_previewView, m_previewCopy.get());
        m_previewCopy.reset();
    }

    auto copy = Edits::PreviewCopyOf(source);
    copy->Update({ nullptr, nullptr, nullptr, nullptr, m_previewView->interactor() }, false);
    if (rebuilt) {
        // On a rebuild the new copy is pinned to the reference position of the placed system. The
        // first copy is built without this.
        double reference[3];
        source->GetReferencePosition(reference);
        copy->SetFixedReferencePosition(reference[0], reference[1], reference[2]);
    }
    copy->ApplyTransform(source->GetTransform(), true);
    PlaceCopyAnchor(copy.get());
    double metres[3];
    Fields::ReadMetres(ui->xRefPos, ui->yRefPos, ui->zRefPos, metres);
    copy->ApplyAnchorOrientation();
    copy->UpdateCenteralLines();
    if (ZynArrayElementList* list = copy->GetArrayElements())
        list->SetPosition(metres[0], metres[1], metres[2]);
    ZynPointSourceTableRules::UpdateMarkers(copy.get(), project);
    // The local pointer is empty from here on, so the rest of the method goes through
    // m_previewCopy.
    m_previewCopy = std::move(copy);
    Fields::AddPreviewActors(m_previewView, m_previewCopy.get());
    m_previewView->Render();
    // The new copy does not follow the project's centre line switch by itself, so the setting is
    // applied to it here.
    m_previewCopy->SetCenterLineVisibility(project->GetSettings()->centreLinesVisible);
    ResetPreviewCamera();
}

void ZynPointSourceLSObjectSettings::ResetPreviewCamera()
{
    // The camera is fitted to the copy, but only while a system is shown; after ClearCurrentObject
    // the view keeps its last camera.
    if (ShownSystem() && m_previewView && m_previewCopy)
        Fields::FitCamera(m_previewView, m_previewCopy.get(), false);
}

void ZynPointSourceLSObjectSettings::ClearPreview()
{
    if (!m_previewView || !m_previewCopy)
        return;
    // Takes the actors out of the view but keeps the copy, so the next UpdatePreview treats it as
    // a rebuild.
    Fields::RemovePreviewActors(m_previewView, m_previewCopy.get());
    m_previewView->Render();
}

// --- element table ----------------------------------------------------------------------

void ZynPointSourceLSObjectSettings::FillElementTable(const ZynPointSourceLoudSpeakerArray& array)
{
    m_rules->FillTableFromArray(int(array.GetElements().size()), array);
}

void ZynPointSourceLSObjectSettings::populateOutputChannels(
    const QModelIndex& index, const QVariant& newValue)
{
    if (isHidden())
        return;
    // The base class goes first because it updates the row's output choice, which is read back
    // from the model below.
    ZynLSArraySettings::populateOutputChannels(index, newValue);
    if (!m_array)
        return;
    ZynLoudSpeakerModel& model = GetElementModel();
    // The element is found through the speaker index stored in the Id column and not through the
    // row number.
    const int element
        = model.data(model.index(index.row(), Column::Id), ZynSettingsModel::SpeakerIndex).toInt();
    if (!m_updating)
        emit pointSourceSpeakerSettingsChanged(true);
    std::vector<ZynLoudSpeakerElement>& elements = m_array->GetElements();
    // The index is checked against the array because table and array can differ in length; with 3
    // elements, 3 and above are ignored.
    if (element >= 0 && element < int(elements.size())) {
        elements[size_t(element)].SetOutputChannelName(
            model.data(model.index(index.row(), Column::Output), Qt::EditRole).toString());
        elements[size_t(element)].SetProcessorName(newValue.toString());
    }
    emit SpeakerProcessorChannelChange();
}

void ZynPointSourceLSObjectSettings::updateOutputChannel(const QModelIndex& index, const QVariant& newValue)
{
    if (!m_array)
        return;
    const QString channel = newValue.toString();
    std::vector<ZynLoudSpeakerElement>& elements = m_array->GetElements();
    // An empty text or the placeholder entry is not a channel, so the element keeps the one it
    // had. The settings signal below still goes out unless the panel is being filled.
    if (!channel.isEmpty() && channel != kSelectChannel) {
        if (index.row() >= 0 && index.row() < int(elements.size()))
            elements[size_t(index.row())].SetOutputChannelName(channel);
        emit SpeakerProcessorChannelChange();
    }
    if (!m_updating)
        emit pointSourceSpeakerSettingsChanged(true);
}

void ZynPointSourceLSObjectSettings::CopyRowSettingsToElements()
{
    if (!m_array)
        return;
    const ZynLoudSpeakerModel& model = GetElementModel();
    std::vector<ZynLoudSpeakerElement>& elements = m_array->GetElements();
    // Table and array may differ in length: 5 rows and 4 elements copy 4 rows, and elements beyond
    // the last row keep their settings.
    const int rows = std::min(model.rowCount(), int(elements.size()));
    for (int row = 0; row < rows; ++row) {
        ZynLoudSpeakerElement& element = elements[size_t(row)];
        element.SetCenterLine(model.data(model.index(row, Column::CenterLine), Qt::EditRole).toBool());
        element.SetProcessorName(model.data(model.index(row, Column::Processor), Qt::EditRole).toString());
        element.SetOutputChannelName(model.data(model.index(row, Column::Output), Qt::EditRole).toString());
    }
}

// --- slots routed to the table rules ---------------------------------------------------

void ZynPointSourceLSObjectSettings::setModels(const QModelIndex& index, const QVariant& model)
{
    // A table edit arrives here from the handler set in the constructor; the rules do the work and
    // report back through TableHost.
    m_rules->SetModels(index, model);
}

void ZynPointSourceLSObjectSettings::setRotation(const QModelIndex& index, const QVariant& angle)
{
    m_rules->SetRotation(index, angle);
}

void ZynPointSourceLSObjectSettings::onIndividualCenterlineToggled(const QModelIndex& index, bool checked)
{
    m_rules->IndividualCentreLineToggled(index, checked);
}

void ZynPointSourceLSObjectSettings::RigcalculatorSlot()
{
    // Connected after the slots named for the boxes, so for one changed value EditPlacement has
    // already written the placement, or put the old one back, when the rigging is calculated.
    m_rules->RigcalculatorSlot();
}

void ZynPointSourceLSObjectSettings::on_insertElementPointSourceArrayOS_clicked()
{
    m_rules->InsertElement();
}

void ZynPointSourceLSObjectSettings::on_deleteElementPointSourceArrayOS_clicked()
{
    m_rules->DeleteElement();
}

void ZynPointSourceLSObjectSettings::on_frontRefPt_clicked(bool checked)
{
    m_rules->FrontReferenceClicked(checked);
}

void ZynPointSourceLSObjectSettings::on_rearRefPt_clicked(bool checked)
{
    m_rules->RearReferenceClicked(checked);
}

void ZynPointSourceLSObjectSettings::on_referenceLS_activated(int index)
{
    m_rules->ReferenceActivated(index);
}

void ZynPointSourceLSObjectSettings::on_centreLine_toggled(bool checked)
{
    // toggled also fires when code sets the switch, which is why the fill methods block its
    // signals around setChecked.
    m_rules->CentreLineToggled(checked);
}

void ZynPointSourceLSObjectSettings::on_centreLine_clicked(bool checked)
{
    // The switch's edit runs on toggled.
    Q_UNUSED(checked)
}

bool ZynPointSourceLSObjectSettings::eventFilter(QObject* watched, QEvent* event)
{
    // Must come first: a Tab key that is handled here is consumed and does not reach the normal
    // focus change.
    if (Fields::FilterTabKey(watched, event, ui->toeAngle, ui->widget_10, m_tabPending))
        return true;
    // The list is refreshed before the press is passed on, so the popup opens with the current
    // layers.
    if (watched == ui->layersComboBox && event->type() == QEvent::MouseButtonPress)
        updateLayersList();
    else if (watched == ui->centralwidget && event->type() == QEvent::Enter)
        emit enableToolsForOS(true);
    // Mouse press and enter events are observed and not consumed; the watched widget still handles
    // them unless the base class stops them.
    return QMainWindow::eventFilter(watched, event);
}
