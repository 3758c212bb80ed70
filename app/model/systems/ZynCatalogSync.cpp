/*
 * Keeps the local speaker-data files in step with a catalog fetched from a web API. Synch asks for
 * the catalog's address, downloads catalog.json, parses it on a pool thread and compares its
 * entries with the sizes and checksums of the local files. An automatic run then builds its own
 * download list and requests the file addresses, while an interactive run refreshes the table in
 * the UI. Each finished file is measured again, and when the finished count reaches
 * m_downloadCount the comparison is repeated and the data store reloaded. Pool tasks share
 * m_properties under m_propertiesMutex, and readers wait for those tasks before they look anything
 * up.
 */
#include "model/systems/ZynCatalogSync.h"

#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynFileDownloader.h"
#include "model/systems/ZynProductNames.h"
#include "model/systems/ZynSpeakerDataStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>

namespace {

const QString kNetworkWarning = QStringLiteral("Please check network connection");
const QString kCompleted = QStringLiteral("Auto Update of Speaker Data files Completed.");

// Text from a reply, safe for one log line.
QString quoted(const QString& text)
{
    // Cutting comes before replacing, so a text of 250 characters gives at most 202 with its
    // quotes. A line break turns into "?" and can't begin a log line of its own.
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    return QLatin1Char('"') + QString(text.left(200)).replace(control, QStringLiteral("?"))
        + QLatin1Char('"');
}

QString appDataFile(const QString& name)
{
    return QDir(ZynUISettings::GetInstance()->getAppDataLocalDir()).absoluteFilePath(name);
}

void addOnce(QStringList& list, const QString& text)
{
    if (!list.contains(text))
        list.append(text);
}

// Stands in for the data store when m_store is not set, and forwards both calls to the singleton.
class StoreAccess : public ZynSpeakerDataAccess
{
public:
    void Reload(const QStringList& stems, bool development) override
    {
        ZynSpeakerDataStore::GetInstance()->Reload(stems, development);
    }
    void RemoveMissingProduct(const QString& product) override
    {
        ZynSpeakerDataStore::GetInstance()->RemoveMissingProduct(product);
    }
};

} // namespace

ZynCatalogSync::ZynCatalogSync(QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    connect(&m_catalogParse, &QFutureWatcher<std::shared_ptr<ZynCatalog>>::finished, this,
        &ZynCatalogSync::OnCatalogParsed);
    // This starts background tasks and returns without their results. The first lookup waits for
    // them.
    ScanLocalSpeakerFiles();
}

ZynCatalogSync::~ZynCatalogSync()
{
    // The order matters. Disconnecting first keeps OnCatalogParsed from running on a
    // half-destroyed object. The property tasks capture this and write to m_properties, so they
    // must have ended before the members go.
    m_catalogParse.disconnect(this);
    m_catalogParse.waitForFinished();
    // A downloader deleted while running stops its transfer silently.
    qDeleteAll(m_activeDownloads);
    m_activeDownloads.clear();
    WaitForFileProperties();
}

QString ZynCatalogSync::SpeakerDataDir() const
{
    return ZynUISettings::GetInstance()->getAppSpeakerDataDir();
}

// A store set in m_store wins. Otherwise the default one is created on first use and stays owned
// by this object, so callers must not delete the result.
ZynSpeakerDataAccess* ZynCatalogSync::Store()
{
    if (m_store)
        return m_store;
    if (!m_defaultStore)
        m_defaultStore = std::make_unique<StoreAccess>();
    return m_defaultStore.get();
}

// Joins prefix, checksum and extension with dots: "ab", "9f" and "obj" give "ab.9f.obj". Without
// file info the middle part is empty, as in "ab..obj". A new checksum gives a new key, so a key
// names one state of a file and not just its name.
QString ZynCatalogSync::FileKey(
    const QString& prefix, const ZynCatalogFileInfo* info, const QString& extension)
{
    return prefix + QLatin1Char('.') + (info ? info->checksum : QString()) + QLatin1Char('.') + extension;
}

