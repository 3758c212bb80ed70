/*
 * Builds a multilevel visual aid from table rows of distance, elevation and width measured from a
 * reference point. Reset has to fill the form before each use; the insert slot then reads the rows
 * into a flat list of metre and degree triples, checks it and hands it to CreateVisualAid. Levels
 * that all have zero width become one open polyline; otherwise neighbouring levels are joined by
 * strips, which are grouped under the aid's name from three levels up. Action recording is held
 * back while the parts are made, and a single action afterwards covers them.
 */
#include "panels/ZynMultilevelVisualAidInsert.h"

#include "panels/ZynPointInsertTable.h"
#include "panels/ZynTableSpinBox.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMathUtils.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/FocusForwarder.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/ZynTableView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Units in the order of a level's three values: distance, elevation, width. Elevation is in
// degrees, so it takes a plain two-decimal box that does not follow the length unit.
constexpr ZynUnitType kLevelUnits[3]
    = { ZYN_UNIT_DISTANCE, ZynDoubleSpinBox::PlainTwoDecimals, ZYN_UNIT_DISTANCE };

// The object name matters beyond styling: connectSlotsByName finds the on_..._clicked slots
// through it, so renaming a widget here silently disconnects its slot.
template <typename T> T* child(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The accessible name is passed apart from the object name because several labels share one.
QLabel* label(QWidget* parent, const char* name, const char* accessible)
{
    auto* widget = child<QLabel>(parent, name);
    widget->setAlignment(Qt::AlignCenter);
    widget->setAccessibleName(QString::fromLatin1(accessible));
    return widget;
}

// A distance box shows the current unit's decimals and scales its metre range.
ZynDoubleSpinBox* referenceBox(QWidget* parent, const char* name, ZynUnitType unit = ZynDoubleSpinBox::NoUnit)
{
    auto* box = new ZynDoubleSpinBox(unit, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedSize(50, 22);
    box->setAlignment(Qt::AlignCenter);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setRange(-99999.99, 99999.99);
    return box;
}

// Multiply metres by this before showing or announcing them.
double metresToDisplay()
{
    return ZynUnitManager::MetresToDisplay();
}

// Multiply a typed length by this to get metres. It is asked for at each read, so a change of unit
// is picked up.
double displayToMetres()
{
    return ZynUnitManager::DisplayToMetres();
}

// The project's object of that name: a geometry by its map, else (a group,
// which the geometry map does not hold) the first layer object bearing it.
ZynObject* objectNamed(const ZynProject* project, const QString& name)
{
    // The project must not be null; callers check that first. The name may belong to several layer
    // objects, in which case the first one met in layer order wins.
    if (ZynObject* object = project->GetGeometryByName(name))
        return object;
    const ZynLayerManager* layers = project->GetLayerManager();
    if (!layers)
        return nullptr;
    for (auto layer = layers->LayersBegin(); layer != layers->LayersEnd(); ++layer) {
        for (auto it = (*layer)->ObjectsBegin(); it != (*layer)->ObjectsEnd(); ++it) {
            if (it->second && it->second->GetName() == name)
                return it->second;
        }
    }
    return nullptr;
}

} // namespace

// The dialog's form.
class Ui_ZynMultilevelVisualAidInsert
{
public:
    QWidget* centralwidget = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* geoName = nullptr;
    // Holds sample entries until Reset replaces them with the project's layers.
    ZynCustomComboBox* layerList = nullptr;
    QLabel* RefPosLabel = nullptr;
    QWidget* widget_36 = nullptr;
    QLabel* label_181 = nullptr;
    QLabel* label_182 = nullptr;
    QLabel* label_183 = nullptr;
    ZynDoubleSpinBox* xRefPos = nullptr;
    ZynDoubleSpinBox* yRefPos = nullptr;
    ZynDoubleSpinBox* zRefPos = nullptr;
    QLabel* RefPosLabel_2 = nullptr;
    QWidget* widget_37 = nullptr;
    QLabel* label_186 = nullptr;
    // Despite its name this is the azimuth of the reference point in degrees; it ends up as the
    // aid's rotation about Z and is never scaled by the length unit.
    ZynDoubleSpinBox* toeAngle = nullptr;
    QWidget* widget_5 = nullptr;
    QWidget* widget_6 = nullptr;
    QPushButton* insertElementGeometry = nullptr;
    QPushButton* deleteElementGeometry = nullptr;
    QLabel* distanceLabel = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* widthLabel = nullptr;
    ZynTableWidget* insertGeometryTable = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* insertButton = nullptr;

    // Creates the widgets, lays them out and connects the slots. It must run before anything else
    // touches the members, which are null until then.
    void setupUi(QDialog* dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("ZynMultilevelVisualAidInsert"));
        dialog->resize(500, 469);
        dialog->setMinimumSize(500, 431);
        // Minimum and maximum width are equal, so just the height can vary, between 431 and 481.
        dialog->setMaximumSize(500, 481);
        auto* outer = new QVBoxLayout(dialog);
        outer->setContentsMargins(0, 0, 0, 0);
        centralwidget = child<QWidget>(dialog, "centralwidget");
        outer->addWidget(centralwidget);
        auto* page = new QVBoxLayout(centralwidget);
        page->setContentsMargins(0, 0, 0, 0);
        page->setSpacing(0);

        auto* nameHolder = new QWidget(centralwidget);
        nameHolder->setFixedHeight(39);
        auto* nameRow = new QHBoxLayout(nameHolder);
        nameRow->setContentsMargins(12, 0, 12, 0);
        label_2 = child<QLabel>(nameHolder, "label_2");
        geoName = child<QLineEdit>(nameHolder, "geoName");
        geoName->setFixedWidth(220);
        geoName->setMaximumHeight(22);
        layerList = child<ZynCustomComboBox>(nameHolder, "layerList");
        layerList->setMinimumSize(130, 28);
        layerList->addItems(
            { QStringLiteral("Layer 1"), QStringLiteral("Layer 2"), QStringLiteral("Layer 3") });
        nameRow->addWidget(label_2);
        nameRow->addWidget(geoName);
        nameRow->addWidget(layerList);
        page->addWidget(nameHolder);

        // Reference point and azimuth, each a header over its panel.
        auto* reference = new QHBoxLayout;
        reference->setContentsMargins(12, 0, 12, 40);
        reference->setSpacing(0);
        auto* positionColumn = new QVBoxLayout;
        positionColumn->setSpacing(0);
        RefPosLabel = label(centralwidget, "RefPosLabel", "table1_header");
        RefPosLabel->setFixedHeight(22);
        widget_36 = child<QWidget>(centralwidget, "widget_36");
        widget_36->setAccessibleName(QStringLiteral("table1_background"));
        widget_36->setFixedHeight(86);
        auto* positions = new QGridLayout(widget_36);
        label_181 = label(widget_36, "label_181", "table1_Label");
        label_182 = label(widget_36, "label_182", "table1_Label");
        label_183 = label(widget_36, "label_183", "table1_Label");
        xRefPos = referenceBox(widget_36, "xRefPos", ZYN_UNIT_DISTANCE);
        yRefPos = referenceBox(widget_36, "yRefPos", ZYN_UNIT_DISTANCE);
        zRefPos = referenceBox(widget_36, "zRefPos", ZYN_UNIT_DISTANCE);
        QLabel* axisLabels[3] = { label_181, label_182, label_183 };
        ZynDoubleSpinBox* boxes[3] = { xRefPos, yRefPos, zRefPos };
        // Both arrays run in x, y, z order, so row i pairs an axis letter with its box.
        for (int i = 0; i < 3; ++i) {
            axisLabels[i]->setFixedWidth(10);
            positions->addWidget(axisLabels[i], i, 0);
            positions->addWidget(boxes[i], i, 1);
        }
        positionColumn->addWidget(RefPosLabel);
        positionColumn->addWidget(widget_36);
        auto* azimuthColumn = new QVBoxLayout;
        azimuthColumn->setSpacing(0);
        RefPosLabel_2 = label(centralwidget, "RefPosLabel_2", "table1_header");
        RefPosLabel_2->setFixedHeight(22);
        RefPosLabel_2->setStyleSheet(QStringLiteral("border-right:1px solid black;"));
        widget_37 = child<QWidget>(centralwidget, "widget_37");
        widget_37->setAccessibleName(QStringLiteral("table1_background"));
        widget_37->setStyleSheet(QStringLiteral("border-right:1px solid black;"));
        widget_37->setFixedHeight(86);
        auto* azimuth = new QHBoxLayout(widget_37);
        label_186 = label(widget_37, "label_186", "table1_Label");
        label_186->setFixedWidth(10);
        label_186->setStyleSheet(QStringLiteral("border:none"));
        toeAngle = referenceBox(widget_37, "toeAngle");
        azimuth->addWidget(label_186);
        azimuth->addWidget(toeAngle);
        azimuthColumn->addWidget(RefPosLabel_2);
        azimuthColumn->addWidget(widget_37);
        reference->addLayout(positionColumn);
        reference->addLayout(azimuthColumn);
        page->addLayout(reference);

        auto* headerHolder = new QWidget(centralwidget);
        headerHolder->setFixedHeight(38);
        auto* headerRow = new QHBoxLayout(headerHolder);
        headerRow->setContentsMargins(12, 0, 12, 0);
        headerRow->setSpacing(0);
        widget_5 = child<QWidget>(headerHolder, "widget_5");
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
        widget_6 = child<QWidget>(headerHolder, "widget_6");
        widget_6->setAccessibleName(QStringLiteral("insertGeometryHeader"));
        widget_6->setFixedWidth(240);
        auto* columns = new QHBoxLayout(widget_6);
        columns->setContentsMargins(0, 0, 0, 0);
        columns->setSpacing(0);
        distanceLabel = label(widget_6, "distanceLabel", "insertGeometry_label5");
        label_4 = label(widget_6, "label_4", "insertGeometry_label4");
        widthLabel = label(widget_6, "widthLabel", "insertGeometry_label3");
        widthLabel->setFixedWidth(73);
        columns->addWidget(distanceLabel);
        columns->addWidget(label_4);
        columns->addWidget(widthLabel);
        headerRow->addWidget(widget_5);
        headerRow->addStretch();
        headerRow->addWidget(widget_6);
        page->addWidget(headerHolder);

        auto* tableRow = new QHBoxLayout;
        tableRow->setContentsMargins(12, 0, 12, 0);
        insertGeometryTable = child<ZynTableWidget>(centralwidget, "insertGeometryTable");
        ZynPointInsertTable::StyleTable(insertGeometryTable);
        insertGeometryTable->setFixedWidth(472);
        tableRow->addWidget(insertGeometryTable);
        page->addLayout(tableRow, 1);
        page->addSpacing(12);

        auto* footer = new QHBoxLayout;
        footer->setContentsMargins(12, 0, 12, 0);
        cancelButton = child<QPushButton>(centralwidget, "cancelButton");
        insertButton = child<QPushButton>(centralwidget, "insertButton");
        ZynPointInsertTable::StyleFooterButtons(cancelButton, insertButton);
        footer->addStretch();
        footer->addWidget(cancelButton);
        footer->addWidget(insertButton);
        page->addLayout(footer);
        page->addSpacing(8);

        QWidget* order[] = { geoName, layerList, xRefPos, yRefPos, zRefPos, toeAngle, insertElementGeometry,
            deleteElementGeometry, insertGeometryTable, cancelButton, insertButton };
        // Links each widget to its successor; the bound i + 1 stops at the last one, which has
        // none. The constructor later re-links part of this order.
        for (size_t i = 0; i + 1 < std::size(order); ++i)
            QWidget::setTabOrder(order[i], order[i + 1]);

        retranslateUi(dialog);
        // Has to come last: it connects slots by object name and sees only children that already
        // exist and are named.
        QMetaObject::connectSlotsByName(dialog);
    }

    // The headers get a fixed "(m)" here. UpdateUnitLabels overwrites the position, distance and
    // width headers with the current unit, so it has to run again after any retranslation.
    void retranslateUi(QDialog* dialog)
    {
        const char* context = "ZynMultilevelVisualAidInsert";
        dialog->setWindowTitle(
            QCoreApplication::translate(context, "Insert Free Draw Geometry(Multilevel Visual Aid)"));
        label_2->setText(QCoreApplication::translate(context, "Geometry Name"));
        geoName->setText(QCoreApplication::translate(context, "Multilevel VisualAid "));
        RefPosLabel->setText(QCoreApplication::translate(context, "Reference Point Position (m)"));
        label_181->setText(QStringLiteral("X"));
        label_182->setText(QStringLiteral("Y"));
        label_183->setText(QStringLiteral("Z"));
        RefPosLabel_2->setText(QCoreApplication::translate(context, "Reference Point Azimuth (\u00B0)"));
        label_186->setText(QStringLiteral("z"));
        distanceLabel->setText(QCoreApplication::translate(context, "Distance (m)"));
        label_4->setText(QCoreApplication::translate(context, "Elevation (\u00B0)"));
        widthLabel->setText(QCoreApplication::translate(context, "Width (m)"));
        cancelButton->setText(QCoreApplication::translate(context, "Cancel"));
        insertButton->setText(QCoreApplication::translate(context, "Insert"));
    }
};

