/*
 * Provides the steps that build a loudspeaker system as a chain of elements, meshes and placements
 * and pass it to the project. BuildAndHandOff locks the speaker data for reading and lets a build
 * function fill an ArrayChain; HandOff then merges the meshes, completes the request and calls
 * AddObject. While a chain grows, one transform is moved along it, and MakePlacement and PlaceMesh
 * copy its current state for each element. The reference helpers turn a requested loudspeaker
 * number into a list index or report why it cannot be used.
 */
#include "model/project/ZynInsertionSupport.h"

#include "common/ZynLogWriter.h"
#include "common/ZynTrace.h"
#include "model/project/ZynProject.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynSpeakerDataStore.h"

#include <vtkAppendPolyData.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

namespace ZynInsertion {

// An index outside the list gives an empty entry instead of failing, so callers can ask for a
// neighbour beyond either end and test the pointers.
Entry LookUp(const ZynSpeakerDataStore* store, const QStringList& models, int index)
{
    Entry entry;
    if (index < 0 || index >= models.size())
        return entry;
    const QString& product = models.at(index);
    entry.data = store->GetPhysicalData(product);
    entry.model = store->GetModel(product);
    entry.rules = ZynRigConstraintsRegistry::GetRigConstraints(product);
    return entry;
}

QVector3D ToVector(const ZynPoint3& p)
{
    return QVector3D(float(p[0]), float(p[1]), float(p[2]));
}

ZynPoint3 Midpoint(const ZynPoint3& a, const ZynPoint3& b)
{
    return { (a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0, (a[2] + b[2]) / 2.0 };
}

QVector3D RiggingPoint(const ZynSpeakerPhysicalData* data)
{
    // Missing data yields the origin rather than no point, which lets AddRiggingPoints keep one
    // entry per model at matching indices.
    return ToVector(data ? data->CRDM : kOrigin);
}

vtkSmartPointer<vtkPolyData> PlaceMesh(vtkPolyData* mesh, vtkTransform* transform)
{
    // The filter works on a copy because the caller goes on changing its transform for the next
    // elements.
    vtkNew<vtkTransform> snapshot;
    snapshot->DeepCopy(transform);
    vtkNew<vtkTransformPolyDataFilter> filter;
    filter->SetInputData(mesh);
    filter->SetTransform(snapshot);
    filter->Update();
    auto placed = vtkSmartPointer<vtkPolyData>::New();
    placed->DeepCopy(filter->GetOutput());
    return placed;
}

// Returns an empty mesh, not null, when the model or its mesh is missing, so the result can go
// straight into PlaceMesh.
vtkSmartPointer<vtkPolyData> CopyMesh(const ZynSpeakerModel* model)
{
    auto copy = vtkSmartPointer<vtkPolyData>::New();
    if (model && model->mesh)
        copy->DeepCopy(model->mesh);
    return copy;
}

// Also rewrites the caller's transform: its pose stays the same, but its separate steps are gone
// afterwards.
ZynElementPlacement MakePlacement(const ZynPoint3& rear, bool anchorCentreLine, bool elementCentreLine,
    bool isFrame, vtkTransform* c, int elementIndex)
{
    ZynElementPlacement placement;
    for (int k = 0; k < 3; ++k)
        placement.rearPoint[k] = rear[k];
    placement.anchorCentreLine = anchorCentreLine;
    placement.elementCentreLine = elementCentreLine;
    placement.elementIndex = elementIndex;
    placement.isFrame = isFrame;
    // The chain's transform gains a few steps per element; folded into one
    // matrix here, copies and updates cost the same for every element
    // instead of growing with the array (quadratic for long arrays).
    c->Update();
    // The values are copied out first because SetMatrix discards the steps from which the
    // transform's own matrix is computed.
    double folded[16];
    vtkMatrix4x4::DeepCopy(folded, c->GetMatrix());
    c->SetMatrix(folded);
    c->Update();
    // A deep copy, so the placement keeps the pose of its element while the chain's transform
    // moves on.
    placement.transform->DeepCopy(c);
    return placement;
}

void SetPoint1(ZynArrayElement& element, const ZynPoint3& p)
{
    element.SetPoint1(p[0], p[1], p[2]);
}

void SetPoint2(ZynArrayElement& element, const ZynPoint3& p)
{
    element.SetPoint2(p[0], p[1], p[2]);
}

void SetPoint5(ZynArrayElement& element, const ZynPoint3& p)
{
    element.SetPoint5(p[0], p[1], p[2]);
}

void SetPivotPoints(ZynArrayElement& element, const ZynPoint3& p)
{
    SetPoint1(element, p);
    SetPoint2(element, p);
}

void SetCornerVectors(ZynArrayElement& element, const ZynSpeakerPhysicalData& data)
{
    element.SetVector1(data.LAP_FRT[0], data.LAP_FRT[1], data.LAP_FRT[2]);
    element.SetVector2(data.LAP_FLT[0], data.LAP_FLT[1], data.LAP_FLT[2]);
    element.SetVector3(data.LAP_RRT[0], data.LAP_RRT[1], data.LAP_RRT[2]);
    element.SetVector4(data.LAP_RLT[0], data.LAP_RLT[1], data.LAP_RLT[2]);
}

void PlaceList(ZynArrayElementList& list, const double position[3], const double rotation[3])
{
    list.SetPosition(position[0], position[1], position[2]);
    list.SetRotation(rotation[0], rotation[1], rotation[2]);
    list.UpdateTransform();
}

// Lies at the full depth, halfway between the two rear link points in y and z: with a Depth of 700
// and z values of 100 and -300, the result has x -700 and z -100.
ZynPoint3 SideRearPoint(const ZynSpeakerPhysicalData& data)
{
    const ZynPoint3 mid = Midpoint(data.LRP_RCT, data.LRP_RCB);
    return { -data.Depth, mid[1], mid[2] };
}

// Converts a loudspeaker number into an index in models, or -1 if there is none. Position 0 is
// counted even when it is a frame; later frames are skipped. For loudspeaker, frame, loudspeaker,
// reference 1 gives index 2 and reference 2 gives -1.
int NPointReferenceElement(const QStringList& models, int reference)
{
    if (reference == -1)
        reference = 0;
    if (reference < 0 || models.isEmpty())
        return -1;
    int position = 0;
    for (int e = 0; e < models.size(); ++e) {
        if (e > 0 && IsFrame(ZynRigConstraintsRegistry::GetRigConstraints(models.at(e))))
            continue;
        if (position++ == reference)
            return e;
    }
    return -1;
}

// Returns a null string when the reference can be used. The range test comes first and also
// rejects an empty list, which is what makes reading models.at(0) afterwards valid.
QString NPointReferenceFault(const QStringList& models, int reference)
{
    if (NPointReferenceElement(models, reference) < 0)
        return QStringLiteral("reference loudspeaker %1 lies outside its %2 elements")
            .arg(reference)
            .arg(models.size());
    if (reference > 0 && IsFrame(ZynRigConstraintsRegistry::GetRigConstraints(models.at(0))))
        return QStringLiteral("reference loudspeaker %1 lies under the top %2; only loudspeaker 0 can be the "
                              "reference")
            .arg(reference)
            .arg(models.at(0));
    return QString();
}

// Adds one element, one mesh and one placement whether or not the product has data, so the three
// stay in step.
void AddReferenceEntry(ArrayChain& chain, const ChainInput& input, const Entry& reference, int index,
    const ZynPoint3& point5, double angle, int listReference, vtkTransform* c, bool elementCentreLine)
{
    const ZynSpeakerPhysicalData* data = reference.data;
    // Constraints are ignored without physical data; the blocks below test only rules before they
    // dereference data.
    const ZynRigConstraints* rules = data ? reference.rules : nullptr;
    ZynArrayElement element;
    if (data) {
        element.SetName(data->name);
        element.SetAngle(0.0);
    }
    if (rules) {
        SetPoint5(element, point5);
        if (!IsFrame(rules)) {
            SetCornerVectors(element, *data);
            element.SetAngle(angle);
        }
    }
    chain.elements->AddElement(element);
    if (rules) {
        PlaceList(*chain.elements, input.position, input.rotation);
        if (!IsFrame(rules))
            chain.elements->SetReferenceIndex(listReference);
    }

    chain.append->AddInputData(PlaceMesh(CopyMesh(reference.model), c));
    const ZynPoint3 rear = data ? ZynPoint3 { -data->Depth, 0.0, 0.0 } : ZynPoint3 { -850.9, 0.0, 0.0 };
    chain.placements.append(
        MakePlacement(rear, input.anchorCentreLine, elementCentreLine, IsFrame(rules), c, index));
}

void AddRiggingPoints(ArrayChain& chain, const ZynSpeakerDataStore* store, const QStringList& models)
{
    for (int i = 0; i < models.size(); ++i)
        chain.riggingPoints.append(RiggingPoint(LookUp(store, models, i).data));
}

// Treats -1 as the first element. The index is written even on failure, so use it only when the
// result is true; with 3 elements, 2 passes and 3 is logged as an error.
bool ReferenceIndex(int referenceElement, int count, const QString& systemName, int& index)
{
    index = referenceElement == -1 ? 0 : referenceElement;
    if (index >= 0 && index < count)
        return true;
    WriteError(QStringLiteral("Loudspeaker system %1: reference element %2 lies outside its %3 elements")
                   .arg(systemName)
                   .arg(referenceElement)
                   .arg(count));
    return false;
}

ChainInput MakeChainInput(const double position[3], const double rotation[3], const QStringList& models,
    const QList<double>& splay, const QList<bool>& centreLines, bool anchorCentreLine, const QString& name)
{
    ChainInput input;
    input.models = models;
    input.splay = splay;
    input.centreLines = centreLines;
    input.anchorCentreLine = anchorCentreLine;
    for (int k = 0; k < 3; ++k) {
        input.position[k] = position[k];
        input.rotation[k] = rotation[k];
    }
    input.name = name;
    return input;
}

void WriteError(const QString& text)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR, text);
}

