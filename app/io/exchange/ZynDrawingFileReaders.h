// The drawing readers of the import code: DXF files through ZynDxfReader and
// ZynDxfBuilder, SketchUp files through ZynSkpReader. The main window sets
// them on the project manager, as do the tests that read drawings.
#pragma once

#include "model/drawings/ZynDrawingReaders.h"

class ZynDrawingFileReaders : public ZynDrawingReaders
{
public:
    std::unique_ptr<ZynDxfDrawingReader> CreateDxfReader(ZynDxfModelData* data) override;
    std::unique_ptr<ZynSkpDrawingReader> CreateSkpReader(ZynSkpLayerMap* layers) override;
};
