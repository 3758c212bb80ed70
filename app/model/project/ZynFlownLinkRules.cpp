/*
 * Picks the link points of a flown array's elements by running tables of test and action pairs
 * over one link context. ChoosePivot, ChooseElementPoints and ChooseNextPoint run these tables,
 * while FrameHandOnPoint decides for the frame at position 0 with plain branches. The runner goes
 * through a whole table, so moving a rule changes results even when its text stays the same. The
 * previousFrame flag ties the calls together: ChooseNextPoint sets it at a frame and ChoosePivot
 * reads it, but takes the context as const, so clearing it is left to the caller.
 */
#include "model/project/ZynFlownLinkRules.h"

#include "model/project/ZynInsertionSupport.h"

#include "model/systems/ZynProductFamilies.h"

#include "model/rigging/ZynRigConstraints.h"

namespace {

using Ctx = ZynLinkContext;

using ZynInsertion::HangsFromRearPoint;
using ZynInsertion::HasDualFrontPoints;
using ZynInsertion::IsFrame;
using ZynInsertion::LinksAtRear;
using ZynProductFamilies::IsOneOf;

// "LRP-RC-RP1" of a product that hangs from its rear point: mirrored front to
// back for the large rear-facing subwoofers, whose version-2 files give the
// upper front point instead.
ZynPoint3 rearHangPoint(const Ctx& c)
{
    ZynPoint3 q = c.data->LRP_RC_RP1;
    if (ZynProductFamilies::IsRearFacingLargeSubra(c.Cur())) {
        // Mirrors x within the depth of the product, which runs from 0 back to -Depth: with a
        // Depth of 800, a point at -100 moves to -700.
        q[0] = -c.data->Depth - q[0];
        if (c.data->version == 2)
            q = c.data->LRP_FC_RP1;
    }
    return q;
}

struct Pivot
{
    ZynPoint3 q {};
    // The table for loudspeakers after a frame does not write the sign, so this default is what
    // they get.
    int sign = 1;
};

// Both members are plain function pointers, so the lambdas in the tables cannot capture; a rule
// sees only the context and what earlier rules left in the output.
template <class Out> struct Rule
{
    bool (*applies)(const Ctx&);
    void (*apply)(const Ctx&, Out&);
};

template <class Out, size_t N> void run(const Rule<Out> (&rules)[N], const Ctx& c, Out& out)
{
    // There is no early exit. Broad rules therefore stand first and exceptions after them, and a
    // rule that writes only part of the output keeps the rest.
    for (const Rule<Out>& rule : rules) {
        if (rule.applies(c))
            rule.apply(c, out);
    }
}

// Opens a table with a default, or runs a step for every element in the middle of one.
bool always(const Ctx&)
{
    return true;
}

// Pivot of a loudspeaker hanging under a frame inside the array.
const Rule<Pivot> kPivotAfterFrame[] = {
    { always, [](const Ctx& c, Pivot& p) { p.q = c.S(c.i) < -5 ? c.data->LRP_FC_RP2 : c.data->LRP_FC_RP1; } },
    { [](const Ctx& c) { return HasDualFrontPoints(c.rules); },
        [](const Ctx& c, Pivot& p) { p.q = c.S(c.i) < -6 ? c.data->LRP_FC_RP2 : c.data->LRP_FC_RP1; } },
    { [](const Ctx& c) { return c.Prev() == QLatin1String("DOLK-QUILL-M/VERRO"); },
        [](const Ctx& c, Pivot& p) { p.q = c.data->LRP_FCT; } },
    { [](const Ctx& c) { return HangsFromRearPoint(c.rules); },
        [](const Ctx& c, Pivot& p) { p.q = c.data->LRP_RC_RP1; } },
};

// Pivot of any other loudspeaker.
const Rule<Pivot> kPivot[] = {
    { always,
        [](const Ctx& c, Pivot& p) { p.q = c.S(c.i) < -10 ? c.data->LRP_FC_RP2 : c.data->LRP_FC_RP1; } },
    { [](const Ctx& c) { return HasDualFrontPoints(c.rules); },
        [](const Ctx& c, Pivot& p) { p.q = c.data->LRP_FCT; } },
    { [](const Ctx& c) {
         // A splay of exactly -10 fails the "< -10" test of the first rule, so this rule is what
         // moves it to the second point; below an 860-SUBRA the splay does not matter.
         return IsOneOf(c.Cur(), { "Wendral-L", "Wendral-W" })
             && (c.Prev() == QLatin1String("860-SUBRA") || c.S(c.i) == -10);
     },
        [](const Ctx& c, Pivot& p) { p.q = c.data->LRP_FC_RP2; } },
    { [](const Ctx& c) {
         return c.i == 1 && IsOneOf(c.Model(1), { "VERRO", "Sorrel", "Z-YK" });
     },
        [](const Ctx& c, Pivot& p) { p.q = c.data->LRP_FCT; } },
    { [](const Ctx& c) {
         // With a splay of -7 the first rule picks LRP_FC_RP1, because -7 is not below -10, and
         // this one moves the pivot to LRP_FC_RP2. At exactly -5 it does not apply.
         return c.Prev() == QLatin1String("420-SUBRA front facing (TAMSIN forward)")
             && IsOneOf(c.Cur(), { "TAMSIN", "TAMSIN-M80" }) && c.S(c.i) < -5;
     },
        [](const Ctx& c, Pivot& p) { p.q = c.data->LRP_FC_RP2; } },
    { [](const Ctx& c) {
         return c.i != 1 && IsOneOf(c.Cur(), { "Sorrel", "Z-YK" });
     },
        [](const Ctx& c, Pivot& p) { p.q = c.data->LRP_FCT; } },
    { always,
        [](const Ctx& c, Pivot& p) {
            // The return skips the rear-hang choice below, so this product keeps its front point
            // and its negative sign even if its constraints say that it hangs from the rear.
            if (c.Cur() == QLatin1String("420-SUBRA rear facing")) {
                p.q = c.data->LRP_FC_RP1;
                p.sign = -1;
                return;
            }
            if (HangsFromRearPoint(c.rules))
                p.q = rearHangPoint(c);
            p.sign = 1;
        } },
    { [](const Ctx& c) {
         return c.i != 1 && IsOneOf(c.Cur(), { "PELTO", "CADDO" });
     },
        [](const Ctx& c, Pivot& p) {
            p.q = c.data->LRP_FCT;
            // Below such a product the splay picks the point: -3 gives LRP_FCT, while -5 and
            // anything lower give LRP_RCT.
            if (ZynProductFamilies::IsCaddoForward310(c.Prev()))
                p.q = c.S(c.i) > -5 ? c.data->LRP_FCT : c.data->LRP_RCT;
        } },
    { [](const Ctx& c) {
         return c.i == 1 && IsOneOf(c.Model(1), { "PELTO", "CADDO" });
     },
        [](const Ctx& c, Pivot& p) {
            // The splays are compared exactly: under other frames 0 and -5 count as front, but -3
            // does not. A missing splay reads as 0 and so counts as front.
            const bool front
                = c.Frame() == QLatin1String("HARL-PELTO forward") || c.S(1) == -5 || c.S(1) == 0;
            p.q = front ? c.data->LRP_FCT : c.data->LRP_RCT;
        } },
    { [](const Ctx& c) { return ZynProductFamilies::Is310Subra(c.Cur()); },
        [](const Ctx& c, Pivot& p) {
            p.q = c.data->LRP_RCT;
            if (c.i == 1 && c.Frame() == QLatin1String("HARL-PELTO (310 rearward)")
                && ZynProductFamilies::IsMiddleSlotFront310(c.Model(1)))
                p.q = c.data->LRP_FCT;
        } },
    { [](const Ctx& c) { return ZynProductFamilies::IsRearFacing310Subra(c.Cur()); },
        [](const Ctx& c, Pivot& p) {
            // Must stay behind the Is310Subra rule, so that a product meeting both tests ends with
            // this point and the negative sign.
            p.q = c.data->LRP_FCT;
            p.sign = -1;
        } },
};

struct Points
{
    ZynPoint3 point {};
    // A flag of its own is needed because a point of all zeros could be a real choice and cannot
    // stand for "no rule applied".
    bool set = false;
};

void setPoint(Points& p, const ZynPoint3& point)
{
    p.point = point;
    p.set = true;
}

// Points 1 and 2 of an element; every rule sets both to the same point.
const Rule<Points> kElementPoints[] = {
    { [](const Ctx& c) {
         return c.i == 1 && IsOneOf(c.Model(1), { "VERRO", "Sorrel", "Z-YK" });
     },
        [](const Ctx& c, Points& p) { setPoint(p, c.data->LRP_FCT); } },
    { [](const Ctx& c) {
         return c.Prev() == QLatin1String("420-SUBRA front facing (TAMSIN forward)")
             && IsOneOf(c.Cur(), { "TAMSIN", "TAMSIN-M80" }) && c.S(c.i) < -5;
     },
        [](const Ctx& c, Points& p) { setPoint(p, c.data->LRP_FC_RP2); } },
    { [](const Ctx& c) { return c.Prev() == QLatin1String("DOLK-QUILL-M/VERRO"); },
        [](const Ctx& c, Points& p) { setPoint(p, c.data->LRP_FCT); } },
    { [](const Ctx& c) {
         return c.i != 1 && IsOneOf(c.Cur(), { "VERRO", "Sorrel", "Z-YK" });
     },
        [](const Ctx& c, Points& p) { setPoint(p, c.data->LRP_FCT); } },
    { [](const Ctx& c) { return c.rules != nullptr; },
        [](const Ctx& c, Points& p) {
            // Matching this rule does not mean that a point is set: for a loudspeaker that hangs
            // from the front, the result of the earlier rules stands.
            if (IsFrame(c.rules))
                setPoint(p, c.data->GRP_T_AP2);
            if (c.Cur() == QLatin1String("420-SUBRA rear facing"))
                setPoint(p, c.data->LRP_FC_RP1);
            else if (HangsFromRearPoint(c.rules))
                setPoint(p, rearHangPoint(c));
        } },
    { [](const Ctx& c) {
         return c.i != 1 && IsOneOf(c.Cur(), { "PELTO", "CADDO" });
     },
        [](const Ctx& c, Points& p) {
            setPoint(p, c.data->LRP_FCT);
            // Uses the same threshold as the pivot table; changing only one of them would part
            // these points from the pivot.
            if (ZynProductFamilies::IsCaddoForward310(c.Prev()))
                setPoint(p, c.S(c.i) > -5 ? c.data->LRP_FCT : c.data->LRP_RCT);
        } },
    { [](const Ctx& c) {
         return c.i == 1 && IsOneOf(c.Model(1), { "PELTO", "CADDO" });
     },
        [](const Ctx& c, Points& p) {
            const bool front
                = c.S(1) == 0 || (c.S(1) == -5 && c.Frame() != QLatin1String("HARL-PELTO forward"));
            setPoint(p, front ? c.data->LRP_FCT : c.data->LRP_RCT);
        } },
    { [](const Ctx& c) { return ZynProductFamilies::Is310Subra(c.Cur()); },
        [](const Ctx& c, Points& p) {
            setPoint(p, c.data->LRP_RCT);
            if (c.i == 1 && c.Frame() == QLatin1String("HARL-PELTO (310 rearward)")
                && ZynProductFamilies::IsMiddleSlotFront310(c.Model(1)))
                setPoint(p, c.data->LRP_FCT);
        } },
    { [](const Ctx& c) { return ZynProductFamilies::IsRearFacing310Subra(c.Cur()); },
        [](const Ctx& c, Points& p) { setPoint(p, c.data->LRP_FCT); } },
};

// Next point of a loudspeaker whose next element is a loudspeaker with constraints.
const Rule<ZynPoint3> kNextPoint[] = {
    { always,
        [](const Ctx& c, ZynPoint3& n) {
            // The side follows the constraints of the next element, except that the four products
            // listed hand on at the front even when the next one links at its rear.
            const bool front = !LinksAtRear(c.nextRules)
                || IsOneOf(c.Cur(),
                    { "420-SUBRA rear facing", "530-SUBRA rear facing", "MAXSUBRA rear facing",
                        "970-SUBRA rear facing" });
            n = front ? c.data->LRP_FCB : c.data->LRP_RCB;
        } },
    { [](const Ctx& c) { return HasDualFrontPoints(c.nextRules); },
        [](const Ctx& c, ZynPoint3& n) {
            // Reads the splay of the next element, not of this one: -7 gives LRP_DDF_RP2, while -6
            // still gives LRP_DDF_RP1.
            n = c.S(c.i + 1) < -6 ? c.data->LRP_DDF_RP2 : c.data->LRP_DDF_RP1;
        } },
    { [](const Ctx& c) {
         const QString cur = c.Cur(), next = c.Next();
         return (cur == QLatin1String("Sorrel") && next == QLatin1String("Sorrel"))
             || (cur == QLatin1String("Z-YK") && next == QLatin1String("Z-YK"))
             || (cur == QLatin1String("PELTO") && next == QLatin1String("PELTO"))
             || (cur == QLatin1String("CADDO") && next == QLatin1String("PELTO"))
             || (cur == QLatin1String("CADDO") && next == QLatin1String("CADDO"));
     },
        [](const Ctx& c, ZynPoint3& n) { n = c.data->LRP_DDF_RP1; } },
    { [](const Ctx& c) { return ZynProductFamilies::Is310Subra(c.Cur()); },
        [](const Ctx& c, ZynPoint3& n) {
            // Three choices in rising priority: the 310 default, then the rear-facing variant,
            // then a PELTO or CADDO below, whose splay decides. There -4 gives LRP_DDF_RP1 and -5
            // gives LRP_DDF_RP2.
            n = c.data->LRP_DDF_RP3;
            if (ZynProductFamilies::IsRearFacing310Subra(c.Cur()))
                n = c.data->LRP_DDF_RP1;
            if (IsOneOf(c.Next(), { "PELTO", "CADDO" }))
                n = c.S(c.i + 1) > -5 ? c.data->LRP_DDF_RP1 : c.data->LRP_DDF_RP2;
        } },
};

} // namespace