ZynMultilevelVisualAidInsert::ZynMultilevelVisualAidInsert(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_ZynMultilevelVisualAidInsert)
{
    ui->setupUi(this);
    ui->layerList->setItemDelegate(new ZynComboBoxDelegate);
    // A combo box does not own its delegate.
    ui->layerList->itemDelegate()->setParent(ui->layerList);
    // setWindowFlags replaces the whole set. With CustomizeWindowHint the default title bar
    // buttons are gone, and only the hints listed here, title and close button, come back.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    ZynPointInsertTable::SetUpTable(ui->insertGeometryTable);
    ui->insertGeometryTable->setScrollWithTab(true);
    // A click on an empty part of the form takes the focus away from a box being edited, which
    // makes the spin box take over its typed text.
    ui->centralwidget->setFocusPolicy(Qt::ClickFocus);

    m_nameForwarder = new FocusForwarder(ui->geoName, ui->geoName->parentWidget());
    m_nameForwarder->setObjectName(QStringLiteral("geoNameForwarder"));
    m_tableForwarder = new FocusForwarder(ui->insertGeometryTable, ui->insertGeometryTable->parentWidget());
    m_tableForwarder->setObjectName(QStringLiteral("tableForwarder"));
    // The chain starts at the forwarder built for the table and ends at the one built for the name
    // field, with the form's inputs between them. The layer list and the buttons are not part of
    // it.
    QWidget* chain[] = { m_tableForwarder, ui->geoName, ui->xRefPos, ui->yRefPos, ui->zRefPos, ui->toeAngle,
        ui->insertGeometryTable, m_nameForwarder };
    for (size_t i = 0; i + 1 < std::size(chain); ++i)
        setTabOrder(chain[i], chain[i + 1]);
}

