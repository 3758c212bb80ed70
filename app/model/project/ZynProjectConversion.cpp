// Project operations on whole loudspeaker systems: the rigging run,
// conversion into individual loudspeakers, the convert-to-flown check,
// moving a flown system, the inputs of the automatic splay and the layer
// id of an inventory record.
#include "model/project/ZynProject.h"

#include "common/ZynUnitManager.h"

#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynLayerObjects.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/rigging/ZynRiggingCalculator.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynShapeUtils.h"
#include "model/scene/ZynWorldFaceData.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSpeakerPhysicalData.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"

#include <vtkCutter.h>
#include <vtkNew.h>
#include <vtkPlane.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <algorithm>
#include <cmath>

namespace {

using ElementTransform = void (ZynArrayElementList::*)(vtkTransform*, int, int) const;
using ElementPosition = void (ZynArrayElementList::*)(int, int, double[3]) const;

// How one kind of system is taken apart.
struct ConversionRule
{
    // One-based: ConvertToIndividualLoudspeakers subtracts 1 to pick the name map in m_arrays, so
    // a value of 0 here would index out of range.
    int inventoryType;
    // Returned by ConvertToIndividualLoudspeakers on success. It must stay distinct from the
    // failure codes 50, 51 and 53 used there, since the caller gets both through the same int.
    int code;
    ElementTransform transform;
    // The two getters take their int arguments in opposite order: the transform wants the space
    // and then the element index, the position wants the index and then the space. A swap would
    // still compile.
    ElementPosition position;
    bool numberFromOneAfterLoudspeaker; // i + 1 when element 0 is a loudspeaker
};

// Fills the rule for one system kind and returns false, with the rule untouched, for a kind that
// cannot be taken apart. A new kind needs its inventory type, a result code of its own, and
// getters that match the two member pointer types.
bool conversionRule(int kind, ConversionRule& rule)
{
    switch (kind) {
    case ZynSystemObject::Flown:
        rule = { ZYN_INVENTORY_FLOWN_ARRAY, 52, &ZynArrayElementList::GetElementTransform,
            &ZynArrayElementList::GetElementPosition, false };
        return true;
    case ZynSystemObject::PointSource:
        rule = { ZYN_INVENTORY_POINT_SOURCE_ARRAY, 54, &ZynArrayElementList::GetPointSourceElementTransform,
            &ZynArrayElementList::GetPointSourceElementPosition, true };
        return true;
    case ZynSystemObject::NPointSource:
        // This kind has its own transform getter but shares the position getter with the point
        // source kind, so a change to that getter affects both.
        rule
            = { ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, 55, &ZynArrayElementList::GetNPointSourceElementTransform,
                  &ZynArrayElementList::GetPointSourceElementPosition, true };
        return true;
    case ZynSystemObject::GroundStacked:
        rule = { ZYN_INVENTORY_GROUND_STACKED_ARRAY, 56, &ZynArrayElementList::GetGroundStackElementTransform,
            &ZynArrayElementList::GetGroundStackElementPosition, true };
        return true;
    case ZynSystemObject::Gradient:
        rule = { ZYN_INVENTORY_GRADIENT_ARRAY, 57, &ZynArrayElementList::GetGradientElementTransform,
            &ZynArrayElementList::GetGradientElementPosition, false };
        return true;
    default:
        return false;
    }
}

// Tries the record against each kind that stores a reference choice. The answer decides whether
// the conversion shifts the element positions by the depth of element 0.
bool isFrontReference(const ZynSystemLoudSpeakerArray* array)
{
    if (auto* line = dynamic_cast<const ZynKindLoudSpeakerArray<ZynLineArrayData>*>(array))
        return line->GetKindData() && line->GetKindData()->IsFrontReference();
    if (auto* gradient = dynamic_cast<const ZynKindLoudSpeakerArray<ZynGradientArrayData>*>(array))
        return gradient->GetKindData() && gradient->GetKindData()->IsFrontReference();
    if (auto* point = dynamic_cast<const ZynKindLoudSpeakerArray<ZynPointSourceArrayData>*>(array))
        return point->GetKindData() && point->GetKindData()->IsFrontReference();
    // Kinds without such a setting count as front referenced, so their positions get no depth
    // correction.
    return true;
}

// A loudspeaker: a model with rigging rules that is no rigging accessory.
bool isLoudspeakerModel(const QString& model)
{
    // A model the registry does not know yields null and so counts as no loudspeaker. The
    // conversion then gives that element an empty name.
    const ZynRigConstraints* rules = ZynRigConstraintsRegistry::GetRigConstraints(model);
    return rules && !rules->IsGrid();
}

// Accepts null and answers false for it. CollectAutoSplayObjects uses this as its dividing line:
// whatever fails here may serve as a surface, whatever passes never does.
bool isFlownSystem(ZynObject* object)
{
    return object && object->GetObjectType() == ZYN_SYSTEM_OBJECT && object->GetStateFlag()
        && object->GetSubType() == ZynSystemObject::Flown;
}

// Offset that moves the element positions from the front reference to the
// depth-corrected one: the reference position pushed forward by element 0's
// depth, through the object transform, less element 0's position.
void depthCorrection(ZynObject* object, const QString& model, const double first[3], double offset[3])
{
    // Zeroed first, so a model without physical data leaves the elements where they are.
    offset[0] = offset[1] = offset[2] = 0.0;
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    // The guard lives until the function returns, because data points into the store and its Depth
    // is read further down.
    ZynSpeakerDataStore::ReadGuard guard(store);
    const ZynSpeakerPhysicalData* data = store->GetPhysicalData(model);
    if (!data)
        return;
    double reference[3], placed[3];
    object->GetReferencePosition(reference);
    // The depth is scaled by 0.001 before it is added: a Depth of 700 moves the reference by 0.7
    // along the object's own x axis. This has to happen before the transform, so that the push
    // follows the object's rotation.
    reference[0] += data->Depth * 0.001;
    object->GetTransform()->TransformPoint(reference, placed);
    // With element 0 at (2, 0, 5) and the placed reference at (2.7, 0, 5) the offset is (0.7, 0,
    // 0). Adding it puts element 0 exactly on the placed reference.
    for (int k = 0; k < 3; ++k)
        offset[k] = placed[k] - first[k];
}

// The offset is the object's transformed origin less the anchor position. An origin that lands at
// (1, 2, 6) with the anchor at (1, 2, 5) gives (0, 0, 1). The anchor must not be null; the caller
// tests it before choosing this correction.
void anchorCorrection(ZynObject* object, const ZynSystemLoudSpeakerAnchor* anchor, double offset[3])
{
    const double origin[3] = { 0.0, 0.0, 0.0 };
    object->GetTransform()->TransformPoint(origin, offset);
    offset[0] -= anchor->GetX();
    offset[1] -= anchor->GetY();
    offset[2] -= anchor->GetZ();
}

// The cut of a face with a plane; null with fewer than two points.
vtkSmartPointer<vtkPolyData> cutFace(vtkPolyData* face, vtkPlane* plane)
{
    vtkNew<vtkCutter> cutter;
    cutter->SetInputData(face);
    cutter->SetCutFunction(plane);
    cutter->Update();
    // A segment needs two ends. A plane that only touches a corner of the face yields one point
    // and counts as no cut.
    if (cutter->GetOutput()->GetNumberOfPoints() < 2)
        return nullptr;
    // The result is a copy of its own, independent of the cutter, which ends with this function.
    auto result = vtkSmartPointer<vtkPolyData>::New();
    result->DeepCopy(cutter->GetOutput());
    return result;
}

// The segment where the array plane cuts one face, as a target; false when
// the face gives none.
bool surfaceTarget(ZynArrayElementList* list, vtkPolyData* face, vtkPlane* alongY, const double systemUV[2],
    LSIntersectionData& target)
{
    vtkSmartPointer<vtkPolyData> cut = cutFace(face, alongY);
    if (!cut)
        return false;
    vtkPoints* points = cut->GetPoints();
    const vtkIdType count = points->GetNumberOfPoints();
    // All four indices start at point 0 and the loop at point 1, so an index that is still 0 means
    // that no later point beat the first one. The choice of end points below relies on this.
    vtkIdType lowest = 0, highest = 0, mostX = 0, leastX = 0;
    for (vtkIdType i = 1; i < count; ++i) {
        double p[3], low[3], high[3], most[3], least[3];
        points->GetPoint(i, p);
        points->GetPoint(lowest, low);
        points->GetPoint(highest, high);
        points->GetPoint(mostX, most);
        points->GetPoint(leastX, least);
        if (p[2] < low[2])
            lowest = i;
        if (p[2] > high[2])
            highest = i;
        if (p[0] > most[0])
            mostX = i;
        if (p[0] < least[0])
            leastX = i;
    }
    double a[3], b[3];
    // The ends are the lowest and highest points where heights differ. Heights 0, 0, 3 leave
    // lowest at 0 and set highest to 2, so the second branch joins points 0 and 2. If all heights
    // are equal, both indices stay 0 and the x extremes are used instead.
    if (lowest != 0) {
        points->GetPoint(lowest, a);
        points->GetPoint(highest, b);
    } else if (highest != 0) {
        points->GetPoint(0, a);
        points->GetPoint(highest, b);
    } else {
        points->GetPoint(mostX, a);
        points->GetPoint(leastX, b);
    }
    double aUV[2], bUV[2];
    list->ProjectToLocalAxes(a, aUV);
    list->ProjectToLocalAxes(b, bUV);
    // The start is made the end with the larger v. Starting from a = (4, -2) and b = (12, 1) in
    // local axes, the swap makes (12, 1) the start. World and local coordinates must be swapped
    // together, as both go into the target.
    if (aUV[1] < bUV[1]) {
        std::swap(a, b);
        std::swap(aUV, bUV);
    }
    if (aUV[0] < 0.0 && bUV[0] > 0.0) {
        // The surface passes under the array: start where it crosses the array's x-z plane.
        vtkNew<vtkPlane> alongX;
        list->SetPlaneAlongX(alongX);
        if (vtkSmartPointer<vtkPolyData> across = cutFace(face, alongX)) {
            vtkIdType best = 0;
            for (vtkIdType i = 1; i < across->GetNumberOfPoints(); ++i) {
                if (std::abs(across->GetPoint(i)[2]) < std::abs(across->GetPoint(best)[2]))
                    best = i;
            }
            across->GetPoint(best, a);
            list->ProjectToLocalAxes(a, aUV);
        }
    }
    // Only the start is compared with the system, and it must lie strictly beyond it in u: with
    // the system at 0.5, a start at 0.5 is rejected and one at 0.6 is kept. The negated form also
    // rejects a start that is not a number.
    if (!(aUV[0] > systemUV[0]))
        return false;
    // The target is written only after every rejection, so a false return leaves it as the caller
    // passed it.
    target.startX = a[0];
    target.startY = a[1];
    target.startZ = a[2];
    target.endX = b[0];
    target.endY = b[1];
    target.endZ = b[2];
    target.startU = aUV[0];
    target.startV = aUV[1];
    target.endU = bUV[0];
    target.endV = bUV[1];
    target.assignedElements = 0;
    target.smallestSplayLimit = -0.5;
    target.largestSplayLimit = -0.5;
    target.aimingFactor = 0.0;
    return true;
}

} // namespace

