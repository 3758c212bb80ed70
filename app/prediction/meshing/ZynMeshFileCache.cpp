#include "prediction/meshing/ZynMeshFileCache.h"

#include <QFile>

#include <vtkCellArray.h>
#include <vtkCellArrayIterator.h>
#include <vtkCellType.h>
#include <vtkDataObject.h>
#include <vtkGenericDataObjectReader.h>
#include <vtkGeometryFilter.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkUnstructuredGrid.h>

namespace {

// The cells a face mesh may hold, with the fewest points each needs (and,
// for the fixed kinds, exactly that many).
bool surfaceCell(int type, vtkIdType points)
{
    switch (type) {
    case VTK_VERTEX:
        return points == 1;
    case VTK_POLY_VERTEX:
        return points >= 1;
    case VTK_LINE:
        return points == 2;
    case VTK_POLY_LINE:
        return points >= 2;
    case VTK_TRIANGLE:
        return points == 3;
    case VTK_TRIANGLE_STRIP:
    case VTK_POLYGON:
        return points >= 3;
    case VTK_PIXEL:
    case VTK_QUAD:
        return points == 4;
    default:
        return false;
    }
}

// Every point index of every cell names a point of the mesh.
bool indicesInRange(vtkCellArray* cells, vtkIdType pointCount)
{
    if (!cells)
        return true;
    auto iterator = vtk::TakeSmartPointer(cells->NewIterator());
    for (iterator->GoToFirstCell(); !iterator->IsDoneWithTraversal(); iterator->GoToNextCell()) {
        vtkIdType size = 0;
        const vtkIdType* ids = nullptr;
        iterator->GetCurrentCell(size, ids);
        for (vtkIdType i = 0; i < size; ++i) {
            if (ids[i] < 0 || ids[i] >= pointCount)
                return false;
        }
    }
    return true;
}

bool usableGrid(vtkUnstructuredGrid* grid)
{
    vtkCellArray* cells = grid->GetCells();
    const vtkIdType pointCount = grid->GetNumberOfPoints();
    if (!cells)
        return grid->GetNumberOfCells() == 0;
    if (cells->GetNumberOfCells() != grid->GetNumberOfCells() || !indicesInRange(cells, pointCount))
        return false;
    auto iterator = vtk::TakeSmartPointer(cells->NewIterator());
    vtkIdType cell = 0;
    for (iterator->GoToFirstCell(); !iterator->IsDoneWithTraversal(); iterator->GoToNextCell(), ++cell) {
        if (!surfaceCell(grid->GetCellType(cell), iterator->GetCurrentCell()->GetNumberOfIds()))
            return false;
    }
    return true;
}

bool usablePolyData(vtkPolyData* polyData)
{
    const vtkIdType pointCount = polyData->GetNumberOfPoints();
    return indicesInRange(polyData->GetVerts(), pointCount)
        && indicesInRange(polyData->GetLines(), pointCount)
        && indicesInRange(polyData->GetPolys(), pointCount)
        && indicesInRange(polyData->GetStrips(), pointCount);
}

// Each section of the legacy format starts with its keyword and counts; an
// item takes at least one byte, so a count beyond the file's size is a lie
// that would have the reader allocate for it.
bool countsWithinSize(const QByteArray& bytes)
{
    static const char* const keywords[] = { "POINTS", "CELLS", "CELL_TYPES", "VERTICES", "LINES", "POLYGONS",
        "TRIANGLE_STRIPS", "POINT_DATA", "CELL_DATA", "FIELD", "DIMENSIONS", "X_COORDINATES", "Y_COORDINATES",
        "Z_COORDINATES", "LOOKUP_TABLE", "COLOR_SCALARS", "TEXTURE_COORDINATES", "OFFSETS", "CONNECTIVITY" };
    int start = 0;
    while (start < bytes.size()) {
        int end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArray line = bytes.mid(start, qMin(end - start, 256)).trimmed();
        start = end + 1;
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.isEmpty())
            continue;
        bool keyword = false;
        for (const char* name : keywords)
            keyword = keyword || words.first().toUpper() == name;
        if (!keyword)
            continue;
        for (int i = 1; i < words.size(); ++i) {
            bool number = false;
            const qint64 count = words.at(i).toLongLong(&number);
            if (number && (count < 0 || count > bytes.size()))
                return false;
        }
    }
    return true;
}

} // namespace

vtkSmartPointer<vtkPolyData> ZynMeshFileCache::Parse(const QByteArray& bytes, bool* usable)
{
    auto polyData = vtkSmartPointer<vtkPolyData>::New();
    if (usable)
        *usable = true;
    if (bytes.isEmpty())
        return polyData;
    if (!countsWithinSize(bytes)) {
        if (usable)
            *usable = false;
        return polyData;
    }
    vtkNew<vtkGenericDataObjectReader> reader;
    reader->ReadFromInputStringOn();
    reader->SetInputString(bytes.constData(), bytes.size());
    reader->Update();
    vtkDataObject* output = reader->GetOutput();
    if (!output)
        return polyData;
    bool accepted = true;
    if (output->GetDataObjectType() == VTK_UNSTRUCTURED_GRID) {
        accepted = usableGrid(reader->GetUnstructuredGridOutput());
        if (accepted) {
            vtkNew<vtkGeometryFilter> geometry;
            geometry->SetInputConnection(reader->GetOutputPort(0));
            geometry->Update();
            polyData->DeepCopy(geometry->GetOutput());
        }
    } else if (output->GetDataObjectType() == VTK_POLY_DATA) {
        accepted = usablePolyData(reader->GetPolyDataOutput());
        if (accepted)
            polyData->DeepCopy(reader->GetPolyDataOutput());
    }
    if (usable)
        *usable = accepted;
    return polyData;
}

ZynMeshFileCache::Entry& ZynMeshFileCache::Lookup(const QString& fileName)
{
    QFile file(fileName);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    auto found = m_entries.find(fileName);
    if (found != m_entries.end() && found->bytes == bytes) {
        found->used = true;
        return *found;
    }
    ++m_parses;
    Entry entry;
    entry.bytes = bytes;
    entry.mesh = Parse(bytes, &entry.usable);
    entry.used = true;
    return *m_entries.insert(fileName, std::move(entry));
}

vtkSmartPointer<vtkPolyData> ZynMeshFileCache::Read(const QString& fileName)
{
    return Lookup(fileName).mesh;
}

bool ZynMeshFileCache::IsUsable(const QString& fileName)
{
    return Lookup(fileName).usable;
}

void ZynMeshFileCache::EndWalk()
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!it->used) {
            it = m_entries.erase(it);
        } else {
            it->used = false;
            ++it;
        }
    }
}