ZynMultilevelVisualAidInsert::~ZynMultilevelVisualAidInsert()
{
    // Frees just the struct of pointers; the widgets belong to the dialog through their parents
    // and are deleted by Qt.
    delete ui;
}

// Brings the form to its starting state: two levels, a proposed name and the project's layers. The
// reference position and azimuth boxes keep their values. Without an active project the rows are
// still made, but name and layer list are not filled.
void ZynMultilevelVisualAidInsert::Reset()
{
    ui->layerList->clear();
    ui->insertGeometryTable->clearContents();
    ui->insertGeometryTable->setRowCount(0);
    // AddPointRow does not touch the count, so it is set here to match the two rows added below.
    m_rowCount = 2;

    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    const double first[3] = { 0.0, 0.0, 0.0 };
    const double second[3] = { ZynPointInsertTable::SecondDefaultDistance(project), 0.0, 0.0 };
    AddPointRow(first);
    AddPointRow(second);
    // Row index 1 is the second level, so a first press of the insert button adds the new row
    // after it.
    m_currentRow = 1;
    UpdateUnitLabels();

    if (!project)
        return;
    ui->geoName->setText(project->GetNextObjectName(ZYN_MULTILEVEL_VISUAL_AID));
    ZynPointInsertTable::FillLayerList(ui->layerList, ui->insertButton, project);
}

