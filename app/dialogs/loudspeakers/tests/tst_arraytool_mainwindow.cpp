// The array tool reached from the side bar of the real main window: one
// picked cuboid opens it, a run made with Return copies the cuboid, hides
// the tool and releases the array button; the auto-save skips a tick while
// a run changes the project.
#include "dialogs/loudspeakers/tools/ZynArrayRectangle.h"
#include "main/tests/LogReader.h"
#include "main/tests/MainWindowFixture.h"

#include "common/ZynUnitManager.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObject.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// Runs a hook on the thread that raises a message, before recording it.
class HookedMessages : public FakeMessageHandler
{
public:
    void ShowMessage(
        int id, ZynMessageType type, const QString& text, const QString& title, int timeout) override
    {
        // The hook makes a blocking call to the GUI thread, so it may run only off that thread; on
        // it, the call would wait for itself.
        if (hook && QThread::currentThread() != qApp->thread())
            hook();
        FakeMessageHandler::ShowMessage(id, type, text, title, timeout);
    }
    std::function<void()> hook;
};

} // namespace

// init builds a fresh window and message handler for each test, while the temporary data folder
// serves the whole run.
class TestArrayToolMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void arrayButtonRunsTheTool();
    void autoSaveSkipsTicksWhileRunning();

private:
    ZynProject* project() const { return m_window->GetActiveProject(); }
    ZynArrayRectangle* tool() const;
    ZynObject* addPickedCuboid();
    void set(const char* name, const QString& text) const;

    QTemporaryDir m_appData;
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

void TestArrayToolMainWindow::initTestCase()
{
    // Points the application data folder at the temporary one before the log and the first window
    // are set up.
    ZynUISettings::GetInstance()->setAppDataLocalDir(m_appData.path());
    StartMainWindowTestLog();
    // Spin boxes read and write numbers by the default locale; fixing it keeps typed values the
    // same on machines with other settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestArrayToolMainWindow::init()
{
    StartMainWindowTest(m_messages);
    m_window = std::make_unique<ZynHomePage>();
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    // Drops whatever building the window raised, so a test sees its own messages.
    m_messages->messages.clear();
}

void TestArrayToolMainWindow::cleanup()
{
    m_window.reset();
    EndMainWindowTest(m_messages);
}

ZynArrayRectangle* TestArrayToolMainWindow::tool() const
{
    // Hidden windows are in this list too, so the tool is found before it opens and after a run
    // has closed it.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<ZynArrayRectangle*>(widget))
            return dialog;
    }
    return nullptr;
}

ZynObject* TestArrayToolMainWindow::addPickedCuboid()
{
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.x = 1;
    request.name = project()->GetNextObjectName(ZYN_CUBOID);
    ZynObject* cuboid = project()->GetObject(project()->AddObject(request).id);
    ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
    if (cuboid)
        project()->SetPickedObjectIds({ cuboid->GetGUID() });
    return cuboid;
}

void TestArrayToolMainWindow::set(const char* name, const QString& text) const
{
    auto* field = tool()->findChild<ZynDoubleSpinBox*>(QLatin1String(name));
    field->findChild<QLineEdit*>()->setText(text);
    // Turns the text put into the line edit into the box's value at once, as leaving the field
    // would.
    field->interpretText();
}

void TestArrayToolMainWindow::arrayButtonRunsTheTool()
{
    QVERIFY(project());
    ZynObject* cuboid = addPickedCuboid();
    QVERIFY(cuboid);
    QVERIFY(tool());
    QPushButton* arrayBtn = m_window->GetSideBarForm()->arrayBtn;
    arrayBtn->click();
    QVERIFY(tool()->isVisible());
    QVERIFY(arrayBtn->isChecked());

    set("xQty", "2");
    set("xSpacing", "2");
    // A widget takes the keyboard focus only in the active window, so the tool is activated before
    // the spin box asks for it.
    QApplication::setActiveWindow(tool());
    auto* spacing = tool()->findChild<ZynDoubleSpinBox*>(QStringLiteral("xSpacing"));
    spacing->setFocus();
    // The key goes to the spin box and not to the dialog, so this also checks that Return in a
    // field starts the run.
    QTest::keyClick(spacing, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(tool()->isHidden(), 20000);
    // Hiding and the end of the run are separate events, so the second is waited for as well.
    QTRY_VERIFY(!tool()->IsRunning());
    // The quantity counts the original: xQty 2 gives the picked cuboid and one copy, two ids in
    // its layer.
    QCOMPARE(cuboid->GetLayer()->GetInsertionObjectIDList().size(), 2);
    QVERIFY(!arrayBtn->isChecked());
    QVERIFY(!ZynCanvasManager::GetInstance()->IsRenderLocked());
}

void TestArrayToolMainWindow::autoSaveSkipsTicksWhileRunning()
{
    // The refusal is raised on the worker; the GUI thread, inside the busy
    // indicator's loop, runs an auto-save tick meanwhile.
    // The old handler uninstalls itself when it goes: it goes first.
    m_messages.reset();
    auto* hooked = new HookedMessages;
    m_messages.reset(hooked);
    bool runningAtTick = false;
    QStringList log;
    hooked->hook = [&] {
        // The worker blocks here until the GUI thread has run the lambda, so the run cannot finish
        // before the tick is over. The captured locals are written during that wait.
        QMetaObject::invokeMethod(
            m_window.get(),
            [&] {
                runningAtTick = tool()->IsRunning();
                const LogReader reader;
                m_window->AutoSaveTask();
                log = reader.Lines();
            },
            Qt::BlockingQueuedConnection);
    };

    QVERIFY(addPickedCuboid());
    m_window->GetSideBarForm()->arrayBtn->click();
    // 5 x 5 x 5 makes 125, above the limit of 100, so the worker refuses the run and raises the
    // message that fires the hook.
    for (const char* name : { "xQty", "yQty", "zQty" })
        set(name, "5");
    QSignalSpy done(tool(), &ZynArrayRectangle::done);
    QMetaObject::invokeMethod(tool(), "onOkClicked");
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 20000);
    QCOMPARE(m_messages->texts(),
        QStringList { "Maximum of 100 Geometries can be created\n in an Array operation" });
    QVERIFY(runningAtTick);
    QVERIFY(log.filter("Auto Save skipped").size() == 1);
    // A refused run leaves the tool open, unlike the finished one in arrayButtonRunsTheTool, but
    // the array button is released in both cases.
    QVERIFY(tool()->isVisible());
    QVERIFY(!m_window->GetSideBarForm()->arrayBtn->isChecked());
    QVERIFY(!tool()->IsRunning());
}

QTEST_MAIN(TestArrayToolMainWindow)
#include "tst_arraytool_mainwindow.moc"
