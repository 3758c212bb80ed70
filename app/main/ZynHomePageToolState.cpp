// The main window's tool state and display toggles: the pressed side-bar
// button and the view cursor, the select tool, the rotate and move buttons,
// the cursor read-out, the loudspeaker drawing aids, grid, contrast, the
// inventory sections, the export overlay, perspective and view points, the
// free-draw points the views report, the object the side-bar tools use, the
// properties tab's edits and the express settings' rotation mirrors.
#include "main/ZynHomePage.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/advanced/ZynAdvancedProperties.h"
#include "dialogs/processors/ZynExpressSettingsTab.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "main/ZynGlobalOffsetDialog.h"
#include "main/ZynHomePageModifiers.h"
#include "main/ZynHomePageTools.h"
#include "main/ZynMoveAxisDialog.h"
#include "main/ZynPanelCalls.h"
#include "main/ZynSideBarServices.h"
#include "main/ZynStatusBar.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynViewManager.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynGrid.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynPropertiesTab.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "preferences/ZynStoredSettings.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "view3d/windows/ZynModelSpaceWidget.h"
#include "widgets/ZynDetachableTabWidget.h"

#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <memory>

namespace {

// Without a canvas manager this does nothing, so callers need no check of their own.
void renderViews()
{
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->RenderViews();
}

// The canvas windows may be absent; the cursor request is then dropped and not kept for later.
void setViewCursor(const QCursor& cursor, bool alsoPreview)
{
    if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
        canvas->SetViewCursor(cursor, alsoPreview);
}

// Looks through view indices 0 to 3 for a visible view whose grid is of a flat kind. A view
// without a grid is passed over, and a null canvas ends the loop at once with false.
// OnActionGridScaleClicked uses the answer to decide on its hint.
bool flatWindowShown()
{
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    for (int index = 0; canvas && index < 4; ++index) {
        const ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas, index);
        const ZynGrid* grid = view ? view->GetGrid() : nullptr;
        if (grid && view->isVisible() && !ZynGrid::IsThreeDimensionalView(grid->GetSettings()->viewKind))
            return true;
    }
    return false;
}

} // namespace

// Pressed button and cursor -----------------------------------------------------------

void ZynHomePage::SetModelButtonState(QPushButton* button, bool disable, bool setCursor)
{
    // The forms are gone while the window is torn down.
    if (!m_ui || !m_sideBar)
        return;
    Ui_ZynHomePageSideBarWidget* side = m_sideBar;
    // 1.
    bool trimWasChecked = false;
    // The Trim action is read before the modifier button is released, so that step 3 still knows a
    // trim was pending whatever the release does to the action.
    if (m_checkedModifierButton) {
        trimWasChecked = m_ui->actionTrim->isChecked();
        SetModifierButtonChecked(nullptr);
    }
    // 2.
    QPushButton* previous = m_tools ? m_tools->GetCurrentButton() : nullptr;
    // The old button is unchecked and enabled again, which also lifts the disabled state that a
    // press with disable set had left on it. If the old and new button are the same, step 3 checks
    // it again; with a null button nothing is checked afterwards.
    if (previous) {
        previous->setChecked(false);
        previous->setEnabled(true);
        // When the distance tape takes over from select, rotate or mirror, the button of that tool
        // ends up disabled, not enabled as the line above left it.
        if (button == side->distanceBtn
            && (previous == side->arrowBtn || previous == side->rotateBtn || previous == side->mirrorBtn))
            previous->setEnabled(false);
    }
    // 3.
    if (button) {
        // The disabled state lasts until the next call, where this button is the previous one and
        // is enabled again.
        if (disable)
            button->setEnabled(false);
        button->setChecked(true);
        // The select tool gets its cursor directly and not through GetToolCursor.
        // onArrowBtnClicked presses the button before it sets the tool, so the first view may
        // still report the tool being left.
        if (setCursor && button == side->arrowBtn) {
            setViewCursor(QCursor(Qt::ArrowCursor), false);
        } else if (setCursor) {
            // For the four navigation buttons the cursor is also passed on to the preview; for the
            // other tools it stays with the views.
            const bool alsoPreview = button == side->orbitBtn || button == side->zoomOutBtn
                || button == side->zoomIn || button == side->palmBtn;
            if (trimWasChecked) {
                if (ZynModelSpaceView* view = ZynSideBar::FirstView())
                    view->FinaliseTrim(true); // Switching tools drops the pending trim, as Escape does.
                EnableViewTools(true);
                EnableModifiers(true);
            }
            // The picture follows the tool of the first view, not the button passed in. A handler
            // must therefore set the tool before it presses the button, or the cursor of the
            // earlier tool appears.
            setViewCursor(GetToolCursor(), alsoPreview);
        } else {
            // Callers that pass setCursor as false, as the mirror and distance tools do, get the
            // plain arrow, and a running trim is ended here.
            EndTrimMode();
            setViewCursor(QCursor(Qt::ArrowCursor), false);
        }
    }
    // 4-6.
    if (m_tools)
        m_tools->SetCurrentButton(button);
    // Without a project (the default project failed at start-up) its warning
    // stays in the status bar: there is nothing to pan or orbit.
    if (m_activeProject)
        ZynStatusBar::GetInstance(this)->SetStatusText(
            QStringLiteral("Hold Shift to pan, Space to orbit"), false);
    // Runs for a null button too, so releasing every tool also closes the modifier panel.
    if (m_modifiers)
        m_modifiers->SetModifierPanelOpen(false);
}

