// The individual page: forms, element row, processor and channel choices,
// models, electrical summary and the preview loudspeaker.
#include "dialogs/loudspeakers/insert/ZynIndividualLSInsert.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/insert/ZynElementRowCells.h"
#include "dialogs/loudspeakers/insert/ZynInsertPageSupport.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "ui_ZynIndividualLSInsert.h"
#include "ui_ZynUncoupledArrayPolar.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"

#include <QSignalBlocker>

namespace Cells = ZynElementRowCells;
namespace Preview = ZynInsertPreviewSupport;

namespace {

const QString kSystemType = QStringLiteral("Individual Loudspeaker");
// The project's preview goes by this name and not by the one on the page, so it does not occupy
// the name the user is about to insert.
const QString kPreviewName = QStringLiteral("INDIVIDUAL_PREVIEW");
// Preselected in a fresh row and by LoadDefaults. In a combo that is not editable, setCurrentText
// ignores a text missing from the list, so the current entry then stays.
const QString kDefaultModel = QStringLiteral("PYRRA-K7 (110 x 50)");
const QString kRowComboStyle = QStringLiteral("background: #6c6c6c;");
// System kind of AddLoudSpeaker for individual loudspeakers.
constexpr int kIndividualKind = 4;

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// GetObjFileNames is called for its effect on the registry, its result being dropped, so it has to
// precede the product query.
QStringList IndividualProducts()
{
    ZynProductNames registry;
    registry.GetObjFileNames();
    return registry.GetIndividualProducts();
}

// The prompt is at index 0 and the first real processor, if there is one, at index 1; LoadDefaults
// counts on this order. Without a project the prompt is the only entry.
QStringList ProcessorChoices()
{
    QStringList list { Cells::SelectProcessor() };
    if (ZynProject* project = ActiveProject())
        list << project->GetSignalProcessorNames(false);
    return list;
}

} // namespace

// One set of values for the whole class: the last page to run UpdateElectricalStatus decides what
// GetElectricalValues returns, and a caller that keeps the reference sees later updates.
ZynColumnElectricalValues ZynIndividualLSInsert::s_electrical;

const ZynColumnElectricalValues& ZynIndividualLSInsert::GetElectricalValues()
{
    return s_electrical;
}

void ZynIndividualLSInsert::ResetElectricalValuesForTesting()
{
    s_electrical = ZynColumnElectricalValues();
}

// Two generated forms are set up on the same widget, the polar one first. The element row must
// exist before SetModelForPreview reads its model combo. No preview is made here; that waits for
// ShowPreview.
ZynIndividualLSInsert::ZynIndividualLSInsert(QWidget* parent)
    : ZynLSInsertBase(parent)
    , ui(new Ui_ZynIndividualLSInsert)
    , m_polar(new Ui_ZynUncoupledArrayPolar)
{
    m_polar->setupUi(this);
    // Dialog and frameless: the page object is a hidden top level; the host
    // shows only its content widget.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint);
    m_polar->arrayPolarWidget->hide();
    m_rectangle = true;
    ui->setupUi(this);

    // The polar centre is a distance like every other position.
    for (ZynDoubleSpinBox* box : { m_polar->xRef, m_polar->yRef, m_polar->zRef })
        box->setUnitType(ZYN_UNIT_DISTANCE);
    ui->individualLoudspeakerWidget->setFocusPolicy(Qt::ClickFocus);
    ui->widget_9->hide();

    Cells::PrepareTable(ui->systemElements_tableWidget);
    BuildElementRow(nullptr);
    Cells::PreparePlacementFields(ui->referencePointComboBox, ui->xRefPos, ui->yRefPos, ui->zRefPos,
        ui->rollAngle, ui->tiltAngle, ui->toeAngle);
    // As wide as its longest point needs in this machine's font.
    ui->referencePointComboBox->setMinimumWidth(ZynChooserWidthForEntries(*ui->referencePointComboBox));

    // Connected after PreparePlacementFields has had the fields, so nothing it sets reaches
    // UpdatePreviewModelSpace.
    for (ZynDoubleSpinBox* box :
        { ui->tiltAngle, ui->toeAngle, ui->rollAngle, ui->xRefPos, ui->yRefPos, ui->zRefPos })
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ZynIndividualLSInsert::UpdatePreviewModelSpace);
    connect(ui->referencePointComboBox, &QComboBox::currentTextChanged, this,
        &ZynIndividualLSInsert::onReferencePointComboBoxCurrentTextChanged);
    connect(ui->refresh, &QPushButton::clicked, this, &ZynIndividualLSInsert::onRefreshClicked);
    connect(ui->centreLine, &QPushButton::toggled, this, &ZynIndividualLSInsert::onCentreLineToggled);

    SetModelForPreview();
    ui->toeAngle->installEventFilter(this);
    ui->systemElements_tableWidget->verticalHeader()->hide();
    ShowDistanceUnits();
}

