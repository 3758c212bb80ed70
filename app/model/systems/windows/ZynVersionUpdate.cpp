/*
 * Shows the loudspeaker catalog as a table with an action box per product, and turns the chosen
 * actions into downloads and removals of data files. m_sync holds the catalog, the comparison with
 * the local files and the download and removal lists; this window fills those lists from the
 * table, and m_sync reports back through the ZynCatalogSyncUi methods at the end. A change in an
 * action box leads to UpdateFileSizeStatus, which rebuilds both lists, and Apply then works from
 * them. The code finds a product's row by counting in catalog order, so each walk over the
 * families must match the order PopulateSpeakerTable used.
 */
#include "model/systems/windows/ZynVersionUpdate.h"

#include "ui_ZynVersionUpdate.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"
#include "common/ZynUrlOpener.h"
#include "model/systems/ZynCatalog.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynVersionCheck.h"
#include "widgets/ZynCustomComboBox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidgetItem>
#include <QThread>

#include <utility>

// Stands at global scope because Q_INIT_RESOURCE declares the resource's initialiser where it is
// used; inside the namespace below it would name a different function and fail to link.
static void initImages()
{
    Q_INIT_RESOURCE(TarvekImages);
}

namespace {

// Ties an action box to its product, so that SpeakerCombo can tell whether a row still belongs to
// the prefix expected there. The rigging row carries an empty prefix.
const char* const kPrefixProperty = "catalogPrefix";

// Draws the cell background and the state icon centred in a 24 x 24 square.
class StateIconDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the panel and the icon only, so text in a state cell would not appear.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem background = option;
        // Fills in the icon from the index as well, so the icon and its feature flag are cleared
        // afterwards; otherwise a style that draws them would add a second, left-aligned icon.
        initStyleOption(&background, index);
        background.icon = QIcon();
        background.features &= ~QStyleOptionViewItem::HasDecoration;
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, widget);
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        if (icon.isNull())
            return;
        // In the 46 pixel wide column this leaves 11 pixels on either side of the icon.
        QRect square(0, 0, 24, 24);
        square.moveCenter(option.rect.center());
        icon.paint(painter, square);
    }
};

// Sets a progress dialog's value without the event loop that
// QProgressDialog::setValue runs for a modal dialog, so that download and
// catalog callbacks never re-enter. At its maximum the dialog closes itself.
void setProgressValue(QProgressDialog* dialog, int value)
{
    if (!dialog)
        return;
    // Writes to the bar inside the dialog, which moves the display without the dialog's own
    // setValue. The reset below then has to be done by hand, as setValue would have done it.
    if (auto* bar = dialog->findChild<QProgressBar*>())
        bar->setValue(value);
    if (value >= dialog->maximum() && dialog->autoReset())
        dialog->reset();
}

// The file's local name, or empty when the prefix is not a safe file stem.
QString localName(const QString& prefix, const QString& extension)
{
    // An empty result tells AddDownload to skip the file, so a malformed catalog prefix does not
    // become a file name.
    return ZynCatalog::IsValidPrefix(prefix) ? prefix + QLatin1Char('.') + extension : QString();
}

// A product may lack a file description; it then adds nothing to the totals.
qint64 catalogSize(const ZynCatalogFileInfo* info)
{
    return info ? info->size : 0;
}

} // namespace

