// One meshing helper process ("tarvek3d-mesher --serve") with pipes to its
// input and output. Not tied to a thread (one thread uses it at a time), so
// a helper started ahead of a run, on any thread, serves the run's thread.
// A helper that is waiting for its faces ends by itself when its input
// closes; the destructor kills a helper that still runs and reaps it.
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <functional>

class ZynMeshHelperProcess
{
public:
    ZynMeshHelperProcess() = default;
    ~ZynMeshHelperProcess();
    ZynMeshHelperProcess(const ZynMeshHelperProcess&) = delete;
    ZynMeshHelperProcess& operator=(const ZynMeshHelperProcess&) = delete;

    // Starts `program --serve PID` (this process's) with every symbol bound at load time; false,
    // with ErrorText(), when it does not start.
    bool Start(const QString& program);
    const QString& Program() const { return m_program; }
    QString ErrorText() const { return m_error; }
    // Started and not yet seen to end.
    bool IsRunning();

    // Writes the faces' lines and closes the helper's input; false when the
    // helper does not take them (it has ended, or `stop` turned true while
    // it did not read).
    bool WriteAndClose(const QByteArray& bytes, const std::function<bool()>& stop = nullptr);
    // Waits up to `milliseconds` for output and appends what came; false
    // once the output has ended.
    bool Read(QByteArray& output, int milliseconds);
    // Waits for the helper's end: `crashed` when a signal ended it, else its exit code.
    void Wait(bool& crashed, int& code);
    void Kill();

private:
    void CloseInput();
    bool Reap(int options);

    QString m_program;
    QString m_error;
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    bool m_ended = false;
    bool m_crashed = false;
    int m_code = 0;
};

#include <memory>
#include <mutex>

// A helper started ahead of the next run, so that the run does not wait for
// the helper's libraries to load; any thread may start or take it.
class ZynMeshHelperStandby
{
public:
    // Starts a helper of `program` unless one of it is waiting already.
    void Prestart(const QString& program);
    // The waiting helper of `program`, or null; another program's is ended.
    std::unique_ptr<ZynMeshHelperProcess> Take(const QString& program);

private:
    std::mutex m_mutex;
    std::unique_ptr<ZynMeshHelperProcess> m_helper;
};
