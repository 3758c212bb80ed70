#include "panels/ZynGeometryInsert.h"

#include "panels/ZynPointInsertTable.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/FocusForwarder.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "panels/ZynTableSpinBox.h"
#include "view3d/ZynRenderBatch.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr ZynUnitType kPointUnits[3] = { ZYN_UNIT_DISTANCE, ZYN_UNIT_DISTANCE, ZYN_UNIT_DISTANCE };

template <typename T> T* child(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* headerLabel(QWidget* parent, const char* name, const char* accessible)
{
    auto* label = child<QLabel>(parent, name);
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(QString::fromLatin1(accessible));
    return label;
}

// "Free draw %1" from the project's free-draw counter + 1, skipping names
// the geometry group already holds: the counter does not count free draws
// inserted here, so the plain default could repeat a taken name forever.
QString defaultName(const ZynProject* project)
{
    int number = project->GetObjectCount(ZYN_FREE_DRAW) + 1;
    QString name = ZynGeometryInsert::tr("Free draw %1").arg(number);
    while (!project->IsNameUnique(name, ZYN_INVENTORY_GEOMETRY, false))
        name = ZynGeometryInsert::tr("Free draw %1").arg(++number);
    return name;
}

} // namespace

// The window's form.
class Ui_ZynGeometryInsert
{
public:
    QWidget* centralwidget = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* geoName = nullptr;
    ZynCustomComboBox* layerList = nullptr;
    QWidget* widget_5 = nullptr;
    QWidget* widget_6 = nullptr;
    QPushButton* insertElementGeometry = nullptr;
    QPushButton* deleteElementGeometry = nullptr;
    QLabel* positionLabel = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* label_3 = nullptr;
    QTableWidget* insertGeometryTable = nullptr;
    QCheckBox* checkBox = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* insertButton = nullptr;

    void setupUi(QMainWindow* window)
    {
        if (window->objectName().isEmpty())
            window->setObjectName(QStringLiteral("ZynGeometryInsert"));
        window->setFixedSize(500, 431);
        centralwidget = child<QWidget>(window, "centralwidget");
        auto* page = new QVBoxLayout(centralwidget);
        page->setContentsMargins(0, 0, 0, 0);
        page->setSpacing(0);

        auto* nameRow = new QHBoxLayout;
        nameRow->setContentsMargins(12, 0, 12, 0);
        label_2 = child<QLabel>(centralwidget, "label_2");
        geoName = child<QLineEdit>(centralwidget, "geoName");
        geoName->setFixedWidth(220);
        geoName->setMaximumHeight(22);
        layerList = child<ZynCustomComboBox>(centralwidget, "layerList");
        layerList->setMinimumSize(130, 28);
        layerList->addItems(
            { QStringLiteral("Layer 1"), QStringLiteral("Layer 2"), QStringLiteral("Layer 3") });
        nameRow->addWidget(label_2);
        nameRow->addWidget(geoName);
        nameRow->addWidget(layerList);
        auto* nameHolder = new QWidget(centralwidget);
        nameHolder->setFixedHeight(39);
        nameHolder->setLayout(nameRow);
        page->addWidget(nameHolder);

        auto* headerRow = new QHBoxLayout;
        headerRow->setContentsMargins(12, 0, 12, 0);
        headerRow->setSpacing(0);
        widget_5 = child<QWidget>(centralwidget, "widget_5");
        widget_5->setAccessibleName(QStringLiteral("insertGeometryHeader"));
        widget_5->setFixedWidth(245);
        auto* buttons = new QHBoxLayout(widget_5);
        buttons->setContentsMargins(6, 0, 0, 0);
        insertElementGeometry = child<QPushButton>(widget_5, "insertElementGeometry");
        deleteElementGeometry = child<QPushButton>(widget_5, "deleteElementGeometry");
        ZynPointInsertTable::StyleRowButtons(insertElementGeometry, deleteElementGeometry);
        buttons->addWidget(insertElementGeometry);
        buttons->addWidget(deleteElementGeometry);
        buttons->addStretch();
        widget_6 = child<QWidget>(centralwidget, "widget_6");
        widget_6->setAccessibleName(QStringLiteral("insertGeometryHeader"));
        widget_6->setFixedWidth(220);
        auto* position = new QVBoxLayout(widget_6);
        position->setContentsMargins(0, 0, 0, 0);
        position->setSpacing(0);
        positionLabel = headerLabel(widget_6, "positionLabel", "insertGeometry_positionlabel");
        positionLabel->setFixedSize(220, 19);
        auto* axes = new QHBoxLayout;
        axes->setSpacing(0);
        label_5 = headerLabel(widget_6, "label_5", "insertGeometry_label5");
        label_4 = headerLabel(widget_6, "label_4", "insertGeometry_label4");
        label_3 = headerLabel(widget_6, "label_3", "insertGeometry_label3");
        label_3->setFixedWidth(73);
        axes->addWidget(label_5);
        axes->addWidget(label_4);
        axes->addWidget(label_3);
        position->addWidget(positionLabel);
        position->addLayout(axes);
        headerRow->addWidget(widget_5);
        headerRow->addStretch();
        headerRow->addWidget(widget_6);
        auto* headerHolder = new QWidget(centralwidget);
        headerHolder->setFixedHeight(38);
        headerHolder->setLayout(headerRow);
        page->addWidget(headerHolder);

        auto* tableRow = new QHBoxLayout;
        tableRow->setContentsMargins(12, 0, 12, 0);
        insertGeometryTable = child<QTableWidget>(centralwidget, "insertGeometryTable");
        ZynPointInsertTable::StyleTable(insertGeometryTable);
        insertGeometryTable->setFixedWidth(472);
        tableRow->addWidget(insertGeometryTable);
        page->addLayout(tableRow, 1);
        page->addSpacing(12);

        auto* footer = new QHBoxLayout;
        footer->setContentsMargins(12, 0, 12, 0);
        checkBox = child<QCheckBox>(centralwidget, "checkBox");
        checkBox->setAccessibleName(QStringLiteral("insertGeometry_checkbox"));
        cancelButton = child<QPushButton>(centralwidget, "cancelButton");
        insertButton = child<QPushButton>(centralwidget, "insertButton");
        ZynPointInsertTable::StyleFooterButtons(cancelButton, insertButton);
        footer->addWidget(checkBox);
        footer->addStretch();
        footer->addWidget(cancelButton);
        footer->addWidget(insertButton);
        page->addLayout(footer);
        page->addSpacing(8);
        window->setCentralWidget(centralwidget);

        QWidget::setTabOrder(geoName, layerList);
        QWidget::setTabOrder(layerList, insertElementGeometry);
        QWidget::setTabOrder(insertElementGeometry, deleteElementGeometry);
        QWidget::setTabOrder(deleteElementGeometry, insertGeometryTable);
        QWidget::setTabOrder(insertGeometryTable, checkBox);
        QWidget::setTabOrder(checkBox, cancelButton);
        QWidget::setTabOrder(cancelButton, insertButton);

        retranslateUi(window);
        QMetaObject::connectSlotsByName(window);
    }

