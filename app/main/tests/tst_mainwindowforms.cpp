// The designer forms of the main window applied to a window: menus, texts,
// shortcuts, tables, number boxes, buttons, images and the sections that
// survive the replaced central widgets.
#include "main/ZynHomePageForms.h"
#include "main/ZynSettingsView.h"
#include "main/ZynToolBar.h"
#include "main/ZynTreeWidget.h"
#include "style/ZynStyle.h"
#include "widgets/ZynWidgets.h"

#include <QMainWindow>
#include <QPointer>
#include <QtTest>

// Applies the designer forms to a fresh QMainWindow for each test and reads the resulting widgets
// back through the generated form structs. init() registers the image resources, builds the window
// and runs Apply(); the tests then follow the pointers in m_forms->main, express and sideBar, and
// cleanup() deletes both objects. Some tests go on to change the forms, by padding the menu texts
// or moving sections to new parents, so they depend on the fixture being rebuilt and not on the
// order in which they run.
static void initProgramResources()
{
    // Q_INIT_RESOURCE declares an external function and can't be used inside a namespace, which is
    // why this wrapper is a static function at global scope and not a member of the unnamed
    // namespace below.
    Q_INIT_RESOURCE(TarvekImages);
}

class TestMainWindowForms : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after each test slot, also when a check in the
    // slot has failed.
    void init();
    void cleanup();
    void menuBarAndFileMenu();
    void separatorsAndExclusiveGroups();
    void shownMenuTexts();
    void inventoryTables();
    void numberBoxes();
    void sideBarButtons();
    void namedImagesLoad();
    void sectionsSurviveTheEventLoop();

private:
    QMainWindow* m_window = nullptr;
    ZynHomePageForms* m_forms = nullptr;
};

void TestMainWindowForms::init()
{
    // The resources must be registered before Apply(), because the forms name their images by ":/"
    // paths and a path that can't be found yields a null image without an error.
    initProgramResources();
    ZynStyle::initResources();
    ZynWidgets::initResources();
    m_window = new QMainWindow;
    m_forms = new ZynHomePageForms;
    m_forms->Apply(m_window);
}

void TestMainWindowForms::cleanup()
{
    // Deleting the window deletes its child widgets too, so from here on the widget pointers held
    // in m_forms must not be followed.
    delete m_window;
    delete m_forms;
}

namespace {
// Lists a menu in its display order, with "|" for a separator. A submenu counts as one entry,
// because its menu action carries the submenu's title: "Open Recent" in the File menu is such a
// case.
QStringList entries(QMenu* menu)
{
    QStringList list;
    for (QAction* action : menu->actions())
        list << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return list;
}
} // namespace