// Builds the fixed parts of the window; the rows come later, when m_sync asks for them through
// RebuildTable. The controls are reset before m_sync exists, and both helpers are connected before
// ProcessDeveloperCopy runs, so that a signal raised during that call is not lost.
ZynVersionUpdate::ZynVersionUpdate(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::ZynVersionUpdate)
{
    initImages();
    ui->setupUi(this);
    // CustomizeWindowHint switches off the default decorations, so each one wanted is named here.
    // The progress dialogs copy these flags through windowFlags().
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(700, 675);
    ui->onlineHelpGroupBox->hide();

    QTableWidget* table = ui->tableWidget;
    table->setColumnCount(3);
    const QPair<QString, Qt::Alignment> headers[] = {
        { QStringLiteral("Speaker Type"), Qt::AlignLeft | Qt::AlignVCenter },
        { QStringLiteral("State"), Qt::AlignCenter },
        { QStringLiteral("Action"), Qt::AlignLeft | Qt::AlignVCenter },
    };
    for (int column = 0; column < 3; ++column) {
        auto* header = new QTableWidgetItem(headers[column].first);
        header->setTextAlignment(headers[column].second);
        table->setHorizontalHeaderItem(column, header);
    }
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    table->setColumnWidth(1, 46);
    table->setColumnWidth(2, 200);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(45);
    // The view does not take ownership of a delegate, so the table is made its parent and deletes
    // it.
    table->setItemDelegateForColumn(1, new StateIconDelegate(table));

    m_updateIcon = QIcon(QStringLiteral(":/Images/Refresh_Large.png"));
    m_installIcon = QIcon(QStringLiteral(":/Images/Cross_Large.png"));
    m_currentIcon = QIcon(QStringLiteral(":/Images/Checkmark_Large.png"));

    // Nothing to apply before a table exists.
    ResetControls();
    // All three buttons share one slot, which tells them apart by the sender's
    // "InstallUpdateAllBtn" property: 1 updates, 2 installs, 3 removes.
    for (QPushButton* button : { ui->updateAllBtn, ui->installAllBtn, ui->removeAllBtn })
        connect(button, &QPushButton::clicked, this, &ZynVersionUpdate::OnInstallUpdateAllBtnClicked);

    // The synchronisation scans the speaker-data folder; nothing is requested yet.
    m_sync = new ZynCatalogSync(this);
    m_sync->SetUi(this);
    connect(m_sync, &ZynCatalogSync::render, this, &ZynVersionUpdate::render);
    connect(m_sync, &ZynCatalogSync::updatedSpeakerFilesAvailable, this,
        &ZynVersionUpdate::updatedSpeakerFilesAvailable);

    m_versionCheck = new ZynVersionCheck(this);
    connect(
        m_versionCheck, &ZynVersionCheck::newVersionAvailable, this, &ZynVersionUpdate::newVersionAvailable);
    connect(m_versionCheck, &ZynVersionCheck::newSpeakerFilesAvailable, this,
        &ZynVersionUpdate::newSpeakerFilesAvailable);
    m_versionCheck->ProcessDeveloperCopy();
}

// The order matters. Destroying a running QThread aborts the program, so the thread is stopped and
// waited for first. m_sync is a child and would otherwise be deleted only after this body, when ui
// is already gone, so it is detached and deleted by hand before ui.
ZynVersionUpdate::~ZynVersionUpdate()
{
    if (m_removalThread) {
        m_removalThread->quit();
        m_removalThread->wait();
    }
    // The synchronisation goes first: its downloads must not reach this UI.
    m_sync->SetUi(nullptr);
    delete m_sync;
    delete ui;
}

void ZynVersionUpdate::Synch(bool automatic)
{
    m_sync->Synch(automatic);
}

QString ZynVersionUpdate::GetAvailableVersion()
{
    return m_versionCheck->GetAvailableVersion();
}

QString ZynVersionUpdate::GetNewLoudspeakers() const
{
    return m_versionCheck->GetNewLoudspeakers();
}

void ZynVersionUpdate::ClearAvailableVersion()
{
    m_versionCheck->ClearAvailableVersion();
}

void ZynVersionUpdate::ClearNewLoudspeakers()
{
    m_versionCheck->ClearNewLoudspeakers();
}

bool ZynVersionUpdate::IsLowerVersion(const QString& a, const QString& b)
{
    return ZynVersionCheck::IsLowerVersion(a, b);
}

void ZynVersionUpdate::processVersionFile(const QString& path)
{
    m_versionCheck->processVersionFile(path);
}

// The release description is fetched through the network object of m_sync, so the version check
// and the catalog synchronisation share it.
void ZynVersionUpdate::checkForUpdates()
{
    m_versionCheck->DownloadReleaseDescription(m_sync->Network());
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_GENERAL, QStringLiteral("Auto Update of Speaker Data files Initiated."));
    Synch(true);
}

void ZynVersionUpdate::on_softwareUpdateButton_clicked()
{
    ZynUrlOpener::openWebPage(QUrl(ZynUISettings::GetInstance()->GetDownloadPageAddress()));
}

// ---- table ----

QComboBox* ZynVersionUpdate::RowCombo(int row) const
{
    // A row out of range, or one without an action box, gives null; callers must check for it.
    if (row < 0 || row >= ui->tableWidget->rowCount())
        return nullptr;
    return qobject_cast<QComboBox*>(ui->tableWidget->cellWidget(row, 2));
}

