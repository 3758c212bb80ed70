// The speaker-data update window, offscreen, against a loopback catalog web
// API: its form, the table rows and status line, the bulk buttons, removal on
// the GUI thread, cancelled downloads, and the version check it starts.
#include "FakeHttpServer.h"
#include "SpeakerDataTestFiles.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynUISettings.h"
#include "common/ZynUrlOpener.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynVersionCheck.h"
#include "model/systems/windows/ZynVersionUpdate.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkProxy>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QThread>
#include <QtTest>

using namespace SpeakerDataTestFiles;

namespace {

// Answers every question as told and keeps what was asked.
class ScriptedMessages : public ZynMessageHandlerImpl
{
public:
    // Registers itself as the message handler, and the destructor sets the handler to null. Two
    // instances must therefore not overlap: destroying the older one would also unregister the
    // newer. init() and cleanup() keep to one per test function.
    ScriptedMessages() { ZynMessageHandler::initialize(this); }
    ~ScriptedMessages() override { ZynMessageHandler::initialize(nullptr); }
    void ShowMessage(int, ZynMessageType type, const QString& text, const QString& title, int) override
    {
        // The three lists grow together, so the same index in types, texts and titles belongs to
        // the same message.
        types << type;
        texts << text;
        titles << title;
    }
    ZynMessageResponse GetReply() const override { return reply; }

