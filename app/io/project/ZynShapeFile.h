// Reading of shape files (OpenCASCADE's BRep text format) that come from
// outside the program. The reader refuses what would make the BRep reader
// loop for ever or allocate without bound (counts beyond the file's size, a
// file cut short, a read past its time), files on which the BRep reader
// itself crashes (each file is read in a child process first; the program
// parses the text behind the child, never past what the child has read
// without harm, while the child goes on and then checks the shape), and
// shapes that the meshing and saving code cannot handle (a face without a surface,
// an edge without a curve, a solid holding anything but shells, more faces
// than can be shown).
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <sys/types.h>

class TopoDS_Shape;

namespace ZynShapeFile {

// Far above any shape the program's modelling makes.
constexpr qint64 MaxFaceOccurrences = 1000000;
// The longest a single shape file may take to read.
constexpr int ReadTimeLimitMs = 60000;

// Reads `path` into `shape`. False, with `shape` null and the reason in
// `error`, when the file is not a shape the program can use.
bool Read(const QString& path, TopoDS_Shape& shape, QString* error = nullptr);

// A Read started ahead of its need: the child reads and checks the file,
// and a thread of this process parses it behind the child, while the caller
// does other work (the child's time limit counts from the start). A read
// never finished is stopped with its owner.
class PendingRead
{
public:
    explicit PendingRead(const QString& path);
    ~PendingRead();
    PendingRead(const PendingRead&) = delete;
    PendingRead& operator=(const PendingRead&) = delete;

    const QString& Path() const { return m_path; }
    // Waits for the read and gives what Read gives; once.
    bool Finish(TopoDS_Shape& shape, QString* error = nullptr);

private:
    struct Outcome;
    // The worker: follows the child, parses the text, gives the outcome.
    void Run(pid_t child, int pipe);

    QString m_path;
    std::unique_ptr<Outcome> m_outcome;
    QElapsedTimer m_started;
    std::atomic<bool> m_stopped { false };
    // How far the child has read without harm, in memory shared with it.
    std::atomic<qint64>* m_childRead = nullptr;
    bool m_finished = false;
    std::thread m_worker;
};

// Reads started ahead, each taken once by the path it reads.
class StartedReads
{
public:
    void Start(const QString& path);
    // The read of `path`, or null when none was started.
    std::unique_ptr<PendingRead> Take(const QString& path);
    // Stops every read not taken.
    void Clear() { m_reads.clear(); }

private:
    std::vector<std::unique_ptr<PendingRead>> m_reads;
};
// The structural checks alone, for a shape already in memory; an empty text
// when the shape can be meshed and saved.
QString Problem(const TopoDS_Shape& shape);
// Test seam: how many shape texts this process has parsed itself, in whole
// or in part (the child's parse is not one of them).
int TextParsesForTesting();
// Test seam: how many reads started ahead were taken.
int ReadsTakenAheadForTesting();
// Test seam: a shorter time limit for every read (its message unchanged); 0
// restores ReadTimeLimitMs.
void SetReadTimeLimitForTesting(int milliseconds);

} // namespace ZynShapeFile
