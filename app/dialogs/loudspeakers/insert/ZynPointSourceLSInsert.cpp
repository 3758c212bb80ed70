/*
 * Runs the page that inserts a point source loudspeaker array into the active project and keeps
 * editing it until the page is accepted or cancelled. Table edits, reference choices and rigging
 * go to a shared rules object, which reaches the preview through a small host adapter. Apply and
 * OK meet in one routine: the first run builds a new array from the fields and hands it to its
 * system object, and later runs rewrite that same array in place. Two static members carry the
 * table state and the rigging summary, and the summary's current draw and centre of gravity are
 * copied into the array on insertion or update. Positions are shown in display units and stored in
 * metres, so each crossing between fields and model applies a unit factor.
 */
#include "dialogs/loudspeakers/insert/ZynPointSourceLSInsert.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynPointSourceTableRules.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "main/ZynItemDelegates.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraints.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynElementTableHelpers.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"

#include "ui_ZynPointSourceLSInsert.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {

using Column = ZynLoudSpeakerModel::Column;

// May be null, and the callers below test for that before they use the project.
ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

void Warn(const QString& text, const QString& title = QString())
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, title, -1);
}

void LogInsertion(const QString& name)
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_GENERAL, QStringLiteral("Inserted Point source loudspeaker: ") + name);
}

// A model without rig constraints counts as not locked, so an unknown or empty product name gives
// a free row.
bool RowLockOf(const QString& model)
{
    const ZynRigConstraints* rules = ZynPointSourceTableRules::RulesOf(model);
    return rules && rules->IsGrid();
}

// The values of one element row and the choices its cells offer.
struct RowValues
{
    QString model;
    QStringList models;
    QVariant splay;
    QVariantList splays;
    bool centreLine = true;
    QString processor;
    QStringList processors;
    QString channel;
    QStringList channels;
};

// The Id cell holds two numbers: the zero-based row under the SpeakerIndex role and the one-based
// label as its normal value. Row 0 therefore stores 0 and shows "1". The row must already exist in
// the table, since cells are addressed by index and none are added here.
void FillRow(ZynLoudSpeakerModel& table, int row, const RowValues& values)
{
    table.setData(table.index(row, Column::Id), row, ZynSettingsModel::SpeakerIndex);
    table.setData(table.index(row, Column::Id), QString::number(row + 1));
    table.setData(table.index(row, Column::Model), values.models, ZynSettingsModel::Options);
    table.setData(table.index(row, Column::Model), values.model);
    table.setData(table.index(row, Column::Splay), values.splays, ZynSettingsModel::Options);
    table.setData(table.index(row, Column::Splay), values.splay);
    table.setData(table.index(row, Column::CenterLine), values.centreLine);
    table.setData(table.index(row, Column::Processor), values.processor);
    table.setData(table.index(row, Column::Processor), values.processors, ZynSettingsModel::Options);
    table.setData(table.index(row, Column::Output), values.channel);
    table.setData(table.index(row, Column::Output), values.channels, ZynSettingsModel::Options);
}

// The "select" entry comes first, so index 0 is never a real processor and the first real one, if
// there is one, sits at index 1.
QStringList ProcessorOptions(const ZynProject* project)
{
    return QStringList { ZynLSArraySettings::kSelectProcessor } + project->GetSignalProcessorNames(false);
}

} // namespace

// Static, so both objects are shared by every instance of the page and outlive it. The constructor
// hands them to the rules object, and a new page starts with whatever the last one left there.
ZynPointSourceLSInsert::RiggingSummary ZynPointSourceLSInsert::s_riggingSummary;
ZynPointSourceClassState ZynPointSourceLSInsert::s_tableState;

// The page as the table rules see it: the project's preview object with its
// array, and the page's own preview array for the reference text.
class ZynPointSourceLSInsert::TableHost : public ZynPointSourceTableHost
{
public:
    explicit TableHost(ZynPointSourceLSInsert& page)
        : m_page(page)
    { }
    // The preview object is looked up anew on each call rather than cached, so the rules follow it
    // when it is replaced or absent.
    ZynSystemObject* GetShownSystem() override { return PreviewObject(); }
    // Null when there is no preview object, so the rules must cope with a missing array.
    ZynSystemLoudSpeakerArray* GetShownArray() override
    {
        ZynSystemObject* preview = PreviewObject();
        return preview ? preview->GetLoudSpeakerArray() : nullptr;
    }
    // Reads the page's own preview array, not the array of the project's preview object that
    // GetShownArray returns. The two can exist independently of each other.
    ZynPointSourceArrayData* GetReferenceData() override
    {
        return m_page.m_previewArray ? m_page.m_previewArray->GetKindData() : nullptr;
    }
    QString GetStatusAnchorName() const override { return m_page.GetSystemName(); }
    void ShowRefusal(const QString& text) override { Warn(text); }
    void RenderPreview() override { m_page.RenderPreview(); }
    void FitPreviewCamera() override { m_page.ResetPreviewCamera(); }

private:
    ZynPointSourceLSInsert& m_page;
};
const QString ZynPointSourceLSInsert::kSystemType = QStringLiteral("Point Source Array System");
const QString ZynPointSourceLSInsert::kPreviewName = QStringLiteral("POINT_PREVIEW");

