// File downloader against a loopback server: transfers that succeed or fail,
// aborts, a target that cannot be replaced or opened, refused addresses and
// the digest check.
#include "FakeHttpServer.h"
#include "SpeakerDataTestFiles.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/systems/ZynFileDownloader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(FakeHttpServer::Route)

using namespace SpeakerDataTestFiles;

namespace {

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(size);
    for (char& c : bytes)
        c = static_cast<char>(generator.bounded(256));
    return bytes;
}

// Signals of one downloader, in the order they came.
struct Recorder
{
    explicit Recorder(ZynFileDownloader* downloader)
    {
        QObject::connect(
            downloader, &ZynFileDownloader::bytesRead, [this](qsizetype size) { bytesRead += size; });
        QObject::connect(
            downloader, &ZynFileDownloader::downloadSuccessful, [this]() { events << "success"; });
        QObject::connect(downloader, &ZynFileDownloader::downloadError,
            [this](QNetworkReply::NetworkError code, const QString& text) {
                events << "error";
                errorCode = code;
                errorText = text;
            });
    }
    bool waitForEnd()
    {
        return QTest::qWaitFor([this]() { return !events.isEmpty(); }, 10000);
    }

    QStringList events;
    qint64 bytesRead = 0;
    QNetworkReply::NetworkError errorCode = QNetworkReply::NoError;
    QString errorText;
};

} // namespace

class TestFileDownloader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void transfers_data();
    void transfers();
    void abortWhileRunningAndAfterFinish();
    void boundsHoldWhileReceiving_data();
    void boundsHoldWhileReceiving();
    void targetReplacedByDirectory();
    void unopenableTargetMakesNoRequest();
    void refusedAddresses_data();
    void refusedAddresses();

private:
    // Files in the folder other than the target: leftover temporary files.
    QStringList strayFiles() const;

    FakeHttpServer m_server;
    QNetworkAccessManager m_network;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_target;
};

void TestFileDownloader::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
    QVERIFY(m_server.start());
}

void TestFileDownloader::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_target = m_dir->filePath("target.bin");
    QFile file(m_target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("previous contents");
    m_server.clearRequests();
}

QStringList TestFileDownloader::strayFiles() const
{
    QStringList files = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    files.removeAll("target.bin");
    return files;
}

void TestFileDownloader::transfers_data()
{
    QTest::addColumn<FakeHttpServer::Route>("route");
    QTest::addColumn<QString>("digest"); // expected digest; "-" sets none
    QTest::addColumn<int>("code"); // -1: success

    const QByteArray large = randomBytes(300000);
    FakeHttpServer::Route route;
    QTest::newRow("zero bytes") << route << "-" << -1;

    // The first chunk arrives well before the rest, so bytesRead fires.
    route.body = large;
    route.firstChunk = 70000;
    route.delayMs = 100;
    QTest::newRow("large body") << route << "-" << -1;
    QTest::newRow("matching digest") << route << md5Prefix(large) << -1;
    QTest::newRow("other digest") << route << (md5Prefix(large) == "0000" ? "1111" : "0000")
                                  << int(ZynFileDownloader::LocalError);

    FakeHttpServer::Route cut;
    cut.body = large;
    cut.truncateAt = large.size() / 2;
    QTest::newRow("body cut halfway") << cut << "-" << int(QNetworkReply::RemoteHostClosedError);

    FakeHttpServer::Route missing;
    missing.status = 404;
    missing.body = "not here";
    QTest::newRow("404") << missing << "-" << int(QNetworkReply::ContentNotFoundError);

    // This manager follows no redirect: the reply ends without error, and
    // neither its body nor that of a 304 is the file.
    FakeHttpServer::Route moved;
    moved.status = 302;
    moved.body = "moved";
    moved.headers.append(qMakePair(QByteArray("Location"), QByteArray("/elsewhere")));
    QTest::newRow("redirect not followed") << moved << "-" << int(QNetworkReply::UnknownServerError);
    FakeHttpServer::Route notModified;
    notModified.status = 304;
    QTest::newRow("304") << notModified << "-" << int(QNetworkReply::UnknownServerError);
}

