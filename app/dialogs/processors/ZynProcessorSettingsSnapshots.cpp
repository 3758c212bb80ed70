// The snapshot library of the shown processor: create, recall, update,
// rename, describe and delete snapshots on the "Snapshot Library" page, the
// "Current" mark and the button states of the table; also the processor
// rename button. Row i of the table is snapshot i of the processor.
#include "dialogs/processors/ZynProcessorSettings.h"

#include "common/ZynMessageHandler.h"
#include "main/ZynRename.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynDeviceSnapshot.h"

#include "ui_ZynProcessorSettings.h"

#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace {

// This text is also the key of the row: IsFactoryDefaultsRow compares column 1 with it, so what
// ShowFactoryDefaultsRow writes and what is tested there must stay the same constant.
const QString kFactoryDefaults = QStringLiteral("Factory Defaults");
const QString kFactoryDescription = QStringLiteral("All settings are set to default values");
// Column 0 shows the row number after this indent.
const QString kNumberIndent = QString(18, QLatin1Char(' '));

// Gives false when there is no message handler, so a recall, update or delete that could not be
// asked about is dropped. The reply is read as soon as ShowMessage returns.
bool askQuestion(const QString& title, const QString& text)
{
    ZynMessageHandler* messages = ZynMessageHandler::instance();
    if (!messages)
        return false;
    messages->ShowMessage(ZYN_MESSAGE_QUESTION, text, title, -1);
    return messages->GetReply() == ZYN_RESPONSE_YES;
}

// A cell that was never filled has no item and item() gives null; the new item belongs to the
// table once set. The callers here block the table's signals first, so filling a cell is not taken
// for an edit.
QTableWidgetItem* itemAt(QTableWidget* table, int row, int column)
{
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    return item;
}

void makeReadOnly(QTableWidgetItem* item)
{
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
}

void setButtonsEnabled(QPushButton* recall, QPushButton* update, QPushButton* remove, bool recallOn,
    bool updateOn, bool removeOn)
{
    recall->setEnabled(recallOn);
    update->setEnabled(updateOn);
    remove->setEnabled(removeOn);
}

} // namespace

