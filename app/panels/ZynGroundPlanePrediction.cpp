/*
 * Edits four ground planes in a table, stores them in the active project and draws the enabled one
 * in four views. LoadGroundPlanes fills the widgets from the project, and ApplyGroundPlanes writes
 * them back and redraws; between the two, edits live only in the widgets and are signalled by the
 * Apply button being enabled. Positions are held in metres in the project and in the display unit
 * in the table, while rotations pass through unchanged. At most one plane is in force at a time,
 * named by groundPlaneRow in the project settings.
 */
#include "panels/ZynGroundPlanePrediction.h"

#include "panels/ZynPointInsertTable.h"

#include "common/ZynUnitManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/vtk/ZynActor.h"
#include "prediction/ZynImageSources.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

#include <vtkCellArray.h>
#include <vtkDataSetMapper.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>

namespace {

// Creates a widget with a parent, which then owns it, and an object name, by which
// connectSlotsByName finds the buttons.
template <typename T> T* child(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

const char* const kHeaderStyle = "background:#404040;border:1px solid black;";

QLabel* headerLabel(QWidget* parent, const char* name, int x, int width, int minimumWidth)
{
    auto* label = child<QLabel>(parent, name);
    label->setGeometry(x, 10, width, 40);
    label->setMinimumSize(minimumWidth, 38);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QString::fromLatin1(kHeaderStyle));
    return label;
}

// A header block: a caption above three axis labels.
QWidget* axisHeader(QWidget* parent, const char* name, int x, QLabel*& caption, const char* captionName,
    QLabel* axes[3], const char* const axisNames[3])
{
    // The caption and the axis labels go back through the reference and the array, so that the
    // form can keep its own pointers to them; the block owns the labels.
    auto* block = child<QWidget>(parent, name);
    block->setGeometry(x, 10, 221, 40);
    block->setMinimumSize(219, 38);
    block->setAccessibleName(QStringLiteral("insertGeometryHeader"));
    auto* column = new QVBoxLayout(block);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    caption = child<QLabel>(block, captionName);
    caption->setFixedHeight(19);
    caption->setMinimumWidth(219);
    caption->setAlignment(Qt::AlignCenter);
    caption->setAccessibleName(QStringLiteral("insertGeometry_positionlabel"));
    column->addWidget(caption);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    // Both header blocks use these same accessible names; only the object names tell the position
    // and rotation labels apart.
    const char* const accessible[3]
        = { "insertGeometry_label5", "insertGeometry_label4", "insertGeometry_label3" };
    for (int i = 0; i < 3; ++i) {
        axes[i] = child<QLabel>(block, axisNames[i]);
        axes[i]->setAlignment(Qt::AlignCenter);
        axes[i]->setAccessibleName(QString::fromLatin1(accessible[i]));
        axes[i]->setStyleSheet(QString::fromLatin1(kHeaderStyle));
        row->addWidget(axes[i]);
    }
    column->addLayout(row);
    return block;
}

// Wraps a cell's content so that it sits centred instead of filling the cell. The frame is
// returned without a parent; the callers pass it to setCellWidget, which makes the table its
// owner, and the content goes with the frame.
QFrame* centredFrame(QWidget* content, const QMargins& margins)
{
    auto* frame = new QFrame;
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(margins);
    layout->setAlignment(Qt::AlignHCenter);
    content->setParent(frame);
    layout->addWidget(content);
    return frame;
}

// The 10 m square in z = 0, one polygon through the corners 0, 3, 2, 1.
vtkSmartPointer<vtkPolyData> groundSquare()
{
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(-5.0, -5.0, 0.0);
    points->InsertNextPoint(-5.0, 5.0, 0.0);
    points->InsertNextPoint(5.0, 5.0, 0.0);
    points->InsertNextPoint(5.0, -5.0, 0.0);
    vtkNew<vtkCellArray> polygons;
    // The order runs (-5, -5), (5, -5), (5, 5), (-5, 5), counter-clockwise seen from above, so the
    // polygon's normal points along +z.
    const vtkIdType corners[4] = { 0, 3, 2, 1 };
    polygons->InsertNextCell(4, corners);
    auto square = vtkSmartPointer<vtkPolyData>::New();
    square->SetPoints(points);
    square->SetPolys(polygons);
    return square;
}

// Null when no project is active, which the callers test before going on.
ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

} // namespace