bool ZynCatalogSync::MayCarryToken(const QUrl& address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    if (address.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // QHostAddress parses IP literals and does no name lookup. Any host name other than
    // "localhost" therefore gives a null address and is refused over plain http.
    const QHostAddress host(address.host());
    return !host.isNull() && host.isLoopback();
}

// The count is set along with the list because OnFileDownloadReplyFinished compares it with the
// number of finished files to find the last one.
void ZynCatalogSync::SetDownloadList(const QStringList& keys)
{
    m_downloadList = keys;
    m_downloadCount = keys.size();
}

void ZynCatalogSync::Synch(bool automatic)
{
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Version update Synch... Method ZynVersionUpdate::Synch Start"));
    m_automatic = automatic;
    // The endpoints come from the project first and from catalog.txt afterwards. In the reverse
    // order the project's choice would overwrite the override.
    ChooseEndpoints();
    if (m_ui)
        m_ui->ResetControls();
    ApplyCatalogAddressOverride();
    if (ZynCatalogSyncUi* ui = InteractiveUi())
        ui->ShowProgress(QStringLiteral("Speaker Data Loading..."), 100);
    RequestCatalogFileUrl();
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Method ZynVersionUpdate::Synch End"));
}

// Modes 0 and 1 share one path and mode 2 has its own. With another mode, or with no active
// project or settings, both endpoints keep the values they had.
void ZynCatalogSync::ChooseEndpoints()
{
    const ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project || !project->GetSettings())
        return;
    QString path;
    switch (project->GetSettings()->applicationMode) {
    case 0:
    case 1:
        path = QStringLiteral("/api/v2/catalog/plus");
        break;
    case 2:
        path = QStringLiteral("/api/v2/catalog/standard");
        break;
    default:
        return;
    }
    const QString base = ZynUISettings::GetInstance()->GetCatalogApiAddress();
    m_catalogEndpoint = base + path;
    m_filesEndpoint = base + path + QStringLiteral("/files");
}

