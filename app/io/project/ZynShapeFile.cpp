#include "io/project/ZynShapeFile.h"

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BinTools.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressScope.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <fstream>
#include <new>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Ends the BRep reader's loops once the time is up; the reader looks at it
// between the items of each table.
class Deadline : public Message_ProgressIndicator
{
public:
    explicit Deadline(int milliseconds)
        : m_milliseconds(milliseconds)
    {
        m_timer.start();
    }
    Standard_Boolean UserBreak() override { return m_timer.hasExpired(m_milliseconds); }
    void Show(const Message_ProgressScope&, const Standard_Boolean) override { }

private:
    QElapsedTimer m_timer;
    int m_milliseconds;
};

// Every table of the format starts with its name and its number of items;
// each item takes at least one byte, so a count beyond the file's size is a
// lie that would have the reader allocate and loop for it.
QString countProblem(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the file cannot be read: %1").arg(file.errorString());
    static const QRegularExpression header(QStringLiteral(
        "^(Locations|Curve2ds|Curves|Polygon3D|PolygonOnTriangulations|Surfaces|Triangulations|TShapes)"
        "\\s+(-?\\d+)"));
    while (!file.atEnd()) {
        // Lines of the format are short; a long one is no header.
        const QByteArray line = file.readLine(256);
        if (line.isEmpty() || !(line.at(0) >= 'A' && line.at(0) <= 'Z'))
            continue;
        const QRegularExpressionMatch match = header.match(QString::fromLatin1(line));
        if (!match.hasMatch())
            continue;
        bool ok = false;
        const qint64 count = match.captured(2).toLongLong(&ok);
        if (!ok || count < 0 || count > size)
            return QStringLiteral("its table %1 claims %2 items, more than the file can hold")
                .arg(match.captured(1), match.captured(2));
    }
    return QString();
}

struct ShapeCheck
{
    QHash<const void*, qint64> faceOccurrences; // by shared shape
    QString problem;
};

bool allowedChild(TopAbs_ShapeEnum parent, TopAbs_ShapeEnum child)
{
    switch (parent) {
    case TopAbs_COMPOUND:
        return true;
    case TopAbs_COMPSOLID:
        return child == TopAbs_SOLID;
    case TopAbs_SOLID:
        return child == TopAbs_SHELL;
    case TopAbs_SHELL:
        return child == TopAbs_FACE;
    case TopAbs_FACE:
        return child == TopAbs_WIRE;
    case TopAbs_WIRE:
        return child == TopAbs_EDGE;
    case TopAbs_EDGE:
        return child == TopAbs_VERTEX;
    default:
        return false;
    }
}

QString shapeKind(TopAbs_ShapeEnum type)
{
    static const char* const names[]
        = { "compound", "compsolid", "solid", "shell", "face", "wire", "edge", "vertex", "shape" };
    return QString::fromLatin1(names[qBound(0, int(type), 8)]);
}

// An edge needs a 3D curve unless it is degenerate: the copy a placement
// makes keeps an edge's curves on its faces only with its 3D curve, and the
// next save writes that copy.
bool edgeHasCurve(const TopoDS_Edge& edge)
{
    if (BRep_Tool::Degenerated(edge))
        return true;
    double first = 0.0;
    double last = 0.0;
    // The curve as stored: a located edge's curve is not copied to be placed.
    TopLoc_Location location;
    return !BRep_Tool::Curve(edge, location, first, last).IsNull();
}

// The face's stored triangulation is drawn and picked as it stands: every
// triangle's nodes must be among its nodes, and the nodes finite.
bool triangulationSound(const TopoDS_Face& face)
{
    TopLoc_Location location;
    const Handle(Poly_Triangulation)& triangulation = BRep_Tool::Triangulation(face, location);
    if (triangulation.IsNull())
        return true;
    const int nodes = triangulation->NbNodes();
    for (int i = 1; i <= nodes; ++i) {
        const gp_Pnt node = triangulation->Node(i);
        if (!std::isfinite(node.X()) || !std::isfinite(node.Y()) || !std::isfinite(node.Z()))
            return false;
    }
    for (int i = 1; i <= triangulation->NbTriangles(); ++i) {
        int n[3] = { 0, 0, 0 };
        triangulation->Triangle(i).Get(n[0], n[1], n[2]);
        for (const int node : n) {
            if (node < 1 || node > nodes)
                return false;
        }
    }
    return true;
}

