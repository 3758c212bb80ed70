// The free-draw points table of the properties tab: rows of a free-drawn
// outline or levels of a multilevel visual aid, edited live and mirrored
// into the advanced-properties window.
#include "panels/ZynPropertiesTab.h"

#include "dialogs/loudspeakers/FocusForwarder.h"
#include "panels/ZynIAdvancedProperties.h"
#include "panels/ZynTableSpinBox.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObject.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynPropertiesTab.h"
#include "view3d/windows/ZynCanvasWindows.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>

#include <vector>

namespace {

const char* const kGeometryError = "Insert geometry error";

void ShowGeometryWarning(const QString& text)
{
    ZynMessageHandler::instance()->ShowMessageWithId(
        -1, ZYN_MESSAGE_WARNING, text, QString::fromLatin1(kGeometryError), -1);
}

// Row indices are 0-based while captions count from 1, so row 0 reads P1. The warnings below use
// the same row + 1.
QString RowLabel(int row)
{
    return ZynPropertiesTab::tr("P%1").arg(row + 1);
}

} // namespace

// Column 0 gets a caption and columns 1 to 3 a spin box each. A negative row, or one past the end,
// appends. Rows below the new one keep their old "Row" property and caption, so a caller that
// inserts in the middle has to run RenumberFreeDrawRows afterwards, as
// insertElementGeometry_clicked does.
void ZynPropertiesTab::InsertFreeDrawRow(const double point[3], int row)
{
    QTableWidget* table = ui->freeDrawGeometryTable;
    if (row < 0 || row > table->rowCount())
        row = table->rowCount();
    table->insertRow(row);
    auto* label = new QLabel(RowLabel(row));
    label->setAlignment(Qt::AlignCenter);
    table->setCellWidget(row, 0, label);
    // The table mode is not held in a member; it is read back from the header of column 2. This
    // text must therefore stay identical to the one SetFreeDrawTableMode writes, or new elevation
    // fields would be created as distances.
    const bool visualAid = table->horizontalHeaderItem(2)
        && table->horizontalHeaderItem(2)->text() == QStringLiteral("E (\u00B0)");
    for (int column = 1; column < 4; ++column) {
        auto* field = new ZynDoubleSpinBox(
            visualAid && column == 2 ? ZynDoubleSpinBox::PlainTwoDecimals : ZYN_UNIT_DISTANCE, nullptr);
        field->setSingleStep(1);
        // Set before the value, because a spin box clamps setValue to the range it has at that
        // moment.
        field->setRange(-99999.99, 99999.99);
        field->setAlignment(Qt::AlignHCenter);
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
        // All fields share one slot, and these two properties are how freeDrawPointsValueEdited
        // tells which cell was edited.
        field->setProperty("Row", row);
        field->setProperty("Column", column);
        field->setValue(point[column - 1]);
        // Connected after setValue, so filling a new row does not start a live edit.
        connect(field, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ZynPropertiesTab::freeDrawPointsValueEdited);
        table->setCellWidget(row, column, field);
    }
    UpdateFreeDrawTabOrder();
}

// Makes the new last row the current one and returns its index: with three rows present, the
// result is 3.
int ZynPropertiesTab::AppendFreeDrawPoint(const double point[3])
{
    InsertFreeDrawRow(point, -1);
    m_currentFreeDrawRow = GetFreeDrawRowCount() - 1;
    return m_currentFreeDrawRow;
}

// Asking for a first row without giving a point leaves the table empty. The current row is then
// -1, which makes the next insertElementGeometry_clicked start at row 0.
void ZynPropertiesTab::ResetFreeDrawPoints(bool withFirst, const double point[3])
{
    QTableWidget* table = ui->freeDrawGeometryTable;
    table->clearContents();
    table->setRowCount(0);
    UpdateFreeDrawTabOrder();
    m_currentFreeDrawRow = -1;
    if (withFirst && point) {
        InsertFreeDrawRow(point, 0);
        m_currentFreeDrawRow = 0;
    }
}

void ZynPropertiesTab::SetFreeDrawPoints(const QList<double>& points)
{
    SetFreeDrawTableMode(true);
    LoadFreeDrawRows(points);
}

