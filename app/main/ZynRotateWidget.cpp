/*
 * Turns scene objects about a chosen centre, using three angle boxes that are each paired with a
 * slider. A change in either control goes through AxisChanged, which keeps the pair in step and
 * hands the difference from the last angle to ApplyRotation; that turns the objects, records the
 * action and refreshes the scene. The centre used is m_centre, which updateRotationCenter reads
 * from the position boxes. Angles count from the last ResetAngles, not from the objects' own
 * orientation, so a new centre or selection mode sets them back to zero.
 */
#include "main/ZynRotateWidget.h"

#include "main/ZynToolObjects.h"
#include "model/project/ZynAction.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "panels/ZynCustomSlider.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <vtkTransform.h>

#include <vector>

namespace {

const char* const kSliderStyle
    = "QSlider::groove:horizontal { border: none; height: 2px; background: #222222; margin: 2px 0; }\n"
      "QSlider::handle:horizontal { background: transparent; image: url(:/Images/slider.png); width: 16px; "
      "height: 45px; margin: -8px 0; }";

QLabel* newLabel(QWidget* parent, const char* name, bool centred)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    if (centred)
        label->setAlignment(Qt::AlignCenter);
    return label;
}

void setUpAngleBox(QDoubleSpinBox* box, const char* name)
{
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(2);
    box->setRange(-360.0, 360.0);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignCenter);
}

ZynDoubleSpinBox* newPositionBox(QWidget* parent, const char* name)
{
    auto* box = new ZynDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Decimals come before the range because the spin box rounds its bounds to the decimals in
    // force.
    box->setDecimals(2);
    box->setRange(-999999.99, 10000000.99);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignCenter);
    box->setMinimumSize(74, 16);
    box->setMaximumSize(44, 16);
    box->setPrecisionStepping(true);
    return box;
}

// Works in whole degrees over the same span as the angle boxes, which also take hundredths;
// AxisChanged bridges the two.
ZynCustomSlider* newSlider(QWidget* parent, const char* name)
{
    auto* slider = new ZynCustomSlider(parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(-360, 360);
    slider->setSingleStep(1);
    slider->setStyleSheet(QString::fromLatin1(kSliderStyle));
    return slider;
}

} // namespace