// Works on cog in place: the three values are both the starting point and the result. They are
// expected in the units UpdateRiggedCog converts to, not in those the system stores. A null anchor
// leaves them unchanged.
void ZynProject::RunRiggingCalculation(double cog[3], const ZynSystemLoudSpeakerAnchor* anchor)
{
    if (!anchor)
        return;
    const QString type = anchor->GetType();
    // Any anchor type other than the two strings compared below is calculated as flown, so a
    // renamed type string would silently change the kind.
    int kind = ZynSystemObject::Flown;
    if (type == QLatin1String("Gradient Flown Subwoofer Array"))
        kind = ZynSystemObject::Gradient;
    else if (type == QLatin1String("Ground Stacked Loudspeaker System"))
        kind = ZynSystemObject::GroundStacked;
    ZynRiggingCalculator calculator;
    int status = 0;
    double rearLoad = 0.0, frontLoad = 0.0;
    calculator.CalculateArrayElements(
        anchor->GetName(), kind, cog[0], cog[1], cog[2], status, rearLoad, frontLoad, false, false);
}

// Divides the stored values by the unit factor for the calculation and multiplies the result by
// the same factor on the way back. With a factor of 1000, a stored 1500 goes in as 1.5, and if the
// calculation leaves it alone, 1500 is stored again.
void ZynProject::UpdateRiggedCog(ZynSystemObject* system, const ZynSystemLoudSpeakerAnchor* anchor)
{
    if (!system || !anchor)
        return;
    const double f = ZynUnitManager::GetUnitFactor(ZYN_METERS, ZYN_MILLIMETERS, ZYN_UNIT_DISTANCE);
    // The calculation leaves the values it does not find: they start as the
    // system's, never as whatever the stack held.
    const double* kept = system->GetCog();
    double cog[3] = { kept[0] / f, kept[1] / f, kept[2] / f };
    RunRiggingCalculation(cog, anchor);
    system->SetCog(cog[0] * f, cog[1] * f, cog[2] * f);
}

