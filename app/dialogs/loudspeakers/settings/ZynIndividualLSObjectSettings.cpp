// The individual loudspeaker panel: construction, showing a loudspeaker,
// renames, layers, express-settings refreshes and the event filter.
#include "dialogs/loudspeakers/settings/ZynIndividualLSObjectSettings.h"

#include "ui_ZynIndividualLSObjectSettings.h"

#include "dialogs/loudspeakers/settings/ZynSettingsPanelEdits.h"

#include "common/ZynMessageHandler.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/vtk/ZynActor.h"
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
#include "widgets/ZynDoubleSpinBox.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>

#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <iterator>

namespace {

const QString kSelectProcessor = QStringLiteral("Select Processor");
const QString kSelectChannel = QStringLiteral("Select Channel");
const QString kTypeName = QStringLiteral("Individual");
// The kind's type text, which the inventory refuses as a name.
const QString kTypeText = QStringLiteral("Individual Loudspeaker");
const QString kNotTypeName = QStringLiteral(" Loudspeaker name cannot be the same as loudspeaker type");

enum Column { ModelColumn = 0, ProcessorColumn = 1, ChannelColumn = 2 };

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

void Warn(const QString& text)
{
    if (ZynMessageHandler* messages = ZynMessageHandler::instance())
        messages->ShowMessage(ZYN_MESSAGE_WARNING, text, QString(), -1);
}

} // namespace

ZynIndividualLSObjectSettings::ZynIndividualLSObjectSettings(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ZynIndividualLSObjectSettings)
{
    // setupUi connects the on_ slots by name. The three table combos are not in the form, so they
    // are built and connected by hand below.
    ui->setupUi(this);

    auto* layerDelegate = new ZynComboBoxDelegate();
    layerDelegate->setParent(ui->indiLS_layersComboBox);
    ui->indiLS_layersComboBox->setItemDelegate(layerDelegate);
    ui->indiLS_layersComboBox->installEventFilter(this);

    for (ZynDoubleSpinBox* box :
        { ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->tiltAngle, ui->toeAngle, ui->rollAngle })
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);

    QTableWidget* table = ui->systemElements_tableWidget;
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(35);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    // The single row must exist before MakeCellCombo puts cell widgets into it; setCellWidget has
    // no effect on a row the table lacks.
    table->insertRow(0);

    ui->insertObjectName->setText(QStringLiteral("Individual Loudspeaker 1"));

    m_modelCombo = MakeCellCombo(ModelColumn, m_modelFrame);
    m_modelCombo->setToolTip(m_modelCombo->currentText());

    m_processorCombo = MakeCellCombo(ProcessorColumn, m_processorFrame);
    m_processorCombo->setProperty("processorName", 1);
    // Filled before the connect below, so the first entries do not trigger populateOutputChannels.
    // The channel combo gets its placeholder the same way.
    FillProcessorNames(m_processorCombo);
    connect(m_processorCombo, &QComboBox::currentTextChanged, this,
        &ZynIndividualLSObjectSettings::populateOutputChannels);

    m_channelCombo = MakeCellCombo(ChannelColumn, m_channelFrame);
    m_channelCombo->setProperty("outputChannel", 0);
    m_channelCombo->addItem(kSelectChannel);
    connect(m_channelCombo, &QComboBox::currentTextChanged, this,
        &ZynIndividualLSObjectSettings::updateOutputChannel);

    auto* pointDelegate = new ZynComboBoxDelegate();
    pointDelegate->setParent(ui->referencePointComboBox);
    ui->referencePointComboBox->setItemDelegate(pointDelegate);
    // The position in this list is the anchor point number: ShowLoudSpeaker passes GetAnchorPoint
    // straight to setCurrentIndex. Index 0 is Front of Loudspeaker, 5 is Front Center Bottom and
    // 13 is CRDM, so inserting or reordering entries would show wrong points for existing
    // loudspeakers.
    ui->referencePointComboBox->addItems({ QStringLiteral("Front of Loudspeaker"),
        QStringLiteral("Front Left Top"), QStringLiteral("Front Center Top"),
        QStringLiteral("Front Right Top"), QStringLiteral("Front Left Bottom"),
        QStringLiteral("Front Center Bottom"), QStringLiteral("Front Right Bottom"),
        QStringLiteral("Rear Left Top"), QStringLiteral("Rear Center Top"), QStringLiteral("Rear Right Top"),
        QStringLiteral("Rear Left Bottom"), QStringLiteral("Rear Center Bottom"),
        QStringLiteral("Rear Right Bottom"), QStringLiteral("CRDM") });
    // As wide as its longest point needs in this machine's font.
    ui->referencePointComboBox->setMinimumWidth(ZynChooserWidthForEntries(*ui->referencePointComboBox));

    // activated reports only choices made by the user, so selecting a layer from code does not
    // move the loudspeaker.
    connect(ui->indiLS_layersComboBox, QOverload<int>::of(&QComboBox::activated), this,
        &ZynIndividualLSObjectSettings::MoveLoudSpeakerTodifferentLayer);

    ui->centralwidget->setProperty("name", QStringLiteral("CentralWidget"));
    ui->centralwidget->setAttribute(Qt::WA_MouseTracking);
    ui->centralwidget->installEventFilter(this);

    connect(ui->notes, &ZynNotesWidget::textEdited, this, &ZynIndividualLSObjectSettings::onNotesEdited);

    QWidget* const order[] = { ui->insertObjectName, ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->rollAngle,
        ui->tiltAngle, ui->toeAngle };
    // Links each widget to the one before it: seven entries give six links, from the name through
    // x, y, z, roll and tilt to toe.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // A Tab in the last box goes to the header, not out of the panel.
    ui->toeAngle->installEventFilter(this);
}