// Holds the panel's widgets and lays them out. It is defined in this source file, so code
// elsewhere can only go through ZynRotateWidget.
class Ui_ZynRotateWidget
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* RotateTitle = nullptr;
    QLabel* XAxisTitle = nullptr;
    QLabel* xAxisLabel = nullptr;
    ZynDoubleSpinBox* xRotValue = nullptr;
    QLabel* xAxisLabel_3 = nullptr;
    ZynCustomSlider* xRotSlider = nullptr;
    QLabel* YAxisTitle = nullptr;
    // Despite its name this label sits in the Y row, as does xAxisLabel_12; xAxisLabel_7 and
    // xAxisLabel_9 belong to the Z row.
    QLabel* xAxisLabel_10 = nullptr;
    QDoubleSpinBox* yRotValue = nullptr;
    QLabel* xAxisLabel_12 = nullptr;
    ZynCustomSlider* yRotSlider = nullptr;
    QLabel* ZAxisTitle = nullptr;
    QLabel* xAxisLabel_7 = nullptr;
    QDoubleSpinBox* zRotValue = nullptr;
    QLabel* xAxisLabel_9 = nullptr;
    ZynCustomSlider* zRotSlider = nullptr;
    QRadioButton* selectionRadiobutton = nullptr;
    QRadioButton* allRadioButton = nullptr;
    QWidget* rotationCenter = nullptr;
    QLabel* label = nullptr;
    QLabel* label_14 = nullptr;
    QLabel* label_16 = nullptr;
    ZynDoubleSpinBox* lineEditXPos = nullptr;
    QLabel* label_18 = nullptr;
    ZynDoubleSpinBox* lineEditYPos = nullptr;
    QLabel* label_19 = nullptr;
    ZynDoubleSpinBox* lineEditZPos = nullptr;

    // Builds the panel from top to bottom: title, three axis blocks, the two radio buttons, then
    // the centre of rotation. It runs before the constructor connects anything, so the initial
    // values set here turn no objects.
    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("ZynRotateWidget"));
        form->resize(324, 690);
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

        RotateTitle = newLabel(form, "RotateTitle", true);
        RotateTitle->setMinimumHeight(20);
        verticalLayout->addWidget(RotateTitle);

        // The angle boxes are made here and not in addAxis because their types differ: X uses
        // ZynDoubleSpinBox, Y and Z the plain Qt box.
        xRotValue = new ZynDoubleSpinBox(form);
        setUpAngleBox(xRotValue, "xRotValue");
        yRotValue = new QDoubleSpinBox(form);
        setUpAngleBox(yRotValue, "yRotValue");
        zRotValue = new QDoubleSpinBox(form);
        setUpAngleBox(zRotValue, "zRotValue");
        addAxis(form, XAxisTitle, "XAxisTitle", xAxisLabel, "xAxisLabel", xRotValue, xAxisLabel_3,
            "xAxisLabel_3", xRotSlider, "xRotSlider");
        addAxis(form, YAxisTitle, "YAxisTitle", xAxisLabel_10, "xAxisLabel_10", yRotValue, xAxisLabel_12,
            "xAxisLabel_12", yRotSlider, "yRotSlider");
        addAxis(form, ZAxisTitle, "ZAxisTitle", xAxisLabel_7, "xAxisLabel_7", zRotValue, xAxisLabel_9,
            "xAxisLabel_9", zRotSlider, "zRotSlider");

        auto* radioRow = new QHBoxLayout();
        radioRow->setSpacing(9);
        selectionRadiobutton = new QRadioButton(form);
        selectionRadiobutton->setObjectName(QStringLiteral("selectionRadiobutton"));
        allRadioButton = new QRadioButton(form);
        allRadioButton->setObjectName(QStringLiteral("allRadioButton"));
        allRadioButton->setChecked(true);
        radioRow->addWidget(selectionRadiobutton);
        radioRow->addWidget(allRadioButton);
        verticalLayout->addLayout(radioRow);
        addSpacer();

        rotationCenter = new QWidget(form);
        rotationCenter->setObjectName(QStringLiteral("rotationCenter"));
        auto* centreLayout = new QVBoxLayout(rotationCenter);
        centreLayout->setSpacing(4);
        label = newLabel(rotationCenter, "label", true);
        centreLayout->addWidget(label);
        label_14 = newLabel(rotationCenter, "label_14", true);
        label_14->setFixedHeight(15);
        centreLayout->addWidget(label_14);
        const char* axisNames[3] = { "label_16", "label_18", "label_19" };
        const char* boxNames[3] = { "lineEditXPos", "lineEditYPos", "lineEditZPos" };
        // Pointers to the member pointers let one loop both create the three rows and fill in the
        // matching members.
        QLabel** axisLabels[3] = { &label_16, &label_18, &label_19 };
        ZynDoubleSpinBox** boxes[3] = { &lineEditXPos, &lineEditYPos, &lineEditZPos };
        for (int i = 0; i < 3; ++i) {
            auto* row = new QHBoxLayout();
            row->setSpacing(3);
            *axisLabels[i] = newLabel(rotationCenter, axisNames[i], false);
            *boxes[i] = newPositionBox(rotationCenter, boxNames[i]);
            row->addWidget(*axisLabels[i]);
            row->addWidget(*boxes[i]);
            centreLayout->addLayout(row);
        }
        verticalLayout->addWidget(rotationCenter);
        verticalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));

        // Must come last, since it writes text into every label and button created above.
        retranslateUi(form);
    }

    void retranslateUi(QWidget* form)
    {
        auto tr = [](const char* text) { return QCoreApplication::translate("ZynRotateWidget", text); };
        form->setWindowTitle(tr("Form"));
        RotateTitle->setText(tr("Rotate"));
        XAxisTitle->setText(tr("X Axis"));
        YAxisTitle->setText(tr("Y Axis"));
        ZAxisTitle->setText(tr("Z Axis"));
        // The limits are literal text and have to be changed together with the ranges in
        // setUpAngleBox and newSlider.
        for (QLabel* minimum : { xAxisLabel, xAxisLabel_10, xAxisLabel_7 })
            minimum->setText(QStringLiteral("-360\u00b0"));
        for (QLabel* maximum : { xAxisLabel_3, xAxisLabel_12, xAxisLabel_9 })
            maximum->setText(QStringLiteral("+360\u00b0"));
        selectionRadiobutton->setText(tr("Rotate Selected objects"));
        allRadioButton->setText(tr("Rotate all project objects"));
        label->setText(tr("Center of Rotation"));
        label_14->setText(tr("Position (m)"));
        label_16->setText(tr("X"));
        label_18->setText(tr("Y"));
        label_19->setText(tr("Z"));
    }