// Appends one entry per element to each of the three lists, rigging accessories included, so equal
// indices belong together if the lists start out at equal length. The lists are not cleared here,
// and on a failure code neither they nor systemName are changed. The system itself is only read.
int ZynProject::ConvertToIndividualLoudspeakers(ZynObject* object, QString& systemName,
    QList<QVector3D>& positions, QStringList& elementNames, QList<QVector3D>& orientations)
{
    if (!object)
        return 50;
    if (!m_layerManager)
        return 53;
    if (object->GetObjectType() != ZYN_SYSTEM_OBJECT)
        return 51;
    ConversionRule rule {};
    if (!conversionRule(object->GetSubType(), rule))
        return 53;
    const QString name = object->GetName();
    ZynSystemLoudSpeakerArray* array = m_arrays[size_t(rule.inventoryType - 1)].value(name, nullptr);
    ZynArrayElementList* list = object->GetArrayElements();
    if (!array || !list)
        return 53;
    systemName = name;

    const std::vector<ZynLoudSpeakerElement>& elements = array->GetElements();
    // For these two anchor points the anchor correction replaces the depth correction; the two are
    // never added together.
    const bool pointSourceAnchor = object->GetSubType() == ZynSystemObject::PointSource && array->GetAnchor()
        && (array->GetAnchor()->GetAnchorPoint() == 15 || array->GetAnchor()->GetAnchorPoint() == 16);
    const bool frontReference = isFrontReference(array);
    // Keeps loudspeaker numbers starting at 1 for the kinds that ask for it. If element 0 is a
    // loudspeaker it becomes "Element 1"; if it is an accessory, the loudspeaker at index 1
    // already gets that number without an offset. Flown and gradient systems use the plain index.
    const int numberOffset = rule.numberFromOneAfterLoudspeaker && !elements.empty()
            && isLoudspeakerModel(elements[0].GetModel())
        ? 1
        : 0;
    double correction[3] = { 0.0, 0.0, 0.0 };
    for (int i = 0; i < int(elements.size()); ++i) {
        vtkNew<vtkTransform> transform;
        (list->*rule.transform)(transform, ZynArrayElementList::World, i);
        double wxyz[4];
        transform->GetOrientationWXYZ(wxyz);
        double axis[3] = { wxyz[1], wxyz[2], wxyz[3] }, euler[3] = { 0.0, 0.0, 0.0 };
        const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
        // The axis is brought to unit length for the Euler conversion; a zero axis stays as it is,
        // which avoids a division by zero.
        if (length > 0.0) {
            for (double& value : axis)
                value /= length;
        }
        AxisAngleToEulerAngles(axis, wxyz[0], euler);

        double position[3] = { 0.0, 0.0, 0.0 };
        (list->*rule.position)(i, ZynArrayElementList::World, position);
        // The correction is found once, from the uncorrected position of element 0, and then added
        // to every element including that one. The system thus shifts as a whole and its spacing
        // is kept. It must be computed before the addition below.
        if (i == 0) {
            if (pointSourceAnchor)
                anchorCorrection(object, array->GetAnchor(), correction);
            else if (!frontReference)
                depthCorrection(object, elements[0].GetModel(), position, correction);
        }
        for (int k = 0; k < 3; ++k)
            position[k] += correction[k];

        const QString model = elements[size_t(i)].GetModel();
        positions.append(QVector3D(float(position[0]), float(position[1]), float(position[2])));
        orientations.append(QVector3D(float(euler[0]), float(euler[1]), float(euler[2])));
        // An accessory gets an empty name rather than no entry, which keeps the three lists in
        // step.
        elementNames.append(isLoudspeakerModel(model)
                ? QStringLiteral("%1 - Element %2").arg(name).arg(i + numberOffset)
                : QString());
    }
    return rule.code;
}

