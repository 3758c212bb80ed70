// Insertion of N-point-source arrays: loudspeakers joined side by side by
// cluster plates, optionally under a top frame, each pair turned about z by
// the angle of the plate between them; built forwards from the reference
// entry, then backwards. Every plate is passed twice (its two cluster
// points) and placed once.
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

#include <algorithm>

using namespace ZynInsertion;

namespace {

// Offsets of the cluster points across a plate (millimetres) and the lift of
// a top frame's hanging point.
const double kPlateOffset = 566.674;
const double kTopFrameLift = 14.2;

ZynPoint3 negatedZ(ZynPoint3 p)
{
    p[2] = -p[2];
    return p;
}

// Plate states of one pass: a plate met for the first time is pending; its
// second pass runs after-plate.
struct PlateState
{
    bool pending = false;
    bool afterPlate = false;

    void Enter(bool plate)
    {
        if (plate && !pending && !afterPlate)
            pending = true;
    }
    // True when the pass goes on to the next entry; false repeats a plate.
    bool Leave(bool plate)
    {
        if (!plate)
            return true;
        afterPlate = false;
        if (!pending)
            return true;
        pending = false;
        afterPlate = true;
        return false;
    }
    bool SecondPass(bool plate) const { return afterPlate && plate; }
};

} // namespace

