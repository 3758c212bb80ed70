// The crash-report sender: what each answer of the service means for the
// record, and that an endpoint that does not answer costs no more than the
// time it was given.
#include "main/ZynCrashReportSender.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using ZynCrashHandler::UploadResult;
// Lets a QVariant hold the enum, which the "result" column and its QFETCH rely on. It has to stand
// at global scope and ahead of their first use.
Q_DECLARE_METATYPE(ZynCrashHandler::UploadResult)

namespace {
// Only the port varies. The host is the local machine, so the tests need no outside network.
QString endpointAt(quint16 port)
{
    return QStringLiteral("https://0123456789abcdef0123456789abcdef@127.0.0.1:%1/42").arg(port);
}
} // namespace

// The meaning of an answer is checked on classify() alone, without a network. send() is then run
// against local sockets for the two cases in which no answer comes at all.
class TestCrashReportSender : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void silentEndpointTimesOut();
    void refusedConnectionIsUnavailable();
};

// 422, 413, 408 and 429 share one Qt error but not one result, so the status has to decide between
// them. Status 0 stands for a request that got no HTTP answer, and each such row expects
// Unavailable.
void TestCrashReportSender::answers_data()
{
    QTest::addColumn<QNetworkReply::NetworkError>("error");
    QTest::addColumn<int>("status");
    QTest::addColumn<UploadResult>("result");
    QTest::newRow("200") << QNetworkReply::NoError << 200 << UploadResult::Accepted;
    QTest::newRow("202") << QNetworkReply::NoError << 202 << UploadResult::Accepted;
    QTest::newRow("400") << QNetworkReply::ProtocolInvalidOperationError << 400 << UploadResult::Rejected;
    // A wrong key or project keeps the records for a corrected setting.
    QTest::newRow("401") << QNetworkReply::AuthenticationRequiredError << 401 << UploadResult::Unavailable;
    QTest::newRow("403") << QNetworkReply::ContentAccessDenied << 403 << UploadResult::Unavailable;
    QTest::newRow("404") << QNetworkReply::ContentNotFoundError << 404 << UploadResult::Unavailable;
    QTest::newRow("422") << QNetworkReply::UnknownContentError << 422 << UploadResult::Rejected;
    QTest::newRow("413") << QNetworkReply::UnknownContentError << 413 << UploadResult::Rejected;
    QTest::newRow("408") << QNetworkReply::UnknownContentError << 408 << UploadResult::Unavailable;
    QTest::newRow("429") << QNetworkReply::UnknownContentError << 429 << UploadResult::Unavailable;
    QTest::newRow("503") << QNetworkReply::ServiceUnavailableError << 503 << UploadResult::Unavailable;
    QTest::newRow("redirect not followed")
        << QNetworkReply::InsecureRedirectError << 302 << UploadResult::Unavailable;
    QTest::newRow("timed out") << QNetworkReply::OperationCanceledError << 0 << UploadResult::Unavailable;
    QTest::newRow("no host") << QNetworkReply::HostNotFoundError << 0 << UploadResult::Unavailable;
    QTest::newRow("bad certificate") << QNetworkReply::SslHandshakeFailedError << 0
                                     << UploadResult::Unavailable;
}

void TestCrashReportSender::answers()
{
    QFETCH(QNetworkReply::NetworkError, error);
    QFETCH(int, status);
    QFETCH(UploadResult, result);
    QCOMPARE(ZynCrashReportSender::classify(error, status), result);
}

// A service that takes the connection and never answers.
void TestCrashReportSender::silentEndpointTimesOut()
{
    QTcpServer server;
    // No port is given, so the system picks a free one and parallel runs do not collide.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> held;
    // Taking the connection and sending nothing leaves the client waiting for the TLS handshake.
    // The sockets stay children of the server and go with it.
    connect(&server, &QTcpServer::newConnection, [&] { held << server.nextPendingConnection(); });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(ZynCrashReportSender().send(endpointAt(server.serverPort()), "record", 300),
        UploadResult::Unavailable);
    // The bound is far above the 300 ms given to send(), so a busy machine still passes, but a
    // send() that waits on regardless does not.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
}

void TestCrashReportSender::refusedConnectionIsUnavailable()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // Read before close(), because serverPort() returns 0 once the server has stopped listening.
    const quint16 port = server.serverPort();
    server.close(); // nobody listens there now
    QCOMPARE(ZynCrashReportSender().send(endpointAt(port), "record", 2000), UploadResult::Unavailable);
}

// Sockets need an event loop but no widgets, so a core application is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestCrashReportSender)
#include "tst_crashreportsender.moc"
