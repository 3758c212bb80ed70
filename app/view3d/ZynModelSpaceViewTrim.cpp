// Trim in a model-space view: flat outlines are cut where they cross, the
// pieces are shown as a preview from which the user removes some, and the
// rest becomes new free-draw objects in one undoable modifier action.
#include "view3d/ZynModelSpaceView.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectFactory.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynTrimChains.h"

#include <vtkAreaPicker.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProp3DCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>

#include <algorithm>
#include <exception>

namespace {

// The two-object trim works with numeric codes that PrepareForTrim turns into these texts, while
// the single trim hands its text straight to RefuseSingleTrim. A new refusal in the first flow
// therefore needs a code and an entry in that table.
const char* const kGroupedMessage = "Modifier operation can't be performed on grouped objects";
const char* const kGroupedSingleMessage = "Modifier operation cannot be performed on grouped objects";
const char* const k3DMessage = "Trim operation cannot be performed on 3D objects";
const char* const kNotIntersectingMessage = "Trim can be performed only on two intersecting 2D objects";
const char* const kLayerMessage = "Trim operation can be performed only if objects are in same layer";
const char* const kPendingMessage = "Please complete the previous trim operation";
const char* const kNonPlanarMessage = "Trim cannot be performed on non planar objects";

// Null when there is no manager or no active project, so callers test the result before use.
ZynProject* trimProject()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    return manager ? manager->GetActiveProject() : nullptr;
}

void trimLog(ZYN_LOG_LEVELS level, const QString& text)
{
    ZynLogWriter::GetWriter()->WriteLog(level, text);
}

void warn(const QString& text, ZynMessageType type = ZYN_MESSAGE_WARNING)
{
    ZynMessageHandler::instance()->ShowMessage(type, text, QString(), -1);
}

// Matches ZYN_GROUP_OBJECT only. PrepareSingleTrim tests the picked object for
// ZYN_SYSTEM_GROUP_OBJECT separately.
bool isGeometryGroup(const ZynObject* object)
{
    return object->GetObjectType() == ZYN_GROUP_OBJECT;
}

// Objects of these two types are passed over as trim targets and left out of TrimmedObjects, so a
// trim never deletes them.
bool isDrawingModel(const ZynObject* object)
{
    return object->GetObjectType() == ZYN_DXF_OBJECT || object->GetObjectType() == ZYN_SKP_OBJECT;
}

// Accepts null, unlike the two type tests above, which dereference their argument.
bool isFreeDraw(const ZynObject* object)
{
    return object && object->GetObjectType() == ZYN_FREE_DRAW;
}

// Every point of the free draw under edit lies at z = 0.
bool editedOutlineOnGround(ZynProject* project, ZynObject* object)
{
    // Changes the project's object under edit as a side effect: it becomes this object, or null
    // when this is not a free draw. In the null case the cast below fails and the object counts as
    // on the ground.
    project->SetFreeDrawObject(isFreeDraw(object) ? object : nullptr);
    auto* drawing = dynamic_cast<ZynFreeDraw*>(project->GetFreeDrawObject());
    if (!drawing)
        return true;
    const QList<double> values = drawing->GetFreeDrawPoints();
    // The list is flat, x, y, z per point, so the walk starts at index 2 in steps of 3. Two points
    // give six values, of which 2 and 5 are compared.
    for (int i = 2; i < values.size(); i += 3) {
        if (!ZynCommonUtils::IsEqual(values[i], 0.0))
            return false;
    }
    return true;
}

// An object without properties counts as lying at z = 0.
bool positionOnGround(const ZynObject* object)
{
    const ZynPrimitiveProperties* properties = object->GetProperties();
    return !properties || ZynCommonUtils::IsEqual(properties->z, 0.0);
}