// Chooses the picture from the first view's tool and the project's background. Select, trim,
// mirror and the distance tape have no picture here and fall through to the arrow, as does a
// window without a project.
QCursor ZynHomePage::GetToolCursor() const
{
    if (!m_activeProject)
        return QCursor(Qt::ArrowCursor);
    // The background mode selects between the two sets of pictures: true takes the plain names,
    // false the ones ending in HC. UpdateContrastMode must therefore set the cursor again when the
    // background changes.
    const bool dark = m_activeProject->GetSettings()->backgroundMode;
    const char* image = nullptr;
    switch (ZynSideBar::FirstViewTool()) {
    case ZYN_TOOL_PAN:
        image = dark ? ":/Images/pan.png" : ":/Images/Pan-HC.png";
        break;
    case ZYN_TOOL_ORBIT:
        image = dark ? ":/Images/orbit.png" : ":/Images/Orbit-HC.png";
        break;
    case ZYN_TOOL_ZOOM_IN:
        image = dark ? ":/Images/zoom-in.png" : ":/Images/zoom-in-HC.png";
        break;
    case ZYN_TOOL_ZOOM_OUT:
        image = dark ? ":/Images/zoom-out.png" : ":/Images/zoom-out-HC.png";
        break;
    case ZYN_TOOL_MOVE:
        image = dark ? ":/Images/scale.png" : ":/Images/scale-HC.png";
        break;
    case ZYN_TOOL_ROTATE:
        image = dark ? ":/Images/rotate.png" : ":/Images/rotate-HC.png";
        break;
    // Align has a single picture, used on both backgrounds.
    case ZYN_TOOL_ALIGN:
        image = ":/Images/align_middle.png";
        break;
    case ZYN_TOOL_FREE_DRAW:
        image = dark ? ":/Images/pen.png" : ":/Images/Pen-HC.png";
        break;
    default:
        return QCursor(Qt::ArrowCursor);
    }
    // Negative hot spot values make Qt use the middle of the pixmap, so a 20 by 20 picture points
    // with its pixel (10, 10), not with its top left corner.
    return QCursor(QIcon(QLatin1String(image)).pixmap(20, 20), -1, -1);
}

// Keeps two things apart: whether rotating and moving are allowed, and whether their buttons can
// be pressed at this moment. The distance tape clears both, while trim greys the buttons and
// leaves the permission as given.
void ZynHomePage::ToggleRotateScaleButton(bool rotate, bool move)
{
    TraceMethod("ToggleRotateScaleButton");
    const ZynTools tool = ZynSideBar::FirstViewTool();
    if (tool == ZYN_TOOL_DISTANCE_TAPE)
        rotate = move = false;
    m_rotateAllowed = rotate;
    m_moveAllowed = move;
    m_sideBar->rotateBtn->setEnabled(rotate);
    m_sideBar->moveBtn->setEnabled(move);
    // Example: called with true and true during a trim, both permissions become true but both
    // buttons end up disabled. This block has to follow the two setEnabled calls above, which
    // would otherwise switch the buttons on again.
    if (tool == ZYN_TOOL_TRIM) {
        m_sideBar->rotateBtn->setEnabled(false);
        m_sideBar->moveBtn->setEnabled(false);
    }
}

