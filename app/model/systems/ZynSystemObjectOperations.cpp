// Operations on a placed loudspeaker system or microphone: aim direction,
// anchor-point moves, element angles, copies of the element data, beam lines
// and the mirrored copy.
#include "model/systems/ZynSystemObject.h"

#include "common/ZynUnitManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynProductFamilies.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"

#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkTransform.h>

#include <algorithm>

namespace {
// Rotation about x by `x`, then about y by `y`, then about z by `z` (degrees).
void RotateXYZ(vtkTransform* transform, double x, double y, double z)
{
    // Post-multiplication makes the rotations act in the order they are called. The transform
    // stays in this mode for the caller, so whatever is concatenated later acts after them.
    transform->PostMultiply();
    transform->Identity();
    transform->RotateX(x);
    transform->RotateY(y);
    transform->RotateZ(z);
}

// Anchor points that lie between two elements of a point-source array.
bool IsBetweenElements(int point)
{
    return point == ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER_ALT || point == ZYN_ANCHOR_REAR_OF_LOUDSPEAKER_ALT;
}
} // namespace

// Turns only the x part of the reference position by the anchor angles and adds the y and z parts
// unturned. With p = (2, 0.5, 1) and a toe of 90 degrees, (2, 0, 0) becomes (0, 2, 0) and the
// result is (0, 2.5, 1). The vector is not normalised, and direction is left unwritten when there
// is no loudspeaker or array.
void ZynSystemObject::GetAimDirection(double direction[3])
{
    if (!m_loudspeaker)
        return;
    ZynSystemLoudSpeakerArray* array = GetLoudSpeakerArray();
    if (!array)
        return;
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    double p[3];
    GetReferencePosition(p);
    vtkNew<vtkTransform> r;
    RotateXYZ(r, anchor->GetRoll(), anchor->GetTilt(), anchor->GetToe());
    const double along[3] = { p[0], 0.0, 0.0 };
    r->TransformPoint(along, direction);
    direction[1] += p[1];
    direction[2] += p[2];
}

// The result is the object's position plus the turned and scaled step from the current anchor
// point to the given one. For the current point itself the step is zero and the position comes
// back. Without an array or properties the result is all zeros.
void ZynSystemObject::GetAnchorPointOffset(int point, double offset[3])
{
    offset[0] = offset[1] = offset[2] = 0.0;
    ZynSystemLoudSpeakerArray* array = GetLoudSpeakerArray();
    if (!array || !m_properties)
        return;
    double current[3], target[3];
    GetAnchorPointPosition(array->GetAnchor()->GetAnchorPoint(), current);
    GetAnchorPointPosition(point, target);
    vtkNew<vtkTransform> r;
    RotateXYZ(r, m_properties->rotX, m_properties->rotY, m_properties->rotZ);
    ApplyScaleToTransform(r);
    const double v[3] = { target[0] - current[0], target[1] - current[1], target[2] - current[2] };
    // TransformVector leaves out any translation, which is right for a difference of two points;
    // the position is added separately below.
    r->TransformVector(v, offset);
    double position[3];
    GetPosition(position);
    for (int j = 0; j < 3; ++j)
        offset[j] += position[j];
}

