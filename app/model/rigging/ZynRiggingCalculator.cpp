/*
 * Places the elements of a loudspeaker array one after another through the hinge points between
 * neighbours, and derives extents, centre of gravity, pick-up loads and safety factors from the
 * placement. Hinge rules choose a point by model name, rig rules and angle. They work in pairs,
 * one call for the element just placed and one for the next, and pass state through m_transition,
 * so calls must follow array order. CalculateInfo runs the chain from points to loads to safety
 * factors; point sources get only extents, weight and current. The pull-back solution starts from
 * results already stored on the anchor.
 */
#include "model/rigging/ZynRiggingCalculator.h"

#include "model/rigging/PullBackAngleSolver.h"
#include "model/rigging/ZynQuaternion.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/rigging/ZynRiggingSources.h"
#include "model/systems/ZynLoudSpeakerElement.h"
#include "model/systems/ZynProductFamilies.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUnitManager.h"

#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <cmath>
#include <limits>

namespace {

// Metres per second squared; turns the masses of the physical data into newtons.
constexpr double kGravity = 9.807;
// Newtons in one pound-force, applied to the capacities of the safety references.
constexpr double kPoundForce = 4.4482216152605;
constexpr double kDegree = 0.017453292519943295;
constexpr double kRadian = 57.29577951308232;
// Marks a minimum that has no value yet. Comparisons with it are false, so the searches for a
// minimum test it with isnan first.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

const ZynPoint3 kZero { 0.0, 0.0, 0.0 };

using ZynProductFamilies::IsOneOf;

bool IsRearFacingName(const QString& model)
{
    return model == QLatin1String("420-SUBRA rear facing")
        || ZynProductFamilies::IsRearFacingLargeSubra(model)
        || ZynProductFamilies::IsRearFacing310Subra(model);
}

bool IsTamsin(const QString& model)
{
    return IsOneOf(model, { "TAMSIN", "TAMSIN-M80" });
}

ZynPoint3 Sub(const ZynPoint3& a, const ZynPoint3& b)
{
    return { a[0] - b[0], a[1] - b[1], a[2] - b[2] };
}

ZynPoint3 Apply(vtkTransform* t, const ZynPoint3& p)
{
    ZynPoint3 r;
    t->TransformPoint(p.data(), r.data());
    return r;
}

QVector2D Pair(const ZynPoint3& p)
{
    // Keeps x and z and drops y: the y() of every 2D point built here is a height, which the later
    // link geometry depends on.
    return QVector2D(float(p[0]), float(p[2]));
}

double AngleAt(const QList<double>& angles, int i)
{
    // An index outside the list counts as a zero angle, so rules may ask for the next element's
    // angle at the end of the array.
    return i >= 0 && i < angles.size() ? angles[i] : 0.0;
}

// Turns (angle in degrees about axis) into the transform; no-op for a zero rotation.
void Rotate(vtkTransform* t, double angle, const double axis[3])
{
    if (angle != 0.0 && (axis[0] != 0.0 || axis[1] != 0.0 || axis[2] != 0.0))
        t->RotateWXYZ(angle, axis[0], axis[1], axis[2]);
}

// q_y(tilt) ⊗ q_x(roll), optionally preceded by q_z(toe); angle in degrees.
double AnchorRotation(double roll, double tilt, double toe, bool withToe, double axis[3])
{
    // Roll acts on a point first, then tilt, then toe. The three are merged into one axis and
    // angle so that callers can add the anchor with a single rotation.
    ZynQuaternion q;
    ZynQuaternion::Multiply(ZynQuaternion::FromAxisAngle(tilt * kDegree, 0, 1, 0),
        ZynQuaternion::FromAxisAngle(roll * kDegree, 1, 0, 0), q);
    if (withToe) {
        ZynQuaternion full;
        ZynQuaternion::Multiply(ZynQuaternion::FromAxisAngle(toe * kDegree, 0, 0, 1), q, full);
        q = full;
    }
    return ZynQuaternion::GetAxisAngle(q, axis) * kRadian;
}

double RoundTo5(double x)
{
    // Goes through text with five decimals, so 1.234567 becomes 1.23457; this drops the tiny
    // remainders that trigonometry leaves.
    return QString::number(x, 'f', 5).toDouble();
}

double MillimetresToDisplay()
{
    return ZynUnitManager::GetUnitFactor(
        0, ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), ZYN_UNIT_DISTANCE);
}

double MetresToDisplay()
{
    return ZynUnitManager::GetUnitFactor(
        ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), ZYN_UNIT_DISTANCE);
}

// Joined bounds of the placed meshes.
class BoundsAccumulator
{
public:
    void Add(vtkPolyData* mesh, vtkTransform* t)
    {
        // A missing or empty mesh is skipped, because its meaningless bounds would otherwise spoil
        // the joined box.
        if (!mesh || mesh->GetNumberOfPoints() == 0)
            return;
        vtkNew<vtkTransform> copy;
        copy->DeepCopy(t);
        vtkNew<vtkTransformPolyDataFilter> filter;
        filter->SetInputData(mesh);
        filter->SetTransform(copy);
        filter->Update();
        double b[6];
        filter->GetOutput()->GetBounds(b);
        for (int k = 0; k < 3; ++k) {
            // The first mesh sets the box outright. Joining it with the initial zeros would pull
            // the origin into the result even when no mesh is near it.
            m_bounds[2 * k] = m_any ? std::min(m_bounds[2 * k], b[2 * k]) : b[2 * k];
            m_bounds[2 * k + 1] = m_any ? std::max(m_bounds[2 * k + 1], b[2 * k + 1]) : b[2 * k + 1];
        }
        m_any = true;
    }
    bool Any() const { return m_any; }
    double operator[](int k) const { return m_bounds[k]; }

private:
    double m_bounds[6] = { 0, 0, 0, 0, 0, 0 };
    bool m_any = false;
};

QString G6(double v)
{
    return QString::number(v, 'g', 6);
}

} // namespace

const QStringList& ZynRiggingCalculator::GridNames()
{
    // Safety factors and the pull-back solution are worked out only when the first element's full
    // name is in this list. Being a grid by its rig rules is not enough: a name outside the list
    // gets state 0.
    static const QStringList names { "HARL-TAMSIN-420 (420 forward)", "HARL-TAMSIN-420 (420 rearward)",
        "HARL-TAMSIN-Forward", "HARL-TAMSIN-Rearward", "VRAK-QUILL-Forward", "VRAK-QUILL-Rearward",
        "VRAK-BRASK-Forward", "VRAK-BRASK-Rearward", "HARL-RUNDEL-Forward", "HARL-RUNDEL-Rearward",
        "HARL-PELTO forward", "HARL-PELTO rearward", "HARL-PELTO (TOVA-310-310 forward)",
        "HARL-PELTO (TOVA-310-310 rearward)", "HARL-PELTO (310 forward)", "HARL-PELTO (310 rearward)" };
    return names;
}

ZynRiggingCalculator::ZynRiggingCalculator()
    : ZynRiggingCalculator(ZynRiggingProjectAccess::Production(), ZynRiggingDataSource::Production())
{ }

ZynRiggingCalculator::ZynRiggingCalculator(ZynRiggingProjectAccess& project, ZynRiggingDataSource& data)
    : m_project(project)
    , m_data(data)
    , m_solver(std::make_unique<PullBackAngleSolver>())
{
    GridNames();
}

ZynRiggingCalculator::~ZynRiggingCalculator() = default;

const ZynSpeakerPhysicalData* ZynRiggingCalculator::Data(const QStringList& models, int i) const
{
    // Null stands for an index outside the list as well as for what the data source returns, so
    // callers need one test for both.
    return i >= 0 && i < models.size() ? m_data.GetPhysicalData(models[i]) : nullptr;
}

ZynRigConstraints* ZynRiggingCalculator::Rig(const QStringList& models, int i)
{
    // Accepts indices past either end, which lets the hinge rules look at element i + 1 without a
    // check of their own.
    return i >= 0 && i < models.size() ? ZynRigConstraintsRegistry::GetRigConstraints(models[i]) : nullptr;
}

QList<bool> ZynRiggingCalculator::RearFacing(const QStringList& models, bool& anyRear) const
{
    QList<bool> flags;
    // The project is asked only when one is active; without it no element counts as rear facing.
    anyRear = m_project.HasActiveProject() && m_project.GetRearFacingElements(models, flags);
    QList<bool> result;
    // Gives exactly one flag per model, even if the project returned fewer, so the callers can
    // compare facing[i] with facing[i - 1] without a size check.
    for (int i = 0; i < models.size(); ++i)
        result.append(anyRear && i < flags.size() && flags[i]);
    return result;
}

// ---------------------------------------------------------------------------
// Hinge rules. Each rule is a run of assignments; a later line overrides.

