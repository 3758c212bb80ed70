// The main window's tool state for editing: Escape back to selection, the
// pressed modifier button and its menu action, the trim choice, the select
// tool, and the cursor and mouse-up positions reported by the views.
#include "main/ZynHomePage.h"

#include "common/ZynUnitManager.h"
#include "main/ZynHomePageModifiers.h"
#include "main/ZynHomePagePrimitives.h"
#include "main/ZynHomePageTools.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "panels/ZynPropertiesTab.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynDetachableTabWidget.h"

#include <QAction>
#include <QCursor>
#include <QPushButton>

#include <cmath>

// Brings the window back to plain selection from whatever tool, trim or modifier was active. Other
// commands call it too, after an explode or a mirror and before the conversions, so it has to work
// when nothing was active.
void ZynHomePage::OnEscapeKeyPressed()
{
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    Ui_ZynHomePageSideBarWidget* side = m_sideBar;
    // The forms are gone while the window is torn down.
    if (!m_ui || !side)
        return;
    // The pencil left before its first point: its point table closes too.
    const bool pencilArmed = m_tools && m_tools->GetCurrentButton() == side->freeDraw;
    // From here on the tool state is taken apart. The current button had to be compared before
    // this, because it is set to null further down and the pencil could no longer be recognised.
    EndTrimMode();
    if (canvas)
        canvas->ClearDistanceTapes();
    EnableTools(true);
    side->toolsWidget->setEnabled(true);
    if (m_tools)
        m_tools->onArrowBtnClicked();
    // The views drop their tool here and get the select tool near the end, once buttons, cursor
    // and modifiers have been reset.
    SetActiveToolOnAllViews(ZYN_TOOL_NONE);
    for (QPushButton* button : { side->zoomIn, side->zoomOutBtn, side->arrowBtn, side->moveBtn,
             side->rotateBtn, side->arrayBtn, side->mirrorBtn, side->palmBtn, side->alignBtn, side->orbitBtn,
             side->distanceBtn, side->zoomToExtentBtn, side->cuboidPrimitiveBtn, side->cylinderPrimitiveBtn,
             side->trapezoidBtn, side->halfOctagonBtn, side->rectangleBtn, side->freeDraw, side->ellipseBtn })
        button->setEnabled(true);
    if (m_tools)
        m_tools->SetCurrentButton(nullptr);
    if (canvas)
        canvas->SetViewCursor(QCursor(Qt::ArrowCursor), false);
    SetModifierButtonChecked(nullptr);
    SetModelButtonState(side->arrowBtn, false, true);
    // While m_objectSettingsToolMode is set, SelectTools returns without doing anything, so the
    // mode has to be left here for selection to work again.
    if (m_centralTabs && m_centralTabs->getCentralTabInFocus() == ZYN_OBJECT_SETTINGS_TAB) {
        m_objectSettingsToolMode = false;
        EnableToolsforObjectSettings(true);
    }
    SetActiveToolOnAllViews(ZYN_TOOL_SELECT);
    if (canvas) {
        canvas->SetTemporaryPanning(false);
        canvas->SetTemporaryOrbit(false);
    }
    // Left to the end, using the answer noted at the start; for the other tools the property
    // tables stay as they are.
    if (pencilArmed && m_primitives)
        m_primitives->HideAllProperties();
}

void ZynHomePage::OnDisableModifierButton()
{
    TraceMethod("OnDisableModifierButton");
    SetModifierButtonChecked(nullptr);
}

void ZynHomePage::ResetModifiersMenuOptions(bool keepExtrude)
{
    TraceMethod("ResetModifiersMenuOptions");
    // Clears the check marks and leaves the enabled state alone. The trim action is not in the
    // list, so its mark is not touched here.
    for (QAction* action : { m_ui->actionExtrude, m_ui->actionOffset, m_ui->actionUnion,
             m_ui->actionIntersect, m_ui->actionSubtract })
        action->setChecked(false);
    // Set after the loop, which has just cleared it along with the others.
    if (keepExtrude)
        m_ui->actionExtrude->setChecked(true);
}

void ZynHomePage::enableSingleTrimActivated(ZynActor* actor)
{
    TraceMethod("enableSingleTrimActivated");
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    ZynModelSpaceView* view = canvas ? ZynCanvasWindows::ViewOf(canvas, 0) : nullptr;
    // Without a canvas manager or a first view the trim counts as refused, just as when the view
    // turns the actor down.
    const bool accepted = view && view->PrepareSingleTrim(actor);
    // After a refusal the modifiers, view tools and menu actions are enabled again, so that the
    // user can pick another tool.
    if (!accepted) {
        EnableModifiers(true);
        EnableViewTools(true);
        for (QAction* action : { m_ui->actionExtrude, m_ui->actionTrim, m_ui->actionOffset, m_ui->actionUnion,
                 m_ui->actionIntersect, m_ui->actionSubtract })
            action->setEnabled(true);
        m_sideBar->trimBtn->setEnabled(true);
    }
    if (m_modifiers)
        m_modifiers->SetTrimReady(accepted);
    // Remembered even after a refusal; singleTrimActor later passes this actor to the view.
    m_trimActor = actor;
    m_singleTrimMode = true;
}

