// The main window as the program builds it: construction order and defaults,
// central tabs, menus, enabling rules and teardown, driven headless.
#include "common/ZynUISettings.h"
#include "main/ZynHomePage.h"
#include "main/ZynHomePageDelegates.h"
#include "main/ZynHomePageForms.h"
#include "main/ZynHomePageTools.h"
#include "main/ZynStatusBar.h"
#include "main/ZynToolBar.h"
#include "main/ZynWelcomePage.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/tests/RectangleFixture.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "panels/ZynAboutTarvek3D.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "tests/support/ProjectTestFakes.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "view3d/windows/ZynModelSpaceWidget.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDetachableTabWidget.h"
#include "widgets/ZynUpdateBanner.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QSurfaceFormat>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <vtkCamera.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <cmath>
#include <memory>
#include <stdexcept>

// Drives the real main window through QtTest slots, each of which builds its own ZynHomePage and
// checks the state it reaches. What outlives a window, such as the manager's projects, the message
// handler and the screen width provider, is reset by init before and by cleanup after every test
// function. The canvas manager, canvas windows, status bar and settings are read through their
// global accessors, so a check sees what the window set up there. Slots ending in _data supply
// rows for the slot of the same name. A test that changes the shared welcome page setting puts it
// back itself.
class TestHomePage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void walkingSkeleton();
    void stateAfterConstruction();
    void applicationModes_data();
    void applicationModes();
    void welcomePageSetting_data();
    void welcomePageSetting();
    void refusedDefaultProject();
    void menuTexts();
    void aboutAction();
    void exclusiveOverlayActions();
    void enableToolsKeepsModifiersAndViewTools();
    void rotatePanLeavesOrbitPanAndTape();
    void layerLock();
    void objectSettingsMode();
    void guardsRestoreInteraction();
    void teardownWithObjects();
    void sectionsSurviveDeferredDeletesDuringConstruction();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
};

// QtTest runs this before every test function and, for data-driven ones, before every row.
// Projects are closed first, so that the window a test builds starts from an empty manager and can
// name its default project "Project 1".
void TestHomePage::init()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages = std::make_unique<FakeMessageHandler>();
    // A fixed width keeps the GetScreenWidth check independent of the display the tests run on.
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
}

// Runs after the test function has returned, so windows held as locals are already destroyed. The
// projects are closed here because the manager outlives the window and keeps them, as
// teardownWithObjects checks.
void TestHomePage::cleanup()
{
    ZynHomePage::SetScreenWidthProvider(nullptr);
    m_messages.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// Follows one window from show to a drawn 3D view: focus, visible canvas, camera, framing, default
// project and tool. The later steps lean on the earlier ones, since the camera and viewport are
// read only once the window is exposed and rendered.
void TestHomePage::walkingSkeleton()
{
    ZynHomePage window;
    window.showMaximized();
    // windowState is a set of flags, so the maximized bit is tested on its own and other bits may
    // be set too.
    QVERIFY(window.windowState() & Qt::WindowMaximized);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.GetScreenWidth(), 1600);
    QCOMPARE(window.GetCentralTabs()->getCentralTabInFocus(), ZYN_MODEL_VIEW_TAB);
    // The inventory page comes forward once the event loop runs.
    QTRY_COMPARE(window.GetForm()->InventoryExpressTab->currentWidget(), window.GetForm()->tab);

    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    QVERIFY(canvas);
    // Only view 0 is on screen at the start. Its visibility may need further events, hence the
    // retrying check; the loop after it starts at 1 to cover the remaining views.
    QTRY_VERIFY(canvas->GetModelSpaceWidget(0)->isVisible());
    for (int i = 1; i < ZynCanvasManager::ViewCount; ++i)
        QVERIFY(!canvas->GetModelSpaceWidget(i)->isVisible());
    QCOMPARE(canvas->GetModelSpaceWidget(0)->GetHeader()->GetViewBox()->currentText(),
        QString("Isometric View 1"));

    ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas, 0);
    // Draws a frame first, so that the camera and the renderer size read below belong to a
    // rendered view.
    view->GetRenderer()->GetRenderWindow()->Render();
    double direction[3];
    view->GetRenderer()->GetActiveCamera()->GetDirectionOfProjection(direction);
    // The expected direction is (1, 1, -1) scaled to unit length, about (0.577, 0.577, -0.577).
    // The camera looks towards positive x and y and downwards, which is why the z test adds s
    // where the other two subtract it.
    const double s = 1.0 / std::sqrt(3.0);
    QVERIFY2(std::abs(direction[0] - s) < 1e-6 && std::abs(direction[1] - s) < 1e-6
            && std::abs(direction[2] + s) < 1e-6,
        qPrintable(QString("%1 %2 %3").arg(direction[0]).arg(direction[1]).arg(direction[2])));
    // Every corner of the limits box projects inside the viewport.
    double limits[6];
    ZynModelViewAxisLimits::GetInstance()->GetLimits(limits);
    vtkRenderer* renderer = view->GetRenderer();
    // Width and height in pixels, read through a pointer into the renderer's own storage.
    const int* size = renderer->GetSize();
    // The three bits of corner choose the low or high limit of x, y and z. Corner 5 is binary 101
    // and takes limits[1], limits[2] and limits[5]: x high, y low, z high. Values 0 to 7 thus
    // visit each corner once.
    for (int corner = 0; corner < 8; ++corner) {
        // The fourth value is the homogeneous coordinate; 1.0 marks a plain point. WorldToDisplay
        // reads the point stored here and leaves its result for GetDisplayPoint, so the three
        // calls must keep this order.
        renderer->SetWorldPoint(
            limits[corner & 1], limits[2 + ((corner >> 1) & 1)], limits[4 + (corner >> 2)], 1.0);
        renderer->WorldToDisplay();
        const double* p = renderer->GetDisplayPoint();
        // Points exactly on the viewport edge count as inside. On failure the message gives the
        // corner number, its pixel position and the viewport size.
        QVERIFY2(p[0] >= 0 && p[0] <= size[0] && p[1] >= 0 && p[1] <= size[1],
            qPrintable(QString("corner %1 at %2, %3 of %4 x %5")
                           .arg(corner)
                           .arg(p[0])
                           .arg(p[1])
                           .arg(size[0])
                           .arg(size[1])));
    }

    // The window and the project manager must agree on the active project, so both are asked and
    // the pointers compared.
    ZynProject* project = window.GetActiveProject();
    QVERIFY(project);
    QCOMPARE(project, ZynProjectManager::GetInstance()->GetActiveProject());
    QCOMPARE(project->GetProjectName(), QString("Project 1"));
    QCOMPARE(project->GetLayerManager()->GetLayerCount(), 1);
    // Hidden views are included: the select tool is set in all of them, not only in the one on
    // screen.
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i)
        QCOMPARE(ZynCanvasWindows::ViewOf(canvas, i)->GetActiveTool(), ZYN_TOOL_SELECT);
}