// Reads just the first line of catalog.txt. A missing file or a blank line changes nothing.
// Otherwise both endpoints are replaced together, and the "plus" or "standard" part chosen from
// the application mode is dropped.
void ZynCatalogSync::ApplyCatalogAddressOverride()
{
    QFile file(appDataFile(QStringLiteral("catalog.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QString base = QString::fromUtf8(file.readLine()).trimmed();
    if (base.isEmpty())
        return;
    m_catalogEndpoint = base + QStringLiteral("/api/v2/catalog");
    m_filesEndpoint = base + QStringLiteral("/api/v2/catalog/files");
}

// Fills in the request and returns true, or returns false with the request untouched. The address
// check comes before the header is set, so the token is not attached for a refused address. On
// false the caller must not send, and runs its own failure path instead.
bool ZynCatalogSync::PrepareTokenRequest(QNetworkRequest& request, const QString& endpoint, const char* what)
{
    const QUrl address(endpoint);
    if (!MayCarryToken(address)) {
        ZynLog(ZYN_LOG_GENERAL,
            QString::fromLatin1(what)
                + QStringLiteral(" request not sent: the access token goes only to an https address (or "
                                 "http on this machine), not to ")
                + quoted(ZynFileDownloader::LogText(address)));
        return false;
    }
    request.setUrl(address);
    // Qt forwards every header to a redirect target: keep to the same origin.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // A transfer that stalls for this long is aborted by Qt and arrives at the finished slot as an
    // error.
    request.setTransferTimeout(ZynFileDownloader::StallTimeoutMs);
    request.setRawHeader("Authorization",
        QStringLiteral("Bearer %1").arg(ZynUISettings::GetInstance()->GetCatalogApiToken()).toLatin1());
    return true;
}

void ZynCatalogSync::RequestCatalogFileUrl()
{
    QNetworkRequest request;
    if (!PrepareTokenRequest(request, m_catalogEndpoint, "Catalog")) {
        CatalogRequestFailed();
        return;
    }
    request.setRawHeader("Accept", "application/json");
    QNetworkReply* reply = m_network->get(request);
    WatchReply(reply);
    // Kept so that CancelCatalog can find the running request.
    m_catalogReply = reply;
    connect(reply, &QNetworkReply::finished, this, &ZynCatalogSync::OnCatalogUrlReplyFinished);
}

void ZynCatalogSync::WatchReply(QNetworkReply* reply)
{
    // A reply that goes on past its bound ends as an aborted request.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // The total is -1 while the length is unknown, so the received count has to be checked
        // too. A declared length above the bound stops the reply at its first progress signal.
        if (received > MaxReplyBytes || total > MaxReplyBytes) {
            ZynLog(ZYN_LOG_GENERAL,
                QStringLiteral("Web API reply of more than %1 bytes stopped").arg(MaxReplyBytes));
            reply->abort();
        }
    });
}

// Covers both stages, the address request and the download of catalog.json, and returns whether
// either was stopped. A parse that has already begun is left to finish.
bool ZynCatalogSync::CancelCatalog()
{
    bool running = false;
    if (m_catalogReply && m_catalogReply->isRunning()) {
        // The finished signal reports the aborted request: no warning for a cancel.
        disconnect(m_catalogReply, nullptr, this, nullptr);
        m_catalogReply->abort();
        m_catalogReply->deleteLater();
        running = true;
    }
    m_catalogReply = nullptr;
    if (m_catalogDownload) {
        ZynFileDownloader* downloader = m_catalogDownload;
        m_catalogDownload = nullptr;
        disconnect(downloader, nullptr, this, nullptr);
        downloader->abortDownload();
        ReleaseDownloader(downloader);
        running = true;
    }
    if (running) {
        ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Catalog request cancelled"));
        if (m_ui)
            m_ui->HideProgress();
    }
    return running;
}

void ZynCatalogSync::CatalogRequestFailed()
{
    if (ZynCatalogSyncUi* ui = InteractiveUi()) {
        ui->ShowWarning(kNetworkWarning);
        ui->HideProgress();
    }
}

void ZynCatalogSync::FilesRequestFailed()
{
    // Progress is hidden through m_ui directly, while the warning needs the UI that
    // InteractiveUi() returns.
    if (m_ui)
        m_ui->HideProgress();
    if (ZynCatalogSyncUi* ui = InteractiveUi())
        ui->ShowWarning(kNetworkWarning);
}

void ZynCatalogSync::OnCatalogUrlReplyFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    // A newer request may already have taken this place. Clearing it without the check would leave
    // that request out of CancelCatalog's reach.
    if (reply == m_catalogReply)
        m_catalogReply = nullptr;
    if (reply->error() != QNetworkReply::NoError) {
        ZynLog(ZYN_LOG_DEBUG,
            QStringLiteral("Catalog request failed: ")
                + ZynFileDownloader::ErrorText(reply, reply->request().url()));
        CatalogRequestFailed();
        return;
    }
    const QJsonObject object = QJsonDocument::fromJson(reply->readAll()).object();
    const QUrl address(object.value(QStringLiteral("url")).toString());
    ZynFileDownloader* downloader
        = ZynFileDownloader::create(m_network, address, appDataFile(QStringLiteral("catalog.json")));
    if (!downloader)
        return;
    // Both limits apply to the catalog alone. Speaker files get the checksum and size from the
    // catalog instead.
    downloader->setMaximumSize(MaxCatalogBytes);
    downloader->setTimeLimit(CatalogTimeLimitMs);
    m_catalogDownload = downloader;
    // Membership in this list is what lets AbortActiveDownloads and the destructor reach the
    // transfer.
    m_activeDownloads.append(downloader);
    m_downloadedMeshes.clear();
    m_removedNames.clear();
    if (InteractiveUi()) {
        connect(
            downloader, &ZynFileDownloader::downloadProgress, this, [this](qint64 received, qint64 total) {
                if (m_ui)
                    m_ui->CatalogDownloadProgress(received, total);
            });
    }
    connect(
        downloader, &ZynFileDownloader::downloadSuccessful, this, &ZynCatalogSync::OnCatalogReplyFinished);
    connect(downloader, &ZynFileDownloader::downloadError, this, &ZynCatalogSync::OnDownloadError);
}