// The dialog's form.
class Ui_ZynGroundPlanePrediction
{
public:
    QWidget* centralwidget = nullptr;
    QLabel* label_4 = nullptr;
    QWidget* verticalLayoutWidget = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* verticalWidget = nullptr;
    QTableWidget* groundPlaneTable = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_2 = nullptr;
    QWidget* widget_6 = nullptr;
    QLabel* positionLabel = nullptr;
    QLabel* label_12 = nullptr;
    QLabel* label_13 = nullptr;
    QLabel* label_14 = nullptr;
    QWidget* widget_7 = nullptr;
    QLabel* positionLabel_2 = nullptr;
    QLabel* label_15 = nullptr;
    QLabel* label_16 = nullptr;
    QLabel* label_17 = nullptr;
    QLabel* label = nullptr;
    QWidget* layoutWidget = nullptr;
    QPushButton* groundPlanePredict = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* applyBtn = nullptr;
    QPushButton* OkBtn = nullptr;

    void setupUi(QDialog* dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("ZynGroundPlanePrediction"));
        // Leaves the other windows usable while the dialog is open.
        dialog->setWindowModality(Qt::NonModal);
        dialog->setAccessibleName(QString());
        dialog->setFixedSize(760, 317);
        dialog->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

        centralwidget = child<QWidget>(dialog, "centralwidget");
        centralwidget->setGeometry(0, 0, 760, 317);
        label_4 = child<QLabel>(centralwidget, "label_4");
        label_4->setGeometry(300, 10, 161, 16);
        label_4->setAlignment(Qt::AlignCenter);

        verticalLayoutWidget = child<QWidget>(centralwidget, "verticalLayoutWidget");
        verticalLayoutWidget->setGeometry(10, 30, 782, 195);
        verticalLayout_2 = new QVBoxLayout(verticalLayoutWidget);
        verticalLayout_2->setContentsMargins(0, 0, 0, 0);
        verticalWidget = child<QWidget>(verticalLayoutWidget, "verticalWidget");
        verticalLayout_2->addWidget(verticalWidget);

        // The headers are placed by hand above the table's columns, which start at x = 9: 9 + 60 =
        // 69, 69 + 152 = 221, 221 + 3 * 73 = 440, 440 + 3 * 73 = 659. A column width changed in
        // the constructor therefore means moving every header to its right.
        label_3 = headerLabel(verticalWidget, "label_3", 9, 60, 60);
        label_2 = headerLabel(verticalWidget, "label_2", 69, 152, 152);
        QLabel* position[3] = {};
        const char* const positionNames[3] = { "label_12", "label_13", "label_14" };
        widget_6 = axisHeader(
            verticalWidget, "widget_6", 221, positionLabel, "positionLabel", position, positionNames);
        positionLabel->setFixedWidth(219);
        label_12 = position[0];
        label_13 = position[1];
        label_14 = position[2];
        QLabel* rotation[3] = {};
        const char* const rotationNames[3] = { "label_15", "label_16", "label_17" };
        widget_7 = axisHeader(
            verticalWidget, "widget_7", 440, positionLabel_2, "positionLabel_2", rotation, rotationNames);
        positionLabel_2->setMaximumWidth(221);
        label_15 = rotation[0];
        label_16 = rotation[1];
        label_17 = rotation[2];
        label = headerLabel(verticalWidget, "label", 659, 65, 61);

        groundPlaneTable = child<QTableWidget>(verticalWidget, "groundPlaneTable");
        // Column 0 holds the enable box, 1 the name, 2 to 4 the position, 5 to 7 the rotation and
        // 8 the visibility box.
        groundPlaneTable->setColumnCount(9);
        groundPlaneTable->setGeometry(9, 49, 715, 118);
        groundPlaneTable->setFixedSize(715, 118);
        groundPlaneTable->setLineWidth(0);
        // Tab then moves between widgets by the normal focus order and not from cell to cell.
        groundPlaneTable->setTabKeyNavigation(false);
        groundPlaneTable->setSelectionMode(QAbstractItemView::NoSelection);
        groundPlaneTable->setSelectionBehavior(QAbstractItemView::SelectRows);
        groundPlaneTable->setShowGrid(false);
        groundPlaneTable->setAccessibleName(QStringLiteral("freeDraw_TableWidget"));
        groundPlaneTable->setStyleSheet(QStringLiteral(
            "QTableWidget::item{background:#555555;border-bottom:1px solid #222222;border-right:1px solid "
            "#222222;}\nQTableWidget::item:first{border-bottom:1px solid red;}\n"
            "QTableWidget::item:selected{background:#5a85d6;}"));