// Checks the defaults a freshly built window has. The window is not shown here, so isVisible would
// be false for its child widgets whatever their own state. The checks therefore use isHidden,
// which is true for a child only if it was explicitly hidden.
void TestHomePage::stateAfterConstruction()
{
    ZynHomePage window;
    Ui_ZynHomePage* ui = window.GetForm();

    QVERIFY(!window.GetAutoSaveTimer()->isActive());
    // The interval is in milliseconds: 600000 is ten minutes. The timer is set up but must not run
    // yet.
    QCOMPARE(window.GetAutoSaveTimer()->interval(), 600000);
    // The timer goes with the window, through the window's auto-save ring.
    QCOMPARE(window.GetAutoSaveTimer()->parent()->parent(), &window);
    QVERIFY(window.IsInteractionEnabled());
    QVERIFY(window.IsAskBeforeClosing());
    QVERIFY(window.IsModelViewPrediction());
    // Each remembered file dialog folder starts at the user data directory.
    for (int i = 0; i < ZynHomePage::FileDialogFolderCount; ++i)
        QCOMPARE(window.GetFileDialogFolder(i), ZynUISettings::GetInstance()->GetUserDataDirectory());

    const QStringList titles { "Model View", "Object Settings", "Processor Settings", "Measurement View" };
    QTabBar* tabs = window.GetCentralTabs()->tabBar();
    QCOMPARE(tabs->count(), 4);
    // Listed in the same order as titles, so that index i means the same tab in both. The
    // reinterpret_cast does no pointer adjustment, so the last two entries are right only while
    // QWidget lies at the very start of those objects.
    const QList<QWidget*> pages { window.GetModelViewPage(), window.GetObjectSettingsPage(),
        reinterpret_cast<QWidget*>(window.GetProcessorSettings()),
        reinterpret_cast<QWidget*>(window.GetMeasurementViewer()) };
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(tabs->tabText(i), titles[i]);
        QCOMPARE(pages[i]->minimumSize(), QSize(750, 500));
        QVERIFY(pages[i]->autoFillBackground());
    }

    const QList<QAction*> projects { ui->actionProject_1, ui->actionProject_2, ui->actionProject_3,
        ui->actionProject_4, ui->actionProject_5 };
    // The entries are numbered from 1 while the list counts from 0. All five still read as empty
    // after construction, although the window has already made its default project.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(projects[i]->text(), QString("    %1 | <empty>").arg(i + 1));
    QVERIFY(ui->expressSettingsRename->isHidden());
    QVERIFY(ui->comboBoxSwitch->isHidden());
    QVERIFY(ui->updateMessage->isHidden());
    QVERIFY(!ui->actionConvert_to_individual_Loudspeakers->isEnabled());
    QVERIFY(!ui->actionConvert_to_Flown_LoudSpeaker_System->isEnabled());
    // These labels are dynamic properties, separate from the menu texts that menuTexts checks: the
    // property says "Loudspeaker..." after three spaces where the action's text says "Loudspeaker
    // System...". A property that was not set would come back as an empty string and fail here.
    QCOMPARE(
        ui->actionLoudspeaker_System->property("LoudSpeakerAction").toString(), QString("   Loudspeaker..."));
    QCOMPARE(ui->actionMicrophone->property("MicrophoneAction").toString(), QString("Microphone"));
    // Compares pointers: the combo box must use the window's own model object, not merely one with
    // equal contents.
    QCOMPARE(ui->comboBoxSwitch->model(), window.GetSwitchInventoryModel());
    // qobject_cast gives null for a delegate of another class, so this checks the delegate's type
    // as well as its presence.
    QVERIFY(qobject_cast<ZynComboBoxDelegate*>(ui->comboBoxSwitch->itemDelegate()));

    // Tables: fixed geometry columns, two of them painted blank; row heights.
    // The Escape at the end of construction clears the highlight, and the
    // geometry table fits its columns to that.
    QHeaderView* geometry = ui->GeometryTable->horizontalHeader();
    // Section widths in pixels for columns 0 to 2. Fixed mode means neither the user nor automatic
    // stretching changes them afterwards.
    const int widths[] = { 78, 64, 69 };
    for (int column = 0; column < 3; ++column) {
        QCOMPARE(geometry->sectionSize(column), widths[column]);
        QCOMPARE(geometry->sectionResizeMode(column), QHeaderView::Fixed);
    }
    // Column 0 must not be blanked. The check holds both when the column has no delegate of its
    // own and when it has one of another class.
    QVERIFY(!qobject_cast<BlankDelegate*>(ui->GeometryTable->itemDelegateForColumn(0)));
    QVERIFY(qobject_cast<BlankDelegate*>(ui->GeometryTable->itemDelegateForColumn(1)));
    QVERIFY(qobject_cast<BlankDelegate*>(ui->GeometryTable->itemDelegateForColumn(2)));
    QCOMPARE(ui->LoudSpeakerTable->verticalHeader()->defaultSectionSize(), 55);
    QCOMPARE(ui->microPhonesTableWidget->verticalHeader()->defaultSectionSize(), 30);
    QCOMPARE(ui->GeometryTable->verticalHeader()->defaultSectionSize(), 30);
    // The tables are of different classes, and a braced list in a range-based for needs one
    // element type, hence the casts to the common base.
    for (QAbstractItemView* table : { static_cast<QAbstractItemView*>(ui->GeometryTable),
             static_cast<QAbstractItemView*>(ui->LoudSpeakerTable),
             static_cast<QAbstractItemView*>(ui->microPhonesTableWidget),
             static_cast<QAbstractItemView*>(ui->SignalProcessorTable) })
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(qobject_cast<ZynTableWidgetItemDelegate*>(ui->LoudSpeakerTable->itemDelegate()));
    QCOMPARE(ui->SignalProcessorTable->horizontalHeader()->sectionSize(0), 106);
    QCOMPARE(ui->SignalProcessorTable->horizontalHeader()->sectionSize(1), 105);

    // The side-bar sections sit in the detachable tab widgets.
    QCOMPARE(ui->PrimModWidget->tabBar()->count(), 2);
    QCOMPARE(ui->propLayerWidget->tabBar()->tabText(1), QString("Layers"));
    QVERIFY(!ui->propLayerWidget->autoHide());
}

