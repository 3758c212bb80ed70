// Keys, the event filter of the inventory tables and panels, the context
// menus with their "Help" entries.
#include "main/ZynHomePage.h"

#include "main/ZynToolBar.h"
#include "main/ZynTreeWidget.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "panels/ZynPropertiesTab.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QTableWidget>

// Keys -------------------------------------------------------------------------------------

void ZynHomePage::keyPressEvent(QKeyEvent* event)
{
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    const int key = event->key();
    if (key == Qt::Key_Control) {
        OnControlKeyPressed();
    } else if (key == Qt::Key_Escape) {
        if (canvas) {
            canvas->FreeDrawClicked(false);
            if (ZynCanvasManager::FirstViewTool() == ZYN_TOOL_TRIM)
                ZynCanvasWindows::ViewOf(canvas, 0)->FinaliseTrim(true);
        }
        OnEscapeKeyPressed();
    } else if ((event->modifiers() & Qt::ShiftModifier) || key == Qt::Key_Shift) {
        if (canvas) {
            canvas->SetModifierKeyPressed(true);
            canvas->SetTemporaryPanning(true);
            canvas->ForwardKeyPress(event);
        }
    } else if (key == Qt::Key_Space) {
        if (canvas) {
            canvas->SetTemporaryOrbit(true);
            canvas->ForwardKeyPress(event);
        }
    } else if (key == Qt::Key_P) {
        if (ZynCanvasManager::FirstViewTool() == ZYN_TOOL_MOVE && m_propertiesTab)
            m_propertiesTab->SetProportionalScaling(true);
    }
    // While actionDelete is enabled its shortcut takes the Delete key first,
    // so a press reaches this point only when the action is disabled.
    if (key == Qt::Key_Delete) {
        OnDeleteKeyPress();
        const ZynTools tool = ZynCanvasManager::FirstViewTool();
        if (tool == ZYN_TOOL_MOVE || tool == ZYN_TOOL_ROTATE)
            OnEscapeKeyPressed();
    }
}

void ZynHomePage::keyReleaseEvent(QKeyEvent* event)
{
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    switch (event->key()) {
    case Qt::Key_Control:
        OnControlKeyReleased();
        break;
    case Qt::Key_Shift:
        if (canvas) {
            canvas->SetModifierKeyPressed(false);
            canvas->SetTemporaryPanning(false);
            canvas->ForwardKeyRelease(event);
        }
        break;
    case Qt::Key_Space:
        if (canvas) {
            canvas->SetTemporaryOrbit(false);
            canvas->ForwardKeyRelease(event);
        }
        break;
    case Qt::Key_P:
        if (ZynCanvasManager::FirstViewTool() == ZYN_TOOL_MOVE && m_propertiesTab)
            m_propertiesTab->SetProportionalScaling(false);
        break;
    default:
        break;
    }
}

bool ZynHomePage::event(QEvent* event)
{
    return QMainWindow::event(event);
}

// Event filter ----------------------------------------------------------------------------

bool ZynHomePage::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_ui)
        return QMainWindow::eventFilter(watched, event);
    const QEvent::Type type = event->type();

    // Ctrl in an inventory table switches the selection mode of its group.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease)
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control) {
        QList<QAbstractItemView*> tables;
        if (watched == m_ui->GeometryTable)
            tables = { m_ui->LoudSpeakerTable, m_ui->microPhonesTableWidget, m_ui->GeometryTable };
        else if (watched == m_ui->LoudSpeakerTable || watched == m_ui->microPhonesTableWidget)
            tables = { m_ui->LoudSpeakerTable, m_ui->microPhonesTableWidget };
        const auto mode = type == QEvent::KeyPress ? QAbstractItemView::MultiSelection
                                                   : QAbstractItemView::SingleSelection;
        for (QAbstractItemView* table : tables)
            table->setSelectionMode(mode);
        return false;
    }

    // The tool bar's level-range widget keeps its mouse buttons and context
    // menu events; everything else (paint, resize, layout) reaches it.
    ZynToolBar* toolBar = GetToolBar();
    const bool splWidget = toolBar && watched == toolBar->splWidget;
    if (type == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton)
            ShowContextMenuFor(watched, mouse->globalPos());
    }
    if (splWidget
        && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
            || type == QEvent::MouseButtonDblClick || type == QEvent::ContextMenu))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// Context menus ---------------------------------------------------------------------------

QMenu* ZynHomePage::NewContextMenu(const QString& page)
{
    // The page is stored before the menu shows, so its "Help" opens it.
    m_helpPage = page;
    auto* menu = new QMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}

void ZynHomePage::ShowHelpOnlyMenu(const QString& page, const QPoint& globalPos)
{
    QMenu* menu = NewContextMenu(page);
    connect(menu->addAction(QStringLiteral("Help")), &QAction::triggered, this, &ZynHomePage::HomePageHelp);
    menu->popup(globalPos);
}

