/*
 * Puts the actors of scene objects, viewpoint glyphs, drawings and pressure maps into up to four
 * model-space views and takes them out again. Objects hold one actor list per window, whereas a
 * loudspeaker system's drawing aids are the same actors in each window. For a pressure map, the
 * project settings give a scale, the scale sizes a colour table, and both then feed the map actors
 * and the legends, so colours and legend agree. Built maps are kept in the prediction record and
 * reused while its list for window 1 is not empty. Window indexes start at 0 here, but the record
 * counts its windows from 1.
 */
#include "view3d/windows/ZynSceneDisplay.h"

#include "model/systems/ZynSystemObject.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynTrace.h"
#include "model/drawings/ZynDXFModel.h"
#include "model/drawings/ZynSKPModel.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynViewManager.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynObject.h"
#include "model/scene/vtk/ZynColourTables.h"
#include "model/scene/vtk/ZynCrosshairGlyph.h"
#include "model/scene/vtk/ZynViewpointGlyph.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/ZynScalarBarActor.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <vtkActor2D.h>
#include <vtkDataSetSurfaceFilter.h>
#include <vtkInformation.h>
#include <vtkInformationStringKey.h>
#include <vtkLabelPlacementMapper.h>
#include <vtkLookupTable.h>
#include <vtkPointData.h>
#include <vtkPointSetToLabelHierarchy.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkProperty2D.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkTextProperty.h>
#include <vtkThreshold.h>

#include <QList>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWindowCount = 4;
// Points above this hold the not-predicted marker.
constexpr double kHighestPredictedLevel = 9999.0;

// Limits loops to the windows that have actors: a list of two views gives 2, a list of six gives
// 4.
int windowCount(const ZynViewList& views)
{
    return int(std::min<size_t>(views.size(), kWindowCount));
}

// Visits the layers in order, skipping null entries, and does nothing without a project or layer
// manager. A visitor cannot stop the walk, so callers that want just the first match keep their
// own flag.
template <class Visit> void forEachLayer(ZynProject* project, Visit visit)
{
    ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
    if (!layers)
        return;
    for (auto it = layers->LayersBegin(); it != layers->LayersEnd(); ++it) {
        if (ZynLayer* layer = it->get())
            visit(layer);
    }
}

// A loudspeaker system's drawing aids (centre lines, a column's own lines,
// the centre-of-gravity line and the four markers), shared by every window:
// the View menu's switches show and hide them.
QList<vtkActor*> drawingAids(ZynObject* object)
{
    QList<vtkActor*> aids;
    // The object type is tested before the cast, so other objects get an empty list. `object`
    // itself must not be null.
    auto* system
        = object->GetObjectType() == ZYN_SYSTEM_OBJECT ? dynamic_cast<ZynSystemObject*>(object) : nullptr;
    if (!system)
        return aids;
    // Null actors and repeats are dropped, so each aid is added to or removed from a view once.
    const auto append = [&aids](vtkActor* actor) {
        if (actor && !aids.contains(actor))
            aids.append(actor);
    };
    for (const auto* list : { &system->GetCenterLineActors(), &system->GetColumnCenterLineActors(),
             &system->GetColumnProcessorLineActors(), &system->GetCogLineActors() }) {
        for (const vtkSmartPointer<vtkActor>& actor : *list)
            append(actor);
    }
    // Walks the enumerators by value, so a marker is covered only if it lies between FrontMarker
    // and BaseMarker.
    for (int marker = ZynSystemObject::FrontMarker; marker <= ZynSystemObject::BaseMarker; ++marker) {
        const ZynCrosshairGlyph* glyph = system->GetMarker(ZynSystemObject::Marker(marker));
        append(glyph ? glyph->GetActor() : nullptr);
    }
    return aids;
}