    QList<ZynMessageType> types;
    QStringList texts;
    QStringList titles;
    // Questions are declined unless a test changes this. bulkButtons relies on it for its first
    // Remove All, then switches to ZYN_RESPONSE_YES.
    ZynMessageResponse reply = ZYN_RESPONSE_NO;
};

// Stands in for the loaded speaker data and records the reload requests. The window's
// synchronisation gets a plain pointer to it, so tests declare it before the window and it
// outlives it.
class RecordingStore : public ZynSpeakerDataAccess
{
public:
    // A call with no stems still adds an entry, so one reload with an empty list can be told from
    // no reload at all.
    void Reload(const QStringList& stems, bool) override { reloads << stems; }
    void RemoveMissingProduct(const QString&) override { }
    QList<QStringList> reloads;
};

// Local state of a product's files against the catalog.
enum FileState { Current, Differs, Missing };

// States left out of an initialiser stay Current, so { "Speaker C", "c" } is a fully installed
// product, while { "Speaker B", "b", Differs, Missing } has an outdated obj, no phy and a current
// pol3d. For rigging parts prepare() ignores pol3d.
struct Product
{
    QString name;
    QString prefix;
    FileState obj = Current;
    FileState phy = Current;
    FileState pol3d = Current;
};

// Catalog sizes: 2 KB, 1 KB and 10 KB.
QByteArray served(const QString& local)
{
    // Takes everything after the first dot, so product prefixes used here must not contain one.
    // key() splits names in the same way.
    const QString extension = local.section('.', 1);
    const int size = extension == "obj" ? 2048 : extension == "phy" ? 1024 : 10240;
    // The file name is part of the content, so files of equal size still get different checksums.
    // Repeating the text size times gives more than enough bytes before the cut to the exact
    // length.
    return QByteArray(local.toUtf8() + ";").repeated(size).left(size);
}

// Builds the key under which the synchronisation lists a download: stem, checksum prefix,
// extension. For "grid-b.obj" that is "grid-b.", then the md5 prefix of its served bytes, then
// ".obj".
QString key(const QString& local)
{
    return local.section('.', 0, 0) + "." + md5Prefix(served(local)) + "." + local.section('.', 1);
}

// Checksum and size come from the bytes the server delivers, so a local file that prepare() writes
// as Current matches its catalog entry exactly.
QJsonObject fileObject(const QString& local)
{
    return { { "checksum", md5Prefix(served(local)) }, { "size", served(local).size() },
        { "updated", "2026-01-01T00:00:00Z" } };
}

// A null combo box gives an empty list, so a row without one fails the comparison instead of
// crashing the test.
QStringList itemTexts(QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; combo && i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

// Qt Test runs the private slots in the order declared here, with init() and cleanup() around each
// test function. The server, the settings singleton and the log are shared by all of them, so
// whatever a test leaves behind there or on disk must be reset in init() or cleanup().
class TestVersionUpdate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void formAndConstruction();
    void tableRows();
    void tableWithoutRigging();
    void statusLine();
    void formatFileSize_data();
    void formatFileSize();
    void bulkButtons();
    void applyRemoval();
    void removalRefusesForeignNames();
    void cancelDownloads();
    void cancelBeforeDownloadsStart();
    void cancelWhileTheCatalogTrickles();
    void okAndCancelClose();
    void checkForUpdates();
    void developerCopyAtConstruction();
    void checkForUpdateButton();

private:
    QString speakerDir() const { return ZynUISettings::GetInstance()->getAppSpeakerDataDir(); }
    QString appData() const { return ZynUISettings::GetInstance()->getAppDataLocalDir(); }
    // Writes the local files and serves the catalog of these products.
    void prepare(const QList<Product>& rigging, const QList<Product>& speakers);
    // Synch(false) until the table shows the catalog.
    bool load(ZynVersionUpdate& window);
    // This and the helpers below find widgets by object name. Renaming one in the form makes
    // findChild return null, which the callers here dereference without a check.
    QTableWidget* table(ZynVersionUpdate& window) { return window.findChild<QTableWidget*>("tableWidget"); }
    QComboBox* combo(ZynVersionUpdate& window, int row)
    {
        // Column 2 is the Action column. The cast yields null when the cell holds no combo box.
        return qobject_cast<QComboBox*>(table(window)->cellWidget(row, 2));
    }
    QString status(ZynVersionUpdate& window)
    {
        return window.findChild<QLabel*>("downloadStatusLabel")->text();
    }
    QPushButton* button(ZynVersionUpdate& window, const char* name)
    {
        return window.findChild<QPushButton*>(name);
    }
    static QString logText();

    FakeHttpServer m_server;
    ScriptedMessages* m_messages = nullptr;
};

void TestVersionUpdate::initTestCase()
{
    // Keeps a proxy configured on the machine from catching the requests to the loopback server.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
    QVERIFY(m_server.start());
    // The next line dereferences the active project and its settings, so a project has to exist
    // first.
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynProjectManager::GetInstance()->GetActiveProject()->GetSettings()->applicationMode = 2;
    // The address is read after the server has started, and it applies to every window the tests
    // create.
    ZynUISettings::GetInstance()->SetCatalogApiAddress(m_server.base());
    ZynUISettings::GetInstance()->SetCatalogApiToken("token");
}

void TestVersionUpdate::init()
{
    // A new handler for each test function, so recorded texts and a changed reply do not carry
    // over.
    m_messages = new ScriptedMessages;
    // A developer copy left in this folder would be picked up when the next window is constructed,
    // as developerCopyAtConstruction shows. x.pol3d comes from removalRefusesForeignNames.
    for (const char* name : { "catalog.json", "latest-version.json", "dev-latest-version.json",
             "updateAvailable.ini", "x.pol3d" })
        QFile::remove(appData() + "/" + name);
    // prepare() writes nothing for a Missing file, so that state holds only if the folder starts
    // empty. cancelDownloads also counts the files in it.
    QDir(speakerDir()).removeRecursively();
    QVERIFY(QDir().mkpath(speakerDir()));
    // Undoes the addresses set by checkForUpdates and checkForUpdateButton. The latter expects no
    // download page at its first click.
    ZynUISettings::GetInstance()->SetReleaseDescriptionAddress(QString());
    ZynUISettings::GetInstance()->SetDownloadPageAddress(QString());
    // Request counts start from zero in each test, so exact numbers such as size() == 1 refer to
    // that test alone.
    m_server.clearRequests();
}

// Runs after a failed test as well. That matters for the URL handler, which captures a local list
// of checkForUpdateButton by reference and must not stay installed once that function has
// returned.
void TestVersionUpdate::cleanup()
{
    delete m_messages;
    m_messages = nullptr;
    ZynUrlOpener::setHandlerForTesting({});
}

// Reads the log as it is on disk at the moment of the call. If the file can't be opened the result
// is empty, and a search for an entry fails.
QString TestVersionUpdate::logText()
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Sets up both sides of the comparison: the local files in the states asked for, and the server's
// routes for the files and the catalog. It replaces routes of the same path, so a test that wants
// a slow answer has to set its own route after this call.
void TestVersionUpdate::prepare(const QList<Product>& rigging, const QList<Product>& speakers)
{
    auto place = [this](const QString& local, FileState state) {
        // Every file gets a route, even a current one, so a download that should not happen would
        // succeed and show up in the request log.
        m_server.setRoute("/dl/" + local, 200, served(local));
        if (state == Current)
            writeFile(speakerDir() + "/" + local, served(local));
        else if (state == Differs)
            writeFile(speakerDir() + "/" + local, "an older " + local.toUtf8());
    };
    // A rigging part has an obj and a phy, 3 KB together in the catalog. A loudspeaker adds a
    // pol3d and comes to 13 KB. The sizes expected in the tests are sums of these.
    QJsonArray parts;
    for (const Product& part : rigging) {
        place(part.prefix + ".obj", part.obj);
        place(part.prefix + ".phy", part.phy);
        parts.append(QJsonObject { { "name", part.name }, { "prefix", part.prefix },
            { "obj", fileObject(part.prefix + ".obj") }, { "phy", fileObject(part.prefix + ".phy") } });
    }
    QJsonArray list;
    for (const Product& speaker : speakers) {
        place(speaker.prefix + ".obj", speaker.obj);
        place(speaker.prefix + ".phy", speaker.phy);
        place(speaker.prefix + ".pol3d", speaker.pol3d);
        list.append(QJsonObject { { "name", speaker.name }, { "prefix", speaker.prefix },
            { "obj", fileObject(speaker.prefix + ".obj") }, { "phy", fileObject(speaker.prefix + ".phy") },
            { "pol3d", fileObject(speaker.prefix + ".pol3d") } });
    }
    // The rigging object is present even when there are no parts. Its empty parts list is what
    // leads to a table without a rigging row in tableWithoutRigging.
    const QJsonObject catalog { { "rigging", QJsonObject { { "name", "Rigging" }, { "parts", parts } } },
        { "speaker_families", QJsonArray { QJsonObject { { "name", "F" }, { "speakers", list } } } } };
    // The catalog takes two requests: the API answers with an address, and the catalog is then
    // fetched from there. Tests count the two paths separately.
    m_server.setRoute("/api/v2/catalog/standard", 200,
        QJsonDocument(QJsonObject { { "url", m_server.url("/dl/catalog.json") } }).toJson());
    m_server.setRoute(
        "/dl/catalog.json", 200, QJsonDocument(QJsonObject { { "catalog", catalog } }).toJson());
}

bool TestVersionUpdate::load(ZynVersionUpdate& window)
{
    // A second load of the same window still has the catalog and rows of the first, so those
    // conditions would hold at once. Comparing with the earlier request count makes the wait
    // depend on a new download.
    const int before = m_server.requestsTo("/dl/catalog.json").size();
    window.Synch(false);
    return QTest::qWaitFor(
        [&]() {
            // Needs at least one table row, so a catalog without products would run into the
            // timeout and return false.
            return m_server.requestsTo("/dl/catalog.json").size() > before && window.CatalogSync()->Catalog()
                && table(window)->rowCount() > 0 && window.CatalogSync()->ActiveDownloadCount() == 0
                && !window.CatalogSync()->CatalogPending();
        },
        10000);
}

void TestVersionUpdate::formAndConstruction()
{
    // Gives the constructor a local file to find, so the silence checked below also holds with
    // speaker data present.
    writeFile(speakerDir() + "/b.obj", "mesh");
    ZynVersionUpdate window;
    // Runs the event loop for a moment, so a request queued by the constructor would show up in
    // the next check.
    QTest::qWait(100);
    QVERIFY(m_server.requests().isEmpty());
    QVERIFY(window.CatalogSync()->Catalog() == nullptr);

    QCOMPARE(window.objectName(), QString("ZynVersionUpdate"));
    QCOMPARE(window.windowTitle(), QString("Tarvek 3D Software Update"));
    const Qt::WindowFlags flags = Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;
    // The mask compares the listed flags and ignores others the platform may add.
    QCOMPARE(window.windowFlags() & flags, flags);
    QCOMPARE(window.windowModality(), Qt::ApplicationModal);
    // Equal minimum and maximum sizes make the window a fixed 700 by 675.
    QCOMPARE(window.minimumSize(), QSize(700, 675));
    QCOMPARE(window.maximumSize(), QSize(700, 675));
    // A child counts as visible only when its window is shown, so without this call the second
    // group box check would fail and the first would prove nothing.
    window.show();
    QVERIFY(!window.findChild<QGroupBox*>("onlineHelpGroupBox")->isVisible());
    QVERIFY(window.findChild<QGroupBox*>("loudspeakerDataGroupBox")->isVisible());
    // The numeric property tells the three bulk buttons apart: 1 for Update All, 2 for Install
    // All, 3 for Remove All.
    for (const auto& [name, kind] :
        { std::pair("updateAllBtn", 1), std::pair("installAllBtn", 2), std::pair("removeAllBtn", 3) })
        QCOMPARE(button(window, name)->property("InstallUpdateAllBtn").toInt(), kind);
    for (const char* name : { "cancelBtn", "refreshBtn", "okBtn" })
        QCOMPARE(button(window, name)->accessibleName(), QString("Push_Btn"));
    QCOMPARE(button(window, "softwareUpdateButton")->text(), QString("Check for update"));
    QTableWidget* t = table(window);
    QCOMPARE(t->columnCount(), 3);
    QCOMPARE(t->horizontalHeaderItem(0)->text(), QString("Speaker Type"));
    QCOMPARE(t->horizontalHeaderItem(1)->text(), QString("State"));
    QCOMPARE(t->horizontalHeaderItem(2)->text(), QString("Action"));
    QCOMPARE(t->columnWidth(1), 46);
    QCOMPARE(t->columnWidth(2), 200);
    QCOMPARE(t->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(t->selectionMode(), QAbstractItemView::NoSelection);
    QVERIFY(!t->showGrid());
    QVERIFY(!t->verticalHeader()->isVisible());
    QTest::qWait(50);
    QVERIFY(m_server.requests().isEmpty());
}

void TestVersionUpdate::tableRows()
{
    // Gives one product for each case: Grid B has an outdated obj, Speaker B an outdated obj and
    // no phy, Speaker C is current, and Tamsin has no files. Its markup serves the plain-text
    // check further down.
    prepare({ { "Grid A", "grid-a" }, { "Grid B", "grid-b", Differs } },
        { { "Speaker B", "b", Differs, Missing }, { "Speaker C", "c" },
            { "<b>Tamsin</b>", "tamsin", Missing, Missing, Missing } });
    RecordingStore store;
    ZynVersionUpdate window;
    window.CatalogSync()->SetSpeakerDataAccess(&store);
    QVERIFY(load(window));
    QTableWidget* t = table(window);
    // Both rigging parts share row 0, and the three loudspeakers follow in catalog order.
    QCOMPARE(t->rowCount(), 4);

    // Rigging row: one differing part decides.
    QCOMPARE(t->rowHeight(0), 48);
    QCOMPARE(qobject_cast<QLabel*>(t->cellWidget(0, 0))->text(), QString("Rigging"));
    // There is no "No Action" entry while rigging data is outdated, so Update is the current
    // choice as soon as the table is built. That is why a download is pending below without a
    // click.
    QCOMPARE(itemTexts(combo(window, 0)), QStringList({ "Update", "Remove" }));
    // Speakers: the update list wins over the install list.
    QCOMPARE(t->rowHeight(1), 45);
    QCOMPARE(itemTexts(combo(window, 1)), QStringList({ "No Action", "Update", "Remove" }));
    QCOMPARE(itemTexts(combo(window, 2)), QStringList({ "No Action", "Remove" }));
    QCOMPARE(itemTexts(combo(window, 3)), QStringList({ "No Action", "Install" }));
    // Tamsin is one of the default products, but without the pre-select flag its row stays at "No
    // Action".
    QCOMPARE(combo(window, 3)->currentText(), QString("No Action"));
    // State icons: update available, current, not installed.
    const char* icons[] = { "Refresh_Large", "Refresh_Large", "Checkmark_Large", "Cross_Large" };
    // Checks first that the images load. Missing resources would give null images on both sides,
    // and the comparison below would pass for the wrong reason.
    for (const char* icon : { "Refresh_Large", "Cross_Large", "Checkmark_Large" })
        QVERIFY(!QPixmap(QString(":/Images/%1.png").arg(icon)).isNull());
    for (int row = 0; row < 4; ++row)
        QCOMPARE(t->item(row, 1)->icon().pixmap(24).toImage(),
            QIcon(QString(":/Images/%1.png").arg(icons[row])).pixmap(24).toImage());
    // Names from the catalog are plain text.
    QCOMPARE(qobject_cast<QLabel*>(t->cellWidget(3, 0))->textFormat(), Qt::PlainText);
    for (const char* name : { "updateAllBtn", "installAllBtn", "removeAllBtn" })
        QVERIFY(button(window, name)->isEnabled());
    // The rigging row's first action counts at once: what differs of Grid B.
    QCOMPARE(status(window), QString("2 KB will be downloaded to your computer. "));
    QVERIFY(button(window, "applyBtn")->isEnabled());
    // Grid A and the phy of Grid B are current, so one 2048-byte file is left, matching the 2 KB
    // in the status line.
    QCOMPARE(window.CatalogSync()->DownloadList(), QStringList({ key("grid-b.obj") }));
    QVERIFY(window.DownloadProgressDialog() && !window.DownloadProgressDialog()->isVisible());
}

void TestVersionUpdate::tableWithoutRigging()
{
    prepare({},
        { { "Tamsin", "tamsin", Missing, Missing, Missing }, { "Speaker C", "c" },
            { "KT-9", "kt-9", Missing, Missing, Missing } });
    ZynVersionUpdate window;
    // Has to be set before the load, since it takes effect at the table rebuild that follows the
    // catalog download.
    window.SetPreselectDefaultInstall(true);
    QVERIFY(load(window));
    QTableWidget* t = table(window);
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(t->rowHeight(0), 45);
    QCOMPARE(itemTexts(combo(window, 0)), QStringList({ "No Action", "Install" }));
    // Only a default product is pre-selected; the status counts its three files.
    QCOMPARE(combo(window, 0)->currentText(), QString("Install"));
    // KT-9 is just as absent as Tamsin but is not in the default list, so the flag leaves it
    // alone.
    QCOMPARE(combo(window, 2)->currentText(), QString("No Action"));
    // 2048 + 1024 + 10240 bytes make 13312, which is 13 KB.
    QCOMPARE(status(window), QString("13 KB will be downloaded to your computer. "));
    QCOMPARE(window.CatalogSync()->DownloadList(),
        QStringList({ key("tamsin.obj"), key("tamsin.phy"), key("tamsin.pol3d") }));
    // No product has a differing file, so there is nothing for Update All to do.
    QVERIFY(!button(window, "updateAllBtn")->isEnabled());
    QVERIFY(button(window, "installAllBtn")->isEnabled());
    QVERIFY(!window.PreselectDefaultInstall());

    // The flag held for one rebuild only.
    QVERIFY(load(window));
    QCOMPARE(combo(window, 0)->currentText(), QString("No Action"));
    QCOMPARE(status(window), QString());
    QVERIFY(!button(window, "applyBtn")->isEnabled());
}

void TestVersionUpdate::statusLine()
{
    // Without rigging the loudspeakers start at row 0: Speaker B there, Speaker C in row 1.
    prepare({}, { { "Speaker B", "b", Differs, Missing }, { "Speaker C", "c" } });
    ZynVersionUpdate window;
    QVERIFY(load(window));
    combo(window, 1)->setCurrentText("Remove");
    // Only the directivity data of a loudspeaker is removed.
    QCOMPARE(status(window), QString("10 KB will be removed from your computer. "));
    QVERIFY(button(window, "applyBtn")->isEnabled());
    QCOMPARE(window.CatalogSync()->RemovalList(), QStringList({ "c.pol3d" }));

    // Update fetches the missing phy along with the outdated obj: 2 KB + 1 KB gives the 3 KB and
    // the count of 2 below. The removal chosen for Speaker C stays pending, so both sentences
    // appear.
    combo(window, 0)->setCurrentText("Update");
    QCOMPARE(status(window),
        QString("3 KB will be downloaded to your computer. \n10 KB will be removed from your computer. "));
    QCOMPARE(window.CatalogSync()->DownloadCount(), 2);

    combo(window, 0)->setCurrentText("No Action");
    combo(window, 1)->setCurrentText("No Action");
    QCOMPARE(status(window), QString());
    QVERIFY(!button(window, "applyBtn")->isEnabled());
}

// Supplies the rows for formatFileSize, which runs once for each. Zero and negative sizes give an
// empty text, and this is how the status line drops a part that does not apply.
void TestVersionUpdate::formatFileSize_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    const qint64 gib = qint64(1) << 30;
    QTest::newRow("zero") << qint64(0) << "";
    QTest::newRow("negative") << qint64(-5) << "";
    QTest::newRow("bytes") << qint64(1023) << "1023 Bytes";
    // Kilobytes and megabytes are cut, not rounded: 1536 / 1024 is 1.5 and shows as 1.
    QTest::newRow("kilobytes, truncated") << qint64(1536) << "1 KB";
    QTest::newRow("megabytes") << qint64(5 * 1048576 + 1) << "5 MB";
    // The change to GB comes above 1 GiB, not at it. From there two decimals are shown, so 1.5 GiB
    // reads "1.50 GB".
    QTest::newRow("exactly 1 GiB") << gib << "1024 MB";
    QTest::newRow("1.5 GiB") << gib * 3 / 2 << "1.50 GB";
}

void TestVersionUpdate::formatFileSize()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(ZynVersionUpdate::FormatFileSize(bytes), text);
}

