// The flown page's element table editing: model changes repaired along the
// rigging rules, rows added and removed, numbering and locks, the two
// multi-assign dialogs, and every edit carried into the preview system.
#include "dialogs/loudspeakers/insert/ZynFlownLSInsert.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynDialogRunner.h"
#include "dialogs/loudspeakers/common/ZynMultiProcessorDialog.h"
#include "dialogs/loudspeakers/common/ZynMultiSplayDialog.h"
#include "dialogs/loudspeakers/insert/ZynInsertPageSupport.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "ui_ZynFlownLSInsert.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QDialog>

namespace {

using Column = ZynLoudSpeakerModel::Column;

// The row limits apply to the two buttons: insert does nothing from 40 rows on, and delete leaves
// at least two rows standing.
constexpr int kMaximumRows = 40;
constexpr int kMinimumRows = 2;
// Most elements counted by CountWxtElements that the table may hold. Insert refuses once the count
// reaches 2, and TrimWxtRows cuts back to it after a model change.
constexpr int kMaximumWxt = 2;

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

const ZynRigConstraints* Constraints(const QString& model)
{
    // Can be null for a model the registry does not know, so callers test the pointer before use.
    return ZynRigConstraintsRegistry::GetRigConstraints(model);
}

// The angles `below` allows under `above`, in table order.
QVariantList AllowedAngles(const QString& below, const QString& above)
{
    // The angles belong to the lower element and are keyed by the model above it. The list is
    // empty when the lower model has no constraints or has no entry for the upper one.
    QVariantList angles;
    if (const ZynRigConstraints* constraints = Constraints(below)) {
        for (const ZynSplayAngleEntry& entry : constraints->GetFlownSplayAngles().value(above))
            angles.append(entry.angle);
    }
    return angles;
}

} // namespace

QStringList ZynFlownLSInsert::DerivedModelOptions(int row) const
{
    // A row's choices depend only on the model directly above it. Row 0 and a row under an unknown
    // model hand an empty list to FilterModelList.
    const ZynLoudSpeakerModel& model = GetElementModel();
    const ZynRigConstraints* above
        = row >= 1 ? Constraints(model.index(row - 1, Column::Model).data(Qt::EditRole).toString()) : nullptr;
    return FilterModelList(above ? above->GetFlownCompatibleProducts() : QStringList());
}

QVariantList ZynFlownLSInsert::DerivedSplayOptions(int row) const
{
    const ZynLoudSpeakerModel& model = GetElementModel();
    // The first row has nothing above it to be angled against, so it gets no choices.
    if (row < 1)
        return {};
    return AllowedAngles(model.index(row, Column::Model).data(Qt::EditRole).toString(),
        model.index(row - 1, Column::Model).data(Qt::EditRole).toString());
}

void ZynFlownLSInsert::SetSplayOptions(int row)
{
    if (row < 1)
        return;
    ZynLoudSpeakerModel& model = GetElementModel();
    // Only the list of choices is replaced; the angle in the cell is left to StoreSplayAngles and
    // RestoreSplayAngles around the edit.
    model.setData(model.index(row, Column::Splay), DerivedSplayOptions(row), ZynSettingsModel::Options);
}

void ZynFlownLSInsert::RemoveRowsBelow(int row)
{
    ZynLoudSpeakerModel& model = GetElementModel();
    // Removes from the end, so the remaining row numbers stay valid. With five rows,
    // RemoveRowsBelow(1) takes rows 4, 3 and 2 and keeps 0 and 1; passing row - 1 removes that row
    // too.
    while (model.rowCount() > row + 1)
        model.RemoveRow(model.rowCount() - 1);
}

void ZynFlownLSInsert::TrimWxtRows()
{
    ZynLoudSpeakerModel& model = GetElementModel();
    // Counted once before the loop, which then takes the surplus from the end of the table: with a
    // count of 4 and a limit of 2, the last two rows go.
    const int count = CountWxtElements();
    for (int k = 0; k < count - kMaximumWxt && model.rowCount() > 0; ++k)
        model.RemoveRow(model.rowCount() - 1);
}