// Switches the anchor to another point and, with recompute, shifts the stored position by the same
// step, so that the loudspeakers stay where they are. An empty referenceIndex keeps the present
// one. Without recompute only the anchor's point and index change.
void ZynSystemObject::SetAnchorPoint(int point, std::optional<int> referenceIndex, bool recompute)
{
    if (!m_loudspeaker || !m_properties)
        return;
    ZynSystemLoudSpeakerArray* array = GetLoudSpeakerArray();
    if (!array)
        return;
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    double before[3];
    // Has to be read before the anchor changes, as the same call afterwards gives the new
    // reference position.
    GetReferencePosition(before);
    anchor->SetAnchorPoint(point);
    if (referenceIndex)
        anchor->SetReferenceIndex(*referenceIndex);
    if (!recompute)
        return;
    double after[3];
    GetReferencePosition(after);
    vtkNew<vtkTransform> r;
    RotateXYZ(r, m_properties->rotX, m_properties->rotY, m_properties->rotZ);
    // The step is in the unturned model and must be rotated before it is added. With after -
    // before = (1, 0, 0) and rotZ = 90, moved is (0, 1, 0), so y grows by 1 and x stays.
    const double d[3] = { after[0] - before[0], after[1] - before[1], after[2] - before[2] };
    double moved[3];
    r->TransformVector(d, moved);
    m_properties->SetX(float(m_properties->x + moved[0]));
    m_properties->SetY(float(m_properties->y + moved[1]));
    m_properties->SetZ(float(m_properties->z + moved[2]));
    // The anchor record needs the new position as well, because ApplyAnchorOrientation places the
    // model from the anchor and would otherwise put it back at the old spot.
    double position[3];
    GetPosition(position);
    anchor->SetX(position[0]);
    anchor->SetY(position[1]);
    anchor->SetZ(position[2]);
}

void ZynSystemObject::ApplyElementSplayAngles()
{
    if (!m_loudspeaker)
        return;
    ZynSystemLoudSpeakerArray* array = GetLoudSpeakerArray();
    ZynArrayElementList* list = GetArrayElements();
    if (!array || !list)
        return;
    const int kind = GetSubType();
    // For the remaining kinds list entry i belongs to element i of the record. The list holds the
    // angle with the opposite sign: a splay of 3 is written as -3.
    if (kind != GroundStacked && kind != PointSource && kind != NPointSource) {
        const auto& elements = array->GetElements();
        for (size_t i = 0; i < elements.size(); ++i)
            list->SetElementAngle(int(i), -elements[i].GetSplayAngle());
    }
    // Otherwise the list is no copy of the record: a point source starts at
    // its reference element and runs back from it, an N-point source holds
    // each plate twice, and a stack keeps the sign of its reversed
    // subwoofers. Their rebuild writes each angle where it belongs.
    m_modelDirty = true;
    // Runs with m_modelDirty already set. For the three kinds named above it ends in
    // BuildArrayModel, for the others in the base class.
    RebuildArrayModel();
    RebuildCentreLines();
}

// Carries the position from the microphone record to the properties and the model, not the other
// way. The transform is a plain translation, so no rotation is applied. Loudspeaker objects are
// left alone.
void ZynSystemObject::UpdateMicrophonePosition()
{
    if (m_loudspeaker || !m_properties)
        return;
    ZynMicrophone* microphone = GetMicrophone();
    if (!microphone)
        return;
    m_properties->SetX(float(microphone->x));
    m_properties->SetY(float(microphone->y));
    m_properties->SetZ(float(microphone->z));
    vtkNew<vtkTransform> t;
    t->Translate(microphone->x, microphone->y, microphone->z);
    ApplyTransform(t, true);
}

// Gives the caller a list of its own, or null when this object has none.
std::unique_ptr<ZynArrayElementList> ZynSystemObject::CloneArrayElementList() const
{
    const ZynArrayElementList* source = GetArrayElements();
    if (!source)
        return nullptr;
    auto copy = std::make_unique<ZynArrayElementList>();
    const double* p = source->GetPosition();
    const double* r = source->GetRotation();
    copy->SetPosition(p[0], p[1], p[2]);
    copy->SetRotation(r[0], r[1], r[2]);
    // Called once position and rotation are both set, so the transform is computed from the copied
    // values.
    copy->UpdateTransform();
    for (int i = 0; i < source->GetElementCount(); ++i) {
        ZynArrayElement from;
        source->GetElement(i, from);
        // Pivot vectors, angle limits and the reference index keep their defaults.
        ZynArrayElement element;
        element.SetName(from.GetName());
        element.SetAngle(from.GetAngle());
        element.SetFrame(from.IsFrame());
        // These pointers refer into from, which lives until the end of this pass of the loop.
        const ZynElementPoint* points[5] = { &from.GetPoint1(), &from.GetPoint2(), &from.GetPoint3(),
            &from.GetPoint4(), &from.GetPoint5() };
        element.SetPoint1((*points[0])[0], (*points[0])[1], (*points[0])[2]);
        element.SetPoint2((*points[1])[0], (*points[1])[1], (*points[1])[2]);
        element.SetPoint3((*points[2])[0], (*points[2])[1], (*points[2])[2]);
        element.SetPoint4((*points[3])[0], (*points[3])[1], (*points[3])[2]);
        element.SetPoint5((*points[4])[0], (*points[4])[1], (*points[4])[2]);
        copy->AddElement(element);
    }
    return copy;
}