// Changes header texts only; numbers already standing in the boxes are not converted.
void ZynMultilevelVisualAidInsert::UpdateUnitLabels()
{
    ui->RefPosLabel->setText(ZynPointInsertTable::WithUnit(tr("Reference Point Position ")));
    ui->distanceLabel->setText(ZynPointInsertTable::WithUnit(tr("Distance ")));
    ui->widthLabel->setText(ZynPointInsertTable::WithUnit(tr("Width ")));
}

// The level is given as distance, elevation, width. The tab order is rebuilt because the boxes of
// a new row are not yet in their place in it.
void ZynMultilevelVisualAidInsert::AddPointRow(const double level[3], int row)
{
    ZynPointInsertTable::InsertPointRow(ui->insertGeometryTable, level, row, kLevelUnits);
    UpdateTabOrder();
}

// Links the boxes row by row through columns 1 to 3, starting at the table itself. setTabOrder
// puts its second widget directly behind the first, so the boxes land between the table and the
// name forwarder that the constructor placed after it, and the chain's end stays intact. A cell
// without a spin box is passed over.
void ZynMultilevelVisualAidInsert::UpdateTabOrder()
{
    QTableWidget* table = ui->insertGeometryTable;
    QWidget* previous = table;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 1; column < 4; ++column) {
            if (ZynDoubleSpinBox* field = GetTableSpinBox(table, row, column)) {
                setTabOrder(previous, field);
                previous = field;
            }
        }
    }
}

void ZynMultilevelVisualAidInsert::on_insertElementGeometry_clicked()
{
    ZynPointInsertTable::InsertRowAfterCurrent(
        ui->insertGeometryTable, m_rowCount, m_currentRow, kLevelUnits);
    UpdateTabOrder();
}

void ZynMultilevelVisualAidInsert::on_deleteElementGeometry_clicked()
{
    // No new tab order is needed here: Qt takes destroyed widgets out of the focus chain itself,
    // and the rest keep their sequence.
    ZynPointInsertTable::DeleteCurrentRow(ui->insertGeometryTable, m_rowCount, m_currentRow);
}

// Inserting and deleting act on m_currentRow, so it has to follow the row shown as selected.
void ZynMultilevelVisualAidInsert::on_insertGeometryTable_clicked(const QModelIndex& index)
{
    ZynPointInsertTable::SelectRow(ui->insertGeometryTable, index.row());
    m_currentRow = index.row();
}