// Faces the meshing visits below `shape`, counting shared sub-shapes each
// time they are reached, as an explorer does; each shared shape is checked
// once. -1 once a problem is found.
qint64 visit(const TopoDS_Shape& shape, ShapeCheck& check)
{
    const void* key = shape.TShape().get();
    const auto known = check.faceOccurrences.constFind(key);
    if (known != check.faceOccurrences.constEnd())
        return *known;
    // Entered before its children: a cycle meets the mark and stops.
    check.faceOccurrences.insert(key, 0);
    const TopAbs_ShapeEnum type = shape.ShapeType();
    qint64 faces = type == TopAbs_FACE ? 1 : 0;
    TopLoc_Location location;
    if (type == TopAbs_FACE && BRep_Tool::Surface(TopoDS::Face(shape), location).IsNull()) {
        check.problem = QStringLiteral("a face has no surface");
        return -1;
    }
    for (TopoDS_Iterator it(shape, false, false); it.More(); it.Next()) {
        const TopoDS_Shape& child = it.Value();
        if (child.IsNull() || !allowedChild(type, child.ShapeType())) {
            check.problem
                = QStringLiteral("a %1 holds a %2")
                      .arg(shapeKind(type),
                          child.IsNull() ? QStringLiteral("null shape") : shapeKind(child.ShapeType()));
            return -1;
        }
        const qint64 below = visit(child, check);
        if (below < 0)
            return -1;
        faces += below;
        if (faces > ZynShapeFile::MaxFaceOccurrences) {
            check.problem = QStringLiteral("it has more than %1 faces").arg(ZynShapeFile::MaxFaceOccurrences);
            return -1;
        }
    }
    if (type == TopAbs_FACE) {
        const TopoDS_Face face = TopoDS::Face(shape);
        if (!triangulationSound(face)) {
            check.problem = QStringLiteral("the mesh of a face is damaged");
            return -1;
        }
        for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next()) {
            if (!edgeHasCurve(TopoDS::Edge(edges.Current()))) {
                check.problem = QStringLiteral("an edge of a face has no curve");
                return -1;
            }
        }
    }
    check.faceOccurrences.insert(key, faces);
    return faces;
}

std::atomic<int> g_readTimeLimitForTesting { 0 };

int readTimeLimitMs()
{
    const int limit = g_readTimeLimitForTesting;
    return limit > 0 ? limit : ZynShapeFile::ReadTimeLimitMs;
}

QString timeLimitText()
{
    return QStringLiteral("reading it took longer than %1 s").arg(ZynShapeFile::ReadTimeLimitMs / 1000);
}

std::atomic<int> g_textParses { 0 };
std::atomic<int> g_readsTakenAhead { 0 };

// Reads the file with BRepTools; the reason when it fails, else an empty text.
QString readShape(const QString& path, TopoDS_Shape& shape, bool* timedOut = nullptr)
{
    ++g_textParses;
    std::ifstream stream(QFile::encodeName(path).constData(), std::ios::in | std::ios::binary);
    if (!stream)
        return QStringLiteral("the file cannot be read");
    // A read that fails throws at once: the BRep reader would go on reading
    // nothing from the failed stream, in some loops for ever.
    stream.exceptions(std::ios::failbit | std::ios::badbit);
    Handle(Deadline) deadline = new Deadline(readTimeLimitMs());
    try {
        BRep_Builder builder;
        BRepTools::Read(shape, stream, builder, deadline->Start());
        if (deadline->UserBreak()) {
            if (timedOut)
                *timedOut = true;
            return timeLimitText();
        }
    } catch (const std::ios::failure&) {
        return QStringLiteral("the file is damaged or cut short");
    } catch (const std::bad_alloc&) {
        return QStringLiteral("there is not enough memory to read it");
    } catch (const Standard_Failure& failure) {
        return QString::fromUtf8(failure.GetMessageString());
    } catch (const std::exception& failure) {
        return QString::fromLocal8Bit(failure.what());
    }
    return QString();
}

// The child's exit status when it read the shape, found it sound and wrote
// it in the binary format.
constexpr int childWroteShape = 0;
constexpr int childFoundProblem = 3;
// The child's read ran out of time: the parent must not read the file
// itself (when it waited elsewhere meanwhile, the child stops first).
constexpr int childTimedOut = 4;

// The BRep reader itself crashes on some damaged files (a trimmed curve
// whose basis curve is of no known kind, for one): the file is read once in
// a child process first, which may crash or be stopped at the time limit
// without harm. A child that read a sound shape hands it over in OCCT's
// binary format at `handover`, which reads many times faster than the text,
// so the text is parsed once. The child's process id, or -1 when none could
// be started.
pid_t startChild(const QString& path, const QString& handover)
{
    const QByteArray handoverName = QFile::encodeName(handover);
    const pid_t child = fork();
    if (child != 0)
        return child < 0 ? -1 : child;
    // Not the program's crash: no crash record.
    for (int signal : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT })
        std::signal(signal, SIG_DFL);
    // Whatever happens, the child ends here: an exception let out would run
    // the program on in the child.
    try {
        TopoDS_Shape shape;
        bool timedOut = false;
        if (!readShape(path, shape, &timedOut).isEmpty())
            _exit(timedOut ? childTimedOut : childFoundProblem);
        if (!ZynShapeFile::Problem(shape).isEmpty())
            _exit(childFoundProblem);
        const bool written = !handoverName.isEmpty() && BinTools::Write(shape, handoverName.constData());
        _exit(written ? childWroteShape : childFoundProblem);
    } catch (...) {
        _exit(childFoundProblem);
    }
}

