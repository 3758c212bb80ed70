// Keys, shortcuts, the event filter's table and context menus of the real
// main window, the local help they open offline, the legend placement after
// a render-window resize, and the launch choice of the welcome page.
#include "ForwardingCanvas.h"
#include "LogReader.h"
#include "MainWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUrlOpener.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "main/ZynProjectProperties.h"
#include "main/ZynToolBar.h"
#include "main/ZynTreeWidget.h"
#include "main/ZynWelcomePage.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "panels/ZynPropertiesTab.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynInteractorStyle.h"
#include "view3d/ZynScalarBarActor.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynDetachableTabWidget.h"

#include "tests/support/NearCompare.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QSurfaceFormat>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>
#include <vtkCommand.h>
#include <vtkRenderWindow.h>

#include <memory>

namespace {

// The context menu the last right press opened (null when none).
QMenu* openMenu()
{
    // A menu is a top-level window of its own, so it is looked for there and not among the main
    // window's children. Only a visible one counts, because a closed menu object can still exist.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(widget);
        if (menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

// Flattens a menu to one string per entry, in menu order, so that a whole menu compares as a list.
// A submenu becomes a single string: an "Insert" entry holding "A" and "B" gives "Insert[A,B]".
// Only one level of nesting is opened up.
QStringList entries(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (action->menu()) {
            QStringList inner;
            for (const QAction* item : action->menu()->actions())
                inner << item->text();
            texts << action->text() + "[" + inner.join(',') + "]";
        } else {
            texts << action->text();
        }
    }
    return texts;
}

} // namespace

// Tests that share one main window, so each has to undo what init() does not reset: hide the
// dialogs it opened, show the window again, put settings back. Many tests call the window's event
// filter directly, which gives them its return value as well as its effect.
class TestKeysAndHelp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void shiftPansUntilShiftIsReleased();
    void pScalesProportionallyOnlyWithMoveTool();
    void ctrlSwitchesTableSelectionModes_data();
    void ctrlSwitchesTableSelectionModes();
    void shortcutsRaisePagesAndInsert();
    void deletePressDeletesOnce();
    void contextMenus_data();
    void contextMenus();
    void helpOfflineOpensLocalPage();
    void splWidgetKeepsOnlyMouseAndMenuEvents();
    void legendFactorFollowsFirstViewWindow();
    void launchChoiceFollowsBoxAndMenu();

private:
    ZynProject* project() const { return m_window->GetActiveProject(); }
    // Maps the names used in the test rows to live widgets of the window. An unknown name gives
    // null, which contextMenus() checks before it sends an event.
    QWidget* watched(const QString& name) const;

    // Temporary folder, deleted with this object, that serves as the program's data folder. The
    // local help address expected in helpOfflineOpensLocalPage() is built from its path.
    QTemporaryDir m_appData;
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
    // Addresses the program asked to open, in order. The handler set in initTestCase() fills it
    // and init() empties it, so a test sees its own requests only.
    QList<QUrl> m_opened;
};

// One window for every test: each starts from the window's Close All.
void TestKeysAndHelp::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->setAppDataLocalDir(m_appData.path());
    StartMainWindowTestLog();
    StartMainWindowTest(m_messages);
    ZynUISettings::GetInstance()->SetNetworkProbeAddress(QString());
    // Records each address in place of opening it, and returns true to report success. The lambda
    // holds this object's pointer, which is why cleanupTestCase() replaces the handler before the
    // object goes away.
    ZynUrlOpener::setHandlerForTesting([this](const QUrl& url) {
        m_opened << url;
        return true;
    });
    m_window = std::make_unique<ZynHomePage>();
}

void TestKeysAndHelp::cleanupTestCase()
{
    // The window goes first, while the fake message handler is still in place for anything its
    // destruction reports.
    m_window.reset();
    ZynUrlOpener::setHandlerForTesting({});
    EndMainWindowTest(m_messages);
}

