#include "model/project/ZynProjectManager.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "io/project/ZynArchiveProjectStore.h"
#include "io/project/ZynProjectArchive.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "tests/support/ProjectTestFakes.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A store that answers with a prepared report and remembers what it was asked.
class ReportingStore : public ZynProjectStore
{
public:
    explicit ReportingStore(ZynProjectStoreReport answer, bool result)
        : m_answer(std::move(answer))
        , m_result(result)
    { }
    bool OpenTarvekFile(ZynProject*, const QString&, const QString& path, const ZynReplacementNameCallback&,
        ZynProgressCallback, std::function<bool()>, ZynProjectStoreReport& report) override
    {
        calls << QStringLiteral("open ") + path;
        report = m_answer;
        return m_result;
    }
    bool SaveTarvekFile(
        ZynProject*, const QString& fileName, const QString&, bool, ZynProjectStoreReport& report) override
    {
        calls << QStringLiteral("save ") + fileName;
        report = m_answer;
        return m_result;
    }
    bool ExportQuenorFile(ZynProject*, const QString&, const QString&) override { return m_result; }
    QString GetProjectFileType(const QString&, ZynProjectStoreReport& report) override
    {
        report = m_answer;
        return QString();
    }
    QPair<QString, QString> ImportDxfFromArchive(const QString&) override { return {}; }

    QStringList calls;

private:
    ZynProjectStoreReport m_answer;
    bool m_result;
};

} // namespace

class TestProjectManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void sixthProjectIsRefused();
    void namesAndActivation();
    void closingTheOnlyProject_data();
    void closingTheOnlyProject();
    void closingOneOfThree();
    void strayProjectLeavesNoActiveProject();
    void setActiveProject();
    void openAppendsSuffix_data();
    void openAppendsSuffix();
    void saveNamesTheProject();
    void backupOfANewProjectKeepsItUnsaved();
    void failedSaveIsReported();
    void storeReportDecidesTheOutcome();
    void duplicateLayerGuidsFromAFile();

private:
    ZynProjectManager* manager() { return ZynProjectManager::GetInstance(); }
};

void TestProjectManager::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    manager()->SetProjectStore(std::make_unique<ZynArchiveProjectStore>());
}

void TestProjectManager::cleanup()
{
    manager()->CloseAllProjects(false);
}

