/*
 * Lets the user shift the model's reference point by an offset per axis, with repeated applies and
 * a full way back. onApply reads the boxes, moves the limits first if an object would leave them,
 * then shifts the objects and adds the offset to a running total. onCancel uses that total and the
 * limits saved at construction to undo the applies. Both finish by refreshing the 3D view, after
 * the objects have moved.
 */
#include "main/ZynMoveAxisDialog.h"

#include "main/ZynSmallDialogForm.h"
#include "main/ZynToolObjects.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObject.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <vtkActor.h>

class Ui_ZynMoveAxisDialog
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    ZynDoubleSpinBox* xOffset = nullptr;
    QLabel* label_3 = nullptr;
    ZynDoubleSpinBox* yOffset = nullptr;
    QLabel* label_4 = nullptr;
    ZynDoubleSpinBox* zOffset = nullptr;
    QPushButton* cancelBtn = nullptr;
    QPushButton* applyBtn = nullptr;
    QPushButton* okBtn = nullptr;

    void setupUi(QDialog* dialog)
    {
        using namespace ZynSmallDialogForm;
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("ZynMoveAxisDialog"));
        dialog->resize(481, 115);
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSizeConstraint(QLayout::SetMinimumSize);

        auto* offsetRow = new QHBoxLayout();
        label = NewLabel(dialog, "label");
        offsetRow->addWidget(label);
        offsetRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        // Created in reading order, because Qt's default tab order follows the order of creation.
        label_2 = NewLabel(dialog, "label_2");
        xOffset = NewValueBox(dialog, "xOffset");
        label_3 = NewLabel(dialog, "label_3");
        yOffset = NewValueBox(dialog, "yOffset");
        label_4 = NewLabel(dialog, "label_4");
        zOffset = NewValueBox(dialog, "zOffset");
        // The casts give the list one common element type; the order of the list is the order on
        // screen.
        for (QWidget* widget : { static_cast<QWidget*>(label_2), static_cast<QWidget*>(xOffset),
                 static_cast<QWidget*>(label_3), static_cast<QWidget*>(yOffset),
                 static_cast<QWidget*>(label_4), static_cast<QWidget*>(zOffset) })
            offsetRow->addWidget(widget);
        verticalLayout->addLayout(offsetRow);

        // The three button pointers are null until this call fills them, so it must come before
        // retranslateUi, which uses them.
        AddApplyButtonRow(dialog, verticalLayout, cancelBtn, applyBtn, okBtn);

        retranslateUi(dialog);
    }

    void retranslateUi(QDialog* dialog)
    {
        auto tr = [](const char* text) { return QCoreApplication::translate("ZynMoveAxisDialog", text); };
        dialog->setWindowTitle(tr("Move Axis Reference Point"));
        label->setText(tr("Move model center point along each axis"));
        label_2->setText(tr("X"));
        label_3->setText(tr("Y"));
        label_4->setText(tr("Z"));
        cancelBtn->setText(tr("Cancel"));
        applyBtn->setText(tr("Apply"));
        okBtn->setText(tr("Close"));
    }
};

namespace {

// Drops the pressure maps and prediction results, then redisplays.
void refreshViews()
{
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance()) {
        canvas->ClearPressureMap(true);
        canvas->UpdateScene(false, false, false);
    }
}

} // namespace

ZynMoveAxisDialog::ZynMoveAxisDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_ZynMoveAxisDialog>())
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_ui->setupUi(this);
    connect(m_ui->applyBtn, &QPushButton::clicked, this, &ZynMoveAxisDialog::onApply);
    connect(m_ui->okBtn, &QPushButton::clicked, this, &ZynMoveAxisDialog::onOk);
    connect(m_ui->cancelBtn, &QPushButton::clicked, this, &ZynMoveAxisDialog::onCancel);
    // The state Cancel returns to is taken here, at construction, not when the dialog is shown or
    // first applied.
    ZynModelViewAxisLimits::GetInstance()->GetLimits(m_savedLimits);
}

// Defaulted here because unique_ptr needs the complete form class to delete it. The widgets
// themselves belong to the dialog as Qt children.
ZynMoveAxisDialog::~ZynMoveAxisDialog() = default;

void ZynMoveAxisDialog::SetOffsets(const double point[3])
{
    m_ui->xOffset->setValue(point[0]);
    m_ui->yOffset->setValue(point[1]);
    m_ui->zOffset->setValue(point[2]);
}

