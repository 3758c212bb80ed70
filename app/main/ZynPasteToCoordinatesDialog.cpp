#include "main/ZynPasteToCoordinatesDialog.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynUnitManager.h"
#include "main/ZynSmallDialogForm.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

class Ui_ZynPasteToCoordinatesDialog
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label_6 = nullptr;
    QLabel* xRef = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* yRef = nullptr;
    QLabel* label_8 = nullptr;
    QLabel* zRef = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    ZynDoubleSpinBox* xPaste = nullptr;
    QLabel* label_3 = nullptr;
    ZynDoubleSpinBox* yPaste = nullptr;
    QLabel* label_4 = nullptr;
    ZynDoubleSpinBox* zPaste = nullptr;
    QPushButton* cancelBtn = nullptr;
    QPushButton* okBtn = nullptr;

    void setupUi(QDialog* dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("ZynPasteToCoordinatesDialog"));
        dialog->resize(529, 148);
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSizeConstraint(QLayout::SetMinimumSize);

        auto* referenceRow = new QHBoxLayout();
        label_5 = fixedLabel(dialog, "label_5");
        referenceRow->addWidget(label_5);
        label_6 = ZynSmallDialogForm::NewLabel(dialog, "label_6");
        xRef = valueLabel(dialog, "xRef");
        label_7 = ZynSmallDialogForm::NewLabel(dialog, "label_7");
        yRef = valueLabel(dialog, "yRef");
        label_8 = ZynSmallDialogForm::NewLabel(dialog, "label_8");
        zRef = valueLabel(dialog, "zRef");
        for (QWidget* widget :
            { static_cast<QWidget*>(label_6), static_cast<QWidget*>(xRef), static_cast<QWidget*>(label_7),
                static_cast<QWidget*>(yRef), static_cast<QWidget*>(label_8), static_cast<QWidget*>(zRef) })
            referenceRow->addWidget(widget);
        verticalLayout->addLayout(referenceRow);

        auto* pasteRow = new QHBoxLayout();
        label = fixedLabel(dialog, "label");
        pasteRow->addWidget(label);
        label_2 = ZynSmallDialogForm::NewLabel(dialog, "label_2");
        xPaste = pasteBox(dialog, "xPaste");
        label_3 = ZynSmallDialogForm::NewLabel(dialog, "label_3");
        yPaste = pasteBox(dialog, "yPaste");
        label_4 = ZynSmallDialogForm::NewLabel(dialog, "label_4");
        zPaste = pasteBox(dialog, "zPaste");
        for (QWidget* widget : { static_cast<QWidget*>(label_2), static_cast<QWidget*>(xPaste),
                 static_cast<QWidget*>(label_3), static_cast<QWidget*>(yPaste),
                 static_cast<QWidget*>(label_4), static_cast<QWidget*>(zPaste) })
            pasteRow->addWidget(widget);
        verticalLayout->addLayout(pasteRow);

        auto* buttonRow = new QHBoxLayout();
        buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        cancelBtn = ZynSmallDialogForm::NewButton(dialog, "cancelBtn");
        okBtn = ZynSmallDialogForm::NewButton(dialog, "okBtn");
        buttonRow->addWidget(cancelBtn);
        buttonRow->addWidget(okBtn);
        verticalLayout->addLayout(buttonRow);

        retranslateUi(dialog);
    }

    void retranslateUi(QDialog* dialog)
    {
        const char* context = "ZynPasteToCoordinatesDialog";
        auto tr = [context](const char* text) { return QCoreApplication::translate(context, text); };
        dialog->setWindowTitle(tr("Paste to Coordinates"));
        label_5->setText(tr("Object Reference Coordinates"));
        label->setText(tr("Paste to these coordinates"));
        for (QLabel* axis : { label_6, label_2 })
            axis->setText(tr("X"));
        for (QLabel* axis : { label_7, label_3 })
            axis->setText(tr("Y"));
        for (QLabel* axis : { label_8, label_4 })
            axis->setText(tr("Z"));
        for (QLabel* value : { xRef, yRef, zRef })
            value->setText(tr("0.00"));
        cancelBtn->setText(tr("Cancel"));
        okBtn->setText(tr("OK"));
    }

private:
    static QLabel* fixedLabel(QWidget* parent, const char* name)
    {
        QLabel* label = ZynSmallDialogForm::NewLabel(parent, name);
        label->setMinimumWidth(200);
        label->setMaximumWidth(200);
        return label;
    }
    static QLabel* valueLabel(QWidget* parent, const char* name)
    {
        QLabel* label = ZynSmallDialogForm::NewLabel(parent, name);
        label->setMinimumWidth(60);
        return label;
    }
    static ZynDoubleSpinBox* pasteBox(QWidget* parent, const char* name)
    {
        auto* box = new ZynDoubleSpinBox(ZYN_UNIT_DISTANCE, parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(-1000.0, 1000.0);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setMinimumWidth(60);
        return box;
    }
};

namespace {

ZynProject* activeProject()
{
    ZynProjectManager* projects = ZynProjectManager::GetInstance();
    return projects ? projects->GetActiveProject() : nullptr;
}

// Factor from metres to the current distance unit.
double displayFactor()
{
    return ZynUnitManager::GetUnitFactor(
        ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), ZYN_UNIT_DISTANCE);
}

} // namespace

ZynPasteToCoordinatesDialog::ZynPasteToCoordinatesDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_ZynPasteToCoordinatesDialog>())
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_ui->setupUi(this);
    connect(m_ui->okBtn, &QPushButton::clicked, this, &ZynPasteToCoordinatesDialog::onOk);
    connect(m_ui->cancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    ZynProject* project = activeProject();
    if (!project)
        return;
    double reference[3] = { 0.0, 0.0, 0.0 };
    project->GetClipboardReferencePoint(reference);
    const int decimals = ZynCommonUtils::decimalsForUnit(
        static_cast<ZynDistanceUnits>(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE)));
    const double factor = displayFactor();
    QLabel* labels[3] = { m_ui->xRef, m_ui->yRef, m_ui->zRef };
    ZynDoubleSpinBox* boxes[3] = { m_ui->xPaste, m_ui->yPaste, m_ui->zPaste };
    for (int i = 0; i < 3; ++i) {
        // An empty clipboard has no mean.
        const double shown = std::isfinite(reference[i]) ? reference[i] * factor : 0.0;
        labels[i]->setText(QString::number(shown, 'f', decimals));
        boxes[i]->setValue(shown);
    }
}

ZynPasteToCoordinatesDialog::~ZynPasteToCoordinatesDialog() = default;

void ZynPasteToCoordinatesDialog::onOk()
{
    ZynDoubleSpinBox* boxes[3] = { m_ui->xPaste, m_ui->yPaste, m_ui->zPaste };
    for (ZynDoubleSpinBox* box : boxes)
        box->interpretText();
    if (ZynProject* project = activeProject()) {
        const double factor = displayFactor();
        const double point[3]
            = { boxes[0]->value() / factor, boxes[1]->value() / factor, boxes[2]->value() / factor };
        project->PasteObjects(point, false);
    }
    accept();
}
