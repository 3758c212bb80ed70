// The point table of the advanced properties panel: the points of a free
// draw (x, y, z) or the levels of a multilevel visual aid (distance,
// elevation, width), kept in step with the properties tab's own table.
#include "dialogs/loudspeakers/advanced/ZynAdvancedProperties.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/FocusForwarder.h"
#include "dialogs/loudspeakers/advanced/ZynAdvancedPropertiesSupport.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynObject.h"
#include "panels/ZynPropertiesTab.h"
#include "panels/ZynTableSpinBox.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/ZynTableView.h"

#include "ui_ZynAdvancedProperties.h"
#include "ui_ZynAdvancedPropertiesSwitch.h"

#include <QItemDelegate>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableWidgetItem>

#include <vector>

namespace {

// Editors 65 pixels wide, centred, 5 pixels in from the top and bottom.
class PointTableDelegate : public QItemDelegate
{
public:
    using QItemDelegate::QItemDelegate;

    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QItemDelegate::updateEditorGeometry(editor, option, index);
        QRect r = editor->geometry();
        // The surplus width is split between the two sides: a cell 105 wide gives a = 40, so 20
        // comes off each side and 65 remain. In a cell narrower than 65, a is negative and the
        // same sums widen the editor past the cell's edges.
        const int a = r.width() - 65;
        r.setLeft(r.left() + a / 2);
        r.setRight(r.right() - a / 2);
        r.setTop(r.top() + 5);
        r.setBottom(r.bottom() - 5);
        editor->setGeometry(r);
    }
};

const char* const kGeometryError = "Insert geometry error";

void ShowGeometryWarning(const QString& text)
{
    ZynMessageHandler::instance()->ShowMessageWithId(
        -1, ZYN_MESSAGE_WARNING, text, QString::fromLatin1(kGeometryError), -1);
}

QString RowLabel(int number)
{
    return ZynAdvancedProperties::tr("P%1").arg(number);
}

// Parses the text on display in the field's own locale, so the result carries the rounding the
// user sees, not the stored value. Text that does not parse as a number yields 0.
double ReadNumber(const ZynDoubleSpinBox* field)
{
    return field->locale().toDouble(field->text());
}

} // namespace

// Call this once per panel, since a second call would connect each slot twice.
void ZynAdvancedProperties::SetUpPointTable()
{
    QTableWidget* table = m_switchUi->freeDrawGeometryTable;
    // setItemDelegate does not take ownership, so the table is passed as parent to have the
    // delegate deleted with it.
    table->setItemDelegate(new PointTableDelegate(table));
    using A = ZynAdvancedProperties;
    connect(m_switchUi->add, &QPushButton::clicked, this, &A::addFreeDrawTableRow);
    connect(m_switchUi->deleteElementGeometry, &QPushButton::clicked, this, &A::deleteFreeDrawTableRow);
    connect(m_switchUi->applyFreeDraw, &QPushButton::clicked, this, &A::applyFreeDraw_clicked);
    connect(table, &QTableWidget::itemSelectionChanged, this, &A::freeDrawSelectionChanged);
    connect(table, &QTableWidget::currentCellChanged, this,
        [this](int row, int, int, int) { freeDrawFieldSelected(row); });
}

int ZynAdvancedProperties::GetPointRowCount() const
{
    return m_switchUi->freeDrawGeometryTable->rowCount();
}

ZynDoubleSpinBox* ZynAdvancedProperties::GetPointField(int row, int column) const
{
    return GetTableSpinBox(m_switchUi->freeDrawGeometryTable, row, column);
}

// Null when nothing is shown or when the shown object is a multilevel visual aid. Callers use it
// to keep the limit check, live edits and the marker to free draws.
ZynObject* ZynAdvancedProperties::ShownFreeDraw() const
{
    ZynObject* object = Shown();
    return object && !object->IsMultilevelVisualAid() ? object : nullptr;
}

// Filling ------------------------------------------------------------------------------

