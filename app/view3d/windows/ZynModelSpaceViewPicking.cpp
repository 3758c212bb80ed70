// Click and rubber-band picking of the model-space view: selection, vertex
// reference points, distance-tape points, trim pieces and subtract.
#include "view3d/windows/ZynModelSpaceView.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynHalfOctagon.h"
#include "model/scene/ZynModifier.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynTrimGeometry.h"
#include "model/scene/vtk/ZynAxesIndicator.h"
#include "model/scene/vtk/ZynViewpointGlyph.h"
#include "view3d/ZynCanvasManager.h"

#include <vtkCellPicker.h>
#include <vtkDataSetMapper.h>
#include <vtkExtractSelection.h>
#include <vtkIdTypeArray.h>
#include <vtkMatrix4x4.h>
#include <vtkPointPicker.h>
#include <vtkPolyData.h>
#include <vtkProp3DCollection.h>
#include <vtkPropPicker.h>
#include <vtkProperty.h>
#include <vtkSelection.h>
#include <vtkSelectionNode.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>
#include <vtkUnstructuredGrid.h>

#include <QGuiApplication>

#include <algorithm>

namespace {

// Set on the tape and trim pickers. The vertex picker does not set it and so keeps VTK's default.
constexpr double kPickerTolerance = 0.005;
// On half octagons, point ids from this value up are accepted as they are, while lower ones must
// be among the object's reference points.
constexpr int kHalfOctagonFreeVertexId = 312;

ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

void warn(const QString& text)
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, QString(), -1);
}

QString guidOf(const ZynActor* actor)
{
    return QString::fromStdString(actor->GetGuid());
}

// A null object or one without a layer counts as unlocked.
bool layerLocked(ZynObject* object)
{
    return object && object->GetLayer() && object->GetLayer()->IsLocked();
}

// Parametric intersection of two display segments in single precision.
bool segmentsCross(const float a1[2], const float a2[2], const float b1[2], const float b2[2])
{
    // Solves a1 + t*d1 = b1 + u*d2 with cross products. For (0,0)-(10,0) and (5,-5)-(5,5), det is
    // 100 and both t and u are 0.5, so the segments cross.
    const float d1[2] = { a2[0] - a1[0], a2[1] - a1[1] };
    const float d2[2] = { b2[0] - b1[0], b2[1] - b1[1] };
    const float det = d1[0] * d2[1] - d1[1] * d2[0];
    // Parallel segments have no single solution and count as not crossing, even when they overlap
    // on one line.
    if (det == 0.0f)
        return false;
    const float e[2] = { b1[0] - a1[0], b1[1] - a1[1] };
    const float t = (e[0] * d2[1] - e[1] * d2[0]) / det;
    const float u = (e[0] * d1[1] - e[1] * d1[0]) / det;
    // Both ends are included, so segments that merely touch count as crossing.
    return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

} // namespace

// Copies a single point of the actor's geometry, placed in world coordinates, into a data set of
// its own. Null means no actor or input, an id out of range, or an empty extraction.
vtkSmartPointer<vtkDataSet> ZynModelSpaceView::ExtractPickedPoint(vtkProp3D* prop, vtkIdType pointId)
{
    vtkActor* actor = vtkActor::SafeDownCast(prop);
    vtkDataSet* input = actor && actor->GetMapper() ? actor->GetMapper()->GetInput() : nullptr;
    if (!input || pointId < 0 || pointId >= input->GetNumberOfPoints())
        return {};
    vtkNew<vtkTransform> transform;
    // The actor's matrix is baked into the points, because the highlight actor that shows the
    // result has no transform of its own.
    transform->SetMatrix(prop->GetMatrix());
    vtkNew<vtkTransformFilter> placed;
    placed->SetInputData(input);
    placed->SetTransform(transform);
    vtkNew<vtkIdTypeArray> ids;
    ids->InsertNextValue(pointId);
    vtkNew<vtkSelectionNode> node;
    node->SetFieldType(vtkSelectionNode::POINT);
    node->SetContentType(vtkSelectionNode::INDICES);
    node->SetSelectionList(ids);
    vtkNew<vtkSelection> selection;
    selection->AddNode(node);
    vtkNew<vtkExtractSelection> extract;
    extract->SetInputConnection(0, placed->GetOutputPort());
    extract->SetInputData(1, selection);
    extract->Update();
    auto point = vtkSmartPointer<vtkUnstructuredGrid>::New();
    // Detaches the result from the filter's output, so it stays valid when the local pipeline is
    // destroyed on return.
    point->ShallowCopy(extract->GetOutput());
    if (point->GetNumberOfPoints() == 0)
        return {};
    return point;
}