namespace ZynFlownLinkRules {

bool IsRearwardFrame(const QString& name)
{
    return ZynProductFamilies::IsRearwardFrame(name);
}

ZynPoint3 FrameHandOnPoint(
    const QStringList& models, const QList<double>& splay, const ZynSpeakerPhysicalData& p)
{
    // An empty list gives an empty name, which matches no branch and ends at GRP_B_AP1; a missing
    // splay counts as 0.
    const QString frame = models.value(0);
    const int n = models.size();
    const double s1 = splay.value(1, 0.0);
    ZynPoint3 next;
    if (IsOneOf(frame, { "HARL-TAMSIN-Rearward", "HARL-PELTO rearward" })) {
        next = p.FirstRearPoint;
    } else if (IsOneOf(frame, { "HARL-TAMSIN-420 (420 forward)", "HARL-Sorrel rearward" })) {
        next = p.GRP_B_AP3;
    } else if (IsOneOf(frame,
                   { "HARL-TAMSIN-420 (420 rearward)", "HARL-PELTO (TOVA-310-310 rearward)",
                       "HARL-PELTO (TOVA-310-310 forward)", "HARL-PELTO (310 forward)",
                       "HARL-PELTO (310 rearward)" })) {
        next = p.GRP_B_AP4;
        // Replaces x only; y and z stay those of GRP_B_AP4. With a Depth of 600 and a GRP_B_AP1 x
        // of -150, the new x is -450.
        if (IsOneOf(frame, { "HARL-PELTO (TOVA-310-310 rearward)", "HARL-PELTO (310 rearward)" }))
            next[0] = -p.Depth - p.GRP_B_AP1[0];
    } else if (IsOneOf(frame,
                   { "VRAK-QUILL-Rearward", "VRAK-BRASK-Rearward", "HARL-RUNDEL-Rearward",
                       "HARL-VERRO (VERRO rearward)", "HARL-VERRO (VERRO rearward) with HARLPX-VERRO" })) {
        next = p.GRP_B_AP2;
    } else {
        next = p.GRP_B_AP1;
    }

    // The splay of the Sorrel below picks one of two points per direction: on the rearward frame
    // -5 gives GRP_B_AP3 and -6 gives GRP_B_AP4.
    if (IsOneOf(frame, { "HARL-Sorrel forward", "HARL-Sorrel rearward" }) && n >= 2
        && models.at(1) == QLatin1String("Sorrel")) {
        const bool rearward = frame == QLatin1String("HARL-Sorrel rearward");
        if (s1 >= -5)
            next = rearward ? p.GRP_B_AP3 : p.GRP_B_AP1;
        else
            next = rearward ? p.GRP_B_AP4 : p.GRP_B_AP2;
    }

    if (n >= 2 && frame == QLatin1String("HARL-PELTO forward"))
        next = p.GRP_B_AP1;
    if (n >= 2 && frame == QLatin1String("HARL-PELTO rearward"))
        next = (s1 == -5 || s1 == 0) ? p.FirstRearPoint : p.SecondRearPoint;
    if (n >= 2 && frame == QLatin1String("HARL-PELTO (310 rearward)")
        && ZynProductFamilies::IsMiddleSlotFront310(models.at(1)))
        next = p.FirstRearPoint;
    return next;
}

void ChoosePivot(const ZynLinkContext& context, ZynPoint3& pivot, int& sign)
{
    Pivot result;
    // The first rules of the two tables differ in their limit: a splay of -7 selects LRP_FC_RP2
    // right after a frame, but LRP_FC_RP1 elsewhere. Both tables open with a rule that always
    // applies, so a pivot is always chosen.
    if (context.previousFrame)
        run(kPivotAfterFrame, context, result);
    else
        run(kPivot, context, result);
    pivot = result.q;
    sign = result.sign;
}

// Leaves the caller's point untouched when it returns false, so a default may be passed in.
bool ChooseElementPoints(const ZynLinkContext& context, ZynPoint3& point)
{
    Points result;
    run(kElementPoints, context, result);
    if (result.set)
        point = result.point;
    return result.set;
}

ZynPoint3 ChooseNextPoint(ZynLinkContext& context)
{
    const ZynSpeakerPhysicalData& p = *context.data;
    if (IsFrame(context.rules)) {
        context.previousFrame = true;
        return ZynInsertion::HandsOnAtFirstBottomPoint(context.rules) ? p.GRP_B_AP1 : p.GRP_B_AP2;
    }
    ZynPoint3 next = LinksAtRear(context.rules) ? p.LRP_RCB : p.LRP_FCB;
    // The default above, taken from this element's own link side, stands for the last element and
    // wherever the next one is a frame or has no constraints.
    if (context.i + 1 < context.models.size() && context.nextRules && !IsFrame(context.nextRules))
        run(kNextPoint, context, next);
    return next;
}

} // namespace ZynFlownLinkRules