// Leaves the mesh, centre lines and elements unset; HandOff fills them in just before the
// insertion.
ZynAddObjectRequest SystemRequest(const double position[3], std::string layerName, bool isLoudspeaker,
    QString name, double cogX, double cogY, double cogZ, const QList<QList<double>>& splayOptions,
    bool limitsExempt, int systemKind, bool isPreview, bool addToLayer, bool ignoreLayerLock,
    bool skipHiddenLayerQuestion)
{
    ZynAddObjectRequest request;
    request.type = ZYN_SYSTEM_OBJECT;
    request.x = position[0];
    request.y = position[1];
    request.z = position[2];
    request.layerName = std::move(layerName);
    request.name = std::move(name);
    request.loudspeaker = isLoudspeaker;
    request.cog[0] = cogX;
    request.cog[1] = cogY;
    request.cog[2] = cogZ;
    request.splayOptions = splayOptions;
    request.limitsExempt = limitsExempt;
    request.systemKind = systemKind;
    request.preview = isPreview;
    request.addToLayerAndRecord = addToLayer;
    request.ignoreLayerLock = ignoreLayerLock;
    request.noHiddenLayerQuestion = skipHiddenLayerQuestion;
    return request;
}

bool HandOff(ZynProject& project, vtkAppendPolyData* append, const QList<QVector3D>& riggingPoints,
    const QList<ZynElementPlacement>& placements, std::unique_ptr<ZynArrayElementList> elements,
    ZynAddObjectRequest& request, const char* endLine)
{
    append->Update();
    vtkNew<vtkTransform> identity;
    // Placing with an identity transform moves nothing; it yields a deep copy that no longer
    // depends on the append filter.
    vtkSmartPointer<vtkPolyData> arrayMesh = PlaceMesh(append->GetOutput(), identity);

    if (request.loudspeaker)
        project.AddRiggingPointList(riggingPoints);

    // The mesh and the placements are only borrowed by the request: the mesh lives until this
    // function returns, so do not read either pointer from the request afterwards.
    request.data = arrayMesh;
    request.centreLines = &placements;
    request.elements = std::move(elements);
    const ZynAddObjectResult result = project.AddObject(request);
    ZynLogDebug(endLine);
    return result.success;
}