void TestKeysAndHelp::init()
{
    // The project is reset before the two lists are cleared, so messages caused by the reset do
    // not count towards the test that follows.
    ResetMainWindowProject(*m_window);
    m_messages->messages.clear();
    m_opened.clear();
    // The limits live in a singleton that outlasts a project, so they are set again for each test:
    // -100 to 100 on all three axes.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    // A failed check in init() makes QtTest skip the test function, so no test runs against a
    // window that is not shown.
    QVERIFY(ShowMainWindow(*m_window));
    // Window shortcuts need the active window.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestKeysAndHelp::cleanup()
{
    // A failed check returns from a test at once, before the test closes its menu. A popup left
    // open would take the mouse and keyboard input meant for the next test.
    if (QMenu* menu = openMenu())
        menu->close();
}

QWidget* TestKeysAndHelp::watched(const QString& name) const
{
    Ui_ZynHomePage* form = m_window->GetForm();
    Ui_ZynHomePageSideBarWidget* side = m_window->GetSideBarForm();
    const QMap<QString, QWidget*> widgets {
        { "GeometryGroup", form->GeometryGroup },
        { "LoudspeakerGroup", form->LoudspeakerGroup },
        { "SignalProcessorGroup", form->SignalProcessorGroup },
        { "MicrophoneGroup", form->MicrophoneGroup },
        { "Object Settings", m_window->GetObjectSettingsPage() },
        { "Measurement View", static_cast<QWidget*>(m_window->GetMeasurementViewer()) },
        { "mainToolBar", static_cast<QWidget*>(m_window->GetToolBar()) },
        { "splWidget", m_window->GetToolBar()->splWidget },
        { "primitivesWidget", side->primitivesWidget },
        { "modifiersWidget", side->modifiersWidget },
        { "propertiesWidget", side->propertiesWidget },
        { "treeWidget", static_cast<QWidget*>(side->treeWidget) },
        { "toolsWidget", side->toolsWidget },
        { "tab_2", form->tab_2 },
    };
    return widgets.value(name);
}

// Keys ----------------------------------------------------------------------------------

void TestKeysAndHelp::shiftPansUntilShiftIsReleased()
{
    // The pan flag is read from the interactor style of view 0, while the keys go to the main
    // window. The test thus covers the whole way from window to view.
    ZynInteractorStyle* style
        = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0)->GetInteractorStyle();
    QVERIFY(ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0)->isVisible());
    // Sent one by one: QTest would release Shift with the other key.
    auto send = [this](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, key, modifiers);
        // sendEvent() delivers the event before it returns, so the flag can be checked on the next
        // line without waiting.
        QApplication::sendEvent(m_window.get(), &event);
    };
    // The key here is A and Shift is only its modifier: any such press has to start the pan, and
    // releasing A while Shift is held must not end it.
    send(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier);
    QVERIFY(style->GetTemporaryPan());
    send(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier);
    QVERIFY(style->GetTemporaryPan());
    // This event names Shift as the key and carries no modifier any more. It is the one that ends
    // the pan.
    send(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QVERIFY(!style->GetTemporaryPan());
    // The Shift key itself starts it as well.
    send(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QVERIFY(style->GetTemporaryPan());
    send(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QVERIFY(!style->GetTemporaryPan());
}

void TestKeysAndHelp::pScalesProportionallyOnlyWithMoveTool()
{
    ZynPropertiesTab* tab = m_window->GetPropertiesTab();
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    // The select tool comes first to show that P does nothing there. With the move tool the same
    // key turns scaling on, and only while it is held, so press and release are sent apart.
    canvas->SetActiveTool(ZYN_TOOL_SELECT);
    QTest::keyPress(m_window.get(), Qt::Key_P);
    QVERIFY(!tab->IsProportionalScaling());
    canvas->SetActiveTool(ZYN_TOOL_MOVE);
    QTest::keyPress(m_window.get(), Qt::Key_P);
    QVERIFY(tab->IsProportionalScaling());
    QTest::keyRelease(m_window.get(), Qt::Key_P);
    QVERIFY(!tab->IsProportionalScaling());
}

void TestKeysAndHelp::ctrlSwitchesTableSelectionModes_data()
{
    QTest::addColumn<QString>("table");
    // One flag per table, in the order of the list in the test function: true where Ctrl over the
    // named table must turn on multi-selection. The relation is not mutual: Ctrl over the geometry
    // table also switches loudspeakers and microphones, but Ctrl over those leaves geometry alone.
    QTest::addColumn<QList<bool>>("multi"); // loudspeakers, microphones, geometry, processors
    QTest::newRow("loudspeakers") << "LoudSpeakerTable" << QList<bool> { true, true, false, false };
    QTest::newRow("microphones") << "microPhonesTableWidget" << QList<bool> { true, true, false, false };
    QTest::newRow("geometry") << "GeometryTable" << QList<bool> { true, true, true, false };
    QTest::newRow("processors") << "SignalProcessorTable" << QList<bool> { false, false, false, false };
}

void TestKeysAndHelp::ctrlSwitchesTableSelectionModes()
{
    QFETCH(QString, table);
    QFETCH(QList<bool>, multi);
    Ui_ZynHomePage* form = m_window->GetForm();
    const QList<QAbstractItemView*> tables = { form->LoudSpeakerTable, form->microPhonesTableWidget,
        form->GeometryTable, form->SignalProcessorTable };
    // A common start for all four tables, so that any multi-selection found after the press comes
    // from that press and not from an earlier row.
    for (QAbstractItemView* view : tables)
        view->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* target = m_window->findChild<QAbstractItemView*>(table);
    QVERIFY(target);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    // Called through QObject, where eventFilter() is public; being virtual, it still runs the
    // window's own version. The result must be false, so that the table receives the key as well.
    QVERIFY(!static_cast<QObject*>(m_window.get())->eventFilter(target, &press));
    for (int i = 0; i < tables.size(); ++i)
        QCOMPARE(tables[i]->selectionMode() == QAbstractItemView::MultiSelection, multi[i]);
    // The release must bring back single selection in every table, including those that the press
    // did not touch.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QVERIFY(!static_cast<QObject*>(m_window.get())->eventFilter(target, &release));
    for (QAbstractItemView* view : tables)
        QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
}

void TestKeysAndHelp::shortcutsRaisePagesAndInsert()
{
    ZynDetachableTabWidget* tabs = m_window->GetCentralTabs();
    const struct
    {
        Qt::Key key;
        ZYN_CENTRAL_WIDGETS_TABS page;
    } cases[] = { { Qt::Key_2, ZYN_OBJECT_SETTINGS_TAB }, { Qt::Key_3, ZYN_PROCESSOR_SETTINGS_TAB },
        { Qt::Key_4, ZYN_MEASUREMENT_VIEW_TAB }, { Qt::Key_1, ZYN_MODEL_VIEW_TAB } };
    // Ctrl+1 comes last, when the measurement page is in front, so it has to change the page too.
    // It also leaves the model view raised for the next test.
    for (const auto& c : cases) {
        QTest::keyClick(m_window.get(), c.key, Qt::ControlModifier);
        QCOMPARE(tabs->getCentralTabInFocus(), c.page);
    }
    // The dialog may be a child of the window or a top-level window without that parent, so both
    // places are searched. The loop assigns only while nothing has been found.
    auto* insert = m_window->findChild<ZynLSInsert*>();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!insert)
            insert = qobject_cast<ZynLSInsert*>(widget);
    }
    QVERIFY(insert && !insert->isVisible());
    QTest::keyClick(m_window.get(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    // This line is reached only once keyClick() has returned, so the shortcut has to show the
    // dialog without a blocking modal loop.
    QVERIFY(insert->isVisible());
    insert->hide();
}

void TestKeysAndHelp::deletePressDeletesOnce()
{
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    ZynObject* cuboid = project()->GetObject(project()->AddObject(request).id);
    QVERIFY(cuboid);
    ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
    project()->SetPickedObjectIds({ cuboid->GetGUID() });
    // A disabled action does not react to its shortcut, so Delete is enabled by hand here.
    m_window->GetForm()->actionDelete->setEnabled(true);
    const LogReader log;
    QTest::keyClick(m_window.get(), Qt::Key_Delete);
    const QStringList lines = log.Lines();
    // The key could reach the project by two ways, the action's shortcut and the window's key
    // handler. The log must show one run of the action and none of the handler, since two runs
    // would delete twice. The cuboid pointer must not be used after the key press.
    QCOMPARE(lines.filter("Begin -> onActionDeleteTriggered").size(), 1);
    QCOMPARE(lines.filter("Begin -> OnDeleteKeyPress").size(), 0);
    QCOMPARE(project()->GetGeometryCount(), 0);
}

// Context menus ---------------------------------------------------------------------------

void TestKeysAndHelp::contextMenus_data()
{
    // Each row gives a name for watched(), the help page that a right press there must select, and
    // the menu in the form that entries() builds. The order of entries counts: "Help" is last in
    // most rows but first for the measurement view and the level range.
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("menu");
    const QStringList help { "Help" };
    // The two adjacent literals join into one string, so this menu has four entries, the first of
    // them a submenu with seven items.
    QTest::newRow("geometry") << "GeometryGroup"
                              << "inventory.html"
                              << QStringList {
                                     "Insert Primitives[Cuboid,Cylinder,Trapezoid,HalfOctagon,Rectangle,"
                                     "Ellipse,FreeDraw]",
                                     "Insert Free Draw Geometry", "Insert Multilevel Visual Aid", "Help"
                                 };
    QTest::newRow("loudspeakers") << "LoudspeakerGroup"
                                  << "inventory.html" << QStringList { "Insert Loudspeaker System", "Help" };
    QTest::newRow("processors") << "SignalProcessorGroup"
                                << "inventory.html" << QStringList { "Insert Processor", "Help" };
    QTest::newRow("microphones") << "MicrophoneGroup"
                                 << "inventory.html" << QStringList { "Insert Microphone", "Help" };
    QTest::newRow("object settings") << "Object Settings"
                                     << "object_settings.html"
                                     << QStringList { "Insert Loudspeaker System", "Insert Microphone",
                                            "Help" };
    QTest::newRow("measurement") << "Measurement View"
                                 << "measurement_view.html"
                                 << QStringList { "Help", "Export Result Live Trace to ASCII" };
    QTest::newRow("tool bar") << "mainToolBar"
                              << "toolbar.html" << help;
    QTest::newRow("level range") << "splWidget"
                                 << "toolbar.html" << QStringList { "Help", "Apply Max SPL to Project" };
    QTest::newRow("primitives") << "primitivesWidget"
                                << "primitives.html" << help;
    QTest::newRow("modifiers") << "modifiersWidget"
                               << "modifiers.html" << help;
    QTest::newRow("properties") << "propertiesWidget"
                                << "properties.html" << help;
    QTest::newRow("layers") << "treeWidget"
                            << "layers.html" << help;
    QTest::newRow("tools") << "toolsWidget"
                           << "tools.html" << help;
    QTest::newRow("express settings") << "tab_2"
                                      << "express_settings.html" << help;
}

void TestKeysAndHelp::contextMenus()
{
    QFETCH(QString, widget);
    QFETCH(QString, page);
    QFETCH(QStringList, menu);
    QWidget* target = watched(widget);
    QVERIFY(target);
    // Cleared first, so that a page left over from the previous row cannot satisfy the check
    // below.
    m_window->SetHelpPage(QString());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::RightButton,
        Qt::RightButton, Qt::NoModifier);
    const bool consumed = static_cast<QObject*>(m_window.get())->eventFilter(target, &press);
    // Only splWidget swallows the press. For the other widgets the filter opens the menu and still
    // lets the event through.
    QCOMPARE(consumed, widget == "splWidget");
    QCOMPARE(m_window->GetHelpPage(), page);
    QMenu* shown = openMenu();
    QVERIFY(shown);
    QCOMPARE(entries(shown), menu);
    // Closed before the left press, since openMenu() would otherwise find this menu again and the
    // last check would fail.
    shown->close();

    // A left press opens nothing.
    QMouseEvent left(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    static_cast<QObject*>(m_window.get())->eventFilter(target, &left);
    QVERIFY(!openMenu());
}

void TestKeysAndHelp::helpOfflineOpensLocalPage()
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::RightButton,
        Qt::RightButton, Qt::NoModifier);
    static_cast<QObject*>(m_window.get())->eventFilter(watched("treeWidget"), &press);
    QMenu* menu = openMenu();
    QVERIFY(menu);
    // The layers menu holds nothing but "Help", so the last action is the help entry. Triggering
    // it calls the handler directly, and the list must then hold exactly one address.
    menu->actions().last()->trigger();
    QCOMPARE(m_opened,
        QList<QUrl>({ QUrl::fromLocalFile(m_appData.path() + "/Help/TARVEK_3D_Help/layers.html") }));
}

