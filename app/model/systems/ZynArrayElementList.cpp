/*
 * Computes where the elements of an array sit by composing vtkTransform steps joint by joint. The
 * transform getters share BeginChain, which settles the short modes and the scale, and then
 * continue with the chain for their kind of array. Chains run in PreMultiply order, so a step
 * written later acts on the element's points earlier. The position getters send an element's
 * points through these transforms. SetPosition and SetRotation only store values, so
 * UpdateTransform must run before world results and planes reflect them.
 */
#include "model/systems/ZynArrayElementList.h"

#include "common/ZynUnitManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/systems/ZynProductFamilies.h"
#include "model/systems/ZynSpeakerDataStore.h"

#include <QStringList>

#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkPlane.h>

#include <cmath>

namespace {
const QString VerroName = QStringLiteral("VERRO");
const QString CaddoName = QStringLiteral("CADDO");
const QString PeltoName = QStringLiteral("PELTO");
const QString SubS = QStringLiteral("310-SUBRA");
const QString SubF = QStringLiteral("310-SUBRA front facing");
const QString SubR = QStringLiteral("310-SUBRA rear facing");

double MillimetreFactor()
{
    return ZynUnitManager::GetUnitFactor(ZYN_MILLIMETERS, ZYN_METERS, ZYN_UNIT_DISTANCE);
}

void TranslateBy(vtkTransform* transform, const ZynElementPoint& point, double sign)
{
    transform->Translate(sign * point[0], sign * point[1], sign * point[2]);
}

// Pivot of one element: point 2 when the angle is below the threshold, else point 1.
void Pivot(vtkTransform* transform, const ZynArrayElement& element, double threshold)
{
    // The comparison is strict: with a threshold of -10, an angle of -12 hangs from point 2 and
    // exactly -10 from point 1.
    TranslateBy(transform, element.GetAngle() < threshold ? element.GetPoint2() : element.GetPoint1(), -1.0);
}

bool IsSubwoofer(const QString& name)
{
    return name == SubS || name == SubF || name == SubR;
}

// True when the joint runs from point 5 of the lower element to point 1 or 2 of the upper one.
// Order matters: PELTO on CADDO is a pair, CADDO on PELTO is not.
bool IsStackingPair(const QString& lower, const QString& upper)
{
    if (lower == upper
        && (lower == QLatin1String("Sorrel") || lower == VerroName || lower == PeltoName
            || lower == CaddoName))
        return true;
    if (lower == CaddoName && upper == PeltoName)
        return true;
    if ((lower == SubS && (upper == SubS || upper == SubF || upper == SubR))
        || (lower == SubF && (upper == SubF || upper == SubR))
        || (lower == SubR && (upper == SubF || upper == SubR)))
        return true;
    return IsSubwoofer(lower) && (upper == CaddoName || upper == PeltoName);
}
} // namespace

ZynArrayElementList::ZynArrayElementList()
{
    m_transform->Identity();
}

void ZynArrayElementList::SetPosition(double x, double y, double z)
{
    m_position[0] = x;
    m_position[1] = y;
    m_position[2] = z;
}

void ZynArrayElementList::SetRotation(double x, double y, double z)
{
    m_rotation[0] = x;
    m_rotation[1] = y;
    m_rotation[2] = z;
}

