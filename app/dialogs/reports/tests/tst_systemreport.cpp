// The loudspeaker system report on the real main window: the report command
// and the view's request show the dialog with the project's systems; ticked
// systems become PDF pages of the report's page size; the preview fetches
// nothing but its own document; a failed print or an existing file in use
// leaves the old file as it was; documents beyond 2 MB print; grouped
// positions in the project's unit.
#include "common/ZynCommonUtils.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "dialogs/reports/ZynLoudspeakerSystemReport.h"
#include "io/exchange/reports/ZynSystemReport.h"
#include "io/exchange/reports/ZynSystemReportHtml.h"
#include "main/ZynApplicationSetup.h"
#include "main/ZynFileChooser.h"
#include "main/ZynHomePage.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynSpeakerExportModel.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/ScriptedMessageHandler.h"
#include "tests/support/UnitDefaults.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Gives an empty array for a file that cannot be opened as well as for an empty one, so a caller
// that compares contents has to rule out empty results first.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates an existing file. The local QFile closes on return, so the bytes are on disk for the
// next reader when this gives true.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Returns the standard output only; the exit code is not looked at. A program that cannot start or
// runs longer than 60 seconds gives an empty string, so a missing tool shows up as a failed text
// check in the caller.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The "-" sends the text to standard output. simplified() turns line and page breaks into single
// spaces, so a phrase wrapped in the PDF is still found by contains().
QString pdfText(const QString& path)
{
    return run(QStringLiteral("pdftotext"), { path, QStringLiteral("-") }).simplified();
}

} // namespace

// All tests share one main window, one project and one report dialog, built in initTestCase. A
// typical test triggers the report command, ticks rows, lets generate() answer the file chooser
// and wait for the rendering, then compares the collected messages and reads the PDF back with
// external tools. init() clears messages, units and test hooks between tests, but the scene stays,
// so a test that changes the project has to restore it or leave the others unaffected.
class TestSystemReport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void commandsShowTheProjectSystems();
    void tickedSystemsBecomePages();
    void nothingTickedGivesTheTitleBlock();
    void previewFetchesNothingElse();
    void failedPrintKeepsTheOldFile();
    void fileInUseKeepsTheDialogOpen();
    void documentBeyondTwoMegabytesPrints();
    void groupedPositionsInProjectUnit();

private:
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    ZynSystemObject* addFlown(const QString& name, double x, const QString& layer = QString());
    ZynSystemObject* addIndividual(const QString& name, double x);
    // Groups the objects with the group command; the new group or null.
    ZynObject* group(const QList<ZynObject*>& objects);
    ZynLoudspeakerSystemReport* dialog() const;
    QAction* reportAction() const { return m_window->findChild<QAction*>("actionLoudSpeaker_Report"); }
    void tick(const QStringList& names);
    // Clicks Generate Report with the chooser answering `path`; waits for the end.
    void generate(const QString& path);
    bool shown(const QString& text) const { return m_messages->texts().contains(text); }

    QTemporaryDir m_appData;
    QTemporaryDir m_out;
    std::unique_ptr<ScriptedMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
    // The group command chooses this name, so it is read back once and used wherever a row or a
    // PDF text is expected to show it.
    QString m_group;
};

// Builds the scene for all tests. The data directory is redirected before the window exists, and
// the "Box" product is written before the loudspeakers that name it are added.
void TestSystemReport::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->setAppDataLocalDir(m_appData.path());
    ZynRigConstraintsRegistry::ResetForTesting(RigTableText());
    ZynRigConstraintsRegistry::Initialize();
    m_messages = std::make_unique<ScriptedMessageHandler>();
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    m_window = std::make_unique<ZynHomePage>();
    WriteFixtureProducts({ { "Box", 500.0, DistinctPoints(), true, true, QString() } });
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    QVERIFY(project());
    // Main R is added before Main L so that the sorted order expected of the table differs from
    // the order of insertion.
    QVERIFY(addFlown("Main R", 5.0));
    QVERIFY(addFlown("Main L", 0.0));
    ZynSystemObject* a = addFlown("Delay A", 20.0);
    ZynSystemObject* b = addFlown("Delay B", 25.0);
    QVERIFY(a && b);
    // Four systems now exist, but the dialog is expected to list three rows: the two mains and
    // this group.
    ZynObject* delays = group({ a, b });
    QVERIFY(delays);
    m_group = delays->GetName();
    QVERIFY(a->IsGrouped() && b->IsGrouped());
}