// Gives the box only when it was made for this prefix. If table and catalog no longer match, the
// caller gets null and skips the product instead of applying another product's choice to it.
QComboBox* ZynVersionUpdate::SpeakerCombo(int row, const QString& prefix) const
{
    QComboBox* combo = RowCombo(row);
    return combo && combo->property(kPrefixProperty).toString() == prefix ? combo : nullptr;
}

// The rigging parts share row 0 when the catalog has any, which moves the loudspeakers to row 1.
// PopulateSpeakerTable must add its rows in the same way.
int ZynVersionUpdate::FirstSpeakerRow() const
{
    const ZynCatalog* catalog = m_sync->Catalog();
    return catalog && !catalog->riggingParts.empty() ? 1 : 0;
}

// Appends one row. The first entry of actions becomes the initial choice, so the order of the list
// decides what the row does if the user leaves it alone. The table takes ownership of the label,
// the item and the box.
void ZynVersionUpdate::AddRow(
    int height, const QString& name, const QIcon& icon, const QStringList& actions, const QString& prefix)
{
    QTableWidget* table = ui->tableWidget;
    const int row = table->rowCount();
    table->insertRow(row);
    table->setRowHeight(row, height);
    // Catalog names are shown as they are, never as rich text.
    auto* label = new QLabel(name);
    label->setTextFormat(Qt::PlainText);
    table->setCellWidget(row, 0, label);
    auto* state = new QTableWidgetItem();
    state->setIcon(icon);
    state->setFlags(Qt::ItemIsEnabled);
    table->setItem(row, 1, state);
    auto* combo = new ZynCustomComboBox();
    combo->setProperty(kPrefixProperty, prefix);
    // Adding the first entry moves the current index from -1 to 0, which counts as a change. With
    // signals blocked here and the slot connected only afterwards, filling a row does not set off
    // a new size calculation.
    combo->blockSignals(true);
    combo->addItems(actions);
    combo->blockSignals(false);
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ZynVersionUpdate::UpdateFileSizeStatus);
    table->setCellWidget(row, 2, combo);
}

// Rebuilds every row from the catalog and the update and install lists of m_sync, so choices made
// in the old rows are lost. Without a catalog the table is left empty and the buttons keep their
// state.
void ZynVersionUpdate::PopulateSpeakerTable()
{
    QTableWidget* table = ui->tableWidget;
    table->clearContents();
    table->setRowCount(0);
    const ZynCatalog* catalog = m_sync->Catalog();
    if (!catalog)
        return;
    // Each button comes back on only when a row below calls for it.
    ui->updateAllBtn->setEnabled(false);
    ui->installAllBtn->setEnabled(false);
    ui->removeAllBtn->setEnabled(false);
    const QStringList& updates = m_sync->UpdateList();
    const QStringList& installs = m_sync->InstallList();

    if (!catalog->riggingParts.empty()) {
        // The first part that needs data decides for the whole rigging row.
        const QString* deciding = nullptr;
        // With part A up to date, B to install and C to update, B decides: the row offers the
        // install action, and applying it covers C as well, since UpdateFileSizeStatus goes
        // through all the parts.
        for (const auto& part : catalog->riggingParts) {
            if (updates.contains(part->prefix) || installs.contains(part->prefix)) {
                deciding = &part->prefix;
                break;
            }
        }
        if (deciding && updates.contains(*deciding))
            AddRow(48, catalog->name, m_updateIcon, { m_update, m_remove }, QString());
        else if (deciding)
            AddRow(48, catalog->name, m_installIcon, { m_install }, QString());
        else
            AddRow(48, catalog->name, m_currentIcon, { m_noAction, m_remove }, QString());
        // This row starts on a real action rather than on m_noAction, and AddRow raised no signal
        // for it, so the sizes are worked out here. The loudspeaker rows do not exist yet and are
        // skipped.
        if (deciding)
            UpdateFileSizeStatus();
    }

    for (const auto& family : catalog->speakerFamilies) {
        for (const auto& speaker : family->speakers) {
            // Taken before AddRow, so that it is the index of the new row when the preselection
            // below looks up its box.
            const int row = table->rowCount();
            if (updates.contains(speaker->prefix)) {
                AddRow(45, speaker->name, m_updateIcon, { m_noAction, m_update, m_remove }, speaker->prefix);
                ui->updateAllBtn->setEnabled(true);
            } else if (installs.contains(speaker->prefix)) {
                AddRow(45, speaker->name, m_installIcon, { m_noAction, m_install }, speaker->prefix);
                ui->installAllBtn->setEnabled(true);
                if (m_preselectDefaultInstall && m_defaultInstall.contains(speaker->prefix))
                    RowCombo(row)->setCurrentText(m_install); // signals on: the status follows
            } else {
                AddRow(45, speaker->name, m_currentIcon, { m_noAction, m_remove }, speaker->prefix);
                ui->removeAllBtn->setEnabled(true);
            }
        }
    }
}