// Builds the rotation as a quaternion in which the x turn acts first, then y, then z. Call it
// after SetPosition or SetRotation, since these leave the transform as it was.
void ZynArrayElementList::UpdateTransform()
{
    const double h[3] = { vtkMath::RadiansFromDegrees(m_rotation[0]) / 2.0,
        vtkMath::RadiansFromDegrees(m_rotation[1]) / 2.0, vtkMath::RadiansFromDegrees(m_rotation[2]) / 2.0 };
    const double qx[4] = { std::cos(h[0]), std::sin(h[0]), 0, 0 };
    const double qy[4] = { std::cos(h[1]), 0, std::sin(h[1]), 0 };
    const double qz[4] = { std::cos(h[2]), 0, 0, std::sin(h[2]) };
    double qzy[4], q[4];
    vtkMath::MultiplyQuaternion(qz, qy, qzy);
    vtkMath::MultiplyQuaternion(qzy, qx, q);
    // The vector part has the length of the sine of half the turn, so atan2 against q[0] recovers
    // the angle. A rotation of (0, 0, 90) gives q = (0.707, 0, 0, 0.707), length 0.707 and 90
    // degrees about z.
    const double length = std::sqrt(q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    m_transform->PreMultiply();
    m_transform->Identity();
    m_transform->Translate(m_position);
    // A zero rotation has no axis; the test avoids dividing by zero.
    if (length > 0.0)
        m_transform->RotateWXYZ(vtkMath::DegreesFromRadians(2.0 * std::atan2(length, q[0])), q[1] / length,
            q[2] / length, q[3] / length);
}

bool ZynArrayElementList::GetElement(int index, ZynArrayElement& element) const
{
    if (!InRange(index))
        return false;
    element = m_elements[size_t(index)];
    return true;
}

QString ZynArrayElementList::GetElementName(int index) const
{
    return InRange(index) ? m_elements[size_t(index)].GetName() : QString();
}

void ZynArrayElementList::SetElement(int index, const ZynArrayElement& element)
{
    if (InRange(index))
        m_elements[size_t(index)] = element;
}

void ZynArrayElementList::SetElementAngle(int index, double angle)
{
    if (InRange(index))
        m_elements[size_t(index)].SetAngle(angle);
}

double ZynArrayElementList::GetCumulativeAngle(int index) const
{
    if (!InRange(index))
        return 0.0;
    double sum = 0.0;
    for (int i = 0; i <= index; ++i)
        sum += m_elements[size_t(i)].GetAngle();
    return sum;
}

bool ZynArrayElementList::IsTransitionFrame(const QString& name)
{
    return name == QLatin1String("DOLK-QUILL-M/BRASK") || name == QLatin1String("DOLK-QUILL-M/VERRO")
        || name == QLatin1String("DOLK-BRASK/TAMSIN");
}

int ZynArrayElementList::CountTransitionFrames() const
{
    int count = 0;
    for (const ZynArrayElement& element : m_elements)
        count += IsTransitionFrame(element.GetName()) ? 1 : 0;
    return count;
}

// Also returns false without an active project or when the number of flags differs from the number
// of elements, so after a true result callers can index the flags by element.
bool ZynArrayElementList::RearFacingFlags(QList<bool>& flags) const
{
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project)
        return false;
    QStringList names;
    for (const ZynArrayElement& element : m_elements)
        names << element.GetName();
    return ZynProject::GetRearFacingElements(names, flags) && flags.size() == int(m_elements.size());
}

// Returns true when the transform is already complete. The callers check the pointer and k first,
// as neither is tested here.
bool ZynArrayElementList::BeginChain(vtkTransform* transform, int mode, int k) const
{
    transform->PreMultiply();
    transform->Identity();
    if (mode == Identity)
        return true;
    if (mode == Single) {
        const ZynArrayElement& element = m_elements[size_t(k)];
        transform->RotateY(-element.GetAngle());
        Pivot(transform, element, -10.0);
        return true;
    }
    // The list transform goes in before the scale, so points are first scaled from millimetres and
    // then rotated and moved by the list's position in metres.
    if (mode == World)
        transform->Concatenate(m_transform);
    const double f = MillimetreFactor();
    transform->Scale(f, f, f);
    return false;
}

// Hangs elements 0 to k from one another. Turns accumulate: angles of -2 and -3 leave element 1
// turned by 5 degrees in total.
void ZynArrayElementList::FlownChain(vtkTransform* transform, int k, bool rearFlags) const
{
    QList<bool> flags;
    const bool flip = rearFlags && RearFacingFlags(flags);
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    const ZynSpeakerDataStore::ReadGuard guard(store);
    bool afterTransition = false;
    for (int i = 0; i <= k; ++i) {
        const ZynArrayElement& element = m_elements[size_t(i)];
        // A half turn carries on to the elements after it, so it is added only where the facing
        // changes: flags false, true, true, false turn at 1 and 3. Facing is relative to element
        // 0, which gets no half turn.
        if (flip && i > 0 && flags[i] != flags[i - 1])
            transform->RotateZ(180.0);
        transform->RotateY(-element.GetAngle());
        // Right after a transition frame the switch to point 2 comes sooner: an angle of -7 takes
        // point 2 there and point 1 elsewhere.
        Pivot(transform, element, afterTransition ? -5.0 : -10.0);
        if (i == k)
            break;
        // VERRO takes its attachment point from the physical data, chosen by the next element's
        // angle: -7 selects LRP_DDF_RP2, -6 selects LRP_DDF_RP1. Without a record no shift is
        // added.
        if (element.GetName() == VerroName) {
            if (const ZynSpeakerPhysicalData* data = store->GetPhysicalData(element.GetName())) {
                const ZynPoint3& p = AngleAt(i + 1) < -6.0 ? data->LRP_DDF_RP2 : data->LRP_DDF_RP1;
                transform->Translate(p[0], p[1], p[2]);
            }
        } else {
            TranslateBy(transform, element.GetPoint5(), 1.0);
        }
        afterTransition = IsTransitionFrame(element.GetName());
    }
}

