#include "main/ZynCrashReportSender.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

using ZynCrashHandler::UploadResult;

UploadResult ZynCrashReportSender::classify(QNetworkReply::NetworkError error, int httpStatus)
{
    if (httpStatus >= 200 && httpStatus < 300 && error == QNetworkReply::NoError)
        return UploadResult::Accepted;
    // Only an answer about the record itself drops it. A wrong key, a missing
    // project or a proxy asking for credentials says nothing about the record:
    // the records stay for a later, correctly configured upload.
    switch (httpStatus) {
    case 401:
    case 403:
    case 404:
    case 407:
    case 408:
    case 429:
        return UploadResult::Unavailable;
    default:
        break;
    }
    if (httpStatus >= 400 && httpStatus < 500)
        return UploadResult::Rejected;
    return UploadResult::Unavailable;
}

UploadResult ZynCrashReportSender::send(const QString& endpoint, const QByteArray& record, int timeoutMs)
{
    if (!ZynCrashHandler::isUsableEndpoint(endpoint) || timeoutMs <= 0)
        return UploadResult::Unavailable;
    // The key travels in a header, never in the address, and only to the
    // endpoint's own origin: no redirect takes it elsewhere.
    const QUrl dsn(endpoint);
    QUrl target;
    target.setScheme(QStringLiteral("https"));
    target.setHost(dsn.host());
    if (dsn.port() > 0)
        target.setPort(dsn.port());
    target.setPath(QStringLiteral("/api") + dsn.path() + QStringLiteral("/crash-reports"));

    QNetworkRequest request(target);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain; charset=utf-8"));
    request.setRawHeader("X-Crash-Report-Key", dsn.userName().toLatin1());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    QNetworkAccessManager network;
    QNetworkReply* reply = network.post(request, record);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const UploadResult result = classify(reply->error(), status);
    delete reply;
    return result;
}
