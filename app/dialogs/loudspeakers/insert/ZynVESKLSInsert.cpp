/*
 * Reads the fields of a dialog page into a column loudspeaker system, inserts that system into the
 * active project and later edits or reverts it. Apply and OK run the same two checks, position
 * limits and then name, and then branch on an inherited flag and the inserted pointer: without an
 * applied system they insert one, otherwise they rewrite the existing one. The element row's
 * combos are the source of model, processor and channel; reading the row also refreshes the name
 * members that later steps use. Fields hold display units, while anchors and project calls take
 * metres. Electrical values sit in a static that must be refreshed before an insert or edit copies
 * them.
 */
#include "dialogs/loudspeakers/insert/ZynVESKLSInsert.h"

#include "dialogs/loudspeakers/insert/ZynElementRowCells.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"

#include "ui_ZynVESKLSInsert.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>

// One copy for every instance of the page. UpdateElectricalStatus refills it, and inserting or
// applying copies its three current draws into the anchor, so it has to match the chosen model by
// then.
ZynColumnElectricalValues ZynVESKLSInsert::s_electrical;

// The form's images live in the engine library.
static void initImages()
{
    // The macro has to be expanded outside any namespace, which is why this small function stands
    // at file scope and not in the unnamed namespace below.
    Q_INIT_RESOURCE(TarvekImages);
}

namespace {

// These texts are data as well as labels: ReadElementRow stores whatever the combos show, so an
// untouched row puts a placeholder into the element, and kDirect is compared with the processor
// text.
const QString kSelectProcessor = QStringLiteral("Select Processor");
const QString kDirect = QStringLiteral("Direct");
const QString kSelectChannel = QStringLiteral("Select Channel");
const QString kNotApplicable = QStringLiteral("N/A");
const QString kSystemType = QStringLiteral("VESK Loudspeaker System");
const QString kSystemTypeShort = QStringLiteral("VESK Loudspeaker");
const QString kInsertErrorTitle = QStringLiteral("Insert loudspeaker error");
const QString kRowComboStyle = QStringLiteral("background: #6c6c6c;");

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

void ShowMessage(ZynMessageType type, const QString& text, const QString& title)
{
    ZynMessageHandler::instance()->ShowMessage(type, text, title, -1);
}

// Multiply a field's value by this to get metres. With a factor of 0.3048, a field showing 10
// becomes 3.048 in the anchor; FromMetresFactor is the way back, used by onRevert.
double ToMetresFactor()
{
    return ZynUnitManager::DisplayToMetres();
}

double FromMetresFactor()
{
    return ZynUnitManager::MetresToDisplay();
}

} // namespace

ZynVESKLSInsert::ZynVESKLSInsert(QWidget* parent)
    : ZynLSInsertBase(parent)
    , ui(new Ui::ZynVESKLSInsert)
{
    // Comes before setupUi, which builds the widgets that show these images.
    initImages();
    ui->setupUi(this);

    ZynElementRowCells::PrepareTable(ui->systemElements_tableWidget);
    // A null source gives the plain row, whose processor list lacks "Direct"; LoadDefaults refills
    // it with that entry and selects it.
    BuildElementRow(nullptr);
    ZynElementRowCells::PreparePlacementFields(ui->referencePointComboBox, ui->xRefPos, ui->yRefPos,
        ui->zRefPos, ui->rollAngle, ui->tiltAngle, ui->toeAngle);
    ui->veskLoudspeakerWidget->setFocusPolicy(Qt::ClickFocus);

    // Connected only after the placement fields were prepared, so their initial values do not set
    // off preview updates. From here on, a change in any of the six fields moves the preview.
    for (ZynDoubleSpinBox* box :
        { ui->tiltAngle, ui->toeAngle, ui->rollAngle, ui->xRefPos, ui->yRefPos, ui->zRefPos })
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ZynVESKLSInsert::UpdatePreviewModelSpace);

    // Gives m_modelName its first value, before any row has been read.
    SetModelForPreview();

    // Lets eventFilter take over the Tab key in the toe field.
    ui->toeAngle->installEventFilter(this);
}