void ZynPropertiesTab::LoadFreeDrawRows(const QList<double>& points)
{
    QTableWidget* table = ui->freeDrawGeometryTable;
    // Values that do not fill a whole row are ignored: 7 values give 2 rows.
    const int n = points.size() / 3;
    if (n == 0) {
        ResetFreeDrawPoints(false);
        return;
    }
    if (table->rowCount() > n) {
        // Rows go from the end, so the "Row" property and caption of those that stay remain right.
        // With 5 rows and 3 points, rows 4 and 3 are dropped and rows 0 to 2 are overwritten.
        while (table->rowCount() > n)
            table->removeRow(table->rowCount() - 1);
        UpdateFreeDrawTabOrder();
    }
    const int existing = table->rowCount();
    for (int i = 0; i < n; ++i) {
        const double point[3] = { points[3 * i], points[3 * i + 1], points[3 * i + 2] };
        if (i < existing)
            SetFreeDrawRowValues(point, i);
        else
            InsertFreeDrawRow(point, -1);
    }
    // The last row becomes current although nothing is selected, so a following insert lands at
    // the end.
    m_currentFreeDrawRow = n - 1;
    table->clearSelection();
}

void ZynPropertiesTab::SetMultilevelVisualAidPoints(const QList<double>& levels)
{
    const double f = DisplayFactor();
    QList<double> shown = levels;
    // Works in steps of three on a copy. With a display factor of 1000, the level 2, 30, 0.5 is
    // shown as 2000, 30, 500.
    for (int i = 0; i + 2 < shown.size(); i += 3) {
        shown[i] *= f; // distance
        shown[i + 2] *= f; // width; the elevation stays in degrees
    }
    // The mode first: the elevation column is written with two decimals.
    SetFreeDrawTableMode(false);
    LoadFreeDrawRows(shown);
    for (QWidget* widget : { static_cast<QWidget*>(ui->label_7), static_cast<QWidget*>(ui->label_8),
             static_cast<QWidget*>(ui->lineEditXRot), static_cast<QWidget*>(ui->lineEditYRot) })
        widget->hide();
    ShowFreeDrawPanel();
}

// Any row past the end appends exactly one row, whatever its number: with two rows, row 7 fills a
// new row 2 and makes it current. A negative row is ignored.
void ZynPropertiesTab::SetFreeDrawPoint(const double point[3], int row)
{
    if (row < 0)
        return;
    if (row < GetFreeDrawRowCount()) {
        SetFreeDrawRowValues(point, row);
        return;
    }
    AppendFreeDrawPoint(point);
}

void ZynPropertiesTab::SetCurrentFreeDrawPoint(const double point[3])
{
    if (m_currentFreeDrawRow >= 0 && m_currentFreeDrawRow < GetFreeDrawRowCount())
        SetFreeDrawRowValues(point, m_currentFreeDrawRow);
}

// Collects all three fields before writing, so a missing one leaves the row untouched rather than
// half changed. Signals are blocked, so neither the live edit nor the mirroring into the
// advanced-properties window runs.
void ZynPropertiesTab::SetFreeDrawRowValues(const double point[3], int row)
{
    if (row < 0)
        return;
    ZynDoubleSpinBox* fields[3];
    for (int column = 1; column < 4; ++column) {
        fields[column - 1] = GetTableSpinBox(ui->freeDrawGeometryTable, row, column);
        if (!fields[column - 1])
            return;
    }
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker blocker(fields[i]);
        fields[i]->setValue(point[i]);
    }
}

// Values stay in the display unit. For a bad row or a missing field `point` is left as it was, so
// a caller should initialise it.
void ZynPropertiesTab::GetFreeDrawPoint(int row, double point[3]) const
{
    if (row < 0 || row >= GetFreeDrawRowCount())
        return;
    double values[3];
    for (int column = 1; column < 4; ++column) {
        const ZynDoubleSpinBox* field = GetTableSpinBox(ui->freeDrawGeometryTable, row, column);
        if (!field)
            return;
        values[column - 1] = field->value();
    }
    for (int i = 0; i < 3; ++i)
        point[i] = values[i];
}

// Unlike GetFreeDrawPoint, this may have written part of `point` before it returns false, so use
// the result only on true. All three columns are converted as lengths, which fits free-draw rows
// but not the elevation in degrees of a visual aid.
bool ZynPropertiesTab::GetFreeDrawRowPoint(int row, double point[3]) const
{
    if (row < 0 || row >= GetFreeDrawRowCount())
        return false;
    const double g = 1.0 / DisplayFactor();
    for (int column = 1; column < 4; ++column) {
        const ZynDoubleSpinBox* field = GetTableSpinBox(ui->freeDrawGeometryTable, row, column);
        if (!field)
            return false;
        point[column - 1] = field->value() * g;
    }
    return true;
}

