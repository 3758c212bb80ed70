// The main window's project commands and their helpers, driven headless.
#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "main/ZynHomePage.h"
#include "main/ZynToolBar.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/tests/ProjectTestFakes.h"
#include "model/project/tests/RectangleFixture.h"
#include "prediction/ZynSplPredictionData.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynModelSpaceView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <vtkActorCollection.h>
#include <vtkRenderer.h>

#include <memory>

namespace {

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestProjectCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void copyFileToProjectFolder();
    void clearRecentFiles();
    void createNewProject();
    void sixthProjectIsRefusedUntouched();
    void applySplSettingsNeedsResults();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestProjectCommands::initTestCase()
{
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
}

void TestProjectCommands::init()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages = std::make_unique<FakeMessageHandler>();
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
}

void TestProjectCommands::cleanup()
{
    ZynHomePage::SetScreenWidthProvider(nullptr);
    m_messages.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestProjectCommands::copyFileToProjectFolder()
{
    ZynHomePage window;
    const QString folder = window.GetActiveProject()->GetTemporaryFolder();
    QVERIFY(!folder.isEmpty());
    QTemporaryDir sources;
    const QString drawing = sources.filePath("hall.dxf");
    const QString copy = QDir(folder).filePath("hall.dxf");

    // New file: copied.
    QVERIFY(writeFile(drawing, "first revision"));
    QCOMPARE(window.CopyFileToProjectFolder(drawing), 0);
    QCOMPARE(readFile(copy), QByteArray("first revision"));

    // The same file again: the copy is left as it is.
    {
        QFile file(copy);
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(
            file.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000), QFileDevice::FileModificationTime));
    }
    QCOMPARE(window.CopyFileToProjectFolder(drawing), 0);
    QCOMPARE(QFileInfo(copy).lastModified(), QDateTime::fromSecsSinceEpoch(1000000000));

    // A revised drawing of the same name replaces the old copy, also when
    // only its content (not its size) differs.
    QVERIFY(writeFile(drawing, "FIRST revision"));
    QCOMPARE(window.CopyFileToProjectFolder(drawing), 0);
    QCOMPARE(readFile(copy), QByteArray("FIRST revision"));
    QVERIFY(writeFile(drawing, "second, longer revision"));
    QCOMPARE(window.CopyFileToProjectFolder(drawing), 0);
    QCOMPARE(readFile(copy), QByteArray("second, longer revision"));

    // A target that cannot be written (a folder at its path) answers 22 and
    // leaves nothing behind in the working folder.
    const QString blocked = sources.filePath("plan.dxf");
    QVERIFY(writeFile(blocked, "plan"));
    QVERIFY(QDir(folder).mkdir("plan.dxf"));
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(window.CopyFileToProjectFolder(blocked), 22);
    QVERIFY(QFileInfo(QDir(folder).filePath("plan.dxf")).isDir());
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), before);

    // A source that cannot be read answers 22 and keeps the previous copy.
    QCOMPARE(window.CopyFileToProjectFolder(sources.filePath("missing/hall.dxf")), 22);
    QCOMPARE(readFile(copy), QByteArray("second, longer revision"));
}

void TestProjectCommands::clearRecentFiles()
{
    ZynHomePage window;
    ZynUISettings* settings = ZynUISettings::GetInstance();
    QTemporaryDir folder;
    const QString recent = folder.filePath("a.tarvek");
    QVERIFY(writeFile(recent, "x"));
    settings->AddToRecentList(recent);
    QVERIFY(!settings->GetRecentProjectList().isEmpty());
    QMenu* menu = window.GetForm()->menu_Open_Recent;
    menu->addAction(recent);

    // An entry without text clears nothing and writes no log line.
    QAction blank;
    QObject::connect(&blank, &QAction::triggered, &window, &ZynHomePage::ClearRecentFileTriggered);
    const qint64 logSize = QFileInfo(ZynLogWriter::GetWriter()->FileName()).size();
    blank.trigger();
    QVERIFY(!settings->GetRecentProjectList().isEmpty());
    QVERIFY(!menu->isEmpty());
    QCOMPARE(QFileInfo(ZynLogWriter::GetWriter()->FileName()).size(), logSize);

    QAction clear(QStringLiteral("Clear Recent Projects"));
    QObject::connect(&clear, &QAction::triggered, &window, &ZynHomePage::ClearRecentFileTriggered);
    clear.trigger();
    QVERIFY(settings->GetRecentProjectList().isEmpty());
    QVERIFY(menu->isEmpty());
}