ZynPoint3 ZynRiggingCalculator::GetFlownGridHinge(QStringList models, QList<double> angles)
{
    // Finds the point of the first element from which the second one hangs. Missing data, or a
    // first element that is not a grid, gives the origin, so the next element then hangs from the
    // first one's own origin.
    const ZynSpeakerPhysicalData* d = Data(models, 0);
    const ZynRigConstraints* rc = Rig(models, 0);
    if (!d || !rc || !rc->IsGrid())
        return kZero;
    const QString m0 = models[0];
    const int n = models.size();
    // The default for a grid that no name below picks out.
    ZynPoint3 p = d->GRP_B_AP1;
    if (IsOneOf(m0, { "HARL-TAMSIN-Rearward", "HARL-PELTO rearward" })) {
        p = kZero;
    } else if (IsOneOf(m0, { "HARL-TAMSIN-420 (420 forward)", "HARL-Sorrel rearward" })) {
        p = d->GRP_B_AP3;
    } else if (IsOneOf(m0,
                   { "HARL-TAMSIN-420 (420 rearward)", "HARL-PELTO (TOVA-310-310 rearward)",
                       "HARL-PELTO (TOVA-310-310 forward)", "HARL-PELTO (310 forward)",
                       "HARL-PELTO (310 rearward)" })) {
        p = d->GRP_B_AP4;
        // Only x is replaced; y and z stay those of GRP_B_AP4. The formula mirrors the AP1
        // position about half the depth: with Depth 500 and an x of -100 the result is -400.
        if (IsOneOf(m0, { "HARL-PELTO (TOVA-310-310 rearward)", "HARL-PELTO (310 rearward)" }))
            p[0] = -d->Depth - d->GRP_B_AP1[0];
    } else if (IsOneOf(m0,
                   { "VRAK-QUILL-Rearward", "VRAK-BRASK-Rearward", "HARL-RUNDEL-Rearward",
                       "HARL-VERRO (VERRO rearward)", "HARL-VERRO (VERRO rearward) with HARLPX-VERRO" })) {
        p = d->GRP_B_AP2;
    }
    // Callers pass splay angles with the sign reversed, so a stored splay of 6 arrives as -6 and
    // selects the second hole, while exactly 5 still takes the first. The size test must come
    // before models[1] is read.
    if (IsOneOf(m0, { "HARL-Sorrel forward", "HARL-Sorrel rearward" }) && n > 1 && models[1] == "Sorrel") {
        const bool rearward = m0 == "HARL-Sorrel rearward";
        if (AngleAt(angles, 1) < -5)
            p = rearward ? d->GRP_B_AP4 : d->GRP_B_AP2;
        else
            p = rearward ? d->GRP_B_AP3 : d->GRP_B_AP1;
    }
    // These choices depend on what hangs below, so they need a second element. Under the 310
    // rearward grid a middle-slot 310 replaces the mirrored point with the origin.
    if (n > 1) {
        if (m0 == "HARL-PELTO forward")
            p = d->GRP_B_AP1;
        else if (m0 == "HARL-PELTO rearward")
            p = kZero;
        else if (m0 == "HARL-PELTO (310 rearward)" && ZynProductFamilies::IsMiddleSlotFront310(models[1]))
            p = kZero;
    }
    return p;
}

ZynPoint3 ZynRiggingCalculator::GetFlownUpperHinge(
    QStringList models, QList<double> angles, int i, ZynPoint3& midRear)
{
    // Finds the point on element i that meets the lower hinge of element i - 1. It belongs after
    // GetFlownLowerHinge for the element above, which may have left m_transition set.
    const ZynSpeakerPhysicalData* d = Data(models, i);
    const ZynRigConstraints* rc = Rig(models, i);
    const bool transition = m_transition;
    // Taken and cleared before any return, so the flag acts on this element alone even when its
    // data is missing.
    m_transition = false;
    if (!d)
        return kZero;
    for (int k = 0; k < 3; ++k)
        midRear[k] = (d->LRP_RCB[k] + d->LRP_RCT[k]) / 2.0;
    const QString model = models[i];
    const QString previous = models.value(i - 1);
    const double a = AngleAt(angles, i);
    const bool linkPlate = rc && rc->HasLinkPlate();
    const bool rearLink = rc && rc->HasRearLink();
    // A grid inside the array hangs from one fixed point, whatever its angle or neighbour.
    if (rc && rc->IsGrid())
        return d->GRP_T_AP2;
    ZynPoint3 p;
    // Directly below a grid that is not the first element. The change to the second hole comes at
    // -5 here, or at -6 with a link plate: an angle of -5.5 gives RP2 without a plate and RP1 with
    // one. A rear link outranks both, since it is assigned last.
    if (transition) {
        p = a < -5 ? d->LRP_FC_RP2 : d->LRP_FC_RP1;
        if (linkPlate)
            p = a < -6 ? d->LRP_FC_RP2 : d->LRP_FC_RP1;
        if (previous == "DOLK-QUILL-M/VERRO")
            p = d->LRP_FCT;
        if (rearLink)
            p = d->LRP_RC_RP1;
        return p;
    }
    // Away from such a grid the second hole is used only beyond 10 degrees; a stored splay of
    // exactly 10 still gives RP1.
    p = a < -10 ? d->LRP_FC_RP2 : d->LRP_FC_RP1;
    if (linkPlate)
        p = d->LRP_FCT;
    if (i == 1 && IsOneOf(model, { "VERRO", "Sorrel" }))
        p = d->LRP_FCT;
    // Exception for a TAMSIN box under this sub: the second hole already applies beyond 5 degrees.
    // ComputeElements uses the same limit when it moves the sub's lower rear point, so the two
    // should change together.
    if (previous == "420-SUBRA front facing (TAMSIN forward)" && IsTamsin(model) && a < -5)
        p = d->LRP_FC_RP2;
    // Together with the rule for element 1 above, this gives Sorrel the front top corner at every
    // position, but Z-YK only from the third element on.
    if (i != 1 && IsOneOf(model, { "Z-YK", "Sorrel" }))
        p = d->LRP_FCT;
    if (model == "420-SUBRA rear facing") {
        p = d->LRP_FC_RP1;
    } else if (rearLink) {
        // Replaces whatever the front-hole rules chose, because the element is held at its rear.
        p = d->LRP_RC_RP1;
        if (ZynProductFamilies::IsRearFacingLargeSubra(model)) {
            // Version 2 data has the point ready in LRP_FC_RP1. Other versions reuse the rear
            // point mirrored about half the depth: Depth 700 and x -650 give x -50.
            if (d->version == 2)
                p = d->LRP_FC_RP1;
            else
                p[0] = -d->Depth - p[0];
        }
    }
    if (IsOneOf(model, { "PELTO", "CADDO" })) {
        // As the second element, PELTO and CADDO use the front corner at exactly 0 or -5 and the
        // rear corner at other angles, unless the forward PELTO grid is above. An angle of -3
        // therefore gives LRP_RCT here, but LRP_FCT further down the array.
        if (i == 1) {
            if (models[0] == "HARL-PELTO forward")
                p = d->LRP_FCT;
            else if (a != -5 && a != 0)
                p = d->LRP_RCT;
            else
                p = d->LRP_FCT;
        } else {
            p = d->LRP_FCT;
            // Below these two subs the corner changes at -5, the same limit at which
            // GetFlownLowerHinge changes the sub's own hole, so both ends of the joint switch
            // together.
            if (IsOneOf(previous,
                    { "310-SUBRA front facing (CADDO Forward)",
                        "310-SUBRA front facing, middle slot (CADDO forward)" }))
                p = a > -5 ? d->LRP_FCT : d->LRP_RCT;
        }
    }
    // The last three rules must keep their order: the rear corner is the general answer for a 310,
    // and the two exceptions after it put the front corner back.
    if (ZynProductFamilies::Is310Subra(model))
        p = d->LRP_RCT;
    if (i == 1 && models[0] == "HARL-PELTO (310 rearward)" && ZynProductFamilies::IsMiddleSlotFront310(model))
        p = d->LRP_FCT;
    if (ZynProductFamilies::IsRearFacing310Subra(model))
        p = d->LRP_FCT;
    return p;
}

ZynPoint3 ZynRiggingCalculator::GetFlownLowerHinge(QStringList models, QList<double> angles, int i)
{
    // Finds the point of element i from which element i + 1 hangs. The transform must already
    // stand at element i, because the result is in that element's own coordinates.
    const ZynSpeakerPhysicalData* d = Data(models, i);
    const ZynRigConstraints* rc = Rig(models, i);
    if (!d)
        return kZero;
    if (rc && rc->IsGrid()) {
        // Tells the next GetFlownUpperHinge call that a grid is directly above, which switches it
        // to its transition rules.
        m_transition = true;
        return rc->GetGridOption1() && rc->GetGridOption2() ? d->GRP_B_AP1 : d->GRP_B_AP2;
    }
    const QString model = models[i];
    // Stands when nothing follows, when the next model has no rig rules, or when the next element
    // is a grid.
    ZynPoint3 p = rc && rc->HasRearHinge() ? d->LRP_RCB : d->LRP_FCB;
    const ZynRigConstraints* next = Rig(models, i + 1);
    if (i + 1 < models.size() && next && !next->IsGrid()) {
        const QString nextModel = models[i + 1];
        const double aNext = AngleAt(angles, i + 1);
        // The rear-facing subs keep the front corner although the next element hinges at the rear:
        // 420 and 530 through the outer test, 970 and MAXSUBRA through the inner one. Other models
        // give their rear corner.
        if (next->HasRearHinge() && !IsOneOf(model, { "420-SUBRA rear facing", "530-SUBRA rear facing" }))
            p = IsOneOf(model, { "970-SUBRA rear facing", "MAXSUBRA rear facing" }) ? d->LRP_FCB : d->LRP_RCB;
        else
            p = d->LRP_FCB;
        // The next element's angle picks the hole, not this one's: -6 still gives RP1 and -6.5
        // gives RP2.
        if (next->HasLinkPlate())
            p = aNext < -6 ? d->LRP_DDF_RP2 : d->LRP_DDF_RP1;
        // Pairs from the same family share a fixed hole and so override the corner and link plate
        // choices above.
        if ((model == "Sorrel" && nextModel == "Sorrel") || (model == "Z-YK" && nextModel == "Z-YK")
            || (model == "PELTO" && nextModel == "PELTO") || (model == "CADDO" && nextModel == "PELTO")
            || (model == "CADDO" && nextModel == "CADDO"))
            p = d->LRP_DDF_RP1;
        // Last, so a 310 sub ignores all earlier choices. Before PELTO or CADDO the next angle
        // decides: -4 gives RP1, while -5 itself already gives RP2.
        if (ZynProductFamilies::Is310Subra(model)) {
            p = ZynProductFamilies::IsRearFacing310Subra(model) ? d->LRP_DDF_RP1 : d->LRP_DDF_RP3;
            if (IsOneOf(nextModel, { "PELTO", "CADDO" }))
                p = aNext > -5 ? d->LRP_DDF_RP1 : d->LRP_DDF_RP2;
        }
    }
    return p;
}