// The order matters. The widgets must exist before they are collected for the rules, the host
// before the rules that take a reference to it, and the rules before the defaults are loaded,
// because loading asks them for the reference row.
ZynPointSourceLSInsert::ZynPointSourceLSInsert(QWidget* parent)
    : ZynLSInsertBase(parent)
    , ui(std::make_unique<Ui_ZynPointSourceLSInsert>())
{
    ui->setupUi(this);
    const ZynPointSourceTableWidgets widgets = ZynPointSourceTableWidgets::Of(*ui, ui->label_42);
    m_tableHost = std::make_unique<TableHost>(*this);
    m_rules = std::make_unique<ZynPointSourceTableRules>(
        ZynPointSourceTableRules::Twin::Insert, *this, *m_tableHost, widgets, s_tableState, s_riggingSummary);
    ui->referenceLS->setItemDelegate(new ZynComboBoxDelegate);
    // A combo box does not own its delegate.
    ui->referenceLS->itemDelegate()->setParent(ui->referenceLS);
    // Inside a dialog, auto-default buttons can be triggered by Enter. Turning this off keeps
    // Enter in a field from adding or deleting an element.
    ui->insertElementpoitSourceArray->setAutoDefault(false);
    ui->deleteElementpoitSourceArray->setAutoDefault(false);
    for (ZynDoubleSpinBox* box :
        { ui->tiltAngle, ui->toeAngle, ui->rollAngle, ui->xRefPos, ui->yRefPos, ui->zRefPos }) {
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        // valueChanged also fires when code sets a different value, so SetReferencePosition and
        // onRevert trigger the rigging calculation as well, once for each box that changes.
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ZynPointSourceLSInsert::RigcalculatorSlot);
    }
    setWindowTitle(QStringLiteral("Insert Loudspeaker"));

    ZynPointSourceTableRules::TableHandlers handlers;
    handlers.model = [this](const QModelIndex& index, const QVariant& value) { SetModels(index, value); };
    handlers.splay = [this](const QModelIndex& index, const QVariant& value) { SetRotation(index, value); };
    // The row and the new state are dropped here; the slot reports only that some centre line cell
    // changed.
    handlers.centreLine = [this](const QModelIndex&, bool) { onIndividualCenterlineToggled(); };
    handlers.processor
        = [this](const QModelIndex& index, const QVariant& value) { populateOutputChannels(index, value); };
    ZynPointSourceTableRules::SetUpElementTable(
        ui->systemElements_tableWidget, GetElementModel(), this, handlers);
    ui->pointSourceArrayWidget->setFocusPolicy(Qt::ClickFocus);

    LoadDefaults();
    FlipSplayOptionsBelowReference(1);
    UpdateReferenceChoices();

    // Tab runs x, y, z, then roll, tilt and toe. The event filter on the last box handles the way
    // back with Shift+Tab.
    setTabOrder(ui->xRefPos, ui->yRefPos);
    setTabOrder(ui->yRefPos, ui->zRefPos);
    setTabOrder(ui->zRefPos, ui->rollAngle);
    setTabOrder(ui->rollAngle, ui->tiltAngle);
    setTabOrder(ui->tiltAngle, ui->toeAngle);
    ui->toeAngle->installEventFilter(this);
}

ZynPointSourceLSInsert::~ZynPointSourceLSInsert()
{
    // The preview view belongs to the canvas manager: take it out of the
    // preview frame before the frame goes.
    if (m_previewView && m_previewView->parentWidget() == ui->widget_5) {
        m_previewView->hide();
        // Qt deletes child widgets together with their parent, so without this the view would be
        // destroyed with the frame while its owner still held it.
        m_previewView->setParent(nullptr);
    }
}