ZynIndividualLSObjectSettings::~ZynIndividualLSObjectSettings()
{
    // The renderer holds references to the props, so they are taken out one by one while the
    // preview object can still list them; clearing the view would also drop props this panel did
    // not add.
    if (m_previewView && m_preview) {
        vtkRenderer* renderer = m_previewView->GetRenderer();
        for (vtkProp* prop : ZynInsertPreviewSupport::SystemProps(m_preview.get()))
            renderer->RemoveViewProp(prop);
    }
    // The view belongs to the canvas manager.
    ZynInsertPreviewSupport::ReleaseView(m_previewView, this);
    delete ui;
}

ZynModelSpaceView* ZynIndividualLSObjectSettings::GetPreviewView() const
{
    return m_previewView;
}

ZynCustomComboBox* ZynIndividualLSObjectSettings::GetModelCombo() const
{
    return m_modelCombo;
}

ZynCustomComboBox* ZynIndividualLSObjectSettings::GetProcessorCombo() const
{
    return m_processorCombo;
}

ZynCustomComboBox* ZynIndividualLSObjectSettings::GetChannelCombo() const
{
    return m_channelCombo;
}

// Builds a combo inside a margin frame and puts it in row 0 of the table. setCellWidget hands the
// frame to the table, and the combo is the frame's child, so both go when the table drops the
// cell; the caller's QPointer to the frame then turns null.
ZynCustomComboBox* ZynIndividualLSObjectSettings::MakeCellCombo(int column, QPointer<QFrame>& frame)
{
    frame = new QFrame();
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setAlignment(Qt::AlignVCenter);
    auto* combo = new ZynCustomComboBox(frame);
    auto* delegate = new ZynComboBoxDelegate();
    delegate->setParent(combo);
    combo->setItemDelegate(delegate);
    combo->setFixedHeight(28);
    layout->addWidget(combo);
    ui->systemElements_tableWidget->setCellWidget(0, column, frame);
    return combo;
}

// Appends without clearing, so a refill must clear the combo first. The placeholder goes in ahead
// of the names, even without a project.
void ZynIndividualLSObjectSettings::FillProcessorNames(ZynCustomComboBox* combo) const
{
    combo->addItem(kSelectProcessor);
    if (ZynProject* project = ActiveProject())
        combo->addItems(project->GetSignalProcessorNames(false));
}

// Channels belong to a processor: a name for which the project returns no processor leaves just
// Select Channel on offer.
void ZynIndividualLSObjectSettings::FillChannelNames(
    ZynCustomComboBox* combo, const QString& processorName) const
{
    combo->addItem(kSelectChannel);
    ZynProject* project = ActiveProject();
    ZynDeviceConfigurationSettings* processor
        = project ? project->GetSignalProcessor(processorName) : nullptr;
    if (processor)
        combo->addItems(processor->GetOutputChannelNames());
}