ZynPoint3 ZynRiggingCalculator::GetGroundStackBaseHinge(QStringList models, QList<double> angles)
{
    // Finds the point of the bottom element on which the second one stands. It may set
    // m_transition for that second element, so GetGroundStackLowerHinge for element 1 has to
    // follow it.
    const ZynSpeakerPhysicalData* d = Data(models, 0);
    const ZynRigConstraints* rc = Rig(models, 0);
    if (!d)
        return kZero;
    const int n = models.size();
    const QString next = models.value(1);
    if (rc && rc->IsGrid()) {
        // Exactly 8, with the sign reversed from the stored splay, selects the second hole.
        // GetGroundStackLowerHinge tests the same value for a TAMSIN at position 1 and moves that
        // box's hinge to its rear corner.
        if (models[0] == "HARL-TAMSIN (Ground Stack)" && n > 1 && IsTamsin(next) && AngleAt(angles, 1) == 8)
            return d->GRP_T_AP2;
        return d->GRP_T_AP1;
    }
    // A rear-hinged base needs to know its neighbour: with none, with one lacking rig rules or
    // with a grid, the origin is returned.
    if (rc && rc->HasRearHinge()) {
        const ZynRigConstraints* rc1 = Rig(models, 1);
        if (!rc1 || rc1->IsGrid())
            return kZero;
        if (rc1->HasRearHinge())
            return d->LRP_RC_RP1;
        // Only reached when the next element is not rear hinged; the flag makes its lower hinge a
        // front point that suits the change from rear to front.
        if (IsOneOf(next, { "TAMSIN", "TAMSIN-M80", "Sorrel" }))
            m_transition = true;
        return IsTamsin(next) ? d->LRP_FC_RP1 : d->LRP_FCT;
    }
    ZynPoint3 p = d->LRP_FCT;
    if (models[0] == "310-SUBRA") {
        p = d->LRP_RCT;
        if (IsOneOf(next, { "CADDO", "PELTO" }))
            p = d->LRP_FCT;
    }
    return p;
}

ZynPoint3 ZynRiggingCalculator::GetGroundStackLowerHinge(
    QStringList models, QList<double> angles, int i, ZynPoint3& midRear)
{
    // Finds the point on element i that rests on the upper hinge of the element below, and uses
    // the flag which that element's hinge call may have set.
    const ZynSpeakerPhysicalData* d = Data(models, i);
    const ZynRigConstraints* rc = Rig(models, i);
    if (!d) {
        m_transition = false;
        return kZero;
    }
    for (int k = 0; k < 3; ++k)
        midRear[k] = (d->LRP_RCB[k] + d->LRP_RCT[k]) / 2.0;
    if (rc && rc->IsGrid())
        return d->GRP_B_AP1;
    const QString model = models[i];
    const double a = AngleAt(angles, i);
    ZynPoint3 p;
    // The transition outranks the link plate and rear hinge rules, so those are not looked at for
    // this element.
    if (m_transition) {
        p = model == "Sorrel" ? d->LRP_DDF_RP1 : d->LRP_FCB;
    } else if (rc && rc->HasLinkPlate()) {
        // In a stack the angles have the opposite sense to a flown array, so the limit is +6
        // instead of -6: an angle of 6 gives RP2 and 7 gives RP1.
        p = a > 6 ? d->LRP_DDF_RP1 : d->LRP_DDF_RP2;
    } else if (rc && rc->HasRearHinge()) {
        p = d->LRP_RCB;
        // These subs are turned round, so their front corner lies where the rear corner of other
        // elements does.
        if (IsOneOf(model,
                { "420-SUBRA rear facing", "530-SUBRA rear facing", "MAXSUBRA rear facing",
                    "970-SUBRA rear facing" }))
            p = d->LRP_FCB;
    } else {
        // The three rules cover different models, so the front corner stands only for those that
        // none of them names.
        p = d->LRP_FCB;
        if (IsTamsin(model) && i == 1 && a == 8)
            p = d->LRP_RCB;
        if (IsOneOf(model, { "Sorrel", "Z-YK", "PELTO", "CADDO" }))
            p = d->LRP_DDF_RP1;
        if (IsOneOf(model, { "310-SUBRA", "310-SUBRA rear facing" }))
            p = d->LRP_DDF_RP3;
    }
    // Spent here, so that the element above starts with the ordinary rules unless its neighbour's
    // hinge call sets the flag again.
    m_transition = false;
    return p;
}

ZynPoint3 ZynRiggingCalculator::GetGroundStackUpperHinge(QStringList models, QList<double> angles, int i)
{
    // Finds the point of element i on which element i + 1 stands; the next call to
    // GetGroundStackLowerHinge relies on the flag it may set.
    const ZynSpeakerPhysicalData* d = Data(models, i);
    const ZynRigConstraints* rc = Rig(models, i);
    if (!d)
        return kZero;
    if (rc && rc->IsGrid())
        return d->GRP_T_AP1;
    const QString model = models[i];
    // Depends on the element's own hinge alone, and stands for the top of the stack or when the
    // next element is a grid or has no rig rules.
    ZynPoint3 p = rc && rc->HasRearHinge() ? d->LRP_RCT : d->LRP_FCT;
    const ZynRigConstraints* next = Rig(models, i + 1);
    if (i + 1 < models.size() && next && !next->IsGrid()) {
        const QString nextModel = models[i + 1];
        // Joint to a rear-hinged element. Later assignments win: the general rear corner, then the
        // hole for TAMSIN or the 420, then the rule for large rear-facing subs.
        if (next->HasRearHinge()) {
            p = d->LRP_RCT;
            if (IsOneOf(nextModel, { "TAMSIN", "TAMSIN-M80", "Sorrel" }))
                m_transition = true;
            if (IsTamsin(nextModel) || model == "420-SUBRA rear facing")
                p = d->LRP_FC_RP1;
            // Same split by data version as in GetFlownUpperHinge: a ready point in version 2,
            // otherwise the rear hole with its x mirrored about half the depth.
            if (ZynProductFamilies::IsRearFacingLargeSubra(model)) {
                if (d->version == 2)
                    p = d->LRP_FC_RP1;
                else
                    p = { -d->Depth - d->LRP_RC_RP1[0], d->LRP_RC_RP1[1], d->LRP_RC_RP1[2] };
            }
        } else {
            p = d->LRP_FCT;
            if (IsOneOf(model, { "310-SUBRA", "310-SUBRA rear facing" })) {
                p = d->LRP_RCT;
                if (IsOneOf(nextModel, { "CADDO", "PELTO" }))
                    p = d->LRP_FCT;
            }
            // Comes after the 310 rule and replaces it. An angle of 10 gives the first hole,
            // anything larger the second.
            if (IsTamsin(nextModel))
                p = AngleAt(angles, i + 1) > 10 ? d->LRP_FC_RP2 : d->LRP_FC_RP1;
        }
    }
    return p;
}

void ZynRiggingCalculator::RotatePickupPoint(ZynPoint3& point, double angle, const double axis[3])
{
    // Replaces a point on the x axis by its position after the rotation. Without an angle or an
    // axis it returns early and leaves the point unrounded.
    if (angle == 0.0 || (axis[0] == 0.0 && axis[1] == 0.0 && axis[2] == 0.0))
        return;
    const double x0 = RoundTo5(point[0]);
    vtkNew<vtkTransform> t;
    t->PreMultiply();
    t->Translate(point.data());
    t->RotateWXYZ(angle, axis[0], axis[1], axis[2]);
    // In pre-multiply mode the rotation acts first and the translation after it, so x holds the
    // offset twice until x0 is taken off again. For (100, 0, 0) turned 60 degrees about z the
    // transform gives x 150 and y 86.6, and the stored point becomes (50, 86.6, 0).
    ZynPoint3 r = Apply(t, { x0, 0.0, 0.0 });
    r[0] = RoundTo5(r[0]);
    point = { r[0] - x0, r[1], r[2] };
}

// ---------------------------------------------------------------------------
// Array centre of gravity and pick-up loads.