// Makes the table consistent again after a model was changed. It walks down from the edited row
// and checks each pair of neighbours: a follower that is still allowed is kept with fresh choices,
// and the first one that is not starts a repair of everything below. Each way out of the walk
// restores the splay angles and rebuilds the array once.
void ZynFlownLSInsert::SetModels(const QModelIndex& index, const QVariant&)
{
    // Has to come before any row is changed, because the steps below replace the splay choices and
    // may remove rows; RestoreSplayAngles is the other half.
    StoreSplayAngles();
    ZynLoudSpeakerModel& model = GetElementModel();
    if (!index.isValid())
        return;
    // The start row comes from the speaker index stored in the Id cell, which the insert button
    // sets to the row's position.
    const int start = model.index(index.row(), Column::Id).data(ZynSettingsModel::SpeakerIndex).toInt();
    if (ui->rearRefPt->isChecked() && start == 0 && !ActiveProject())
        return;

    const auto modelOf
        = [&model](int row) { return model.index(row, Column::Model).data(Qt::EditRole).toString(); };
    for (int i = qMax(0, start); i < model.rowCount(); ++i) {
        const ZynRigConstraints* constraints = Constraints(modelOf(i));
        // What may hang directly under row i.
        const QStringList allowed
            = FilterModelList(constraints ? constraints->GetFlownCompatibleProducts() : QStringList());
        const bool last = i == model.rowCount() - 1;
        // The last row has no follower to check, so the walk ends here with the whole chain valid.
        // Surplus rows are trimmed before the recalculation so that the array is built without
        // them.
        if (last) {
            SetSplayOptions(i);
            UpdateRowLocks();
            RestoreSplayAngles();
            TrimWxtRows();
            RecalculateArray();
            updatePullBackVisibility();
            return;
        }
        // Nothing can hang under this model, so it becomes the last row and everything below is
        // removed.
        if (allowed.isEmpty()) {
            RemoveRowsBelow(i);
            SetSplayOptions(i);
            RestoreSplayAngles();
            RecalculateArray();
            UpdateRowLocks();
            updatePullBackVisibility();
            return;
        }
        SetSplayOptions(i);
        // The follower still fits. Its model is written back unchanged, but its choices are
        // replaced because they depend on the row above, and the walk moves on one row.
        if (allowed.contains(modelOf(i + 1), Qt::CaseSensitive)) {
            model.setData(model.index(i + 1, Column::Model), modelOf(i + 1), Qt::EditRole);
            model.setData(model.index(i + 1, Column::Model), QVariant(allowed), ZynSettingsModel::Options);
            continue;
        }
        // Repair: every row below takes the first model its upper row allows.
        for (int row = i + 1; row < model.rowCount(); ++row) {
            // Read inside the loop because the row above may just have received a new model. If
            // row 2 of five no longer fits, rows 2, 3 and 4 each take the first choice allowed by
            // the row above them, even where the old model might have fitted.
            const QStringList options = DerivedModelOptions(row);
            if (options.isEmpty()) {
                // This row has no valid model under the one above it, so it goes too, together
                // with the rest.
                RemoveRowsBelow(row - 1);
                break;
            }
            model.setData(model.index(row, Column::Model), QVariant(options), ZynSettingsModel::Options);
            model.setData(model.index(row, Column::Model), options.first(), Qt::EditRole);
            // Set after the model, since the angles are looked up by this row's model and the one
            // above.
            SetSplayOptions(row);
        }
        RestoreSplayAngles();
        TrimWxtRows();
        RecalculateArray();
        UpdateRowLocks();
        ZynSystemObject* preview = PreviewSystem();
        // Applies when the topmost model changed while the rear is the reference. The position is
        // then taken from the preview's anchor back into the fields, after the recalculation has
        // placed that anchor.
        if (ui->rearRefPt->isChecked() && start == 0 && preview && preview->GetLoudSpeakerArray()) {
            UpdateReferencePointUI();
            const ZynSystemLoudSpeakerAnchor* anchor = preview->GetLoudSpeakerArray()->GetAnchor();
            // The anchor holds metres and the fields show the project's unit.
            const double factor = ZynInsertPageSupport::MetresToDisplay();
            ui->xRefPos->setValue(anchor->GetX() * factor);
            ui->yRefPos->setValue(anchor->GetY() * factor);
            ui->zRefPos->setValue(anchor->GetZ() * factor);
        }
        updatePullBackVisibility();
        return;
    }
}