// Tests the positions as they are now, minus the offset, so it must run before the objects are
// shifted; afterwards the offset would count twice. It stops at the first object outside, and
// without a project or layers the answer is false.
bool ZynMoveAxisDialog::IsAnyObjectOutsideLimits(double x, double y, double z)
{
    ZynProject* project = ZynToolObjects::ActiveProject();
    ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
    if (!layers)
        return false;
    const ZynModelViewAxisLimits* limits = ZynModelViewAxisLimits::GetInstance();
    const double offset[3] = { x, y, z };
    for (auto layer = layers->LayersBegin(); layer != layers->LayersEnd(); ++layer) {
        for (auto it = (*layer)->ObjectsBegin(); it != (*layer)->ObjectsEnd(); ++it) {
            ZynObject* object = it->second;
            if (!object || object->IsGrouped())
                continue;
            const ZYN_OBJECT_TYPE type = object->GetObjectType();
            if (type == ZYN_DXF_OBJECT || type == ZYN_SKP_OBJECT)
                continue;
            vtkActor* actor = object->GetActor();
            if (!actor)
                continue;
            double box[6];
            actor->GetBounds(box);
            // Bounds come as xmin, xmax, ymin, ymax, zmin, zmax, so i / 2 gives the axis: 0, 0, 1,
            // 1, 2, 2. With an x offset of 5, an object spanning 0 to 10 is tested as -5 to 5.
            for (int i = 0; i < 6; ++i)
                box[i] -= offset[i / 2];
            if (!limits->IsBoxInsideLimits(box))
                return true;
        }
    }
    return false;
}

void ZynMoveAxisDialog::StoreLimits(const double limits[6])
{
    ZynModelViewAxisLimits::GetInstance()->SetLimits(limits);
    if (ZynProject* project = ZynToolObjects::ActiveProject()) {
        if (ZynGridSettings* grid = project->GetGridSettings()) {
            // Indices 0, 2 and 4 are the minimum values of x, y and z.
            grid->xOrigin = limits[0];
            grid->yOrigin = limits[2];
            grid->zOrigin = limits[4];
            grid->AutoGrid = 1;
        }
    }
    if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
        canvas->UpdateGrid();
}

// Keeps what was applied; an offset typed but not applied is dropped.
void ZynMoveAxisDialog::onOk()
{
    accept();
}

void ZynMoveAxisDialog::onApply()
{
    ZynDoubleSpinBox* boxes[3] = { m_ui->xOffset, m_ui->yOffset, m_ui->zOffset };
    double offset[3];
    for (int i = 0; i < 3; ++i) {
        // Takes over a number still being typed, which value() might not reflect yet.
        boxes[i]->interpretText();
        offset[i] = boxes[i]->value();
    }
    ZynProject* project = ZynToolObjects::ActiveProject();
    if (!project)
        return;
    if (IsAnyObjectOutsideLimits(offset[0], offset[1], offset[2])) {
        double limits[6];
        ZynModelViewAxisLimits::GetInstance()->GetLimits(limits);
        // The limits move by the same amount as the objects, so their size stays and an object
        // inside them before is inside them afterwards. Limits of -4 to 50 with an offset of 5
        // become -9 to 45, which holds the object now at -5 to 5.
        for (int i = 0; i < 6; ++i)
            limits[i] -= offset[i / 2];
        StoreLimits(limits);
    }
    project->ShiftAllObjects(offset[0], offset[1], offset[2]);
    // The boxes keep their values, so a second Apply moves the model again; offsets of 5 and then
    // 3 add up to 8, which Cancel takes back in one shift.
    for (int i = 0; i < 3; ++i)
        m_moved[i] += offset[i];
    refreshViews();
}

void ZynMoveAxisDialog::onCancel()
{
    ZynProject* project = ZynToolObjects::ActiveProject();
    if (project) {
        // Limits that never changed are not stored again, which leaves the grid settings
        // untouched.
        if (!ZynModelViewAxisLimits::GetInstance()->IsEqual(m_savedLimits))
            StoreLimits(m_savedLimits);
        // Applies that cancel out, such as 5 and then -5, need no shift back.
        if (m_moved[0] != 0.0 || m_moved[1] != 0.0 || m_moved[2] != 0.0)
            project->ShiftAllObjects(-m_moved[0], -m_moved[1], -m_moved[2]);
        // Cleared so that another Cancel on the same dialog doesn't shift the objects back twice.
        for (double& moved : m_moved)
            moved = 0.0;
        refreshViews();
    }
    reject();
}