QWidget* ZynPointSourceLSInsert::GetInsertWidget()
{
    return ui->pointSourceArrayWidget;
}

QTableView* ZynPointSourceLSInsert::GetElementTable()
{
    return ui->systemElements_tableWidget;
}

ZynSystemLoudSpeakerArray* ZynPointSourceLSInsert::GetInsertedSystem() const
{
    return m_insertedArray;
}

// Takes display units, as shown in the fields, without conversion. The spin boxes clamp to their
// range and round to their decimals, so reading a value back can differ slightly from what was
// passed.
void ZynPointSourceLSInsert::SetReferencePosition(double x, double y, double z)
{
    ui->xRefPos->setValue(x);
    ui->yRefPos->setValue(y);
    ui->zRefPos->setValue(z);
}

// Returns metres, the unit the anchor and the axis limits work in. With a display factor of
// 0.3048, for example, a field showing 10 gives 3.048.
void ZynPointSourceLSInsert::GetFieldPosition(double position[3]) const
{
    const double factor = ZynUnitManager::DisplayToMetres();
    position[0] = ui->xRefPos->value() * factor;
    position[1] = ui->yRefPos->value() * factor;
    position[2] = ui->zRefPos->value() * factor;
}

// Tests only the reference position from the fields; the positions of the single elements play no
// part.
bool ZynPointSourceLSInsert::IsInsideAxisLimits()
{
    double position[3];
    GetFieldPosition(position);
    return ZynModelViewAxisLimits::GetInstance()->IsPointInsideLimits(position[0], position[1], position[2]);
}

QString ZynPointSourceLSInsert::GetDefaultSystemName()
{
    ZynProject* project = ActiveProject();
    return project ? project->GetNextSystemName(ZYN_INVENTORY_POINT_SOURCE_ARRAY) : QString();
}

// Table ----------------------------------------------------------------------------

void ZynPointSourceLSInsert::LoadDefaults()
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    ZynRigConstraintsRegistry::Initialize();
    ZynLoudSpeakerModel& model = GetElementModel();
    // Dropping to zero rows first discards the old cells with all their roles, so the two new rows
    // start empty.
    model.setRowCount(0);
    model.setRowCount(2);

    const QStringList processors = ProcessorOptions(project);
    // Index 1 is the first real processor. With only the "select" entry in the list, the size is 1
    // and the row keeps that entry as its value. The channel below is chosen in the same way.
    const QString processor = processors.size() >= 2 ? processors.at(1) : kSelectProcessor;
    const QStringList channels = GetOutputChannelOptions(project, processor);
    const QString channel = channels.size() >= 2 ? channels.at(1) : kSelectChannel;

    const QStringList products = ZynProductNames::GetPointSourceProducts();
    // value(0) gives an empty string on an empty list, where at(0) would be out of range.
    const QString first = products.value(0);
    // The top element has nothing above it to be angled against, so 0 is both its value and its
    // only splay choice.
    FillRow(model, 0, { first, products, 0.0, { 0.0 }, true, processor, processors, channel, channels });
    SetElementRowLocked(0, RowLockOf(first));

    if (const ZynRigConstraints* firstRules = ZynPointSourceTableRules::RulesOf(first)) {
        const QStringList followers = firstRules->GetPointSourceCompatibleProducts();
        const QString second = followers.value(0);
        // Number and model are written before the follower's rules are looked up, so the row shows
        // them even when the lookup below finds nothing.
        model.setData(model.index(1, Column::Id), 1, ZynSettingsModel::SpeakerIndex);
        model.setData(model.index(1, Column::Id), QStringLiteral("2"));
        model.setData(model.index(1, Column::Model), followers, ZynSettingsModel::Options);
        model.setData(model.index(1, Column::Model), second);
        // Without rules there are no angles to offer, so the method ends with the second row
        // holding just its number and model.
        if (!ZynPointSourceTableRules::RulesOf(second))
            return;
        // As every later rebuild of a row's splay choices: the follower's
        // table under the model of the row above.
        const QVariantList splays = ZynPointSourceTableRules::NegatedAngles(second, first);
        // The first angle in the list becomes the default, or 0 when the list is empty. Processor
        // and channel are the same as in the first row.
        FillRow(model, 1,
            { second, followers, splays.isEmpty() ? QVariant(0.0) : splays.first(), splays, true, processor,
                processors, channel, channels });
        SetElementRowLocked(1, RowLockOf(second));
    }
    // Runs only after the rows hold their splay choices, since it works on those choices from the
    // reference row downwards.
    for (int row = GetReferenceRow(); row < model.rowCount(); ++row)
        FlipSplayOptionsBelowReference(row);
}

