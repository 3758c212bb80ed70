// A project opened from an older product's archive on the real main window
// is new to this program: Save asks for a name, proposing "<base>.tarvek",
// saves there under that name and leaves the archive as it was.
#include "MainWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "dialogs/import/ZynImportTarvekXT.h"
#include "io/exchange/older/tests/OlderTestFiles.h"
#include "main/ZynFileChooser.h"
#include "model/project/ZynProject.h"
#include "ui_ZynHomePage.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Imports a small generated archive through the import dialog of a real main window, then saves
// the project three times: with the file chooser cancelled, with a path chosen, and with the path
// already known. The chooser is replaced by a handler that records each request in m_requests and
// returns m_answer, so m_answer has to be set before the command that asks. The archive's bytes
// are read before the import and compared again at the end.
class TestOlderArchiveSave : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveAsksForAName();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
    QList<ZynFileChooser::Request> m_requests;
    QString m_answer;
    QTemporaryDir m_dir;
};

void TestOlderArchiveSave::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    StartMainWindowTestLog();
}

void TestOlderArchiveSave::init()
{
    StartMainWindowTest(m_messages);
    m_requests.clear();
    // m_answer is read when the handler is called, not when it is installed, so one handler serves
    // the open, the cancelled save and the chosen save.
    ZynFileChooser::SetHandlerForTesting([this](const ZynFileChooser::Request& request) {
        m_requests << request;
        return m_answer;
    });
}

void TestOlderArchiveSave::cleanup()
{
    ZynFileChooser::SetHandlerForTesting({});
    EndMainWindowTest(m_messages);
}

void TestOlderArchiveSave::saveAsksForAName()
{
    ZynHomePage window;
    auto* dialog = window.findChild<ZynImportTarvekXT*>();
    QVERIFY(dialog);
    const QString archive = m_dir.filePath("Show.zip");
    OlderTestFiles::MakeZip(archive,
        { { "Show.xml",
            OlderTestFiles::Scenario("<layers><layer><layerName>Stage</layerName><visible>true</visible>"
                                     "<locked>false</locked></layer></layers>") } });
    const QByteArray original = readFile(archive);
    QVERIFY(!original.isEmpty());
    m_answer = archive;
    window.GetForm()->actionOpenTarvekXT_Project_2->trigger();
    QVERIFY(dialog->isVisible());
    QTest::mouseClick(dialog->findChild<QPushButton*>("importButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetLoadThread(), 20000);
    ZynProject* project = window.GetActiveProject();
    QCOMPARE(project->GetProjectName(), QStringLiteral("Show"));
    // Without a file path the first Save has nowhere to write and must ask.
    QVERIFY(project->GetFilePath().isEmpty());

    // Cancelled: nothing written, nothing renamed.
    m_requests.clear();
    // An empty path is what the chooser gives for Cancel.
    m_answer.clear();
    QVERIFY(!window.onActionSaveProjectTriggered());
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(m_requests[0].caption, QStringLiteral("Save Tarvek3D Project"));
    QCOMPARE(QFileInfo(m_requests[0].folder).fileName(), QStringLiteral("Show.tarvek"));
    QCOMPARE(project->GetProjectName(), QStringLiteral("Show"));

    // Chosen: saved there; a second Save asks no more.
    const QString target = m_dir.filePath("Show.tarvek");
    m_answer = target;
    QVERIFY(window.onActionSaveProjectTriggered());
    QVERIFY(QFile::exists(target));
    QCOMPARE(project->GetFilePath(), target);
    QCOMPARE(project->GetProjectName(), QStringLiteral("Show"));
    QVERIFY(window.onActionSaveProjectTriggered());
    // The cancelled save and the chosen one make two requests since the list was cleared; the
    // third save adds none.
    QCOMPARE(m_requests.size(), 2);
    QCOMPARE(readFile(archive), original);
    // QDir lists by name, so Show.tarvek comes before Show.zip, and no other file was left beside
    // them.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), (QStringList { "Show.tarvek", "Show.zip" }));
}

QTEST_MAIN(TestOlderArchiveSave)
#include "tst_olderarchivesave.moc"