// Adds (or, for a group member, removes) the object's actors of windows 1-4.
void placeWindowActors(ZynObject* object, const ZynViewList& views, bool noRender)
{
    // Group membership is read from the object itself, not passed in. Calling this again after
    // grouping or ungrouping therefore brings the views into line with the new state.
    const bool member = object->IsGrouped();
    const QList<vtkActor*> aids = drawingAids(object);
    for (int w = 0; w < windowCount(views); ++w) {
        ZynModelSpaceView* view = views[size_t(w)];
        if (!view)
            continue;
        for (const vtkSmartPointer<vtkActor>& actor : object->GetActorList(w)) {
            if (member)
                view->RemoveActor(actor);
            else
                view->AddActor(actor, false, noRender);
        }
        for (vtkActor* aid : aids) {
            if (member)
                view->RemoveActor(aid);
            else
                view->AddActor(aid, false, noRender);
        }
    }
}

void removeWindowActors(ZynObject* object, const ZynViewList& views)
{
    const QList<vtkActor*> aids = drawingAids(object);
    for (int w = 0; w < windowCount(views); ++w) {
        if (ZynModelSpaceView* view = views[size_t(w)]) {
            for (const vtkSmartPointer<vtkActor>& actor : object->GetActorList(w))
                view->RemoveActor(actor);
            for (vtkActor* aid : aids)
                view->RemoveActor(aid);
        }
    }
}

// Stricter than the loops that skip null views: it needs at least four entries and no null among
// them, including any beyond the fourth. The removal methods rely on this to call every view
// unchecked.
bool allViewsPresent(const ZynViewList& views)
{
    if (int(views.size()) < kWindowCount)
        return false;
    return std::all_of(views.begin(), views.end(), [](ZynModelSpaceView* view) { return view != nullptr; });
}

// Rebuilds a drawing's actors. They must leave the views before the lists are cleared, because
// those lists are what removeWindowActors uses to find them; in the other order the old actors
// would stay on screen.
void refreshDrawing(ZynObject* drawing, const ZynViewList& views, bool noRender)
{
    removeWindowActors(drawing, views);
    drawing->ClearActorLists();
    // The created flag is reset before Update so that the drawing no longer counts as having its
    // actors.
    drawing->SetActorsCreated(false);
    drawing->Update({}, false);
    placeWindowActors(drawing, views, noRender);
}

// Writing and reading a name must use the same key object, as VTK looks entries up by key. The
// static makes it once for both.
vtkInformationStringKey* objectNameKey()
{
    // VTK keeps made keys for the life of the program.
    static vtkInformationStringKey* key = vtkInformationStringKey::MakeKey("ObjectName", "ZynSceneDisplay");
    return key;
}

} // namespace

void ZynSceneDisplay::SetObjectName(vtkProp* prop, const char* name)
{
    if (!prop)
        return;
    // A prop starts without an information object, so one is made on first use. Existing keys are
    // kept, and the prop holds its own reference after `keys` goes out of scope.
    if (!prop->GetPropertyKeys()) {
        vtkNew<vtkInformation> keys;
        prop->SetPropertyKeys(keys);
    }
    prop->GetPropertyKeys()->Set(objectNameKey(), name);
}

QString ZynSceneDisplay::ObjectName(vtkProp* prop)
{
    vtkInformation* keys = prop ? prop->GetPropertyKeys() : nullptr;
    const char* name = keys ? keys->Get(objectNameKey()) : nullptr;
    // The bytes are read as UTF-8, so names passed to SetObjectName should be UTF-8 too. A prop
    // without a name, or a null prop, gives a null string.
    return name ? QString::fromUtf8(name) : QString();
}

void ZynSceneDisplay::AddActorToView(vtkProp* actor, ZynModelSpaceView* view) const
{
    if (actor && view)
        view->AddActor(actor);
}

void ZynSceneDisplay::ShowLabelActors(
    bool show, const QList<vtkSmartPointer<vtkProp>>& labels, const ZynViewList& views) const
{
    // Label i belongs to window i, so a list that does not hold exactly four labels is ignored,
    // including the empty list of an object without labels.
    if (labels.size() != kWindowCount)
        return;
    for (int i = 0; i < windowCount(views); ++i) {
        ZynModelSpaceView* view = views[size_t(i)];
        if (!view)
            continue;
        if (show)
            view->AddProp(labels[i]);
        else
            view->RemoveProp(labels[i]);
    }
}