// Renumbers the rows and locks the grids. A grid gets the number of the next loudspeaker without
// using it up: grid, loudspeaker, loudspeaker become 1, 1, 2 and the counter ends at 3.
void ZynFlownLSInsert::UpdateRowLocks()
{
    ZynLoudSpeakerModel& model = GetElementModel();
    int counter = 1;
    for (int row = 0; row < model.rowCount(); ++row) {
        const ZynRigConstraints* constraints
            = Constraints(model.index(row, Column::Model).data(Qt::EditRole).toString());
        // A model without constraints ends the numbering; the rows from there on keep their number
        // and lock.
        if (!constraints)
            break;
        model.setData(model.index(row, Column::Id), QString::number(counter), Qt::EditRole);
        SetElementRowLocked(row, constraints->IsGrid());
        if (!constraints->IsGrid())
            ++counter;
    }
    m_elementCounter = counter;
}

void ZynFlownLSInsert::on_insertElementFlownLS_clicked()
{
    ZynLoudSpeakerModel& model = GetElementModel();
    const int rows = model.rowCount();
    // An empty table is refused as well, because the new row takes its choices, splay, processor
    // and channel from the last one.
    if (rows >= kMaximumRows || rows == 0 || CountWxtElements() >= kMaximumWxt)
        return;
    const int last = rows - 1;
    const QString lastModel = model.index(last, Column::Model).data(Qt::EditRole).toString();
    const double lastSplay = model.index(last, Column::Splay).data(Qt::EditRole).toDouble();
    const QString processor = model.index(last, Column::Processor).data(Qt::EditRole).toString();
    const QString channel = model.index(last, Column::Output).data(Qt::EditRole).toString();
    const ZynRigConstraints* constraints = Constraints(lastModel);
    const QStringList allowed
        = FilterModelList(constraints ? constraints->GetFlownCompatibleProducts() : QStringList());
    // Checked before the table grows, so a last element that nothing can hang under leaves the
    // table untouched.
    if (allowed.isEmpty())
        return;

    model.setRowCount(rows + 1);
    // Writes into the new row: with rows counted before the growth, that number is also the new
    // row's index.
    const auto set = [&model, rows](int column, const QVariant& value, int role = Qt::EditRole) {
        model.setData(model.index(rows, column), value, role);
    };
    set(Column::Id, rows, ZynSettingsModel::SpeakerIndex);
    set(Column::Id, QString::number(rows + 1));
    set(Column::Model, QVariant(allowed), ZynSettingsModel::Options);
    set(Column::Model, allowed.first());
    // The new element takes the first allowed model, so its angles are looked up for that model
    // under the former last one.
    const QVariantList angles = AllowedAngles(allowed.first(), lastModel);
    set(Column::Splay, angles, ZynSettingsModel::Options);
    // A new element starts at 0 degrees if its list offers that, and otherwise takes over the
    // splay of the row above.
    bool zeroAllowed = false;
    for (const QVariant& angle : angles)
        zeroAllowed = zeroAllowed || angle.toDouble() == 0.0;
    set(Column::Splay, zeroAllowed ? 0.0 : lastSplay);
    set(Column::CenterLine, true);

    ZynProject* project = ActiveProject();
    // The choices start with the "select" entries, so without a project they are the only ones
    // offered. The channel list is that of the processor copied from the row above.
    QStringList processors { kSelectProcessor };
    QStringList channels { kSelectChannel };
    if (project) {
        processors += project->GetSignalProcessorNames(false);
        if (ZynDeviceConfigurationSettings* settings = project->GetSignalProcessor(processor))
            channels += settings->GetOutputChannelNames();
    }
    set(Column::Processor, QVariant(processors), ZynSettingsModel::Options);
    set(Column::Processor, processor);
    set(Column::Output, QVariant(channels), ZynSettingsModel::Options);
    set(Column::Output, channel);

    RecalculateArray();
    // Corrects the provisional number given above, which counts grids as well. With one grid and
    // three loudspeakers the new row is first written as 5 and becomes 4 here.
    UpdateRowLocks();
    ui->systemElements_tableWidget->scrollToBottom();
}

