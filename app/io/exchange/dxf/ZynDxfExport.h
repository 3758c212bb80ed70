// Writes loudspeaker meshes into a DXF file as 3DFACE entities: a comment, a
// HEADER naming the version (R12) and the unit (metres), an empty BLOCKS
// section, one ENTITIES section holding the faces of every mesh, then the end
// of file. Every face lies on layer "0" and has three or four corners; the
// file has no TABLES section. The sections go to a temporary file beside the target, which
// replaces the target only once the end of file was written; a failed or
// abandoned export leaves an existing file as it was.
#pragma once

#include <QString>

#include <memory>
#include <string>

class QSaveFile;
class vtkPolyData;

struct ZynDxfExportOptions
{
    double targetReduction = 0.0; // fraction of the triangles to remove
    bool decimate = false;

    // The options of the export dialog's simplification factor (slider / 10):
    // 0 writes the meshes as they are; otherwise they are decimated with a
    // target between 0.5 (0.1) and 0.85 (1.0).
    static ZynDxfExportOptions FromReductionFactor(double factor);
};

class ZynDxfExport
{
public:
    ZynDxfExport();
    // Discards an export that did not reach its end of file.
    ~ZynDxfExport();
    ZynDxfExport(const ZynDxfExport&) = delete;
    ZynDxfExport& operator=(const ZynDxfExport&) = delete;

    // Starts a new file for the path (discarding an unfinished one) with the
    // comment, the HEADER, the empty BLOCKS section and the opening of the
    // ENTITIES section. False when it could not be written.
    bool WriteHeader(const QString& path);
    // Appends the faces of the mesh (decimated first when the options ask
    // for it) to the ENTITIES section. False when the file could not be written.
    bool WriteEntities(vtkPolyData* mesh, const ZynDxfExportOptions& options);
    // Closes the ENTITIES section, appends "0", "EOF" (no line end after it) and puts the file in place of
    // the target, then reports the export: success only when every operation
    // of this export succeeded and the file replaced the target, else the
    // error. Returns whether the whole export succeeded.
    bool WriteEndOfFile();

    // The 3DFACE lines of every cell of the mesh, in cell order (vertices,
    // lines, polygons, strips); a cell without points gives nothing. A cell
    // of up to four points is one face (fewer corners repeat the last one);
    // a larger polygon gives its triangles, a strip always its triangles, a
    // longer polyline one face per segment and a polyvertex one per point.
    static std::string FacesText(vtkPolyData* mesh);
    // A coordinate as the classic stream writes it (ten significant digits).
    static std::string NumberText(double value);
    // What WriteHeader writes.
    static std::string FileStartText();

private:
    // Writes to the pending file; a failure discards it.
    bool Append(const std::string& text);
    void Fail(const QString& reason);

    std::unique_ptr<QSaveFile> m_file;
    QString m_path;
    bool m_allWritten = true;
};