bool BuildAndHandOff(ZynProject& project, bool (*build)(const ChainInput&, ArrayChain&),
    const ChainInput& input, ZynAddObjectRequest& request, const char* endLine)
{
    // Declared before the chain and therefore released after it, so the build, AddObject and the
    // freeing of the chain all happen under one read lock.
    const ZynSpeakerDataStore::ReadGuard guard(ZynSpeakerDataStore::GetInstance());
    ArrayChain chain;
    // A failed build returns before the project or the request is touched.
    if (!build(input, chain))
        return false;
    return HandOff(project, chain.append, chain.riggingPoints, chain.placements, std::move(chain.elements),
        request, endLine);
}

} // namespace ZynInsertion

// Works in the element's own coordinates, with point 3 at the origin and points 1 and 2 both on
// the pivot. Point 5 is not set here, so the caller has to supply it where the chain goes on.
ZynArrayElement ZynInsertion::MakeRiggedElement(
    const ZynSpeakerPhysicalData& data, const ZynPoint3& rear, const ZynPoint3& pivot, double angle)
{
    ZynArrayElement element;
    element.SetName(data.name);
    element.SetPoint3(0.0, 0.0, 0.0);
    element.SetPoint4(rear[0], rear[1], rear[2]);
    SetPivotPoints(element, pivot);
    element.SetAngle(angle);
    SetCornerVectors(element, data);
    return element;
}