private:
    void addSpacer()
    {
        verticalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed));
    }

    // Adds one axis block: title, a row with the box between its limit labels, the slider and a
    // gap. The labels and the slider are created here and handed back through the reference
    // parameters, while the box must already exist.
    void addAxis(QWidget* form, QLabel*& title, const char* titleName, QLabel*& minimum,
        const char* minimumName, QDoubleSpinBox* box, QLabel*& maximum, const char* maximumName,
        ZynCustomSlider*& slider, const char* sliderName)
    {
        title = newLabel(form, titleName, false);
        verticalLayout->addWidget(title);
        auto* row = new QHBoxLayout();
        minimum = newLabel(form, minimumName, false);
        maximum = newLabel(form, maximumName, false);
        row->addWidget(minimum);
        row->addWidget(box);
        row->addWidget(maximum);
        verticalLayout->addLayout(row);
        slider = newSlider(form, sliderName);
        verticalLayout->addWidget(slider);
        addSpacer();
    }
};

ZynRotateWidget::ZynRotateWidget(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui_ZynRotateWidget>())
{
    m_ui->setupUi(this);
    using Box = QDoubleSpinBox;
    // Box and slider of an axis lead to the same slot; AxisChanged blocks their signals while it
    // aligns them, so one user change is handled once.
    connect(
        m_ui->xRotValue, qOverload<double>(&Box::valueChanged), this, &ZynRotateWidget::onXRotationChanged);
    connect(m_ui->xRotSlider, &QSlider::valueChanged, this, [this](int value) { onXRotationChanged(value); });
    connect(
        m_ui->yRotValue, qOverload<double>(&Box::valueChanged), this, &ZynRotateWidget::onYRotationChanged);
    connect(m_ui->yRotSlider, &QSlider::valueChanged, this, [this](int value) { onYRotationChanged(value); });
    connect(
        m_ui->zRotValue, qOverload<double>(&Box::valueChanged), this, &ZynRotateWidget::onZRotationChanged);
    connect(m_ui->zRotSlider, &QSlider::valueChanged, this, [this](int value) { onZRotationChanged(value); });
    // The clicked signal is not emitted by setChecked, so Initialise can choose a mode in code
    // without running this slot.
    connect(m_ui->allRadioButton, &QRadioButton::clicked, this, &ZynRotateWidget::onSelectionModeChanged);
    connect(
        m_ui->selectionRadiobutton, &QRadioButton::clicked, this, &ZynRotateWidget::onSelectionModeChanged);
    // Also fires when UpdateCenterFromSelection writes a different value into a box, which is how
    // a computed centre reaches m_centre.
    for (ZynDoubleSpinBox* box : { m_ui->lineEditXPos, m_ui->lineEditYPos, m_ui->lineEditZPos })
        connect(box, &Box::textChanged, this, &ZynRotateWidget::updateRotationCenter);
}

// Defined here, where Ui_ZynRotateWidget is a complete type, as the unique_ptr needs that to
// delete it.
ZynRotateWidget::~ZynRotateWidget() = default;

// Builds a turn about the centre: move the centre to the origin, turn about Z, then Y, then X, and
// move back. With centre (1, 0, 0) and dz = 90, the point (2, 0, 0) becomes (1, 0, 0), then (0, 1,
// 0), and ends at (1, 1, 0). The order of the turns matters as soon as more than one angle is
// non-zero.
vtkSmartPointer<vtkTransform> ZynRotateWidget::BuildRotation(
    const double centre[3], double dx, double dy, double dz)
{
    auto transform = vtkSmartPointer<vtkTransform>::New();
    transform->PostMultiply();
    // Post-multiplied, the last step written is the leftmost factor.
    transform->Translate(-centre[0], -centre[1], -centre[2]);
    transform->RotateZ(dz);
    transform->RotateY(dy);
    transform->RotateX(dx);
    transform->Translate(centre[0], centre[1], centre[2]);
    return transform;
}

void ZynRotateWidget::GetRotationCenter(double centre[3]) const
{
    for (int i = 0; i < 3; ++i)
        centre[i] = m_centre[i];
}

void ZynRotateWidget::onXRotationChanged(double value)
{
    AxisChanged(0, value);
}

void ZynRotateWidget::onYRotationChanged(double value)
{
    AxisChanged(1, value);
}

void ZynRotateWidget::onZRotationChanged(double value)
{
    AxisChanged(2, value);
}