void ZynModelSpaceView::PointsForPanels(ZynObject* object)
{
    if (!object)
        return;
    const ZYN_OBJECT_TYPE type = object->GetObjectType();
    // Tested first because a free draw can itself be a multilevel visual aid and would otherwise
    // match the second branch. The signal's last argument tells receivers which of the two point
    // lists they got.
    if ((type == ZYN_GROUP_OBJECT || type == ZYN_FREE_DRAW) && object->IsMultilevelVisualAid()) {
        const QList<double> points = object->GetMultilevelVisualAidPoints();
        emit LoadFreeDrawPointsSignal(std::vector<double>(points.begin(), points.end()), true);
    } else if (auto* drawing = dynamic_cast<ZynFreeDraw*>(object)) {
        const QList<double> points = drawing->GetFreeDrawPoints();
        emit LoadFreeDrawPointsSignal(std::vector<double>(points.begin(), points.end()), false);
    }
}

void ZynModelSpaceView::RunSubtract(ZynObject* object)
{
    ZynProject* project = activeProject();
    ZynModifier* pending = project ? project->GetModifierOperation() : nullptr;
    // No operation pending (e.g. a second click after a finished subtract): nothing to report.
    if (!pending)
        return;
    // The operation runs and its result is reported before the project lets go of it. After the
    // clear, a repeated call finds nothing pending and returns early.
    emit subtractResult(pending->PerformBooleanOperation(project, object));
    project->ClearModifierOperation();
}

void ZynModelSpaceView::AddTrimPreviewPiece(std::unique_ptr<ZynTrimPiece> piece)
{
    if (!piece)
        return;
    // The renderer gets the actor before the move below, after which piece is empty. From then on
    // m_trimPreview owns the piece.
    if (piece->actor)
        m_renderer->AddActor(piece->actor);
    m_trimPreview.push_back(std::move(piece));
}