void ZynCatalogSync::OnCatalogReplyFinished()
{
    if (auto* downloader = qobject_cast<ZynFileDownloader*>(sender()))
        ReleaseDownloader(downloader);
    m_catalogDownload = nullptr;
    // A large catalog takes a while to parse: not on the GUI thread.
    const QString path = appDataFile(QStringLiteral("catalog.json"));
    // Stays true until OnCatalogParsed has finished its comparison and follow-up, not just until
    // the parse ends.
    m_catalogParsing = true;
    // The task captures the path and not this, so it touches no member. Its result comes back
    // through the watcher's finished signal.
    m_catalogParse.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [path]() {
        try {
            return LoadCatalogFile(path);
        } catch (const std::bad_alloc&) {
            // Running out of memory gives the same null result as an unreadable file. Without the
            // catch the exception would be kept in the future and surface again in result().
            return std::shared_ptr<ZynCatalog>();
        }
    }));
}

// A null result leaves the previous tree in place, and the comparison then runs against that tree.
// The comparison has to come before BuildAutoDownloadList, which picks products from the install
// and update lists it fills.
void ZynCatalogSync::OnCatalogParsed()
{
    if (std::shared_ptr<ZynCatalog> catalog = m_catalogParse.result())
        m_catalog = std::move(catalog);
    CompareCatalogWithLocalFiles();
    if (m_automatic) {
        m_downloadList.clear();
        m_removalList.clear();
        m_downloadCount = 0;
        BuildAutoDownloadList();
        if (m_downloadCount > 0) {
            m_activeDownloads.clear();
            RequestSpeakerFileUrls(m_downloadList);
        } else {
            AutomaticRunCompleted();
        }
    } else if (m_ui) {
        m_ui->RebuildTable();
        m_ui->ClearPreselection();
    }
    m_catalogParsing = false;
}

// Reached in two ways: the comparison found nothing to fetch, or the last file of an automatic run
// has arrived.
void ZynCatalogSync::AutomaticRunCompleted()
{
    ZynLog(ZYN_LOG_GENERAL, kCompleted);
    m_automatic = false;
}

// Loads the stored catalog on the calling thread, with no download and no comparison. The install
// and update lists still describe the earlier tree until CompareCatalogWithLocalFiles runs.
void ZynCatalogSync::ReadSpeakerCatalogData()
{
    ZynLog(ZYN_LOG_DEBUG,
        QStringLiteral("Read speaker catalog data... Method ZynVersionUpdate::ReadSpeakerCatalogData Start"));
    std::shared_ptr<ZynCatalog> catalog = LoadCatalogFile(appDataFile(QStringLiteral("catalog.json")));
    if (!catalog)
        return; // logged; the current tree stays
    m_catalog = std::move(catalog);
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Method ZynVersionUpdate::ReadSpeakerCatalogData End"));
}

// Runs on a pool thread as well as on the caller's, so it must stay free of member access. The
// size is checked before readAll(), so an oversized file is not loaded into memory. A file of
// exactly MaxCatalogBytes is still read.
std::shared_ptr<ZynCatalog> ZynCatalogSync::LoadCatalogFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    if (file.size() > MaxCatalogBytes) {
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("catalog.json of %1 bytes not read: more than %2")
                .arg(file.size())
                .arg(MaxCatalogBytes));
        return nullptr;
    }
    return ZynCatalog::Parse(file.readAll());
}