void ZynArrayElementList::GetElementTransform(vtkTransform* transform, int mode, int k) const
{
    if (!transform || !InRange(k) || BeginChain(transform, mode, k))
        return;
    FlownChain(transform, k, mode == World);
}

double ZynArrayElementList::GradientRearOffset(const QString& name)
{
    if (name == QLatin1String("420-SUBRA"))
        return 260.0;
    if (name == QLatin1String("530-SUBRA"))
        return 192.5;
    if (name == QLatin1String("970-SUBRA"))
        return 94.0;
    if (name == SubS)
        return 217.75;
    return 0.0;
}

// Adds a half turn about an axis parallel to z through -shift. In x and y a point p goes to -p - 2
// * shift, while z is unchanged because the two z shifts cancel. For 310-SUBRA with a zero centre,
// shift x is -108.875, so x = 0 lands at 217.75.
void ZynArrayElementList::RearFlip(vtkTransform* transform, const ZynArrayElement& element) const
{
    double c[3] = { 0, 0, 0 };
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    {
        const ZynSpeakerDataStore::ReadGuard guard(store);
        if (const ZynSpeakerModel* model = store->GetModel(element.GetName()))
            for (int j = 0; j < 3; ++j)
                c[j] = model->centre[j];
    }
    const double d = GradientRearOffset(element.GetName());
    const double shift[3] = { (c[0] - d) / 2.0, c[1] / 2.0, c[2] / 2.0 };
    vtkNew<vtkTransform> flip;
    flip->Translate(-shift[0], -shift[1], -shift[2]);
    flip->RotateZ(-180.0);
    flip->Translate(shift);
    transform->Concatenate(flip);
}

void ZynArrayElementList::GetGradientElementTransform(vtkTransform* transform, int mode, int k) const
{
    if (!transform || !InRange(k) || BeginChain(transform, mode, k))
        return;
    const int n = GetElementCount();
    // With these counts the elements after the first form sets of three. Flips accumulate, so
    // leaving one out at 4, 7, 10 and 13 lets a new set start facing as the previous one ended:
    // for n = 7 in world mode, elements 0 to 6 face front, front, rear, front, front, rear, front.
    const bool skipPattern = n == 7 || n == 10 || n == 13 || n == 16;
    for (int i = 0; i <= k; ++i) {
        const ZynArrayElement& element = m_elements[size_t(i)];
        const bool skipped = skipPattern && (i == 4 || i == 7 || i == 10 || i == 13);
        if (mode == World && i >= 2 && !skipped)
            RearFlip(transform, element);
        transform->RotateY(-element.GetAngle());
        Pivot(transform, element, -10.0);
        if (i < k)
            TranslateBy(transform, element.GetPoint5(), 1.0);
    }
}