// Handles a new angle from either control of an axis. The objects already carry the earlier turns,
// so only the step since then is applied: going from 30 to 45 turns them by 15, and going back to
// 30 turns them by -15.
void ZynRotateWidget::AxisChanged(int axis, double value)
{
    QDoubleSpinBox* boxes[3] = { m_ui->xRotValue, m_ui->yRotValue, m_ui->zRotValue };
    QSlider* sliders[3] = { m_ui->xRotSlider, m_ui->yRotSlider, m_ui->zRotSlider };
    {
        // Without the blockers, aligning one control would signal a second change. A typed 12.5
        // moves the slider to 12, whose signal would then pull the box back to 12.
        const QSignalBlocker boxBlocker(boxes[axis]);
        const QSignalBlocker sliderBlocker(sliders[axis]);
        if (boxes[axis]->value() != value)
            boxes[axis]->setValue(value);
        if (sliders[axis]->value() != value)
            sliders[axis]->setValue(int(value));
    }
    double increments[3] = { 0.0, 0.0, 0.0 };
    increments[axis] = value - m_previous[axis];
    ApplyRotation(increments[0], increments[1], increments[2]);
    // Follows the controls, not the objects: it advances even when there is no active project or
    // an object refuses the turn.
    m_previous[axis] = value;
}

// Turns the selected objects or the whole project by the given steps and records the change as one
// action. The transform is built once from m_centre, so the objects keep their arrangement around
// a common centre.
void ZynRotateWidget::ApplyRotation(double dx, double dy, double dz)
{
    const vtkSmartPointer<vtkTransform> transform = BuildRotation(m_centre, dx, dy, dz);
    ZynProject* project = ZynToolObjects::ActiveProject();
    if (!project)
        return;
    QList<ZynObject*> objects;
    if (m_ui->selectionRadiobutton->isChecked())
        objects = ZynToolObjects::Picked(project);
    else if (m_ui->allRadioButton->isChecked())
        objects = ZynToolObjects::All(project);
    // May be null; the objects still turn then, but no operands are made and nothing is recorded.
    ZynActionExecution* execution = project->GetActionExecution();
    std::vector<ZynObjectPropertiesRecord*> operands;
    for (ZynObject* object : objects) {
        // The operand keeps the placement before the turn: undo swaps it back in.
        const std::size_t kept = operands.size();
        if (execution)
            execution->CreateOperandFromObject(object, operands, false);
        if (RotateObject(object, dx, dy, dz, transform))
            continue;
        // Not turned: nothing for undo to put back.
        while (operands.size() > kept) {
            // Removes whatever was appended for this object since kept was taken. These records
            // never reach RecordAction, so they are deleted here.
            delete operands.back();
            operands.pop_back();
        }
    }
    // Called after the loop, so the list holds just the objects that did turn.
    if (execution)
        execution->RecordAction(ZYN_ACTION_TRANSFORM, operands);
    if (ZynObjectPropertiesMapper* mapper = ZynObjectPropertiesMapper::GetInstance())
        mapper->EmitUpdateObjectSettings(false);
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, false);
}

// Turns one object by moving its position around the centre and adding the steps to its own
// angles. Returns false, with the earlier placement put back, if the move is refused; a null
// object or one without properties also gives false.
bool ZynRotateWidget::RotateObject(
    ZynObject* object, double dx, double dy, double dz, vtkTransform* transform)
{
    ZynPrimitiveProperties* properties = object ? object->GetProperties() : nullptr;
    if (!properties)
        return false;
    // Taken before any setter runs, because the refusal branch below needs the old values.
    const float before[6] = { properties->x, properties->y, properties->z, properties->rotX, properties->rotY,
        properties->rotZ };
    // Such an object circles the centre but keeps its own angles.
    const bool microphone = object->GetObjectType() == ZYN_SYSTEM_OBJECT && !object->GetStateFlag();
    if (!microphone) {
        // The steps are simply added and not wrapped here: 350 plus 20 is passed on as 370.
        object->SetRotationX(float(properties->rotX + dx));
        object->SetRotationY(float(properties->rotY + dy));
        object->SetRotationZ(float(properties->rotZ + dz));
    }
    double position[3];
    object->GetPosition(position);
    transform->TransformPoint(position, position);
    properties->SetX(float(position[0]));
    properties->SetY(float(position[1]));
    properties->SetZ(float(position[2]));

    // A turn that would leave the model-space limits leaves the object as it was.
    if (!object->MoveToPropertiesPosition(false, true)) {
        // Angles were already changed before the move was tried, so they have to be restored along
        // with the position.
        properties->SetX(before[0]);
        properties->SetY(before[1]);
        properties->SetZ(before[2]);
        object->SetRotation(before[3], before[4], before[5]);
        return false;
    }
    // Reached only once the move has been accepted; the shape, mapper and faces are refreshed
    // after the object is in its new place.
    object->MoveToPropertiesPosition(false, false);
    object->BuildShape();
    object->UpdateMapper();
    object->RemeshFaces(object->GetTransform());
    object->SyncAnchorFromProperties();
    // A microphone's own record follows its new position too.
    object->SyncMicrophoneFromProperties();
    // The map on show belongs to the old placement, so it is taken off the canvas and the object
    // is marked as changed.
    if (object->HasPredictionFace()) {
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->RemovePressureMap(object->GetGUID());
        object->SetGeometryChanged(true);
    }
    return true;
}