void ZynIndividualLSObjectSettings::FillLayers(ZynProject* project)
{
    const QSignalBlocker blocker(ui->indiLS_layersComboBox);
    ui->indiLS_layersComboBox->clear();
    if (project)
        ui->indiLS_layersComboBox->addItems(project->GetInsertableLayerNames());
}

// Null when the panel holds no array or the array has no scene object; callers test for both at
// once.
ZynSystemObject* ZynIndividualLSObjectSettings::SceneObject() const
{
    return m_array ? m_array->GetSystemObject() : nullptr;
}

// The signal carries null when m_array is null or not an individual loudspeaker array, because
// dynamic_cast then yields null.
void ZynIndividualLSObjectSettings::EmitUpdated()
{
    emit loudspeakerUpdatedFromObjSettings(dynamic_cast<ZynIndividualLoudSpeakerArray*>(m_array));
}

void ZynIndividualLSObjectSettings::RenderPreview()
{
    if (m_previewView && m_previewView->renderWindow())
        m_previewView->Render();
}

// --- showing a loudspeaker ------------------------------------------------------------

void ZynIndividualLSObjectSettings::updateObjectSettings(const QString& name)
{
    // Held true while the controls are filled, so handlers that check it can tell loading from an
    // edit. It drops back to false before the status and preview refreshes at the end.
    m_loading = true;
    if (!m_previewView) {
        if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
            m_previewView = canvas->GetPreview(QStringLiteral("PreviewForObjectSettings"));
    }
    if (m_previewView) {
        ZynInsertPreviewSupport::Dock(m_previewView, ui->verticalLayout_10);
        m_previewView->show();
    }

    ZynProject* project = ActiveProject();
    // The layer list must be full before ShowLoudSpeaker looks up the loudspeaker's layer in it.
    FillLayers(project);
    ZynSystemLoudSpeakerArray* array
        = project ? project->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).value(name, nullptr) : nullptr;
    if (array) {
        // ShowLoudSpeaker reads the first element, so an array without elements is not passed to
        // it; its notes are still shown.
        if (!array->GetElements().empty())
            ShowLoudSpeaker(array, project);
        if (ZynSystemObject* object = array->GetSystemObject())
            ui->notes->setText(object->GetNotes());
    }
    m_loading = false;
    m_tabPending = false;

    // updateObjectSettings runs for every loudspeaker shown. Without the flag each run would add
    // another connection, and after three loads one pick would call setModels three times.
    if (!m_modelsConnected) {
        connect(m_modelCombo, QOverload<int>::of(&QComboBox::activated), this,
            &ZynIndividualLSObjectSettings::setModels);
        m_modelsConnected = true;
    }
    UpdateElectricalStatus();
    UpdatePreview();
    setModelForPreview();
}