void TestProjectManager::sixthProjectIsRefused()
{
    FakeMessageHandler messages;
    for (int i = 0; i < 5; ++i)
        QCOMPARE(manager()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynProject* active = manager()->GetActiveProject();
    QCOMPARE(manager()->CreateProject(QStringLiteral("six")), int(ZynProjectManager::Refused));
    QCOMPARE(manager()->GetProjectCount(), 5);
    QCOMPARE(manager()->GetActiveProjectIndex(), 5);
    QCOMPARE(manager()->GetActiveProject(), active);
    QCOMPARE(messages.messages.size(), std::size_t(1));
    const auto& message = messages.messages.front();
    QCOMPARE(message.type, ZYN_MESSAGE_ERROR);
    QCOMPARE(message.text, QStringLiteral("Cannot open more than 5 projects!"));
    QVERIFY(message.title.isEmpty());
    QCOMPARE(message.timeout, -1);
}

void TestProjectManager::namesAndActivation()
{
    QSignalSpy changed(manager(), &ZynProjectManager::activeProjectChanged);
    QCOMPARE(manager()->CreateProject(QStringLiteral("Stage")), int(ZynProjectManager::Created));
    QCOMPARE(manager()->CreateProject(QStringLiteral("Arena")), int(ZynProjectManager::Created));
    QCOMPARE(manager()->CreateProject(QString()), int(ZynProjectManager::Created));
    QCOMPARE(manager()->GetActiveProject()->GetProjectName(), QStringLiteral("Project 3"));
    QCOMPARE(manager()->GetActiveProjectIndex(), 3);

    ZynReplacementNameCallback callback;
    manager()->OpenProject(manager()->GetActiveProject(), QStringLiteral("/tmp/venue"), callback, {});
    QCOMPARE(manager()->GetActiveProject()->GetProjectName(), QStringLiteral("venue"));
    QCOMPARE(manager()->GetActiveProjectIndex(), 3);
    QCOMPARE(changed.count(), 0);
}

void TestProjectManager::closingTheOnlyProject_data()
{
    QTest::addColumn<bool>("createEmpty");
    QTest::addColumn<int>("code");
    QTest::newRow("create empty") << true << 16;
    QTest::newRow("leave empty") << false << 15;
}

void TestProjectManager::closingTheOnlyProject()
{
    QFETCH(bool, createEmpty);
    QFETCH(int, code);
    QCOMPARE(manager()->CreateProject(QStringLiteral("Only")), int(ZynProjectManager::Created));
    BreadcrumbRecorder crumbs;
    QCOMPARE(manager()->CloseProject(QStringLiteral("Only"), createEmpty), code);
    if (createEmpty) {
        QCOMPARE(manager()->GetProjectCount(), 1);
        QCOMPARE(manager()->GetActiveProject()->GetProjectName(), QStringLiteral("Project 1"));
        QVERIFY(crumbs.crumbs.empty());
        return;
    }
    QCOMPARE(manager()->GetProjectCount(), 0);
    QVERIFY(!manager()->GetActiveProject());
    QCOMPARE(crumbs.crumbs.size(), std::size_t(1));
    QCOMPARE(crumbs.crumbs.front().first, std::string("ProjectManager"));
    QCOMPARE(crumbs.crumbs.front().second, std::string("GetActiveProject: projectList is empty"));
}

void TestProjectManager::closingOneOfThree()
{
    for (int i = 0; i < 3; ++i)
        manager()->CreateProject(QString());
    ZynProject* first = manager()->GetProject(0);
    QVERIFY(manager()->SetActiveProject(2));
    QCOMPARE(manager()->CloseProject(QStringLiteral("Project 2"), true), int(ZynProjectManager::Closed));
    QCOMPARE(manager()->GetProjectCount(), 2);
    QCOMPARE(manager()->GetActiveProject(), first);
    QCOMPARE(manager()->GetProject(1)->GetProjectName(), QStringLiteral("Project 3"));
}

void TestProjectManager::strayProjectLeavesNoActiveProject()
{
    QTemporaryDir dir;
    auto stray = std::make_unique<ZynProject>(nullptr);
    QCOMPARE(manager()->CreateProject(QString()), int(ZynProjectManager::Created));
    QVERIFY(!manager()->GetActiveProject());
    QCOMPARE(manager()->CloseProject(QStringLiteral("x"), false), int(ZynProjectManager::Closed));
    QCOMPARE(manager()->GetProjectCount(), 1);
    manager()->SaveProject(dir.filePath(QStringLiteral("x")), false, false);
    manager()->ExportQuenorFile(dir.filePath(QStringLiteral("x.zip")));
    QVERIFY(QDir(dir.path()).isEmpty());
    QCOMPARE(manager()->GetProject(0)->GetProjectName(), QStringLiteral("Project 1"));
}

void TestProjectManager::setActiveProject()
{
    manager()->CreateProject(QString());
    manager()->CreateProject(QString());
    QSignalSpy changed(manager(), &ZynProjectManager::activeProjectChanged);
    QVERIFY(manager()->SetActiveProject(2));
    QCOMPARE(changed.count(), 0);
    for (int index : { 3, 0, -1 }) {
        QVERIFY2(!manager()->SetActiveProject(index), qPrintable(QString::number(index)));
        QCOMPARE(manager()->GetActiveProjectIndex(), 2);
    }
    QCOMPARE(changed.count(), 0);
    QVERIFY(manager()->SetActiveProject(1));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(manager()->GetActiveProject(), manager()->GetProject(0));
}

void TestProjectManager::openAppendsSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("name");
    QTest::newRow("none") << "/d/a"
                          << "/d/a.tarvek"
                          << "a";
    QTest::newRow("zip") << "/d/a.zip"
                         << "/d/a.zip"
                         << "a";
    QTest::newRow("tarvek") << "/d/a.tarvek"
                            << "/d/a.tarvek"
                            << "a";
    QTest::newRow("upper case") << "/d/a.TARVEK"
                                << "/d/a.TARVEK.tarvek"
                                << "a.TARVEK";
}