void ZynVersionUpdate::AddDownload(const QString& prefix, const ZynCatalogFileInfo* info,
    const QString& extension, QStringList& keys, qint64& bytes)
{
    const QString local = localName(prefix, extension);
    if (local.isEmpty())
        return;
    bool present = false;
    const ZynSpeakerFileProperties properties = m_sync->GetSpeakerFileProperties(local, &present);
    const QString checksum = info ? info->checksum : QString();
    if (present && properties.size == catalogSize(info) && properties.checksum == checksum)
        return;
    keys.append(ZynCatalogSync::FileKey(prefix, info, extension));
    bytes += catalogSize(info);
}

// Works out both lists and both sums afresh from all the rows, so the order in which the user
// changed the boxes does not matter, and the index the signal carries is not needed. It must run
// after any change made with signals blocked.
void ZynVersionUpdate::UpdateFileSizeStatus(int /*ignored*/)
{
    const ZynCatalog* catalog = m_sync->Catalog();
    if (!catalog)
        return;
    QStringList downloads;
    QStringList removals;
    qint64 downloadBytes = 0;
    qint64 removalBytes = 0;
    // The old lists and the Apply button are cleared first, so a choice that has been taken back
    // leaves nothing behind to apply.
    m_sync->SetDownloadList({});
    m_sync->RemovalList().clear();
    m_downloadTotal = 0;
    ui->applyBtn->setEnabled(false);
    // AddDownload compares against the local file properties, so this wait has to come before the
    // walk over the rows.
    m_sync->WaitForFileProperties();

    const QString obj = QStringLiteral("obj");
    const QString phy = QStringLiteral("phy");
    const QString pol3d = QStringLiteral("pol3d");
    if (!catalog->riggingParts.empty()) {
        if (QComboBox* combo = RowCombo(0)) {
            const QString choice = combo->currentText();
            for (const auto& part : catalog->riggingParts) {
                if (choice == m_install || choice == m_update) {
                    AddDownload(part->prefix, part->model.get(), obj, downloads, downloadBytes);
                    AddDownload(part->prefix, part->mechanical.get(), phy, downloads, downloadBytes);
                } else if (choice == m_remove && ZynCatalog::IsValidPrefix(part->prefix)) {
                    removals << localName(part->prefix, obj) << localName(part->prefix, phy);
                    removalBytes += catalogSize(part->model.get()) + catalogSize(part->mechanical.get());
                }
            }
        }
    }
    // The row number advances for each loudspeaker, even when SpeakerCombo gives null, so one
    // skipped product does not shift those after it. With a rigging row, the third loudspeaker is
    // looked up in row 3.
    int row = FirstSpeakerRow();
    for (const auto& family : catalog->speakerFamilies) {
        for (const auto& speaker : family->speakers) {
            QComboBox* combo = SpeakerCombo(row++, speaker->prefix);
            if (!combo)
                continue;
            const QString choice = combo->currentText();
            if (choice == m_install || choice == m_update) {
                AddDownload(speaker->prefix, speaker->model.get(), obj, downloads, downloadBytes);
                AddDownload(speaker->prefix, speaker->mechanical.get(), phy, downloads, downloadBytes);
                AddDownload(speaker->prefix, speaker->directivity.get(), pol3d, downloads, downloadBytes);
            } else if (choice == m_remove && ZynCatalog::IsValidPrefix(speaker->prefix)) {
                // Removing a loudspeaker removes its directivity data only.
                removals << localName(speaker->prefix, pol3d);
                removalBytes += catalogSize(speaker->directivity.get());
            }
        }
    }
    m_sync->SetDownloadList(downloads);
    m_sync->RemovalList() = removals;
    // Kept as the denominator for the percentage in onFileDownloadProgress.
    m_downloadTotal = downloadBytes;
    UpdateDownloadStatusLabel(downloadBytes, removalBytes);
}

