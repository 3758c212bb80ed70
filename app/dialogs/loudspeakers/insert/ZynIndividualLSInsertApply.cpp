// The individual page's Apply, OK, Revert and Cancel: the first insertion of
// the loudspeaker, later edits of it, the uncoupled rectangular and polar
// arrays made from it and their replacement on a changed re-Apply.
#include "dialogs/loudspeakers/insert/ZynIndividualLSInsert.h"

#include "dialogs/loudspeakers/insert/ZynArrayInsertSteps.h"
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
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "ui_ZynIndividualLSInsert.h"
#include "ui_ZynUncoupledArrayPolar.h"
#include "widgets/ZynCustomComboBox.h"

#include <QSet>

namespace Steps = ZynArrayInsertSteps;

namespace {

const QString kSystemType = QStringLiteral("Individual Loudspeaker");
const QString kLogPrefix = QStringLiteral("Inserted Individual Loudspeaker: ");
// The leading blank is the message's own.
const QString kTypeWarning = QStringLiteral(" Loudspeaker name cannot be the same as loudspeaker type");
// Used both for the add call and for ForgetRefusedArray, so a refused record is looked up under
// the same kind it was added with.
constexpr int kIndividualKind = 4;

// Can be null; the functions in this file test the result before they use it.
ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// Falls back to index 0 when the project has no settings. The result is the argument of
// electricalConsumptionValueChanged.
int VoltageIndex(const ZynProject& project)
{
    return project.GetSettings() ? project.GetSettings()->voltageConsumed : 0;
}

} // namespace

// First insertion ------------------------------------------------------------------------