// Sorts one catalog file into missing, differing or current. If the catalog gives size 1200 and
// checksum "ab" and the local file has 1200 and "ac", its prefix goes to m_updateList. The lists
// of prefixes use addOnce because each product is compared once per extension. A product may be in
// both lists, for instance with its obj missing and its phy differing.
void ZynCatalogSync::CompareFile(const QString& prefix, const ZynCatalogFileInfo* info,
    const QString& extension, bool speaker, bool* directivityDiffers)
{
    const QString local = prefix + QLatin1Char('.') + extension;
    m_catalogFiles.append(local);
    const QString checksum = info ? info->checksum : QString();
    const qint32 size = info ? info->size : 0;
    bool present = false;
    const ZynSpeakerFileProperties properties = GetSpeakerFileProperties(local, &present);
    if (!present) {
        addOnce(m_installList, prefix);
        if (speaker)
            m_missingFiles.append(local);
        return;
    }
    if (properties.size == size && properties.checksum == checksum)
        return;
    addOnce(m_updateList, prefix);
    if (speaker) {
        m_differingFiles.append(local);
        // Set for a directivity file that exists and differs. A missing one returned earlier and
        // does not count.
        if (extension == QLatin1String("pol3d"))
            *directivityDiffers = true;
    }
}

void ZynCatalogSync::CompareCatalogWithLocalFiles()
{
    // Without a catalog the lists keep their earlier contents, as they are cleared further down.
    if (!m_catalog)
        return;
    ZynCatalogSyncUi* ui = InteractiveUi();
    const int parts = static_cast<int>(m_catalog->riggingParts.size());
    if (ui)
        ui->ShowProgress(QStringLiteral("Loading Speaker Data..."),
            parts + static_cast<int>(m_catalog->speakerFamilies.size()));
    m_installList.clear();
    m_updateList.clear();
    m_catalogFiles.clear();
    m_differingFiles.clear();
    m_missingFiles.clear();
    bool directivityDiffers = false;
    // Lets tasks started by a scan or a finished download deliver their results first, so the
    // comparison sees the files as they are now.
    WaitForFileProperties();

    for (int i = 0; i < parts; ++i) {
        const ZynCatalogRiggingEntry& part = *m_catalog->riggingParts[i];
        CompareFile(part.prefix, part.model.get(), QStringLiteral("obj"), false, &directivityDiffers);
        CompareFile(part.prefix, part.mechanical.get(), QStringLiteral("phy"), false, &directivityDiffers);
        if (ui)
            ui->SetProgressValue(i + 1);
    }
    for (int f = 0; f < static_cast<int>(m_catalog->speakerFamilies.size()); ++f) {
        for (const auto& speaker : m_catalog->speakerFamilies[f]->speakers) {
            CompareFile(
                speaker->prefix, speaker->model.get(), QStringLiteral("obj"), true, &directivityDiffers);
            CompareFile(
                speaker->prefix, speaker->mechanical.get(), QStringLiteral("phy"), true, &directivityDiffers);
            // Automatic runs fetch obj and phy files, not pol3d. Comparing pol3d here would put a
            // product in the update list and download its other two files, and the pol3d would
            // still differ at the next run.
            if (!m_automatic)
                CompareFile(speaker->prefix, speaker->directivity.get(), QStringLiteral("pol3d"), true,
                    &directivityDiffers);
        }
        if (ui)
            ui->SetProgressValue(parts + f + 1);
    }
    if (directivityDiffers)
        emit updatedSpeakerFilesAvailable();
}

// Adds to m_downloadList and m_downloadCount without clearing them, so the caller resets both
// first. If just the phy of "ab" differs, two keys are added, one for its obj and one for its phy.
void ZynCatalogSync::BuildAutoDownloadList()
{
    if (!m_catalog)
        return;
    auto add = [this](const QString& prefix, const ZynCatalogFileInfo* model,
                   const ZynCatalogFileInfo* mechanical) {
        if (!m_updateList.contains(prefix) && !m_installList.contains(prefix))
            return;
        // Both files of a product, even when only one of them needs it.
        for (const QString& key : { FileKey(prefix, model, QStringLiteral("obj")),
                 FileKey(prefix, mechanical, QStringLiteral("phy")) }) {
            // A product listed twice is fetched once: every key is one download.
            if (m_downloadList.contains(key))
                continue;
            m_downloadList.append(key);
            ++m_downloadCount;
        }
    };
    for (const auto& part : m_catalog->riggingParts)
        add(part->prefix, part->model.get(), part->mechanical.get());
    for (const auto& family : m_catalog->speakerFamilies) {
        for (const auto& speaker : family->speakers)
            add(speaker->prefix, speaker->model.get(), speaker->mechanical.get());
    }
}