// Starts with a fresh dragger while the popup is browsed, so that a mouse press remembered from
// before cannot go on moving the dialog.
void ZynMultilevelVisualAidInsert::on_layerList_highlighted(const QString& text)
{
    Q_UNUSED(text)
    m_dragger = ZynWindowDragger();
}

// Returns three values per readable row: distance in metres, elevation in degrees, width in
// metres. With a factor of 0.3048, a row of 10, 30, 2 gives 3.048, 30, 0.6096. An empty list means
// that no row could be read or that two rows are equal; in the second case the user has already
// been warned.
QList<double> ZynMultilevelVisualAidInsert::ReadLevels()
{
    const double toMetres = displayToMetres();
    QTableWidget* table = ui->insertGeometryTable;
    QList<double> levels;
    // Table row of each level kept. Skipped rows make the two indexes drift apart: if row 1 is
    // skipped, level 1 comes from row 2, and a warning must name it Point 3.
    QList<int> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        double level[3];
        if (!ZynPointInsertTable::ReadRow(table, row, level))
            continue;
        level[0] *= toMetres;
        level[2] *= toMetres;
        // Compares with every earlier level, not only the one before, so equal rows are refused
        // even when others lie between them.
        for (int i = 0; i < rows.size(); ++i) {
            if (ZynCommonUtils::IsEqual(levels[3 * i], level[0])
                && ZynCommonUtils::IsEqual(levels[3 * i + 1], level[1])
                && ZynCommonUtils::IsEqual(levels[3 * i + 2], level[2])) {
                ZynPointInsertTable::ShowGeometryWarning(QStringLiteral("Duplicate points exist in Point ")
                    + QString::number(rows[i] + 1) + QStringLiteral(" and Point ")
                    + QString::number(row + 1));
                return {};
            }
        }
        levels << level[0] << level[1] << level[2];
        rows << row;
    }
    return levels;
}

// A failed check leaves the dialog open with its input. A taken name is replaced by the project's
// next proposal, and the user has to press insert again.
void ZynMultilevelVisualAidInsert::on_insertButton_clicked()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_GENERAL, QStringLiteral("Inserted Multilevel Visual Aid geometry"));
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project) {
        CloseAndClear();
        return;
    }
    const QList<double> definition = ReadLevels();
    if (definition.isEmpty())
        return;
    // Only the three coordinates are scaled. The azimuth stays in degrees, as the record expects
    // it.
    const double toMetres = displayToMetres();
    const double reference[3] = { ui->xRefPos->value() * toMetres, ui->yRefPos->value() * toMetres,
        ui->zRefPos->value() * toMetres };
    const double azimuth = ui->toeAngle->value();
    const QString name = ui->geoName->text().trimmed();
    if (!CheckLevels(definition, reference))
        return;
    if (!NamesFree(project, definition, reference, name)) {
        ui->geoName->setText(project->GetNextObjectName(ZYN_MULTILEVEL_VISUAL_AID));
        return;
    }
    // Ignored, since hasPlacement is false; the aid stays at its reference point.
    const double noPlacement[3] = { 0.0, 0.0, 0.0 };
    CreateVisualAid(definition, name, ui->layerList->currentText(), azimuth, 0.0, reference,
        FaceStateRecords(), noPlacement, false);
    CloseAndClear();
}

// Level k lies in the vertical plane y = reference y, each level being measured from the reference
// point and not from the level before. Left and right are half the width away in y. With reference
// (1, 2, 0), distance 10, elevation 30 and width 4, the point is (8.66 + 1, 2, 5), left has y = 4
// and right y = 0. The azimuth is not part of this; the finished aid is rotated instead.
void ZynMultilevelVisualAidInsert::LevelPoints(const QList<double>& definition, const double reference[3],
    int k, double point[3], double left[3], double right[3])
{
    // value() yields 0.0 beyond the end of the list, so an index too high gives the reference
    // point rather than a failed access.
    const double distance = definition.value(3 * k);
    const double elevation = ZynMathUtils::DegreeToRad(definition.value(3 * k + 1));
    const double width = definition.value(3 * k + 2);
    point[0] = reference[0] + distance * std::cos(elevation);
    point[1] = reference[1];
    point[2] = reference[2] + distance * std::sin(elevation);
    left[0] = right[0] = point[0];
    left[2] = right[2] = point[2];
    left[1] = reference[1] + width / 2.0;
    right[1] = reference[1] - width / 2.0;
}

