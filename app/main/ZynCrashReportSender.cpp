#include "main/ZynCrashReportSender.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

ZynCrashReportSender::ZynCrashReportSender(int timeoutMs)
    : m_timeoutMs(timeoutMs)
{ }

bool ZynCrashReportSender::send(const QString& endpoint, const QByteArray& record)
{
    if (!ZynCrashHandler::isUsableEndpoint(endpoint))
        return false;
    // The key travels in a header, never in the address.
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
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkAccessManager network;
    QNetworkReply* reply = network.post(request, record);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(m_timeoutMs);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool accepted = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    reply->deleteLater();
    return accepted;
}