void ZynRiggingCalculator::CalculateArrayElements(const QString& systemName, int kind, double& cogX,
    double& cogY, double& cogZ, int& status, double& rearLoad, double& frontLoad, bool currentObject,
    bool splayOnly)
{
    // A flag left by an earlier calculation must not reach the first hinge of this one.
    m_transition = false;
    // Kind 1 is the ground stack and the other two are treated as flown. This return and the ones
    // that follow leave the caller's output values as they were.
    if (kind != 0 && kind != 1 && kind != 5)
        return;
    if (!m_project.HasActiveProject())
        return;
    ZynSystemLoudSpeakerArray* array
        = currentObject ? m_project.GetCurrentArray(kind) : m_project.GetArray(kind, systemName);
    if (!array)
        return;
    const bool ground = kind == 1;
    QStringList models;
    QList<double> angles;
    QList<double> stored;
    for (const ZynLoudSpeakerElement& element : array->GetElements()) {
        QString model = element.GetModel();
        // For these kinds, data, rig rules and name tests all use the front-facing variant from
        // here on.
        if ((kind == 1 || kind == 5) && model == "310-SUBRA")
            model = "310-SUBRA front facing";
        models.append(model);
        // Two lists with opposite signs: the hinge rules compare the negated angles, while the
        // rotations below use the stored ones.
        angles.append(-element.GetSplayAngle());
        stored.append(element.GetSplayAngle());
    }
    if (models.isEmpty())
        return;
    bool anyRear = false;
    const QList<bool> facing = RearFacing(models, anyRear);

    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    double axis[3] = { 0, 0, 0 };
    // Toe is left out because it turns the whole array about the vertical axis and does not change
    // the loads; it is applied to the centre of gravity at the end.
    const double anchorAngle
        = splayOnly || !anchor ? 0.0 : AnchorRotation(anchor->GetRoll(), anchor->GetTilt(), 0.0, false, axis);

    double w = 0.0;
    double moment[3] = { 0, 0, 0 };
    ZynPoint3 front = kZero;
    ZynPoint3 rear = kZero;
    vtkNew<vtkTransform> t;
    t->PreMultiply();
    for (int i = 0; i < models.size(); ++i) {
        const ZynSpeakerPhysicalData* d = Data(models, i);
        // An element without data adds no weight and does not move the transform, so the next one
        // is attached to the hinge reached before it.
        if (!d)
            continue;
        w += d->Weight;
        if (i == 0) {
            t->Identity();
            // In pre-multiply mode the call made last acts on a point first, so element 0 is
            // turned by the anchor and then by its own splay.
            t->RotateY(stored[0]);
            Rotate(t, anchorAngle, axis);
            // Rules are looked up under the name held in the data, and under the model name only
            // when that is empty.
            const ZynRigConstraints* rc
                = ZynRigConstraintsRegistry::GetRigConstraints(d->name.isEmpty() ? models[0] : d->name);
            if (rc && rc->IsGrid()) {
                front[0] = d->GRP_FLM[0];
                rear[0] = d->GRP_RLM[0];
            } else {
                // A box hangs from its bottom front edge, with or without rig
                // constraints; only its pick-up points need them.
                if (rc) {
                    front[0] = d->LAP_FCB[0];
                    rear[0] = d->LAP_RCB[0];
                }
                t->Translate(0.0, 0.0, -d->LAP_FCB[2]);
            }
            // The pick-up points take the anchor's rotation too, because the moments below are
            // measured from the turned front point.
            RotatePickupPoint(front, anchorAngle, axis);
            RotatePickupPoint(rear, anchorAngle, axis);
        } else {
            ZynPoint3 midRear;
            const ZynPoint3 p = ground ? GetGroundStackLowerHinge(models, angles, i, midRear)
                                       : GetFlownUpperHinge(models, angles, i, midRear);
            // Turns only where the facing changes between neighbours. The transform carries on
            // from element to element, so a run of rear-facing elements needs one half turn, and
            // the next change turns back.
            if (anyRear && facing[i] != facing[i - 1])
                t->RotateZ(-180.0);
            // After a half turn about z the element's y axis points the other way, so a
            // rear-facing model needs the opposite sign to lean in the same direction.
            t->RotateY((IsRearFacingName(models[i]) ? -1.0 : 1.0) * stored[i]);
            // Puts the hinge point p of this element at the transform's origin, which the previous
            // round left at its neighbour's hinge.
            t->Translate(-p[0], -p[1], -p[2]);
        }
        // Lever arms are measured from the front pick-up point, which lets the loads follow from a
        // balance about it.
        const ZynPoint3 c = Sub(Apply(t, d->CoG), front);
        for (int k = 0; k < 3; ++k)
            moment[k] += d->Weight * c[k] * kGravity;
        // Must come after the centre of gravity is read, as it moves the origin on to the next
        // hinge. It is also the call that may set m_transition for element i + 1.
        ZynPoint3 q;
        if (i == 0)
            q = ground ? GetGroundStackBaseHinge(models, angles) : GetFlownGridHinge(models, angles);
        else
            q = ground ? GetGroundStackUpperHinge(models, angles, i) : GetFlownLowerHinge(models, angles, i);
        t->Translate(q.data());
    }

    const double g = w * kGravity;
    // With practically no weight the division is skipped, and the centre of gravity keeps the
    // values the caller passed in.
    if (std::fabs(g) >= 1.01e-5) {
        // The moments are in newton millimetres, so dividing by the weight force gives
        // millimetres, and 0.001 turns them into metres.
        cogX = moment[0] / g * 0.001;
        cogY = moment[1] / g * 0.001;
        cogZ = moment[2] / g * 0.001;
    }
    double span = 0.0;
    double lever = 0.0;
    if (Data(models, 0)) {
        span = (rear[0] - front[0]) * 0.001;
        lever = cogX;
    }
    // Balance about the two pick-up points; the loads add up to w. With w = 100, span = -0.5 and
    // lever = -0.2 the front carries 60 and the rear 40. The results have the unit of the weight,
    // not newtons.
    frontLoad = (lever - span) * (-w) / span;
    rearLoad = lever * w / span;
    // State 1 (flown) or 2 (ground) means that both points carry load, 3 that the front one is
    // lifted, 4 that the rear one is. Loads that are not numbers match no branch and leave status
    // unchanged.
    if (rearLoad >= 0.0 && frontLoad >= 0.0)
        status = ground ? 2 : 1;
    else if (frontLoad < 0.0)
        status = 3;
    else if (rearLoad < 0.0)
        status = 4;

    // Done after the loads, because those need the distance along x before the array is turned.
    if (!splayOnly && anchor && anchor->GetToe() != 0.0) {
        vtkNew<vtkTransform> toe;
        toe->RotateZ(anchor->GetToe());
        double p[3] = { cogX, cogY, cogZ };
        toe->TransformPoint(p, p);
        cogX = p[0];
        cogY = p[1];
        cogZ = p[2];
    }
}

// ---------------------------------------------------------------------------
// Element point lists and dimensions.

namespace {

// Bottom pick-up points of a version-2 grid.
void GridPickupPoints(const ZynSpeakerPhysicalData& d, const QString& m0, const QStringList& models,
    const ZynPoint3& q0, ZynPoint3& bf, ZynPoint3& br)
{
    // Gives the two lower points that replace the plain bottom corners of the first grid in the
    // point lists, where the safety calculation reads them. The name lists do not overlap, and a
    // grid in none of them gets the origin twice.
    bf = kZero;
    br = kZero;
    if (IsOneOf(m0,
            { "HARL-TAMSIN-Forward", "HARL-TAMSIN-Rearward", "HARL-TAMSIN-420 (420 forward)",
                "HARL-TAMSIN-420 (420 rearward)" })) {
        bf = d.GRP_FOSB_AP1;
        br = d.GRP_FOSB_AP2;
        if (m0 == "HARL-TAMSIN-420 (420 forward)")
            br = d.GRP_FOSB_AP3;
        if (IsOneOf(m0, { "HARL-TAMSIN-Rearward", "HARL-TAMSIN-420 (420 rearward)" })) {
            br = d.GRP_B_AP4;
            bf = kZero;
        }
    }
    if (IsOneOf(m0,
            { "VRAK-QUILL-Forward", "VRAK-QUILL-Rearward", "VRAK-BRASK-Forward", "VRAK-BRASK-Rearward",
                "HARL-RUNDEL-Forward", "HARL-RUNDEL-Rearward", "VRAK-280", "VRAK-530", "VRAK-970" })) {
        bf = IsOneOf(m0, { "VRAK-QUILL-Rearward", "VRAK-BRASK-Rearward", "HARL-RUNDEL-Rearward" })
            ? kZero
            : d.GRP_FOSB_AP1;
        // The rear point is the hinge itself, which the caller has worked out already.
        br = q0;
    }
    if (IsOneOf(m0,
            { "HARL-VERRO (VERRO forward)", "HARL-VERRO (VERRO forward) with HARLPX-VERRO",
                "HARL-VERRO (VERRO rearward)", "HARL-VERRO (VERRO rearward) with HARLPX-VERRO" })) {
        // Moves both points back by the difference between the two hinge distances. With AP1 at x
        // -100 and AP2 at x -400 the shift is -300.
        const double shift
            = IsOneOf(m0, { "HARL-VERRO (VERRO rearward)", "HARL-VERRO (VERRO rearward) with HARLPX-VERRO" })
            ? -(std::fabs(d.GRP_B_AP2[0]) - std::fabs(d.GRP_B_AP1[0]))
            : 0.0;
        bf = d.GRP_FOSB_AP1;
        br = d.GRP_FOSB_AP2;
        bf[0] += shift;
        br[0] += shift;
    }
    if (IsOneOf(m0,
            { "HARL-PELTO forward", "HARL-PELTO rearward", "HARL-PELTO (TOVA-310-310 forward)",
                "HARL-PELTO (TOVA-310-310 rearward)", "HARL-PELTO (310 forward)",
                "HARL-PELTO (310 rearward)" })) {
        bf = d.GRP_FOSB_AP1;
        br = d.GRP_FOSB_AP2;
        if (IsOneOf(m0, { "HARL-PELTO rearward", "HARL-PELTO (TOVA-310-310 rearward)" }))
            bf[0] = br[0] = 0.0;
        if (m0 == "HARL-PELTO (310 rearward)" && models.size() > 1) {
            if (ZynProductFamilies::IsMiddleSlotFront310(models[1])) {
                bf[0] = br[0] = 0.0;
            } else {
                // The caller subtracts GRP_FLM from these points. Adding its x here cancels that,
                // so the x of the pick-up points reaches the lists unchanged.
                bf[0] += d.GRP_FLM[0];
                br[0] += d.GRP_FLM[0];
            }
        }
        // The last two rules must follow the zeroing above: the TOVA rearward grid passes through
        // both, and would otherwise keep x = 0 for its two points.
        if (IsOneOf(m0, { "HARL-PELTO (TOVA-310-310 forward)", "HARL-PELTO (TOVA-310-310 rearward)" }))
            br[0] = q0[0];
        if (m0 == "HARL-PELTO (TOVA-310-310 rearward)")
            bf[0] = d.GRP_B_AP1[0];
    }
}

} // namespace

void ZynRiggingCalculator::ComputeFlownElements(const double anchorPosition[3], const double anchorAngles[3],
    const QStringList& models, const QList<double>& angles, ZynArrayElementPoints& out)
{
    ComputeElements(anchorPosition, anchorAngles, models, angles, out, false);
}

void ZynRiggingCalculator::ComputeGroundStackElements(const double anchorPosition[3],
    const double anchorAngles[3], const QStringList& models, const QList<double>& angles,
    ZynArrayElementPoints& out)
{
    ComputeElements(anchorPosition, anchorAngles, models, angles, out, true);
}