ZynIndividualLSInsert::~ZynIndividualLSInsert()
{
    // The shared preview view must not go with this page, nor with its
    // content, which lives in the host's page area.
    Preview::ReleaseView(m_previewView, this);
    Preview::ReleaseView(m_previewView, GetInsertWidget());
    // The generated forms hold only pointers. The widgets go with their Qt parents, which is why
    // the view had to be released first.
    delete ui;
    delete m_polar;
}

// Element row -----------------------------------------------------------------------

void ZynIndividualLSInsert::BuildElementRow(const ZynLoudSpeakerElement* source)
{
    // A null source gives the default model and the two prompts; otherwise the row takes over the
    // element's model, processor and channel. The table deletes a cell's former widget when a new
    // one is set, so the three combo members must be reassigned on each build.
    QTableWidget* table = ui->systemElements_tableWidget;

    ZynCustomComboBox* model = NewCellComboBox();
    model->addItems(IndividualProducts());
    model->setCurrentText(source ? source->GetModel() : kDefaultModel);
    model->setToolTip(model->currentText());

    ZynCustomComboBox* processor = NewCellComboBox();
    processor->addItem(Cells::SelectProcessor());
    processor->setProperty("processorName", 1);
    connect(processor, &QComboBox::currentTextChanged, this, &ZynIndividualLSInsert::PopulateOutputChannels);
    if (ActiveProject())
        processor->addItems(ActiveProject()->GetSignalProcessorNames(false));

    ZynCustomComboBox* channel = NewCellComboBox();
    channel->setProperty("outputChannel", 1);
    channel->addItem(Cells::SelectChannel());
    if (source) {
        processor->setStyleSheet(kRowComboStyle);
        channel->setStyleSheet(kRowComboStyle);
    }

    // Set before processor->setCurrentText below, whose signal makes PopulateOutputChannels fill
    // m_channelCombo. With the former pointer the channels would not reach the new combo.
    m_modelCombo = model;
    m_processorCombo = processor;
    m_channelCombo = channel;
    table->setCellWidget(0, 0, WrapCellComboBox(model, "systemElementsModelsFrame"));
    table->setCellWidget(0, 1, WrapCellComboBox(processor, "systemElementsProcessorNameFrame"));
    table->setCellWidget(0, 2, WrapCellComboBox(channel, "systemElementsOutputChannelFrame"));

    if (source) {
        // The processor's channels first, then the element's own channel: a
        // revert keeps the loudspeaker patched.
        processor->setCurrentText(source->GetProcessorName());
        channel->setCurrentText(source->GetOutputChannelName());
    }
    // activated fires for the user's choices only, so a model set from code, as in LoadDefaults,
    // does not rebuild the preview through this connection.
    connect(model, QOverload<int>::of(&QComboBox::activated), this, &ZynIndividualLSInsert::SetModels);
}

// Copies the combos into the members first, then makes the single element from the members, so a
// missing combo falls back on the value read last. The count map has one entry, the model with 1.
ZynIndividualLSInsert::Row ZynIndividualLSInsert::ReadElementRow()
{
    if (m_modelCombo)
        m_modelName = m_modelCombo->itemText(m_modelCombo->currentIndex());
    if (m_processorCombo)
        m_processorName = m_processorCombo->currentText();
    if (m_channelCombo)
        m_outputChannelName = m_channelCombo->currentText();
    Row row;
    row.elements.emplace_back(
        m_modelName, 0.0, ui->centreLine->isChecked(), m_processorName, m_outputChannelName);
    row.counts.insert(m_modelName, 1);
    return row;
}

void ZynIndividualLSInsert::PopulateOutputChannels(const QString& processorName)
{
    if (m_channelCombo)
        Cells::FillChannels(m_channelCombo, processorName);
}