// Vertex, tape, trim and subtract clicks are each handled in full and return early. The remaining
// tools share one pick: a hit updates the indicator and the selection according to the tool, a
// miss may clear them. The changed flag collects whether the selection was altered, so
// objectsHighlighted is emitted at most once, after the final render.
void ZynModelSpaceView::onPickPrimitive(
    const int& x, const int& y, const ZynTools& tool, bool doubleClick, bool showGlyphView)
{
    Render();
    ZynProject* project = activeProject();
    // Either source is enough: the interactor's own flag or the modifier state Qt reports at this
    // moment.
    const bool ctrl = (interactor() && interactor()->GetControlKey())
        || (QGuiApplication::keyboardModifiers() & Qt::ControlModifier);

    if (tool == ZYN_TOOL_SELECT_VERTEX) {
        vtkNew<vtkPointPicker> picker;
        picker->Pick(x, y, 0, m_renderer);
        const vtkIdType pointId = picker->GetPointId();
        // The old highlight goes before the result is judged, so a click on empty space simply
        // clears it.
        if (m_pickHighlightShown)
            RemovePickHighlight();
        if (pointId < 0) {
            Render();
            return;
        }
        ZynActor* actor = ZynActor::SafeDownCast(picker->GetActor());
        ZynObject* object = actor ? actor->GetOwner() : nullptr;
        if (!object) {
            Render();
            return;
        }
        const ZYN_OBJECT_TYPE type = object->GetObjectType();
        // System objects, DXF and SKP imports and locked actors do not take a vertex reference
        // point.
        if (type == ZYN_SYSTEM_OBJECT || type == ZYN_DXF_OBJECT || type == ZYN_SKP_OBJECT
            || actor->IsLocked()) {
            Render();
            return;
        }
        if (auto* octagon = dynamic_cast<ZynHalfOctagon*>(object)) {
            if (pointId < kHalfOctagonFreeVertexId && !octagon->GetReferencePointIds().contains(int(pointId)))
                return;
        }
        if (vtkPolyData::SafeDownCast(actor->GetMapper() ? actor->GetMapper()->GetInput() : nullptr)) {
            // Leaves before the id is set, so linked geometry keeps its reference point.
            if (object->IsLinkedGeometry()) {
                warn(QStringLiteral("Cannot alter reference point for linked geometry"));
                return;
            }
            object->SetReferencePointId(pointId);
        }
        if (vtkSmartPointer<vtkDataSet> point = ExtractPickedPoint(actor, pointId)) {
            ZynLogWriter::GetWriter()->WriteLog(
                ZYN_LOG_DEBUG, QStringLiteral("VTK Major version greater to 5"));
            vtkNew<vtkDataSetMapper> mapper;
            mapper->SetInputData(point);
            // The highlight actor is created once and gets a new mapper for each vertex. Adding it
            // again is harmless, since a VTK renderer ignores a prop it already holds.
            if (!m_pickHighlight)
                m_pickHighlight = vtkSmartPointer<ZynActor>::New();
            m_pickHighlight->SetMapper(mapper);
            m_pickHighlight->GetProperty()->SetPointSize(8);
            // Takes the picked actor's colour; the point size is what makes the vertex stand out.
            m_pickHighlight->GetProperty()->SetColor(actor->GetProperty()->GetColor());
            m_renderer->AddActor(m_pickHighlight);
            m_pickHighlightShown = true;
        }
        Render();
        return;
    }

    if (tool == ZYN_TOOL_DISTANCE_TAPE) {
        vtkNew<vtkPointPicker> picker;
        picker->SetTolerance(kPickerTolerance);
        picker->Pick(x, y, 0, m_renderer);
        // The tape end is placed where the hover marker sits, not at the raw pick. The pick only
        // confirms that a point was hit and that it passes the limits test.
        ZynActor* hover = m_tapeMarkers[2];
        if (picker->GetPointId() < 0 || !hover || !InsideModelLimits(picker->GetPickPosition()))
            return;
        double position[3];
        // Copied before RemoveTapeActors is called, so the new end does not depend on any marker
        // still existing.
        hover->GetPosition(position);
        CreateMarkerSphere();
        double colour[3];
        GetContrastColor(colour);
        // A restart clears the old tape and sets its first end; otherwise this click sets the
        // second end. Both paths then pass the position on to the distance calculation.
        if (m_tapeRestarts) {
            RemoveTapeActors();
            m_tapeMarkers[0] = NewSphereMarker(position, colour);
            m_renderer->AddActor(m_tapeMarkers[0]);
        } else {
            m_tapeMarkers[1] = NewSphereMarker(position, colour);
            m_renderer->AddActor(m_tapeMarkers[1]);
        }
        CalculateDistanceAndRenderActor(position);
        Render();
        return;
    }

    if (tool == ZYN_TOOL_TRIM) {
        // With preview pieces on screen a click removes the piece under it. Without them, the
        // click chooses the object to trim.
        if (!m_trimPreview.empty()) {
            vtkNew<vtkCellPicker> picker;
            picker->SetTolerance(kPickerTolerance);
            picker->Pick(x, y, 0, m_renderer);
            vtkActor* hit = picker->GetActor();
            auto piece = std::find_if(m_trimPreview.begin(), m_trimPreview.end(),
                [hit](const std::unique_ptr<ZynTrimPiece>& p) { return hit && p->actor == hit; });
            if (piece != m_trimPreview.end()) {
                // The actor must leave the renderer first, because erase destroys the piece that
                // holds it.
                m_renderer->RemoveActor((*piece)->actor);
                m_trimPreview.erase(piece);
            }
        } else {
            vtkNew<vtkPropPicker> picker;
            ZynActor* hit = nullptr;
            if (picker->PickProp(x, y, m_renderer, m_pickableActors))
                hit = ZynActor::SafeDownCast(picker->GetViewProp());
            if (!hit) {
                if (ZynActor* picked = m_pickedActor)
                    picked->GetProperty()->SetLineWidth(1);
                if (m_trimOutline) {
                    m_renderer->RemoveActor(m_trimOutline);
                    m_trimOutline = nullptr;
                }
            } else if (!m_pickedActor) {
                m_pickedActor = hit;
            }
        }
        emit RefreshCanvas();
        Render();
        return;
    }

    if (tool == ZYN_TOOL_SUBTRACT) {
        ZynActor* hit = PickActorAt(x, y, doubleClick);
        // A miss leaves the pending operation in place, so the user can click again. After a hit
        // the view asks for the select tool, whatever the result was.
        if (project && hit) {
            m_pickedActor = hit;
            RunSubtract(hit->GetOwner());
            emit selectTool(ZYN_TOOL_SELECT);
        }
        Render();
        return;
    }

    // Kept because m_pickedActor is overwritten below, while the old actor's indicator still has
    // to be switched off.
    ZynActor* previous = m_pickedActor;
    ZynActor* hit = PickActorAt(x, y, doubleClick);
    bool changed = false;
    if (hit) {
        if (previous)
            previous->SetAxesIndicatorState(0);
        if (m_pickHighlightShown)
            RemovePickHighlight();
        m_pickedActor = hit;
        // A viewpoint glyph is not a scene object: its view is assigned to this window if
        // requested, and the selection is left alone.
        if (ZynViewpointGlyph* glyph = hit->GetViewpointGlyph()) {
            if (showGlyphView) {
                if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
                    canvas->AssignViewToWindow(glyph->GetViewId(), int(m_viewIndex));
            }
            return;
        }
        const QString guid = guidOf(hit);
        // Null if the actor's guid is not registered with the layer manager. Selecting then falls
        // back to the actor's owner, whereas move and rotate need the registered object.
        ZynObject* object = project ? project->GetLayerManager()->GetObject(guid) : nullptr;
        ZynAxesIndicator* indicator = hit->GetAxesIndicator();
        if (tool == ZYN_TOOL_SELECT && project) {
            m_style->UpdateGridSpacing();
            if (object) {
                if (indicator)
                    indicator->ScaleHandles();
                hit->SetAxesIndicatorState(1);
                if (indicator) {
                    hit->SetAxesIndicatorInteractor(interactor());
                    indicator->SetTool(tool);
                }
                PointsForPanels(object);
            }
            ZynObject* owner = object ? object : hit->GetOwner();
            // Objects on a locked layer are neither picked nor unpicked.
            if (owner && !layerLocked(owner)) {
                if (!ctrl)
                    changed = project->AddPickedObject(guid, true);
                else if (project->GetPickedObjectIds().contains(guid))
                    changed = project->UnpickObject(guid);
                else
                    changed = project->AddPickedObject(guid, false);
                project->HighlightPickedObjects(true);
                emit RefreshCanvas();
            }
        } else if (tool == ZYN_TOOL_MOVE || tool == ZYN_TOOL_ROTATE) {
            // Returns before the selection is touched when the indicator does not allow moving.
            if (tool == ZYN_TOOL_MOVE && indicator && !indicator->GetMoveAllowed()) {
                warn(QStringLiteral("Scaling for system object is not available"));
                return;
            }
            if (indicator) {
                hit->SetAxesIndicatorInteractor(interactor());
                hit->SetAxesIndicatorState(1);
                indicator->SetTool(tool);
            }
            if (project && object) {
                PointsForPanels(object);
                if (ZynObjectPropertiesMapper* mapper = ZynObjectPropertiesMapper::GetInstance())
                    mapper->NotifyPropertiesUpdated(object->GetProperties(), false);
                // Ctrl toggles for rotate only; a move click takes the same path with or without
                // it.
                if (tool == ZYN_TOOL_ROTATE && ctrl) {
                    if (project->GetPickedObjectIds().contains(guid))
                        changed = project->UnpickObject(guid);
                    else
                        changed = project->AddPickedObject(guid, false);
                } else {
                    changed = project->AddPickedObject(guid, true);
                }
                project->HighlightPickedObjects(true);
                emit RefreshCanvas();
            }
        } else if (tool == ZYN_TOOL_MIRROR) {
            onPopupMenu(x, y, false);
        } else if (tool == ZYN_TOOL_ALIGN) {
            // The align menu opens only for an object that is already picked. BuildPopupMenu reads
            // m_pickedActor, which is why it was assigned before this point.
            if (project && project->GetPickedObjectIds().contains(guid))
                onPopupMenu(x, y, false);
        }
    } else {
        auto clearPicked = [this, project, &changed] {
            if (project) {
                // Sets changed only if something was picked, so clicking empty space twice does
                // not report a second change. The canvas is refreshed either way.
                if (project->GetPickedObjectCount() > 0) {
                    project->HighlightPickedObjects(false);
                    changed = true;
                }
                emit RefreshCanvas();
            }
        };
        // A miss with Ctrl held keeps the selection, so one slip does not undo a multiple pick.
        if (tool == ZYN_TOOL_SELECT && !ctrl) {
            if (previous)
                previous->SetAxesIndicatorState(0);
            m_pickedActor = nullptr;
            clearPicked();
        } else if ((tool == ZYN_TOOL_MOVE || tool == ZYN_TOOL_ROTATE) && previous) {
            previous->SetAxesIndicatorState(0);
            m_pickedActor = nullptr;
            if (project) {
                project->HighlightPickedObjects(false);
                emit RefreshCanvas();
                changed = true;
            }
        } else if (tool == ZYN_TOOL_MIRROR && project) {
            project->HighlightPickedObjects(false);
            emit RefreshCanvas();
            changed = true;
        }
    }
    Render();
    if (changed)
        emit objectsHighlighted();
}