void TestVersionUpdate::bulkButtons()
{
    prepare({ { "Grid A", "grid-a" } }, { { "Speaker B", "b", Differs, Missing }, { "Speaker C", "c" } });
    ZynVersionUpdate window;
    QVERIFY(load(window));
    // The rigging data is current here, so unlike in tableRows its row does not start with a
    // pending download.
    QCOMPARE(status(window), QString());

    // Remove All counts every file of every removable loudspeaker; Cancel changes nothing.
    button(window, "removeAllBtn")->click();
    // Two loudspeakers at 13 KB each by catalog size. Speaker B counts in full although its phy is
    // not on disk, and the rigging data is not part of the figure.
    QCOMPARE(m_messages->texts, QStringList({ "The requested removal is 26 KB" }));
    QCOMPARE(m_messages->titles, QStringList({ "Tarvek 3D" }));
    QCOMPARE(m_messages->types, QList<ZynMessageType>({ ZYN_MESSAGE_QUESTION }));
    for (int row = 0; row < 3; ++row)
        QCOMPARE(combo(window, row)->currentIndex(), 0);
    QCOMPARE(status(window), QString());
    QVERIFY(!button(window, "applyBtn")->isEnabled());

    // OK: every row that offers it, the rigging row too.
    m_messages->reply = ZYN_RESPONSE_YES;
    button(window, "removeAllBtn")->click();
    for (int row = 0; row < 3; ++row)
        QCOMPARE(combo(window, row)->currentText(), QString("Remove"));
    // Less than the 26 KB of the question, because it sums what will really go: 3 KB of rigging
    // data and the two pol3d files of 10 KB each.
    QCOMPARE(status(window), QString("23 KB will be removed from your computer. "));
    QCOMPARE(window.CatalogSync()->RemovalList(),
        QStringList({ "grid-a.obj", "grid-a.phy", "b.pol3d", "c.pol3d" }));

    // Update All: the differing files only; the rigging row keeps its choice.
    m_messages->texts.clear();
    button(window, "updateAllBtn")->click();
    // The question counts b.obj, the one file that differs. The status line below says 3 KB
    // because updating Speaker B also fetches its missing phy.
    QCOMPARE(m_messages->texts, QStringList({ "The requested download is 2 KB" }));
    QCOMPARE(combo(window, 0)->currentText(), QString("Remove"));
    QCOMPARE(combo(window, 1)->currentText(), QString("Update"));
    QCOMPARE(combo(window, 2)->currentText(), QString("Remove"));
    // The 13 KB left to remove are the 3 KB of rigging data and c.pol3d. Speaker B's pol3d dropped
    // out when its row changed to Update.
    QCOMPARE(status(window),
        QString("3 KB will be downloaded to your computer. \n13 KB will be removed from your computer. "));
}