// Fills the controls from the array's anchor and first element. The array must have at least one
// element and the project must not be null. m_array is set first because EmitUpdated and the
// handlers set off below work on it.
void ZynIndividualLSObjectSettings::ShowLoudSpeaker(ZynSystemLoudSpeakerArray* array, ZynProject* project)
{
    m_array = array;
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    // A copy, not a reference: it keeps the original model, processor and channel even when the
    // refills below rewrite element 0.
    const ZynLoudSpeakerElement element = array->GetElements().front();
    m_loudSpeakerName = anchor->GetName();
    // Refilling the channel choice rewrites element 0: these are what it held.
    m_processorName = element.GetProcessorName();
    m_outputChannelName = element.GetOutputChannelName();
    const ZynArrayKindData* kindData = array->GetKindData();
    const ZynLayerManager* layers = project->GetLayerManager();
    m_layerName
        = layers ? layers->GetLayerNameByGuid(kindData ? kindData->GetLayerId() : QString()) : QString();

    ui->insertObjectName->setText(anchor->GetName());
    ShowAnchorValues(anchor);
    // Must follow ShowAnchorValues, which has just written the anchor's tilt. An element with a
    // splay angle of exactly 180 shows 180 in the tilt box instead: anchor tilt 0 and splay 180
    // read as 180.
    if (element.GetSplayAngle() == 180.0) {
        const QSignalBlocker blocker(ui->tiltAngle);
        ui->tiltAngle->setValue(180.0);
    }
    // The model update behind the switch does nothing while loading.
    ui->centreLine->setChecked(anchor->IsCenterLine());
    const int layerIndex = ui->indiLS_layersComboBox->findText(m_layerName);
    if (layerIndex >= 0) {
        const QSignalBlocker blocker(ui->indiLS_layersComboBox);
        ui->indiLS_layersComboBox->setCurrentIndex(layerIndex);
    }
    ui->referencePointComboBox->setCurrentIndex(anchor->GetAnchorPoint());
    EmitUpdated();

    m_modelCombo->clear();
    ZynProductNames products;
    products.GetObjFileNames();
    m_modelCombo->addItems(products.GetIndividualProducts());
    m_modelCombo->setCurrentText(element.GetModel());
    m_modelCombo->setToolTip(m_modelCombo->currentText());

    {
        // Blocked because clearing and refilling pass through other texts, and each would run
        // populateOutputChannels before the stored processor is selected again.
        const QSignalBlocker blocker(m_processorCombo);
        m_processorCombo->clear();
        FillProcessorNames(m_processorCombo);
        m_processorCombo->setCurrentText(m_processorName);
        m_processorCombo->setProperty("currentProcessor", m_processorName);
    }
    // Not blocked: every change of its text writes element 0.
    m_channelCombo->clear();
    // The processor choice falls back to "Select Processor" for a processor
    // the project no longer has: its channels are the ones offered.
    FillChannelNames(m_channelCombo, m_processorCombo->currentText());
    // Puts back the saved channel after the refill. Clearing the combo and adding Select Channel
    // may each have changed the text and so written element 0; this last change writes the stored
    // name again when the processor offers it.
    m_channelCombo->setCurrentText(m_outputChannelName);
}

void ZynIndividualLSObjectSettings::onExpressSettingsChanged(
    ZynSystemLoudSpeakerArray* array, bool first, bool resultsChanged)
{
    Q_UNUSED(first)
    // Refreshes of other loudspeakers, and any after the panel forgot its
    // own, leave the panel as it is.
    if (!array || array != m_array)
        return;
    m_loading = true;
    {
        // ShowAnchorValues below places blockers of its own on the same boxes. A QSignalBlocker
        // restores the state it found, so when those end the boxes stay blocked for the angle
        // writes that follow.
        const QSignalBlocker blockX(ui->xRefPos), blockY(ui->yRefPos), blockZ(ui->zRefPos);
        const QSignalBlocker blockTilt(ui->tiltAngle), blockToe(ui->toeAngle), blockRoll(ui->rollAngle);
        const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
        ShowAnchorValues(anchor);
        if (ZynSystemObject* object = array->GetSystemObject()) {
            if (const ZynPrimitiveProperties* properties = object->GetProperties()) {
                // The scene object's rotations replace the anchor angles just shown: rotation
                // about X is roll, about Y tilt, about Z toe. Without an object or its properties
                // the anchor's angles remain.
                ui->tiltAngle->setValue(properties->GetRotationY());
                ui->toeAngle->setValue(properties->GetRotationZ());
                ui->rollAngle->setValue(properties->GetRotationX());
            }
            ui->notes->setText(object->GetNotes());
            if (const ZynLayer* layer = object->GetLayer()) {
                m_layerName = QString::fromStdString(layer->GetName());
                const QSignalBlocker blocker(ui->indiLS_layersComboBox);
                const int index = ui->indiLS_layersComboBox->findText(m_layerName);
                if (index >= 0)
                    ui->indiLS_layersComboBox->setCurrentIndex(index);
            }
        }
        ui->centreLine->setChecked(anchor->IsCenterLine());
        // Reset only after the centre-line switch is set, whose handler would otherwise take the
        // refresh for an edit.
        m_loading = false;
    }
    if (resultsChanged)
        emit IndividualSpeakerSettingsChanged(true);
    UpdatePreview();
    ResetPreviewCamera();
}

void ZynIndividualLSObjectSettings::ClearCurrentObject()
{
    // Only the array pointer is dropped. SceneObject then returns null, and renames, notes and
    // express-settings refreshes return early.
    m_array = nullptr;
}

