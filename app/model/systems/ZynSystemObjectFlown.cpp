// Flown array model: the grid on top and every loudspeaker or accessory
// hanging below it, each placed by its splay angle and rigging points.
// Points are millimetres in each product's own frame; the assembly is scaled
// to metres once and placed by the anchor last. VTK transforms pre-multiply:
// each new operation acts on the points before those already in C.
#include "model/systems/ZynProductFamilies.h"
#include "model/systems/ZynSystemObject.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/rigging/ZynRigConstraints.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"

#include <vtkAppendPolyData.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransformFilter.h>

namespace {

using ZynProductFamilies::IsOneOf;

bool isPeltoOrCaddo(const QString& name)
{
    return IsOneOf(name, { "PELTO", "CADDO" });
}

// What the rules of one element read.
struct FlownContext
{
    QStringList names; // element product names
    QList<double> splay; // stored splay angles
    QString grid;
    // Element 0 is the grid and the hung elements start at 1. QList::value gives an empty name or
    // a zero angle outside the list, so a look-up before the start or past the end needs no range
    // check.
    int i = 0;
    const ZynSpeakerPhysicalData* p = nullptr;
    const ZynRigConstraints* k = nullptr;

    QString Cur() const { return names.value(i); }
    QString Prev() const { return names.value(i - 1); }
    double S() const { return splay.value(i); }
};

// "LRP-RC-RP1", mirrored front to back for the large rear-facing subwoofers, whose version-2 files give
// "LRP-FC-RP1".
ZynPoint3 rearPivot(const FlownContext& c)
{
    ZynPoint3 q = c.p->LRP_RC_RP1;
    if (ZynProductFamilies::IsRearFacingLargeSubra(c.Cur())) {
        // Mirrors x about the middle of the depth and keeps y and z: with Depth 800, an x of -750
        // becomes -50. Version 2 data then replaces the whole point.
        q[0] = -c.p->Depth - q[0];
        if (c.p->version == 2)
            q = c.p->LRP_FC_RP1;
    }
    return q;
}

// Picks the point in the grid's frame from which element 1 hangs. The chain goes by grid name
// alone; the later tests also look at element 1 or its splay and may overwrite that choice, so
// they have to stay after it.
ZynPoint3 gridAttachPoint(const FlownContext& c, const ZynSpeakerPhysicalData& h)
{
    const QString& g = c.grid;
    ZynPoint3 a = h.GRP_B_AP1;
    if (IsOneOf(g, { "HARL-TAMSIN-Rearward", "HARL-PELTO rearward" }))
        a = h.FirstRearPoint;
    else if (IsOneOf(g, { "HARL-TAMSIN-420 (420 forward)", "HARL-Sorrel rearward" }))
        a = h.GRP_B_AP3;
    else if (IsOneOf(g,
                 { "HARL-TAMSIN-420 (420 rearward)", "HARL-PELTO (TOVA-310-310 forward)",
                     "HARL-PELTO (310 forward)" }))
        a = h.GRP_B_AP4;
    else if (IsOneOf(g, { "HARL-PELTO (TOVA-310-310 rearward)", "HARL-PELTO (310 rearward)" })) {
        a = h.GRP_B_AP4;
        a[0] = -h.Depth - h.GRP_B_AP1[0];
    } else if (IsOneOf(g,
                   { "VRAK-QUILL-Rearward", "VRAK-BRASK-Rearward", "HARL-RUNDEL-Rearward",
                       "HARL-VERRO (VERRO rearward)", "HARL-VERRO (VERRO rearward) with HARLPX-VERRO" }))
        a = h.GRP_B_AP2;

    const bool two = c.names.size() >= 2;
    const double s1 = c.splay.value(1);
    if (two && IsOneOf(g, { "HARL-Sorrel forward", "HARL-Sorrel rearward" })
        && c.names.at(1) == QLatin1String("Sorrel")) {
        const bool rearward = g == QLatin1String("HARL-Sorrel rearward");
        if (s1 > 5)
            a = rearward ? h.GRP_B_AP4 : h.GRP_B_AP2;
        else
            a = rearward ? h.GRP_B_AP3 : h.GRP_B_AP1;
    }
    if (two && g == QLatin1String("HARL-PELTO forward"))
        a = h.GRP_B_AP1;
    // The angle is compared exactly: 0 and 5 give FirstRearPoint, while anything between or
    // beyond, such as 4.9, gives SecondRearPoint.
    if (two && g == QLatin1String("HARL-PELTO rearward"))
        a = (s1 != 5 && s1 != 0) ? h.SecondRearPoint : h.FirstRearPoint;
    if (two && g == QLatin1String("HARL-PELTO (310 rearward)")
        && ZynProductFamilies::IsMiddleSlotFront310(c.names.at(1)))
        a = h.FirstRearPoint;
    return a;
}

// Pivot v and turn r of a loudspeaker element.
void loudspeakerPivot(const FlownContext& c, bool afterAccessory, ZynPoint3& v, double& r)
{
    // The rules run from general to specific and the last match wins, so moving one changes the
    // pivot of products that match several. r arrives holding the stored splay and is changed just
    // for some rear-facing subwoofers.
    const ZynSpeakerPhysicalData& p = *c.p;
    const double s = c.S();
    if (afterAccessory) {
        v = s <= 5 ? p.LRP_FC_RP1 : p.LRP_FC_RP2;
        // With a link plate the switch comes above 6 instead of above 5: a splay of 5.5 gives
        // LRP_FC_RP1 here and LRP_FC_RP2 without the plate.
        if (c.k->HasLinkPlate())
            v = s > 6 ? p.LRP_FC_RP2 : p.LRP_FC_RP1;
        if (c.Prev() == QLatin1String("DOLK-QUILL-M/VERRO"))
            v = p.LRP_FCT;
        if (c.k->HasRearLink())
            v = p.LRP_RC_RP1;
        // Leaving here keeps the product rules below from replacing the pivot.
        return;
    }
    v = s > 10 ? p.LRP_FC_RP2 : p.LRP_FC_RP1;
    if (c.k->HasLinkPlate())
        v = p.LRP_FCT;
    if (c.i == 1 && c.Cur() == QLatin1String("VERRO"))
        v = p.LRP_FCT;
    if (IsOneOf(c.Cur(), { "Sorrel", "Z-YK" }))
        v = p.LRP_FCT;
    // The general limit is above 10, so a splay of exactly 10 needs its own test to reach
    // LRP_FC_RP2.
    if (IsOneOf(c.Cur(), { "Wendral-L", "Wendral-W" }) && (c.Prev() == QLatin1String("860-SUBRA") || s == 10))
        v = p.LRP_FC_RP2;
    if (c.Prev() == QLatin1String("420-SUBRA front facing (TAMSIN forward)")
        && IsOneOf(c.Cur(), { "TAMSIN", "TAMSIN-M80" }) && s > 5)
        v = p.LRP_FC_RP2;
    if (c.Cur() == QLatin1String("420-SUBRA rear facing")) {
        v = p.LRP_FC_RP1;
        // In a frame turned half a turn about z the y axis points the other way: RotateZ(180) then
        // RotateY(-4) equals RotateY(4) then RotateZ(180). The negative angle therefore splays a
        // turned cabinet the same way as a forward-facing one.
        r = -s;
    } else if (c.k->HasRearLink()) {
        v = rearPivot(c);
    }
    if (c.i == 1 && isPeltoOrCaddo(c.Cur()))
        v = (c.grid == QLatin1String("HARL-PELTO forward") || s == 5 || s == 0) ? p.LRP_FCT : p.LRP_RCT;
    if (c.i > 1 && isPeltoOrCaddo(c.Cur())) {
        v = p.LRP_FCT;
        if (ZynProductFamilies::IsCaddoForward310(c.Prev()))
            v = s < 5 ? p.LRP_FCT : p.LRP_RCT;
    }
    if (ZynProductFamilies::Is310Subra(c.Cur())) {
        v = p.LRP_RCT;
        if (c.i == 1 && c.grid == QLatin1String("HARL-PELTO (310 rearward)")
            && ZynProductFamilies::IsMiddleSlotFront310(c.Cur()))
            v = p.LRP_FCT;
    }
    if (ZynProductFamilies::IsRearFacing310Subra(c.Cur())) {
        v = p.LRP_FCT;
        r = -s;
    }
}

// Points 1 and 2 of an element with physical data.
void elementPoints(const FlownContext& c, ZynPoint3& p1, ZynPoint3& p2)
{
    // These points are recorded in the element list and do not place the mesh; the pivot from
    // loudspeakerPivot does that. They start as two different points, a matching rule sets both to
    // one, and the last match wins.
    const ZynSpeakerPhysicalData& p = *c.p;
    const double s = c.S();
    const auto both = [&](const ZynPoint3& x) { p1 = p2 = x; };
    p1 = p.LRP_FC_RP1;
    p2 = p.LRP_FC_RP2;
    if (IsOneOf(c.Cur(), { "VERRO", "Sorrel", "Z-YK" }))
        both(p.LRP_FCT);
    if (c.Prev() == QLatin1String("DOLK-QUILL-M/VERRO"))
        both(p.LRP_FCT);
    if (c.Prev() == QLatin1String("420-SUBRA front facing (TAMSIN forward)")
        && IsOneOf(c.Cur(), { "TAMSIN", "TAMSIN-M80" }) && s > 5)
        both(p.LRP_FC_RP2);
    if (c.k) {
        if (c.k->IsGrid())
            both(p.GRP_T_AP2);
        if (c.Cur() == QLatin1String("420-SUBRA rear facing"))
            both(p.LRP_FC_RP1);
        else if (c.k->HasRearLink())
            both(rearPivot(c));
    }
    if (c.i == 1 && isPeltoOrCaddo(c.Cur()))
        both((s == 0 || (s == 5 && c.grid != QLatin1String("HARL-PELTO forward"))) ? p.LRP_FCT : p.LRP_RCT);
    if (c.i > 1 && isPeltoOrCaddo(c.Cur())) {
        both(p.LRP_FCT);
        if (ZynProductFamilies::IsCaddoForward310(c.Prev()))
            both(s < 5 ? p.LRP_FCT : p.LRP_RCT);
    }
    if (ZynProductFamilies::Is310Subra(c.Cur())) {
        both(p.LRP_RCT);
        if (c.i == 1 && c.grid == QLatin1String("HARL-PELTO (310 rearward)")
            && ZynProductFamilies::IsMiddleSlotFront310(c.Cur()))
            both(p.LRP_FCT);
    }
    if (ZynProductFamilies::IsRearFacing310Subra(c.Cur()))
        both(p.LRP_FCT);
}

// Attach point of an element with physical data and constraints.
ZynPoint3 attachPoint(const FlownContext& c, const ZynRigConstraints* kn, bool& afterAccessory)
{
    // Gives the point, in this element's frame, on which the next element's pivot will be laid. kn
    // is null for the last element and for a next product without constraints.
    const ZynSpeakerPhysicalData& p = *c.p;
    if (c.k->IsGrid()) {
        // Makes the next loudspeaker use the after-accessory rules of loudspeakerPivot; the flag
        // stays set until one with data and constraints has used it.
        afterAccessory = true;
        return (c.k->GetGridOption1() && c.k->GetGridOption2()) ? p.GRP_B_AP1 : p.GRP_B_AP2;
    }
    // The element's own hinge side counts when nothing follows or an accessory does. Otherwise the
    // next element's constraints decide and this first choice is discarded.
    ZynPoint3 a = c.k->HasRearHinge() ? p.LRP_RCB : p.LRP_FCB;
    if (!kn || kn->IsGrid())
        return a;
    const QString cur = c.Cur(), next = c.names.value(c.i + 1);
    const double sn = c.splay.value(c.i + 1);
    if (kn->HasRearHinge())
        a = (cur == QLatin1String("420-SUBRA rear facing") || ZynProductFamilies::IsRearFacingLargeSubra(cur))
            ? p.LRP_FCB
            : p.LRP_RCB;
    else
        a = p.LRP_FCB;
    if (kn->HasLinkPlate())
        a = sn < -6 ? p.LRP_DDF_RP2 : p.LRP_DDF_RP1;
    if ((cur == QLatin1String("Sorrel") && next == QLatin1String("Sorrel"))
        || (cur == QLatin1String("Z-YK") && next == QLatin1String("Z-YK")))
        a = p.LRP_DDF_RP1;
    if ((cur == QLatin1String("PELTO") && next == QLatin1String("PELTO"))
        || (cur == QLatin1String("CADDO") && isPeltoOrCaddo(next)))
        a = p.LRP_DDF_RP1;
    // Overrides the hinge, link plate and pair choices. Ahead of a PELTO or CADDO the next splay
    // settles it, whichever way this one faces: 4 gives LRP_DDF_RP1 and 5 gives LRP_DDF_RP2.
    if (ZynProductFamilies::Is310Subra(cur)) {
        a = p.LRP_DDF_RP3;
        if (ZynProductFamilies::IsRearFacing310Subra(cur))
            a = p.LRP_DDF_RP1;
        if (isPeltoOrCaddo(next))
            a = sn < 5 ? p.LRP_DDF_RP1 : p.LRP_DDF_RP2;
    }
    return a;
}

void log(const QString& text)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR, text);
}

