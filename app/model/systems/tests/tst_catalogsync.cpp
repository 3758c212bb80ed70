// Catalog synchronisation against a loopback web API: the automatic run,
// failed and unsafe replies, endpoints, the token's confinement, interactive
// comparison and apply, and a cancelled batch.
#include "FakeHttpServer.h"
#include "SpeakerDataTestFiles.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynCatalogSync.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace SpeakerDataTestFiles;

namespace {

// Sent as the bearer token by every test that reaches an endpoint, and searched for in the log
// afterwards. It has to stay a text that nothing else would log, or the log checks would fail for
// the wrong reason.
const QString kToken = QStringLiteral("tok-Z9q81xv");

// Control calls go into one ordered list of strings, so a test can compare a whole sequence at
// once. Warnings and progress amounts are kept apart, because how often progress is reported
// depends on how the network splits the data.
class RecordingUi : public ZynCatalogSyncUi
{
public:
    void ResetControls() override { calls << "ResetControls"; }
    void ShowProgress(const QString& label, int maximum) override
    {
        // The arguments become part of the text: label "Loading Speaker Data..." with maximum 2 is
        // kept as "ShowProgress Loading Speaker Data... 2".
        calls << QStringLiteral("ShowProgress %1 %2").arg(label).arg(maximum);
    }
    void SetProgressValue(int value) override { calls << QStringLiteral("SetProgressValue %1").arg(value); }
    void HideProgress() override { calls << "HideProgress"; }
    void ShowWarning(const QString& text) override { warnings << text; }
    // Counts calls and drops the byte values; tests can only rely on the count being above zero.
    void CatalogDownloadProgress(qint64, qint64) override { ++catalogProgress; }
    // The argument is the size of the newest chunk, not a running total, so the sum over a
    // finished batch must equal the bytes of its files.
    void FileDownloadProgress(qint64 chunk) override { fileBytes += chunk; }
    bool DownloadCancelled() const override { return cancelled; }
    void ClearApplyState() override { calls << "ClearApplyState"; }
    void ClearByteTotals() override { calls << "ClearByteTotals"; }
    void RebuildTable() override { calls << "RebuildTable"; }
    void ClearPreselection() override { calls << "ClearPreselection"; }
    void FinishApply() override { calls << "FinishApply"; }

    QStringList calls;
    QStringList warnings;
    int catalogProgress = 0;
    qint64 fileBytes = 0;
    bool cancelled = false;
};

// Stands in for the speaker data store. One entry is kept per Reload call, so a test can tell one
// call with two stems from two calls with one stem, and a call with an empty list from no call.
class RecordingStore : public ZynSpeakerDataAccess
{
public:
    void Reload(const QStringList& stems, bool development) override
    {
        // Sorted because the order of the stems depends on the run and is not something the tests
        // demand.
        QStringList sorted = stems;
        sorted.sort();
        reloads << sorted;
        // A failing QVERIFY returns from this method only. The test is marked as failed, but the
        // synchronisation that called Reload carries on.
        QVERIFY(!development);
    }
    void RemoveMissingProduct(const QString& product) override { removed << product; }

    QList<QStringList> reloads;
    QStringList removed;
};

// Builds the catalog's description of one file. Checksum and size come from the bytes given here,
// so passing other bytes than the server delivers makes the download count as not matching the
// catalog.
QJsonObject fileObject(const QByteArray& bytes)
{
    return { { "checksum", md5Prefix(bytes) }, { "size", bytes.size() },
        { "updated", "2024-01-01T00:00:00Z" } };
}

// Takes its argument by value, so the caller's list keeps its order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// Qt Test runs the private slots in the order declared, with initTestCase once at the start and
// init before each test and each data row. Every row therefore begins with the same folder, routes
// and settings, whatever the row before it did.
class TestCatalogSync : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void automaticRunFetchesWhatDiffers();
    void automaticRunWithNothingToFetch();
    void failedFileKeepsBatchOpen_data();
    void failedFileKeepsBatchOpen();
    void unsafeReplies_data();
    void unsafeReplies();
    void endpoints_data();
    void endpoints();
    void endpointsWithoutProject();
    void redirectKeepsTokenAtOrigin();
    void tokenRule_data();
    void tokenRule();
    void plainHttpAddressGetsNoToken();
    void replyErrorsWarnOnlyInteractively_data();
    void replyErrorsWarnOnlyInteractively();
    void interactiveCompareAndApply();
    void cancelledBatchIsSilent();
    void cancelledCatalogIsSilent_data();
    void cancelledCatalogIsSilent();
    void oversizedCatalogIsNotRead();

private:
    // Looked up on each call and not cached, so the tests use the folder the settings currently
    // name.
    QString speakerDir() const { return ZynUISettings::GetInstance()->getAppSpeakerDataDir(); }
    QString key(const QString& local) const;
    QByteArray catalogJson(const QJsonArray& extraSpeakers = {}) const;
    // Routes of the catalog step; "urls" of the file-address step.
    void serve(const QJsonObject& urls, const QByteArray& catalog);
    QJsonObject automaticUrls() const;
    QStringList fileGets() const;
    // Hidden files are listed too, so a partial or temporary file left behind by a download breaks
    // the comparison even if its name begins with a dot.
    QStringList speakerFiles() const
    {
        return sorted(QDir(speakerDir()).entryList(QDir::Files | QDir::Hidden));
    }
    static QString logText();