void ZynPointSourceLSInsert::RefreshModelList()
{
    RefreshFirstRowModels();
}

// Keeps the first row's model if it is still on offer and otherwise falls back to the first
// product. SetModels then runs even when the model did not change, so the rules also see a changed
// list of products.
void ZynPointSourceLSInsert::RefreshFirstRowModels()
{
    if (!ActiveProject())
        return;
    ZynLoudSpeakerModel& model = GetElementModel();
    if (model.rowCount() == 0)
        return;
    const QModelIndex cell = model.index(0, Column::Model);
    QString first = model.data(cell).toString();
    const QStringList products = ZynProductNames::GetPointSourceProducts();
    if (!products.contains(first))
        first = products.value(0);
    model.setData(cell, first);
    model.setData(cell, products, ZynSettingsModel::Options);
    SetModels(cell, first);
}

// Zero-based table row. This and the forwarding methods after it use m_rules without a check, so
// they may be called only once the constructor has created it.
int ZynPointSourceLSInsert::GetReferenceRow() const
{
    return m_rules->GetReferenceRow();
}

int ZynPointSourceLSInsert::GetReferenceAnchorPoint() const
{
    return m_rules->GetReferenceAnchorPoint();
}

void ZynPointSourceLSInsert::FlipSplayOptionsBelowReference(int row)
{
    m_rules->FlipSplayOptionsBelowReference(row);
}

void ZynPointSourceLSInsert::UpdateReferenceChoices()
{
    m_rules->UpdateReferenceChoices();
}

void ZynPointSourceLSInsert::UpdateReferenceSplayOptions()
{
    m_rules->UpdateReferenceSplayOptions();
}

void ZynPointSourceLSInsert::RestoreSplayAngles()
{
    m_rules->RestoreSplayAngles();
}

void ZynPointSourceLSInsert::KeepReferencePosition()
{
    m_rules->KeepReferencePosition();
}

void ZynPointSourceLSInsert::RevalidateElementChain()
{
    m_rules->RevalidateElementChain();
}

void ZynPointSourceLSInsert::ApplyReferencePoint()
{
    m_rules->ApplyReferencePoint();
}

void ZynPointSourceLSInsert::UpdateRiggingStatus()
{
    m_rules->UpdateRiggingStatus();
}

void ZynPointSourceLSInsert::RecalculateArray()
{
    m_rules->RecalculateArray();
}

// A null source leaves the table as it is.
void ZynPointSourceLSInsert::LoadTableFromArray(int rowCount, const ZynPointSourceLoudSpeakerArray* source)
{
    if (source)
        m_rules->FillTableFromArray(rowCount, *source);
}

// Apply, OK, Revert, Cancel ----------------------------------------------------------

std::unique_ptr<ZynPointSourceLoudSpeakerArray> ZynPointSourceLSInsert::MakeArray(const QString& name,
    const double position[3], std::vector<ZynLoudSpeakerElement> elements,
    const QMap<QString, int>& modelCounts, const QString& layerId) const
{
    // Expects the position in metres. The anchor takes its angles as tilt, toe, roll, which
    // differs from the roll, tilt, toe order used when the system is added to the project. Anchor,
    // data and elements are all moved into the array, so nothing here may touch them after the
    // return.
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, kSystemType, position[0], position[1],
        position[2], ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(),
        ui->centreLine->isChecked(), true, 0, 0);
    anchor->SetReferenceIndex(GetReferenceRow());
    auto data = std::make_unique<ZynPointSourceArrayData>(ui->frontRefPt->isChecked(),
        ui->splayAngle->text().toDouble(), layerId, ui->referenceLS->currentText());
    return std::make_unique<ZynPointSourceLoudSpeakerArray>(
        std::move(anchor), std::move(data), std::move(elements), modelCounts);
}

// Gives one inner list per table row, also an empty one for a row without choices, so that list
// index and row stay in step. Choices 0, -2 and -4 come back as 0, 2 and 4.
QList<QList<double>> ZynPointSourceLSInsert::NegatedSplayOptions() const
{
    const ZynLoudSpeakerModel& model = GetElementModel();
    QList<QList<double>> options;
    for (int row = 0; row < model.rowCount(); ++row) {
        QList<double> values;
        for (const QVariant& value :
            model.data(model.index(row, Column::Splay), ZynSettingsModel::Options).toList())
            values << -value.toDouble();
        options << values;
    }
    return options;
}