// Free-draw outlines at z = 0 when either object is a free draw (read through
// the project's object under edit, which stays set to the second object),
// else the positions at z = 0.
bool lieOnGround(ZynProject* project, ZynObject* first, ZynObject* second, bool bothPositions)
{
    if (isFreeDraw(first) || isFreeDraw(second)) {
        // Both results are stored before they are combined. Written as one && expression, a
        // failing first object would skip the second call and leave the first as the object under
        // edit.
        const bool firstOk = editedOutlineOnGround(project, first);
        const bool secondOk = editedOutlineOnGround(project, second);
        return firstOk && secondOk;
    }
    // The two-object trim asks for both positions. The single trim passes false, so only the
    // picked object's position counts here.
    return positionOnGround(first) && (!bothPositions || positionOnGround(second));
}

bool hasRotation(const ZynObject* object)
{
    const ZynPrimitiveProperties* p = object->GetProperties();
    return p && (p->rotX != 0.0f || p->rotY != 0.0f || p->rotZ != 0.0f);
}

// Copies the points in their stored order and ignores the cells. Null data or data without points
// gives an empty chain.
ZynTrimChains::Chain piecePoints(vtkPolyData* data)
{
    ZynTrimChains::Chain points;
    if (!data || !data->GetPoints())
        return points;
    for (vtkIdType i = 0; i < data->GetNumberOfPoints(); ++i) {
        ZynCommonUtils::Point3D p;
        data->GetPoint(i, p.data());
        points.push_back(p);
    }
    return points;
}

} // namespace

// --- preview -----------------------------------------------------------------

void ZynModelSpaceView::ShowTrimPieces(vtkPolyData* shownInstead)
{
    // Pieces that already have an actor are skipped, so the single trim can call this after each
    // target and draw only that target's new pieces.
    for (const std::unique_ptr<ZynTrimPiece>& piece : m_trimPreview) {
        if (piece->actor)
            continue;
        vtkNew<vtkPolyDataMapper> mapper;
        // With shownInstead, every piece drawn in this call displays that outline. Only the
        // display changes: FinaliseTrim still builds its chains from piece->polyData.
        mapper->SetInputData(shownInstead ? shownInstead : piece->polyData.Get());
        piece->actor = vtkSmartPointer<vtkActor>::New();
        piece->actor->SetMapper(mapper);
        piece->actor->GetProperty()->SetRepresentationToWireframe();
        piece->actor->GetProperty()->SetColor(0.35, 0.52, 0.83);
        piece->actor->GetProperty()->SetLineWidth(3);
        piece->actor->SetPickable(piece->pickable ? 1 : 0);
        m_renderer->AddActor(piece->actor);
    }
}

void ZynModelSpaceView::ClearTrimPreview()
{
    // The renderer holds its own reference to each actor, so the actors must be removed before the
    // list is cleared. Otherwise they would stay on screen with no piece left to find them by.
    for (const std::unique_ptr<ZynTrimPiece>& piece : m_trimPreview) {
        if (piece->actor)
            m_renderer->RemoveActor(piece->actor);
    }
    m_trimPreview.clear();
}

// Adds the pieces of the target to m_trimPreview and returns the engine's result code. The ellipse
// flag describes the target, never the cutter, so callers change it when they swap the two
// outlines.
int ZynModelSpaceView::SplitForTrim(
    vtkPolyData* cutter, vtkPolyData* target, bool cutterClosed, bool targetClosed, bool ellipseTarget)
{
    if (ellipseTarget)
        return SplitClosedCurveForTrim(cutter, target, m_trimPreview, cutterClosed, targetClosed);
    return SplitPolylineForTrim(cutter, target, m_trimPreview, cutterClosed, targetClosed);
}

// --- two-object trim -------------------------------------------------------------

int ZynModelSpaceView::PrepareForTrim(ZynActor* first, ZynActor* second)
{
    // Returns 0 when the preview is up, and also when there is no active project. Any other value
    // is a refusal code.
    ZynProject* project = trimProject();
    if (!project)
        return 0;
    int code = 0;
    try {
        code = PrepareTwoObjectTrim(project, first, second);
    } catch (const std::exception& error) {
        // Nothing half-prepared stays behind: the preview goes and the trim is refused.
        trimLog(ZYN_LOG_ERROR, QStringLiteral("Trim Operation Error: ") + QString::fromUtf8(error.what()));
        ClearTrimPreview();
        code = 42;
    }
    static const QHash<int, const char*> messages { { 28, kGroupedMessage }, { 43, k3DMessage },
        { 44, kNotIntersectingMessage }, { 45, kLayerMessage }, { 46, kPendingMessage },
        { 47, kNonPlanarMessage } };
    // Codes without an entry, such as 0 and 42, yield null here and show no message.
    if (const char* text = messages.value(code, nullptr))
        warn(QString::fromLatin1(text));
    // After a refusal the user goes back to the select tool. Code 46 is left out because an
    // earlier trim is still waiting with its preview, and 0 because the new preview now needs the
    // user.
    if (code != 0 && code != 46) {
        emit EnableToolsAndMenus(true);
        emit selectTool(ZYN_TOOL_SELECT);
    }
    return code;
}

