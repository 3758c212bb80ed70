// Base class of every object of the 3D venue model: identity, parameter
// records, placement transform, OpenCASCADE shape, per-view actors, faces,
// mesh flags and the two callbacks into the owning project.
#pragma once

#include "common/ZynColour.h"
#include "model/scene/LSIntersectionData.h"
#include "model/scene/ZynElementPlacement.h"
#include "model/scene/ZynFaceOffsetRecord.h"
#include "model/scene/ZynIGraphicsObject.h"
#include "model/scene/ZynObjectTypes.h"
#include "model/scene/vtk/ZynActor.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector3D>
#include <QVector>

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkDataSetMapper.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>
#include <vtkType.h>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class TopoDS_Shape;
class gp_Trsf;
class ZynArrayElementList;
class ZynLayer;
class ZynPrimitiveProperties;
class ZynProject;
class vtkAbstractTransform;
class vtkDataSet;
class vtkLinearTransform;
class vtkMatrix4x4;
class vtkObject;
class vtkRenderWindowInteractor;

// Per-face state vectors, indexed by face id.
using ZynFaceStateList = QList<int>;
using ZynFaceValueList = QList<double>;
using ZynFaceActorMap = QMap<int, vtkSmartPointer<ZynActor>>;

// Called when an edit of the object starts: (object GUID, hide faces).
using ZynTransformCallback = std::function<void(const QString&, bool)>;
// Called while it runs and when it ends: (object GUID, notify panels, finish
// edit, apply, rebuild shape, restore face display); false when the new
// placement was refused.
using ZynUpdateCallback = std::function<bool(const QString&, bool, bool, bool, bool, bool)>;

class ZynObject : public ZynIGraphicsObject
{
public:
    // Number of views an object is shown in: viewports 1 to 4 and the preview.
    static constexpr int ViewCount = 5;

    // Creates an object of a type with the given callbacks (filled in by the
    // object factory); used to make mirrored copies.
    using Creator
        = std::function<ZynObject*(ZYN_OBJECT_TYPE, const ZynTransformCallback&, const ZynUpdateCallback&)>;
    static void SetCreator(Creator creator);

    ZynObject();
    ~ZynObject() override;

    ZynObject(const ZynObject&) = delete;
    ZynObject& operator=(const ZynObject&) = delete;