    // Shared by all tests. Routes outlive the test that set them; init registers the common ones
    // again, while requests are cleared there.
    FakeHttpServer m_server;
    // File name to content, and the one source for the download routes, the catalog's checksums
    // and the content expected on disk. It is filled once and must not change afterwards, or these
    // three would disagree.
    QMap<QString, QByteArray> m_served;
};

void TestCatalogSync::initTestCase()
{
    // Without this a proxy configured on the machine could take the loopback requests away from
    // the test server.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    ZynMachineKey::setKeyForTesting("test");
    // Several tests read the log file, so logging has to be on and the writer initialised before
    // the first synchronisation.
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
    // Must succeed before init runs, since init takes the server's address for the settings and
    // the download routes.
    QVERIFY(m_server.start());
    // init dereferences the active project to set its mode, so one has to exist before the first
    // test.
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    // The name is part of the content, so no two files share a checksum. "b.obj" gives a 23
    // character text repeated 50 times, 1150 bytes. There is no "a.pol3d", which matches the
    // catalog entry of "a".
    for (const char* name : { "a.obj", "a.phy", "b.obj", "b.phy", "b.pol3d", "c.obj", "c.phy", "c.pol3d" })
        m_served.insert(name, QByteArray("generated data of ").append(name).repeated(50));
}

void TestCatalogSync::init()
{
    // Mode 2 selects the "standard" endpoint that most tests expect; endpoints() and
    // endpointsWithoutProject() change it, so it is set back each time.
    ZynProjectManager::GetInstance()->GetActiveProject()->GetSettings()->applicationMode = 2;
    ZynUISettings::GetInstance()->SetCatalogApiAddress(m_server.base());
    ZynUISettings::GetInstance()->SetCatalogApiToken(kToken);
    const QString appData = ZynUISettings::GetInstance()->getAppDataLocalDir();
    // A catalog.txt left by an endpoints() row would override the address set above, and a
    // catalog.json left by an earlier run would show up in the folder listings of unsafeReplies().
    QFile::remove(appData + "/catalog.json");
    QFile::remove(appData + "/catalog.txt");
    // Emptied completely and created again, so files fetched by the previous test cannot make a
    // product look current.
    QDir(speakerDir()).removeRecursively();
    QVERIFY(QDir().mkpath(speakerDir()));
    // "a" is current, "b.obj" differs, "c.phy" is missing.
    for (const char* name : { "a.obj", "a.phy", "b.phy", "c.obj" })
        writeFile(speakerDir() + "/" + name, m_served.value(name));
    // Differs from the served bytes in both length and checksum. Tests also read this text back to
    // prove that a refused download left the file alone.
    writeFile(speakerDir() + "/b.obj", "an older mesh of b");
    // Replaces whatever a test put on these paths, such as the failing "/dl/c.obj" or the slow
    // "/dl/c.phy".
    for (auto it = m_served.constBegin(); it != m_served.constEnd(); ++it)
        m_server.setRoute("/dl/" + it.key(), 200, it.value());
    serve(automaticUrls(), catalogJson());
    // Done last, so the request counts of each test start from zero.
    m_server.clearRequests();
}

// Runs after the last test, so the check covers everything logged in the whole run, including the
// failure, redirect and cancel paths.
void TestCatalogSync::cleanupTestCase()
{
    QVERIFY(!logText().contains(kToken));
}

// Gives the name under which the API knows a file: the checksum goes in between stem and suffix.
// "b.obj" has its dot at index 1, so the result is "b", a dot, the checksum prefix and ".obj". The
// name must contain a dot and be in m_served.
QString TestCatalogSync::key(const QString& local) const
{
    const int dot = local.indexOf('.');
    return local.left(dot) + "." + md5Prefix(m_served.value(local)) + local.mid(dot);
}

// Builds a catalog with both places a product can stand in: "a" as a rigging part without
// directivity data, "b" and "c" as speakers of one family. Additional speakers follow after "c".
QByteArray TestCatalogSync::catalogJson(const QJsonArray& extraSpeakers) const
{
    auto speaker = [this](const QString& name, const QString& prefix) {
        return QJsonObject { { "name", name }, { "prefix", prefix },
            { "obj", fileObject(m_served.value(prefix + ".obj")) },
            { "phy", fileObject(m_served.value(prefix + ".phy")) },
            { "pol3d", fileObject(m_served.value(prefix + ".pol3d")) } };
    };
    QJsonArray speakers { speaker("Speaker B", "b"), speaker("Speaker C", "c") };
    // Appended exactly as given, which lets unsafeReplies() put in prefixes that must not reach
    // the file system.
    for (const QJsonValue& extra : extraSpeakers)
        speakers.append(extra);
    const QJsonObject part { { "name", "Grid A" }, { "prefix", "a" },
        { "obj", fileObject(m_served.value("a.obj")) }, { "phy", fileObject(m_served.value("a.phy")) } };
    const QJsonObject catalog { { "rigging",
                                    QJsonObject { { "name", "Rigging" }, { "parts", QJsonArray { part } } } },
        { "speaker_families", QJsonArray { QJsonObject { { "name", "F" }, { "speakers", speakers } } } } };
    return QJsonDocument(QJsonObject { { "catalog", catalog } }).toJson();
}