// Proposes a centre: the mean position of the picked objects in selection mode, the origin when
// all objects are to be turned. Objects at (0, 0, 0) and (4, 2, 0) give (2, 1, 0).
void ZynRotateWidget::UpdateCenterFromSelection()
{
    ZynProject* project = ZynToolObjects::ActiveProject();
    if (!project)
        return;
    double centre[3] = { 0.0, 0.0, 0.0 };
    if (m_ui->selectionRadiobutton->isChecked()) {
        const QList<ZynObject*> picked = project->GetPickedObjects();
        for (ZynObject* object : picked) {
            double position[3];
            object->GetPosition(position);
            for (int i = 0; i < 3; ++i)
                centre[i] += position[i];
        }
        // One object is its own mean, and with none picked the centre stays at the origin; the
        // size check also rules out a division by zero.
        if (picked.size() >= 2) {
            for (double& value : centre)
                value /= picked.size();
        }
    }
    // Writing the boxes updates m_centre through updateRotationCenter. The centre used is
    // therefore the value the boxes hold, rounded to their two decimals.
    m_ui->lineEditXPos->setValue(centre[0]);
    m_ui->lineEditYPos->setValue(centre[1]);
    m_ui->lineEditZPos->setValue(centre[2]);
    // Boxes whose text did not change send no signal, so the marker is drawn explicitly.
    ShowCenterMarker();
}

void ZynRotateWidget::ShowCenterMarker() const
{
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    if (ZynModelSpaceView* view = canvas ? ZynCanvasWindows::ViewOf(canvas, 0) : nullptr)
        view->ShowRotationCenterMarker(m_centre);
}

// Takes the centre from the boxes, whether typed or set in code, and restarts the angles, since
// steps already made belong to the old centre.
void ZynRotateWidget::updateRotationCenter()
{
    ZynDoubleSpinBox* boxes[3] = { m_ui->lineEditXPos, m_ui->lineEditYPos, m_ui->lineEditZPos };
    // Commits text still being typed, so value() below matches what the box shows.
    for (ZynDoubleSpinBox* box : boxes)
        box->interpretText();
    for (int i = 0; i < 3; ++i)
        m_centre[i] = boxes[i]->value();
    ShowCenterMarker();
    ResetAngles();
}

// Starts a new count from zero without moving the objects; the turns made so far stay.
void ZynRotateWidget::ResetAngles()
{
    for (double& previous : m_previous)
        previous = 0.0;
    QDoubleSpinBox* boxes[3] = { m_ui->xRotValue, m_ui->yRotValue, m_ui->zRotValue };
    QSlider* sliders[3] = { m_ui->xRotSlider, m_ui->yRotSlider, m_ui->zRotSlider };
    for (int i = 0; i < 3; ++i) {
        // Unblocked, setting the controls to zero would reach AxisChanged. The step would be 0, as
        // m_previous is already cleared, but ApplyRotation would still record an action.
        const QSignalBlocker boxBlocker(boxes[i]);
        const QSignalBlocker sliderBlocker(sliders[i]);
        boxes[i]->setValue(0.0);
        sliders[i]->setValue(0);
    }
}

void ZynRotateWidget::onSelectionModeChanged()
{
    ResetAngles();
    UpdateCenterFromSelection();
}

// Hides the centre boxes while a reference point is in use; m_centre itself is left unchanged.
void ZynRotateWidget::onUseReferencePointChanged(bool use)
{
    m_ui->rotationCenter->setVisible(!use);
    ResetAngles();
}

// Prepares the panel for use: selection mode if anything is picked, otherwise all objects, then
// the matching centre and zero angles. The mode must be set first because
// UpdateCenterFromSelection reads the radio buttons.
void ZynRotateWidget::Initialise()
{
    m_ui->allRadioButton->setChecked(true);
    if (ZynProject* project = ZynToolObjects::ActiveProject()) {
        if (project->GetPickedObjectCount() > 0)
            m_ui->selectionRadiobutton->setChecked(true);
        else
            m_ui->allRadioButton->setChecked(true);
    }
    UpdateCenterFromSelection();
    // Needed even after the centre update, which resets the angles only if a box's text changed
    // and does nothing without an active project.
    ResetAngles();
}
