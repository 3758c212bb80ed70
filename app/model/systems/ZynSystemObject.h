// Scene object of one loudspeaker system or microphone (object type 20): the
// link to its inventory record, its display switches and markers, its anchor
// placement and the model builders of every kind of system.
#pragma once

#include "model/scene/LSIntersectionData.h"
#include "model/scene/ZynObject.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector3D>
#include <QVector>

#include <vtkDataSetMapper.h>
#include <vtkSmartPointer.h>

#include <array>
#include <memory>
#include <optional>

class ZynArrayElementList;
namespace ZynInsertion {
struct ArrayChain;
struct ChainInput;
} // namespace ZynInsertion
class ZynCrosshairGlyph;
class ZynMicrophone;
class ZynSystemLoudSpeakerArray;
class vtkAppendPolyData;
class vtkDataSet;
class vtkMatrix4x4;
class vtkTransform;

class ZynSystemObject : public ZynObject
{
public:
    // System kinds (ZynObject::GetSubType).
    enum Kind {
        Flown = 0,
        GroundStacked = 1,
        PointSource = 2,
        NPointSource = 3,
        Individual = 4,
        Gradient = 5
    };
    // Marker glyph sets, in construction order.
    enum Marker { FrontMarker = 0, RearMarker = 1, CogMarker = 2, BaseMarker = 3 };

    ZynSystemObject();
    // The project's array map (inventory type) of a system kind; none for an unknown kind.
    static int InventoryTypeOfKind(int kind, bool column);
    // Frees the array or microphone record it owns.
    ~ZynSystemObject() override;