void TestVersionUpdate::applyRemoval()
{
    prepare({}, { { "Tamsin", "tamsin" } });
    writeFile(speakerDir() + "/stray.pol3d", "not in the catalog");
    RecordingStore store;
    ZynVersionUpdate window;
    window.CatalogSync()->SetSpeakerDataAccess(&store);
    QVERIFY(load(window));
    QSignalSpy render(&window, &ZynVersionUpdate::render);
    QThread* renderThread = nullptr;
    // Sampled inside the slot, since a check after the wait could not tell whether the file went
    // before or after the signal.
    bool pol3dGoneAtRender = false;
    connect(&window, &ZynVersionUpdate::render, this, [&]() {
        renderThread = QThread::currentThread();
        pol3dGoneAtRender = !QFile::exists(speakerDir() + "/tamsin.pol3d");
    });

    combo(window, 0)->setCurrentText("Remove");
    button(window, "applyBtn")->click();
    // The removal waits until its progress dialog shows.
    QVERIFY(window.RemovalProgressDialog() && window.RemovalProgressDialog()->isVisible());
    QCOMPARE(window.RemovalProgressDialog()->labelText(), QString("Removing files..."));
    // Apply returns before anything is deleted. The removal needs the event loop, which first runs
    // again in render.wait().
    QVERIFY(QFile::exists(speakerDir() + "/tamsin.pol3d"));

    QVERIFY(render.wait(5000));
    QCOMPARE(renderThread, qApp->thread());
    QVERIFY(pol3dGoneAtRender);
    QCOMPARE(readFile(speakerDir() + "/tamsin.obj"), served("tamsin.obj"));
    QCOMPARE(readFile(speakerDir() + "/tamsin.phy"), served("tamsin.phy"));
    // No mesh or mechanical data went, so no system is rebuilt.
    QCOMPARE(render.at(0).at(0).toStringList(), QStringList());
    QCOMPARE(store.reloads, QList<QStringList>({ QStringList() }));
    QVERIFY(!window.RemovalProgressDialog()->isVisible());
    // The table follows, and the clean-up pass leaves what the catalog does not name.
    QCOMPARE(itemTexts(combo(window, 0)), QStringList({ "No Action", "Install" }));
    QVERIFY(QFile::exists(speakerDir() + "/stray.pol3d"));
    // The thread behind the progress display is a child of the window and is deleted some time
    // after the removal, so its end has to be waited for.
    QVERIFY(QTest::qWaitFor([&]() { return window.findChild<QThread*>() == nullptr; }, 5000));

    // Calls the clean-up directly, with no removal pending, to show that the stray file survives
    // this too.
    window.CleanUpSpeakerDataFile();
    QVERIFY(QFile::exists(speakerDir() + "/stray.pol3d"));
    QVERIFY(logText().contains("Method ZynVersionUpdate::CleanUpSpeakerDataFile End"));
}

