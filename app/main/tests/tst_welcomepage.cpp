// The welcome page driven offscreen (shown without a modal loop): recent
// projects and templates, Choose, Quit, Create, keys; and the copy of the
// shipped help pages into the application-data folder.
#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "main/ZynLocalHelp.h"
#include "main/ZynWelcomePage.h"
#include "ui_ZynWelcomePage.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Drives a welcome page through its form widgets and checks the rows it lists, the signals it
// emits and the recent list it changes. Before each test, init() saves and empties the recent list
// shared through ZynUISettings and builds a new page; cleanup() closes the page and puts the saved
// entries back. A test fills the list or sets a template provider first, then shows the page and
// works its table and buttons. The two help tests at the end use folders on disk instead of the
// page.
class TestWelcomePage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void recentsNewestFirstAndLimited();
    void recentNamesAreShownLiterally();
    void templatesByNameAndFolder();
    void quitAndCreateClose();
    void keysOnlyClearTheHighlight();
    void clearRecentProjects();
    void localHelpCopiesMissingPagesOnly();
    void shippedHelpHoldsEveryPageTheWindowOpens();

private:
    Ui_ZynWelcomePage* form() const { return m_page->GetForm(); }
    void fillRecents(int count);
    QStringList rowTexts(int row) const;
    void select(int row);

    QTemporaryDir m_appData;
    QStringList m_savedRecents;
    std::unique_ptr<ZynWelcomePage> m_page;
};

void TestWelcomePage::initTestCase()
{
    // Must run before a test asks for a path below this folder; QTemporaryDir deletes it together
    // with the test object.
    ZynUISettings::GetInstance()->setAppDataLocalDir(m_appData.path());
    ZynLogWriter::GetWriter()->Init();
}

void TestWelcomePage::init()
{
    // Read before the list is emptied, as cleanup() has no other copy to restore from.
    m_savedRecents = ZynUISettings::GetInstance()->GetRecentProjectList();
    ZynUISettings::GetInstance()->RemoveAllfromRecentList();
    m_page = std::make_unique<ZynWelcomePage>();
}

void TestWelcomePage::cleanup()
{
    if (m_page) {
        // Set before close(), because the close event is handled inside that call.
        m_page->SetClosedByProgram(true);
        m_page->close();
    }
    m_page.reset();
    ZynUISettings* settings = ZynUISettings::GetInstance();
    settings->RemoveAllfromRecentList();
    for (const QString& path : qAsConst(m_savedRecents))
        settings->AddToRecentList(path);
}

// Adds shows 1 to count in rising order, so the highest number is the newest entry. One arg() call
// fills both %1 marks, and none of the files exists on disk.
void TestWelcomePage::fillRecents(int count)
{
    for (int i = 1; i <= count; ++i)
        ZynUISettings::GetInstance()->AddToRecentList(QStringLiteral("/shows/venue%1/show%1.tarvek").arg(i));
}

// Reads the labels of the row's cell widget: the name first, then the folder if there is one.
// Without a cell widget the list is empty and value(0) gives an empty string, so a comparison
// fails instead of crashing.
QStringList TestWelcomePage::rowTexts(int row) const
{
    QStringList texts;
    QWidget* cell = form()->tableWidget->cellWidget(row, 0);
    if (cell) {
        for (const QLabel* label : cell->findChildren<QLabel*>())
            texts << label->text();
    }
    return texts;
}

void TestWelcomePage::select(int row)
{
    // Changes the table's selection model; the tests rely on the page reacting by enabling Choose
    // and recolouring the row.
    form()->tableWidget->selectRow(row);
}

void TestWelcomePage::recentsNewestFirstAndLimited()
{
    // Two more than the page lists: rows 0 to 9 hold show12 down to show3, so show1 and show2 get
    // no row.
    fillRecents(12);
    m_page->show();
    QCOMPARE(form()->tableWidget->rowCount(), 10);
    QCOMPARE(rowTexts(0).value(0), QString("show12"));
    QCOMPARE(rowTexts(9).value(0), QString("show3"));
    QVERIFY(rowTexts(0).value(1).endsWith("venue12"));
    QVERIFY(!form()->chooseBtn->isEnabled());
    QVERIFY(form()->clearRecent->isEnabled());

    QSignalSpy chosen(m_page.get(), &ZynWelcomePage::recentProjectClicked);
    select(0);
    QVERIFY(form()->chooseBtn->isEnabled());
    QTest::mouseClick(form()->chooseBtn, Qt::LeftButton);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().toString(), QString("/shows/venue12/show12.tarvek"));
    // Row 3 is the fourth newest, 12 - 3 = 9. The spy still holds the first click, hence last()
    // below.
    select(3);
    QTest::mouseClick(form()->chooseBtn, Qt::LeftButton);
    QCOMPARE(chosen.last().first().toString(), QString("/shows/venue9/show9.tarvek"));
}