// Chooses the first real processor and its first real channel. value(1, prompt) steps over the
// prompt at index 0: {prompt, A, B} gives A, and a list with the prompt alone gives the prompt.
void ZynIndividualLSInsert::LoadDefaults()
{
    if (!ActiveProject() || !m_modelCombo || !m_processorCombo || !m_channelCombo)
        return;
    m_modelCombo->setCurrentText(kDefaultModel);
    const QStringList processors = ProcessorChoices();
    const QString processor = processors.value(1, Cells::SelectProcessor());
    const QStringList channels = QStringList { Cells::SelectChannel() } + Cells::ChannelNames(processor);
    {
        // Keeps the refill from running PopulateOutputChannels at each change of the current
        // entry; the channel list is filled directly below instead.
        const QSignalBlocker blocker(m_processorCombo);
        m_processorCombo->clear();
        m_processorCombo->addItems(processors);
        m_processorCombo->setCurrentText(processor);
    }
    const QSignalBlocker blocker(m_channelCombo);
    m_channelCombo->clear();
    m_channelCombo->addItems(channels);
    m_channelCombo->setCurrentText(channels.value(1, Cells::SelectChannel()));
}

void ZynIndividualLSInsert::UpdateProcessorOptions(const QHash<QString, QString>& renames)
{
    if (ActiveProject() && m_processorCombo && m_channelCombo)
        Cells::FollowProcessorRenames(m_processorCombo, m_channelCombo, ProcessorChoices(), renames);
}

void ZynIndividualLSInsert::UpdateOutputChannelOptions(const QHash<QString, QHash<QString, QString>>& renames)
{
    // A channel without a new name stays chosen while its processor offers it.
    if (ActiveProject() && m_processorCombo && m_channelCombo)
        Cells::FollowChannelRenames(m_processorCombo, m_channelCombo, renames, true);
}

// Models and electrical summary ------------------------------------------------------

void ZynIndividualLSInsert::SetModelForPreview()
{
    if (m_modelCombo)
        m_modelName = m_modelCombo->itemText(m_modelCombo->currentIndex());
}

// Runs when the user picks a model and when RefreshModelList has to replace a vanished one. The
// member name, electrical values and preview are brought up to date first; the position is settled
// last, on the rebuilt preview.
void ZynIndividualLSInsert::SetModels(int index)
{
    if (m_modelCombo) {
        m_modelCombo->setCurrentIndex(index);
        m_modelCombo->setToolTip(m_modelCombo->currentText());
    }
    UpdateElectricalStatus();
    SetModelForPreview();
    UpdatePreviewObject();
    ZynSystemObject* preview = PreviewSystem();
    ZynSystemLoudSpeakerArray* array = preview ? preview->GetLoudSpeakerArray() : nullptr;
    if (!ActiveProject() || !array)
        return;
    // The new model hangs from the same reference point.
    const double factor = ZynInsertPageSupport::MetresToDisplay();
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    // Noted in display units before RefreshReferencePosition sets the anchor point again, which
    // may shift the anchor. The values are then written back with signals on, so a field that
    // differs moves the preview through UpdatePreviewModelSpace, while an equal one emits nothing.
    const double kept[3] = { anchor->GetX() * factor, anchor->GetY() * factor, anchor->GetZ() * factor };
    RefreshReferencePosition();
    ui->xRefPos->setValue(kept[0]);
    ui->yRefPos->setValue(kept[1]);
    ui->zRefPos->setValue(kept[2]);
}

// Offers only products that have physical data in the store and keeps the former choice if it is
// still among them. In that case neither the preview nor the electrical values are touched;
// otherwise the first remaining model is taken and SetModels brings both into line.
void ZynIndividualLSInsert::RefreshModelList()
{
    if (!m_modelCombo)
        return;
    const QString remembered = m_modelCombo->currentText();
    QStringList products = IndividualProducts();
    if (ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance()) {
        // Held for the whole filtering pass, since the predicate looks into the store once per
        // product.
        const ZynSpeakerDataStore::ReadGuard guard(store);
        products.erase(std::remove_if(products.begin(), products.end(),
                           [store](const QString& model) { return !store->GetPhysicalData(model); }),
            products.end());
    } else {
        // Without a store no product can be shown to have data, so the list is left empty and
        // SetModels is not called below.
        products.clear();
    }
    m_modelCombo->clear();
    m_modelCombo->addItems(products);
    // By text: a dropped model before the chosen one moves its index.
    const int index = m_modelCombo->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        m_modelCombo->setCurrentIndex(index);
        return;
    }
    // On an empty combo this selects nothing, hence the count test before SetModels.
    m_modelCombo->setCurrentIndex(0);
    if (m_modelCombo->count() > 0)
        SetModels(0);
}