// Qt Test runs this before each test function. The print function must go because the tests'
// replacements capture local counters by reference, which are gone once the test has returned.
void TestSystemReport::init()
{
    tarvek::test::resetUnits();
    m_messages->messages.clear();
    ZynFileChooser::SetHandlerForTesting({});
    if (dialog())
        dialog()->SetPrintFunctionForTesting({});
}

// The window goes before the projects are closed, and the message handler last, so it is still
// there for anything reported while the others shut down.
void TestSystemReport::cleanupTestCase()
{
    ZynFileChooser::SetHandlerForTesting({});
    m_window.reset();
    ZynHomePage::SetScreenWidthProvider(nullptr);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages.reset();
}

// Adds a two-box array in two steps that must agree: the array with its anchor is inserted first,
// then AddLoudSpeaker repeats its name, position, products and the values 0.0 and 2.0. Returns
// null when the project refuses it.
ZynSystemObject* TestSystemReport::addFlown(const QString& name, double x, const QString& layer)
{
    std::vector<ZynLoudSpeakerElement> elements { { "Box", 0.0, false, "ALDREN 816 1", "Out 1" },
        { "Box", 2.0, false, "ALDREN 816 1", "Out 2" } };
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, QString(), x, 0, 10, 0, 0, 0, false, true, 0, 0);
    auto* array = new ZynFlownLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
    project()->InsertFlownArray(array);
    const double position[3] = { x, 0, 10 }, rotation[3] = { 0, 0, 0 };
    bool addToLayer = true;
    if (!project()->AddLoudSpeaker(position, rotation, { "Box", "Box" }, { 0.0, 2.0 }, layer.toStdString(),
            true, name, false, { false, false }, 0, 0, 0, {}, false, 0, 0, false, addToLayer, false, false)) {
        // The collected messages go to the log with the name, since the caller's QVERIFY would
        // only say that the pointer was null.
        qWarning() << "refused" << name << m_messages->texts();
        return nullptr;
    }
    return array->GetSystemObject();
}

// Same two steps as addFlown, with one box at height 2 instead of 10 and the Individual kind
// passed where the flown array passes 0.
ZynSystemObject* TestSystemReport::addIndividual(const QString& name, double x)
{
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, QString(), x, 0, 2, 0, 0, 0, false, true, 0, 0);
    auto* array = new ZynIndividualLoudSpeakerArray(
        std::move(anchor), nullptr, { { "Box", 0.0, false, "ALDREN 816 1", "Out 3" } }, {});
    project()->InsertIndividualArray(array);
    const double position[3] = { x, 0, 2 }, rotation[3] = { 0, 0, 0 };
    bool addToLayer = true;
    if (!project()->AddLoudSpeaker(position, rotation, { "Box" }, { 0.0 }, std::string(), true, name, false,
            { false }, 0, 0, 0, {}, false, 0, ZynSystemObject::Individual, false, addToLayer, false, false))
        return nullptr;
    return array->GetSystemObject();
}

ZynObject* TestSystemReport::group(const QList<ZynObject*>& objects)
{
    // The group command works on the picked objects, so an earlier selection is cleared first or
    // it would end up in the group.
    project()->SetPickedObjectIds({});
    for (ZynObject* object : objects)
        project()->AddPickedObject(object->GetGUID(), false);
    m_window->onActionGroupTriggered();
    const QList<ZynObject*> picked = project()->GetPickedObjects();
    // Success is read from the selection: the new group must be the only picked object. If two
    // objects were picked and no group came of it, the size is still 2 and the result is null.
    return picked.size() == 1 && picked.first()->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT ? picked.first()
                                                                                            : nullptr;
}

// Searches the top-level widgets, which include hidden ones, so the dialog is found before it is
// first shown. Null when there is none.
ZynLoudspeakerSystemReport* TestSystemReport::dialog() const
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* report = qobject_cast<ZynLoudspeakerSystemReport*>(widget))
            return report;
    }
    return nullptr;
}

// Matches names in column 1 and sets the check state in column 0. It leaves other ticks alone and
// passes over names that have no row, so a misspelt name shows up only in the caller's later
// checks.
void TestSystemReport::tick(const QStringList& names)
{
    auto* table = dialog()->findChild<QTableView*>("tableView");
    QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (names.contains(model->index(row, 1).data().toString()))
            QVERIFY(model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole));
    }
}