    void retranslateUi(QMainWindow* window)
    {
        window->setWindowTitle(QCoreApplication::translate("ZynGeometryInsert", "Insert Free Draw "));
        label_2->setText(QCoreApplication::translate("ZynGeometryInsert", "Geometry Name"));
        geoName->setText(QCoreApplication::translate("ZynGeometryInsert", "Free draw geometry "));
        positionLabel->setText(QCoreApplication::translate("ZynGeometryInsert", "Position (m)"));
        label_5->setText(QStringLiteral("X"));
        label_4->setText(QStringLiteral("Y"));
        label_3->setText(QStringLiteral("Z"));
        checkBox->setText(QCoreApplication::translate("ZynGeometryInsert", "Close Geometry "));
        cancelButton->setText(QCoreApplication::translate("ZynGeometryInsert", "Cancel"));
        insertButton->setText(QCoreApplication::translate("ZynGeometryInsert", "Insert"));
    }
};

ZynGeometryInsert::ZynGeometryInsert(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ZynGeometryInsert)
{
    ui->setupUi(this);
    ui->layerList->setItemDelegate(new ZynComboBoxDelegate);
    // A combo box does not own its delegate.
    ui->layerList->itemDelegate()->setParent(ui->layerList);
    m_rowCount = 1;
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    ZynPointInsertTable::SetUpTable(ui->insertGeometryTable);
    m_closing = false;
    m_currentRow = -1;

    m_nameForwarder = new FocusForwarder(ui->geoName, ui->geoName->parentWidget());
    m_nameForwarder->setObjectName(QStringLiteral("geoNameForwarder"));
    m_tableForwarder = new FocusForwarder(ui->insertGeometryTable, ui->insertGeometryTable->parentWidget());
    m_tableForwarder->setObjectName(QStringLiteral("tableForwarder"));
    setTabOrder(m_tableForwarder, ui->geoName);
    setTabOrder(ui->geoName, ui->insertGeometryTable);
    setTabOrder(ui->insertGeometryTable, m_nameForwarder);
}

ZynGeometryInsert::~ZynGeometryInsert()
{
    delete ui;
}

void ZynGeometryInsert::Reset()
{
    ui->layerList->clear();
    ui->insertGeometryTable->clearContents();
    ui->insertGeometryTable->setRowCount(0);
    ui->checkBox->setChecked(false);
    m_rowCount = 2;

    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    const double origin[3] = { 0.0, 0.0, 0.0 };
    const double second[3] = { ZynPointInsertTable::SecondDefaultDistance(project), 0.0, 0.0 };
    AddPointRow(origin);
    AddPointRow(second);
    m_currentRow = 1;
    UpdateUnitLabels();

    if (!project)
        return;
    ui->geoName->setText(defaultName(project));
    ZynPointInsertTable::FillLayerList(ui->layerList, ui->insertButton, project);
}

void ZynGeometryInsert::UpdateUnitLabels()
{
    ui->positionLabel->setText(ZynPointInsertTable::WithUnit(tr("Position ")));
}

void ZynGeometryInsert::AddPointRow(const double point[3], int row)
{
    ZynPointInsertTable::InsertPointRow(ui->insertGeometryTable, point, row, kPointUnits);
    UpdateTabOrder();
}

