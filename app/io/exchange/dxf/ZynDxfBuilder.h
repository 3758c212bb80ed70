// Turns the entities of one DXF drawing into polydata by layer and geometry
// kind (in metres, with DXF colour numbers as point scalars), keeps block
// definitions and places the block references of each layer, copied where
// they stand, into one polydata with one actor.
#pragma once

#include "io/exchange/dxf/ZynDxfEntity.h"
#include "io/exchange/dxf/ZynDxfRecords.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <vtkFloatArray.h>
#include <vtkPoints.h>

#include <array>
#include <cstddef>
#include <memory>
#include <set>
#include <vector>

class ZynDxfBuilder
{
public:
    // Most points one curve may produce; a model-space arc that reaches it is
    // not drawn and is counted in GetSkippedArcCount.
    static constexpr int MaxCurvePoints = 30000;
    // Most arc points one drawing may produce in all (blocks and model
    // space together, arcs drawn and arcs too long to draw). A few bytes of arc can ask for MaxCurvePoints
    // points, so without it a small file could exhaust memory; far above any real drawing. An arc that would
    // pass it is not drawn and is counted in GetSkippedArcCount.
    static constexpr std::size_t MaxDrawingArcPoints = 5000000;
    // Most points the block references of one drawing may place in all (each
    // reference copies its block's points, those of the blocks it inserts
    // included, once per MINSERT cell); a reference that would pass it is
    // not drawn and is counted in GetSkippedInsertCount.
    static constexpr std::size_t MaxDrawingInsertPoints = 5000000;
    // Deepest nesting of block references that is expanded; a reference
    // deeper down, or one that inserts a block it lies in, is not drawn and
    // is counted in GetSkippedNestedCount.
    static constexpr int MaxBlockNesting = 100;
    // Most layers that hold drawing (each costs its actors in every view);
    // what lies on further layers is not drawn, and those layers are counted
    // in GetSkippedLayerCount.
    static constexpr std::size_t MaxDrawnLayers = 1000;

    // Fills `data` (not owned); the unit factor is that of the current DXF
    // drawing unit.
    explicit ZynDxfBuilder(ZynDxfModelData* data);
    ~ZynDxfBuilder();

    ZynDxfBuilder(const ZynDxfBuilder&) = delete;
    ZynDxfBuilder& operator=(const ZynDxfBuilder&) = delete;

    // Legacy rules draw as drawings imported before these rules were read:
    // block base points, nested and MINSERT references, bulges, elliptical
    // arcs' ends, frozen layers and layers without a table entry unused, and
    // arcs running up to one step past their end. Off by default.
    void SetLegacyRules(bool legacy) { m_legacyRules = legacy; }
    bool IsLegacyRules() const { return m_legacyRules; }
    void SetUnitFactor(double factor) { m_unitFactor = factor; }
    double GetUnitFactor() const { return m_unitFactor; }
    // Metres per unit of the current DXF drawing unit.
    double GetDxfUnitFactor() const { return DxfUnitFactor(); }
    void SetAttributes(const ZynDxfAttributes& attributes) { m_attributes = attributes; }
    const ZynDxfAttributes& GetAttributes() const { return m_attributes; }
    int GetSkippedArcCount() const { return m_skippedArcCount; }
    int GetSkippedInsertCount() const { return m_skippedInsertCount; }
    std::size_t GetSkippedNestedCount() const { return m_skippedNestedCount; }
    int GetSkippedLayerCount() const { return int(m_skippedLayers.size()); }

    // Flags of the LAYER entry (group 70): 1 frozen.
    void AddLayer(const std::string& name, int flags = 0);
    void AddBlock(const ZynDxfBlockData& data);
    void EndBlock();
    void AddInsert(const ZynDxfInsertData& data);
    void Add3DFace(const ZynDxfFaceData& data);
    void AddLine(const ZynDxfLineData& data);
    void AddSnapPoint(const ZynDxfPoint& point);
    // A point already in metres, onto the current layer's "MID_POINT" (never the block).
    void AddMidPoint(float x, float y, float z);
    void AddPolyline(const ZynDxfPolylineData& data);
    void AddVertex(const ZynDxfVertexData& data);
    void AddPolyfaceFace(const std::vector<int>& indices);
    void EndSequence();
    void AddArc(const ZynDxfArcData& data);
    void AddCircle(const ZynDxfCircleData& data);
    void AddEllipse(const ZynDxfEllipseData& data);

    // The first value stored under a name stays.
    void SetHeaderString(const std::string& name, const std::string& value);
    void SetHeaderPoint(const std::string& name, double x, double y, double z);
    void SetHeaderDouble(const std::string& name, double value);
    // "$INSUNITS" also recomputes the unit factor from the current DXF unit.
    void SetHeaderInt(const std::string& name, int value);
    bool GetHeaderVariable(const std::string& name, int* value) const;