// Each row pairs a mode number with the expected visibility of the two development entries. Only
// mode 0 shows them.
void TestHomePage::applicationModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("visible");
    QTest::newRow("DEVELOPMENT") << 0 << true;
    QTest::newRow("IN_HOUSE") << 1 << false;
    QTest::newRow("PUBLIC") << 2 << false;
}

// Runs once per row, with a fresh window each time. The mode is changed on the active project's
// settings after construction, then applied.
void TestHomePage::applicationModes()
{
    QFETCH(int, mode);
    QFETCH(bool, visible);
    ZynHomePage window;
    Ui_ZynHomePage* ui = window.GetForm();
    // A new project starts in the public mode.
    QVERIFY(!ui->action_Beam_Lines->isVisible());
    // The number is written straight into the project's settings; ApplyApplicationMode then brings
    // the menu entries in line with it. The call is needed because the check above has just found
    // the entries hidden.
    window.GetActiveProject()->GetSettings()->applicationMode = mode;
    window.ApplyApplicationMode();
    // An action's visibility is its own flag, so it can be checked although the window is not
    // shown.
    QCOMPARE(ui->action_Beam_Lines->isVisible(), visible);
    QCOMPARE(ui->actionPrediction_Plain_Data_Report->isVisible(), visible);
    // The mode changes only the visibility; the texts stay the same in every row.
    QCOMPARE(ui->action_Beam_Lines->text(), QString("    Beam Lines"));
    QCOMPARE(ui->actionPrediction_Plain_Data_Report->text(), QString("    Prediction Plane SPL"));
}