// Sets up both halves of the exchange. An endpoint does not return the catalog itself but a "url"
// to download it from, and its "/files" path answers with a map from file key to download address.
void TestCatalogSync::serve(const QJsonObject& urls, const QByteArray& catalog)
{
    const QByteArray catalogUrl
        = QJsonDocument(QJsonObject { { "url", m_server.url("/dl/catalog.json") } }).toJson();
    const QByteArray filesUrls = QJsonDocument(QJsonObject { { "urls", urls } }).toJson();
    // All three endpoints give the same answers, so a test tells which one was chosen only by the
    // paths requested.
    for (const QString& base : { QString("/api/v2/catalog/standard"), QString("/api/v2/catalog/plus"),
             QString("/api/v2/catalog") }) {
        m_server.setRoute(base, 200, catalogUrl);
        m_server.setRoute(base + "/files", 200, filesUrls);
    }
    m_server.setRoute("/dl/catalog.json", 200, catalog);
}

// Holds the four addresses an automatic run asks for. "b.phy" is among them although the local
// copy is current, because a product with one outdated or missing file is fetched as an obj and
// phy pair.
QJsonObject TestCatalogSync::automaticUrls() const
{
    QJsonObject urls;
    // The query is a marker: automaticRunFetchesWhatDiffers() checks that it never reaches the
    // log. Routes are registered without it.
    for (const char* local : { "b.obj", "b.phy", "c.obj", "c.phy" })
        urls.insert(key(local), m_server.url(QString("/dl/") + local + "?sig=SECRET"));
    return urls;
}

// Lists the files downloaded, without the catalog. Sorted, because parallel downloads may reach
// the server in any order.
QStringList TestCatalogSync::fileGets() const
{
    QStringList paths;
    // Cutting four characters removes "/dl/", so "/dl/b.obj" becomes "b.obj".
    for (const auto& request : m_server.requests()) {
        if (request.method == "GET" && request.path.startsWith("/dl/") && request.path != "/dl/catalog.json")
            paths << request.path.mid(4);
    }
    return sorted(paths);
}

// Reads the file afresh on each call. The log grows over the whole run, so a test that counts a
// message compares with the count it took beforehand.
QString TestCatalogSync::logText()
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

void TestCatalogSync::automaticRunFetchesWhatDiffers()
{
    RecordingStore store;
    RecordingUi ui;
    ZynCatalogSync sync;
    sync.SetSpeakerDataAccess(&store);
    sync.SetUi(&ui);
    // The spy has to exist before Synch, as it only records signals emitted after its creation.
    QSignalSpy render(&sync, &ZynCatalogSync::render);
    const int logBefore = logText().count("Auto Update of Speaker Data files Completed.");

    sync.Synch(true);
    QVERIFY(render.wait(10000));
    // Gives a second render signal, a late warning or an extra request time to show up before the
    // counts are checked.
    QTest::qWait(50);

    // Token requests carry the token; downloads carry nothing.
    const auto catalogRequests = m_server.requestsTo("/api/v2/catalog/standard");
    const auto fileRequests = m_server.requestsTo("/api/v2/catalog/standard/files");
    QCOMPARE(catalogRequests.size(), 1);
    QCOMPARE(fileRequests.size(), 1);
    QCOMPARE(catalogRequests[0].headers.value("authorization"), "Bearer " + kToken.toLatin1());
    QCOMPARE(catalogRequests[0].headers.value("accept"), QByteArray("application/json"));
    QCOMPARE(fileRequests[0].method, QByteArray("POST"));
    QCOMPARE(fileRequests[0].headers.value("authorization"), "Bearer " + kToken.toLatin1());
    QCOMPARE(fileRequests[0].headers.value("content-type"), QByteArray("application/json"));
    for (const auto& request : m_server.requests()) {
        if (request.path.startsWith("/dl/"))
            QVERIFY2(!request.headers.contains("authorization"), qPrintable(request.path));
    }
    // Catalog order, obj and phy of each listed product, no directivity.
    const QByteArray expectedBody = QJsonDocument(
        QJsonObject { { "files", QJsonArray { key("b.obj"), key("b.phy"), key("c.obj"), key("c.phy") } } })
                                        .toJson(QJsonDocument::Compact);
    // Compared byte for byte, so the order of the keys and the compact form of the JSON matter
    // too.
    QCOMPARE(fileRequests[0].body, expectedBody);

    for (const char* name : { "a.obj", "a.phy", "b.obj", "b.phy", "c.obj", "c.phy" })
        QCOMPARE(readFile(speakerDir() + "/" + name), m_served.value(name));
    // The exact list also proves that no "pol3d" file was fetched and that no temporary file
    // stayed behind.
    QCOMPARE(speakerFiles(), QStringList({ "a.obj", "a.phy", "b.obj", "b.phy", "c.obj", "c.phy" }));
    // One call for the whole batch, not one per file or product.
    QCOMPARE(store.reloads, QList<QStringList>() << QStringList({ "b", "c" }));
    // These are the catalog's product names, while Reload and render carry the file stems.
    QCOMPARE(sorted(store.removed), QStringList({ "Speaker B", "Speaker C" }));
    QCOMPARE(sorted(render.at(0).at(0).toStringList()), QStringList({ "b", "c" }));
    QCOMPARE(logText().count("Auto Update of Speaker Data files Completed."), logBefore + 1);
    // The flag is cleared when the batch completes; failedFileKeepsBatchOpen() shows it staying
    // set otherwise.
    QVERIFY(!sync.IsAutomatic());
    QVERIFY(ui.warnings.isEmpty());
    QVERIFY(!ui.calls.contains("RebuildTable"));
    QVERIFY(!logText().contains(kToken));
    QVERIFY(!logText().contains("SECRET"));

    // The properties follow the downloads: only directivity data is left to fetch.
    sync.CompareCatalogWithLocalFiles();
    QVERIFY(sync.DifferingFileList().isEmpty());
    QCOMPARE(sync.MissingFileList(), QStringList({ "b.pol3d", "c.pol3d" }));
}