void TestKeysAndHelp::splWidgetKeepsOnlyMouseAndMenuEvents()
{
    QWidget* spl = m_window->GetToolBar()->splWidget;
    QObject* filter = m_window.get();
    // A filter that returns true keeps an event from its widget. These types must pass, or the
    // widget would no longer paint or lay out its children.
    const QEvent::Type passed[] = { QEvent::Paint, QEvent::Resize, QEvent::LayoutRequest };
    for (QEvent::Type type : passed) {
        QEvent event(type);
        QVERIFY2(!filter->eventFilter(spl, &event), qPrintable(QString::number(type)));
    }
    // These are consumed with the left button as well, unlike the right press alone that opens the
    // menu. The context menu event below is kept too.
    const QEvent::Type kept[] = { QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick };
    for (QEvent::Type type : kept) {
        QMouseEvent event(type, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(filter->eventFilter(spl, &event));
    }
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(1, 1));
    QVERIFY(filter->eventFilter(spl, &menu));

    // Its layout follows a resize again.
    if (QLayout* layout = spl->layout()) {
        // The layout learns its new width from the widget's resize event. If the filter swallowed
        // that event, the layout would stay 40 pixels narrower than the widget.
        spl->resize(spl->width() + 40, spl->height());
        QApplication::processEvents();
        QCOMPARE(layout->geometry().width(), spl->width());
    }
}

