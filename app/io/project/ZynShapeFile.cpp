#include "io/project/ZynShapeFile.h"

#include "io/project/ZynGatedFileBuffer.h"

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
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

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <istream>
#include <limits>
#include <mutex>
#include <new>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Ends the BRep reader's loops once the time is up or the read is stopped;
// the reader looks at it between the items of each table. With `progress`,
// it also publishes there how far the reader has taken bytes of `source`:
// every item before that offset was read.
class Deadline : public Message_ProgressIndicator
{
public:
    Deadline(int milliseconds, const std::atomic<bool>* stopped, const ZynGatedFileBuffer* source = nullptr,
        std::atomic<qint64>* progress = nullptr)
        : m_milliseconds(milliseconds)
        , m_stopped(stopped)
        , m_source(source)
        , m_progress(progress)
    {
        m_timer.start();
    }
    Standard_Boolean UserBreak() override
    {
        if (m_source && m_progress)
            m_progress->store(m_source->Consumed(), std::memory_order_release);
        return (m_stopped && *m_stopped) || m_timer.hasExpired(m_milliseconds);
    }
    void Show(const Message_ProgressScope&, const Standard_Boolean) override { }

private:
    QElapsedTimer m_timer;
    int m_milliseconds;
    const std::atomic<bool>* m_stopped;
    const ZynGatedFileBuffer* m_source;
    std::atomic<qint64>* m_progress;
};

// Every table of the format starts with its name and its number of items;
// each item takes at least one byte, so a count beyond the file's size is a
// lie that would have the reader allocate and loop for it. The reader takes
// both as words: blanks before them, a sign, or the count on a later line
// make no difference to it. The reason for the line `line` (its first
// bytes), or an empty text; `table` names a table whose count is still to
// come on a later line.
QString headerProblem(const char* line, qint64 length, qint64 size, const char*& table)
{
    static const char* const tables[] = { "Locations", "Curve2ds", "Curves", "Polygon3D",
        "PolygonOnTriangulations", "Surfaces", "Triangulations", "TShapes" };
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    qint64 at = 0;
    while (at < length && space(line[at]))
        ++at;
    if (!table) {
        for (const char* name : tables) {
            const qint64 nameLength = qint64(std::strlen(name));
            if (length - at >= nameLength && std::memcmp(line + at, name, size_t(nameLength)) == 0
                && (length - at == nameLength || space(line[at + nameLength]))) {
                table = name;
                at += nameLength;
                break;
            }
        }
        if (!table)
            return QString();
        while (at < length && space(line[at]))
            ++at;
    }
    // The count on a later line.
    if (at == length)
        return QString();
    const char* const name = table;
    table = nullptr;
    const qint64 first = at;
    if (at < length && (line[at] == '-' || line[at] == '+'))
        ++at;
    const qint64 digits = at;
    while (at < length && line[at] >= '0' && line[at] <= '9')
        ++at;
    if (at == digits)
        return QString();
    const QByteArray text(line + first, int(at - first));
    bool ok = false;
    const qint64 count = text.toLongLong(&ok);
    if (!ok || count < 0 || count > size)
        return QStringLiteral("its table %1 claims %2 items, more than the file can hold")
            .arg(QLatin1String(name), QLatin1String(text));
    return QString();
}

// The reason the counts of the file at `path` cannot be, or an empty text.
QString countProblem(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the file cannot be read: %1").arg(file.errorString());
    // Lines of the format are short: a header is told by its first bytes.
    constexpr int headBytes = 256;
    // The start of a line that runs on into the next piece.
    QByteArray open;
    bool runsOn = false;
    const char* table = nullptr;
    QByteArray piece;
    while (!(piece = file.read(qint64(4) << 20)).isEmpty()) {
        const char* at = piece.constData();
        const char* const end = at + piece.size();
        while (at < end) {
            const char* const newline = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
            const char* const stop = newline ? newline : end;
            QString problem;
            if (runsOn || !newline) {
                if (open.size() < headBytes)
                    open.append(at, int(qMin<qint64>(stop - at, headBytes - open.size())));
                runsOn = true;
            } else {
                problem = headerProblem(at, qMin<qint64>(stop - at, headBytes), size, table);
            }
            if (!newline)
                break;
            if (runsOn) {
                problem = headerProblem(open.constData(), open.size(), size, table);
                open.clear();
                runsOn = false;
            }
            if (!problem.isEmpty())
                return problem;
            at = newline + 1;
        }
    }
    return runsOn ? headerProblem(open.constData(), open.size(), size, table) : QString();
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

// A child forked while another thread holds a lock inside OCCT (its error
// handlers take a process-wide one) would wait on it for ever. Parses in
// this process hold the guard while they work and let it go whenever they
// wait for their child; a fork waits for every parse to let it go, and no
// parse goes on until the fork is done.
class ForkGuard
{
public:
    void EnterParse()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_forking == 0; });
        ++m_parsing;
    }
    void LeaveParse()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        --m_parsing;
        m_changed.notify_all();
    }
    pid_t Fork()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_forking;
        m_changed.wait(lock, [this] { return m_parsing == 0; });
        const pid_t child = fork();
        if (child == 0)
            return child;
        --m_forking;
        m_changed.notify_all();
        return child;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_parsing = 0;
    // Threads waiting to fork: no parse goes on meanwhile.
    int m_forking = 0;
};