// FormatFileSize gives an empty text when there is nothing to count, and that decides both whether
// a sentence appears and whether Apply is enabled. The function only switches the button on;
// UpdateFileSizeStatus has switched it off beforehand.
void ZynVersionUpdate::UpdateDownloadStatusLabel(qint64 downloadBytes, qint64 removalBytes)
{
    QString text;
    const QString download = FormatFileSize(downloadBytes);
    if (!download.isEmpty()) {
        text = download + QStringLiteral(" will be downloaded to your computer. ");
        ui->applyBtn->setEnabled(true);
    }
    const QString removal = FormatFileSize(removalBytes);
    if (!removal.isEmpty()) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += removal + QStringLiteral(" will be removed from your computer. ");
        ui->applyBtn->setEnabled(true);
    }
    ui->downloadStatusLabel->setText(text);
}

// Uses steps of 1024 and drops fractions below the GB range: 1572864 bytes give "1 MB", 1610612736
// give "1.50 GB". The GB test is strict, so exactly 1073741824 bytes read "1024 MB". Zero or less
// gives an empty text, which UpdateDownloadStatusLabel relies on.
QString ZynVersionUpdate::FormatFileSize(qint64 bytes)
{
    const double gib = static_cast<double>(bytes) / (1024.0 * 1024.0 * 1024.0);
    if (gib > 1.0)
        return QString::number(gib, 'f', 2) + QStringLiteral(" GB");
    if (bytes / 1048576 > 0)
        return QString::number(bytes / 1048576) + QStringLiteral(" MB");
    if (bytes / 1024 > 0)
        return QString::number(bytes / 1024) + QStringLiteral(" KB");
    if (bytes > 0)
        return QString::number(bytes) + QStringLiteral(" Bytes");
    return QString();
}

void ZynVersionUpdate::OnInstallUpdateAllBtnClicked(bool /*ignored*/)
{
    ZynLogDebug(QStringLiteral("On Install All/Update All button clicked... Method "
                               "ZynVersionUpdate::OnInstallUpdateAllBtnClicked Start"));
    const ZynCatalog* catalog = m_sync->Catalog();
    // Without a sender, or with a button that lacks the property, kind is 0 and the call ends
    // here.
    const int kind = sender() ? sender()->property("InstallUpdateAllBtn").toInt() : 0;
    if (!catalog || kind < 1 || kind > 3)
        return;
    const QString& target = kind == 1 ? m_update : kind == 2 ? m_install : m_remove;

    qint64 sum = 0;
    int row = FirstSpeakerRow();
    for (const auto& family : catalog->speakerFamilies) {
        for (const auto& speaker : family->speakers) {
            const QPair<QString, const ZynCatalogFileInfo*> files[] = {
                { speaker->prefix + QStringLiteral(".obj"), speaker->model.get() },
                { speaker->prefix + QStringLiteral(".phy"), speaker->mechanical.get() },
                { speaker->prefix + QStringLiteral(".pol3d"), speaker->directivity.get() },
            };
            QComboBox* combo = SpeakerCombo(row++, speaker->prefix);
            for (const auto& file : files) {
                if ((kind == 1 && m_sync->DifferingFileList().contains(file.first))
                    || (kind == 2 && m_sync->MissingFileList().contains(file.first))
                    || (kind == 3 && combo && combo->findText(m_remove) >= 0))
                    sum += catalogSize(file.second);
            }
        }
    }

    const QString question = (kind == 3 ? QStringLiteral("The requested removal is ")
                                        : QStringLiteral("The requested download is "))
        + FormatFileSize(sum);
    ZynMessageHandler* messages = ZynMessageHandler::instance();
    messages->ShowMessage(ZYN_MESSAGE_QUESTION, question, QStringLiteral("Tarvek 3D"), -1);
    if (messages->GetReply() == ZYN_RESPONSE_YES) {
        // Rows that do not offer the action keep their choice. Signals stay blocked while the text
        // changes, so that the lists are not rebuilt once per row.
        auto choose = [this, &target](QComboBox* combo) {
            if (!combo || combo->findText(target) < 0)
                return;
            const bool blocked = combo->blockSignals(true);
            combo->setCurrentText(target);
            combo->blockSignals(blocked);
            ui->applyBtn->setEnabled(true);
        };
        // The first walk left row past the last loudspeaker, so it starts again here.
        row = FirstSpeakerRow();
        for (const auto& family : catalog->speakerFamilies) {
            for (const auto& speaker : family->speakers)
                choose(SpeakerCombo(row++, speaker->prefix));
        }
        // The rigging row takes part only in Remove All.
        if (kind == 3 && !catalog->riggingParts.empty())
            choose(RowCombo(0));
        // One calculation stands in for all the blocked signals. It also sets the final state of
        // the Apply button from the sizes found.
        UpdateFileSizeStatus();
    }
    ZynLogDebug(QStringLiteral("Method ZynVersionUpdate::OnInstallUpdateAllBtnClicked End"));
}

