/*
 * Runs the boolean, extrude and offset operations on the picked objects and reports each outcome
 * as an integer code. The public methods wrap the matching operation in guarded, which turns an
 * exception into a code and removes half-made objects. An operation checks its operands, builds
 * the new object, puts it into the operand's layer and records the action; booleans and extrusions
 * then delete their operands through ReplaceOperands, while an offset keeps its source. A
 * subtraction takes two calls: the first checks the pair and remembers both ids, the second
 * receives the clicked object and does the cut.
 */
#include "model/scene/ZynModifier.h"

#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynSceneObservers.h"
#include "model/scene/ZynExtrudeModifierProperties.h"
#include "model/scene/ZynExtrusionPrimitive.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynLinearExtrusion.h"
#include "model/scene/ZynModifiedObject.h"
#include "model/scene/ZynObjectFactory.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynOffsetModifierProperties.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynShapeUtils.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <Standard_Failure.hxx>
#include <Standard_Type.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax1.hxx>

#include <vtkMath.h>
#include <vtkPolyData.h>

#include <QSet>

#include <cmath>
#include <exception>
#include <memory>

namespace {

const QString booleanStart
    = QStringLiteral("Perform boolean operation... Method ZynModifier::PerformBooleanOperation Start");
const QString booleanEnd = QStringLiteral("Method ZynModifier::PerformBooleanOperation End");
const QString extrudeEnd = QStringLiteral("Method ZynModifier::PerformExtrudeOperation End");
const QString offsetEnd = QStringLiteral("Method ZynModifier::PerformOffsetOperation End");

// An object without a shape gives a null one, which intersect refuses, so such an operand is
// reported as NoIntersection.
TopoDS_Shape shapeOf(ZynObject* object)
{
    return object->HasOccShape() ? object->GetOccShape() : TopoDS_Shape();
}

// With `systemGroups` false, a system group does not count as a group here.
bool isGroup(ZynObject* object, bool systemGroups)
{
    const ZYN_OBJECT_TYPE type = object->GetObjectType();
    return type == ZYN_GROUP_OBJECT || (systemGroups && type == ZYN_SYSTEM_GROUP_OBJECT);
}

// The layer that holds the object.
ZynLayer* layerOf(ZynProject* project, ZynObject* object)
{
    ZynLayer* layer = object->GetLayer();
    // The object's own layer pointer is trusted only if that layer returns this very object for
    // the GUID. Otherwise all layers are searched, and callers turn a null result into
    // NoNewObject.
    if (layer && layer->GetObject(object->GetGUID()) == object)
        return layer;
    ZynLayerManager* layers = project->GetLayerManager();
    for (auto it = layers->LayersBegin(); it != layers->LayersEnd(); ++it) {
        if (it->get()->GetObject(object->GetGUID()) == object)
            return it->get();
    }
    return nullptr;
}

// The common part of the two shapes has a direct sub-shape.
bool intersect(const TopoDS_Shape& a, const TopoDS_Shape& b)
{
    if (a.IsNull() || b.IsNull())
        return false;
    BRepAlgoAPI_Common common(a, b);
    if (!common.IsDone())
        return false;
    // The common part of two separate solids is computed without error but is an empty compound,
    // so IsDone alone does not show that they meet.
    return TopoDS_Iterator(common.Shape()).More();
}

// The shape as polydata; null when it gives none.
vtkSmartPointer<vtkPolyData> polyDataOf(const TopoDS_Shape& shape, double step)
{
    if (shape.IsNull())
        return {};
    auto data = vtkSmartPointer<vtkPolyData>::New();
    ConvertShapeToPolyData(shape, data, step);
    // An empty conversion becomes null, so callers need to test just the pointer.
    if (data->GetNumberOfPoints() == 0)
        return {};
    return data;
}

ZynModifierOperandProperties operandOf(ZynObject* object)
{
    ZynModifierOperandProperties operand;
    if (const ZynPrimitiveProperties* properties = object->GetProperties())
        operand.properties = *properties;
    // Set after the record is copied, so that the object's actual type wins over the type in the
    // record; an object without a record still gets its type.
    operand.properties.primitiveType = object->GetObjectType();
    double reference[3];
    object->GetReferencePosition(reference);
    operand.referencePosition = { reference[0], reference[1], reference[2] };
    operand.refPointId = object->GetReferencePointId();
    return operand;
}

int geometryRepresentation(ZynProject* project)
{
    return project->GetSettings() ? project->GetSettings()->geometryRepresentation : 0;
}

bool showLayerColour(ZynProject* project)
{
    return !project->GetSettings() || project->GetSettings()->showLayerColour;
}

// The middle of the bounding box, not a centre of mass: x bounds of 2 and 6 give 4 however the
// points are spread. The data must hold points, or the bounds mean nothing.
void centreOf(vtkPolyData* data, double centre[3])
{
    double bounds[6];
    data->GetBounds(bounds);
    for (int i = 0; i < 3; ++i)
        centre[i] = (bounds[2 * i] + bounds[2 * i + 1]) / 2.0;
}

// The axes of the move/rotate indicator of the object's main actor; false without one.
bool indicatorAxes(ZynObject* object, double x[3], double y[3], double z[3])
{
    // On false the three arrays stay unset, so a caller may read them only after true.
    ZynActor* actor = object->GetMainActor(0);
    ZynAxesIndicator* indicator = actor ? actor->GetAxesIndicator() : nullptr;
    if (!indicator)
        return false;
    indicator->GetAxisDirections(x, y, z);
    return true;
}

// Inserts the object into the layer unless the layer holds it already; the
// layer takes it.
void insertInto(ZynLayer* layer, std::unique_ptr<ZynObject>& object)
{
    if (!layer->GetObject(object->GetGUID()))
        layer->InsertObject(object.get());
    // Given up last: if the insertion throws, the unique_ptr still owns the object. Afterwards the
    // pointer is empty, so callers take a raw pointer beforehand.
    object.release();
}

// The one picked object: 23 when nothing is picked, `tooMany` for more than
// one, 25 when the picked id has no object; otherwise 0 with `picked` set.
int singlePick(ZynProject* project, int tooMany, ZynObject*& picked)
{
    const QList<QString> ids = project->GetPickedObjectIds();
    if (ids.isEmpty())
        return ZynModifier::NothingPicked;
    if (ids.size() > 1)
        return tooMany;
    picked = project->GetObject(ids[0]);
    return picked ? ZynModifier::Done : ZynModifier::NoNewObject;
}

// The GUIDs of the objects of every layer.
QSet<QString> objectIdsOf(ZynProject* project)
{
    QSet<QString> ids;
    if (!project || !project->GetLayerManager())
        return ids;
    ZynLayerManager* layers = project->GetLayerManager();
    for (auto layer = layers->LayersBegin(); layer != layers->LayersEnd(); ++layer) {
        for (const QString& id : (*layer)->GetObjectIds())
            ids.insert(id);
    }
    return ids;
}

// Takes the objects that are not in `before` out of the views and deletes them.
void discardObjectsSince(ZynProject* project, const QSet<QString>& before)
{
    if (!project || !project->GetLayerManager())
        return;
    ZynLayerManager* layers = project->GetLayerManager();
    for (auto layer = layers->LayersBegin(); layer != layers->LayersEnd(); ++layer) {
        // The ids are gathered first and deleted afterwards, so no object is deleted while the
        // layer's ids are being walked.
        QStringList made;
        for (const QString& id : (*layer)->GetObjectIds()) {
            if (!before.contains(id))
                made.append(id);
        }
        if (made.isEmpty())
            continue;
        // The views are told while the objects still exist, then the layer deletes them.
        ZynSceneObservers::OfModel().OnObjectsRemoving(made);
        for (const QString& id : made)
            (*layer)->DeleteObject(id);
    }
}

// Runs one operation. An exception (OpenCASCADE's on a degenerate shape, or
// a standard one) is logged and gives NoNewObject, with any object that the
// operation had already put into a layer removed again: everything else is
// changed only after the last step that can throw.
template <class Operation> int guarded(ZynProject* project, const char* name, Operation&& operation)
{
    // Taken before the operation starts; an object whose id is missing here is treated as made by
    // the failed operation.
    const QSet<QString> before = objectIdsOf(project);
    QString failure;
    try {
        return operation();
    } catch (const Standard_Failure& error) {
        // OpenCASCADE's message may be empty, so the exception's type name is logged in front of
        // it.
        failure = QString::fromLatin1(error.DynamicType()->Name()) + QStringLiteral(": ")
            + QString::fromUtf8(error.GetMessageString());
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    ZynLog(ZYN_LOG_ERROR,
        QStringLiteral("Exception occured in ZynModifier::%1: %2").arg(QLatin1String(name), failure));
    discardObjectsSince(project, before);
    return ZynModifier::NoNewObject;
}

} // namespace

// `kind` is 0 for a union, 1 for an intersection and 2 for a subtraction. Kind 2 builds nothing:
// it answers SubtractionPending, and the overload below finishes the work.
int ZynModifier::PerformBooleanOperation(ZynProject* project, int kind)
{
    return guarded(project, "PerformBooleanOperation", [&] { return BooleanOperation(project, kind); });
}

// Second half of a subtraction. It relies on the two ids stored by the call with `kind`; `clicked`
// is the object that is taken away.
int ZynModifier::PerformBooleanOperation(ZynProject* project, ZynObject* clicked)
{
    return guarded(project, "PerformBooleanOperation", [&] { return SubtractOperation(project, clicked); });
}

int ZynModifier::PerformExtrudeOperation(ZynProject* project)
{
    return guarded(project, "PerformExtrudeOperation", [&] { return ExtrudeOperation(project); });
}

int ZynModifier::PerformOffsetOperation(ZynProject* project)
{
    return guarded(project, "PerformOffsetOperation", [&] { return OffsetOperation(project); });
}

// --- boolean operations ------------------------------------------------------------

int ZynModifier::CheckOperands(ZynObject* first, ZynObject* second, bool systemGroups)
{
    if (isGroup(first, systemGroups) || isGroup(second, systemGroups))
        return GroupOperand;
    if (first->GetObjectType() == ZYN_SYSTEM_OBJECT || second->GetObjectType() == ZYN_SYSTEM_OBJECT)
        return SystemOperand;
    if (first->IsFlat() || second->IsFlat())
        return FlatOperand;
    if (first->GetLayer() != second->GetLayer())
        return DifferentLayers;
    return Done;
}

int ZynModifier::BooleanOperation(ZynProject* project, int kind)
{
    ZynLog(ZYN_LOG_DEBUG, booleanStart);
    if (!project) {
        ZynLog(ZYN_LOG_ERROR, QString());
        return NoProject;
    }
    const QList<QString> ids = project->GetPickedObjectIds();
    if (ids.isEmpty())
        return NothingPicked;
    if (ids.size() != 2)
        return NotTwoPicked;

    ZynObject* first = project->GetObject(ids[0]);
    ZynObject* second = project->GetObject(ids[1]);
    // Stored before the checks below, because SubtractOperation reads the ids in a later call and
    // looks the objects up again.
    m_firstObjectId = ids[0];
    m_secondObjectId = ids[1];
    m_firstObjectName = first ? first->GetName() : QString();
    if (!first || !second)
        return NoNewObject;
    ZynLog(ZYN_LOG_DEBUG,
        QStringLiteral("Performing boolean operation between objects  ") + first->GetName()
            + QStringLiteral(" and ") + second->GetName());

    if (const int refused = CheckOperands(first, second, true); refused != Done)
        return refused;
    const TopoDS_Shape a = shapeOf(first);
    const TopoDS_Shape b = shapeOf(second);
    // Applies to a union as well: two unit cubes whose centres are 3 apart have an empty common
    // part and are refused instead of being joined into one object of two pieces.
    if (!intersect(a, b))
        return NoIntersection;
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Is not null"));

    // Which solid is taken from which is not known yet, so the operation stops here with both
    // operands untouched.
    if (kind == 2) {
        ZynLog(ZYN_LOG_DEBUG, booleanEnd);
        return SubtractionPending;
    }
    TopoDS_Shape result;
    if (kind == 0) {
        // When the algorithm does not finish, `result` stays null, and polyDataOf passes that on
        // as null data.
        BRepAlgoAPI_Fuse fuse(a, b);
        if (fuse.IsDone())
            result = fuse.Shape();
    } else {
        BRepAlgoAPI_Common common(a, b);
        if (common.IsDone())
            result = common.Shape();
    }
    const vtkSmartPointer<vtkPolyData> data = polyDataOf(result, 0.5);
    if (!data) {
        ZynLog(ZYN_LOG_DEBUG, booleanEnd);
        return SubtractionPending;
    }
    // The result goes into the layer of the first operand; CheckOperands has already refused
    // operands that name different layers.
    ZynModifiedObject* made
        = BuildBooleanResult(project, result, data, layerOf(project, first), first, second, kind);
    if (!made)
        return NoNewObject;
    ReplaceOperands(project, made, { ids[0], ids[1] });
    ZynLog(ZYN_LOG_DEBUG, booleanEnd);
    return Done;
}

int ZynModifier::SubtractOperation(ZynProject* project, ZynObject* clicked)
{
    if (!project) {
        ZynLog(ZYN_LOG_ERROR, QString());
        return NoProject;
    }
    // The operands may have gone since the check: look them up again.
    ZynObject* first = project->GetObject(m_firstObjectId);
    ZynObject* second = project->GetObject(m_secondObjectId);
    if (!first || !second || !clicked)
        return NoNewObject;
    // The clicked object is the tool and the other one the base: with A and B remembered, clicking
    // A gives B minus A and clicking B gives A minus B.
    ZynObject* base = clicked->GetGUID() == m_firstObjectId ? second : first;
    ZynObject* tool = clicked;
    ZynLog(ZYN_LOG_DEBUG,
        QStringLiteral("Performing boolean operation between objects  ") + base->GetName()
            + QStringLiteral(" and ") + tool->GetName());

    if (const int refused = CheckOperands(base, tool, false); refused != Done)
        return refused;
    const TopoDS_Shape a = shapeOf(base);
    const TopoDS_Shape b = shapeOf(tool);
    if (!intersect(a, b))
        return NoIntersection;
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Is not null"));

    TopoDS_Shape result;
    // Unlike a union or an intersection, a cut depends on the order of its arguments: the first
    // keeps what lies outside the second.
    BRepAlgoAPI_Cut cut(a, b);
    if (cut.IsDone())
        result = cut.Shape();
    const vtkSmartPointer<vtkPolyData> data = polyDataOf(result, 0.5);
    if (!data) {
        // Nothing is left of the base: no object is made and both operands stay.
        ZynLog(ZYN_LOG_DEBUG, booleanEnd);
        return NoNewObject;
    }
    ZynModifiedObject* made
        = BuildBooleanResult(project, result, data, layerOf(project, base), base, tool, 2);
    if (!made)
        return NoNewObject;
    const QStringList operands { tool->GetGUID(), base->GetGUID() };
    // ReplaceOperands records the action while the picked ids are the operands. This call starts
    // from a click, so the pick is set to the pair first.
    project->SetPickedObjectIds(operands);
    ReplaceOperands(project, made, operands);
    return Done;
}

ZynModifiedObject* ZynModifier::BuildBooleanResult(ZynProject* project, const TopoDS_Shape& shape,
    vtkPolyData* data, ZynLayer* layer, ZynObject* first, ZynObject* second, int kind)
{
    // Tested before the new object is created, so nothing has to be undone for an operand without
    // a layer.
    if (!layer)
        return nullptr;
    std::unique_ptr<ZynObject> created(
        ZynObjectFactory::CreateObjectForProject(project, ZYN_MODIFIED_OBJECT, true));
    auto* result = dynamic_cast<ZynModifiedObject*>(created.get());
    if (!result)
        return nullptr;
    result->SetObjectType(ZYN_MODIFIED_OBJECT);
    {
        const ZynObject::GeometryLock lock = result->LockGeometry();
        // The data come first because the faces are initialised from an object that already has
        // its output, and the normals need the faces. The shape must be set before BuildShape,
        // which adopts it as the object's base.
        result->SetInput(data);
        result->InitializeFaces();
        result->ComputeFaceNormals();
        result->SetRepresentationValue(geometryRepresentation(project));
        result->SetOccShape(shape);
        result->BuildShape();

        insertInto(layer, created);
        result->SetLayer(layer);
        result->ShowLayerColour(showLayerColour(project));

        // Reads both operands, so it has to run before ReplaceOperands deletes them.
        RecordBooleanParameters(result, first, second, kind);

        if (ZynPrimitiveProperties* properties = result->GetProperties()) {
            double centre[3];
            centreOf(data, centre);
            // The record takes the centre of the result's own data, not that of an operand, and
            // the object is then moved to match its record.
            properties->x = float(centre[0]);
            properties->y = float(centre[1]);
            properties->z = float(centre[2]);
            result->MoveToPropertiesPosition(true, false);
        }
    }
    // Comes after the data, shape and position are final. UpdateMapper takes the geometry lock
    // itself, so the block above may already have released it.
    result->UpdateMapper();
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
    return result;
}

void ZynModifier::ReplaceOperands(ZynProject* project, ZynObject* result, const QStringList& operandIds)
{
    // Recorded while the picked ids are the operands and they still exist.
    if (ZynActionExecution* execution = project->GetActionExecution())
        execution->RecordModifierAction({ result }, false, {});
    // Observers hear of the removal while the operands can still be looked up by id.
    ZynSceneObservers::OfModel().OnObjectsRemoving(operandIds);
    bool touchedResults = false;
    project->DeleteObjects(operandIds, touchedResults, 0);
    // The flag is filled in by DeleteObjects, so the results can be declared invalid only after it
    // has run.
    if (touchedResults)
        ZynSceneObservers::OfModel().OnSurfacesResultsInvalidated(operandIds);
    // Done after the deletion, so the new object is picked once the operands are gone.
    project->AddPickedObject(result->GetGUID(), true);
    project->HighlightPickedObjects(true);
    ZynSceneObservers::OfModel().OnRenderRequested();
}

void ZynModifier::RecordBooleanParameters(
    ZynModifiedObject* result, ZynObject* first, ZynObject* second, int kind)
{
    if (!result || !first || !second)
        return;
    // The history is flattened, oldest entries first: for A united with B and then cut by C, the
    // result holds the union entry followed by the subtraction entry. Two operands with 1 and 2
    // entries give a result with 4.
    for (ZynObject* operand : { first, second }) {
        auto* modified = dynamic_cast<ZynModifiedObject*>(operand);
        // The type is tested along with the class, so an object of a derived class with another
        // type contributes no history.
        if (modified && operand->GetObjectType() == ZYN_MODIFIED_OBJECT) {
            for (const ZynModifiedObjectParameters& entry : modified->GetModifiedObjectParameters())
                result->AddModifiedObjectParameters(entry);
        }
    }
    ZynModifiedObjectParameters entry;
    entry.modifierType = kind;
    entry.firstObjectProperties = operandOf(first);
    entry.secondObjectProperties = operandOf(second);
    result->AddModifiedObjectParameters(entry);
}

// Adds one entry for the extrusion alone; a history that the picked object may carry is not
// copied. The second operand stays empty, as an extrusion has one profile.
void ZynModifier::RecordExtrudeParameters(
    ZynModifiedObject* result, ZynObject* picked, const ZynExtrudeModifierProperties& record)
{
    if (!result || !picked)
        return;
    ZynModifiedObjectParameters entry;
    entry.modifierType = ZYN_MODIFIER_EXTRUSION;
    entry.firstObjectProperties = operandOf(picked);
    // A drawing's outline and closed flag are stored besides its record, because the drawing
    // itself is deleted when the operation ends.
    if (auto* drawing = dynamic_cast<ZynFreeDraw*>(picked)) {
        entry.firstObjectProperties.freeDrawPoints = drawing->GetFreeDrawPoints();
        entry.firstObjectProperties.isClosed = drawing->IsClosed();
    }
    entry.SetExtrusionParameters(&record);
    result->AddModifiedObjectParameters(entry);
}

// --- extrusion -------------------------------------------------------------------

int ZynModifier::ExtrudeOperation(ZynProject* project)
{
    ZynLog(ZYN_LOG_DEBUG,
        QStringLiteral("Perform extrude operation... Method ZynModifier::PerformExtrudeOperation Start"));
    if (!project)
        return NoProject;
    ZynObject* picked = nullptr;
    if (const int refused = singlePick(project, NotOneToExtrude, picked); refused != Done)
        return refused;

    const ZYN_OBJECT_TYPE type = picked->GetObjectType();
    auto* drawing = dynamic_cast<ZynFreeDraw*>(picked);
    // Must precede the general group test, or this kind of group would be reported as GroupOperand
    // instead of ProfileNotBuilt.
    if (type == ZYN_GROUP_OBJECT && picked->IsMultilevelVisualAid())
        return ProfileNotBuilt;
    if (type == ZYN_GROUP_OBJECT)
        return GroupOperand;
    if (type == ZYN_SYSTEM_OBJECT)
        return SystemOperand;
    if (!picked->IsFlat())
        return NotFlat;
    if (drawing && drawing->GetNumberOfPoints() <= 1)
        return SinglePoint;

    const ZynPrimitiveProperties* properties = picked->GetProperties();
    // Worked out now because ReplaceOperands deletes the picked object, and its record with it,
    // before the final return reads the flag.
    bool rotated = false;
    if (properties) {
        for (float angle : { properties->rotX, properties->rotY, properties->rotZ })
            rotated = rotated || std::fabs(angle) >= 1e-8f;
    }
    if (!picked->GetTransformedOutput())
        return NoDisplayData;
    // Size of the profile, used below for the tessellation step of a prism; 1 by 1 stands in when
    // there is no record.
    const double width = properties ? properties->width : 1.0;
    const double depth = properties ? properties->depth : 1.0;
    // Keeps its default values when the project has no extrusion parameters. Being a copy, it
    // leaves the project's own record unchanged.
    ZynExtrudeModifierProperties record;
    if (const ZynExtrudeModifierProperties* own = project->GetExtrudeParameters())
        record.CopyFrom(*own);

    // The profile: the object's shape, the face of a closed drawing or the
    // swept shape of any other kind; an open drawing is swept by an extrusion.
    const bool openDrawing = drawing && !drawing->IsClosed();
    TopoDS_Shape profile;
    if (picked->HasOccShape()) {
        // A deep copy: the prism below is built without copying its profile, and would otherwise
        // share geometry with the picked object.
        profile = BRepBuilderAPI_Copy(picked->GetOccShape(), Standard_True, Standard_False).Shape();
    } else if (drawing && !openDrawing) {
        profile = MakePolygonFace(drawing->GetModelPointList(), false);
        if (profile.IsNull())
            return ProfileNotBuilt;
    } else if (!drawing) {
        TopoDS_Shape swept;
        if (picked->BuildSweptShape(swept))
            profile = swept;
    }
    // An open drawing may go on without a profile, since its branch below sweeps the drawing
    // itself.
    if (!openDrawing && profile.IsNull())
        return ProfileNotBuilt;

    const ZynModelViewAxisLimits* limits = ZynModelViewAxisLimits::GetInstance();
    const double tessellation = ZynUISettings::GetInstance()->decimation;
    std::unique_ptr<ZynObject> created;
    vtkSmartPointer<vtkPolyData> data;
    double bounds[6];
    if (!openDrawing) {
        created.reset(ZynObjectFactory::CreateObjectForProject(project, ZYN_MODIFIED_OBJECT, true));
        auto* result = dynamic_cast<ZynModifiedObject*>(created.get());
        if (!result)
            return NoNewObject;
        TopoDS_Shape swept;
        double step = 0.0;
        if (record.extrusionType == 0) {
            // Model Z is the direction when the picked object has no axes indicator.
            // DirectionFromAxes returns a unit vector, so a length of 2 moves the profile by
            // exactly 2.
            double direction[3] = { 0.0, 0.0, 1.0 };
            double x[3], y[3], z[3];
            if (indicatorAxes(picked, x, y, z))
                ZynLinearExtrusion::DirectionFromAxes(x, y, z, record, direction);
            const double length = record.length;
            BRepPrimAPI_MakePrism prism(profile,
                gp_Vec(direction[0] * length, direction[1] * length, direction[2] * length), Standard_False,
                Standard_True);
            if (prism.IsDone())
                swept = prism.Shape();
            // Scales with the profile: width 3, depth 2 and a decimation of 4 give 5 * 4 / 100 =
            // 0.2.
            step = (width + depth) * tessellation / 100.0;
        } else {
            const double* p = record.rotationPoint;
            // Turns about a vertical line through the rotation point. The record holds degrees,
            // while OpenCASCADE expects radians.
            BRepPrimAPI_MakeRevol revol(profile, gp_Ax1(gp_Pnt(p[0], p[1], p[2]), gp::DZ()),
                vtkMath::RadiansFromDegrees(record.angle), Standard_False);
            if (revol.IsDone())
                swept = revol.Shape();
            // Horizontal distance of the object from the axis; z plays no part because the axis is
            // vertical. At a distance of 5 and a decimation of 4 the step is 5 / 50 * 4 + 0.01 =
            // 0.41, and the added 0.01 keeps it above zero for an object on the axis.
            const double px = properties ? properties->x - p[0] : -p[0];
            const double py = properties ? properties->y - p[1] : -p[1];
            step = std::sqrt(px * px + py * py) / 50.0 * tessellation + 0.01;
        }
        if (swept.IsNull())
            return ProfileNotBuilt;
        data = polyDataOf(swept, step);
        if (!data)
            return ExtrusionOutsideLimits;
        data->GetBounds(bounds);
        // Tested before the picked object is changed, so a refusal leaves it in place and
        // `created` deletes the new object on return.
        if (!limits->IsBoxInsideLimits(bounds))
            return ExtrusionOutsideLimits;
        const ZynObject::GeometryLock lock = result->LockGeometry();
        result->SetInput(data);
        result->SetRepresentationValue(geometryRepresentation(project));
        // BuildShape takes this shape as the base, so it has to be set first; the mapper then
        // meshes that base.
        result->SetOccShape(swept);
        result->BuildShape();
        result->UpdateMapper();
        result->InitializeFaces();
        result->ComputeFaceNormals();
        RecordExtrudeParameters(result, picked, record);
    } else {
        // The object made here keeps the drawing as its profile together with the record, instead
        // of receiving a finished shape and a history entry as in the branch above.
        const ZYN_OBJECT_TYPE kind = record.extrusionType == 0 ? ZYN_LINEAR_EXTRUSION : ZYN_ANGULAR_EXTRUSION;
        created.reset(ZynObjectFactory::CreateObjectForProject(project, kind, true));
        auto* extrusion = dynamic_cast<ZynExtrusionPrimitive*>(created.get());
        if (!extrusion)
            return NoNewObject;
        const ZynObject::GeometryLock lock = extrusion->LockGeometry();
        extrusion->SetObjectType(kind);
        // Must come before BuildSweptShape, which reads the profile and the record to find the
        // direction and length.
        extrusion->SetBaseProfile(*drawing, record);
        TopoDS_Shape swept;
        if (!extrusion->BuildSweptShape(swept))
            return ProfileNotBuilt;
        data = extrusion->GetTransformedOutput();
        if (data)
            data->GetBounds(bounds);
        // `data` is tested first, so the bounds are read only when they have been filled.
        if (!data || !limits->IsBoxInsideLimits(bounds))
            return ExtrusionOutsideLimits;
        extrusion->SetRepresentationValue(geometryRepresentation(project));
        extrusion->BuildShape();
        extrusion->UpdateMapper();
        extrusion->InitializeFaces();
        extrusion->ComputeFaceNormals();
    }

    // Looked up while the picked object still exists; without a layer the operation ends before
    // anything is recorded or deleted.
    ZynLayer* layer = layerOf(project, picked);
    if (!layer)
        return NoNewObject;
    // Taken before insertInto empties `created`; from then on the layer owns the object.
    ZynObject* result = created.get();
    double centre[3];
    centreOf(data, centre);
    insertInto(layer, created);
    result->SetLayer(layer);
    result->ShowLayerColour(showLayerColour(project));
    if (ZynPrimitiveProperties* own = result->GetProperties()) {
        // Already in place: the transform stays the identity.
        own->x = float(centre[0]);
        own->y = float(centre[1]);
        own->z = float(centre[2]);
    }

    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
    ReplaceOperands(project, result, { picked->GetGUID() });
    ZynLog(ZYN_LOG_DEBUG, extrudeEnd);
    // The object was made either way: OrientationReset tells the caller that the profile had a
    // turn of at least 1e-8 on some axis, which the new object's record does not carry over.
    return rotated ? OrientationReset : Done;
}

// --- offset ------------------------------------------------------------------------

int ZynModifier::OffsetOperation(ZynProject* project)
{
    ZynLog(ZYN_LOG_DEBUG,
        QStringLiteral("Perform offset operation... Method ZynModifier::PerformOffsetOperation Start"));
    if (!project)
        return NoProject;
    ZynObject* picked = nullptr;
    if (const int refused = singlePick(project, NotOneToOffset, picked); refused != Done)
        return refused;
    const ZYN_OBJECT_TYPE type = picked->GetObjectType();
    // System groups are refused here as well, unlike in the extrusion, which tests for plain
    // groups.
    if (isGroup(picked, true))
        return GroupOperand;
    if (type == ZYN_SYSTEM_OBJECT)
        return SystemOperand;
    ZynLayer* layer = layerOf(project, picked);
    if (!layer)
        return NoNewObject;

    // 3: the copy.
    std::unique_ptr<ZynObject> created;
    auto* drawing = dynamic_cast<ZynFreeDraw*>(picked);
    // A drawing needs its outline, which is not part of the plain record, so it is copied as an
    // object. Other kinds start as a fresh object of the same type and are filled in below.
    if (drawing) {
        created.reset(project->CreateObjectCopy(picked, 4));
        if (auto* drawingCopy = dynamic_cast<ZynFreeDraw*>(created.get()))
            drawingCopy->CopyFrom(*drawing); // outline, closed flag and placement
    } else {
        created.reset(ZynObjectFactory::CreateObjectForProject(project, type, true));
    }
    ZynObject* copy = created.get();
    if (!copy)
        return NoNewObject;
    // Modified kinds cannot rebuild their geometry from a record alone, so the data here and the
    // shapes further down are handed over from the picked object.
    const bool modified = IsModifiedObjectType(type);
    // 4, 5
    if (modified)
        copy->SetInput(picked->GetOutputData());
    ZynPrimitiveProperties* properties = picked->GetProperties();
    if (ZynPrimitiveProperties* own = copy->GetProperties(); own && properties) {
        own->primitiveType = type;
        own->CopyValues(*properties);
    }
    copy->SetRepresentationValue(geometryRepresentation(project));

    // 6: the offset, along the indicator's axes or the model axes.
    double offset[3] = { 0.0, 0.0, 0.0 };
    if (const ZynOffsetModifierProperties* record = project->GetOffsetParameters()) {
        const double values[3] = { record->offsetX, record->offsetY, record->offsetZ };
        double axes[3][3];
        // With model axes the values are used as they are. With object axes each value runs along
        // its own axis: for X = (0, 1, 0), Y = (-1, 0, 0), Z = (0, 0, 1), the values (2, 0, 1)
        // give (0, 2, 1). Without a record the offset stays zero.
        if (!record->useObjectAxes) {
            for (int i = 0; i < 3; ++i)
                offset[i] = values[i];
        } else if (indicatorAxes(picked, axes[0], axes[1], axes[2])) {
            for (int axis = 0; axis < 3; ++axis) {
                for (int i = 0; i < 3; ++i)
                    offset[i] += values[axis] * axes[axis][i];
            }
        }
    }

    // 7: the limits, tested with the picked object moved (its record is restored exactly).
    if (properties) {
        // Saved instead of subtracting the offset again, because float rounding would shift the
        // original: 0.1 + 1000 - 1000 comes back as about 0.09998.
        const float saved[3] = { properties->x, properties->y, properties->z };
        properties->x = float(saved[0] + offset[0]);
        properties->y = float(saved[1] + offset[1]);
        properties->z = float(saved[2] + offset[2]);
        const bool inside = picked->IsPositionWithinLimits();
        properties->x = saved[0];
        properties->y = saved[1];
        properties->z = saved[2];
        if (!inside) {
            // A copy that a layer already holds is taken out first, since `created` deletes it on
            // return and the layer would be left with a dangling pointer.
            if (ZynLayer* own = copy->GetLayer(); own && own->GetObject(copy->GetGUID()) == copy) {
                own->RemoveObject(copy->GetGUID());
            }
            return OffsetOutsideLimits;
        }
    }

    {
        const ZynObject::GeometryLock lock = copy->LockGeometry();
        // 8: the copy's centre is the picked object's centre moved by the offset.
        double centre[3];
        picked->GetCenterFromReference(centre);
        copy->SetCenterPosition(centre[0] + offset[0], centre[1] + offset[1], centre[2] + offset[2]);
        copy->SetRepresentationValue(geometryRepresentation(project));
        copy->SetLayer(layer);
        copy->ShowLayerColour(showLayerColour(project));
        copy->SetLabelVisibility(project->GetSettings() && project->GetSettings()->showAnnotations);
        if (modified) {
            copy->SetOccShape(shapeOf(picked));
            // Rebuilt from the picked object's own-frame shape through the
            // copy's transform.
            auto* source = dynamic_cast<ZynModifiedObject*>(picked);
            // The shape set above is already placed. If it became the base, the copy's transform
            // would come on top: a source at x = 5 offset by 1 would land at 5 + 6 = 11 instead of
            // 6. A null base is ignored by SetModifiedShape.
            if (auto* target = dynamic_cast<ZynModifiedObject*>(copy); target && source)
                target->SetModifiedShape(source->GetBaseShape());
            auto* sourceExtrusion = dynamic_cast<ZynExtrusionPrimitive*>(picked);
            // An extrusion also needs its profile and record, from which it sweeps its shape and
            // faces again.
            if (auto* targetExtrusion = dynamic_cast<ZynExtrusionPrimitive*>(copy);
                targetExtrusion && sourceExtrusion)
                targetExtrusion->SetBaseProfile(
                    *sourceExtrusion->GetBaseProfile(), *sourceExtrusion->GetExtrudeProperties());
        }
        // Runs after the data, shape and profile are in place, and while `created` still owns the
        // copy.
        copy->CreateGeometry();
        insertInto(layer, created);
        copy->SetOffsetObject(true);

        // 9: faces with the picked object's states.
        if (copy->GetObjectType() != ZYN_SYSTEM_OBJECT) {
            copy->InitializeFaces();
            copy->ComputeFaceNormals();
            copy->SetReferencePointId(picked->GetReferencePointId());
            // Both objects have the same type, so face i of the copy takes the states of face i of
            // the picked object. The faces must have been initialised above, or there would be
            // none to receive them.
            for (int face = 0; face < copy->GetFaceCount(); ++face) {
                copy->SetFaceReflectiveState(face, picked->GetFaceReflectiveState(face));
                copy->SetFaceThroughState(face, picked->GetFaceThroughState(face), true, nullptr);
                copy->SetFacePredictionState(face, picked->GetFacePredictionState(face),
                    picked->GetFacePredictionOffset(face), true, true);
            }
        }

        // 10: shown, and placed where its record says.
        ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
        if (copy->GetProperties())
            copy->MoveToPropertiesPosition(true, false);

        // 11
        copy->BuildShape();
        copy->RemeshFaces(nullptr);
        copy->UpdateMapper();
    }
    // Depends on the prediction states copied above, and runs once the geometry lock has been
    // released.
    if (copy->HasPredictionFace())
        ZynObjectPropertiesMapper::GetInstance()->EmitAddObjToMeshList(copy);

    // 12: an offset copy is recorded alone.
    if (ZynActionExecution* execution = project->GetActionExecution())
        execution->RecordModifierAction({ copy }, false, {});
    ZynLog(ZYN_LOG_DEBUG, offsetEnd);
    return Done;
}
