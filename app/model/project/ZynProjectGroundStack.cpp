// Insertion of ground-stacked arrays: element 0 stands on the ground (a
// ground-stack frame or a loudspeaker), every further element on the one
// below it, each on the link points its model and neighbours require.
#include "model/project/ZynProject.h"

#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynInsertionSupport.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynProductFamilies.h"
#include "model/systems/ZynSpeakerDataStore.h"

#include <vtkAppendPolyData.h>
#include <vtkNew.h>
#include <vtkTransform.h>

using namespace ZynInsertion;
using ZynProductFamilies::IsOneOf;

namespace {

bool isTamsin(const QString& name)
{
    return IsOneOf(name, { "TAMSIN", "TAMSIN-M80" });
}

bool isStackSubra310(const QString& name)
{
    return IsOneOf(name, { "310-SUBRA", "310-SUBRA front facing", "310-SUBRA rear facing" });
}

// Hand-on point N and points 1, 2 and 5 of the base (element 0, not a frame);
// sets the stack flag when the element above must stand on its front bottom point.
ZynPoint3 baseHandOn(const QStringList& models, const ZynSpeakerPhysicalData& p, const ZynRigConstraints* r,
    const ZynRigConstraints* r1, ZynArrayElement& e0, bool& stack)
{
    // Stays at the origin when the base links at the rear and has no loudspeaker with rigging data
    // above it.
    ZynPoint3 next = kOrigin;
    if (!LinksAtRear(r)) {
        next = p.LRP_FCT;
        // A plain 310-SUBRA hands on at its rear top point, also when it stands alone. With CADDO
        // or PELTO above it goes back to the front top point.
        if (models.at(0) == QLatin1String("310-SUBRA")) {
            next = p.LRP_RCT;
            if (IsOneOf(models.value(1), { "CADDO", "PELTO" }))
                next = p.LRP_FCT;
        }
        SetPoint5(e0, next);
        return next;
    }
    if (models.size() < 2 || !r1 || IsFrame(r1))
        return next;
    const QString above = models.at(1);
    // Both elements link at the rear, so the joint uses the rear rigging point, and both rear
    // points are recorded as points 1 and 2.
    if (LinksAtRear(r1)) {
        SetPoint1(e0, p.LRP_RC_RP1);
        SetPoint2(e0, p.LRP_RC_RP2);
        return p.LRP_RC_RP1;
    }
    next = p.LRP_FCT;
    if (IsOneOf(above, { "Sorrel", "VERRO", "Z-YK" }))
        SetPoint5(e0, p.LRP_FCT);
    // From here on a rear-linking base carries a front-linking element. The flag is read by
    // stackPivot for the next loudspeaker. For TAMSIN the result is LRP_FC_RP1 with points 1 and 2
    // set; for Sorrel it stays LRP_FCT with point 5 set.
    if (isTamsin(above) || above == QLatin1String("Sorrel"))
        stack = true;
    if (isTamsin(above)) {
        next = p.LRP_FC_RP1;
        SetPoint1(e0, p.LRP_FC_RP1);
        SetPoint2(e0, p.LRP_FC_RP2);
    }
    return next;
}

// Pivot Q and splay sign of loudspeaker i (not a frame); the first rule that
// applies chooses. Writes the points it sets into `e`.
ZynPoint3 stackPivot(const QStringList& models, const QList<double>& splay, int i,
    const ZynSpeakerPhysicalData& p, const ZynRigConstraints* r, bool stack, ZynArrayElement& e, int& sign)
{
    const QString cur = models.at(i);
    const double s = splay.value(i, 0.0);
    // The request from the element below comes before the model's own rules, so that the pivot
    // matches the point handed on there. stackNextPoint later works on the same element and may
    // overwrite point 5.
    if (stack) {
        SetPoint5(e, p.LRP_FCB);
        if (cur == QLatin1String("Sorrel")) {
            SetPivotPoints(e, p.LRP_DDF_RP1);
            return p.LRP_DDF_RP1;
        }
        return p.LRP_FCB;
    }
    if (HasDualFrontPoints(r)) {
        SetPoint1(e, p.LRP_DDF_RP1);
        SetPoint2(e, p.LRP_DDF_RP2);
        // The limit is exclusive: a splay of 6 still pivots on the first point, 7 on the second.
        // Both points are recorded whichever is used.
        return s > 6 ? p.LRP_DDF_RP2 : p.LRP_DDF_RP1;
    }
    if (LinksAtRear(r)) {
        if (cur == QLatin1String("420-SUBRA rear facing")
            || ZynProductFamilies::IsRearFacingLargeSubra(cur)) {
            // The negative sign reverses both the rotation in the chain and the angle stored in
            // the element, so the caller must use it for both.
            sign = -1;
            SetPoint5(e, p.LRP_FCB);
            return p.LRP_FCB;
        }
        SetPoint5(e, p.LRP_RCB);
        return p.LRP_RCB;
    }
    ZynPoint3 q = p.LRP_FCB;
    SetPoint5(e, p.LRP_FCB);
    // This is the counterpart of the choice of GRP_T_AP2 on the TAMSIN ground-stack frame: the
    // same model, position and splay of exactly 8 must select the matching point on both sides of
    // the joint.
    if (isTamsin(cur) && i == 1 && s == 8) {
        q = p.LRP_RCB;
        SetPoint5(e, p.LRP_RCB);
    }
    // Point 5 keeps the front bottom point set above, although the element now pivots elsewhere.
    if (IsOneOf(cur, { "Sorrel", "Z-YK", "PELTO", "CADDO" })) {
        q = p.LRP_DDF_RP1;
        SetPivotPoints(e, q);
    }
    if (isStackSubra310(cur)) {
        q = p.LRP_DDF_RP3;
        // The rear-facing variant pivots on the first point instead of the third and has its splay
        // reversed.
        if (cur == QLatin1String("310-SUBRA rear facing")) {
            q = p.LRP_DDF_RP1;
            sign = -1;
        }
        SetPivotPoints(e, q);
    }
    return q;
}

// Point on which element i + 1 stands (element i a loudspeaker with
// constraints); writes the points it sets into `e` and may set the stack flag.
ZynPoint3 stackNextPoint(const QStringList& models, const QList<double>& splay, int i,
    const ZynSpeakerPhysicalData& p, const ZynRigConstraints* r, const ZynRigConstraints* rNext,
    ZynArrayElement& e, bool& stack)
{
    ZynPoint3 next = LinksAtRear(r) ? p.LRP_RCT : p.LRP_FCT;
    // With nothing above, or with a frame or an entry without rigging data there, the element's
    // own top point is handed on and no points are written.
    if (i + 1 >= models.size() || !rNext || IsFrame(rNext))
        return next;
    const QString cur = models.at(i);
    const QString above = models.at(i + 1);
    if (LinksAtRear(rNext)) {
        next = p.LRP_RC_RP1;
        // Sets the flag for the loudspeaker above, whose stackPivot call then chooses its front
        // bottom side although its rules link at the rear.
        if (isTamsin(above) || above == QLatin1String("Sorrel"))
            stack = true;
        if (isTamsin(above) || cur == QLatin1String("420-SUBRA rear facing"))
            next = p.LRP_FC_RP1;
        if (ZynProductFamilies::IsRearFacingLargeSubra(cur)) {
            next = p.LRP_RC_RP1;
            // Mirrors x about the middle of the depth, because the point is given for the
            // forward-facing cabinet: with a Depth of 1000, x = -900 becomes -100. Version 2 data
            // takes the front rigging point instead. Either result replaces the choice made just
            // above.
            next[0] = -p.Depth - next[0];
            if (p.version == 2)
                next = p.LRP_FC_RP1;
        }
        SetPivotPoints(e, next);
        return next;
    }
    next = p.LRP_FCT;
    if (IsOneOf(cur, { "Sorrel", "VERRO", "Z-YK", "PELTO", "CADDO" }))
        SetPoint5(e, p.LRP_FCT);
    if (isStackSubra310(cur)) {
        next = p.LRP_RCT;
        // A plain or front-facing 310-SUBRA hands on at the rear top point unless CADDO or PELTO
        // follows; the rear-facing one uses the front top point whatever follows.
        if (IsOneOf(above, { "CADDO", "PELTO" }) || cur == QLatin1String("310-SUBRA rear facing"))
            next = p.LRP_FCT;
        SetPoint5(e, next);
    }
    if (isTamsin(above)) {
        // The splay that decides is that of the element above, not of this one: 10 gives the first
        // point, 12 the second. This replaces `next` after the rules above, while a point 5 they
        // wrote stays as it is.
        next = splay.value(i + 1, 0.0) > 10 ? p.LRP_FC_RP2 : p.LRP_FC_RP1;
        SetPoint1(e, p.LRP_FC_RP1);
        SetPoint2(e, p.LRP_FC_RP2);
    }
    return next;
}

} // namespace

