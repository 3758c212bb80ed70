/*
 * Turns clicks on the side-bar buttons into the active tool of the views, the pressed button and
 * the property sections that belong to the tool. A handler typically asks Unguarded for leave,
 * tidies the sections, sets the tool through the canvas and reports the button by signal, so the
 * class needs no pointer to the main window. The order matters, because the tidying depends on the
 * tool still active. The move and mirror handlers emit selectedObject and read m_selectedObject
 * right after, so a receiver must set it before the emit returns. Mirroring itself is left to the
 * receivers of the menu's signals.
 */
#include "main/ZynHomePageTools.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "dialogs/loudspeakers/tools/ZynArrayRectangle.h"
#include "main/ZynHomePageModifiers.h"
#include "main/ZynSideBarServices.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObject.h"
#include "panels/ZynCustomMenu.h"
#include "panels/ZynPropertiesTab.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QAction>
#include <QCursor>

namespace {

// Without canvas windows the request is dropped, and the handler that made it carries on.
void setTool(ZynTools tool)
{
    if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
        canvas->SetActiveTool(tool);
}

// Accepts a null widget, so the handlers can name a section without checking that it exists.
void setShown(QWidget* widget, bool shown)
{
    if (widget)
        widget->setVisible(shown);
}

// Loudspeaker systems of every kind and microphones.
int systemAndMicrophoneCount(const ZynProject* project)
{
    int count = project->GetMicrophoneMap().size();
    // The kinds 1 to 7 are keys for GetArrayMap. An array kind outside this range would not be
    // counted, and the distance tape could then refuse a project that holds nothing else.
    for (int kind = 1; kind <= 7; ++kind)
        count += project->GetArrayMap(kind).size();
    return count;
}

} // namespace

// Keeps the pointers it is given and connects the buttons if there is a form. The form, the array
// dialog and the modifiers may each be null, and the code that uses the last two checks for that.
ZynHomePageTools::ZynHomePageTools(Ui_ZynHomePageSideBarWidget* form, ZynPropertiesTab* properties,
    ZynArrayRectangle* array, ZynHomePageModifiers* modifiers, QWidget* parent)
    : QWidget(parent)
    , m_sections(properties)
    , m_arrayDialog(array)
    , m_sideBar(form)
    , m_modifiers(modifiers)
{
    setObjectName(QStringLiteral("ZynHomePageTools"));
    if (form) {
        const struct
        {
            QPushButton* button;
            void (ZynHomePageTools::*slot)();
        } buttons[] = {
            { form->arrowBtn, &ZynHomePageTools::onArrowBtnClicked },
            { form->moveBtn, &ZynHomePageTools::onMoveBtnClicked },
            { form->rotateBtn, &ZynHomePageTools::onRotateBtnClicked },
            { form->arrayBtn, &ZynHomePageTools::onArrayBtnClicked },
            { form->mirrorBtn, &ZynHomePageTools::onMirrorBtnClicked },
            { form->palmBtn, &ZynHomePageTools::onPalmBtnClicked },
            { form->alignBtn, &ZynHomePageTools::onAlignBtnClicked },
            { form->orbitBtn, &ZynHomePageTools::onOrbitBtnClicked },
            { form->zoomIn, &ZynHomePageTools::onZoomInClicked },
            { form->zoomOutBtn, &ZynHomePageTools::onZoomOutBtnClicked },
            { form->distanceBtn, &ZynHomePageTools::onDistanceBtnClicked },
        };
        // One loop makes the connections, so a new button needs just a row in the table.
        // onZoomToExtentBtnClicked has no row here and must be called or connected from outside.
        for (const auto& entry : buttons)
            connect(entry.button, &QPushButton::clicked, this, entry.slot);
    }
    if (array) {
        // The array button stays checked while its dialog is open and is released when the dialog
        // reports that it is done. With this object as context, the connection ends when the
        // object is destroyed.
        connect(array, &ZynArrayRectangle::done, this, [this] {
            if (m_sideBar)
                m_sideBar->arrayBtn->setChecked(false);
        });
    }
    HideAllProperties();
}

ZynHomePageTools::~ZynHomePageTools() = default;

void ZynHomePageTools::CloseModifierPanels()
{
    // Hides every section, not just those of the modifiers, so a handler that shows a section of
    // its own must do so after this call.
    if (m_modifiers && m_modifiers->IsModifierPanelOpen())
        HideAllProperties();
}

void ZynHomePageTools::RestorePropertiesPanel()
{
    // Acts while rotating or scaling is the current tool, so callers run it before setTool. After
    // the change the test would fail and the rotate or scale section would stay in place of the
    // properties.
    if (ZynSideBar::IsRotatingOrScaling())
        m_sections.RestoreProperties();
}