        layoutWidget = child<QWidget>(centralwidget, "layoutWidget");
        layoutWidget->setGeometry(10, 260, 741, 41);
        auto* buttons = new QHBoxLayout(layoutWidget);
        buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
        buttons->setSpacing(0);
        buttons->setContentsMargins(0, 0, 0, 0);
        // The shared flag gives Cancel, Apply and OK a common accessible name, which Predict goes
        // without.
        const auto button = [this](const char* name, bool shared) {
            auto* pushButton = child<QPushButton>(layoutWidget, name);
            pushButton->setFixedSize(80, 28);
            if (shared)
                pushButton->setAccessibleName(QStringLiteral("Push_Btn"));
            return pushButton;
        };
        groundPlanePredict = button("groundPlanePredict", false);
        CancelBtn = button("CancelBtn", true);
        applyBtn = button("applyBtn", true);
        OkBtn = button("OkBtn", true);
        OkBtn->setDefault(true);
        buttons->addSpacerItem(new QSpacerItem(12, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        buttons->addWidget(groundPlanePredict);
        // The only expanding spacer: it keeps Predict at the left edge and pushes the other three
        // buttons to the right.
        buttons->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        buttons->addWidget(CancelBtn);
        buttons->addSpacerItem(new QSpacerItem(6, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        buttons->addWidget(applyBtn);
        buttons->addSpacerItem(new QSpacerItem(6, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
        buttons->addWidget(OkBtn);
        buttons->addSpacerItem(new QSpacerItem(12, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));

        retranslateUi(dialog);
        // The four buttons have no connect call of their own; they reach their on_..._clicked
        // slots by object name here, so it must run after they are created.
        QMetaObject::connectSlotsByName(dialog);
    }

    void retranslateUi(QDialog* dialog)
    {
        const char* context = "ZynGroundPlanePrediction";
        dialog->setWindowTitle(QCoreApplication::translate(context, "Ground Plane Prediction"));
        label_4->setText(QCoreApplication::translate(context, "Ground Plane Definitions"));
        label_3->setText(QCoreApplication::translate(context, "Enable"));
        label_2->setText(QCoreApplication::translate(context, "Name"));
        positionLabel->setText(QCoreApplication::translate(context, "Position (m)"));
        label_12->setText(QStringLiteral("X"));
        label_13->setText(QStringLiteral("Y"));
        label_14->setText(QStringLiteral("Z"));
        positionLabel_2->setText(QCoreApplication::translate(context, "Rotation"));
        label_15->setText(QStringLiteral("x"));
        label_16->setText(QStringLiteral("y"));
        label_17->setText(QStringLiteral("z"));
        label->setText(QCoreApplication::translate(context, "Visibility"));
        groundPlanePredict->setText(QCoreApplication::translate(context, "Predict"));
        CancelBtn->setText(QCoreApplication::translate(context, "Cancel"));
        applyBtn->setText(QCoreApplication::translate(context, "Apply"));
        OkBtn->setText(QCoreApplication::translate(context, "OK"));
    }
};

ZynGroundPlanePrediction::ZynGroundPlanePrediction(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_ZynGroundPlanePrediction)
{
    ui->setupUi(this);
    // Replaces the window flags as a whole. With Qt::CustomizeWindowHint only the decorations
    // listed appear, here the title bar and the close button.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);

    QTableWidget* table = ui->groundPlaneTable;
    table->horizontalHeader()->setVisible(false);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // The table itself takes no focus; the widgets in its cells still do.
    table->setFocusPolicy(Qt::NoFocus);
    table->verticalHeader()->setDefaultSectionSize(29);
    table->setColumnWidth(0, 60);
    table->setColumnWidth(1, 152);
    for (int column = 2; column < 8; ++column)
        table->setColumnWidth(column, 73);
    // The visibility column gets what is left: 715 - 60 - 152 - 6 * 73 = 65, the width of its
    // header.
    table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < 4; ++row) {
        // Must come before CreateRowWidgets, because it inserts the table row into which both
        // methods put their widgets.
        CreateCoordinateCells(row);
        CreateRowWidgets(row);
    }
}

ZynGroundPlanePrediction::~ZynGroundPlanePrediction()
{
    delete ui;
}

// Adds one row and its six spin boxes. Table column c is kept at m_coordinates[row][c - 2], so
// indices 0 to 2 are the position and 3 to 5 the rotation; loading and applying rely on this
// layout.
void ZynGroundPlanePrediction::CreateCoordinateCells(int row)
{
    QTableWidget* table = ui->groundPlaneTable;
    table->insertRow(row);
    for (int column = 2; column < 8; ++column) {
        const bool position = column < 5;
        ZynDoubleSpinBox* field = ZynPointInsertTable::PlaceFramedSpinBox(
            table, row, column, position ? ZYN_UNIT_DISTANCE : ZynDoubleSpinBox::PlainTwoDecimals);
        // Only the rotation fields get their limits here, one full turn either way.
        if (!position)
            field->setRange(-360.0, 360.0);
        // Set before the connection is made, so that the start value does not reach
        // OnSpinBoxValueChanged.
        field->setValue(0.0);
        connect(field, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ZynGroundPlanePrediction::OnSpinBoxValueChanged);
        m_coordinates[row][column - 2] = field;
    }
}

void ZynGroundPlanePrediction::CreateRowWidgets(int row)
{
    QTableWidget* table = ui->groundPlaneTable;
    m_enable[row] = new QCheckBox;
    m_enable[row]->setObjectName(QStringLiteral("enable%1").arg(row));
    // OnGroundPlaneEnabledClicked serves all four boxes and reads this property to learn which row
    // was clicked.
    m_enable[row]->setProperty("row", row);
    // clicked comes from the user's action and not from setChecked, so loading a project or
    // clearing the other boxes does not call the slot again.
    connect(m_enable[row], &QCheckBox::clicked, this, &ZynGroundPlanePrediction::OnGroundPlaneEnabledClicked);
    table->setCellWidget(row, 0, centredFrame(m_enable[row], QMargins(8, 0, 0, 0)));

    m_visible[row] = new QCheckBox;
    m_visible[row]->setObjectName(QStringLiteral("visibility%1").arg(row));
    m_visible[row]->setProperty("row", row);
    connect(
        m_visible[row], &QCheckBox::clicked, this, &ZynGroundPlanePrediction::OnVisibilityCheckBoxClicked);
    table->setCellWidget(row, 8, centredFrame(m_visible[row], QMargins(8, 0, 0, 0)));

    m_names[row] = new QLineEdit(QStringLiteral("Ground Plane %1").arg(row + 1));
    m_names[row]->setObjectName(QStringLiteral("name%1").arg(row));
    m_names[row]->setFixedSize(125, 22);
    // Emitted when Return is pressed or the field loses focus, so Apply becomes available once
    // typing ends and not at each key. Setting the text from code does not emit it.
    connect(m_names[row], &QLineEdit::editingFinished, this,
        &ZynGroundPlanePrediction::OnGroundPlaneLineEditChanged);
    table->setCellWidget(row, 1, centredFrame(m_names[row], QMargins(1, 1, 1, 1)));
}

// Refreshes the widgets from the active project; without one they keep what they show. A project
// without prediction data still gets its check boxes set from the settings.
void ZynGroundPlanePrediction::LoadGroundPlanes()
{
    ZynProject* project = activeProject();
    if (!project)
        return;
    ui->positionLabel->setText(ZynPointInsertTable::WithUnit(tr("Position ")));
    const double toDisplay = ZynUnitManager::MetresToDisplay();
    // Short lists (a project file lacking keys) fill only the cells they cover.
    if (const ZynSplPredictionData* data = project->GetPredictionData()) {
        const QList<double> positions = data->GetGroundPlanePositions();
        const QList<double> rotations = data->GetGroundPlaneRotations();
        const QStringList names = data->GetGroundPlaneNames();
        // Both lists are flat, three numbers to a row. For i = 7 the row is 7 / 3 = 2 and the axis
        // 7 % 3 = 1, so the position goes to index 1 and the rotation to index 4.
        for (int i = 0; i < 12; ++i) {
            if (i < positions.size())
                m_coordinates[i / 3][i % 3]->setValue(positions[i] * toDisplay);
            if (i < rotations.size())
                m_coordinates[i / 3][3 + i % 3]->setValue(rotations[i]);
        }
        for (int row = 0; row < 4 && row < names.size(); ++row)
            m_names[row]->setText(names[row]);
    }
    const ZynProjectSettings* settings = project->GetSettings();
    for (int row = 0; row < 4; ++row) {
        // At most one box is ticked, and none when the reflective property is off or there are no
        // settings, whatever groundPlaneRow holds.
        m_enable[row]->setChecked(
            settings && settings->enableReflectiveProperty && settings->groundPlaneRow == row);
        m_visible[row]->setChecked(settings && settings->groundPlaneVisibility.value(row, false));
    }
    // Has to come last: each setValue above that changes a number emits valueChanged, whose slot
    // enables Apply.
    ui->applyBtn->setEnabled(false);
}

// Copies the whole table into the project, edited or not, then tells listeners and redraws.
// Without an active project it does nothing.
void ZynGroundPlanePrediction::ApplyGroundPlanes()
{
    ZynProject* project = activeProject();
    if (!project)
        return;
    const double toMetres = ZynUnitManager::DisplayToMetres();
    // A project may have no prediction data yet, so an empty set is created to hold the planes.
    if (!project->GetPredictionData())
        project->SetPredictionData(std::make_unique<ZynSplPredictionData>());
    ZynSplPredictionData* data = project->GetPredictionData();
    // The lists are rebuilt by appending, so the old entries must go first. All four rows are
    // written in table order, enabled or not, because a row's place in the lists is what
    // groundPlaneRow refers to.
    data->ClearGroundPlanes();
    for (int row = 0; row < 4; ++row) {
        ZynDoubleSpinBox* const* cells = m_coordinates[row];
        data->AddGroundPlanePosition(
            cells[0]->value() * toMetres, cells[1]->value() * toMetres, cells[2]->value() * toMetres);
    }
    for (int row = 0; row < 4; ++row) {
        ZynDoubleSpinBox* const* cells = m_coordinates[row];
        data->AddGroundPlaneRotation(cells[3]->value(), cells[4]->value(), cells[5]->value());
    }
    for (int row = 0; row < 4; ++row)
        data->AddGroundPlaneName(m_names[row]->text());

    ZynProjectSettings* settings = project->GetSettings();
    // Starts from off, so that a table with no box ticked switches the property off.
    // groundPlaneRow then keeps its earlier value and has no effect on the drawing.
    settings->enableReflectiveProperty = false;
    for (int row = 0; row < 4; ++row) {
        if (m_enable[row]->isChecked()) {
            settings->enableReflectiveProperty = true;
            settings->groundPlaneRow = row;
        }
    }
    settings->groundPlaneVisibility.clear();
    for (int row = 0; row < 4; ++row)
        settings->groundPlaneVisibility.append(m_visible[row]->isChecked());
    // Apply is offered only after an edit of the table.
    project->SetModified(true);
    // Sent after the settings are written, so that a listener reading the project finds the new
    // state.
    emit predictButtonNameUpdate();
    // Removal must come first: ShowGroundPlanes overwrites m_actors, and the old squares would
    // stay in the renderers with nothing left here to remove them by.
    RemoveGroundPlanes();
    ShowGroundPlanes();
}

// Builds the transform from the stored lists and not from the table, so edits count only once
// applied. Gives null when the project, its prediction data or its settings are absent, which
// ShowGroundPlanes takes as nothing to draw.
vtkSmartPointer<vtkTransform> ZynGroundPlanePrediction::CreateGroundPlaneTransform() const
{
    ZynProject* project = activeProject();
    if (!project || !project->GetPredictionData() || !project->GetSettings())
        return nullptr;
    const ZynSplPredictionData* data = project->GetPredictionData();
    return ZynImageSources::GroundPlaneTransform(data->GetGroundPlanePositions().toVector(),
        data->GetGroundPlaneRotations().toVector(), project->GetSettings()->groundPlaneRow);
}

void ZynGroundPlanePrediction::ShowGroundPlanes()
{
    ZynProject* project = activeProject();
    const ZynProjectSettings* settings = project ? project->GetSettings() : nullptr;
    // Only the enabled row is ever drawn, and only if its own visibility box was applied as
    // ticked. A visible box on another row has no effect until that row is enabled.
    if (!settings || !settings->enableReflectiveProperty
        || !settings->groundPlaneVisibility.value(settings->groundPlaneRow, false))
        return;
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    vtkSmartPointer<vtkTransform> transform = CreateGroundPlaneTransform();
    if (!canvas || !transform)
        return;

    // Moves the corner points themselves, so the actors need no transform of their own.
    vtkNew<vtkTransformFilter> filter;
    filter->SetInputData(groundSquare());
    filter->SetTransform(transform);
    filter->Update();
    auto plane = vtkSmartPointer<vtkPolyData>::New();
    // The copy is independent of the filter, which ends with this method; the four mappers share
    // it.
    plane->DeepCopy(filter->GetOutput());

    for (int k = 0; k < 4; ++k) {
        // New returns an object that already carries one reference. Take adopts it without adding
        // another, so the actor is freed when its last holder lets go.
        m_actors[k] = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
        vtkNew<vtkDataSetMapper> mapper;
        mapper->SetInputData(plane);
        m_actors[k]->SetMapper(mapper);
        m_actors[k]->GetProperty()->SetColor(1.0, 1.0, 1.0);
        m_actors[k]->GetProperty()->SetOpacity(0.1);
        // Kept so that RemoveGroundPlanes later addresses the same views the actors were added to.
        m_views[k] = ZynCanvasWindows::ViewOf(canvas, k);
    }
    // Straight into the renderers: the square stays out of the pick list.
    for (int k = 0; k < 4; ++k) {
        // A view can be missing or have no renderer yet; the others are still served.
        if (m_views[k] && m_views[k]->GetRenderer()) {
            m_views[k]->GetRenderer()->AddActor(m_actors[k]);
            m_views[k]->Render();
        }
    }
}

void ZynGroundPlanePrediction::RemoveGroundPlanes()
{
    // Before the first drawing there is nothing to take out.
    if (!m_views[0] || !m_actors[0])
        return;
    for (int k = 0; k < 4; ++k) {
        if (m_views[k] && m_views[k]->GetRenderer() && m_actors[k]) {
            // The actors stay in m_actors afterwards. Asking a renderer to remove one it no longer
            // holds changes nothing, so the method can be called again.
            m_views[k]->GetRenderer()->RemoveActor(m_actors[k]);
            m_views[k]->Render();
        }
    }
}

void ZynGroundPlanePrediction::OnGroundPlaneEnabledClicked(bool checked)
{
    const QObject* box = sender();
    // sender() is null when the method is called directly and not through a signal.
    if (!box)
        return;
    ui->applyBtn->setEnabled(true);
    const int row = box->property("row").toInt();
    // Unticking leaves the other rows alone, so it is possible to have no plane enabled at all.
    if (!activeProject() || !checked)
        return;
    // Makes the boxes exclusive: ticking row 2 clears rows 0, 1 and 3. ApplyGroundPlanes stores a
    // single row, and with several boxes ticked the last would win.
    for (int other = 0; other < 4; ++other) {
        if (other != row)
            m_enable[other]->setChecked(false);
    }
}

void ZynGroundPlanePrediction::OnVisibilityCheckBoxClicked(bool checked)
{
    Q_UNUSED(checked)
    ui->applyBtn->setEnabled(true);
}

void ZynGroundPlanePrediction::OnGroundPlaneLineEditChanged()
{
    ui->applyBtn->setEnabled(true);
}

// Runs for values set by code as well as by the user, which is why LoadGroundPlanes disables Apply
// at its end.
void ZynGroundPlanePrediction::OnSpinBoxValueChanged(double value)
{
    Q_UNUSED(value)
    ui->applyBtn->setEnabled(true);
}

void ZynGroundPlanePrediction::on_OkBtn_clicked()
{
    // Applies even when the Apply button is disabled.
    ApplyGroundPlanes();
    close();
}

void ZynGroundPlanePrediction::on_CancelBtn_clicked()
{
    // Writes nothing to the project; edited cells keep their values until LoadGroundPlanes fills
    // them again.
    close();
}

void ZynGroundPlanePrediction::on_applyBtn_clicked()
{
    ui->applyBtn->setEnabled(false);
    // Sent before the new planes are stored, so directly connected receivers still find the
    // previous ones in the project.
    emit clearPrediction();
    ApplyGroundPlanes();
}

void ZynGroundPlanePrediction::on_groundPlanePredict_clicked()
{
    // Stores the table first, so that whoever answers the signal predicts with the values on
    // screen. The dialog stays open.
    ApplyGroundPlanes();
    emit GroundPlanePredictBtnClicked();
}