int ZynPropertiesTab::GetFreeDrawRowCount() const
{
    return ui->freeDrawGeometryTable->rowCount();
}

void ZynPropertiesTab::RemoveFreeDrawRow(int row)
{
    if (row < 0 || row >= GetFreeDrawRowCount())
        return;
    ui->freeDrawGeometryTable->removeRow(row);
    UpdateFreeDrawTabOrder();
    // The last remaining row becomes current, or -1 once the table is empty.
    m_currentFreeDrawRow = GetFreeDrawRowCount() - 1;
}

// Changes only the selection, not m_currentFreeDrawRow, which insert and delete work from. A row
// out of range just clears the selection.
void ZynPropertiesTab::SelectFreeDrawRow(int row)
{
    QTableWidget* table = ui->freeDrawGeometryTable;
    table->clearSelection();
    if (row >= 0 && row < table->rowCount())
        table->selectRow(row);
}

// Moves selection and current row together. An invalid index has row -1, so it clears both.
void ZynPropertiesTab::SetCurrentFreeDrawRow(const QModelIndex& index)
{
    SelectFreeDrawRow(index.row());
    m_currentFreeDrawRow = index.row();
}

void ZynPropertiesTab::SetFreeDrawTableEnabled(bool enabled)
{
    ui->freeDrawGeometryTable->setEnabled(enabled);
}

// Call this before adding rows, since InsertFreeDrawRow picks the type of the middle field from
// the header set here.
void ZynPropertiesTab::SetFreeDrawTableMode(bool freeDraw)
{
    QTableWidget* table = ui->freeDrawGeometryTable;
    const QString unit = ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false);
    const QStringList headers = freeDraw
        ? QStringList { QString(), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z") }
        : QStringList { QString(), QStringLiteral("D (%1)").arg(unit), QStringLiteral("E (\u00B0)"),
              QStringLiteral("W (%1)").arg(unit) };
    table->setHorizontalHeaderLabels(headers);
    // A change of decimals may round the value; the switch itself edits nothing.
    for (int row = 0; row < table->rowCount(); ++row) {
        // Columns 1 and 3 hold lengths in both modes, so only column 2 changes its unit type.
        if (ZynDoubleSpinBox* field = GetTableSpinBox(table, row, 2)) {
            const QSignalBlocker blocker(field);
            field->setUnitType(freeDraw ? ZYN_UNIT_DISTANCE : ZynDoubleSpinBox::PlainTwoDecimals);
        }
    }
}

// The chain is built from the fields in the table, so it is rebuilt whenever rows are added or
// removed.
void ZynPropertiesTab::UpdateFreeDrawTabOrder()
{
    ChainPointTableFields(ui->freeDrawGeometryTable, m_tabForwarders);
}

// `offset` lets rows be numbered for the place they are about to take, while they still sit at
// their old one.
void ZynPropertiesTab::RenumberFreeDrawRows(int first, int offset)
{
    QTableWidget* table = ui->freeDrawGeometryTable;
    for (int row = first; row < table->rowCount(); ++row) {
        const int index = row + offset;
        if (auto* label = qobject_cast<QLabel*>(table->cellWidget(row, 0)))
            label->setText(RowLabel(index));
        for (int column = 1; column < 4; ++column) {
            if (ZynDoubleSpinBox* field = GetTableSpinBox(table, row, column))
                field->setProperty("Row", index);
        }
    }
}

// Common last step of editing, inserting and deleting. Visual aids are left out, so their rows are
// applied only through on_applyFreeDraw_clicked. The marker is refreshed even when validation
// stopped with a warning.
void ZynPropertiesTab::applyLiveEdit()
{
    ZynObject* object = CurrentObject();
    if (!object || object->IsMultilevelVisualAid())
        return;
    ValidateFreeDrawPoints();
    freeDrawSelectionChanged();
}

// Edits this table first, then asks the advanced-properties window for the same insert.
// insertElementGeometry_clicked alone does not pass the insert on.
void ZynPropertiesTab::OnInsertElementGeometryClicked()
{
    insertElementGeometry_clicked();
    if (m_advancedProperties)
        m_advancedProperties->insertElementGeometry();
}

