// The gradient page's Apply, OK, Revert and Cancel: the first insertion of
// the composed subwoofer array into the active project, the re-apply of
// later edits to that array, the steering-delay request, and the two table
// rows rebuilt from an array.
#include "dialogs/loudspeakers/insert/ZynGradientLSInsert.h"

#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/common/ZynGradientOutputRows.h"
#include "dialogs/loudspeakers/insert/ZynArrayInsertSteps.h"
#include "dialogs/loudspeakers/insert/ZynInsertPageSupport.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "ui_ZynGradientLSInsert.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QRadioButton>
#include <QSignalBlocker>

namespace Steps = ZynArrayInsertSteps;

namespace {

namespace Rows = ZynGradientOutputRows;

// Goes to the input check, the re-apply name check and the anchor of a new array, so all three see
// the same text.
const QString kSystemType = QStringLiteral("Gradient Flown Subwoofer Array");
const QString kLogPrefix = QStringLiteral("Inserted Gradient Flown Loudspeaker array: ");
// Given both to the call that adds the array and to the cleanup of a refused add; the two uses
// have to agree.
constexpr int kGradientKind = 5;

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// Finds the button inside the frame that fills a cell. Gives null for a cell without a widget or a
// frame without a button, so callers test the result.
QAbstractButton* CellButton(QTableWidget* table, int row, int column)
{
    QWidget* cell = table->cellWidget(row, column);
    return cell ? cell->findChild<QAbstractButton*>() : nullptr;
}

} // namespace

// Null unless an Apply has left the page in its applied state. OK and Cancel lower only the flag
// and leave m_insertedArray set, so the pointer alone does not tell whether the page is still
// editing that array.
ZynSystemLoudSpeakerArray* ZynGradientLSInsert::GetInsertedSystem() const
{
    return gradientLSApplied ? m_insertedArray : nullptr;
}

// Sends the patching of both rows even when the box is unchecked; the delay is then 0.0 and the
// first argument false.
void ZynGradientLSInsert::EmitSteeringDelay()
{
    const bool add = ui->checkBox->isChecked();
    const RowPatch front = ReadRow(0);
    const RowPatch rear = ReadRow(1);
    // "Normal" on the button: row 0 plays with normal polarity.
    const bool frontNormal = ui->normal->text() == QLatin1String("Normal");
    // The choice hangs on the button's text, not its checked state. With "Normal" shown, row 1 is
    // the reversed group; with any other text it is row 0.
    const RowPatch& reversed = frontNormal ? rear : front;
    const RowPatch& normal = frontNormal ? front : rear;
    emit DelayCheckBoxClicked(add, add ? GetSteeringDelay() : 0.0, reversed.processor, reversed.channel,
        normal.processor, normal.channel);
}

// Shared by the first insertion and the re-apply. Name, position, angles and the anchor's own
// centre line are left to the callers.
void ZynGradientLSInsert::WriteComposition(ZynGradientLoudSpeakerArray& array) const
{
    const RowPatch rear = ReadRow(1);
    array.SetRearProcessorName(rear.processor);
    array.SetRearOutputChannel(rear.channel);
    array.SetRearCenterLine(rear.centreLine);
    array.SetQuantity(ui->quantityComboBox->currentText());
    array.GetKindData()->SetFrontReference(ui->frontRefPt->isChecked());
    array.GetKindData()->SetNormal(ui->normal->isChecked());
    // The front row has no fields of its own on the array: its processor, output and centre line
    // are stored only through these elements, whereas the rear row was also written above.
    array.SetElements(ComposedElements());
    array.SetModelCounts(Composition().ModelCounts());
    ZynSystemLoudSpeakerAnchor* anchor = array.GetAnchor();
    // These figures are copied from the last rigging calculation, not worked out here, so
    // m_riggingStatus must already match the model and quantity shown.
    anchor->SetCurrentDraw100(m_riggingStatus.summary.current100);
    anchor->SetCurrentDraw115(m_riggingStatus.summary.current115);
    anchor->SetCurrentDraw230(m_riggingStatus.summary.current230);
    anchor->SetAnchorPoint(AnchorPoint());
}

// Insertion -------------------------------------------------------------------------

