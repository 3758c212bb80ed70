/*
 * Builds a page's preview system in the project and draws it in the insert preview view that the
 * pages share. PreviewCall gathers the arguments, AddPreview passes them through Add to the
 * project and then gives the new object its own array record, and Attach builds, orients and draws
 * it. After that FollowFields and FollowLayer carry page changes to the existing preview, and
 * RemovePreview takes it down. The project's preview slot holds the object between calls, so
 * functions that take a slot look it up there. The view outlives the pages: Dock moves it into
 * one, and ReleaseView must take it out before that page is destroyed.
 */
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/insert/ZynInsertRigging.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertBase.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/scene/vtk/ZynCrosshairGlyph.h"
#include "model/systems/ZynLoudSpeakerElement.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QLayout>

#include <vtkProp.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <cfloat>
#include <utility>

namespace ZynInsertPreviewSupport {

namespace {

// A function-local static, so one adder serves the whole process; it starts empty, which Add takes
// as no adder installed.
Adder& TestAdder()
{
    static Adder adder;
    return adder;
}

bool Bounds(ZynSystemObject* preview, ZynModelSpaceView* view, double bounds[6])
{
    if (!preview || !view)
        return false;
    // The box starts inverted, with each minimum at the largest double and each maximum at the
    // lowest, so that the first point merged in replaces both. Starting from zeros would pull the
    // origin into the box.
    for (int axis = 0; axis < 3; ++axis) {
        bounds[2 * axis] = DBL_MAX;
        bounds[2 * axis + 1] = -DBL_MAX;
    }
    preview->ExpandBounds(bounds);
    return true;
}

} // namespace

AddCall PreviewCall(const double position[3], double roll, double tilt, double toe,
    const std::vector<ZynLoudSpeakerElement>& elements, const QString& layerName, const QString& name,
    bool centreLine, const double cog[3], int anchorPoint, int systemKind)
{
    AddCall call;
    const double mm = ZynUnitManager::GetUnitFactor(ZYN_METERS, ZYN_MILLIMETERS, ZYN_UNIT_DISTANCE);
    for (int axis = 0; axis < 3; ++axis) {
        call.position[axis] = position[axis];
        // The project takes the centre of gravity in millimetres while the position stays in
        // metres: a cog of 0.25 m is passed as 250.
        call.cog[axis] = cog[axis] * mm;
    }
    call.rotation[0] = roll;
    call.rotation[1] = tilt;
    call.rotation[2] = toe;
    // The three lists run in parallel, one entry per element in table order, so an element must
    // add to all of them or to none. A splay of 3 goes in as -3, and as 0 for kind 5.
    for (const ZynLoudSpeakerElement& element : elements) {
        call.models.append(element.GetModel());
        call.centreLines.append(element.IsCenterLine());
        call.splayAngles.append(systemKind == 5 ? 0.0 : -element.GetSplayAngle());
    }
    call.layerName = layerName.toStdString();
    call.isLoudspeaker = true;
    call.name = name;
    call.anchorCentreLine = centreLine;
    call.limitsExempt = false;
    call.anchorPoint = anchorPoint;
    call.systemKind = systemKind;
    call.isPreview = true;
    call.addToLayer = true;
    call.ignoreLayerLock = false;
    call.skipHiddenLayerQuestion = false;
    return call;
}

namespace {

// The preview of `slot` out of the view and the project, deleted.
void RemoveFrom(ZynProject& project, ZynProject::PreviewSlot slot, ZynModelSpaceView* view)
{
    auto* preview = dynamic_cast<ZynSystemObject*>(project.GetPreviewObject(slot));
    if (!preview)
        return;
    if (view) {
        vtkRenderer* renderer = view->GetRenderer();
        // The prop list is read from the preview itself, so the props have to leave the renderer
        // while the object still exists.
        for (vtkProp* prop : SystemProps(preview))
            renderer->RemoveViewProp(prop);
    }
    // The slot is cleared before the delete, so that the project does not keep a pointer to a
    // deleted object.
    project.SetPreviewObject(slot, nullptr);
    // The object owns its own copy of the array record (not the page's).
    delete preview;
    if (view)
        view->Render();
}

} // namespace

// Takes ownership of the anchor. When the add is refused, or the slot holds no system afterwards,
// the anchor is destroyed on return and the caller has to make a new one for the next try.
bool AddPreview(ZynProject& project, AddCall& call, ZynProject::PreviewSlot slot,
    std::unique_ptr<ZynSystemLoudSpeakerAnchor> anchor, const std::vector<ZynLoudSpeakerElement>& elements,
    const QMap<QString, int>& modelCounts, ZynSystemObject*& preview)
{
    preview = nullptr;
    // A page that lost its array (the dialog reset while open) builds again:
    // the old object goes first, or the add would overwrite and leak it.
    RemoveFrom(project, slot, InsertPreviewView());
    if (!Add(project, call))
        return false;
    preview = dynamic_cast<ZynSystemObject*>(project.GetPreviewObject(slot));
    // The array gets copies of the elements and counts, so later edits of the page's own lists do
    // not reach the preview.
    if (preview)
        preview->SetLoudSpeakerArray(new ZynSystemLoudSpeakerArray(
            std::move(anchor), std::vector<ZynLoudSpeakerElement>(elements), modelCounts));
    return true;
}

bool Add(ZynProject& project, AddCall& call)
{
    if (const Adder& adder = TestAdder())
        return adder(project, call);
    return ProjectAdd(project, call);
}

bool ProjectAdd(ZynProject& project, AddCall& c)
{
    // The ground-stack call orders its arguments differently: the preview and layer flags come
    // before the anchor point, and neither the limit exemption nor the kind is passed. Since bool
    // and int convert into each other silently, a swapped argument would still compile.
    if (c.systemKind == 1)
        return project.AddGSLoudSpeaker(c.position, c.rotation, c.models, c.splayAngles, c.layerName,
            c.isLoudspeaker, c.name, c.anchorCentreLine, c.centreLines, c.cog[0], c.cog[1], c.cog[2],
            c.splayOptions, c.isPreview, c.addToLayer, c.anchorPoint, c.ignoreLayerLock,
            c.skipHiddenLayerQuestion);
    if (c.systemKind == 5)
        return project.AddGradientLoudSpeaker(c.position, c.rotation, c.models, c.splayAngles, c.layerName,
            c.isLoudspeaker, c.name, c.anchorCentreLine, c.centreLines, c.cog[0], c.cog[1], c.cog[2],
            c.splayOptions, c.limitsExempt, c.anchorPoint, c.systemKind, c.isPreview, c.addToLayer,
            c.ignoreLayerLock, c.skipHiddenLayerQuestion);
    // Any kind other than 1 and 5 ends here, with the kind itself passed on.
    return project.AddLoudSpeaker(c.position, c.rotation, c.models, c.splayAngles, c.layerName,
        c.isLoudspeaker, c.name, c.anchorCentreLine, c.centreLines, c.cog[0], c.cog[1], c.cog[2],
        c.splayOptions, c.limitsExempt, c.anchorPoint, c.systemKind, c.isPreview, c.addToLayer,
        c.ignoreLayerLock, c.skipHiddenLayerQuestion);
}

void SetAdderForTesting(Adder adder)
{
    TestAdder() = std::move(adder);
}

ZynModelSpaceView* InsertPreviewView()
{
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    return canvas ? canvas->GetPreview(QStringLiteral("PreviewForObjectInsert")) : nullptr;
}

// Adding, removing and colouring all work from this list, so an actor left out of it would be
// neither drawn by AddProps nor taken out by RemoveFrom. Null actors are skipped, and one that
// appears in several groups is listed once. A null system gives an empty list.
QList<vtkProp*> SystemProps(ZynSystemObject* system)
{
    QList<vtkProp*> props;
    if (!system)
        return props;
    const auto append = [&props](const QList<vtkSmartPointer<vtkActor>>& actors) {
        for (const auto& actor : actors) {
            if (actor && !props.contains(actor.Get()))
                props.append(actor.Get());
        }
    };
    append(system->GetActorList(0));
    append(system->GetCenterLineActors());
    append(system->GetCogLineActors());
    append(system->GetColumnCenterLineActors());
    // Walks the marker values as integers, which relies on the enumerators from FrontMarker to
    // BaseMarker being consecutive.
    for (int marker = ZynSystemObject::FrontMarker; marker <= ZynSystemObject::BaseMarker; ++marker) {
        ZynCrosshairGlyph* glyph = system->GetMarker(ZynSystemObject::Marker(marker));
        if (glyph && glyph->GetActor() && !props.contains(glyph->GetActor()))
            props.append(glyph->GetActor());
    }
    return props;
}

void Dock(ZynModelSpaceView* view, QLayout* container)
{
    if (!view)
        return;
    // Adding the view to the layout also moves it out of the page that held it before. Without a
    // container it stays where it is, but its renderer is emptied all the same.
    if (container)
        container->addWidget(view);
    view->GetRenderer()->RemoveAllViewProps();
}

void AddProps(ZynModelSpaceView* view, ZynSystemObject* system)
{
    if (!view || !system)
        return;
    vtkRenderer* renderer = view->GetRenderer();
    for (vtkProp* prop : SystemProps(system))
        renderer->AddViewProp(prop);
}

void Reattach(ZynModelSpaceView* view, QLayout* container, ZynSystemObject* preview)
{
    // Both are checked before docking, because Dock empties the renderer and a missing preview
    // would otherwise leave the view blank.
    if (!view || !preview)
        return;
    Dock(view, container);
    AddProps(view, preview);
}

void PlaceAnchor(ZynSystemLoudSpeakerAnchor& anchor, const double position[3], double roll, double tilt,
    double toe, bool centreLine)
{
    anchor.SetX(position[0]);
    anchor.SetY(position[1]);
    anchor.SetZ(position[2]);
    anchor.SetRoll(roll);
    anchor.SetToe(toe);
    anchor.SetTilt(tilt);
    anchor.SetCenterLine(centreLine);
}

void ApplyDisplaySettings(const ZynProject& project, ZynSystemObject& preview, bool baseMarkers)
{
    const ZynProjectSettings* settings = project.GetSettings();
    // A preview that has no layer yet counts as visible.
    const bool layerVisible = !preview.GetLayer() || preview.GetLayer()->IsVisible();
    // Without settings the preview keeps its own switches; the layer visibility below is set in
    // either case.
    if (settings) {
        preview.SetCogLineVisibility(settings->cogLineVisible);
        preview.SetCenterLineVisibility(settings->centreLinesVisible);
        preview.SetFrontRPMarkerVisibility(settings->frontRPmarkerVisible);
        preview.SetRearRPMarkerVisibility(settings->rearRPmarkerVisible);
        if (baseMarkers)
            preview.SetBaseRPMarkerVisibility(settings->baseRPmarkerVisible);
    }
    preview.SetCogLineLayerVisibility(layerVisible);
    preview.SetCenterLineLayerVisibility(layerVisible);
    preview.SetFrontRPMarkerLayerVisibility(layerVisible);
    preview.SetRearRPMarkerLayerVisibility(layerVisible);
    preview.SetBaseRPMarkerLayerVisibility(layerVisible);
}

void UpdateMarkers(const ZynProject& project, ZynSystemObject& preview, int anchorPoint)
{
    const ZynGridSettings* grid = project.GetGridSettings();
    const ZynProjectSettings* settings = project.GetSettings();
    // Without grid settings the markers use a lower end of -50 and an extent of 200, and without
    // project settings an extension setting of 1.
    preview.UpdateSpeakerMarkers(grid ? grid->zMin() : -50.0, grid ? grid->zExtent : 200.0,
        settings ? settings->COGExtentionSetting : 1, anchorPoint);
}

void ResetCamera(ZynSystemObject* preview, ZynModelSpaceView* view, bool fourthView)
{
    double bounds[6];
    if (!Bounds(preview, view, bounds))
        return;
    view->ResetPreviewCamera(view->GetRenderer(), bounds, fourthView, false);
    view->Render();
}

void RotateCamera(ZynSystemObject* preview, ZynModelSpaceView* view, double angle)
{
    double bounds[6];
    if (!Bounds(preview, view, bounds))
        return;
    view->RotatePreviewCamera(view->GetRenderer(), bounds, angle);
}

// The layer is assigned before any colouring, so the preview already belongs to it when the centre
// lines are coloured. Props that are not a ZynActor keep their colour.
void ColourByLayer(ZynSystemObject& preview, ZynLayer& layer)
{
    preview.SetLayer(&layer);
    const ZynColour colour = layer.GetColour();
    bool centreLinesColoured = false;
    for (vtkProp* prop : SystemProps(&preview)) {
        auto* actor = ZynActor::SafeDownCast(prop);
        if (!actor)
            continue;
        if (actor->GetFollowsLayerColour())
            actor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
        // A system can have many part actors, but the centre-line colouring works on the whole
        // preview, so the flag lets it run at most once per call.
        if (actor->GetActorKind() == ZynActor::SystemPart && !centreLinesColoured) {
            preview.ApplyCentreLineColouring();
            centreLinesColoured = true;
        }
    }
}

void FollowLayer(ZynProject::PreviewSlot slot, const QString& layerName, ZynModelSpaceView* view)
{
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
    if (!layers)
        return;
    const ZynLayer* named = layers->GetLayerByName(layerName.toStdString());
    // The lookup by name gives a const layer, so the GUID serves to fetch the same layer in a form
    // that can be assigned to the preview.
    ZynLayer* layer = named ? layers->GetLayerByGuid(named->GetGUID()) : nullptr;
    auto* preview = dynamic_cast<ZynSystemObject*>(project->GetPreviewObject(slot));
    if (!preview || !layer)
        return;
    ColourByLayer(*preview, *layer);
    if (view)
        view->Render();
}

void FollowFields(ZynLSInsertBase& page, ZynProject::PreviewSlot slot, const double position[3], double roll,
    double tilt, double toe, const ZynInsertRiggingStatus& status, int anchorPoint, ZynModelSpaceView* view)
{
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    auto* preview = project ? dynamic_cast<ZynSystemObject*>(project->GetPreviewObject(slot)) : nullptr;
    if (!preview)
        return;
    MoveTo(*preview, position, roll, tilt, toe);
    // The page's update refills the status that the caller passed by reference, so the centre of
    // gravity must be read after this call; copied earlier, it would belong to the old position.
    page.UpdateRiggingStatus();
    preview->ApplyAnchorOrientation();
    const double cog[3] = { status.cogX, status.cogY, status.cogZ };
    // No view is passed, so ShowCog does not draw; the redraw comes at the end, once the camera
    // has been fitted.
    ShowCog(*project, *preview, cog, anchorPoint, nullptr);
    page.ResetPreviewCamera();
    if (view)
        view->Render();
}

void RemovePreview(ZynProject::PreviewSlot slot, ZynModelSpaceView* view)
{
    if (ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject())
        RemoveFrom(*project, slot, view);
}

void Attach(ZynProject& project, ZynSystemObject& preview, ZynModelSpaceView* view, QLayout* container,
    const double position[3], int anchorPoint)
{
    if (view) {
        Dock(view, container);
        // ReleaseView hides the view when a page gives it back, so docking alone would not make it
        // visible again.
        view->show();
    }
    // Without a view the list stays empty and the preview is still built, just not drawn.
    QList<vtkRenderWindowInteractor*> interactors;
    if (view)
        interactors.append(view->interactor());
    preview.Update(interactors, true);
    // Only the position is written here; the anchor keeps the angles and the centre-line flag it
    // was given before.
    if (ZynSystemLoudSpeakerArray* array = preview.GetLoudSpeakerArray()) {
        array->GetAnchor()->SetX(position[0]);
        array->GetAnchor()->SetY(position[1]);
        array->GetAnchor()->SetZ(position[2]);
    }
    ApplyDisplaySettings(project, preview);
    preview.ApplyAnchorOrientation();
    preview.UpdateCenteralLines();
    preview.SetAnchorPoint(anchorPoint, std::nullopt, true);
    UpdateMarkers(project, preview, anchorPoint);
    if (view) {
        // AddProps takes the actors as they are at this moment, so it comes after the steps that
        // build and update them.
        AddProps(view, &preview);
        view->Render();
    }
}

void MoveTo(ZynSystemObject& preview, const double position[3], double roll, double tilt, double toe)
{
    // The properties store floats, so a position keeps about seven significant digits. Roll, tilt
    // and toe map to X, Y and Z, the same order as the rotation in AddCall.
    if (ZynPrimitiveProperties* properties = preview.GetProperties()) {
        properties->SetX(float(position[0]));
        properties->SetY(float(position[1]));
        properties->SetZ(float(position[2]));
        properties->SetRotationX(float(roll));
        properties->SetRotationY(float(tilt));
        properties->SetRotationZ(float(toe));
    }
    preview.SyncAnchorFromProperties();
}

void ShowCog(ZynProject& project, ZynSystemObject& preview, const double cog[3], int anchorPoint,
    ZynModelSpaceView* view)
{
    // Same conversion as in PreviewCall: callers give metres, the preview stores millimetres.
    const double mm = ZynUnitManager::GetUnitFactor(ZYN_METERS, ZYN_MILLIMETERS, ZYN_UNIT_DISTANCE);
    preview.SetCog(cog[0] * mm, cog[1] * mm, cog[2] * mm);
    // Centre lines and markers are updated after the new centre of gravity is stored, so that they
    // do not show the old one.
    preview.UpdateCenteralLines();
    UpdateMarkers(project, preview, anchorPoint);
    if (view)
        view->Render();
}

void ReleaseView(ZynModelSpaceView* view, const QWidget* owner)
{
    // A view docked elsewhere is left alone, since another page may have taken it in the meantime.
    if (!view || !owner || !owner->isAncestorOf(view))
        return;
    view->hide();
    // A QWidget deletes its children when it is destroyed, so the view must have no parent by
    // then.
    view->setParent(nullptr);
}

} // namespace ZynInsertPreviewSupport
