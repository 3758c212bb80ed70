/*
 * Runs a child process over two pipes. The order of use is Start, WriteAndClose, Read until it
 * returns false, then Wait; Kill may come at any point and also runs on destruction. All questions
 * about the child's end go through Reap, which remembers the answer in m_ended so that a process
 * is collected only once. The standby keeps at most one started helper under a mutex and gives it
 * away by moving the pointer, so the taker becomes its sole owner.
 */
#include "prediction/meshing/ZynMeshHelperProcess.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Resetting to -1 lets WriteAndClose, Wait and Kill each close the same end: a second close does
// nothing, rather than hit a number the system has since reused.
void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Writes all bytes to a pipe without the program being killed by SIGPIPE
// when the reader has gone (the signal is blocked on this thread and a
// pending one taken back), and without waiting past `stop` for a reader
// that does not read.
bool WriteAll(int fd, const char* data, std::size_t size, const std::function<bool()>& stop)
{
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    bool written = true;
    while (size > 0) {
        // A reader that takes nothing leaves the pipe full, so poll times out after 5 ms and
        // `stop` is asked before the next try.
        pollfd ready { fd, POLLOUT, 0 };
        const int polled = ::poll(&ready, 1, 5);
        if (polled == 0 || (polled < 0 && errno == EINTR)) {
            if (stop && stop()) {
                written = false;
                break;
            }
            continue;
        }
        const ssize_t n = polled > 0 ? ::write(fd, data, size) : -1;
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0) {
            written = false;
            break;
        }
        data += n;
        size -= std::size_t(n);
    }
    // The failed write left a SIGPIPE pending on this thread; it must be consumed before the old
    // mask returns, or it would be delivered then.
    if (!written) {
        const timespec none { 0, 0 };
        while (sigtimedwait(&pipeSignal, nullptr, &none) == SIGPIPE) { }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written;
}

} // namespace

ZynMeshHelperProcess::~ZynMeshHelperProcess()
{
    Kill();
}

bool ZynMeshHelperProcess::Start(const QString& program)
{
    m_program = program;
    int input[2] = { -1, -1 };
    int output[2] = { -1, -1 };
    // Both pipes are close-on-exec; the duplicates made below on the child's stdin and stdout do
    // not inherit that flag and stay open there. If the first pipe2 fails, the second pair is
    // still -1 and is skipped when closing.
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        for (int fd : { input[0], input[1], output[0], output[1] })
            if (fd >= 0)
                ::close(fd);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);

    // An inherited LD_BIND_NOW is dropped so that the value appended here is the only one. The
    // pointers are collected once the list is complete, and the list must outlive the spawn.
    std::vector<QByteArray> environment;
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, "LD_BIND_NOW=", 12) != 0)
            environment.emplace_back(*e);
    environment.emplace_back("LD_BIND_NOW=1");
    std::vector<char*> envp;
    for (QByteArray& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    QByteArray path = QFile::encodeName(program);
    QByteArray serve("--serve");
    QByteArray self = QByteArray::number(qlonglong(::getpid()));
    char* argv[] = { path.data(), serve.data(), self.data(), nullptr };

    // posix_spawn returns the error number itself, so the text below comes from `failed`, not
    // errno.
    const int failed = posix_spawn(&m_pid, path.constData(), &actions, nullptr, argv, envp.data());
    // This process must give up the child's ends: while it held output[1], Read would never see
    // the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    if (failed != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(failed));
        m_pid = -1;
        ::close(input[1]);
        ::close(output[0]);
        return false;
    }
    m_input = input[1];
    m_output = output[0];
    return true;
}

// With WNOHANG this only looks, with 0 it blocks. After the child is collected its pid may belong
// to another process, so m_ended bars further waits and kills. A waitpid that fails counts as a
// crash.
bool ZynMeshHelperProcess::Reap(int options)
{
    if (m_pid < 0 || m_ended)
        return m_ended;
    int status = 0;
    pid_t done;
    do
        done = ::waitpid(m_pid, &status, options);
    while (done < 0 && errno == EINTR);
    if (done == m_pid) {
        m_ended = true;
        m_crashed = WIFSIGNALED(status);
        m_code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    } else if (done < 0) {
        m_ended = true;
        m_crashed = true;
    }
    return m_ended;
}

bool ZynMeshHelperProcess::IsRunning()
{
    return m_pid >= 0 && !Reap(WNOHANG);
}

void ZynMeshHelperProcess::CloseInput()
{
    CloseFd(m_input);
}

bool ZynMeshHelperProcess::WriteAndClose(const QByteArray& bytes, const std::function<bool()>& stop)
{
    const bool written
        = m_input >= 0 && WriteAll(m_input, bytes.constData(), std::size_t(bytes.size()), stop);
    CloseInput();
    return written;
}

// True means "call again", even when nothing was appended after a timeout or an interruption. One
// call takes at most 4096 bytes, so 10000 bytes need at least three.
bool ZynMeshHelperProcess::Read(QByteArray& output, int milliseconds)
{
    if (m_output < 0)
        return false;
    pollfd fd { m_output, POLLIN, 0 };
    const int ready = ::poll(&fd, 1, milliseconds);
    if (ready < 0)
        return errno == EINTR;
    if (ready == 0)
        return true;
    char buffer[4096];
    const ssize_t n = ::read(m_output, buffer, sizeof buffer);
    if (n > 0) {
        output.append(buffer, int(n));
        return true;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return true;
    CloseFd(m_output);
    return false;
}

// The input is closed first because a helper still waiting for faces would otherwise never end and
// waitpid would block. Output is not drained here, so read it to its end beforehand.
void ZynMeshHelperProcess::Wait(bool& crashed, int& code)
{
    CloseInput();
    Reap(0);
    crashed = m_crashed;
    code = m_code;
}

void ZynMeshHelperProcess::Kill()
{
    CloseInput();
    CloseFd(m_output);
    if (m_pid >= 0 && !m_ended) {
        ::kill(m_pid, SIGKILL);
        Reap(0);
    }
}

void ZynMeshHelperStandby::Prestart(const QString& program)
{
    if (program.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_helper && m_helper->Program() == program && m_helper->IsRunning())
        return;
    // Replacing m_helper destroys the previous helper, which kills it if it still runs. A failed
    // start leaves no standby, and its error text is dropped.
    auto helper = std::make_unique<ZynMeshHelperProcess>();
    m_helper = helper->Start(program) ? std::move(helper) : nullptr;
}

std::unique_ptr<ZynMeshHelperProcess> ZynMeshHelperStandby::Take(const QString& program)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::unique_ptr<ZynMeshHelperProcess> helper = std::move(m_helper);
    // A helper may have ended while it waited, so it is checked again here; an unfit one is
    // destroyed and the caller gets null.
    if (helper && (helper->Program() != program || !helper->IsRunning()))
        helper.reset();
    return helper;
}
