#include "panels/ZynPointInsertTable.h"

#include "panels/ZynTableSpinBox.h"

#include "common/ZynMessageHandler.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

namespace ZynPointInsertTable {

void StyleRowButtons(QPushButton* add, QPushButton* remove)
{
    add->setIcon(QIcon(QStringLiteral(":/Images/add.png")));
    add->setAccessibleName(QStringLiteral("insertGeometry_PushButton"));
    add->setFixedSize(32, 30);
    remove->setIcon(QIcon(QStringLiteral(":/Images/remove.png")));
    remove->setAccessibleName(QStringLiteral("deleteGeometry_PushButton"));
    remove->setFixedSize(32, 30);
}

void StyleTable(QTableWidget* table)
{
    table->setColumnCount(4);
    table->setAccessibleName(QStringLiteral("freeDraw_TableWidget"));
    table->setLineWidth(0);
    table->setShowGrid(false);
    table->setTabKeyNavigation(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setStyleSheet(QStringLiteral(
        "QTableWidget::item{background:#555555;border-bottom:1px solid #222222;border-right:1px solid "
        "#222222;}\nQTableWidget::item:first{border-bottom:1px solid red;}\n"
        "QTableWidget::item:selected{background:#5a85d6;}"));
}

void StyleFooterButtons(QPushButton* cancel, QPushButton* insert)
{
    cancel->setAccessibleName(QStringLiteral("insertGeometry_cancelBtn"));
    cancel->setMinimumWidth(84);
    cancel->setMaximumWidth(96);
    cancel->setFixedHeight(28);
    cancel->setStyleSheet(QStringLiteral("font-size:11px;\n"));
    insert->setAccessibleName(QStringLiteral("insertGeometry_insertBtn"));
    insert->setFixedSize(84, 28);
    insert->setStyleSheet(QStringLiteral("font-size:11px;\n"));
    insert->setDefault(true);
}

void SetUpTable(QTableWidget* table)
{
    table->horizontalHeader()->setVisible(false);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->verticalHeader()->setDefaultSectionSize(29);
    if (table->columnCount() < 4)
        table->setColumnCount(4);
    const int widths[] = { 252, 73, 73, 73 };
    for (int column = 0; column < 4; ++column)
        table->setColumnWidth(column, widths[column]);
    table->horizontalHeader()->setStretchLastSection(true);
}

ZynDoubleSpinBox* PlaceFramedSpinBox(QTableWidget* table, int row, int column, ZynUnitType unitType)
{
    auto* frame = new QFrame;
    frame->setFixedSize(72, 28);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->setAlignment(Qt::AlignVCenter);
    auto* field = new ZynDoubleSpinBox(unitType, frame);
    field->setFixedSize(58, 22);
    field->setRange(-99999.99, 99999.99);
    field->setSingleStep(1);
    field->setAlignment(Qt::AlignHCenter);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    layout->addWidget(field);
    table->setCellWidget(row, column, frame);
    return field;
}

int InsertPointRow(QTableWidget* table, const double values[3], int row, const ZynUnitType unitTypes[3])
{
    if (row < 0 || row > table->rowCount())
        row = table->rowCount();
    auto* label
        = new QTableWidgetItem(QCoreApplication::translate("ZynPointInsertTable", "  Point %1").arg(row + 1));
    table->insertRow(row);
    table->setItem(row, 0, label);
    for (int column = 1; column < 4; ++column)
        PlaceFramedSpinBox(table, row, column, unitTypes[column - 1])->setValue(values[column - 1]);
    return row;
}

void RenumberRows(QTableWidget* table, int first)
{
    for (int row = qMax(0, first); row < table->rowCount(); ++row) {
        const QString text = QCoreApplication::translate("ZynPointInsertTable", "Point %1").arg(row + 1);
        if (QTableWidgetItem* item = table->item(row, 0))
            item->setText(text);
        else
            table->setItem(row, 0, new QTableWidgetItem(text));
    }
}

void SelectRow(QTableWidget* table, int row)
{
    table->clearSelection();
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->selectRow(row);
}

void InsertRowAfterCurrent(
    QTableWidget* table, int& rowCount, int& currentRow, const ZynUnitType unitTypes[3])
{
    const double origin[3] = { 0.0, 0.0, 0.0 };
    InsertPointRow(table, origin, currentRow + 1, unitTypes);
    RenumberRows(table, currentRow + 2);
    ++rowCount;
    ++currentRow;
    SelectRow(table, currentRow);
}

bool DeleteCurrentRow(QTableWidget* table, int& rowCount, int& currentRow)
{
    if (rowCount < 3 || currentRow < 0 || currentRow >= table->rowCount())
        return false;
    --rowCount;
    table->removeRow(currentRow);
    RenumberRows(table, currentRow);
    if (currentRow >= table->rowCount())
        currentRow = table->rowCount() - 1;
    SelectRow(table, currentRow);
    return true;
}

bool ReadRow(const QTableWidget* table, int row, double values[3])
{
    for (int column = 1; column < 4; ++column) {
        const ZynDoubleSpinBox* field = GetTableSpinBox(table, row, column);
        if (!field)
            return false;
        values[column - 1] = field->value();
    }
    return true;
}

double SecondDefaultDistance(const ZynProject* project)
{
    if (project && project->GetSettings()) {
        const QString unit = project->GetSettings()->distanceUnit.trimmed();
        if (unit == QLatin1String("Feet"))
            return 30.0;
        if (unit == QLatin1String("Inches"))
            return 360.0;
    }
    return 10.0
        * ZynUnitManager::GetUnitFactor(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), ZYN_UNIT_DISTANCE);
}

void FillLayerList(QComboBox* layerList, QPushButton* insertButton, const ZynProject* project)
{
    layerList->clear();
    if (!project)
        return;
    const QString current = project->GetCurrentLayerName();
    for (const QString& name : project->GetInsertableLayerNames()) {
        layerList->addItem(name);
        if (name == current)
            layerList->setCurrentText(name);
    }
    insertButton->setEnabled(layerList->count() > 0);
}

QString WithUnit(const QString& text)
{
    return text + QStringLiteral("(") + ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false)
        + QStringLiteral(")");
}

bool IsInsertKey(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier)
        || (event->key() == Qt::Key_Enter && event->modifiers() == Qt::KeypadModifier);
}

void ShowGeometryWarning(const QString& text)
{
    ZynMessageHandler::instance()->ShowMessageWithId(
        -1, ZYN_MESSAGE_WARNING, text, QStringLiteral("Insert geometry error"), -1);
}

} // namespace ZynPointInsertTable
