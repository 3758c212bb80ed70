// Synchronisation of the speaker-data folder with the loudspeaker-catalog web
// API: asks for the catalog, compares it with the local files (size and a
// short MD5 checksum computed on the thread pool) and fetches missing or
// changed files. Automatic mode (start-up) is silent and fetches meshes and
// mechanical data of every product that needs them; interactive mode reports
// through a ZynCatalogSyncUi and fetches what the update window asks for.
// Network work runs on the GUI thread.
#pragma once

#include "model/systems/ZynCatalog.h"

#include <QFutureSynchronizer>
#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkRequest;
class ZynFileDownloader;

// What the update window does for an interactive synchronisation. Calls marked
// "any mode" come whenever a UI is set; the others only in interactive mode.
class ZynCatalogSyncUi
{
public:
    virtual ~ZynCatalogSyncUi() = default;
    // Any mode, at each Synch: disable Apply and the bulk buttons, clear the status line.
    virtual void ResetControls() = 0;
    // A progress dialog, range 0 to maximum, whose Cancel calls
    // ZynCatalogSync::CancelCatalog.
    virtual void ShowProgress(const QString& label, int maximum) = 0;
    virtual void SetProgressValue(int value) = 0;
    // Any mode: hides the current progress dialog, if there is one.
    virtual void HideProgress() = 0;
    virtual void ShowWarning(const QString& text) = 0;
    virtual void CatalogDownloadProgress(qint64 received, qint64 total) = 0;
    virtual void FileDownloadProgress(qint64 chunk) = 0;
    // True when the user cancelled the download progress dialog.
    virtual bool DownloadCancelled() const = 0;
    // Clears the close-after-apply flag and the byte totals.
    virtual void ClearApplyState() = 0;
    // Any mode: clears the byte totals.
    virtual void ClearByteTotals() = 0;
    // Rebuilds the table and runs the clean-up pass.
    virtual void RebuildTable() = 0;
    virtual void ClearPreselection() = 0;
    // End of a download batch: closes the window when OK asked for it.
    virtual void FinishApply() = 0;
};

// The calls the synchronisation makes on the speaker-data store.
class ZynSpeakerDataAccess
{
public:
    virtual ~ZynSpeakerDataAccess() = default;
    virtual void Reload(const QStringList& stems, bool development) = 0;
    virtual void RemoveMissingProduct(const QString& product) = 0;
};

struct ZynSpeakerFileProperties
{
    QString checksum;
    qint32 size = 0;
};

class ZynCatalogSync : public QObject
{
    Q_OBJECT

public:
    // Scans the speaker-data folder (checksums on the thread pool).
    explicit ZynCatalogSync(QObject* parent = nullptr);
    ~ZynCatalogSync() override;

    // Not owned; null: no window (automatic use only).
    void SetUi(ZynCatalogSyncUi* ui) { m_ui = ui; }
    // Not owned; null: the speaker-data store.
    void SetSpeakerDataAccess(ZynSpeakerDataAccess* access) { m_store = access; }
    // The one that was set, else the speaker-data store.
    ZynSpeakerDataAccess* Store();
    // The network access manager of every request of the update window.
    QNetworkAccessManager* Network() const { return m_network; }

    void Synch(bool automatic);

    // Reads and parses "catalog.json" here; the update reads it on the thread pool.
    void ReadSpeakerCatalogData();
    // Stops the catalog request or download that is running, if any, and
    // hides the progress; false when none was running.
    bool CancelCatalog();
    void CompareCatalogWithLocalFiles();
    void BuildAutoDownloadList();
    // Keys the catalog does not name are dropped (logged).
    void RequestSpeakerFileUrls(const QStringList& keys);
    void StartSpeakerFileDownload(const QString& key, const QString& address);
    void ScanLocalSpeakerFiles();
    void ComputeSpeakerFileProperties(const QString& fileName);
    ZynSpeakerFileProperties GetSpeakerFileProperties(const QString& fileName, bool* present);
    void RemoveSpeakerFileProperties(const QString& fileName);
    // Waits for every property task started so far.
    void WaitForFileProperties();
    void ApplyCatalogAddressOverride();
    // Aborts every running download, last first; false when none was running.
    bool AbortActiveDownloads();

    // The server's key of a file: prefix, checksum and extension, dot-separated.
    static QString FileKey(const QString& prefix, const ZynCatalogFileInfo* info, const QString& extension);
    // The token goes only over https, or plain http to this machine.
    static bool MayCarryToken(const QUrl& address);
    // Parses a catalog file of at most MaxCatalogBytes; null (logged) otherwise.
    static std::shared_ptr<ZynCatalog> LoadCatalogFile(const QString& path);