int ZynModelSpaceView::PrepareTwoObjectTrim(ZynProject* project, ZynActor* first, ZynActor* second)
{
    // A filled m_trimParts marks a trim in progress, and FinaliseTrim empties it on cancel or
    // commit. Testing it first leaves the waiting preview untouched.
    if (!m_trimParts.empty())
        return 46;
    ZynObject* one = first ? first->GetOwner() : nullptr;
    ZynObject* two = second ? second->GetOwner() : nullptr;
    // The order of the tests from here on decides which refusal is reported. A pair that is both
    // grouped and on different layers gets 28, not 45.
    if (!one || !two)
        return 42;
    if (isGeometryGroup(one) || isGeometryGroup(two))
        return 28;
    if (!one->IsFlat() || !two->IsFlat())
        return 43;
    if (one->GetLayer() != two->GetLayer())
        return 45;
    if (!lieOnGround(project, one, two, true))
        return 47;

    vtkSmartPointer<vtkPolyData> outline1 = GetOutlinePolyData(one);
    vtkSmartPointer<vtkPolyData> outline2 = GetOutlinePolyData(two);
    // Only a free draw can be open; every other flat type is taken as closed.
    const bool closed1 = isFreeDraw(one) ? one->IsClosed() : true;
    const bool closed2 = isFreeDraw(two) ? two->IsClosed() : true;
    const bool ellipse1 = one->GetObjectType() == ZYN_ELLIPSE;
    const bool ellipse2 = two->GetObjectType() == ZYN_ELLIPSE;
    // The engine takes the cutter first: "2 cut by 1" is (1, 2).
    if (ellipse2) {
        // Refusal rests on a split whose target is not an ellipse. With only the second object an
        // ellipse, that is the second call, so this result is ignored. With two ellipses, no
        // refusal for missing intersection is made at all.
        SplitForTrim(outline1, outline2, closed1, closed2, true);
        if (SplitForTrim(outline2, outline1, closed2, closed1, ellipse1) == ZYN_TRIM_NO_INTERSECTION
            && !ellipse1) {
            // The first split may already have added pieces, so the preview is emptied before
            // refusing.
            ClearTrimPreview();
            return 44;
        }
    } else {
        // The second object is not an ellipse here, so this split alone decides, and the reverse
        // cut runs only after it has found a crossing.
        if (SplitForTrim(outline1, outline2, closed1, closed2, false) == ZYN_TRIM_NO_INTERSECTION) {
            ClearTrimPreview();
            return 44;
        }
        SplitForTrim(outline2, outline1, closed2, closed1, ellipse1);
    }

    ShowTrimPieces(nullptr);
    // The originals are only hidden. Cancelling adds them back from m_trimParts; committing
    // deletes their objects.
    m_renderer->RemoveActor(first);
    m_renderer->RemoveActor(second);
    m_trimParts = { first, second };
    // No candidate list means a two-object trim. FinaliseTrim and TrimmedObjects choose their
    // branch by this pointer.
    m_trimCandidates = nullptr;
    return 0;
}

// --- single trim -------------------------------------------------------------------