// `grouped` decides only about the labels; the actors follow the object's own IsGrouped. Callers
// should pass a flag that agrees with it.
void ZynSceneDisplay::PlaceObject(
    ZynObject* object, bool grouped, const ZynViewList& views, bool noRender) const
{
    placeWindowActors(object, views, noRender);
    ShowLabelActors(!grouped, object->GetLabelActors(), views);
}

void ZynSceneDisplay::HideLegends(const ZynViewList& views)
{
    for (int i = 0; i < windowCount(views); ++i) {
        if (ZynModelSpaceView* view = views[size_t(i)])
            view->SetScalarBarVisible(false);
    }
}

// Takes the objects out of the views but leaves them in their layers. Unknown ids and objects on
// locked layers are skipped without affecting the result; false means that the project or a view
// was missing. `anyAcoustic` is only ever set to true, so the caller must initialise it.
bool ZynSceneDisplay::RemoveObjects(
    ZynProject* project, const ZynViewList& views, const QStringList& ids, bool& anyAcoustic) const
{
    if (!project) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("ERROR: Project file might be corrupted"));
        return false;
    }
    if (!allViewsPresent(views)) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("ERROR: One of the render window is not initialized"));
        return false;
    }
    // Many objects at once leave the collections of each view in one pass.
    for (ZynModelSpaceView* view : views)
        view->BeginRemovalBatch();
    // The guard closes the batch on every way out of the function, so each BeginRemovalBatch gets
    // its EndRemovalBatch even if an early return is added later.
    const auto endBatch = qScopeGuard([&views] {
        for (ZynModelSpaceView* view : views)
            view->EndRemovalBatch();
    });
    for (const QString& id : ids) {
        ZynLayer* holder = nullptr;
        // The first layer that knows the id wins; the walk goes on, but later layers are ignored.
        forEachLayer(project, [&](ZynLayer* layer) {
            if (!holder && layer->GetObject(id))
                holder = layer;
        });
        if (!holder || holder->IsLocked())
            continue;
        ZynObject* object = holder->GetObject(id);
        removeWindowActors(object, views);
        ShowLabelActors(false, object->GetLabelActors(), views);
        // Loudspeaker systems and objects with a prediction face are the ones reported as
        // acoustic.
        if (object->GetObjectType() == ZYN_SYSTEM_OBJECT || object->HasPredictionFace())
            anyAcoustic = true;
    }
    return true;
}

// Unlike RemoveObjects, this also clears objects on locked layers, and it takes the viewpoint
// glyphs out as well. Face actors go only when `withFaces` is set.
bool ZynSceneDisplay::RemoveAllObjects(ZynProject* project, const ZynViewList& views, bool withFaces) const
{
    if (!project || !allViewsPresent(views))
        return false;
    forEachLayer(project, [&](ZynLayer* layer) {
        for (const QString& id : layer->GetObjectIds()) {
            ZynObject* object = layer->GetObject(id);
            if (!object)
                continue;
            removeWindowActors(object, views);
            ShowLabelActors(false, object->GetLabelActors(), views);
            if (!withFaces)
                continue;
            // Face actors are listed separately for the two values of `through`, so both lists
            // have to be emptied. Every view renders after each single face.
            for (bool through : { false, true }) {
                for (int face : object->GetFaceActorIds(through)) {
                    object->RemoveFaceActor(face, through);
                    for (ZynModelSpaceView* view : views)
                        view->Render();
                }
            }
        }
    });
    if (ZynViewManager* manager = project->GetViewManager()) {
        for (ZynViewpointGlyph* glyph : manager->GetViewpointGlyphs())
            RemoveViewpointGlyph(glyph, views);
    }
    return true;
}