void TestMainWindowForms::menuBarAndFileMenu()
{
    // The reference is const, but that only protects the pointers in the struct; the widgets
    // behind them can still be changed, as other tests do.
    const Ui_ZynHomePage& ui = m_forms->main;
    QStringList titles;
    for (QAction* action : ui.menubar->actions())
        titles << action->text();
    QCOMPARE(titles, QStringList({ "File", "Edit", "View", "Insert", "Tools", "Project", "Help" }));
    // The whole list is compared, so a missing, added or moved entry fails, and so does a
    // separator, which would appear as "|".
    QCOMPARE(entries(ui.menuFile),
        QStringList({ "New Project...", "Open Project...", "Open Recent", "Open Template",
            "Open Tarvek XT project", "Save Project...", "Save Project As...", "Import", "Export",
            "Project Settings...", "Project Properties...", "Close Project", "Exit" }));
    // The last pair expects an empty key sequence, which means that the action must have no
    // shortcut at all.
    const QList<QPair<QAction*, QString>> shortcuts { { ui.actionNew_Project, "Ctrl+N" },
        { ui.actionOpen_Project, "Ctrl+O" }, { ui.actionSave_Project, "Ctrl+S" },
        { ui.actionSave_Project_As, "Ctrl+Shift+S" }, { ui.actionPreferences, "Ctrl+Shift+P" },
        { ui.actionClose_Project, "Ctrl+W" }, { ui.actionExit, "Ctrl+Q" },
        { ui.actionProject_Properties, "" } };
    for (const auto& [action, keys] : shortcuts)
        QCOMPARE(action->shortcut(), QKeySequence(keys));
    QCOMPARE(ui.actionDelete->shortcut(), QKeySequence(Qt::Key_Delete));
    QVERIFY(!ui.actionGround_plane_prediction->isCheckable());
    QCOMPARE(ui.actionGround_plane_prediction->shortcut(), QKeySequence("Ctrl+Shift+G"));
    // Without NoRole, Qt on macOS may judge an action by its text and move one that begins with
    // "About" into the application menu.
    QCOMPARE(ui.actionAbout_Rigging_Safety_Limits_Analysis->menuRole(), QAction::NoRole);
    QCOMPARE(m_window->menuBar(), ui.menubar);
    // The window keeps the name of the first form.
    QCOMPARE(m_window->objectName(), QString("ZynExpressSettings"));
    QCOMPARE(m_window->accessibleName(), QString("expressSettingsBackground"));
    QCOMPARE(m_window->minimumSize(), QSize(1366, 768));
    // A main window has one central widget at a time. The main form's widget must be the one in
    // place, although the window's name comes from another form.
    QCOMPARE(m_window->centralWidget(), ui.centralwidget);
}

void TestMainWindowForms::separatorsAndExclusiveGroups()
{
    const Ui_ZynHomePage& ui = m_forms->main;
    // The closing "|" is a separator with no entry after it.
    QCOMPARE(entries(ui.menu_Import),
        QStringList({ "Drawing Exchange Format (DXF)", "SketchUp (SKP)", "Tarvek 3D Geometries", "|" }));
    const QStringList view = entries(ui.menuView);
    QCOMPARE(view.count("|"), 1);
    // With exactly one separator counted above, this fixes its place directly before "Export
    // Overlay". If that entry were missing, indexOf() would give -1 and the right side -2, so the
    // check would still fail.
    QCOMPARE(view.indexOf("|"), view.indexOf("Export Overlay") - 1);
    QCOMPARE(entries(ui.menuExport_Overlay),
        QStringList({ "Show Export Overlay", "|", "Portrait", "Landscape", "|", "US Letter", "DIN A4" }));
    // Portrait and US Letter must be checked at the same time. In one shared exclusive group,
    // checking the second would have cleared the first, so orientation and paper size need
    // separate groups.
    QVERIFY(ui.actionPortrait->isChecked());
    QVERIFY(ui.actionUS_Letter->isChecked());
    QVERIFY(ui.action_Beam_Lines->isChecked());
    QVERIFY(ui.actionGrid_On_Off->isChecked());
    QVERIFY(!ui.actionGrid_Scale_Show_Hide->isChecked());
    QCOMPARE(ui.actionGrid_On_Off->toolTip(), QString("Toggle grid's visibility"));
}

