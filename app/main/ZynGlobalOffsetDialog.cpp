/*
 * Sets one prediction offset on the faces of the picked objects or of all objects in the active
 * project. The number field holds the offset in the user's distance unit, while presets, limit and
 * the value given to the objects are in metres, so metresToDisplay() stands between the two.
 * Preset buttons only fill the field; Apply writes to the objects and leaves the dialog open, and
 * Ok applies and then closes it. Cancel closes without taking back what an earlier Apply has
 * written.
 */
#include "main/ZynGlobalOffsetDialog.h"

#include "common/ZynUnitManager.h"
#include "main/ZynSmallDialogForm.h"
#include "main/ZynToolObjects.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObject.h"
#include "view3d/ZynCanvasManager.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

// The pointers are null until setupUi has run; the dialog's constructor connects to the buttons
// only after that.
class Ui_ZynGlobalOffsetDialog
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QPushButton* standingButton = nullptr;
    QPushButton* sittingButton = nullptr;
    QPushButton* resetButton = nullptr;
    QLabel* label = nullptr;
    ZynDoubleSpinBox* zOffset = nullptr;
    QLabel* unitsLabel = nullptr;
    QRadioButton* selectionRadiobutton = nullptr;
    QRadioButton* allRadioButton = nullptr;
    QPushButton* cancelBtn = nullptr;
    QPushButton* applyBtn = nullptr;
    QPushButton* okBtn = nullptr;

    void setupUi(QDialog* dialog)
    {
        using namespace ZynSmallDialogForm;
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("ZynGlobalOffsetDialog"));
        dialog->resize(390, 192);
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSizeConstraint(QLayout::SetMinimumSize);

        auto* presetRow = new QHBoxLayout();
        standingButton = newPushButton(dialog, "standingButton");
        sittingButton = newPushButton(dialog, "sittingButton");
        resetButton = newPushButton(dialog, "resetButton");
        for (QPushButton* button : { standingButton, sittingButton, resetButton })
            presetRow->addWidget(button);
        verticalLayout->addLayout(presetRow);

        auto* offsetRow = new QHBoxLayout();
        label = NewLabel(dialog, "label");
        offsetRow->addWidget(label);
        offsetRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        zOffset = NewValueBox(dialog, "zOffset");
        offsetRow->addWidget(zOffset);
        unitsLabel = NewLabel(dialog, "unitsLabel");
        offsetRow->addWidget(unitsLabel);
        verticalLayout->addLayout(offsetRow);

        selectionRadiobutton = new QRadioButton(dialog);
        selectionRadiobutton->setObjectName(QStringLiteral("selectionRadiobutton"));
        // Starts with the narrower choice. Both radio buttons have the same parent, so Qt unchecks
        // one when the other is checked.
        selectionRadiobutton->setChecked(true);
        verticalLayout->addWidget(selectionRadiobutton);
        allRadioButton = new QRadioButton(dialog);
        allRadioButton->setObjectName(QStringLiteral("allRadioButton"));
        verticalLayout->addWidget(allRadioButton);

        // The three button pointers are still null here and have to be set by this call, because
        // retranslateUi uses them next.
        AddApplyButtonRow(dialog, verticalLayout, cancelBtn, applyBtn, okBtn);

        retranslateUi(dialog);
    }

    void retranslateUi(QDialog* dialog)
    {
        auto tr = [](const char* text) { return QCoreApplication::translate("ZynGlobalOffsetDialog", text); };
        dialog->setWindowTitle(tr("Global Offset"));
        standingButton->setText(tr("Standing height"));
        sittingButton->setText(tr("Sitting height"));
        resetButton->setText(tr("Reset to 0"));
        label->setText(tr("Offset geometries on z"));
        // Only a start text; the dialog's constructor replaces it with the name of the current
        // unit.
        unitsLabel->setText(tr("m"));
        selectionRadiobutton->setText(tr("Apply to selected prediction surfaces"));
        allRadioButton->setText(tr("Apply to all project prediction surfaces"));
        cancelBtn->setText(tr("Cancel"));
        applyBtn->setText(tr("Apply"));
        okBtn->setText(tr("Ok"));
    }

private:
    static QPushButton* newPushButton(QWidget* parent, const char* name)
    {
        auto* button = new QPushButton(parent);
        button->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default, so Enter in the number field could otherwise
        // press a preset and overwrite the typed offset.
        button->setAutoDefault(false);
        return button;
    }
};