void TestHomePage::welcomePageSetting_data()
{
    QTest::addColumn<bool>("show");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

// The settings object is shared by the whole process, so the old value is read first and written
// back at the end, after the window in the inner scope is gone.
void TestHomePage::welcomePageSetting()
{
    QFETCH(bool, show);
    ZynUISettings* settings = ZynUISettings::GetInstance();
    const bool before = settings->GetShowWelcomePage();
    // Must be set before the window is built, because the test looks at what construction makes of
    // it.
    settings->SetShowWelcomePage(show);
    {
        ZynHomePage window;
        QCOMPARE(window.GetForm()->action_Show_welcome_page->isChecked(), show);
        // Despite the box's name, a checked box goes with the setting to show the page: with show
        // true both this box and the menu action are checked.
        QCOMPARE(window.GetWelcomePage()->doNotShowWelcomePage->isChecked(), show);
        // Filling in the two check marks must not change the stored setting as a side effect.
        QCOMPARE(settings->GetShowWelcomePage(), show);
    }
    settings->SetShowWelcomePage(before);
}

// Builds a window while the project limit is used up, so that it has to live without an active
// project.
void TestHomePage::refusedDefaultProject()
{
    // Five live projects: the manager refuses a sixth.
    std::vector<std::unique_ptr<ZynProject>> live;
    // Tops up from whatever is already live, so the loop needs no assumption about the starting
    // count. The vector owns these projects and must keep them until the window below is
    // destroyed; freeing one earlier would make room under the limit.
    while (ZynProject::GetLiveProjectCount() < ZynProjectManager::MaxProjects)
        live.push_back(std::make_unique<ZynProject>(nullptr));
    {
        ZynHomePage window;
        QVERIFY(!window.GetActiveProject());
        QCOMPARE(ZynStatusBar::GetInstance()->GetStatusText(false),
            QString("WARNING: Failed to create default project."));
        // The development-only entries stay hidden without a project.
        QVERIFY(!window.GetForm()->action_Beam_Lines->isVisible());
        QVERIFY(!window.GetForm()->actionPrediction_Plain_Data_Report->isVisible());
        // Without a project the prediction buttons stay as they are.
        ZynToolBar* toolBar = window.GetToolBar();
        // Reads the state first, because the test is about it not changing rather than about a
        // particular value. isVisibleTo tells whether the button would show if the tool bar did,
        // which works in a window that is not shown.
        const bool clearEnabled = toolBar->clear->isEnabled();
        const bool clearVisible = toolBar->clear->isVisibleTo(toolBar);
        // Asks for the opposite of the present state. If the button is enabled, false is passed,
        // so a call that did take effect would be caught by the next check.
        window.EnablePredictButton(!clearEnabled);
        QCOMPARE(toolBar->clear->isEnabled(), clearEnabled);
        QCOMPARE(toolBar->clear->isVisibleTo(toolBar), clearVisible);
    }
    live.clear();
}

// Pins the wording of menu entries by object name, so a renamed action fails as well as a changed
// text.
void TestHomePage::menuTexts()
{
    ZynHomePage window;
    // Each pair is an object name and the text without its indent. The four leading spaces that
    // the menus carry are added in the comparison below.
    const QList<QPair<const char*, const char*>> expected {
        { "actionNew_Project", "New Project..." },
        { "actionOpen_Project", "Open Project..." },
        { "actionOpenTarvekXT_Project_2", "Open Tarvek XT project" },
        { "actionSave_Project", "Save Project..." },
        { "actionSave_Project_As", "Save Project As..." },
        { "actionImport_Graphics", "Drawing Exchange Format (DXF)" },
        { "actionImport_SKP", "SketchUp (SKP)" },
        { "actionImport_Geometries", "Tarvek 3D Geometries" },
        { "actionMS_Screenshot", "Model View Screenshot" },
        { "actionMV_Screenshot", "Measurement View Screenshot" },
        { "actionMic_Data_to_Excel", "Microphone Data" },
        { "actionInventory_to_Excel", "Inventory to Excel" },
        { "actionProcessor_Patch_List", "Processor Patch list" },
        { "actionLoud_Speaker_To_DXF", "Model View DXF" },
        { "actionLoudSpeaker_Report", "Loudspeaker System Report" },
        { "actionPrediction_Plain_Data_Report", "Prediction Plane SPL" },
        { "actionLiveMeasurement_To_ASCII", "Result Live Trace to ASCII" },
        { "actionLoudspeaker_Positions", "Loudspeaker Positions" },
        { "actionPreferences", "Project Settings..." },
        { "actionProject_Properties", "Project Properties..." },
        { "actionClose_Project", "Close Project" },
        { "actionExit", "Exit" },
        { "actionUndo", "Undo" },
        { "actionRedo", "Redo" },
        { "actionDelete", "Delete" },
        { "actionDuplicate", "Duplicate" },
        { "actionGroup", "Group" },
        { "actionExplode", "Ungroup" },
        { "actionConvert_to_Flown_LoudSpeaker_System", "Convert to Flown Loudspeaker System" },
        { "actionConvert_to_individual_Loudspeakers", "Convert to Individual Loudspeakers" },
        { "actionGround_plane_prediction", "Ground Plane Prediction" },
        { "action_Cut", "Cut" },
        { "action_Copy", "Copy" },
        { "action_Paste", "Paste" },
        { "action_Paste_to_Coordinates", "Paste to Coordinates" },
        { "actionCenter_Lines_On_Off", "Center Lines" },
        { "actionCOG_On_Off", "Center of Gravity" },
        { "action_Beam_Lines", "Beam Lines" },
        { "actionBase_Marker_On_Off", "Base Marker" },
        { "actionFront_Rig_Point_Marker_On_Off", "Front Rig Point Marker" },
        { "actionRear_Rig_Point_Marker_On_Off", "Rear Rig Point Marker" },
        { "actionGrid_On_Off", "Grid" },
        { "actionGrid_Scale_Show_Hide", "Grid Scale" },
        { "actionZoom_Extents", "Zoom to Extents" },
        { "actionPerspective_View", "Perspective View" },
        { "action_View_points", "Camera Points" },
        { "action_Impact_Point_Distance", "Impact Point Distance" },
        { "actionShow_Export_Overlay", "Show Export Overlay" },
        { "actionPortrait", "Portrait" },
        { "actionLandscape", "Landscape" },
        { "actionUS_Letter", "US Letter" },
        { "actionDIN_A4", "DIN A4" },
        { "actionFreeDrawGeometry", "Free Draw Geometry..." },
        { "actionMultilevelVisualAid", "Multilevel Visual Aid..." },
        { "actionSignal_Processor", "Signal Processor..." },
        { "actionLoudspeaker_System", "Loudspeaker System..." },
        { "actionMicrophone", "Microphone..." },
        { "actionLayer_Management", "Layer Management..." },
        { "actionView_Management", "View Management..." },
        { "action_Trace_Management", "Trace Management..." },
        { "actionSignalProcessorManagement", "Signal Processor Management" },
        { "actionAuto_Splay", "Auto Splay..." },
        { "actionExtrude", "Extrude" },
        { "actionTrim", "Trim" },
        { "actionOffset", "Offset" },
        { "actionUnion", "Union" },
        { "actionIntersect", "Intersect" },
        { "actionSubtract", "Subtract" },
        { "actionMove_Axis_Reference_Point", "Move Axis Reference Point" },
        { "action_Global_Offset", "Global Offset" },
        { "actionHelp_Contents", "Tarvek 3D Help" },
        { "actionRelease_notes", "Release Notes" },
        { "actionCheck_for_updates", "Check For Updates..." },
        { "actionEULA", "End User License Agreement" },
        { "actionAbout_Tarvek_3D", "About Tarvek 3D..." },
        { "actionAbout_Rigging_Safety_Limits_Analysis", "About Rigging Safety Limits Analysis" },
        { "action_Show_welcome_page", "Show Welcome Page on Launch" },
        { "actionHistory", "History" },
    };
    for (const auto& entry : expected) {
        // findChild searches the whole object tree under the window and returns null if nothing
        // has that name and type. The check after it then prints the missing name and stops before
        // the pointer is used.
        auto* action = window.findChild<QAction*>(QLatin1String(entry.first));
        QVERIFY2(action, entry.first);
        QCOMPARE(action->text(), QStringLiteral("    ") + QLatin1String(entry.second));
    }
    // Submenus get their own list because a QMenu is found by another type and carries a title
    // instead of a text.
    const QList<QPair<const char*, const char*>> menus { { "menu_Open_Recent", "Open Recent" },
        { "menu_Open_Template", "Open Template" }, { "menu_Import", "Import" }, { "menu_Export", "Export" },
        { "menuExport_Overlay", "Export Overlay" }, { "menuModifiers", "Modifiers" } };
    for (const auto& entry : menus) {
        auto* menu = window.findChild<QMenu*>(QLatin1String(entry.first));
        QVERIFY2(menu, entry.first);
        QCOMPARE(menu->title(), QStringLiteral("    ") + QLatin1String(entry.second));
    }
}

// The about box exists, hidden, before its action is first used, and the same object is shown each
// time.
void TestHomePage::aboutAction()
{
    ZynHomePage window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ZynAboutTarvek3D* about = nullptr;
    // The box is a window of its own, so it is looked for among the application's top-level
    // widgets. That list includes hidden ones.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<ZynAboutTarvek3D*>(widget))
            about = box;
    }
    QVERIFY(about);
    QVERIFY(!about->isVisible());

    window.GetForm()->actionAbout_Tarvek_3D->trigger();
    QTRY_VERIFY(about->isVisible());
    QCOMPARE(about->windowTitle(),
        QString("Release Version: ") + ZynUISettings::GetInstance()->GetDetailedVersionString());
    // Closing hides the one box (the close itself is refused); the action
    // shows the same box again.
    about->close();
    QVERIFY(!about->isVisible());
    // The pointer found at the start is used again after the close, which relies on closing the
    // box not deleting it.
    window.GetForm()->actionAbout_Tarvek_3D->trigger();
    QTRY_VERIFY(about->isVisible());
    about->hide();
}