void TestSystemReport::generate(const QString& path)
{
    // The path is handed over only if caption, filter and folder are the expected ones. Otherwise
    // the chooser answers with an empty path, and the caller's check of the messages fails.
    ZynFileChooser::SetHandlerForTesting([path](const ZynFileChooser::Request& request) {
        return request.caption == QLatin1String("Export Loudspeaker System Report As")
                && request.filter == QLatin1String("PDF files (*.pdf)")
                && request.folder == ZynUISettings::GetInstance()->GetUserDataDirectory()
            ? path
            : QString();
    });
    QTest::mouseClick(dialog()->findChild<QPushButton*>("generateReportBtn"), Qt::LeftButton);
    // Rendering runs through the event loop, which this wait keeps going for up to 120 seconds. It
    // passes at once when no rendering was started, as for a file in use.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog()->IsRendering(), 120000);
}

// The dialog exists hidden from the start and the command only shows it, so the one pointer stays
// valid through every close and reopen below.
void TestSystemReport::commandsShowTheProjectSystems()
{
    QVERIFY(dialog());
    QVERIFY(!dialog()->isVisible());
    reportAction()->trigger();
    ZynLoudspeakerSystemReport* report = dialog();
    QVERIFY(report->isVisible());
    QCOMPARE(report->windowTitle(), QString("Loudspeaker System Report Preview"));
    QCOMPARE(report->windowModality(), Qt::ApplicationModal);
    QCOMPARE(report->minimumSize(), QSize(500, 600));
    QCOMPARE(report->maximumSize(), QSize(500, 600));
    QCOMPARE(report->findChild<QLabel*>("projectLabel")->text(), project()->GetProjectName());
    QCOMPARE(report->findChild<QLabel*>("dateLabel")->text(), QDate::currentDate().toString(Qt::TextDate));
    // A path that looks like markup is shown as text: the label loads no file.
    const QString image = m_out.filePath("large.png");
    // 200 pixels high, so a label that rendered the markup would be well over the limit of 100
    // checked below.
    QImage large(300, 200, QImage::Format_RGB32);
    large.fill(Qt::red);
    QVERIFY(large.save(image));
    const QString path = project()->GetFilePath();
    project()->SetFilePath(QStringLiteral("<img src='%1'>").arg(image));
    // Closing and triggering again makes the dialog take up the changed path.
    report->close();
    reportAction()->trigger();
    QCOMPARE(report->findChild<QLabel*>("fileLabel")->text(), project()->GetFilePath());
    // The text comparison alone proves little, because text() returns the raw string even when the
    // label renders it as markup. The height tells the two apart.
    QVERIFY(report->findChild<QLabel*>("fileLabel")->sizeHint().height() < 100);
    project()->SetFilePath(path);

    // Sorted by name; group members only through their group.
    auto* table = report->findChild<QTableView*>("tableView");
    QAbstractItemModel* model = table->model();
    QStringList names, types;
    for (int row = 0; row < model->rowCount(); ++row) {
        names << model->index(row, 1).data().toString();
        types << model->index(row, 2).data().toString();
        QCOMPARE(model->index(row, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }
    // The group's name is not known in advance, so the expected list is sorted here instead of
    // being written out in order.
    QStringList expected { "Main L", "Main R", m_group };
    expected.sort();
    QCOMPARE(names, expected);
    QCOMPARE(types.at(names.indexOf("Main L")), ZynCommonUtils::stringForType(ZYN_INVENTORY_FLOWN_ARRAY));
    QCOMPARE(
        types.at(names.indexOf(m_group)), ZynCommonUtils::stringForType(ZYN_INVENTORY_GROUPED_LOUDSPEAKERS));
    QCOMPARE(table->horizontalHeader()->sectionSize(0), 25);
    QCOMPARE(table->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
    QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);

    // Cancel closes; the view's request shows it again with the ticks cleared.
    tick({ "Main L" });
    QTest::mouseClick(report->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    QVERIFY(!report->isVisible());
    // Emits the view's signal directly, which tests the connection to the dialog without going
    // through the view's own controls.
    emit ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0)->ShowLoudspeakerDataSignal();
    QVERIFY(report->isVisible());
    QVERIFY(report->GetModel()->GetCheckedNames().isEmpty());
    report->close();
}

// Prints everything, checks text, page size and page count, then prints a single system to the
// same path to see the file replaced.
void TestSystemReport::tickedSystemsBecomePages()
{
    reportAction()->trigger();
    tick({ "Main L", "Main R", m_group });
    const QString path = m_out.filePath("report.pdf");
    generate(path);
    QVERIFY(!dialog()->isVisible());
    // Comparing the whole list also fails on an additional message, not just on a missing one.
    QCOMPARE(m_messages->texts(), QStringList { "Loudspeaker System Report Saved Successfully" });
    const QString text = pdfText(path);
    QVERIFY2(text.contains("Loudspeaker System Name:"), qPrintable(text.left(400)));
    // The delays were not ticked themselves; they can only get into the PDF through their group.
    for (const char* name : { "Main L", "Main R", "Delay A", "Delay B" })
        QVERIFY2(text.contains(QLatin1String(name)), name);
    QCOMPARE(text.count(m_group), 2); // the Group row of each member
    QVERIFY(text.contains("Processing Patch") && text.contains("Out 2"));
    const QString info = run("pdfinfo", { path });
    // pdfinfo prints the page size in points, captured here as width and height.
    QRegularExpression size("Page size:\\s+([0-9.]+) x ([0-9.]+) pts");
    const auto match = size.match(info);
    QVERIFY2(match.hasMatch(), qPrintable(info));
    // 90 x 160 mm is 255.1 x 453.5 pt; the engine receives the size in whole
    // points and rounds it once more to its own units (454.08 pt).
    QVERIFY2(qAbs(match.captured(1).toDouble() - 255.1) <= 0.5, qPrintable(info));
    // The tolerance is wider than for the width because 454.08 - 453.5 is 0.58, which 0.5 would
    // reject.
    QVERIFY2(qAbs(match.captured(2).toDouble() - 453.5) <= 0.6, qPrintable(info));
    const auto pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    // Two mains and the group's two members make four systems, so at least 8 pages.
    QVERIFY(pages.hasMatch() && pages.captured(1).toInt() >= 8); // two pages per system at least

    // The same file again: replaced, and said so.
    m_messages->messages.clear();
    reportAction()->trigger();
    // Ticking Main L alone is enough, since reopening the dialog cleared the three earlier ticks.
    tick({ "Main L" });
    generate(path);
    QCOMPARE(m_messages->texts(), QStringList { "Loudspeaker System Report Updated Successfully" });
    // Main R was in the first report, so its absence shows that the old content is gone.
    QVERIFY(!pdfText(path).contains("Main R"));
}

// An empty selection is not refused: it still gives a PDF with the title block and today's date,
// but no system pages.
void TestSystemReport::nothingTickedGivesTheTitleBlock()
{
    reportAction()->trigger();
    const QString path = m_out.filePath("title.pdf");
    generate(path);
    QCOMPARE(m_messages->texts(), QStringList { "Loudspeaker System Report Saved Successfully" });
    const QString text = pdfText(path);
    QVERIFY2(text.contains("Tarvek 3D") && text.contains("Unnamed"), qPrintable(text));
    QVERIFY(!text.contains("Loudspeaker System Name:"));
    QVERIFY(text.contains(QDate::currentDate().toString(Qt::TextDate)));
}

// Prints a document that tries to load from a local server and from a file and to run a script,
// then checks both the server and the PDF for traces of it.
void TestSystemReport::previewFetchesNothingElse()
{
    QTcpServer server;
    // Without a port argument the system picks a free one, which serverPort() then gives for the
    // probe addresses.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    connect(&server, &QTcpServer::newConnection, [&] { ++connections; });
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    const QString secret = m_out.filePath("secret.txt");
    QVERIFY(writeFile(secret, "SECRET-CONTENT"));
    // Each element tries another way out: image, stylesheet and frame over HTTP, a frame on a
    // local file, and a script that would write into the page.
    const QString html = ZynSystemReportHtml::StyleHead() + "<p>probe page</p><img src='" + base
        + "image.png'><link rel='stylesheet' href='" + base + "style.css'><iframe src='file://" + secret
        + "'></iframe><iframe src='" + base + "frame'></iframe><script>document.write('SCRIPT-RAN')</script>";
    reportAction()->trigger();
    const QString path = m_out.filePath("probe.pdf");
    // Hands the document straight to the renderer, bypassing ticks and chooser, since the report
    // builder would not produce such markup.
    dialog()->RenderReport(html, path, false);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog()->IsRendering(), 60000);
    // The counter rises only while events are processed, so a connection arriving just after the
    // rendering gets another 200 ms to be noticed.
    QTest::qWait(200);
    QCOMPARE(connections, 0);
    QVERIFY(!server.hasPendingConnections());
    QCOMPARE(m_messages->texts(), QStringList { "Loudspeaker System Report Saved Successfully" });
    const QString text = pdfText(path);
    // Shows that the document itself was printed; with an empty PDF the two checks for absent text
    // would pass without meaning anything.
    QVERIFY2(text.contains("probe page"), qPrintable(text));
    QVERIFY(!text.contains("SCRIPT-RAN"));
    QVERIFY(!text.contains("SECRET-CONTENT"));
}

// Replaces the print step with one that delivers no bytes and expects an error message, a closed
// dialog and an unchanged file.
void TestSystemReport::failedPrintKeepsTheOldFile()
{
    const QString path = m_out.filePath("old.pdf");
    QVERIFY(writeFile(path, "%PDF old report"));
    reportAction()->trigger();
    tick({ "Main L" });
    int prints = 0;
    // The replacement answers within the call itself, without a real print. A failing QCOMPARE in
    // it returns from the lambda before done is called.
    dialog()->SetPrintFunctionForTesting(
        [&prints](QWebEnginePage*, const QPageLayout& layout, std::function<void(const QByteArray&)> done) {
            ++prints;
            QCOMPARE(layout.pageSize().size(QPageSize::Millimeter), QSizeF(90, 160));
            QCOMPARE(layout.orientation(), QPageLayout::Portrait);
            QCOMPARE(layout.margins(QPageLayout::Point), QMarginsF(10, 10, 10, 10));
            // An empty array is how a failed print is reported to the dialog.
            done(QByteArray());
        });
    generate(path);
    // Makes sure the error came from the print step and not from a refusal before it.
    QCOMPARE(prints, 1);
    QCOMPARE(m_messages->texts(), QStringList { "Failed To Generate Loudspeaker System Report" });
    QCOMPARE(m_messages->messages.front().type, ZYN_MESSAGE_ERROR);
    QCOMPARE(readFile(path), QByteArray("%PDF old report"));
    QVERIFY(!dialog()->isVisible());
}

// Runs the same checks on each target that cannot be written. Unlike a failed print, this gives a
// warning and leaves the dialog open, so the user can choose another file.
void TestSystemReport::fileInUseKeepsTheDialogOpen()
{
    // A running program cannot be opened for writing, by root either
    // (ETXTBSY); a read-only file refuses a user.
    const QString running = m_out.filePath("running.pdf");
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), running));
    // The owner needs execute permission to start the copy. Write permission is kept so that only
    // the running program, not the file mode, stands in the way.
    QVERIFY(QFile::setPermissions(
        running, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QProcess program;
    program.start(running, { QStringLiteral("120") });
    QVERIFY(program.waitForStarted());
    QStringList targets { running };
    // Root is not held back by file permissions, so the read-only target would be writable there
    // and is left out.
    if (geteuid() != 0) {
        const QString locked = m_out.filePath("locked.pdf");
        QVERIFY(writeFile(locked, "%PDF locked"));
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner));
        targets << locked;
    }
    for (const QString& path : targets) {
        m_messages->messages.clear();
        const QByteArray before = readFile(path);
        // readFile gives an empty array on failure, so without this check the comparison at the
        // end could match two failed reads.
        QVERIFY(!before.isEmpty());
        reportAction()->trigger();
        int prints = 0;
        dialog()->SetPrintFunctionForTesting(
            [&prints](QWebEnginePage*, const QPageLayout&, std::function<void(const QByteArray&)> done) {
                ++prints;
                done(QByteArrayLiteral("%PDF new"));
            });
        generate(path);
        QCOMPARE(m_messages->texts(), QStringList { " File " + path + " is in use. Unable to overwrite it" });
        QCOMPARE(m_messages->messages.front().type, ZYN_MESSAGE_WARNING);
        QVERIFY(dialog()->isVisible());
        // The target is tested before anything is printed; otherwise the replacement would have
        // been called and counted.
        QCOMPARE(prints, 0);
        QCOMPARE(readFile(path), before);
        // The dialog stayed open, so it is closed here for the next target to start from a fresh
        // trigger.
        dialog()->close();
        // The function refers to this pass's counter and must not outlive it.
        dialog()->SetPrintFunctionForTesting({});
    }
    program.kill();
    // kill() only sends the signal; waiting lets the process end before its QProcess object is
    // destroyed.
    program.waitForFinished();
}