void ZynHomePageTools::Press(QPushButton* button)
{
    // Asks for the button to stay enabled and for the cursor to be set. As the cursor follows the
    // tool of the view, the other tools call setTool before this.
    emit setModelButtonStateTools(button, false, true);
}

void ZynHomePageTools::HideAllProperties()
{
    m_sections.HideAll();
}

// Simple tools ------------------------------------------------------------------------

void ZynHomePageTools::onArrowBtnClicked()
{
    const ZynTraceScope trace(
        QStringLiteral("ZynHomePageTools::onArrowBtnClicked"), QStringLiteral("On Arrow Button Clicked... "));
    if (!Unguarded(m_sideBar->arrowBtn))
        return;
    CloseModifierPanels();
    // Here the press comes before setTool. That works because the select button is given the arrow
    // cursor without a look at the current tool.
    Press(m_sideBar->arrowBtn);
    RestorePropertiesPanel();
    setTool(ZYN_TOOL_SELECT);
}

void ZynHomePageTools::onPalmBtnClicked()
{
    const ZynTraceScope trace(
        QStringLiteral("ZynHomePageTools::onPalmBtnClicked"), QStringLiteral("On Palm Button Clicked... "));
    CloseModifierPanels();
    if (!Unguarded(m_sideBar->palmBtn))
        return;
    RestorePropertiesPanel();
    setTool(ZYN_TOOL_PAN);
    Press(m_sideBar->palmBtn);
}

void ZynHomePageTools::onOrbitBtnClicked()
{
    const ZynTraceScope trace(
        QStringLiteral("ZynHomePageTools::onOrbitBtnClicked"), QStringLiteral("On Orbit Button Clicked... "));
    if (!Unguarded(m_sideBar->orbitBtn))
        return;
    CloseModifierPanels();
    RestorePropertiesPanel();
    setTool(ZYN_TOOL_ORBIT);
    Press(m_sideBar->orbitBtn);
}

void ZynHomePageTools::Zoom(int tool, QPushButton* button)
{
    if (!Unguarded(button))
        return;
    // Zooming hides the properties together with the rotate and scale sections instead of bringing
    // the properties back. The test has to come before setTool, which ends the rotating or
    // scaling.
    if (ZynSideBar::IsRotatingOrScaling()) {
        setShown(m_sections.properties, false);
        m_sections.HideRotateAndScale();
    }
    setTool(ZynTools(tool));
    Press(button);
    CloseModifierPanels();
}

void ZynHomePageTools::onZoomInClicked()
{
    const ZynTraceScope trace(
        QStringLiteral("ZynHomePageTools::onZoomInClicked"), QStringLiteral("On Zoom In Button Clicked... "));
    Zoom(ZYN_TOOL_ZOOM_IN, m_sideBar->zoomIn);
}

void ZynHomePageTools::onZoomOutBtnClicked()
{
    const ZynTraceScope trace(QStringLiteral("ZynHomePageTools::onZoomOutBtnClicked"),
        QStringLiteral("On Zoom Out Button Clicked... "));
    Zoom(ZYN_TOOL_ZOOM_OUT, m_sideBar->zoomOutBtn);
}

void ZynHomePageTools::onRotateBtnClicked()
{
    const ZynTraceScope trace(QStringLiteral("ZynHomePageTools::onRotateBtnClicked"),
        QStringLiteral("On Rotate Button Clicked... "));
    if (!Unguarded(m_sideBar->rotateBtn))
        return;
    CloseModifierPanels();
    setTool(ZYN_TOOL_ROTATE);
    Press(m_sideBar->rotateBtn);
    // Shown last, because CloseModifierPanels above may hide all the sections, this one included.
    if (m_sections.tab)
        m_sections.tab->ShowRotatePanel();
}

void ZynHomePageTools::onZoomToExtentBtnClicked()
{
    const ZynTraceScope trace(QStringLiteral("ZynHomePageTools::onZoomToExtentBtnClicked"),
        QStringLiteral("On Zoom to Extent Button Clicked... "));
    if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
        canvas->ZoomToExtents();
    // Zooming to the extents is a single action and leaves the active tool as it was. The section
    // of a running rotate or scale is therefore put back, and with other tools the sections are
    // not touched.
    const ZynTools tool = ZynSideBar::FirstViewTool();
    if (tool == ZYN_TOOL_ROTATE) {
        setShown(m_sections.properties, false);
        setShown(m_sections.rotate, true);
        setShown(m_sections.scale, false);
    } else if (tool == ZYN_TOOL_MOVE) {
        setShown(m_sections.properties, false);
        setShown(m_sections.rotate, false);
        setShown(m_sections.scale, true);
    }
}

