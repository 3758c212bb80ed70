// Commands of the model-space view: the context-menu slots that forward to
// the main window, the editing commands acting on the project's selection,
// snapping modes, and primitive and free-draw insertion by clicking.
#include "view3d/windows/ZynModelSpaceView.h"

#include "common/ZynMessageHandler.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// Looked up again on each call rather than kept in the view, so a command acts on whichever
// project is active at that moment. The result can be null, so callers test it before use.
ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// Reset (true) or End (false) for a free draw cancelled with Esc.
bool askResetFreeDraw()
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("WARNING"),
        QStringLiteral("A new keyboard shortcut is available to end the drawing.\n"
                       "In the Model View, press \u201ce\u201d to end the drawing,\n"
                       "In the Model View, press \u201cc\u201d to close the drawing,\n"
                       "\u201dEsc\u201d will delete the drawing and reset for a new drawing."));
    // The pointer is kept because the answer is worked out below by comparing it with the clicked
    // button. The box takes ownership of both buttons, so nothing is deleted here.
    QPushButton* reset = box.addButton(QStringLiteral("Reset"), QMessageBox::RejectRole);
    reset->setShortcut(QKeySequence(Qt::Key_Escape));
    QPushButton* end = box.addButton(QStringLiteral("End"), QMessageBox::AcceptRole);
    end->setShortcut(QKeySequence(Qt::Key_E));
    // Modal: exec() runs its own event loop and returns only once the box is closed, so
    // clickedButton() is meaningful only after it.
    box.exec();
    // Only the Reset button yields true. Any other way out of the box counts as End, which keeps
    // the drawing.
    return box.clickedButton() == reset;
}

} // namespace

// --- Forwarding slots -------------------------------------------------------------

void ZynModelSpaceView::OnAlignContextMenuClick(bool)
{
    // The slot's unnamed bool is ignored, here and in the slots below; the choice of slot alone
    // says what was asked for.
    emit AlignSignal();
}
void ZynModelSpaceView::OnCameraContextMenuClick(bool)
{
    // Carries the index of this view, so a receiver connected to several views can tell which one
    // asked.
    emit ShowCameraSignal(m_viewIndex);
}
void ZynModelSpaceView::OnDistanceTapeMeasureContextMenuClick(bool)
{
    emit DistanceTapeMeasureSignal();
}
void ZynModelSpaceView::OnEditLoudSpeakerContextMenuClick(bool)
{
    emit EditLoudSpeakerSignal();
}
void ZynModelSpaceView::OnEditMicContextMenuClick(bool)
{
    emit EditMicSignal();
}
void ZynModelSpaceView::OnEditPrimitiveContextMenuClick(bool)
{
    emit EditPrimitiveSignal();
}
void ZynModelSpaceView::OnExportLoudspeakerDataContextMenuClick(bool)
{
    emit ShowLoudspeakerDataSignal();
}
void ZynModelSpaceView::OnExportRiggingReportContextMenuClick(bool)
{
    emit ExportRiggingReportSignal();
}
void ZynModelSpaceView::OnExtrudeContextMenuClick(bool)
{
    emit ExtrudeSignal();
}
void ZynModelSpaceView::OnGeometryContextMenuClick(bool)
{
    emit ShowGeometrySignal();
}
// Same request as the context-menu slot above, for senders that have no bool to pass.
void ZynModelSpaceView::OnGeometryClick()
{
    emit ShowGeometrySignal();
}
void ZynModelSpaceView::OnHideCentreLinesContextMenuClick(bool)
{
    // Hiding and showing share one signal; the flag is the wanted state, false here and true in
    // the slot below.
    emit ShowHideCentreLinesSignal(false);
}
void ZynModelSpaceView::OnShowCentreLinesContextMenuClick(bool)
{
    emit ShowHideCentreLinesSignal(true);
}
void ZynModelSpaceView::OnIntersectContextMenuClick(bool)
{
    emit IntersectSignal();
}
void ZynModelSpaceView::OnMultilevelVisualAidClick(bool)
{
    emit ShowMultilevelVisualAidSignal();
}
void ZynModelSpaceView::OnOffsetContextMenuClick(bool)
{
    emit OffsetSignal();
}
void ZynModelSpaceView::OnOrbitContextMenuClick(bool)
{
    emit OrbitSignal();
}
void ZynModelSpaceView::OnPanContextMenuClick(bool)
{
    emit PanSignal();
}
void ZynModelSpaceView::OnPlaceholderContextMenuClick(bool)
{
    // Despite the slot's name, the request sent is the one for an array.
    emit ArraySignal();
}
void ZynModelSpaceView::OnRotateContextMenuClick(bool)
{
    emit RotateSignal();
}
void ZynModelSpaceView::OnScaleContextMenuClick(bool)
{
    emit ScaleSignal();
}
void ZynModelSpaceView::OnSelectContextMenuClick(bool)
{
    emit SelectSignal();
}
void ZynModelSpaceView::OnShowMaxSPLContextMenuClick(bool)
{
    emit ShowMaxSPLSignal();
}
void ZynModelSpaceView::OnSubtractContextMenuClick(bool)
{
    emit SubtractSignal();
}
void ZynModelSpaceView::OnTrimContextMenuClick(bool)
{
    emit TrimSignal();
}
void ZynModelSpaceView::OnUnionContextMenuClick(bool)
{
    emit UnionSignal();
}
void ZynModelSpaceView::OnZoomInContextMenuClick(bool)
{
    emit ZoomInSignal();
}
void ZynModelSpaceView::OnZoomOutContextMenuClick(bool)
{
    emit ZoomOutSignal();
}
void ZynModelSpaceView::OnZoomToExtentsContextMenuClick(bool)
{
    emit ZoomToExtentsSignal();
}