void ZynHomePage::enableMultipleTrimActivated(ZynActor* first, ZynActor* second)
{
    TraceMethod("enableMultipleTrimActivated");
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    ZynModelSpaceView* view = canvas ? ZynCanvasWindows::ViewOf(canvas, 0) : nullptr;
    // PrepareForTrim reports success as 0, whereas PrepareSingleTrim above returns true for it.
    const bool accepted = view && view->PrepareForTrim(first, second) == 0;
    if (m_modifiers)
        m_modifiers->SetTrimReady(accepted);
    m_singleTrimMode = false;
}

void ZynHomePage::singleTrimActor()
{
    TraceMethod("singleTrimActor");
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    if (ZynModelSpaceView* view = canvas ? ZynCanvasWindows::ViewOf(canvas, 0) : nullptr)
        view->SetTrimObject(m_trimActor);
}

void ZynHomePage::SelectTools(ZynTools tool)
{
    TraceMethod("SelectTools");
    // Other tools than select are ignored, and so is select itself while the object settings hold
    // the tool mode.
    if (tool != ZYN_TOOL_SELECT || m_objectSettingsToolMode)
        return;
    if (m_tools)
        m_tools->RestorePropertiesPanel();
    SetModelButtonState(m_sideBar->arrowBtn, false, true);
    SetActiveToolOnAllViews(ZYN_TOOL_SELECT);
}

// Positions -----------------------------------------------------------------------

int ZynHomePage::DepthAxisOfViewType(int viewType)
{
    // The result, 0 for x, 1 for y and 2 for z, indexes both a position and the pairs of a limits
    // box. View types other than 3 to 6, including the 0 used when no viewport is found, give z.
    if (viewType == 5 || viewType == 6)
        return 1;
    if (viewType == 3 || viewType == 4)
        return 0;
    return 2;
}

// Replaces the value when the depth range lies wholly on one side of zero. A minimum of 2.4 and
// size 10 give 2 and 12, so 2 is returned; -10.5 and size 4 give -10 and -6, so -6 is returned. A
// range from -10 to 10 returns the value as it came, and so does a minimum of 0.5, which truncates
// to 0.
double ZynHomePage::ClampToDepthLimits(double value, double minimum, double size)
{
    const double low = std::trunc(minimum);
    const double high = std::trunc(minimum + size);
    if (low >= 1.0 && high > 0.0)
        return low;
    if (low < 0.0 && high < 0.0)
        return high;
    return value;
}

void ZynHomePage::OnMousePosChanged(float x, float y, float z)
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    float position[3] = { x, y, z };
    int viewType = 0;
    if (const ZynViewManager* views = project->GetViewManager()) {
        const QString name = views->GetCurrentViewportName();
        // Viewport names count from 1 and windows from 0, so "Viewport 3" means window 2. A name
        // without that prefix falls back to window 0.
        const int window = name.startsWith(QStringLiteral("Viewport ")) ? name.mid(9).toInt() - 1 : 0;
        if (const ZynViewport* viewport = views->GetViewport(views->GetIdOfView(window)))
            viewType = viewport->viewType;
    }
    const int axis = DepthAxisOfViewType(viewType);
    double box[6];
    ZynModelViewAxisLimits::GetInstance()->GetLimits(box);
    // Just the depth axis is adjusted; the other two coordinates stay as the view reported them.
    position[axis]
        = float(ClampToDepthLimits(position[axis], box[2 * axis], box[2 * axis + 1] - box[2 * axis]));
    if (m_propertiesTab) {
        // The factor applies to the numbers shown in the panel. The position remembered below
        // stays unconverted.
        const float factor = float(ZynUnitManager::MetresToDisplay());
        m_propertiesTab->SetPosition(position[0] * factor, position[1] * factor, position[2] * factor, false);
    }
    for (int i = 0; i < 3; ++i)
        m_lastMousePosition[i] = position[i];
}

void ZynHomePage::OnMouseUpPosInMV(std::array<double, 3> point)
{
    TraceMethod("OnMouseUpPosInMV");
    // onActionPasteTriggered pastes at this point.
    for (int i = 0; i < 3; ++i)
        m_lastMouseUpPosition[i] = point[size_t(i)];
}
