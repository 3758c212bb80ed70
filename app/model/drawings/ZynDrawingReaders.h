// The readers of the imported drawings' files: a drawing model asks the
// readers set on the project manager (the DXF and SketchUp readers of the
// import code, handed in by the main window) for one when it reads its file.
#pragma once

#include "model/drawings/ZynDxfModelData.h"
#include "model/drawings/ZynSkpLayers.h"

#include <vtkSmartPointer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class ZynActor;
class ZynObject;

// Reads one DXF drawing into the model data it was made for.
class ZynDxfDrawingReader
{
public:
    enum class Result {
        NotOpened, // the file could not be opened
        Incomplete, // it ends before its end-of-file marker
        Read
    };

    virtual ~ZynDxfDrawingReader() = default;

    // Draws as drawings imported before the sound DXF rules were read.
    virtual void SetLegacyRules(bool legacy) = 0;
    // Reads the file at `path` (UTF-8), in the import's DXF unit (legacy
    // rules: in metres).
    virtual Result ReadFile(const std::string& path) = 0;
    // "$INSUNITS" of the drawing read; 0 when it has none.
    virtual int GetInsUnits() const = 0;
    // One pickable actor, never shown, per LINE, ARC, CIRCLE and ELLIPSE
    // read outside blocks, owned by `owner`.
    virtual std::vector<vtkSmartPointer<ZynActor>> CreateEntityActors(ZynObject* owner) const = 0;
    // Meshes, surfaces or solids were met (not loaded).
    virtual bool HasUnsupportedEntities() const = 0;
    // The kinds of entity met and not drawn, with their counts.
    virtual const std::map<std::string, int>& GetSkippedEntities() const = 0;
};

// Reads one SketchUp model into the layer table it was made for.
class ZynSkpDrawingReader
{
public:
    virtual ~ZynSkpDrawingReader() = default;

    // Reads the whole file (UTF-8 path); false after a reported failure,
    // which leaves the table as it was.
    virtual bool LoadModel(const std::string& path) = 0;
};

class ZynDrawingReaders
{
public:
    virtual ~ZynDrawingReaders() = default;

    // A reader filling `data` (not owned, outlives the reader), which it
    // empties when destroyed.
    virtual std::unique_ptr<ZynDxfDrawingReader> CreateDxfReader(ZynDxfModelData* data) = 0;
    // A reader filling `layers` (not owned, outlives the reader).
    virtual std::unique_ptr<ZynSkpDrawingReader> CreateSkpReader(ZynSkpLayerMap* layers) = 0;
};