void TestVersionUpdate::removalRefusesForeignNames()
{
    // A catalog prefix leaving the folder never becomes a row or a removal.
    writeFile(appData() + "/x.pol3d", "outside the speaker-data folder");
    // The second product's prefix points to the parent folder. Its row must be dropped when the
    // table is built, which leaves Speaker C.
    prepare({}, { { "Speaker C", "c" }, { "X", "../x" } });
    ZynVersionUpdate window;
    QVERIFY(load(window));
    QCOMPARE(table(window)->rowCount(), 1);
    m_messages->reply = ZYN_RESPONSE_YES;
    button(window, "removeAllBtn")->click();
    QCOMPARE(window.CatalogSync()->RemovalList(), QStringList({ "c.pol3d" }));

    // Covers a relative path, an absolute one, a path that starts with a real product's name, an
    // extension that is not a data file, and an empty name.
    for (const QString& name : { QString("../x.pol3d"), QString("/x.pol3d"), QString("c.pol3d/../../x.pol3d"),
             QString("c.txt"), QString("") })
        window.RemoveSpeakerDataFile(name);
    QVERIFY(QFile::exists(appData() + "/x.pol3d"));
    QVERIFY(QFile::exists(speakerDir() + "/c.pol3d"));
    // The window's own Remove takes just the pol3d of a loudspeaker, but this method accepts the
    // other data files of a catalog product as well. The removed name is recorded by its stem, and
    // the refused names above leave no entry.
    window.RemoveSpeakerDataFile("c.obj");
    QVERIFY(!QFile::exists(speakerDir() + "/c.obj"));
    QCOMPARE(window.CatalogSync()->RemovedNameList(), QStringList({ "c" }));
}