ZynVESKLSInsert::~ZynVESKLSInsert()
{
    // The row's combos, frames and layouts belong to the table; the form's
    // widgets to the page. The preview view belongs to the canvas manager:
    // it leaves this page's widgets rather than die with them (its earlier
    // parent may be another page's, which goes with the same dialog).
    ZynInsertPreviewSupport::ReleaseView(m_previewView, this);
    // The view may hang under the page or under the insert widget, so it is released from both.
    // This call reads ui and therefore has to precede its deletion.
    ZynInsertPreviewSupport::ReleaseView(m_previewView, GetInsertWidget());
    delete ui;
}

// Element row ----------------------------------------------------------------------

QStringList ZynVESKLSInsert::ProcessorList(bool withDirect) const
{
    // The placeholder goes first, so a freshly filled combo stands on it. With "Direct" the order
    // is placeholder, "Direct", then the project's processors; without a project only the fixed
    // entries remain.
    QStringList list { kSelectProcessor };
    if (withDirect)
        list << kDirect;
    if (ZynProject* project = ActiveProject())
        list << project->GetSignalProcessorNames(false);
    return list;
}

// Refills the list with signals blocked, so PopulateOutputChannels does not run on the way. The
// old selection is lost, and the caller has to select an entry and refresh the channels itself.
void ZynVESKLSInsert::FillProcessorCombo(bool withDirect)
{
    if (QComboBox* combo = ProcessorCombo()) {
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItems(ProcessorList(withDirect));
    }
}

