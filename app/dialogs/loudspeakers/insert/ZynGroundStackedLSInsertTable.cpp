// The ground-stacked page's element table editing: elements added and removed
// on top, model changes carried up the stack along the rigging rules, the
// numbering and locks, the two multi-assign dialogs, and every edit carried
// into the preview system. Row 0 is the top; the last row stands on the floor.
#include "dialogs/loudspeakers/insert/ZynGroundStackedLSInsert.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynChooserColumns.h"
#include "dialogs/loudspeakers/common/ZynDialogRunner.h"
#include "dialogs/loudspeakers/common/ZynMultiProcessorDialog.h"
#include "dialogs/loudspeakers/common/ZynMultiSplayDialog.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynElementTableHelpers.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "ui_ZynGroundStackedLSInsert.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QDialog>

namespace {

using Column = ZynLoudSpeakerModel::Column;

// Both limits count table rows, accessories included. The insert slot stops at 40 and the delete
// slot at 2; a model change can still leave a single row, because RemoveRowsAbove does not look at
// the minimum.
constexpr int kMaximumRows = 40;
constexpr int kMinimumRows = 2;

// The splay angle of every element (by element index), kept across a model
// change.
QList<double> savedSplayAngles;

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// Null stands for a model without rigging rules. AnglesUnder and ProductsOn turn it into an empty
// list, while SetModels and UpdateRowLocks stop their walk up the stack at such a row.
const ZynRigConstraints* Constraints(const QString& model)
{
    return ZynRigConstraintsRegistry::GetRigConstraints(model);
}

// The angles `constraints` lists under the neighbour `below`, in list order.
QVariantList AnglesUnder(const ZynRigConstraints* constraints, const QString& below)
{
    // The table belongs to the upper element and is keyed by the model beneath it, so the two
    // arguments must not be swapped. A neighbour that is not listed gives an empty list, just like
    // null constraints.
    QVariantList angles;
    if (constraints) {
        for (const ZynSplayAngleEntry& entry : constraints->GetGroundStackSplayAngles().value(below))
            angles.append(entry.angle);
    }
    return angles;
}

// Products that may stand directly on the element. An empty list covers two cases, a model without
// rules and one that carries nothing; a caller that must tell them apart tests the constraints
// first, as the walk in SetModels does.
QStringList ProductsOn(const ZynRigConstraints* constraints)
{
    return constraints ? constraints->GetGroundStackCompatibleProducts() : QStringList();
}

} // namespace

// Assigning through the returned reference empties the results for the whole class, and the saved
// angles are shared across pages in the same way. Tables and previews of existing pages are left
// as they are.
void ZynGroundStackedLSInsert::ResetStateForTesting()
{
    groundStackedLSApplied = false;
    GetRiggingStatus() = ZynInsertRiggingStatus();
    savedSplayAngles.clear();
}

int ZynGroundStackedLSInsert::AnchorPoint() const
{
    return ui->rearRefPt->isChecked() ? ZYN_ANCHOR_REAR_CENTER_BOTTOM : ZYN_ANCHOR_FRONT_CENTER_BOTTOM;
}

void ZynGroundStackedLSInsert::FieldsInMetres(double position[3]) const
{
    // The factor is read on each call, so the result follows the display unit in force at that
    // moment and must not be kept across a unit change.
    const double f = ZynUnitManager::DisplayToMetres();
    position[0] = ui->xRefPos->value() * f;
    position[1] = ui->yRefPos->value() * f;
    position[2] = ui->zRefPos->value() * f;
}

// Adding and removing on top ----------------------------------------------------------