void TestVersionUpdate::cancelDownloads()
{
    prepare({}, { { "Speaker B", "b", Differs }, { "Speaker C", "c", Current, Current, Differs } });
    FakeHttpServer::Route slow;
    slow.firstChunk = 10;
    // Ten bytes arrive and the rest is held back for 20 seconds, longer than the 10-second waits,
    // so both transfers are still running when Cancel is pressed.
    slow.delayMs = 20000;
    slow.body = served("b.obj");
    m_server.setRoute("/dl/b.obj", slow);
    slow.body = served("c.pol3d");
    m_server.setRoute("/dl/c.pol3d", slow);
    // Answers the request for download addresses, mapping each key from the download list to its
    // URL.
    m_server.setRoute("/api/v2/catalog/standard/files", 200,
        QJsonDocument(QJsonObject { { "urls",
                          QJsonObject { { key("b.obj"), m_server.url("/dl/b.obj") },
                              { key("c.pol3d"), m_server.url("/dl/c.pol3d") } } } })
            .toJson());
    ZynVersionUpdate window;
    QVERIFY(load(window));

    // With nothing running a cancel does nothing.
    window.OnProgressBarCancelled();
    QCOMPARE(m_server.requestsTo("/api/v2/catalog/standard").size(), 1);

    combo(window, 0)->setCurrentText("Update");
    combo(window, 1)->setCurrentText("Update");
    QCOMPARE(window.CatalogSync()->DownloadCount(), 2);
    // OK starts the same downloads as Apply and also asks the window to close when they are done.
    // The end of the test checks that the cancel withdrew that request.
    button(window, "okBtn")->click();
    QProgressDialog* progress = window.DownloadProgressDialog();
    QVERIFY(progress && progress->isVisible());
    QCOMPARE(progress->maximum(), 100);
    QVERIFY(QTest::qWaitFor(
        [&]() {
            // Waits for the label to show byte counts too, so the cancel hits transfers that have
            // already delivered data.
            return window.CatalogSync()->ActiveDownloadCount() == 2
                && progress->labelText().startsWith("Downloading files... (");
        },
        10000));

    QPushButton* cancel = progress->findChild<QPushButton*>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QString("Cancel"));
    cancel->click();
    // Checked without running the event loop, so the cancel has to empty the active list before it
    // returns.
    QCOMPARE(window.CatalogSync()->ActiveDownloadCount(), 0);
    // A fresh interactive synchronisation follows.
    QVERIFY(QTest::qWaitFor(
        [&]() {
            // One catalog download came from load() and the second follows the cancel.
            return m_server.requestsTo("/dl/catalog.json").size() == 2
                && window.CatalogSync()->ActiveDownloadCount() == 0
                && !window.CatalogSync()->CatalogPending();
        },
        10000));
    QCOMPARE(m_server.requestsTo("/api/v2/catalog/standard").size(), 2);
    // The ten bytes received must not reach the local file, which keeps the text prepare() wrote
    // for Differs.
    QCOMPARE(readFile(speakerDir() + "/b.obj"), QByteArray("an older b.obj"));
    QCOMPARE(readFile(speakerDir() + "/c.pol3d"), QByteArray("an older c.pol3d"));
    // Three files for each of the two products. Hidden files are counted too, so a partial
    // download left behind would raise the number.
    QCOMPARE(QDir(speakerDir()).entryList(QDir::Files | QDir::Hidden).size(), 6);
    QVERIFY(m_messages->texts.isEmpty());
    // The cancel also dropped OK's request to close when done.
    window.show();
    // The route for c.pol3d is still slow, so just Speaker B is chosen this time.
    m_server.setRoute("/dl/b.obj", 200, served("b.obj"));
    combo(window, 0)->setCurrentText("Update");
    button(window, "applyBtn")->click();
    QVERIFY(QTest::qWaitFor([&]() { return readFile(speakerDir() + "/b.obj") == served("b.obj"); }, 10000));
    QVERIFY(QTest::qWaitFor([&]() { return window.CatalogSync()->ActiveDownloadCount() == 0; }, 10000));
    // Gives a close that was merely queued the chance to run before the window is checked.
    QTest::qWait(50);
    QVERIFY(window.isVisible());
}