void ZynPropertiesTab::insertElementGeometry_clicked()
{
    const double origin[3] = { 0.0, 0.0, 0.0 };
    // The new point goes after the current row, or to row 0 when there is none. With row 1 current
    // out of four, it becomes row 2, and the old rows 2 and 3 are renumbered to P4 and P5.
    const int row = m_currentFreeDrawRow + 1;
    InsertFreeDrawRow(origin, row);
    RenumberFreeDrawRows(row + 1);
    m_currentFreeDrawRow = row;
    SelectFreeDrawRow(row);
    applyLiveEdit();
}

void ZynPropertiesTab::OnDeleteElementGeometryClicked()
{
    deleteElementGeometry_clicked();
    if (m_advancedProperties)
        m_advancedProperties->deleteElementGeometry();
}

void ZynPropertiesTab::deleteElementGeometry_clicked()
{
    const int rows = GetFreeDrawRowCount();
    // A delete needs at least three rows, so two points always remain after it.
    if (rows < 3 || m_currentFreeDrawRow < 0 || m_currentFreeDrawRow >= rows)
        return;
    const int row = m_currentFreeDrawRow;
    // Done before the removal, while the rows below are still at row + 1 and later. Deleting row 1
    // of four gives rows 2 and 3 the indices 1 and 2, which they occupy once the row is gone.
    RenumberFreeDrawRows(row + 1, -1);
    ui->freeDrawGeometryTable->removeRow(row);
    UpdateFreeDrawTabOrder();
    // Otherwise the index stays and now means the point that moved up; only deleting the last row
    // needs a step back.
    if (row >= GetFreeDrawRowCount())
        m_currentFreeDrawRow = GetFreeDrawRowCount() - 1;
    SelectFreeDrawRow(m_currentFreeDrawRow);
    applyLiveEdit();
}

void ZynPropertiesTab::freeDrawFieldSelected(int row)
{
    SelectFreeDrawRow(row);
    if (m_advancedProperties)
        m_advancedProperties->selectFreeDrawTableRow(row);
}

void ZynPropertiesTab::on_freeDrawGeometryTable_clicked(const QModelIndex& index)
{
    SetCurrentFreeDrawRow(index);
    if (m_advancedProperties)
        m_advancedProperties->SetCurrentFreeDrawRow(index);
}

void ZynPropertiesTab::selectFreeDrawTableRow(int row)
{
    SelectFreeDrawRow(row);
}

// Shows the marker in the first view for exactly one selected row, and removes it for none, for
// several or for a visual aid. The point is passed in metres.
void ZynPropertiesTab::freeDrawSelectionChanged()
{
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    ZynModelSpaceView* view = canvas ? ZynCanvasWindows::ViewOf(canvas, 0) : nullptr;
    if (!view)
        return;
    ZynObject* object = CurrentObject();
    const QModelIndexList rows = ui->freeDrawGeometryTable->selectionModel()->selectedRows();
    if ((object && object->IsMultilevelVisualAid()) || rows.size() != 1) {
        view->RemoveReferencePointMarker();
        return;
    }
    double point[3];
    if (GetFreeDrawRowPoint(rows.first().row(), point))
        view->ShowReferencePointMarker(point);
}

void ZynPropertiesTab::freeDrawPointsValueEdited()
{
    // Drops value changes that arrive while one is being handled, for instance from code run by
    // the live edit below.
    if (m_editingFreeDrawPoint)
        return;
    m_editingFreeDrawPoint = true;
    auto* field = qobject_cast<ZynDoubleSpinBox*>(sender());
    if (field) {
        const int row = field->property("Row").toInt();
        const int column = field->property("Column").toInt();
        ZynObject* object = CurrentObject();
        double point[3];
        int code = 0;
        // A result of 0 stops the edit here: the field keeps its value and gets the focus, but
        // nothing is mirrored or applied. Other results go on to ValidateFreeDrawPoints, which
        // makes its own test of every row.
        if (object && !object->IsMultilevelVisualAid() && GetFreeDrawRowPoint(row, point)
            && !ZynModelViewAxisLimits::GetInstance()->CountAxesInsideLimits(point, code)) {
            ShowGeometryWarning(
                QStringLiteral("Point %1 point is outside Model View Axis Limits").arg(row + 1));
            field->setFocus(Qt::OtherFocusReason);
        } else {
            if (m_advancedProperties)
                m_advancedProperties->updateFreeDrawPointValue(field->value(), row, column);
            applyLiveEdit();
        }
    }
    m_editingFreeDrawPoint = false;
}