// Changes nothing in the project: 58 means that the single picked object is a gradient system with
// an inventory record, and the other codes tell which condition failed. The name is already set
// when 53 is returned, so a filled name alone does not mean success.
int ZynProject::CheckConvertToFlownSystem(QString& systemName) const
{
    if (m_pickedObjectIds.isEmpty())
        return 49;
    if (m_pickedObjectIds.size() > 1)
        return 50;
    if (!m_layerManager)
        return 51;
    ZynObject* object = m_layerManager->GetObject(m_pickedObjectIds.first());
    if (!object || object->GetObjectType() != ZYN_SYSTEM_OBJECT || !object->GetStateFlag()
        || object->GetSubType() != ZynSystemObject::Gradient)
        return 51;
    systemName = object->GetName();
    if (!m_arrays[ZYN_INVENTORY_GRADIENT_ARRAY - 1].value(systemName, nullptr))
        return 53;
    return 58;
}

// Writes the new place to the inventory anchor first and then to the scene object, so that both
// agree. An unknown name or a record without an anchor changes nothing.
void ZynProject::MoveFlownSystem(const QString& name, double x, double y, double z, double toe)
{
    ZynSystemLoudSpeakerArray* array = m_arrays[ZYN_INVENTORY_FLOWN_ARRAY - 1].value(name, nullptr);
    if (!array || !array->GetAnchor())
        return;
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    anchor->SetToe(toe);
    anchor->SetX(x);
    anchor->SetY(y);
    anchor->SetZ(z);
    ZynSystemObject* system = array->GetSystemObject();
    // Without a scene object only the anchor is moved.
    if (!system)
        return;
    if (system->GetProperties())
        system->GetProperties()->SetRotationZ(float(toe));
    system->SetPosition(x, y, z);
    // Comes last, once the anchor holds the new toe and position and the object has been placed.
    system->ApplyAnchorOrientation();
}