void ZynSceneDisplay::AddViewpointGlyph(ZynViewpointGlyph* glyph, const ZynViewList& views) const
{
    // Actor i goes to window i, so a glyph that does not have exactly four actors is skipped.
    if (!glyph || glyph->GetActors().size() != kWindowCount)
        return;
    for (int i = 0; i < windowCount(views); ++i) {
        if (ZynModelSpaceView* view = views[size_t(i)])
            view->AddActor(glyph->GetActors()[i]);
    }
}

void ZynSceneDisplay::RemoveViewpointGlyph(ZynViewpointGlyph* glyph, const ZynViewList& views) const
{
    if (!glyph || glyph->GetActors().size() != kWindowCount)
        return;
    for (int i = 0; i < windowCount(views); ++i) {
        if (ZynModelSpaceView* view = views[size_t(i)])
            view->RemoveActor(glyph->GetActors()[i]);
    }
}

void ZynSceneDisplay::AddAllViewpointGlyphs(ZynProject* project, const ZynViewList& views) const
{
    if (ZynViewManager* manager = project ? project->GetViewManager() : nullptr) {
        for (ZynViewpointGlyph* glyph : manager->GetViewpointGlyphs())
            AddViewpointGlyph(glyph, views);
    }
}

void ZynSceneDisplay::RefreshDXFModels(ZynProject* project, const ZynViewList& views, bool noRender) const
{
    bool done = false;
    forEachLayer(project, [&](ZynLayer* layer) {
        // `done` stands in for leaving the loop: only the first DXF layer counts. It is set before
        // the model is fetched, so a first layer without a model ends the search with nothing
        // refreshed.
        if (done || !layer->IsDXFLayer())
            return;
        done = true;
        if (ZynDXFModel* drawing = layer->GetDXFModel())
            refreshDrawing(drawing, views, noRender);
    });
}

void ZynSceneDisplay::RefreshSKPModels(ZynProject* project, const ZynViewList& views) const
{
    bool done = false;
    forEachLayer(project, [&](ZynLayer* layer) {
        // Same first-layer rule as for DXF, but the actors are always added with noRender false.
        if (done || !layer->IsSKPLayer())
            return;
        done = true;
        if (ZynSKPModel* drawing = layer->GetSKPModel())
            refreshDrawing(drawing, views, false);
    });
}

// Derives range, colour count and label layout from the project settings. With a maximum of 100
// and a range of 30 the SPL scale runs from 70 to 100; an attenuation range of 30 gives -30 to 0.
ZynSceneDisplay::MapScale ZynSceneDisplay::PressureMapScale(const ZynProject& project)
{
    const ZynProjectSettings& settings = *project.GetSettings();
    MapScale scale;
    const bool spl = settings.SplorAtt == 0;
    if (spl) {
        scale.minimum = settings.appliedSplMax - settings.appliedSplRange;
        scale.maximum = settings.appliedSplMax;
    } else {
        scale.minimum = -double(settings.attenuationRange);
        scale.maximum = 0.0;
    }
    const int palette = settings.colorPalette;
    if (palette == 3 || palette == 4) {
        // These palettes use steps of 3 or 6, so the minimum is lowered until the span divides by
        // 6: 68 to 100 spans 32 and becomes 64 to 100 after four steps. A whole-number span needs
        // at most five; the limit of six ends the loop for fractional spans, which would never
        // fit.
        for (int step = 0; step < 6 && std::fmod(scale.maximum - scale.minimum, 6.0) != 0.0; ++step)
            scale.minimum -= 1.0;
    }
    // The span must be taken after the widening, since colour and label counts depend on it. A
    // span of 36 gives 36 colours for palette 2, 12 for palette 3 and 6 for palette 4.
    const double span = scale.maximum - scale.minimum;
    switch (palette) {
    case 0:
        scale.colours = 256;
        break;
    case 1:
        scale.colours = 64;
        break;
    case 2:
        scale.colours = int(span);
        break;
    case 3:
        scale.colours = int(span / 3.0);
        break;
    default:
        scale.colours = int(span / 6.0);
        break;
    }
    // One label per 6 units plus one for the other end: a span of 36 gives 7. Fractions are cut
    // off, so 32 gives 6.
    scale.labels = int(span / 6.0) + 1;
    scale.title = spl ? QStringLiteral("SPL ") : QStringLiteral("ATT ");
    scale.format = spl ? QStringLiteral("  %3.0f ") : QStringLiteral("  %3.0f  ");
    // The number format is chosen from the range in the settings, before any widening. If its
    // lower end is within 5 of zero, labels show one decimal: a maximum of 100 with a range of 97
    // gives 3 and so uses it.
    const double lowerEnd
        = spl ? settings.appliedSplMax - settings.appliedSplRange : double(settings.attenuationRange);
    if (std::fabs(lowerEnd) < 5.0)
        scale.format = QStringLiteral("  %0.1f  ");
    return scale;
}

