/*
 * Offers a splay angle and a start and until element, and hands back the angle and the element
 * numbers of the run. A new start refills the until list, so the run cannot end before its start.
 * The choices stay in the widgets, where the panel reads them after the dialog closes.
 */
#include "dialogs/loudspeakers/common/ZynMultiSplayDialog.h"

#include "dialogs/loudspeakers/common/ZynMultiAssignRuns.h"

#include "ui_ZynMultiSplayDialog.h"

ZynMultiSplayDialog::ZynMultiSplayDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_ZynMultiSplayDialog)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(ui->okBtn, &QPushButton::clicked, this, &ZynMultiSplayDialog::onOk);
    connect(ui->cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->startCombo, QOverload<int>::of(&QComboBox::activated), this,
        &ZynMultiSplayDialog::onStartIndexChanged);
}

ZynMultiSplayDialog::~ZynMultiSplayDialog()
{
    delete ui;
}

void ZynMultiSplayDialog::setAngles(const QVariantList& angles)
{
    // The angle is kept as item data because the shown text carries the degree sign and would not
    // convert to a number. An empty list yields 0 as the selected angle.
    for (const QVariant& angle : angles)
        ui->angleCombo->addItem(angle.toString() + QChar(0x00B0), angle);
}

void ZynMultiSplayDialog::setElements(const std::vector<int>& elements, int current)
{
    ZynMultiAssignRuns::AddElementItems(*ui->startCombo, elements, current);
    onStartIndexChanged(ui->startCombo->currentIndex());
}

double ZynMultiSplayDialog::selectedAngle() const
{
    return ui->angleCombo->currentData().toDouble();
}

std::vector<int> ZynMultiSplayDialog::selectedElements() const
{
    std::vector<int> run;
    for (int index : ZynMultiAssignRuns::RunIndexes(*ui->startCombo, *ui->endCombo))
        run.push_back(ui->startCombo->itemData(index).toInt());
    return run;
}

void ZynMultiSplayDialog::onStartIndexChanged(int index)
{
    // No length limit applies here. If the until element was 4 in a rising list and the start
    // moves to 5, 4 is no longer offered and the until element becomes 5, a run of one.
    ZynMultiAssignRuns::FillUntilList(*ui->startCombo, *ui->endCombo, index, -1, false);
}

void ZynMultiSplayDialog::onOk()
{
    accept();
}