// In world mode the loop joins element i to i + 1 from the base up, and element k is then anchored
// by what lies below it.
void ZynArrayElementList::GetGroundStackElementTransform(vtkTransform* transform, int mode, int k) const
{
    if (!transform || !InRange(k) || BeginChain(transform, mode, k))
        return;
    if (mode == Array) {
        FlownChain(transform, k, false);
        return;
    }
    QList<bool> flags;
    const bool flip = RearFacingFlags(flags);

    const ZynArrayElement& first = m_elements.front();
    // Copied out because it is used after the guard's scope ends. For a frame, minus half the
    // front height replaces z: a height of 100 gives -50 and so raises the stack by 50. Without a
    // record the base stays zero.
    double base[3] = { 0, 0, 0 };
    {
        ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
        const ZynSpeakerDataStore::ReadGuard guard(store);
        const ZynSpeakerPhysicalData* data = store->GetPhysicalData(first.GetName());
        if (data) {
            base[0] = data->LAP_FCB[0];
            base[1] = data->LAP_FCB[1];
            base[2] = data->LAP_FCB[2];
        }
        if (first.IsFrame())
            base[2] = data ? -data->FrontHeight / 2.0 : 0.0;
    }
    // Ground stacks switch points on positive angles, where flown chains use negative ones: 7
    // takes point 2, 6 still takes point 1.
    auto pivotAbove = [transform](const ZynArrayElement& element) {
        TranslateBy(transform, element.GetAngle() > 6.0 ? element.GetPoint2() : element.GetPoint1(), -1.0);
    };

    if (k == 0) {
        // The element alone: turned first, then shifted onto its base point.
        transform->RotateY(-first.GetAngle());
        transform->Translate(-base[0], -base[1], -base[2]);
        if (first.IsFrame())
            pivotAbove(first);
        return;
    }

    transform->Translate(-base[0], -base[1], -base[2]);
    for (int i = 0; i < k; ++i) {
        const ZynArrayElement& element = m_elements[size_t(i)];
        const ZynArrayElement& next = m_elements[size_t(i + 1)];
        if (flip && i > 0 && flags[i] != flags[i - 1])
            transform->RotateZ(180.0);
        transform->RotateY(-element.GetAngle());
        if (element.IsFrame() || IsStackingPair(element.GetName(), next.GetName())) {
            pivotAbove(element);
            TranslateBy(transform, element.GetPoint5(), 1.0);
        } else {
            // The joint runs the other way round: this element is held at its point 5 and the next
            // one starts from its point 1 or 2, picked by the next angle, with 10 still giving
            // point 1.
            TranslateBy(transform, element.GetPoint5(), -1.0);
            TranslateBy(transform, next.GetAngle() > 10.0 ? element.GetPoint2() : element.GetPoint1(), 1.0);
        }
    }

    // Element k has no joint above it to consider, so its anchor depends on what lies below: point
    // 5 on the named ground-stack frame or on a loudspeaker it forms no pair with, point 1 or 2
    // otherwise.
    const ZynArrayElement& element = m_elements[size_t(k)];
    const ZynArrayElement& below = m_elements[size_t(k - 1)];
    if (flip && flags[k] != flags[k - 1])
        transform->RotateZ(180.0);
    transform->RotateY(-element.GetAngle());
    const bool groundFrame
        = below.IsFrame() && below.GetName() == QLatin1String("HARL-TAMSIN (Ground Stack)");
    const bool onSubwoofer
        = (element.GetName() == CaddoName || element.GetName() == PeltoName) && IsSubwoofer(below.GetName());
    if (groundFrame
        || (!below.IsFrame() && !IsStackingPair(below.GetName(), element.GetName()) && !onSubwoofer)) {
        TranslateBy(transform, element.GetPoint5(), -1.0);
        return;
    }
    pivotAbove(element);
}