// Copies the id of the object's current layer to its inventory record, so it has to run after the
// object has changed layers. Null, objects that are no system and systems without a layer are
// ignored.
void ZynProject::UpdateInventoryLayerId(ZynObject* object)
{
    auto* system = dynamic_cast<ZynSystemObject*>(object);
    if (!system || !system->GetLayer())
        return;
    const QString guid = system->GetLayer()->GetGUID();
    if (ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray()) {
        array->SetLayerId(guid);
        return;
    }
    // A set state flag marks a loudspeaker system, here one without an array record. Stopping
    // keeps it from changing a microphone that happens to have the same name.
    if (system->GetStateFlag())
        return;
    if (ZynMicrophone* microphone = m_microphones.value(system->GetName(), nullptr))
        microphone->layerId = guid;
}

// Sorts the objects of visible layers into surfaces to aim at and flown systems to splay. Both
// lists are appended to, not cleared.
bool ZynProject::CollectAutoSplayObjects(QList<ZynObject*>& surfaces, QList<ZynObject*>& candidates) const
{
    ForEachLayerObject(m_layerManager.get(), [&](ZynObject* object, ZynLayer* layer) {
        if (!layer->IsVisible())
            return;
        if (!isFlownSystem(object)) {
            // Locked layers still provide surfaces; the lock is tested only for candidates, whose
            // splay would be changed.
            if (object->GetFaceCount() > 0)
                surfaces.append(object);
            return;
        }
        auto* system = dynamic_cast<ZynSystemObject*>(object);
        ZynArrayElementList* list = object->GetArrayElements();
        const QString first = list && list->GetElementCount() > 0 ? list->GetElementName(0) : QString();
        ZynSystemLoudSpeakerArray* array = system ? system->GetLoudSpeakerArray() : nullptr;
        // A candidate needs a named first element that is none of the three listed models, no
        // rear-facing elements, and an anchor with a roll of exactly 0. The null tests stand
        // before the calls that depend on them, so their order matters.
        const bool candidate = !layer->IsLocked() && !first.isEmpty() && first != QLatin1String("VRAK-280")
            && first != QLatin1String("VRAK-530") && first != QLatin1String("VRAK-970")
            && !object->HasRearFacingElements() && array && array->GetAnchor()
            && array->GetAnchor()->GetRoll() == 0.0;
        if (candidate)
            candidates.append(object);
    });
    return false;
}

