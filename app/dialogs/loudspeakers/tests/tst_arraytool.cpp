// The array tool offscreen on a real project with one picked cuboid: grid and
// polar runs on the worker thread with one Paste step, refusals that keep
// the dialog open, unit changes, keys and the Tab rings.
#include "dialogs/loudspeakers/FocusForwarder.h"
#include "dialogs/loudspeakers/tools/ZynArrayRectangle.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynAction.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "tests/support/ScriptedMessageHandler.h"
#include "view3d/ZynCanvasManager.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Records the scene updates and whether the dialog was still running then.
class LockCanvas : public ZynCanvasManager
{
public:
    // Registers the object under construction as the canvas instance, and the destructor clears
    // that registration whoever holds it. An old canvas therefore has to be destroyed before a new
    // one is built, or its destructor would wipe out the new registration.
    LockCanvas() { SetInstanceForTesting(this); }
    ~LockCanvas() override { SetInstanceForTesting(nullptr); }
    void UpdateScene(bool, bool, bool) override
    {
        ++updates;
        // Each call overwrites both flags, so a test reads the state at the latest update only.
        // The null check covers updates that arrive before init() has set `dialog`.
        lockedAtUpdate = IsRenderLocked();
        runningAtUpdate = dialog && dialog->IsRunning();
    }
    ZynArrayRectangle* dialog = nullptr;
    int updates = 0;
    bool lockedAtUpdate = false;
    bool runningAtUpdate = false;
};

// Runs a hook on the thread that raises a message, before recording it.
class HookedMessages : public ScriptedMessageHandler
{
public:
    void ShowMessage(
        int id, ZynMessageType type, const QString& text, const QString& title, int timeout) override
    {
        // Messages raised on the GUI thread skip the hook. A hook that blocks until the GUI thread
        // answers would deadlock if it ran on that thread.
        if (hook && QThread::currentThread() != qApp->thread())
            hook();
        ScriptedMessageHandler::ShowMessage(id, type, text, title, timeout);
    }
    std::function<void()> hook;
};

} // namespace

// Every test function gets its own project, cuboid, canvas, message handler and dialog from
// init(), and cleanup() takes them down again, so no test depends on what an earlier one typed or
// created.
class TestArrayTool : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void gridRunIsOnePasteStep();
    void refusedRunKeepsTheDialog();
    void singleItemMakesNoCopy();
    void polarRunWithRotation();
    void unitChangeRescalesValues();
    void keysAndCancel();
    void busyIndicatorOutlastsEscapeAndCancel();
    void tabRings();

private:
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    // The name must belong to a child of exactly this kind: findChild gives null otherwise, and
    // the callers use the result without checking it.
    template <class T> T* find(const char* name) const
    {
        return m_dialog->findChild<T*>(QLatin1String(name));
    }
    ZynDoubleSpinBox* box(const char* name) const { return find<ZynDoubleSpinBox>(name); }
    // Types a value as the user does: text, then Return commits it (and runs
    // the tool when `run`); without `run` the focus leaves instead.
    void type(const char* name, const QString& text);
    // Clicks OK and waits for the end of the run.
    void run();
    QList<ZynObject*> layerObjects() const;

    std::unique_ptr<ScriptedMessageHandler> m_messages;
    std::unique_ptr<LockCanvas> m_canvas;
    std::unique_ptr<ZynArrayRectangle> m_dialog;
    // Looked up in the project rather than owned here; init() fetches it again for each test
    // because cleanup() closes the project.
    ZynObject* m_cuboid = nullptr;
    // Three different non-zero coordinates, so a mixed-up axis or an offset taken from the origin
    // shows in the results.
    double m_centre[3] = { 3, 4, 1 };
};