ZynActor* ZynModelSpaceView::TrimNextCandidate(ZynActor* picked)
{
    // Continues the traversal stored in m_trimCandidates, so callers run InitTraversal before
    // their loop and must not nest two loops. Each call also overwrites m_pickedActor with the
    // argument, even when no candidate is left.
    m_pickedActor = picked;
    if (!m_trimCandidates)
        return nullptr;
    ZynObject* pickedObject = picked ? picked->GetOwner() : nullptr;
    while (vtkProp3D* prop = m_trimCandidates->GetNextProp3D()) {
        auto* candidate = ZynActor::SafeDownCast(prop);
        if (!candidate || !candidate->IsSceneObjectBody() || candidate == picked)
            continue;
        ZynObject* object = candidate->GetOwner();
        if (!object)
            continue;
        // m_trimValidation keeps the reason for the latest rejection: 2 for a group, 1 for a
        // non-flat object, 0 for another layer. Later rejections overwrite earlier ones, so a
        // group followed by an object on another layer leaves 0.
        if (isGeometryGroup(object)) {
            m_trimValidation = 2;
            continue;
        }
        if (!object->IsFlat()) {
            m_trimValidation = 1;
            continue;
        }
        // Without an owner for the picked actor there is no layer to compare, and any flat,
        // ungrouped object is accepted.
        if (!pickedObject || pickedObject->GetLayer() == object->GetLayer()) {
            // PrepareSingleTrim resets this count, but the traversals in FinaliseTrim raise it
            // again, so it describes the candidates only right after the preparing loop.
            ++m_trimCandidateCount;
            return candidate;
        }
        m_trimValidation = 0;
    }
    return nullptr;
}

// Always returns false, so PrepareSingleTrim can refuse and leave in one statement.
bool ZynModelSpaceView::RefuseSingleTrim(const QString& text, ZynMessageType type)
{
    warn(text, type);
    emit EnableToolsAndMenus(true);
    emit selectTool(ZYN_TOOL_SELECT);
    return false;
}