void ZynRiggingCalculator::ComputeElements(const double anchorPosition[3], const double anchorAngles[3],
    const QStringList& models, const QList<double>& angles, ZynArrayElementPoints& out, bool ground)
{
    // Every list in out is appended to, so the caller has to pass an empty structure for the
    // entries to match the element indices.
    m_transition = false;
    if (models.isEmpty())
        return;
    static const ZynSpeakerPhysicalData empty;
    const int n = models.size();
    double axis[3] = { 0, 0, 0 };
    // Flown arrays are placed with roll and tilt only; the second rotation, which includes toe,
    // serves ground stacks.
    const double j = AnchorRotation(anchorAngles[0], anchorAngles[1], 0.0, false, axis);
    double fullAxis[3] = { 0, 0, 0 };
    const double fullAngle
        = AnchorRotation(anchorAngles[0], anchorAngles[1], anchorAngles[2], true, fullAxis);
    bool anyRear = false;
    const QList<bool> facing = RearFacing(models, anyRear);
    const double u = MillimetresToDisplay();

    // The rotation's angle is never negative (its sense lies in the axis): the
    // absolute angles take it signed by the axis against the pitch axis, so at
    // roll 0 it equals the tilt and a downward tilt reads downward.
    double absolute = (axis[1] < 0.0 ? -j : j) + AngleAt(angles, 0);
    // Running sum down the array: at tilt 0, angles of 2, 1 and 3 give absolute angles of 2, 3 and
    // 6.
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            absolute += AngleAt(angles, i);
        out.absoluteAngles.append(absolute);
    }

    const ZynSpeakerPhysicalData* d0p = Data(models, 0);
    const ZynSpeakerPhysicalData& d0 = d0p ? *d0p : empty;
    const ZynRigConstraints* rc0 = Rig(models, 0);
    const bool grid0 = rc0 && rc0->IsGrid();
    // Zero point of the stored lists: the first grid's front point, or the front top corner when
    // the array starts with a box.
    const ZynPoint3 ref = grid0 ? d0.GRP_FLM : d0.LRP_FCT;
    const double s0 = -AngleAt(angles, 0);

    // Both transforms make the same moves. tp works in millimetres for the point lists, while tm
    // also carries the display scale and places the meshes for the outer dimensions.
    vtkNew<vtkTransform> tp;
    vtkNew<vtkTransform> tm;
    tp->PreMultiply();
    tm->PreMultiply();
    if (ground) {
        // Only a ground stack is placed at the anchor. The position is already in display units,
        // which is why this comes before the scale is added.
        tm->Translate(anchorPosition);
        tp->RotateY(s0);
        Rotate(tp, fullAngle, fullAxis);
        tm->RotateY(s0);
        Rotate(tm, fullAngle, fullAxis);
    } else {
        tp->RotateY(s0);
        Rotate(tp, j, axis);
        tm->RotateY(s0);
        Rotate(tm, j, axis);
    }
    // Added last, so it acts on mesh points first. The hinge translations that follow are in
    // millimetres and pass through this scale as well.
    tm->Scale(u, u, u);
    BoundsAccumulator bounds;

    // Element 0.
    const ZynPoint3 topRear0 = Sub(grid0 ? d0.GRP_RLM : d0.LRP_RCT, ref);
    ZynPoint3 bottomFront0 = Sub(grid0 ? d0.GRP_FRM : d0.LRP_FCB, ref);
    ZynPoint3 bottomRear0 = Sub(grid0 ? d0.GRP_RRM : d0.LRP_RCB, ref);
    const ZynPoint3 cogRel = Sub(d0.CoG, ref);
    const ZynPoint3 cog0 = Apply(tp, d0.CoG);
    out.cogPoints.append(QVector3D(float(cog0[0] - ref[0]), float(cog0[1]), float(cog0[2] - ref[2])));
    bounds.Add(m_data.GetMesh(models[0]), tm);
    if (ground) {
        // In a ground stack the points of element 0 are not turned one by one; all are moved by
        // the distance that its centre of gravity travels in the rotation. If that goes from x
        // -200 to -190, each x grows by 10.
        const ZynPoint3 delta { cog0[0] - d0.CoG[0], 0.0, cog0[2] - d0.CoG[2] };
        auto shifted = [&](const ZynPoint3& p) { return Pair({ p[0] + delta[0], 0.0, p[2] + delta[2] }); };
        out.topFront.append(Pair(delta));
        out.topRear.append(shifted(topRear0));
        out.bottomFront.append(shifted(bottomFront0));
        out.bottomRear.append(shifted(bottomRear0));
        out.cogPairs.append(shifted(cogRel));
        // Called after the points of element 0 are stored, since the translation moves the origin
        // on to where element 1 rests.
        const ZynPoint3 q0 = GetGroundStackBaseHinge(models, angles);
        tp->Translate(q0.data());
        tm->Translate(q0.data());
    } else {
        const ZynPoint3 q0 = GetFlownGridHinge(models, angles);
        // Replaces the grid's corners by its real lower pick-up points before they are stored; the
        // link spacing and angle in the safety calculation come from them.
        if (grid0 && d0.version == 2) {
            ZynPoint3 bf;
            ZynPoint3 br;
            GridPickupPoints(d0, models[0], models, q0, bf, br);
            bottomFront0 = Sub(bf, ref);
            bottomRear0 = Sub(br, ref);
        }
        out.topFront.append(Pair(Apply(tp, kZero)));
        out.topRear.append(Pair(Apply(tp, topRear0)));
        out.bottomFront.append(Pair(Apply(tp, bottomFront0)));
        out.bottomRear.append(Pair(Apply(tp, bottomRear0)));
        out.cogPairs.append(Pair(Apply(tp, cogRel)));
        tm->Translate(q0.data());
        // Taking off the x of ref once here shifts all later flown points, so they need no
        // correction of their own. The meshes keep their own origin, as only their extents are
        // used.
        tp->Translate(q0[0] - ref[0], q0[1], q0[2]);
    }

    for (int i = 1; i < n; ++i) {
        const ZynSpeakerPhysicalData* dp = Data(models, i);
        const ZynSpeakerPhysicalData& d = dp ? *dp : empty;
        const ZynRigConstraints* rc = Rig(models, i);
        const bool grid = rc && rc->IsGrid();
        const QString model = models[i];
        const bool rearFacing = IsRearFacingName(model);
        ZynPoint3 midRear;
        const ZynPoint3 up = ground ? GetGroundStackLowerHinge(models, angles, i, midRear)
                                    : GetFlownUpperHinge(models, angles, i, midRear);
        // The same three steps in the same order for points and meshes; a difference between the
        // two would separate the drawn outline from the computed points.
        for (vtkTransform* t : { tp.Get(), tm.Get() }) {
            if (anyRear && facing[i] != facing[i - 1])
                t->RotateZ(180.0);
            // The list holds negated splay angles, so the minus sign restores the stored value
            // that CalculateArrayElements uses.
            t->RotateY((rearFacing ? -1.0 : 1.0) * -AngleAt(angles, i));
            t->Translate(-up[0], -up[1], -up[2]);
        }
        bounds.Add(m_data.GetMesh(model), tm);
        // A rear-facing element's own front lies at the rear of the array. Swapping the target
        // lists keeps topFront and bottomFront on the array's front side for the whole column.
        QList<QVector2D>& topRearList = rearFacing ? out.topFront : out.topRear;
        QList<QVector2D>& topFrontList = rearFacing ? out.topRear : out.topFront;
        QList<QVector2D>& bottomFrontList = rearFacing ? out.bottomRear : out.bottomFront;
        QList<QVector2D>& bottomRearList = rearFacing ? out.bottomFront : out.bottomRear;
        if (ground) {
            // In a ground stack the transform carries no offset for ref, so it is subtracted from
            // each point.
            auto placed = [&](const ZynPoint3& p) {
                const ZynPoint3 r = Apply(tp, p);
                return Pair({ r[0] - ref[0], 0.0, r[2] - ref[2] });
            };
            const ZynPoint3 cog = Apply(tp, d.CoG);
            out.cogPoints.append(QVector3D(float(cog[0] - ref[0]), float(cog[1]), float(cog[2] - ref[2])));
            out.cogPairs.append(placed(d.CoG));
            topRearList.append(placed(grid ? d.GRP_RLM : d.LRP_RCT));
            topFrontList.append(placed(grid ? d.GRP_FLM : d.LRP_FCT));
            bottomFrontList.append(placed(grid ? d.GRP_FRM : d.LRP_FCB));
            bottomRearList.append(placed(grid ? d.GRP_RRM : d.LRP_RCB));
            // Comes after this element's points are stored and may set the flag for the next
            // round; the flown branch ends with the matching call.
            const ZynPoint3 next = GetGroundStackUpperHinge(models, angles, i);
            tp->Translate(next.data());
            tm->Translate(next.data());
            continue;
        }
        const ZynPoint3 cog = Apply(tp, d.CoG);
        out.cogPoints.append(QVector3D(float(cog[0]), float(cog[1]), float(cog[2])));
        out.cogPairs.append(Pair(cog));
        // In a flown array these lists hold the points where links attach, which for a middle-slot
        // 310 are in the middle of the cabinet and not at its rear corner.
        ZynPoint3 a
            = grid ? d.GRP_T_AP2 : (ZynProductFamilies::IsMiddleSlotFront310(model) ? d.LRP_MCT : d.LRP_RCT);
        ZynPoint3 b = grid ? d.GRP_T_AP1 : d.LRP_FCT;
        // The front link point of a rear-facing middle slot is the middle point mirrored about
        // half the depth: Depth 600 and x -250 give x -350.
        if (!grid && model == "310-SUBRA rear facing, middle slot")
            b = { -d.Depth - d.LRP_MCT[0], d.LRP_MCT[1], d.LRP_MCT[2] };
        const ZynPoint3 c = grid ? d.GRP_B_AP1 : d.LRP_FCB;
        ZynPoint3 e = grid ? d.GRP_B_AP2 : d.LRP_RCB;
        if (!grid) {
            if (model == "310-SUBRA front facing, middle slot (CADDO forward)")
                e[0] = d.LRP_DDF_RP2[0];
            // The lower rear link moves to the middle when a TAMSIN below the 420 leans more than
            // 5 degrees, or when anything hangs below this 310. The size test keeps models[i + 1]
            // inside the list.
            if (i + 1 < n
                && ((model == "420-SUBRA front facing (TAMSIN forward)" && IsTamsin(models[i + 1])
                        && AngleAt(angles, i + 1) < -5)
                    || model == "310-SUBRA front facing (CADDO Forward)"))
                e = d.LRP_MCB;
        }
        topRearList.append(Pair(Apply(tp, a)));
        topFrontList.append(Pair(Apply(tp, b)));
        bottomFrontList.append(Pair(Apply(tp, c)));
        bottomRearList.append(Pair(Apply(tp, e)));
        const ZynPoint3 lower = GetFlownLowerHinge(models, angles, i);
        tp->Translate(lower.data());
        tm->Translate(lower.data());
    }
    for (int i = 0; i < n; ++i)
        out.linkFlags.append(true);

    // Without a single usable mesh the dimensions keep the values they had.
    if (bounds.Any()) {
        // An element's front faces +x and its sides lie along y: at toe 0 the
        // front-to-back extent is along x and the side-to-side one along y.
        out.span = bounds[5] - bounds[4];
        out.depth = bounds[1] - bounds[0];
        out.width = bounds[3] - bounds[2];
        // Flown meshes are placed around the origin, so the anchor's height is added only now. A
        // ground stack already has the position in its transform, and its lowest point is not
        // reported.
        if (!ground)
            out.lowestZ = bounds[4] + anchorPosition[2];
    }
}