ForkGuard g_forkGuard;

// A parse in this process, holding the fork guard while it lasts.
class GuardedParse
{
public:
    GuardedParse() { g_forkGuard.EnterParse(); }
    ~GuardedParse() { g_forkGuard.LeaveParse(); }
    GuardedParse(const GuardedParse&) = delete;
    GuardedParse& operator=(const GuardedParse&) = delete;
};

// A pause of a guarded parse, letting the guard go while it lasts.
class ParsePaused
{
public:
    ParsePaused() { g_forkGuard.LeaveParse(); }
    ~ParsePaused() { g_forkGuard.EnterParse(); }
    ParsePaused(const ParsePaused&) = delete;
    ParsePaused& operator=(const ParsePaused&) = delete;
};

std::atomic<int> g_textParses { 0 };
std::atomic<int> g_readsTakenAhead { 0 };

QString stoppedText()
{
    return QStringLiteral("the read was stopped");
}

QString readerFailedText()
{
    return QStringLiteral("the file is damaged: the shape reader failed on it");
}

// Reads a shape with BRepTools from `source`; the reason when it fails,
// else an empty text. With `progress`, how far it has read (see Deadline).
QString readShape(ZynGatedFileBuffer& source, TopoDS_Shape& shape, bool* timedOut = nullptr,
    const std::atomic<bool>* stopped = nullptr, std::atomic<qint64>* progress = nullptr)
{
    if (!source.IsOpen())
        return QStringLiteral("the file cannot be read");
    // Counted once it was given some of the text.
    struct Count
    {
        const ZynGatedFileBuffer& source;
        ~Count()
        {
            if (source.Served())
                ++g_textParses;
        }
    } count { source };
    std::istream stream(&source);
    // A read that fails throws at once: the BRep reader would go on reading
    // nothing from the failed stream, in some loops for ever.
    stream.exceptions(std::ios::failbit | std::ios::badbit);
    Handle(Deadline) deadline = new Deadline(readTimeLimitMs(), stopped, &source, progress);
    try {
        BRep_Builder builder;
        BRepTools::Read(shape, stream, builder, deadline->Start());
        if (stopped && *stopped) {
            shape.Nullify();
            return stoppedText();
        }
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

QString readShape(const QString& path, TopoDS_Shape& shape, bool* timedOut = nullptr,
    const std::atomic<bool>* stopped = nullptr, std::atomic<qint64>* progress = nullptr)
{
    ZynGatedFileBuffer source(QFile::encodeName(path));
    return readShape(source, shape, timedOut, stopped, progress);
}

// The child's exit status when it read the shape and found it sound.
constexpr int childFoundShape = 0;
constexpr int childFoundProblem = 3;
// The child's read ran out of time: the parent must not read the file
// itself (when it waited elsewhere meanwhile, the child stops first).
constexpr int childTimedOut = 4;
// What the child tells the parent on its pipe: the text read without harm,
// then possibly the reason (UTF-8, cut short) the file cannot be used.
constexpr char textReadMark = 'R';
constexpr char problemMark = 'P';
constexpr int maxProblemBytes = 2048;

void tellParent(int pipe, char mark, const QString& problem = QString())
{
    QByteArray message(1, mark);
    message += problem.toUtf8().left(maxProblemBytes);
    // Far below a pipe's buffer: the child never waits on it.
    const ssize_t written = write(pipe, message.constData(), size_t(message.size()));
    (void)written;
}

// The BRep reader itself crashes on some damaged files (a trimmed curve
// whose basis curve is of no known kind, for one): the file is read first in
// a child process, which may crash or be stopped at the time limit without
// harm. The child checks the counts of the file's tables, then reads it,
// publishing in `progress` (shared with the parent) how far it has read
// without harm: the parent parses the text behind it. It tells the parent
// on `pipe` once the whole text read without harm and checks the shape it
// read; any reason the file cannot be used goes to the parent the same way.
// The child's process id, or -1 when none could be started.
pid_t startChild(const QString& path, int pipe, int parentEnd, std::atomic<qint64>* progress)
{
    const pid_t child = g_forkGuard.Fork();
    if (child != 0)
        return child < 0 ? -1 : child;
    // The child holds the guard's lock: it never parses under the guard.
    close(parentEnd);
    // Not the program's crash: no crash record.
    for (int signal : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT })
        std::signal(signal, SIG_DFL);
    // Whatever happens, the child ends here: an exception let out would run
    // the program on in the child.
    try {
        const QString counts = countProblem(path, QFileInfo(path).size());
        if (!counts.isEmpty()) {
            tellParent(pipe, problemMark, counts);
            _exit(childFoundProblem);
        }
        TopoDS_Shape shape;
        bool timedOut = false;
        const QString problem = readShape(path, shape, &timedOut, nullptr, progress);
        if (timedOut)
            _exit(childTimedOut);
        if (!problem.isEmpty()) {
            tellParent(pipe, problemMark, problem);
            _exit(childFoundProblem);
        }
        tellParent(pipe, textReadMark);
        const QString structure = ZynShapeFile::Problem(shape);
        if (!structure.isEmpty()) {
            tellParent(pipe, problemMark, structure);
            _exit(childFoundProblem);
        }
        _exit(childFoundShape);
    } catch (...) {
        _exit(childFoundProblem);
    }
}

// What is known of a child: what it told on its pipe, and its exit status
// once it ended (not `waited` when it could not be waited for).
struct ChildState
{
    QByteArray told;
    bool ended = false;
    bool waited = true;
    int status = 0;

    bool ToldTextRead() const { return told.startsWith(textReadMark); }
    bool FoundShape() const
    {
        return ended && waited && WIFEXITED(status) && WEXITSTATUS(status) == childFoundShape;
    }
};

// One look at the child started `started` ago, waiting up to `waitMs` for
// what it tells on `pipe` (non-blocking). False once its time is up.
bool look(pid_t child, int pipe, const QElapsedTimer& started, int waitMs, ChildState& state)
{
    const auto drain = [&] {
        char buffer[512];
        for (;;) {
            const ssize_t got = read(pipe, buffer, sizeof buffer);
            if (got > 0)
                state.told.append(buffer, int(got));
            else if (!(got < 0 && errno == EINTR))
                return;
        }
    };
    if (state.ended)
        return true;
    const pid_t done = waitpid(child, &state.status, WNOHANG);
    if (done == child || (done < 0 && errno != EINTR)) {
        // All it told is in the pipe now.
        state.ended = true;
        state.waited = done == child;
        drain();
        return true;
    }
    const qint64 left = readTimeLimitMs() - started.elapsed();
    if (left <= 0)
        return false;
    pollfd wait { pipe, POLLIN, 0 };
    if (poll(&wait, 1, int(qMin<qint64>(left, waitMs))) > 0)
        drain();
    return true;
}

// Ends the child at once and reaps it.
void stopChild(pid_t child)
{
    kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
}

// What the child told after its problem mark, or empty.
QString toldProblem(const QByteArray& told)
{
    const int at = told.indexOf(problemMark);
    return at < 0 ? QString() : QString::fromUtf8(told.mid(at + 1));
}

} // namespace