// Brings "b" and "c" up to date first. Their "pol3d" files are still missing, which shows that
// directivity data alone does not make an automatic run fetch anything. No UI is set, so the run
// must manage without one.
void TestCatalogSync::automaticRunWithNothingToFetch()
{
    writeFile(speakerDir() + "/b.obj", m_served.value("b.obj"));
    writeFile(speakerDir() + "/c.phy", m_served.value("c.phy"));
    RecordingStore store;
    ZynCatalogSync sync;
    sync.SetSpeakerDataAccess(&store);
    const int logBefore = logText().count("Auto Update of Speaker Data files Completed.");
    sync.Synch(true);
    // Waits for the automatic flag to drop instead of for render, as no file is downloaded here.
    QVERIFY(QTest::qWaitFor([&sync]() { return !sync.IsAutomatic(); }, 10000));
    QTest::qWait(50);
    QCOMPARE(logText().count("Auto Update of Speaker Data files Completed."), logBefore + 1);
    QVERIFY(m_server.requestsTo("/api/v2/catalog/standard/files").isEmpty());
    QVERIFY(store.reloads.isEmpty());
}

// The first row fails by its status. The second arrives with status 200 and is found out only by
// comparing the bytes with the catalog.
void TestCatalogSync::failedFileKeepsBatchOpen_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("server error") << 500 << QByteArray("boom");
    QTest::newRow("bytes not matching the catalog") << 200 << QByteArray("tampered mesh of c");
}

void TestCatalogSync::failedFileKeepsBatchOpen()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    m_server.setRoute("/dl/c.obj", status, body);
    // Gives the failing file a local copy of its own, so the test can see that a failed download
    // does not overwrite or delete it.
    writeFile(speakerDir() + "/c.obj", "local c mesh");
    RecordingStore store;
    ZynCatalogSync sync;
    sync.SetSpeakerDataAccess(&store);
    QSignalSpy render(&sync, &ZynCatalogSync::render);
    sync.Synch(true);
    // Both conditions are needed: no download is active before the batch starts either, and four
    // requests alone do not mean that the replies were handled.
    QVERIFY(
        QTest::qWaitFor([&]() { return fileGets().size() == 4 && sync.ActiveDownloadCount() == 0; }, 10000));
    QTest::qWait(50);

    QCOMPARE(readFile(speakerDir() + "/b.obj"), m_served.value("b.obj"));
    QCOMPARE(readFile(speakerDir() + "/b.phy"), m_served.value("b.phy"));
    QCOMPARE(readFile(speakerDir() + "/c.phy"), m_served.value("c.phy"));
    QCOMPARE(readFile(speakerDir() + "/c.obj"), QByteArray("local c mesh"));
    QCOMPARE(speakerFiles(), QStringList({ "a.obj", "a.phy", "b.obj", "b.phy", "c.obj", "c.phy" }));
    // The files of "b" arrived complete, yet nothing is reloaded: the store and render wait for
    // the whole batch.
    QVERIFY(store.reloads.isEmpty());
    QCOMPARE(render.size(), 0);
    QVERIFY(sync.IsAutomatic());
    // Three of the four files: "b.obj", "b.phy" and "c.phy".
    QCOMPARE(sync.FinishedCount(), 3);
    // The word "failed" follows the path directly, so the address must be logged without its
    // query.
    QVERIFY(logText().contains("Download of " + m_server.url("/dl/c.obj") + " failed: "));
}