// ---- apply, removal, buttons ----

void ZynVersionUpdate::on_applyBtn_clicked()
{
    // Starts the downloads and the removals chosen in the table; both carry on after this method
    // returns. The refresh of the table is left to whichever of them is responsible: the downloads
    // when there are any, otherwise RemoveSpeakerDataFiles.
    ZynLogDebug(
        QStringLiteral("On apply button clicked... Method ZynVersionUpdate::on_applyBtn_clicked Start"));
    ui->applyBtn->setEnabled(false);
    ui->downloadStatusLabel->clear();
    const int scroll = ui->tableWidget->verticalScrollBar()->value();
    m_refreshAfterRemoval = true;
    const QStringList removals = m_sync->RemovalList();

    if (m_sync->DownloadCount() > 0) {
        m_receivedBytes = 0; // a failed batch leaves its count behind
        ShowProgressDialog(QStringLiteral("Downloading files..."), QStringLiteral("Cancel"), 100);
        m_sync->RequestSpeakerFileUrls(m_sync->DownloadList());
        // The end of the downloads refreshes the table.
        if (!removals.isEmpty())
            m_refreshAfterRemoval = false;
    }
    if (!removals.isEmpty()) {
        // Names may still be waiting from an earlier Apply, so the new ones are merged in without
        // duplicates instead of replacing them.
        for (const QString& name : removals) {
            if (!m_pendingRemovals.contains(name))
                m_pendingRemovals.append(name);
        }
        if (!m_removalThread) {
            // The thread deletes no files itself. Its started signal is queued to this window, so
            // RemoveSpeakerDataFiles runs in the window's own thread once control is back in the
            // event loop, by which time the dialog below is on screen.
            m_removalThread = new QThread(this);
            connect(m_removalThread, &QThread::started, this, &ZynVersionUpdate::RemoveSpeakerDataFiles,
                Qt::QueuedConnection);
            connect(m_removalThread, &QThread::finished, this, &ZynVersionUpdate::ProgressThreadDelete,
                Qt::QueuedConnection);
        }
        m_removalThread->start(QThread::InheritPriority);
        if (m_removalProgress) {
            m_removalProgress->hide();
            m_removalProgress->deleteLater();
        }
        // The range is a single step: the dialog stands at 0 until all the names have been
        // handled, then goes to 1 and closes. It has no cancel button, as a removal is not
        // interrupted.
        auto* dialog = new QProgressDialog(QStringLiteral("Removing files..."), QString(), 0, 1, this);
        dialog->setCancelButton(nullptr);
        dialog->setWindowFlags(windowFlags());
        dialog->setWindowModality(Qt::WindowModal);
        dialog->show();
        m_removalProgress = dialog;
    }
    // Puts the list back where the user had it, in case a step above moved it.
    ui->tableWidget->verticalScrollBar()->setValue(scroll);
    ZynLogDebug(QStringLiteral("Method ZynVersionUpdate::on_applyBtn_clicked End"));
}

void ZynVersionUpdate::RemoveSpeakerDataFiles()
{
    // The pending list is emptied before the loop starts, so a name added from now on waits for
    // the next run and none is handled twice.
    for (const QString& name : std::exchange(m_pendingRemovals, {}))
        RemoveSpeakerDataFile(name);
    // Ending the thread's event loop raises finished, which leads to ProgressThreadDelete.
    if (m_removalThread && m_removalThread->isRunning()) {
        m_removalThread->quit();
        setProgressValue(m_removalProgress, 1);
    }
    // Skipped when downloads will refresh the table at their end, and when the window is about to
    // close anyway.
    if (m_refreshAfterRemoval && !m_closeAfterApply) {
        m_sync->CompareCatalogWithLocalFiles();
        PopulateSpeakerTable();
        CleanUpSpeakerDataFile();
    }
    const QStringList removed = m_sync->RemovedNameList();
    // The store reloads after the files are gone, and render is emitted after that, so that
    // listeners draw from the reloaded data.
    m_sync->Store()->Reload(removed, false);
    emit render(removed);
    if (m_closeAfterApply) {
        m_closeAfterApply = false;
        close();
    }
}