// --- Acting slots -----------------------------------------------------------------

void ZynModelSpaceView::PopupPosition(double position[3]) const
{
    // A snap marker wins over the clicked point, so an insertion lands exactly on the snapped
    // centre. GetCenter() hands back three consecutive doubles, which are copied into the caller's
    // array.
    if (m_snapMarker) {
        const double* centre = m_snapMarker->GetCenter();
        std::copy(centre, centre + 3, position);
    } else {
        m_style->GetPopupPosition(position);
    }
}

// Sends the position before the request to show the insert dialog, so directly connected receivers
// already hold the point when the second signal arrives. Swapping the two would let the dialog
// open with an earlier position.
void ZynModelSpaceView::OnLoudSpeakerContextMenuClick(bool)
{
    double p[3];
    PopupPosition(p);
    emit loudSpeakerPosition(p[0], p[1], p[2], false);
    emit ShowInsertLoudspeakerSignal();
}

void ZynModelSpaceView::OnMicrophoneContextMenuClick(bool)
{
    double p[3];
    PopupPosition(p);
    // The loudspeaker signal serves microphones too; its last argument is true here and false for
    // a loudspeaker.
    emit loudSpeakerPosition(p[0], p[1], p[2], true);
    emit ShowMicrophoneSignal();
}

void ZynModelSpaceView::OnDisplayLayerColors(bool)
{
    ZynProject* project = activeProject();
    if (!project)
        return;
    ZynProjectSettings* settings = project->GetSettings();
    // The setting is flipped first and then passed on, so the stored flag and the project's
    // display stay equal. A setting of false becomes true, and true is what SetDisplayLayerColors
    // receives.
    settings->showLayerColour = !settings->showLayerColour;
    project->SetDisplayLayerColors(settings->showLayerColour);
    emit RefreshCanvas();
}

// Common body of the three align slots, with axis 0, 1 or 2 for X, Y or Z. The actor last picked
// in this view leads, through its GUID, to the reference object; the project then aligns its
// picked objects to that one.
void ZynModelSpaceView::AlignPicked(int axis)
{
    m_alignAxis = axis;
    ZynProject* project = activeProject();
    ZynActor* actor = m_pickedActor;
    // With no project, no picked actor, or a GUID the layer manager does not resolve, nothing is
    // aligned. The escape signal below is still sent, so the command ends the same way in each
    // case.
    if (project && actor) {
        if (ZynObject* reference
            = project->GetLayerManager()->GetObject(QString::fromStdString(actor->GetGuid())))
            project->AlignPickedObjects(reference, axis);
    }
    emit escKeyPress();
}