void ZynGradientLSInsert::InsertLoudspeakerSystem(bool keepOpen)
{
    const QString name = GetSystemName();
    Steps::LogInsertion(kLogPrefix, name);
    // Has the host show the preview array's name again after a refused name; does nothing when
    // there is no preview array.
    const auto restoreName = [this]() {
        if (m_previewArray)
            emit LoudSpeakerNameChanged(m_previewArray->GetAnchor()->GetName());
    };
    if (!Steps::CheckInsertionInput(name, GetLayerName(), kSystemType, restoreName))
        return;
    ZynProject* project = ActiveProject();
    if (!project || !project->IsNameUnique(name, ZYN_INVENTORY_GRADIENT_ARRAY, true)) {
        restoreName();
        return;
    }

    // Without the preview system or the host's layer nothing can be placed:
    // the insertion is refused and the page stays as it was.
    ZynLayer* layer = project->GetLayerManager()
        ? project->GetLayerManager()->GetLayerByName(GetLayerName().toStdString())
        : nullptr;
    ZynSystemObject* preview = PreviewSystem();
    ZynSystemLoudSpeakerArray* previewRecord = preview ? preview->GetLoudSpeakerArray() : nullptr;
    if (!layer || !previewRecord) {
        Steps::Warn(QStringLiteral("Loudspeaker could not be inserted"));
        return;
    }
    // Set only once the layer and the preview are known to exist. The GUID, not the name, goes
    // into the array's data, and onRevert turns it back into a layer name.
    m_layerGuid = layer->GetGUID();

    // The position comes from the preview system's anchor rather than the page's fields; a
    // re-apply takes it from ReferenceMetres instead.
    const ZynSystemLoudSpeakerAnchor* previewAnchor = previewRecord->GetAnchor();
    const double position[3] = { previewAnchor->GetX(), previewAnchor->GetY(), previewAnchor->GetZ() };
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, kSystemType, position[0], position[1],
        position[2], ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(),
        ui->centreLine->isChecked(), true, 0, 0);
    // Starts with no elements and no model counts; WriteComposition fills both. `anchor` is empty
    // after the move, so later access goes through the array.
    auto array = std::make_unique<ZynGradientLoudSpeakerArray>(std::move(anchor),
        std::make_unique<ZynGradientArrayData>(
            ui->frontRefPt->isChecked(), ui->normal->isChecked(), m_layerGuid),
        std::vector<ZynLoudSpeakerElement>(), QMap<QString, int>());
    WriteComposition(*array);

    const double cog[3] = { m_riggingStatus.cogX, m_riggingStatus.cogY, m_riggingStatus.cogZ };
    // Reuses the call that describes a preview, hence the isPreview switch below; without it the
    // array would be added as a preview. The elements are read from the array, so WriteComposition
    // has to come first.
    ZynInsertPreviewSupport::AddCall call = ZynInsertPreviewSupport::PreviewCall(position,
        ui->rollAngle->value(), ui->tiltAngle->value(), ui->toeAngle->value(), array->GetElements(),
        GetLayerName(), name, ui->centreLine->isChecked(), cog, AnchorPoint(), kGradientKind);
    call.isPreview = false;

    // The project receives a bare pointer while `array` still owns the object. Until the release
    // below, an early exit must first make the project forget the array, or it would keep a
    // pointer to freed memory.
    project->InsertGradientArray(array.get());
    // Stays null both when the add is refused and when it succeeds but the array has no system
    // object, so one test covers the two cases.
    ZynSystemObject* system = nullptr;
    if (ZynInsertPreviewSupport::Add(*project, call))
        system = array->GetSystemObject();
    if (!system) {
        // Nobody else holds the array of a refused add: it goes with `array`.
        Steps::ForgetRefusedArray(*project, name, kGradientKind);
        ui->xRefPos->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_insertedArray = array.release(); // the system object owns it now

    Steps::ClearResults();
    emit gradientLoudspeakerInserted(m_insertedArray->GetAnchor()->GetName(), system->GetGUID(),
        layer->IsVisible(), ZYN_INVENTORY_GRADIENT_ARRAY);
    Steps::ReapplyDisplaySettings(*project, true);
    emit updateLStransform(GetSystemName());
    emit ElectricalConsumptionValueChangedGradient(project->GetSettings()->voltageConsumed);
    EmitSteeringDelay();
    Steps::PickAndHighlight(*project, *system);

    // The flag is what makes the next Apply or OK edit this array instead of inserting another. It
    // is raised only when the dialog stays open.
    if (keepOpen)
        gradientLSApplied = true;
    else
        emit GradientLSCancel(); // the host's reset deletes the preview array
}

// Re-apply --------------------------------------------------------------------------

void ZynGradientLSInsert::MoveLoudSpeakerTodifferentLayer()
{
    ZynProject* project = ActiveProject();
    if (!project || !m_insertedArray)
        return;
    Steps::MoveToLayer(*project, *m_insertedArray, GetLayerName(), true,
        [this](const std::string& layer) { emit LoudspeakerLayerChanged(layer); });
}