// Handles the set of props from an area pick. Anything that is not a scene object body is skipped,
// and a null collection is treated as empty, which still clears the old highlight and refreshes.
void ZynModelSpaceView::onActorPicked(vtkProp3DCollection* props)
{
    ZynProject* project = activeProject();
    if (!project)
        return;
    ClearHighlight();
    bool first = true;
    vtkCollectionSimpleIterator it;
    if (props)
        props->InitTraversal(it);
    while (vtkProp3D* prop = props ? props->GetNextProp3D(it) : nullptr) {
        ZynActor* actor = ZynActor::SafeDownCast(prop);
        if (!actor || !actor->IsSceneObjectBody())
            continue;
        m_pickedActor = actor;
        if (ZynAxesIndicator* indicator = actor->GetAxesIndicator()) {
            actor->SetAxesIndicatorInteractor(interactor());
            indicator->SetTool(m_style->GetTool());
        }
        ZynObject* object = project->GetLayerManager()->GetObject(guidOf(actor));
        if (!object)
            object = actor->GetOwner();
        if (object && !layerLocked(object)) {
            // The first flag falls only once an object is accepted. If the first of three bodies
            // is on a locked layer, the second is added with true and the third with false.
            project->AddPickedObject(guidOf(actor), first);
            first = false;
        }
    }
    project->RefreshPickedObjects();
    const bool subtract = m_style->GetTool() == ZYN_TOOL_SUBTRACT;
    // Follow-up needs exactly one picked object: the subtract runs on it, or its points go to the
    // panels if it is a free draw.
    if (project->GetPickedObjectCount() == 1) {
        ZynActor* picked = m_pickedActor;
        ZynObject* object = picked ? project->GetLayerManager()->GetObject(guidOf(picked)) : nullptr;
        if (object) {
            if (subtract)
                RunSubtract(object);
            else if (object->GetObjectType() == ZYN_FREE_DRAW)
                PointsForPanels(object);
        }
    } else if (subtract) {
        // Subtract needs one target, so none or several end in a warning and a return to the
        // select tool. This path skips the refresh and objectsHighlighted signals below.
        warn(QStringLiteral("Select any one 3D object to perform Subtract"));
        emit selectTool(ZYN_TOOL_SELECT);
        project->HighlightPickedObjects(true);
        return;
    }
    project->HighlightPickedObjects(true);
    emit RefreshCanvas();
    emit objectsHighlighted();
}