// Here k is a position along the array, while elements are read in order from the reference:
// element 0 is the reference, 1 to n - r - 1 lead to the higher positions, and n - r onward lead
// down to position 0. With n = 5 and r = 2, position 4 uses elements 0, 1, 2 and position 0 uses
// 0, 3, 4.
void ZynArrayElementList::PointSourceChain(vtkTransform* transform, int k, bool absoluteFirst) const
{
    const int n = GetElementCount();
    const int r = m_referenceIndex;
    auto element = [this](int i) -> const ZynArrayElement& { return m_elements[size_t(i)]; };
    // Both sides of a joint are chosen by the angle of the element being added, so vectors 1 and 2
    // meet for a negative angle, and 3 and 4 otherwise, zero included.
    auto exitFront = [&](int i) { // entry pivot 1 or 3 by the element's own angle, negated
        TranslateBy(transform, AngleAt(i) < 0 ? element(i).GetVector1() : element(i).GetVector3(), -1.0);
    };
    auto exitRear = [&](int i) {
        TranslateBy(transform, AngleAt(i) < 0 ? element(i).GetVector2() : element(i).GetVector4(), -1.0);
    };

    // A reference index outside the list is handled as if it were the first element.
    if (r <= 0 || r >= n) { // reference at the first element
        for (int i = 0; i < k; ++i) {
            transform->RotateZ(-AngleAt(i));
            if (i > 0)
                exitRear(i);
            TranslateBy(
                transform, AngleAt(i + 1) < 0 ? element(i).GetVector1() : element(i).GetVector3(), 1.0);
        }
        transform->RotateZ(-AngleAt(k));
        if (k > 0)
            exitRear(k);
        return;
    }
    if (r == n - 1) { // reference at the last element
        for (int i = 0; r - i > k; ++i) {
            transform->RotateZ(AngleAt(i));
            if (i > 0)
                exitFront(i);
            TranslateBy(
                transform, AngleAt(i + 1) < 0 ? element(i).GetVector2() : element(i).GetVector4(), 1.0);
        }
        const int d = r - k;
        transform->RotateZ(AngleAt(d));
        if (k != r)
            exitFront(d);
        return;
    }
    if (k >= r) {
        int i = 0;
        for (; i < k - r; ++i) {
            transform->RotateZ(-AngleAt(i));
            if (i > 0)
                exitRear(i);
            TranslateBy(
                transform, AngleAt(i + 1) < 0 ? element(i).GetVector1() : element(i).GetVector3(), 1.0);
        }
        transform->RotateZ(-AngleAt(i));
        if (i > 0)
            exitRear(i);
        return;
    }
    int i = 0;
    if (n != k + 1) {
        while (i < n - k - 1 && InRange(i)) {
            const int current = i;
            int next = i + 1;
            if (i == 0) {
                // With a reference angle of -10, point-source arrays turn by 10 here and
                // N-point-source arrays by -10.
                transform->RotateZ(absoluteFirst ? std::fabs(AngleAt(0)) : AngleAt(0));
                // Jumps over the elements of the other side; the increment at the loop's end then
                // lands on n - r, which is 3 for n = 5 and r = 2.
                i = n - r - 1;
                next = n - r;
            } else {
                transform->RotateZ(AngleAt(i));
                exitFront(i);
            }
            TranslateBy(transform,
                AngleAt(next) < 0 ? element(current).GetVector2() : element(current).GetVector4(), 1.0);
            ++i;
        }
    }
    if (!InRange(i))
        return;
    transform->RotateZ(AngleAt(i));
    if (i > 0)
        exitFront(i);
}

void ZynArrayElementList::GetPointSourceElementTransform(vtkTransform* transform, int mode, int k) const
{
    if (!transform || !InRange(k) || BeginChain(transform, mode, k))
        return;
    if (mode == Array)
        FlownChain(transform, k, false);
    else
        PointSourceChain(transform, k, true);
}

void ZynArrayElementList::NPointSourceChainFromFirst(vtkTransform* transform, int k) const
{
    // A plate's angle is split: half is turned at the plate and half at the element after it. A
    // plate of 20 degrees at index 1 gives turn(1) = -10 and, if element 2 is no plate, turn(2) =
    // -10.
    auto turn = [this](int i) {
        const ZynArrayElement& element = m_elements[size_t(i)];
        if (ZynProductFamilies::IsPlate(element.GetName()))
            return -element.GetAngle() / 2.0;
        return i > 0 ? -AngleAt(i - 1) / 2.0 : 0.0;
    };
    for (int i = 0; i < k; ++i) {
        const ZynArrayElement& element = m_elements[size_t(i)];
        transform->RotateZ(turn(i));
        TranslateBy(transform,
            element.IsFrame() || element.GetAngle() != 0.0 ? element.GetPoint2() : element.GetPoint1(), -1.0);
        TranslateBy(transform, AngleAt(i + 1) != 0.0 ? element.GetPoint2() : element.GetPoint1(), 1.0);
    }
    transform->RotateZ(turn(k));
    if (k == 0)
        return;
    const ZynArrayElement& element = m_elements[size_t(k)];
    TranslateBy(transform, element.GetAngle() != 0.0 ? element.GetPoint2() : element.GetPoint1(), -1.0);
}

void ZynArrayElementList::GetNPointSourceElementTransform(vtkTransform* transform, int mode, int k) const
{
    if (!transform || !InRange(k) || BeginChain(transform, mode, k))
        return;
    if (mode == Array)
        FlownChain(transform, k, false);
    else if (m_referenceIndex == 0)
        NPointSourceChainFromFirst(transform, k);
    else
        PointSourceChain(transform, k, false);
}