// Builds and adds a new array from the fields. With keepOpen the page remembers the array, so that
// the next Apply updates it instead of inserting a second one; otherwise the page finishes.
void ZynPointSourceLSInsert::InsertLoudspeakerSystem(bool keepOpen)
{
    const QString layerName = GetLayerName();
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> counts;
    ReadElementsFromTable(elements, counts);
    const QString name = GetSystemName();
    LogInsertion(name);

    // The name problems and the missing layer are reported separately, so one call can show two
    // warnings before it gives up.
    if (name.isEmpty() || layerName.isEmpty() || name == kSystemType) {
        if (name.isEmpty() || name == kSystemType) {
            Warn(name.isEmpty() ? QStringLiteral("Loudspeaker name cannot be empty")
                                : QStringLiteral("Loudspeaker name cannot be the same as loudspeaker type"));
            // Sends out the preview's name again so that listeners can go back to a valid one.
            // Without a preview array there is no name to return to.
            if (m_previewArray)
                emit LoudSpeakerNameChanged(m_previewArray->GetAnchor()->GetName());
        }
        if (layerName.isEmpty())
            Warn(QStringLiteral("At least one layer should be unlocked"));
        return;
    }
    ZynProject* project = ActiveProject();
    // A name that is already taken ends the insertion without a message from here; the name is
    // only set back to the preview's.
    if (!project || !project->IsNameUnique(name, ZYN_INVENTORY_POINT_SOURCE_ARRAY, true)) {
        if (m_previewArray)
            emit LoudSpeakerNameChanged(m_previewArray->GetAnchor()->GetName());
        return;
    }
    // If no layer has this name, the array gets an empty layer id and is announced below as not
    // visible.
    const ZynLayer* layer = project->GetLayerManager()->GetLayerByName(layerName.toStdString());
    const QString layerId = layer ? layer->GetGUID() : QString();

    // Always a fresh array at the fields' position: the one the axis-limit
    // check tested, also when the preview still stands elsewhere.
    double position[3];
    GetFieldPosition(position);
    std::unique_ptr<ZynPointSourceLoudSpeakerArray> array
        = MakeArray(name, position, elements, counts, layerId);
    const int reference = GetReferenceRow();
    const int anchorPoint = GetReferenceAnchorPoint();
    // Points into the array and does not own the anchor. It stays valid after the release further
    // down, because the array itself lives on.
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    anchor->SetCurrentDraw100(s_riggingSummary.current100);
    anchor->SetCurrentDraw115(s_riggingSummary.current115);
    anchor->SetCurrentDraw230(s_riggingSummary.current230);
    anchor->SetAnchorPoint(anchorPoint);
    // Order is roll, tilt, toe.
    const double rotation[3] = { ui->rollAngle->value(), ui->tiltAngle->value(), ui->toeAngle->value() };

    const ZynLoudSpeakerModel& model = GetElementModel();
    QStringList models;
    QList<double> splays;
    QList<bool> flags;
    for (int row = 0; row < model.rowCount(); ++row) {
        models << model.data(model.index(row, Column::Model)).toString();
        const double splay = model.data(model.index(row, Column::Splay)).toDouble();
        // Rows from the reference downwards change sign and the rows above it keep theirs. With
        // reference row 1 and table splays 0, -2 and -3, the project receives 0, 2 and 3.
        splays << (row >= reference ? -splay : splay);
        flags << model.data(model.index(row, Column::CenterLine)).toBool();
    }
    // The project gets a plain pointer while ownership stays with the local unique_ptr, so that a
    // refusal can still free the array.
    project->InsertPointSourceArray(array.get());
    bool addToLayer = true;
    const bool added = project->AddPSLoudSpeaker(position, rotation, models, splays, layerName.toStdString(),
        true, name, ui->centreLine->isChecked(), flags, 0.0, 0, 0, NegatedSplayOptions(), reference, false,
        addToLayer, anchorPoint, false, false);
    // Read only after the add call, as the test below treats a missing system object as a refused
    // insertion.
    ZynSystemObject* system = array->GetSystemObject();
    if (!added || !system) {
        // The array of a refused insertion is freed with `array`.
        project->RemoveSystemName(name, 2, false);
        ui->xRefPos->setFocus(Qt::OtherFocusReason);
        return;
    }
    // From here the page only borrows the array, and clearing m_insertedArray never deletes it.
    m_insertedArray = array.release(); // owned by its system object
    system->UpdateElementPositions();

    const ZynProjectSettings* settings = project->GetSettings();
    emit pointSourceInserted(
        anchor->GetName(), system->GetGUID(), layer && layer->IsVisible(), ZYN_INVENTORY_POINT_SOURCE_ARRAY);
    // Applies the project's display settings again now that the new system exists, so that its
    // lines and markers follow the same switches as the others.
    project->SetCenterLineVisibility(settings->centreLinesVisible);
    project->SetFrontRPMarkerVisibility(settings->frontRPmarkerVisible);
    project->SetRearRPMarkerVisibility(settings->rearRPmarkerVisible);
    project->SetBaseRPMarkerVisibility(settings->baseRPmarkerVisible);
    project->SetCogLineVisibility(settings->cogLineVisible);
    emit updateLStransform(GetSystemName());
    emit ElectricalConsumptionValueChangedPS(settings->voltageConsumed);
    project->AddPickedObject(system->GetGUID(), true);
    project->HighlightPickedObjects(true);
    if (keepOpen) {
        // This flag together with m_insertedArray sends the next Apply or OK down the update path.
        pointSourceLSApplied = true;
    } else {
        m_insertedArray = nullptr;
        // Also emitted after a successful OK: the signal means the page is finished, not that the
        // insertion was undone.
        emit PointSourceLSCancel();
    }
}