void ZynAdvancedProperties::InsertFreeDrawRow(const double point[3], int row)
{
    QTableWidget* table = m_switchUi->freeDrawGeometryTable;
    if (row < 0 || row > table->rowCount())
        row = table->rowCount();
    auto* label = new QTableWidgetItem(RowLabel(row + 1));
    label->setTextAlignment(Qt::AlignCenter);
    // Leaving out ItemIsEditable keeps the user from typing over the label.
    label->setFlags(Qt::ItemIsSelectable);
    {
        // The current cell moves with the rows: no stale row number is passed on.
        const QSignalBlocker blocker(table);
        table->insertRow(row);
    }
    table->setItem(row, 0, label);
    for (int column = 1; column < 4; ++column) {
        // In a visual aid table column 2 holds an angle, so it gets a plain number in place of a
        // distance unit. This relies on SetPointTableMode having set m_visualAidTable first.
        auto* field = new ZynDoubleSpinBox(
            m_visualAidTable && column == 2 ? ZynDoubleSpinBox::PlainTwoDecimals : ZYN_UNIT_DISTANCE,
            nullptr);
        // The range must be set before the value, because setValue clamps to the range in force.
        field->setRange(-99999.99, 99999.99);
        field->setSingleStep(1);
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
        field->setAlignment(Qt::AlignHCenter);
        field->setProperty("Row", row);
        field->setProperty("Column", column);
        // At most six significant digits.
        field->setValue(QStringLiteral("%1").arg(point[column - 1]).toDouble());
        // Connected only after setValue, so filling in the starting value does not count as a
        // user's edit.
        connect(field, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ZynAdvancedProperties::FreeDrawPointsValueEdited);
        table->setCellWidget(row, column, field);
    }
    UpdateFreeDrawTabOrder();
}

void ZynAdvancedProperties::SetFreeDrawPoints(const QList<double>& points)
{
    FillPointTable(points, true);
}

// Reuses the rows already there: surplus rows are cut, existing ones updated and missing ones
// appended. With 2 rows and 4 points, rows 0 and 1 are updated and two more are added. The mode is
// set first because new rows take their unit type from it.
void ZynAdvancedProperties::FillPointTable(const QList<double>& points, bool freeDraw)
{
    SetPointTableMode(freeDraw);
    QTableWidget* table = m_switchUi->freeDrawGeometryTable;
    // Values are taken in threes and an incomplete last point is dropped: 7 values make 2 rows.
    const int n = points.size() / 3;
    if (table->rowCount() > n) {
        table->setRowCount(n);
        UpdateFreeDrawTabOrder();
    }
    const int existing = table->rowCount();
    for (int row = 0; row < n; ++row) {
        const double point[3] = { points[3 * row], points[3 * row + 1], points[3 * row + 2] };
        if (row < existing)
            UpdatePointInFreedrawTable(point[0], point[1], point[2], row);
        else
            InsertFreeDrawRow(point, -1);
    }
    // The last row becomes current, so the next insertion goes to the end. An empty list gives -1,
    // and the next insertion then goes to row 0.
    m_currentPointRow = n - 1;
    table->clearSelection();
}

// Takes levels with distance and width in metres. Only those two are scaled to the display unit;
// elevation, the middle value, is in degrees and passes unchanged. A factor of 100 would turn 2,
// 15, 1 into 200, 15, 100.
void ZynAdvancedProperties::UpdateMultiLevelPoints(const QList<double>& points)
{
    const double f = ZynAdvancedPropertiesSupport::MetresToDisplay();
    QList<double> shown = points;
    for (int i = 0; i + 2 < shown.size(); i += 3) {
        shown[i] *= f;
        shown[i + 2] *= f;
    }
    FillPointTable(shown, false);
    for (QWidget* widget : std::initializer_list<QWidget*> { ui->label_10, ui->roll, ui->label_9, ui->tilt })
        widget->hide();
}