// A server that sends the catalog a few bytes at a time kept the loading
// progress up with no way out: its Cancel ends the request, silently.
void TestVersionUpdate::cancelWhileTheCatalogTrickles()
{
    prepare({}, { { "Speaker B", "b", Differs } });
    FakeHttpServer::Route trickle;
    // The body is blank and would not parse as a catalog. That does not matter, since the request
    // is cancelled before the rest arrives.
    trickle.body = QByteArray(4000, ' ');
    trickle.firstChunk = 10;
    trickle.delayMs = 20000;
    m_server.setRoute("/dl/catalog.json", trickle);
    ZynVersionUpdate window;
    window.Synch(false);
    // The cancel has to meet a request the server has already received, not one that is still
    // queued.
    QVERIFY(QTest::qWaitFor([&]() { return !m_server.requestsTo("/dl/catalog.json").isEmpty(); }, 10000));
    QProgressDialog* progress = window.DownloadProgressDialog();
    QVERIFY(progress && progress->isVisible());
    QPushButton* cancel = progress->findChild<QPushButton*>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QString("Cancel"));
    cancel->click();
    QVERIFY(!window.CatalogSync()->CatalogPending());
    QCOMPARE(window.CatalogSync()->ActiveDownloadCount(), 0);
    QVERIFY(!progress->isVisible());
    // Leaves time for a late reply to raise a warning or start another request, both of which are
    // ruled out below.
    QTest::qWait(100);
    QVERIFY(m_messages->texts.isEmpty());
    // No fresh request follows a cancelled catalog.
    QCOMPARE(m_server.requestsTo("/dl/catalog.json").size(), 1);
}

void TestVersionUpdate::cancelBeforeDownloadsStart()
{
    // Cancelled while the file addresses are still on their way: the
    // transfer that then runs leaves the active list when it ends.
    prepare({}, { { "Speaker B", "b", Differs } });
    FakeHttpServer::Route slowFiles;
    slowFiles.body = QJsonDocument(
        QJsonObject { { "urls", QJsonObject { { key("b.obj"), m_server.url("/dl/b.obj") } } } })
                         .toJson();
    // Nothing of the answer is sent for 300 ms. The click on Cancel comes straight after Apply, so
    // no file address is known by then.
    slowFiles.firstChunk = 0;
    slowFiles.delayMs = 300;
    m_server.setRoute("/api/v2/catalog/standard/files", slowFiles);
    ZynVersionUpdate window;
    QVERIFY(load(window));
    combo(window, 0)->setCurrentText("Update");
    button(window, "applyBtn")->click();
    window.DownloadProgressDialog()->findChild<QPushButton*>()->click();
    QCOMPARE(window.CatalogSync()->ActiveDownloadCount(), 0);
    // The cancel does not stop the pending address request, so the file is still fetched once. The
    // next wait checks that this transfer then leaves the active list.
    QVERIFY(QTest::qWaitFor([&]() { return m_server.requestsTo("/dl/b.obj").size() == 1; }, 10000));
    QVERIFY(QTest::qWaitFor([&]() { return window.CatalogSync()->ActiveDownloadCount() == 0; }, 10000));
    // Its properties follow the file now on disk.
    window.CatalogSync()->WaitForFileProperties();
    bool present = false;
    // Compares with the bytes actually on disk, so the properties must not be those of the file
    // before the transfer.
    QCOMPARE(window.CatalogSync()->GetSpeakerFileProperties("b.obj", &present).checksum,
        md5Prefix(readFile(speakerDir() + "/b.obj")));
    QVERIFY(present);

    // A later cancel with nothing running still does nothing.
    window.OnProgressBarCancelled();
    QTest::qWait(100);
    // The single request is the one from load(): neither of the two cancels started a new
    // synchronisation.
    QCOMPARE(m_server.requestsTo("/api/v2/catalog/standard").size(), 1);
}

