// Insertion of point-source arrays: loudspeakers side by side, each turned
// about z against its neighbour by its splay angle, built outwards from the
// reference element: first the elements after it, then those before it.
#include "model/project/ZynProject.h"

#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynInsertionSupport.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynSpeakerDataStore.h"

#include <vtkAppendPolyData.h>
#include <vtkNew.h>
#include <vtkTransform.h>

using namespace ZynInsertion;

// Walks outwards from the reference element in two passes, each carrying one transform from joint
// to joint, so an element inherits the turns of those between it and the reference. On false the
// chain may already hold entries from earlier steps and must not be used as a finished array.
bool ZynInsertion::BuildPointSourceChain(const ChainInput& input, ArrayChain& chain)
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
    // A splay list shorter than the model list is allowed; missing angles read as 0.
    const auto sp = [&splayAngles](int i) { return splayAngles.value(i, 0.0); };
    const bool anchored = input.anchorPoint == ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER_ALT
        || input.anchorPoint == ZYN_ANCHOR_REAR_OF_LOUDSPEAKER_ALT;

    const ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    const Entry reference = LookUp(store, models, d);
    if (!reference.model)
        return false;

    const ZynSpeakerPhysicalData* pd = reference.data;
    // The rigging points are used only when both the physical data and the rules exist; otherwise
    // the joint stays at the origin.
    const ZynRigConstraints* rd = pd ? reference.rules : nullptr;
    ZynPoint3 next = kOrigin;
    // The joint lies on the right side of the element. The sign of the next element's splay picks
    // the edge: with d = 1, n = 3 and sp(2) = -5 it is the front point, with sp(2) = 5 or 0 the
    // rear one. The last element has no neighbour and takes the rear point.
    if (rd)
        next = IsFrame(rd) ? pd->GRP_T_AP1 : (d != n - 1 && sp(d + 1) < 0 ? pd->LAP_FRT : pd->LAP_RRT);

    const double s = ZynUnitManager::GetUnitFactor(ZYN_MILLIMETERS, ZYN_METERS, ZYN_UNIT_DISTANCE);
    vtkNew<vtkTransform> c;
    c->RotateZ(-sp(d));
    c->Update();
    // vtkTransform premultiplies by default, so translations added after this scale are given in
    // the millimetres of the speaker data and come out in metres.
    c->Scale(s, s, s);
    chain.elements = std::make_unique<ZynArrayElementList>();
    AddReferenceEntry(chain, input, reference, d, next, sp(d), d, c, centreLineFlags.value(d, false));
    ZynArrayElementList* elements = chain.elements.get();
    vtkAppendPolyData* append = chain.append;
    QList<ZynElementPlacement>& placements = chain.placements;
    c->Translate(next.data());
    // Takes the reference element's own turn out again for the elements that follow. With sp(d) =
    // 4 and sp(d + 1) = 10, the next element ends at -10 degrees when anchored and at -14
    // otherwise.
    if (anchored)
        c->RotateZ(sp(d));

    // Forward: the elements after the reference element.
    for (int k = d + 1; k < n; ++k) {
        const Entry entry = LookUp(store, models, k);
        if (!entry.model)
            return false;
        ZynPoint3 pivot = kOrigin;
        ZynPoint3 rear = kOrigin;
        if (entry.data && entry.rules) {
            if (IsFrame(entry.rules)) {
                pivot = entry.data->GRP_B_AP1;
            } else {
                // Mirrors the choice made for the joint on the previous element: both test the
                // sign of sp(k), so front meets front and rear meets rear.
                pivot = sp(k) < 0 ? entry.data->LAP_FLT : entry.data->LAP_RLT;
                rear = SideRearPoint(*entry.data);
            }
        }
        vtkNew<vtkTransform> tk;
        tk->RotateZ(-sp(k));
        // Applied to the mesh before the rotation, this brings the pivot to the origin, so the
        // element turns about its joint and the pivot lands exactly on the previous element's
        // point.
        tk->Translate(-pivot[0], -pivot[1], -pivot[2]);
        tk->Update();
        c->Concatenate(tk);
        placements.append(MakePlacement(
            rear, anchorCentreLine, centreLineFlags.value(k, false), IsFrame(entry.rules), c, k));
        vtkSmartPointer<vtkPolyData> placed = PlaceMesh(CopyMesh(entry.model), c);

        if (const ZynSpeakerPhysicalData* p = entry.data) {
            // The first element after an anchored reference stores the angle relative to it: with
            // splays 4 and 10 the headings are -4 and -10, so 6 is stored.
            ZynArrayElement element
                = MakeRiggedElement(*p, rear, p->LAP_RLT, anchored && k == d + 1 ? sp(d + 1) - sp(d) : sp(k));
            if (entry.rules) {
                if (IsFrame(entry.rules))
                    next = p->GRP_T_AP1;
                else
                    next = k != n - 1 && sp(k + 1) < 0 ? p->LAP_FRT : p->LAP_RRT;
                SetPoint5(element, next);
            }
            elements->AddElement(element);
        } else {
            next = kOrigin;
            // A blank entry keeps the element list in step with the placements when a model has no
            // physical data.
            elements->AddElement(ZynArrayElement());
        }
        c->Translate(next.data());
        append->AddInputData(placed);
    }

    // Backward: the elements before it, from the reference element's hand-back point.
    ZynPoint3 back = kOrigin;
    if (pd && rd) {
        if (IsFrame(rd))
            back = pd->GRP_T_AP1;
        else
            back = d >= 1 && sp(d - 1) < 0 ? pd->LAP_FLT : pd->LAP_RLT;
    }
    // Starts from a fresh transform because c has by now moved on to the far end of the forward
    // side.
    vtkNew<vtkTransform> c2;
    c2->RotateZ(anchored ? -sp(d) : sp(d));
    c2->Scale(s, s, s);
    c2->Translate(back.data());
    // Entries are appended in build order, not model order: for n = 5 and d = 2 the passes add 3,
    // 4, 1, 0. The index given to each placement tells which model it belongs to.
    for (int j = d - 1; j >= 0; --j) {
        const Entry entry = LookUp(store, models, j);
        if (!entry.model)
            return false;
        ZynPoint3 pivot = kOrigin;
        ZynPoint3 rear = kOrigin;
        if (entry.data && entry.rules) {
            if (IsFrame(entry.rules)) {
                pivot = entry.data->GRP_B_AP1;
            } else {
                // Left and right swap against the forward pass: this element hangs by its right
                // side on the left side of the one after it, and its turn below has the opposite
                // sign.
                pivot = sp(j) < 0 ? entry.data->LAP_FRT : entry.data->LAP_RRT;
                rear = SideRearPoint(*entry.data);
            }
        }
        vtkNew<vtkTransform> tj;
        tj->RotateZ(sp(j));
        tj->Translate(-pivot[0], -pivot[1], -pivot[2]);
        tj->Update();
        c2->Concatenate(tj);
        placements.append(MakePlacement(
            rear, anchorCentreLine, centreLineFlags.value(j, false), IsFrame(entry.rules), c2, j));
        vtkSmartPointer<vtkPolyData> placed = PlaceMesh(CopyMesh(entry.model), c2);

        if (const ZynSpeakerPhysicalData* p = entry.data) {
            ZynArrayElement element = MakeRiggedElement(*p, rear, p->LAP_RRT, sp(j));
            if (entry.rules) {
                if (IsFrame(entry.rules))
                    back = p->GRP_T_AP1;
                else
                    back = j >= 1 && sp(j - 1) < 0 ? p->LAP_FLT : p->LAP_RLT;
                SetPoint5(element, back);
            }
            elements->AddElement(element);
        } else {
            back = kOrigin;
            elements->AddElement(ZynArrayElement());
        }
        c2->Translate(back.data());
        append->AddInputData(placed);
    }

    AddRiggingPoints(chain, store, models);
    return true;
}