// Collects the systems, cuts each surface face with the vertical plane of each system and stores
// the resulting targets under the system's name. Systems already in candidates when this is called
// are processed too.
bool ZynProject::CalculateAutoSplayIntersections(
    QList<ZynObject*>& candidates, SpeakerSysLSIntersectionDataMap& map)
{
    QList<ZynObject*> surfaces;
    CollectAutoSplayObjects(surfaces, candidates);
    for (ZynObject* system : candidates) {
        const QString name = system->GetName();
        ZynArrayElementList* list = system->GetArrayElements();
        // This skip stands before the rotation is changed. A new early exit further down would
        // have to restore the rotation first.
        if (!list || !m_groupedLoudspeakers.contains(name))
            continue;
        // The three numbers are copied because the rotation is overwritten next and must be put
        // back at the end of the pass.
        const double kept[3] = { list->GetRotation()[0], list->GetRotation()[1], list->GetRotation()[2] };
        // The second rotation component is zeroed while the plane and the local axes are in use,
        // so that targets do not depend on the system's present value. The transform has to be
        // updated before the plane is taken from it.
        list->SetRotation(kept[0], 0.0, kept[2]);
        list->UpdateTransform();
        vtkNew<vtkPlane> alongY;
        list->SetPlaneAlongY(alongY);

        double systemPosition[3] = { 0.0, 0.0, 0.0 }, systemUV[2];
        if (const ZynPrimitiveProperties* properties = system->GetProperties()) {
            systemPosition[0] = properties->x;
            systemPosition[1] = properties->y;
            systemPosition[2] = properties->z;
        }
        list->ProjectToLocalAxes(systemPosition, systemUV);

        QVector<LSIntersectionData> targets;
        for (ZynObject* surface : surfaces) {
            for (int id = 0; id < surface->GetFaceCount(); ++id) {
                // Only faces whose prediction state is 1 become targets.
                if (surface->GetFacePredictionState(id) != 1)
                    continue;
                vtkSmartPointer<vtkPolyData> face = GetWorldFaceData(surface, id, false);
                LSIntersectionData target;
                if (!face || !surfaceTarget(list, face, alongY, systemUV, target))
                    continue;
                target.surfaceName = surface->GetName() + QStringLiteral(" - ") + surface->GetFaceName(id);
                targets.append(target);
            }
        }
        // Targets run from the largest startV to the smallest: 0.5, 2, -1 becomes 2, 0.5, -1. The
        // stable sort keeps equal values in the order of surfaces and faces, so repeated runs give
        // the same list.
        std::stable_sort(targets.begin(), targets.end(),
            [](const LSIntersectionData& a, const LSIntersectionData& b) { return a.startV > b.startV; });
        // An entry already in the map wins and the new targets are dropped, so a caller who wants
        // fresh results must pass a map without that name. A system that hits no face is stored
        // with an empty list.
        if (!map.contains(name))
            map.insert(name, targets);

        // Puts back the rotation saved at the start of the pass, and the update makes the
        // transform follow it.
        list->SetRotation(kept[0], kept[1], kept[2]);
        list->UpdateTransform();
    }
    return false;
}