// Works upwards from element 0 with one running transform `c`. stackNextPoint chooses where the
// next element stands and stackPivot which of that element's points goes there, so the two,
// together with baseHandOn, must stay matched. False means an empty list or a missing model, and
// `chain.elements` is then left unset.
bool ZynInsertion::BuildGroundStackChain(const ChainInput& input, ArrayChain& chain)
{
    const QStringList& models = input.models;
    const QList<double>& splayAngles = input.splay;
    const QList<bool>& centreLineFlags = input.centreLines;
    const bool anchorCentreLine = input.anchorCentreLine;
    if (models.isEmpty())
        return false;

    QList<bool> rearFacing;
    const bool anyRearFacing = ZynProject::GetRearFacingElements(models, rearFacing);
    chain.rearFacing = anyRearFacing;

    const ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    const Entry base = LookUp(store, models, 0);
    if (!base.model)
        return false;

    const ZynSpeakerPhysicalData* p0 = base.data;
    const ZynRigConstraints* r0 = p0 ? base.rules : nullptr;
    auto elements = std::make_unique<ZynArrayElementList>();
    ZynArrayElement e0;
    ZynPoint3 next = kOrigin;
    bool stack = false;
    if (!p0) {
        elements->AddElement(e0);
    } else if (!r0) {
        // Physical data but no rigging: the base keeps its element so that
        // element and placement indices agree.
        e0.SetName(p0->name);
        e0.SetAngle(0.0);
        e0.SetFrame(false);
        elements->AddElement(e0);
    } else {
        if (IsFrame(r0)) {
            next = p0->GRP_T_AP1;
            // A TAMSIN at a splay of 8 directly on this frame stands on the second top point;
            // stackPivot gives it the rear bottom point for the same case.
            if (models.at(0) == QLatin1String("HARL-TAMSIN (Ground Stack)") && models.size() >= 2
                && isTamsin(models.at(1)) && splayAngles.value(1, 0.0) == 8)
                next = p0->GRP_T_AP2;
            SetPoint5(e0, next);
            e0.SetFrame(true);
        } else {
            // `stack` may come back set here, before the loop starts, and is then used by the
            // first loudspeaker above.
            next = baseHandOn(models, *p0, r0, LookUp(store, models, 1).rules, e0, stack);
            e0.SetFrame(false);
        }
        e0.SetName(p0->name);
        e0.SetAngle(0.0);
        elements->AddElement(e0);
        PlaceList(*elements, input.position, input.rotation);
    }

    const double s = ZynUnitManager::GetUnitFactor(ZYN_MILLIMETERS, ZYN_METERS, ZYN_UNIT_DISTANCE);
    vtkNew<vtkTransform> c;
    // The base's front centre bottom point (a frame: its centre height) stands
    // at the array origin.
    if (p0 && r0) {
        // The name is read back from the list, so element 0 must have been named and added before
        // this step.
        const ZynSpeakerPhysicalData* first = store->GetPhysicalData(elements->GetElementName(0));
        if (first) {
            ZynPoint3 a = first->GetAnchorPoint(ZYN_ANCHOR_FRONT_CENTER_BOTTOM);
            // A frame is lifted by half its front height: 200 mm gives a shift of +0.1 when the
            // unit is metres.
            if (IsFrame(r0))
                a[2] = -first->FrontHeight / 2.0;
            // The factor is applied by hand because `c` is not scaled until further down.
            c->Translate(-s * a[0], -s * a[1], -s * a[2]);
        }
    }

    vtkSmartPointer<vtkPolyData> mesh0 = CopyMesh(base.model);
    if (p0 && ZynProductFamilies::IsRearwardFrame(p0->name)) {
        const ZynPoint3 anchor = p0->GetAnchorPoint(ZynAnchorPoints(input.anchorPoint));
        vtkNew<vtkTransform> turn;
        // Turns the mesh within its own depth: x becomes -Depth - x, so with a Depth of 800 the
        // front at 0 goes to -800 and the rear at -800 to 0. The mesh alone is turned; the hand-on
        // point in `next` is not affected.
        turn->Translate(-p0->Depth, anchor[1], anchor[2]);
        turn->RotateZ(180.0);
        mesh0 = PlaceMesh(mesh0, turn);
    }

    vtkAppendPolyData* append = chain.append;
    c->RotateWXYZ(splayAngles.value(0, 0.0) * -1.0, 0.0, 1.0, 0.0);
    c->Update();
    c->Scale(s, s, s);
    append->AddInputData(PlaceMesh(mesh0, c));

    QList<QVector3D>& riggingPoints = chain.riggingPoints;
    // The list is replaced here but `placements` is appended to, so their indices agree with the
    // elements when the chain comes in with no placements.
    riggingPoints = { RiggingPoint(p0) };
    QList<ZynElementPlacement>& placements = chain.placements;
    const ZynPoint3 rear0 = p0 ? ZynPoint3 { -p0->Depth, 0.0, 0.0 } : kOrigin;
    placements.append(
        MakePlacement(rear0, anchorCentreLine, centreLineFlags.value(0, false), IsFrame(r0), c));
    c->Translate(next.data());

    for (int i = 1; i < models.size(); ++i) {
        const Entry entry = LookUp(store, models, i);
        if (!entry.model)
            return false;
        const ZynSpeakerPhysicalData* pi = entry.data;
        const ZynRigConstraints* ri = entry.rules;

        // Created before the pivot is chosen because stackPivot already writes points into it; the
        // name, angle and rear point follow after the mesh is placed.
        ZynArrayElement element;
        ZynPoint3 pivot = kOrigin;
        ZynPoint3 rear = kOrigin;
        int sign = 1;
        if (pi && ri) {
            if (IsFrame(ri)) {
                pivot = pi->GRP_B_AP1;
            } else {
                rear = Midpoint(pi->LRP_RCT, pi->LRP_RCB);
                // Reads the flag left by the element below, which is why it runs before
                // stackNextPoint sets it anew for the element above.
                pivot = stackPivot(models, splayAngles, i, *pi, ri, stack, element, sign);
                // A frame between two loudspeakers passes the request on.
                stack = false;
            }
        }

        vtkNew<vtkTransform> ti;
        // `c` keeps earlier turns, so a turn is added where the facing changes and not for each
        // rear-facing element. Flags false, true, true, false give turns at elements 1 and 3.
        if (anyRearFacing && rearFacing.value(i) != rearFacing.value(i - 1))
            ti->RotateZ(180.0);
        // A rotation about y acts the other way round in a turned frame; a sign of -1 there keeps
        // the tilt in the same direction for the array as a whole.
        ti->RotateWXYZ(splayAngles.value(i, 0.0) * sign * -1.0, 0.0, 1.0, 0.0);
        ti->Translate(-pivot[0], -pivot[1], -pivot[2]);
        ti->Update();
        c->Concatenate(ti);

        riggingPoints.append(RiggingPoint(pi));
        placements.append(
            MakePlacement(rear, anchorCentreLine, centreLineFlags.value(i, false), IsFrame(ri), c));
        vtkSmartPointer<vtkPolyData> placed = PlaceMesh(CopyMesh(entry.model), c);

        if (pi) {
            element.SetName(pi->name);
            element.SetFrame(false);
            element.SetPoint3(0.0, 0.0, 0.0);
            element.SetPoint4(rear[0], rear[1], rear[2]);
            // Stores the signed angle, so a reversed element with a splay of 5 holds -5.
            element.SetAngle(sign * splayAngles.value(i, 0.0));
            if (ri) {
                if (IsFrame(ri)) {
                    next = pi->GRP_T_AP1;
                    SetPoint5(element, next);
                } else {
                    // Runs after this element has been placed, so it affects just the elements
                    // above.
                    next = stackNextPoint(
                        models, splayAngles, i, *pi, ri, LookUp(store, models, i + 1).rules, element, stack);
                }
            }
            elements->AddElement(element);
        } else {
            // The next element then stands on this one's origin, and the blank element keeps the
            // indices in step.
            next = kOrigin;
            elements->AddElement(ZynArrayElement());
        }

        c->Translate(next.data());
        append->AddInputData(placed);
    }
    chain.elements = std::move(elements);
    return true;
}