bool ZynInsertion::BuildNPointSourceChain(const ChainInput& input, ArrayChain& chain)
{
    const QStringList& models = input.models;
    const QList<bool>& centreLineFlags = input.centreLines;
    const bool anchorCentreLine = input.anchorCentreLine;
    if (models.isEmpty())
        return false;
    const int n = models.size();
    // The reference loudspeaker `d` counts reference positions; `r` is its element.
    const int d = std::max(input.referenceElement, 0);
    const QString fault = NPointReferenceFault(models, input.referenceElement);
    if (!fault.isEmpty()) {
        WriteError(QStringLiteral("Loudspeaker system %1: %2").arg(input.name, fault));
        return false;
    }
    const int r = NPointReferenceElement(models, input.referenceElement);

    const ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    // The chain input holds the shown angles; `st` gives the stored splay
    // angle, entries outside the list 0.
    const auto st = [&input](int i) { return -input.splay.value(i, 0.0); };
    const auto isPlate = [&models](int e) { return ZynProductFamilies::IsPlate(models.value(e)); };

    const Entry reference = LookUp(store, models, r);
    if (!reference.model)
        return false;
    const ZynSpeakerPhysicalData* pr = reference.data;
    const ZynRigConstraints* rr = pr ? reference.rules : nullptr;
    // A plate or bracket at the reference: the chain hangs from its cluster point.
    const bool plateReference = IsFrame(rr);
    const double frontHeight = pr ? pr->FrontHeight : 0.0;

    ZynPoint3 next = kOrigin;
    ZynPoint3 point5 = kOrigin;
    if (plateReference) {
        next = negatedZ(pr->CRP_RL1);
        point5 = pr->CRP_RL1;
    } else if (rr) {
        // More loudspeakers after the reference than before it: the chain
        // hangs from its first rear hinge, in a forward-only array from the
        // second when the first element after it turns outwards.
        int accessories = 0;
        for (int e = 0; d != 0 && e < n; ++e)
            accessories += IsFrame(LookUp(store, models, e).rules) ? 1 : 0;
        if (2 * d + 1 < n - accessories)
            next = d == 0 && st(1) < 0 ? pr->LRP_RC_RP2 : pr->LRP_RC_RP1;
        else
            next = d == 0 ? pr->LRP_RC_RP1 : pr->LRP_RC_RP2;
        point5 = next;
    }

    const double s = ZynUnitManager::GetUnitFactor(ZYN_MILLIMETERS, ZYN_METERS, ZYN_UNIT_DISTANCE);
    vtkNew<vtkTransform> c;
    if (plateReference)
        c->Translate(0.0, 0.0, -kTopFrameLift * s);
    c->RotateZ(-st(r));
    c->Update();
    c->Scale(s, s, s);
    chain.elements = std::make_unique<ZynArrayElementList>();
    // A frame at the reference draws no centre line.
    AddReferenceEntry(
        chain, input, reference, r, point5, 0.0, d, c, !plateReference && centreLineFlags.value(r, false));
    ZynArrayElementList* elements = chain.elements.get();
    vtkAppendPolyData* append = chain.append;
    QList<ZynElementPlacement>& placements = chain.placements;
    c->Translate(next.data());

    // Forward: the elements after the reference.
    PlateState state;
    for (int e = r + 1; e < n;) {
        const Entry entry = LookUp(store, models, e);
        if (!entry.model)
            return false;
        const bool plate = isPlate(e);
        state.Enter(plate);
        const bool second = state.SecondPass(plate);
        const bool first = e == r + 1;

        ZynPoint3 pivot = kOrigin;
        ZynPoint3 rear = kOrigin;
        if (entry.data && entry.rules) {
            if (IsFrame(entry.rules)) {
                pivot = plateReference ? entry.data->CRP_RR2 : entry.data->CRP_RL2;
                if (!second)
                    pivot = negatedZ(pivot);
            } else {
                pivot = plateReference ? entry.data->LRP_RC_RP2 : negatedZ(entry.data->LRP_RC_RP1);
                rear = SideRearPoint(*entry.data);
            }
        }
        if (plateReference && first) {
            vtkNew<vtkTransform> lift;
            lift->Translate(0.0, 0.0, kTopFrameLift);
            lift->RotateX(-90.0);
            c->Concatenate(lift);
        }
        // A plate turns by half its angle on its first pass; a loudspeaker
        // by the other half of the plate before it.
        double u = 0.0;
        if (plate)
            u = state.pending ? st(e) / 2.0 : 0.0;
        else if (!first)
            u = st(e - 1) / 2.0;
        if (plateReference) {
            u = -u;
            if (!plate && first)
                u = -st(e);
        }
        vtkNew<vtkTransform> tk;
        tk->RotateZ(u);
        tk->Translate(-pivot[0], -pivot[1], -pivot[2]);
        tk->Update();
        c->Concatenate(tk);
        if (!second)
            placements.append(MakePlacement(
                rear, anchorCentreLine, centreLineFlags.value(e, false), IsFrame(entry.rules), c, e));
        vtkSmartPointer<vtkPolyData> placed = PlaceMesh(CopyMesh(entry.model), c);

        if (const ZynSpeakerPhysicalData* p = entry.data) {
            ZynArrayElement element = MakeRiggedElement(*p, rear, p->LRP_RC_RP1, -st(e));
            SetPoint2(element, entry.rules && !IsFrame(entry.rules) ? p->LRP_RC_RP2 : pivot);
            if (entry.rules) {
                if (IsFrame(entry.rules)) {
                    if (state.pending && plate) {
                        const ZynPoint3 point = plateReference ? p->CRP_RR2 : p->CRP_RL2;
                        next = { point[0], point[1], -point[2] - kPlateOffset };
                        SetPoint5(element, point);
                    } else if (second && plateReference) {
                        next = p->CRP_RL2;
                        next[2] += kPlateOffset;
                        SetPoint5(element, p->CRP_RL2);
                    } else if (second) {
                        next = p->CRP_RR2;
                        SetPoint5(element, next);
                    }
                } else {
                    const ZynPoint3 point = e < n - 1 ? (plateReference ? p->LRP_RC_RP1 : p->LRP_RC_RP2)
                                                      : (plateReference ? p->LAP_RRT : p->LAP_RLT);
                    next = second ? negatedZ(point) : point;
                    SetPoint5(element, point);
                }
            }
            elements->AddElement(element);
        } else {
            next = kOrigin;
            elements->AddElement(ZynArrayElement());
        }
        c->Translate(next.data());
        append->AddInputData(placed);
        if (state.Leave(plate))
            ++e;
    }

    // Backward: the elements before the reference, from its own hinge.
    ZynPoint3 back = kOrigin;
    if (rr)
        back = plateReference ? pr->CRP_FL1 : pr->LRP_RC_RP1;
    vtkNew<vtkTransform> c2;
    c2->RotateZ(-st(r));
    c2->Scale(s, s, s);
    c2->Translate(back.data());
    state = PlateState();
    for (int i = r - 1; i >= 0;) {
        const Entry entry = LookUp(store, models, i);
        if (!entry.model)
            return false;
        const bool plate = isPlate(i);
        state.Enter(plate);
        const bool second = state.SecondPass(plate);

        ZynPoint3 pivot = kOrigin;
        ZynPoint3 rear = kOrigin;
        if (entry.data && entry.rules) {
            if (IsFrame(entry.rules)) {
                pivot = second ? entry.data->CRP_RR2 : negatedZ(entry.data->CRP_RR2);
            } else {
                pivot = negatedZ(entry.data->LRP_RC_RP2);
                rear = SideRearPoint(*entry.data);
            }
        }
        // Mirrored from the forward pass: a plate by half its angle, a
        // loudspeaker by the other half of the plate after it.
        const double u = plate ? (state.pending ? -st(i) / 2.0 : 0.0) : -st(i + 1) / 2.0;
        vtkNew<vtkTransform> ti;
        ti->RotateZ(u);
        ti->Translate(-pivot[0], -pivot[1], -pivot[2]);
        ti->Update();
        c2->Concatenate(ti);
        if (!second)
            placements.append(MakePlacement(
                rear, anchorCentreLine, centreLineFlags.value(i, false), IsFrame(entry.rules), c2, i));
        vtkSmartPointer<vtkPolyData> placed = PlaceMesh(CopyMesh(entry.model), c2);

        if (const ZynSpeakerPhysicalData* p = entry.data) {
            ZynArrayElement element = MakeRiggedElement(*p, rear, p->LAP_RRT, st(i));
            if (entry.rules) {
                if (IsFrame(entry.rules)) {
                    if (state.pending && plate) {
                        back = { p->CRP_RR2[0], p->CRP_RR2[1], -p->CRP_RR2[2] - frontHeight };
                        SetPoint5(element, p->CRP_RR2);
                    } else if (second) {
                        back = p->CRP_RL2;
                        SetPoint5(element, back);
                    }
                } else {
                    back = i < 1 ? p->LAP_RRT : (st(i - 1) > 0 ? p->LAP_FLT : p->LRP_RC_RP1);
                    SetPoint5(element, back);
                }
            }
            elements->AddElement(element);
        } else {
            back = kOrigin;
            elements->AddElement(ZynArrayElement());
        }
        c2->Translate(back.data());
        append->AddInputData(placed);
        if (state.Leave(plate))
            --i;
    }

    AddRiggingPoints(chain, store, models);
    return true;
}

