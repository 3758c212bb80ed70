// Context menu of the model-space view and its "Orbit to face" camera move.
#include "view3d/windows/ZynModelSpaceView.h"

#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynViewport.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/systems/ZynSystemObject.h"

#include <vtkCamera.h>
#include <vtkCellCenters.h>
#include <vtkCellPicker.h>
#include <vtkPoints.h>

#include <QCursor>
#include <QMenu>

#include <cfloat>

namespace {

// VTK takes this as a fraction of the render window's diagonal: at 1200 by 900 pixels the diagonal
// is 1500, so the tolerance is 7.5 pixels.
constexpr double kPickerTolerance = 0.005;

ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// One factory shared by all views. The function-local static is built on first use, so it does not
// depend on the initialisation order of other globals.
ZynModelSpaceView::UiFactory& uiFactory()
{
    static ZynModelSpaceView::UiFactory factory;
    return factory;
}

QMenu* newMenu(QWidget* parent)
{
    // An installed hook replaces the plain QMenu for menus and submenus alike; an empty one falls
    // through to the default.
    if (uiFactory().createMenu)
        return uiFactory().createMenu(parent);
    return new QMenu(parent);
}

// A loudspeaker system (true) or microphone (false) of type 20, else null.
ZynSystemObject* systemOf(ZynObject* object)
{
    if (!object || object->GetObjectType() != ZYN_SYSTEM_OBJECT)
        return nullptr;
    return dynamic_cast<ZynSystemObject*>(object);
}

} // namespace

// Takes effect for every view, but only for menus and dialogs opened after the call.
void ZynModelSpaceView::SetUiFactory(UiFactory factory)
{
    uiFactory() = std::move(factory);
}

// The primitive body under (x, y) and the picker that found it; null when none.
static ZynActor* pickPrimitiveBody(
    vtkRenderer* renderer, int x, int y, vtkCellPicker* picker, ZynModelSpaceView* view)
{
    picker->SetTolerance(kPickerTolerance);
    // Limits the pick to the actors added below. With no bodies in the scene the list is empty and
    // nothing can be hit. Callers pass a fresh picker, because AddPickList appends and a reused
    // one would still hold earlier actors.
    picker->PickFromListOn();
    vtkActorCollection* actors = renderer->GetActors();
    vtkCollectionSimpleIterator it;
    actors->InitTraversal(it);
    while (vtkActor* actor = actors->GetNextActor(it)) {
        auto* body = ZynActor::SafeDownCast(actor);
        // Keeps markers, indicators and other helper actors out of the list, so they cannot cover
        // the body behind them.
        if (body && body->IsSceneObjectBody())
            picker->AddPickList(body);
    }
    Q_UNUSED(view)
    if (!picker->Pick(x, y, 0, renderer))
        return nullptr;
    auto* hit = ZynActor::SafeDownCast(picker->GetActor());
    ZynObject* owner = hit ? hit->GetOwner() : nullptr;
    // The picker reports a single hit. If that body is not a primitive the result is null, even
    // when a primitive lies behind it.
    return owner && IsPrimitiveType(owner->GetObjectType()) ? hit : nullptr;
}