void TestMainWindowForms::shownMenuTexts()
{
    const Ui_ZynHomePage& ui = m_forms->main;
    // Entries of the recent-file and template menus are paths: only the
    // menu titles get the blanks.
    QAction* recent = ui.menu_Open_Recent->addAction(QStringLiteral("/home/user/Show.t3d"));
    QAction* templ = ui.menu_Open_Template->addAction(QStringLiteral("Arena"));
    // The call changes the texts in place, so the two entries have to be added before it to show
    // that it leaves them alone. menuBarAndFileMenu() doesn't make this call and therefore sees
    // the texts without blanks.
    m_forms->ApplyShownMenuTexts();
    QCOMPARE(recent->text(), QString("/home/user/Show.t3d"));
    QCOMPARE(templ->text(), QString("Arena"));
    QCOMPARE(ui.menu_Open_Template->title(), QString("    Open Template"));
    QCOMPARE(ui.actionNew_Project->text(), QString("    New Project..."));
    QCOMPARE(ui.menu_Open_Recent->title(), QString("    Open Recent"));
    QCOMPARE(ui.menuModifiers->title(), QString("    Modifiers"));
    // Titles on the menu bar itself get no blanks; only the entries and submenus below them do.
    QCOMPARE(ui.menuFile->title(), QString("File"));
    QCOMPARE(ui.actionHelp_Contents->text(), QString("    Tarvek 3D Help"));
    QCOMPARE(ui.actionCenter_Lines_On_Off->text(), QString("    Center Lines"));
    QCOMPARE(ui.actionExtrude->text(), QString("    Extrude"));
    // These texts are written out because they can't be derived from the action names:
    // actionZoom_Extents, for example, shows "Zoom to Extents".
    const QList<QPair<QAction*, QString>> exceptions { { ui.actionConvert_to_individual_Loudspeakers,
                                                           "    Convert to Individual Loudspeakers" },
        { ui.actionZoom_Extents, "    Zoom to Extents" },
        { ui.actionInventory_to_Excel, "    Inventory to Excel" },
        { ui.actionAuto_Splay, "    Auto Splay..." },
        { ui.actionProcessor_Patch_List, "    Processor Patch list" } };
    for (const auto& [action, text] : exceptions)
        QCOMPARE(action->text(), text);
    // The five project entries number their places from 1. The "|" is part of the text here and
    // doesn't stand for a separator.
    QStringList project;
    for (QAction* action : m_forms->projectActions)
        project << action->text();
    QCOMPARE(project,
        QStringList({ "    1 | <empty>", "    2 | <empty>", "    3 | <empty>", "    4 | <empty>",
            "    5 | <empty>" }));
    // Actions in no menu keep their form texts.
    QCOMPARE(ui.actionDevelopment->text(), QString("   Development"));
    QCOMPARE(ui.actionGeometry->text(), QString("Free Draw Geometry..."));
}

void TestMainWindowForms::inventoryTables()
{
    const Ui_ZynHomePage& ui = m_forms->main;
    // The loop below asks for header items 0 to 2, so the column count has to hold first; a failed
    // QCOMPARE leaves the test at once.
    QCOMPARE(ui.GeometryTable->columnCount(), 3);
    QCOMPARE(ui.GeometryTable->rowCount(), 0);
    QStringList headers;
    for (int column = 0; column < 3; ++column)
        headers << ui.GeometryTable->horizontalHeaderItem(column)->text();
    QCOMPARE(headers, QStringList({ " Name", " Predict", " Through" }));
    QVERIFY(ui.GeometryTable->isSortingEnabled());
    QCOMPARE(ui.InventoryExpressTab->currentIndex(), 1);
    QCOMPARE(ui.InventoryExpressTab->tabText(0), QString("Inventory"));
    QCOMPARE(ui.InventoryExpressTab->tabText(1), QString("Express Settings"));
    // Equal minimum and maximum widths fix the tab widget at 221 pixels, whatever the layout would
    // give it.
    QCOMPARE(ui.InventoryExpressTab->minimumWidth(), 221);
    QCOMPARE(ui.InventoryExpressTab->maximumWidth(), 221);
    QVERIFY(!ui.geometryBtnExpress->isEnabled());
    QCOMPARE(ui.LoudSpeakerTable->selectionMode(), QAbstractItemView::ExtendedSelection);
    // The window is never shown, so isVisible() would be false for every widget in it. isHidden()
    // is true only where the header was hidden on purpose.
    QVERIFY(ui.LoudSpeakerTable->verticalHeader()->isHidden());
    QVERIFY(ui.GeometryTable->horizontalHeader()->property("showSortIndicator").toBool());
}