void TestFileDownloader::transfers()
{
    QFETCH(FakeHttpServer::Route, route);
    QFETCH(QString, digest);
    QFETCH(int, code);
    m_server.setRoute("/file", route);
    // A pre-signed address: its query must not reach any text.
    const QUrl address(m_server.url("/file?X-Signature=SECRET"));

    ZynFileDownloader* downloader = ZynFileDownloader::create(&m_network, address, m_target);
    QVERIFY(downloader);
    if (digest != "-")
        downloader->setExpectedDigest(digest, route.body.size());
    Recorder recorder(downloader);
    QVERIFY(recorder.waitForEnd());
    QTest::qWait(20);

    if (code < 0) {
        QCOMPARE(recorder.events, QStringList({ "success" }));
        QCOMPARE(readFile(m_target), route.body);
        // Chunks are reported as written; the last read is not.
        QVERIFY(recorder.bytesRead <= route.body.size());
        if (route.firstChunk > 0)
            QVERIFY(recorder.bytesRead >= route.firstChunk);
    } else {
        QCOMPARE(recorder.events, QStringList({ "error" }));
        QCOMPARE(int(recorder.errorCode), code);
        QVERIFY(!recorder.errorText.contains("SECRET"));
        QCOMPARE(readFile(m_target), QByteArray("previous contents"));
    }
    QVERIFY(!downloader->logUrl().contains("SECRET"));
    delete downloader;
    QVERIFY2(strayFiles().isEmpty(), qPrintable(strayFiles().join(", ")));
}

void TestFileDownloader::abortWhileRunningAndAfterFinish()
{
    FakeHttpServer::Route slow;
    slow.body = randomBytes(100000);
    slow.firstChunk = 1000;
    slow.delayMs = 20000;
    m_server.setRoute("/slow", slow);

    ZynFileDownloader* running = ZynFileDownloader::create(&m_network, QUrl(m_server.url("/slow")), m_target);
    QVERIFY(running);
    Recorder recorder(running);
    QVERIFY(QTest::qWaitFor([&recorder]() { return recorder.bytesRead > 0; }, 10000));
    running->abortDownload();
    QCOMPARE(recorder.events, QStringList({ "error" }));
    QCOMPARE(recorder.errorCode, QNetworkReply::OperationCanceledError);
    running->abortDownload();
    QTest::qWait(50);
    QCOMPARE(recorder.events.size(), 1);
    delete running;
    QCOMPARE(readFile(m_target), QByteArray("previous contents"));
    QVERIFY(strayFiles().isEmpty());

    m_server.setRoute("/quick", 200, "new contents");
    ZynFileDownloader* finished
        = ZynFileDownloader::create(&m_network, QUrl(m_server.url("/quick")), m_target);
    QVERIFY(finished);
    Recorder done(finished);
    QVERIFY(done.waitForEnd());
    finished->abortDownload();
    QTest::qWait(50);
    QCOMPARE(done.events, QStringList({ "success" }));
    QCOMPARE(readFile(m_target), QByteArray("new contents"));
    delete finished;

    // Deleted while running: no signal, target untouched.
    ZynFileDownloader* dropped = ZynFileDownloader::create(&m_network, QUrl(m_server.url("/slow")), m_target);
    Recorder silent(dropped);
    QVERIFY(QTest::qWaitFor([&silent]() { return silent.bytesRead > 0; }, 10000));
    delete dropped;
    QTest::qWait(50);
    QVERIFY(silent.events.isEmpty());
    QCOMPARE(readFile(m_target), QByteArray("new contents"));
    QVERIFY(strayFiles().isEmpty());
}

void TestFileDownloader::boundsHoldWhileReceiving_data()
{
    QTest::addColumn<int>("limit"); // 0: expected digest and size 1000, 1: maximum size 1000, 2: time limit
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("longer than its catalog size")
        << 0 << int(ZynFileDownloader::LocalError) << "larger than the 1000 bytes expected";
    QTest::newRow("longer than the maximum")
        << 1 << int(ZynFileDownloader::LocalError) << "larger than the 1000 bytes expected";
    QTest::newRow("trickling past the time limit")
        << 2 << int(QNetworkReply::TimeoutError) << "longer than 0.3 s";
}