void ZynModelSpaceView::AlignOnXAxis()
{
    AlignPicked(0);
}
void ZynModelSpaceView::AlignOnYAxis()
{
    AlignPicked(1);
}
void ZynModelSpaceView::AlignOnZAxis()
{
    AlignPicked(2);
}

// Common body of the three mirror slots. It acts only when exactly one object is picked: with none
// or with two, the axis is remembered and the escape signal sent, but nothing is mirrored.
void ZynModelSpaceView::MirrorPicked(ZYN_Mirror_Axis axis)
{
    m_mirrorAxis = axis;
    ZynProject* project = activeProject();
    if (project && project->GetPickedObjectCount() == 1) {
        // Held as a copy taken before mirroring, because the same id is needed afterwards to put
        // the object back into the selection, whatever MirrorPickedObjects did to the list.
        const QString id = project->GetPickedObjectIds().first();
        project->MirrorPickedObjects(id, int(axis), m_flipMirroredObject);
        project->AddPickedObject(id, true);
        // Highlighting follows AddPickedObject so that it covers the object just added back; the
        // redraw signals come last so that they show the final state.
        project->HighlightPickedObjects(true);
        emit RenderObject(false);
        emit RefreshCanvas();
    }
    emit escKeyPress();
}

void ZynModelSpaceView::MirrorAlongXAxis()
{
    MirrorPicked(ZYN_MIRROR_X);
}
void ZynModelSpaceView::MirrorAlongYAxis()
{
    MirrorPicked(ZYN_MIRROR_Y);
}
void ZynModelSpaceView::MirrorAlongZAxis()
{
    MirrorPicked(ZYN_MIRROR_Z);
}

void ZynModelSpaceView::CopyOperation()
{
    if (ZynProject* project = activeProject())
        project->CopyPickedObjects();
}

void ZynModelSpaceView::CutOperation()
{
    if (ZynProject* project = activeProject()) {
        // Sent before the cut, so directly connected receivers can let go of the properties shown
        // while the picked objects are still in the project.
        emit clearAdvancedPropsModelView();
        project->CutPickedObjects();
    }
}

void ZynModelSpaceView::PasteOperation()
{
    if (ZynProject* project = activeProject()) {
        double position[3];
        // Pasting uses the clicked point itself. Unlike the loudspeaker and microphone slots it
        // does not go through PopupPosition, so a snap marker has no influence.
        m_style->GetPopupPosition(position);
        project->PasteObjects(position, true);
        emit clearAllInventorySelections();
    }
}

// Sets the mode and the style's snapping switch together; they must agree, since snapping is on
// for each mode except ZYN_SNAP_NONE. Turning it off also takes away a marker still on screen,
// which would otherwise keep overriding insertion points.
void ZynModelSpaceView::OnSnappingToolClick(ZYN_SNAP_TYPE type)
{
    m_style->SetSnappingEnabled(type != ZYN_SNAP_NONE);
    m_snapType = type;
    if (type == ZYN_SNAP_NONE && m_snapMarkerShown) {
        RemoveSnapMarker();
        Render();
    }
}

// Steps to the next snapping mode and wraps round from ZYN_SNAP_BOTH to ZYN_SNAP_NONE.
void ZynModelSpaceView::CycleSnappingTool()
{
    switch (m_snapType) {
    case ZYN_SNAP_NONE:
    case ZYN_SNAP_DRAWINGS:
    case ZYN_SNAP_GEOMETRY:
        // Adding one relies on the enumerators being consecutive, with ZYN_SNAP_BOTH last. A mode
        // inserted into the enum has to be added to these cases too, or cycling stops at it.
        m_snapType = ZYN_SNAP_TYPE(m_snapType + 1);
        m_style->SetSnappingEnabled(true);
        break;
    case ZYN_SNAP_BOTH:
        // The wrap to none goes through the full slot because a visible marker has to be removed;
        // the steps above only ever leave snapping on.
        OnSnappingToolClick(ZYN_SNAP_NONE);
        break;
    default:
        break;
    }
}