// Gives the centre points as a flat x, y, z list, but only when each width is exactly zero. One
// wide level, an empty list or a size that is no multiple of 3 gives an empty result, which
// callers take as the sign to build strips.
std::vector<double> ZynMultilevelVisualAidInsert::ComputeLevelPoints(
    const QList<double>& definition, const double reference[3])
{
    std::vector<double> points;
    if (definition.isEmpty() || definition.size() % 3 != 0)
        return points;
    for (int k = 0; k < definition.size() / 3; ++k) {
        if (definition[3 * k + 2] != 0.0)
            return {};
        double point[3], left[3], right[3];
        LevelPoints(definition, reference, k, point, left, right);
        points.insert(points.end(), point, point + 3);
    }
    return points;
}

// Outline between levels k and k + 1, walked left0, left1, right1, right0, with a point dropped
// when it equals the one before. Widths 2 and 2 give four corners; widths 0 and 2 give a closed
// triangle; widths 0 and 0 give left0, left1 and a return to the start that is removed, so an open
// line of two points remains. Level k + 1 must exist.
std::vector<double> ZynMultilevelVisualAidInsert::BuildStripOutline(
    const QList<double>& definition, const double reference[3], int k, bool& closed)
{
    double point[3], left0[3], right0[3], left1[3], right1[3];
    LevelPoints(definition, reference, k, point, left0, right0);
    LevelPoints(definition, reference, k + 1, point, left1, right1);
    std::vector<double> outline(left0, left0 + 3);
    for (const double* next : { left1, right1, right0 }) {
        if (!ZynCommonUtils::ArePointsEqual(&outline[outline.size() - 3], next))
            outline.insert(outline.end(), next, next + 3);
    }
    // A zero width makes the return side end on the start: drop the repeat,
    // and draw what is left as a line when it encloses no area.
    if (outline.size() > 3 && ZynCommonUtils::ArePointsEqual(&outline[outline.size() - 3], outline.data()))
        outline.resize(outline.size() - 3);
    // Three values make a point, so 9 means three points, the least that can be closed.
    closed = outline.size() >= 9;
    // A single point is left when both levels have no width and the same position. The empty
    // outline reports that to DegenerateStrip.
    if (outline.size() < 6)
        outline.clear();
    return outline;
}

// Index of the first neighbouring pair that collapses to one point, or -1. This finds cases the
// row comparison in ReadLevels lets through: (0, 0, 0) and (0, 45, 0) differ in elevation, yet at
// distance 0 both are the reference point.
int ZynMultilevelVisualAidInsert::DegenerateStrip(const QList<double>& definition, const double reference[3])
{
    bool closed = false;
    for (int k = 0; k + 1 < definition.size() / 3; ++k) {
        if (BuildStripOutline(definition, reference, k, closed).empty())
            return k;
    }
    return -1;
}

// Names the aid will occupy, its own first. Three levels with some width, named A, give A, A_0 and
// A_1: the group and its two strips. A polyline or a single strip bears the name A itself.
// CreateStripAid relies on this order.
QStringList ZynMultilevelVisualAidInsert::ObjectNames(
    const QList<double>& definition, const double reference[3], const QString& name)
{
    const int n = definition.size() / 3;
    QStringList names { name };
    if (n >= 3 && ComputeLevelPoints(definition, reference).empty()) {
        for (int k = 0; k + 1 < n; ++k)
            names << QStringLiteral("%1_%2").arg(name).arg(k);
    }
    return names;
}

bool ZynMultilevelVisualAidInsert::CheckLevels(const QList<double>& definition, const double reference[3])
{
    const int k = DegenerateStrip(definition, reference);
    if (k < 0)
        return true;
    // k counts from 0 and the warning from 1, so a collapse at k = 0 reads Point 1 and Point 2.
    ZynPointInsertTable::ShowGeometryWarning(QStringLiteral("Duplicate points exist in Point ")
        + QString::number(k + 1) + QStringLiteral(" and Point ") + QString::number(k + 2));
    return false;
}

// The strip names are tested along with the aid's own before anything is created, so a clash
// cannot stop the work halfway.
bool ZynMultilevelVisualAidInsert::NamesFree(
    ZynProject* project, const QList<double>& definition, const double reference[3], const QString& name)
{
    for (const QString& each : ObjectNames(definition, reference, name)) {
        if (!project->IsNameUnique(each, ZYN_INVENTORY_GEOMETRY, true))
            return false;
    }
    return true;
}

// The zero-width case: one free-draw object through all centre points, left open. False means that
// the object could not be added or is not found under its name afterwards.
bool ZynMultilevelVisualAidInsert::CreatePolylineAid(
    ZynProject* project, const QString& name, const QString& layer, const std::vector<double>& points)
{
    ZynAddObjectRequest request;
    request.type = ZYN_FREE_DRAW;
    request.name = name;
    request.layerName = layer.toStdString();
    if (!project->AddObject(request).success)
        return false;
    // Works on the object AddObject has just started, so the two calls must stay together and in
    // this order.
    project->FinishFreeDraw(points, false, false);
    EmitPoints(points);
    ZynObject* object = objectNamed(project, name);
    if (!object)
        return false;
    object->SetReferencePointId(0);
    ZynObjectPropertiesMapper::GetInstance()->NotifyPropertiesUpdated(object->GetProperties(), false);
    return true;
}

