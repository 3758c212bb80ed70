// A scripted HTTP/1.1 server on 127.0.0.1 for the download tests: each route
// answers with a status, a body (possibly cut short or delayed) and extra
// headers; every request is recorded with its method, path, headers and body.
// One request per connection ("Connection: close").
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class FakeHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Route
    {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        // Bytes of the body sent at once; the rest follows after delayMs.
        // -1: the whole body at once.
        qint64 firstChunk = -1;
        int delayMs = 0;
        // When >= 0, the connection closes after this many body bytes,
        // although Content-Length announces the whole body.
        qint64 truncateAt = -1;
    };

    struct Request
    {
        QByteArray method;
        QString path; // without the query
        QByteArray query;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    explicit FakeHttpServer(QObject* parent = nullptr);
    bool start();
    quint16 port() const { return m_server.serverPort(); }
    QString base() const;
    QString url(const QString& path) const { return base() + path; }

    void setRoute(const QString& path, const Route& route) { m_routes.insert(path, route); }
    void setRoute(const QString& path, int status, const QByteArray& body);
    // A 302 to `location`.
    void setRedirect(const QString& path, const QString& location);

    const QList<Request>& requests() const { return m_requests; }
    QList<Request> requestsTo(const QString& path) const;
    void clearRequests() { m_requests.clear(); }

signals:
    void requestReceived(const QString& path);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void respond(QTcpSocket* socket, const Request& request);

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<Request> m_requests;
};