bool ZynHomePage::ShowContextMenuFor(QObject* watched, const QPoint& globalPos)
{
    using Slot = void (ZynHomePage::*)();
    // An insert entry inside its own exclusive group (owned by the window,
    // released with the menu).
    auto addGroupAction = [this](QMenu* menu, const QString& text, Slot slot) {
        auto* group = new QActionGroup(this);
        group->setExclusive(true);
        QAction* action = menu->addAction(text);
        group->addAction(action);
        connect(action, &QAction::triggered, this, slot);
        connect(menu, &QObject::destroyed, group, &QObject::deleteLater);
        return action;
    };
    auto addHelp = [this](QMenu* menu) {
        connect(
            menu->addAction(QStringLiteral("Help")), &QAction::triggered, this, &ZynHomePage::HomePageHelp);
    };

    const struct
    {
        QObject* widget;
        const char* page;
    } helpOnly[] = {
        { m_ui->mainToolBar, "toolbar.html" },
        { m_sideBar ? m_sideBar->primitivesWidget : nullptr, "primitives.html" },
        { m_sideBar ? m_sideBar->modifiersWidget : nullptr, "modifiers.html" },
        { m_sideBar ? m_sideBar->propertiesWidget : nullptr, "properties.html" },
        { m_sideBar ? m_sideBar->treeWidget : nullptr, "layers.html" },
        { m_sideBar ? m_sideBar->toolsWidget : nullptr, "tools.html" },
        { m_ui->tab_2, "express_settings.html" },
    };
    for (const auto& entry : helpOnly) {
        if (entry.widget && watched == entry.widget) {
            ShowHelpOnlyMenu(QLatin1String(entry.page), globalPos);
            return true;
        }
    }

    QMenu* menu = nullptr;
    const QString inventory = QStringLiteral("inventory.html");
    if (watched == m_ui->GeometryGroup) {
        menu = NewContextMenu(inventory);
        QMenu* primitives = menu->addMenu(QStringLiteral("Insert Primitives"));
        const struct
        {
            const char* text;
            Slot slot;
        } shapes[] = {
            { "Cuboid", &ZynHomePage::onCuboidPrimitiveBtnClicked },
            { "Cylinder", &ZynHomePage::onCylinderPrimitiveBtnClicked },
            { "Trapezoid", &ZynHomePage::onTrapezoidBtnClicked },
            { "HalfOctagon", &ZynHomePage::onHalfOctagonBtnClicked },
            { "Rectangle", &ZynHomePage::onRectangleBtnClicked },
            { "Ellipse", &ZynHomePage::onEllipseBtnClicked },
            { "FreeDraw", &ZynHomePage::onFreeDrawClicked },
        };
        for (const auto& shape : shapes)
            connect(primitives->addAction(QLatin1String(shape.text)), &QAction::triggered, this, shape.slot);
        connect(menu->addAction(QStringLiteral("Insert Free Draw Geometry")), &QAction::triggered, this,
            &ZynHomePage::onActionGeometryTriggered);
        connect(menu->addAction(QStringLiteral("Insert Multilevel Visual Aid")), &QAction::triggered, this,
            &ZynHomePage::onActionMultilevelVisualAidTriggered);
        addHelp(menu);
    } else if (watched == m_ui->LoudspeakerGroup) {
        menu = NewContextMenu(inventory);
        addGroupAction(menu, QStringLiteral("Insert Loudspeaker System"),
            &ZynHomePage::onActionLoudspeakerSystemTriggered);
        addHelp(menu);
    } else if (watched == m_ui->SignalProcessorGroup) {
        menu = NewContextMenu(inventory);
        addGroupAction(
            menu, QStringLiteral("Insert Processor"), &ZynHomePage::onActionSignalProcessorTriggered);
        addHelp(menu);
    } else if (watched == m_ui->MicrophoneGroup) {
        menu = NewContextMenu(inventory);
        addGroupAction(menu, QStringLiteral("Insert Microphone"), &ZynHomePage::onActionMicrophoneTriggered)
            ->setProperty("MicrophoneAction", QStringLiteral("Microphone"));
        addHelp(menu);
    } else if (watched == m_objectSettingsPage) {
        menu = NewContextMenu(QStringLiteral("object_settings.html"));
        addGroupAction(menu, QStringLiteral("Insert Loudspeaker System"),
            &ZynHomePage::onActionLoudspeakerSystemTriggered);
        addGroupAction(menu, QStringLiteral("Insert Microphone"), &ZynHomePage::onActionMicrophoneTriggered);
        addHelp(menu);
    } else if (watched == static_cast<QObject*>(m_measurementViewer)) {
        menu = NewContextMenu(QStringLiteral("measurement_view.html"));
        addHelp(menu);
        connect(menu->addAction(QStringLiteral("Export Result Live Trace to ASCII")), &QAction::triggered,
            this, &ZynHomePage::onActionLiveMeasurementToASCIIOld);
    } else if (GetToolBar() && watched == GetToolBar()->splWidget) {
        menu = NewContextMenu(QStringLiteral("toolbar.html"));
        addHelp(menu);
        // Waits for the prediction controls' command.
        menu->addAction(QStringLiteral("Apply Max SPL to Project"))->setEnabled(false);
    }
    if (!menu)
        return false;
    menu->popup(globalPos);
    return true;
}

void ZynHomePage::ShowLayersHelpLink(QMouseEvent* event)
{
    TraceMethod("ShowLayersHelpLink");
    if (event)
        ShowHelpOnlyMenu(QStringLiteral("layers.html"), event->globalPos());
}

void ZynHomePage::ShowStatusBarHelp(QMouseEvent* event)
{
    TraceMethod("ShowStatusBarHelp");
    if (event)
        ShowHelpOnlyMenu(QStringLiteral("status_bar.html"), event->globalPos());
}