bool ZynProject::AddGSLoudSpeaker(const double position[3], const double rotation[3], QStringList models,
    QList<double> splayAngles, std::string layerName, bool isLoudspeaker, QString name, bool anchorCentreLine,
    QList<bool> centreLineFlags, double cogX, double cogY, double cogZ,
    const QList<QList<double>>& splayOptions, bool isPreview, bool& addToLayer, int anchorPoint,
    bool ignoreLayerLock, bool skipHiddenLayerQuestion)
{
    ZynLogDebug("Add Loudspeaker... Method ZynProject::AddGSLoudSpeaker Start");
    ChainInput input
        = MakeChainInput(position, rotation, models, splayAngles, centreLineFlags, anchorCentreLine, name);
    // The builder needs the anchor point when the base is a rearward frame, whose mesh is shifted
    // by that anchor while it is turned.
    input.anchorPoint = anchorPoint;
    // Unlike the gradient insertion, the caller cannot choose the limits exemption or the system
    // kind: they are fixed at false and 1.
    ZynAddObjectRequest request
        = SystemRequest(position, std::move(layerName), isLoudspeaker, std::move(name), cogX, cogY, cogZ,
            splayOptions, false, 1, isPreview, addToLayer, ignoreLayerLock, skipHiddenLayerQuestion);
    return BuildAndHandOff(*this, BuildGroundStackChain, input, request,
        "Add Loudspeaker... Method ZynProject::AddGSLoudSpeaker End");
}