void ZynGroundStackedLSInsert::on_insertElementGroundStackLS_clicked()
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    ZynLoudSpeakerModel& model = GetElementModel();
    QTableView* table = ui->systemElements_tableWidget;
    // An empty table has no top element to build on and a full one takes no more; in both cases
    // the click only scrolls.
    if (model.rowCount() >= kMaximumRows || model.rowCount() == 0) {
        table->scrollToTop();
        return;
    }
    // An accessory on top reads empty: splay 0, no processor or channel.
    const auto shown = [&model](int column) { return model.index(0, column).data(Qt::DisplayRole); };
    // These four values have to be read before insertRow(0): the lambda looks at row 0, which
    // afterwards is the new blank row.
    const QString top = shown(Column::Model).toString();
    const double splay = shown(Column::Splay).toDouble();
    const QString processor = shown(Column::Processor).toString();
    const QString channel = shown(Column::Output).toString();
    // The old top decides what may stand on it. When it carries nothing, the slot returns here,
    // before the table is touched.
    const QStringList allowed = ProductsOn(Constraints(top));
    if (allowed.isEmpty())
        return;

    // The old rows move down by one and the bottom element stays last. With six rows before, the
    // new row gets SpeakerIndex 7 - 1 = 6, while the bottom keeps 0.
    model.insertRow(0);
    const auto set = [&model](int column, const QVariant& value, int role = Qt::EditRole) {
        model.setData(model.index(0, column), value, role);
    };
    set(Column::Id, model.rowCount() - 1, ZynSettingsModel::SpeakerIndex);
    set(Column::Id, QString::number(nextElementId));
    set(Column::Model, QVariant(allowed), ZynSettingsModel::Options);
    set(Column::Model, allowed.first());
    // The old top's angle, snapped only by a later model change.
    set(Column::Splay, splay);
    set(Column::Splay, AnglesUnder(Constraints(allowed.first()), top), ZynSettingsModel::Options);
    set(Column::CenterLine, true);
    set(Column::Processor, processor);
    set(Column::Processor,
        QVariant(QStringList { kSelectProcessor } + project->GetSignalProcessorNames(false)),
        ZynSettingsModel::Options);
    set(Column::Output, channel);
    set(Column::Output, QVariant(GetOutputChannelOptions(project, processor)), ZynSettingsModel::Options);

    // Locking comes before the calculation: a new accessory row was given the old top's angle, and
    // only once its Splay cell is hidden does it read 0 in the total splay.
    UpdateRowLocks();
    RecalculateArray();
    table->scrollToTop();
}

// Only the top goes, so the SpeakerIndex values of the other rows, counted from the bottom, stay
// valid. UpdateRowLocks then sets nextElementId back for the next insert.
void ZynGroundStackedLSInsert::on_deleteElementGroundStackLS_clicked()
{
    ZynLoudSpeakerModel& model = GetElementModel();
    if (model.rowCount() > kMinimumRows) {
        model.RemoveRow(0);
        RecalculateArray();
        UpdateRowLocks();
    }
    ui->systemElements_tableWidget->scrollToTop();
}

// Model change -----------------------------------------------------------------------

void ZynGroundStackedLSInsert::RemoveRowsAbove(int row)
{
    ZynLoudSpeakerModel& model = GetElementModel();
    // Row 0 is removed each time because the rest moves up. With row = 3, the old rows 0, 1 and 2
    // go and the old row 3 becomes row 0, so callers have to use the new row numbers afterwards.
    for (int k = 0; k < row; ++k)
        model.RemoveRow(0);
}

// `constraints` must be those of the model in `row`, and the row below must already hold its final
// model, since that is read from the table. Only the choices change here; RestoreSplayAngles fits
// the angle itself to them later.
void ZynGroundStackedLSInsert::SetSplayOptionsFromBelow(int row, const ZynRigConstraints* constraints)
{
    ZynLoudSpeakerModel& model = GetElementModel();
    const QVariantList angles = row + 1 < model.rowCount()
        ? AnglesUnder(constraints, model.index(row + 1, Column::Model).data(Qt::DisplayRole).toString())
        : QVariantList();
    model.setData(model.index(row, Column::Splay), angles, ZynSettingsModel::Options);
}