// A copy of the product's mesh; empty (and logged) when the store has none.
vtkSmartPointer<vtkPolyData> meshCopy(const ZynSpeakerModel* model, const QString& product)
{
    // A deep copy, so changes to the returned mesh do not reach the store's own. The result is not
    // null even without a mesh, so callers can append it untested.
    auto copy = vtkSmartPointer<vtkPolyData>::New();
    if (model && model->mesh)
        copy->DeepCopy(model->mesh);
    else
        log("No mesh for " + product + "; an empty mesh is placed");
    return copy;
}

// Bakes the transform's present value into new points. C goes on changing afterwards, so a mesh
// has to pass through here while C still describes its element, before the move to the next attach
// point.
vtkSmartPointer<vtkPolyData> transformed(vtkPolyData* mesh, vtkTransform* transform)
{
    vtkNew<vtkTransformFilter> filter;
    filter->SetInputData(mesh);
    filter->SetTransform(transform);
    filter->Update();
    auto out = vtkSmartPointer<vtkPolyData>::New();
    out->DeepCopy(filter->GetOutput());
    return out;
}

ZynElementPlacement centreLine(
    const ZynPoint3& end, vtkTransform* c, bool anchorLine, bool elementLine, bool accessory)
{
    ZynElementPlacement record;
    for (int k = 0; k < 3; ++k)
        record.rearPoint[k] = end[k];
    c->Update();
    // A copy, because C moves on to the next element. It includes the scale to metres, so points
    // given to it are millimetres in the product's frame.
    record.transform->DeepCopy(c);
    record.anchorCentreLine = anchorLine;
    record.elementCentreLine = elementLine;
    record.isFrame = accessory;
    return record;
}