// The values are printed as they arrive, with no conversion; the current distance unit decides
// just the number of decimals. With two decimals, 1.5 is shown as 1.50.
void ZynHomePage::OnCursorPositionUpdate(double x, double y, double z)
{
    const int decimals = ZynCommonUtils::decimalsForUnit(
        ZynDistanceUnits(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE)));
    m_ui->cursorPositionX->setText(QString::number(x, 'f', decimals));
    m_ui->cursorPositionY->setText(QString::number(y, 'f', decimals));
    m_ui->cursorPositionZ->setText(QString::number(z, 'f', decimals));
}

// Loudspeaker drawing aids ---------------------------------------------------------------

void ZynHomePage::ApplyMarkerToggle(QAction* action, void (ZynProject::*setter)(bool))
{
    // Shared by the base, front, rear and COG entries, which differ in the action they read and
    // the project setter they pass. The edit object is created before the project changes and
    // lives until the method returns, so it spans the whole change.
    const ZynStoredSettingsEdit edit(m_activeProject);
    if (m_activeProject) {
        (m_activeProject->*setter)(action->isChecked());
        renderViews();
    }
    // One preview: flown, else gradient, else ground-stacked.
    ZynPanelCalls& calls = PanelCalls();
    // The loop returns after the first visible panel, so at most one preview is rebuilt; if none
    // of the three is visible, none is. This part also runs without a project, and a panel may
    // have no widget yet.
    for (int panel :
        { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_GRADIENT_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY }) {
        QWidget* widget = calls.PanelWidget(panel);
        if (widget && widget->isVisible()) {
            calls.RebuildPreview(panel);
            return;
        }
    }
}

// A View entry switched on that nothing on screen can show says so on the
// status line, rather than change nothing in silence.
void ZynHomePage::ShowViewHint(const QString& hint)
{
    // Keeps one hint at a time on the status line and remembers the text it covered. An empty hint
    // withdraws the current one.
    ZynStatusBar* bar = ZynStatusBar::Instance();
    if (!bar)
        return;
    const QString shown = bar->GetStatusText(false);
    // The hint counts as shown while the bar still holds exactly its text. Without the test for an
    // empty m_viewHint, an empty status line with no hint set would wrongly match.
    const bool hintShown = !m_viewHint.isEmpty() && shown == m_viewHint;
    // The covered text comes back just when the hint is still on the bar. If something else wrote
    // to the status line in the meantime, that newer text is left alone and only the memory of the
    // hint is cleared.
    if (hint.isEmpty()) {
        if (hintShown)
            bar->SetStatusText(m_textBeforeViewHint, false);
        m_viewHint.clear();
        return;
    }
    // Replacing one hint by another must not save the first as the covered text. Example: the bar
    // shows A, hint H1 saves A, hint H2 saves nothing more, and an empty hint then brings back A
    // and not H1.
    if (!hintShown)
        m_textBeforeViewHint = shown;
    m_viewHint = hint;
    bar->SetStatusText(hint, false);
}

// The argument is ignored here and in the next three handlers; ApplyMarkerToggle reads the checked
// state from the action itself.
void ZynHomePage::OnBaseRPMarkerVisibilityMenuClick(bool)
{
    TraceMethod("OnBaseRPMarkerVisibilityMenuClick");
    ApplyMarkerToggle(m_ui->actionBase_Marker_On_Off, &ZynProject::SetBaseRPMarkerVisibility);
    // Only flown and gradient arrays carry a base marker.
    const bool nothingToMark = m_activeProject && m_ui->actionBase_Marker_On_Off->isChecked()
        && m_activeProject->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).isEmpty()
        && m_activeProject->GetArrayMap(ZYN_INVENTORY_GRADIENT_ARRAY).isEmpty();
    // Called on every click, so switching the markers off, or on once a suitable array exists,
    // passes an empty hint and withdraws an earlier one.
    ShowViewHint(
        nothingToMark ? QStringLiteral("Base markers are drawn on flown and gradient arrays") : QString());
}