// Waits for the child started `started` ago, up to the read's time limit.
// An empty text when the child read the file (then `handedOver` tells
// whether the handover holds the shape), or when it could not be waited for.
QString waitForChild(pid_t child, const QElapsedTimer& started, bool& handedOver)
{
    handedOver = false;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0 && errno != EINTR)
            return QString();
        if (started.hasExpired(readTimeLimitMs())) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return timeLimitText();
        }
        usleep(1000);
    }
    if (WIFSIGNALED(status))
        return QStringLiteral("the file is damaged: the shape reader failed on it");
    if (WIFEXITED(status) && WEXITSTATUS(status) == childTimedOut)
        return timeLimitText();
    handedOver = WIFEXITED(status) && WEXITSTATUS(status) == childWroteShape;
    return QString();
}

// The shape the child handed over; false when it cannot be read back.
bool readHandover(const QString& handover, TopoDS_Shape& shape)
{
    try {
        return BinTools::Read(shape, QFile::encodeName(handover).constData()) && !shape.IsNull();
    } catch (...) {
        shape.Nullify();
        return false;
    }
}

} // namespace

QString ZynShapeFile::Problem(const TopoDS_Shape& shape)
{
    if (shape.IsNull())
        return QStringLiteral("there is no shape in it");
    ShapeCheck check;
    try {
        if (visit(shape, check) < 0)
            return check.problem;
        // Edges outside any face are drawn as lines and need a curve of their own.
        for (TopExp_Explorer edges(shape, TopAbs_EDGE, TopAbs_FACE); edges.More(); edges.Next()) {
            if (!edgeHasCurve(TopoDS::Edge(edges.Current())))
                return QStringLiteral("an edge has no curve");
        }
    } catch (const Standard_Failure& failure) {
        return QString::fromUtf8(failure.GetMessageString());
    }
    return QString();
}

int ZynShapeFile::TextParsesForTesting()
{
    return g_textParses;
}

int ZynShapeFile::ReadsTakenAheadForTesting()
{
    return g_readsTakenAhead;
}

void ZynShapeFile::SetReadTimeLimitForTesting(int milliseconds)
{
    g_readTimeLimitForTesting = milliseconds;
}

ZynShapeFile::PendingRead::PendingRead(const QString& path)
    : m_path(path)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        m_problem = QStringLiteral("the file is missing");
        return;
    }
    m_problem = countProblem(path, info.size());
    if (!m_problem.isEmpty())
        return;
    // Private to this process (owner only), removed with the read.
    m_handover = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/shape-XXXXXX.bin"));
    const QString handoverPath = m_handover->open() ? m_handover->fileName() : QString();
    m_handover->close();
    m_child = startChild(path, handoverPath);
    m_started.start();
}

ZynShapeFile::PendingRead::~PendingRead()
{
    if (m_child > 0) {
        kill(m_child, SIGKILL);
        int status = 0;
        while (waitpid(m_child, &status, 0) < 0 && errno == EINTR) { }
    }
}

bool ZynShapeFile::PendingRead::Finish(TopoDS_Shape& shape, QString* error)
{
    shape.Nullify();
    QString problem = m_problem;
    bool handedOver = false;
    if (problem.isEmpty() && m_child > 0) {
        const pid_t child = std::exchange(m_child, -1);
        problem = waitForChild(child, m_started, handedOver);
        if (problem.isEmpty() && handedOver && m_handover)
            handedOver = readHandover(m_handover->fileName(), shape);
    }
    m_handover.reset();
    // Read here when no child could read it for us; a shape handed over
    // passed the checks in the child.
    if (problem.isEmpty() && !handedOver) {
        problem = readShape(m_path, shape);
        if (problem.isEmpty())
            problem = Problem(shape);
    }
    m_problem = QStringLiteral("the file was read already");
    if (!problem.isEmpty()) {
        shape.Nullify();
        setError(error, problem);
        return false;
    }
    return true;
}

bool ZynShapeFile::Read(const QString& path, TopoDS_Shape& shape, QString* error)
{
    return PendingRead(path).Finish(shape, error);
}

void ZynShapeFile::StartedReads::Start(const QString& path)
{
    m_reads.push_back(std::make_unique<PendingRead>(QFileInfo(path).absoluteFilePath()));
}

std::unique_ptr<ZynShapeFile::PendingRead> ZynShapeFile::StartedReads::Take(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (auto read = m_reads.begin(); read != m_reads.end(); ++read) {
        if ((*read)->Path() == absolute) {
            std::unique_ptr<PendingRead> taken = std::move(*read);
            m_reads.erase(read);
            ++g_readsTakenAhead;
            return taken;
        }
    }
    return nullptr;
}