void TestProjectCommands::createNewProject()
{
    ZynHomePage::SetScreenWidthProvider([] { return 1280; });
    ZynHomePage window;
    ZynProject* first = window.GetActiveProject();
    window.CreateNewProject();
    ZynProject* second = window.GetActiveProject();
    QVERIFY(second && second != first);
    QCOMPARE(second, ZynProjectManager::GetInstance()->GetActiveProject());
    QCOMPARE(second->GetLayerManager()->GetLayerCount(), 1);
    QCOMPARE(window.minimumWidth(), 1280);
    QVERIFY(window.IsInteractionEnabled());
    // The previous project's measurement-viewer state stays in its working folder.
    QVERIFY(QFileInfo::exists(QDir(first->GetTemporaryFolder()).filePath("measurementviewer.xml")));
}

void TestProjectCommands::sixthProjectIsRefusedUntouched()
{
    ZynHomePage window;
    for (int i = 1; i < ZynProjectManager::MaxProjects; ++i)
        window.CreateNewProject();
    QCOMPARE(ZynProjectManager::GetInstance()->GetProjectCount(), 5);
    ZynProject* active = window.GetActiveProject();
    vtkRenderer* renderer = ZynCanvasManager::GetInstance()->GetView(0)->GetRenderer();
    const int emptyActors = renderer->GetActors()->GetNumberOfItems();
    QVERIFY(AddTestRectangle(active, "Stage", 0, 0, 0, 4, 6));
    ZynCanvasManager::GetInstance()->UpdateScene(true, true, false);
    const int shownActors = renderer->GetActors()->GetNumberOfItems();
    QVERIFY(shownActors > emptyActors);
    const int before = int(m_messages->messages.size());
    window.CreateNewProject();
    QCOMPARE(int(m_messages->messages.size()), before + 1);
    const auto& message = m_messages->messages.back();
    QCOMPARE(message.text, QString("Cannot open more than 5 projects!"));
    QCOMPARE(message.type, ZYN_MESSAGE_ERROR);
    QVERIFY(message.title.isEmpty());
    QCOMPARE(message.timeout, -1);
    QCOMPARE(window.GetActiveProject(), active);
    QCOMPARE(ZynProjectManager::GetInstance()->GetProjectCount(), 5);
    // The views still show the active project's objects.
    QCOMPARE(renderer->GetActors()->GetNumberOfItems(), shownActors);
    QVERIFY(window.IsInteractionEnabled());
}

void TestProjectCommands::applySplSettingsNeedsResults()
{
    ZynHomePage window;
    ZynSplPredictionData* data = window.GetActiveProject()->GetPredictionData();
    QVERIFY(data);
    QPushButton* clear = window.GetToolBar()->clear;
    clear->hide();

    // Without results every call changes nothing.
    data->SetMapResultsValid(false);
    window.ApplySPLSettings(true, true, true);
    QVERIFY(clear->isHidden());
    QVERIFY(!data->IsMapResultsValid());

    // With results, no flag changes nothing either.
    data->SetMapResultsValid(true);
    window.ApplySPLSettings(false, false, false);
    QVERIFY(clear->isHidden());

    // A value change redraws and brings the Clear button back; results stay.
    window.ApplySPLSettings(false, true, false);
    QVERIFY(!clear->isHidden());
    QVERIFY(data->IsMapResultsValid());
    QCOMPARE(window.GetToolBar()->clearSpacer->sizeHint(), QSize(6, 20));
}

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestProjectCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_projectcommands.moc"
