// Insertion of N-point-source arrays: loudspeakers joined side by side by
// cluster plates, optionally under a top frame, each pair turned about z by
// the angle of the plate between them; built forwards from the reference
// entry, then backwards. Every plate is passed twice (its two cluster
// points) and placed once.
#include "model/project/ZynProject.h"

#include "common/ZynUnitManager.h"
#include "model/project/ZynInsertionSupport.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynProductFamilies.h"
#include "model/systems/ZynSpeakerDataStore.h"

#include <vtkAppendPolyData.h>
#include <vtkNew.h>
#include <vtkTransform.h>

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

ZynPoint3 sideRearPoint(const ZynSpeakerPhysicalData& p)
{
    const ZynPoint3 mid = Midpoint(p.LRP_RCT, p.LRP_RCB);
    return { -p.Depth, mid[1], mid[2] };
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
    const QList<double>& splayAngles = input.splay;
    const QList<bool>& centreLineFlags = input.centreLines;
    const bool anchorCentreLine = input.anchorCentreLine;
    if (models.isEmpty())
        return false;
    const int n = models.size();
    int d = 0;
    if (!ReferenceIndex(input.referenceElement, n, input.name, d))
        return false;

    const ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    // Entries outside the list have no data and are no frame; their angle is 0.
    const auto sp = [&splayAngles](int i) { return splayAngles.value(i, 0.0); };
    const auto isFrameAt = [&](int e) { return IsFrame(LookUp(store, models, e).rules); };
    const auto isPlate = [&models](int e) { return ZynProductFamilies::IsPlate(models.value(e)); };

    int frames = 0;
    if (d != 0) {
        for (int e = 0; e < n; ++e)
            frames += isFrameAt(e) ? 1 : 0;
    }
    const int o = d == 0 ? 0 : (isFrameAt(d + d) ? d - 1 : d);
    const int r = d + o;
    const int m = d >= 1 && n >= 4 && isFrameAt(d + 2) ? 1 : 0;

    const Entry reference = LookUp(store, models, r);
    if (!reference.model)
        return false;
    const Entry top = LookUp(store, models, 0);
    const ZynSpeakerPhysicalData* p0 = top.data;
    const ZynRigConstraints* r0 = p0 ? top.rules : nullptr;
    const bool topFrame = IsFrame(r0);
    const double h0 = p0 ? p0->FrontHeight : 0.0;

    auto elements = std::make_unique<ZynArrayElementList>();
    ZynArrayElement e0;
    ZynPoint3 next = kOrigin;
    if (!p0) {
        elements->AddElement(e0);
    } else if (!r0) {
        // Physical data but no rigging: entry 0 keeps its element.
        e0.SetName(p0->name);
        e0.SetAngle(0.0);
        elements->AddElement(e0);
    } else if (topFrame) {
        next = negatedZ(p0->CRP_RL1);
        SetPoint5(e0, p0->CRP_RL1);
        e0.SetName(p0->name);
        e0.SetAngle(0.0);
        elements->AddElement(e0);
        PlaceList(*elements, input.position, input.rotation);
    } else {
        if (2 * d + frames + 1 < n)
            next = d == 0 && sp(d + 1) > 0 ? p0->LRP_RC_RP2 : p0->LRP_RC_RP1;
        else
            next = d == 0 ? p0->LRP_RC_RP1 : p0->LRP_RC_RP2;
        SetPoint5(e0, next);
        e0.SetName(p0->name);
        SetCornerVectors(e0, *p0);
        e0.SetAngle(0.0);
        elements->AddElement(e0);
        PlaceList(*elements, input.position, input.rotation);
        elements->SetReferenceIndex(d);
    }

    const double s = ZynUnitManager::GetUnitFactor(ZYN_MILLIMETERS, ZYN_METERS, ZYN_UNIT_DISTANCE);
    vtkNew<vtkTransform> c;
    vtkAppendPolyData* append = chain.append;
    if (topFrame)
        c->Translate(0.0, 0.0, -kTopFrameLift * s);
    c->RotateZ(-sp(0));
    c->Update();
    c->Scale(s, s, s);
    append->AddInputData(PlaceMesh(CopyMesh(reference.model), c));

    const bool centreLine = centreLineFlags.value(0, false);
    QList<ZynElementPlacement>& placements = chain.placements;
    const ZynPoint3 rear0 = p0 ? ZynPoint3 { -p0->Depth, 0.0, 0.0 } : ZynPoint3 { -850.9, 0.0, 0.0 };
    placements.append(MakePlacement(rear0, anchorCentreLine, topFrame ? false : centreLine, topFrame, c, r));
    c->Translate(next.data());

    // Forward from the reference entry.
    PlateState state;
    for (int k = d + 1; k < n + m - frames;) {
        const int e = k + m;
        const Entry entry = LookUp(store, models, e);
        if (!entry.model)
            return false;
        const bool plate = isPlate(e);
        state.Enter(plate);
        const bool second = state.SecondPass(plate);

        ZynPoint3 pivot = kOrigin;
        ZynPoint3 rear = kOrigin;
        if (entry.data && entry.rules) {
            if (IsFrame(entry.rules)) {
                pivot = topFrame ? entry.data->CRP_RR2 : entry.data->CRP_RL2;
                if (!second)
                    pivot = negatedZ(pivot);
            } else {
                pivot = topFrame ? entry.data->LRP_RC_RP2 : negatedZ(entry.data->LRP_RC_RP1);
                rear = sideRearPoint(*entry.data);
            }
        }
        if (topFrame && k == d + 1) {
            vtkNew<vtkTransform> lift;
            lift->Translate(0.0, 0.0, kTopFrameLift);
            lift->RotateX(-90.0);
            c->Concatenate(lift);
        }
        double u = 0.0;
        if (plate)
            u = state.pending ? -sp(e) / 2.0 : 0.0;
        else if (k != d + 1)
            u = -sp(frames - 1 + k - m) / 2.0;
        if (topFrame) {
            u = -u;
            if (!plate && k == d + 1)
                u = sp(k);
        }
        vtkNew<vtkTransform> tk;
        tk->RotateZ(u);
        tk->Translate(-pivot[0], -pivot[1], -pivot[2]);
        tk->Update();
        c->Concatenate(tk);
        if (!second)
            placements.append(
                MakePlacement(rear, anchorCentreLine, centreLine, IsFrame(entry.rules), c, k + o));
        vtkSmartPointer<vtkPolyData> placed = PlaceMesh(CopyMesh(entry.model), c);

        if (const ZynSpeakerPhysicalData* p = entry.data) {
            ZynArrayElement element = MakeRiggedElement(*p, rear, p->LAP_RLT, sp(k));
            if (entry.rules) {
                if (IsFrame(entry.rules)) {
                    if (state.pending && plate) {
                        const ZynPoint3 point = topFrame ? p->CRP_RR2 : p->CRP_RL2;
                        next = { point[0], point[1], -point[2] - kPlateOffset };
                        SetPoint5(element, point);
                    } else if (second && topFrame) {
                        next = p->CRP_RL2;
                        next[2] += kPlateOffset;
                        SetPoint5(element, p->CRP_RL2);
                    } else if (second) {
                        next = p->CRP_RR2;
                        SetPoint5(element, next);
                    }
                } else {
                    const ZynPoint3 point = k < n - 1 ? (topFrame ? p->LRP_RC_RP1 : p->LRP_RC_RP2)
                                                      : (topFrame ? p->LAP_RRT : p->LAP_RLT);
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
            ++k;
    }

    // Backward from entry 0's hand-back point, when the reference lies past the start.
    ZynPoint3 back = kOrigin;
    if (top.model && top.data && top.rules)
        back = IsFrame(top.rules) ? top.data->CRP_FL1 : top.data->LRP_RC_RP1;
    vtkNew<vtkTransform> c2;
    if (splayAngles.size() > 1)
        c2->RotateZ(-sp(0));
    c2->Scale(s, s, s);
    c2->Translate(back.data());
    const int j0 = d < 1 ? -1 : d + (isFrameAt(2 * d - 1) ? d : d + 1) - 1;
    state = PlateState();
    for (int j = j0; j >= 0;) {
        const Entry entry = LookUp(store, models, j);
        if (!entry.model)
            return false;
        const bool plate = isPlate(j);
        state.Enter(plate);
        const bool second = state.SecondPass(plate);

        ZynPoint3 pivot = kOrigin;
        ZynPoint3 rear = kOrigin;
        if (entry.data && entry.rules) {
            if (IsFrame(entry.rules)) {
                pivot = second ? entry.data->CRP_RR2 : negatedZ(entry.data->CRP_RR2);
            } else {
                pivot = negatedZ(entry.data->LRP_RC_RP2);
                rear = sideRearPoint(*entry.data);
            }
        }
        const double angle = plate ? (state.pending ? sp(j) / 2.0 : 0.0) : sp(j + 1) / 2.0;
        vtkNew<vtkTransform> tj;
        tj->RotateZ(angle);
        tj->Translate(-pivot[0], -pivot[1], -pivot[2]);
        tj->Update();
        c2->Concatenate(tj);
        if (!second)
            placements.append(MakePlacement(rear, anchorCentreLine, centreLine, IsFrame(entry.rules), c2, j));
        vtkSmartPointer<vtkPolyData> placed = PlaceMesh(CopyMesh(entry.model), c2);

        if (const ZynSpeakerPhysicalData* p = entry.data) {
            ZynArrayElement element = MakeRiggedElement(*p, rear, p->LAP_RRT, sp(j));
            if (entry.rules) {
                if (IsFrame(entry.rules)) {
                    if (state.pending && plate) {
                        back = { p->CRP_RR2[0], p->CRP_RR2[1], -p->CRP_RR2[2] - h0 };
                        SetPoint5(element, p->CRP_RR2);
                    } else if (second) {
                        back = p->CRP_RL2;
                        SetPoint5(element, back);
                    }
                } else {
                    const ZynPoint3 point = j < 1 ? p->LAP_RRT : (sp(j - 1) < 0 ? p->LAP_FLT : p->LRP_RC_RP1);
                    back = second ? negatedZ(point) : point;
                    SetPoint5(element, point);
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
            --j;
    }

    QList<QVector3D>& riggingPoints = chain.riggingPoints;
    for (int i = 0; i < n; ++i)
        riggingPoints.append(RiggingPoint(LookUp(store, models, i).data));
    chain.elements = std::move(elements);
    return true;
}

bool ZynProject::AddNPSLoudSpeaker(const double position[3], const double rotation[3], QStringList models,
    QList<double> splayAngles, std::string layerName, bool isLoudspeaker, QString name, bool anchorCentreLine,
    QList<bool> centreLineFlags, double cogX, double cogY, double cogZ,
    const QList<QList<double>>& splayOptions, int referenceElement, bool isPreview, bool& addToLayer,
    int anchorPoint, bool ignoreLayerLock, bool skipHiddenLayerQuestion)
{
    WriteLog("Add Loudspeaker... Method ZynProject::AddNPSLoudSpeaker Start");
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
