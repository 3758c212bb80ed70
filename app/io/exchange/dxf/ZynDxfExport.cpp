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
#include <vtkSmartPointer.h>
#include <vtkTriangleFilter.h>

#include <locale>
#include <sstream>

namespace {
// Slider positions 1 to 10 map linearly onto targets 0.5 to 0.85.
constexpr double kReductionSlope = 0.38888888888888884; // 0.35 / 0.9

std::ostringstream ClassicStream()
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream.precision(6);
    return stream;
}
} // namespace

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
    // The cell arrays are read directly: no cell map is built, so a cell
    // without points cannot upset it.
    for (vtkCellArray* cells : { mesh->GetVerts(), mesh->GetLines(), mesh->GetPolys(), mesh->GetStrips() }) {
        if (!cells)
            continue;
        vtkNew<vtkIdList> ids;
        const vtkIdType cellCount = cells->GetNumberOfCells();
        for (vtkIdType cell = 0; cell < cellCount; ++cell) {
            cells->GetCellAtId(cell, ids);
            const vtkIdType count = ids->GetNumberOfIds();
            if (count == 0)
                continue;
            bool valid = true;
            for (vtkIdType j = 0; j < count; ++j)
                valid = valid && ids->GetId(j) >= 0 && ids->GetId(j) < pointCount;
            if (!valid)
                continue;
            stream << "0\n3DFACE\n8\n0\n";
            const vtkIdType corners = count < 4 ? 4 : count;
            for (vtkIdType j = 0; j < corners; ++j) {
                double point[3];
                points->GetPoint(ids->GetId(j < count ? j : count - 1), point);
                const long long code = static_cast<long long>(j);
                stream << 10 + code << '\n' << point[0] << '\n';
                stream << 20 + code << '\n' << point[1] << '\n';
                stream << 30 + code << '\n' << point[2] << '\n';
            }
        }
    }
    return stream.str();
}

ZynDxfExport::ZynDxfExport() = default;

ZynDxfExport::~ZynDxfExport() = default;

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
    if (m_file->write(text.data(), size) != size || !m_file->flush()) {
        Fail(m_file->errorString());
        return false;
    }
    return true;
}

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
    return Append("999\nThis file is exported from TARVEK3D\n0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n");
}

bool ZynDxfExport::WriteEntities(vtkPolyData* mesh, const ZynDxfExportOptions& options)
{
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    if (mesh) {
        vtkSmartPointer<vtkPolyData> faces = vtkSmartPointer<vtkPolyData>::New();
        if (options.decimate) {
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
    text += "0\nENDSEC\n";
    return Append(text);
}

bool ZynDxfExport::WriteEndOfFile()
{
    if (Append("0\nEOF") && !m_file->commit())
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
    return m_allWritten;
}
