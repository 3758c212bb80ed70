#include "prediction/meshing/ZynMeshFileCache.h"

#include <QFile>

#include <vtkCellArray.h>
#include <vtkCellType.h>
#include <vtkDataObject.h>
#include <vtkGeometryFilter.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkUnstructuredGrid.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <new>
#include <vector>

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

// The legacy VTK text the meshing writes (gmsh's ASCII files: an unstructured
// grid of points, cells and cell types; polydata of points and cell lists),
// read here rather than by VTK's legacy reader, which crashes on some damaged
// files. Data attributes after the geometry are not read. Anything else, or
// a count beyond what the file can hold, refuses the file.
class LegacyText
{
public:
    explicit LegacyText(const QByteArray& bytes)
        : m_begin(bytes.constData())
        , m_end(bytes.constData() + bytes.size())
        , m_cursor(m_begin)
    { }

    // The next line, without its line break (the header is read by lines).
    QByteArray Line()
    {
        const char* start = m_cursor;
        while (m_cursor < m_end && *m_cursor != '\n')
            ++m_cursor;
        QByteArray line(start, int(m_cursor - start));
        if (m_cursor < m_end)
            ++m_cursor;
        return line.trimmed();
    }
    // The next blank-separated word; empty at the end.
    QByteArray Word()
    {
        while (m_cursor < m_end && std::isspace(static_cast<unsigned char>(*m_cursor)))
            ++m_cursor;
        const char* start = m_cursor;
        while (m_cursor < m_end && !std::isspace(static_cast<unsigned char>(*m_cursor)))
            ++m_cursor;
        return QByteArray(start, int(m_cursor - start));
    }
    // A count of items that the rest of the file can hold, each item taking
    // at least `itemBytes` (a number and the blank before it: two bytes), so
    // that nothing is allocated for items the file cannot hold.
    bool Count(qint64& value, qint64 itemBytes = 2)
    {
        return Integer(value) && value >= 0 && value <= (m_end - m_cursor) / itemBytes;
    }
    bool Integer(qint64& value)
    {
        const QByteArray word = Word();
        const auto result = std::from_chars(word.constData(), word.constData() + word.size(), value);
        return !word.isEmpty() && result.ec == std::errc() && result.ptr == word.constData() + word.size();
    }
    bool Real(double& value)
    {
        const QByteArray word = Word();
        const auto result = std::from_chars(word.constData(), word.constData() + word.size(), value);
        return !word.isEmpty() && result.ec == std::errc() && result.ptr == word.constData() + word.size()
            && std::isfinite(value);
    }

private:
    const char* m_begin;
    const char* m_end;
    const char* m_cursor;
};

// "n size" and then n cells of "k id id ...", the ids within the points and
// k at least `fewest`.
bool readCells(LegacyText& text, vtkIdType points, vtkCellArray* cells, QVector<vtkIdType>* sizes = nullptr,
    qint64 fewest = 0)
{
    qint64 count = 0;
    qint64 size = 0;
    if (!text.Count(count) || !text.Count(size))
        return false;
    qint64 read = 0;
    std::vector<vtkIdType> ids;
    for (qint64 cell = 0; cell < count; ++cell) {
        qint64 k = 0;
        if (!text.Count(k) || k < fewest || read + 1 + k > size)
            return false;
        ids.resize(std::size_t(k));
        for (qint64 i = 0; i < k; ++i) {
            qint64 id = 0;
            if (!text.Integer(id) || id < 0 || id >= points)
                return false;
            ids[std::size_t(i)] = vtkIdType(id);
        }
        read += 1 + k;
        cells->InsertNextCell(vtkIdType(k), ids.data());
        if (sizes)
            sizes->append(vtkIdType(k));
    }
    return read == size;
}