// Builds the menu without showing it. Null means there is no project or the tool has no menu;
// otherwise the caller owns the result, which may be empty. Entries depend on the tool, the number
// of picked objects and the kind of a single picked one, all read now, so the menu describes the
// moment it was built.
QMenu* ZynModelSpaceView::BuildPopupMenu(int x, int y, bool showGeneralMenu)
{
    ZynProject* project = activeProject();
    if (!project)
        return nullptr;
    const ZynTools tool = GetActiveTool();
    if (tool != ZYN_TOOL_MIRROR && tool != ZYN_TOOL_ALIGN && tool != ZYN_TOOL_SELECT_VERTEX
        && tool != ZYN_TOOL_SELECT && tool != ZYN_TOOL_FREE_DRAWING)
        return nullptr;

    QMenu* menu = newMenu(nullptr);
    // The menu has no parent, so closing it is what frees it. A menu that is never shown must be
    // deleted by the caller, as onPopupMenu does.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The generic receiver and slot let one helper take member slots, signals to forward, and
    // lambdas. The receiver is also the connection's context, so entries go dead if the view is
    // destroyed first.
    auto add = [](QMenu* into, const QString& text, auto receiver, auto slot) {
        QAction* action = into->addAction(text);
        QObject::connect(action, &QAction::triggered, receiver, slot);
        return action;
    };
    auto subMenu = [](QMenu* parent, const QString& title) {
        // The parent is passed on because QMenu::addMenu does not take ownership of a submenu; a
        // plain QMenu is then destroyed along with its parent.
        QMenu* sub = newMenu(parent);
        sub->setTitle(title);
        parent->addMenu(sub);
        return sub;
    };

    const QList<ZynObject*> picked = project->GetPickedObjects();
    const int count = picked.size();
    // Non-null only for a selection of exactly one; the property and report entries hang on it,
    // directly or through system.
    ZynObject* single = count == 1 ? picked.first() : nullptr;
    ZynSystemObject* system = systemOf(single);

    if (tool == ZYN_TOOL_SELECT) {
        // At most one of the three property entries appears, and none when zero or several objects
        // are picked.
        if (system && system->IsLoudspeaker())
            add(menu, QStringLiteral("    Edit Loudspeaker Properties"), this,
                &ZynModelSpaceView::OnEditLoudSpeakerContextMenuClick);
        else if (system)
            add(menu, QStringLiteral("    Edit Microphone Properties"), this,
                &ZynModelSpaceView::OnEditMicContextMenuClick);
        else if (single)
            add(menu, QStringLiteral("    Edit Geometry Properties"), this,
                &ZynModelSpaceView::OnEditPrimitiveContextMenuClick);
        if (count > 1) {
            add(menu, QStringLiteral("    Cut"), this, &ZynModelSpaceView::CutOperation);
            add(menu, QStringLiteral("    Copy"), this, &ZynModelSpaceView::CopyOperation);
            // Grouping is offered only when the check returns 0.
            if (CheckObjectsCanBeGrouped(picked) == 0)
                add(menu, QStringLiteral("    Group"), this, &ZynModelSpaceView::onGroupSignal);
        }
        // Starts false for an empty selection, so Ungroup is not offered with nothing picked. One
        // null or ungrouped object among the picked ones also turns it off.
        bool allGroups = count > 0;
        for (ZynObject* object : picked) {
            const ZYN_OBJECT_TYPE type = object ? object->GetObjectType() : ZYN_NONE_OBJECT;
            allGroups = allGroups && (type == ZYN_GROUP_OBJECT || type == ZYN_SYSTEM_GROUP_OBJECT);
        }
        if (allGroups)
            add(menu, QStringLiteral("    Ungroup"), this, &ZynModelSpaceView::onUnGroupSignal);
        if (!project->IsClipboardEmpty()) {
            add(menu, QStringLiteral("    Paste"), this, &ZynModelSpaceView::PasteOperation);
            add(menu, QStringLiteral("    Paste to Coordinates"), this,
                &ZynModelSpaceView::pasteToCoordinatesSignal);
        }
        vtkNew<vtkCellPicker> picker;
        // This pick only decides whether the entry appears. The lambda keeps x and y by value,
        // because the locals are gone by the time it runs, and OrbitToFace picks again at that
        // position.
        if (pickPrimitiveBody(m_renderer, x, y, picker, this))
            add(menu, QStringLiteral("    Orbit to face"), this, [this, x, y] { OrbitToFace(x, y); });
        if (count > 0)
            add(menu, QStringLiteral("    Center view to selection"), this,
                &ZynModelSpaceView::CenterViewToSelection);
    }

    if (tool == ZYN_TOOL_ALIGN) {
        ZynActor* actor = m_pickedActor;
        ZynObject* object = actor
            ? project->GetLayerManager()->GetObject(QString::fromStdString(actor->GetGuid()))
            : nullptr;
        // An object without a layer counts as unlocked. The alignment entries belong to the click
        // menu, so asking for the general menu leaves them out.
        if (object && !(object->GetLayer() && object->GetLayer()->IsLocked()) && !showGeneralMenu) {
            add(menu, QStringLiteral("Align on X"), this, &ZynModelSpaceView::AlignOnXAxis);
            add(menu, QStringLiteral("Align on Y"), this, &ZynModelSpaceView::AlignOnYAxis);
            add(menu, QStringLiteral("Align on Z"), this, &ZynModelSpaceView::AlignOnZAxis);
        }
    } else if (tool == ZYN_TOOL_SELECT || tool == ZYN_TOOL_SELECT_VERTEX) {
        // Nothing is offered in a project without geometry. With no selection, a vertex highlight
        // or a previous select mode is also needed; a single loudspeaker or microphone rules the
        // entries out; several picked objects need no further test.
        bool offer = project->GetGeometryCount() > 0;
        if (count == 0)
            offer = offer
                && (m_pickHighlightShown || m_style->GetPreviousSelectionMode() == ZYN_TOOL_SELECT_VERTEX
                    || m_style->GetPreviousSelectionMode() == ZYN_TOOL_SELECT);
        else if (count == 1)
            offer = offer && !systemOf(single);
        if (offer) {
            QAction* selectObject
                = add(menu, QStringLiteral("    Select Object"), this, &ZynModelSpaceView::UpdateSelectTool);
            selectObject->setCheckable(true);
            // The tick follows the style's current selection mode, read while the menu is built.
            selectObject->setChecked(m_style->GetSelectionMode() == ZYN_TOOL_SELECT);
            // A vertex is chosen on one object, so this entry needs exactly one picked.
            if (count == 1) {
                QAction* selectVertex = add(menu, QStringLiteral("    Select Vertex"), this,
                    &ZynModelSpaceView::UpdateSetSelectVertex);
                selectVertex->setCheckable(true);
                selectVertex->setChecked(m_style->GetSelectionMode() == ZYN_TOOL_SELECT_VERTEX);
            }
        }
    } else if (tool == ZYN_TOOL_FREE_DRAWING) {
        ZynLayer* layer = project->GetLayerManager()->GetCurrentLayer();
        // With a DXF or SKP layer current, neither drawing entry is offered. Having no current
        // layer does not block them.
        if (!(layer && (layer->IsDXFLayer() || layer->IsSKPLayer()))) {
            auto* drawing = dynamic_cast<ZynFreeDraw*>(project->GetFreeDrawObject());
            // A drawing with 3 points can only be ended; from 4 points on it can be closed as
            // well.
            if (drawing && drawing->GetLocalPoints()->GetNumberOfPoints() >= 4)
                add(menu, QStringLiteral("    Close Geometry"), this, &ZynModelSpaceView::CloseGeometry);
            // triggered carries a bool, which is false for an entry that is not checkable. The
            // slot thus gets the same argument as from the E and Return keys.
            add(menu, QStringLiteral("    End Drawing"), this, &ZynModelSpaceView::StopFreeDraw);
        }
    }

    if (tool == ZYN_TOOL_SELECT) {
        QMenu* snapping = subMenu(menu, QStringLiteral("    Select Snapping Tool"));
        QAction* snappingAction = snapping->menuAction();
        snappingAction->setCheckable(true);
        // The submenu's own entry is ticked while any snapping is active, and triggering it turns
        // snapping off.
        snappingAction->setChecked(m_snapType != ZYN_SNAP_NONE);
        snappingAction->setProperty("MenuAction", true);
        connect(snappingAction, &QAction::triggered, this, [this] { OnSnappingToolClick(ZYN_SNAP_NONE); });
        const std::pair<const char*, ZYN_SNAP_TYPE> snapEntries[]
            = { { "    No Snapping", ZYN_SNAP_NONE }, { "    Drawings Only", ZYN_SNAP_DRAWINGS },
                  { "    Tarvek 3D Geometries", ZYN_SNAP_GEOMETRY }, { "    Both", ZYN_SNAP_BOTH } };
        for (const auto& entry : snapEntries) {
            // Copied so that each lambda holds its own value; entry refers to a local array that
            // ends with this function.
            const ZYN_SNAP_TYPE value = entry.second;
            QAction* action = add(snapping, QString::fromLatin1(entry.first), this,
                [this, value] { OnSnappingToolClick(value); });
            action->setCheckable(true);
            // Only the entry matching m_snapType is ticked, so the four behave like radio buttons
            // without an action group.
            action->setChecked(m_snapType == value);
        }
        // Insert entries are meant for zero or one picked object; with more they are left out, as
        // are the primitives, tools and modifiers further down.
        if (count <= 1) {
            add(menu, QStringLiteral("    Insert Loudspeaker System"), this,
                &ZynModelSpaceView::OnLoudSpeakerContextMenuClick);
            add(menu, QStringLiteral("    Insert Microphone"), this,
                &ZynModelSpaceView::OnMicrophoneContextMenuClick);
        }
        // Offered only while the saved view exists and is flagged as unsaved.
        if (const ZynViewport* view = SavedView(); view && view->unsaved)
            add(menu, QStringLiteral("    Create View Point"), this,
                &ZynModelSpaceView::OnCameraContextMenuClick);
        int systems = 0;
        // Adds up the arrays of every kind, both ends included. It relies on the enum values being
        // contiguous, so a new kind has to be placed between these two to be counted.
        for (int kind = ZYN_INVENTORY_FLOWN_ARRAY; kind <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY; ++kind)
            systems += project->GetArrayMap(kind).size();
        // Without any array there are no centre lines to switch. Two arrays of one kind and one of
        // another give 3, and the setting then picks the Hide or the Show entry.
        if (systems > 0) {
            if (project->GetSettings()->centreLinesVisible)
                add(menu, QStringLiteral("    Hide Center Lines"), this,
                    &ZynModelSpaceView::OnHideCentreLinesContextMenuClick);
            else
                add(menu, QStringLiteral("    Show Center Lines"), this,
                    &ZynModelSpaceView::OnShowCentreLinesContextMenuClick);
        }
        if (count <= 1) {
            QMenu* primitives = subMenu(menu, QStringLiteral("    Insert Primitives"));
            add(primitives, QStringLiteral("    Cuboid"), this, &ZynModelSpaceView::OnCuboidPrimitiveClick);
            add(primitives, QStringLiteral("    Cylinder"), this,
                &ZynModelSpaceView::OnCylinderPrimitiveClick);
            add(primitives, QStringLiteral("    Trapezoid"), this,
                &ZynModelSpaceView::OnTrapezoidPrimitiveClick);
            add(primitives, QStringLiteral("    Half Octagon"), this,
                &ZynModelSpaceView::OnHalfOctagonPrimitiveClick);
            add(primitives, QStringLiteral("    Rectangle"), this,
                &ZynModelSpaceView::OnRectanglePrimitiveClick);
            add(primitives, QStringLiteral("    Ellipse"), this, &ZynModelSpaceView::OnEllipsePrimitiveClick);
            add(primitives, QStringLiteral("    FreeDraw"), this, &ZynModelSpaceView::OnFreeDrawClick);
            add(menu, QStringLiteral("    Insert Free Draw Geometry"), this,
                &ZynModelSpaceView::OnGeometryClick);
            add(menu, QStringLiteral("    Insert Multilevel Visual Aid"), this,
                &ZynModelSpaceView::OnMultilevelVisualAidClick);

            QMenu* tools = subMenu(menu, QStringLiteral("    Tools"));
            add(tools, QStringLiteral("    Select"), this, &ZynModelSpaceView::OnSelectContextMenuClick);
            add(tools, QStringLiteral("    Scale"), this, &ZynModelSpaceView::OnScaleContextMenuClick);
            add(tools, QStringLiteral("    Rotate"), this, &ZynModelSpaceView::OnRotateContextMenuClick);
            add(tools, QStringLiteral("    Array"), this, &ZynModelSpaceView::OnPlaceholderContextMenuClick);
            add(tools, QStringLiteral("    Pan"), this, &ZynModelSpaceView::OnPanContextMenuClick);
            add(tools, QStringLiteral("    Align"), this, &ZynModelSpaceView::OnAlignContextMenuClick);
            add(tools, QStringLiteral("    Orbit"), this, &ZynModelSpaceView::OnOrbitContextMenuClick);
            QMenu* mirror = subMenu(tools, QStringLiteral("    Mirror"));
            add(mirror, QStringLiteral(" Mirror along X Axis (YZ Plane)"), this,
                &ZynModelSpaceView::xMirrorSignal);
            add(mirror, QStringLiteral(" Mirror along Y Axis (XZ Plane)"), this,
                &ZynModelSpaceView::yMirrorSignal);
            add(mirror, QStringLiteral(" Mirror along Z Axis (XY Plane)"), this,
                &ZynModelSpaceView::zMirrorSignal);
            // The lambda drops the checked argument: the flag is toggled from its own value, and
            // the tick is set from that flag the next time a menu is built.
            QAction* flip
                = add(mirror, QStringLiteral(" Flip Object"), this, [this] { toggleFlipMirroredObject(); });
            flip->setCheckable(true);
            flip->setChecked(m_flipMirroredObject);
            // A dynamic property that Qt itself ignores; it matters only to menu code that reads
            // it, such as a class supplied through createMenu.
            flip->setProperty("NoClose", true);
            add(tools, QStringLiteral("    Zoom In"), this, &ZynModelSpaceView::OnZoomInContextMenuClick);
            add(tools, QStringLiteral("    Zoom Out"), this, &ZynModelSpaceView::OnZoomOutContextMenuClick);
            add(tools, QStringLiteral("    Zoom to Extents"), this,
                &ZynModelSpaceView::OnZoomToExtentsContextMenuClick);
            add(tools, QStringLiteral("    Distance Tape Measure"), this,
                &ZynModelSpaceView::OnDistanceTapeMeasureContextMenuClick);
            add(tools, QStringLiteral("    Move Axis Reference Point"), this,
                &ZynModelSpaceView::onMoveAxisReferencePoint);
            add(tools, QStringLiteral("    Global Offset"), this, &ZynModelSpaceView::globalOffset);

            QMenu* modifiers = subMenu(menu, QStringLiteral("    Modifiers"));
            add(modifiers, QStringLiteral("    Extrude"), this,
                &ZynModelSpaceView::OnExtrudeContextMenuClick);
            add(modifiers, QStringLiteral("    Trim"), this, &ZynModelSpaceView::OnTrimContextMenuClick);
            add(modifiers, QStringLiteral("    Offset"), this, &ZynModelSpaceView::OnOffsetContextMenuClick);
            add(modifiers, QStringLiteral("    Union"), this, &ZynModelSpaceView::OnUnionContextMenuClick);
            add(modifiers, QStringLiteral("    Intersect"), this,
                &ZynModelSpaceView::OnIntersectContextMenuClick);
            add(modifiers, QStringLiteral("    Subtract"), this,
                &ZynModelSpaceView::OnSubtractContextMenuClick);
        }
        // The label names the opposite of the current setting, and one slot serves both
        // directions.
        add(menu,
            project->GetSettings()->showLayerColour ? QStringLiteral("    Hide Layer Color")
                                                    : QStringLiteral("    Show Layer Color"),
            this, &ZynModelSpaceView::OnDisplayLayerColors);
        add(menu, QStringLiteral("    Set Max SPL"), this, &ZynModelSpaceView::OnShowMaxSPLContextMenuClick);
        if (system && system->IsLoudspeaker()) {
            if (!system->IsVeskLoudSpeaker())
                add(menu, QStringLiteral("    Loudspeaker System Report"), this,
                    &ZynModelSpaceView::OnExportLoudspeakerDataContextMenuClick);
            // The rigging report needs application mode 0 and subtype 0, and is decided
            // independently of the system report above it.
            if (project->GetSettings()->applicationMode == 0 && system->GetSubType() == 0)
                add(menu, QStringLiteral("    Loudspeaker Rigging Report"), this,
                    &ZynModelSpaceView::OnExportRiggingReportContextMenuClick);
        }
    }
    return menu;
}