// Scale ---------------------------------------------------------------------------------

void ZynHomePageTools::onMoveBtnClicked()
{
    const ZynTraceScope trace(
        QStringLiteral("ZynHomePageTools::onMoveBtnClicked"), QStringLiteral("On Move Button Clicked... "));
    ZynProject* project = ZynSideBar::ActiveProject();
    // Scaling needs exactly one picked object; none or two lead to the warning. The click has
    // already checked the button, so it is unchecked by hand and the views go back to select.
    if (project && project->GetLayerManager() && project->GetPickedObjectIds().size() != 1) {
        ZynSideBar::Warn(QStringLiteral("Select one object to perform Scale"));
        setTool(ZYN_TOOL_SELECT);
        m_sideBar->moveBtn->setChecked(false);
        return;
    }
    if (!Unguarded(m_sideBar->moveBtn))
        return;
    CloseModifierPanels();
    setTool(ZYN_TOOL_MOVE);
    Press(m_sideBar->moveBtn);
    setShown(m_sections.scale, true);
    setShown(m_sections.rotate, false);
    setShown(m_sections.properties, false);
    setShown(m_sections.freeDraw, false);
    // Emitted to have m_selectedObject brought up to date before the next line reads it. If it is
    // still null, the scale section stays open but is not prepared.
    emit selectedObject();
    if (m_selectedObject && m_sections.tab)
        m_sections.tab->PrepareScalePanel(m_selectedObject);
}

// Align and array -----------------------------------------------------------------------

void ZynHomePageTools::onAlignBtnClicked()
{
    const ZynTraceScope trace(
        QStringLiteral("ZynHomePageTools::onAlignBtnClicked"), QStringLiteral("On Align Button Clicked... "));
    ZynProject* project = ZynSideBar::ActiveProject();
    if (!project || !Unguarded(m_sideBar->alignBtn))
        return;
    // Two picked objects are enough; with one or none the warning follows and the button is
    // released.
    if (project->GetPickedObjectCount() > 1) {
        RestorePropertiesPanel();
        setTool(ZYN_TOOL_ALIGN);
        Press(m_sideBar->alignBtn);
        return;
    }
    ZynSideBar::Warn(QStringLiteral("Minimum two objects are required for align operation"));
    m_sideBar->alignBtn->setChecked(false);
    if (ZynSideBar::IsRotatingOrScaling()) {
        Press(m_sideBar->arrowBtn);
        setTool(ZYN_TOOL_SELECT);
        // RestoreProperties is called directly here because the tool is already select, and
        // RestorePropertiesPanel would find no rotating or scaling to undo.
        m_sections.RestoreProperties();
    }
}

void ZynHomePageTools::onArrayBtnClicked()
{
    const ZynTraceScope trace(
        QStringLiteral("ZynHomePageTools::onArrayBtnClicked"), QStringLiteral("On Array Button Clicked... "));
    ZynProject* project = ZynSideBar::ActiveProject();
    if (!project || !Unguarded(m_sideBar->arrayBtn))
        return;
    if (project->GetPickedObjectCount() != 1) {
        ZynSideBar::Warn(QStringLiteral("Select only One object for Array Operation"));
        m_sideBar->arrayBtn->setChecked(false);
        if (ZynSideBar::IsRotatingOrScaling()) {
            Press(m_sideBar->arrowBtn);
            setTool(ZYN_TOOL_SELECT);
        }
        return;
    }
    if (!m_arrayDialog)
        return;
    // The array is a dialog, not a tool of the views. A running rotate or scale is ended in favour
    // of select, and other tools stay active behind the dialog.
    if (ZynSideBar::IsRotatingOrScaling()) {
        Press(m_sideBar->arrowBtn);
        setTool(ZYN_TOOL_SELECT);
        m_sections.RestoreProperties();
    }
    m_arrayDialog->PrepareForShow();
    m_arrayDialog->show();
}

// Distance tape -------------------------------------------------------------------------

