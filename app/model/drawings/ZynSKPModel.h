// A SketchUp model as one scene object: reads the file through the project
// manager's drawing readers and shows each SketchUp layer's lines and midpoints as
// wireframe actors in the four views and the preview, coloured by layer and
// clipped to the model-space limits.
#pragma once

#include "model/drawings/ZynDrawingModel.h"
#include "model/drawings/ZynSkpLayers.h"

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

class ZynSkpDrawingReader;

class ZynSKPModel : public ZynDrawingModel<ZynSkpLayerTable>
{
public:
    explicit ZynSKPModel(const QString& path);
    ~ZynSKPModel() override;

    // Reads the file; false after a failure the reader reported, or when the
    // project manager has no drawing readers.
    bool CreateGeometry() override;
    // Builds the actors unless they are built (the built flag): the clipping
    // runs on a pool of worker threads, the actors are made on this thread.
    void Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly) override;
    // Shows or hides the actors (a hidden sub-layer stays hidden).
    void SetPickable(bool visible) override;
    // Locked: no actor can be picked.
    void SetActorsFlag(bool locked) override;
    // Visibility (or, with `isLock`, the lock) of one sub-layer or of "ALL".
    void SetSkpLayerState(const bool& state, const bool& parentState, const std::string& layerName,
        const bool& isLock) override;
    // Box of the view-1 actors' clipped geometry; an inverted box when there
    // is none.
    bool GetBounds(double bounds[6]) override;

    // The layers as read (geometry in metres).
    const ZynSkpLayerMap& GetSkpLayers() const { return m_skpLayers; }
    // The actors of each SketchUp layer (five per geometry kind).
    const std::map<std::string, std::vector<vtkSmartPointer<ZynActor>>>& GetLayerActors() const
    {
        return m_layerActors;
    }

protected:
    void FillLayerTable(ZynSkpLayerTable& table) override;

private:
    ZynSkpLayerMap m_skpLayers;
    std::unique_ptr<ZynSkpDrawingReader> m_reader; // fills m_skpLayers; null without drawing readers
    std::map<std::string, std::vector<vtkSmartPointer<ZynActor>>> m_layerActors;
};