// The value argument is ignored, so the cell must already hold the new model. The walk goes up
// from the changed element: while the element above is still allowed, only its choices are
// renewed; from the first one that is not, everything above is replaced; an element that carries
// nothing ends the stack. Each of these paths then restores the angles, updates the status and
// rebuilds the preview.
void ZynGroundStackedLSInsert::SetModels(const QModelIndex& index, const QVariant&)
{
    ZynLoudSpeakerModel& model = GetElementModel();
    if (!index.isValid())
        return;
    const int rows = model.rowCount();
    // Saved from the bottom up, so that an element's SpeakerIndex is its place in the list and
    // rows cut from the top shift nothing. With six rows, entry 0 comes from row 5.
    savedSplayAngles.clear();
    for (int element = 0; element < rows; ++element)
        savedSplayAngles.append(
            model.index(rows - 1 - element, Column::Splay).data(Qt::DisplayRole).toDouble());

    const int k = model.index(index.row(), Column::Id).data(ZynSettingsModel::SpeakerIndex).toInt();
    // SpeakerIndex counts from the bottom and rows from the top: with six rows, element 0 is row 5
    // and element 5 is row 0. An index outside the table ends the change here.
    int n = rows - 1 - k;
    if (n < 0 || n >= rows)
        return;
    // A new bottom element under the rear reference point calls for RestoreReferencePosition at
    // the end, which reads the preview and so needs a project.
    const bool rear = ui->rearRefPt->isChecked();
    if (rear && k == 0 && !ActiveProject())
        return;

    const auto modelOf = [&model](int row) { return model.index(row, Column::Model).data().toString(); };
    const auto referenceRule = [this, rear, k] {
        if (rear && k == 0)
            RestoreReferencePosition();
    };
    // Closing for a stack that was cut short. The angles come first because the status reads the
    // Splay cells, and the status comes before RecalculateArray because that copies the currents
    // into the anchor ahead of its own status update.
    const auto closingA = [this] {
        RestoreSplayAngles();
        UpdateRiggingStatus();
        RecalculateArray();
        UpdateRowLocks();
    };

    // The rules of the last row reached. When topReached is set they are those of row 0, which the
    // closing below relies on.
    const ZynRigConstraints* walked = nullptr;
    bool topReached = false;
    // Each pass treats row n as the carrier of row n - 1. It either moves up by one or leaves the
    // loop, so the walk ends at row 0 at the latest.
    for (;;) {
        const QString current = modelOf(n);
        const ZynRigConstraints* constraints = Constraints(current);
        if (!constraints) {
            // Without rules nothing can be said about the rows above, so they stay as they are;
            // topReached stays false and row 0 keeps its Splay choices.
            ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
                QStringLiteral("ZynGroundStackedLSInsert::SetModels: missing rig constraints for ")
                    + current);
            break;
        }
        walked = constraints;
        if (n == 0) {
            topReached = true;
            break;
        }
        const QString above = modelOf(n - 1);
        const QStringList allowed = ProductsOn(constraints);
        if (allowed.isEmpty()) {
            // Nothing may stand on this element: it becomes the top.
            RemoveRowsAbove(n);
            // The cut has turned row n into row 0, and `constraints` still belong to that element.
            SetSplayOptionsFromBelow(0, constraints);
            closingA();
            return;
        }
        const bool bottom = n == model.rowCount() - 1;
        if (!bottom)
            SetSplayOptionsFromBelow(n, constraints);
        // The element above keeps its model, but its choices must be those of its changed
        // neighbour. Its Splay choices follow in the next pass, when n points at it.
        if (allowed.contains(above, Qt::CaseSensitive)) {
            model.setData(model.index(n - 1, Column::Model), above, Qt::EditRole);
            model.setData(model.index(n - 1, Column::Model), QVariant(allowed), ZynSettingsModel::Options);
            --n;
            continue;
        }
        // The element above may not stand here: it and every element above
        // it become the first product their lower neighbour allows.
        for (int m = n - 1; m >= 0; --m) {
            // Reads what the previous pass wrote, so this loop must run upwards. If row 5 no
            // longer carries row 4, row 4 gets row 5's first product, and row 3 then gets the
            // first product allowed on that new row 4.
            const QString below = modelOf(m + 1);
            const QStringList products = ProductsOn(Constraints(below));
            if (products.isEmpty()) {
                // A product without rules, or one that carries nothing,
                // ends the stack.
                RemoveRowsAbove(m + 1);
                closingA();
                return;
            }
            const QString first = products.first();
            model.setData(model.index(m, Column::Splay), AnglesUnder(Constraints(first), below),
                ZynSettingsModel::Options);
            model.setData(model.index(m, Column::Model), QVariant(products), ZynSettingsModel::Options);
            model.setData(model.index(m, Column::Model), first, Qt::EditRole);
        }
        RestoreSplayAngles();
        UpdateRiggingStatus();
        RecalculateArray();
        UpdateRowLocks();
        referenceRule();
        return;
    }

    // Closing of a walk that reached the top or a model without rules.
    if (topReached)
        SetSplayOptionsFromBelow(0, walked);
    UpdateRowLocks();
    RestoreSplayAngles();
    UpdateRiggingStatus();
    RecalculateArray();
    referenceRule();
}