// Checks that each pair of paper options is exclusive within itself and independent of the other
// pair.
void TestHomePage::exclusiveOverlayActions()
{
    ZynHomePage window;
    Ui_ZynHomePage* ui = window.GetForm();
    const QList<QPair<QAction*, QAction*>> pairs { { ui->actionPortrait, ui->actionLandscape },
        { ui->actionUS_Letter, ui->actionDIN_A4 } };
    for (const auto& pair : pairs) {
        // Triggering a checkable action normally toggles it, but in an exclusive group the checked
        // action stays checked. The first check therefore holds whichever of the two was on at the
        // start. Triggering both in turn shows that each one releases the other.
        pair.first->trigger();
        QVERIFY(pair.first->isChecked() && !pair.second->isChecked());
        pair.second->trigger();
        QVERIFY(!pair.first->isChecked() && pair.second->isChecked());
    }
    // The two groups do not exclude each other.
    QVERIFY(ui->actionLandscape->isChecked() && ui->actionDIN_A4->isChecked());
}

namespace {

// The view tool buttons in a fixed order. rotatePanLeavesOrbitPanAndTape compares names in this
// order, so reordering the list breaks its expected result. The pointers belong to the window's
// side bar and are usable only while that window lives.
QList<QPushButton*> viewTools(Ui_ZynHomePageSideBarWidget* side)
{
    return { side->arrowBtn, side->palmBtn, side->orbitBtn, side->distanceBtn, side->moveBtn, side->rotateBtn,
        side->alignBtn, side->mirrorBtn, side->zoomIn, side->zoomOutBtn, side->zoomToExtentBtn,
        side->arrayBtn };
}

} // namespace