// Fills the record with four separate map entries, one per window, for each surface that has data.
// The result tells whether window 1 has any entry afterwards, so false means there is nothing to
// show. `record` must not be null.
bool ZynSceneDisplay::BuildPressureMaps(
    ZynProject* project, ZynSplPredictionData* record, vtkLookupTable* table, const MapScale& scale) const
{
    const ZynProjectSettings& settings = *project->GetSettings();
    const bool labels = settings.applicationMode == 0 && settings.showSplValues;
    QString fontPath;
    const bool haveFont = labels && ZynCommonUtils::GetFontFileName(QStringLiteral("arial.ttf"), fontPath);
    for (int r = 0; r < record->GetSurfaceResultCount(); ++r) {
        const ZynSplSurfaceResult* result = record->GetSurfaceResult(r);
        if (!result || !result->polyData)
            continue;
        ZynPressureMapViewEntry entries[kWindowCount];
        for (ZynPressureMapViewEntry& entry : entries) {
            vtkNew<vtkPolyData> mesh;
            // Each window gets its own copy of the mesh and its own pipeline, so the windows share
            // the colour table but no geometry.
            mesh->DeepCopy(result->polyData);
            vtkNew<vtkThreshold> threshold;
            threshold->SetInputData(mesh);
            // Keeps values up to the limit. Together with AllScalarsOn, a cell survives only if
            // all its points were predicted; one marked point removes the cell instead of smearing
            // a false colour across it.
            threshold->SetThresholdFunction(vtkThreshold::THRESHOLD_LOWER);
            threshold->SetLowerThreshold(kHighestPredictedLevel);
            threshold->SetInputArrayToProcess(
                0, 0, 0, vtkDataObject::FIELD_ASSOCIATION_POINTS, vtkDataSetAttributes::SCALARS);
            threshold->AllScalarsOn();
            // The threshold outputs an unstructured grid, which the poly data mapper cannot take,
            // so the surface filter turns it back into poly data.
            vtkNew<vtkDataSetSurfaceFilter> surface;
            surface->SetInputConnection(threshold->GetOutputPort());
            vtkNew<vtkPolyDataMapper> mapper;
            mapper->SetInputConnection(surface->GetOutputPort());
            mapper->SetLookupTable(table);
            mapper->SetScalarRange(scale.minimum, scale.maximum);
            mapper->ScalarVisibilityOn();
            mapper->SetScalarModeToUsePointData();
            mapper->ReleaseDataFlagOn();
            auto actor = vtkSmartPointer<vtkActor>::New();
            SetObjectName(actor, "PressureMap");
            actor->SetMapper(mapper);
            actor->GetProperty()->SetRepresentationToSurface();
            // Without lighting, the colours on screen are those of the table and can be compared
            // with the legend.
            actor->GetProperty()->LightingOff();
            actor->GetProperty()->SetOpacity(settings.opacity);
            actor->SetVisibility(result->layerVisible != 0);
            entry.actor = actor;
            entry.layerName = result->layerName;
            entry.ownerGuid = result->ownerGuid;
            entry.faceId = result->faceId;
            if (labels) {
                vtkNew<vtkPointSetToLabelHierarchy> hierarchy;
                // Labels are built from the full mesh, not from the thresholded one, using its
                // "labels" and "sizes" arrays.
                hierarchy->SetInputData(mesh);
                hierarchy->SetLabelArrayName("labels");
                hierarchy->SetPriorityArrayName("sizes");
                // If the font file was not found, the labels keep the text property's default
                // font.
                if (haveFont) {
                    hierarchy->GetTextProperty()->SetFontFamily(VTK_FONT_FILE);
                    hierarchy->GetTextProperty()->SetFontFile(fontPath.toLocal8Bit().constData());
                }
                vtkNew<vtkLabelPlacementMapper> placement;
                placement->SetInputConnection(hierarchy->GetOutputPort());
                auto label = vtkSmartPointer<vtkActor2D>::New();
                label->SetMapper(placement);
                // Labels start hidden, so adding them to a view does not yet show them.
                label->SetVisibility(0);
                entry.labelItem = label;
            }
        }
        record->AddViewActors(entries[0], entries[1], entries[2], entries[3]);
    }
    return !record->GetViewActors(1).isEmpty();
}

