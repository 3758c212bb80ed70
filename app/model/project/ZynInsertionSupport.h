// Shared steps of the loudspeaker-system insert operations: look-ups of one
// entry, mesh placement, placement records, the meaning of the rigging flags
// and the hand-off of the built array to ZynProject::AddObject.
#pragma once

#include "model/project/ZynAddObjectRequest.h"
#include "model/rigging/ZynRigConstraints.h"
#include "model/scene/ZynElementPlacement.h"
#include "model/systems/ZynSpeakerPhysicalData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector3D>

#include <vtkAppendPolyData.h>
#include <vtkSmartPointer.h>

#include <memory>
#include <string>

class ZynArrayElement;
class ZynArrayElementList;
class ZynProject;
class ZynSpeakerDataStore;
struct ZynSpeakerModel;
class vtkPolyData;
class vtkTransform;

namespace ZynInsertion {

const ZynPoint3 kOrigin { 0.0, 0.0, 0.0 };

// The rigging constraints name their flags after the rigging hardware:
// rear hinge = links to its neighbours at the rear points, rear link = hangs
// from the rear rigging point, link plate = dual front points chosen by the
// angle, grid options 1 and 2 = a frame inside an array hands on at its first
// bottom point.
inline bool IsFrame(const ZynRigConstraints* r)
{
    return r && r->IsGrid();
}
inline bool LinksAtRear(const ZynRigConstraints* r)
{
    return r && r->HasRearHinge();
}
inline bool HangsFromRearPoint(const ZynRigConstraints* r)
{
    return r && r->HasRearLink();
}
inline bool HasDualFrontPoints(const ZynRigConstraints* r)
{
    return r && r->HasLinkPlate();
}
inline bool HandsOnAtFirstBottomPoint(const ZynRigConstraints* r)
{
    return r && r->GetGridOption1() && r->GetGridOption2();
}

// Speaker data and rigging constraints of one entry of `models`; every field
// is null for an index outside the list.
struct Entry
{
    const ZynSpeakerPhysicalData* data = nullptr;
    const ZynSpeakerModel* model = nullptr;
    const ZynRigConstraints* rules = nullptr;
};
// The store's read lock must be held while the entry is used.
Entry LookUp(const ZynSpeakerDataStore* store, const QStringList& models, int index);

QVector3D ToVector(const ZynPoint3& p);
ZynPoint3 Midpoint(const ZynPoint3& a, const ZynPoint3& b);
// The rigging point of an element: its "CRDM" point, or the origin without data.
QVector3D RiggingPoint(const ZynSpeakerPhysicalData* data);
// The mesh passed through a snapshot of the transform as it is now.
vtkSmartPointer<vtkPolyData> PlaceMesh(vtkPolyData* mesh, vtkTransform* transform);
// A copy of the model's mesh (empty when it has none).
vtkSmartPointer<vtkPolyData> CopyMesh(const ZynSpeakerModel* model);
// A placement record with a deep copy of `c` after an update; `c` is folded
// into its matrix first, so that long chains stay cheap.
ZynElementPlacement MakePlacement(const ZynPoint3& rear, bool anchorCentreLine, bool elementCentreLine,
    bool isFrame, vtkTransform* c, int elementIndex = 0);

void SetPoint1(ZynArrayElement& element, const ZynPoint3& p);
void SetPoint2(ZynArrayElement& element, const ZynPoint3& p);
void SetPoint5(ZynArrayElement& element, const ZynPoint3& p);
// Points 1 and 2 set to the same point.
void SetPivotPoints(ZynArrayElement& element, const ZynPoint3& p);
// Vectors 1 to 4: the front right, front left, rear right and rear left top corners.
void SetCornerVectors(ZynArrayElement& element, const ZynSpeakerPhysicalData& data);
// An element of the product `data` with its rear point, pivot points, splay and corner vectors.
ZynArrayElement MakeRiggedElement(
    const ZynSpeakerPhysicalData& data, const ZynPoint3& rear, const ZynPoint3& pivot, double angle);
// Position and rotation of the list, and its transform updated.
void PlaceList(ZynArrayElementList& list, const double position[3], const double rotation[3]);

// Rear point of a point-source element's placement: behind the element at
// its rear centre height.
ZynPoint3 SideRearPoint(const ZynSpeakerPhysicalData& data);

// The index of the element from which a point-source array is built: -1 (the
// index of a new anchor) counts as 0; false, logged, for any other index
// outside [0, count - 1].
bool ReferenceIndex(int referenceElement, int count, const QString& systemName, int& index);

void WriteError(const QString& text);

// The request for a loudspeaker system or microphone of `systemKind`, with
// the caller's arguments that AddObject takes unchanged.
ZynAddObjectRequest SystemRequest(const double position[3], std::string layerName, bool isLoudspeaker,
    QString name, double cogX, double cogY, double cogZ, const QList<QList<double>>& splayOptions,
    bool limitsExempt, int systemKind, bool isPreview, bool addToLayer, bool ignoreLayerLock,
    bool skipHiddenLayerQuestion);

// What the chain of an array is built from: the arguments of the insert
// operations. Splay angles are signed as those operations take them: the
// negated stored splay, except that point-source and N-point-source entries
// before the reference element keep the stored sign.
struct ChainInput
{
    QStringList models;
    QList<double> splay;
    QList<bool> centreLines;
    bool anchorCentreLine = false;
    double position[3] = { 0.0, 0.0, 0.0 };
    double rotation[3] = { 0.0, 0.0, 0.0 };
    int referenceElement = 0;
    int anchorPoint = 0;
    // Gradient arrays: 5, or 4 when they are inserted as individual loudspeakers.
    int systemKind = 0;
    QString name;
};

// The chain of an array in array coordinates (metres): placed meshes, the
// rigging point of each entry, one placement per placed element and the
// element list.
struct ArrayChain
{
    vtkSmartPointer<vtkAppendPolyData> append = vtkSmartPointer<vtkAppendPolyData>::New();
    QList<QVector3D> riggingPoints;
    QList<ZynElementPlacement> placements;
    std::unique_ptr<ZynArrayElementList> elements;
    // Ground stacks: some entry is a rear-facing variant.
    bool rearFacing = false;
};

// The element of an N-point-source array that reference loudspeaker
// `reference` denotes: the reference positions are element 0 (a loudspeaker,
// or a top frame or bracket) and every later element that is no accessory;
// -1 when `reference` names none of them. -1 counts as 0.
int NPointReferenceElement(const QStringList& models, int reference);

// Why an N-point-source array cannot hang from loudspeaker `reference`, or
// empty: a chain under a top frame or bracket (element 0) is built from
// element 0 only, as a later reference would place the frame by other rules.
QString NPointReferenceFault(const QStringList& models, int reference);

// The first steps shared by the point-source kinds: the element of the
// reference entry (a default element without physical data, one named after
// the product without rigging constraints; otherwise an element that hands
// on at `point5`, placed at the anchor: a frame with angle 0, a loudspeaker
// with its corner vectors, `angle` and the list's reference index), its mesh
// placed by `c` and its placement. The caller gives the placement's fields.
void AddReferenceEntry(ArrayChain& chain, const ChainInput& input, const Entry& reference, int index,
    const ZynPoint3& point5, double angle, int listReference, vtkTransform* c, bool elementCentreLine);

// The rigging point of every entry in `models` order, whatever the build order.
void AddRiggingPoints(ArrayChain& chain, const ZynSpeakerDataStore* store, const QStringList& models);

// The chains of the four array kinds that the insert operations and the
// scene object's model builders share; false (nothing to use) when an entry
// has no model record or, for the point-source kinds, the reference element
// lies outside the list. The caller holds the speaker-data store's read lock.
bool BuildGroundStackChain(const ChainInput& input, ArrayChain& chain);
bool BuildGradientChain(const ChainInput& input, ArrayChain& chain);
bool BuildPointSourceChain(const ChainInput& input, ArrayChain& chain);
bool BuildNPointSourceChain(const ChainInput& input, ArrayChain& chain);

// The chain input of an insert operation's arguments.
ChainInput MakeChainInput(const double position[3], const double rotation[3], const QStringList& models,
    const QList<double>& splay, const QList<bool>& centreLines, bool anchorCentreLine, const QString& name);

// Finishes the array mesh from the append filter, hands the rigging points
// to the project (loudspeakers only), then the mesh, placements and element
// list to AddObject; writes `endLine` and gives AddObject's success flag.
bool HandOff(ZynProject& project, vtkAppendPolyData* append, const QList<QVector3D>& riggingPoints,
    const QList<ZynElementPlacement>& placements, std::unique_ptr<ZynArrayElementList> elements,
    ZynAddObjectRequest& request, const char* endLine);

// Builds the chain of `input` under the speaker-data store's read lock and,
// when it can be built, hands it off as above; false otherwise.
bool BuildAndHandOff(ZynProject& project, bool (*build)(const ChainInput&, ArrayChain&),
    const ChainInput& input, ZynAddObjectRequest& request, const char* endLine);

} // namespace ZynInsertion