void TestSystemReport::groupedPositionsInProjectUnit()
{
    // An individual loudspeaker at x 1 m and a flown array, grouped; the
    // group moved by 10 m along x; feet chosen once the project exists. The
    // group's placement applies to metres, then the unit factor.
    ZynSystemObject* fill = addIndividual("Fill", 1.0);
    ZynSystemObject* flown = addFlown("Side", 30.0);
    QVERIFY(fill && flown);
    auto* fills = dynamic_cast<ZynObjectAssembly*>(group({ fill, flown }));
    QVERIFY(fills);
    double rear[3], at[3];
    fills->GetPosition(at);
    // Moves the group only. Fill then stands at 1 + 10 = 11 m in the project, although its own
    // position still reads 1.
    fills->SetPosition(at[0] + 10.0, at[1], at[2]);
    double member[3];
    fill->GetPosition(member);
    QCOMPARE(member[0], 1.0); // members keep their place within the group
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, QStringLiteral("Feet"));
    const double feet = ZynUnitManager::GetUnitFactor(ZYN_METERS, ZYN_FEET, ZYN_UNIT_DISTANCE);

    ZynSystemReportData data;
    // The group is passed along with the member because the member's own position lacks the
    // group's shift.
    QVERIFY(ZynSystemReport::Gather(fill, fills, data));
    QCOMPARE(data.distanceUnit, QStringLiteral("ft"));
    // 11 m times about 3.2808 is 36.089 ft, shown with two decimals as 36.09. Leaving out the
    // group would give 3.28, and adding its 10 after the conversion 13.28.
    QCOMPARE(ZynSystemReportHtml::Number(data.position[0]), QStringLiteral("36.09"));
    QVERIFY(
        ZynSystemReport::BuildPositionAndWeightTable(fill, fills).contains(QStringLiteral("Position (ft)")));
    QVERIFY(
        ZynSystemReport::BuildPositionAndWeightTable(fill, fills).contains(QStringLiteral(">36.09</td>")));
    QVERIFY(ZynSystemReport::Gather(flown, fills, data));
    flown->GetAnchorPointOffset(14, rear);
    // Only x carries the shift of 10, added in metres before the factor; z below is just
    // converted. Both sides are formatted before comparing, so they round alike.
    QCOMPARE(
        ZynSystemReportHtml::Number(data.rearPoint[0]), ZynSystemReportHtml::Number((rear[0] + 10.0) * feet));
    QCOMPARE(ZynSystemReportHtml::Number(data.rearPoint[2]), ZynSystemReportHtml::Number(rear[2] * feet));

    // The dialog's document holds both members with the group.
    const QString html = ZynSystemReport::BuildDocument(project(), { fills->GetName() });
    QVERIFY(html.contains(QStringLiteral(">Fill</td>")) && html.contains(QStringLiteral(">Side</td>")));
    QVERIFY(html.contains(QStringLiteral(">36.09</td>")));
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, QStringLiteral("Meters"));
}