// Makes one free-draw object per neighbouring pair of levels. Two levels give a single strip that
// is the aid itself; from three up the strips are grouped under the aid's name. The names made so
// far are left in created even when a later strip fails, which lets the caller record them.
bool ZynMultilevelVisualAidInsert::CreateStripAid(ZynProject* project, const QList<double>& definition,
    const QString& name, const QString& layer, const double reference[3], QStringList& created)
{
    const int n = definition.size() / 3;
    const QStringList names = ObjectNames(definition, reference, name);
    QStringList ids;
    for (int k = 0; k + 1 < n; ++k) {
        // names[0] is the group's name, so strip k takes entry k + 1.
        const QString stripName = n <= 2 ? name : names.value(k + 1);
        ZynAddObjectRequest request;
        request.type = ZYN_FREE_DRAW;
        request.name = stripName;
        request.layerName = layer.toStdString();
        const ZynAddObjectResult result = project->AddObject(request);
        if (!result.success)
            return false;
        created << stripName;
        ids << result.id;
        bool closed = true;
        const std::vector<double> outline = BuildStripOutline(definition, reference, k, closed);
        project->FinishFreeDraw(outline, closed, false);
        if (n >= 3) {
            // The placement acts on the object being drawn, which finishing released.
            project->SetFreeDrawObject(project->GetObject(result.id));
            // n - 1 is the number of strips. The drawing object is released again right after, so
            // that the next AddObject does not meet the old one.
            project->PlaceFreeDrawAsVisualAid(0.0, reference[0], reference[1], reference[2], false, n - 1);
            project->SetFreeDrawObject(nullptr);
        }
        EmitPoints(outline);
        project->AddPickedObject(result.id, false);
    }
    if (n == 2) {
        if (ZynObject* object = objectNamed(project, name))
            project->AddPickedObject(object->GetGUID(), false);
    } else {
        // The signal below carries just the name, so the strips to be grouped must already be the
        // project's picked objects when it is sent.
        for (const QString& id : ids)
            project->AddPickedObject(id, false);
        project->HighlightPickedObjects(true);
        emit groupObject(name);
    }
    project->HighlightPickedObjects(true);
    // For three or more levels this finds the group, which exists only if the receiver of
    // groupObject has made it before the emit returned; a queued connection would make this fail.
    return objectNamed(project, name) != nullptr;
}