// Legend ----------------------------------------------------------------------------------

// One factor for every legend: the screen of view 0's window, 1 while that
// window is hidden.
void TestKeysAndHelp::legendFactorFollowsFirstViewWindow()
{
    ForwardingCanvas canvas(ZynCanvasManager::GetInstance());
    // A fixed ratio makes the expected pixel sizes independent of the screen the test runs on. At
    // 2 the legend's limits are 100 x 450, twice the 50 x 225 of ratio 1.
    canvas.pixelRatio = 2;
    ZynModelSpaceView* view = canvas.GetView(0);
    view->SetScalarBarVisible(true);
    ZynScalarBarActor* bar = view->GetScalarBar();
    QVERIFY(bar && view->window()->isVisible());
    canvas.ApplyViewportLayout(false);
    QCOMPARE(bar->GetMaximumWidthInPixels(), 100);
    QCOMPARE(bar->GetMaximumHeightInPixels(), 450);

    m_window->hide();
    // The ratio is still set to 2 here, yet the limits fall to 50 x 225, because a hidden window
    // counts as 1. The window has to be shown again before the cases below, or the row with ratio
    // 2 would fail.
    canvas.PlaceLegends();
    QCOMPARE(bar->GetMaximumWidthInPixels(), 50);
    QCOMPARE(bar->GetMaximumHeightInPixels(), 225);
    QVERIFY(ShowMainWindow(*m_window));

    // A resize event (99) of view 0's render window places the legends for
    // its new size.
    vtkRenderWindow* window = view->renderWindow();
    // Positions are fractions of the 800 x 600 window: with four views at ratio 1, x is (800 -
    // 75.2) / 800 = 0.906. At ratio 2 the offsets double to 150.4 and 383.8. The height goes from
    // 168 to 337 and not 336, so it is scaled before it is made a whole number.
    const struct
    {
        bool four;
        int ratio;
        double x, y;
        int width, height;
    } cases[] = {
        { false, 1, 0.8875, 350.0 / 600.0, 50, 225 },
        { true, 1, (800 - 75.2) / 800, (600 - 191.9) / 600, 45, 168 },
        { true, 2, (800 - 150.4) / 800, (600 - 383.8) / 600, 90, 337 },
    };
    for (const auto& c : cases) {
        canvas.pixelRatio = c.ratio;
        canvas.ApplyViewportLayout(c.four);
        // ApplyViewportLayout() may already have placed the legend. Setting the width to 0 proves
        // that the value checked below was written by the resize.
        bar->SetMaximumWidthInPixels(0);
        const int runs = m_window->LegendPlacementRuns();
        window->SetSize(800, 600);
        // Raised by hand, so the test does not depend on SetSize() raising it. As both may do so,
        // the run count must only grow, not grow by exactly one.
        window->InvokeEvent(vtkCommand::WindowResizeEvent);
        QVERIFY(m_window->LegendPlacementRuns() > runs);
        TARVEK_COMPARE_NEAR(bar->GetPosition()[0], c.x, 1e-9);
        TARVEK_COMPARE_NEAR(bar->GetPosition()[1], c.y, 1e-9);
        QCOMPARE(bar->GetMaximumWidthInPixels(), c.width);
        QCOMPARE(bar->GetMaximumHeightInPixels(), c.height);
    }
}