// Turns keys into a request for download addresses. Every key is looked up in a table built from
// the current catalog, and the matches go into m_requestedFiles, which later decides what the
// reply may start. A key from an older catalog has another checksum, so it finds no match and is
// logged.
void ZynCatalogSync::RequestSpeakerFileUrls(const QStringList& keys)
{
    m_finishedCount = 0;
    m_requestedFiles.clear();

    // Where each catalog file lands and what it must match.
    QHash<QString, RequestedFile> known;
    auto learn = [&known](const QString& prefix, const ZynCatalogFileInfo* info, const QString& extension) {
        RequestedFile file;
        file.localName = prefix + QLatin1Char('.') + extension;
        file.checksum = info ? info->checksum : QString();
        file.size = info ? info->size : 0;
        // The key is built by the same FileKey as in the download list. The two must stay alike,
        // or no lookup would succeed.
        known.insert(FileKey(prefix, info, extension), file);
    };
    if (m_catalog) {
        for (const auto& part : m_catalog->riggingParts) {
            learn(part->prefix, part->model.get(), QStringLiteral("obj"));
            learn(part->prefix, part->mechanical.get(), QStringLiteral("phy"));
        }
        for (const auto& family : m_catalog->speakerFamilies) {
            for (const auto& speaker : family->speakers) {
                learn(speaker->prefix, speaker->model.get(), QStringLiteral("obj"));
                learn(speaker->prefix, speaker->mechanical.get(), QStringLiteral("phy"));
                // BuildAutoDownloadList makes no pol3d keys, but a list given through
                // SetDownloadList may hold them.
                learn(speaker->prefix, speaker->directivity.get(), QStringLiteral("pol3d"));
            }
        }
    }
    QJsonArray files;
    for (const QString& key : keys) {
        const auto it = known.constFind(key);
        if (it == known.constEnd()) {
            ZynLog(ZYN_LOG_GENERAL,
                QStringLiteral("File key not in the catalog, not requested: ") + quoted(key));
            continue;
        }
        m_requestedFiles.insert(key, it.value());
        files.append(key);
    }

    QNetworkRequest request;
    if (!PrepareTokenRequest(request, m_filesEndpoint, "File address")) {
        FilesRequestFailed();
        return;
    }
    request.setRawHeader("Content-Type", "application/json");
    // The body has the form {"files":["ab.9f.obj","ab.7c.phy"]}.
    const QByteArray body
        = QJsonDocument(QJsonObject { { QStringLiteral("files"), files } }).toJson(QJsonDocument::Compact);
    QNetworkReply* reply = m_network->post(request, body);
    WatchReply(reply);
    connect(reply, &QNetworkReply::finished, this, &ZynCatalogSync::OnFilesUrlReplyFinished);
}

void ZynCatalogSync::OnFilesUrlReplyFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        ZynLog(ZYN_LOG_DEBUG,
            QStringLiteral("File address request failed: ")
                + ZynFileDownloader::ErrorText(reply, reply->request().url()));
        FilesRequestFailed();
        return;
    }
    // The reply maps each requested key to its address under "urls". A key that was not asked for
    // is turned away in StartSpeakerFileDownload.
    const QJsonObject urls
        = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("urls")).toObject();
    QStringList keys = urls.keys();
    std::sort(keys.begin(), keys.end());
    for (const QString& key : keys)
        StartSpeakerFileDownload(key, urls.value(key).toString());
}