void ZynHomePage::OnFrontRPMarkerVisibilityMenuClick(bool)
{
    TraceMethod("OnFrontRPMarkerVisibilityMenuClick");
    ApplyMarkerToggle(m_ui->actionFront_Rig_Point_Marker_On_Off, &ZynProject::SetFrontRPMarkerVisibility);
}

void ZynHomePage::OnRearRPMarkerVisibilityMenuClick(bool)
{
    TraceMethod("OnRearRPMarkerVisibilityMenuClick");
    ApplyMarkerToggle(m_ui->actionRear_Rig_Point_Marker_On_Off, &ZynProject::SetRearRPMarkerVisibility);
}

void ZynHomePage::OnCogLineVisibilityMenuClick(bool)
{
    TraceMethod("OnCogLineVisibilityMenuClick");
    ApplyMarkerToggle(m_ui->actionCOG_On_Off, &ZynProject::SetCogLineVisibility);
}

// Unlike the marker handlers, this one takes the argument as the truth and brings the menu action
// into line with it.
void ZynHomePage::OnCenterLineVisibilityMenuClick(bool shown)
{
    TraceMethod("OnCenterLineVisibilityMenuClick");
    const ZynStoredSettingsEdit edit(m_activeProject);
    // The action is toggled just when it disagrees. Should the toggle lead back into this method,
    // the inner call finds both equal and does not toggle again, so there is no endless loop.
    if (m_ui->actionCenter_Lines_On_Off->isChecked() != shown)
        m_ui->actionCenter_Lines_On_Off->toggle();
    if (m_activeProject) {
        // The setting is written first because OnImpactPointDistanceToggled reads it to choose its
        // hint. The project's lines are then updated, and the views are drawn last so that they
        // show the finished state.
        m_activeProject->GetSettings()->centreLinesVisible = shown;
        m_activeProject->SetCenterLineVisibility(shown);
        m_activeProject->UpdateAllCenteralLines();
        renderViews();
    }
    ZynPanelCalls& calls = PanelCalls();
    auto visible = [&calls](int panel) {
        QWidget* widget = calls.PanelWidget(panel);
        return widget && widget->isVisible();
    };
    // Returns whether the panel was visible, and the steps below use that answer to decide which
    // panel to try next.
    auto refresh = [&](int panel) {
        if (!visible(panel))
            return false;
        calls.RebuildPreview(panel);
        return true;
    };
    // The flown and ground-stacked pair is tried on its own and does not end the method, so a
    // second preview may follow. Example: with the flown and column panels both visible, both
    // previews are rebuilt and the processor settings are told as well.
    if (!refresh(ZYN_INVENTORY_FLOWN_ARRAY))
        refresh(ZYN_INVENTORY_GROUND_STACKED_ARRAY);
    if (refresh(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER))
        return;
    if (refresh(ZYN_INVENTORY_COLUMN_ARRAY)) {
        // The processor settings follow the centre lines just when the column preview was rebuilt;
        // for the beam lines they are told in every case.
        if (m_processorSettings)
            m_processorSettings->SetCenterLineVisibility(shown);
        return;
    }
    if (!refresh(ZYN_INVENTORY_GRADIENT_ARRAY) && !refresh(ZYN_INVENTORY_POINT_SOURCE_ARRAY))
        refresh(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY);
}

// Works from the argument in the same way as the centre line handler, including the guarded toggle
// of the action. Of the previews, just the column array's is rebuilt, and only while its panel is
// visible.
void ZynHomePage::OnBeamLineVisibilityMenuClick(bool shown)
{
    TraceMethod("OnBeamLineVisibilityMenuClick");
    const ZynStoredSettingsEdit edit(m_activeProject);
    if (m_ui->action_Beam_Lines->isChecked() != shown)
        m_ui->action_Beam_Lines->toggle();
    if (m_activeProject) {
        m_activeProject->SetBeamLineVisibility(shown);
        renderViews();
    }
    if (m_processorSettings)
        m_processorSettings->SetBeamLineVisibility(shown);
    ZynPanelCalls& calls = PanelCalls();
    QWidget* column = calls.PanelWidget(ZYN_INVENTORY_COLUMN_ARRAY);
    if (column && column->isVisible())
        calls.RebuildPreview(ZYN_INVENTORY_COLUMN_ARRAY);
}