QList<ZynElementPlacement> ZynSystemObject::CloneElementPlacements() const
{
    QList<ZynElementPlacement> copies;
    for (const ZynElementPlacement& record : m_elementPlacements) {
        ZynElementPlacement copy = record;
        // Copying the record copies only the smart pointer, so both would share one transform. A
        // new one with the same matrix lets either side change its placement without moving the
        // other.
        copy.transform = vtkSmartPointer<vtkTransform>::New();
        copy.transform->DeepCopy(record.transform);
        copies.append(copy);
    }
    return copies;
}

// Works for column loudspeakers only; other objects return untouched.
void ZynSystemObject::SetBeamLineVisibility(bool flag)
{
    if (!m_loudspeaker || !m_column)
        return;
    for (const auto& list : m_beamLineActors)
        for (const auto& actor : list)
            actor->SetVisibility(flag);
    // The centre lines are set again from their own flag, not from the flag passed in.
    SetCenterLineVisibility(m_showCenterLines);
}

// Stores the values only; nothing is recomputed or redrawn here.
void ZynSystemObject::SetCog(double x, double y, double z)
{
    m_cog[0] = x;
    m_cog[1] = y;
    m_cog[2] = z;
}

// An index outside the list gives null, so callers have to test the result.
vtkPolyData* ZynSystemObject::GetColumnLineData(int index) const
{
    return index >= 0 && index < int(m_columnLineData.size()) ? m_columnLineData[size_t(index)].Get()
                                                              : nullptr;
}

vtkPolyData* ZynSystemObject::GetBeamLineData(int index) const
{
    return index >= 0 && index < int(m_beamLineData.size()) ? m_beamLineData[size_t(index)].Get() : nullptr;
}

// Returns a reference and so cannot answer "none": the index is clamped instead. With three lists,
// -1 gives the first and 7 the last. At least one list must exist.
const QList<vtkSmartPointer<vtkActor>>& ZynSystemObject::GetBeamLineActors(int index) const
{
    return m_beamLineActors[size_t(std::clamp(index, 0, int(m_beamLineActors.size()) - 1))];
}

vtkPolyData* ZynSystemObject::GetBeamDisplayData(int line) const
{
    return line < 2 ? GetColumnLineData(line) : GetBeamLineData(line - 2);
}

const QList<vtkSmartPointer<vtkActor>>& ZynSystemObject::GetBeamDisplayActors(int line) const
{
    if (line <= 0)
        return m_columnLineActors;
    if (line == 1)
        return m_columnProcessorLineActors;
    return GetBeamLineActors(line - 2);
}

// Replaces the line data by new, empty objects and points the existing actors at them. Without the
// second step the mappers would hold on to the old data and keep drawing it.
void ZynSystemObject::ResetBeamDisplay()
{
    const auto repoint = [](const QList<vtkSmartPointer<vtkActor>>& actors, vtkPolyData* data) {
        for (const auto& actor : actors) {
            // Actors without a mapper, or with one of another type, give null here and are passed
            // over.
            if (auto* mapper = vtkPolyDataMapper::SafeDownCast(actor->GetMapper()))
                mapper->SetInputData(data);
        }
    };
    for (size_t i = 0; i < m_columnLineData.size(); ++i) {
        m_columnLineData[i] = vtkSmartPointer<vtkPolyData>::New();
        m_columnLineData[i]->SetPoints(vtkSmartPointer<vtkPoints>::New());
        m_columnLineData[i]->SetLines(vtkSmartPointer<vtkCellArray>::New());
        // Entry 0 belongs to the column line actors and the rest to the processor line actors, the
        // same split as in GetBeamDisplayActors.
        repoint(i == 0 ? m_columnLineActors : m_columnProcessorLineActors, m_columnLineData[i]);
    }
    for (size_t i = 0; i < m_beamLineData.size(); ++i) {
        m_beamLineData[i] = vtkSmartPointer<vtkPolyData>::New();
        // Data and actors are paired by index, so m_beamLineActors needs at least as many lists as
        // m_beamLineData.
        repoint(m_beamLineActors[i], m_beamLineData[i]);
    }
}