void ZynGradientLSInsert::ApplyToInsertedSystem()
{
    // Writes the page into the array's data and passes the angles to its object; the rebuild of
    // the system is left to ApplyOrAccept.
    ZynGradientLoudSpeakerArray* array = m_insertedArray;
    if (!array)
        return;
    // The list is empty from here until WriteComposition refills it, which includes the moment the
    // consumption signal is emitted.
    array->GetElements().clear();
    double position[3];
    ReferenceMetres(position);
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    anchor->SetName(GetSystemName());
    anchor->SetX(position[0]);
    anchor->SetY(position[1]);
    anchor->SetZ(position[2]);
    anchor->SetToe(ui->toeAngle->value());
    anchor->SetTilt(ui->tiltAngle->value());
    anchor->SetRoll(ui->rollAngle->value());
    anchor->SetCenterLine(ui->centreLine->isChecked());
    if (ZynProject* project = ActiveProject())
        emit ElectricalConsumptionValueChangedGradient(project->GetSettings()->voltageConsumed);
    WriteComposition(*array);
    // Has to follow the angle setters above, since it works from the array alone.
    Steps::AnchorAnglesToObject(*array);
}

// Buttons ---------------------------------------------------------------------------

void ZynGradientLSInsert::onApply()
{
    ApplyOrAccept(false);
}

void ZynGradientLSInsert::onAccept()
{
    ApplyOrAccept(true);
}

void ZynGradientLSInsert::ApplyOrAccept(bool accept)
{
    // Comes before both paths, so a position outside the axis limits leaves project and array
    // untouched.
    if (!Steps::CheckInsertPosition(IsInsideAxisLimits(), ui->xRefPos))
        return;
    // Apply passes keepOpen true, OK passes false. Once an Apply has succeeded, both buttons take
    // the re-apply path below.
    if (!gradientLSApplied || !m_insertedArray) {
        InsertLoudspeakerSystem(!accept);
        return;
    }

    // Copied up front, so a recalculation set off by the signals below cannot change the values
    // used at the end.
    const double cog[3] = { m_riggingStatus.cogX, m_riggingStatus.cogY, m_riggingStatus.cogZ };
    // Read before ApplyToInsertedSystem renames the anchor, because the name check needs the old
    // name as well as the new one.
    const QString current = m_insertedArray->GetAnchor()->GetName();
    const QString name = GetSystemName();
    if (accept)
        Steps::LogInsertion(kLogPrefix, current);
    if (!Steps::AcceptReapplyName(name, current, kSystemType, ZYN_INVENTORY_GRADIENT_ARRAY,
            [this](const QString& shown) { emit LoudSpeakerNameChanged(shown); }))
        return;

    Steps::ClearResults();
    MoveLoudSpeakerTodifferentLayer();
    ApplyToInsertedSystem();
    // May be null: the name signal then carries an empty GUID and the rebuild is skipped, but the
    // other signals still go out.
    ZynSystemObject* system = m_insertedArray->GetSystemObject();
    emit GradientSpeakerNameChanged(system ? system->GetGUID() : QString(), name);
    emit LoudspeakerUpdatedFromObjSettingsGradient(m_insertedArray);
    emit UpdateApplySettingsGradient();
    EmitSteeringDelay();
    if (system) {
        // The call carries none of the page's values, so the array must have been updated before
        // it.
        system->BuildGradientArray(false, 0, false);
        system->RefreshCenterLines();
        // SetCog is given the rigging values times 1000: 1.25 is passed as 1250. The insertion
        // call takes them unscaled.
        system->SetCog(cog[0] * 1000.0, cog[1] * 1000.0, cog[2] * 1000.0);
        emit ModelsChangedUpdateGradient(m_insertedArray);
    }
    if (!accept)
        return;
    // Flag and preview array are cleared before the signal, so directly connected slots already
    // find the page reset.
    gradientLSApplied = false;
    m_previewArray.reset();
    emit GradientLSCancel();
}

// Nothing is undone here: edits already applied to an inserted array are not rolled back.
void ZynGradientLSInsert::onCancel()
{
    gradientLSApplied = false;
    m_previewArray.reset();
    emit GradientLSCancel();
}

// Revert ----------------------------------------------------------------------------