// Grid, axis, contrast, re-rendering -----------------------------------------------------

void ZynHomePage::OnActionGridClicked(bool)
{
    TraceMethod("OnActionGridClicked");
    const ZynStoredSettingsEdit edit(m_activeProject);
    if (!m_activeProject)
        return;
    // The grid setting is copied from the action before UpdateGrid, which is given no value of its
    // own to draw with.
    m_activeProject->GetGridSettings()->showGrid = m_ui->actionGrid_On_Off->isChecked();
    UpdateGrid();
}

void ZynHomePage::OnActionGridScaleClicked(bool)
{
    TraceMethod("OnActionGridScaleClicked");
    const ZynStoredSettingsEdit edit(m_activeProject);
    if (!m_activeProject)
        return;
    m_activeProject->GetGridSettings()->showGridScale = m_ui->actionGrid_Scale_Show_Hide->isChecked();
    UpdateGrid();
    // The hint is due when the scale has just been switched on and no flat view is visible.
    // Example: a single three-dimensional window gives the hint; with a top view open the text is
    // empty and an earlier hint goes away.
    const bool hidden = m_activeProject->GetGridSettings()->showGridScale && !flatWindowShown();
    ShowViewHint(
        hidden ? QStringLiteral("The grid scale is drawn in the top, front and side views") : QString());
}

void ZynHomePage::OnImpactPointDistanceToggled(bool on)
{
    TraceMethod("OnImpactPointDistanceToggled");
    // A missing project counts as having no centre lines, so the longer hint, which explains how
    // to show them, is used.
    const bool lines = m_activeProject && m_activeProject->GetSettings()->centreLinesVisible;
    if (!on)
        ShowViewHint(QString());
    else if (lines)
        ShowViewHint(QStringLiteral(
            "Impact Point Distance: point at a centre line where it meets a prediction surface"));
    else
        ShowViewHint(
            QStringLiteral("Impact Point Distance: show the centre lines (View > Center Lines), then "
                           "point at one where it meets a prediction surface"));
}

// The grid is updated before the scene, so that the scene update that follows already finds the
// new grid.
void ZynHomePage::UpdateGrid()
{
    TraceMethod("UpdateGrid");
    if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance()) {
        canvas->UpdateGrid();
        canvas->UpdateScene(false, false, false);
    }
}

void ZynHomePage::UpdateAxis(bool shown)
{
    TraceMethod("UpdateAxis");
    if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance()) {
        canvas->UpdateAxis(shown);
        canvas->RenderViews();
    }
}

void ZynHomePage::UpdateContrastMode()
{
    TraceMethod("UpdateContrastMode");
    // The background is changed before the cursor is set, and the cursor has to be set again
    // because GetToolCursor picks its picture by background.
    UpdateExportOverlayLines();
    if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance()) {
        canvas->UpdateBackground();
        canvas->SetViewCursor(GetToolCursor(), false);
    }
}

void ZynHomePage::RenderObjects(bool reloadModels)
{
    TraceMethod("RenderObjects");
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    if (!canvas)
        return;
    // The DXF and SKP models are refreshed before the scene update, so that the update works on
    // the reloaded models. With reloadModels false, the models already loaded are used.
    if (reloadModels) {
        canvas->RefreshDXFModels(false);
        canvas->RefreshSKPModels();
    }
    canvas->UpdateScene(false, false, false);
    // Not reached without canvas windows, in which case the Predict button keeps the state it had.
    EnablePredictButton(true);
}

void ZynHomePage::RefreshCanvas()
{
    TraceMethod("RefreshCanvas");
    renderViews();
}

// Differs from RenderObjects in passing true as the first argument of UpdateScene; it reloads no
// models and leaves the Predict button alone.
void ZynHomePage::RenderWithUpdateFlag()
{
    TraceMethod("RenderWithUpdateFlag");
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(true, false, false);
}