bool ZynProject::AddPSLoudSpeaker(const double position[3], const double rotation[3], QStringList models,
    QList<double> splayAngles, std::string layerName, bool isLoudspeaker, QString name, bool anchorCentreLine,
    QList<bool> centreLineFlags, double cogX, double cogY, double cogZ,
    const QList<QList<double>>& splayOptions, int referenceElement, bool isPreview, bool& addToLayer,
    int anchorPoint, bool ignoreLayerLock, bool skipHiddenLayerQuestion)
{
    ZynLogDebug("Add Loudspeaker... Method ZynProject::AddPSLoudSpeaker Start");
    // Built before the request because name is moved into the request further down and would no
    // longer be usable here.
    ChainInput input
        = MakeChainInput(position, rotation, models, splayAngles, centreLineFlags, anchorCentreLine, name);
    input.referenceElement = referenceElement;
    input.anchorPoint = anchorPoint;
    ZynAddObjectRequest request
        = SystemRequest(position, std::move(layerName), isLoudspeaker, std::move(name), cogX, cogY, cogZ,
            splayOptions, false, 2, isPreview, addToLayer, ignoreLayerLock, skipHiddenLayerQuestion);
    return BuildAndHandOff(*this, BuildPointSourceChain, input, request,
        "Add Loudspeaker... Method ZynProject::AddPSLoudSpeaker End");
}