// Launch choice ---------------------------------------------------------------------------

void TestKeysAndHelp::launchChoiceFollowsBoxAndMenu()
{
    ZynUISettings* settings = ZynUISettings::GetInstance();
    // The settings object is shared by the whole process, so the value found here is put back at
    // the end.
    const bool before = settings->GetShowWelcomePage();
    // Despite its name, a checked box means that the welcome page is shown at launch: unchecking
    // it below turns the setting off.
    QCheckBox* box = m_window->GetWelcomePage()->doNotShowWelcomePage;
    QAction* action = m_window->GetForm()->action_Show_welcome_page;
    // Both controls start checked, so each later setChecked() is a real change and emits its
    // signal. A call that changes nothing would emit none and test nothing.
    box->setChecked(true);
    action->setChecked(true);
    QVERIFY(settings->GetShowWelcomePage());

    box->setChecked(false);
    QVERIFY(!action->isChecked());
    QVERIFY(!settings->GetShowWelcomePage());
    // Now the other direction: the menu action must move the box and the setting, as the box moved
    // them before. The last step leaves the choice off for the launch check.
    action->setChecked(true);
    QVERIFY(box->isChecked());
    QVERIFY(settings->GetShowWelcomePage());
    action->setChecked(false);
    QVERIFY(!box->isChecked());

    // The next start shows the project properties in place of the page.
    m_window->ShowWelcomeOnLaunch();
    QVERIFY(!m_window->GetWelcomePage()->isVisible());
    QVERIFY(m_window->GetProjectProperties()->isVisible());
    m_window->GetProjectProperties()->hide();
    settings->SetShowWelcomePage(before);
}

int main(int argc, char** argv)
{
    // Both this format and the sharing attribute must be set before the QApplication exists,
    // because Qt reads them when it sets up its OpenGL contexts.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Declared after the application and so destroyed before it, as Qt requires of anything that
    // owns widgets.
    TestKeysAndHelp test;
    // Returns the number of failed tests as the exit code, so 0 means that all passed. The
    // arguments let a caller run single tests or rows.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keysandhelp.moc"