// Disabling the tools greys whole panels and menus but leaves the own enabled flag of the view
// tools and modifiers set. Enabling them again must bring the rest back.
void TestHomePage::enableToolsKeepsModifiersAndViewTools()
{
    ZynHomePage window;
    Ui_ZynHomePage* ui = window.GetForm();
    Ui_ZynHomePageSideBarWidget* side = window.GetSideBarForm();
    window.EnableTools(false);
    // The buttons' own state; the disabled tools panel still greys the view tools.
    QVERIFY(!side->toolsWidget->isEnabled());
    // isEnabled would be false for every button in a disabled panel. isEnabledTo leaves the
    // panel's own state out and so reveals whether the button itself was disabled.
    for (QPushButton* button : viewTools(side))
        QVERIFY2(button->isEnabledTo(side->toolsWidget), qPrintable(button->objectName()));
    // The modifiers are tested against their direct parent, so only the button's own flag counts
    // here.
    for (QPushButton* button :
        { side->extrudeBtn, side->unionBtn, side->intersectBtn, side->offsetBtn, side->subtractBtn })
        QVERIFY2(button->isEnabledTo(button->parentWidget()), qPrintable(button->objectName()));
    QVERIFY(ui->actionExtrude->isEnabled());
    QVERIFY(!side->cuboidPrimitiveBtn->isEnabled());
    QVERIFY(!side->layersWidget->isEnabled());
    QVERIFY(!ui->menuEdit->isEnabled());
    QVERIFY(!ui->LoudSpeakerTable->isEnabled());
    QVERIFY(!ui->actionNew_Project->isEnabled());
    QVERIFY(!ui->actionProject_3->isEnabled());
    window.EnableTools(true);
    QVERIFY(side->cuboidPrimitiveBtn->isEnabled());
    QVERIFY(ui->actionNew_Project->isEnabled());
}

// In this mode just three of the view tools remain usable, and opening a project is blocked.
void TestHomePage::rotatePanLeavesOrbitPanAndTape()
{
    ZynHomePage window;
    Ui_ZynHomePageSideBarWidget* side = window.GetSideBarForm();
    window.EnableRotatePan();
    QStringList enabled;
    // Collects the names of enabled buttons so that a mismatch prints which ones differ. A plain
    // isEnabled is right here because the panel stays enabled, as the check after the comparison
    // confirms.
    for (QPushButton* button : viewTools(side)) {
        if (button->isEnabled())
            enabled << button->objectName();
    }
    QCOMPARE(enabled, QStringList({ "palmBtn", "orbitBtn", "distanceBtn" }));
    QVERIFY(side->toolsWidget->isEnabled());
    QVERIFY(!window.GetForm()->actionOpen_Project->isEnabled());
}