// The shared values are reset first, so a missing model combo shows defaults and not the previous
// model's figures. Without project settings the voltage passed on is 0.
void ZynIndividualLSInsert::UpdateElectricalStatus()
{
    s_electrical = ZynColumnElectricalValues();
    ZynProject* project = ActiveProject();
    const int voltage = project && project->GetSettings() ? project->GetSettings()->voltageConsumed : 0;
    if (m_modelCombo)
        s_electrical = ReadColumnElectricalValues(m_modelCombo->currentText());
    ShowColumnElectricalStatus({ ui->ec_Qty_Total, ui->ec_Qty_Tot_30, ui->ec_label, ui->ec_Max, ui->ec_Max_30,
                                   ui->weight, ui->refPos },
        s_electrical, voltage);
    ShowDistanceUnits();
    // This method runs again at each model change. The unique connection keeps a single pick from
    // calling the slot several times.
    if (m_mode == 1 && project)
        connect(ui->arraySelection, QOverload<int>::of(&QComboBox::activated), this,
            &ZynIndividualLSInsert::onArraySelectionActivated, Qt::UniqueConnection);
}

// Called from the constructor and again with each electrical update, so the labels pick up a
// changed distance unit.
void ZynIndividualLSInsert::ShowDistanceUnits()
{
    const QString unit = ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false);
    m_polar->polarUnits->setText(QLatin1Char('(') + unit + QLatin1Char(')'));
    ui->arrayUnits_4->setText(unit);
}

// Host operations ---------------------------------------------------------------------

QWidget* ZynIndividualLSInsert::GetInsertWidget()
{
    return ui->individualLoudspeakerWidget;
}

// Expects display units, like the fields. Each field that changes emits valueChanged, so one call
// can move the preview up to three times.
void ZynIndividualLSInsert::SetReferencePosition(double x, double y, double z)
{
    ui->xRefPos->setValue(x);
    ui->yRefPos->setValue(y);
    ui->zRefPos->setValue(z);
}

bool ZynIndividualLSInsert::IsInsideAxisLimits()
{
    return ZynInsertPageSupport::IsInsideAxisLimits(ui->xRefPos, ui->yRefPos, ui->zRefPos);
}

// Mode 1 is the uncoupled array. Besides showing widget_9, it makes GetInsertedSystem follow
// uncoupledArrayApplied and lets the next UpdateElectricalStatus connect the array selection.
void ZynIndividualLSInsert::SetUncoupledArrayMode(int mode)
{
    m_mode = mode;
    ui->widget_9->setVisible(mode == 1);
}

QString ZynIndividualLSInsert::GetDefaultSystemName()
{
    ZynProject* project = ActiveProject();
    return project ? project->GetNextSystemName(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER) : QString();
}

// Null until the flag of the current mode is set. The two modes have separate flags, so a change
// of mode can change the answer while InsertedArray stays the same.
ZynSystemLoudSpeakerArray* ZynIndividualLSInsert::GetInsertedSystem() const
{
    const bool applied = m_mode == 1 ? uncoupledArrayApplied : individualLSApplied;
    return applied ? InsertedArray() : nullptr;
}

bool ZynIndividualLSInsert::eventFilter(QObject* watched, QEvent* event)
{
    if (ZynInsertPageSupport::FilterPanTab(m_tabWrap, watched, event, ui->toeAngle, ui->widget_2))
        return true;
    return ZynLSInsertBase::eventFilter(watched, event);
}

// Preview ------------------------------------------------------------------------------

ZynSystemObject* ZynIndividualLSInsert::PreviewSystem()
{
    // Looked up in the project on each call and not kept, so the page holds no pointer to a
    // preview that has since been replaced. Callers must allow for null: no project, no preview,
    // or an object of another type.
    ZynProject* project = ActiveProject();
    return project ? dynamic_cast<ZynSystemObject*>(project->GetIndividualPreviewObject()) : nullptr;
}