    // --- ZynObject overrides -------------------------------------------------
    void GetReferencePosition(double position[3]) override;
    void RefreshFaceActors(bool shown) override;
    void SetPosition(double x, double y, double z) override;
    vtkSmartPointer<vtkPolyData> GetTransformedOutput() override;
    vtkDataSet* GetOutputData() override;
    void GetCenter(double center[3]) override;
    void CalculateCenterAndSideReferencePoints() override { }
    bool CreateGeometry() override;
    void Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly) override;
    void SetInput(vtkDataSet* data) override;
    vtkActor* GetActor() override;
    ZynObject* Clone(bool keepOwnGuid = false) override;
    vtkSmartPointer<vtkPolyData> CopyOutputData() override;
    void SyncAnchorFromProperties() override;
    void SyncMicrophoneFromProperties() override;
    void ApplyScaleToTransform(vtkTransform* transform) override;
    void UpdateMapper() override;
    // Ground-stacked, point-source and N-point-source systems rebuild through
    // their model builder, so that element list and placements stay those an
    // insertion gives; the other kinds re-derive the placements from the list.
    void RebuildArrayModel() override;
    bool IsParametric() const override { return false; }
    bool IsClosed() const override { return false; }
    bool IsNonPlanar() override { return false; }
    bool BuildSweptShape(TopoDS_Shape&) override { return false; }

    // --- automatic splay (ZynSystemObjectAutoSplay.cpp) ---------------------
    // Splays a flown array so that its element centre lines spread over the
    // targets, far end first; `modelName` is the model of element 0. True
    // with the element angles set (element 0 at 0) and the tilt (rotation y)
    // set; false, "Unable to autosplay" logged, without centre-line records
    // or targets. Recalculates at most MaxSplayRecalculations times while
    // centre lines land on several surfaces.
    virtual bool AutoSplay(const QVector<LSIntersectionData>& targets, const QString& modelName);
    static constexpr int MaxSplayRecalculations = 5;
    // The placement that takes array coordinates (tilt removed) to the world:
    // rotation about x, then about z, then translation by `position`.
    static void BuildSplayTransform(
        const double position[3], double rotationX, double rotationZ, vtkTransform* out);
    // Elements aimed at a surface's far end and the fraction of the last of
    // them: the whole part of the factor, one more when there is a fraction.
    static void SplitAimingFactor(double factor, int& count, double& fraction);

    bool IsLoudspeaker() const { return m_loudspeaker; }

    // --- inventory record ----------------------------------------------------
    // Cached record, else looked up by name in the active project (kinds 1 to 7)
    // and linked back to this object, which owns it from then on. A preview
    // never looks up: it has only the copy CopyForPreview gives it.
    ZynSystemLoudSpeakerArray* GetLoudSpeakerArray();
    // Caches (and owns) a non-null record; null is ignored.
    void SetLoudSpeakerArray(ZynSystemLoudSpeakerArray* array);
    ZynMicrophone* GetMicrophone();
    void SetMicrophone(ZynMicrophone* microphone);
    // Forgets the array and microphone records without freeing them (their
    // creator keeps them when an insertion is refused).
    void ReleaseRecords()
    {
        m_array = nullptr;
        m_microphone = nullptr;
    }
    // A preview of an insert page: it owns only its own copies of the records.
    bool IsPreview() const { return m_preview; }
    void SetPreview(bool preview) { m_preview = preview; }
    bool IsLimitsExempt() const { return m_limitsExempt; }
    void SetLimitsExempt(bool exempt) { m_limitsExempt = exempt; }

    bool IsVeskLoudSpeaker() const { return m_column; }
    void SetVeskLoudSpeaker(bool column) { m_column = column; }
    QString GetNotes() const { return m_notes; }
    void SetNotes(const QString& notes) { m_notes = notes; }
    QString GetSectionPlane() const { return m_sectionPlane; }
    void SetSectionPlane(const QString& name) { m_sectionPlane = name; }
    void SetToeAngle(double toe);
    void UpdateSectionPlane(double dz);

    // --- display switches ----------------------------------------------------
    void SetCenterLineVisibility(bool flag);
    void SetBaseRPMarkerVisibility(bool flag);
    void SetFrontRPMarkerVisibility(bool flag);
    void SetRearRPMarkerVisibility(bool flag);
    void SetCogMarkerVisibility(bool flag);
    void SetCogLineVisibility(bool flag);
    void SetCenterLineLayerVisibility(bool flag);
    void SetBaseRPMarkerLayerVisibility(bool flag);
    void SetFrontRPMarkerLayerVisibility(bool flag);
    void SetRearRPMarkerLayerVisibility(bool flag);
    void SetCogMarkerLayerVisibility(bool flag);
    void SetCogLineLayerVisibility(bool flag);
    void SetCenterLineActorsVisibility(bool flag);
    bool IsCenterLineShown() const { return m_showCenterLines; }
    ZynCrosshairGlyph* GetMarker(Marker marker) const { return m_markers[size_t(marker)].get(); }
    const QList<vtkSmartPointer<vtkActor>>& GetCenterLineActors() const { return m_centerLineActors; }
    vtkPolyData* GetCenterLineData() const { return m_centerLineData; }
    // Both centre-line switches (the system's own and its layer's) are on.
    bool AreCenterLinesSwitchedOn() const { return m_showCenterLines && m_centerLineLayer; }
    const QList<vtkSmartPointer<vtkActor>>& GetCogLineActors() const { return m_cogLineActors; }
    const QList<vtkSmartPointer<vtkActor>>& GetColumnCenterLineActors() const { return m_columnLineActors; }

    // Centre of gravity as last drawn by UpdateSpeakerMarkers (millimetres,
    // relative to the array position).
    const double* GetDrawnCog() const { return m_drawnCog; }
    void SetDrawnCog(double x, double y, double z)
    {
        m_drawnCog[0] = x;
        m_drawnCog[1] = y;
        m_drawnCog[2] = z;
    }

    // --- anchor placement ----------------------------------------------------
    // Anchor point of the reference element in metres; (0, 0, 0) without data.
    void GetAnchorPointPosition(int point, double position[3]);
    // Front point (anchor points 0 and 15) or rear point (14 and 16) of the
    // centre-line record of an element; (0, 0, 0) otherwise.
    void GetElementReferencePoint(int elementIndex, int point, double position[3]);
    void RefreshCenterLines();
    // Places the marker glyphs and the centre-of-gravity line (mode 1, 2 or 3)
    // between zMin and zMin + zHeight (metres).
    void UpdateSpeakerMarkers(double zMin, double zHeight, int cogLineMode, int anchorPoint);
    vtkPolyData* GetCogLineData() const { return m_cogLineData; }
    void CopyForPreview(ZynSystemObject* source);

    // --- model builders ------------------------------------------------------
    void BuildArrayModel();
    void BuildIndividualLoudSpeaker();
    void ApplyAnchorOrientation();
    // Per-kind builders. Those of the ground-stacked, gradient, point-source
    // and N-point-source kinds (ZynSystemObjectArrays.cpp) check their input
    // first: a refused build logs and keeps the old model.
    virtual void BuildFlownArray();
    virtual void BuildGroundStackedArray();
    // With `given` false the quantity and the rear centre-line flag come from
    // the project's gradient record of the anchor's name (0 and false without one).
    virtual void BuildGradientArray(bool given = false, int quantity = 0, bool rearCentreLine = false);
    virtual void BuildPointSourceArray(int referenceIndex);
    virtual void BuildNPointSourceArray(int referenceIndex);

    // --- operations on the placed system (ZynSystemObjectOperations.cpp) ----
    // Mirrored copy in the active project across plane x = 0, y = 0 or z = 0
    // (axis 0, 1, 2); null without a project or copy.
    ZynObject* GetMirroredOutput(int axis, bool withAngles) override;
    // The x offset of the reference position turned by the anchor's roll, tilt
    // and toe, plus its y and z; untouched without an array.
    void GetAimDirection(double direction[3]);
    // World position of anchor point `point` when the system hangs from its
    // current anchor point; (0, 0, 0) without an array.
    void GetAnchorPointOffset(int point, double offset[3]);
    // Moves the anchor to `point`; with `recompute` the system keeps its place
    // in the room and only its anchor moves.
    void SetAnchorPoint(int point, std::optional<int> referenceIndex, bool recompute);
    // Element angles := the negated splay angles of the array record.
    void ApplyElementSplayAngles();
    // Moves a microphone object to its record's position.
    void UpdateMicrophonePosition();
    // Copy of the element list (names, angles, frame flags and points); null
    // without a list.
    std::unique_ptr<ZynArrayElementList> CloneArrayElementList() const;
    QList<ZynElementPlacement> CloneElementPlacements() const;
    // Column loudspeakers: shows or hides the four beam-line lists.
    void SetBeamLineVisibility(bool flag);
    // Centre of gravity of the last rigging calculation (millimetres).
    const double* GetCog() const { return m_cog; }
    void SetCog(double x, double y, double z);
    // Column centre lines (0 centre, 1 processor-dependent) and beam lines (0 to 3).
    vtkPolyData* GetColumnLineData(int index) const;
    vtkPolyData* GetBeamLineData(int index) const;
    const QList<vtkSmartPointer<vtkActor>>& GetBeamLineActors(int index) const;
    const QList<vtkSmartPointer<vtkActor>>& GetColumnProcessorLineActors() const
    {
        return m_columnProcessorLineActors;
    }
    // The six beam lines in one order: beam 1 centre, beam 2 centre, beam 1
    // edges 1 and 2, beam 2 edges 1 and 2 (the column and beam lines above).
    vtkPolyData* GetBeamDisplayData(int line) const;
    const QList<vtkSmartPointer<vtkActor>>& GetBeamDisplayActors(int line) const;
    // Fresh polydata for the six beam lines; actors already made draw them.
    void ResetBeamDisplay();
    // --- end of operations on the placed system -------------------------------

    // Acoustic reference point of each element (millimetres, element frame).
    const QList<QVector3D>& GetReferencePoints() const { return m_referencePoints; }

    bool IsModelDirty() const { return m_modelDirty; }
    void SetModelDirty(bool dirty) { m_modelDirty = dirty; }

