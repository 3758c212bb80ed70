#include "dialogs/processors/ZynLowMidBeamTab.h"

#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/ZynLineEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTableWidget>

namespace {

QStringList numbers(int first, int last)
{
    QStringList texts;
    for (int n = first; n <= last; ++n)
        texts << QString::number(n);
    return texts;
}

ZynCustomComboBox* combo(const QStringList& items, const QString& current)
{
    auto* box = new ZynCustomComboBox;
    box->addItems(items);
    box->setCurrentText(current);
    return box;
}

} // namespace

ZynLowMidBeamTab::ZynLowMidBeamTab(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ZynLowMidBeamTab)
{
    ui->lowMidBeamWidget = new QWidget(this);
    ui->lowMidBeamWidget->setObjectName(QStringLiteral("lowMidBeamWidget"));
    auto* layout = new QHBoxLayout(ui->lowMidBeamWidget);
    ui->lowMidBeamTable = new QTableWidget(4, 10, ui->lowMidBeamWidget);
    ui->lowMidBeamTable->setObjectName(QStringLiteral("lowMidBeamTable"));
    layout->addWidget(ui->lowMidBeamTable);
    setCentralWidget(ui->lowMidBeamWidget);

    const QStringList products { "RUNDEL", "QUILL-M", "BRASK", "TAMSIN", "VERRO", "Sorrel", "CADDO/PELTO",
        "GARVEN", "ZYN", "ZYM", "WENDRAL" };
    for (int row = 0; row < 4; ++row) {
        m_arrayNameEdits[row] = new QLineEdit(QStringLiteral("Array %1").arg(row + 1));
        m_statusButtons[row] = new ZynBypassButton(QStringLiteral("Bypassed"));
        m_statusButtons[row]->setCheckable(true);
        m_controlTypeCombos[row] = combo({ "Beam Spread", "Steer Up" }, "Beam Spread");
        m_elementsPerOutCombos[row] = combo({ "1", "2" }, "1");
        m_startOnOutputCombos[row] = combo(numbers(1, 16), "1");
        m_noOfElementsCombos[row] = combo(numbers(8, 32), "12");
        m_elementLocationCombos[row] = combo(numbers(1, 32), "1");
        m_productTypeCombos[row] = combo(products, "RUNDEL");
        m_beamAngleSpinBoxes[row] = new ZynDoubleSpinBox;
        m_beamAngleSpinBoxes[row]->setRange(10.0, 99.0);
        m_beamAngleSpinBoxes[row]->setDecimals(2);
        m_beamAngleSpinBoxes[row]->setSingleStep(0.1);
        m_beamAngleSpinBoxes[row]->setValue(15.0);
        m_associatedOutputsEdits[row] = new ZynLineEdit;
        m_associatedOutputsEdits[row]->setReadOnly(true);
        m_associatedOutputsEdits[row]->setText(QStringLiteral("Device Name-Gradie..."));
        const QList<QWidget*> cells { m_arrayNameEdits[row], m_statusButtons[row], m_controlTypeCombos[row],
            m_elementsPerOutCombos[row], m_startOnOutputCombos[row], m_noOfElementsCombos[row],
            m_elementLocationCombos[row], m_productTypeCombos[row], m_beamAngleSpinBoxes[row],
            m_associatedOutputsEdits[row] };
        for (int column = 0; column < cells.size(); ++column)
            ui->lowMidBeamTable->setCellWidget(row, column, cells[column]);
    }
}

ZynLowMidBeamTab::~ZynLowMidBeamTab()
{
    delete ui;
}

void ZynLowMidBeamTab::ValidateOutputRanges(int row, bool notify)
{
    calls << QStringLiteral("ValidateOutputRanges %1 %2").arg(row).arg(notify);
}

void ZynLowMidBeamTab::ApplyArrayStatus(QPushButton* button)
{
    calls << QStringLiteral("ApplyArrayStatus %1").arg(button ? button->objectName() : QString());
}

void ZynLowMidBeamTab::SetArrayNameSilently(int row, const QString& name)
{
    calls << QStringLiteral("SetArrayNameSilently %1 %2").arg(row).arg(name);
}

void ZynLowMidBeamTab::ShowElementLocation()
{
    calls << QStringLiteral("ShowElementLocation");
}

void ZynLowMidBeamTab::HideElementLocation()
{
    calls << QStringLiteral("HideElementLocation");
}