void ZynGradientLSInsert::onRevert()
{
    // After an Apply the page goes back to the inserted array, before that to the preview array;
    // with neither it stays as it is.
    const ZynGradientLoudSpeakerArray* source
        = gradientLSApplied && m_insertedArray ? m_insertedArray : m_previewArray.get();
    ZynProject* project = ActiveProject();
    if (!source || !project)
        return;
    const ZynGradientArrayData* data = source->GetKindData();
    SetLayerName(project->GetLayerManager()->GetLayerNameByGuid(data->GetLayerId()));

    const ZynSystemLoudSpeakerAnchor* anchor = source->GetAnchor();
    // All values are read before the first field is set, as a field's change handlers may touch
    // the anchor. Only the position is scaled: with a factor of 3.28, an X of 2 shows as 6.56. The
    // angles follow in the order roll, toe, tilt.
    const double factor = ZynInsertPageSupport::MetresToDisplay();
    const double values[6] = { anchor->GetX() * factor, anchor->GetY() * factor, anchor->GetZ() * factor,
        anchor->GetRoll(), anchor->GetToe(), anchor->GetTilt() };
    const bool centreLine = anchor->IsCenterLine();
    const QString name = anchor->GetName();
    const bool front = data->IsFrontReference();
    ui->xRefPos->setValue(values[0]);
    ui->yRefPos->setValue(values[1]);
    ui->zRefPos->setValue(values[2]);
    ui->rollAngle->setValue(values[3]);
    ui->toeAngle->setValue(values[4]);
    ui->tiltAngle->setValue(values[5]);
    ui->centreLine->setChecked(centreLine);
    emit LoudSpeakerNameChanged(name);

    // Clear both, then check one: the pair is exclusive.
    for (QRadioButton* button : { ui->frontRefPt, ui->rearRefPt }) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted for the moment of clearing.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    (front ? ui->frontRefPt : ui->rearRefPt)->setChecked(true);

    FillElementTable(*source);
    // Needed explicitly, because FillElementTable sets the quantity with its signals blocked.
    RecalculateArray();
}

// Row 0 takes its model and patching from an element, the second one if there are several; row 1
// takes its patching from the array's rear fields. An array without elements leaves the table
// unchanged.
void ZynGradientLSInsert::FillElementTable(const ZynGradientLoudSpeakerArray& array)
{
    if (!ActiveProject() || array.GetElements().empty())
        return;
    // Copies first: the table's handlers may rebuild the array's owner.
    const ZynLoudSpeakerElement first
        = array.GetElements().size() > 1 ? array.GetElements()[1] : array.GetElements().front();
    const bool rearCentreLine = array.IsRearCenterLine();
    const QString rearProcessor = array.GetRearProcessorName();
    const QString rearChannel = array.GetRearOutputChannel();
    const QString quantity = array.GetQuantity();
    const bool normal = array.GetKindData()->IsNormal();

    QTableWidget* table = ui->systemElements_tableWidget;
    table->clearSpans();
    // Dropping the rows deletes their cell widgets, so m_modelCombo is valid again only after row
    // 0 has been rebuilt.
    table->setRowCount(0);
    CreateElementRow(0);
    CreateElementRow(1);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    if (m_modelCombo) {
        m_modelCombo->setCurrentText(first.GetModel());
        m_modelCombo->setToolTip(m_modelCombo->currentText());
    }
    const auto patch = [table](int row, bool centreLine, const QString& processor, const QString& channel) {
        if (QAbstractButton* toggle = CellButton(table, row, Rows::CentreLineColumn))
            toggle->setChecked(centreLine);
        // The processor goes before the output, since choosing a processor can refill the output
        // list. On a combo that is not editable, setCurrentText ignores a text missing from its
        // list.
        if (QComboBox* combo = GetCellComboBox(table, row, Rows::ProcessorColumn))
            combo->setCurrentText(processor);
        if (QComboBox* combo = GetCellComboBox(table, row, Rows::OutputColumn))
            combo->setCurrentText(channel);
    };
    patch(0, first.IsCenterLine(), first.GetProcessorName(), first.GetOutputChannelName());
    patch(1, rearCentreLine, rearProcessor, rearChannel);
    ui->normal->setChecked(normal);
    // Called directly because setChecked emits nothing when the state is unchanged, while the rows
    // and their polarity labels have just been recreated.
    on_normal_toggled(normal);

    {
        // Clearing and refilling would otherwise report index changes for quantities nobody chose.
        // The delay label is therefore updated by hand afterwards.
        const QSignalBlocker blocker(ui->quantityComboBox);
        ui->quantityComboBox->clear();
        ui->quantityComboBox->addItems(QuantityChoices(first.GetModel()));
        ui->quantityComboBox->setCurrentText(quantity);
    }
    UpdateSteeringDelayLabel();
}
