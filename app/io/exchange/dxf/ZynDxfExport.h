// Writes loudspeaker meshes into a DXF file as 3DFACE entities: a comment and
// an empty BLOCKS section, one ENTITIES section per mesh, then the end of
// file. Every face lies on layer "0"; the file has no HEADER or TABLES
// section. The sections go to a temporary file beside the target, which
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
    // comment and the empty BLOCKS section. False when it could not be
    // written.
    bool WriteHeader(const QString& path);
    // Appends one ENTITIES section with the faces of the mesh (decimated first
    // when the options ask for it). False when the file could not be written.
    bool WriteEntities(vtkPolyData* mesh, const ZynDxfExportOptions& options);
    // Appends "0", "EOF" (no line end after it) and puts the file in place of
    // the target, then reports the export: success only when every operation
    // of this export succeeded and the file replaced the target, else the
    // error. Returns whether the whole export succeeded.
    bool WriteEndOfFile();

    // The 3DFACE lines of every cell of the mesh, in cell order (vertices,
    // lines, polygons, strips); a cell without points gives nothing.
    static std::string FacesText(vtkPolyData* mesh);
    // A coordinate as the classic stream writes it (six significant digits).
    static std::string NumberText(double value);

private:
    // Writes to the pending file; a failure discards it.
    bool Append(const std::string& text);
    void Fail(const QString& reason);

    std::unique_ptr<QSaveFile> m_file;
    QString m_path;
    bool m_allWritten = true;
};