void ZynGeometryInsert::UpdateTabOrder()
{
    QTableWidget* table = ui->insertGeometryTable;
    for (int row = table->rowCount() - 1; row >= 0; --row) {
        ZynDoubleSpinBox* x = GetTableSpinBox(table, row, 1);
        ZynDoubleSpinBox* y = GetTableSpinBox(table, row, 2);
        ZynDoubleSpinBox* z = GetTableSpinBox(table, row, 3);
        if (!x || !y || !z)
            continue;
        setTabOrder(table, x);
        setTabOrder(x, y);
        setTabOrder(y, z);
    }
}

void ZynGeometryInsert::on_insertElementGeometry_clicked()
{
    ZynPointInsertTable::InsertRowAfterCurrent(
        ui->insertGeometryTable, m_rowCount, m_currentRow, kPointUnits);
    UpdateTabOrder();
}

void ZynGeometryInsert::on_deleteElementGeometry_clicked()
{
    ZynPointInsertTable::DeleteCurrentRow(ui->insertGeometryTable, m_rowCount, m_currentRow);
}

void ZynGeometryInsert::on_insertGeometryTable_clicked(const QModelIndex& index)
{
    ZynPointInsertTable::SelectRow(ui->insertGeometryTable, index.row());
    m_currentRow = index.row();
}

void ZynGeometryInsert::on_layerList_highlighted(const QString& text)
{
    Q_UNUSED(text)
    // A press that opened the list must not leave a drag under way.
    m_dragger = ZynWindowDragger();
}

void ZynGeometryInsert::on_insertButton_clicked()
{
    const ZynRenderBatch batch;
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL, QStringLiteral("Inserted Free drawn geometry"));
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    const int unit = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE);
    const double toMetres = ZynUnitManager::GetUnitFactor(unit, ZYN_METERS, ZYN_UNIT_DISTANCE);

    QTableWidget* table = ui->insertGeometryTable;
    std::vector<double> metres;
    std::vector<int> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        double point[3];
        if (!ZynPointInsertTable::ReadRow(table, row, point))
            continue;
        for (double& value : point)
            value *= toMetres;
        if (!ZynModelViewAxisLimits::GetInstance()->IsPointInsideLimits(point[0], point[1], point[2])) {
            ZynPointInsertTable::ShowGeometryWarning(QStringLiteral("Point ") + QString::number(row + 1)
                + QStringLiteral(" is outside Model View Axis Limits"));
            if (ZynDoubleSpinBox* x = GetTableSpinBox(table, row, 1))
                x->setFocus(Qt::OtherFocusReason);
            return;
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            if (ZynCommonUtils::ArePointsEqual(&metres[3 * i], point)) {
                ZynPointInsertTable::ShowGeometryWarning(QStringLiteral("Duplicate points exist in Point ")
                    + QString::number(rows[i] + 1) + QStringLiteral(" and Point ")
                    + QString::number(row + 1));
                return;
            }
        }
        metres.insert(metres.end(), point, point + 3);
        rows.push_back(row);
    }
    if (!project)
        return;

    const QString name = ui->geoName->text().trimmed();
    if (!project->IsNameUnique(name, ZYN_INVENTORY_GEOMETRY, true)) {
        ui->geoName->setText(defaultName(project));
        return;
    }
    ZynAddObjectRequest request;
    request.type = ZYN_FREE_DRAW;
    request.name = name;
    request.layerName = ui->layerList->currentText().toStdString();
    if (!project->AddObject(request).success)
        return;
    project->FinishFreeDraw(metres, ui->checkBox->isChecked(), false);
    CloseAndClear();

    const double toDisplay = ZynUnitManager::GetUnitFactor(ZYN_METERS, unit, ZYN_UNIT_DISTANCE);
    std::vector<double> shown(metres);
    for (double& value : shown)
        value *= toDisplay;
    emit geometryAdded(shown);
}

void ZynGeometryInsert::on_cancelButton_clicked()
{
    CloseAndClear();
}

void ZynGeometryInsert::onCloseBtnClicked()
{
    CloseAndClear();
}

void ZynGeometryInsert::CloseAndClear()
{
    m_closing = true;
    close();
    m_rowCount = 1;
    ui->insertGeometryTable->clearContents();
}

void ZynGeometryInsert::closeEvent(QCloseEvent* event)
{
    ZynHideOnClose(this, event);
    if (!m_closing)
        CloseAndClear();
    m_closing = false;
}

void ZynGeometryInsert::keyPressEvent(QKeyEvent* event)
{
    if (!ZynProjectManager::GetInstance()->GetActiveProject())
        return;
    if (ZynPointInsertTable::IsInsertKey(event))
        on_insertButton_clicked();
}

void ZynGeometryInsert::mousePressEvent(QMouseEvent* event)
{
    m_dragger.MousePress(event);
}

void ZynGeometryInsert::mouseMoveEvent(QMouseEvent* event)
{
    m_dragger.MouseMove(this, event);
}

void ZynGeometryInsert::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragger.MouseRelease(event);
}
