// Automatic splay of a flown array: aims the element centre lines at the
// listening-surface targets, far end first, and recalculates while centre
// lines land on more than one surface.
#include "model/systems/ZynSystemObject.h"

#include "common/ZynTrace.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynArrayElementList.h"

#include <vtkMath.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkTransform.h>

#include <cmath>

namespace {

// Gives 0 for an index the list has no element for, so callers need no separate check.
double elementAngle(const ZynArrayElementList* list, int index)
{
    ZynArrayElement element;
    return list->GetElement(index, element) ? element.GetAngle() : 0.0;
}

// Exact comparison, order included, of surface names, element counts and surface coordinates;
// aiming factors and world points are not looked at. AutoSplay uses it to notice that regrouping
// changed nothing.
bool sameTargets(const QVector<LSIntersectionData>& a, const QVector<LSIntersectionData>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const LSIntersectionData& x = a.at(i);
        const LSIntersectionData& y = b.at(i);
        if (x.assignedElements != y.assignedElements || x.surfaceName != y.surfaceName || x.startU != y.startU
            || x.startV != y.startV || x.endU != y.endU || x.endV != y.endV)
            return false;
    }
    return true;
}

} // namespace

void ZynSystemObject::BuildSplayTransform(
    const double position[3], double rotationX, double rotationZ, vtkTransform* out)
{
    // A null output is ignored.
    if (!out)
        return;
    // Post-multiplication makes each later call act after the earlier ones, which gives x
    // rotation, z rotation, then translation. In VTK's default pre-multiply mode the same calls
    // would apply in reverse, and the position itself would be rotated.
    out->PostMultiply();
    out->Identity();
    out->RotateX(rotationX);
    out->RotateY(0.0);
    out->RotateZ(rotationZ);
    out->Translate(position[0], position[1], position[2]);
    out->Update();
}

// A factor of 2.3 gives count 3 and a fraction of about 0.3; 2.0 gives count 2 and fraction 0. A
// factor of -0.5 truncates to count 0, and its negative remainder is reset to 0.
void ZynSystemObject::SplitAimingFactor(double factor, int& count, double& fraction)
{
    count = int(std::trunc(factor));
    fraction = factor - count;
    if (fraction > 0.0)
        ++count;
    else
        fraction = 0.0;
}

void ZynSystemObject::AimRunAtFarPoint(int first, int end, vtkMatrix4x4* base, const double farPoint[3],
    const QString& modelName, const LSIntersectionData& target, int count, double fraction, double& angle)
{
    AimElementsAtPoint(first, end, base, farPoint, modelName, target, count, fraction, angle);
}

// The lists come in by value, so the regrouping works on copies and the caller's current targets
// stay intact for the comparison that follows.
bool ZynSystemObject::RegroupTargets(
    QStringList hitNames, QVector<LSIntersectionData> targets, QVector<LSIntersectionData>& corrected)
{
    bool multiple = false;
    RegroupSurfaceTargets(hitNames, targets, multiple, corrected);
    return multiple;
}

// Hands out elements to the targets in list order: `first` is the next free element, and `angle`
// runs on from one target to the next. Needs an existing element list. `clipped` is only ever set
// here, never cleared, so one flag can collect several passes.
void ZynSystemObject::RunSplayPass(
    const QVector<LSIntersectionData>& targets, const QString& modelName, vtkMatrix4x4* base, bool& clipped)
{
    ZynArrayElementList* list = GetArrayElements();
    const int lastElement = list->GetElementCount() - 1;
    double angle = 0.0;
    // Element 0 is not handed to a target; its angle ends up as the tilt of the whole array.
    int first = 1;
    for (const LSIntersectionData& target : targets) {
        // A target without elements leaves `first` where it is, so the next target starts at the
        // same element.
        if (target.assignedElements <= 0) {
            ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Unable to autosplay as there is no data to autosplay"));
            continue;
        }
        if (first > lastElement) {
            clipped = true;
            continue;
        }
        const double start[3] = { target.startX, target.startY, target.startZ };
        const double end[3] = { target.endX, target.endY, target.endZ };
        double a[3], b[3];
        TransformPoint(base, start, a);
        TransformPoint(base, end, b);
        // In array coordinates the larger x is the far end; on a tie the start point counts as
        // far.
        const bool startIsFar = a[0] >= b[0];
        double farPoint[3], nearPoint[3], direction[3];
        for (int k = 0; k < 3; ++k) {
            farPoint[k] = startIsFar ? a[k] : b[k];
            nearPoint[k] = startIsFar ? b[k] : a[k];
            direction[k] = nearPoint[k] - farPoint[k];
        }
        vtkMath::Normalize(direction);
        // The direction runs from far to near, so a level surface with its far end at x = 20 and
        // near end at x = 10 gives 180 degrees, not 0.
        const double surfaceAngle = vtkMath::DegreesFromRadians(std::atan2(direction[2], direction[0]));

        int last = first + target.assignedElements - 1;
        int count = 0;
        double fraction = 0.0;
        SplitAimingFactor(target.aimingFactor, count, fraction);
        // With first = 1, 4 assigned elements and a factor of 2.3, count is 3, aimed is 4 and last
        // is 4: the far-point run ends before element 4, which is then fitted along the surface.
        int aimed = first + count;
        // Element `lastElement` is the last one there is: never aim past it.
        if (last > lastElement || aimed > lastElement) {
            clipped = true;
            last = std::min(last, lastElement);
            aimed = std::min(aimed, lastElement);
        }
        if (count > 0)
            AimRunAtFarPoint(first, aimed, base, farPoint, modelName, target, count, fraction, angle);

        double aimPoint[3] = { farPoint[0], farPoint[1], farPoint[2] };
        bool onSurface = true;
        for (int k = aimed; k <= last; ++k) {
            FitElementSplay(k, surfaceAngle, farPoint, nearPoint, aimPoint, direction, aimed, first, target,
                count > 0, onSurface, base, last, angle);
            // An accessory lengthens the run; the array may end first.
            last = std::min(last, lastElement);
        }
        // Uses `last` as the fitting loop left it, so a lengthened run pushes the next target's
        // elements back.
        first = last + 1;
    }
}