// --- Primitive and free-draw insertion -----------------------------------------------

void ZynModelSpaceView::AddPrimitive(double& x, double& y, double& z, ZYN_OBJECT_TYPE type, bool fromMenu)
{
    ZynProject* project = activeProject();
    if (!project)
        return;
    // Position is settled in one of three ways: the snap marker if there is one, else the menu
    // point with the properties' rotation and dimensions, else the coordinates as passed. The
    // outcome is left in m_lastInsertSucceeded, which the free-draw methods read.
    ZynAddObjectRequest request;
    request.type = type;
    // The project names it ("Cuboid 1", "Free Draw 1"): an object without a
    // name shows as "Unidentified object" in the geometry table.
    request.defaultName = true;
    // Declared outside the branch that fills it, so the array is still alive when AddObject runs.
    double rotation[3] = { 0.0, 0.0, 0.0 };
    if (m_snapMarker) {
        const double* centre = m_snapMarker->GetCenter();
        // The parameters are references: the snapped centre also replaces the caller's values.
        // OnFreeDrawObject depends on this to start its outline at the same place as the object.
        x = centre[0];
        y = centre[1];
        z = centre[2];
    } else if (fromMenu) {
        // A signal's return value comes from a directly connected slot. With none to answer, the
        // pointer is null and the insertion is recorded as failed.
        ZynPrimitiveProperties* properties = emit getPrimitiveProperties();
        if (!properties) {
            m_lastInsertSucceeded = false;
            return;
        }
        rotation[0] = properties->GetRotationX();
        rotation[1] = properties->GetRotationY();
        rotation[2] = properties->GetRotationZ();
        request.rotation = rotation;
        request.dimensions = properties;
        request.applyRotationAndDimensions = true;
    }
    request.x = x;
    request.y = y;
    request.z = z;
    const ZynAddObjectResult result = project->AddObject(request);
    if (result.success) {
        emit RenderObject(false);
        // A free draw has only begun at this point and still needs its points, so the tool is left
        // alone; a finished primitive returns the user to selecting.
        if (type != ZYN_FREE_DRAW)
            emit selectTool(ZYN_TOOL_SELECT);
    }
    m_lastInsertSucceeded = result.success;
}

void ZynModelSpaceView::AddPointToFreeDraw(double x, double y, double z, ZYN_FREE_DRAW_OPERATIONS operation)
{
    // OnFreeDrawObject passes the value 4 for the first point, straight after inserting the
    // object. If that insertion failed there is no new drawing to extend, so the operation is
    // abandoned.
    if (int(operation) == 4 && !m_lastInsertSucceeded) {
        emit escKeyPress();
        return;
    }
    if (m_snapMarker) {
        const double* centre = m_snapMarker->GetCenter();
        x = centre[0];
        y = centre[1];
        z = centre[2];
    }
    // The signal goes out even without an active project, and carries the same snapped coordinates
    // that the project stores below.
    emit AddPointSignal(x, y, z, operation);
    if (ZynProject* project = activeProject()) {
        project->AddPointToFreeDraw(x, y, z, int(operation));
        emit RenderObject(false);
    }
}

// Begins a free draw: insert the object, add its first point, then switch tool. The order matters,
// since the point needs an object to belong to and the tool should change only once the drawing
// exists.
void ZynModelSpaceView::OnFreeDrawObject(double x, double y, double z)
{
    AddPrimitive(x, y, z, ZYN_FREE_DRAW, false);
    if (!m_lastInsertSucceeded) {
        emit escKeyPress();
        return;
    }
    // x, y and z may have been moved to the snap marker by AddPrimitive, so object and first point
    // coincide.
    AddPointToFreeDraw(x, y, z, ZYN_FREE_DRAW_OPERATIONS(4));
    m_style->SetTool(ZYN_TOOL_FREE_DRAWING);
}

void ZynModelSpaceView::OnFreeDrawClick(bool)
{
    double p[3];
    m_style->GetPopupPosition(p);
    OnFreeDrawObject(p[0], p[1], p[2]);
}

