// Insertion of gradient subwoofer arrays: a frame and subwoofers hanging
// below it, front-facing or turned about a vertical axis by their position.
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

namespace {

const QLatin1String kSubra310("310-SUBRA");

// Element i is turned unless it is the first subwoofer or, in lists of 7, 10,
// 13 or 16 entries, one of the front-facing positions 4, 7, 10 and 13.
bool isTurned(int i, int n)
{
    // The turn made from this flag stays in the chain transform, so true means "faces the opposite
    // way to the element above", not "faces the rear". With n = 7, where the base counts as entry
    // 0, the flag is set for 2, 3, 5 and 6, and elements 1 to 6 face front, rear, front, front,
    // rear, front.
    if (i < 2)
        return false;
    const bool pattern = n == 7 || n == 10 || n == 13 || n == 16;
    return !(pattern && (i == 4 || i == 7 || i == 10 || i == 13));
}

// Point at which the frame at position 0 hands the array on.
ZynPoint3 frameHandOn(const QString& frame, const ZynSpeakerPhysicalData& p)
{
    if (frame == QLatin1String("HARL-TAMSIN-420 (420 forward)"))
        return p.GRP_B_AP3;
    if (frame == QLatin1String("HARL-PELTO (TOVA-310-310 forward)"))
        return p.GRP_B_AP4;
    return p.GRP_B_AP1;
}

} // namespace

// Builds the array from the top down with one running transform `c`: its origin is moved to the
// hand-on point of the element just placed, and the next element's pivot is laid on it. On a
// missing model the result is false; `append`, `riggingPoints` and `placements` may then be partly
// filled, while `chain.elements` is still untouched.
bool ZynInsertion::BuildGradientChain(const ChainInput& input, ArrayChain& chain)
{
    const QStringList& models = input.models;
    const QList<double>& splayAngles = input.splay;
    const QList<bool>& centreLineFlags = input.centreLines;
    const bool anchorCentreLine = input.anchorCentreLine;
    if (models.isEmpty())
        return false;

    const ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    const Entry base = LookUp(store, models, 0);
    if (!base.model)
        return false;

    const ZynSpeakerPhysicalData* p0 = base.data;
    const ZynRigConstraints* r0 = p0 ? base.rules : nullptr;
    auto elements = std::make_unique<ZynArrayElementList>();
    ZynArrayElement e0;
    ZynPoint3 next = kOrigin;
    if (!p0) {
        elements->AddElement(e0);
    } else if (IsFrame(r0)) {
        // A base that is not a frame leaves `next` at the origin, so element 1 then hangs from the
        // base's own origin.
        next = frameHandOn(models.at(0), *p0);
        SetPoint5(e0, next);
        e0.SetName(p0->name);
        e0.SetAngle(0.0);
        elements->AddElement(e0);
        PlaceList(*elements, input.position, input.rotation);
    } else {
        // Also a base without rigging constraints keeps its element, so that
        // element and placement indices agree.
        e0.SetName(p0->name);
        e0.SetAngle(0.0);
        elements->AddElement(e0);
        if (input.systemKind == 4)
            PlaceList(*elements, input.position, input.rotation);
    }

    const double s = ZynUnitManager::GetUnitFactor(ZYN_MILLIMETERS, ZYN_METERS, ZYN_UNIT_DISTANCE);
    vtkNew<vtkTransform> c;
    vtkAppendPolyData* append = chain.append;
    c->RotateWXYZ(splayAngles.value(0, 0.0) * -1.0, 0.0, 1.0, 0.0);
    c->Update();
    // After this scaling `c` takes millimetre coordinates, so the later translations use the
    // points of the data store unconverted.
    c->Scale(s, s, s);
    append->AddInputData(PlaceMesh(CopyMesh(base.model), c));

    QList<QVector3D>& riggingPoints = chain.riggingPoints;
    riggingPoints = { RiggingPoint(p0) };
    QList<ZynElementPlacement>& placements = chain.placements;
    // The front lies towards positive x: a Depth of 1200 puts the rear point at (-1200, 0, 0).
    const ZynPoint3 rear0 = p0 ? ZynPoint3 { -p0->Depth, 0.0, 0.0 } : kOrigin;
    placements.append(
        MakePlacement(rear0, anchorCentreLine, centreLineFlags.value(0, false), IsFrame(r0), c));
    c->Translate(next.data());

    // Every turned subwoofer takes the rear offset of the first one.
    const double m = ZynArrayElementList::GradientRearOffset(models.value(1));
    const int n = models.size();
    for (int i = 1; i < n; ++i) {
        const Entry entry = LookUp(store, models, i);
        if (!entry.model)
            return false;
        const ZynSpeakerPhysicalData* pi = entry.data;
        const ZynRigConstraints* ri = entry.rules;
        const bool subra310 = models.at(i) == kSubra310;

        ZynPoint3 pivot = kOrigin;
        ZynPoint3 rear = kOrigin;
        if (pi && ri) {
            // The pivot is the point by which this element hangs. Without rigging data it stays at
            // the origin, and so does the rear point.
            if (IsFrame(ri)) {
                pivot = pi->GRP_T_AP2;
            } else {
                pivot = subra310 ? pi->LRP_RCT : pi->LRP_RC_RP1;
                rear = Midpoint(pi->LRP_RCT, pi->LRP_RCB);
            }
        }

        vtkNew<vtkTransform> ti;
        if (isTurned(i, n)) {
            const double* centre = entry.model->centre;
            // Translating by h, turning by 180 degrees and translating back maps x to m -
            // centre[0] - x and y to -centre[1] - y; z is unchanged because the two height shifts
            // cancel. With centre[0] = 300 and m = 100, h[0] is 100 and x = 50 becomes -250.
            const double h[3] = { (centre[0] - m) / 2.0, centre[1] / 2.0, centre[2] / 2.0 };
            ti->Translate(-h[0], -h[1], -h[2]);
            ti->RotateZ(180.0);
            ti->Translate(h);
        }
        // The last call acts on the mesh first: the pivot is brought to the origin, then the splay
        // tilts about it, then the turn follows. Another order would swing the element about a
        // different point and open the joint.
        ti->RotateWXYZ(splayAngles.value(i, 0.0) * -1.0, 0.0, 1.0, 0.0);
        ti->Translate(-pivot[0], -pivot[1], -pivot[2]);
        ti->Update();
        c->Concatenate(ti);

        riggingPoints.append(RiggingPoint(pi));
        placements.append(
            MakePlacement(rear, anchorCentreLine, centreLineFlags.value(i, false), IsFrame(ri), c));
        // The mesh is placed before `c` moves on to this element's own hand-on point at the end of
        // the pass.
        vtkSmartPointer<vtkPolyData> placed = PlaceMesh(CopyMesh(entry.model), c);

        if (pi) {
            ZynArrayElement element;
            element.SetName(pi->name);
            element.SetPoint3(0.0, 0.0, 0.0);
            element.SetPoint4(rear[0], rear[1], rear[2]);
            SetPivotPoints(element, subra310 ? pi->LRP_RCT : pi->LRP_RC_RP1);
            element.SetAngle(splayAngles.value(i, 0.0));
            if (ri) {
                // The hand-on point is on the underside, where the next element hangs; it is also
                // stored as point 5.
                if (IsFrame(ri))
                    next = HandsOnAtFirstBottomPoint(ri) ? pi->GRP_B_AP1 : pi->GRP_B_AP2;
                else if (subra310)
                    next = pi->LRP_DDF_RP3;
                else
                    next = LinksAtRear(ri) ? pi->LRP_RCB : pi->LRP_FCB;
                SetPoint5(element, next);
            }
            elements->AddElement(element);
        } else {
            // An entry without physical data still gets a blank element, which keeps the list in
            // step with the placements and rigging points.
            next = kOrigin;
            elements->AddElement(ZynArrayElement());
        }

        c->Translate(next.data());
        append->AddInputData(placed);
    }
    chain.elements = std::move(elements);
    return true;
}