void ZynRiggingCalculator::ComputePointSourceElements(const double anchorPosition[3],
    const double anchorAngles[3], const QStringList& models, const QList<double>& angles, double& extentZ,
    double& extentY, double& extentX, int referenceIndex)
{
    // Builds the cluster outwards from the reference element: one chain runs to the end of the
    // list and another back to its start, both from the same placement of element k.
    m_transition = false;
    const int n = models.size();
    // An invalid reference, which includes an empty list, leaves the extents untouched.
    if (referenceIndex < 0 || referenceIndex >= n)
        return;
    static const ZynSpeakerPhysicalData empty;
    auto data = [&](int i) -> const ZynSpeakerPhysicalData& {
        const ZynSpeakerPhysicalData* d = Data(models, i);
        return d ? *d : empty;
    };
    auto isGrid = [&](int i) {
        const ZynRigConstraints* rc = Rig(models, i);
        return rc && rc->IsGrid();
    };
    // Drops y, so a neighbour is shifted only by the x and z of its own hinge point.
    auto xz = [](const ZynPoint3& p) { return ZynPoint3 { p[0], 0.0, p[2] }; };
    double axis[3] = { 0, 0, 0 };
    const double angle = AnchorRotation(anchorAngles[0], anchorAngles[1], anchorAngles[2], true, axis);
    const double u = MillimetresToDisplay();
    const int k = referenceIndex;
    auto start = [&](vtkTransform* t) {
        // Read from the last call to the first for the effect on a mesh point: scale, anchor
        // rotation, the reference element's own turn about z, then the position in display units.
        t->PreMultiply();
        t->Translate(anchorPosition);
        t->RotateZ(-AngleAt(angles, k));
        Rotate(t, angle, axis);
        t->Scale(u, u, u);
    };
    BoundsAccumulator bounds;

    vtkNew<vtkTransform> up;
    start(up);
    bounds.Add(m_data.GetMesh(models[k]), up);
    // The sign of the next element's angle decides whether the joint is at the front or the rear.
    // The loop below tests the same angle for the neighbour's corner, so front meets front and
    // rear meets rear.
    auto upperHinge = [&](int i) {
        const ZynSpeakerPhysicalData& d = data(i);
        if (isGrid(i))
            return d.GRP_T_AP1;
        if (i < n - 1)
            return AngleAt(angles, i + 1) < 0 ? d.LAP_FRT : d.LAP_RRT;
        return d.LAP_RRT;
    };
    ZynPoint3 h = upperHinge(k);
    up->Translate(h.data());
    for (int i = k + 1; i < n; ++i) {
        const ZynSpeakerPhysicalData& d = data(i);
        const ZynPoint3 p = xz(isGrid(i) ? d.GRP_B_AP1 : (AngleAt(angles, i) < 0 ? d.LAP_FLT : d.LAP_RLT));
        // The joint is already at the origin here, so the element turns about the shared corner
        // before its own hinge point is moved there.
        up->RotateZ(-AngleAt(angles, i));
        up->Translate(-p[0], -p[1], -p[2]);
        bounds.Add(m_data.GetMesh(models[i]), up);
        h = upperHinge(i);
        up->Translate(h.data());
    }

    // Mirror image of upperHinge: it looks at the angle of element i - 1 and takes the corners on
    // the other side.
    auto lowerHinge = [&](int i) {
        const ZynSpeakerPhysicalData& d = data(i);
        if (isGrid(i))
            return d.GRP_T_AP1;
        if (i >= 1)
            return AngleAt(angles, i - 1) < 0 ? d.LAP_FLT : d.LAP_RLT;
        return d.LAP_RLT;
    };
    vtkNew<vtkTransform> down;
    start(down);
    ZynPoint3 g = lowerHinge(k);
    down->Translate(g.data());
    for (int i = k - 1; i >= 0; --i) {
        const ZynSpeakerPhysicalData& d = data(i);
        const ZynPoint3 p = xz(isGrid(i) ? d.GRP_B_AP1 : (AngleAt(angles, i) < 0 ? d.LAP_FRT : d.LAP_RRT));
        // Opposite sign to the upward chain, because this chain leaves the reference element on
        // the other side.
        down->RotateZ(AngleAt(angles, i));
        down->Translate(-p[0], -p[1], -p[2]);
        bounds.Add(m_data.GetMesh(models[i]), down);
        g = lowerHinge(i);
        down->Translate(g.data());
    }
    // The extents come from a box along the axes after all rotations, so a turned cluster reports
    // more than the sum of its cabinets. With no mesh they stay as passed in.
    if (bounds.Any()) {
        extentZ = bounds[5] - bounds[4];
        extentY = bounds[3] - bounds[2];
        extentX = bounds[1] - bounds[0];
    }
}

// ---------------------------------------------------------------------------
// Summaries, loads and factor of safety.

double ZynRiggingCalculator::RequiredSafetyFactor(int choice)
{
    // An unknown choice requires 0, a limit that any non-negative factor meets.
    switch (choice) {
    case 0:
    case 2:
        return 7.0;
    case 1:
        return 5.0;
    default:
        return 0.0;
    }
}

namespace {
// Adds every entry of the list to the running total, logs and returns the total.
double AddCurrents(const QList<double>& currents, double& total, const char* volts)
{
    for (double c : currents)
        total += c;
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Total Electrical Consumption @") + QLatin1String(volts)
            + "v is : " + QString::number(total));
    return total;
}
} // namespace

double ZynRiggingCalculator::GetTotalCurrentDrawText100()
{
    return AddCurrents(m_current100, m_total100, "100");
}

double ZynRiggingCalculator::GetTotalCurrentDrawText115()
{
    return AddCurrents(m_current115, m_total115, "115");
}

double ZynRiggingCalculator::GetTotalCurrentDrawText230()
{
    return AddCurrents(m_current230, m_total230, "230");
}

void ZynRiggingCalculator::CalculateFlownInfo(const ZynSystemLoudSpeakerAnchor& anchor,
    const std::vector<ZynLoudSpeakerElement>& elements, int pickUpChoice, int safetyChoice,
    ZynArraySummary& summary)
{
    CalculateInfo(anchor, elements, pickUpChoice, safetyChoice, summary, false);
}

void ZynRiggingCalculator::CalculateGroundStackInfo(const ZynSystemLoudSpeakerAnchor& anchor,
    const std::vector<ZynLoudSpeakerElement>& elements, int pickUpChoice, int safetyChoice,
    ZynArraySummary& summary)
{
    CalculateInfo(anchor, elements, pickUpChoice, safetyChoice, summary, true);
}

void ZynRiggingCalculator::CalculateInfo(const ZynSystemLoudSpeakerAnchor& anchor,
    const std::vector<ZynLoudSpeakerElement>& elements, int pickUpChoice, int safetyChoice,
    ZynArraySummary& summary, bool ground)
{
    // The steps below depend on each other: weights and capacities first, then the points, then
    // centre of gravity and loads from the points, and last the safety factors, which need all of
    // these. Totals and lists in summary are added to, so it must arrive empty.
    m_transition = false;
    for (const ZynLoudSpeakerElement& element : elements) {
        const QString model = element.GetModel();
        const ZynRigConstraints* rc = ZynRigConstraintsRegistry::GetRigConstraints(model);
        const ZynSpeakerPhysicalData* d = m_data.GetPhysicalData(model);
        if (d) {
            summary.totalWeight += d->Weight;
            m_current100.append(d->EC_MC100);
            m_current115.append(d->EC_MC115);
            m_current230.append(d->EC_MC230);
        }
        const ZynFactorOfSafetyReferences* refs = rc ? rc->GetSafetyReferences() : nullptr;
        // The lists are filled even when data or references are missing, with zeros, so that index
        // i means the same element in all of them.
        summary.models.append(model);
        summary.weights.append(d ? d->Weight : 0.0);
        summary.shownAngles.append(-element.GetSplayAngle());
        // Capacities are converted from pounds-force to newtons, to match forces computed as mass
        // times gravity: 1000 becomes about 4448.
        summary.frontTension.append(refs ? refs->getTFront() * kPoundForce : 0.0);
        summary.frontCompression.append(refs ? refs->getCfront() * kPoundForce : 0.0);
        summary.rearTension.append(refs ? refs->getTRear() * kPoundForce : 0.0);
        summary.rearCompression.append(refs ? refs->getCRear() * kPoundForce : 0.0);
        summary.totalShear.append(refs ? refs->getStot() * kPoundForce : 0.0);
        summary.linksExtendFrom.append(refs && refs->getLinksExtendFrom() != 0);
    }
    summary.current100 = GetTotalCurrentDrawText100();
    summary.current115 = GetTotalCurrentDrawText115();
    summary.current230 = GetTotalCurrentDrawText230();

    const double toDisplay = MetresToDisplay();
    // The anchor is given in metres, but ComputeElements adds it to meshes that are already scaled
    // to the display unit.
    const double position[3]
        = { anchor.GetX() * toDisplay, anchor.GetY() * toDisplay, anchor.GetZ() * toDisplay };
    const double angles[3] = { anchor.GetRoll(), anchor.GetTilt(), anchor.GetToe() };
    const QStringList models = summary.models;
    ZynArrayElementPoints& points = summary.points;
    ComputeElements(position, angles, models, summary.shownAngles, points, ground);
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        "Array Span: " + G6(points.span) + " Array Depth: " + G6(points.depth)
            + " Array Width: " + G6(points.width));

    ComputeCentreOfGravityAndLoads(models, summary.totalWeight, points.cogPoints, summary);
    // Uses the loads just computed; negative values here also affect the status that the safety
    // check reports.
    GetLoadStatus(summary.rearLoad, summary.frontLoad, summary.loadStatus);
    CalculateFactorOfSafety(pickUpChoice, safetyChoice, summary);
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        "xCog: " + G6(summary.cogX) + " yCog: " + G6(summary.cogY) + " zCog: " + G6(summary.cogZ)
            + " Rear Rigging Load: " + G6(summary.rearLoad)
            + " Front Rigging Load: " + G6(summary.frontLoad));
}