// Shared ending for closing and stopping an outline; only the operation passed to the project
// differs. The project is told first, then the tool, canvas and menus go back to selecting.
void ZynModelSpaceView::EndFreeDraw(ZYN_FREE_DRAW_OPERATIONS operation)
{
    m_freeDrawing = false;
    AddPointToFreeDraw(0.0, 0.0, 0.0, operation);
    emit selectTool(ZYN_TOOL_SELECT);
    if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
        canvas->SetActiveTool(ZYN_TOOL_SELECT);
    emit EnableToolsAndMenus(true);
    emit HighlightInsertedObject();
    // An outline ended at its first point draws nothing: it goes as a reset
    // one does, rather than stay behind as an object nobody can see.
    ZynProject* project = activeProject();
    // The cast gives null for no object or one of another type. Only a drawing whose point set
    // exists and holds fewer than two points is deleted: one point leads to deletePress, two
    // points are kept.
    auto* drawing = project ? dynamic_cast<ZynFreeDraw*>(project->GetFreeDrawObject()) : nullptr;
    if (drawing && drawing->GetLocalPoints() && drawing->GetLocalPoints()->GetNumberOfPoints() < 2)
        emit deletePress();
}

void ZynModelSpaceView::CloseGeometry(bool)
{
    EndFreeDraw(ZYN_FREE_DRAW_CLOSE);
}
void ZynModelSpaceView::StopFreeDraw(bool)
{
    EndFreeDraw(ZYN_FREE_DRAW_END);
}

void ZynModelSpaceView::CancelFreeDraw(bool)
{
    // A chooser, when set, answers instead of the message box: true means reset, false means end.
    // This lets the choice be made without a modal dialog.
    const bool reset = m_freeDrawChooser ? m_freeDrawChooser() : askResetFreeDraw();
    if (!reset) {
        StopFreeDraw(false);
        return;
    }
    // The reset path adds no closing operation to the project. It restores the tool and menus, has
    // the inserted object highlighted, and only then sends deletePress, which needs that object to
    // be the current one.
    m_freeDrawing = false;
    emit selectTool(ZYN_TOOL_SELECT);
    if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
        canvas->SetActiveTool(ZYN_TOOL_SELECT);
    emit EnableToolsAndMenus(true);
    emit HighlightInsertedObject();
    emit deletePress();
}

void ZynModelSpaceView::InsertFromMenu(ZYN_OBJECT_TYPE type)
{
    double p[3];
    m_style->GetPopupPosition(p);
    // Must precede AddPrimitive, which asks for the primitive properties and copies rotation and
    // dimensions from them; sent later, the values could belong to another type.
    emit UpdateProperties(type);
    AddPrimitive(p[0], p[1], p[2], type, true);
    double display[2];
    m_style->GetPopupDisplayPoint(display);
    // Picks at the display point of the click, so the new primitive becomes the picked object
    // before its properties tab is shown. The coordinates are cut to whole pixels: 412.7 becomes
    // 412.
    onPickPrimitive(int(display[0]), int(display[1]), ZYN_TOOL_SELECT, false, true);
    emit showPropertiesTabOnPrimitivesClick();
}

void ZynModelSpaceView::OnCuboidPrimitiveClick(bool)
{
    InsertFromMenu(ZYN_CUBOID);
}
void ZynModelSpaceView::OnCylinderPrimitiveClick(bool)
{
    InsertFromMenu(ZYN_CYLINDER);
}
void ZynModelSpaceView::OnTrapezoidPrimitiveClick(bool)
{
    InsertFromMenu(ZYN_TRAPEZOID);
}
void ZynModelSpaceView::OnRectanglePrimitiveClick(bool)
{
    InsertFromMenu(ZYN_RECTANGLE);
}
void ZynModelSpaceView::OnHalfOctagonPrimitiveClick(bool)
{
    InsertFromMenu(ZYN_HALF_OCTAGON);
}
void ZynModelSpaceView::OnEllipsePrimitiveClick(bool)
{
    InsertFromMenu(ZYN_ELLIPSE);
}

void ZynModelSpaceView::ShowPositionErrorMessage()
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
        QStringLiteral("Primitives cannot be inserted outside Model View Axis Limits"), QString(), -1);
}
