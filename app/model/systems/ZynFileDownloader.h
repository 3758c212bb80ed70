// One GET request streamed into one local file. The bytes go to a temporary
// file next to the target, which is replaced only when the whole transfer
// succeeded (and matched its expected digest, when one is set). Every
// downloader emits at most one of downloadSuccessful and downloadError; its
// user deletes it later after either. GUI thread only.
#pragma once

#include <QCryptographicHash>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSaveFile>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;

class ZynFileDownloader : public QObject
{
    Q_OBJECT

public:
    // Error code of a failure on our side (write, replace, digest, address).
    static constexpr QNetworkReply::NetworkError LocalError = QNetworkReply::UnknownContentError;

    // A running downloader, or null (no request made) when the target cannot
    // be opened for writing. An address that is not absolute http or https
    // makes no request either: the downloader then reports downloadError
    // once control is back in the event loop.
    static ZynFileDownloader* create(
        QNetworkAccessManager* manager, const QUrl& address, const QString& target);
    ~ZynFileDownloader() override;

    // Expected size and leading lowercase hex digits of the MD5 digest of the
    // whole body; a body that differs fails and leaves the target untouched.
    void setExpectedDigest(const QString& md5Prefix, qint64 size);

    // Most bytes a body without an expected digest may have; a longer one
    // fails as soon as it goes past. -1 (default): no bound.
    void setMaximumSize(qint64 bytes) { m_maximumSize = bytes; }
    // Longest the whole transfer may take, so that a server that trickles
    // cannot keep it open; 0 (default): no bound. Set before the transfer
    // starts, i.e. right after create.
    void setTimeLimit(int milliseconds);

    // A request that receives nothing for this long is aborted.
    static constexpr int StallTimeoutMs = 30000;

    // Stops a running transfer: downloadError with OperationCanceledError
    // follows at once. Does nothing once the transfer has ended.
    void abortDownload();

    QString fileName() const { return m_target.fileName(); }
    QUrl url() const { return m_url; }
    QString displayUrl() const { return m_url.toDisplayString(); }
    // The address without query and user information, for the log: a
    // pre-signed address carries its credentials in the query.
    QString logUrl() const;
    static QString LogText(const QUrl& address);
    // The reply's error text, its addresses in their log form.
    static QString ErrorText(const QNetworkReply* reply, const QUrl& requested);

signals:
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void downloadSuccessful();
    void downloadError(QNetworkReply::NetworkError code, const QString& text);
    void bytesRead(qsizetype size);

public slots:
    void requestDownload(QNetworkAccessManager* manager);
    void onDataReady();
    void onDownloadFinished();
    void abortDownloadImpl();

private:
    ZynFileDownloader(const QUrl& address, const QString& target);

    // False when the reply's HTTP status is not 2xx: its body is not the file.
    bool hasFileStatus() const;
    // Writes a chunk; on failure stops the transfer and reports the error.
    bool writeChunk(const QByteArray& bytes);
    void fail(QNetworkReply::NetworkError code, const QString& text);
    void stopReply();

    QUrl m_url;
    QSaveFile m_target;
    QPointer<QNetworkReply> m_reply;
    QCryptographicHash m_hash { QCryptographicHash::Md5 };
    qint64 m_written = 0;
    QString m_expectedDigest;
    qint64 m_expectedSize = -1;
    qint64 m_maximumSize = -1;
    QTimer* m_deadline = nullptr;
    bool m_digestSet = false;
    bool m_reported = false;
};