// Gives each element its angle from before the model change, or the substitute that
// getAlternativeSplayAngle picks when the new choices lack it. It must run after the choices are
// set. Rows without choices, such as the bottom one, are skipped, and an element beyond the saved
// list counts as 0.
void ZynGroundStackedLSInsert::RestoreSplayAngles()
{
    ZynLoudSpeakerModel& model = GetElementModel();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex cell = model.index(row, Column::Splay);
        const QVariantList options = cell.data(ZynSettingsModel::Options).toList();
        if (options.isEmpty())
            continue;
        const int element = model.index(row, Column::Id).data(ZynSettingsModel::SpeakerIndex).toInt();
        const double angle = savedSplayAngles.value(element);
        const QVariant saved(angle);
        model.setData(cell,
            options.contains(saved) ? angle : ZynCommonUtils::getAlternativeSplayAngle(angle, options),
            Qt::EditRole);
    }
}

void ZynGroundStackedLSInsert::RestoreReferencePosition()
{
    ZynSystemObject* preview = ActiveProject() ? PreviewSystem() : nullptr;
    const ZynSystemLoudSpeakerArray* array = preview ? preview->GetLoudSpeakerArray() : nullptr;
    if (!array)
        return;
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    // Copied before UpdateReferencePointUI moves the anchor, and kept in locals because the first
    // setValue can already run the placement slot while the other two fields still wait for their
    // values.
    const double x = anchor->GetX();
    const double y = anchor->GetY();
    const double z = anchor->GetZ();
    const double g = ZynUnitManager::MetresToDisplay();
    UpdateReferencePointUI();
    // With their signals: the placement slot runs for every field that changes.
    ui->xRefPos->setValue(x * g);
    ui->yRefPos->setValue(y * g);
    ui->zRefPos->setValue(z * g);
}

// Elements come bottom first, so element b goes to row count - 1 - b: of six, element 0 lands in
// row 5 and element 5 in row 0. With fewer elements than `count` the top rows stay unfilled;
// surplus elements are ignored.
void ZynGroundStackedLSInsert::RestoreElementTable(
    int count, const std::vector<ZynLoudSpeakerElement>& elements)
{
    ZynProject* project = ActiveProject();
    if (!project)
        return;
    nextElementId = 1;
    ZynLoudSpeakerModel& model = GetElementModel();
    // Going through zero rows drops the old cells, so nothing of the former stack shows in rows
    // that are not filled below.
    model.setRowCount(0);
    model.setRowCount(count);
    const QStringList processors = QStringList { kSelectProcessor } + project->GetSignalProcessorNames(false);
    const int filled = qMin(count, int(elements.size()));
    for (int b = 0; b < filled; ++b) {
        const ZynLoudSpeakerElement& element = elements[size_t(b)];
        const int row = count - 1 - b;
        const auto set = [&model, row](int column, const QVariant& value, int role = Qt::EditRole) {
            model.setData(model.index(row, column), value, role);
        };
        const ZynRigConstraints* constraints = Constraints(element.GetModel());
        // The bottom element chooses from all ground-stack products and has no splay choices. From
        // b = 1 on, both lists depend on the element beneath, by the same rules as in SetModels.
        QStringList products = ZynProductNames::GetGroundStackProducts();
        QVariantList splays;
        if (b > 0) {
            const QString below = elements[size_t(b - 1)].GetModel();
            products = ProductsOn(Constraints(below));
            splays = AnglesUnder(constraints, below);
        }
        set(Column::Id, b, ZynSettingsModel::SpeakerIndex);
        set(Column::Id, QString::number(b + 1));
        set(Column::Model, QVariant(products), ZynSettingsModel::Options);
        set(Column::Model, element.GetModel());
        set(Column::Splay, splays, ZynSettingsModel::Options);
        set(Column::Splay, element.GetSplayAngle());
        set(Column::CenterLine, element.IsCenterLine());
        set(Column::Processor, QVariant(processors), ZynSettingsModel::Options);
        set(Column::Processor, element.GetProcessorName());
        set(Column::Output, QVariant(GetOutputChannelOptions(project, element.GetProcessorName())),
            ZynSettingsModel::Options);
        set(Column::Output, element.GetOutputChannelName());
        // Locked here already, because UpdateRiggingStatus below reads the Splay cells before
        // UpdateRowLocks runs. A model without rules counts as unlocked.
        SetElementRowLocked(row, constraints && constraints->IsGrid());
    }
    // The numbers written above count all rows; UpdateRowLocks replaces them with numbers that
    // skip the accessories.
    UpdateRiggingStatus();
    UpdateRowLocks();
}

