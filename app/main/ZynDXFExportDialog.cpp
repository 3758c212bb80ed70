/*
 * Lets the user pick a whole number from 0 to 10 on a slider and hands it out as a factor from 0.0
 * to 1.0. The form class creates the widgets, and the dialog owns the form and connects the slider
 * to a number field. The slider alone holds the value; the field only follows it through
 * onSliderMoved. Closing the dialog stores nothing, so the factor has to be read while the dialog
 * object still exists.
 */
#include "main/ZynDXFExportDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

// The pointers are null until setupUi has run. The widgets are children of the dialog, which
// deletes them, so this class must not.
class Ui_ZynDXFExportDialog
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label_3 = nullptr;
    QSlider* reductionFactorSlider = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* label = nullptr;
    QSpinBox* reductionFactorEntry = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_4 = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("ZynDXFExportDialog"));
        dialog->resize(305, 208);
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSizeConstraint(QLayout::SetMinimumSize);

        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSizeConstraint(QLayout::SetMinimumSize);
        label_3 = new QLabel(dialog);
        label_3->setObjectName(QStringLiteral("label_3"));
        horizontalLayout->addWidget(label_3);
        // The expanding spacer takes the free width and keeps the label at the left edge; the
        // layout owns the item.
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(horizontalLayout);

        reductionFactorSlider = new QSlider(dialog);
        reductionFactorSlider->setObjectName(QStringLiteral("reductionFactorSlider"));
        reductionFactorSlider->setOrientation(Qt::Horizontal);
        // Eleven positions in steps of one, so the factor moves in tenths. A wider range here
        // would also push GetReductionFactor above 1.0.
        reductionFactorSlider->setRange(0, 10);
        reductionFactorSlider->setSingleStep(1);
        reductionFactorSlider->setPageStep(1);
        reductionFactorSlider->setValue(0);
        reductionFactorSlider->setTickPosition(QSlider::NoTicks);
        // The groove is only 2 px high; the negative vertical margin lets the handle extend beyond
        // it.
        reductionFactorSlider->setStyleSheet(QStringLiteral(
            "QSlider::groove:horizontal { height: 2px; background: #222222; margin: 2px 0; }\n"
            "QSlider::handle:horizontal { image: url(:/Images/slider.png); background: transparent; "
            "width: 16px; height: 45px; margin: -8px 0; }"));
        verticalLayout->addWidget(reductionFactorSlider);

        horizontalLayout_2 = new QHBoxLayout();
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        label = new QLabel(dialog);
        label->setObjectName(QStringLiteral("label"));
        label->setMinimumWidth(20);
        horizontalLayout_2->addWidget(label);
        horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        reductionFactorEntry = new QSpinBox(dialog);
        reductionFactorEntry->setObjectName(QStringLiteral("reductionFactorEntry"));
        // The field is a display: read-only stops typing, while setValue from onSliderMoved still
        // works.
        reductionFactorEntry->setReadOnly(true);
        reductionFactorEntry->setButtonSymbols(QAbstractSpinBox::NoButtons);
        reductionFactorEntry->setAlignment(Qt::AlignCenter);
        // Must match the slider's maximum, because a spin box clamps what it is given: with 5
        // here, slider position 8 would show as 5.
        reductionFactorEntry->setMaximum(10);
        reductionFactorEntry->setSingleStep(1);
        reductionFactorEntry->setValue(0);
        reductionFactorEntry->setSuffix(QString());
        horizontalLayout_2->addWidget(reductionFactorEntry);
        horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        label_2 = new QLabel(dialog);
        label_2->setObjectName(QStringLiteral("label_2"));
        label_2->setMinimumWidth(20);
        horizontalLayout_2->addWidget(label_2);
        verticalLayout->addLayout(horizontalLayout_2);

        label_4 = new QLabel(dialog);
        label_4->setObjectName(QStringLiteral("label_4"));
        // Wrapping lets the notice break into several lines in the narrow dialog, and the minimum
        // height keeps room for them.
        label_4->setWordWrap(true);
        label_4->setMinimumHeight(50);
        verticalLayout->addWidget(label_4);

        buttonBox = new QDialogButtonBox(dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setOrientation(Qt::Horizontal);
        // Ok is the only button; Escape or the title bar's close button ends the dialog as
        // rejected.
        buttonBox->setStandardButtons(QDialogButtonBox::Ok);
        verticalLayout->addWidget(buttonBox);

        // Comes after all widgets are created, since retranslateUi uses the labels without a null
        // check.
        retranslateUi(dialog);
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    }

    void retranslateUi(QDialog* dialog)
    {
        // Translations are looked up under this context together with the English text, so
        // changing either one loses the translation and the English text appears.
        const char* context = "ZynDXFExportDialog";
        dialog->setWindowTitle(QCoreApplication::translate(context, "Export Model View Dxf"));
        label_3->setText(QCoreApplication::translate(context, "Exported file simplification factor:"));
        label->setText(QCoreApplication::translate(context, "0"));
        label_2->setText(QCoreApplication::translate(context, "10"));
        label_4->setText(QCoreApplication::translate(
            context, "Simplification of a .DXF export may remove or affect graphical elements."));
    }
};

ZynDXFExportDialog::ZynDXFExportDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_ZynDXFExportDialog>())
{
    // Takes away the question-mark button that Windows can show in a dialog's title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_ui->setupUi(this);
    // The slider exists only after setupUi. Its start value is not reported through this
    // connection, which is fine because slider and field both start at 0.
    connect(m_ui->reductionFactorSlider, &QSlider::valueChanged, this, &ZynDXFExportDialog::onSliderMoved);
}

// Defined here because the unique_ptr needs the complete form class to delete it, and the header
// only declares that class.
ZynDXFExportDialog::~ZynDXFExportDialog() = default;

double ZynDXFExportDialog::GetReductionFactor() const
{
    // The divisor is a double to keep the fraction: position 7 gives 0.7, where an integer
    // division would give 0.
    return m_ui->reductionFactorSlider->value() / 10.0;
}

void ZynDXFExportDialog::onSliderMoved()
{
    // Shows the raw position, not the factor: at position 7 the user reads 7 while the export gets
    // 0.7.
    m_ui->reductionFactorEntry->setValue(m_ui->reductionFactorSlider->value());
}