// Switches headers, title, button and column 2 between the two uses of the table. Column 0 holds
// the row labels, so headers are set from column 1 on.
void ZynAdvancedProperties::SetPointTableMode(bool freeDraw)
{
    QTableWidget* table = m_switchUi->freeDrawGeometryTable;
    const QString unit = ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false);
    const QStringList headers = freeDraw
        ? QStringList { QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z") }
        : QStringList { QStringLiteral("Distance (") + unit + QStringLiteral(")"),
              QStringLiteral("Elevation (\u00B0)"), QStringLiteral("Width (") + unit + QStringLiteral(")") };
    for (int column = 1; column < 4 && column < table->columnCount(); ++column) {
        if (!table->horizontalHeaderItem(column))
            table->setHorizontalHeaderItem(column, new QTableWidgetItem);
        table->horizontalHeaderItem(column)->setText(headers[column - 1]);
    }
    m_switchUi->label_12->setText(freeDraw ? QStringLiteral("Free Draw Properties")
                                           : QStringLiteral("Multi Level Visual Aid Properties"));
    // Free draw edits are applied as they are made, through applyLiveEdit; visual aid levels wait
    // for this button.
    m_switchUi->applyFreeDraw->setVisible(!freeDraw);
    m_visualAidTable = !freeDraw;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Rows kept from the previous mode need their middle field switched too. Signals are
        // blocked so the switch cannot arrive in FreeDrawPointsValueEdited as an edit.
        if (ZynDoubleSpinBox* field = GetPointField(row, 2)) {
            const QSignalBlocker blocker(field);
            field->setUnitType(freeDraw ? ZYN_UNIT_DISTANCE : ZynDoubleSpinBox::PlainTwoDecimals);
        }
    }
}

// Needed after each change in the number of rows, since the chain is built from the fields present
// at the time.
void ZynAdvancedProperties::UpdateFreeDrawTabOrder()
{
    ChainPointTableFields(m_switchUi->freeDrawGeometryTable, m_pointForwarders);
}

// Rewrites label and "Row" property from row first down. Use offset 0 once the rows are in their
// final place, or -1 just before a row above them is removed. Ahead of deleting row 1 of 4, rows 2
// and 3 become P2 and P3 with "Row" 1 and 2.
void ZynAdvancedProperties::RenumberPointRows(int first, int offset)
{
    QTableWidget* table = m_switchUi->freeDrawGeometryTable;
    for (int row = qMax(first, 0); row < table->rowCount(); ++row) {
        if (QTableWidgetItem* label = table->item(row, 0))
            label->setText(RowLabel(row + 1 + offset));
        // The edit handler finds its row through this property.
        for (int column = 1; column < 4; ++column) {
            if (ZynDoubleSpinBox* field = GetPointField(row, column))
                field->setProperty("Row", row + offset);
        }
    }
}

// Rows and selection ----------------------------------------------------------------------

void ZynAdvancedProperties::SelectPointRow(int row)
{
    QTableWidget* table = m_switchUi->freeDrawGeometryTable;
    table->clearSelection();
    if (row >= 0 && row < table->rowCount())
        table->selectRow(row);
}

// Adds a point at the origin below the current row, in this table alone. With row 1 current of 3,
// the new row is 2 and the old row 2 becomes row 3, labelled P4.
void ZynAdvancedProperties::insertElementGeometry()
{
    const double origin[3] = { 0.0, 0.0, 0.0 };
    const int row = qBound(0, m_currentPointRow + 1, GetPointRowCount());
    InsertFreeDrawRow(origin, row);
    RenumberPointRows(row + 1, 0);
    m_currentPointRow = row;
    SelectPointRow(row);
}

// Changes this table first, then has the tab make the same change in its own.
void ZynAdvancedProperties::addFreeDrawTableRow()
{
    insertElementGeometry();
    if (m_propertiesTab) {
        m_propertiesTab->insertElementGeometry_clicked();
        // The tab's own table passes on row numbers of its change.
        SelectPointRow(m_currentPointRow);
    }
}

void ZynAdvancedProperties::deleteFreeDrawTableRow()
{
    deleteElementGeometry();
    if (m_propertiesTab) {
        m_propertiesTab->deleteElementGeometry_clicked();
        SelectPointRow(m_currentPointRow);
    }
}