// Takes one window through lock, unlock and lock again. The order matters: each stage starts from
// the tool and button state that the previous one left or that is set just before it.
void TestHomePage::layerLock()
{
    ZynHomePage window;
    Ui_ZynHomePageSideBarWidget* side = window.GetSideBarForm();
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    const QList<QWidget*> panels { side->toolsWidget, side->primitivesWidget, side->modifiersWidget,
        side->propertiesWidget };

    // No current button: locking keeps the tool.
    window.GetTools()->SetCurrentButton(nullptr);
    canvas->SetActiveTool(ZYN_TOOL_ORBIT);
    window.DisableToolsOnLayerLock(true);
    for (QWidget* panel : panels)
        QVERIFY(!panel->isEnabled());
    QCOMPARE(ZynCanvasWindows::ViewOf(canvas, 0)->GetActiveTool(), ZYN_TOOL_ORBIT);
    // Unlocking resets the tool first and re-checks the current button.
    window.GetTools()->SetCurrentButton(side->palmBtn);
    // Unchecked by hand, so that the check mark found after unlocking can only come from the
    // unlock call.
    side->palmBtn->setChecked(false);
    window.DisableToolsOnLayerLock(false);
    for (QWidget* panel : panels)
        QVERIFY(panel->isEnabled());
    // The tool ends as none although the palm button is checked again; unlocking restores the
    // mark, not the tool.
    QCOMPARE(ZynCanvasWindows::ViewOf(canvas, 0)->GetActiveTool(), ZYN_TOOL_NONE);
    QVERIFY(side->palmBtn->isChecked());
    // Locking with a current button unchecks it and clears the tool.
    canvas->SetActiveTool(ZYN_TOOL_PAN);
    window.DisableToolsOnLayerLock(true);
    QVERIFY(!side->palmBtn->isChecked());
    QCOMPARE(ZynCanvasWindows::ViewOf(canvas, 0)->GetActiveTool(), ZYN_TOOL_NONE);
}

// Covers entering the object settings mode with the tape tool current, entering it twice, and
// leaving it.
void TestHomePage::objectSettingsMode()
{
    ZynHomePage window;
    Ui_ZynHomePageSideBarWidget* side = window.GetSideBarForm();
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    // Records the enabled state of the twelve view tools, then the mode flag and whether view 0
    // uses the orbit tool: fourteen values in a fixed order. Comparing two such lists shows
    // whether a call changed any of them.
    auto snapshot = [&] {
        QList<bool> states;
        for (QPushButton* button : viewTools(side))
            states << button->isEnabled();
        states << window.IsObjectSettingsToolMode()
               << (ZynCanvasWindows::ViewOf(canvas, 0)->GetActiveTool() == ZYN_TOOL_ORBIT);
        return states;
    };

    // The tape tool current: nothing changes.
    window.GetTools()->SetCurrentButton(side->distanceBtn);
    const QList<bool> before = snapshot();
    window.EnableToolsforObjectSettings(true);
    QCOMPARE(snapshot(), before);
    QVERIFY(!window.IsObjectSettingsToolMode());

    // Twice equals once.
    window.GetTools()->SetCurrentButton(side->arrowBtn);
    window.EnableToolsforObjectSettings(true);
    const QList<bool> once = snapshot();
    window.EnableToolsforObjectSettings(true);
    QCOMPARE(snapshot(), once);
    QVERIFY(window.IsObjectSettingsToolMode());
    QVERIFY(!side->arrowBtn->isEnabled());
    QVERIFY(side->palmBtn->isEnabled());

    // Leaving restores the select tool and the saved move/rotate states.
    window.SetSavedMoveRotateEnable(false, true);
    window.EnableToolsforObjectSettings(false);
    QVERIFY(!window.IsObjectSettingsToolMode());
    QCOMPARE(ZynCanvasWindows::ViewOf(canvas, 0)->GetActiveTool(), ZYN_TOOL_SELECT);
    QVERIFY(side->arrowBtn->isEnabled() && side->distanceBtn->isEnabled());
    QVERIFY(!side->moveBtn->isEnabled());
    QVERIFY(side->rotateBtn->isEnabled());
    QCOMPARE(window.GetTools()->GetCurrentButton(), side->arrowBtn);
}

// The guards act in their destructors, so each one sits in an inner scope and the flag is checked
// after that scope has ended.
void TestHomePage::guardsRestoreInteraction()
{
    ZynHomePage window;
    // Unarmed: the flag stays as the command left it.
    window.SetInteractionEnabled(false);
    {
        ZynHomePage::InteractionFlagGuard guard(&window);
    }
    QVERIFY(!window.IsInteractionEnabled());
    // Armed: restored also when the command leaves by an exception.
    try {
        ZynHomePage::InteractionFlagGuard guard(&window);
        guard.armed = true;
        // Unwinding destroys the armed guard before the handler is entered, so the flag is already
        // restored when the check below the catch runs.
        throw std::runtime_error("open failed");
    } catch (const std::runtime_error&) { }
    QVERIFY(window.IsInteractionEnabled());
    // Cleared again, since the first guard has set it to true and the second guard's effect would
    // otherwise not show.
    window.SetInteractionEnabled(false);
    {
        ZynHomePage::ProjectSwitchGuard guard(&window);
        guard.armed = true;
    }
    QVERIFY(window.IsInteractionEnabled());
    // The queued measurement-view check runs harmlessly with the model view in front.
    QTest::qWait(20);
}