// An archive that cannot be read leaves the project without a path, so that a
// later Save asks for a name instead of overwriting the file.
void TestProjectManager::openAppendsSuffix()
{
    QFETCH(QString, path);
    QFETCH(QString, opened);
    QFETCH(QString, name);
    FakeMessageHandler messages;
    manager()->CreateProject(QString());
    ZynProject* project = manager()->GetActiveProject();
    ZynReplacementNameCallback callback;
    manager()->OpenProject(project, path, callback, {});
    QCOMPARE(project->GetProjectName(), name);
    QVERIFY(project->GetFilePath().isEmpty());
    QVERIFY(project->GetLastSavedPath().isEmpty());
    QCOMPARE(messages.messages.size(), std::size_t(1));
    QCOMPARE(messages.messages.front().type, ZYN_MESSAGE_ERROR);
    QCOMPARE(messages.messages.front().text,
        QStringLiteral("Cannot open project file: ") + opened + QStringLiteral(" (the file cannot be read)"));
    QVERIFY(messages.messages.front().title.isEmpty());
    QCOMPARE(messages.messages.front().timeout, -1);
}

void TestProjectManager::saveNamesTheProject()
{
    QTemporaryDir dir;
    FakeMessageHandler messages;
    manager()->CreateProject(QStringLiteral("Before"));
    ZynProject* project = manager()->GetActiveProject();

    project->SetModified(true);
    QVERIFY(manager()->SaveProject(dir.filePath(QStringLiteral("x")), false, false));
    const QString saved = dir.filePath(QStringLiteral("x.tarvek"));
    QVERIFY(QFileInfo(saved).isFile());
    QCOMPARE(project->GetProjectName(), QStringLiteral("x"));
    QCOMPARE(project->GetFilePath(), saved);
    QVERIFY(!project->IsModified());

    // A backup copy keeps the name, the path and the unsaved changes.
    project->SetModified(true);
    manager()->SaveProject(dir.filePath(QStringLiteral("backup")), true, false);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("backup.tarvek"))).isFile());
    QCOMPARE(project->GetProjectName(), QStringLiteral("x"));
    QCOMPARE(project->GetFilePath(), saved);
    QVERIFY(project->IsModified());

    manager()->SaveProject(dir.filePath(QStringLiteral("x")), false, false);
    QVERIFY(!project->IsModified());
    QVERIFY(!manager()->SaveProject(QString(), false, false));
    QVERIFY(messages.messages.empty());
}

// An auto-save of a project never saved leaves it without a file, so the next
// Save asks for a name instead of writing into the backup ring.
void TestProjectManager::backupOfANewProjectKeepsItUnsaved()
{
    QTemporaryDir dir;
    FakeMessageHandler messages;
    manager()->CreateProject(QStringLiteral("Fresh"));
    ZynProject* project = manager()->GetActiveProject();
    project->SetModified(true);
    manager()->SaveProject(dir.filePath(QStringLiteral("Fresh_backup1")), true, false);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("Fresh_backup1.tarvek"))).isFile());
    QVERIFY(project->GetFilePath().isEmpty());
    QCOMPARE(project->GetProjectName(), QStringLiteral("Fresh"));
    QVERIFY(project->IsModified());
    QVERIFY(messages.messages.empty());
}