protected:
    // Steps of the automatic splay that tests replace: aiming a run of
    // elements at a surface's far end, and regrouping the targets by the
    // surfaces the centre lines hit (true when some hit several).
    virtual void AimRunAtFarPoint(int first, int end, vtkMatrix4x4* base, const double farPoint[3],
        const QString& modelName, const LSIntersectionData& target, int count, double fraction,
        double& angle);
    virtual bool RegroupTargets(
        QStringList hitNames, QVector<LSIntersectionData> targets, QVector<LSIntersectionData>& corrected);

private:
    // One round of the automatic splay: element angles and tilt from the
    // targets; true when a target had to be cut to the elements that exist.
    bool RunSplayRound(const QVector<LSIntersectionData>& targets, const QString& modelName);
    // One aiming pass over the targets; `clipped` tells whether a target had
    // to be cut to the elements that exist.
    void RunSplayPass(const QVector<LSIntersectionData>& targets, const QString& modelName,
        vtkMatrix4x4* base, bool& clipped);
    void ApplyMarkerVisibility(Marker marker);
    bool MarkerHiddenForKind(Marker marker) const;
    void ApplyCogLineVisibility();
    // Last step of every model builder: the appended meshes become the
    // object's data, then its mapper, orientation, centre lines and element
    // positions follow.
    void FinishModel(vtkAppendPolyData* append);
    // Builds the chain of `input`; on success it becomes the object's element
    // list, placements and reference points (and a stack's rear-facing flag),
    // then FinishModel runs on its meshes. A failure logs and changes nothing.
    using ChainBuilder = bool (*)(const ZynInsertion::ChainInput&, ZynInsertion::ArrayChain&);
    bool BuildFromChain(const ZynInsertion::ChainInput& input, ChainBuilder build);
    // Element order of a mirrored point-source or N-point-source copy.
    void ReversePointSourceElements();
    void ReverseNPointSourceElements();

    vtkSmartPointer<ZynActor> m_mainActor;
    vtkSmartPointer<vtkDataSet> m_systemData;
    vtkSmartPointer<vtkDataSetMapper> m_mainMapper;
    // Layer flags: base, front, rear, CoG marker, CoG line.
    bool m_baseLayer = true;
    bool m_frontLayer = true;
    bool m_rearLayer = true;
    bool m_cogMarkerLayer = true;
    bool m_cogLineLayer = true;
    ZynSystemLoudSpeakerArray* m_array = nullptr;
    ZynMicrophone* m_microphone = nullptr;
    double m_drawnCog[3] = { -200.0, 0.0, -2000.0 };
    QString m_sectionPlane;
    bool m_savedCogLine = false;
    QString m_notes;
    bool m_column = false;
    bool m_limitsExempt = false;
    bool m_preview = false;

    // Display settings.
    bool m_centerLineLayer = true;
    bool m_showCenterLines = false;
    bool m_showFront = false;
    bool m_showRear = false;
    bool m_showBase = false;
    bool m_showCogMarker = false;
    bool m_showCogLine = false;
    bool m_modelDirty = false;

    std::array<std::unique_ptr<ZynCrosshairGlyph>, 4> m_markers;
    vtkSmartPointer<vtkPolyData> m_centerLineData;
    vtkSmartPointer<vtkPolyData> m_cogLineData;
    QList<vtkSmartPointer<vtkActor>> m_centerLineActors;
    QList<vtkSmartPointer<vtkActor>> m_cogLineActors;
    QList<vtkSmartPointer<vtkActor>> m_columnLineActors;
    QList<vtkSmartPointer<vtkActor>> m_columnProcessorLineActors;
    QList<QVector3D> m_referencePoints;
    double m_cog[3] = { 0.0, 0.0, 0.0 };
    std::array<vtkSmartPointer<vtkPolyData>, 2> m_columnLineData;
    std::array<vtkSmartPointer<vtkPolyData>, 4> m_beamLineData;
    std::array<QList<vtkSmartPointer<vtkActor>>, 4> m_beamLineActors;
};