void ZynPointSourceLSInsert::onApply()
{
    ApplyOrAccept(false);
}

void ZynPointSourceLSInsert::onAccept()
{
    ApplyOrAccept(true);
}

// The limits are checked first, for a new insertion as well as for an update, so a refused
// position leaves both the array and the pressure map untouched.
void ZynPointSourceLSInsert::ApplyOrAccept(bool accept)
{
    if (!IsInsideAxisLimits()) {
        Warn(QStringLiteral("Insert position is outside Model View Axis Limits"),
            QStringLiteral("Insert loudspeaker error"));
        ui->xRefPos->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->ClearPressureMap(true);
    // Both conditions are needed: the flag says that an Apply took place, and the pointer that
    // there is still an array to update.
    if (!pointSourceLSApplied || !m_insertedArray) {
        InsertLoudspeakerSystem(!accept);
        return;
    }
    // Saved before anything is changed, because the anchor is renamed later and a refused name has
    // to fall back to this one.
    m_appliedName = m_insertedArray->GetAnchor()->GetName();
    const QString name = GetSystemName();
    if (accept)
        LogInsertion(m_appliedName);
    if (!AcceptInsertedName(name))
        return;
    // Runs before the other fields are written. It takes the old layer id from the array, which
    // still holds it at this point.
    MoveLoudSpeakerTodifferentLayer();
    ApplyToInsertedSystem();

    ZynSystemObject* system = m_insertedArray->GetSystemObject();
    emit PointSourceSpeakerNameChanged(system ? system->GetGUID() : QString(), name);
    emit LoudspeakerUpdatedFromObjSettingsPS(m_insertedArray);
    emit UpdateApplySettingsPS();
    if (system) {
        system->BuildPointSourceArray(GetReferenceRow());
        system->RefreshCenterLines();
        // Only X and Z come from the rigging summary; the middle coordinate is fixed at 0.
        system->SetCog(s_riggingSummary.cogX, 0.0, s_riggingSummary.cogZ);
        emit ModelsChangedUpdatePS(m_insertedArray);
    }
    if (accept) {
        pointSourceLSApplied = false;
        m_previewArray.reset();
        // Only the borrowed pointer is dropped; the array stays in the project with its system
        // object.
        m_insertedArray = nullptr;
        emit PointSourceLSCancel();
    }
}

bool ZynPointSourceLSInsert::AcceptInsertedName(const QString& name)
{
    // An unchanged name passes before the uniqueness test, so applying other changes without
    // renaming does not depend on the outcome of that test.
    if (name == m_appliedName)
        return true;
    if (name.isEmpty()) {
        emit LoudSpeakerNameChanged(m_appliedName);
        return false;
    }
    if (name == kSystemType) {
        Warn(QStringLiteral(" Loudspeaker name cannot be the same as loudspeaker type"));
        emit LoudSpeakerNameChanged(m_appliedName);
        return false;
    }
    ZynProject* project = ActiveProject();
    if (!project || !project->IsNameUnique(name, ZYN_INVENTORY_POINT_SOURCE_ARRAY, true)) {
        emit LoudSpeakerNameChanged(m_appliedName);
        return false;
    }
    // Only announces the new name. The anchor itself is renamed afterwards in
    // ApplyToInsertedSystem.
    emit LoudSpeakerNameChanged(name);
    return true;
}

// Rewrites the existing array instead of replacing it, so its system object and the pointers to it
// stay the same.
void ZynPointSourceLSInsert::ApplyToInsertedSystem()
{
    ZynPointSourceLoudSpeakerArray* array = m_insertedArray;
    if (!array)
        return;
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> counts;
    // The new elements are collected in full from the table before the old ones are cleared.
    ReadElementsFromTable(elements, counts);
    array->GetElements().clear();

    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    double position[3];
    // Already in metres, so the values go to the anchor as they are.
    GetFieldPosition(position);
    anchor->SetName(GetSystemName());
    anchor->SetX(position[0]);
    anchor->SetY(position[1]);
    anchor->SetZ(position[2]);
    anchor->SetTilt(ui->tiltAngle->value());
    anchor->SetToe(ui->toeAngle->value());
    anchor->SetRoll(ui->rollAngle->value());
    anchor->SetCenterLine(ui->centreLine->isChecked());

    ZynPointSourceArrayData* data = array->GetKindData();
    data->SetFrontReference(ui->frontRefPt->isChecked());
    data->SetTopSplayAngle(ui->splayAngle->text().toDouble());
    data->SetReferenceLoudSpeaker(ui->referenceLS->currentText());

    array->SetElements(elements);
    array->SetModelCounts(counts);
    anchor->SetCurrentDraw100(s_riggingSummary.current100);
    anchor->SetCurrentDraw115(s_riggingSummary.current115);
    anchor->SetCurrentDraw230(s_riggingSummary.current230);
    if (ZynProject* project = ActiveProject())
        emit ElectricalConsumptionValueChangedPS(project->GetSettings()->voltageConsumed);

    const QList<QList<double>> options = NegatedSplayOptions();
    if (ZynSystemObject* system = array->GetSystemObject()) {
        // The allowed angles are replaced before the rebuild, and the anchor point is set last, on
        // the rebuilt array. Without a system object only the array's data is updated.
        system->AllowedSplays() = options;
        system->BuildPointSourceArray(GetReferenceRow());
        system->SetAnchorPoint(GetReferenceAnchorPoint(), GetReferenceRow(), true);
    }
}

void ZynPointSourceLSInsert::MoveLoudSpeakerTodifferentLayer()
{
    ZynProject* project = ActiveProject();
    if (!project || !m_insertedArray)
        return;
    ZynLayerManager* layers = project->GetLayerManager();
    // Must be read before SetLayerId overwrites it, as both the move and the undo record need the
    // old layer.
    const QString oldId = m_insertedArray->GetKindData()->GetLayerId();
    const ZynLayer* named = layers->GetLayerByName(GetLayerName().toStdString());
    const QString newId = named ? named->GetGUID() : QString();
    // Stored even when the move below does not take place. If the chosen name matches no layer,
    // the id becomes empty.
    m_insertedArray->SetLayerId(newId);

    ZynSystemObject* system = m_insertedArray->GetSystemObject();
    ZynLayer* from = layers->GetLayerByGuid(oldId);
    ZynLayer* to = layers->GetLayerByGuid(newId);
    // Both layers must exist; otherwise no move, no redraw, no signal and no undo step follow.
    if (!system || !from || !to)
        return;
    // Recorded also for the same layer: one undo step per Apply.
    layers->MoveObjectToLayer(system, from, to);
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, false);
    emit LoudspeakerLayerChanged(to->GetName());
    if (ZynActionExecution* actions = project->GetActionExecution())
        actions->RecordObjectLayerChange(system, oldId, newId);
}