// Expects a non-null element list, which AutoSplay has checked.
bool ZynSystemObject::RunSplayRound(const QVector<LSIntersectionData>& targets, const QString& modelName)
{
    ZynArrayElementList* list = GetArrayElements();
    double position[3] = { 0.0, 0.0, 0.0 }, orientation[3] = { 0.0, 0.0, 0.0 };
    if (vtkTransform* transform = GetTransform()) {
        transform->GetPosition(position);
        transform->GetOrientation(orientation);
    }
    vtkNew<vtkTransform> placement;
    BuildSplayTransform(position, orientation[0], orientation[2], placement);
    // The y rotation is held at 0 so that the list matches the tilt-free placement the targets are
    // converted with.
    const auto placeList = [&]() {
        list->SetPosition(position[0], position[1], position[2]);
        list->SetRotation(orientation[0], 0.0, orientation[2]);
        list->UpdateTransform();
    };
    placeList();
    // Every round starts from a straight array, so angles of an earlier round do not add up.
    for (int i = 0; i < list->GetElementCount(); ++i)
        list->SetElementAngle(i, 0.0);
    RebuildElementGeometry();
    placeList();
    vtkNew<vtkMatrix4x4> base;
    // The inverse takes world points into array coordinates, where RunSplayPass compares distances
    // along x.
    vtkMatrix4x4::Invert(placement->GetMatrix(), base);

    bool clipped = false;
    RunSplayPass(targets, modelName, base, clipped);
    double tilt = 0.0;
    if (IsAnchoredAtRear()) {
        // The tilt of an array hung from its rear comes from the list moved to
        // the rear anchor; the splay angles stay those of the first pass.
        QList<double> kept;
        for (int i = 0; i < list->GetElementCount(); ++i) {
            kept.append(elementAngle(list, i));
            list->SetElementAngle(i, 0.0);
        }
        double offset[3], depth = 0.0;
        GetRearAnchorOffset(offset, depth);
        list->SetPosition(position[0] + offset[0], position[1] + offset[1], position[2] + offset[2]);
        list->UpdateTransform();
        RunSplayPass(targets, modelName, base, clipped);
        tilt = elementAngle(list, 0);
        for (int i = 1; i < list->GetElementCount(); ++i)
            list->SetElementAngle(i, kept.at(i));
    } else {
        // Must be read before element 0 is zeroed below.
        tilt = list->GetCumulativeAngle(0);
    }
    // The tilt moves from element 0 to the object's y rotation with its sign reversed: a tilt of 3
    // is stored as -3.
    list->SetElementAngle(0, 0.0);
    if (m_properties)
        m_properties->SetRotationY(float(-tilt));
    SetModelDirty(true);
    return clipped;
}

bool ZynSystemObject::AutoSplay(const QVector<LSIntersectionData>& targets, const QString& modelName)
{
    // Checked before anything is changed, so a refusal leaves the old angles in place.
    if (m_elementPlacements.isEmpty() || targets.isEmpty() || !GetArrayElements()) {
        ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Unable to autosplay"));
        return false;
    }
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    QVector<LSIntersectionData> current = targets;
    bool clipped = false;
    for (int recalculations = 0;; ++recalculations) {
        // The round stands left of the || so that it still runs once `clipped` is true.
        clipped = RunSplayRound(current, modelName) || clipped;
        // Regrouped by the surfaces hit, named as the targets are:
        // "<object> - <face>" (face names alone repeat across objects).
        QStringList hits;
        // Done ahead of the exits below, so the centre lines follow the new angles even when no
        // regrouping takes place.
        UpdateCenteralLines(&hits);
        if (!project || !project->GetSettings()->centreLinesVisible)
            break;
        QVector<LSIntersectionData> corrected;
        if (!RegroupTargets(hits, current, corrected))
            break;
        // Tested after a round and its regrouping, so at most six rounds run: the first and five
        // recalculations. The angles of the last one stay.
        if (recalculations == MaxSplayRecalculations) {
            ZynLog(ZYN_LOG_GENERAL,
                QStringLiteral("Auto splay stopped after %1 recalculations").arg(MaxSplayRecalculations));
            break;
        }
        // Unchanged targets would only repeat the round just done.
        if (sameTargets(corrected, current))
            break;
        ZynLog(ZYN_LOG_GENERAL,
            QStringLiteral("Recalculating auto splay angles as few center lines are hitting multiple "
                           "listening surfaces"));
        current = corrected;
    }
    if (clipped)
        ZynLog(ZYN_LOG_GENERAL,
            QStringLiteral("Auto splay targets of %1 assign more elements than the array has; only the "
                           "existing elements were aimed")
                .arg(GetName()));

    if (project && project->GetGridSettings())
        UpdateSpeakerMarkers(project->GetGridSettings()->zOrigin, project->GetGridSettings()->zExtent,
            project->GetSettings()->COGExtentionSetting, 0);
    else
        UpdateSpeakerMarkers(0.0, 0.0, 1, 0);
    UpdateElementPositions();
    MoveToPropertiesPosition(true, false);
    return true;
}