void TestArrayTool::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynUISettings::GetInstance()->setHistorySize(100);
    // Fixes the decimal point, so texts such as "3.28" compare equal whatever locale the machine
    // uses.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestArrayTool::init()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages = std::make_unique<ScriptedMessageHandler>();
    m_canvas = std::make_unique<LockCanvas>();
    QVERIFY(ZynProjectManager::GetInstance()->CreateProject(QString()) >= 0);
    QVERIFY(project());
    project()->CreateDefaultLayer();
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.x = m_centre[0];
    request.y = m_centre[1];
    request.z = m_centre[2];
    m_cuboid = project()->GetObject(project()->AddObject(request).id);
    QVERIFY(m_cuboid);
    // The tool works on the picked objects, so the pick is made before the dialog is built and
    // prepared.
    project()->SetPickedObjectIds({ m_cuboid->GetGUID() });
    // Has to follow AddObject: the undo counts in the tests must cover the array run alone and
    // none of the setup.
    project()->GetActionExecution()->GetHistory().Clear();
    m_dialog = std::make_unique<ZynArrayRectangle>();
    m_canvas->dialog = m_dialog.get();
    m_dialog->PrepareToShow();
    m_dialog->show();
    // Focus and key handling depend on an active window, which an offscreen platform may not
    // provide by itself.
    QApplication::setActiveWindow(m_dialog.get());
}

void TestArrayTool::cleanup()
{
    m_dialog.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_canvas.reset();
    m_messages.reset();
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

// Writes straight into the embedded line edit and makes the spin box parse it at once. No key
// event is sent and the focus does not move, so this never starts a run; tests that need real keys
// send them themselves.
void TestArrayTool::type(const char* name, const QString& text)
{
    ZynDoubleSpinBox* field = box(name);
    field->findChild<QLineEdit*>()->setText(text);
    field->interpretText();
}

// The spy exists before the click, so a signal sent while click() is still executing is counted
// too. `done` is expected for refused runs as well as successful ones. A timeout marks the test as
// failed but returns from this helper only.
void TestArrayTool::run()
{
    QSignalSpy done(m_dialog.get(), &ZynArrayRectangle::done);
    find<QPushButton>("ok")->click();
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 20000);
    QTRY_VERIFY(!m_dialog->IsRunning());
}

// Lists the whole layer of the original cuboid, original included, so an expected size is always
// the number of copies plus one.
QList<ZynObject*> TestArrayTool::layerObjects() const
{
    QList<ZynObject*> objects;
    ZynLayer* layer = m_cuboid->GetLayer();
    for (const QString& id : layer->GetInsertionObjectIDList())
        objects << layer->GetObject(id);
    return objects;
}

void TestArrayTool::gridRunIsOnePasteStep()
{
    QCOMPARE(m_dialog->objectName(), QString("ZynArrayPolar"));
    QCOMPARE(m_dialog->windowTitle(), QString("Array"));
    QCOMPARE(m_dialog->minimumSize(), QSize(350, 300));
    QCOMPARE(m_dialog->maximumSize(), QSize(350, 300));
    QCOMPARE(m_dialog->windowModality(), Qt::ApplicationModal);
    // zQty is left alone, so the grid is 3 x 2 x 1: six objects, of which five are copies.
    type("xQty", "3");
    type("yQty", "2");
    type("xSpacing", "2");
    type("ySpacing", "2");
    run();

    QVERIFY(m_dialog->isHidden());
    QVERIFY(!m_canvas->IsRenderLocked());
    // The last redisplay comes once the lock is clear, before the run ends.
    QVERIFY(m_canvas->updates >= 1);
    QVERIFY(!m_canvas->lockedAtUpdate);
    QVERIFY(m_canvas->runningAtUpdate);
    const QList<ZynObject*> objects = layerObjects();
    QCOMPARE(objects.size(), 6);
    QSet<QPair<int, int>> cells;
    for (ZynObject* object : objects) {
        const ZynPrimitiveProperties* p = object->GetProperties();
        const double dx = p->GetX() - m_centre[0], dy = p->GetY() - m_centre[1];
        // The cast gives both sides the same type, which QCOMPARE requires.
        QCOMPARE(p->GetZ(), float(m_centre[2]));
        // qFuzzyCompare is relative and useless near zero, hence the added 1. With a spacing of 2,
        // an object at dx = 4 compares 4 / 2 + 1 = 3 with 2 + 1.0, and the original at dx = 0
        // compares 1 with 1.
        QVERIFY2(qFuzzyCompare(dx / 2 + 1, qRound(dx / 2) + 1.0)
                && qFuzzyCompare(dy / 2 + 1, qRound(dy / 2) + 1.0),
            qPrintable(QString("%1 %2").arg(dx).arg(dy)));
        cells.insert({ qRound(dx / 2), qRound(dy / 2) });
    }
    // Six objects filling six distinct cells means that no two share a place.
    QCOMPARE(cells, (QSet<QPair<int, int>> { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 0, 1 }, { 1, 1 }, { 2, 1 } }));
    // All five copies have to be undone by a single step.
    QCOMPARE(project()->GetActionExecution()->GetHistory().GetUndoCount(), 1);
    QCOMPARE(project()->GetActionExecution()->GetHistory().GetUndoList().first()->GetType(),
        int(ZYN_ACTION_PASTE));
    QCOMPARE(project()->GetPickedObjectIds(), QList<QString> { m_cuboid->GetGUID() });
}