void ZynVersionUpdate::RemoveSpeakerDataFile(const QString& fileName)
{
    // The remembered properties are dropped before the name is checked, so even a refused or
    // absent file loses its entry.
    m_sync->RemoveSpeakerFileProperties(fileName);
    // Only a catalog product's data file, by its bare name, inside the folder.
    const QString stem = fileName.section(QLatin1Char('.'), 0, 0);
    // The name is split at its first dot and all the rest counts as the extension. "K.obj" passes
    // that test, while "K.old.obj" has the extension "old.obj" and "../K.obj" has "./K.obj", and
    // both are refused.
    const QString extension = fileName.section(QLatin1Char('.'), 1);
    const bool mesh = extension == QLatin1String("obj") || extension == QLatin1String("phy");
    if (!ZynCatalog::IsValidPrefix(stem) || !(mesh || extension == QLatin1String("pol3d"))) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Refused to remove speaker data file : \"") + fileName.left(200)
                + QLatin1Char('"'));
        return;
    }
    const QDir folder(ZynUISettings::GetInstance()->getAppSpeakerDataDir());
    if (!folder.exists(fileName))
        return;
    // The folder is looked at again afterwards, because only a file that is really gone should
    // make the store reload its product. Removing "K.obj" and "K.phy" lists K once.
    ZynSpeakerDataStore::RemoveSpeakerDataFile(fileName);
    // Meshes and mechanical data are loaded by the store; directivity data is not.
    if (mesh && !folder.exists(fileName) && !m_sync->RemovedNameList().contains(stem))
        m_sync->RemovedNameList().append(stem);
}

void ZynVersionUpdate::ProgressThreadDelete()
{
    if (!m_removalThread)
        return;
    // finished comes from the thread itself, just before it ends.
    m_removalThread->wait();
    // The pointer is cleared as well, so that the next Apply creates a new thread with new
    // connections.
    delete m_removalThread;
    m_removalThread = nullptr;
}

void ZynVersionUpdate::CleanUpSpeakerDataFile()
{
    // Deletes nothing: a clean-up of the files the catalog does not name
    // would also take development and hand-placed data.
    ZynLogDebug(QStringLiteral(
        "On apply Cleanup speaker data file... Method ZynVersionUpdate::CleanUpSpeakerDataFile Start"));
    ZynLogDebug(QStringLiteral("Method ZynVersionUpdate::CleanUpSpeakerDataFile End"));
}

void ZynVersionUpdate::on_okBtn_clicked()
{
    // Set before the apply starts, because the window can close only when the work ends:
    // RemoveSpeakerDataFiles and FinishApply both look at this flag. With nothing to apply it is
    // cleared again and the window closes at once.
    m_closeAfterApply = true;
    if (ui->applyBtn->isEnabled()) {
        on_applyBtn_clicked();
        return;
    }
    m_closeAfterApply = false;
    close();
}

void ZynVersionUpdate::on_refreshBtn_clicked()
{
    Synch(false);
}

void ZynVersionUpdate::on_cancelBtn_clicked()
{
    close();
}

// ---- progress ----

void ZynVersionUpdate::ShowProgressDialog(const QString& label, const QString& cancelText, int maximum)
{
    m_sync->ResetFinishedCount();
    if (m_progress) {
        // A QProgressDialog emits canceled when it is closed, so the old one is disconnected
        // first; otherwise replacing it could cancel the work the new one stands for. It is
        // deleted later because this call may come from one of its own signals.
        disconnect(m_progress, nullptr, this, nullptr);
        m_progress->hide();
        m_progress->deleteLater();
    }
    auto* dialog = new QProgressDialog(label, cancelText, 0, maximum, this);
    if (cancelText.isEmpty())
        dialog->setCancelButton(nullptr);
    connect(dialog, &QProgressDialog::canceled, this, &ZynVersionUpdate::OnProgressBarCancelled);
    // Changing window flags hides a widget, so show() has to come after this.
    dialog->setWindowFlags(windowFlags());
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setFixedSize(250, 70);
    dialog->show();
    m_progress = dialog;
}