// Numbering and the preview ------------------------------------------------------------

void ZynGroundStackedLSInsert::UpdateRowLocks()
{
    nextElementId = 1;
    ZynLoudSpeakerModel& table = GetElementModel();
    for (int row = table.rowCount() - 1; row >= 0; --row) {
        const QString model
            = table.data(table.index(row, ZynLoudSpeakerModel::Model), Qt::DisplayRole).toString();
        const ZynRigConstraints* constraints = Constraints(model);
        // Leaves the loop but not the method: rows from here up keep their number and lock, and
        // the columns are still fitted.
        if (!constraints)
            break;
        table.setData(
            table.index(row, ZynLoudSpeakerModel::Id), QString::number(nextElementId), Qt::EditRole);
        SetElementRowLocked(row, constraints->IsGrid());
        // An accessory is given the next number without using it up. A frame with two loudspeakers
        // on it gets 1, 1 and 2 from the bottom, the frame's own 1 being hidden, and nextElementId
        // ends at 3.
        if (!constraints->IsGrid())
            ++nextElementId;
    }
    // Every fill and edit of the models ends here.
    FitColumns();
}

void ZynGroundStackedLSInsert::FitColumns()
{
    ZynChooserColumns::Fit(ui->systemElements_tableWidget, Column::Model, 0,
        { Column::Splay, Column::Processor, Column::Output });
}

// Replaces the array's elements, model counts and placement with what the page shows. The position
// is converted to metres while the angles go in as shown. RecalculateArray uses it to fill the
// preview.
void ZynGroundStackedLSInsert::WriteArrayFromPage(ZynSystemLoudSpeakerArray& array)
{
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> modelCounts;
    ReadElementsFromTable(elements, modelCounts);
    array.GetElements().clear();

    double position[3];
    FieldsInMetres(position);
    ZynSystemLoudSpeakerAnchor* anchor = array.GetAnchor();
    anchor->SetX(position[0]);
    anchor->SetY(position[1]);
    anchor->SetZ(position[2]);
    anchor->SetRoll(ui->rollAngle->value());
    anchor->SetToe(ui->toeAngle->value());
    anchor->SetTilt(ui->tiltAngle->value());
    anchor->SetCenterLine(ui->centreLine->isChecked());
    array.SetElements(elements);
    array.SetModelCounts(modelCounts);
    // The currents of the previous status update.
    const ZynInsertRiggingStatus& status = GetRiggingStatus();
    // These are only as fresh as the last UpdateRiggingStatus, so a caller that needs the currents
    // of the present table has to run that first, as SetModels does.
    anchor->SetCurrentDraw100(status.summary.current100);
    anchor->SetCurrentDraw115(status.summary.current115);
    anchor->SetCurrentDraw230(status.summary.current230);
}

// Carries the page into the preview system: contents, anchor point, status, geometry and then the
// centre of gravity marker. Without a project or preview array it returns at once, and the status
// labels are not renewed either.
void ZynGroundStackedLSInsert::RecalculateArray()
{
    ZynProject* project = ActiveProject();
    ZynSystemObject* preview = project ? PreviewSystem() : nullptr;
    ZynSystemLoudSpeakerArray* array = preview ? preview->GetLoudSpeakerArray() : nullptr;
    if (!array)
        return;
    WriteArrayFromPage(*array);
    // Must stay a reference: UpdateRiggingStatus below changes the results behind it, and the cog
    // values read after that are the new ones. A copy taken here would place the marker by the
    // previous calculation.
    const ZynInsertRiggingStatus& status = GetRiggingStatus();
    preview->SetAnchorPoint(AnchorPoint(), std::nullopt, true);
    UpdateRiggingStatus();
    preview->BuildGroundStackedArray();
    const double cog[3] = { status.cogX, status.cogY, status.cogZ };
    ZynInsertPreviewSupport::ShowCog(*project, *preview, cog, AnchorPoint(), previewView);
}