namespace {

// Factor from metres to the current distance unit.
double metresToDisplay()
{
    // Multiply by it to show metres, divide by it to get metres back. With millimetres as the unit
    // the factor is 1000, so 1.6 m is shown as 1600.
    return ZynUnitManager::GetUnitFactor(
        ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), ZYN_UNIT_DISTANCE);
}

constexpr double kStandingHeight = 1.6; // metres
constexpr double kSittingHeight = 1.2; // metres
constexpr double kOffsetLimit = 1000.0; // metres, either way

} // namespace

ZynGlobalOffsetDialog::ZynGlobalOffsetDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_ZynGlobalOffsetDialog>())
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_ui->setupUi(this);
    connect(m_ui->applyBtn, &QPushButton::clicked, this, &ZynGlobalOffsetDialog::onApply);
    connect(m_ui->okBtn, &QPushButton::clicked, this, &ZynGlobalOffsetDialog::onOk);
    connect(m_ui->cancelBtn, &QPushButton::clicked, this, &ZynGlobalOffsetDialog::onCancel);
    connect(m_ui->sittingButton, &QPushButton::clicked, this, &ZynGlobalOffsetDialog::onSitting);
    connect(m_ui->standingButton, &QPushButton::clicked, this, &ZynGlobalOffsetDialog::onStanding);
    connect(m_ui->resetButton, &QPushButton::clicked, this, &ZynGlobalOffsetDialog::onReset);
    // The range follows the unit, so the presets are never clamped in millimetres.
    const double limit = kOffsetLimit * metresToDisplay();
    m_ui->zOffset->setRange(-limit, limit);
    m_ui->zOffset->setDecimals(2);
    // Range and label are taken from the unit once, here, while the presets and onApply ask for
    // the factor on each call. The unit therefore has to stay the same while the dialog exists.
    m_ui->unitsLabel->setText(ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false));
}

ZynGlobalOffsetDialog::~ZynGlobalOffsetDialog() = default;

void ZynGlobalOffsetDialog::onSitting()
{
    // Changes the field only; the project stays as it is until Apply or Ok. In millimetres this
    // enters 1200.
    m_ui->zOffset->setValue(kSittingHeight * metresToDisplay());
}

void ZynGlobalOffsetDialog::onStanding()
{
    m_ui->zOffset->setValue(kStandingHeight * metresToDisplay());
}

void ZynGlobalOffsetDialog::onReset()
{
    m_ui->zOffset->setValue(0.0);
}

void ZynGlobalOffsetDialog::onOk()
{
    // onApply reports no result, so the dialog is accepted even when there was no active project
    // or a face kept its old offset.
    onApply();
    accept();
}

void ZynGlobalOffsetDialog::onApply()
{
    // Takes over text that is still being edited; without it value() could return the number from
    // before the edit.
    m_ui->zOffset->interpretText();
    ZynProject* project = ZynToolObjects::ActiveProject();
    if (!project)
        return;
    // Back from the shown unit to metres: 1600 in millimetres divided by 1000 gives 1.6.
    const double offset = m_ui->zOffset->value() / metresToDisplay();
    // Stays empty when nothing is picked, and the loop below then changes nothing.
    QList<ZynObject*> objects;
    if (m_ui->selectionRadiobutton->isChecked())
        objects = ZynToolObjects::Picked(project);
    else if (m_ui->allRadioButton->isChecked())
        objects = ZynToolObjects::All(project);
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    for (ZynObject* object : objects) {
        for (int face = 0; face < object->GetFaceCount(); ++face) {
            // The limit check takes no offset as an argument, so the new one has to be set first
            // and the previous one kept for going back. Faces are decided one by one: an object
            // can end with some faces at the new offset and others at their old one.
            const double previous = object->GetFacePredictionOffset(face);
            const bool shown = object->SetFacePredictionOffset(face, offset);
            if (!object->IsFaceInsideModelLimits(face)) {
                // Outside the model limits the face gets its old offset back, without a message
                // and without marking the object as changed.
                object->SetFacePredictionOffset(face, previous);
            } else if (shown) {
                // Reached only for a face within the limits whose setter returned true. The
                // object's pressure map is removed so that no map from before the change stays on
                // the canvas.
                object->SetGeometryChanged(true);
                if (canvas)
                    canvas->RemovePressureMap(object->GetGUID());
            }
        }
    }
    // One update after the loop serves all faces. Without a canvas the offsets are still written
    // and only the display steps are left out.
    if (canvas)
        canvas->UpdateScene(false, false, false);
}

void ZynGlobalOffsetDialog::onCancel()
{
    reject();
}