void TestVersionUpdate::okAndCancelClose()
{
    prepare({}, { { "Speaker C", "c" } });
    // No synchronisation has run, so there is no catalog and nothing to apply. OK then closes the
    // window just as Cancel does.
    ZynVersionUpdate window;
    window.show();
    QVERIFY(!button(window, "applyBtn")->isEnabled());
    button(window, "okBtn")->click();
    QVERIFY(!window.isVisible());
    window.show();
    button(window, "cancelBtn")->click();
    QVERIFY(!window.isVisible());
    QVERIFY(m_server.requests().isEmpty());
}

void TestVersionUpdate::checkForUpdates()
{
    prepare({}, { { "Speaker C", "c" } });
    m_server.setRoute("/latest.json", 200,
        R"({"fileVersion":"2","tarvek3dVersion":"9.0","newLoudspeakers":"KT-9","meshType":"VTK"})");
    ZynUISettings::GetInstance()->SetReleaseDescriptionAddress(m_server.url("/latest.json"));
    ZynVersionUpdate window;
    QSignalSpy version(&window, &ZynVersionUpdate::newVersionAvailable);
    QSignalSpy speakers(&window, &ZynVersionUpdate::newSpeakerFilesAvailable);
    window.checkForUpdates();
    QVERIFY(window.CatalogSync()->IsAutomatic());
    // wait() reports signals that arrive while it runs. The second condition covers one that came
    // before.
    QVERIFY(version.wait(10000) || version.size() == 1);
    QCOMPARE(version.at(0).at(0).toString(), QString("9.0"));
    QCOMPARE(speakers.size(), 1);
    QCOMPARE(window.GetAvailableVersion(), QString("9.0"));
    QCOMPARE(window.GetNewLoudspeakers(), QString("KT-9"));
    QVERIFY(QFile::exists(ZynUISettings::GetInstance()->getAppTempDir() + "/latest-version.json"));
    QVERIFY(logText().contains("Auto Update of Speaker Data files Initiated."));
    // The start-up check also runs a catalog synchronisation, which stays automatic until it ends.
    QVERIFY(QTest::qWaitFor([&]() { return !window.CatalogSync()->IsAutomatic(); }, 10000));
    QCOMPARE(m_server.requestsTo("/api/v2/catalog/standard").size(), 1);

    // A failed download leaves everything as it was.
    m_server.setRoute("/latest.json", 500, "down");
    const QByteArray stored = readFile(ZynVersionCheck::StoredCopyPath());
    // Cleared first, so the empty version at the end shows that the failed check did not bring
    // back "9.0" from the stored copy.
    window.ClearAvailableVersion();
    window.checkForUpdates();
    QVERIFY(QTest::qWaitFor([&]() { return m_server.requestsTo("/latest.json").size() == 2; }, 10000));
    // The request being logged does not mean the window has handled the error reply, so it gets a
    // moment to do so.
    QTest::qWait(100);
    QCOMPARE(version.size(), 1);
    QCOMPARE(readFile(ZynVersionCheck::StoredCopyPath()), stored);
    QCOMPARE(window.GetAvailableVersion(), QString());
}

void TestVersionUpdate::developerCopyAtConstruction()
{
    // Has to be written before the window exists, because the constructor reads it. The window
    // then replaces the stored copy with it, without a request.
    writeFile(appData() + "/dev-latest-version.json", R"({"fileVersion":"7","tarvek3dVersion":"1.30.2"})");
    ZynVersionUpdate window;
    QCOMPARE(window.GetAvailableVersion(), QString("1.30.2"));
    QCOMPARE(readFile(ZynVersionCheck::StoredCopyPath()), readFile(appData() + "/dev-latest-version.json"));
    QVERIFY(m_server.requests().isEmpty());
}

void TestVersionUpdate::checkForUpdateButton()
{
    QList<QUrl> opened;
    // Records the address instead of opening a browser, and returns true to report success.
    ZynUrlOpener::setHandlerForTesting([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    ZynVersionUpdate window;
    button(window, "softwareUpdateButton")->click(); // no page set
    ZynUISettings::GetInstance()->SetDownloadPageAddress("file:///etc/passwd");
    button(window, "softwareUpdateButton")->click();
    ZynUISettings::GetInstance()->SetDownloadPageAddress("https://example.org/download");
    button(window, "softwareUpdateButton")->click();
    // Of three clicks one reaches the opener: an unset address and a file address are both dropped
    // before it.
    QCOMPARE(opened, QList<QUrl>({ QUrl("https://example.org/download") }));
}

// Supplies a main() with a QApplication, which the widgets need. The include below pulls in the
// generated meta-object code, required because the Q_OBJECT class is defined in this source and
// not in a header.
QTEST_MAIN(TestVersionUpdate)
#include "tst_versionupdate.moc"