void ZynRiggingCalculator::ComputeCentreOfGravityAndLoads(const QStringList& models, double totalWeight,
    const QList<QVector3D>& cogPoints, ZynArraySummary& summary) const
{
    // The points are relative to the first element's front reference, so cogX is directly the
    // lever arm from the front pick-up point.
    double m[3] = { 0, 0, 0 };
    for (int i = 0; i < models.size() && i < cogPoints.size(); ++i) {
        const ZynSpeakerPhysicalData* d = Data(models, i);
        // Such an element is missing from totalWeight as well, so numerator and denominator stay
        // consistent.
        if (!d)
            continue;
        m[0] += d->Weight * kGravity * cogPoints[i].x();
        m[1] += d->Weight * kGravity * cogPoints[i].y();
        m[2] += d->Weight * kGravity * cogPoints[i].z();
    }
    const double g = totalWeight * kGravity;
    if (std::fabs(g) >= 1.01e-5) {
        summary.cogX = m[0] / g * 0.001;
        summary.cogY = m[1] / g * 0.001;
        summary.cogZ = m[2] / g * 0.001;
    }
    double span = 0.0;
    if (const ZynSpeakerPhysicalData* d = Data(models, 0)) {
        const ZynRigConstraints* rc = Rig(models, 0);
        // Distance along x between the two supports, in metres: the top corners for a box with rig
        // rules, the grid points in all other cases. It is negative when the rear lies at smaller
        // x.
        span = rc && !rc->IsGrid() ? (d->LRP_RCT[0] - d->LRP_FCT[0]) * 0.001
                                   : (d->GRP_RLM[0] - d->GRP_FLM[0]) * 0.001;
    }
    // Same balance as in CalculateArrayElements: with a span of -0.8, cogX of -0.2 and a weight of
    // 400, the rear carries 100 and the front 300.
    summary.rearLoad = summary.cogX * totalWeight / span;
    summary.frontLoad = (summary.cogX - span) * (-totalWeight) / span;
}

void ZynRiggingCalculator::GetLoadStatus(double rearLoad, double frontLoad, int& status)
{
    // A negative front load is reported before a negative rear one. There is no separate state for
    // ground stacks here, and loads that are not numbers leave status as it was.
    if (rearLoad >= 0.0 && frontLoad >= 0.0)
        status = 1;
    else if (frontLoad < 0.0)
        status = 3;
    else if (rearLoad < 0.0)
        status = 4;
}

void ZynRiggingCalculator::CalculateFactorOfSafety(
    int pickUpChoice, int safetyChoice, ZynArraySummary& summary) const
{
    if (summary.models.isEmpty())
        return;
    // State 0 means that no safety factor applies to this array; the factor lists then stay empty.
    if (!GridNames().contains(summary.models[0])) {
        summary.safetyStatus.SetState(0);
        return;
    }
    CalculateGridFactorOfSafety(pickUpChoice, safetyChoice, summary);
}

void ZynRiggingCalculator::CalculateGridFactorOfSafety(
    int pickUpChoice, int safetyChoice, ZynArraySummary& summary) const
{
    summary.safetyStatus.SetState(0);
    // A grid on its own has no connection to another element to check.
    if (summary.models.size() < 2)
        return;
    const double required = RequiredSafetyFactor(safetyChoice);
    const QString first = summary.models[0];
    const bool quill = first.contains(QLatin1String("VRAK-QUILL-Forward"))
        || first.contains(QLatin1String("VRAK-QUILL-Rearward"));
    // For the QUILL grids with choice 0 the load limits give the first verdict, and the element
    // factors below can only make it worse.
    if (safetyChoice == 0 && quill)
        CheckQuillTransitionGridLoads(pickUpChoice, summary);
    // Runs for every choice, because it also fills the factor lists in summary.
    const ZynPullBackStatus elementStatus = ComputeElementSafetyFactors(required, summary);
    // If the limits gave state 2 and the elements state 1, the result stays 2; if the elements
    // gave 3, the result is 3. Other grids and choices take the element status as it is.
    if (safetyChoice != 0 || !quill || elementStatus.GetState() == 3)
        summary.safetyStatus = elementStatus;
}

ZynPullBackStatus ZynRiggingCalculator::ComputeElementSafetyFactors(
    double required, ZynArraySummary& summary) const
{
    const ZynArrayElementPoints& p = summary.points;
    const int n = summary.models.size();
    ZynPullBackStatus status;
    // With incomplete point lists no factor can be worked out: the status is set from the loads
    // with a factor that is not a number, and the factor lists stay empty.
    if (p.topFront.size() < n || p.topRear.size() < n || p.bottomFront.size() < n || p.bottomRear.size() < n
        || p.cogPoints.size() < n) {
        status.SetFromSafetyFactor(summary.frontLoad, summary.rearLoad, kNaN, required);
        return status;
    }
    // Connection above element i: its own top link for element 0, else the bottom link of element i - 1.
    const size_t count = static_cast<size_t>(n);
    // c has one entry more than there are elements, since n elements have n + 1 connection levels;
    // element i lies between c[i] and c[i + 1].
    std::vector<double> c(count + 1), theta(count), e(count);
    // Reduces a connection to its midpoint in x, its slope and the distance between front and rear
    // link, in metres. A level connection with the front at larger x has slope 0. The y() of the
    // points is the height.
    auto link
        = [](const QVector2D& front, const QVector2D& rear, double& midX, double& angle, double& spacing) {
              const double fx = front.x() * 0.001, fz = front.y() * 0.001, rx = rear.x() * 0.001,
                           rz = rear.y() * 0.001;
              midX = (fx + rx) / 2.0;
              angle = std::atan2(fz - rz, fx - rx);
              spacing = std::hypot(fx - rx, fz - rz);
          };
    for (int i = 0; i < n; ++i) {
        if (i == 0)
            link(p.topFront[0], p.topRear[0], c[0], theta[0], e[0]);
        else
            link(p.bottomFront[i - 1], p.bottomRear[i - 1], c[size_t(i)], theta[size_t(i)], e[size_t(i)]);
    }
    double unusedAngle = 0.0, unusedSpacing = 0.0;
    // Fills the last level so that the loop below can read c[k + 1] for the bottom element. The
    // load there is zero, so this midpoint adds nothing to a moment.
    link(p.bottomFront[n - 1], p.bottomRear[n - 1], c[size_t(n)], unusedAngle, unusedSpacing);

    // Loads from the bottom up. An element without physical data adds no weight
    // but passes on the loads of the elements below it.
    std::vector<double> v(size_t(n) + 1, 0.0), m(size_t(n) + 1, 0.0);
    for (int i = n - 1; i >= 0; --i) {
        const size_t k = size_t(i);
        const double w = Data(summary.models, i) ? summary.weights[i] * kGravity : 0.0;
        const double g = p.cogPoints[i].x() * 0.001;
        v[k] = w + v[k + 1];
        // Moment about this connection: the element's own weight on its lever, the load from below
        // moved across from the next connection, and the moment from below. Take two elements of
        // 1000 N with c = 0 and -0.1, and centres at -0.2 and -0.3. Then m[1] = 200 and m[0] = 200
        // + 100 + 200 = 500, the same as both weights taken about 0.
        m[k] = (c[k] - g) * w + (c[k] - c[k + 1]) * v[k + 1] + m[k + 1];
    }
    double minimum = kNaN;
    for (int i = 0; i < n; ++i) {
        const size_t k = size_t(i);
        // Splits the hanging load along the slope of the connection: a level one carries it all as
        // axial force and has no shear.
        const double axial = std::cos(theta[k]) * v[k];
        const double shear = std::sin(theta[k]) * v[k];
        // Half of the axial force goes to each link, and the moment acts as a couple over their
        // spacing. With an axial force of 2000, a moment of 500 and a spacing of 1 the front link
        // gets 500 and the rear 1500.
        const double frontForce = axial * 0.5 - m[k] / e[k];
        const double rearForce = m[k] / e[k] + axial * 0.5;
        // Without shear and with a positive capacity this is infinite, and its reciprocal then
        // drops out of the combined factor.
        const double shearFactor = summary.totalShear.value(i) / shear;
        // The sign of the force picks the capacity: zero or more is tension, below zero
        // compression. The absolute value keeps the factor positive in both cases.
        const double frontFactor
            = std::fabs((frontForce >= 0 ? summary.frontTension.value(i) : summary.frontCompression.value(i))
                / frontForce);
        const double rearFactor = std::fabs(
            (rearForce >= 0 ? summary.rearTension.value(i) : summary.rearCompression.value(i)) / rearForce);
        const double linkFactor = PullBackAngleSolver::LinkFactorOfSafety(frontFactor, rearFactor);
        // Combines both factors through their squared reciprocals, so the result is below either
        // one: 10 and 10 give about 7.07, which just meets a required 7.
        const double overall = 1.0
            / std::sqrt((1.0 / linkFactor) * (1.0 / linkFactor) + (1.0 / shearFactor) * (1.0 / shearFactor));
        summary.fosFrontRear.append(QVector2D(float(frontFactor), float(rearFactor)));
        summary.fosOverallShear.append(QVector2D(float(overall), float(std::fabs(shearFactor))));
        // The first value replaces the NaN start, and later ones that are not numbers are ignored,
        // so one undefined connection does not hide the weakest of the others.
        if (std::isnan(minimum))
            minimum = overall;
        else if (!std::isnan(overall))
            minimum = std::min(minimum, overall);
    }
    status.SetFromSafetyFactor(summary.frontLoad, summary.rearLoad, minimum, required);
    return status;
}

