// Insertion of flown arrays, individual and column loudspeakers and
// microphones: array mesh, element list, placements and rigging points built
// from the speaker data and handed to AddObject. Also the project's default
// object names, rigging-point lists and face-mesh file removal.
#include "model/project/ZynProject.h"

#include "common/ZynLogWriter.h"
#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynFlownLinkRules.h"
#include "model/project/ZynInsertionSupport.h"
#include "model/project/ZynLayerManager.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/scene/ZynObject.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynSpeakerDataStore.h"

#include <QDir>
#include <QFile>

#include <vtkAppendPolyData.h>
#include <vtkNew.h>
#include <vtkTransformPolyDataFilter.h>

using namespace ZynInsertion;

// Builds the array in one pass over `models`. The transform `c` runs along the chain, and each
// element adds its mesh, rigging point, placement and list entry in the same turn, so index i
// means the same element in all of them. An empty list or a product without a model returns false
// before HandOff, so nothing has been added to the project by then.
bool ZynProject::AddLoudSpeaker(const double position[3], const double rotation[3], QStringList models,
    QList<double> splayAngles, std::string layerName, bool isLoudspeaker, QString name, bool anchorCentreLine,
    QList<bool> centreLineFlags, double cogX, double cogY, double cogZ,
    const QList<QList<double>>& splayOptions, bool limitsExempt, int anchorPoint, int systemKind,
    bool isPreview, bool& addToLayer, bool ignoreLayerLock, bool skipHiddenLayerQuestion)
{
    ZynLogDebug("Add Loudspeaker... Method ZynProject::AddLoudSpeaker Start");
    if (models.isEmpty())
        return false;

    QList<bool> rearFacing;
    const bool anyRearFacing = GetRearFacingElements(models, rearFacing);

    vtkNew<vtkTransform> c;
    QList<QVector3D> riggingPoints;

    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    // Held until the method returns, because the pointers taken from the store are used throughout
    // the build.
    ZynSpeakerDataStore::ReadGuard guard(store);
    const ZynSpeakerModel* model0 = store->GetModel(models.at(0));
    if (!model0)
        return false;

    const ZynSpeakerPhysicalData* p0 = store->GetPhysicalData(models.at(0));
    auto elements = std::make_unique<ZynArrayElementList>();
    ZynArrayElement e0;
    ZynPoint3 next = kOrigin;
    const ZynRigConstraints* r0 = p0 ? ZynRigConstraintsRegistry::GetRigConstraints(p0->name) : nullptr;
    // The first element always gets a list entry, a default one when it has no physical data, so
    // the list stays in step with `models`. Only a grid sets `next`, the point where element 1
    // hangs; otherwise it stays at the origin.
    if (!p0) {
        elements->AddElement(e0);
    } else if (r0 && r0->IsGrid()) {
        next = ZynFlownLinkRules::FrameHandOnPoint(models, splayAngles, *p0);
        e0.SetPoint5(next[0], next[1], next[2]);
        e0.SetName(p0->name);
        e0.SetAngle(0.0);
        elements->AddElement(e0);
        PlaceList(*elements, position, rotation);
    } else {
        // An array without a frame turns as one with a frame: the list's
        // rotation becomes the object's.
        e0.SetName(p0->name);
        elements->AddElement(e0);
        PlaceList(*elements, position, rotation);
    }

    const double s = ZynUnitManager::GetUnitFactor(ZYN_MILLIMETERS, ZYN_METERS, ZYN_UNIT_DISTANCE);

    vtkSmartPointer<vtkPolyData> mesh0 = CopyMesh(model0);
    if (elements->GetElementCount() > 0) {
        const ZynSpeakerPhysicalData* frame = store->GetPhysicalData(elements->GetElementName(0));
        if (frame && ZynFlownLinkRules::IsRearwardFrame(frame->name)) {
            const ZynPoint3 anchor = frame->GetAnchorPoint(ZynAnchorPoints(anchorPoint));
            vtkNew<vtkTransform> turn;
            // VTK applies the last call first, so the mesh is turned half round and then shifted.
            // With a depth of 500, a point at x = -500 lands at 0 and one at 0 lands at -500: the
            // frame faces the other way but fills the same stretch.
            turn->Translate(-frame->Depth, anchor[1], anchor[2]);
            turn->RotateZ(180.0);
            mesh0 = PlaceMesh(mesh0, turn);
        }
    }

    vtkNew<vtkAppendPolyData> append;
    // The scale acts on the points before the splay rotation and stays in `c` for the whole chain.
    // Pivots and hand-on points below are therefore given in millimetres: an offset of 250 moves
    // the next element by 0.25 m. A missing splay angle counts as 0.
    c->RotateWXYZ(splayAngles.value(0, 0.0) * -1.0, 0.0, 1.0, 0.0);
    c->Update();
    c->Scale(s, s, s);
    append->AddInputData(PlaceMesh(mesh0, c));

    riggingPoints.append(ToVector(p0 ? p0->CRDM : kOrigin));

    QList<ZynElementPlacement> placements;
    const ZynPoint3 rear0 = p0 ? ZynPoint3 { -p0->Depth, 0.0, 0.0 } : kOrigin;
    placements.append(
        MakePlacement(rear0, anchorCentreLine, centreLineFlags.value(0, false), r0 && r0->IsGrid(), c));

    // Moves the chain to the hand-on point only after mesh 0 and its placement have used `c`; the
    // order is the same at the end of each turn of the loop.
    c->Translate(next.data());

    // One context serves all elements. The loop renews its index, data and rules, while
    // previousFrame keeps its initial value until the first element that is not a grid has chosen
    // its pivot.
    ZynLinkContext context;
    context.models = models;
    context.splay = splayAngles;
    for (int i = 1; i < models.size(); ++i) {
        const QString& product = models.at(i);
        const ZynSpeakerPhysicalData* pi = store->GetPhysicalData(product);
        const ZynSpeakerModel* modeli = store->GetModel(product);
        const ZynRigConstraints* ri = ZynRigConstraintsRegistry::GetRigConstraints(product);
        if (!modeli)
            return false;

        context.i = i;
        context.data = pi;
        context.rules = ri;
        // The last element has no successor, so its nextRules is null.
        context.nextRules = i + 1 < models.size()
            ? ZynRigConstraintsRegistry::GetRigConstraints(models.at(i + 1))
            : nullptr;

        // These values stand for an element without data or rules: it hangs by its own origin and
        // turns by the plain splay angle.
        ZynPoint3 pivot = kOrigin;
        ZynPoint3 rear = kOrigin;
        int sign = 1;
        if (pi && ri) {
            if (ri->IsGrid()) {
                pivot = pi->GRP_T_AP2;
            } else {
                ZynFlownLinkRules::ChoosePivot(context, pivot, sign);
                rear = Midpoint(pi->LRP_RCT, pi->LRP_RCB);
                context.previousFrame = false;
            }
        }

        vtkNew<vtkTransform> ti;
        // `c` accumulates, so a half turn is needed only where the facing changes. For front,
        // rear, rear, front it is made at elements 1 and 3; element 2 inherits it.
        if (anyRearFacing && rearFacing.value(i) != rearFacing.value(i - 1))
            ti->RotateZ(180.0);
        // Read from the bottom up: the pivot goes to the origin, then the element turns about it,
        // so the pivot lands exactly on the point handed on by the previous element. A splay of 5
        // turns by -5 with sign 1 and by +5 with sign -1.
        ti->RotateWXYZ(splayAngles.value(i, 0.0) * sign * -1.0, 0.0, 1.0, 0.0);
        ti->Translate(-pivot[0], -pivot[1], -pivot[2]);
        ti->Update();
        c->Concatenate(ti);

        riggingPoints.append(ToVector(pi ? pi->CRDM : kOrigin));
        placements.append(
            MakePlacement(rear, anchorCentreLine, centreLineFlags.value(i, false), ri && ri->IsGrid(), c));

        vtkSmartPointer<vtkPolyData> placed = PlaceMesh(CopyMesh(modeli), c);

        if (pi) {
            ZynArrayElement element;
            element.SetName(pi->name);
            element.SetPoint3(kOrigin[0], kOrigin[1], kOrigin[2]);
            element.SetPoint4(rear[0], rear[1], rear[2]);
            element.SetPoint1(pi->LRP_FC_RP1[0], pi->LRP_FC_RP1[1], pi->LRP_FC_RP1[2]);
            element.SetPoint2(pi->LRP_FC_RP2[0], pi->LRP_FC_RP2[1], pi->LRP_FC_RP2[2]);
            // Uses the same sign as the mesh rotation, so the list and the drawn array agree.
            element.SetAngle(sign * splayAngles.value(i, 0.0));
            if (ri) {
                ZynPoint3 point;
                // When the rules name a point, it replaces both point 1 and point 2 taken from the
                // speaker data.
                if (ZynFlownLinkRules::ChooseElementPoints(context, point)) {
                    element.SetPoint1(point[0], point[1], point[2]);
                    element.SetPoint2(point[0], point[1], point[2]);
                }
                // The same point goes into the list as point 5 and moves the mesh chain below,
                // which keeps both on one geometry.
                next = ZynFlownLinkRules::ChooseNextPoint(context);
                element.SetPoint5(next[0], next[1], next[2]);
            }
            elements->AddElement(element);
        } else {
            next = kOrigin;
            // A default entry keeps later elements at their index.
            elements->AddElement(ZynArrayElement());
        }

        c->Translate(next.data());
        append->AddInputData(placed);
    }

    ZynAddObjectRequest request = SystemRequest(position, std::move(layerName), isLoudspeaker,
        std::move(name), cogX, cogY, cogZ, splayOptions, limitsExempt, systemKind, isPreview, addToLayer,
        ignoreLayerLock, skipHiddenLayerQuestion);
    return HandOff(*this, append, riggingPoints, placements, std::move(elements), request,
        "Add Loudspeaker... Method ZynProject::AddLoudSpeaker End");
}

void ZynProject::AddRiggingPointList(const QList<QVector3D>& points)
{
    m_riggingPointLists.append(points);
}

// Deletes the object's .vtk files from the top level of the working folder, those named by its
// GUID and an underscore. A file that cannot be removed is passed over without a message.
void ZynProject::RemoveMeshFiles(ZynObject* object)
{
    if (!object)
        return;
    const QString folder = GetTemporaryFolder();
    // QDir takes an empty path as the current directory, so without this check the search would
    // run there.
    if (folder.isEmpty())
        return;
    // The GUID is a checked braced UUID; the prefix is compared as text, so
    // nothing in it acts as a wildcard.
    const QString prefix = object->GetGUID() + QLatin1Char('_');
    const QDir dir(folder);
    // The names are collected before the first removal, so deleting does not disturb the loop.
    const QStringList files = dir.entryList({ QStringLiteral("*.vtk") }, QDir::Files);
    for (const QString& file : files) {
        if (file.startsWith(prefix))
            QFile::remove(dir.filePath(file));
    }
}