void TestMainWindowForms::numberBoxes()
{
    const Ui_ZynExpressSettings& ui = m_forms->express;
    for (ZynDoubleSpinBox* box : { ui.YZRot, ui.XZRot, ui.XYRot }) {
        QCOMPARE(box->minimum(), -360.0);
        QCOMPARE(box->maximum(), 360.0);
        box->setValue(360);
        QCOMPARE(box->value(), 360.0);
        // 361 is one step beyond the range and must be held at 360; a box that wrapped around
        // would show a different value.
        box->setValue(361);
        QCOMPARE(box->value(), 360.0);
        QVERIFY(!box->property("precisionStepping").toBool());
    }
    for (ZynDoubleSpinBox* box : { ui.XPos, ui.YPos, ui.ZPos }) {
        // A QDoubleSpinBox rounds its limits to its number of decimals. With one decimal, 99999.99
        // would turn into 100000.0, so this check also needs at least two.
        QCOMPARE(box->maximum(), 99999.99);
        QCOMPARE(box->minimum(), -99999.99);
        QVERIFY(box->property("precisionStepping").toBool());
        QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
    }
    QCOMPARE(ui.label_114->text(), QString(" Type:Ostrel"));
    QCOMPARE(ui.LSAdvancedSettingsButton->text(), QString("Object Settings"));
    QCOMPARE(ui.splayTable->accessibleName(), QString("expressSettingsTable"));
}

void TestMainWindowForms::sideBarButtons()
{
    const Ui_ZynHomePageSideBarWidget& ui = m_forms->sideBar;
    const QList<ZynToolButton*> tools { ui.arrowBtn, ui.palmBtn, ui.orbitBtn, ui.distanceBtn, ui.moveBtn,
        ui.rotateBtn, ui.alignBtn, ui.mirrorBtn, ui.zoomIn, ui.zoomOutBtn, ui.zoomToExtentBtn, ui.arrayBtn };
    // Collecting names instead of checking button by button makes a failure print which buttons
    // differ. Zoom to extent is the one tool that must not stay pressed.
    QStringList notCheckable;
    for (ZynToolButton* button : tools)
        if (!button->isCheckable())
            notCheckable << button->objectName();
    QCOMPARE(notCheckable, QStringList({ "zoomToExtentBtn" }));
    QCOMPARE(ui.arrowBtn->toolTip(), QString("Select"));
    QCOMPARE(ui.offsetBtn->text(), QString("Offset"));
    QCOMPARE(ui.layersAddBtn->accessibleName(), QString("layersAddDelBtn"));
    // qobject_cast gives null unless the object really is of that class, so these checks show that
    // the forms create the program's own widgets and not the plain Qt ones.
    QVERIFY(qobject_cast<ZynTreeWidget*>(ui.treeWidget));
    QVERIFY(qobject_cast<ZynToolBar*>(m_forms->main.mainToolBar));
    QVERIFY(qobject_cast<ZynSettingsView*>(m_forms->express.processorTable));
}