void ZynVESKLSInsert::BuildElementRow(const ZynLoudSpeakerElement* source)
{
    QTableWidget* table = ui->systemElements_tableWidget;

    ZynCustomComboBox* model = NewCellComboBox();
    model->addItems(ZynProductNames::GetVeskProducts());
    if (source) {
        // A model name that is not among the products leaves the combo on its first entry.
        const int index = model->findText(source->GetModel(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            model->setCurrentIndex(index);
    }
    model->setToolTip(model->currentText());

    ZynCustomComboBox* processor = NewCellComboBox();
    processor->addItems(ProcessorList(source != nullptr));
    processor->setProperty("processorName", 1);
    // Connected after the items were added, so filling the list does not reach the slot while the
    // channel combo does not exist yet.
    connect(processor, &QComboBox::currentTextChanged, this, &ZynVESKLSInsert::PopulateOutputChannels);

    ZynCustomComboBox* channel = NewCellComboBox();
    channel->addItem(kNotApplicable);
    channel->setProperty("outputChannel", 1);
    if (source) {
        processor->setStyleSheet(kRowComboStyle);
        channel->setStyleSheet(kRowComboStyle);
    }

    // The members must point to the new combos before the processor text is set below: that change
    // runs PopulateOutputChannels, which finds the channel combo through m_channelCombo and would
    // otherwise miss the new one.
    m_modelCombo = model;
    m_processorCombo = processor;
    m_channelCombo = channel;
    // The table takes ownership of each wrapped combo here; the QPointer members only watch them
    // and turn null when a combo is destroyed.
    table->setCellWidget(0, 0, WrapCellComboBox(model, "systemElementsModelsFrame"));
    table->setCellWidget(0, 1, WrapCellComboBox(processor, "systemElementsProcessorNameFrame"));
    table->setCellWidget(0, 2, WrapCellComboBox(channel, "systemElementsOutputChannelFrame"));

    // The element's channel is not restored: a changed processor text
    // refills the channel combo with "Select Channel" first.
    if (source)
        processor->setCurrentText(source->GetProcessorName());

    // The activated signal comes from a user's choice, not from setCurrentIndex, so SetModels can
    // set the index itself without being called again.
    connect(model, QOverload<int>::of(&QComboBox::activated), this, &ZynVESKLSInsert::SetModels);
}

// Falls back to the table cell when the watched combo is gone. The result can still be null, so
// callers test it; the two methods below work the same way.
QComboBox* ZynVESKLSInsert::ModelCombo() const
{
    return m_modelCombo ? m_modelCombo.data() : GetCellComboBox(ui->systemElements_tableWidget, 0, 0);
}

QComboBox* ZynVESKLSInsert::ProcessorCombo() const
{
    return m_processorCombo ? m_processorCombo.data() : GetCellComboBox(ui->systemElements_tableWidget, 0, 1);
}

QComboBox* ZynVESKLSInsert::ChannelCombo() const
{
    return m_channelCombo ? m_channelCombo.data() : GetCellComboBox(ui->systemElements_tableWidget, 0, 2);
}

// Besides returning the record, this refreshes m_modelName, m_processorName and
// m_outputChannelName. onApply relies on that when it hands m_modelName to CheckProcessorModel
// after the edit.
ZynVESKLSInsert::RowRecord ZynVESKLSInsert::ReadElementRow()
{
    QComboBox* model = ModelCombo();
    QComboBox* processor = ProcessorCombo();
    QComboBox* channel = ChannelCombo();
    m_modelName = model ? model->itemText(model->currentIndex()) : QString();
    m_processorName = processor ? processor->currentText() : QString();
    m_outputChannelName = channel ? channel->currentText() : QString();
    RowRecord row;
    row.elements.emplace_back(
        m_modelName, 0.0, ui->centreLine->isChecked(), m_processorName, m_outputChannelName);
    // The row holds one loudspeaker, so the map has a single entry: the model's name with count 1.
    row.counts.insert(m_modelName, 1);
    return row;
}

// Rebuilds the channel list for a processor name. "Direct" gives just "N/A"; a processor with
// channels A and B gives "Select Channel", A, B; a name the project has no processor for leaves
// the placeholder alone.
void ZynVESKLSInsert::PopulateOutputChannels(const QString& processorName)
{
    QComboBox* channel = ChannelCombo();
    if (!channel)
        return;
    const QSignalBlocker blocker(channel);
    channel->clear();
    if (processorName == kDirect) {
        channel->addItem(kNotApplicable);
        channel->setCurrentIndex(0);
        return;
    }
    channel->addItem(kSelectChannel);
    if (ZynProject* project = ActiveProject()) {
        if (ZynDeviceConfigurationSettings* processor = project->GetSignalProcessor(processorName))
            channel->addItems(processor->GetOutputChannelNames());
    }
    // Any earlier channel choice is dropped here, so a caller that wants to keep it must read it
    // first and set it again afterwards.
    channel->setCurrentText(kSelectChannel);
}

// Handles the user's choice of a model. The combo is set first because the three updates that
// follow all read the model from it.
void ZynVESKLSInsert::SetModels(int index)
{
    if (QComboBox* model = ModelCombo()) {
        model->setCurrentIndex(index);
        model->setToolTip(model->currentText());
    }
    UpdateElectricalStatus();
    SetModelForPreview();
    UpdatePreviewObject();
}

// Only records the model's name; the preview itself is redrawn by UpdatePreviewObject.
void ZynVESKLSInsert::SetModelForPreview()
{
    if (QComboBox* model = ModelCombo())
        m_modelName = model->itemText(model->currentIndex());
}

void ZynVESKLSInsert::LoadDefaults()
{
    if (!ActiveProject())
        return;
    FillProcessorCombo(true);
    if (QComboBox* processor = ProcessorCombo()) {
        // With the signal blocked, selecting "Direct" does not fill the channels; the explicit
        // call below does it once, also when the selection did not change.
        const QSignalBlocker blocker(processor);
        processor->setCurrentText(kDirect);
    }
    PopulateOutputChannels(kDirect);
}

void ZynVESKLSInsert::UpdateProcessorOptions(const QHash<QString, QString>& renames)
{
    QComboBox* processor = ProcessorCombo();
    QComboBox* channel = ChannelCombo();
    if (!ActiveProject() || !processor || !channel)
        return;
    // Both texts are read before the refill, which clears the processor list and with it the
    // selection.
    const QString oldProcessor = processor->currentText();
    const QString oldChannel = channel->currentText();
    FillProcessorCombo(true);
    // The map leads from old to new names. With P1 renamed to P2 and P1 selected, P2 is looked
    // for; a name missing from the map stands for itself.
    const QString wanted = renames.value(oldProcessor, oldProcessor);
    const int index = processor->findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The selected processor no longer exists: the row goes back to the placeholder, and its old
    // channel is not carried over.
    if (index < 0) {
        processor->setCurrentText(kSelectProcessor);
        // The refill kept the first entry current without a signal.
        PopulateOutputChannels(processor->currentText());
        return;
    }
    processor->setCurrentIndex(index);
    // Needed for the case where the index was already current and sent no signal. After a signal
    // it merely fills the list a second time, since filling starts by clearing.
    PopulateOutputChannels(processor->currentText());
    // Has to be last, because each refill puts the channel back on its placeholder.
    channel->setCurrentText(oldChannel);
}

void ZynVESKLSInsert::UpdateOutputChannelOptions(const QHash<QString, QHash<QString, QString>>& renames)
{
    QComboBox* processor = ProcessorCombo();
    QComboBox* channel = ChannelCombo();
    if (ActiveProject() && processor && channel)
        ZynElementRowCells::FollowChannelRenames(processor, channel, renames, false);
}

// Host operations --------------------------------------------------------------------

QWidget* ZynVESKLSInsert::GetInsertWidget()
{
    return ui->veskLoudspeakerWidget;
}

// Takes display units, as the values go into the fields unconverted. Each field that changes moves
// the preview through its own signal.
void ZynVESKLSInsert::SetReferencePosition(double x, double y, double z)
{
    ui->xRefPos->setValue(x);
    ui->yRefPos->setValue(y);
    ui->zRefPos->setValue(z);
}

void ZynVESKLSInsert::PositionInMetres(double position[3]) const
{
    const double factor = ToMetresFactor();
    position[0] = ui->xRefPos->value() * factor;
    position[1] = ui->yRefPos->value() * factor;
    position[2] = ui->zRefPos->value() * factor;
}

// The order is roll, tilt, toe, matching the X, Y and Z rotations set on the preview. MakeAnchor
// passes tilt, toe, roll to the anchor instead, so the two orders must not be mixed up.
void ZynVESKLSInsert::Rotation(double rotation[3]) const
{
    rotation[0] = ui->rollAngle->value();
    rotation[1] = ui->tiltAngle->value();
    rotation[2] = ui->toeAngle->value();
}

// The comparison is made in metres, whatever unit the fields display.
bool ZynVESKLSInsert::IsInsideAxisLimits()
{
    double position[3];
    PositionInMetres(position);
    return ZynModelViewAxisLimits::GetInstance()->IsPointInsideLimits(position[0], position[1], position[2]);
}

QString ZynVESKLSInsert::GetDefaultSystemName()
{
    ZynProject* project = ActiveProject();
    return project ? project->GetNextSystemName(ZYN_INVENTORY_COLUMN_ARRAY) : QString();
}

// A pointer the page does not own. It is null until the first insertion and again after the
// project refused one.
ZynSystemLoudSpeakerArray* ZynVESKLSInsert::GetInsertedSystem() const
{
    return m_insertedSystem;
}

// Carries name, type, position, angles and the centre line flag. The reference point chosen in the
// combo and the current draws are not part of it, so a caller that needs them sets them on the
// result.
std::unique_ptr<ZynSystemLoudSpeakerAnchor> ZynVESKLSInsert::MakeAnchor(
    const QString& name, const QString& type) const
{
    double position[3];
    PositionInMetres(position);
    return std::make_unique<ZynSystemLoudSpeakerAnchor>(name, type, position[0], position[1], position[2],
        ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(), ui->centreLine->isChecked(),
        true, 0, 0);
}

void ZynVESKLSInsert::UpdateElectricalStatus()
{
    // Cleared first, so that no values of an earlier model remain when there is no combo to read.
    s_electrical = ZynColumnElectricalValues();
    ZynProject* project = ActiveProject();
    // Without a project or its settings, the voltage passed on is 0.
    const int voltage = project && project->GetSettings() ? project->GetSettings()->voltageConsumed : 0;
    if (QComboBox* model = ModelCombo())
        s_electrical = ReadColumnElectricalValues(model->currentText());
    ShowColumnElectricalStatus({ ui->ec_Qty_Total, ui->ec_Qty_Tot_30, ui->ec_label, ui->ec_Max, ui->ec_Max_30,
                                   ui->weight, ui->refPos },
        s_electrical, voltage);
}

// Insert and edit ----------------------------------------------------------------------

bool ZynVESKLSInsert::CheckAxisLimitsWithWarning()
{
    if (IsInsideAxisLimits())
        return true;
    ShowMessage(ZYN_MESSAGE_WARNING, QStringLiteral("Insert position is outside Model View Axis Limits"),
        kInsertErrorTitle);
    ui->xRefPos->setFocus(Qt::OtherFocusReason);
    return false;
}

// Creates the record, lets the project build the object for it, then hands the record over to that
// object. False means nothing was inserted, and the page can try again.
bool ZynVESKLSInsert::InsertLoudspeakerSystem()
{
    RowRecord row = ReadElementRow();
    const QString name = GetSystemName();
    const QString layerName = GetLayerName();
    // Checked before the project is touched, so a refusal here needs no clean-up.
    if (name.isEmpty() || layerName.isEmpty()) {
        ShowMessage(ZYN_MESSAGE_ERROR,
            QStringLiteral("Loudspeaker name cannot be empty.! or At least one layer should be unlocked!."),
            QString());
        return false;
    }
    ZynProject* project = ActiveProject();
    if (!project || !project->IsNameUnique(name, ZYN_INVENTORY_COLUMN_ARRAY, true))
        return false;

    const ZynLayer* layer = project->GetLayerManager()->GetLayerByName(layerName.toStdString());
    // The layer's GUID, or an empty string when no layer has that name; it goes into the array's
    // data, where MoveLoudSpeakerTodifferentLayer and onRevert read it as the layer id.
    m_scratch = layer ? layer->GetGUID() : QString();
    std::unique_ptr<ZynSystemLoudSpeakerAnchor> anchor = MakeAnchor(name, kSystemType);
    anchor->SetCurrentDraw100(s_electrical.current100);
    anchor->SetCurrentDraw115(s_electrical.current115);
    anchor->SetCurrentDraw230(s_electrical.current230);
    anchor->SetAnchorPoint(ui->referencePointComboBox->currentIndex());
    auto array = std::make_unique<ZynVeskLoudSpeakerArray>(std::move(anchor),
        std::make_unique<ZynIndividualArrayData>(true, m_scratch), std::move(row.elements), row.counts);
    // The project receives a raw pointer while this method still owns the record. Until the
    // release below, each failure path must take the name out of the project before the record is
    // freed.
    project->InsertVeskArray(array.get());

    double position[3], rotation[3];
    PositionInMetres(position);
    Rotation(rotation);
    const bool centreLine = ui->centreLine->isChecked();
    bool addToLayer = true;
    const QString model = ModelCombo() ? ModelCombo()->currentText() : m_modelName;
    // Model, splay and centre line go in as parallel lists, with one entry each for the single
    // element.
    const bool added = project->AddLoudSpeaker(position, rotation, { model }, { 0.0 },
        layerName.toStdString(), true, name, centreLine, { centreLine }, 0.0, 0.0, 0.0, {}, true,
        ui->referencePointComboBox->currentIndex(), 4, false, addToLayer, false, false);
    ZynSystemObject* object = array->GetSystemObject();
    // A reported success is not enough: without an object there would be no owner for the record,
    // so that case is undone in the same way.
    if (!added || !object) {
        // The refused record is no one's: out of the map and freed here.
        project->RemoveSystemName(name, 4, true);
        array.reset();
        m_insertedSystem = nullptr;
        ShowMessage(ZYN_MESSAGE_ERROR,
            QStringLiteral("ERROR: Inserted Loudpseaker is falling beyond acceptable limits"),
            kInsertErrorTitle);
        ui->xRefPos->setFocus(Qt::OtherFocusReason);
        return false;
    }

    // The object owns its record from here on.
    object->SetLoudSpeakerArray(array.get());
    // Ownership has passed to the object, so the page lets go without deleting and keeps a plain
    // pointer for later edits.
    m_insertedSystem = array.release();
    object->UpdateElementPositions();

    // Copied into a local, so the signals below all carry the same name even if a receiver renames
    // the system.
    const QString anchorName = m_insertedSystem->GetAnchor()->GetName();
    const ZynLayer* objectLayer = object->GetLayer();
    emit individualLSInserted(
        anchorName, object->GetGUID(), objectLayer && objectLayer->IsVisible(), ZYN_INVENTORY_COLUMN_ARRAY);

    const ZynProjectSettings* settings = project->GetSettings();
    project->SetCenterLineVisibility(settings->centreLinesVisible);
    project->SetFrontRPMarkerVisibility(settings->frontRPmarkerVisible);
    project->SetRearRPMarkerVisibility(settings->rearRPmarkerVisible);
    project->SetBaseRPMarkerVisibility(settings->baseRPmarkerVisible);

    emit updateLStransform(name);
    emit electricalConsumptionValueChanged(settings->voltageConsumed);
    // Sent after the other signals, when the system is complete and its display settings are in
    // place.
    emit insertVESKSignalProcessor(model.trimmed(), anchorName.trimmed());

    // The processor request may have changed the project; look the object up again.
    if (m_insertedSystem->GetSystemObject() == object) {
        project->AddPickedObject(object->GetGUID(), true);
        project->HighlightPickedObjects(true);
        object->CalculateBeamSpread(object->GetName());
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->RenderViews();
    }
    // The insertion counts as done even if the object was exchanged meanwhile; only picking, beam
    // spread and the redraw are skipped then.
    return true;
}

// Needs an inserted system. An unchanged name passes at once, because the uniqueness test would
// find the system's own name already taken.
bool ZynVESKLSInsert::CheckNewName(bool accept)
{
    const QString newName = GetSystemName();
    m_currentName = m_insertedSystem->GetAnchor()->GetName().trimmed();
    if (newName == m_currentName)
        return true;
    ZynProject* project = ActiveProject();
    // Every refusal sends the system's present name, so listeners can put it back in place of the
    // rejected text.
    const auto refuse = [this]() {
        emit LoudSpeakerNameChanged(m_currentName);
        return false;
    };
    if (newName.isEmpty())
        return refuse();
    // OK explains a clash with a type name in a message. Apply refuses without one, and also looks
    // the name up in the project's array map.
    if (accept) {
        if (newName == kSystemType || newName == kSystemTypeShort) {
            ShowMessage(ZYN_MESSAGE_WARNING,
                QStringLiteral(" Loudspeaker name cannot be the same as loudspeaker type"), QString());
            return refuse();
        }
    } else {
        if (newName == kSystemTypeShort)
            return refuse();
        if (project && project->GetArrayMap(ZYN_INVENTORY_COLUMN_ARRAY).contains(newName))
            return refuse();
    }
    // Every loudspeaker system's name is checked, not only the columns'.
    if (!project || !project->IsNameUnique(newName, ZYN_INVENTORY_COLUMN_ARRAY, true))
        return refuse();
    // Sent before the anchor bears the new name; ApplyToInsertedSystem writes it there afterwards.
    emit LoudSpeakerNameChanged(newName);
    return true;
}

void ZynVESKLSInsert::MoveLoudSpeakerTodifferentLayer()
{
    ZynProject* project = ActiveProject();
    auto* data = m_insertedSystem->GetKindData();
    if (!project || !data)
        return;
    ZynLayerManager* layers = project->GetLayerManager();
    // The old id is kept before it is overwritten below, as it is the only way to find the layer
    // the object has to leave.
    const QString oldGuid = data->GetLayerId();
    ZynLayer* newLayer = layers->GetLayerByName(GetLayerName().toStdString());
    if (newLayer)
        data->SetLayerId(newLayer->GetGUID());
    ZynLayer* oldLayer = layers->GetLayerByGuid(oldGuid);
    ZynSystemObject* object = m_insertedSystem->GetSystemObject();
    // The record may already carry the new layer id at this point; moving the object takes the
    // object and both layers.
    if (!object || !oldLayer || !newLayer)
        return;
    layers->MoveObjectToLayer(object, oldLayer, newLayer);
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, false);
    emit LoudspeakerLayerChanged(newLayer->GetName());
}

// Copies the row and the fields into the inserted record only. The drawn object does not follow
// until EditInsertedSystem rebuilds it.
void ZynVESKLSInsert::ApplyToInsertedSystem()
{
    RowRecord row = ReadElementRow();
    m_insertedSystem->SetElements(row.elements);
    m_insertedSystem->SetModelCounts(row.counts);
    ZynSystemLoudSpeakerAnchor* anchor = m_insertedSystem->GetAnchor();
    double position[3];
    PositionInMetres(position);
    anchor->SetName(GetSystemName());
    anchor->SetX(position[0]);
    anchor->SetY(position[1]);
    anchor->SetZ(position[2]);
    anchor->SetRoll(ui->rollAngle->value());
    anchor->SetToe(ui->toeAngle->value());
    anchor->SetTilt(ui->tiltAngle->value());
    anchor->SetCenterLine(ui->centreLine->isChecked());
    anchor->SetCurrentDraw100(s_electrical.current100);
    anchor->SetCurrentDraw115(s_electrical.current115);
    anchor->SetCurrentDraw230(s_electrical.current230);
    anchor->SetAnchorPoint(ui->referencePointComboBox->currentIndex());
    if (ZynProject* project = ActiveProject())
        emit electricalConsumptionValueChanged(project->GetSettings()->voltageConsumed);
}

// Order matters: layer and record are updated first, listeners are told next, and the geometry is
// then rebuilt from the finished record.
void ZynVESKLSInsert::EditInsertedSystem(bool accept)
{
    MoveLoudSpeakerTodifferentLayer();
    ApplyToInsertedSystem();
    if (accept)
        ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Inserting VESK Loudspeaker..."));

    ZynSystemObject* object = m_insertedSystem->GetSystemObject();
    emit IndividualSpeakerNameChanged(object ? object->GetGUID() : QString(), GetSystemName());
    emit loudspeakerUpdatedFromObjSettings(m_insertedSystem);
    emit UpdateApplySettings();

    // Looked up again because receivers of the signals above may have replaced or removed the
    // object.
    object = m_insertedSystem->GetSystemObject();
    if (!object)
        return;
    object->BuildIndividualLoudSpeaker();
    object->RefreshCenterLines();
    object->SetCog(0.0, 0.0, 0.0);
    // The model was rebuilt at the new place: the acoustic centres follow.
    object->UpdateElementPositions();
    emit modelsChangedUpdate(m_insertedSystem);
    object->CalculateBeamSpread(object->GetName());
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->RenderViews();
}

// Asks for another processor when the system's own no longer matches the model. If it is of column
// type X and the model is now Y, the signal carries Y and the system's name; equal types send
// nothing.
void ZynVESKLSInsert::CheckProcessorModel(const QString& model)
{
    ZynProject* project = ActiveProject();
    if (!project || !m_insertedSystem)
        return;
    // The system's processor bears the system's name after the edit (the main
    // window renamed it along with the system).
    const QString name = m_insertedSystem->GetAnchor()->GetName().trimmed();
    // Only a column processor is the system's own: a user's processor may
    // happen to bear the same name and is never replaced.
    ZynDeviceConfigurationSettings* processor = project->GetSignalProcessor(name);
    if (processor && processor->GetDeviceType() != model
        && ZynProductNames::GetVeskProducts().contains(processor->GetDeviceType()))
        emit ModelsChangedUpdateVesk(model, name);
}

void ZynVESKLSInsert::onApply()
{
    if (!CheckAxisLimitsWithWarning())
        return;
    // Done before both inserting and editing, since either one changes the sources that the map
    // was computed from.
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->ClearPressureMap(true);
    if (!veskLSApplied || !m_insertedSystem) {
        // The flag is set only on success, so after a refusal the next Apply inserts again instead
        // of editing.
        if (InsertLoudspeakerSystem())
            veskLSApplied = true;
        return;
    }
    if (!CheckNewName(false))
        return;
    EditInsertedSystem(false);
    // m_modelName is current here, as the edit has just read the row.
    CheckProcessorModel(m_modelName.trimmed());
}

void ZynVESKLSInsert::onAccept()
{
    if (!CheckAxisLimitsWithWarning())
        return;
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->ClearPressureMap(true);
    if (!veskLSApplied || !m_insertedSystem) {
        // A refused insertion does not send the closing signal, so the user can correct the
        // fields. The flag stays unset on success too, and the next use of the page starts with a
        // new system.
        if (InsertLoudspeakerSystem())
            emit IndividualLSCancel();
        return;
    }
    if (!CheckNewName(true))
        return;
    EditInsertedSystem(true);
    const QString model = ModelCombo() ? ModelCombo()->currentText().trimmed() : m_modelName.trimmed();
    // From now on an Apply inserts a new system, although m_insertedSystem still points to this
    // one.
    veskLSApplied = false;
    m_previewRecord.reset();
    emit IndividualLSCancel();
    CheckProcessorModel(model);
}

// Does not undo an earlier Apply: the inserted system stays in the project, and only the page's
// own state is reset.
void ZynVESKLSInsert::onCancel()
{
    veskLSApplied = false;
    m_previewRecord.reset();
    emit IndividualLSCancel();
}

// After an Apply this returns to the inserted system's values, before it to those the preview
// record was created with. Without either, nothing happens.
void ZynVESKLSInsert::onRevert()
{
    ZynVeskLoudSpeakerArray* source
        = veskLSApplied && m_insertedSystem ? m_insertedSystem : m_previewRecord.get();
    if (!source)
        return;
    if (ZynProject* project = ActiveProject()) {
        if (const auto* data = source->GetKindData())
            SetLayerName(project->GetLayerManager()->GetLayerNameByGuid(data->GetLayerId()));
    }
    const ZynSystemLoudSpeakerAnchor* anchor = source->GetAnchor();
    const double factor = FromMetresFactor();
    // Each call may trigger a preview update. Those updates write to the preview object's own
    // array and not to this source, so the values still to be read are unaffected.
    ui->xRefPos->setValue(anchor->GetX() * factor);
    ui->yRefPos->setValue(anchor->GetY() * factor);
    ui->zRefPos->setValue(anchor->GetZ() * factor);
    ui->tiltAngle->setValue(anchor->GetTilt());
    ui->toeAngle->setValue(anchor->GetToe());
    ui->rollAngle->setValue(anchor->GetRoll());
    ui->referencePointComboBox->setCurrentIndex(anchor->GetAnchorPoint());
    emit LoudSpeakerNameChanged(anchor->GetName());
    ui->centreLine->setChecked(anchor->IsCenterLine());
    if (!source->GetElements().empty())
        RevertToDefaults(source->GetElements().front());
    UpdateElectricalStatus();
    UpdatePreviewObject();
}

// Replaces the whole row instead of resetting its combos. As in the constructor, PrepareTable has
// to run before BuildElementRow.
void ZynVESKLSInsert::RevertToDefaults(const ZynLoudSpeakerElement& element)
{
    QTableWidget* table = ui->systemElements_tableWidget;
    table->removeRow(0);
    ZynElementRowCells::PrepareTable(table);
    BuildElementRow(&element);
    UpdateElectricalStatus();
    SetModelForPreview();
}

bool ZynVESKLSInsert::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->toeAngle
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab) {
            // Tab takes two key events: the first is swallowed and remembered, the second moves
            // the focus. Usually these are press and release; if Tab itself brought the focus
            // here, its release is the first and the next press moves on.
            if (!m_tabPressed) {
                m_tabPressed = true;
                return true;
            }
            m_tabPressed = false;
            ui->widget_2->setFocus(Qt::OtherFocusReason);
            // Consuming the event keeps Qt from also taking its own step along the focus chain.
            return true;
        }
    }
    return ZynLSInsertBase::eventFilter(watched, event);
}
