/*
 * Writes meshes as the 3DFACE entities of a DXF text file. WriteHeader opens the file,
 * WriteEntities may then be called once per mesh, and WriteEndOfFile closes the section, commits
 * and reports to the user. The text goes through Append, and a failure anywhere drops the file and
 * is remembered in m_allWritten, so the later steps write nothing and the end reports the export
 * as failed.
 */
#include "io/exchange/dxf/ZynDxfExport.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"

#include <QSaveFile>

#include <vtkCellArray.h>
#include <vtkCleanPolyData.h>
#include <vtkDecimatePro.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolygon.h>
#include <vtkSmartPointer.h>
#include <vtkTriangleFilter.h>

#include <locale>
#include <sstream>

namespace {
// Slider positions 1 to 10 map linearly onto targets 0.5 to 0.85.
constexpr double kReductionSlope = 0.38888888888888884; // 0.35 / 0.9

// The classic locale keeps the decimal point and leaves out digit grouping; under some global
// locales 1234.5 would come out as 1.234,5, which a DXF reader cannot parse.
std::ostringstream ClassicStream()
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    // Millimetres at 10 km: the face positions survive an export.
    stream.precision(10);
    return stream;
}

// The header and the opening of the one ENTITIES section: an R12 file (no
// handles or tables needed) whose drawing unit is the metre.
constexpr const char* FileStart
    = "999\nThis file is exported from TARVEK3D\n"
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$INSUNITS\n70\n6\n0\nENDSEC\n"
      "0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n";

// One 3DFACE of three or four corners (a triangle repeats its third corner).
void writeFace(std::ostringstream& stream, vtkPoints* points, const vtkIdType* ids, int count)
{
    stream << "0\n3DFACE\n8\n0\n";
    for (int j = 0; j < 4; ++j) {
        double point[3];
        // Missing corners repeat the last one: two ids a, b are written as a, b, b, b. The count
        // must be at least 1.
        points->GetPoint(ids[j < count ? j : count - 1], point);
        stream << 10 + j << '\n' << point[0] << '\n';
        stream << 20 + j << '\n' << point[1] << '\n';
        stream << 30 + j << '\n' << point[2] << '\n';
    }
}
} // namespace

// A factor of 0 means no reduction. Otherwise 0.1 gives 0.5, 0.5 gives about 0.656 and 1.0 gives
// 0.85; the value is not clamped.
ZynDxfExportOptions ZynDxfExportOptions::FromReductionFactor(double factor)
{
    ZynDxfExportOptions options;
    if (factor != 0.0) {
        options.decimate = true;
        options.targetReduction = (factor - 0.1) * kReductionSlope + 0.5;
    }
    return options;
}

std::string ZynDxfExport::NumberText(double value)
{
    std::ostringstream stream = ClassicStream();
    stream << value;
    return stream.str();
}

std::string ZynDxfExport::FacesText(vtkPolyData* mesh)
{
    std::ostringstream stream = ClassicStream();
    if (!mesh)
        return stream.str();
    vtkPoints* points = mesh->GetPoints();
    const vtkIdType pointCount = points ? points->GetNumberOfPoints() : 0;
    // The position in this array is the kind tested below: 0 vertices, 1 lines, 2 polygons, 3
    // strips.
    vtkCellArray* const arrays[]
        = { mesh->GetVerts(), mesh->GetLines(), mesh->GetPolys(), mesh->GetStrips() };
    vtkNew<vtkIdList> ids;
    vtkNew<vtkIdList> triangles;
    vtkNew<vtkPolygon> polygon;
    // The cell arrays are read directly: no cell map is built, so a cell
    // without points cannot upset it.
    for (int kind = 0; kind < 4; ++kind) {
        vtkCellArray* cells = arrays[kind];
        if (!cells)
            continue;
        const vtkIdType cellCount = cells->GetNumberOfCells();
        for (vtkIdType cell = 0; cell < cellCount; ++cell) {
            cells->GetCellAtId(cell, ids);
            const vtkIdType count = ids->GetNumberOfIds();
            if (count == 0)
                continue;
            bool valid = true;
            // vtkPoints does not check ids, so a cell with one id out of range is left out whole.
            for (vtkIdType j = 0; j < count; ++j)
                valid = valid && ids->GetId(j) >= 0 && ids->GetId(j) < pointCount;
            if (!valid)
                continue;
            const vtkIdType* id = ids->GetPointer(0);
            // A strip of 5 points gives the triangles 0-1-2, 1-2-3 and 2-3-4.
            if (kind == 3) {
                // A strip: its triangles (a strip of four is no quad in corner order).
                for (vtkIdType j = 0; j + 2 < count; ++j)
                    writeFace(stream, points, id + j, 3);
                if (count < 3)
                    writeFace(stream, points, id, int(count));
            } else if (count <= 4) {
                // Vertex and line cells of up to four points end here too, as a single face; the
                // branches for those kinds further down see five or more.
                writeFace(stream, points, id, int(count));
            } else if (kind == 2) {
                // A 3DFACE holds four corners at most: larger faces go as triangles.
                polygon->Initialize(int(count), ids->GetPointer(0), points);
                triangles->Reset();
                if (polygon->Triangulate(triangles) && triangles->GetNumberOfIds() >= 3) {
                    for (vtkIdType j = 0; j + 2 < triangles->GetNumberOfIds(); j += 3) {
                        // Triangulate numbers the polygon's own corners from 0, so each result is
                        // mapped through id back to the mesh's points.
                        const vtkIdType corner[3] = { id[triangles->GetId(j)], id[triangles->GetId(j + 1)],
                            id[triangles->GetId(j + 2)] };
                        writeFace(stream, points, corner, 3);
                    }
                } else {
                    // Degenerate: a fan over its corners keeps every edge's points.
                    for (vtkIdType j = 1; j + 1 < count; ++j) {
                        // Six corners give four triangles, all sharing corner 0.
                        const vtkIdType corner[3] = { id[0], id[j], id[j + 1] };
                        writeFace(stream, points, corner, 3);
                    }
                }
            } else if (kind == 1) {
                // A polyline becomes one face per edge, its second end repeated to fill the
                // corners.
                for (vtkIdType j = 0; j + 1 < count; ++j)
                    writeFace(stream, points, id + j, 2);
            } else {
                for (vtkIdType j = 0; j < count; ++j)
                    writeFace(stream, points, id + j, 1);
            }
        }
    }
    return stream.str();
}