// Writes the six boxes with their signals blocked, so that stored values are not taken for edits.
// Positions are metres and go through ShowMetres; the angles are shown as stored.
void ZynIndividualLSObjectSettings::ShowAnchorValues(const ZynSystemLoudSpeakerAnchor* anchor)
{
    const QSignalBlocker blockX(ui->xRefPos), blockY(ui->yRefPos), blockZ(ui->zRefPos);
    const QSignalBlocker blockTilt(ui->tiltAngle), blockToe(ui->toeAngle), blockRoll(ui->rollAngle);
    const double metres[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
    ZynMicrophoneFields::ShowMetres(ui->xRefPos, ui->yRefPos, ui->zRefPos, metres);
    ui->tiltAngle->setValue(anchor->GetTilt());
    ui->toeAngle->setValue(anchor->GetToe());
    ui->rollAngle->setValue(anchor->GetRoll());
}

// --- name -------------------------------------------------------------------------------

void ZynIndividualLSObjectSettings::on_insertObjectName_editingFinished()
{
    if (isHidden() || !m_array)
        return;
    ZynSystemLoudSpeakerAnchor* anchor = m_array->GetAnchor();
    const QString newName = ui->insertObjectName->text().trimmed();
    m_loudSpeakerName = anchor->GetName().trimmed();
    if (newName == m_loudSpeakerName)
        return;
    if (newName.isEmpty()) {
        if (!m_loudSpeakerName.isEmpty())
            ui->insertObjectName->setText(m_loudSpeakerName);
        return;
    }
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    // The old name goes back into the field for a taken name and for a type text alike; only the
    // type texts bring a warning from here.
    if (!project->IsNameUnique(newName, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, true)) {
        ui->insertObjectName->setText(m_loudSpeakerName);
        return;
    }
    // The inventory refuses the type text as well: refused here, anchor,
    // project map and inventory keep one name.
    if (newName == kTypeName || newName == kTypeText) {
        ui->insertObjectName->setText(m_loudSpeakerName);
        Warn(kNotTypeName);
        return;
    }
    anchor->SetName(newName);
    // A layer move right after the rename finds the loudspeaker under it.
    m_loudSpeakerName = newName;
    // The anchor is renamed even without a scene object, but the signal needs the object's GUID.
    if (ZynSystemObject* object = SceneObject())
        emit individualNameChanged(object->GetGUID(), newName);
}

void ZynIndividualLSObjectSettings::lsRename(const QString& newName, const QString& oldName)
{
    const QString name = newName.trimmed();
    if (!m_array || name.isEmpty() || name == kTypeName || name == kTypeText)
        return;
    // A rename of another loudspeaker; the shown one may have taken the new
    // name in this panel already.
    ZynSystemLoudSpeakerAnchor* anchor = m_array->GetAnchor();
    // For a rename from Left to Main, an anchor named Left takes the new name, one already named
    // Main is simply written again, and one named Right is left alone.
    if (anchor->GetName() != oldName && anchor->GetName() != name)
        return;
    anchor->SetName(name);
    m_loudSpeakerName = name;
    if (ui->insertObjectName->isVisible())
        ui->insertObjectName->setText(name);
}

// --- layers ----------------------------------------------------------------------------

void ZynIndividualLSObjectSettings::on_indiLS_layersComboBox_activated(const QString& text)
{
    // MoveLoudSpeakerTodifferentLayer has handled the same activation.
    m_layerName = text;
}

void ZynIndividualLSObjectSettings::MoveLoudSpeakerTodifferentLayer(int index)
{
    Q_UNUSED(index)
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    // The array is looked up by m_loudSpeakerName rather than taken from m_array, so that name has
    // to match the project map's key; m_array is then set to what was found.
    ZynSystemLoudSpeakerArray* array
        = project->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).value(m_loudSpeakerName, nullptr);
    if (!array)
        return;
    m_array = array;
    ZynSystemObject* object = array->GetSystemObject();
    ZynLayerManager* layers = project->GetLayerManager();
    if (!object || !layers)
        return;
    ZynLayer* target = layers->GetLayerByName(ui->indiLS_layersComboBox->currentText().toStdString());
    ZynLayer* previous = object->GetLayer();
    // Choosing the layer the loudspeaker is already on ends here, so no empty move is recorded.
    if (!target || target == previous)
        return;
    // When the move is declined, the combo already shows the target and must be put back. With no
    // previous layer an empty name is searched for.
    if (ZynSettingsPanelEdits::HiddenLayerDeclined(*target)) {
        const QSignalBlocker blocker(ui->indiLS_layersComboBox);
        ui->indiLS_layersComboBox->setCurrentIndex(ui->indiLS_layersComboBox->findText(
            previous ? QString::fromStdString(previous->GetName()) : QString()));
        return;
    }
    // Copied before the move, since the record at the end needs the layer the object came from.
    const QString previousId = previous ? previous->GetGUID() : QString();
    // The array holds a layer id beside the scene object's layer; updateLayersList reads the
    // array's side and RefreshAfterUndo the object's, so both must change together.
    array->SetLayerId(target->GetGUID());
    ZynSettingsPanelEdits::MoveToLayer(*layers, object, previous, target);
    emit ObjectLayerChanged(target->GetName());
    if (m_preview) {
        ZynInsertPreviewSupport::ColourByLayer(*m_preview, *target);
        m_preview->UpdateCenteralLines();
        RenderPreview();
    }
    ZynSettingsPanelEdits::RecordLayerMove(*project, object, previousId, target->GetGUID());
}