// Dialogs of the Tools menu ---------------------------------------------------------------

void ZynHomePage::onGlobalOffset()
{
    TraceMethod("onGlobalOffset");
    // The project is asked from the project manager here, not taken from m_activeProject, and
    // without one no dialog is opened.
    if (!ZynProjectManager::GetInstance()->GetActiveProject())
        return;
    ZynGlobalOffsetDialog dialog(nullptr);
    RunToolDialog(dialog);
}

void ZynHomePage::onMoveAxisReferencePoint()
{
    TraceMethod("onMoveAxisReferencePoint");
    if (!ZynProjectManager::GetInstance()->GetActiveProject())
        return;
    ZynMoveAxisDialog dialog(nullptr);
    RunToolDialog(dialog);
}

// Runs the dialog through m_dialogRunner if one is set and through exec otherwise, and returns
// that result. Both callers keep the dialog on their stack, so a runner must be done with it
// before it returns and must not keep the reference.
int ZynHomePage::RunToolDialog(QDialog& dialog)
{
    dialog.setModal(true);
    return m_dialogRunner ? m_dialogRunner(dialog) : dialog.exec();
}

// Edits of the properties tab and the rotation mirrors ----------------------------------------

void ZynHomePage::OnObjectPropertiesChanged(ZynPrimitiveProperties* properties)
{
    TraceMethod("OnObjectPropertiesChanged");
    if (!properties)
        return;
    // The advanced properties window is brought up to date first, then the picked object in the
    // project, and the views are drawn last so that they show the edited object.
    if (m_advancedProperties)
        m_advancedProperties->UpdatePositionAndDimensions(properties);
    if (m_activeProject)
        m_activeProject->ApplyPropertiesToPickedObject(properties);
    renderViews();
}

// This and the next two slots pass a rotation on to the express settings tab, one plane each.
// Without that tab the value is dropped.
void ZynHomePage::onXYRotateValueChanged(int value)
{
    TraceMethod("onXYRotateValueChanged");
    if (m_expressSettingsTab)
        m_expressSettingsTab->SetXYRotation(value);
}

void ZynHomePage::onXZRotateValueChanged(int value)
{
    TraceMethod("onXZRotateValueChanged");
    if (m_expressSettingsTab)
        m_expressSettingsTab->SetXZRotation(value);
}

void ZynHomePage::onYZRotateValueChanged(int value)
{
    TraceMethod("onYZRotateValueChanged");
    if (m_expressSettingsTab)
        m_expressSettingsTab->SetYZRotation(value);
}

// Inventory sections ------------------------------------------------------------------------

void ZynHomePage::onViewAllBtnToggled(bool checked)
{
    TraceMethod("onViewAllBtnToggled");
    // The button exists twice, once in the express layout, and both copies must agree. Signals are
    // blocked while they are set, since a changed copy would otherwise announce its own toggle.
    for (QPushButton* button : { m_ui->viewAllBtn, m_ui->viewAllBtnExpress }) {
        const QSignalBlocker blocker(button);
        button->setChecked(checked);
    }
    if (checked) {
        // The section handlers are called directly because unchecking a button that is already
        // unchecked emits nothing, and the sections would then not be reset. The buttons are
        // unchecked afterwards to match.
        onLoudspeakerPBToggled(false);
        onMicrophonePBToggled(false);
        onSignalPBToggled(false);
        onGeoPBToggled(false);
        for (QPushButton* button : { m_ui->micBtn, m_ui->micBtnExpress, m_ui->signalBtn,
                 m_ui->signalBtnExpress, m_ui->loudspeakerBtn, m_ui->loudspeakerBtnExpress, m_ui->geometryBtn,
                 m_ui->geometryBtnExpress })
            button->setChecked(false);
        // The switch list is given these inventory types in one step, whatever types it had
        // before.
        m_switchInventoryModel->SetTypes(QList<ZYN_INVENTORY_TYPE> { ZYN_INVENTORY_FLOWN_ARRAY,
            ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, ZYN_INVENTORY_COLUMN_ARRAY, ZYN_INVENTORY_GRADIENT_ARRAY,
            ZYN_INVENTORY_GROUND_STACKED_ARRAY, ZYN_INVENTORY_POINT_SOURCE_ARRAY,
            ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, ZYN_INVENTORY_GROUPED_LOUDSPEAKERS, ZYN_INVENTORY_MICROPHONE,
            ZYN_INVENTORY_GROUPED_MICROPHONES, ZYN_INVENTORY_PROCESSOR });
        QComboBox* selector = m_ui->comboBoxSwitch;
        // A new list can leave the selector with no current entry, so the first one is chosen. An
        // existing choice is kept, and an empty list is left without one.
        if (selector->currentIndex() < 0 && selector->count() > 0)
            selector->setCurrentIndex(0);
        return;
    }
    // Switching off hides the four sections, adjusting the spacer after each, and then empties the
    // type list so that the switch offers nothing.
    for (QWidget* section : { m_ui->loud_widget, m_ui->mic_widget, m_ui->signal_widget, m_ui->geo_widget }) {
        section->hide();
        SetVerticalSpacerInventory();
    }
    m_switchInventoryModel->SetTypes(QList<ZYN_INVENTORY_TYPE>());
}