// Takes metres and degrees and works without the form, so it repeats the level and name checks and
// does nothing if one fails. It creates the geometry, turns it into a visual aid with reference,
// rotation and optional placement, restores face states if given, then records the action. The
// definition must hold whole triples.
void ZynMultilevelVisualAidInsert::CreateVisualAid(const QList<double>& definition, const QString& name,
    const QString& layerName, double azimuth, double rotationX, const double reference[3],
    const FaceStateRecords& faceStates, const double placement[3], bool hasPlacement)
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_GENERAL, QStringLiteral("Inserted Multilevel Visual Aid geometry"));
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project || !CheckLevels(definition, reference) || !NamesFree(project, definition, reference, name))
        return;
    ZynActionExecution* execution = project->GetActionExecution();
    QStringList created;
    bool ok = false;
    {
        // Lives to the end of this block. Adding, finishing and moving the parts would otherwise
        // enter the action history one by one; RecordAction below needs it gone. It stays empty
        // when the project has no action execution.
        std::unique_ptr<ZynActionRecordingBlocker> blocker;
        if (execution)
            blocker = std::make_unique<ZynActionRecordingBlocker>(execution);
        const std::vector<double> points = ComputeLevelPoints(definition, reference);
        if (points.empty()) {
            ok = CreateStripAid(project, definition, name, layerName, reference, created);
        } else {
            ok = CreatePolylineAid(project, name, layerName, points);
        }
        ZynObject* aid = ok ? objectNamed(project, name) : nullptr;
        if (aid && aid->GetProperties()) {
            ZynPrimitiveProperties* record = aid->GetProperties();
            aid->SetMultilevelVisualAid(true);
            aid->SetMultilevelVisualAidPoints(definition);
            // Set before the record is moved: the shape was computed around this point, so the
            // first move has to start from it.
            aid->SetFixedReferencePosition(reference[0], reference[1], reference[2]);
            record->SetX(float(reference[0]));
            record->SetY(float(reference[1]));
            record->SetZ(float(reference[2]));
            record->SetRotationX(float(rotationX));
            record->SetRotationZ(float(azimuth));
            aid->MoveToPropertiesPosition(true, false);
            // The number of strips, not of levels: three levels give 2.
            aid->SetMultilevelValue(definition.size() / 3 - 1);
            project->IncrementObjectCount(ZYN_MULTILEVEL_VISUAL_AID);
            // With false the vector holds the raw levels, in metres and degrees; EmitPoints sends
            // coordinates in display units with true. Receivers have to tell the two apart by the
            // flag.
            emit geometryAdded(std::vector<double>(definition.begin(), definition.end()), false);
            // A second move, made after the aid stands at its reference point, so the fixed
            // reference keeps the original position while the record takes the new one.
            if (hasPlacement) {
                record->SetX(float(placement[0]));
                record->SetY(float(placement[1]));
                record->SetZ(float(placement[2]));
                aid->MoveToPropertiesPosition(true, false);
            }
            // Dependent data is refreshed only after the states are back, and only for the kinds
            // of face the aid turns out to have. A failed restore is logged and the aid is kept.
            if (!faceStates.empty()) {
                if (RestoreFaceStatesFromRecords(aid, faceStates)) {
                    ZynObjectPropertiesMapper* hub = ZynObjectPropertiesMapper::GetInstance();
                    hub->EmitUpdatePredictionAndThroughCheckBoxesInUI(aid, false);
                    if (aid->HasPredictionFace())
                        hub->EmitAddObjToMeshList(aid);
                    if (aid->HasNonThroughFace())
                        project->UpdateAllCenteralLines();
                    if (aid->HasPredictionFace())
                        project->UpdateAllIntersections();
                } else {
                    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
                        QStringLiteral("Could not restore the face states of Multilevel Visual Aid ")
                            + aid->GetName());
                }
            }
        }
    }

    // On success the aid's name alone stands for everything, including a group's strips. After a
    // failure the strips already made are recorded instead, so they do not stay in the project
    // without an action. If nothing was made, nothing is recorded.
    const QStringList names = ok ? QStringList { name } : created;
    if (!execution || names.isEmpty())
        return;
    std::vector<ZynObjectPropertiesRecord*> operands;
    for (const QString& each : names) {
        if (ZynObject* object = objectNamed(project, each))
            execution->CreateOperandFromObject(object, operands, false);
    }
    if (!operands.empty())
        execution->RecordAction(1, operands);
}

// Scales a copy, since the caller goes on using the points in metres.
void ZynMultilevelVisualAidInsert::EmitPoints(const std::vector<double>& metres)
{
    const double factor = metresToDisplay();
    std::vector<double> shown(metres);
    for (double& value : shown)
        value *= factor;
    emit geometryAdded(shown, true);
}

void ZynMultilevelVisualAidInsert::on_cancelButton_clicked()
{
    CloseAndClear();
}

void ZynMultilevelVisualAidInsert::onCloseBtnClicked()
{
    CloseAndClear();
}

// Shared end of insert, cancel and closing. The flag goes up before close(), because closeEvent
// runs inside that call and would otherwise come back here. clearContents keeps the table's rows,
// so Reset has to rebuild them before the next use.
void ZynMultilevelVisualAidInsert::CloseAndClear()
{
    m_closing = true;
    close();
    m_rowCount = 1;
    ui->insertGeometryTable->clearContents();
}

void ZynMultilevelVisualAidInsert::closeEvent(QCloseEvent* event)
{
    ZynHideOnClose(this, event);
    // Flag down means the window itself was closed, so the clearing is still to be done. The
    // close() nested in CloseAndClear has no effect then, as Qt ignores it for a widget already
    // closing, and the flag is therefore lowered here.
    if (!m_closing)
        CloseAndClear();
    m_closing = false;
}

// The base class is not called, so QDialog's own handling of Escape and of the default button does
// not take place; only the insert key acts, and only with an active project.
void ZynMultilevelVisualAidInsert::keyPressEvent(QKeyEvent* event)
{
    if (!ZynProjectManager::GetInstance()->GetActiveProject())
        return;
    if (ZynPointInsertTable::IsInsertKey(event))
        on_insertButton_clicked();
}

// This and the next two handlers feed one dragger, which needs press, move and release in turn to
// move the window.
void ZynMultilevelVisualAidInsert::mousePressEvent(QMouseEvent* event)
{
    m_dragger.MousePress(event);
}

void ZynMultilevelVisualAidInsert::mouseMoveEvent(QMouseEvent* event)
{
    m_dragger.MouseMove(this, event);
}

void ZynMultilevelVisualAidInsert::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragger.MouseRelease(event);
}