// --- mirrored copy -----------------------------------------------------------------

ZynObject* ZynSystemObject::GetMirroredOutput(int axis, bool withAngles)
{
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project || !m_properties || axis < 0 || axis > 2)
        return nullptr;
    ZynObject* created = project->CreateObjectCopy(this, 0);
    auto* copy = dynamic_cast<ZynSystemObject*>(created);
    // The project owns what it created (it may sit in a layer already).
    if (!copy || !copy->m_properties)
        return nullptr;

    double p[3];
    GetPosition(p);
    ZynPrimitiveProperties* properties = copy->m_properties.get();
    // Position and angles are read from this object, not from the copy, so the formulas below
    // start from the original values.
    const float roll = m_properties->rotX;
    const float tilt = m_properties->rotY;
    const float toe = m_properties->rotZ;
    // Example: x = 3, roll 10, toe 30 become x = -3, roll -10, toe 150; tilt is kept. A direction
    // 30 degrees off the x axis points 150 degrees off it once x is reversed.
    if (axis == 0) {
        properties->SetX(float(-p[0]));
        if (withAngles) {
            properties->SetRotationX(-roll);
            properties->SetRotationZ(180.0f - toe);
        }
    } else if (axis == 1) {
        // Example: toe 30 becomes -30 and roll 10 becomes -10; tilt is kept.
        properties->SetY(float(-p[1]));
        if (withAngles) {
            properties->SetRotationX(-roll);
            properties->SetRotationZ(-toe);
        }
    } else {
        // Example: roll 10 becomes 170 and tilt 5 becomes -5; toe is kept.
        properties->SetZ(float(-p[2]));
        if (withAngles) {
            properties->SetRotationX(180.0f - roll);
            properties->SetRotationY(-tilt);
        }
    }

    copy->MoveToPropertiesPosition(true, false);
    if (!copy->m_loudspeaker) {
        // The record has to take the new position first: UpdateMicrophonePosition reads the record
        // and would otherwise write the unmirrored position back.
        copy->SyncMicrophoneFromProperties();
        copy->UpdateMicrophonePosition();
        return copy;
    }
    // Same order as for the microphone: ApplyAnchorOrientation places the model from the anchor,
    // so the anchor must hold the mirrored values by then.
    copy->SyncAnchorFromProperties();
    copy->ApplyAnchorOrientation();

    ZynSystemLoudSpeakerArray* array = copy->GetLoudSpeakerArray();
    if (!array)
        return copy;
    const int kind = copy->GetSubType();
    if ((kind == Flown || kind == Gradient || kind == GroundStacked) && !array->GetElements().empty()) {
        project->UpdateRiggedCog(copy, array->GetAnchor());
    }
    // Without angles the copy keeps its element order and is only moved.
    if (withAngles && (kind == PointSource || kind == NPointSource)) {
        if (kind == PointSource)
            copy->ReversePointSourceElements();
        else
            copy->ReverseNPointSourceElements();
        // The sizes are those of the array as it is built now, as a rebuild
        // from the record (an undo, a reopened file) makes them.
        copy->CreateGeometry();
    }
    return copy;
}