bool ZynModelSpaceView::PrepareSingleTrim(ZynActor* actor)
{
    m_pickedActor = actor;
    if (!actor)
        return false;
    ZynObject* picked = actor->GetOwner();
    if (!picked)
        return RefuseSingleTrim(QStringLiteral("Failed verifying the selected primitive"));
    if (picked->GetObjectType() == ZYN_GROUP_OBJECT || picked->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT)
        return RefuseSingleTrim(QString::fromLatin1(kGroupedSingleMessage));
    if (!picked->IsFlat())
        return RefuseSingleTrim(QString::fromLatin1(k3DMessage));

    // 5. Area pick over the projected bounds.
    double bounds[6];
    actor->GetBounds(bounds);
    double low[3];
    double high[3];
    // Two opposite corners of the bounds are projected, the minimum and the maximum. Bounds of
    // 0..10, 0..5, 0..0 give (0, 0, 0) and (10, 5, 0). The renderer holds one point at a time, so
    // the first result is read before the second is set.
    m_renderer->SetWorldPoint(bounds[0], bounds[2], bounds[4], 1.0);
    m_renderer->WorldToDisplay();
    m_renderer->GetDisplayPoint(low);
    m_renderer->SetWorldPoint(bounds[1], bounds[3], bounds[5], 1.0);
    m_renderer->WorldToDisplay();
    m_renderer->GetDisplayPoint(high);
    vtkNew<vtkAreaPicker> picker;
    picker->AreaPick(low[0], low[1], high[0], high[1], m_renderer);
    // Kept beyond this call: FinaliseTrim walks the same list again to restore or replace the
    // targets.
    m_trimCandidates = picker->GetProp3Ds();
    ZynProject* project = trimProject();
    if (!m_trimCandidates || m_trimCandidates->GetNumberOfItems() == 0 || !project) {
        m_trimCandidates = nullptr;
        return false;
    }

    // 6.-7.
    vtkSmartPointer<vtkPolyData> cutter = GetOutlinePolyData(picked);
    const bool cutterClosed = isFreeDraw(picked) ? picked->IsClosed() : true;
    m_trimCandidates->InitTraversal();
    m_trimCandidateCount = 0;
    // 3 means that no candidate has been rejected yet; it matches no case in the switch below.
    m_trimValidation = 3;
    // Success is judged by growth of the preview, not by the number of candidates visited.
    const size_t before = m_trimPreview.size();
    std::vector<vtkSmartPointer<ZynActor>> hidden;
    while (ZynActor* candidate = TrimNextCandidate(actor)) {
        ZynObject* object = candidate->GetOwner();
        if (!lieOnGround(project, picked, object, false)) {
            // Refused: the candidates already cut are shown again with the preview gone.
            for (const vtkSmartPointer<ZynActor>& shown : hidden)
                m_renderer->AddActor(shown);
            // Dropping the list together with the preview leaves no single trim for FinaliseTrim
            // to commit.
            m_trimCandidates = nullptr;
            ClearTrimPreview();
            return RefuseSingleTrim(QString::fromLatin1(kNonPlanarMessage), ZYN_MESSAGE_ERROR);
        }
        if (!object || isDrawingModel(object))
            continue;
        if (!object->IsFlat()) {
            m_trimValidation = 1;
            continue;
        }
        vtkSmartPointer<vtkPolyData> outline = GetOutlinePolyData(object);
        const bool closed = isFreeDraw(object) ? object->IsClosed() : true;
        const size_t known = m_trimPreview.size();
        SplitForTrim(cutter, outline, cutterClosed, closed, object->GetObjectType() == ZYN_ELLIPSE);
        // Pieces of a rotated target are displayed as its whole outline. Drawing inside the loop
        // limits that choice to this target, since earlier pieces already have their actors.
        if (m_trimPreview.size() > known)
            ShowTrimPieces(hasRotation(object) ? outline.Get() : nullptr);
        // The smart pointer keeps the actor alive after the renderer lets go of it, so a later
        // refusal can show it again.
        hidden.emplace_back(candidate);
        m_renderer->RemoveActor(candidate);
    }

    if (m_trimPreview.size() > before) {
        // 8. The cutting edge: a black outline on top, the actor itself unpickable.
        if (m_trimOutline)
            m_renderer->RemoveActor(m_trimOutline);
        vtkNew<vtkPolyDataMapper> mapper;
        // The outline shares the cutting actor's data and takes over its user transform below, so
        // both coincide on screen.
        mapper->SetInputData(vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput()));
        m_trimOutline = vtkSmartPointer<vtkActor>::New();
        m_trimOutline->SetMapper(mapper);
        m_trimOutline->GetProperty()->SetColor(0.0, 0.0, 0.0);
        m_trimOutline->GetProperty()->SetRepresentationToWireframe();
        m_trimOutline->GetProperty()->SetLineWidth(2);
        m_trimOutline->SetPickable(0);
        m_trimOutline->SetUserTransform(actor->GetUserTransform());
        m_renderer->AddActor(m_trimOutline);
        // FinaliseTrim sets the width back to 1 and makes the actor pickable again. Until then
        // picks pass through the cutting object to the pieces.
        actor->GetProperty()->SetLineWidth(5);
        actor->SetPickable(0);
        // Also marks the trim as pending, so a two-object trim started now is refused with 46.
        m_trimParts = { actor };
        return true;
    }

    // 9.
    switch (m_trimValidation) {
    // Reached when no piece was added. The last rejection picks the message; the initial 3 falls
    // through to the candidate count below.
    case 2:
        return RefuseSingleTrim(QString::fromLatin1(kGroupedSingleMessage));
    case 1:
        return RefuseSingleTrim(QString::fromLatin1(k3DMessage));
    case 0:
        return RefuseSingleTrim(QString::fromLatin1(kLayerMessage));
    default:
        break;
    }
    if (m_trimCandidateCount > 0) {
        emit EnableToolsAndMenus(true);
        emit selectTool(ZYN_TOOL_SELECT);
        return true;
    }
    return RefuseSingleTrim(QStringLiteral("Trim operation can't be performed on non intersecting objects"));
}

// --- finishing ------------------------------------------------------------------------

