#include "model/systems/ZynFileDownloader.h"

#include "common/ZynLogWriter.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace {

bool isWebAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.isRelative() && !address.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

ZynFileDownloader::ZynFileDownloader(const QUrl& address, const QString& target)
    : m_url(address)
    , m_target(target)
{ }

ZynFileDownloader* ZynFileDownloader::create(
    QNetworkAccessManager* manager, const QUrl& address, const QString& target)
{
    auto* downloader = new ZynFileDownloader(address, target);
    if (!isWebAddress(address)) {
        // No request and no file: the user learns of it through its
        // downloadError connection, made right after this call.
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL,
            QStringLiteral("Download refused, not an http or https address: ") + LogText(address));
        QMetaObject::invokeMethod(
            downloader,
            [downloader]() {
                downloader->fail(
                    LocalError, QStringLiteral("Only http and https addresses can be downloaded"));
            },
            Qt::QueuedConnection);
        return downloader;
    }
    if (!downloader->m_target.open(QIODevice::WriteOnly)) {
        delete downloader;
        return nullptr;
    }
    downloader->requestDownload(manager);
    return downloader;
}

ZynFileDownloader::~ZynFileDownloader()
{
    if (m_reply) {
        // abort() emits finished at once: no slot of this half-destroyed
        // object may run.
        disconnect(m_reply, nullptr, this, nullptr);
        if (m_reply->isRunning())
            m_reply->abort();
        m_reply->deleteLater();
    }
    // The save file, never committed here, removes its temporary file.
    m_target.cancelWriting();
}

void ZynFileDownloader::setTimeLimit(int milliseconds)
{
    delete m_deadline;
    m_deadline = nullptr;
    if (milliseconds <= 0)
        return;
    m_deadline = new QTimer(this);
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, [this, milliseconds]() {
        if (m_reported || !m_reply)
            return;
        stopReply();
        fail(QNetworkReply::TimeoutError,
            QStringLiteral("The download took longer than %1 s").arg(milliseconds / 1000.0));
    });
    m_deadline->start(milliseconds);
}

void ZynFileDownloader::setExpectedDigest(const QString& md5Prefix, qint64 size)
{
    m_expectedDigest = md5Prefix;
    m_expectedSize = size;
    m_digestSet = true;
}

QString ZynFileDownloader::LogText(const QUrl& address)
{
    return address.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

QString ZynFileDownloader::ErrorText(const QNetworkReply* reply, const QUrl& requested)
{
    // Qt's text names the address: keep a pre-signed query out of it.
    QString text = reply->errorString();
    for (const QUrl& address : { reply->url(), requested })
        text.replace(address.toString(), LogText(address));
    return text;
}

QString ZynFileDownloader::logUrl() const
{
    return LogText(m_url);
}

void ZynFileDownloader::requestDownload(QNetworkAccessManager* manager)
{
    if (!manager || m_reply)
        return;
    QNetworkRequest request(m_url);
    request.setTransferTimeout(StallTimeoutMs);
    m_reply = manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &ZynFileDownloader::onDataReady);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &ZynFileDownloader::downloadProgress);
    connect(m_reply, &QNetworkReply::finished, this, &ZynFileDownloader::onDownloadFinished);
}

bool ZynFileDownloader::hasFileStatus() const
{
    // Only a 2xx reply carries the file: a redirect the manager does not
    // follow, a 304 or a 300 ends without error but is no file.
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return !status.isValid() || (status.toInt() >= 200 && status.toInt() < 300);
}

bool ZynFileDownloader::writeChunk(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return true;
    // Checked as the bytes come: a body without end must not fill the disk.
    const qint64 limit = m_digestSet ? m_expectedSize : m_maximumSize;
    if (limit >= 0 && m_written + bytes.size() > limit) {
        stopReply();
        fail(LocalError, QStringLiteral("The download is larger than the %1 bytes expected").arg(limit));
        return false;
    }
    if (m_target.write(bytes) != bytes.size()) {
        const QString text = m_target.errorString();
        stopReply();
        fail(LocalError, text);
        return false;
    }
    m_hash.addData(bytes);
    m_written += bytes.size();
    return true;
}

void ZynFileDownloader::onDataReady()
{
    if (!m_reply || m_reported)
        return;
    const QByteArray bytes = m_reply->readAll();
    if (!hasFileStatus())
        return;
    if (writeChunk(bytes))
        emit bytesRead(bytes.size());
}

void ZynFileDownloader::onDownloadFinished()
{
    if (!m_reply || m_reported)
        return;
    if (m_reply->error() != QNetworkReply::NoError) {
        fail(m_reply->error(), ErrorText(m_reply, m_url));
        return;
    }
    if (!hasFileStatus()) {
        fail(QNetworkReply::UnknownServerError,
            QStringLiteral("The server replied %1 %2 instead of the file")
                .arg(m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())
                .arg(m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
        return;
    }
    if (!writeChunk(m_reply->readAll()))
        return;
    if (m_digestSet) {
        const QString digest = QString::fromLatin1(m_hash.result().toHex());
        if (m_written != m_expectedSize || m_expectedDigest.isEmpty()
            || !digest.startsWith(m_expectedDigest)) {
            fail(LocalError, QStringLiteral("The downloaded file does not match its catalog checksum"));
            return;
        }
    }
    if (!m_target.commit()) {
        fail(LocalError, m_target.errorString());
        return;
    }
    m_reported = true;
    if (m_deadline)
        m_deadline->stop();
    emit downloadSuccessful();
}

void ZynFileDownloader::fail(QNetworkReply::NetworkError code, const QString& text)
{
    if (m_reported)
        return;
    m_reported = true;
    if (m_deadline)
        m_deadline->stop();
    m_target.cancelWriting();
    emit downloadError(code, text);
}

void ZynFileDownloader::stopReply()
{
    if (!m_reply || !m_reply->isRunning())
        return;
    // The finished signal that abort() emits must not report a second time.
    disconnect(m_reply, nullptr, this, nullptr);
    m_reply->abort();
}

void ZynFileDownloader::abortDownloadImpl()
{
    if (!m_reply || !m_reply->isRunning())
        return;
    // finished follows synchronously and reports OperationCanceledError.
    m_reply->abort();
    m_target.cancelWriting();
}

void ZynFileDownloader::abortDownload()
{
    abortDownloadImpl();
}