// Builds a document of 100 systems with 41 elements each, 4,100 in all, and prints it in one go.
void TestSystemReport::documentBeyondTwoMegabytesPrints()
{
    QString html = ZynSystemReportHtml::StyleHead();
    for (int s = 1; s <= 100; ++s) {
        ZynSystemReportData data;
        data.name = QStringLiteral("Flown System %1").arg(s);
        data.elements << ZynSystemReportElement { "Generic Frame", 0.0, "P", "1", false };
        for (int e = 0; e < 40; ++e)
            data.elements << ZynSystemReportElement { "Box", 1.0, "ALDREN 816 1", "Out 1", true };
        html += ZynSystemReportHtml::SystemPages(data);
    }
    // Guards the premise of the test: should the markup ever become shorter, this fails instead of
    // quietly testing a small document. The size is taken in UTF-8 bytes, as 2 MB means 2,097,152
    // bytes here, not characters.
    QVERIFY(html.toUtf8().size() > 2 * 1024 * 1024);
    reportAction()->trigger();
    const QString path = m_out.filePath("large.pdf");
    dialog()->RenderReport(html, path, false);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog()->IsRendering(), 300000);
    QCOMPARE(m_messages->texts(), QStringList { "Loudspeaker System Report Saved Successfully" });
    // The name of the last system appears only if the document was printed to its end.
    QVERIFY(pdfText(path).contains("Flown System 100"));
}

// Written out instead of using QTEST_MAIN because PrepareApplication has to run before the
// QApplication exists; a URL scheme, for one, must be registered by then. The test object is
// declared after the application and so is destroyed before it.
int main(int argc, char** argv)
{
    ZynApplicationSetup::PrepareApplication();
    QApplication app(argc, argv);
    TestSystemReport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_systemreport.moc"