// 5 x 5 x 5 makes 125 objects, above the limit of 100. The run is refused as a whole: no partial
// grid is left, the typed values stay and the render lock is released.
void TestArrayTool::refusedRunKeepsTheDialog()
{
    for (const char* name : { "xQty", "yQty", "zQty" })
        type(name, "5");
    run();
    QCOMPARE(m_messages->texts(),
        QStringList { "Maximum of 100 Geometries can be created\n in an Array operation" });
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(box("zQty")->text(), QString("5"));
    QCOMPARE(layerObjects().size(), 1);
    QVERIFY(!m_canvas->IsRenderLocked());
}

// With the quantities untouched there is nothing to add. That counts as a finished run, so the
// dialog closes without a message.
void TestArrayTool::singleItemMakesNoCopy()
{
    run();
    QVERIFY(m_dialog->isHidden());
    QCOMPARE(layerObjects().size(), 1);
    QVERIFY(m_messages->messages.empty());
}

void TestArrayTool::polarRunWithRotation()
{
    ZynCustomComboBox* selection = find<ZynCustomComboBox>("arraySelection");
    selection->setFocus();
    QTest::keyClick(selection, Qt::Key_Down);
    QVERIFY(!m_dialog->IsRectangleMode());
    QVERIFY(find<QWidget>("arrayPolarWidget")->isVisible());
    QVERIFY(find<QWidget>("arrayRectangleWidget")->isHidden());
    // The count includes the original, so four items mean three copies.
    type("noOfItems", "4");
    type("angle", "90");
    find<QCheckBox>("isRotAbtRef")->setChecked(true);
    run();
    QVERIFY(m_dialog->isHidden());
    QCOMPARE(layerObjects().size(), 4);
    QCOMPARE(project()->GetActionExecution()->GetHistory().GetUndoCount(), 1);
    QCOMPARE(project()->GetActionExecution()->GetHistory().GetUndoList().first()->GetType(),
        int(ZYN_ACTION_PASTE));

    // Back to the grid: its values were kept, and so were the polar ones.
    m_dialog->show();
    QTest::keyClick(selection, Qt::Key_Up);
    QVERIFY(m_dialog->IsRectangleMode());
    QCOMPARE(box("noOfItems")->text(), QString("4"));
}

void TestArrayTool::unitChangeRescalesValues()
{
    type("xSpacing", "1");
    QCOMPARE(find<QLabel>("arrayUnits")->text(), QString("m"));
    // The project setting and the unit manager are changed together, so the dialog finds the same
    // unit in both.
    project()->GetSettings()->distanceUnit = QStringLiteral("Feet");
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    m_dialog->PrepareToShow();
    QCOMPARE(m_dialog->GetUnitText(), QString("Feet"));
    // 1 m is 3.28084 ft, shown with two decimals.
    QCOMPARE(box("xSpacing")->text(), QString("3.28"));
    // The range is converted along with the value: -99 m comes to -324.80 ft and 99.99 m to 328.05
    // ft.
    QCOMPARE(box("xSpacing")->minimum(), -324.80);
    QCOMPARE(box("xSpacing")->maximum(), 328.05);
    QCOMPARE(find<QLabel>("arrayUnits")->text(), QString("ft"));
    QCOMPARE(find<QLabel>("polarUnits")->text(), QString("(ft)"));
    // Showing again in the same unit changes nothing.
    m_dialog->PrepareToShow();
    // Converting a second time would have turned 3.28 into about 10.76.
    QCOMPARE(box("xSpacing")->text(), QString("3.28"));
}