ZynDxfExport::ZynDxfExport() = default;

ZynDxfExport::~ZynDxfExport() = default;

// Callers may pass the file's own errorString: it is returned by value, so the reason outlives the
// reset.
void ZynDxfExport::Fail(const QString& reason)
{
    m_allWritten = false;
    // Destroying an uncommitted save file removes its temporary file.
    m_file.reset();
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_ERROR, QStringLiteral("DXF export: cannot write ") + m_path + QStringLiteral(": ") + reason);
}

bool ZynDxfExport::Append(const std::string& text)
{
    if (!m_file) {
        m_allWritten = false;
        return false;
    }
    const qint64 size = static_cast<qint64>(text.size());
    // The write may only reach a buffer; flushing at once brings a full disk to light at this
    // step.
    if (m_file->write(text.data(), size) != size || !m_file->flush()) {
        Fail(m_file->errorString());
        return false;
    }
    return true;
}

// Starts afresh: an export left unfinished is discarded, and m_allWritten is set before the first
// check that can fail.
bool ZynDxfExport::WriteHeader(const QString& path)
{
    m_file.reset();
    m_path = path;
    m_allWritten = true;
    if (path.isEmpty()) {
        Fail(QStringLiteral("no file name"));
        return false;
    }
    m_file = std::make_unique<QSaveFile>(path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        Fail(m_file->errorString());
        return false;
    }
    return Append(FileStart);
}

bool ZynDxfExport::WriteEntities(vtkPolyData* mesh, const ZynDxfExportOptions& options)
{
    std::string text;
    if (mesh) {
        vtkSmartPointer<vtkPolyData> faces = vtkSmartPointer<vtkPolyData>::New();
        if (options.decimate) {
            // vtkDecimatePro works on triangles only, so the mesh is split first; the cleaning
            // afterwards merges coincident points.
            vtkNew<vtkTriangleFilter> triangles;
            triangles->SetInputData(mesh);
            triangles->Update();
            vtkNew<vtkDecimatePro> decimate;
            decimate->SetInputConnection(triangles->GetOutputPort());
            decimate->SetTargetReduction(options.targetReduction);
            decimate->Update();
            vtkNew<vtkCleanPolyData> clean;
            clean->SetInputConnection(decimate->GetOutputPort());
            clean->Update();
            faces->DeepCopy(clean->GetOutput());
        } else {
            faces->DeepCopy(mesh);
        }
        text += FacesText(faces);
    }
    // A null mesh adds no text, but the result still tells whether the file is in order.
    return Append(text);
}

bool ZynDxfExport::WriteEndOfFile()
{
    // QSaveFile puts the new content in place of the target only on commit, so a failed export
    // leaves an existing file as it was. Append must be tested first: after a failure m_file is
    // null and cannot be committed.
    if (Append("0\nENDSEC\n0\nEOF") && !m_file->commit())
        Fail(m_file->errorString());
    m_file.reset();
    if (ZynMessageHandler* messages = ZynMessageHandler::instance()) {
        if (m_allWritten)
            messages->ShowMessage(
                ZYN_MESSAGE_SUCCESS, QStringLiteral("Loudspeaker Data exported Successfully"), QString(), -1);
        else
            messages->ShowMessage(
                ZYN_MESSAGE_ERROR, QStringLiteral("Loudspeaker Data export failed"), QString(), -1);
    }
    // Covers the whole export, not just this step: an earlier failed write also gives false.
    return m_allWritten;
}

std::string ZynDxfExport::FileStartText()
{
    return FileStart;
}