// The manager words the messages and keeps the project's file state from
// what the store reports; without a store nothing opens or saves.
void TestProjectManager::storeReportDecidesTheOutcome()
{
    ZynReplacementNameCallback callback;
    FakeMessageHandler messages;
    manager()->CreateProject(QStringLiteral("Show"));
    ZynProject* project = manager()->GetActiveProject();

    ZynProjectStoreReport damaged;
    damaged.damagedParts = QStringList { QStringLiteral("Geometry.xml") };
    auto store = std::make_unique<ReportingStore>(damaged, true);
    ReportingStore* tolerant = store.get();
    manager()->SetProjectStore(std::move(store));
    QVERIFY(manager()->OpenProject(project, QStringLiteral("/d/venue"), callback, {}));
    QCOMPARE(tolerant->calls, QStringList { QStringLiteral("open /d/venue.tarvek") });
    QVERIFY(project->GetFilePath().isEmpty());
    QCOMPARE(messages.messages.size(), std::size_t(1));
    QCOMPARE(messages.messages.front().type, ZYN_MESSAGE_WARNING);
    QVERIFY(messages.messages.front().text.contains(QStringLiteral("replaced by defaults: Geometry.xml.")));
    messages.messages.clear();

    ZynProjectStoreReport cancelled;
    cancelled.cancelled = true;
    manager()->SetProjectStore(std::make_unique<ReportingStore>(cancelled, false));
    QVERIFY(!manager()->OpenProject(project, QStringLiteral("/d/venue"), callback, {}));
    QVERIFY(messages.messages.empty()); // a cancelled open is logged only

    ZynProjectStoreReport refused;
    refused.errorText = QStringLiteral("too large");
    manager()->SetProjectStore(std::make_unique<ReportingStore>(refused, false));
    project->SetModified(true);
    const QString name = project->GetProjectName();
    QVERIFY(!manager()->SaveProject(QStringLiteral("/d/show"), false, false));
    QCOMPARE(messages.messages.size(), std::size_t(1));
    QCOMPARE(messages.messages.front().text,
        QStringLiteral("Cannot save project file: ")
            + QDir::toNativeSeparators(QStringLiteral("/d/show.tarvek"))
            + QStringLiteral(" (too large; nothing was written)"));
    QCOMPARE(project->GetProjectName(), name);
    QVERIFY(project->IsModified());
    messages.messages.clear();

    manager()->SetProjectStore(nullptr);
    QVERIFY(!manager()->HasProjectStore());
    QVERIFY(!manager()->SaveProject(QStringLiteral("/d/show"), false, false));
    QCOMPARE(project->GetProjectName(), name);
    QVERIFY(project->IsModified());
    QVERIFY(manager()->GetProjectFileType(QStringLiteral("/d/show.tarvek")).isEmpty());
    manager()->SetProjectStore(std::make_unique<ZynArchiveProjectStore>());
}

void TestProjectManager::failedSaveIsReported()
{
    QTemporaryDir dir;
    FakeMessageHandler messages;
    manager()->CreateProject(QStringLiteral("Show"));
    ZynProject* project = manager()->GetActiveProject();
    project->SetModified(true);
    const QString missingFolder = dir.filePath(QStringLiteral("gone/show"));
    QVERIFY(!manager()->SaveProject(missingFolder, false, false));
    // Nothing of the failed save sticks: name, path and changes stay.
    QVERIFY(project->IsModified());
    QCOMPARE(project->GetProjectName(), QStringLiteral("Show"));
    QVERIFY(project->GetFilePath().isEmpty());
    QCOMPARE(messages.messages.size(), std::size_t(1));
    QCOMPARE(messages.messages.front().type, ZYN_MESSAGE_ERROR);
    // The system's reason, not only the path.
    QVERIFY2(messages.messages.front().text.startsWith(QStringLiteral("Cannot save project file: ")
                 + missingFolder + QStringLiteral(".tarvek (cannot write in "))
            && messages.messages.front().text.endsWith(
                QStringLiteral(": No such file or directory; nothing was written)")),
        qPrintable(messages.messages.front().text));
    QCOMPARE(messages.messages.front().timeout, -1);
}

void TestProjectManager::duplicateLayerGuidsFromAFile()
{
    manager()->CreateProject(QString());
    ZynLayerManager* layers = manager()->GetActiveProject()->GetLayerManager();
    ZynLayerDescription description;
    description.guid = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    description.name = "Stage";
    ZynLayer* first = layers->CreateLayer(description, std::string());
    description.name = "Truss";
    ZynLayer* second = layers->CreateLayer(description, std::string());
    QVERIFY(first && second);
    QVERIFY(second->GetGUID() != first->GetGUID());
    QCOMPARE(layers->GetLayerByGuid(second->GetGUID()), second);
    QCOMPARE(layers->GetLayerCount(), 2);
    QCOMPARE(layers->GetInsertionLayer(), second);
    QCOMPARE(layers->RemoveLayer("Truss"), 6);
    QCOMPARE(layers->RemoveLayer("Stage"), 6);
    QCOMPARE(layers->GetLayerCount(), 0);
    QCOMPARE(std::distance(layers->LayersBegin(), layers->LayersEnd()), 0L);
}

QTEST_MAIN(TestProjectManager)
#include "tst_projectmanager.moc"
