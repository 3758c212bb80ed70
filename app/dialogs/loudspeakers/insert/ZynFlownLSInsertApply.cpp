// The flown page's Apply, OK, Revert and Cancel: the first insertion of the
// composed array into the active project, the re-apply of later edits to
// that array, and the element table reloaded from an array.
#include "dialogs/loudspeakers/insert/ZynFlownLSInsert.h"

#include "dialogs/loudspeakers/insert/ZynArrayInsertSteps.h"
#include "dialogs/loudspeakers/insert/ZynInsertPageSupport.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "ui_ZynFlownLSInsert.h"

#include <QRadioButton>

#include <cmath>

namespace Steps = ZynArrayInsertSteps;

namespace {

using Column = ZynLoudSpeakerModel::Column;

const QString kSystemType = QStringLiteral("Flown Loudspeaker System");
const QString kLogPrefix = QStringLiteral("Inserted Flown Loudspeaker array: ");
// The add call and ForgetRefusedArray both get this value, so a refused add is looked up under the
// same kind it was made with.
constexpr int kFlownKind = 0;

// Null while no project is active; the callers here test the result before they use it.
ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// `value` rounded to `decimals` places, as a field of that precision shows it.
double Rounded(double value, int decimals)
{
    // Scales, rounds half away from zero and scales back: -0.125 at 2 decimals becomes -12.5, then
    // -13, then -0.13. Two values that round to the same step give identical doubles, so callers
    // may compare results with != directly.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace

// The list index equals the table row. A row without splay choices, such as the grid, still adds
// an empty list so that later rows don't shift. Choices 0, 2 and 5 become 0, -2 and -5; the table
// itself keeps the positive values.
QList<QList<double>> ZynFlownLSInsert::NegatedSplayOptions() const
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

// Insertion -------------------------------------------------------------------------

void ZynFlownLSInsert::InsertLoudspeakerSystem(bool keepOpen)
{
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> modelCounts;
    ReadElementsFromTable(elements, modelCounts);
    const QString name = GetSystemName();
    Steps::LogInsertion(kLogPrefix, name);

    // Puts the previewed array's name back into the name field when the typed one is rejected.
    // Without a preview record the field keeps what was typed.
    const auto restoreName = [this]() {
        if (m_previewArray)
            SetSystemName(m_previewArray->GetAnchor()->GetName());
    };
    if (!Steps::CheckInsertionInput(name, GetLayerName(), kSystemType, restoreName))
        return;
    ZynProject* project = ActiveProject();
    if (!project || !project->IsNameUnique(name, ZYN_INVENTORY_FLOWN_ARRAY, true)) {
        restoreName();
        return;
    }

    // Without the preview system or the host's layer nothing can be placed:
    // the insertion is refused and the page stays as it was.
    const std::string layerName = GetLayerName().toStdString();
    ZynLayer* layer
        = project->GetLayerManager() ? project->GetLayerManager()->GetLayerByName(layerName) : nullptr;
    // The host's layer and the preview system are looked up before anything is built or
    // registered, so a refusal needs no undoing.
    ZynSystemObject* preview = PreviewSystem();
    ZynSystemLoudSpeakerArray* previewRecord = preview ? preview->GetLoudSpeakerArray() : nullptr;
    if (!layer || !previewRecord) {
        Steps::Warn(QStringLiteral("Loudspeaker could not be inserted"));
        return;
    }

    const ZynSystemLoudSpeakerAnchor* previewAnchor = previewRecord->GetAnchor();
    // A first insertion takes its position from the preview system's anchor, not from the
    // reference fields, so the array lands where the preview stands. ApplyToInsertedSystem reads
    // the fields instead.
    const double position[3] = { previewAnchor->GetX(), previewAnchor->GetY(), previewAnchor->GetZ() };
    // The anchor takes its angles as tilt, toe, roll, while PreviewCall below takes roll, tilt,
    // toe. All are doubles, so a swapped pair would compile without complaint.
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, kSystemType, position[0], position[1],
        position[2], ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(),
        ui->centreLine->isChecked(), true, 0, 0);
    auto data = std::make_unique<ZynLineArrayData>(
        ui->frontRefPt->isChecked(), ui->bottomBoxAngle->text().toDouble(), layer->GetGUID());
    // The elements are copied, not moved, because the add call below still reads the same vector.
    auto array = std::make_unique<ZynFlownLoudSpeakerArray>(
        std::move(anchor), std::move(data), std::vector<ZynLoudSpeakerElement>(elements), modelCounts);
    ZynSystemLoudSpeakerAnchor* arrayAnchor = array->GetAnchor();
    // Results and current draws are those of the last status update; nothing is recalculated here,
    // so the status has to be up to date with the table before this runs.
    arrayAnchor->SetRiggingResults(m_riggingStatus.Results());
    arrayAnchor->SetCurrentDraw100(m_riggingStatus.summary.current100);
    arrayAnchor->SetCurrentDraw115(m_riggingStatus.summary.current115);
    arrayAnchor->SetCurrentDraw230(m_riggingStatus.summary.current230);
    // Both combos are stored as plain indexes and onRevert selects them by index again, so
    // reordering their entries would change the meaning of stored arrays.
    arrayAnchor->SetFactorOfSafety(ui->refPointscomboBox->currentIndex());
    arrayAnchor->SetPickUpPoint(ui->pickUpPointscomboBox->currentIndex());
    arrayAnchor->SetAnchorPoint(AnchorPoint());

    const double cog[3] = { m_riggingStatus.cogX, m_riggingStatus.cogY, m_riggingStatus.cogZ };
    ZynInsertPreviewSupport::AddCall call = ZynInsertPreviewSupport::PreviewCall(position,
        ui->rollAngle->value(), ui->tiltAngle->value(), ui->toeAngle->value(), elements, GetLayerName(), name,
        ui->centreLine->isChecked(), cog, AnchorPoint(), kFlownKind);
    call.splayOptions = NegatedSplayOptions();
    // PreviewCall composes the same call the preview uses; clearing this flag makes the add place
    // a real system instead of another preview.
    call.isPreview = false;

    // The project receives a raw pointer while `array` still owns the object. Any exit between
    // here and the release below must first make the project forget it, or the project would keep
    // a pointer to a deleted array.
    project->InsertFlownArray(array.get());
    ZynSystemObject* system = nullptr;
    if (ZynInsertPreviewSupport::Add(*project, call))
        system = array->GetSystemObject();
    // Covers both a refused add and an add after which the array has no system object; in either
    // case ownership stays with `array`.
    if (!system) {
        // Nobody else holds the array of a refused add: it goes with `array`.
        Steps::ForgetRefusedArray(*project, name, kFlownKind);
        ui->xRefPos->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Released only once the system object exists; doing it earlier would leak a refused array,
    // and not doing it would delete the array twice. `arrayAnchor` stays valid because the array
    // itself lives on.
    m_insertedArray = array.release(); // the system object owns it now

    Steps::ClearResults();
    emit FlownLoudspeakerInserted(
        arrayAnchor->GetName(), system->GetGUID(), layer->IsVisible(), ZYN_INVENTORY_FLOWN_ARRAY);
    Steps::ReapplyDisplaySettings(*project, false);
    emit updateLStransform(GetSystemName());
    emit ElectricalConsumptionValueChanged(project->GetSettings()->voltageConsumed);
    Steps::PickAndHighlight(*project, *system);

    // The flag sends the next Apply or OK down the re-apply path. When the dialog closes it stays
    // unset, so the next use of the page inserts a new array although m_insertedArray still points
    // to this one.
    if (keepOpen) {
        flownLSApplied = true;
    } else {
        m_previewArray.reset();
        emit FlownLSCancel();
    }
}

// Re-apply --------------------------------------------------------------------------

void ZynFlownLSInsert::MoveLoudSpeakerTodifferentLayer()
{
    ZynProject* project = ActiveProject();
    if (!project || !m_insertedArray)
        return;
    // The step reports the layer through a callback, since the signal belongs to the page. Without
    // a project or an inserted array the method does nothing.
    Steps::MoveToLayer(*project, *m_insertedArray, GetLayerName(), false,
        [this](const std::string& layer) { emit LoudspeakerLayerChanged(layer); });
}

// Writes the page into the record first and then into its system object. The order at the end
// matters: setting the anchor point resets the anchor's position from the object, which discards
// the X, Y and Z written here, so MoveToTypedPosition must run last to carry them over.
void ZynFlownLSInsert::ApplyToInsertedSystem()
{
    ZynFlownLoudSpeakerArray* array = m_insertedArray;
    if (!array)
        return;
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> modelCounts;
    ReadElementsFromTable(elements, modelCounts);
    array->GetElements().clear();

    double position[3];
    // The anchor holds metres while the fields show the current distance unit, so the raw field
    // values must not be written to it.
    ReferenceMetres(position);
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    anchor->SetName(GetSystemName());
    anchor->SetX(position[0]);
    anchor->SetY(position[1]);
    anchor->SetZ(position[2]);
    anchor->SetRoll(ui->rollAngle->value());
    anchor->SetToe(ui->toeAngle->value());
    anchor->SetTilt(ui->tiltAngle->value());
    anchor->SetCenterLine(ui->centreLine->isChecked());

    ZynLineArrayData* data = array->GetKindData();
    data->SetFrontReference(ui->frontRefPt->isChecked());
    data->SetBoxAngle(ui->bottomBoxAngle->text().toDouble());

    array->SetElements(elements);
    array->SetModelCounts(modelCounts);
    anchor->SetRiggingResults(m_riggingStatus.Results());
    anchor->SetCurrentDraw100(m_riggingStatus.summary.current100);
    anchor->SetCurrentDraw115(m_riggingStatus.summary.current115);
    anchor->SetCurrentDraw230(m_riggingStatus.summary.current230);
    anchor->SetFactorOfSafety(ui->refPointscomboBox->currentIndex());
    anchor->SetPickUpPoint(ui->pickUpPointscomboBox->currentIndex());
    if (ZynProject* project = ActiveProject())
        emit ElectricalConsumptionValueChanged(project->GetSettings()->voltageConsumed);

    // Without a system object only the record is updated; there is nothing in the scene to turn or
    // move.
    ZynSystemObject* system = array->GetSystemObject();
    if (!system)
        return;
    system->AllowedSplays() = NegatedSplayOptions();
    Steps::AnchorAnglesToObject(*array);
    system->SetAnchorPoint(AnchorPoint(), std::nullopt, true);
    MoveToTypedPosition(*system);
}

// Needs m_insertedArray set and `system` to be its object; ApplyToInsertedSystem guarantees both.
// Ends with the object, its record and, after a refused move, the fields agreeing on one position.
void ZynFlownLSInsert::MoveToTypedPosition(ZynSystemObject& system)
{
    // The anchor point's recompute put the anchor back where the object
    // stands. A position typed since is compared as the fields show it, so
    // that an unchanged Apply never nudges the system by a rounding rest.
    ZynSystemLoudSpeakerAnchor* anchor = m_insertedArray->GetAnchor();
    ZynPrimitiveProperties* properties = system.GetProperties();
    if (!properties)
        return;
    const double factor = ZynInsertPageSupport::MetresToDisplay();
    ZynDoubleSpinBox* const fields[3] = { ui->xRefPos, ui->yRefPos, ui->zRefPos };
    const double current[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
    bool moved = false;
    for (int axis = 0; axis < 3; ++axis) {
        const int decimals = fields[axis]->decimals();
        // With 2 decimals and a factor of 1, an anchor at 1.23456 shows as 1.23; a field still at
        // 1.23 counts as unmoved, one at 1.24 as moved. Comparing the raw values would report a
        // move on every Apply.
        moved
            = moved || Rounded(fields[axis]->value(), decimals) != Rounded(current[axis] * factor, decimals);
    }
    if (!moved)
        return;

    double typed[3];
    ReferenceMetres(typed);
    const float old[3] = { properties->x, properties->y, properties->z };
    const double angles[3] = { anchor->GetRoll(), anchor->GetTilt(), anchor->GetToe() };
    // The difference is added rather than the typed value assigned, because the object's own
    // origin need not coincide with the anchor. With the anchor at 2.0, a typed 2.5 and the object
    // at 1.8, the object goes to 2.3. Once one axis has moved, all three take their difference.
    properties->SetX(float(properties->x + (typed[0] - current[0])));
    properties->SetY(float(properties->y + (typed[1] - current[1])));
    properties->SetZ(float(properties->z + (typed[2] - current[2])));
    const bool refused = !system.MoveToPropertiesPosition(true, false);
    if (refused) {
        // Outside the limits: the object stays, and so must its record.
        properties->SetX(old[0]);
        properties->SetY(old[1]);
        properties->SetZ(old[2]);
    }
    // Runs after a refused move too: the properties hold the old position again by then, so the
    // anchor returns to it.
    system.SyncAnchorFromProperties();
    // The angles typed on the page stay the record's.
    anchor->SetRoll(angles[0]);
    anchor->SetTilt(angles[1]);
    anchor->SetToe(angles[2]);
    if (!refused)
        return;
    // The fields show where the system still stands.
    Steps::CheckInsertPosition(false, ui->xRefPos);
    // Read after the sync, so these are the metres of the place the system kept, converted to the
    // display unit for the fields.
    const double kept[3] = { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
    for (int axis = 0; axis < 3; ++axis)
        fields[axis]->setValue(kept[axis] * factor);
}

// Buttons ---------------------------------------------------------------------------

void ZynFlownLSInsert::onApply()
{
    ApplyOrAccept(false);
}

void ZynFlownLSInsert::onAccept()
{
    ApplyOrAccept(true);
}

// Shared path of Apply and OK. The position check comes first for both the first insertion and a
// re-apply, so a position outside the limits changes nothing.
void ZynFlownLSInsert::ApplyOrAccept(bool accept)
{
    if (!Steps::CheckInsertPosition(IsInsideAxisLimits(), ui->xRefPos))
        return;
    // Both tests are needed: after OK or Cancel the pointer may still name an earlier array while
    // the flag is already cleared, and that array must not be overwritten by a new insertion.
    if (!flownLSApplied || !m_insertedArray) {
        InsertLoudspeakerSystem(!accept);
        return;
    }

    const double cog[3] = { m_riggingStatus.cogX, m_riggingStatus.cogY, m_riggingStatus.cogZ };
    // Taken from the record before ApplyToInsertedSystem overwrites it with the typed name; the
    // check needs the old name, and a refusal puts it back into the field.
    m_insertedName = m_insertedArray->GetAnchor()->GetName();
    const QString name = GetSystemName();
    if (accept)
        Steps::LogInsertion(kLogPrefix, name);
    if (Steps::CheckReapplyName(name, m_insertedName, kSystemType, ZYN_INVENTORY_FLOWN_ARRAY)
        == Steps::NameCheck::Refused) {
        SetSystemName(m_insertedName);
        return;
    }

    Steps::ClearResults();
    // The record must hold the new elements before BuildFlownArray below rebuilds the system from
    // it, so layer and data are applied ahead of the signals and the rebuild.
    MoveLoudSpeakerTodifferentLayer();
    ApplyToInsertedSystem();
    ZynSystemObject* system = m_insertedArray->GetSystemObject();
    // Sent even without a system object, then with an empty GUID, so receivers have to cope with
    // that.
    emit flownSpeakerNameChanged(system ? system->GetGUID() : QString(), name);
    emit loudspeakerUpdatedFromObjSettings(m_insertedArray);
    emit UpdateApplySettings();
    if (system) {
        system->BuildFlownArray();
        system->RefreshCenterLines();
        // SetCog receives the status values times 1000, so 1.25 is passed as 1250; the first
        // insertion hands them to PreviewCall unscaled.
        system->SetCog(cog[0] * 1000.0, cog[1] * 1000.0, cog[2] * 1000.0);
        emit modelsChangedUpdate(m_insertedArray);
    }
    if (!accept)
        return;
    RemovePreviewObject();
    // Ends the re-apply state: GetInsertedSystem returns null from here on, and the next Apply
    // inserts a new array.
    flownLSApplied = false;
    m_previewArray.reset();
    emit FlownLSCancel();
}

// Drops only the page's own state. An array placed by an earlier Apply is not taken back here.
void ZynFlownLSInsert::onCancel()
{
    flownLSApplied = false;
    m_previewArray.reset();
    emit FlownLSCancel();
}

// Revert ----------------------------------------------------------------------------

void ZynFlownLSInsert::onRevert()
{
    // After an Apply the page goes back to the inserted array's record, before that to the
    // previewed one. With neither, or without a project, the page stays as it is.
    const ZynFlownLoudSpeakerArray* source
        = flownLSApplied && m_insertedArray ? m_insertedArray : m_previewArray.get();
    ZynProject* project = ActiveProject();
    if (!source || !project)
        return;
    const ZynLineArrayData* data = source->GetKindData();
    SetLayerName(project->GetLayerManager()->GetLayerNameByGuid(data->GetLayerId()));

    // The anchor is read before the fields change: their handlers rebuild
    // the preview.
    const ZynSystemLoudSpeakerAnchor* anchor = source->GetAnchor();
    const double factor = ZynInsertPageSupport::MetresToDisplay();
    // Mind the order: roll, toe, tilt at indexes 3 to 5, matching the setValue calls below.
    const double values[6] = { anchor->GetX() * factor, anchor->GetY() * factor, anchor->GetZ() * factor,
        anchor->GetRoll(), anchor->GetToe(), anchor->GetTilt() };
    const bool centreLine = anchor->IsCenterLine();
    const QString name = anchor->GetName();
    const int pickUp = anchor->GetPickUpPoint();
    const int safety = anchor->GetFactorOfSafety();
    const bool front = data->IsFrontReference();
    // A copy on purpose: rebuilding the preview can replace the record `source` points to, and a
    // reference into it could then dangle before the table is filled.
    const std::vector<ZynLoudSpeakerElement> elements = source->GetElements();
    ui->xRefPos->setValue(values[0]);
    ui->yRefPos->setValue(values[1]);
    ui->zRefPos->setValue(values[2]);
    ui->rollAngle->setValue(values[3]);
    ui->toeAngle->setValue(values[4]);
    ui->tiltAngle->setValue(values[5]);
    ui->centreLine->setChecked(centreLine);
    SetSystemName(name);

    // Clear both, then check one: the pair is exclusive.
    for (QRadioButton* button : { ui->frontRefPt, ui->rearRefPt }) {
        // Qt does not let the checked button of an exclusive group be unchecked by
        // setChecked(false), so exclusivity is switched off around the call. setChecked does not
        // emit clicked either, so the two reference point click slots don't run here.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    (front ? ui->frontRefPt : ui->rearRefPt)->setChecked(true);
    ui->pickUpPointscomboBox->setCurrentIndex(pickUp);
    ui->refPointscomboBox->setCurrentIndex(safety);

    // The table must be filled before RecalculateArray, which carries its rows into the preview
    // and the status.
    FillElementTable(int(elements.size()), elements);
    RigcalculatorSlot();
    RecalculateArray();
}

void ZynFlownLSInsert::FillElementTable(int count, const std::vector<ZynLoudSpeakerElement>& elements)
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    ZynLoudSpeakerModel& model = GetElementModel();
    m_elementCounter = 1;
    // Going through zero rows discards the old cells, so no choice or value of the previous table
    // survives in a row that is filled only in part.
    model.setRowCount(0);
    model.setRowCount(count);
    if (count <= 0) {
        updatePullBackVisibility();
        return;
    }
    const int mode = project->GetSettings()->applicationMode;
    QStringList processors { ZynLSArraySettings::kSelectProcessor };
    processors += project->GetSignalProcessorNames(false);
    const auto set = [&model](int row, int column, const QVariant& value, int role = Qt::EditRole) {
        model.setData(model.index(row, column), value, role);
    };
    // Fills the cells that don't depend on the row above. Choices are set before the value of each
    // combo cell, and the output channels come from the element's own processor; when the project
    // doesn't find that processor, only the placeholder is offered.
    const auto patch = [&](int row, const ZynLoudSpeakerElement& element) {
        set(row, Column::CenterLine, element.IsCenterLine());
        set(row, Column::Processor, QVariant(processors), ZynSettingsModel::Options);
        set(row, Column::Processor, element.GetProcessorName());
        QStringList channels { ZynLSArraySettings::kSelectChannel };
        if (ZynDeviceConfigurationSettings* settings
            = project->GetSignalProcessor(element.GetProcessorName()))
            channels += settings->GetOutputChannelNames();
        set(row, Column::Output, QVariant(channels), ZynSettingsModel::Options);
        set(row, Column::Output, element.GetOutputChannelName());
    };
    // A grid row shows the counter without using it up. A grid followed by two loudspeakers gets
    // the IDs 1, 1 and 2, and the counter ends at 3. The speaker index role holds the row number
    // instead: 0, 1 and 2.
    const auto finishRow = [&](int row, const ZynRigConstraints& constraints) {
        if (!constraints.IsGrid())
            ++m_elementCounter;
        SetElementRowLocked(row, constraints.IsGrid());
    };
    // `count` may exceed the list; the rows beyond it work with a default element instead of
    // reading past the end.
    const auto elementAt = [&elements](int i) {
        return i < int(elements.size()) ? elements[size_t(i)] : ZynLoudSpeakerElement();
    };

    const ZynLoudSpeakerElement first = elementAt(0);
    const ZynRigConstraints* constraints = ZynRigConstraintsRegistry::GetRigConstraints(first.GetModel());
    if (!constraints)
        return;
    set(0, Column::Id, 0, ZynSettingsModel::SpeakerIndex);
    set(0, Column::Id, QString::number(m_elementCounter));
    set(0, Column::Model, QVariant(ZynProductNames::GetGridNames(mode)), ZynSettingsModel::Options);
    set(0, Column::Model, first.GetModel());
    set(0, Column::Splay, QVariant());
    patch(0, first);
    finishRow(0, *constraints);

    for (int row = 1; row < count; ++row) {
        const ZynLoudSpeakerElement element = elementAt(row);
        // The upper neighbour is read from `elements`, not from the table. Its model decides both
        // which models this row offers and which splay angles apply.
        const QString previousModel = elementAt(row - 1).GetModel();
        const ZynRigConstraints* previous = ZynRigConstraintsRegistry::GetRigConstraints(previousModel);
        if (!previous)
            continue;
        const ZynRigConstraints* own = ZynRigConstraintsRegistry::GetRigConstraints(element.GetModel());
        // Filling stops here, because the rows further down take their choices from the model
        // above them.
        if (!own)
            return;
        // The angles come from this row's own model, looked up under the model above it. A pair
        // without an entry yields an empty list, so the row offers no splay choice while the
        // stored angle is still written.
        QVariantList angles;
        for (const ZynSplayAngleEntry& entry : own->GetFlownSplayAngles().value(previousModel))
            angles.append(entry.angle);
        set(row, Column::Id, row, ZynSettingsModel::SpeakerIndex);
        set(row, Column::Id, QString::number(m_elementCounter));
        set(row, Column::Model, QVariant(FilterModelList(previous->GetFlownCompatibleProducts())),
            ZynSettingsModel::Options);
        set(row, Column::Model, element.GetModel());
        set(row, Column::Splay, angles, ZynSettingsModel::Options);
        set(row, Column::Splay, element.GetSplayAngle());
        patch(row, element);
        finishRow(row, *own);
    }
    updatePullBackVisibility();
}

// Tied to the flag, not to the pointer: null until an Apply has kept the page open, and null again
// after OK or Cancel even though m_insertedArray is still set.
ZynSystemLoudSpeakerArray* ZynFlownLSInsert::GetInsertedSystem() const
{
    return flownLSApplied ? m_insertedArray : nullptr;
}