// The column "gets" lists the files that may still be fetched, and "completes" tells whether the
// batch ends. An entry that was never asked for is dropped without harm to the rest, whereas a
// requested file with an unusable address leaves the batch open.
void TestCatalogSync::unsafeReplies_data()
{
    QTest::addColumn<QString>("extraKey");
    QTest::addColumn<QString>("extraAddress");
    QTest::addColumn<QString>("badPrefix"); // a catalog entry missing locally: it would be fetched
    QTest::addColumn<QStringList>("gets");
    QTest::addColumn<bool>("completes");
    const QStringList four { "b.obj", "b.phy", "c.obj", "c.phy" };
    QTest::newRow("unrequested key") << "z.1234.obj"
                                     << "/dl/z.obj" << QString() << four << true;
    QTest::newRow("key leaving the folder") << "../x.abcd.obj"
                                            << "/dl/x.obj" << QString() << four << true;
    QTest::newRow("catalog prefix leaving the folder") << ""
                                                       << ""
                                                       << "../x" << four << true;
    // It would be written as "x\n.obj".
    QTest::newRow("catalog prefix with a final line break") << ""
                                                            << ""
                                                            << "x\n"
                                                            << four << true;
    QTest::newRow("file address") << "b.obj"
                                  << "file:///etc/hostname" << QString()
                                  << QStringList({ "b.phy", "c.obj", "c.phy" }) << false;
}

void TestCatalogSync::unsafeReplies()
{
    QFETCH(QString, extraKey);
    QFETCH(QString, extraAddress);
    QFETCH(QString, badPrefix);
    QFETCH(QStringList, gets);
    QFETCH(bool, completes);
    QJsonObject urls = automaticUrls();
    // The value "b.obj" marks the row that replaces the address of a requested file, used as it
    // stands. Other keys are added beside the requested ones and point to the test server.
    if (extraKey == "b.obj")
        urls.insert(key("b.obj"), extraAddress);
    else if (!extraKey.isEmpty())
        urls.insert(extraKey, m_server.url(extraAddress));
    QJsonArray extraSpeakers;
    if (!badPrefix.isEmpty()) {
        // Without a local copy such a product would count as missing, so only a check of its
        // prefix keeps it out of the request.
        extraSpeakers.append(QJsonObject { { "name", "X" }, { "prefix", badPrefix },
            { "obj", fileObject("x") }, { "phy", fileObject("y") } });
    }
    serve(urls, catalogJson(extraSpeakers));
    // These addresses do answer, so a wrongly made download would succeed and show in the lists
    // below instead of failing unnoticed.
    m_server.setRoute("/dl/x.obj", 200, "x");
    m_server.setRoute("/dl/z.obj", 200, "z");
    const QString appData = ZynUISettings::GetInstance()->getAppDataLocalDir();
    // Taken before the run to reveal files written beside the speaker data. catalog.json cannot be
    // in it, as init removed it, and is therefore taken out of the later list.
    const QStringList appDataBefore = QDir(appData).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    RecordingStore store;
    ZynCatalogSync sync;
    sync.SetSpeakerDataAccess(&store);
    QSignalSpy render(&sync, &ZynCatalogSync::render);
    sync.Synch(true);
    QVERIFY(QTest::qWaitFor(
        [&]() { return fileGets().size() == gets.size() && sync.ActiveDownloadCount() == 0; }, 10000));
    QTest::qWait(100);

    QCOMPARE(fileGets(), gets);
    QCOMPARE(render.size(), completes ? 1 : 0);
    const QByteArray asked = m_server.requestsTo("/api/v2/catalog/standard/files").value(0).body;
    // JSON writes a line break as a backslash and an "n", so the second search is for these two
    // characters. The first cannot hit a regular key, which begins with "b." or "c." and has a
    // hexadecimal checksum.
    QVERIFY(!asked.contains("x.") && !asked.contains("x\\n"));
    QCOMPARE(speakerFiles(), QStringList({ "a.obj", "a.phy", "b.obj", "b.phy", "c.obj", "c.phy" }));
    QStringList appDataAfter = QDir(appData).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    appDataAfter.removeAll("catalog.json");
    QCOMPARE(appDataAfter, appDataBefore);
    if (!completes)
        QCOMPARE(readFile(speakerDir() + "/b.obj"), QByteArray("an older mesh of b"));
}

// Modes 0 and 1 lead to "plus", mode 2 to "standard". A usable override drops that last part
// whatever the mode, and only its first line counts: if it is blank, the configured address and
// the mode apply, even with an address on the second line.
void TestCatalogSync::endpoints_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("override"); // "{base}" stands for the server's address
    QTest::addColumn<QString>("endpoint");
    QTest::newRow("development") << 0 << ""
                                 << "/api/v2/catalog/plus";
    QTest::newRow("in-house") << 1 << ""
                              << "/api/v2/catalog/plus";
    QTest::newRow("public") << 2 << ""
                            << "/api/v2/catalog/standard";
    QTest::newRow("override file") << 2 << "{base}\nignored\n"
                                   << "/api/v2/catalog";
    QTest::newRow("blank first line") << 0 << "   \n{base}\n"
                                      << "/api/v2/catalog/plus";
}