// Sorted because the selection model promises no order. on_deleteBtn_clicked takes last() as the
// highest row, and on_snapShotTable_itemSelectionChanged reads last() == 0 as row 0 being the
// whole selection.
QList<int> ZynProcessorSettings::SelectedSnapshotRows() const
{
    QList<int> rows;
    if (const QItemSelectionModel* selection = ui->snapShotTable->selectionModel()) {
        for (const QModelIndex& index : selection->selectedRows())
            rows.append(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Goes by the name text, not by the row index, and gives false for a row that has no name item
// yet.
bool ZynProcessorSettings::IsFactoryDefaultsRow(int row) const
{
    const QTableWidgetItem* name = ui->snapShotTable->item(row, 1);
    return name && name->text() == kFactoryDefaults;
}

void ZynProcessorSettings::ShowFactoryDefaultsRow()
{
    QTableWidget* table = ui->snapShotTable;
    if (table->rowCount() == 0)
        return;
    const QSignalBlocker blocker(table);
    QTableWidgetItem* description = itemAt(table, 0, 2);
    description->setText(kFactoryDescription);
    makeReadOnly(description);
    QTableWidgetItem* name = itemAt(table, 0, 1);
    name->setText(kFactoryDefaults);
    name->setTextAlignment(Qt::AlignCenter);
    makeReadOnly(name);
}

// Rewrites column 0 of the whole table and places the mark. The action picks the row: RECALL the
// table's current row, UPDATE the row passed in, CREATE_NEW the last row. With DELETE, row is the
// index just removed. The processor gets the resulting row once, after the loop.
void ZynProcessorSettings::RefreshSnapshotNumbers(const QString& action, int row)
{
    QTableWidget* table = ui->snapShotTable;
    const QSignalBlocker blocker(table);
    const bool deleting = action == QLatin1String("DELETE");
    const bool recalling = action == QLatin1String("RECALL");
    const bool updating = action == QLatin1String("UPDATE");
    const int last = table->rowCount() - 1;
    for (int i = 0; i <= last; ++i) {
        QTableWidgetItem* number = itemAt(table, i, 0);
        makeReadOnly(number);
        m_snapshotRowCount = i + 1;
        QString text = kNumberIndent + QString::number(i + 1);
        // Deleting the marked row leaves no row marked. With row 2 marked and deleted, i = 0 sets
        // the mark to -1, and the -1 test then holds for the rows after it, so the last row does
        // not take the mark and the processor is told -1.
        if (deleting && (row == m_currentSnapshotRow || m_currentSnapshotRow == -1)) {
            m_currentSnapshotRow = -1;
        } else if ((recalling && i == table->currentRow()) || (!recalling && !updating && i == last)
            || (updating && i == row)) {
            text += QStringLiteral(" Current");
            m_currentSnapshotRow = i;
        }
        number->setText(text);
    }
    if (m_device)
        m_device->SetCurrentSnapshot(m_currentSnapshotRow);
}

void ZynProcessorSettings::on_createNew_clicked()
{
    if (!m_device)
        return;
    if (m_device->GetSnapshotCount() >= ZynDeviceConfigurationSettings::MaxSnapshots) {
        if (ZynMessageHandler* messages = ZynMessageHandler::instance())
            messages->ShowMessage(ZYN_MESSAGE_WARNING,
                QStringLiteral("A processor holds at most %1 snapshots: delete one to create another")
                    .arg(ZynDeviceConfigurationSettings::MaxSnapshots),
                QStringLiteral("Create Snapshot"), -1);
        return;
    }
    QTableWidget* table = ui->snapShotTable;
    auto* copy = new ZynDeviceConfigurationSettings;
    copy->CopySettingsFrom(m_device);
    auto* snapshot = new ZynDeviceSnapshot(copy);
    // Appended at the end to match the table row inserted below, which keeps row i and snapshot i
    // together.
    QList<ZynDeviceSnapshot*> snapshots = m_device->GetSnapshots();
    snapshots.append(snapshot);
    m_device->SetSnapshots(snapshots);

    const QSignalBlocker blocker(table);
    // Numbering starts at the row count before the insertion. With Factory Defaults, Snapshot 1
    // and Snapshot 2, deleting Snapshot 1 leaves two rows, so the first try is Snapshot 2; that
    // name is taken and the loop goes on to Snapshot 3.
    m_device->SetNextSnapshotNumber(table->rowCount());
    const auto nameFor
        = [this] { return QStringLiteral("Snapshot %1").arg(m_device->GetNextSnapshotNumber()); };
    QString name = nameFor();
    const int row = table->rowCount();
    table->insertRow(row);
    m_device->SetModified(false);
    // findItems looks through the whole table, so a description equal to the name counts as taken
    // too. The new row has no items yet and cannot match itself.
    while (!table->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) {
        m_device->IncrementNextSnapshotNumber();
        name = nameFor();
    }
    QTableWidgetItem* nameItem = itemAt(table, row, 1);
    nameItem->setText(name);
    nameItem->setTextAlignment(Qt::AlignCenter);
    itemAt(table, row, 2);
    m_device->IncrementNextSnapshotNumber();
    RefreshSnapshotNumbers(QStringLiteral("CREATE_NEW"), -1);
    // The first snapshot becomes Factory Defaults whatever name was made above. The name is
    // replaced as well as the row text, so that the snapshot stored below matches the table.
    if (table->rowCount() == 1) {
        ShowFactoryDefaultsRow();
        snapshot->SetSnapShotDescription(kFactoryDescription);
        name = kFactoryDefaults;
    }
    snapshot->SetSnapShotID(table->rowCount());
    snapshot->SetSnapShotName(name);
    MarkProjectModified();
    RefreshUpdateButton();
}

void ZynProcessorSettings::on_recallBtn_clicked()
{
    const QList<int> selected = SelectedSnapshotRows();
    if (selected.size() != 1 || !m_device)
        return;
    const int row = selected.first();
    if (row >= m_device->GetSnapshotCount())
        return;
    ZynDeviceSnapshot* snapshot = m_device->GetSnapshot(row);
    // A recall never changes the processor's type, and so its outputs.
    if (snapshot && snapshot->GetConfiguration()
        && snapshot->GetConfiguration()->GetDeviceType() != m_device->GetDeviceType()) {
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
            QStringLiteral(
                "The snapshot '%1' is of type '%2', not '%3' as processor '%4'; it cannot be recalled.")
                .arg(snapshot->GetSnapShotName(), snapshot->GetConfiguration()->GetDeviceType(),
                    m_device->GetDeviceType(), m_device->GetDeviceName()),
            QString(), -1);
        return;
    }
    if (snapshot
        && askQuestion(QStringLiteral("Recall Snapshot"),
            QStringLiteral(
                "Are you sure you want to overwrite the current device settings with the snapshot '")
                + snapshot->GetSnapShotName() + QStringLiteral("'?"))) {
        // The processor keeps the name and layer it has now: the project, the
        // inventory and the selector know it by them.
        const QString name = m_device->GetDeviceName();
        const QString layer = m_device->GetLayerName();
        m_device->CopySettingsFrom(snapshot->GetConfiguration());
        m_device->SetDeviceName(name);
        m_device->SetLayerName(layer);
        // The recalled snapshot takes them too, or the next device report
        // would find it different by the name alone.
        snapshot->GetConfiguration()->SetDeviceName(name);
        snapshot->GetConfiguration()->SetLayerName(layer);

        // Called directly because the combo box sends no signal while its index stays the same.
        // m_device is tested again afterwards, in case the slot has changed it.
        on_deviceNameComboBox_currentIndexChanged(ui->deviceNameComboBox->currentIndex());
        if (m_device) {
            ShowOutput(0, false);
            // The loop below covers outputs 0 to 7 for this type and 0 to 15 for the others.
            const int outputs = m_device->GetDeviceType() == QLatin1String("Marrick 408") ? 8 : 16;
            for (int output = 0; output < outputs; ++output)
                ApplyParametricValues(output);
            // Output 0 as its button would select it, but the library stays
            // in view for the row recalled.
            m_currentOutput = 0;
            ActivateOutput(0);
            UpdatePlotHandles(true);
            SyncLmbcEnabledButton();
            if (!IsVeskType())
                emit ChannelInView(1);
            ui->outputProcessingChannel1->setChecked(true);
            ui->outputProcessingChannel1_2->setChecked(true);

            QTableWidget* table = ui->snapShotTable;
            // RefreshSnapshotNumbers finds the row for RECALL through the table's current row, so
            // that row has to be set first.
            table->setCurrentCell(row, 0);
            table->selectRow(row);
            RefreshSnapshotNumbers(QStringLiteral("RECALL"), -1);
            SendAllOutputsToDevice();
            m_device->SetModified(false);
            MarkProjectModified();
            // The settings are the snapshot's now, no longer those predicted.
            ClearPredictedResults();
            emit deviceUpdated(m_device);
        }
    }
    ShowFactoryDefaultsRow();
}

void ZynProcessorSettings::on_updateBtn_clicked()
{
    const QList<int> selected = SelectedSnapshotRows();
    if (selected.size() != 1 || !m_device)
        return;
    const int row = selected.first();
    if (IsFactoryDefaultsRow(row))
        return;
    // Selection and snapshot count are tested again after the answer, as the values above were
    // read before the question was shown.
    if (askQuestion(QStringLiteral("Update Snapshot"),
            QStringLiteral(
                "Are you sure you want to update the selected snapshot with the current device settings?"))
        && SelectedSnapshotRows().size() == 1 && row < m_device->GetSnapshotCount()) {
        // Overwrites the settings inside the existing snapshot, which keeps its own name,
        // description and ID.
        if (ZynDeviceSnapshot* snapshot = m_device->GetSnapshot(row))
            snapshot->GetConfiguration()->CopySettingsFrom(m_device);
        ui->snapShotTable->selectRow(row);
        m_device->SetModified(false);
        RefreshSnapshotNumbers(QStringLiteral("UPDATE"), row);
        MarkProjectModified();
    }
    RefreshUpdateButton();
}

void ZynProcessorSettings::on_deleteBtn_clicked()
{
    QList<int> selected = SelectedSnapshotRows();
    if (selected.isEmpty() || !m_device)
        return;
    for (int row : selected) {
        if (IsFactoryDefaultsRow(row))
            return;
    }
    const QString question = selected.size() == 1
        ? QStringLiteral("Are you sure you want to delete the selected snapshot?")
        : QStringLiteral("Are you sure you want to delete the selected snapshots?");
    if (!askQuestion(QStringLiteral("Delete Snapshot"), question))
        return;

    QTableWidget* table = ui->snapShotTable;
    // Several rows go highest first, with the selection read anew after each removal: of rows 2
    // and 4, row 4 goes, the selection then gives 2, and the loop ends when it is empty. A single
    // deletion stops after one pass, because a view in single selection mode can select a
    // neighbour of the removed row, and reading again would delete that one too.
    const bool several = selected.size() > 1;
    // One row: the selected one, not the table's current row, which a
    // Ctrl-click may have left on a row that is no longer selected.
    while (!selected.isEmpty()) {
        const int row = selected.last();
        if (row < m_device->GetSnapshotCount())
            m_device->DeleteSnapshot(row);
        {
            // Keeps the table's selection signal from setting the buttons during a removal; they
            // are set after the loop.
            const QSignalBlocker blocker(table);
            table->removeRow(row);
        }
        RefreshSnapshotNumbers(QStringLiteral("DELETE"), row);
        selected = several ? SelectedSnapshotRows() : QList<int>();
    }
    MarkProjectModified();
    if (SelectedSnapshotRows().isEmpty())
        setButtonsEnabled(ui->recallBtn, ui->updateBtn, ui->deleteBtn, false, false, false);
}

// The factory row alone can be recalled but not updated or deleted. Another single row gets all
// three buttons, and several rows can be deleted together unless the factory row is among them.
// The returns for selections with the factory row come before RefreshUpdateButton, so that call
// cannot change their button states.
void ZynProcessorSettings::on_snapShotTable_clicked(const QModelIndex&)
{
    QTableWidget* table = ui->snapShotTable;
    table->setSelectionMode(
        m_snapshotCtrlHeld ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    const QList<int> selected = SelectedSnapshotRows();
    if (selected.size() == 1) {
        if (IsFactoryDefaultsRow(selected.first())) {
            setButtonsEnabled(ui->recallBtn, ui->updateBtn, ui->deleteBtn, true, false, false);
            return;
        }
        setButtonsEnabled(ui->recallBtn, ui->updateBtn, ui->deleteBtn, true, true, true);
    } else if (selected.size() > 1) {
        const bool withDefaults = std::any_of(
            selected.cbegin(), selected.cend(), [this](int row) { return IsFactoryDefaultsRow(row); });
        setButtonsEnabled(ui->recallBtn, ui->updateBtn, ui->deleteBtn, false, false, !withDefaults);
        if (withDefaults)
            return;
    } else {
        setButtonsEnabled(ui->recallBtn, ui->updateBtn, ui->deleteBtn, false, false, false);
    }
    RefreshUpdateButton();
}

void ZynProcessorSettings::on_snapShotTable_itemSelectionChanged()
{
    const QList<int> selected = SelectedSnapshotRows();
    // With the rows in ascending order, a highest row of 0 means that row 0 alone is selected.
    // This also covers a selection made by keyboard, which sends no clicked signal.
    if (!selected.isEmpty() && selected.last() == 0)
        setButtonsEnabled(ui->recallBtn, ui->updateBtn, ui->deleteBtn, true, false, false);
}

void ZynProcessorSettings::on_snapShotTable_itemDoubleClicked(QTableWidgetItem* item)
{
    // By the time itemChanged comes, the item already holds the new text, so the old name is kept
    // here for a restore.
    if (item && item->column() == 1)
        m_snapshotNameBeforeEdit = item->text().trimmed();
}

// Takes an edited name or description into the snapshot of the same row. An empty name puts the
// old text back and leaves the snapshot untouched, as does a changed name found in another row.
void ZynProcessorSettings::on_snapShotTable_itemChanged(QTableWidgetItem* item)
{
    if (!item || !m_device || m_device->GetSnapshotCount() == 0
        || item->row() >= m_device->GetSnapshotCount())
        return;
    ZynDeviceSnapshot* snapshot = m_device->GetSnapshot(item->row());
    if (!snapshot)
        return;
    QTableWidget* table = ui->snapShotTable;
    // The setText calls below would otherwise send itemChanged again and re-enter this slot.
    const QSignalBlocker blocker(table);
    if (item->column() == 2) {
        snapshot->SetSnapShotDescription(item->text());
        MarkProjectModified();
        return;
    }
    if (item->column() != 1)
        return;
    const QString name = item->text().trimmed();
    bool restore = name.isEmpty();
    if (!m_snapshotNameBeforeEdit.isEmpty() && m_snapshotNameBeforeEdit != name && !restore) {
        // findItems covers the other columns too, so a match counts when it is in column 1 and not
        // in the edited row. A description reading 'Snapshot 2' does not block that name.
        for (const QTableWidgetItem* other :
            table->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive)) {
            if (other->column() == 1 && other->row() != item->row()) {
                ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
                    QStringLiteral("Processor with name '") + name + QStringLiteral("'")
                        + QStringLiteral(" is already exists"),
                    QString(), -1);
                restore = true;
                break;
            }
        }
    }
    if (restore) {
        item->setText(
            m_snapshotNameBeforeEdit.isEmpty() ? snapshot->GetSnapShotName() : m_snapshotNameBeforeEdit);
        m_snapshotNameBeforeEdit.clear();
        return;
    }
    snapshot->SetSnapShotName(name);
    item->setText(name);
    MarkProjectModified();
}

void ZynProcessorSettings::on_renameBtn_clicked()
{
    auto* popup = qobject_cast<ZynRename*>(m_renamePopup);
    if (!popup || !m_device)
        return;
    popup->ShowPopup(
        ZYN_RENAME_OBJECT, ui->deviceNameComboBox->currentText(), m_device->GetIdentifier(), ui->renameBtn);
}

void ZynProcessorSettings::RecallEventFilter()
{
    // The window filters its own events. Qt does not run a filter twice when the same one is
    // installed again, so the channel clipboard dialog may send its signal repeatedly.
    installEventFilter(this);
}