bool ZynIndividualLSInsert::InsertLoudspeakerSystem(bool apply)
{
    // Read once, so the stored record and the add call further down describe the same elements.
    const Row row = ReadElementRow();
    const QString name = GetSystemName();
    const QString layerName = GetLayerName();
    // Puts the preview's name back into the dialog after a refused one. Without a preview there is
    // no name to restore, and the field stays as typed.
    const auto restoreName = [this]() {
        if (m_previewArray)
            emit LoudSpeakerNameChanged(m_previewArray->GetAnchor()->GetName());
    };
    // The checks up to the uniqueness test come before any change to the project, so a refusal
    // leaves only the restored name behind.
    if (!Steps::CheckInsertionInput(name, layerName, kSystemType, restoreName, kTypeWarning))
        return false;
    ZynProject* project = ActiveProject();
    if (!project || !project->IsNameUnique(name, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, true)) {
        restoreName();
        return false;
    }
    // Stays null when the project has no layer manager or the name matches no layer. m_layerGuid
    // is then empty, and the insertion is given up below together with the missing preview case.
    ZynLayer* layer = project->GetLayerManager()
        ? project->GetLayerManager()->GetLayerByName(layerName.toStdString())
        : nullptr;
    m_layerGuid = layer ? layer->GetGUID() : QString();

    // The loudspeaker goes where the preview stands (already in metres). A
    // preview the project refused earlier (a model without data) is built
    // again from the page as it is now.
    if (!PreviewSystem())
        ShowPreview();
    // Fetched again because ShowPreview may have built it just now, or may have failed to.
    ZynSystemObject* preview = PreviewSystem();
    const ZynSystemLoudSpeakerArray* previewRecord = preview ? preview->GetLoudSpeakerArray() : nullptr;
    if (!previewRecord || !layer) {
        // Nothing can be placed: say so rather than leave OK without effect.
        Steps::Warn(QStringLiteral("Loudspeaker could not be inserted"));
        ui->xRefPos->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const ZynSystemLoudSpeakerAnchor* previewAnchor = previewRecord->GetAnchor();
    // Only the position comes from the preview. The angles, the centre line and the reference
    // point are read from the page's fields.
    const double position[3] = { previewAnchor->GetX(), previewAnchor->GetY(), previewAnchor->GetZ() };
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, kSystemType, position[0], position[1],
        position[2], ui->tiltAngle->value(), ui->toeAngle->value(), ui->rollAngle->value(),
        ui->centreLine->isChecked(), true, 0, 0);
    // The draws come from the process-wide electrical values, not from the element row, so those
    // must already match the chosen model.
    anchor->SetCurrentDraw100(s_electrical.current100);
    anchor->SetCurrentDraw115(s_electrical.current115);
    anchor->SetCurrentDraw230(s_electrical.current230);
    anchor->SetAnchorPoint(ReferencePoint());
    // The elements are copied, not moved, because the add call below needs row.elements again. The
    // new record belongs to this function until the insertion has succeeded.
    auto array = std::make_unique<ZynIndividualLoudSpeakerArray>(std::move(anchor),
        std::make_unique<ZynIndividualArrayData>(true, m_layerGuid),
        std::vector<ZynLoudSpeakerElement>(row.elements), row.counts);

    const bool single = m_mode == 0;
    const double noCog[3] = { 0.0, 0.0, 0.0 };
    // The call is built the way a preview's is. The flags set after it turn it into a real
    // insertion that is exempt from the limits and, for a single loudspeaker, goes into its layer
    // at once.
    ZynInsertPreviewSupport::AddCall call = ZynInsertPreviewSupport::PreviewCall(position,
        ui->rollAngle->value(), ui->tiltAngle->value(), ui->toeAngle->value(), row.elements, layerName, name,
        ui->centreLine->isChecked(), noCog, ReferencePoint(), kIndividualKind);
    call.limitsExempt = true;
    call.isPreview = false;
    // An uncoupled source goes into its layer below.
    call.addToLayer = single;

    // The project gets a plain pointer while the unique_ptr keeps ownership. The record is
    // registered before Add, and its system object is read only after Add reports success.
    project->InsertIndividualArray(array.get());
    ZynSystemObject* system = nullptr;
    if (ZynInsertPreviewSupport::Add(*project, call))
        system = array->GetSystemObject();
    // ForgetRefusedArray has to run before the return: leaving the function destroys the record,
    // and the project would keep a pointer to freed memory.
    if (!system) {
        // The project's own messages told why; the refused record goes with
        // `array`.
        Steps::ForgetRefusedArray(*project, name, kIndividualKind);
        ui->xRefPos->setFocus(Qt::OtherFocusReason);
        return false;
    }
    InsertedArray() = array.release(); // the system object owns it now
    // The insertion placed the acoustic centres before its final move.
    system->UpdateElementPositions();
    Steps::LogInsertion(kLogPrefix, name);

    if (!single)
        layer->InsertObject(system);
    // The name is read back from the inserted anchor and remembered separately for each mode.
    // CheckUncoupledReplacement later restores lastUncoupledArrayName when a new name is refused.
    const QString anchorName = InsertedArray()->GetAnchor()->GetName();
    (single ? lastIndividualLSName : lastUncoupledArrayName) = anchorName;
    emit individualLSInserted(
        anchorName, system->GetGUID(), layer->IsVisible(), ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
    Steps::ReapplyDisplaySettings(*project, false);
    emit updateLStransform(name);
    emit electricalConsumptionValueChanged(VoltageIndex(*project));
    Steps::PickAndHighlight(*project, *system);

    // After Apply the flag sends the next Apply or OK down the path that edits or replaces this
    // loudspeaker. OK leaves the flag alone and closes the page through the cancel signal, so a
    // later use starts with a fresh insertion.
    if (apply)
        (single ? individualLSApplied : uncoupledArrayApplied) = true;
    else
        emit IndividualLSCancel();
    return true;
}

// Later Apply and OK of a single loudspeaker ------------------------------------------

void ZynIndividualLSInsert::MoveLoudSpeakerTodifferentLayer()
{
    ZynProject* project = ActiveProject();
    if (!project || !InsertedArray())
        return;
    // The callback passes the layer name it receives on to the dialog as LoudspeakerLayerChanged.
    Steps::MoveToLayer(*project, *InsertedArray(), GetLayerName(), true,
        [this](const std::string& layer) { emit LoudspeakerLayerChanged(layer); });
}

// Writes the page into the existing record and keeps its system object. The name is stored without
// a check, so ReapplySingle must have accepted it first. Unlike the first insertion, the position
// is converted from the fields, not taken from the preview.
void ZynIndividualLSInsert::ApplyToInsertedSystem()
{
    ZynIndividualLoudSpeakerArray* array = InsertedArray();
    if (!array)
        return;
    const Row row = ReadElementRow();
    array->GetElements().clear();
    double position[3];
    PositionInMetres(position);
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    anchor->SetName(GetSystemName());
    ZynInsertPreviewSupport::PlaceAnchor(*anchor, position, ui->rollAngle->value(), ui->tiltAngle->value(),
        ui->toeAngle->value(), ui->centreLine->isChecked());
    array->SetElements(row.elements);
    array->SetModelCounts(row.counts);
    anchor->SetCurrentDraw100(s_electrical.current100);
    anchor->SetCurrentDraw115(s_electrical.current115);
    anchor->SetCurrentDraw230(s_electrical.current230);
    anchor->SetAnchorPoint(ReferencePoint());
    if (ZynProject* project = ActiveProject())
        emit electricalConsumptionValueChanged(VoltageIndex(*project));
    // Has to follow PlaceAnchor, which puts the page's new angles into the anchor that this step
    // reads.
    Steps::AnchorAnglesToObject(*array);
}

// Edits the inserted loudspeaker in place. InsertedArray() must not be null here; onApply and
// onAccept test it before calling.
void ZynIndividualLSInsert::ReapplySingle(bool accept)
{
    const QString name = GetSystemName();
    // The name before this edit, read now because ApplyToInsertedSystem overwrites it.
    const QString current = InsertedArray()->GetAnchor()->GetName();
    if (accept)
        Steps::LogInsertion(kLogPrefix, current);
    // A refused name ends the edit here, before the layer, the record or the object has changed.
    if (!Steps::AcceptReapplyName(name, current, kSystemType, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER,
            [this](const QString& shown) { emit LoudSpeakerNameChanged(shown); }))
        return;

    MoveLoudSpeakerTodifferentLayer();
    ApplyToInsertedSystem();
    ZynSystemObject* system = InsertedArray()->GetSystemObject();
    // The first argument is the object's GUID and the second the new name, whatever the signal's
    // parameters are called. Without a system object the GUID is empty.
    emit IndividualSpeakerNameChanged(system ? system->GetGUID() : QString(), name);
    emit loudspeakerUpdatedFromObjSettings(InsertedArray());
    emit UpdateApplySettings();
    // The drawn object is rebuilt from the record, so this comes after ApplyToInsertedSystem. The
    // signals above go out even when there is no object to rebuild.
    if (system) {
        system->BuildIndividualLoudSpeaker();
        system->RefreshCenterLines();
        system->SetDrawnCog(0.0, 0.0, 0.0);
        emit modelsChangedUpdate(InsertedArray());
    }
    if (!accept)
        return;
    // OK ends the editing. The pointer in InsertedArray() stays set, but with the flag down the
    // next Apply or OK inserts a new loudspeaker.
    individualLSApplied = false;
    DeletePreviewObject();
    emit IndividualLSCancel();
}

// Buttons ------------------------------------------------------------------------------

void ZynIndividualLSInsert::onApply()
{
    if (!Steps::CheckInsertPosition(IsInsideAxisLimits(), ui->xRefPos))
        return;
    Steps::ClearResults();
    // The arguments run in opposite senses: ReapplySingle and ApplyUncoupled take "accept",
    // InsertLoudspeakerSystem takes "apply". Apply therefore passes false to the first two and
    // true to the last; onAccept passes the reverse.
    if (m_mode == 1)
        ApplyUncoupled(false);
    else if (individualLSApplied && InsertedArray())
        ReapplySingle(false);
    else
        InsertLoudspeakerSystem(true);
}

void ZynIndividualLSInsert::onAccept()
{
    if (!Steps::CheckInsertPosition(IsInsideAxisLimits(), ui->xRefPos))
        return;
    Steps::ClearResults();
    if (m_mode == 1)
        ApplyUncoupled(true);
    else if (individualLSApplied && InsertedArray())
        ReapplySingle(true);
    else
        InsertLoudspeakerSystem(false);
}

// Loudspeakers already inserted stay in the project. Only the flags and the preview record go, and
// with the flags down the ids and pointers of earlier insertions no longer steer Apply, OK or
// Revert.
void ZynIndividualLSInsert::onCancel()
{
    individualLSApplied = false;
    uncoupledArrayApplied = false;
    m_previewArray.reset();
    emit IndividualLSCancel();
}

// Uncoupled arrays ----------------------------------------------------------------------

ZynIndividualLSInsert::UncoupledTexts ZynIndividualLSInsert::CurrentUncoupledTexts() const
{
    // The order of the boxes is the one noted at the struct. ApplyUncoupled compares whole lists,
    // so one field going from 2 to 3 is enough to count as a change.
    UncoupledTexts texts;
    for (const ZynDoubleSpinBox* box :
        { ui->xQty, ui->yQty, ui->zQty, ui->xSpacing, ui->ySpacing, ui->zSpacing })
        texts.rectangle << box->text();
    for (const ZynDoubleSpinBox* box :
        { m_polar->noOfItems, m_polar->angle, m_polar->xRef, m_polar->yRef, m_polar->zRef })
        texts.polar << box->text();
    texts.rotate = m_polar->isRotAbtRef->isChecked();
    return texts;
}

bool ZynIndividualLSInsert::CheckUncoupledReplacement()
{
    const QString name = GetSystemName();
    // Restores the name of the last uncoupled insertion, not the preview's as the first insertion
    // does.
    const auto restoreName = [this]() { emit LoudSpeakerNameChanged(lastUncoupledArrayName); };
    if (!Steps::CheckInsertionInput(name, GetLayerName(), kSystemType, restoreName, kTypeWarning))
        return false;
    ZynProject* project = ActiveProject();
    if (!project)
        return false;
    // The loudspeakers about to be replaced do not hold their names.
    for (const QString& id : m_uncoupledIds) {
        // Example: the last Apply made "LS1" and the name is still "LS1". The match returns true
        // before the project's uniqueness test, which would find the name taken. Ids whose object
        // no longer exists are passed over.
        if (const ZynObject* object = project->GetObject(id))
            if (object->GetName() == name)
                return true;
    }
    if (project->IsNameUnique(name, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, true))
        return true;
    restoreName();
    return false;
}

// Must run after the copies are made, since it finds them by comparing the map's names with those
// from before. With A before, A, B and C after and B as the source, the list is the GUID of B,
// then that of C.
QStringList ZynIndividualLSInsert::UncoupledIds(const QStringList& namesBefore, const QString& source) const
{
    QStringList ids { source };
    ZynProject* project = ActiveProject();
    if (!project)
        return ids;
    const QSet<QString> before(namesBefore.cbegin(), namesBefore.cend());
    const QMap<QString, ZynSystemLoudSpeakerArray*> arrays
        = project->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
    for (auto it = arrays.cbegin(); it != arrays.cend(); ++it) {
        // Entries without a system object have no id and are skipped. The test on ids keeps the
        // source, itself a new entry, from being listed twice.
        const ZynSystemObject* system = it.value() ? it.value()->GetSystemObject() : nullptr;
        if (!before.contains(it.key()) && system && !ids.contains(system->GetGUID()))
            ids << system->GetGUID();
    }
    return ids;
}

void ZynIndividualLSInsert::ApplyUncoupled(bool accept)
{
    const UncoupledTexts texts = CurrentUncoupledTexts();
    if (uncoupledArrayApplied) {
        // Only Apply is dropped when nothing changed. OK after an Apply always goes on to replace
        // the earlier loudspeakers, if the name and layer pass.
        if (!accept) {
            // Only the parameters of the chosen kind count.
            const bool changed = m_rectangle != m_lastRectangle
                || (m_rectangle
                        ? texts.rectangle != m_lastUncoupled.rectangle
                        : texts.polar != m_lastUncoupled.polar || texts.rotate != m_lastUncoupled.rotate);
            if (!changed)
                return;
        }
        if (!CheckUncoupledReplacement())
            return;
        // The receiver deletes them: the page no longer holds the source.
        const QStringList replaced = m_uncoupledIds;
        // Both members are emptied before the signal, so nothing on the page refers to the old
        // loudspeakers while the receiver deletes them.
        m_uncoupledIds.clear();
        InsertedArray() = nullptr;
        emit IndividualSpeakerApply(replaced);
    }

    ZynProject* project = ActiveProject();
    // Taken after the replaced loudspeakers are gone. Taken earlier, a name used again, such as
    // "LS1", would count as old and its new loudspeaker would be missing from the ids for the next
    // replacement.
    const QStringList namesBefore
        = project ? project->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER).keys() : QStringList();
    // InsertLoudspeakerSystem raises the flag only for Apply, so after OK it stays down and the
    // next use starts a new array.
    if (accept)
        uncoupledArrayApplied = false;
    // Without the source loudspeaker there is nothing to copy.
    if (!InsertLoudspeakerSystem(!accept))
        return;
    ZynSystemObject* source = InsertedArray() ? InsertedArray()->GetSystemObject() : nullptr;
    UncoupledArray();
    if (accept)
        return;
    m_uncoupledIds = UncoupledIds(namesBefore, source ? source->GetGUID() : QString());
    m_lastRectangle = m_rectangle;
    // Only the kind just used is recorded. The other kind's older values do no harm: switching
    // between rectangle and polar counts as a change by itself, through m_lastRectangle.
    if (m_rectangle) {
        m_lastUncoupled.rectangle = texts.rectangle;
    } else {
        m_lastUncoupled.polar = texts.polar;
        m_lastUncoupled.rotate = texts.rotate;
    }
}

