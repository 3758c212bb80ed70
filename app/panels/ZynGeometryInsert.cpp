/*
 * Builds the form for a free-drawn outline and turns its table into a project object. The window
 * itself keeps little logic: rows, dragging, closing and the confirm key are passed to m_points,
 * which works on the same form and calls back into UpdateTabOrder. Data flows from the spin boxes
 * in the display unit, through a check in metres, to the active project, and back out in the
 * display unit through geometryAdded. Nothing is written to the project until every row that can
 * be read has passed the checks.
 */
#include "panels/ZynGeometryInsert.h"

#include "panels/ZynPointInsertTable.h"
#include "panels/ZynPointTableWindow.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/FocusForwarder.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/vtk/ZynRenderBatch.h"
#include "panels/ZynTableSpinBox.h"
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
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// One unit per coordinate column, X, Y and Z, handed to m_points in the constructor.
constexpr ZynUnitType kPointUnits[3] = { ZYN_UNIT_DISTANCE, ZYN_UNIT_DISTANCE, ZYN_UNIT_DISTANCE };

// "Free draw %1" from the project's free-draw counter + 1, skipping names
// the geometry group already holds: the counter does not count free draws
// inserted here, so the plain default could repeat a taken name forever.
QString defaultName(const ZynProject* project)
{
    // With a counter of 2 the search starts at "Free draw 3"; if that name is taken, it tries 4,
    // then 5, until one is free.
    int number = project->GetObjectCount(ZYN_FREE_DRAW) + 1;
    QString name = ZynGeometryInsert::tr("Free draw %1").arg(number);
    while (!project->IsNameUnique(name, ZYN_INVENTORY_GEOMETRY, false))
        name = ZynGeometryInsert::tr("Free draw %1").arg(++number);
    return name;
}

} // namespace

// The window's form.
class Ui_ZynGeometryInsert : public ZynPointTableForm
{
public:
    // Only the widgets particular to this window; geoName, layerList, the buttons and widget_6
    // come from ZynPointTableForm.
    QLabel* positionLabel = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* label_3 = nullptr;
    QTableWidget* insertGeometryTable = nullptr;
    QCheckBox* checkBox = nullptr;

    void setupUi(QMainWindow* window)
    {
        if (window->objectName().isEmpty())
            window->setObjectName(QStringLiteral("ZynGeometryInsert"));
        window->setFixedSize(500, 431);
        centralwidget = Child<QWidget>(window, "centralwidget");
        auto* page = new QVBoxLayout(centralwidget);
        page->setContentsMargins(0, 0, 0, 0);
        page->setSpacing(0);

        AddNameRow(page);
        AddHeaderRow(page, 220);
        auto* position = new QVBoxLayout(widget_6);
        position->setContentsMargins(0, 0, 0, 0);
        position->setSpacing(0);
        positionLabel = HeaderLabel(widget_6, "positionLabel", "insertGeometry_positionlabel");
        positionLabel->setFixedSize(220, 19);
        auto* axes = new QHBoxLayout;
        axes->setSpacing(0);
        label_5 = HeaderLabel(widget_6, "label_5", "insertGeometry_label5");
        label_4 = HeaderLabel(widget_6, "label_4", "insertGeometry_label4");
        label_3 = HeaderLabel(widget_6, "label_3", "insertGeometry_label3");
        label_3->setFixedWidth(73);
        axes->addWidget(label_5);
        axes->addWidget(label_4);
        axes->addWidget(label_3);
        position->addWidget(positionLabel);
        position->addLayout(axes);

        insertGeometryTable = Child<QTableWidget>(centralwidget, "insertGeometryTable");
        AddTable(page, insertGeometryTable);
        checkBox = Child<QCheckBox>(centralwidget, "checkBox");
        checkBox->setAccessibleName(QStringLiteral("insertGeometry_checkbox"));
        AddFooter(page, checkBox);
        window->setCentralWidget(centralwidget);

        // Links neighbours in pairs, so the eight widgets take seven calls, the last from
        // cancelButton to insertButton.
        QWidget* order[] = { geoName, layerList, insertElementGeometry, deleteElementGeometry,
            insertGeometryTable, checkBox, cancelButton, insertButton };
        for (size_t i = 0; i + 1 < std::size(order); ++i)
            QWidget::setTabOrder(order[i], order[i + 1]);

        retranslateUi(window);
        // Connects the on_<object name>_<signal> slots, so the widgets must exist by now and their
        // object names must match the slot names; renaming one side alone cuts the connection
        // without a compile error.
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
    // Needs the finished form, so it follows setupUi. The callback lets m_points have the tab
    // order rebuilt through this window.
    m_points = std::make_unique<ZynPointTableWindow>(
        this, *ui, ui->insertGeometryTable, kPointUnits, [this] { UpdateTabOrder(); });
    // Places geoName and the table between the two forwarders: TableForwarder, geoName, table,
    // NameForwarder.
    setTabOrder(m_points->TableForwarder(), ui->geoName);
    setTabOrder(ui->geoName, ui->insertGeometryTable);
    setTabOrder(ui->insertGeometryTable, m_points->NameForwarder());
}

ZynGeometryInsert::~ZynGeometryInsert()
{
    // m_points was given the form, so it goes before the form is deleted.
    m_points.reset();
    delete ui;
}

void ZynGeometryInsert::Reset()
{
    ui->checkBox->setChecked(false);
    // ResetRows also hands back the project to take defaults from. When it is null the unit label
    // is still refreshed, but ShowDefaults is not called.
    ZynProject* project = m_points->ResetRows();
    UpdateUnitLabels();
    if (project)
        m_points->ShowDefaults(project, defaultName(project));
}

int ZynGeometryInsert::RowCount() const
{
    return m_points->RowCount();
}

int ZynGeometryInsert::CurrentRow() const
{
    return m_points->CurrentRow();
}

void ZynGeometryInsert::UpdateUnitLabels()
{
    // Replaces the fixed "(m)" text from retranslateUi with the unit in use.
    ui->positionLabel->setText(ZynPointInsertTable::WithUnit(tr("Position ")));
}

void ZynGeometryInsert::AddPointRow(const double point[3], int row)
{
    m_points->AddPointRow(point, row);
}

// Works from the last row up, because setTabOrder puts the second widget directly behind the
// first. With two rows, row 1 gives table, x1, y1, z1; row 0 then slips in ahead of it: table, x0,
// y0, z0, x1, y1, z1. Going downwards would leave the rows in reverse order.
void ZynGeometryInsert::UpdateTabOrder()
{
    QTableWidget* table = ui->insertGeometryTable;
    for (int row = table->rowCount() - 1; row >= 0; --row) {
        ZynDoubleSpinBox* x = GetTableSpinBox(table, row, 1);
        ZynDoubleSpinBox* y = GetTableSpinBox(table, row, 2);
        ZynDoubleSpinBox* z = GetTableSpinBox(table, row, 3);
        // A row that lacks one of its three spin boxes is left out of the chain.
        if (!x || !y || !z)
            continue;
        setTabOrder(table, x);
        setTabOrder(x, y);
        setTabOrder(y, z);
    }
}

void ZynGeometryInsert::on_insertElementGeometry_clicked()
{
    m_points->InsertRowAfterCurrent();
}

void ZynGeometryInsert::on_deleteElementGeometry_clicked()
{
    m_points->DeleteCurrentRow();
}

void ZynGeometryInsert::on_insertGeometryTable_clicked(const QModelIndex& index)
{
    m_points->SelectRow(index.row());
}

void ZynGeometryInsert::on_layerList_highlighted(const QString& text)
{
    Q_UNUSED(text)
    m_points->ForgetDrag();
}

// Checks all rows first, then the name, then creates the object. Each failed step returns with the
// window still open and its rows kept, so that the user can correct them and press Insert again.
void ZynGeometryInsert::on_insertButton_clicked()
{
    const ZynRenderBatch batch;
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL, QStringLiteral("Inserted Free drawn geometry"));
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    const double toMetres = ZynUnitManager::DisplayToMetres();