void ZynPointSourceLSInsert::onRevert()
{
    // After an Apply the page goes back to what was last applied, and before that to its preview
    // array. With neither, there is nothing to restore.
    ZynPointSourceLoudSpeakerArray* source
        = pointSourceLSApplied && m_insertedArray ? m_insertedArray : m_previewArray.get();
    if (!source)
        return;
    ZynProject* project = ActiveProject();
    ZynPointSourceArrayData* data = source->GetKindData();
    // The preview's data can have taken on another reference since it was made, so the saved one
    // is put back first. An inserted array changes its reference only on Apply and needs no such
    // step.
    if (source == m_previewArray.get())
        data->SetReferenceLoudSpeaker(m_previewReference);
    SetLayerName(project ? project->GetLayerManager()->GetLayerNameByGuid(data->GetLayerId()) : QString());

    const ZynSystemLoudSpeakerAnchor* anchor = source->GetAnchor();
    // The inverse of the conversion in GetFieldPosition: the anchor holds metres and the fields
    // show display units.
    const double factor = ZynUnitManager::MetresToDisplay();
    ui->xRefPos->setValue(anchor->GetX() * factor);
    ui->yRefPos->setValue(anchor->GetY() * factor);
    ui->zRefPos->setValue(anchor->GetZ() * factor);
    ui->rollAngle->setValue(anchor->GetRoll());
    ui->toeAngle->setValue(anchor->GetToe());
    ui->tiltAngle->setValue(anchor->GetTilt());
    ui->centreLine->setChecked(anchor->IsCenterLine());
    emit LoudSpeakerNameChanged(anchor->GetName());

    // Clear both, then check one: the pair is exclusive.
    for (QRadioButton* button : { ui->frontRefPt, ui->rearRefPt }) {
        // Qt does not let the checked button of an exclusive group be unchecked, so the
        // exclusivity is lifted for that moment. setChecked does not emit clicked, so the two
        // reference slots do not run here.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    (data->IsFrontReference() ? ui->frontRefPt : ui->rearRefPt)->setChecked(true);

    // The field changes above may already have triggered calculations on the old rows. Status and
    // array are therefore worked out again once the table holds the restored ones.
    LoadTableFromArray(int(source->GetElements().size()), source);
    UpdateRiggingStatus();
    RecalculateArray();
}

// Forgets the arrays but takes nothing out of the project here: an array that was already applied
// stays where it is.
void ZynPointSourceLSInsert::onCancel()
{
    pointSourceLSApplied = false;
    m_previewArray.reset();
    m_insertedArray = nullptr;
    emit PointSourceLSCancel();
}

// Handles Shift+Tab, which Qt reports as Key_Backtab. The first such event on the toe box is
// swallowed and sets a flag; the next one moves the focus to widget_2 and clears it. Qt can send a
// ShortcutOverride before the KeyPress of the same stroke, so a single Shift+Tab can supply both
// events.
bool ZynPointSourceLSInsert::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool keyEvent
        = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
    if (keyEvent && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backtab) {
        // Tested before the watched object, so the second event completes the step whichever
        // filtered object receives it.
        if (m_backtabPending) {
            ui->widget_2->setFocus(Qt::OtherFocusReason);
            m_backtabPending = false;
            return true;
        }
        if (watched == ui->toeAngle) {
            m_backtabPending = true;
            return true;
        }
    }
    return ZynLSInsertBase::eventFilter(watched, event);
}