void ZynIndividualLSInsert::onArraySelectionActivated(int index)
{
    // Index 0 is the rectangle and 1 the polar array. Anything else, such as the -1 of a combo box
    // without a selection, keeps the present choice.
    if (index != 0 && index != 1)
        return;
    m_rectangle = index == 0;
    QWidget* shown = m_rectangle ? ui->arrayRectangleWidget : m_polar->arrayPolarWidget;
    QWidget* hidden = m_rectangle ? m_polar->arrayPolarWidget : ui->arrayRectangleWidget;
    hidden->hide();
    // The polar widget comes from a form of its own; adding it to the layout makes it part of this
    // page. A hidden widget takes up no room in a layout, so only the chosen options show.
    ui->arraySwapLayout->addWidget(shown);
    shown->show();
}

// Copies the source that ApplyUncoupled has just inserted; neither create call is handed that
// loudspeaker.
void ZynIndividualLSInsert::UncoupledArray()
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    // The boxes' values, not their texts: a decimal-comma locale reads
    // "1,000" as no number at all.
    bool result = false;
    if (m_rectangle) {
        // The quantity boxes hold decimals and the casts cut them off, so 2.9 would give 2. The
        // spacings are passed in the fields' own unit, without the conversion the polar centre
        // gets.
        project->CreateRectangleArray(int(ui->xQty->value()), int(ui->yQty->value()), int(ui->zQty->value()),
            float(ui->xSpacing->value()), float(ui->ySpacing->value()), float(ui->zSpacing->value()), result,
            true);
        Steps::LogInsertion(
            QStringLiteral("Rectangular array operation performed on Individual loudspeaker"), QString());
        return;
    }
    // CreatePolarArray takes the centre in metres.
    double centre[3];
    ZynInsertPageSupport::FieldsInMetres(m_polar->xRef, m_polar->yRef, m_polar->zRef, centre);
    project->CreatePolarArray(int(m_polar->noOfItems->value()), float(m_polar->angle->value()),
        float(centre[0]), float(centre[1]), float(centre[2]), m_polar->isRotAbtRef->isChecked(), result,
        true);
    Steps::LogInsertion(
        QStringLiteral("Polar array operation performed on Individual loudspeaker"), QString());
}