    // --- virtual operations --------------------------------------------------
    virtual QString GetName() const;
    virtual void SetReferencePointId(vtkIdType id);
    virtual void ResetReferencePoint();
    virtual void SetFixedReferencePosition(double x, double y, double z);
    virtual int GetAxesIndicatorKind() const;
    virtual void GetReferencePosition(double position[3]);
    virtual bool GetLabelVisibility() const;
    virtual void GetPosition(double position[3]) const;
    virtual int GetSubType() const;
    virtual ZYN_OBJECT_TYPE GetObjectType() const;
    virtual bool HasPredictionFace() const;
    virtual bool HasNonThroughFace() const;
    virtual void RefreshFaceActors(bool shown);
    virtual bool GetStateFlag() const;
    virtual bool IsSectionPlane() const;
    // Linked geometry (a section plane): its actors get no gizmo callbacks.
    bool IsLinkedGeometry() const { return IsSectionPlane(); }
    virtual bool IsLayerLocked() const;
    virtual bool InvokeProjectUpdateCallback(
        const QString& id, bool notify, bool finish, bool apply, bool rebuild, bool restoreFaces);
    virtual void InvokeProjectTransformCallback(const QString& id, bool hideFaces);
    virtual void UpdateProperties();
    // What UpdateProperties reads from the transform, also for an object the
    // views have not given its actors: an undo puts the object back whole
    // whether or not it is shown.
    void UpdatePropertiesFromTransform();
    // The position of the properties becomes the point where the transform
    // puts the reference point, the rotations (x, then y, then z about fixed
    // axes) and dimensions follow its orientation and scale; unlike
    // UpdateProperties also before the views gave the object its actors.
    void SyncPlacementFromTransform();
    // The rotations of the properties become those of the placement's turn,
    // unless they already name that turn (300 degrees stays 300).
    void SyncAnglesFromTransform(vtkLinearTransform* placement);
    virtual bool IsPickable() const;
    virtual void SetRotationX(float degrees);
    virtual void SetRotationY(float degrees);
    virtual void SetRotationZ(float degrees);
    virtual void SetPosition(double x, double y, double z);
    virtual void ExpandBounds(double box[6]);
    virtual vtkSmartPointer<vtkPolyData> GetTransformedOutput();
    virtual void ApplyTransform(vtkAbstractTransform* transform, bool updateProperties);
    virtual bool IsParametric() const;
    virtual vtkDataSet* GetOutputData();
    virtual void GetCenter(double center[3]);
    virtual void CalculateCenterAndSideReferencePoints();
    virtual void SetPickable(bool visible);
    virtual void SetActorsFlag(bool locked);
    virtual bool CreateGeometry() = 0;
    virtual void Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly) = 0;
    virtual ZynObject* GetMirroredOutput(int axis, bool reflect);
    virtual void SetInput(vtkDataSet* data);
    virtual vtkActor* GetActor();
    // A copy of the same class; it takes this object's GUID unless `keepOwnGuid`.
    virtual ZynObject* Clone(bool keepOwnGuid = false);
    virtual vtkSmartPointer<vtkPolyData> CopyOutputData();
    // Visibility (or, with `isLock`, the lock) of a drawing sub-layer; only the
    // DXF and SketchUp models act on it.
    virtual void SetDxfLayerState(
        const bool& state, const bool& parentState, const std::string& layerName, const bool& isLock);
    virtual void SetSkpLayerState(
        const bool& state, const bool& parentState, const std::string& layerName, const bool& isLock);
    virtual void SyncAnchorFromProperties();
    virtual void SyncMicrophoneFromProperties();
    virtual void ApplyScaleToTransform(vtkTransform* transform);
    virtual void UpdateDimensionsFromScale();
    virtual bool GetBounds(double bounds[6]);
    virtual bool IsClosed() const;
    virtual void SetRepresentation(int representation);
    virtual void UpdateMapper();
    virtual void BuildShape();
    // Builds the swept OpenCASCADE shape (the profile of a free draw, the
    // sweep of an extrusion) into `shape`; true when it was built.
    virtual bool BuildSweptShape(TopoDS_Shape& shape);
    virtual bool IsPlanar();
    virtual bool IsNonPlanar();
    virtual bool MoveToPropertiesPosition(bool updateProperties, bool testOnly);
    virtual void RebuildFacePolyData();

    // --- placement -----------------------------------------------------------
    bool IsPositionWithinLimits();
    // Places the object as MoveToPropertiesPosition does, without the
    // model-space limits test (previews of the insert pages).
    void PlaceAtPropertiesPosition(bool updateProperties);
    void SetCenterPosition(double x, double y, double z);
    void SetRotation(float x, float y, float z);
    // depth, width, height, radius, rear width, ellipse width, ellipse depth
    // in the current distance unit.
    void SetDimensionsFromDisplayUnits(const double values[7], ZYN_OBJECT_TYPE type);
    void GetCenterFromReference(double position[3]);
    void WorldToLocal(const double world[3], double local[3]) const;
    // Rotates `transform` by the record's angles (x first, then y, then z, fixed axes).
    void ComposeRotation(vtkTransform* transform) const;

    // --- identity and plain accessors ----------------------------------------
    void SetName(const QString& name);
    QString GetGUID() const { return m_guid; }
    // Accepts only a braced UUID; anything else is refused (logged, false).
    bool SetGUID(const QString& guid);
    // True for the text SetGUID accepts: a braced UUID.
    static bool IsValidGuid(const QString& guid);
    void SetObjectType(ZYN_OBJECT_TYPE type) { m_objectType = type; }
    void SetSubType(int subType) { m_subType = subType; }
    void SetStateFlag(bool loudspeaker) { m_loudspeaker = loudspeaker; }
    void SetRepresentationValue(int representation) { m_representation = representation; }
    int GetRepresentationValue() const { return m_representation; }
    // Stores the layer (not owned); the main actor takes its colour.
    void SetLayer(ZynLayer* layer);
    ZynLayer* GetLayer() const { return m_layer; }
    void SetProperties(const ZynPrimitiveProperties& properties);
    ZynPrimitiveProperties* GetProperties() const { return m_properties.get(); }
    ZynPrimitiveProperties* GetInitialProperties() const { return m_initialProperties.get(); }
    // Takes ownership of the records (the previous ones are freed).
    void SetPropertiesRecords(ZynPrimitiveProperties* current, ZynPrimitiveProperties* initial);
    // Keeps a copy of `shape`, which stays the caller's.
    void SetOccShape(const TopoDS_Shape& shape);
    // Keeps `shape` itself, with its triangulation: for a shape made or read
    // for this object alone, which nothing else holds or changes.
    void AdoptOccShape(const TopoDS_Shape& shape);
    // The object keeps no shape afterwards (its display stays as it is).
    virtual void ReleaseOccShape();
    bool HasOccShape() const;
    // The shape with geometry of its own. A shape placed by location
    // (AdoptLocatedOccShape) shares its base's geometry: it is replaced here,
    // once, by its copy, for the callers that mesh, edit, copy or save it.
    const TopoDS_Shape& GetOccShape() const;
    // The shape as held, which may share its base's geometry by location:
    // to be read as placed (checks), never meshed or edited in place.
    const TopoDS_Shape& GetPlacedOccShape() const { return *m_shape; }
    vtkTransform* GetTransform() const { return m_transform; }
    vtkIdType GetReferencePointId() const { return m_referencePointId; }
    const ZynColour& GetColour() const { return m_colour; }
    void SetColour(const ZynColour& colour) { m_colour = colour; }
    QString GetWorkingFolder() const { return m_workingFolder; }
    void SetWorkingFolder(const QString& folder) { m_workingFolder = folder; }
    int GetMirrorAxis() const { return m_mirrorAxis; }
    bool IsMirrored() const { return m_mirrored; }
    void SetMirrored(bool mirrored) { m_mirrored = mirrored; }
    bool UsesLayerColour() const { return m_useLayerColour; }
    void SetUseLayerColour(bool use) { m_useLayerColour = use; }
    vtkPolyData* GetOutlinePolyData() const { return m_outline; }
    vtkPoints* GetFacePoints() const { return m_facePoints; }

    QList<double> GetMultilevelVisualAidPoints() const { return m_multilevelPoints; }
    void SetMultilevelVisualAidPoints(const QList<double>& points) { m_multilevelPoints = points; }
    bool IsMultilevelVisualAid() const { return m_multilevelVisualAid; }
    void SetMultilevelVisualAid(bool flag) { m_multilevelVisualAid = flag; }
    // The value kept beside the multilevel-visual-aid flag.
    int GetMultilevelValue() const { return m_multilevelValue; }
    void SetMultilevelValue(int value) { m_multilevelValue = value; }

    bool HasFixedReferencePosition() const { return m_fixedReferenceSet; }
    // The fixed reference position (meaningful when HasFixedReferencePosition).
    void GetFixedReferencePosition(double position[3]) const
    {
        for (int i = 0; i < 3; ++i)
            position[i] = m_fixedReferencePosition[i];
    }
    // A copy held by the clipboard: in no layer and no name map.
    bool IsClipboardCopy() const { return m_clipboardCopy; }
    void SetClipboardCopy(bool flag) { m_clipboardCopy = flag; }

    bool IsOffsetObject() const { return m_offsetObject; }
    void SetOffsetObject(bool flag) { m_offsetObject = flag; }
    bool IsFlat() const { return m_flat; }
    bool IsGrouped() const { return m_grouped; }
    void SetGrouped(bool flag) { m_grouped = flag; }
    bool HasLabel() const { return m_hasLabel; }
    bool AreActorsCreated() const { return m_actorsCreated; }
    void SetActorsCreated(bool flag) { m_actorsCreated = flag; }
    void SetRestoreTransformOnUpdate(bool flag) { m_restoreTransformOnUpdate = flag; }
    bool GetRestoreTransformOnUpdate() const { return m_restoreTransformOnUpdate; }
    bool GetElementTransformsAbsolute() const { return m_elementTransformsAbsolute; }
    void SetElementTransformsAbsolute(bool flag) { m_elementTransformsAbsolute = flag; }
    bool HasRearFacingElements() const { return m_rearFacingElements; }

    // Mesh state shared with the prediction mesher thread.
    bool IsMeshed() const { return m_meshed.load(); }
    void SetMeshed(bool flag) { m_meshed.store(flag); }
    bool IsMeshing() const { return m_meshing.load(); }
    void SetMeshing(bool flag) { m_meshing.store(flag); }
    bool IsMeshCancelRequested() const { return m_meshCancelRequested.load(); }
    void SetMeshCancelRequested(bool flag) { m_meshCancelRequested.store(flag); }
    bool IsGeometryChanged() const { return m_geometryChanged.load(); }
    void SetGeometryChanged(bool flag) { m_geometryChanged.store(flag); }
    int GetMeshTriangleCount() const { return m_meshTriangleCount.load(); }
    void SetMeshTriangleCount(int count) { m_meshTriangleCount.store(count); }

    // Guards what the prediction mesher reads (records, reference point,
    // transform, output, shape, face records and normals) and what the source
    // collection reads (element placements and positions, transform) against
    // edits from the GUI thread. Recursive: the locked operations call each other.
    // Never hold it while waiting for the mesher to drop its meshing flag.
    using GeometryLock = std::unique_lock<std::recursive_mutex>;
    GeometryLock LockGeometry() const { return GeometryLock(m_geometryMutex); }

    // Per-view actor lists, in the order viewport 1 to 4, preview.
    QList<vtkSmartPointer<vtkActor>>& GetActorList(int view) { return m_viewActors[view]; }
    QList<vtkSmartPointer<vtkProp>>& GetLabelActors() { return m_labelActors; }
    // Main actor of a view (first entry of its list) as a ZynActor, or null.
    ZynActor* GetMainActor(int view) const;
    // Appends `actor` to list 0 and, unless preview only, a copy to lists 1 to 4;
    // every actor added is also appended to `added`.
    void AddActorToViews(ZynActor* actor, bool previewOnly, QList<vtkSmartPointer<vtkActor>>& added);
    void ClearActorLists();

    ZynTransformCallback GetTransformCallback() const { return m_transformCallback; }
    void SetTransformCallback(const ZynTransformCallback& callback) { m_transformCallback = callback; }
    ZynUpdateCallback GetUpdateCallback() const { return m_updateCallback; }
    void SetUpdateCallback(const ZynUpdateCallback& callback) { m_updateCallback = callback; }

    // Face and loudspeaker-system data.
    QList<int>& FacePredictionState() { return m_facePredictionState; }
    QList<int>& FaceThroughState() { return m_faceThroughState; }
    QList<int>& FaceReflectiveState() { return m_faceReflectiveState; }
    QList<double>& FaceOpacities() { return m_faceOpacities; }
    QList<ZynElementPlacement>& ElementPlacements() { return m_elementPlacements; }
    ZynArrayElementList* GetArrayElements() const { return m_arrayElements.get(); }
    void SetArrayElements(std::unique_ptr<ZynArrayElementList> elements);

    // --- loudspeaker-system members (ZynObjectSystemMembers.cpp) ------------
    using CentrePoint = std::array<float, 3>;
    // Copies the acoustic centres (element frame, one per element).
    void SetElementCentres(const QList<CentrePoint>& centres);
    QList<CentrePoint> GetElementCentres() const { return m_elementCentres; }
    QList<ZynElementPlacement> GetPlacements() const { return m_elementPlacements; }
    QList<QVector3D>& ElementPositions() { return m_elementPositions; }
    QList<QList<double>>& AllowedSplays() { return m_allowedSplays; }
    void SetHasRearFacingElements(bool flag) { m_rearFacingElements = flag; }
    // T = extra, object transform (unless absolute), element transform of
    // placement `position`; nothing for a null T or a position out of range.
    void GetElementTransform(int position, vtkTransform* transform, vtkTransform* extra = nullptr);
    // As above with the first placement whose element index is `index`.
    void GetElementTransformByIndex(int index, vtkTransform* transform, vtkTransform* extra = nullptr);
    // World positions of the acoustic centres of point-source arrays.
    void UpdateIndexedElementPositions();
    // Source positions for the prediction, one operation per array kind, from
    // the array of this object's name in `project` (the prediction's own
    // project, which need not be the active one); empty without a project.
    QList<QVector3D> GetFlownSourcePositions(const ZynProject* project);
    QList<QVector3D> GetIndividualSourcePositions(const ZynProject* project);
    QList<QVector3D> GetVeskSourcePositions(const ZynProject* project);
    QList<QVector3D> GetGradientSourcePositions(const ZynProject* project);
    QList<QVector3D> GetGroundStackedSourcePositions(const ZynProject* project);
    QList<QVector3D> GetPointSourceSourcePositions(const ZynProject* project);
    QList<QVector3D> GetNPointSourceSourcePositions(const ZynProject* project);
    // Centre lines in the main actor's colour, or grey. The actors belong to
    // the loudspeaker-system object (ZynSystemObject::Update builds them).
    void ApplyCentreLineColouring(bool useObjectColour);
    void ApplyCentreLineColouring();
    // Start, end (homogeneous) and the start of centre line 0 of the beam of
    // the last element with a centre line; the end stops at the nearest face.
    void GetBeamCentreLine(double start[4], double end[4], double point[4]);
    // Ends of centre line `index` in world coordinates; false when there is none.
    virtual bool GetCentreLineEnds(int index, double start[3], double end[3]);

    // Steps of the automatic splay.
    bool IsAnchoredAtRear();
    void GetRearAnchorOffset(double offset[3], double& depth);
    static void TransformPoint(vtkMatrix4x4* matrix, const double point[3], double out[3]);
    // Projects Q onto the plane (O, n); returns t·n.z with t = (Q − O)·n.
    static double ProjectPointOntoPlane(
        const double origin[3], const double normal[3], const double point[3], double out[3]);
    // Intersection of a·x + b·y + c = 0 and d·x + e·y + f = 0 (single precision);
    // false for parallel lines or a result that is not finite (out unchanged).
    static bool IntersectLines2D(float a, float b, float c, float d, float e, float f, float out[2]);
    // Nearest bracketing entry of the descending list `allowed` (the larger on
    // a tie, the lower with `takeLower`); the last entry when none brackets it;
    // out unchanged for an empty list.
    static void SnapToAllowedAngle(double value, const QList<double>& allowed, double& out, bool takeLower);
    // One element of the aiming along a surface (ZynObjectAutoSplay.cpp):
    // element `a`, surface angle `x`, surface segment S-E, aim point P moved
    // along direction D, first element `b`, `mode` 1 for the first surface,
    // target record R, base matrix M, element counter n and angle sum r.
    void FitElementSplay(int a, double x, const double S[3], const double E[3], double P[3],
        const double D[3], int b, int mode, const LSIntersectionData& R, bool useUpperLimit, bool& onSegment,
        vtkMatrix4x4* M, int& n, double& r);
    // Re-splits the targets by the surfaces the element centre lines hit
    // (`hitNames`, one per element); both inputs are emptied.
    void RegroupSurfaceTargets(QStringList& hitNames, QVector<LSIntersectionData>& targets,
        bool& multipleHits, QVector<LSIntersectionData>& newTargets);
    // Midpoint of element `index` (front and rear reference points) in world
    // placement; false when it is not available.
    virtual bool GetElementMidPoint(int index, double point[3]);
    // --- end of loudspeaker-system members ---------------------------------
    // Rebuilds the centre lines and element positions of a loudspeaker system.
    void RebuildCentreLines();
    // Redraws the centre lines of a loudspeaker system (one line per element
    // with a centre line, 200 m long or up to the first solid face it hits)
    // and returns per placement "<system> - <face hit>"; empty while the
    // project hides centre lines. `surfaceHits`, when given, receives per
    // placement "<object hit> - <face hit>" (empty without a hit), the
    // naming of the automatic splay's listening-surface targets.
    QStringList UpdateCenteralLines(QStringList* surfaceHits = nullptr);
    // Acoustic centres of the elements in world coordinates: each centre
    // through `transform` (the object transform when null; neither when the
    // element transforms are absolute) and its placement's element transform.
    // Point-source and N-point-source systems take the indexed form.
    void UpdateElementPositions(vtkTransform* transform = nullptr);

    // --- beam display of column loudspeakers (ZynObjectBeams.cpp) -----------
    // Fresh beam polydata; actors already made are re-pointed at them.
    void InitializeBeamObject();
    // Takes the beam angles (negated) and spreads of the processor of that
    // name and draws the beams of its column type ("VESK 32/64/96").
    void CalculateBeamSpread(const QString& processorName);
    void UpdateBeamSpreadFor32(QList<double> angles, QList<double> spreads);
    void UpdateBeamSpreadFor64(QList<double> angles, QList<double> spreads, int beamType);
    void UpdateBeamSpreadFor96(QList<double> angles, QList<double> spreads, int beamType);
    // object transform · T(0.001·point) · T(−pivot) · RotY(angle) · T(pivot).
    vtkSmartPointer<vtkTransform> CalculateBeamLineTransformation(
        const double point[3], double angle, const double pivot[3]);
    // Appends the object transform to the user transform of every beam actor.
    void UpdateBeamSpreadTransformation();
    // The stored beam spreads and (negated) beam angles.
    const QList<double>& GetBeamSpreads() const { return m_beamSpreadValues[0]; }
    const QList<double>& GetBeamAngles() const { return m_beamSpreadValues[1]; }

    // --- array model after splay changes ------------------------------------
    // Rebuilds the display model from the element models and refreshes the
    // placement transforms; a rearward rig frame at element 0 is turned.
    // Systems whose element list is not one element per placement rebuild
    // through their model builder instead.
    virtual void RebuildArrayModel();
    void RebuildElementGeometry() { RebuildArrayModel(); }
    // One aiming step of the automatic splay: sets the splay angles of
    // elements [first, end) so that element `end` points at `target` (six
    // passes); `angle` carries the running angle sum in and out.
    void AimElementsAtTarget(int first, int end, vtkMatrix4x4* base, const double target[3],
        const QString& frameName, const LSIntersectionData& record, int count, double correction,
        double& angle);
    void AimElementsAtPoint(int first, int end, vtkMatrix4x4* base, const double target[3],
        const QString& frameName, const LSIntersectionData& record, int count, double correction,
        double& angle)
    {
        AimElementsAtTarget(first, end, base, target, frameName, record, count, correction, angle);
    }

    // Group rotations (degrees): the angle into the current record, the
    // object moved there and grouped section planes re-placed.
    void ApplyRotationX(double angle);
    void ApplyRotationY(double angle);
    void ApplyRotationZ(double angle);

    // --- faces (one per polygon of the output; id = polygon index) ----------
    // Names "Face 1".. and the seven state vectors; only the first call acts.
    void InitializeFaces();
    // (0, 0, 1) for every polygon without a stored normal.
    void ComputeFaceNormals();
    QString GetFaceName(int id) const;
    bool RenameFace(const QString& oldName, const QString& newName);
    void BeginFaceIteration(QString& name, int& id);
    void NextFaceName(QString& name, int& id, bool& end);
    int GetFaceCount() const { return m_facePredictionState.size(); }
    // Empty for an id without a stored normal.
    QList<float> GetFaceNormal(int id) const;
    QString GetFaceMeshFileName(int id) const;

    // Getters give fixed defaults for ids beyond the vectors; setters ignore them.
    int GetFacePredictionState(int id) const;
    void SetFacePredictionState(int id, int state, double offset, bool updateActors, bool show);
    int GetFaceThroughState(int id) const;
    void SetFaceThroughState(int id, int state, bool updateActors, const bool* show);
    int GetFaceReflectiveState(int id) const;
    void SetFaceReflectiveState(int id, const int& state);
    int GetPartialPredictionState(int id) const;
    void SetPartialPredictionState(int id, const int& state);
    int GetPartialThroughState(int id) const;
    void SetPartialThroughState(int id, const int& state);
    int GetPartialReflectiveState(int id) const;
    void SetPartialReflectiveState(int id, const int& state);
    double GetFaceOpacity(int id) const;
    void SetFaceOpacity(int id, const double& opacity);
    double GetFacePredictionOffset(int id) const;
    // Stores the offset; true when a prediction actor of the face was moved.
    bool SetFacePredictionOffset(int id, double offset);
    vtkLinearTransform* GetFaceTransform(int id) const;
    // Tri-state check value over all faces: 0 none, 1 mixed, 2 all set.
    int GetFaceStateCheckState(bool through) const;
    void ResetFaceStates();
    // Faces 0.. take entries [first, end) of the sources; an index beyond a
    // source list throws std::out_of_range.
    void SetFaceStatesFromRange(const ZynFaceStateList& prediction, const ZynFaceStateList& through,
        const ZynFaceStateList& reflective, const ZynFaceStateList& partialPrediction,
        const ZynFaceStateList& partialThrough, const ZynFaceStateList& partialReflective,
        const ZynFaceValueList& opacity, int first, int end, const ZynFaceValueList& offsets, bool rebuild);
    bool IsFaceInsideModelLimits(int id);
    bool IsFaceNonPlanar(int id);

    // --- face actors ---------------------------------------------------------
    void CreateFaceActors(double offset, int id, bool through, bool renderNow, bool show);
    // Triangles of face `id`: from the OCC shape when there is one, else the
    // polygon of `count` points given by `ids`. Bad ids leave `out` empty.
    void BuildFacePolyData(
        vtkIdType count, vtkPoints* points, int id, const vtkIdType* ids, vtkPolyData* out);
    void RebuildFaceActorGeometry(int id, ZynActor* actor);
    // Modes: 0 visibility = *value, 1 add to view, 2 remove from view (erase),
    // 3 remove all and empty, 4 user transform, 5 mapper input.
    void ApplyToFaceActorMap(ZynFaceActorMap& map, int id, int mode, bool erase, const bool* value,
        vtkLinearTransform* transform, int view, vtkPolyData* polyData);
    void ApplyToFaceActors(bool through, int mode, int id, bool erase, const bool* value);
    void SetPredictionFaceActorsVisible(bool shown);
    void SetThroughFaceActorsVisible(bool shown);
    void HideAllFaceActors(bool value);
    void RefreshFaceStateActors(const ZynFaceValueList& offsets, int first, int end);
    ZynActor* GetFaceActor(int id, bool through) const;
    QList<int> GetFaceActorIds(bool through) const;
    ZynActor* GetFaceActorOfView(int id, bool through, int view) const;
    // Makes every face actor follow the object.
    void RemeshFaces(vtkLinearTransform* transform);
    void SetFaceActorsDisplayMode(bool on);
    void ShowFaceActor(int id, bool through);
    void RemoveFaceActor(int id, bool through);
    void DeleteFaceActor(int id, bool through, bool render);

    // --- display -------------------------------------------------------------
    // Operations on the main actor of one list: 0 lock, 1 visibility, 2 axes-
    // indicator state, 3 GUID, 4 indicator orientation, 5 transform through
    // the indicator, 6 indicator refresh, 7 indicator placement.
    void ApplyToMainActor(QList<vtkSmartPointer<vtkActor>>& list, int operation, bool value);
    // Lists 1 to 4 and, unless operation 2, the preview list.
    void ApplyToMainActors(int operation, bool value);
    void ShowLayerColour(bool use);
    void HighlightActors(bool highlight);
    void CreateLabels();
    void UpdateLabels(bool applyColour, bool darkText);
    void SetLabelVisibility(bool visible);
    void UpdateLabelPosition(vtkLinearTransform* transform);
    void UpdateAxesIndicators();
    void RefreshAxesIndicatorPositions();
    // mode 1 surface, 0 wireframe; `systems` chooses loudspeaker systems or geometry.
    void SetRepresentationMode(int mode, bool systems, bool refresh);
    // Colour of the layer, or the own colour without a layer.
    ZynColour GetLayerColour() const;
    // Visible flag of the layer; true without a layer.
    bool IsLayerVisible() const;