void ZynModelSpaceView::subtractSelectedObject(ZynObject* object)
{
    // Ignored unless the subtract tool is active, so an ordinary selection cannot consume a
    // pending operation.
    if (activeProject() && object && m_style->GetTool() == ZYN_TOOL_SUBTRACT)
        RunSubtract(object);
}

// Tests each outline edge against the four sides of the box in display space. Only crossings
// count: an outline lying wholly inside or wholly outside the box gives false.
bool ZynModelSpaceView::ObjectCrossesDisplayBox(ZynObject* object, int x1, int y1, int x2, int y2)
{
    if (!object)
        return false;
    // Only free draws can be open; every other kind is treated as a closed loop.
    const bool closed = object->GetObjectType() == ZYN_FREE_DRAW ? object->IsClosed() : true;
    vtkSmartPointer<vtkPolyData> outline = GetOutlinePolyData(object);
    if (!outline)
        return false;
    // Corners run around the box, so neighbours form its sides. Dragging in the opposite direction
    // gives the same rectangle.
    const float box[4][2] = { { float(x1), float(y1) }, { float(x2), float(y1) }, { float(x2), float(y2) },
        { float(x1), float(y2) } };
    const vtkIdType n = outline->GetNumberOfPoints();
    // Projects an outline point through the active camera and drops the depth. VTK display
    // coordinates start at the bottom left, so the box must be given in the same convention.
    auto toDisplay = [this, &outline](vtkIdType i, float out[2]) {
        double p[3];
        outline->GetPoint(i, p);
        m_renderer->SetWorldPoint(p[0], p[1], p[2], 1.0);
        m_renderer->WorldToDisplay();
        const double* d = m_renderer->GetDisplayPoint();
        out[0] = float(d[0]);
        out[1] = float(d[1]);
    };
    for (vtkIdType i = 0; i < n; ++i) {
        // The last index stands for the edge back to the start. Four points give 0-1, 1-2, 2-3 and
        // 3-0 when closed, but stop after 2-3 when open.
        if (i == n - 1 && !closed)
            break;
        float a1[2], a2[2];
        toDisplay(i, a1);
        toDisplay((i + 1) % n, a2);
        for (int edge = 0; edge < 4; ++edge) {
            if (segmentsCross(a1, a2, box[edge], box[(edge + 1) % 4]))
                return true;
        }
    }
    return false;
}