void ZynVersionUpdate::onCatalogFileDownloadProgress(qint64 received, qint64 total)
{
    if (!m_progress)
        return;
    // An empty transfer counts as complete, which also keeps zero out of the division below.
    if (total == 0) {
        setProgressValue(m_progress, 100);
        return;
    }
    if (total < 0)
        return; // size not announced
    m_progress->setLabelText(QStringLiteral("Speaker Data Loading... ") + QLatin1Char('(')
        + FormatFileSize(received) + QLatin1Char('/') + FormatFileSize(total) + QLatin1Char(')'));
    setProgressValue(m_progress, static_cast<int>(received * 100 / total));
}

// Takes the size of one chunk, not a running total as the catalog progress does, and adds it up
// here. With a total of 4000 bytes, chunks of 1000 and 500 give 37 percent.
void ZynVersionUpdate::onFileDownloadProgress(qint64 chunk)
{
    // Chunks can still arrive after a cancel; they clear the totals instead of moving the bar.
    if (DownloadCancelled()) {
        ClearApplyState();
        return;
    }
    if (!m_progress || m_downloadTotal <= 0)
        return;
    m_receivedBytes += chunk;
    m_progress->setLabelText(QStringLiteral("Downloading files... ") + QLatin1Char('(')
        + FormatFileSize(m_receivedBytes) + QLatin1Char('/') + FormatFileSize(m_downloadTotal)
        + QLatin1Char(')'));
    setProgressValue(m_progress, static_cast<int>(m_receivedBytes * 100 / m_downloadTotal));
}

void ZynVersionUpdate::OnProgressBarCancelled()
{
    // The dialog serves both kinds of transfer. A catalog request is tried first, and if one was
    // cancelled there are no file downloads to undo.
    if (m_sync->CancelCatalog())
        return;
    // Each downloader leaves the active list before its abort, which reports
    // back at once.
    if (!m_sync->AbortActiveDownloads())
        return;
    // The batch may have been partly written, so its totals are dropped and a new synchronisation
    // compares the catalog with what is there now.
    ClearApplyState();
    Synch(false);
}

// ---- ZynCatalogSyncUi ----

void ZynVersionUpdate::ResetControls()
{
    ui->applyBtn->setEnabled(false);
    ui->installAllBtn->setEnabled(false);
    ui->updateAllBtn->setEnabled(false);
    ui->removeAllBtn->setEnabled(false);
    ui->downloadStatusLabel->clear();
}

void ZynVersionUpdate::ShowProgress(const QString& label, int maximum)
{
    // Cancel stops a catalog request that a slow server keeps open.
    ShowProgressDialog(label, QStringLiteral("Cancel"), maximum);
    // Nothing to count (an empty catalog): a 0..0 dialog would stay for good.
    if (maximum <= 0)
        HideProgress();
}

void ZynVersionUpdate::SetProgressValue(int value)
{
    setProgressValue(m_progress, value);
}

// The dialog is only hidden. It stays in m_progress, where DownloadCancelled can still ask it,
// until ShowProgressDialog replaces it.
void ZynVersionUpdate::HideProgress()
{
    if (m_progress)
        m_progress->hide();
}

void ZynVersionUpdate::ShowWarning(const QString& text)
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, QString(), -1);
}

void ZynVersionUpdate::CatalogDownloadProgress(qint64 received, qint64 total)
{
    onCatalogFileDownloadProgress(received, total);
}

void ZynVersionUpdate::FileDownloadProgress(qint64 chunk)
{
    onFileDownloadProgress(chunk);
}

bool ZynVersionUpdate::DownloadCancelled() const
{
    return m_progress && m_progress->wasCanceled();
}

// Also drops the wish to close, so cancelling an apply that OK started leaves the window open.
void ZynVersionUpdate::ClearApplyState()
{
    m_closeAfterApply = false;
    ClearByteTotals();
}

// A total of zero makes onFileDownloadProgress ignore chunks that still arrive.
void ZynVersionUpdate::ClearByteTotals()
{
    m_downloadTotal = 0;
    m_receivedBytes = 0;
}

void ZynVersionUpdate::RebuildTable()
{
    PopulateSpeakerTable();
    CleanUpSpeakerDataFile();
}

// From the next rebuild on, the default products start on m_noAction like the other products to
// install.
void ZynVersionUpdate::ClearPreselection()
{
    m_preselectDefaultInstall = false;
}

// Closes the window only when OK started the apply; after the Apply button it stays open. The flag
// is cleared first, so it cannot close the window again after a later apply.
void ZynVersionUpdate::FinishApply()
{
    if (!m_closeAfterApply)
        return;
    m_closeAfterApply = false;
    HideProgress();
    close();
}