// Sizes are in pixels times the window's scale factor `f`, with a smaller bar in the four-window
// layout. Position and fixed size are converted to fractions of the window.
void ZynSceneDisplay::PlaceLegend(ZynModelSpaceView* view, bool fourWindows, int f, bool fixedSize)
{
    ZynScalarBarActor* bar = view ? view->GetScalarBar() : nullptr;
    if (!bar)
        return;
    int w = 0;
    int h = 0;
    if (vtkRenderWindow* window = view->renderWindow()) {
        const int* size = window->GetSize();
        w = size[0];
        h = size[1];
    }
    const double barWidth = fourWindows ? 45.0 * f : 50.0 * f;
    const double barHeight = fourWindows ? 168.75 * f : 225.0 * f;
    // A window without a size yet would cause a division by zero, so its position stays unchanged.
    // In the four-window layout at 800 x 600 with `f` 1, the bar sits at 724.8 / 800 = 0.906 and
    // 408.1 / 600 = 0.680.
    if (w > 0 && h > 0) {
        if (fourWindows)
            bar->SetPosition((w - 75.2 * f) / w, (h - 191.9 * f) / h);
        else
            bar->SetPosition((w - 90.0 * f) / w, (h - 250.0 * f) / h);
    }
    // A fixed size sets width and height outright, here 45 / 800 and 168.75 / 600. Otherwise the
    // pixel values are only upper limits, cut to whole numbers (168).
    if (fixedSize) {
        if (w > 0 && h > 0) {
            bar->SetWidth(barWidth / w);
            bar->SetHeight(barHeight / h);
        }
    } else {
        bar->SetMaximumWidthInPixels(int(barWidth));
        bar->SetMaximumHeightInPixels(int(barHeight));
    }
    bar->GetFrameProperty()->SetColor(0.35, 0.35, 0.35);
    bar->GetBackgroundProperty()->SetColor(0.35, 0.35, 0.35);
    bar->GetBackgroundProperty()->SetOpacity(0.7);
    bar->GetFrameProperty()->SetLineWidth(2);
    bar->DrawBackgroundOn();
    bar->SetVerticalTitleSeparation(5);
}

void ZynSceneDisplay::ConfigureLegends(ZynProject*, const ZynViewList& views, vtkLookupTable* table,
    const MapScale& scale, bool multipleView, bool fixedSize, const std::vector<int>& scaleFactors) const
{
    for (int i = 0; i < windowCount(views); ++i) {
        ZynModelSpaceView* view = views[size_t(i)];
        ZynScalarBarActor* bar = view ? view->GetScalarBar() : nullptr;
        if (!bar)
            continue;
        bar->SetTitle(scale.title.toLatin1().constData());
        bar->SetLabelFormat(scale.format.toLatin1().constData());
        bar->SetLookupTable(table);
        bar->SetOrientationToVertical();
        bar->SetTextPad(1);
        bar->GetLabelTextProperty()->BoldOn();
        bar->SetNumberOfLabels(scale.labels);
        // Windows beyond the end of the factor list use 1.
        const int f = size_t(i) < scaleFactors.size() ? scaleFactors[size_t(i)] : 1;
        PlaceLegend(view, multipleView, f, fixedSize);
        view->SetScalarBarVisible(true);
    }
}