    // One entity per LINE, ARC, CIRCLE and ELLIPSE drawn outside blocks, in
    // arrival order; their points are those of their layer's polydata.
    const std::vector<std::shared_ptr<ZynDxfEntity>>& GetEntities() const { return m_entities; }
    // The entities' own polydata (made by this call where not made before);
    // they stay owned by the builder.
    std::vector<vtkSmartPointer<vtkPolyData>> GetEntityPolyData() const;
    // The stored block definitions (for tests and inspection).
    const std::map<std::string, vtkSmartPointer<vtkPolyData>>& GetBlocks() const { return m_blocks; }

private:
    using Point = std::array<float, 3>;
    // A block's base point (drawing units) and the references it holds.
    struct BlockFrame
    {
        std::array<double, 3> base { { 0, 0, 0 } };
        std::vector<ZynDxfInsertData> inserts;
    };
    // An affine map of block coordinates (metres) into the drawing.
    struct Placement
    {
        double m[3][4] = { { 1, 0, 0, 0 }, { 0, 1, 0, 0 }, { 0, 0, 1, 0 } };
    };

    // Block references (ZynDxfBlocks.cpp).
    void AddLegacyInsert(const ZynDxfInsertData& data);
    // Points one reference of the block places, nested references and
    // MINSERT cells included (saturating); `open` holds the blocks being
    // expanded (a reference back into one of them counts nothing).
    std::size_t ExpandedPoints(const std::string& name, int depth, std::vector<std::string>& open);
    // The reference's map for one MINSERT cell.
    Placement PlacementOf(const ZynDxfInsertData& data, const BlockFrame& frame, int row, int column) const;
    void PlaceBlock(const std::string& name, const Placement& placement, vtkPolyData* target, int depth,
        std::vector<std::string>& open);
    // Every MINSERT cell of `data`, through `outer` (null at the top); stops
    // at the drawing's point bound.
    void PlaceCells(const ZynDxfInsertData& data, const Placement* outer, vtkPolyData* target, int depth,
        std::vector<std::string>& open);
    // The segments of an arc (sound rules) and their drawing, within the
    // drawing's arc budget.
    std::vector<Point> ArcPoints(float start, float end, const double centre[3], double radius) const;
    void AddArcPoints(std::vector<Point> points, vtkPolyData* target, float colour, const double centre[3],
        const double axis[3], double angle);
    // A polyline segment with a bulge, as an arc in the arcs' steps.
    void AddBulgeArc(vtkPolyData* target, const float a[3], const float b[3], double bulge, float colour);

    // The current colour with BYLAYER resolved; 0 or less becomes 255.
    int ResolveColour() const;
    // The current layer's record, or null when the layer is not in the table.
    ZynDxfLayerRecord* CurrentLayer() const;
    // The kind's polydata of the current layer, created on first use; null
    // when the layer is not in the table.
    vtkPolyData* LayerKind(const char* kind);
    vtkPolyData* EnsureBlockPolyData();
    // The block references of the current layer: one polydata, shown by the
    // layer's one insert actor (made with it).
    vtkPolyData* LayerInserts();
    // The layer may hold drawing: it does already, or fewer than
    // MaxDrawnLayers do (then it joins them); else it is counted as skipped.
    bool MayDraw(const std::string& layer);
    double DxfUnitFactor() const;
    void StoreHeader(const std::string& name, const QVariant& value);

    // Curve helpers (ZynDxfCurves.cpp).
    struct Tilt
    {
        double axis[3] = { 0, 0, 0 };
        double angle = 0; // radians
    };
    static Tilt TiltOf(float ex, float ey, float ez);
    // True when tessellating from `s` to `e` degrees by `step` would surely
    // reach MaxCurvePoints (or never end), so the arc need not be tessellated.
    static bool ArcReachesLimit(float s, float e, float step);
    static void ApplyTilt(
        std::vector<Point>& points, const double pivot[3], const double axis[3], double angle);
    // Start, end and mid snap points, then one line per pair into `target`.
    void EmitCurve(const std::vector<Point>& points, vtkPolyData* target, float colour);
    // A new entity whose run of points begins at the end of `target`.
    ZynDxfEntity& BeginEntity(vtkPolyData* target);

    int m_skippedArcCount = 0;
    int m_skippedInsertCount = 0;
    std::size_t m_skippedNestedCount = 0; // saturating
    bool m_legacyRules = false;
    std::map<std::string, BlockFrame> m_blockFrames;
    BlockFrame m_pendingBlock;
    std::map<std::string, std::size_t> m_expandedPoints; // counts by block, cut ones short
    std::set<std::string> m_cutCounts; // blocks whose count a cycle or the nesting bound cut
    std::set<std::string> m_drawnLayers;
    std::set<std::string> m_skippedLayers;
    std::vector<double> m_vertexBulges;
    ZynDxfAttributes m_polylineAttributes; // those of the open polyline's own entity
    std::size_t m_insertPoints = 0; // placed by references so far, within MaxDrawingInsertPoints
    std::size_t m_arcPoints = 0; // made so far, drawn or not, within MaxDrawingArcPoints
    ZynDxfAttributes m_attributes;
    ZynDxfModelData* m_data;
    std::map<std::string, vtkSmartPointer<vtkPolyData>> m_blocks;
    vtkSmartPointer<vtkPolyData> m_blockPolyData;
    vtkSmartPointer<vtkPoints> m_vertexPoints;
    vtkSmartPointer<vtkFloatArray> m_vertexColours;
    QMap<QString, QVariant> m_headerVariables;
    std::vector<int> m_faceIndices;
    bool m_closed = false;
    bool m_inPolyline = false;
    bool m_inBlock = false;
    std::string m_blockName;
    double m_unitFactor = 1.0;
    std::vector<std::shared_ptr<ZynDxfEntity>> m_entities;
};