void TestCatalogSync::endpoints()
{
    QFETCH(int, mode);
    QFETCH(QString, override);
    QFETCH(QString, endpoint);
    ZynProjectManager::GetInstance()->GetActiveProject()->GetSettings()->applicationMode = mode;
    // With the configured address made unreachable, the run can only succeed through the override.
    // The row with the blank first line keeps the real address, since there the override must be
    // ignored.
    if (!override.isEmpty()) {
        // A usable override wins over the configured address.
        if (!override.section('\n', 0, 0).trimmed().isEmpty())
            ZynUISettings::GetInstance()->SetCatalogApiAddress("https://unused.invalid");
        writeFile(ZynUISettings::GetInstance()->getAppDataLocalDir() + "/catalog.txt",
            QString(override).replace("{base}", m_server.base()).toUtf8());
    }
    RecordingStore store;
    ZynCatalogSync sync;
    sync.SetSpeakerDataAccess(&store);
    QSignalSpy render(&sync, &ZynCatalogSync::render);
    sync.Synch(true);
    QVERIFY(render.wait(10000));
    QCOMPARE(sync.CatalogEndpoint(), m_server.url(endpoint));
    QCOMPARE(sync.FilesEndpoint(), m_server.url(endpoint + "/files"));
    // The endpoint is also the beginning of its "/files" path; the count of one holds because
    // requests are matched by their whole path.
    QCOMPARE(m_server.requestsTo(endpoint).size(), 1);
    QCOMPARE(m_server.requestsTo(endpoint + "/files").size(), 1);
}

// Follows one object through several runs, because the endpoints it chose earlier are kept when a
// later run offers no usable choice.
void TestCatalogSync::endpointsWithoutProject()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    QCOMPARE(manager->CloseAllProjects(false), int(ZynProjectManager::Closed));
    RecordingUi ui;
    ZynCatalogSync sync;
    sync.SetUi(&ui);
    // Before any choice there is no endpoint: the interactive request fails.
    sync.Synch(false);
    QVERIFY(sync.CatalogEndpoint().isEmpty());
    // Checked without waiting, so the failure has to be reported before Synch returns.
    QCOMPARE(ui.warnings, QStringList({ "Please check network connection" }));
    QVERIFY(m_server.requests().isEmpty());

    QCOMPARE(manager->CreateProject(QString()), int(ZynProjectManager::Created));
    manager->GetActiveProject()->GetSettings()->applicationMode = 1;
    sync.Synch(true);
    // The endpoint is chosen inside Synch, before any reply, so it can be read straight away.
    QCOMPARE(sync.CatalogEndpoint(), m_server.url("/api/v2/catalog/plus"));
    // Another mode value keeps the endpoints of the previous run.
    manager->GetActiveProject()->GetSettings()->applicationMode = 7;
    sync.Synch(true);
    QCOMPARE(sync.CatalogEndpoint(), m_server.url("/api/v2/catalog/plus"));
    QCOMPARE(manager->CloseAllProjects(false), int(ZynProjectManager::Closed));
    sync.Synch(true);
    QCOMPARE(sync.FilesEndpoint(), m_server.url("/api/v2/catalog/plus/files"));
    // Later tests need an active project again, since init dereferences it.
    QCOMPARE(manager->CreateProject(QString()), int(ZynProjectManager::Created));
    // Three runs had an endpoint: mode 1, mode 7 and the one without a project. The very first run
    // sent nothing.
    QVERIFY(
        QTest::qWaitFor([&]() { return m_server.requestsTo("/api/v2/catalog/plus").size() == 3; }, 10000));
}

// The second server listens on another port and so is another origin. The test allows the redirect
// to be followed or refused; what counts is that no request arriving there carries the token.
void TestCatalogSync::redirectKeepsTokenAtOrigin()
{
    FakeHttpServer other;
    QVERIFY(other.start());
    // An object without "url" gives no catalog address, so following the redirect ends in a
    // warning as well and the wait below can finish.
    other.setRoute("/api/v2/catalog/standard", 200, QByteArray("{}"));
    m_server.setRedirect("/api/v2/catalog/standard", other.url("/api/v2/catalog/standard"));
    RecordingUi ui;
    ZynCatalogSync sync;
    sync.SetUi(&ui);
    sync.Synch(false);
    QVERIFY(QTest::qWaitFor([&]() { return !ui.warnings.isEmpty(); }, 10000));
    QTest::qWait(100);
    QCOMPARE(m_server.requestsTo("/api/v2/catalog/standard").size(), 1);
    for (const auto& request : other.requests())
        QVERIFY(!request.headers.contains("authorization"));
}

// With https any host may receive the token, with http only the loopback addresses and localhost.
// The scheme is checked as well as the host: ftp is refused even on loopback.
void TestCatalogSync::tokenRule_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << "https://host/api" << true;
    QTest::newRow("loopback IPv4") << "http://127.0.0.1:8080/api" << true;
    QTest::newRow("localhost") << "http://localhost/api" << true;
    QTest::newRow("loopback IPv6") << "http://[::1]:81/api" << true;
    QTest::newRow("plain http") << "http://example.com/api" << false;
    QTest::newRow("other scheme") << "ftp://127.0.0.1/api" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no host") << "/api/v2/catalog" << false;
}

void TestCatalogSync::tokenRule()
{
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    QCOMPARE(ZynCatalogSync::MayCarryToken(QUrl(address)), allowed);
}

