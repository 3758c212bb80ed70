#include "panels/ZynPointTableWindow.h"

#include "dialogs/loudspeakers/FocusForwarder.h"
#include "model/project/ZynProjectManager.h"
#include "panels/ZynPointInsertTable.h"
#include "widgets/ZynCustomComboBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

QLabel* ZynPointTableForm::HeaderLabel(QWidget* parent, const char* name, const char* accessible)
{
    auto* label = Child<QLabel>(parent, name);
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(QString::fromLatin1(accessible));
    return label;
}

void ZynPointTableForm::AddNameRow(QVBoxLayout* page)
{
    auto* nameHolder = new QWidget(centralwidget);
    nameHolder->setFixedHeight(39);
    auto* nameRow = new QHBoxLayout(nameHolder);
    nameRow->setContentsMargins(12, 0, 12, 0);
    label_2 = Child<QLabel>(nameHolder, "label_2");
    geoName = Child<QLineEdit>(nameHolder, "geoName");
    geoName->setFixedWidth(220);
    geoName->setMaximumHeight(22);
    layerList = Child<ZynCustomComboBox>(nameHolder, "layerList");
    layerList->setMinimumSize(130, 28);
    layerList->addItems({ QStringLiteral("Layer 1"), QStringLiteral("Layer 2"), QStringLiteral("Layer 3") });
    nameRow->addWidget(label_2);
    nameRow->addWidget(geoName);
    nameRow->addWidget(layerList);
    page->addWidget(nameHolder);
}

void ZynPointTableForm::AddHeaderRow(QVBoxLayout* page, int columnsWidth)
{
    auto* headerHolder = new QWidget(centralwidget);
    headerHolder->setFixedHeight(38);
    auto* headerRow = new QHBoxLayout(headerHolder);
    headerRow->setContentsMargins(12, 0, 12, 0);
    headerRow->setSpacing(0);
    widget_5 = Child<QWidget>(headerHolder, "widget_5");
    widget_5->setAccessibleName(QStringLiteral("insertGeometryHeader"));
    widget_5->setFixedWidth(245);
    auto* buttons = new QHBoxLayout(widget_5);
    buttons->setContentsMargins(6, 0, 0, 0);
    insertElementGeometry = Child<QPushButton>(widget_5, "insertElementGeometry");
    deleteElementGeometry = Child<QPushButton>(widget_5, "deleteElementGeometry");
    ZynPointInsertTable::StyleRowButtons(insertElementGeometry, deleteElementGeometry);
    buttons->addWidget(insertElementGeometry);
    buttons->addWidget(deleteElementGeometry);
    buttons->addStretch();
    widget_6 = Child<QWidget>(headerHolder, "widget_6");
    widget_6->setAccessibleName(QStringLiteral("insertGeometryHeader"));
    widget_6->setFixedWidth(columnsWidth);
    headerRow->addWidget(widget_5);
    headerRow->addStretch();
    headerRow->addWidget(widget_6);
    page->addWidget(headerHolder);
}

void ZynPointTableForm::AddTable(QVBoxLayout* page, QTableWidget* table)
{
    auto* tableRow = new QHBoxLayout;
    tableRow->setContentsMargins(12, 0, 12, 0);
    ZynPointInsertTable::StyleTable(table);
    table->setFixedWidth(472);
    tableRow->addWidget(table);
    page->addLayout(tableRow, 1);
    page->addSpacing(12);
}

void ZynPointTableForm::AddFooter(QVBoxLayout* page, QWidget* option)
{
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(12, 0, 12, 0);
    cancelButton = Child<QPushButton>(centralwidget, "cancelButton");
    insertButton = Child<QPushButton>(centralwidget, "insertButton");
    ZynPointInsertTable::StyleFooterButtons(cancelButton, insertButton);
    if (option)
        footer->addWidget(option);
    footer->addStretch();
    footer->addWidget(cancelButton);
    footer->addWidget(insertButton);
    page->addLayout(footer);
    page->addSpacing(8);
}

ZynPointTableWindow::ZynPointTableWindow(QWidget* window, const ZynPointTableForm& form, QTableWidget* table,
    const ZynUnitType units[3], std::function<void()> tabOrder)
    : m_window(window)
    , m_form(form)
    , m_table(table)
    , m_units(units)
    , m_tabOrder(std::move(tabOrder))
{
    form.layerList->setItemDelegate(new ZynComboBoxDelegate);
    // A combo box does not own its delegate.
    form.layerList->itemDelegate()->setParent(form.layerList);
    window->setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    ZynPointInsertTable::SetUpTable(table);

    m_nameForwarder = new FocusForwarder(form.geoName, form.geoName->parentWidget());
    m_nameForwarder->setObjectName(QStringLiteral("geoNameForwarder"));
    m_tableForwarder = new FocusForwarder(table, table->parentWidget());
    m_tableForwarder->setObjectName(QStringLiteral("tableForwarder"));
}

ZynProject* ZynPointTableWindow::ResetRows()
{
    m_form.layerList->clear();
    m_table->clearContents();
    m_table->setRowCount(0);
    m_rowCount = 2;

    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    const double origin[3] = { 0.0, 0.0, 0.0 };
    const double second[3] = { ZynPointInsertTable::SecondDefaultDistance(project), 0.0, 0.0 };
    AddPointRow(origin, -1);
    AddPointRow(second, -1);
    m_currentRow = 1;
    return project;
}

void ZynPointTableWindow::ShowDefaults(ZynProject* project, const QString& name)
{
    m_form.geoName->setText(name);
    ZynPointInsertTable::FillLayerList(m_form.layerList, m_form.insertButton, project);
}

void ZynPointTableWindow::AddPointRow(const double values[3], int row)
{
    ZynPointInsertTable::InsertPointRow(m_table, values, row, m_units);
    m_tabOrder();
}

void ZynPointTableWindow::InsertRowAfterCurrent()
{
    ZynPointInsertTable::InsertRowAfterCurrent(m_table, m_rowCount, m_currentRow, m_units);
    m_tabOrder();
}

void ZynPointTableWindow::DeleteCurrentRow()
{
    ZynPointInsertTable::DeleteCurrentRow(m_table, m_rowCount, m_currentRow);
}

void ZynPointTableWindow::SelectRow(int row)
{
    ZynPointInsertTable::SelectRow(m_table, row);
    m_currentRow = row;
}

void ZynPointTableWindow::CloseAndClear()
{
    m_closing = true;
    m_window->close();
    m_rowCount = 1;
    m_table->clearContents();
}

void ZynPointTableWindow::CloseEvent(QCloseEvent* event)
{
    ZynHideOnClose(m_window, event);
    if (!m_closing)
        CloseAndClear();
    m_closing = false;
}

bool ZynPointTableWindow::IsConfirmKey(const QKeyEvent* event) const
{
    return ZynProjectManager::GetInstance()->GetActiveProject() && ZynPointInsertTable::IsInsertKey(event);
}