// Deletes a shown window that holds scene objects and checks what goes with it and what stays.
void TestHomePage::teardownWithObjects()
{
    // Widgets that existed before are remembered, so that only those made by this window are
    // expected to disappear with it.
    const QWidgetList before = QApplication::topLevelWidgets();
    // Made on the heap because the checks have to run after the window is destroyed but before the
    // test function ends.
    auto* window = new ZynHomePage;
    // Every top-level panel and dialog the window made goes with it.
    QList<QPointer<QWidget>> made;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (!before.contains(widget))
            made << widget;
    // Keeps the later loop from passing on a nearly empty list.
    QVERIFY(made.size() > 2);
    window->show();
    // Two rectangles are put into the project so that the window is torn down with real objects in
    // its scene.
    QVERIFY(AddTestRectangle(window->GetActiveProject(), "Stage", 0, 0, 0, 4, 6));
    QVERIFY(AddTestRectangle(window->GetActiveProject(), "Floor", 2, 0, 0, 8, 10));
    ZynObjectPropertiesMapper* mapper = ZynObjectPropertiesMapper::GetInstance();
    QVERIFY(mapper);
    QTest::qWait(10);
    delete window;
    // The accessors must return null after the delete: the canvas manager and the status bar end
    // with the window and are not made anew by asking for them.
    QVERIFY(!ZynCanvasManager::GetInstance());
    QVERIFY(!ZynStatusBar::Instance());
    for (const QPointer<QWidget>& widget : made)
        QVERIFY2(!widget, widget ? widget->metaObject()->className() : "");
    // The window closed the project manager's projects only on request.
    QCOMPARE(ZynProjectManager::GetInstance()->GetProjectCount(), 1);
}

namespace {
// Stands for a modal message during construction: at the first child the
// window gets after its forms, the deferred deletes run as a nested event
// loop would run them, and the side-bar sections and express panels must
// still be alive.
class DeferredDeleteDuringConstruction : public QObject
{
public:
    // Makes the filter act once. It also tells the test whether the moment was reached at all,
    // since alive would be 0 in either case if it was not.
    bool ran = false;
    // How many of the eight watched widgets survived the deferred deletes.
    int alive = 0;

protected:
    // Installed on the application, this sees the events of other objects too and picks out the
    // main window's. During the constructors of its base classes the cast still yields null, and
    // before its forms exist the GetForm test turns it away. It returns false on every path, so no
    // event is held back.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<ZynHomePage*>(watched);
        if (ran || !window || event->type() != QEvent::ChildAdded || !window->GetForm())
            return false;
        // Set before the deletes are sent, because they can cause further events that come back
        // into this filter.
        ran = true;
        const ZynHomePageForms& forms = window->Forms();
        // The pointers are taken before the deletes run; a section destroyed by them then reads as
        // null instead of dangling. Five side-bar sections and three express panels make eight.
        const QList<QPointer<QWidget>> sections { forms.sideBar.toolsWidget, forms.sideBar.primitivesWidget,
            forms.sideBar.modifiersWidget, forms.sideBar.propertiesWidget, forms.sideBar.layersWidget,
            forms.express.processorWidget, forms.express.LoudspeakerWidget, forms.express.microphoneWidget };
        // With a null receiver this delivers the waiting deferred deletes of all objects at once,
        // without running other posted events.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QWidget>& section : sections)
            alive += section ? 1 : 0;
        return false;
    }
};
} // namespace

void TestHomePage::sectionsSurviveDeferredDeletesDuringConstruction()
{
    DeferredDeleteDuringConstruction probe;
    // Has to be in place before the window is built, because the event it waits for is sent from
    // within the constructor.
    qApp->installEventFilter(&probe);
    {
        ZynHomePage window;
        // Removed as soon as construction is over, so the probe sees nothing of the window's later
        // life.
        qApp->removeEventFilter(&probe);
        QVERIFY(probe.ran);
        QCOMPARE(probe.alive, 8);
        // Beyond being alive, the section must have ended up inside this window.
        QCOMPARE(window.Forms().sideBar.toolsWidget->parentWidget()->window(), &window);
    }
}

// Written out by hand because the surface format and the context sharing attribute must be set
// before the QApplication is created.
int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestHomePage test;
    // qExec returns the number of failed tests, so the process exits with 0 only if all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_homepage.moc"