void TestWelcomePage::recentNamesAreShownLiterally()
{
    // By default a QLabel guesses the format from the text and would draw these names as markup,
    // losing the tags.
    const QString folder = m_appData.path() + "/<i>dir";
    ZynUISettings::GetInstance()->AddToRecentList(folder + "/<b>x.tarvek");
    m_page->show();
    QWidget* cell = form()->tableWidget->cellWidget(0, 0);
    QVERIFY(cell);
    const QList<QLabel*> labels = cell->findChildren<QLabel*>();
    QCOMPARE(labels.size(), 2);
    QCOMPARE(labels[0]->text(), QString("<b>x"));
    // text() returns the raw string however it is drawn, so the format is checked too.
    for (const QLabel* label : labels)
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestWelcomePage::templatesByNameAndFolder()
{
    // The name with two dots is shown up to the first one, "a", while the emitted path must keep
    // "a.b.tarvek" whole.
    m_page->SetTemplateListProvider([] { return QStringList { "a.b.tarvek", "Theatre.tarvek" }; });
    m_page->show();
    form()->projectsTabBar->setCurrentIndex(1);
    QCOMPARE(form()->tableWidget->rowCount(), 2);
    QCOMPARE(rowTexts(0), QStringList({ "a" }));
    QCOMPARE(rowTexts(1), QStringList({ "Theatre" }));
    QVERIFY(!form()->clearRecent->isEnabled());

    QSignalSpy opened(m_page.get(), &ZynWelcomePage::openTemplate1ProjectClicked);
    select(0);
    QTest::mouseClick(form()->chooseBtn, Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    // cleanPath() drops a trailing slash, so the expected path has exactly one before the file
    // name.
    const QString folder = QDir::cleanPath(ZynUISettings::GetInstance()->getTemporaryTemplatesPath());
    QCOMPARE(opened.first().first().toString(), folder + "/a.b.tarvek");
    QVERIFY(!opened.first().first().toString().contains("//"));
}

void TestWelcomePage::quitAndCreateClose()
{
    QSignalSpy closeApp(m_page.get(), &ZynWelcomePage::closeApp);
    QSignalSpy create(m_page.get(), &ZynWelcomePage::WelcomePageCreateNewProject);
    m_page->show();
    QTest::mouseClick(form()->createNewBtn, Qt::LeftButton);
    QCOMPARE(create.size(), 1);
    QCOMPARE(closeApp.size(), 0);
    QVERIFY(!m_page->isVisible());
    QVERIFY(!m_page->IsClosedByProgram());

    // Create has only hidden the page, so it can be shown again. Both spies go on counting, and
    // closeApp rises from 0 to 1 through this second round alone.
    m_page->show();
    QTest::mouseClick(form()->cancelBtn, Qt::LeftButton);
    QCOMPARE(closeApp.size(), 1);
    QVERIFY(!m_page->isVisible());
}

void TestWelcomePage::keysOnlyClearTheHighlight()
{
    fillRecents(2);
    QSignalSpy chosen(m_page.get(), &ZynWelcomePage::recentProjectClicked);
    QSignalSpy closeApp(m_page.get(), &ZynWelcomePage::closeApp);
    m_page->show();
    select(1);
    // The same cell widget is read again after Escape, so the row must not be rebuilt in between.
    QWidget* frame = form()->tableWidget->cellWidget(1, 0);
    QCOMPARE(frame->styleSheet(), QString("background:#5a85d6;"));
    // Each key goes to the focused button and to the page, since in Qt either an auto-default
    // button or the dialog around it can turn Return into a click.
    for (Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
        form()->chooseBtn->setFocus();
        QTest::keyClick(form()->chooseBtn, key);
        QTest::keyClick(m_page.get(), key);
    }
    QCOMPARE(chosen.size(), 0);
    QVERIFY(m_page->isVisible());
    // A plain QDialog closes on Escape; this page must stay open and only drop the selection.
    QTest::keyClick(m_page.get(), Qt::Key_Escape);
    QVERIFY(m_page->isVisible());
    QCOMPARE(closeApp.size(), 0);
    QVERIFY(form()->tableWidget->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(frame->styleSheet(), QString("background: #6a6a6a;"));
}

void TestWelcomePage::clearRecentProjects()
{
    fillRecents(3);
    m_page->show();
    QTest::mouseClick(form()->clearRecent, Qt::LeftButton);
    QVERIFY(ZynUISettings::GetInstance()->GetRecentProjectList().isEmpty());
    QCOMPARE(form()->tableWidget->rowCount(), 0);
    QVERIFY(!form()->clearRecent->isEnabled());
    QVERIFY(!form()->chooseBtn->isEnabled());
}

void TestWelcomePage::localHelpCopiesMissingPagesOnly()
{
    QTemporaryDir program;
    const QString shipped = program.path() + "/Help";
    QVERIFY(QDir().mkpath(shipped + "/TARVEK_3D_Help"));
    auto write = [](const QString& path, const QByteArray& text) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    QVERIFY(write(shipped + "/index.html", "index"));
    QVERIFY(write(shipped + "/TARVEK_3D_Help/layers.html", "layers"));
    QVERIFY(write(shipped + "/TARVEK_3D_Help/tools.html", "tools"));
    QCOMPARE(ZynLocalHelp::ShippedHelpFolder(program.path()), shipped);
    QVERIFY(ZynLocalHelp::ShippedHelpFolder(program.path() + "/nowhere").isEmpty());

    QTemporaryDir data;
    const QString target = data.path() + "/Help";
    QVERIFY(QDir().mkpath(target + "/TARVEK_3D_Help"));
    QVERIFY(write(target + "/TARVEK_3D_Help/layers.html", "edited by the user"));
    // The result counts copied pages: three shipped, one already present, so 2. The present page
    // keeps its own text, and a second run finds nothing left to copy.
    QCOMPARE(ZynLocalHelp::CopyMissingPages(shipped, target), 2);
    auto read = [](const QString& path) {
        QFile file(path);
        // An unreadable file gives an empty array, which matches none of the expected texts.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QCOMPARE(read(target + "/index.html"), QByteArray("index"));
    QCOMPARE(read(target + "/TARVEK_3D_Help/tools.html"), QByteArray("tools"));
    QCOMPARE(read(target + "/TARVEK_3D_Help/layers.html"), QByteArray("edited by the user"));
    QCOMPARE(ZynLocalHelp::CopyMissingPages(shipped, target), 0);
    // An empty source, as ShippedHelpFolder() returns when it finds no folder, copies nothing.
    QCOMPARE(ZynLocalHelp::CopyMissingPages(QString(), target), 0);
}

void TestWelcomePage::shippedHelpHoldsEveryPageTheWindowOpens()
{
    // The build must define this macro as a string literal, or QStringLiteral does not compile.
    const QDir shipped(QStringLiteral(TARVEK_SHIPPED_HELP));
    const char* pages[] = { "index.html", "TARVEK_3D_Help/inventory.html",
        "TARVEK_3D_Help/object_settings.html", "TARVEK_3D_Help/measurement_view.html",
        "TARVEK_3D_Help/toolbar.html", "TARVEK_3D_Help/primitives.html", "TARVEK_3D_Help/modifiers.html",
        "TARVEK_3D_Help/properties.html", "TARVEK_3D_Help/layers.html", "TARVEK_3D_Help/tools.html",
        "TARVEK_3D_Help/express_settings.html", "TARVEK_3D_Help/status_bar.html",
        "TARVEK_3D_Help/processor_settings.html" };
    // QVERIFY2 leaves the test at the first failure, so only the first missing page is named.
    for (const char* page : pages)
        QVERIFY2(QFileInfo(shipped.filePath(QLatin1String(page))).isFile(), page);
}

QTEST_MAIN(TestWelcomePage)
#include "tst_welcomepage.moc"