// Export overlay ----------------------------------------------------------------------------

void ZynHomePage::RefreshExportOverlay()
{
    TraceMethod("RefreshExportOverlay");
    RestoreExportOverlay();
}

void ZynHomePage::RestoreExportOverlay()
{
    TraceMethod("RestoreExportOverlay");
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    // With several views open nothing is restored; the method acts in the single-window layout,
    // where index 0 is the window concerned.
    if (!canvas || canvas->IsMultipleView())
        return;
    // One window: the first one carries the overlay. The views draw no
    // paper overlay yet, so only the window is brought back.
    if (ZynModelSpaceWidget* window = canvas->GetModelSpaceWidget(0))
        window->setVisible(true);
}

// Perspective and view points -----------------------------------------------------------------

void ZynHomePage::onActionPerspectiveViewTriggered(bool checked)
{
    TraceMethod("onActionPerspectiveViewTriggered");
    const ZynStoredSettingsEdit edit(m_activeProject);
    if (!m_activeProject)
        return;
    // Perspective is stored as 0 and the other projection as 1, so the value runs opposite to the
    // checked state. It must be written before UpdateViewPorts, which takes no projection
    // argument.
    m_activeProject->GetSettings()->viewProjection = checked ? 0 : 1;
    if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance()) {
        canvas->UpdateViewPorts(true);
        // The forced camera reset frames everything drawn, the grid of the
        // whole model space too: frame the scene so that it stays in view.
        canvas->ZoomToExtents();
    }
}

void ZynHomePage::onActionViewPointsToggled(bool checked)
{
    TraceMethod("onActionViewPointsToggled");
    const ZynStoredSettingsEdit edit(m_activeProject);
    if (!m_activeProject)
        return;
    // The view point setting is 1 when checked. It is stored even if the project has no view
    // manager, in which case the glyphs are left as they are.
    m_activeProject->GetSettings()->cameraPoint = checked ? 1 : 0;
    if (ZynViewManager* views = m_activeProject->GetViewManager())
        views->SetViewpointGlyphsVisible(checked);
    renderViews();
}

// Free-draw points from the views --------------------------------------------------------------