void ZynCatalogSync::StartSpeakerFileDownload(const QString& key, const QString& address)
{
    // The local name comes from the catalog, never from the reply.
    const auto it = m_requestedFiles.constFind(key);
    if (it == m_requestedFiles.constEnd()) {
        ZynLog(ZYN_LOG_GENERAL, QStringLiteral("File address skipped, key not requested: ") + quoted(key));
        return;
    }
    // Both paths are absolute and cleaned, so comparing them as text works. In folder "/data/spk",
    // "ab.obj" has that folder as its parent and passes, while "../ab.obj" would clean to
    // "/data/ab.obj" and be refused. This backs up the prefix check made when the catalog was
    // parsed.
    const QString folder = QDir::cleanPath(QFileInfo(SpeakerDataDir()).absoluteFilePath());
    const QString target = QDir::cleanPath(folder + QLatin1Char('/') + it->localName);
    if (QFileInfo(target).absolutePath() != folder) {
        ZynLog(ZYN_LOG_GENERAL,
            QStringLiteral("File address skipped, target outside the speaker-data folder: ")
                + quoted(target));
        return;
    }
    ZynFileDownloader* downloader = ZynFileDownloader::create(m_network, QUrl(address), target);
    if (!downloader)
        return;
    downloader->setExpectedDigest(it->checksum, it->size);
    m_activeDownloads.append(downloader);
    if (InteractiveUi()) {
        connect(downloader, &ZynFileDownloader::bytesRead, this, [this](qsizetype size) {
            if (m_ui)
                m_ui->FileDownloadProgress(size);
        });
    }
    connect(downloader, &ZynFileDownloader::downloadSuccessful, this,
        &ZynCatalogSync::OnFileDownloadReplyFinished);
    connect(downloader, &ZynFileDownloader::downloadError, this, &ZynCatalogSync::OnDownloadError);
}

// Handles one finished speaker file, and the end of the whole run when it was the last. After a
// cancel the file is measured, but it is neither counted nor added to the meshes to reload.
void ZynCatalogSync::OnFileDownloadReplyFinished()
{
    auto* downloader = qobject_cast<ZynFileDownloader*>(sender());
    if (!downloader)
        return;
    const QString name = QFileInfo(downloader->fileName()).fileName();
    if (ZynCatalogSyncUi* ui = InteractiveUi(); ui && ui->DownloadCancelled()) {
        // A transfer that started after the cancel: its file is in place all
        // the same, and the downloader must leave the active list.
        ui->ClearApplyState();
        ComputeSpeakerFileProperties(name);
        ReleaseDownloader(downloader);
        return;
    }
    // The 4 is the length of ".obj": "ab.obj" has 6 characters and leaves "ab". Files with other
    // extensions are counted below but add no mesh.
    if (name.endsWith(QLatin1String(".obj")))
        addOnce(m_downloadedMeshes, name.left(name.size() - 4));
    ComputeSpeakerFileProperties(name);

    // With a count of 4, the first three files stop here and the fourth runs the closing steps.
    // The comparison goes first because the rebuilt table depends on its lists. It also waits for
    // the measurement started just above.
    if (++m_finishedCount == m_downloadCount) {
        if (m_ui)
            m_ui->ClearByteTotals();
        CompareCatalogWithLocalFiles();
        if (ZynCatalogSyncUi* ui = InteractiveUi())
            ui->RebuildTable();
        Store()->Reload(m_downloadedMeshes, false);
        const ZynProductNames names;
        for (const QString& stem : m_downloadedMeshes) {
            // A stem without a product gives an empty string and is passed over.
            const QString product = names.GetFileKeys().value(stem);
            if (!product.isEmpty())
                Store()->RemoveMissingProduct(product);
        }
        emit render(m_downloadedMeshes);
        if (m_automatic)
            AutomaticRunCompleted();
        else if (m_ui)
            m_ui->FinishApply();
    }
    ReleaseDownloader(downloader);
}