void ZynHomePageTools::onDistanceBtnClicked()
{
    const ZynTraceScope trace(QStringLiteral("ZynHomePageTools::onDistanceBtnClicked"),
        QStringLiteral("On Distance Button Clicked... "));
    ZynProject* project = ZynSideBar::ActiveProject();
    if (!project || !Unguarded(m_sideBar->distanceBtn))
        return;
    // Adds up what can be measured and takes off the objects on hidden layers. Example: 3
    // geometries and 2 microphones, all on one hidden layer, give 5 - 5 = 0 and the warning; a
    // further DXF layer adds 1 and the tape starts.
    int count = project->GetGeometryCount() + systemAndMicrophoneCount(project);
    if (ZynLayerManager* layers = project->GetLayerManager()) {
        for (int i = 0; i < layers->GetLayerCount(); ++i) {
            const ZynLayer* layer = layers->GetLayerAt(i);
            if (!layer->IsVisible())
                count -= layer->GetObjectCount();
            if (layer->IsDXFLayer() || layer->IsSKPLayer())
                count += 1;
        }
    }
    if (count == 0) {
        ZynSideBar::Warn(
            QStringLiteral("At least one object is required for distance tape measure operation"));
        m_sideBar->distanceBtn->setChecked(false);
        return;
    }
    CloseModifierPanels();
    emit enableRotatePan();
    // The button is disabled while the tape is active and no tool cursor is asked for. The next
    // button pressed enables it again.
    emit setModelButtonStateTools(m_sideBar->distanceBtn, true, false);
    RestorePropertiesPanel();
    setTool(ZYN_TOOL_DISTANCE_TAPE);
}

// Mirror --------------------------------------------------------------------------------

void ZynHomePageTools::onMirrorBtnClicked()
{
    const ZynTraceScope trace(QStringLiteral("ZynHomePageTools::onMirrorBtnClicked"),
        QStringLiteral("On Mirror Button Clicked... "));
    if (Unguarded(m_sideBar->mirrorBtn)) {
        RestorePropertiesPanel();
        setTool(ZYN_TOOL_MIRROR);
        emit setModelButtonStateTools(m_sideBar->mirrorBtn, false, false);
    }
    // The object is asked for on each click, so the menu is built for the selection of this moment
    // and not an earlier one.
    emit selectedObject();
    if (!m_selectedObject) {
        ZynSideBar::Warn(QStringLiteral("Select one object to perform mirror"));
        m_sideBar->mirrorBtn->setChecked(false);
        emit escKeyEnabled();
        return;
    }
    ZynCustomMenu* menu = BuildMirrorMenu();
    if (!menu || menu->actions().isEmpty()) {
        // An empty menu was never shown, so it will not be closed and delete itself; it has to be
        // deleted here. Deleting null does nothing.
        delete menu;
        return;
    }
    m_mirrorMenuPosition = QCursor::pos();
    // Opens the menu and returns at once, so mirrorMenuShown goes out while the menu is still on
    // screen. The position is kept in a member before that.
    menu->popup(m_mirrorMenuPosition);
    emit mirrorMenuShown(menu);
}

// Returns null without a selected object, and an empty menu without a project or when the object's
// layer is locked. An object without a layer counts as not locked. The menu has no parent, so the
// caller must show it or delete it.
ZynCustomMenu* ZynHomePageTools::BuildMirrorMenu()
{
    if (!m_selectedObject)
        return nullptr;
    auto* menu = new ZynCustomMenu(nullptr);
    // Once shown, the menu deletes itself on closing, and pointers to it must not be used after
    // that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("mirrorMenu"));
    const ZynLayer* layer = m_selectedObject->GetLayer();
    if (!ZynSideBar::ActiveProject() || (layer && layer->IsLocked()))
        return menu;
    const struct
    {
        const char* text;
        void (ZynHomePageTools::*slot)();
    } entries[] = {
        { " Mirror along X Axis (YZ Plane)", &ZynHomePageTools::xMirrorToolClicked },
        { " Mirror along Y Axis (XZ Plane)", &ZynHomePageTools::yMirrorToolClicked },
        { " Mirror along Z Axis (XY Plane)", &ZynHomePageTools::zMirrorToolClicked },
        { " Flip Object", &ZynHomePageTools::flipMirroredObjectClicked },
    };
    for (const auto& entry : entries) {
        QAction* action = menu->addAction(QLatin1String(entry.text));
        action->setShortcut(QKeySequence());
        connect(action, &QAction::triggered, this, entry.slot);
    }
    // The flip entry is found by being last in the table above. An entry added after it would
    // become the checkable one instead.
    QAction* flip = menu->actions().last();
    flip->setCheckable(true);
    ZynModelSpaceView* view = ZynSideBar::FirstView();
    // The check mark repeats the first view's flip state, so a newly built menu shows the current
    // setting; without a view it starts unchecked.
    flip->setChecked(view && view->getFlipMirroredObject());
    flip->setProperty("NoClose", true);
    return menu;
}

void ZynHomePageTools::xMirrorToolClicked()
{
    emit xMirrorTool();
}

void ZynHomePageTools::yMirrorToolClicked()
{
    emit yMirrorTool();
}

void ZynHomePageTools::zMirrorToolClicked()
{
    emit zMirrorTool();
}

// The signal carries no checked state, so a receiver has to keep or change the flip state on its
// own side.
void ZynHomePageTools::flipMirroredObjectClicked()
{
    emit flipMirrorTool();
}