    // Far above any real catalog: a larger "catalog.json" is refused.
    static constexpr qint64 MaxCatalogBytes = qint64(64) << 20;
    // The longest the catalog download may take.
    static constexpr int CatalogTimeLimitMs = 300000;
    // A web API reply (catalog address, file addresses) is short.
    static constexpr qint64 MaxReplyBytes = qint64(4) << 20;

    const ZynCatalog* Catalog() const { return m_catalog.get(); }
    bool IsAutomatic() const { return m_automatic; }
    QString CatalogEndpoint() const { return m_catalogEndpoint; }
    QString FilesEndpoint() const { return m_filesEndpoint; }
    const QStringList& InstallList() const { return m_installList; }
    const QStringList& UpdateList() const { return m_updateList; }
    const QStringList& CatalogFileList() const { return m_catalogFiles; }
    const QStringList& MissingFileList() const { return m_missingFiles; }
    const QStringList& DifferingFileList() const { return m_differingFiles; }
    const QStringList& DownloadList() const { return m_downloadList; }
    int DownloadCount() const { return m_downloadCount; }
    int FinishedCount() const { return m_finishedCount; }
    const QStringList& DownloadedMeshList() const { return m_downloadedMeshes; }
    QStringList& RemovedNameList() { return m_removedNames; }
    // Local names of the files the update window will remove.
    QStringList& RemovalList() { return m_removalList; }
    int ActiveDownloadCount() const { return m_activeDownloads.size(); }
    // True from the catalog request until the catalog read has been compared
    // (it is read on the thread pool).
    bool CatalogPending() const { return m_catalogReply || m_catalogDownload || m_catalogParsing; }
    // The download list of the update window's choices, and its count.
    void SetDownloadList(const QStringList& keys);
    void ResetFinishedCount() { m_finishedCount = 0; }

signals:
    void render(const QStringList& stems);
    void updatedSpeakerFilesAvailable();

public slots:
    void RequestCatalogFileUrl();
    void OnCatalogUrlReplyFinished();
    void OnCatalogReplyFinished();
    void OnFilesUrlReplyFinished();
    void OnFileDownloadReplyFinished();
    void OnDownloadError(QNetworkReply::NetworkError code, const QString& text);

private:
    struct RequestedFile
    {
        QString localName;
        QString checksum;
        qint32 size = 0;
    };

    // The window in interactive mode, else null.
    ZynCatalogSyncUi* InteractiveUi() const { return m_automatic ? nullptr : m_ui; }
    void ChooseEndpoints();
    void CompareFile(const QString& prefix, const ZynCatalogFileInfo* info, const QString& extension,
        bool speaker, bool* directivityDiffers);
    // A web API request that was refused or failed.
    void CatalogRequestFailed();
    void FilesRequestFailed();
    // Sets the token headers; false (logged) when the address may not carry the token.
    bool PrepareTokenRequest(QNetworkRequest& request, const QString& endpoint, const char* what);
    void ReleaseDownloader(ZynFileDownloader* downloader);
    // Bounds a web API reply in size and stall time.
    static void WatchReply(QNetworkReply* reply);
    // Goes on with a catalog read on the thread pool.
    void OnCatalogParsed();
    void AutomaticRunCompleted();
    QString SpeakerDataDir() const;

    ZynCatalogSyncUi* m_ui = nullptr;
    ZynSpeakerDataAccess* m_store = nullptr;
    std::unique_ptr<ZynSpeakerDataAccess> m_defaultStore;
    QNetworkAccessManager* m_network = nullptr;

    bool m_automatic = false;
    QString m_catalogEndpoint;
    QString m_filesEndpoint;
    std::shared_ptr<ZynCatalog> m_catalog;
    QPointer<QNetworkReply> m_catalogReply;
    ZynFileDownloader* m_catalogDownload = nullptr;
    QFutureWatcher<std::shared_ptr<ZynCatalog>> m_catalogParse;
    bool m_catalogParsing = false;

    QStringList m_installList;
    QStringList m_updateList;
    QStringList m_catalogFiles;
    QStringList m_missingFiles;
    QStringList m_differingFiles;
    QStringList m_downloadList;
    int m_downloadCount = 0;
    int m_finishedCount = 0;
    QStringList m_downloadedMeshes;
    QStringList m_removedNames;
    QStringList m_removalList;
    QList<ZynFileDownloader*> m_activeDownloads;
    // Keys of the last file-address request and where each may land.
    QHash<QString, RequestedFile> m_requestedFiles;

    QMutex m_propertiesMutex;
    QHash<QString, ZynSpeakerFileProperties> m_properties;
    QFutureSynchronizer<void> m_propertyTasks;
};