// Serves the catalog download and the speaker files alike. A cancelled transfer is cleaned up
// without a log line or a warning.
void ZynCatalogSync::OnDownloadError(QNetworkReply::NetworkError code, const QString& text)
{
    auto* downloader = qobject_cast<ZynFileDownloader*>(sender());
    if (code != QNetworkReply::OperationCanceledError) {
        ZynLog(ZYN_LOG_DEBUG,
            QStringLiteral("Download of ") + (downloader ? downloader->logUrl() : QString())
                + QStringLiteral(" failed: ") + text);
        if (ZynCatalogSyncUi* ui = InteractiveUi())
            ui->ShowWarning(kNetworkWarning);
    }
    if (downloader == m_catalogDownload)
        m_catalogDownload = nullptr;
    if (downloader)
        ReleaseDownloader(downloader);
    // The failed downloader has left the list by now, so progress disappears with the last
    // transfer and stays while others run.
    if (m_activeDownloads.isEmpty() && m_ui)
        m_ui->HideProgress();
}

void ZynCatalogSync::ReleaseDownloader(ZynFileDownloader* downloader)
{
    m_activeDownloads.removeAll(downloader);
    // Callers reach this from slots of the downloader's own signals, where deleting it at once
    // would destroy the object that is still emitting.
    downloader->deleteLater();
}

bool ZynCatalogSync::AbortActiveDownloads()
{
    if (m_activeDownloads.isEmpty())
        return false;
    m_catalogDownload = nullptr;
    // Each downloader is taken off the list before its abort, and the list is read anew on every
    // turn. The loop therefore still holds if a slot called during an abort changes the list.
    while (!m_activeDownloads.isEmpty()) {
        ZynFileDownloader* downloader = m_activeDownloads.takeLast();
        downloader->abortDownload();
        downloader->deleteLater();
    }
    return true;
}

void ZynCatalogSync::ScanLocalSpeakerFiles()
{
    const QStringList files
        = QDir(SpeakerDataDir())
              .entryList({ QStringLiteral("*.obj"), QStringLiteral("*.phy"), QStringLiteral("*.pol3d") },
                  QDir::Files);
    {
        QMutexLocker locker(&m_propertiesMutex);
        m_properties.reserve(std::max(1, static_cast<int>(files.size())));
    }
    // entryList gives bare file names, the same form CompareFile builds from prefix and extension,
    // so they serve as keys of m_properties.
    for (const QString& file : files)
        ComputeSpeakerFileProperties(file);
}

// Measures the file on a pool thread and stores the result under its bare name, replacing an
// earlier entry. The lock is taken after the checksum is done, so several files can be hashed side
// by side.
void ZynCatalogSync::ComputeSpeakerFileProperties(const QString& fileName)
{
    const QString path = QDir(SpeakerDataDir()).absoluteFilePath(fileName);
    m_propertyTasks.addFuture(QtConcurrent::run(QThreadPool::globalInstance(), [this, path, fileName]() {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        ZynSpeakerFileProperties properties;
        properties.size = static_cast<qint32>(file.size());
        file.close();
        properties.checksum = ZynUISettings::GetFileChecksum(path);
        QMutexLocker locker(&m_propertiesMutex);
        m_properties.insert(fileName, properties);
    }));
}

// Blocks the calling thread until the measurements are done. Don't call it while holding
// m_propertiesMutex: the tasks need that mutex to finish, and both sides would wait forever.
// Clearing the futures keeps the list from growing with every file.
void ZynCatalogSync::WaitForFileProperties()
{
    m_propertyTasks.waitForFinished();
    m_propertyTasks.clearFutures();
}

ZynSpeakerFileProperties ZynCatalogSync::GetSpeakerFileProperties(const QString& fileName, bool* present)
{
    WaitForFileProperties();
    QMutexLocker locker(&m_propertiesMutex);
    const auto it = m_properties.constFind(fileName);
    // Tells an unknown file apart from a known one, since both could otherwise show default
    // properties.
    if (present)
        *present = it != m_properties.constEnd();
    return it != m_properties.constEnd() ? it.value() : ZynSpeakerFileProperties();
}

void ZynCatalogSync::RemoveSpeakerFileProperties(const QString& fileName)
{
    // A measurement still running could put the entry back after its removal, so the wait comes
    // first.
    WaitForFileProperties();
    QMutexLocker locker(&m_propertiesMutex);
    m_properties.remove(fileName);
}