void TestArrayTool::keysAndCancel()
{
    QSignalSpy done(m_dialog.get(), &ZynArrayRectangle::done);
    ZynDoubleSpinBox* spacing = box("xSpacing");
    spacing->setFocus();
    // Neither Escape nor the keypad's Enter may close the dialog or start a run, unlike the main
    // Return key used further down.
    QTest::keyClick(spacing, Qt::Key_Escape);
    QTest::keyClick(spacing, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(done.size(), 0);

    find<QPushButton>("cancel")->click();
    QVERIFY(m_dialog->isHidden());
    // Cancel emits `done` too, which is why the run below waits for a count of 2.
    QCOMPARE(done.size(), 1);

    // Return in a spacing box commits the typed value and runs.
    m_dialog->show();
    QApplication::setActiveWindow(m_dialog.get());
    type("xQty", "2");
    spacing->setFocus();
    // Selecting the old text first makes the typed 3 replace it instead of being inserted into it.
    spacing->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(spacing, "3");
    QTest::keyClick(spacing, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, 20000);
    QVERIFY(m_dialog->isHidden());
    QCOMPARE(layerObjects().size(), 2);
}

void TestArrayTool::busyIndicatorOutlastsEscapeAndCancel()
{
    // The refusal of a too large grid is raised on the worker; while it is held
    // there, the GUI thread (inside the busy indicator's loop) tries to end the run.
    m_messages.reset();
    // The plain pointer is kept only to set the hook; m_messages owns the handler.
    auto* hooked = new HookedMessages;
    m_messages.reset(hooked);
    QSignalSpy done(m_dialog.get(), &ZynArrayRectangle::done);
    // Turns null if the indicator is deleted, so the checks after the run fail cleanly instead of
    // touching a dead widget.
    QPointer<QProgressDialog> busy;
    bool shownAfterEscape = false;
    bool toolShownAfterCancel = false;
    // Stays at -1 if the GUI part never gets that far, which keeps "not reached" apart from the
    // expected 0.
    int doneDuringRun = -1;
    // Holds the worker inside ShowMessage until the GUI thread has finished the inner function.
    // The run therefore cannot end while Escape, close and Cancel are being tried.
    hooked->hook = [&] {
        QMetaObject::invokeMethod(
            m_dialog.get(),
            [&] {
                busy = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
                if (!busy)
                    return;
                QTest::keyClick(busy, Qt::Key_Escape);
                busy->close();
                shownAfterEscape = busy->isVisible();
                find<QPushButton>("cancel")->click();
                m_dialog->close();
                toolShownAfterCancel = m_dialog->isVisible();
                doneDuringRun = done.size();
            },
            Qt::BlockingQueuedConnection);
    };
    for (const char* name : { "xQty", "yQty", "zQty" })
        type(name, "5");
    find<QPushButton>("ok")->click();
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 20000);
    QVERIFY(busy);
    QVERIFY(shownAfterEscape);
    QVERIFY(toolShownAfterCancel);
    QCOMPARE(doneDuringRun, 0);
    // Gives a late, queued `done` from the earlier close attempts time to show up before the count
    // is checked again.
    QTest::qWait(200);
    QCOMPARE(done.size(), 1);
    QVERIFY(!m_dialog->IsRunning());
    QVERIFY(busy->isHidden());
    // A refused run keeps the tool; Cancel closes it once the run is over.
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_messages->texts(),
        QStringList { "Maximum of 100 Geometries can be created\n in an Array operation" });
    find<QPushButton>("cancel")->click();
    QVERIFY(m_dialog->isHidden());
    QCOMPARE(done.size(), 2);
}

void TestArrayTool::tabRings()
{
    QCOMPARE(m_dialog->findChildren<FocusForwarder*>().size(), 4);
    ZynDoubleSpinBox* first = box("xQty");
    ZynDoubleSpinBox* last = box("zSpacing");
    // focusWidget() is null while no window of the application is active, so the wait comes before
    // any focus check.
    QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), first);
    // Shift+Tab reaches a widget as Key_Backtab with the Shift modifier, so both are sent.
    QTest::keyClick(first, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), last);
}

// The test class is declared in a source file, so the moc output has to be included after it for
// the Q_OBJECT code to be built.
QTEST_MAIN(TestArrayTool)
#include "tst_arraytool.moc"