    QTableWidget* table = ui->insertGeometryTable;
    std::vector<double> metres;
    // The table row behind each accepted point. Skipped rows make the two counts differ: if the
    // second row cannot be read, the second accepted point belongs to row 2, and a warning must
    // call it Point 3.
    std::vector<int> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        double point[3];
        if (!ZynPointInsertTable::ReadRow(table, row, point))
            continue;
        // Limits and duplicates are tested in metres, the unit the project also receives.
        for (double& value : point)
            value *= toMetres;
        if (!ZynModelViewAxisLimits::GetInstance()->IsPointInsideLimits(point[0], point[1], point[2])) {
            ZynPointInsertTable::ShowGeometryWarning(QStringLiteral("Point ") + QString::number(row + 1)
                + QStringLiteral(" is outside Model View Axis Limits"));
            if (ZynDoubleSpinBox* x = GetTableSpinBox(table, row, 1))
                x->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Compares with every point accepted so far; the coordinates of point i start at metres[3
        // * i].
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
    // Tested only after the rows, so the warnings appear even when no project is active.
    if (!project)
        return;

    const QString name = ui->geoName->text().trimmed();
    // A refused name is replaced by a free default, and the user has to press Insert again to
    // accept it.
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
    // Comes after AddObject has succeeded, since it supplies the points and the closed flag for
    // the free draw requested there.
    project->FinishFreeDraw(metres, ui->checkBox->isChecked(), false);
    m_points->CloseAndClear();

    // The signal carries a converted copy, because the table has already been cleared. With
    // factors of 0.3048 and its inverse, a typed 10 is stored as 3.048 and announced as 10 again,
    // up to rounding.
    const double toDisplay = ZynUnitManager::MetresToDisplay();
    std::vector<double> shown(metres);
    for (double& value : shown)
        value *= toDisplay;
    emit geometryAdded(shown);
}

void ZynGeometryInsert::on_cancelButton_clicked()
{
    m_points->CloseAndClear();
}

void ZynGeometryInsert::onCloseBtnClicked()
{
    m_points->CloseAndClear();
}

void ZynGeometryInsert::closeEvent(QCloseEvent* event)
{
    m_points->CloseEvent(event);
}

void ZynGeometryInsert::keyPressEvent(QKeyEvent* event)
{
    // The confirm key takes the same path as the Insert button, with all its checks.
    if (m_points->IsConfirmKey(event))
        on_insertButton_clicked();
}

void ZynGeometryInsert::mousePressEvent(QMouseEvent* event)
{
    m_points->MousePress(event);
}

void ZynGeometryInsert::mouseMoveEvent(QMouseEvent* event)
{
    m_points->MouseMove(event);
}

void ZynGeometryInsert::mouseReleaseEvent(QMouseEvent* event)
{
    m_points->MouseRelease(event);
}