// A body that goes on (here: the rest only after 20 s) fails as soon as it
// passes its bound, not at its end: the disk is not filled and no window
// waits for ever.
void TestFileDownloader::boundsHoldWhileReceiving()
{
    QFETCH(int, limit);
    QFETCH(int, code);
    QFETCH(QString, text);
    FakeHttpServer::Route endless;
    endless.body = randomBytes(300000);
    endless.firstChunk = 70000;
    endless.delayMs = 20000;
    m_server.setRoute("/endless", endless);

    ZynFileDownloader* downloader
        = ZynFileDownloader::create(&m_network, QUrl(m_server.url("/endless")), m_target);
    QVERIFY(downloader);
    if (limit == 0)
        downloader->setExpectedDigest(md5Prefix(endless.body), 1000);
    else if (limit == 1)
        downloader->setMaximumSize(1000);
    else
        downloader->setTimeLimit(300);
    Recorder recorder(downloader);
    // The recorder waits 10 s at most, the rest comes after 20 s.
    QVERIFY(recorder.waitForEnd());
    QCOMPARE(recorder.events, QStringList({ "error" }));
    QCOMPARE(int(recorder.errorCode), code);
    QVERIFY2(recorder.errorText.contains(text), qPrintable(recorder.errorText));
    delete downloader;
    QCOMPARE(readFile(m_target), QByteArray("previous contents"));
    QVERIFY(strayFiles().isEmpty());
}

void TestFileDownloader::targetReplacedByDirectory()
{
    FakeHttpServer::Route route;
    route.body = randomBytes(50000);
    route.firstChunk = 1000;
    route.delayMs = 200;
    m_server.setRoute("/file", route);
    ZynFileDownloader* downloader
        = ZynFileDownloader::create(&m_network, QUrl(m_server.url("/file")), m_target);
    QVERIFY(downloader);
    Recorder recorder(downloader);
    QVERIFY(QTest::qWaitFor([&recorder]() { return recorder.bytesRead > 0; }, 10000));
    QVERIFY(QFile::remove(m_target));
    QVERIFY(QDir().mkpath(m_target));
    QFile inside(m_target + "/keep.txt");
    QVERIFY(inside.open(QIODevice::WriteOnly));
    inside.close();

    QVERIFY(recorder.waitForEnd());
    QCOMPARE(recorder.events, QStringList({ "error" }));
    QCOMPARE(recorder.errorCode, ZynFileDownloader::LocalError);
    QVERIFY(!recorder.errorText.isEmpty());
    delete downloader;
    QVERIFY(QFileInfo(m_target + "/keep.txt").exists());
}

void TestFileDownloader::unopenableTargetMakesNoRequest()
{
    m_server.setRoute("/file", 200, "x");
    ZynFileDownloader* downloader = ZynFileDownloader::create(
        &m_network, QUrl(m_server.url("/file")), m_dir->filePath("no such folder/target.bin"));
    QVERIFY(!downloader);
    QTest::qWait(100);
    QVERIFY(m_server.requests().isEmpty());
}

void TestFileDownloader::refusedAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("file") << "file:///etc/hostname";
    QTest::newRow("empty") << "";
    QTest::newRow("relative") << "files/target.bin";
    QTest::newRow("ftp with credentials") << "ftp://user:PASSWORD@127.0.0.1/x?sig=SECRET";
}

void TestFileDownloader::refusedAddresses()
{
    QFETCH(QString, address);
    ZynFileDownloader* downloader = ZynFileDownloader::create(&m_network, QUrl(address), m_target);
    QVERIFY(downloader);
    Recorder recorder(downloader);
    QVERIFY(recorder.events.isEmpty()); // nothing before the event loop runs
    QVERIFY(recorder.waitForEnd());
    QTest::qWait(20);
    QCOMPARE(recorder.events, QStringList({ "error" }));
    QCOMPARE(recorder.errorCode, ZynFileDownloader::LocalError);
    delete downloader;
    QCOMPARE(readFile(m_target), QByteArray("previous contents"));
    QVERIFY(strayFiles().isEmpty());

    QFile log(ZynLogWriter::GetWriter()->FileName());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QVERIFY(!text.contains("SECRET") && !text.contains("PASSWORD"));
}

QTEST_GUILESS_MAIN(TestFileDownloader)
#include "tst_filedownloader.moc"