void ZynAdvancedProperties::deleteElementGeometry()
{
    const int rows = GetPointRowCount();
    const int row = m_currentPointRow;
    // Deletion stops at two rows, so at least two points remain.
    if (rows < 3 || row < 0 || row >= rows)
        return;
    RenumberPointRows(row + 1, -1);
    {
        // Removing a row can move the current cell; blocking keeps that from reaching the tab
        // through freeDrawFieldSelected.
        const QSignalBlocker blocker(m_switchUi->freeDrawGeometryTable);
        m_switchUi->freeDrawGeometryTable->removeRow(row);
    }
    UpdateFreeDrawTabOrder();
    // The index is kept, so the point below moves into the selection. Deleting the last of 4 rows,
    // index 3, leaves 3 rows and steps back to 2.
    if (row >= GetPointRowCount())
        m_currentPointRow = GetPointRowCount() - 1;
    SelectPointRow(m_currentPointRow);
}

void ZynAdvancedProperties::on_freeDrawGeometryTable_clicked(const QModelIndex& index)
{
    SelectPointRow(index.row());
    m_currentPointRow = index.row();
    if (m_propertiesTab)
        m_propertiesTab->OnAdvancedRowClicked(index);
}

// Counterpart of the click handler above for clicks in the tab's table. It does not call the tab
// back, so a click is not passed to and fro.
void ZynAdvancedProperties::OnTabFreeDrawRowClicked(const QModelIndex& index)
{
    SelectPointRow(index.row());
    m_currentPointRow = index.row();
}

void ZynAdvancedProperties::freeDrawFieldSelected(int row)
{
    SelectPointRow(row);
    if (m_propertiesTab)
        m_propertiesTab->selectFreeDrawTableRow(row);
}

// Selects in this table only, while freeDrawFieldSelected also informs the tab.
void ZynAdvancedProperties::selectFreeDrawTableRow(int row)
{
    SelectPointRow(row);
}

void ZynAdvancedProperties::updateFreeDrawPointValue(double value, int row, int column)
{
    if (ZynDoubleSpinBox* field = GetPointField(row, column)) {
        // Blocked so that a value set from outside is not handled as an edit and sent on to the
        // tab.
        const QSignalBlocker blocker(field);
        field->setValue(value);
    }
}

// Appends the point, makes its row current and returns that row's index, counted from 0.
int ZynAdvancedProperties::AddPointInFreedrawTable(double x, double y, double z)
{
    const double point[3] = { x, y, z };
    InsertFreeDrawRow(point, -1);
    m_currentPointRow = GetPointRowCount() - 1;
    return m_currentPointRow;
}

void ZynAdvancedProperties::UpdatePointInFreedrawTable(double x, double y, double z, int row)
{
    if (row < 0)
        return;
    ZynDoubleSpinBox* fields[3] = { GetPointField(row, 1), GetPointField(row, 2), GetPointField(row, 3) };
    // All three fields must exist before any is written, so a point is never half updated.
    if (!fields[0] || !fields[1] || !fields[2])
        return;
    const double values[3] = { x, y, z };
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker blocker(fields[i]);
        fields[i]->setValue(values[i]);
    }
}

void ZynAdvancedProperties::removeRowInFreeDrawTable(int row)
{
    if (row < 0 || row >= GetPointRowCount())
        return;
    m_switchUi->freeDrawGeometryTable->removeRow(row);
    UpdateFreeDrawTabOrder();
    // The last remaining row becomes current, or -1 once the table is empty.
    m_currentPointRow = GetPointRowCount() - 1;
}

// Reading, editing and applying -----------------------------------------------------------

bool ZynAdvancedProperties::ReadFreeDrawRow(int row, double point[3]) const
{
    const double toMetres = 1.0 / ZynAdvancedPropertiesSupport::MetresToDisplay();
    double values[3];
    for (int column = 1; column < 4; ++column) {
        const ZynDoubleSpinBox* field = GetPointField(row, column);
        if (!field)
            return false;
        values[column - 1] = ReadNumber(field) * toMetres;
    }
    // Copied only when all three fields were read, so point is untouched when the result is false.
    std::copy(values, values + 3, point);
    return true;
}