// Converts the opposite way to MetresToDisplay: with feet shown, a field value of 6.56 gives about
// 2.
void ZynIndividualLSInsert::PositionInMetres(double position[3]) const
{
    ZynInsertPageSupport::FieldsInMetres(ui->xRefPos, ui->yRefPos, ui->zRefPos, position);
}

// The combo's index is itself the anchor point, so its entries cannot be reordered without
// changing what the numbers mean. It is -1 when nothing is chosen.
int ZynIndividualLSInsert::ReferencePoint() const
{
    return ui->referencePointComboBox->currentIndex();
}

// Makes a new anchor from the current fields on each call. ShowPreview needs two, as the page's
// record and the project's preview each take ownership of one. The reference point is not
// included; the caller sets it.
std::unique_ptr<ZynSystemLoudSpeakerAnchor> ZynIndividualLSInsert::MakeAnchor(const QString& name) const
{
    double position[3];
    PositionInMetres(position);
    return std::make_unique<ZynSystemLoudSpeakerAnchor>(name, kSystemType, position[0], position[1],
        position[2], ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(),
        ui->centreLine->isChecked(), true, 0, 0);
}

// m_previewArray also marks that the preview has been built: while it is set, the view is only
// attached again. Without a system name or layer name the method returns with the mark unset, so a
// later call tries again.
void ZynIndividualLSInsert::ShowPreview()
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    if (m_previewArray) {
        Preview::Reattach(m_previewView, ui->verticalLayout_10, PreviewSystem());
        return;
    }
    const QString systemName = GetSystemName();
    const QString layerName = GetLayerName();
    if (systemName.isEmpty() || layerName.isEmpty())
        return;
    const ZynLayer* layer = project->GetLayerManager()
        ? project->GetLayerManager()->GetLayerByName(layerName.toStdString())
        : nullptr;
    const QString layerGuid = layer ? layer->GetGUID() : QString();

    const Row row = ReadElementRow();
    // The elements are copied, not moved, because the row is used again for the add call and for
    // AddPreview.
    m_previewArray = std::make_unique<ZynIndividualLoudSpeakerArray>(MakeAnchor(systemName),
        std::make_unique<ZynIndividualArrayData>(true, layerGuid),
        std::vector<ZynLoudSpeakerElement>(row.elements), row.counts);

    double position[3];
    PositionInMetres(position);
    const double noCog[3] = { 0.0, 0.0, 0.0 };
    Preview::AddCall call = Preview::PreviewCall(position, ui->rollAngle->value(), ui->tiltAngle->value(),
        ui->toeAngle->value(), row.elements, layerName, kPreviewName, ui->centreLine->isChecked(), noCog,
        ReferencePoint(), kIndividualKind);
    call.limitsExempt = true;
    std::unique_ptr<ZynSystemLoudSpeakerAnchor> anchor = MakeAnchor(kPreviewName);
    // MakeAnchor leaves this out, so it is set here to match the reference point given in the
    // call.
    anchor->SetAnchorPoint(ReferencePoint());
    ZynSystemObject* preview = nullptr;
    // Success takes both a true result and a preview object, which is dereferenced for Attach
    // below.
    if (!Preview::AddPreview(*project, call, ZynProject::IndividualPreview, std::move(anchor), row.elements,
            row.counts, preview)
        || !preview) {
        // Without its preview the page builds again on the next switch.
        m_previewArray.reset();
        return;
    }
    if (!m_previewView)
        m_previewView = Preview::InsertPreviewView();
    Preview::Attach(*project, *preview, m_previewView, ui->verticalLayout_10, position, ReferencePoint());
}

// Rebuilds the preview from the element row, as a change of model requires. A mere move or turn
// goes through UpdatePreviewModelSpace, which leaves the elements alone.
void ZynIndividualLSInsert::UpdatePreviewObject()
{
    ZynProject* project = ActiveProject();
    ZynSystemObject* preview = PreviewSystem();
    ZynSystemLoudSpeakerArray* array = preview ? preview->GetLoudSpeakerArray() : nullptr;
    if (!project || !array)
        return;
    const Row row = ReadElementRow();
    array->GetElements().clear();
    double position[3];
    PositionInMetres(position);
    Preview::PlaceAnchor(*array->GetAnchor(), position, ui->rollAngle->value(), ui->tiltAngle->value(),
        ui->toeAngle->value(), ui->centreLine->isChecked());
    array->SetElements(row.elements);
    array->SetModelCounts(row.counts);
    // Done once the anchor and the elements are in place and before the build, which takes no
    // arguments and so works from what is stored by then.
    preview->SetAnchorPoint(ReferencePoint(), std::nullopt, true);
    preview->BuildIndividualLoudSpeaker();
    preview->UpdateCenteralLines();
    Preview::UpdateMarkers(*project, *preview, ReferencePoint());
    if (m_previewView)
        m_previewView->Render();
}