protected:
    // Keeps `base` placed by the rigid `placement` by location: the shape
    // held shares the base's geometry until GetOccShape copies it. Throws
    // Standard_Failure for a placement that is not rigid.
    void AdoptLocatedOccShape(const TopoDS_Shape& base, const gp_Trsf& placement);
    // True while the shape held is `placed`, or the copy GetOccShape made of it.
    bool HoldsPlacedShape(const TopoDS_Shape& placed) const;
    // The properties' position := where the transform puts the reference point (also returned).
    void PlacePropertiesAtReference(double position[3]);
    // A new object through the creator (the object factory when none is set);
    // null when the type has no class.
    static ZynObject* CreateObjectOfType(
        ZYN_OBJECT_TYPE type, const ZynTransformCallback& onTransform, const ZynUpdateCallback& onUpdate);

    // Steps 2 to 6 of every kind's Update: builds the main actor over `mapper`
    // and its copies for the other views, then places the object.
    void BuildViewActors(
        const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly, vtkDataSetMapper* mapper);
    // The placement of the current record (position, rotation, scale, reference point).
    void BuildPlacementTransform(vtkTransform* transform);
    void ApplyPlacementTransform(vtkTransform* transform, bool updateProperties);
    // Shifts the stored position so the object stays where it is after its
    // reference point moved from `oldPosition` to `newPosition` (object coordinates).
    void KeepPlaceAfterReferenceChange(const double oldPosition[3], const double newPosition[3]);
    // Re-places the axes indicators of the main actors at the reference point.
    void PlaceAxesIndicators();
    // Marks the face planes of a primitive for rebuilding (nothing here).
    virtual void MarkFacesForRebuild() { }
    // The face maps of one kind, indexed by view.
    std::array<ZynFaceActorMap, 5>& FaceActorMaps(bool through)
    {
        return through ? m_throughFaceActors : m_predictionFaceActors;
    }
    // Removes the face's actors of one kind from all views and erases them.
    void EraseFaceActors(int id, bool through);
    // Object-to-face transform: identity with an OCC shape, else the object transform.
    vtkSmartPointer<vtkTransform> FaceBaseTransform() const;
    // True for groups that report no faces.
    bool IsFacelessGroup() const;

    // 1: working values of the beam display of column arrays: spreads, angles.
    QList<double> m_beamSpreadValues[2];
    struct BeamLayout;
    void DrawBeams(const char* variant, const QList<double>& angles, const QList<double>& spreads,
        const BeamLayout* layout);
    void ApplyRotation(int axis, double angle);
    // 2, 3
    bool m_multilevelVisualAid = false;
    int m_multilevelValue = 0;
    QList<double> m_multilevelPoints;
    // 4: current record, owned.
    std::unique_ptr<ZynPrimitiveProperties> m_properties;
    // 5 to 19
    bool m_loudspeaker = true;
    int m_subType = 0;
    bool m_elementTransformsAbsolute = false;
    bool m_actorsCreated = false;
    bool m_hasLabel = false;
    bool m_visible = true;
    bool m_useLayerColour = true;
    bool m_restoreTransformOnUpdate = false;
    bool m_flat = false;
    bool m_offsetObject = false;
    bool m_grouped = false;
    bool m_predictionFaceActorsShown = false;
    bool m_throughFaceActorsShown = true;
    bool m_labelVisible = false;
    bool m_mirrored = false;
    bool m_clipboardCopy = false;
    // 20: folder of the face mesh files.
    QString m_workingFolder;
    // 21 to 24
    std::atomic<bool> m_meshed { false };
    std::atomic<bool> m_meshing { false };
    std::atomic<bool> m_meshCancelRequested { false };
    std::atomic<bool> m_geometryChanged { false };
    // 25 to 29
    QString m_guid;
    std::string m_name;
    vtkIdType m_referencePointId = -1;
    double m_fixedReferencePosition[3] = { 0.0, 0.0, 0.0 };
    bool m_fixedReferenceSet = false;
    // 31: object transform, owned.
    vtkSmartPointer<vtkTransform> m_transform;
    // 32: outline polydata with its lines and points.
    vtkSmartPointer<vtkPolyData> m_outline;
    vtkSmartPointer<vtkCellArray> m_outlineLines;
    vtkSmartPointer<vtkPoints> m_outlinePoints;
    // 33
    vtkSmartPointer<vtkDataSetMapper> m_outlineMapper;
    vtkSmartPointer<vtkDataSetMapper> m_surfaceMapper;
    // 34: points of one face, owned.
    vtkSmartPointer<vtkPoints> m_facePoints;
    // 35, 36
    std::array<QList<vtkSmartPointer<vtkActor>>, ViewCount> m_viewActors;
    QList<vtkSmartPointer<vtkProp>> m_labelActors;
    // 37 to 41
    ZynColour m_colour;
    int m_mirrorAxis = 0;
    int m_axesIndicatorKind = 0;
    int m_representation = 0;
    ZYN_OBJECT_TYPE m_objectType = ZYN_NONE_OBJECT;
    // 42: face name to face id.
    QMap<QString, int> m_faceNames;
    // 43: face actors per view, prediction and through.
    std::array<QMap<int, vtkSmartPointer<ZynActor>>, ViewCount> m_predictionFaceActors;
    std::array<QMap<int, vtkSmartPointer<ZynActor>>, ViewCount> m_throughFaceActors;
    // 44
    std::map<int, std::unique_ptr<FaceOffsetRecord>> m_predictionFaceRecords;
    std::map<int, std::unique_ptr<FaceOffsetRecord>> m_throughFaceRecords;
    // 45
    QMap<int, QList<float>> m_faceNormals;
    // 46
    QList<int> m_facePredictionState;
    QList<int> m_faceThroughState;
    QList<int> m_faceReflectiveState;
    // 47: loudspeaker-system lists.
    QList<QList<double>> m_allowedSplays;
    QList<ZynElementPlacement> m_elementPlacements;
    QList<CentrePoint> m_elementCentres;
    QList<QVector3D> m_elementPositions;
    // 48: not owned.
    ZynLayer* m_layer = nullptr;
    // 49
    std::unique_ptr<ZynArrayElementList> m_arrayElements;
    // 51: initial record, owned.
    std::unique_ptr<ZynPrimitiveProperties> m_initialProperties;
    // 52, 53
    QList<int> m_partialPredictionState;
    QList<int> m_partialThroughState;
    QList<int> m_partialReflectiveState;
    QList<double> m_faceOpacities;
    // 54: owned; a null shape means none.
    std::unique_ptr<TopoDS_Shape> m_shape;
    // 55 to 58
    std::atomic<int> m_meshTriangleCount { 0 };
    bool m_rearFacingElements = false;
    ZynTransformCallback m_transformCallback;
    ZynUpdateCallback m_updateCallback;
    // Face-name cursor of BeginFaceIteration / NextFaceName: the current key,
    // or none when at the end.
    QString m_faceCursorName;
    bool m_faceCursorValid = false;
    mutable std::recursive_mutex m_geometryMutex;
    // The base and rigid placement of a shape placed by location, until
    // GetOccShape copies it; null for any other shape.
    struct LocatedPlacement;
    mutable std::unique_ptr<LocatedPlacement> m_located;
};