void ZynFlownLSInsert::on_deleteElementFlownLS_clicked()
{
    ZynLoudSpeakerModel& model = GetElementModel();
    // Only the last row can be deleted, which keeps the chain valid: no remaining row gets a new
    // neighbour above it.
    if (model.rowCount() > kMinimumRows) {
        model.RemoveRow(model.rowCount() - 1);
        RecalculateArray();
    }
    ui->systemElements_tableWidget->scrollToBottom();
}

int ZynFlownLSInsert::FindRowById(int id, int from) const
{
    // The display role: an accessory row holds the number of the next
    // loudspeaker, hidden, and must not be matched.
    const ZynLoudSpeakerModel& model = GetElementModel();
    const QString text = QString::number(id);
    // The search includes the start row itself, and a negative start counts as 0. The first match
    // wins; -1 means that no row from there on shows this number.
    for (int row = qMax(0, from); row < model.rowCount(); ++row) {
        if (model.index(row, Column::Id).data(Qt::DisplayRole).toString() == text)
            return row;
    }
    return -1;
}

void ZynFlownLSInsert::onMultiAssignSplay(const QModelIndex& index)
{
    ZynLoudSpeakerModel& model = GetElementModel();
    if (!index.isValid())
        return;
    const int speakerIndex
        = model.index(index.row(), Column::Id).data(ZynSettingsModel::SpeakerIndex).toInt();
    const QVariantList angles
        = model.index(index.row(), Column::Splay).data(ZynSettingsModel::Options).toList();
    // Elements can share one angle only if they offer the same choices, so the dialog is limited
    // to the block around this row with identical options. A block of one leaves nothing to assign
    // together, hence the message instead of the dialog.
    const QVector<int> block = model.SameOptionsBlockValues(model.index(index.row(), Column::Splay));
    if (block.size() <= 1) {
        if (ZynMessageHandler* handler = ZynMessageHandler::instance())
            handler->ShowMessage(ZYN_MESSAGE_WARNING,
                tr("This element has a unique set of available angles in this Loudspeaker System, generally "
                   "because it is connected to a rigging element like a Multi-purpose Grid or a Transition "
                   "Frame. Please start at the next element."),
                tr("Element with unique angles"), -1);
        return;
    }
    ZynMultiSplayDialog dialog(this);
    dialog.setAngles(angles);
    dialog.setElements(std::vector<int>(block.begin(), block.end()), speakerIndex);
    if (ZynDialogRunner::run(dialog) != QDialog::Accepted)
        return;
    const double angle = dialog.selectedAngle();
    int from = 0;
    for (int element : dialog.selectedElements()) {
        // Each search resumes at the last hit, which relies on the dialog returning its elements
        // in ascending order; a number that lies above the last hit is not found and is skipped.
        const int row = FindRowById(element, from);
        if (row < 0)
            continue;
        model.setData(model.index(row, Column::Splay), angle, Qt::EditRole);
        from = row;
    }
    // Once after the loop, so that a large selection costs a single rebuild.
    RecalculateArray();
}

