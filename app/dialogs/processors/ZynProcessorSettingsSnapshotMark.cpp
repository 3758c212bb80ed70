// The "Current" snapshot mark: every edit of the window marks the project,
// the processor and the current snapshot row modified.
#include "dialogs/processors/ZynProcessorSettings.h"

#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"

#include "ui_ZynProcessorSettings.h"

#include <QItemSelectionModel>
#include <QTableWidget>

// Marks an edit at project, snapshot table and processor level, drops the predicted results and
// then updates the button. The star is added once: "Current" becomes "Current *" and stays so on
// further edits. The device must be marked before RefreshUpdateButton, which reads that flag.
void ZynProcessorSettings::MarkCurrentSnapshotModified()
{
    if (ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject())
        project->SetModified(true);
    QTableWidget* table = ui->snapShotTable;
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem* item = table->item(row, 0);
        if (item && item->text().contains(QLatin1String("Current"))
            && !item->text().contains(QLatin1String(" *")))
            item->setText(item->text() + QStringLiteral(" *"));
    }
    if (m_device) {
        ClearPredictedResults();
        m_device->SetModified(true);
    }
    RefreshUpdateButton();
}

void ZynProcessorSettings::ClearPredictedResults()
{
    if (!m_device)
        return;
    const QString name = m_device->GetDeviceName();
    emit ClearMeasurementLiveTrace(name);
    emit ClearModelViewPressureMap(name);
}

void ZynProcessorSettings::RefreshUpdateButton()
{
    const QTableWidget* table = ui->snapShotTable;
    const QItemSelectionModel* selection = table->selectionModel();
    // The button keeps its state unless exactly one row is selected and the current row isn't the
    // first.
    if (!selection || selection->selectedRows().size() != 1 || table->currentRow() == 0)
        return;
    // Without a device the button is enabled; with one it follows the modified flag.
    ui->updateBtn->setEnabled(!m_device || m_device->IsModified());
}