void TestCatalogSync::plainHttpAddressGetsNoToken()
{
    // Names under "invalid" are reserved and never resolve, so no real host could be contacted
    // even if the request were sent.
    ZynUISettings::GetInstance()->SetCatalogApiAddress("http://example.invalid");
    RecordingUi ui;
    ZynCatalogSync sync;
    sync.SetUi(&ui);
    sync.Synch(false);
    // Refused before any request, reported like a failed reply.
    QCOMPARE(ui.warnings, QStringList({ "Please check network connection" }));
    QVERIFY(ui.calls.contains("HideProgress"));
    QVERIFY(logText().contains("Catalog request not sent"));
}

void TestCatalogSync::replyErrorsWarnOnlyInteractively_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("automatic");
    QTest::newRow("catalog, automatic") << "/api/v2/catalog/standard" << true;
    QTest::newRow("catalog, interactive") << "/api/v2/catalog/standard" << false;
    QTest::newRow("file addresses, automatic") << "/api/v2/catalog/standard/files" << true;
    QTest::newRow("file addresses, interactive") << "/api/v2/catalog/standard/files" << false;
}

void TestCatalogSync::replyErrorsWarnOnlyInteractively()
{
    QFETCH(QString, failing);
    QFETCH(bool, automatic);
    // Overrides the route from init for one of the two steps; the other step keeps working.
    m_server.setRoute(failing, 404, "missing");
    RecordingUi ui;
    ZynCatalogSync sync;
    sync.SetUi(&ui);
    sync.Synch(automatic);
    // An automatic run goes on to the "/files" request by itself. An interactive one stops after
    // the comparison, so the test has to make that request as the update window would.
    if (!automatic && failing.endsWith("/files")) {
        // The update window asks for the files the user chose.
        QVERIFY(QTest::qWaitFor([&]() { return ui.calls.contains("RebuildTable"); }, 10000));
        sync.SetDownloadList({ key("c.phy") });
        sync.RequestSpeakerFileUrls(sync.DownloadList());
    }
    QVERIFY(QTest::qWaitFor([&]() { return m_server.requestsTo(failing).size() == 1; }, 10000));
    // The request is counted when the server receives it; the client still has to get and handle
    // the reply.
    QTest::qWait(100);
    QCOMPARE(ui.warnings.size(), automatic ? 0 : 1);
    if (!automatic)
        QCOMPARE(ui.warnings.first(), QString("Please check network connection"));
    QVERIFY(fileGets().isEmpty());
}

void TestCatalogSync::interactiveCompareAndApply()
{
    // Adds an outdated directivity file. Unlike the automatic run, the interactive comparison must
    // report it.
    writeFile(speakerDir() + "/b.pol3d", "older directivity of b");
    RecordingStore store;
    RecordingUi ui;
    ZynCatalogSync sync;
    sync.SetSpeakerDataAccess(&store);
    sync.SetUi(&ui);
    QSignalSpy updated(&sync, &ZynCatalogSync::updatedSpeakerFilesAvailable);
    sync.Synch(false);
    QVERIFY(QTest::qWaitFor([&]() { return ui.calls.contains("ClearPreselection"); }, 10000));

    // The full sequence is compared, so an additional, missing or reordered call to the UI fails
    // the test.
    QCOMPARE(ui.calls,
        QStringList({ "ResetControls", "ShowProgress Speaker Data Loading... 100",
            "ShowProgress Loading Speaker Data... 2", "SetProgressValue 1", "SetProgressValue 2",
            "RebuildTable", "ClearPreselection" }));
    QVERIFY(ui.catalogProgress > 0);
    QCOMPARE(updated.size(), 1);
    QCOMPARE(sync.UpdateList(), QStringList({ "b" }));
    // "c" counts as an installation although "c.obj" is already there, since one missing file is
    // enough. "b" has its files for the mesh and differs only in content, so it is an update.
    QCOMPARE(sync.InstallList(), QStringList({ "c" }));
    QCOMPARE(sync.DifferingFileList(), QStringList({ "b.obj", "b.pol3d" }));
    QCOMPARE(sync.MissingFileList(), QStringList({ "c.phy", "c.pol3d" }));
    QCOMPARE(sync.CatalogFileList(),
        QStringList({ "a.obj", "a.phy", "b.obj", "b.phy", "b.pol3d", "c.obj", "c.phy", "c.pol3d" }));
    QVERIFY(fileGets().isEmpty()); // nothing fetched before the user applies

    // Apply: directivity only, so nothing is reloaded or refreshed.
    QJsonObject urls { { key("c.pol3d"), m_server.url("/dl/c.pol3d") } };
    serve(urls, catalogJson());
    // Forgets the calls of the comparison, so the checks below see only those made while applying.
    ui.calls.clear();
    sync.SetDownloadList({ key("c.pol3d") });
    QSignalSpy render(&sync, &ZynCatalogSync::render);
    sync.RequestSpeakerFileUrls(sync.DownloadList());
    QVERIFY(render.wait(10000));
    QCOMPARE(readFile(speakerDir() + "/c.pol3d"), m_served.value("c.pol3d"));
    QCOMPARE(render.at(0).at(0).toStringList(), QStringList());
    // One call with an empty list, not no call: the store is still told that the batch has ended.
    QCOMPARE(store.reloads, QList<QStringList>() << QStringList());
    QCOMPARE(ui.fileBytes, qint64(m_served.value("c.pol3d").size()));
    QVERIFY(ui.calls.contains("RebuildTable"));
    QCOMPARE(ui.calls.last(), QString("FinishApply"));
    QVERIFY(!sync.MissingFileList().contains("c.pol3d"));
}