// Order matters: the scale comes first because its colour count sizes the table, and the table
// must exist before the maps and legends that refer to it. Each early return leaves the face
// opacity, the legends and the record's shown flag untouched.
void ZynSceneDisplay::ShowPressureMap(ZynProject* project, const ZynViewList& views, bool multipleView,
    bool fixedSize, const std::vector<int>& scaleFactors) const
{
    ZynSplPredictionData* record = project ? project->GetPredictionData() : nullptr;
    if (!record)
        return;
    const MapScale scale = PressureMapScale(*project);
    ZynColourTables* tables = ZynColourTables::GetInstance();
    tables->InitializeColourTables("jetMatlabColorMap", scale.colours, true);
    vtkLookupTable* table = tables->GetColourTable("jetMatlabColorMap");
    if (!table)
        return;
    table->SetRange(scale.minimum, scale.maximum);
    // Values below the range are drawn black and values above it white. BuildSpecialColors copies
    // these colours into the table, so it has to follow the setters.
    table->SetBelowRangeColor(0.0, 0.0, 0.0, 1.0);
    table->SetAboveRangeColor(1.0, 1.0, 1.0, 1.0);
    table->UseBelowRangeColorOn();
    table->UseAboveRangeColorOn();
    table->BuildSpecialColors();
    // Window 1 stands for all four, because entries are added for the four windows together. Maps
    // already in the record are reused.
    if (record->GetViewActors(1).isEmpty() && !BuildPressureMaps(project, record, table, scale))
        return;
    // The objects' own faces are made fully transparent so that they do not cover the maps. The
    // empty filter on the next call means every owner.
    project->SetFaceOpacity(0.0);
    SetPressureMapActors(project, true, record, views, {});
    ConfigureLegends(project, views, table, scale, multipleView, fixedSize, scaleFactors);
    record->SetMapsShown(true);
}

void ZynSceneDisplay::SetPressureMapActors(ZynProject* project, bool add, ZynSplPredictionData* record,
    const ZynViewList& views, const QStringList& filter) const
{
    if (!record || int(views.size()) < kWindowCount)
        return;
    // Windows count from 0 here and from 1 in the record, so views[0] gets GetViewActors(1). A
    // null view is skipped by the called method.
    for (int i = 0; i < kWindowCount; ++i)
        SetPressureMapActorsInView(project, add, record->GetViewActors(i + 1), views[size_t(i)], filter);
}

void ZynSceneDisplay::SetPressureMapActorsInView(ZynProject* project, bool add,
    const QList<ZynPressureMapViewEntry>& entries, ZynModelSpaceView* view, const QStringList& filter) const
{
    if (!project || !view)
        return;
    const ZynProjectSettings& settings = *project->GetSettings();
    const bool labels = settings.applicationMode == 0 && settings.showSplValues;
    for (const ZynPressureMapViewEntry& entry : entries) {
        // An empty filter lets all entries through; otherwise only maps whose owner is listed are
        // added or removed.
        if (!filter.isEmpty() && !filter.contains(entry.ownerGuid))
            continue;
        if (entry.actor) {
            if (add)
                view->AddProp(entry.actor);
            else
                view->RemoveProp(entry.actor);
        }
        // Maps built with value labels switched off have no label item, so the setting alone is
        // not enough to go by.
        if (entry.labelItem && labels) {
            if (add)
                view->AddProp(entry.labelItem);
            else
                view->RemoveProp(entry.labelItem);
        }
    }
}