// Reverses the element order, flips the sign of each splay angle and lets the reference follow its
// element to the new place. An empty array is left as it is.
void ZynSystemObject::ReversePointSourceElements()
{
    ZynSystemLoudSpeakerArray* array = GetLoudSpeakerArray();
    if (!array || array->GetElements().empty())
        return;
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    const std::vector<ZynLoudSpeakerElement>& elements = array->GetElements();
    const int count = int(elements.size());
    std::vector<ZynLoudSpeakerElement> reversed;
    reversed.reserve(elements.size());
    // A new vector is filled while the record is still unchanged; it replaces the old elements in
    // one step further down.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        reversed.emplace_back(it->GetModel(), -it->GetSplayAngle(), it->IsCenterLine(),
            it->GetProcessorName(), it->GetOutputChannelName());

    // "No reference element chosen" (-1) means the first.
    const int reference = std::max(0, anchor->GetReferenceIndex());
    // A reference past the last element ends the work before anything is written, so record,
    // anchor and model stay as they were.
    if (reference >= count)
        return;
    // The place of the same element counted from the other end: with 4 elements, index 1 becomes
    // 2.
    int f = count - 1 - reference;
    // For an array of another type the cast gives null; the stored reference number is then
    // skipped, while elements and anchor are still updated.
    auto* pointSourceArray = dynamic_cast<ZynKindLoudSpeakerArray<ZynPointSourceArrayData>*>(array);
    ZynPointSourceArrayData* kindData = pointSourceArray ? pointSourceArray->GetKindData() : nullptr;
    if (IsBetweenElements(anchor->GetAnchorPoint())) {
        if (reference != 0 && count == 2)
            f = 0;
        // Stored as a one-based number halfway between two elements: f = 2 gives "2.5", between
        // the second and the third.
        if (kindData)
            kindData->SetReferenceLoudSpeaker(QString::number(f + 0.5, 'g', 6));
    } else {
        // The new reference element gets a splay of zero, and its one-based number is stored: f =
        // 2 gives "3".
        reversed[size_t(f)].SetSplayAngle(0.0);
        if (kindData)
            kindData->SetReferenceLoudSpeaker(QString::number(f + 1));
    }
    // The record must hold the reversed elements before the builder runs.
    array->SetElements(reversed);
    BuildPointSourceArray(f);
    anchor->SetReferenceIndex(f);
}

// Reverses the elements but, unlike ReversePointSourceElements, keeps the sign of their splay
// angles. A plate at the end stays at the end.
void ZynSystemObject::ReverseNPointSourceElements()
{
    ZynSystemLoudSpeakerArray* array = GetLoudSpeakerArray();
    if (!array || array->GetElements().empty())
        return;
    const std::vector<ZynLoudSpeakerElement>& elements = array->GetElements();
    // An array that starts with this model is left wholly unchanged, its reference index included.
    if (elements.front().GetModel() == QLatin1String("FENK-K7"))
        return;
    const int count = int(elements.size());
    const int plates
        = int(std::count_if(elements.begin(), elements.end(), [](const ZynLoudSpeakerElement& element) {
              return ZynProductFamilies::IsPlate(element.GetModel());
          }));
    const bool plateLast = ZynProductFamilies::IsPlate(elements.back().GetModel());
    // The end of the part to be reversed, leaving out a closing plate.
    const auto body = plateLast ? std::prev(elements.end()) : elements.end();

    // With elements A, B, C and a closing plate P this copies C, B, A; P is appended again below.
    std::vector<ZynLoudSpeakerElement> reversed(std::make_reverse_iterator(body), elements.rend());
    if (plateLast) {
        const ZynLoudSpeakerElement& last = elements.back();
        // The plate keeps its model and splay, but gets no centre line and empty processor and
        // output channel names.
        reversed.emplace_back(last.GetModel(), last.GetSplayAngle(), false, QString(), QString());
    }
    ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    int f = anchor->GetReferenceIndex();
    // Plates do not count as reference positions: 5 elements with one plate give highest = 3, so
    // index 1 becomes 2. An index of -1 or above highest is kept.
    const int highest = count - plates - 1;
    if (f >= 0 && f <= highest)
        f = highest - f;
    anchor->SetReferenceIndex(f);
    array->SetElements(reversed);
    // The anchor may keep -1 for "none chosen", while the builder needs a real index and gets 0.
    BuildNPointSourceArray(std::max(0, f));
}
