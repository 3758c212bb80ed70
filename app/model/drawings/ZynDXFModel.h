// A DXF drawing as one scene object: reads the file once (through the
// project manager's drawing readers) and shows each drawing layer and
// geometry kind as wireframe actors in the four views and the preview,
// coloured through the DXF colour table and clipped to the model-space
// limits.
#pragma once

#include "model/drawings/ZynDrawingModel.h"
#include "model/drawings/ZynDxfModelData.h"

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ZynDxfDrawingReader;

class ZynDXFModel : public ZynDrawingModel<ZynDxfLayerTable>
{
public:
    explicit ZynDXFModel(const QString& path);
    ~ZynDXFModel() override;

    // Draws the file as drawings imported before the sound DXF rules were
    // read (see ZynDxfDrawingReader::SetLegacyRules): a project that stored such
    // a drawing keeps its look until the drawing is imported again. Before
    // CreateGeometry.
    void SetLegacyRules(bool legacy);
    bool IsLegacyRules() const { return m_legacyRules; }
    // Reads the file (once); false when it cannot be opened, when it ends
    // before its end-of-file marker (then nothing of it is kept), or when
    // the project manager has no drawing readers.
    bool CreateGeometry() override;
    // The file was read (CreateGeometry succeeded).
    bool WasRead() const { return m_readResult; }
    // Builds the actors unless they are built (the built flag).
    void Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly) override;
    // Shows or hides the actors (a hidden sub-layer stays hidden).
    void SetPickable(bool visible) override;
    // Locked: no actor can be picked.
    void SetActorsFlag(bool locked) override;
    void SetDxfLayerState(const bool& state, const bool& parentState, const std::string& layerName,
        const bool& isLock) override;
    // Box of the view-1 actors' geometry of the layers shown (a sub-layer
    // hidden by the user, or off or frozen in the drawing, does not count);
    // an inverted box when there is none.
    bool GetBounds(double bounds[6]) override;
    // Something of the file can be drawn: a layer geometry with cells or a
    // block reference.
    bool HasDrawing() const;

    // Meshes, surfaces or solids were met in the file (not loaded).
    bool HasUnsupportedEntities() const;
    // What the drawing holds and was not drawn, e.g. "1 MTEXT, 1 SPLINE,
    // 1 TEXT" (kinds in name order); empty when everything was drawn.
    QString SkippedEntitiesText() const;
    // One pickable actor per LINE, ARC, CIRCLE and ELLIPSE outside blocks;
    // never added to a view.
    const std::vector<vtkSmartPointer<ZynActor>>& GetEntityActors() const { return m_entityActors; }
    // The actors of each drawing layer (five per geometry kind).
    const std::map<std::string, ZynDxfActorList>& GetLayerActors() const { return m_layerActors; }
    const ZynDxfModelData& GetModelData() const { return m_data; }
    // "$INSUNITS" of the drawing; 0 when it has none.
    int GetInsUnits() const { return m_insUnits; }
    // Part of the drawing lies outside the model-space limits (the import
    // warns about it; cleared when the import already warned).
    bool IsOutsideLimits() const { return m_outsideLimits; }
    void SetOutsideLimits(bool outside) { m_outsideLimits = outside; }

protected:
    void FillLayerTable(ZynDxfLayerTable& table) override;

private:
    // The layer-state table's visible flag (true without an entry).
    bool IsSubLayerVisible(const std::string& layer) const;

    ZynDxfModelData m_data;
    // Fills m_data; null without drawing readers, or after a file that
    // ended early.
    std::unique_ptr<ZynDxfDrawingReader> m_reader;
    std::map<std::string, ZynDxfActorList> m_layerActors;
    std::vector<vtkSmartPointer<ZynActor>> m_entityActors;
    // Block references of every view with their drawing layer's on flag.
    std::vector<std::pair<vtkSmartPointer<ZynActor>, bool>> m_insertViewActors;
    int m_insUnits = 0;
    bool m_read = false;
    bool m_readResult = false;
    bool m_outsideLimits = false;
    bool m_legacyRules = false;
};