QList<ZynObject*> ZynModelSpaceView::TrimmedObjects()
{
    // Lists the objects that the results replace. In a single trim the cutting object is not among
    // them, because TrimNextCandidate skips it, so it survives. In a two-object trim both objects
    // are listed unless they are drawing models.
    QList<ZynObject*> objects;
    if (m_trimCandidates) {
        ZynActor* cutting = m_pickedActor;
        ZynObject* cuttingObject = cutting ? cutting->GetOwner() : nullptr;
        // The preparing loop ran the list to its end, so it has to be rewound here.
        m_trimCandidates->InitTraversal();
        while (ZynActor* candidate = TrimNextCandidate(cutting)) {
            ZynObject* object = candidate->GetOwner();
            if (!object) {
                trimLog(ZYN_LOG_DEBUG, QStringLiteral("Object is null"));
                continue;
            }
            if (cuttingObject && object->GetLayer() != cuttingObject->GetLayer()) {
                trimLog(ZYN_LOG_DEBUG, QStringLiteral("NOT Zyn selected"));
                continue;
            }
            // Several actors can share one owner. Listing it once matters because FinaliseTrim
            // deletes every entry.
            if (!isDrawingModel(object) && !objects.contains(object))
                objects << object;
        }
    } else {
        for (const vtkWeakPointer<ZynActor>& part : m_trimParts) {
            // The parts are weak pointers and read as null once their actor is gone.
            ZynObject* object = part ? part->GetOwner() : nullptr;
            if (!object || isDrawingModel(object)) {
                trimLog(ZYN_LOG_DEBUG, QStringLiteral("Object is NULL"));
                continue;
            }
            if (!objects.contains(object))
                objects << object;
        }
    }
    return objects;
}

ZynObject* ZynModelSpaceView::CreateTrimResult(
    ZynProject* project, std::vector<std::array<double, 3>> points, ZynLayer* layer)
{
    // Closedness is read from the chain as built, before duplicate points are removed, since a
    // repeated end point may be among those dropped. The points come by value, so the caller's
    // chain stays unchanged.
    const bool closed = ZynTrimChains::IsClosed(points);
    ZynCommonUtils::RemoveDuplicates(points, closed);
    // Owned here until the layer takes it; the early returns below destroy the unfinished object.
    std::unique_ptr<ZynObject> created(
        ZynObjectFactory::CreateObjectForProject(project, ZYN_FREE_DRAW, true));
    auto* drawing = dynamic_cast<ZynFreeDraw*>(created.get());
    if (!drawing)
        return nullptr;
    drawing->FinishWithPoints(points, closed);
    // Results cannot go to a missing layer or to a DXF or SKP layer. The caller leaves null
    // results out of the action.
    if (!layer || layer->IsDXFLayer() || layer->IsSKPLayer())
        return nullptr;
    drawing->SetLayer(layer);
    if (const ZynProjectSettings* settings = project->GetSettings()) {
        drawing->ShowLayerColour(settings->showLayerColour);
        drawing->SetLabelVisibility(settings->showAnnotations);
        drawing->SetRepresentationValue(settings->geometryRepresentation);
    }
    layer->InsertObject(drawing);
    // The object now belongs to the layer, so the local owner must give it up without deleting it.
    created.release();
    drawing->InitializeFaces();
    drawing->ComputeFaceNormals();
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, true);
    if (ZynActor* main = drawing->GetMainActor(0)) {
        // This is the centre of the actor's bounding box, not the mean of the points: an outline
        // from x = 2 to x = 6 gets x = 4. It is stored as the position, and the object is then
        // moved to match.
        const double* centre = main->GetCenter();
        if (ZynPrimitiveProperties* properties = drawing->GetProperties()) {
            properties->x = float(centre[0]);
            properties->y = float(centre[1]);
            properties->z = float(centre[2]);
        }
        drawing->MoveToPropertiesPosition(false, false);
    }
    return drawing;
}