// Runs at each change of a position or angle field. Only the placement and what depends on it are
// renewed: orientation, centre lines, markers and camera.
void ZynIndividualLSInsert::UpdatePreviewModelSpace()
{
    ZynProject* project = ActiveProject();
    ZynSystemObject* preview = PreviewSystem();
    if (!project || !preview || !preview->GetLoudSpeakerArray())
        return;
    double position[3];
    PositionInMetres(position);
    Preview::MoveTo(
        *preview, position, ui->rollAngle->value(), ui->tiltAngle->value(), ui->toeAngle->value());
    preview->ApplyAnchorOrientation();
    preview->UpdateCenteralLines();
    Preview::UpdateMarkers(*project, *preview, ReferencePoint());
    ResetPreviewCamera();
    // The view may not exist yet when a field changes. It is tested again afterwards because this
    // call may not yield one.
    if (!m_previewView)
        m_previewView = Preview::InsertPreviewView();
    if (m_previewView)
        m_previewView->Render();
}

// Works the opposite way to UpdatePreviewModelSpace: the preview's anchor decides and the fields
// follow. The chosen reference point is set first, then the resulting position is read back in
// display units.
void ZynIndividualLSInsert::RefreshReferencePosition()
{
    ZynSystemObject* preview = PreviewSystem();
    ZynSystemLoudSpeakerArray* array = preview ? preview->GetLoudSpeakerArray() : nullptr;
    if (!array)
        return;
    preview->SetAnchorPoint(ReferencePoint(), std::nullopt, true);
    const double factor = ZynInsertPageSupport::MetresToDisplay();
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    // The blockers last to the end of the method. Without them the new x would trigger
    // UpdatePreviewModelSpace while y and z still held old values, moving the preview to a mixed
    // position.
    const QSignalBlocker x(ui->xRefPos);
    const QSignalBlocker y(ui->yRefPos);
    const QSignalBlocker z(ui->zRefPos);
    ui->xRefPos->setValue(anchor->GetX() * factor);
    ui->yRefPos->setValue(anchor->GetY() * factor);
    ui->zRefPos->setValue(anchor->GetZ() * factor);
}

void ZynIndividualLSInsert::onReferencePointComboBoxCurrentTextChanged(const QString& /*arg1*/)
{
    RefreshReferencePosition();
}

// Updates the flag and the lines without rebuilding the loudspeaker. With no preview the state
// simply stays in the button, where MakeAnchor and ReadElementRow read it later.
void ZynIndividualLSInsert::onCentreLineToggled(bool checked)
{
    ZynSystemObject* preview = PreviewSystem();
    ZynSystemLoudSpeakerArray* array = preview ? preview->GetLoudSpeakerArray() : nullptr;
    if (!array)
        return;
    array->GetAnchor()->SetCenterLine(checked);
    preview->RefreshCenterLines();
    if (m_previewView)
        m_previewView->Render();
}

void ZynIndividualLSInsert::onRefreshClicked()
{
    ResetPreviewCamera();
}

void ZynIndividualLSInsert::ResetPreviewCamera()
{
    if (ActiveProject())
        Preview::ResetCamera(PreviewSystem(), m_previewView);
}

void ZynIndividualLSInsert::SetPreviewLayer()
{
    Preview::FollowLayer(ZynProject::IndividualPreview, GetLayerName(), m_previewView);
}

// Leaves m_previewArray as it is, so a following ShowPreview attaches again and does not build,
// unless DeletePreviewObject has run too.
void ZynIndividualLSInsert::RemovePreviewObject()
{
    Preview::RemovePreview(ZynProject::IndividualPreview, m_previewView);
}

// Drops the page's own record, not the project's preview object. With the mark gone, the next
// ShowPreview builds from the current fields.
void ZynIndividualLSInsert::DeletePreviewObject()
{
    m_previewArray.reset();
}