// Every image the forms name is in the resources; disabled buttons get
// their own image.
void TestMainWindowForms::namedImagesLoad()
{
    // Resource paths are case-sensitive, so the mixed spelling, such as "pan" beside
    // "Pan-disabled", has to match the resource entries exactly.
    const QStringList names { "select", "select-disabled", "pan", "Pan-disabled", "orbit", "Orbit-disabled",
        "tape_measure", "tape_measure-disabled", "scale", "scale-disabled", "rotate", "rotate-disabled",
        "align_middle", "Align Middle-disabled", "mirror", "mirror-disabled", "zoom-in", "zoom-in-disabled",
        "zoom-out", "zoom-out-disabled", "zoomToExtent", "zoomToExtent-disabled", "array_tool",
        "array_tool-disabled", "rectangle3D", "rectangle3D-disabled", "cylinder", "cylinder-disabled",
        "trapezoid", "trapezoid-disabled", "halfOctagon", "halfOctagon-disabled", "rectangle",
        "rectangle-disabled", "ellipse", "ellipse-disabled", "penTool", "pen-disabled", "pen", "trim",
        "calendar", "geometry", "geometry-disabled", "signal_processors", "loudspeakers", "microphones",
        "Pan-HC", "Orbit-HC", "zoom-in-HC", "zoom-out-HC", "scale-HC", "rotate-HC", "Pen-HC",
        "Toggle_button_OFF", "Toggle_button_ON" };
    for (const QString& name : names)
        QVERIFY2(!QPixmap(":/Images/" + name + ".png").isNull(), qPrintable(name));
    // Unlike the PNG images, an SVG loads into a QPixmap only if Qt's SVG image plugin is
    // available at run time.
    QVERIFY(!QPixmap(":/Images/Success.svg").isNull());

    const QIcon toggle = m_forms->express.centerLinesToggle->icon();
    // The comparison goes through QImage, which compares pixels. QIcon shrinks a picture to the
    // requested size but never enlarges it, so equality also needs the file to fit into 60 by 28.
    QCOMPARE(toggle.pixmap(60, 28, QIcon::Normal, QIcon::Off).toImage(),
        QPixmap(":/Images/Toggle_button_OFF.png").toImage());
    QCOMPARE(toggle.pixmap(60, 28, QIcon::Normal, QIcon::On).toImage(),
        QPixmap(":/Images/Toggle_button_ON.png").toImage());
    const QIcon align = m_forms->sideBar.alignBtn->icon();
    // An icon without a disabled picture would get a greyed copy generated by the style, which
    // would not equal the file.
    QCOMPARE(align.pixmap(26, 26, QIcon::Disabled).toImage(),
        QPixmap(":/Images/Align Middle-disabled.png").toImage());
}

void TestMainWindowForms::sectionsSurviveTheEventLoop()
{
    const Ui_ZynHomePageSideBarWidget& side = m_forms->sideBar;
    const Ui_ZynExpressSettings& express = m_forms->express;
    // A QPointer turns null when its widget is deleted, so survival can be tested without touching
    // freed memory.
    QList<QPointer<QWidget>> kept { side.toolsWidget, side.primitivesWidget, side.modifiersWidget,
        side.propertiesWidget, side.layersWidget, express.LoudspeakerWidget, express.processorWidget,
        express.microphoneWidget };
    QPointer<QWidget> replaced = side.centralwidget;
    // Deleting a widget deletes its children, so the sections need their new parents before the
    // deferred delete of the old central widget is delivered.
    m_forms->AdoptSections();
    // processEvents() doesn't deliver deferred deletes when called like this, so they are sent
    // explicitly; the null receiver means for all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // The old widget must really be gone, or the survival of the sections below would prove
    // nothing.
    QVERIFY(replaced.isNull());
    for (const QPointer<QWidget>& widget : kept)
        QVERIFY(!widget.isNull());
    QCOMPARE(side.toolsWidget->windowTitle(), QString("Tools"));
    QCOMPARE(side.layersWidget->windowTitle(), QString("Layers"));
    QVERIFY(!m_forms->main.propLayerWidget->autoHide());
    QCOMPARE(express.processorWidget->parentWidget(), m_forms->main.tab_2);
    QVERIFY(express.processorWidget->isHidden());
    // indexOf() gives -1 for a widget outside the layout, so these three checks prove both
    // membership and order: processors, loudspeakers, then microphones, starting after the item at
    // 0.
    QCOMPARE(m_forms->main.verticalLayoutESSpeakers->indexOf(express.processorWidget), 1);
    QCOMPARE(m_forms->main.verticalLayoutESSpeakers->indexOf(express.LoudspeakerWidget), 2);
    QCOMPARE(m_forms->main.verticalLayoutESSpeakers->indexOf(express.microphoneWidget), 3);
}

QTEST_MAIN(TestMainWindowForms)
#include "tst_mainwindowforms.moc"
