// Rigging status of the N-point-source settings panel, read from what the
// element grid shows: the rigging note, the total splay, the reference
// caption and the current of the loudspeakers at the project's voltage.
#include "dialogs/loudspeakers/settings/ZynNPointSourceLSObjectSettings.h"

#include "ui_ZynNPointSourceLSObjectSettings.h"

#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/insert/ZynNPointSourceGridCells.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "panels/ZynMicrophoneFields.h"

#include <QComboBox>
#include <QTableWidget>

#include <array>

using namespace ZynNPointSourceGrid;

namespace {

// Amperes at 100 V, 115 V and 230 V of the last status, shared by every panel.
std::array<double, 3>& Totals()
{
    static std::array<double, 3> totals { { 0.0, 0.0, 0.0 } };
    return totals;
}

double SplayOf(QComboBox* chooser)
{
    return chooser ? AngleOfText(chooser->currentText()) : 0.0;
}

} // namespace

double ZynNPointSourceLSObjectSettings::GetCurrentTotal(int voltageIndex)
{
    return voltageIndex >= 0 && voltageIndex < 3 ? Totals()[size_t(voltageIndex)] : 0.0;
}

void ZynNPointSourceLSObjectSettings::UpdateRiggingStatus()
{
    QTableWidget* table = ui->systemElements_tableWidget;
    const bool rows = IsVertical(table);
    double total = 0.0;
    for (int j = 0; j < m_junctionCount; ++j)
        total += SplayOf(rows ? GetCellComboBox(table, 6 * j + 6, 2) : GetCellComboBox(table, 1, 2 * j + 3));
    if (rows)
        total += SplayOf(GetCellComboBox(table, 1, 2));
    ui->restrictionsLabel->setText(rows ? BracketNote() : ClusterPlateNote());
    ui->splayAngle->setText(QString::number(total, 'g', 6));
    ui->RefPosLabel->setText(ZynMicrophoneFields::PositionHeader());

    ZynProject* project = ZynMicrophoneFields::ActiveProject();
    if (!project)
        return;
    QList<QComboBox*> models;
    for (int i = 0; i < m_speakerCount; ++i)
        models.append(rows ? GetCellComboBox(table, 6 * i + 2, 2) : GetCellComboBox(table, 1, 2 * i + 2));
    Totals() = CurrentDraws(models);
    ShowCurrents(Totals(), project->GetSettings() ? project->GetSettings()->voltageConsumed : -1,
        ui->ecTotals, ui->ecTotals_30_percent, ui->pointSrcEcLabel);
    ui->ecCountTotal->clear();
    ui->ecCountTotal_30Percent->clear();
    ui->ecCountTotal->setText(QString::number(m_speakerCount));
    ui->ecCountTotal_30Percent->setText(QString::number(m_speakerCount));
}