void ZynIndividualLSObjectSettings::updateLayersList()
{
    ZynProject* project = ActiveProject();
    const ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
    if (!m_array || !layers)
        return;
    const ZynArrayKindData* kindData = m_array->GetKindData();
    // The name is resolved from the stored GUID, so a layer renamed since the last fill is still
    // found under its new name.
    m_layerName = layers->GetLayerNameByGuid(kindData ? kindData->GetLayerId() : QString());
    FillLayers(project);
    const int index = ui->indiLS_layersComboBox->findText(m_layerName);
    if (index >= 0) {
        const QSignalBlocker blocker(ui->indiLS_layersComboBox);
        ui->indiLS_layersComboBox->setCurrentIndex(index);
    }
    ZynSystemObject* object = SceneObject();
    if (m_preview && object && object->GetLayer()) {
        if (auto* actor = ZynActor::SafeDownCast(m_preview->GetActor())) {
            const ZynColour colour = object->GetLayer()->GetColour();
            actor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
        }
    }
    RenderPreview();
}

void ZynIndividualLSObjectSettings::RefreshAfterUndo()
{
    ZynSystemObject* object = SceneObject();
    if (!object || !m_preview)
        return;
    ZynLayer* layer = object->GetLayer();
    const ZynLayer* shown = m_preview->GetLayer();
    // Layers are compared by GUID, and a preview without a layer counts as different. If they
    // match, only a render follows.
    if (layer && (!shown || shown->GetGUID() != layer->GetGUID())) {
        m_preview->SetLayer(layer);
        const QSignalBlocker blocker(ui->indiLS_layersComboBox);
        ui->indiLS_layersComboBox->setCurrentIndex(
            ui->indiLS_layersComboBox->findText(QString::fromStdString(layer->GetName())));
    }
    RenderPreview();
}

// --- notes and events ---------------------------------------------------------------------

void ZynIndividualLSObjectSettings::onNotesEdited()
{
    ZynSystemObject* object = SceneObject();
    if (!object)
        return;
    // The text goes to the scene object on each edit, with no separate save step; listeners are
    // told afterwards.
    object->SetNotes(ui->notes->text());
    EmitUpdated();
}

bool ZynIndividualLSObjectSettings::eventFilter(QObject* watched, QEvent* event)
{
    // A Tab that FilterTabKey handles stops here; other events are acted on if needed and still
    // reach the base class.
    if (ZynMicrophoneFields::FilterTabKey(watched, event, ui->toeAngle, ui->widget_10, m_tabPending))
        return true;
    if (watched == ui->indiLS_layersComboBox && event->type() == QEvent::MouseButtonPress)
        updateLayersList();
    else if (watched == ui->centralwidget && event->type() == QEvent::Enter)
        emit enableToolsForOS(true);
    return QMainWindow::eventFilter(watched, event);
}