void ZynHomePage::onAddPointViaMouse(double x, double y, double z, ZYN_FREE_DRAW_OPERATIONS operation)
{
    TraceMethod("onAddPointViaMouse");
    ZynPropertiesTab* tab = m_propertiesTab;
    if (!tab)
        return;
    // The views report metres while the table holds display units, so each coordinate is
    // multiplied once here. With a factor of 1000, x = 1.5 goes into the table as 1500.
    const double f = ZynUnitManager::MetresToDisplay();
    const double point[3] = { x * f, y * f, z * f };
    switch (int(operation)) {
    // A new drawing replaces the points in the table with this first one and locks the table, so
    // that rows are not edited by hand while the mouse adds them. Closing or ending the drawing
    // unlocks it.
    case ZYN_FREE_DRAW_START:
        tab->ResetFreeDrawPoints(true, point);
        tab->SetFreeDrawTableEnabled(false);
        break;
    case ZYN_FREE_DRAW_ADD_POINT:
        tab->AppendFreeDrawPoint(point);
        break;
    case ZYN_FREE_DRAW_MOVE_POINT:
        tab->SetCurrentFreeDrawPoint(point);
        break;
    case ZYN_FREE_DRAW_CLOSE: {
        // The last row is dropped before the first point is repeated at the end. Example: rows A,
        // B, C, D become A, B, C, A. The first point is read back from the table, already in
        // display units, so the factor is not applied again.
        tab->RemoveFreeDrawRow(tab->GetFreeDrawRowCount() - 1);
        double first[3] = { 0.0, 0.0, 0.0 };
        if (tab->GetFreeDrawRowCount() > 0) {
            tab->GetFreeDrawPoint(0, first);
            tab->AppendFreeDrawPoint(first);
        }
        tab->SetFreeDrawTableEnabled(true);
        tab->SetFreeDrawPointButtonsEnabled(true);
        break;
    }
    // Ending leaves the line open: the last row is dropped and nothing is added, so A, B, C, D
    // become A, B, C.
    case ZYN_FREE_DRAW_END:
        tab->RemoveFreeDrawRow(tab->GetFreeDrawRowCount() - 1);
        tab->SetFreeDrawTableEnabled(true);
        tab->SetFreeDrawPointButtonsEnabled(true);
        break;
    default:
        break;
    }
}

// The object of the side-bar tools ---------------------------------------------------------------

void ZynHomePage::selectedObjectFromTable()
{
    TraceMethod("selectedObjectFromTable");
    if (!m_tools)
        return;
    // Each table is paired with a kind, since the selected name has to be looked up in a different
    // project map for each.
    const struct
    {
        QAbstractItemView* table;
        int kind; // 0 geometry, 1 loudspeaker, 2 microphone
    } tables[] = {
        { m_ui->GeometryTable, 0 },
        { m_ui->LoudSpeakerTable, 1 },
        { m_ui->microPhonesTableWidget, 2 },
    };
    int count = 0;
    QString name;
    int kind = -1;
    for (const auto& entry : tables) {
        QItemSelectionModel* selection = entry.table->selectionModel();
        // A table without a model has no selection model and counts as having no selection.
        const QModelIndexList rows = selection ? selection->selectedRows() : QModelIndexList();
        // The count runs over all three tables together. One geometry and one microphone selected
        // give 2, and although a name was noted, no object is passed on.
        count += rows.size();
        if (rows.size() == 1) {
            name = rows.first().data(Qt::DisplayRole).toString();
            kind = entry.kind;
        }
    }
    ZynObject* object = nullptr;
    if (count == 1 && m_activeProject) {
        if (kind == 0) {
            object = m_activeProject->GetGeometryByName(name);
        } else if (kind == 1) {
            // The array kinds are searched in order and the search stops at the first one that
            // yields an object. A name missing from a map gives null and the loop goes on.
            for (int type = ZYN_INVENTORY_FLOWN_ARRAY; type <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY && !object;
                 ++type) {
                if (ZynSystemLoudSpeakerArray* array = m_activeProject->GetArrayMap(type).value(name))
                    object = array->GetSystemObject();
            }
            // A group of loudspeakers has a row of its own.
            if (!object)
                object = m_activeProject->GetLoudspeakerObjects().value(name);
        } else if (ZynMicrophone* microphone = m_activeProject->GetMicrophoneMap().value(name)) {
            object = microphone->GetSystemObject();
        }
    }
    // Null is passed on as well, so that a selection of none or several does not leave an earlier
    // object with the tools.
    m_tools->SetSelectedObject(object);
}

void ZynHomePage::showPropertiesTabOnPrimitivesClick()
{
    TraceMethod("showPropertiesTabOnPrimitivesClick");
    ZynDetachableTabWidget* container = m_ui->propLayerWidget;
    QWidget* properties = m_sideBar->propertiesWidget;
    QWidget* layers = m_sideBar->layersWidget;
    // The tab is raised just when the layers page is the visible one and both pages are docked. A
    // floating page is a window of its own, and switching tabs for it would serve no purpose.
    if (container && layers->isVisible() && !container->isFloating(layers)
        && !container->isFloating(properties))
        container->raiseTab(properties);
}