// Table, reference and rigging slots: the shared point-source table rules.

void ZynPointSourceLSInsert::SetModels(const QModelIndex& index, const QVariant& model)
{
    m_rules->SetModels(index, model);
}

void ZynPointSourceLSInsert::SetRotation(const QModelIndex& index, const QVariant& angle)
{
    m_rules->SetRotation(index, angle);
}

void ZynPointSourceLSInsert::RigcalculatorSlot()
{
    m_rules->RigcalculatorSlot();
}

void ZynPointSourceLSInsert::onIndividualCenterlineToggled()
{
    // Passes an invalid index and a fixed false, so the rules learn neither which row changed nor
    // its new state from this call.
    m_rules->IndividualCentreLineToggled(QModelIndex(), false);
}

// setupUi connects slots named on_object_signal by matching the object names in the form. Renaming
// the slot or the widget alone breaks the connection without a compile error.
void ZynPointSourceLSInsert::on_frontRefPt_clicked(bool checked)
{
    m_rules->FrontReferenceClicked(checked);
}

void ZynPointSourceLSInsert::on_rearRefPt_clicked(bool checked)
{
    m_rules->RearReferenceClicked(checked);
}

// A combo box emits activated only for a choice by the user, so refilling the list from code does
// not end up here.
void ZynPointSourceLSInsert::on_referenceLS_activated(int index)
{
    m_rules->ReferenceActivated(index);
}

// Unlike clicked, toggled also fires when code changes the box, so onRevert reaches this slot if
// the restored state differs.
void ZynPointSourceLSInsert::on_centreLine_toggled(bool checked)
{
    m_rules->CentreLineToggled(checked);
}

void ZynPointSourceLSInsert::on_insertElementpoitSourceArray_clicked()
{
    m_rules->InsertElement();
}

void ZynPointSourceLSInsert::on_deleteElementpoitSourceArray_clicked()
{
    m_rules->DeleteElement();
}
