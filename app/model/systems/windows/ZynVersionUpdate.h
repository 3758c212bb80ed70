// The speaker-data update window: per loudspeaker model, and for the rigging
// data, whether the local files are current, with the choice to install,
// update or remove them. It carries the catalog synchronisation (as its
// interactive UI) and the application's start-up version check. Created once
// by the main window, without a parent, and hidden between uses.
#pragma once

#include "model/systems/ZynCatalogSync.h"

#include <QIcon>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QThread;
class ZynVersionCheck;

namespace Ui {
class ZynVersionUpdate;
}

class ZynVersionUpdate : public QWidget, public ZynCatalogSyncUi
{
    Q_OBJECT

public:
    // Makes no network request.
    explicit ZynVersionUpdate(QWidget* parent = nullptr);
    ~ZynVersionUpdate() override;

    // Starts a catalog synchronisation (automatic: silent start-up run).
    void Synch(bool automatic);

    QString GetAvailableVersion();
    QString GetNewLoudspeakers() const;
    void ClearAvailableVersion();
    void ClearNewLoudspeakers();
    static bool IsLowerVersion(const QString& a, const QString& b);

    // Pre-selects "Install" for the default products at the next table
    // rebuild that follows a catalog download.
    void SetPreselectDefaultInstall(bool preselect) { m_preselectDefaultInstall = preselect; }
    bool PreselectDefaultInstall() const { return m_preselectDefaultInstall; }

    void PopulateSpeakerTable();
    void UpdateDownloadStatusLabel(qint64 downloadBytes, qint64 removalBytes);
    static QString FormatFileSize(qint64 bytes);
    void ShowProgressDialog(const QString& label, const QString& cancelText, int maximum);
    // Deletes one file of the speaker-data folder; names that are not a
    // catalog product's data file are refused.
    void RemoveSpeakerDataFile(const QString& fileName);
    void CleanUpSpeakerDataFile();

    ZynCatalogSync* CatalogSync() const { return m_sync; }
    ZynVersionCheck* VersionCheck() const { return m_versionCheck; }
    QProgressDialog* DownloadProgressDialog() const { return m_progress; }
    QProgressDialog* RemovalProgressDialog() const { return m_removalProgress; }

    // ZynCatalogSyncUi
    void ResetControls() override;
    void ShowProgress(const QString& label, int maximum) override;
    void SetProgressValue(int value) override;
    void HideProgress() override;
    void ShowWarning(const QString& text) override;
    void CatalogDownloadProgress(qint64 received, qint64 total) override;
    void FileDownloadProgress(qint64 chunk) override;
    bool DownloadCancelled() const override;
    void ClearApplyState() override;
    void ClearByteTotals() override;
    void RebuildTable() override;
    void ClearPreselection() override;
    void FinishApply() override;

signals:
    void render(const QStringList& stems);
    void newVersionAvailable(const QString& version);
    void updatedSpeakerFilesAvailable();
    void newSpeakerFilesAvailable(const QString& names);

public slots:
    void onFileDownloadProgress(qint64 chunk);
    void onCatalogFileDownloadProgress(qint64 received, qint64 total);
    void OnProgressBarCancelled();
    void checkForUpdates();
    void on_refreshBtn_clicked();
    void on_okBtn_clicked();
    void on_applyBtn_clicked();
    void UpdateFileSizeStatus(int ignored = 0);
    void RemoveSpeakerDataFiles();
    void ProgressThreadDelete();
    void OnInstallUpdateAllBtnClicked(bool ignored = false);
    void on_cancelBtn_clicked();
    void processVersionFile(const QString& path);
    void on_softwareUpdateButton_clicked();

private:
    // The action combo box of a table row, or null.
    QComboBox* RowCombo(int row) const;
    // The combo box of a speaker's row, when the row still shows that speaker.
    QComboBox* SpeakerCombo(int row, const QString& prefix) const;
    int FirstSpeakerRow() const;
    void AddRow(int height, const QString& name, const QIcon& icon, const QStringList& actions,
        const QString& prefix);
    // Appends the key of a catalog file that is absent or differs locally.
    void AddDownload(const QString& prefix, const ZynCatalogFileInfo* info, const QString& extension,
        QStringList& keys, qint64& bytes);

    Ui::ZynVersionUpdate* ui;
    ZynCatalogSync* m_sync = nullptr;
    ZynVersionCheck* m_versionCheck = nullptr;

    const QString m_noAction = QStringLiteral("No Action");
    const QString m_update = QStringLiteral("Update");
    const QString m_install = QStringLiteral("Install");
    const QString m_remove = QStringLiteral("Remove");
    QIcon m_updateIcon;
    QIcon m_installIcon;
    QIcon m_currentIcon;
    const QStringList m_defaultInstall { QStringLiteral("tamsin"), QStringLiteral("420-subra"),
        QStringLiteral("pyrra-k7_110x50"), QStringLiteral("pyrra-k7_50x110") };

    bool m_preselectDefaultInstall = false;
    bool m_closeAfterApply = false;
    bool m_refreshAfterRemoval = false;
    qint64 m_downloadTotal = 0;
    qint64 m_receivedBytes = 0;

    QPointer<QProgressDialog> m_progress;
    QPointer<QProgressDialog> m_removalProgress;
    QThread* m_removalThread = nullptr;
    // Local names chosen for removal by the last Apply, removed on the GUI
    // thread once the removal progress shows.
    QStringList m_pendingRemovals;
};