bool ZynProject::AddNPSLoudSpeaker(const double position[3], const double rotation[3], QStringList models,
    QList<double> splayAngles, std::string layerName, bool isLoudspeaker, QString name, bool anchorCentreLine,
    QList<bool> centreLineFlags, double cogX, double cogY, double cogZ,
    const QList<QList<double>>& splayOptions, int referenceElement, bool isPreview, bool& addToLayer,
    int anchorPoint, bool ignoreLayerLock, bool skipHiddenLayerQuestion)
{
    ZynLogDebug("Add Loudspeaker... Method ZynProject::AddNPSLoudSpeaker Start");
    ChainInput input
        = MakeChainInput(position, rotation, models, splayAngles, centreLineFlags, anchorCentreLine, name);
    input.referenceElement = referenceElement;
    input.anchorPoint = anchorPoint;
    ZynAddObjectRequest request
        = SystemRequest(position, std::move(layerName), isLoudspeaker, std::move(name), cogX, cogY, cogZ,
            splayOptions, false, 3, isPreview, addToLayer, ignoreLayerLock, skipHiddenLayerQuestion);
    return BuildAndHandOff(*this, BuildNPointSourceChain, input, request,
        "Add Loudspeaker... Method ZynProject::AddNPSLoudSpeaker End");
}