QVector3D toVector(const ZynPoint3& p)
{
    return QVector3D(float(p[0]), float(p[1]), float(p[2]));
}

} // namespace

// Rebuilds the chain from top to bottom with one running transform, C. Each pass starts with C at
// the attach point of the element above, lays the pivot there, turns by the splay, records and
// places the mesh, then moves C to the element's own attach point. Angles add up: with all facing
// forward, a grid at 2 and splays of 3 and 4 leave the second element at 9.
void ZynSystemObject::BuildFlownArray()
{
    // A prediction run reads the placements, positions and transform.
    const GeometryLock lock = LockGeometry();
    ZynSystemLoudSpeakerArray* array = m_loudspeaker ? GetLoudSpeakerArray() : m_array;
    if (!array) {
        m_modelDirty = false;
        return;
    }
    const std::vector<ZynLoudSpeakerElement>& vector = array->GetElements();
    // Checked before the reset so that the model and the element data stay in step.
    if (vector.empty()) {
        log("Flown array " + GetName() + " has no element; its model is kept");
        return;
    }

    // 1: reset.
    SetArrayElements(nullptr);
    m_elementPlacements.clear();
    m_referencePoints.clear();
    m_modelDirty = false;

    FlownContext c;
    for (const ZynLoudSpeakerElement& element : vector) {
        c.names.append(element.GetModel());
        c.splay.append(element.GetSplayAngle());
    }
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    const bool anchorLine = anchor && anchor->IsCenterLine();

    // 2: rear-facing scan.
    QList<bool> facing;
    // Without an active project facing stays empty and no element is turned.
    bool rearFacing = false;
    if (ZynProjectManager::GetInstance()->GetActiveProject())
        rearFacing = ZynProject::GetRearFacingElements(c.names, facing);
    SetHasRearFacingElements(rearFacing);

    // 3.
    vtkNew<vtkTransform> transform;
    vtkTransform* C = transform;

    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    // Held to the end of the method because the data and model pointers got from the store are
    // read until the last element is placed.
    const ZynSpeakerDataStore::ReadGuard guard(store);
    const double f = ZynUnitManager::GetUnitFactor(ZYN_MILLIMETERS, ZYN_METERS, ZYN_UNIT_DISTANCE);
    vtkNew<vtkAppendPolyData> append;

    // G1: the grid's look-ups and the new list.
    const ZynSpeakerModel* m0 = store->GetModel(c.names.at(0));
    const ZynSpeakerPhysicalData* h = store->GetPhysicalData(c.names.at(0));
    // Carries the attach point from one element to the next. It stays zero when the grid has no
    // data or no grid constraints, and the first element then hangs at the grid's origin.
    ZynPoint3 a { 0.0, 0.0, 0.0 };
    SetArrayElements(std::make_unique<ZynArrayElementList>());
    ZynArrayElementList* list = GetArrayElements();
    const ZynRigConstraints* k0 = nullptr;
    if (h) {
        c.grid = h->name;
        k0 = ZynRigConstraintsRegistry::GetRigConstraints(h->name);
        if (!k0)
            log("No rigging constraints for " + h->name);
        if (k0 && k0->IsGrid()) {
            a = gridAttachPoint(c, *h);
            ZynArrayElement element;
            element.SetName(h->name);
            element.SetPoint5(a[0], a[1], a[2]);
            element.SetAngle(0.0);
            list->AddElement(element);
            if (anchor) {
                list->SetPosition(anchor->GetX(), anchor->GetY(), anchor->GetZ());
                list->SetRotation(anchor->GetRoll(), anchor->GetTilt(), anchor->GetToe());
            }
            list->UpdateTransform();
        }
    } else {
        // An empty entry takes index 0 for a grid without data, so the entries that follow keep
        // the index of their element.
        list->AddElement(ZynArrayElement());
    }

    // G2: the grid mesh; a rearward grid is turned to face the other way.
    vtkSmartPointer<vtkPolyData> g = meshCopy(m0, c.names.at(0));
    if (h && ZynProductFamilies::IsRearwardFrame(h->name) && m_loudspeaker && list->GetElementCount() > 0) {
        const ZynSpeakerPhysicalData* first = store->GetPhysicalData(list->GetElementName(0));
        if (first && anchor) {
            const ZynPoint3 p = first->GetAnchorPoint(ZynAnchorPoints(anchor->GetAnchorPoint()));
            vtkNew<vtkTransform> turn;
            // The points turn about z first and then shift by -Depth, so with Depth 900 the ends
            // at 0 and -900 change places. The mesh alone is turned, not C, which is why
            // gridAttachPoint has separate points for rearward grids.
            turn->Translate(-first->Depth, p[1], p[2]);
            turn->RotateZ(180.0);
            g = transformed(g, turn);
        }
    }

    // G3: placing the grid.
    C->Identity();
    C->RotateWXYZ(c.splay.at(0), 0.0, 1.0, 0.0);
    C->Update();
    // Later Translate and Concatenate calls on C act on the points before this scale and so still
    // take millimetres. Scaling again further down would shrink the rest of the array.
    C->Scale(f, f, f);
    append->AddInputData(transformed(g, C));
    m_referencePoints.append(h ? toVector(h->CRDM) : QVector3D());
    const ZynPoint3 gridEnd = h ? ZynPoint3 { -h->Depth, 0.0, 0.0 } : ZynPoint3 { 0.0, 0.0, 0.0 };
    m_elementPlacements.append(
        centreLine(gridEnd, C, anchorLine, vector.front().IsCenterLine(), k0 && k0->IsGrid()));
    C->Translate(a.data());

    // E1-E8: the elements below.
    bool afterAccessory = false;
    for (int i = 1; i < c.names.size(); ++i) {
        c.i = i;
        const QString product = c.names.at(i);
        c.p = store->GetPhysicalData(product);
        c.k = ZynRigConstraintsRegistry::GetRigConstraints(product);
        const ZynSpeakerModel* model = store->GetModel(product);
        ZynPoint3 v { 0.0, 0.0, 0.0 }, e { 0.0, 0.0, 0.0 };
        double r = c.S();
        if (c.p && !c.k)
            log("No rigging constraints for " + product + "; it hangs at its origin");
        if (c.p && c.k) {
            if (c.k->IsGrid()) {
                v = c.p->GRP_T_AP2;
            } else {
                e = { (c.p->LRP_RCT[0] + c.p->LRP_RCB[0]) / 2.0, (c.p->LRP_RCT[1] + c.p->LRP_RCB[1]) / 2.0,
                    (c.p->LRP_RCT[2] + c.p->LRP_RCB[2]) / 2.0 };
                loudspeakerPivot(c, afterAccessory, v, r);
                afterAccessory = false;
            }
        }
        vtkSmartPointer<vtkPolyData> mesh = meshCopy(model, product);

        vtkNew<vtkTransform> l;
        // C already carries the turn of the element above, so a turn is needed just where the
        // facing changes: for facings no, yes, yes, no the second and fourth elements turn and the
        // third does not.
        if (rearFacing && facing.value(i - 1) != facing.value(i))
            l->RotateZ(180.0);
        l->RotateWXYZ(r, 0.0, 1.0, 0.0);
        // Last in code but first on the points: the pivot goes to the origin, the splay turns
        // about it, and C puts it on the attach point. Swapping this with the rotation would swing
        // the element about its own origin instead.
        l->Translate(-v[0], -v[1], -v[2]);
        C->Concatenate(l);

        m_referencePoints.append(c.p ? toVector(c.p->CRDM) : QVector3D());
        m_elementPlacements.append(
            centreLine(e, C, anchorLine, vector.at(size_t(i)).IsCenterLine(), c.k && c.k->IsGrid()));
        vtkSmartPointer<vtkPolyData> placed = transformed(mesh, C);

        // Cleared so that an element without data or constraints does not reuse the attach point
        // of the one above; the next element then hangs at this one's origin.
        a = { 0.0, 0.0, 0.0 };
        if (c.p) {
            ZynArrayElement element;
            element.SetName(c.p->name);
            element.SetPoint3(0.0, 0.0, 0.0);
            element.SetPoint4(e[0], e[1], e[2]);
            ZynPoint3 p1, p2;
            elementPoints(c, p1, p2);
            element.SetPoint1(p1[0], p1[1], p1[2]);
            element.SetPoint2(p2[0], p2[1], p2[2]);
            // Stored with the sign reversed: a splay of 3 is kept as -3, but as 3 for the
            // rear-facing products whose r was negated in loudspeakerPivot.
            element.SetAngle(-r);
            if (c.k) {
                const ZynRigConstraints* kn = i + 1 < c.names.size()
                    ? ZynRigConstraintsRegistry::GetRigConstraints(c.names.at(i + 1))
                    : nullptr;
                // Has to follow loudspeakerPivot in the pass, since it may set afterAccessory for
                // the next element once this one has used it.
                a = attachPoint(c, kn, afterAccessory);
                element.SetPoint5(a[0], a[1], a[2]);
            }
            list->AddElement(element);
        } else {
            list->AddElement(ZynArrayElement());
        }
        C->Translate(a.data());
        append->AddInputData(placed);
    }

    // 7: finish.
    FinishModel(append);
}