// Ends a trim of either kind. Cancelling shows the hidden originals again, committing replaces
// them with one object per chain, and with nothing pending only the shared clean-up at the end
// runs.
void ZynModelSpaceView::FinaliseTrim(bool cancel)
{
    trimLog(ZYN_LOG_DEBUG,
        QStringLiteral("Perform trim operation... Method ZynModelSpaceView::FinaliseTrim Start"));
    bool severalChains = false;
    ZynProject* project = trimProject();
    if (cancel) {
        ClearTrimPreview();
        if (m_trimCandidates) {
            emit singleTrim();
            // The replacement must be in place before the traversal, because TrimNextCandidate
            // skips the picked actor and compares layers with its owner.
            if (m_trimObject)
                m_pickedActor = m_trimObject.Get();
            ZynActor* cutting = m_pickedActor;
            m_trimCandidates->InitTraversal();
            // Candidates that were never hidden are passed too; the renderer ignores a prop it
            // already holds.
            while (ZynActor* candidate = TrimNextCandidate(cutting))
                m_renderer->AddActor(candidate);
        } else {
            for (const vtkWeakPointer<ZynActor>& part : m_trimParts) {
                if (part)
                    m_renderer->AddActor(part);
            }
        }
        m_trimCandidates = nullptr;
        m_trimParts.clear();
    } else if (project && (!m_trimParts.empty() || m_trimCandidates)) {
        // Nothing pending (nothing picked yet) records nothing.
        const bool single = m_trimCandidates != nullptr;
        std::vector<ZynTrimChains::Chain> pieces;
        // Whatever is still in the preview is what the user kept.
        for (const std::unique_ptr<ZynTrimPiece>& piece : m_trimPreview)
            pieces.push_back(piecePoints(piece->polyData));
        const std::vector<ZynTrimChains::Chain> chains = ZynTrimChains::Build(pieces);
        // Each chain becomes an object of its own. Three pieces that join into two chains give two
        // objects and the warning at the end.
        severalChains = chains.size() > 1;

        ZynObject* layerSource = nullptr;
        if (single)
            layerSource = m_pickedActor ? m_pickedActor->GetOwner() : nullptr;
        else if (!m_trimParts.empty() && m_trimParts.front())
            layerSource = m_trimParts.front()->GetOwner();
        // Read while the source objects still exist; the two-object trim deletes them further
        // down.
        ZynLayer* layer = layerSource ? layerSource->GetLayer() : nullptr;

        // Collected before any result is created and before the candidates and parts are cleared,
        // so the list holds only originals.
        const QList<ZynObject*> trimmed = TrimmedObjects();
        QList<ZynObject*> results;
        for (const ZynTrimChains::Chain& chain : chains) {
            if (single) {
                if (m_trimObject)
                    m_pickedActor = m_trimObject.Get();
                emit singleTrim();
            }
            if (ZynObject* result = CreateTrimResult(project, chain, layer))
                results << result;
        }
        // Recorded while the originals are still in the project, before the loop below deletes
        // them.
        if (ZynActionExecution* execution = project->GetActionExecution())
            execution->RecordModifierAction(results, true, trimmed);
        ClearTrimPreview();

        QStringList surfaces;
        ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
        for (ZynObject* object : trimmed) {
            // The GUID is taken before the deletion, as the object must not be read afterwards.
            // The pressure maps are then removed in one call.
            if (object->HasPredictionFace())
                surfaces << object->GetGUID();
            if (canvas)
                canvas->RemovePropFromViews(object);
            project->DeleteObject(object, false, true);
        }
        if (canvas && !surfaces.isEmpty())
            canvas->RemovePressureMaps(surfaces);
        m_trimCandidates = nullptr;
        // Ends the pending state, so the next two-object trim is no longer refused with 46.
        m_trimParts.clear();
    }

    // Undoes the highlight set by PrepareSingleTrim. It stands outside both branches so that
    // cancel and commit alike restore the cutting object.
    if (ZynActor* picked = m_pickedActor) {
        picked->SetPickable(1);
        picked->GetProperty()->SetLineWidth(1);
    }
    if (m_trimOutline) {
        m_renderer->RemoveActor(m_trimOutline);
        m_trimOutline = nullptr;
    }
    emit RefreshCanvas();
    // Stays false on cancel, so only a commit that left separate chains shows the warning.
    if (severalChains) {
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
            QStringLiteral("The trim modifier could not create a single object out of this modification. "
                           "Both selected objects will remain, with the changes.  The modifications can be "
                           "reverted to the original state using undo, to start again."),
            QStringLiteral("Trim Modifier"), -1);
    }
    trimLog(ZYN_LOG_DEBUG, QStringLiteral("Method ZynModelSpaceView::FinaliseTrim End"));
}