void ZynAdvancedProperties::applyLiveEdit()
{
    if (!ShownFreeDraw() || !m_propertiesTab)
        return;
    // The tab validates the points of its own table, so the edited value must have been handed to
    // it beforehand.
    m_propertiesTab->ValidateFreeDrawPoints();
    // The selection has not changed, but the marker must follow the point to its new coordinates.
    freeDrawSelectionChanged();
}

void ZynAdvancedProperties::FreeDrawPointsValueEdited()
{
    // Updating the tab or showing a warning may change fields again; such nested calls end here.
    if (m_pointEditGuard)
        return;
    // Cleared on every way out, exceptions included.
    const QScopedValueRollback<bool> guard(m_pointEditGuard, true);
    // sender() is set only while a signal is being delivered, so a direct call to this slot does
    // nothing.
    auto* field = qobject_cast<ZynDoubleSpinBox*>(sender());
    if (!field)
        return;
    const int row = field->property("Row").toInt();
    const int column = field->property("Column").toInt();
    if (ShownFreeDraw()) {
        double point[3];
        int code = 0;
        if (ReadFreeDrawRow(row, point)
            && !ZynModelViewAxisLimits::GetInstance()->CountAxesInsideLimits(point, code)) {
            ShowGeometryWarning(
                QStringLiteral("Point %1 point is outside Model View Axis Limits").arg(row + 1));
            field->setFocus(Qt::OtherFocusReason);
            // The refused value stays in the field, which gets the focus back, but neither the tab
            // nor the preview marker is updated.
            return;
        }
    }
    if (m_propertiesTab)
        m_propertiesTab->updateFreeDrawPointValue(field->value(), row, column);
    applyLiveEdit();
}

// The marker is shown for exactly one selected row of a free draw whose fields can be read. In
// every other case it is removed, so no marker lingers from an earlier selection.
void ZynAdvancedProperties::freeDrawSelectionChanged()
{
    ZynModelSpaceView* view = m_previewView;
    if (!view)
        return;
    const QModelIndexList rows = m_switchUi->freeDrawGeometryTable->selectionModel()->selectedRows();
    double point[3];
    if (ShownFreeDraw() && rows.size() == 1 && ReadFreeDrawRow(rows.first().row(), point))
        view->ShowReferencePointMarker(point);
    else
        view->RemoveReferencePointMarker();
}

void ZynAdvancedProperties::applyFreeDraw_clicked()
{
    ZynObject* object = Shown();
    if (!object)
        return;
    // Visual aid levels are checked and sent from this table; free draw points are checked by the
    // tab from its own.
    if (object->IsMultilevelVisualAid())
        ValidateFreeDrawPoints();
    else if (m_propertiesTab)
        m_propertiesTab->ValidateFreeDrawPoints();
}

// Collects the rows as one flat list of threes and emits it only if no two points are equal in all
// three values. The numbers go out as displayed, without the conversion to metres that
// ReadFreeDrawRow makes.
void ZynAdvancedProperties::ValidateFreeDrawPoints()
{
    std::vector<double> values;
    for (int row = 0; row < GetPointRowCount(); ++row) {
        const ZynDoubleSpinBox* fields[3]
            = { GetPointField(row, 1), GetPointField(row, 2), GetPointField(row, 3) };
        if (!fields[0] || !fields[1] || !fields[2])
            continue;
        const double point[3] = { ReadNumber(fields[0]), ReadNumber(fields[1]), ReadNumber(fields[2]) };
        // Each row is compared with those collected before it. For (5, 0, 2), (10, 0, 2), (5, 0,
        // 2) the match comes at row 2 with i = 0, so the warning names points 3 and 1.
        for (size_t i = 0; i < values.size(); i += 3) {
            if (ZynCommonUtils::IsEqual(values[i], point[0])
                && ZynCommonUtils::IsEqual(values[i + 1], point[1])
                && ZynCommonUtils::IsEqual(values[i + 2], point[2])) {
                ShowGeometryWarning(QStringLiteral("Duplicate points exist in Point %1  and Point %2 ")
                                        .arg(row + 1)
                                        .arg(i / 3 + 1));
                // The first duplicate ends the whole check, and nothing is emitted.
                return;
            }
        }
        values.insert(values.end(), point, point + 3);
    }
    emit updateMLVApoints(Shown(), values);
}