// Cancels while a file is half received, and checks that this is not treated as an error and
// leaves nothing on disk.
void TestCatalogSync::cancelledBatchIsSilent()
{
    FakeHttpServer::Route slow;
    slow.body = m_served.value("c.phy");
    // Sends 10 of the 1150 bytes and then holds back for 20 seconds, longer than any wait here, so
    // the download is sure to be unfinished when it is aborted.
    slow.firstChunk = 10;
    slow.delayMs = 20000;
    m_server.setRoute("/dl/c.phy", slow);
    RecordingUi ui;
    RecordingStore store;
    ZynCatalogSync sync;
    sync.SetUi(&ui);
    sync.SetSpeakerDataAccess(&store);
    sync.Synch(false);
    QVERIFY(QTest::qWaitFor([&]() { return ui.calls.contains("ClearPreselection"); }, 10000));
    // Changes the file addresses only; the slow route for "/dl/c.phy" stays in force.
    serve(QJsonObject { { key("c.phy"), m_server.url("/dl/c.phy") } }, catalogJson());
    sync.SetDownloadList({ key("c.phy") });
    sync.RequestSpeakerFileUrls(sync.DownloadList());
    // Waits for received bytes and not just for the request, so the abort meets a download already
    // in progress.
    QVERIFY(QTest::qWaitFor([&]() { return ui.fileBytes > 0; }, 10000));

    QVERIFY(sync.AbortActiveDownloads());
    // The result tells whether there was anything to abort, so the second call returns false.
    QVERIFY(!sync.AbortActiveDownloads());
    QTest::qWait(100);
    QVERIFY(ui.warnings.isEmpty());
    QVERIFY(ui.calls.contains("HideProgress"));
    QVERIFY(!QFile::exists(speakerDir() + "/c.phy"));
    QCOMPARE(speakerFiles(), QStringList({ "a.obj", "a.phy", "b.obj", "b.phy", "c.obj" }));
    QVERIFY(store.reloads.isEmpty());
}

// The catalog arrives in two steps, and Cancel has to work in either of them.
void TestCatalogSync::cancelledCatalogIsSilent_data()
{
    QTest::addColumn<QString>("slowPath");
    QTest::newRow("address request") << "/api/v2/catalog/standard";
    QTest::newRow("catalog download") << "/dl/catalog.json";
}

// A server that trickles keeps the catalog progress up until Cancel, which
// ends the request without a warning.
void TestCatalogSync::cancelledCatalogIsSilent()
{
    QFETCH(QString, slowPath);
    FakeHttpServer::Route slow;
    // The body is the regular, complete reply of that step, so only the delay keeps the run from
    // going on.
    slow.body = slowPath.startsWith("/dl/")
        ? catalogJson()
        : QJsonDocument(QJsonObject { { "url", m_server.url("/dl/catalog.json") } }).toJson();
    slow.firstChunk = 5;
    slow.delayMs = 20000;
    m_server.setRoute(slowPath, slow);
    RecordingUi ui;
    ZynCatalogSync sync;
    sync.SetUi(&ui);
    sync.Synch(false);
    QVERIFY(QTest::qWaitFor([&]() { return !m_server.requestsTo(slowPath).isEmpty(); }, 10000));
    QTest::qWait(100);
    QVERIFY(sync.CancelCatalog());
    QVERIFY(!sync.CancelCatalog());
    QTest::qWait(100);
    QCOMPARE(ui.calls.last(), QString("HideProgress"));
    QVERIFY(ui.warnings.isEmpty());
    QCOMPARE(sync.ActiveDownloadCount(), 0);
    QVERIFY(!sync.Catalog());
}

// A catalog far larger than any real one is not read (the size is checked
// before a byte is read; the file here is sparse).
void TestCatalogSync::oversizedCatalogIsNotRead()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("catalog.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(catalogJson()) > 0);
    // LoadCatalogFile opens the file by its name; bytes still in this object's buffer would not be
    // seen there.
    QVERIFY(file.flush());
    // Shows that the catalog is accepted at its normal size before the file is enlarged.
    QVERIFY(ZynCatalogSync::LoadCatalogFile(file.fileName()));
    // One byte above the limit, the smallest size that must be refused.
    QVERIFY(file.resize(ZynCatalogSync::MaxCatalogBytes + 1));
    file.close();
    QVERIFY(!ZynCatalogSync::LoadCatalogFile(file.fileName()));
}

// The class with Q_OBJECT is declared in this source file and not in a header, so its generated
// moc code has to be included here at the end.
QTEST_MAIN(TestCatalogSync)
#include "tst_catalogsync.moc"