// Here x and y only serve picking inside the view, while the menu opens at the global cursor
// position. With show false it opens just for the Align and Free Drawing tools; for the others the
// built menu is discarded.
void ZynModelSpaceView::onPopupMenu(int x, int y, bool show)
{
    QMenu* menu = BuildPopupMenu(x, y, show);
    if (!menu)
        return;
    const ZynTools tool = GetActiveTool();
    if (show || tool == ZYN_TOOL_ALIGN || tool == ZYN_TOOL_FREE_DRAWING) {
        // An empty menu would open as a blank box. It has never been shown, so closing cannot free
        // it and it is deleted here.
        if (menu->actions().isEmpty()) {
            menu->deleteLater();
            return;
        }
        if (show || tool == ZYN_TOOL_FREE_DRAWING)
            menu->setFocus(Qt::OtherFocusReason);
        // popup returns at once, so the menu has to outlive this function; WA_DeleteOnClose ends
        // it later.
        menu->popup(QCursor::pos());
    } else {
        menu->deleteLater();
    }
}

// Turns the camera to look straight at the face under (x, y), then frames the whole object. The
// pick is repeated, so nothing happens if no primitive is hit there any more.
void ZynModelSpaceView::OrbitToFace(int x, int y)
{
    vtkNew<vtkCellPicker> picker;
    ZynActor* hit = pickPrimitiveBody(m_renderer, x, y, picker, this);
    if (!hit)
        return;
    double n[3];
    picker->GetPickNormal(n);
    // Produces one point per cell, which lets the picked cell id serve as the index of that face's
    // centre.
    vtkNew<vtkCellCenters> centres;
    centres->SetInputData(picker->GetDataSet());
    centres->Update();
    // Stays at the world origin if the cell id is out of range.
    double c[3] = { 0.0, 0.0, 0.0 };
    const vtkIdType cellId = picker->GetCellId();
    if (cellId >= 0 && cellId < centres->GetOutput()->GetNumberOfPoints()) {
        double local[3];
        centres->GetOutput()->GetPoint(cellId, local);
        // The centre is in the data set's own coordinates, so the actor's matrix moves it into the
        // world. For an actor shifted by (5, 0, 2), a local centre (1, 0, 0) becomes (6, 0, 2).
        double in[4] = { local[0], local[1], local[2], 1.0 }, out[4];
        hit->GetMatrix()->MultiplyPoint(in, out);
        for (int i = 0; i < 3; ++i)
            c[i] = out[i] / out[3];
    }
    // Inverted bounds, so that the first real extent replaces every limit.
    double b[6] = { DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX };
    if (ZynObject* owner = hit->GetOwner())
        owner->ExpandBounds(b);
    vtkCamera* camera = m_renderer->GetActiveCamera();
    // Read before the camera moves, so that the new position keeps the old viewing distance.
    const double d = camera->GetDistance();
    m_renderer->ResetCameraClippingRange();
    // Looking straight down or up, a Z view-up would be parallel to the view direction and leave
    // the roll undefined, so Y is used. Any tilted face keeps Z up.
    if (n[2] == 1.0)
        camera->SetViewUp(0, 1, 0);
    else if (n[2] == -1.0)
        camera->SetViewUp(0, -1, 0);
    else
        camera->SetViewUp(0, 0, 1);
    // Places the camera out along the face normal. With centre (0, 0, 2), normal (0, 0, 1) and
    // distance 10 it stands at (0, 0, 12), looking down.
    camera->SetPosition(c[0] + n[0] * d, c[1] + n[1] * d, c[2] + n[2] * d);
    camera->SetFocalPoint(c);
    // Tilts the view-up until it is perpendicular to the new view direction, so position and focal
    // point must be set first.
    camera->OrthogonalizeViewUp();
    // True after the top and bottom cases, where the view-up lies in the XY plane.
    if (camera->GetViewUp()[2] == 0.0)
        m_style->SetPlaneOffset(0.1);
    // Uses the bounds of the whole object, not of the picked face, and comes after the direction
    // has been set.
    ResetCameraToBounds(b);
    Render();
}

void ZynModelSpaceView::onMoveAxisReferencePoint()
{
    double position[3];
    m_style->GetPopupPosition(position);
    // A runner set on this view wins over the shared factory's dialog. With neither installed the
    // command does nothing.
    if (m_moveAxisRunner)
        m_moveAxisRunner(position);
    else if (uiFactory().runMoveAxisDialog)
        uiFactory().runMoveAxisDialog(position);
}