namespace {
void PlacePoint(vtkTransform* transform, const ZynElementPoint& point, double out[3])
{
    const double in[3] = { point[0], point[1], point[2] };
    transform->TransformPoint(in, out);
}
} // namespace

// The position getters differ only in the rule they pass. In Identity mode the result is point 3
// itself, still in millimetres.
void ZynArrayElementList::PlacePoint3(TransformRule rule, int k, int mode, double position[3]) const
{
    if (!InRange(k))
        return;
    vtkNew<vtkTransform> transform;
    (this->*rule)(transform, mode, k);
    PlacePoint(transform, m_elements[size_t(k)].GetPoint3(), position);
}

void ZynArrayElementList::GetElementPosition(int k, int mode, double position[3]) const
{
    PlacePoint3(&ZynArrayElementList::GetElementTransform, k, mode, position);
}

void ZynArrayElementList::GetGradientElementPosition(int k, int mode, double position[3]) const
{
    PlacePoint3(&ZynArrayElementList::GetGradientElementTransform, k, mode, position);
}

void ZynArrayElementList::GetGroundStackElementPosition(int k, int mode, double position[3]) const
{
    PlacePoint3(&ZynArrayElementList::GetGroundStackElementTransform, k, mode, position);
}

void ZynArrayElementList::GetPointSourceElementPosition(int k, int mode, double position[3]) const
{
    PlacePoint3(&ZynArrayElementList::GetPointSourceElementTransform, k, mode, position);
}

void ZynArrayElementList::GetElementCentre(int k, int mode, double centre[3]) const
{
    if (!InRange(k))
        return;
    vtkNew<vtkTransform> transform;
    GetElementTransform(transform, mode, k);
    const ZynArrayElement& element = m_elements[size_t(k)];
    ZynElementPoint mid;
    for (int j = 0; j < 4; ++j)
        mid[size_t(j)] = (element.GetPoint3()[size_t(j)] + element.GetPoint4()[size_t(j)]) / 2.0;
    PlacePoint(transform, mid, centre);
}

namespace {
// TransformPoint also applies the translation, so the transformed origin is subtracted to leave a
// direction. With the list at (5, 0, 0) and no rotation, x becomes (6, 0, 0) - (5, 0, 0) = (1, 0,
// 0).
void LocalAxis(vtkTransform* transform, const double direction[3], const double origin[3], double axis[3])
{
    transform->TransformPoint(direction, axis);
    for (int j = 0; j < 3; ++j)
        axis[j] -= origin[j];
    vtkMath::Normalize(axis);
}
} // namespace

void ZynArrayElementList::SetPlaneAlongX(vtkPlane* plane) const
{
    if (!plane)
        return;
    const double zero[3] = { 0, 0, 0 }, x[3] = { 1, 0, 0 };
    double origin[3], normal[3];
    m_transform->TransformPoint(zero, origin);
    LocalAxis(m_transform, x, origin, normal);
    plane->SetOrigin(origin);
    plane->SetNormal(normal);
}

void ZynArrayElementList::SetPlaneAlongY(vtkPlane* plane) const
{
    if (!plane)
        return;
    const double zero[3] = { 0, 0, 0 }, y[3] = { 0, 1, 0 };
    double origin[3], normal[3];
    m_transform->TransformPoint(zero, origin);
    LocalAxis(m_transform, y, origin, normal);
    plane->SetOrigin(origin);
    plane->SetNormal(normal);
}

void ZynArrayElementList::ProjectToLocalAxes(const double point[3], double result[2]) const
{
    const double zero[3] = { 0, 0, 0 }, ex[3] = { 1, 0, 0 }, ey[3] = { 0, 1, 0 }, ez[3] = { 0, 0, 1 };
    double origin[3], x[3], y[3], z[3], projected[3];
    m_transform->TransformPoint(zero, origin);
    LocalAxis(m_transform, ex, origin, x);
    LocalAxis(m_transform, ey, origin, y);
    LocalAxis(m_transform, ez, origin, z);
    // ProjectPoint expects a unit normal, which LocalAxis provides.
    vtkPlane::ProjectPoint(point, origin, y, projected);
    // The dot products are measured from the world origin, so the list position remains in them:
    // at (5, 0, 0) without rotation, point (7, 3, 2) projects to (7, 0, 2) and gives (7, 2).
    result[0] = vtkMath::Dot(projected, x);
    result[1] = vtkMath::Dot(projected, z);
}