void ZynRiggingCalculator::CheckQuillTransitionGridLoads(int pickUpChoice, ZynArraySummary& summary) const
{
    // The limits are built from these two products whatever the array contains, and the forward
    // grid's weight also serves the rearward one. Missing data counts as zero weight.
    const ZynSpeakerPhysicalData* grid = m_data.GetPhysicalData("VRAK-QUILL-Forward");
    const ZynSpeakerPhysicalData* box = m_data.GetPhysicalData("QUILL-M");
    const double g = grid ? grid->Weight : 0.0;
    const double b = box ? box->Weight : 0.0;
    double frontLimit = 12.0 * b + g;
    double rearLimit = 20.0 * b + g;
    // The choice says which limit holds at which end. With a box of 50 and a grid of 30 the limits
    // are 630 front and 1030 rear; choice 1 swaps them, 2 uses 1030 for both ends and 3 uses 630
    // for both.
    switch (pickUpChoice) {
    case 0:
        break;
    case 1:
        std::swap(frontLimit, rearLimit);
        break;
    case 2:
        frontLimit = rearLimit;
        break;
    case 3:
        rearLimit = frontLimit;
        break;
    default:
        // With an unknown choice any positive load is over the limit.
        frontLimit = rearLimit = 0.0;
        break;
    }
    // Exceeding a limit is tested first, so an overloaded end gives state 3 even if the other end
    // is lifted, which alone would be state 2. A load equal to its limit still passes.
    if (summary.frontLoad > frontLimit || summary.rearLoad > rearLimit)
        summary.safetyStatus.SetState(3);
    else if (summary.frontLoad >= 0.0 && summary.rearLoad >= 0.0)
        summary.safetyStatus.SetState(1);
    else
        summary.safetyStatus.SetState(2);
}

void ZynRiggingCalculator::CalculatePointSourceInfo(const ZynSystemLoudSpeakerAnchor& anchor,
    const std::vector<ZynLoudSpeakerElement>& elements, int referenceIndex, double& totalWeight,
    double& extentZ, double& extentY, double& extentX, double& current100, double& current115,
    double& current230)
{
    m_transition = false;
    // A negative index means that no reference was chosen, and the first element takes the role.
    const int k = referenceIndex < 0 ? 0 : referenceIndex;
    QStringList models;
    QList<double> angles;
    for (int i = 0; i < int(elements.size()); ++i) {
        const QString model = elements[size_t(i)].GetModel();
        if (const ZynSpeakerPhysicalData* d = m_data.GetPhysicalData(model)) {
            // Weight is added to what the caller passed in, so that value has to start at zero.
            totalWeight += d->Weight;
            m_current100.append(d->EC_MC100);
            m_current115.append(d->EC_MC115);
            m_current230.append(d->EC_MC230);
        }
        models.append(model);
        const double stored = elements[size_t(i)].GetSplayAngle();
        // Elements before the reference keep their sign and the others are reversed, to suit the
        // two chains, which turn in opposite senses. With k = 1, stored angles of 5, 0 and 10
        // become 5, 0 and -10.
        angles.append(i < k ? stored : -stored);
    }
    current100 = GetTotalCurrentDrawText100();
    current115 = GetTotalCurrentDrawText115();
    current230 = GetTotalCurrentDrawText230();
    const double toDisplay = MetresToDisplay();
    const double position[3]
        = { anchor.GetX() * toDisplay, anchor.GetY() * toDisplay, anchor.GetZ() * toDisplay };
    const double anchorAngles[3] = { anchor.GetRoll(), anchor.GetTilt(), anchor.GetToe() };
    ComputePointSourceElements(position, anchorAngles, models, angles, extentZ, extentY, extentX, k);
}

void ZynRiggingCalculator::GetRiggingTableData(const ZynSystemLoudSpeakerArray& array, int kind,
    double& dimension1, double& dimension2, double& dimension3, double& lowestZ, double& totalWeight)
{
    m_transition = false;
    QStringList models;
    QList<double> angles;
    for (const ZynLoudSpeakerElement& element : array.GetElements()) {
        models.append(element.GetModel());
        angles.append(-element.GetSplayAngle());
        if (const ZynSpeakerPhysicalData* d = m_data.GetPhysicalData(element.GetModel()))
            totalWeight += d->Weight;
    }
    const ZynSystemLoudSpeakerAnchor* anchor = array.GetAnchor();
    // The weight is complete at this point; without an anchor the dimensions are left alone.
    if (!anchor)
        return;
    const double toDisplay = MetresToDisplay();
    const double position[3]
        = { anchor->GetX() * toDisplay, anchor->GetY() * toDisplay, anchor->GetZ() * toDisplay };
    const double anchorAngles[3] = { anchor->GetRoll(), anchor->GetTilt(), anchor->GetToe() };
    if (kind == 0 || kind == 1 || kind == 5) {
        if (models.isEmpty())
            return;
        ZynArrayElementPoints points;
        ComputeElements(position, anchorAngles, models, angles, points, kind == 1);
        // The extents along z, y and x, as for the point sources.
        dimension1 = points.span;
        dimension2 = points.width;
        dimension3 = points.depth;
        // ComputeElements reports no lowest point for a ground stack, so the caller's value is
        // kept.
        if (kind != 1)
            lowestZ = points.lowestZ;
    } else if (kind == 2) {
        // -1 stands for no reference element; any other index outside the list makes the call
        // below return without results.
        const int k = anchor->GetReferenceIndex() == -1 ? 0 : anchor->GetReferenceIndex();
        ComputePointSourceElements(
            position, anchorAngles, models, angles, dimension1, dimension2, dimension3, k);
    }
}

// ---------------------------------------------------------------------------
// Pull-back driver.

double ZynRiggingCalculator::CalculatePullBack(const ZynSystemLoudSpeakerArray& array,
    QList<QVector2D>& listA, QList<QVector2D>& listB, ZynPullBackStatus& status, const double* rearLoad,
    const double* frontLoad, int safetyChoice)
{
    m_transition = false;
    return SolvePullBack(*m_solver, array, listA, listB, status, rearLoad, frontLoad, safetyChoice);
}

double ZynRiggingCalculator::SolvePullBack(PullBackAngleSolver& solver,
    const ZynSystemLoudSpeakerArray& array, QList<QVector2D>& listA, QList<QVector2D>& listB,
    ZynPullBackStatus& status, const double* rearLoad, const double* frontLoad, int safetyChoice)
{
    (void)solver;
    const std::vector<ZynLoudSpeakerElement> elements = array.GetElements();
    if (elements.empty())
        return 0.0;
    // Same list as for the safety factor: arrays hung from another first element get state 0 and
    // no angle.
    if (!GridNames().contains(elements[0].GetModel())) {
        status.SetState(0);
        return 0.0;
    }
    const int n = int(elements.size());
    // The solver input comes from the results stored on the anchor and is not recomputed here, so
    // they must belong to the array as it is now.
    const ZynRiggingResults r
        = array.GetAnchor() ? array.GetAnchor()->GetRiggingResults() : ZynRiggingResults();
    // One entry per element is required in each list before the loop indexes them. An anchor
    // without results, or none at all, ends here with state 0.
    if (r.elementWeights.size() < n || r.frontTensionCapacities.size() < n
        || r.frontCompressionCapacities.size() < n || r.rearTensionCapacities.size() < n
        || r.rearCompressionCapacities.size() < n || r.totalShearCapacities.size() < n
        || r.elementCogs.size() < n || r.topFrontConnections.size() < n || r.topRearConnections.size() < n
        || r.bottomFrontConnections.size() < n || r.bottomRearConnections.size() < n
        || r.linksExtendFromTop.size() < n) {
        status.SetState(0);
        return 0.0;
    }
    // Converts the stored lengths from unit 0, the unit of the physical data, to unit 2 before
    // they reach the solver.
    const double f = ZynUnitManager::GetUnitFactor(0, 2, ZYN_UNIT_DISTANCE);
    PullBackSolverInput in;
    for (int i = 0; i < n; ++i) {
        in.elementNumbers.push_back(i + 1);
        // Weights are handed over as forces in newtons, whereas the capacities further down are
        // passed on as stored.
        in.weights.push_back(r.elementWeights[i] * kGravity);
        in.linksExtendFromTop.push_back(r.linksExtendFromTop[i] ? 1 : 0);
        in.cogX.push_back(r.elementCogs[i].x() * f);
        // The second coordinate of the stored 2D points is the height, hence y() goes to the z
        // list.
        in.cogZ.push_back(r.elementCogs[i].y() * f);
        in.topFrontX.push_back(r.topFrontConnections[i].x() * f);
        in.topFrontZ.push_back(r.topFrontConnections[i].y() * f);
        in.topRearX.push_back(r.topRearConnections[i].x() * f);
        in.topRearZ.push_back(r.topRearConnections[i].y() * f);
        in.bottomFrontX.push_back(r.bottomFrontConnections[i].x() * f);
        in.bottomFrontZ.push_back(r.bottomFrontConnections[i].y() * f);
        in.bottomRearX.push_back(r.bottomRearConnections[i].x() * f);
        in.bottomRearZ.push_back(r.bottomRearConnections[i].y() * f);
        in.frontTensionCapacity.push_back(r.frontTensionCapacities[i]);
        in.frontCompressionCapacity.push_back(r.frontCompressionCapacities[i]);
        in.rearTensionCapacity.push_back(r.rearTensionCapacities[i]);
        in.rearCompressionCapacity.push_back(r.rearCompressionCapacities[i]);
        in.totalShearCapacity.push_back(r.totalShearCapacities[i]);
    }
    double value = 0.0;
    std::array<PullBackCaseResult, 3> results;
    PullBackAngleSolver::Solve(in, value, results);
    // Appends the cases one after another, so the entries of the first case come first in both
    // lists. listA holds front and rear link factors, listB overall and shear factors.
    for (const PullBackCaseResult& result : results) {
        for (size_t i = 0; i < result.frontFactors.size(); ++i) {
            listA.append(QVector2D(float(result.frontFactors[i]), float(result.rearFactors[i])));
            listB.append(QVector2D(float(result.overallFactors[i]), float(result.shearFactors[i])));
        }
    }
    // Only the first case decides the reported minimum; the other two appear just in the lists.
    double minimum = kNaN;
    for (double overall : results[0].overallFactors) {
        if (std::isnan(minimum))
            minimum = overall;
        else if (!std::isnan(overall))
            minimum = std::min(minimum, overall);
    }
    status.SetValue(minimum);
    // A negative pick-up load outranks the factor and gives state 2. Both pointers are read
    // without a check, so they must not be null once the solver has run.
    if (*rearLoad < 0.0 || *frontLoad < 0.0)
        status.SetState(2);
    else
        status.SetState(minimum >= RequiredSafetyFactor(safetyChoice) ? 1 : 3);
    status.SetAuxiliary(0.0);
    return value;
}