void ZynFlownLSInsert::onMultiAssignProcessor(const QModelIndex& index)
{
    ZynLoudSpeakerModel& model = GetElementModel();
    if (!index.isValid())
        return;
    const int current = model.index(index.row(), Column::Id).data(Qt::DisplayRole).toInt();
    std::vector<int> elements;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex id = model.index(row, Column::Id);
        // Hidden numbers belong to accessory rows, which take no processor, and would otherwise
        // put the same number into the list twice.
        if (!model.TestFlag(id, ZynSettingsModel::Flag::Hidden))
            elements.push_back(id.data(Qt::EditRole).toInt());
    }
    ZynMultiProcessorDialog dialog(this);
    dialog.setElements(elements, current);
    if (ZynDialogRunner::run(dialog) != QDialog::Accepted)
        return;
    int from = 0;
    for (const ZynProcessorAssignment& assignment : dialog.assignments()) {
        // Same forward search as for the splay: the assignments have to come in table order to be
        // found.
        const int row = FindRowById(assignment.element, from);
        if (row < 0)
            continue;
        model.setData(model.index(row, Column::Processor), assignment.processorName, Qt::EditRole);
        model.setData(model.index(row, Column::Output), assignment.outputChannelName, Qt::EditRole);
        from = row;
    }
    // The channel choices are refreshed once for all rows. The rename map is empty because
    // processors were only reassigned here, not renamed.
    UpdateOutputChannelOptions({});
}

// A shortcut past RecalculateArray: the flag changes nothing about loads or geometry, so the
// anchor is updated, the lines are redrawn and the view is rendered.
void ZynFlownLSInsert::on_centreLine_toggled(bool checked)
{
    ZynSystemObject* preview = PreviewSystem();
    if (!preview || !preview->GetLoudSpeakerArray())
        return;
    preview->GetLoudSpeakerArray()->GetAnchor()->SetCenterLine(checked);
    preview->RefreshCenterLines();
    if (m_previewView)
        m_previewView->Render();
}

// Carries the table and the fields into the existing preview system. Without a project or a
// preview it does nothing at all, not even refresh the rigging labels, as the call to
// UpdateRiggingStatus comes after that check.
void ZynFlownLSInsert::RecalculateArray()
{
    ZynProject* project = ActiveProject();
    ZynSystemObject* preview = PreviewSystem();
    ZynSystemLoudSpeakerArray* array = preview ? preview->GetLoudSpeakerArray() : nullptr;
    if (!project || !array)
        return;
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> modelCounts;
    ReadElementsFromTable(elements, modelCounts);
    const ZynRiggingResults results = m_riggingStatus.Results();

    // Elements and counts come from the same read of the table and have to be replaced together.
    array->SetElements(elements);
    array->SetModelCounts(modelCounts);
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    double position[3];
    ReferenceMetres(position);
    // Brings position, angles and centre line to the anchor in one go, with the position already
    // in metres.
    ZynInsertPreviewSupport::PlaceAnchor(*anchor, position, ui->rollAngle->value(), ui->tiltAngle->value(),
        ui->toeAngle->value(), ui->centreLine->isChecked());
    anchor->SetRiggingResults(results);
    anchor->SetCurrentDraw100(m_riggingStatus.summary.current100);
    anchor->SetCurrentDraw115(m_riggingStatus.summary.current115);
    anchor->SetCurrentDraw230(m_riggingStatus.summary.current230);
    anchor->SetFactorOfSafety(ui->refPointscomboBox->currentIndex());
    anchor->SetPickUpPoint(ui->pickUpPointscomboBox->currentIndex());

    // The reference point is set before the status refresh and the build, so both see the front or
    // rear choice made on the page.
    preview->SetAnchorPoint(AnchorPoint(), std::nullopt, true);
    UpdateRiggingStatus();
    preview->BuildFlownArray();

    // Read only after UpdateRiggingStatus, which recalculates these values; taken earlier, the
    // marker would show the centre of gravity from before the edit.
    const double cog[3] = { m_riggingStatus.cogX, m_riggingStatus.cogY, m_riggingStatus.cogZ };
    ZynInsertPreviewSupport::ShowCog(*project, *preview, cog, AnchorPoint(), m_previewView);
}