struct ZynShapeFile::PendingRead::Outcome
{
    TopoDS_Shape shape;
    QString problem;
};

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
    , m_outcome(std::make_unique<Outcome>())
{
    m_started.start();
    if (!QFileInfo(path).isFile()) {
        m_outcome->problem = QStringLiteral("the file is missing");
        return;
    }
    // How far the child has read, shared with it.
    void* shared = mmap(
        nullptr, sizeof(std::atomic<qint64>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared != MAP_FAILED)
        m_childRead = new (shared) std::atomic<qint64>(0);
    int ends[2] = { -1, -1 };
    pid_t child = -1;
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        child = startChild(path, ends[1], ends[0], m_childRead);
        close(ends[1]);
        if (child < 0) {
            close(ends[0]);
            ends[0] = -1;
        }
    }
    const auto work = [this, child, pipe = ends[0]] {
        Run(child, pipe);
        if (pipe >= 0)
            close(pipe);
    };
    try {
        m_worker = std::thread(work);
    } catch (const std::system_error&) {
        // No thread to read ahead: the read is done here and now.
        work();
    }
}

ZynShapeFile::PendingRead::~PendingRead()
{
    m_stopped = true;
    if (m_worker.joinable())
        m_worker.join();
    if (m_childRead)
        munmap(m_childRead, sizeof(std::atomic<qint64>));
}

