// The main window's Loudspeaker System command opens the "Insert Loudspeaker"
// dialog prepared for the active project: its mode's kinds, its layers and
// the next default name; a point-source system renamed by a later Apply is
// renamed in the project too.
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynPointSourceLSInsert.h"
#include "dialogs/loudspeakers/insert/tests/PointSourceInsertFixture.h"
#include "main/ZynHomePage.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "tests/support/ProjectTestFakes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <memory>

// The tests build the whole main window, trigger its menu command and then work the dialog through
// its child widgets, found by object name. The window creates the dialog hidden, so it can be
// looked up among the application's top-level widgets before the command shows it. Project
// manager, message handler and screen width are shared by the process, so init() and cleanup()
// reset them around each test. The window is local to each test and is gone before cleanup() runs.
class TestLSInsertCommand : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensTheDialogForTheProject();
    void pointSourceRenameAfterApply();

private:
    // Finds the dialog whether it is shown or hidden, and returns null when no window has created
    // one.
    static ZynLSInsert* insertDialog()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* insert = qobject_cast<ZynLSInsert*>(widget))
                return insert;
        }
        return nullptr;
    }

    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestLSInsertCommand::init()
{
    // The project manager is a singleton that outlives a test, so leftovers are closed before the
    // window is built.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages = std::make_unique<FakeMessageHandler>();
    // A fixed width keeps the window's layout independent of the screen the test runs on.
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
}

void TestLSInsertCommand::cleanup()
{
    // The provider is global and would otherwise stay in force for whatever window is built next.
    ZynHomePage::SetScreenWidthProvider(nullptr);
    m_messages.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestLSInsertCommand::opensTheDialogForTheProject()
{
    ZynHomePage window;
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    QVERIFY(project);
    // The mode is set before the command is triggered, because the command prepares the dialog
    // from the project as it is at that moment.
    project->GetSettings()->applicationMode = 1;

    ZynLSInsert* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* insert = qobject_cast<ZynLSInsert*>(widget))
            dialog = insert;
    }
    QVERIFY(dialog);
    QVERIFY(!dialog->isVisible());

    auto* action = window.findChild<QAction*>("actionLoudspeaker_System");
    QVERIFY(action);
    // trigger() returns while the dialog is still open, so the test can go on reading its fields.
    action->trigger();
    QVERIFY(dialog->isVisible());
    QVERIFY(m_messages->messages.empty());

    auto* kinds = dialog->findChild<QComboBox*>("pageSwitch");
    QCOMPARE(kinds->count(), 7);
    // findText() gives -1 for a missing entry: this kind is not offered in mode 1, which leaves
    // seven.
    QCOMPARE(kinds->findText("VESK Loudspeaker System"), -1);
    QCOMPARE(kinds->currentText(), QString("Flown Loudspeaker System"));
    QCOMPARE(dialog->GetCurrentPage(), dialog->GetPage(ZynLSInsertPageKind::Flown));
    QCOMPARE(dialog->findChild<QLineEdit*>("insertObjectName")->text(), project->GetNextSystemName(1));
    auto* layers = dialog->findChild<QComboBox*>("layersComboBox");
    QCOMPARE(layers->count(), project->GetInsertableLayerNames().size());
    QCOMPARE(layers->currentText(), project->GetCurrentLayerName());

    QTest::mouseClick(dialog->findChild<QPushButton*>("cancelBtn"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
}

// Apply "PS 1", then Apply again as "PS 2": the main window moves the
// project's keys and the scene object's name with the system's anchor.
void TestLSInsertCommand::pointSourceRenameAfterApply()
{
    // The services must be ready before the window and its dialog are built.
    QVERIFY(PreparePointSourceServices());
    ZynHomePage window;
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    QVERIFY(project);
    project->GetSettings()->applicationMode = 1;
    ZynLSInsert* dialog = insertDialog();
    QVERIFY(dialog);
    window.findChild<QAction*>("actionLoudspeaker_System")->trigger();
    auto* kinds = dialog->findChild<QComboBox*>("pageSwitch");
    // The kind is chosen by its text, so the test does not depend on the order of the entries.
    kinds->setCurrentIndex(kinds->findText("Point Source Array System"));
    auto* page = dialog->findChild<ZynPointSourceLSInsert*>();
    QVERIFY(page);
    auto* name = dialog->findChild<QLineEdit*>("insertObjectName");
    auto* apply = dialog->findChild<QPushButton*>("applyBtn");

    name->setText("PS 1");
    // The first Apply inserts the system and leaves the dialog open, with the page remembering
    // what it inserted.
    QTest::mouseClick(apply, Qt::LeftButton);
    QVERIFY(page->GetInsertedSystem());
    // This pointer is kept across the second Apply. Reading "PS 2" from it later proves that the
    // same object was renamed, not replaced.
    ZynSystemObject* system = page->GetInsertedSystem()->GetSystemObject();
    QVERIFY(system);
    QCOMPARE(system->GetName(), QString("PS 1"));
    QCOMPARE(project->GetInventoryType("PS 1"), ZYN_INVENTORY_POINT_SOURCE_ARRAY);

    name->setText("PS 2");
    // With a system already inserted, Apply under another name must rename it and not add a second
    // one.
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(page->GetInsertedSystem()->GetAnchor()->GetName(), QString("PS 2"));
    const QMap<QString, ZynSystemLoudSpeakerArray*> arrays
        = project->GetArrayMap(ZYN_INVENTORY_POINT_SOURCE_ARRAY);
    // A single key shows both that "PS 1" was removed and that no second array was made.
    QCOMPARE(arrays.keys(), QStringList { "PS 2" });
    QCOMPARE(arrays.value("PS 2"), page->GetInsertedSystem());
    QCOMPARE(project->GetInventoryType("PS 1"), ZYN_INVENTORY_NONE);
    QCOMPARE(project->GetInventoryType("PS 2"), ZYN_INVENTORY_POINT_SOURCE_ARRAY);
    QCOMPARE(system->GetName(), QString("PS 2"));
    // The name check must follow the rename too: "PS 2" is now taken and "PS 1" is free again.
    QVERIFY(!project->IsNameUnique("PS 2", ZYN_INVENTORY_POINT_SOURCE_ARRAY, false));
    QVERIFY(project->IsNameUnique("PS 1", ZYN_INVENTORY_POINT_SOURCE_ARRAY, false));

    QTest::mouseClick(dialog->findChild<QPushButton*>("cancelBtn"), Qt::LeftButton);
}

// QTEST_MAIN would create the application first, but the default surface format for VTK's widget
// and the shared OpenGL contexts must both be set before QApplication exists.
int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestLSInsertCommand test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lsinsertcommand.moc"