// Receiving end of the mirroring. Signals are blocked so that a mirrored value does not start
// another edit and get sent back.
void ZynPropertiesTab::updateFreeDrawPointValue(double value, int row, int column)
{
    if (ZynDoubleSpinBox* field = GetTableSpinBox(ui->freeDrawGeometryTable, row, column)) {
        const QSignalBlocker blocker(field);
        field->setValue(value);
    }
}

void ZynPropertiesTab::on_applyFreeDraw_clicked()
{
    ZynObject* object = CurrentObject();
    if (!object)
        return;
    if (object->IsMultilevelVisualAid()) {
        if (m_advancedProperties)
            m_advancedProperties->ValidateFreeDrawPoints();
        return;
    }
    ValidateFreeDrawPoints();
}

// All or nothing: the rows are collected in metres and the project is changed only after the whole
// table has passed. The first point outside the limits, or equal to an earlier one, shows a
// warning and returns with the object unchanged.
void ZynPropertiesTab::ValidateFreeDrawPoints()
{
    // 1.-4.
    std::vector<double> accepted;
    const ZynModelViewAxisLimits* limits = ZynModelViewAxisLimits::GetInstance();
    for (int row = 0; row < GetFreeDrawRowCount(); ++row) {
        double point[3];
        if (!GetFreeDrawRowPoint(row, point))
            continue;
        if (!limits->IsPointInsideLimits(point[0], point[1], point[2])) {
            ShowGeometryWarning(
                QStringLiteral("Point %1 point is outside Model View Axis Limits").arg(row + 1));
            return;
        }
        for (size_t i = 0; i < accepted.size(); i += 3) {
            if (ZynCommonUtils::IsEqual(accepted[i], point[0])
                && ZynCommonUtils::IsEqual(accepted[i + 1], point[1])
                && ZynCommonUtils::IsEqual(accepted[i + 2], point[2])) {
                // `accepted` is flat with three values a point, so i = 3 is the second point.
                const int earlier = int(i / 3) + 1;
                ShowGeometryWarning(QStringLiteral("Duplicate points exist in Point %1  and Point %2 ")
                                        .arg(earlier)
                                        .arg(row + 1));
                if (earlier == 1) {
                    if (ZynDoubleSpinBox* field = GetTableSpinBox(ui->freeDrawGeometryTable, row, 1))
                        field->setFocus(Qt::OtherFocusReason);
                }
                return;
            }
        }
        accepted.insert(accepted.end(), point, point + 3);
    }

    // 5.
    if (m_advancedProperties)
        m_advancedProperties->RemovePreviewActors(false);
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (project)
        project->EditFreeDrawPoints(accepted);

    // 6.
    if (project && m_advancedProperties) {
        const QList<ZynObject*> picked = project->GetPickedObjects();
        // The window is reloaded after the edit, so it shows the points as the object now holds
        // them, and only when a single free-draw object is picked.
        if (picked.size() == 1 && picked.first()->GetObjectType() == ZYN_FREE_DRAW) {
            m_advancedProperties->Reset();
            m_advancedProperties->LoadPrimitive(picked.first());
            m_advancedProperties->ShowPreviewActors();
            m_advancedProperties->RenderPreview();
        }
    }
    // 7.
    if (m_advancedProperties) {
        // Also needed when the reload was skipped, because the preview actors were removed above
        // in either case.
        m_advancedProperties->ShowPreviewActors();
        m_advancedProperties->RenderPreview();
    }
}

// Scales from the captured base points, not from the current fields, so slider moves do not build
// up: a base of 2 shows 3 at k = 1.5 and then 2.4 at k = 1.2.
void ZynPropertiesTab::ScaleFreeDrawPoints(double k)
{
    QTableWidget* table = ui->freeDrawGeometryTable;
    // Rows without a base point keep their values.
    const int rows = qMin(GetFreeDrawRowCount(), m_scaleBasePoints.size() / 3);
    for (int row = 0; row < rows; ++row) {
        for (int column = 1; column < 4; ++column) {
            ZynDoubleSpinBox* field = GetTableSpinBox(table, row, column);
            if (!field)
                continue;
            const double value = m_scaleBasePoints[3 * row + column - 1] * k;
            {
                // Without this, each field would run the live edit and validate an outline that is
                // only partly scaled.
                const QSignalBlocker blocker(field);
                field->setValue(value);
            }
            // Sends what the field holds after its own rounding and clamping, not the raw product,
            // so both tables show the same number.
            if (m_advancedProperties)
                m_advancedProperties->updateFreeDrawPointValue(field->value(), row, column);
        }
    }
    ValidateFreeDrawPoints();
}