bool ZynProject::AddGradientLoudSpeaker(const double position[3], const double rotation[3],
    QStringList models, QList<double> splayAngles, std::string layerName, bool isLoudspeaker, QString name,
    bool anchorCentreLine, QList<bool> centreLineFlags, double cogX, double cogY, double cogZ,
    const QList<QList<double>>& splayOptions, bool limitsExempt, int anchorPoint, int systemKind,
    bool isPreview, bool& addToLayer, bool ignoreLayerLock, bool skipHiddenLayerQuestion)
{
    ZynLogDebug("Add Loudspeaker... Method ZynProject::AddGradientLoudSpeaker Start");
    // `name` is read here before it is moved into the request below, so the two statements cannot
    // change places.
    ChainInput input
        = MakeChainInput(position, rotation, models, splayAngles, centreLineFlags, anchorCentreLine, name);
    input.anchorPoint = anchorPoint;
    // The kind goes into both the chain input and the request; the builder uses it to decide
    // whether a base that is not a frame gets its list placed.
    input.systemKind = systemKind;
    ZynAddObjectRequest request = SystemRequest(position, std::move(layerName), isLoudspeaker,
        std::move(name), cogX, cogY, cogZ, splayOptions, limitsExempt, systemKind, isPreview, addToLayer,
        ignoreLayerLock, skipHiddenLayerQuestion);
    return BuildAndHandOff(*this, BuildGradientChain, input, request,
        "Add Loudspeaker... Method ZynProject::AddGradientLoudSpeaker End");
}