// Revert -------------------------------------------------------------------------------

void ZynIndividualLSInsert::onRevert()
{
    const bool applied = m_mode == 1 ? uncoupledArrayApplied : individualLSApplied;
    // After an Apply the page goes back to the loudspeaker as inserted, before one to the
    // preview's record. With neither, or without a project, Revert does nothing.
    const ZynIndividualLoudSpeakerArray* source
        = applied && InsertedArray() ? InsertedArray() : m_previewArray.get();
    ZynProject* project = ActiveProject();
    if (!source || !project)
        return;
    // Copies first: the edits below rebuild the preview.
    const ZynSystemLoudSpeakerAnchor* anchor = source->GetAnchor();
    const double factor = ZynInsertPageSupport::MetresToDisplay();
    // The record holds metres and the fields show the current unit. With a factor of 1000, a
    // stored 1.5 would appear as 1500.
    const double position[3] = { anchor->GetX() * factor, anchor->GetY() * factor, anchor->GetZ() * factor };
    const double tilt = anchor->GetTilt();
    const double toe = anchor->GetToe();
    const double roll = anchor->GetRoll();
    const int referencePoint = anchor->GetAnchorPoint();
    const QString name = anchor->GetName();
    const bool centreLine = anchor->IsCenterLine();
    const std::vector<ZynLoudSpeakerElement> elements = source->GetElements();
    // The record keeps only the layer's GUID, which is turned back into a name here. Without a
    // layer manager the name shown stays as it is.
    if (ZynLayerManager* layers = project->GetLayerManager())
        SetLayerName(layers->GetLayerNameByGuid(source->GetKindData()->GetLayerId()));

    // The reference point first: its change rewrites the position fields.
    ui->referencePointComboBox->setCurrentIndex(referencePoint);
    ui->xRefPos->setValue(position[0]);
    ui->yRefPos->setValue(position[1]);
    ui->zRefPos->setValue(position[2]);
    ui->tiltAngle->setValue(tilt);
    ui->toeAngle->setValue(toe);
    ui->rollAngle->setValue(roll);
    emit LoudSpeakerNameChanged(name);
    ui->centreLine->setChecked(centreLine);

    QTableWidget* table = ui->systemElements_tableWidget;
    // Removing the rows deletes their combo boxes, and the QPointer members become null until
    // BuildElementRow creates new ones.
    table->setRowCount(0);
    ZynElementRowCells::PrepareTable(table);
    // The page shows one loudspeaker, so only the first element is restored. The test is needed
    // because front() on an empty vector is undefined; null is passed then.
    BuildElementRow(elements.empty() ? nullptr : &elements.front());
    UpdateElectricalStatus();
    SetModelForPreview();
    UpdatePreviewObject();
}