// Only the centre lines are refreshed, without a new calculation or rebuild. The view is held by a
// QPointer and becomes null when it is destroyed, hence the test before Render.
void ZynGroundStackedLSInsert::on_centreLine_toggled(bool checked)
{
    ZynSystemObject* preview = ActiveProject() ? PreviewSystem() : nullptr;
    if (!preview || !preview->GetLoudSpeakerArray())
        return;
    preview->GetLoudSpeakerArray()->GetAnchor()->SetCenterLine(checked);
    preview->RefreshCenterLines();
    if (previewView)
        previewView->Render();
}

// Multi-assign -----------------------------------------------------------------------------

int ZynGroundStackedLSInsert::FindRowUpwards(int id, int cursor) const
{
    // A hidden ID (an accessory row) reads 0 and is never matched.
    const ZynLoudSpeakerModel& model = GetElementModel();
    // The cursor is clipped to the last row, and its own row is searched too. An empty table gives
    // a start of -1 and so no match.
    for (int row = qMin(cursor, model.rowCount() - 1); row >= 0; --row) {
        if (model.index(row, Column::Id).data(Qt::DisplayRole).toInt() == id)
            return row;
    }
    return -1;
}

void ZynGroundStackedLSInsert::onMultiAssignSplay(const QModelIndex& index)
{
    ZynLoudSpeakerModel& model = GetElementModel();
    if (!index.isValid())
        return;
    const int element = model.index(index.row(), Column::Id).data(ZynSettingsModel::SpeakerIndex).toInt();
    const QModelIndex splayCell = model.index(index.row(), Column::Splay);
    const QVariantList angles = splayCell.data(ZynSettingsModel::Options).toList();
    // The dialog offers one list of angles for all chosen elements, so only a block of rows
    // sharing the same choices can be assigned together. A block of one gets the message instead.
    const QVector<int> run = model.SameOptionsBlockValues(splayCell);
    if (run.size() <= 1) {
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
            tr("This element has a unique set of available angles in this Loudspeaker System, generally "
               "because it is connected to a rigging element like a Multi-purpose Grid or a Transition "
               "Frame. Please start at the next element."),
            tr("Element with unique angles"), -1);
        return;
    }
    ZynMultiSplayDialog dialog(this);
    dialog.setAngles(angles);
    dialog.setElements(std::vector<int>(run.begin(), run.end()), element);
    if (ZynDialogRunner::run(dialog) != QDialog::Accepted)
        return;
    const double angle = dialog.selectedAngle();
    // Each search starts at the last hit, so the numbers have to come in ascending order: after 3
    // was found, 2 lies below the cursor and is skipped. A number without a row leaves the cursor
    // where it was.
    int cursor = model.rowCount() - 1;
    for (int number : dialog.selectedElements()) {
        const int row = FindRowUpwards(number, cursor);
        if (row < 0)
            continue;
        model.setData(model.index(row, Column::Splay), angle, Qt::EditRole);
        cursor = row;
    }
    // Once after the loop, so the preview is rebuilt with all new angles together.
    RecalculateArray();
}

void ZynGroundStackedLSInsert::onMultiAssignProcessor(const QModelIndex& index)
{
    ZynLoudSpeakerModel& model = GetElementModel();
    if (!index.isValid())
        return;
    const int current = model.index(index.row(), Column::Id).data(Qt::DisplayRole).toInt();
    const QVector<int> visible = model.VisibleFirstColumnValues();
    ZynMultiProcessorDialog dialog(this);
    dialog.setElements(std::vector<int>(visible.begin(), visible.end()), current);
    if (ZynDialogRunner::run(dialog) != QDialog::Accepted)
        return;
    // The same upward search as for the splay angles, so the assignments have to be in ascending
    // element order as well.
    int cursor = model.rowCount() - 1;
    for (const ZynProcessorAssignment& assignment : dialog.assignments()) {
        const int row = FindRowUpwards(assignment.element, cursor);
        if (row < 0)
            continue;
        model.setData(model.index(row, Column::Processor), assignment.processorName, Qt::EditRole);
        model.setData(model.index(row, Column::Output), assignment.outputChannelName, Qt::EditRole);
        cursor = row;
    }
    // The output choices depend on the processor, so they are renewed after all rows have theirs,
    // with an empty rename map. The columns are fitted last, when the new names and choices are in
    // place.
    UpdateOutputChannelOptions({});
    FitColumns();
}