// Parses the file's geometry into `output` (a vtkUnstructuredGrid or a
// vtkPolyData by its DATASET line); false when the file is refused.
vtkSmartPointer<vtkDataObject> parseLegacy(const QByteArray& bytes)
{
    LegacyText text(bytes);
    if (!text.Line().startsWith("# vtk DataFile Version"))
        return nullptr;
    text.Line(); // the title
    if (text.Line() != "ASCII" || text.Word() != "DATASET")
        return nullptr;
    const QByteArray kind = text.Word();
    const bool grid = kind == "UNSTRUCTURED_GRID";
    if (!grid && kind != "POLYDATA")
        return nullptr;

    auto points = vtkSmartPointer<vtkPoints>::New();
    vtkSmartPointer<vtkCellArray> cells;
    QVector<vtkIdType> cellSizes;
    std::vector<int> cellTypes;
    auto polyData = vtkSmartPointer<vtkPolyData>::New();
    bool havePoints = false;
    for (QByteArray word = text.Word(); !word.isEmpty(); word = text.Word()) {
        if (word == "POINTS" && !havePoints) {
            qint64 count = 0;
            // A point is three numbers.
            const bool counted = text.Count(count, 6);
            const QByteArray type = text.Word();
            if (!counted || (type != "float" && type != "double"))
                return nullptr;
            const bool single = type == "float";
            points->SetDataType(single ? VTK_FLOAT : VTK_DOUBLE);
            points->SetNumberOfPoints(vtkIdType(count));
            // A value finite as a double may not be as the float it is stored in.
            const auto fits = [single](double value) {
                return !single || std::abs(value) <= double(std::numeric_limits<float>::max());
            };
            for (qint64 i = 0; i < count; ++i) {
                double p[3];
                if (!text.Real(p[0]) || !text.Real(p[1]) || !text.Real(p[2]) || !fits(p[0]) || !fits(p[1])
                    || !fits(p[2]))
                    return nullptr;
                points->SetPoint(vtkIdType(i), p);
            }
            havePoints = true;
        } else if (grid && word == "CELLS" && havePoints && !cells) {
            cells = vtkSmartPointer<vtkCellArray>::New();
            if (!readCells(text, points->GetNumberOfPoints(), cells, &cellSizes))
                return nullptr;
        } else if (grid && word == "CELL_TYPES" && cells && cellTypes.empty()) {
            qint64 count = 0;
            if (!text.Count(count) || count != cellSizes.size())
                return nullptr;
            cellTypes.resize(std::size_t(count));
            for (qint64 i = 0; i < count; ++i) {
                qint64 type = 0;
                if (!text.Integer(type) || !surfaceCell(int(type), cellSizes.at(int(i))))
                    return nullptr;
                cellTypes[std::size_t(i)] = int(type);
            }
        } else if (!grid && havePoints
            && (word == "VERTICES" || word == "LINES" || word == "POLYGONS" || word == "TRIANGLE_STRIPS")) {
            // Each cell with the points its kind needs: a vertex one, a line
            // two, a polygon or a strip three.
            const qint64 fewest = word == "VERTICES" ? 1 : word == "LINES" ? 2 : 3;
            auto list = vtkSmartPointer<vtkCellArray>::New();
            if (!readCells(text, points->GetNumberOfPoints(), list, nullptr, fewest))
                return nullptr;
            if (word == "VERTICES")
                polyData->SetVerts(list);
            else if (word == "LINES")
                polyData->SetLines(list);
            else if (word == "POLYGONS")
                polyData->SetPolys(list);
            else
                polyData->SetStrips(list);
        } else if (word == "POINT_DATA" || word == "CELL_DATA" || word == "FIELD") {
            break;
        } else {
            return nullptr;
        }
    }
    if (!grid) {
        polyData->SetPoints(points);
        return polyData;
    }
    if (cells && cellTypes.size() != std::size_t(cellSizes.size()))
        return nullptr;
    auto output = vtkSmartPointer<vtkUnstructuredGrid>::New();
    output->SetPoints(points);
    if (cells)
        output->SetCells(cellTypes.data(), cells);
    return output;
}

} // namespace

vtkSmartPointer<vtkPolyData> ZynMeshFileCache::Parse(const QByteArray& bytes, bool* usable)
{
    auto polyData = vtkSmartPointer<vtkPolyData>::New();
    if (usable)
        *usable = true;
    if (bytes.isEmpty())
        return polyData;
    vtkSmartPointer<vtkDataObject> output;
    try {
        output = parseLegacy(bytes);
    } catch (const std::bad_alloc&) {
        // VTK's arrays throw when they cannot allocate: a mesh too large to hold is refused.
        output = nullptr;
    }
    if (usable)
        *usable = output != nullptr;
    if (auto* grid = vtkUnstructuredGrid::SafeDownCast(output)) {
        vtkNew<vtkGeometryFilter> geometry;
        geometry->SetInputData(grid);
        geometry->Update();
        polyData->DeepCopy(geometry->GetOutput());
    } else if (auto* read = vtkPolyData::SafeDownCast(output)) {
        polyData->DeepCopy(read);
    }
    return polyData;
}

bool ZynMeshFileCache::Stamp::operator==(const Stamp& other) const
{
    return known && other.known && device == other.device && inode == other.inode && size == other.size
        && modified == other.modified && changed == other.changed;
}

ZynMeshFileCache::Stamp ZynMeshFileCache::StampOf(const QString& fileName)
{
    Stamp stamp;
    struct stat status;
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0)
        return stamp;
    auto nanoseconds = [](const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    stamp.known = true;
    stamp.device = quint64(status.st_dev);
    stamp.inode = quint64(status.st_ino);
    stamp.size = qint64(status.st_size);
    stamp.modified = nanoseconds(status.st_mtim);
    stamp.changed = nanoseconds(status.st_ctim);
    return stamp;
}

ZynMeshFileCache::Entry& ZynMeshFileCache::Lookup(const QString& fileName)
{
    const Stamp stamp = StampOf(fileName);
    auto found = m_entries.find(fileName);
    if (found != m_entries.end() && found->settled && found->stamp == stamp) {
        found->used = true;
        return *found;
    }
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    const qint64 age
        = qint64(now.tv_sec) * 1000000000 + now.tv_nsec - std::max(stamp.modified, stamp.changed);
    const bool settled = stamp.known && age > qint64(m_settledSeconds * 1e9);

    QFile file(fileName);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (found != m_entries.end() && found->bytes == bytes) {
        found->stamp = stamp;
        found->settled = settled;
        found->used = true;
        return *found;
    }
    ++m_parses;
    Entry entry;
    entry.stamp = stamp;
    entry.settled = settled;
    entry.bytes = bytes;
    entry.mesh = Parse(bytes, &entry.usable);
    entry.used = true;
    return *m_entries.insert(fileName, std::move(entry));
}

vtkSmartPointer<vtkPolyData> ZynMeshFileCache::Read(const QString& fileName)
{
    return Lookup(fileName).mesh;
}

vtkSmartPointer<vtkPolyData> ZynMeshFileCache::UsableMesh(const QString& fileName)
{
    const Entry& entry = Lookup(fileName);
    return entry.usable ? entry.mesh : nullptr;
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