void ZynShapeFile::PendingRead::Run(pid_t child, int pipe)
{
    Outcome& outcome = *m_outcome;
    const auto readHere = [this, &outcome] {
        const GuardedParse guard;
        outcome.problem = countProblem(m_path, QFileInfo(m_path).size());
        if (outcome.problem.isEmpty())
            outcome.problem = readShape(m_path, outcome.shape, nullptr, &m_stopped);
        if (outcome.problem.isEmpty())
            outcome.problem = Problem(outcome.shape);
    };
    if (child < 0) {
        // No child could read it for us.
        readHere();
        return;
    }
    // The text is parsed here behind the child: up to where the child has
    // read it without harm (the same text gives the same shape), the whole
    // once the child read all of it. The file ends for this parse when the
    // child ends without having read it, or at the time limit.
    ChildState state;
    bool timeUp = false;
    const auto allowed = [&](qint64 wanted) -> qint64 {
        // In steps large enough to keep the reads few.
        constexpr qint64 step = qint64(256) << 10;
        for (;;) {
            if (m_stopped)
                return -1;
            if (!toldProblem(state.told).isEmpty())
                return -1;
            if (state.ToldTextRead() || state.FoundShape())
                return std::numeric_limits<qint64>::max();
            // A child that ended without reading the text refuses the file.
            if (state.ended)
                return -1;
            const qint64 read = m_childRead ? m_childRead->load(std::memory_order_acquire) : 0;
            if (read >= wanted + step)
                return read;
            if (!look(child, pipe, m_started, 2, state)) {
                timeUp = true;
                return -1;
            }
        }
    };
    // Between two pieces of the text no lock of OCCT is held: a fork may
    // happen there.
    const auto gate = [&](qint64 wanted) {
        const ParsePaused paused;
        return allowed(wanted);
    };
    {
        const GuardedParse guard;
        ZynGatedFileBuffer source(QFile::encodeName(m_path), gate);
        outcome.problem = readShape(source, outcome.shape, nullptr, &m_stopped);
    }
    while (!state.ended && !m_stopped && look(child, pipe, m_started, 20, state)) { }
    if (!state.ended) {
        stopChild(child);
        outcome.problem = m_stopped ? stoppedText() : timeLimitText();
    } else if (!state.waited) {
        // Its verdict is unknown: what it told holds, else the file is read
        // and checked here.
        if (!toldProblem(state.told).isEmpty())
            outcome.problem = toldProblem(state.told);
        else if (!state.ToldTextRead())
            readHere();
        else if (outcome.problem.isEmpty())
            outcome.problem = Problem(outcome.shape);
    } else if (WIFSIGNALED(state.status)) {
        outcome.problem = readerFailedText();
    } else if (WIFEXITED(state.status) && WEXITSTATUS(state.status) == childTimedOut) {
        outcome.problem = timeLimitText();
    } else if (state.FoundShape()) {
        if (m_stopped)
            outcome.problem = stoppedText();
        else if (timeUp)
            outcome.problem = timeLimitText();
        else if (outcome.problem.isEmpty() && outcome.shape.IsNull())
            outcome.problem = QStringLiteral("there is no shape in it");
    } else {
        outcome.problem = toldProblem(state.told);
        if (outcome.problem.isEmpty())
            outcome.problem = readerFailedText();
    }
    if (!outcome.problem.isEmpty())
        outcome.shape.Nullify();
    // The parse leaves its tables free in this thread's heap, which the
    // program's other threads do not reuse: that memory goes back at once.
    if (!m_stopped)
        malloc_trim(0);
}

bool ZynShapeFile::PendingRead::Finish(TopoDS_Shape& shape, QString* error)
{
    shape.Nullify();
    if (m_worker.joinable())
        m_worker.join();
    if (m_finished) {
        setError(error, QStringLiteral("the file was read already"));
        return false;
    }
    m_finished = true;
    if (!m_outcome->problem.isEmpty()) {
        setError(error, m_outcome->problem);
        return false;
    }
    shape = std::move(m_outcome->shape);
    m_outcome->shape.Nullify();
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
