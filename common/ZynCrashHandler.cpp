#include "common/ZynCrashHandler.h"

#include "common/ZynLogWriter.h"
#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"
#include "common/ZynVersionInfo.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

// --- state read by the signal handlers: fixed buffers, written before the
// handlers are installed or published through an atomic counter -------------

constexpr int kFatalSignals[] = { SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL };
constexpr int kSignalCount = int(sizeof(kFatalSignals) / sizeof(kFatalSignals[0]));
constexpr size_t kPathSize = 4096;
constexpr size_t kTextSize = 256;
constexpr int kBreadcrumbCount = 64;

// One slot of the breadcrumb ring. `sequence` is the number of the
// breadcrumb held (its index + 1), 0 while empty and kWriting while a thread
// fills it; the handler copies a slot and keeps the copy only when the
// sequence is the one expected before and after the copy.
constexpr std::uint64_t kWriting = ~std::uint64_t(0);
struct Breadcrumb
{
    std::atomic<std::uint64_t> sequence { 0 };
    char category[64];
    char message[kTextSize];
};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "the signal handler reads these atomics");
static_assert(std::atomic<pid_t>::is_always_lock_free, "the signal handler writes this atomic");

char g_recordPrefix[kPathSize]; // "<database folder>/crash-"
char g_release[kTextSize];
char g_userId[kTextSize];
Breadcrumb g_breadcrumbs[kBreadcrumbCount];
std::atomic<std::uint64_t> g_breadcrumbsAdded { 0 };
std::atomic<bool> g_handlersInstalled { false };
// Set while consent is revoked: a record written then is never sent.
std::atomic<bool> g_keepRecordsLocal { false };
// The thread writing the crash record (0: none yet), and whether it finished.
std::atomic<pid_t> g_recordWriter { 0 };
std::atomic<bool> g_recordWritten { false };
std::atomic<ZynCrashHandler::RecordHook> g_recordHook { nullptr };
// A second crashing thread waits this long at most for the record, so that
// a writer stuck in the handler cannot keep the process from dying.
constexpr int kRecordWaitSteps = 1000;
constexpr long kRecordWaitStepNs = 10 * 1000 * 1000;
struct sigaction g_previous[kSignalCount];
stack_t g_previousStack;
std::unique_ptr<char[]> g_alternateStack;
constexpr size_t kAlternateStackSize = 64 * 1024;

void copyText(char* target, size_t size, const char* source)
{
    size_t i = 0;
    for (; source && source[i] && i + 1 < size; ++i)
        target[i] = source[i];
    target[i] = '\0';
}

// --- async-signal-safe helpers ---------------------------------------------

size_t textLength(const char* text)
{
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

void writeText(int fd, const char* text)
{
    size_t left = textLength(text);
    while (left > 0) {
        const ssize_t written = ::write(fd, text, left);
        if (written <= 0)
            return;
        text += written;
        left -= size_t(written);
    }
}

// Decimal text of `value` into `buffer` (at least 24 bytes).
void formatNumber(unsigned long long value, char* buffer)
{
    char reversed[24];
    int n = 0;
    do {
        reversed[n++] = char('0' + value % 10);
        value /= 10;
    } while (value && n < 23);
    for (int i = 0; i < n; ++i)
        buffer[i] = reversed[n - 1 - i];
    buffer[n] = '\0';
}

const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    default:
        return "signal";
    }
}

void writeCrashRecord(int signal)
{
    char path[kPathSize + 64];
    char number[24];
    size_t at = 0;
    auto append = [&](const char* text) {
        for (size_t i = 0; text[i] && at + 1 < sizeof(path); ++i)
            path[at++] = text[i];
        path[at] = '\0';
    };
    append(g_recordPrefix);
    formatNumber(static_cast<unsigned long long>(::time(nullptr)), number);
    append(number);
    append("-");
    formatNumber(static_cast<unsigned long long>(::getpid()), number);
    append(number);
    append(g_keepRecordsLocal.load() ? ".local" : ".crash");
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    writeText(fd, "Tarvek 3D crash record\nrelease: ");
    writeText(fd, g_release);
    writeText(fd, "\nuser: ");
    writeText(fd, g_userId);
    writeText(fd, "\nsignal: ");
    formatNumber(static_cast<unsigned long long>(signal), number);
    writeText(fd, number);
    writeText(fd, " ");
    writeText(fd, signalName(signal));
    writeText(fd, "\n");
    if (const ZynCrashHandler::RecordHook hook = g_recordHook.load())
        hook();
    writeText(fd, "breadcrumbs:\n");
    const std::uint64_t added = g_breadcrumbsAdded.load(std::memory_order_acquire);
    const std::uint64_t first = added > std::uint64_t(kBreadcrumbCount) ? added - kBreadcrumbCount : 0;
    for (std::uint64_t i = first; i < added; ++i) {
        Breadcrumb& slot = g_breadcrumbs[i % kBreadcrumbCount];
        if (slot.sequence.load(std::memory_order_acquire) != i + 1)
            continue; // still being written, or already replaced
        char category[sizeof(slot.category)];
        char message[sizeof(slot.message)];
        copyText(category, sizeof(category), slot.category);
        copyText(message, sizeof(message), slot.message);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (slot.sequence.load(std::memory_order_relaxed) != i + 1)
            continue; // rewritten while copied
        writeText(fd, "error [");
        writeText(fd, category);
        writeText(fd, "] ");
        writeText(fd, message);
        writeText(fd, "\n");
    }
    writeText(fd, "backtrace:\n");
    void* frames[64];
    const int depth = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, depth, fd);
    ::close(fd);
}

// Lets the thread that writes the record finish it (bounded).
void waitForRecord()
{
    timespec step { 0, kRecordWaitStepNs };
    for (int i = 0; i < kRecordWaitSteps && !g_recordWritten.load(); ++i)
        ::nanosleep(&step, nullptr);
}

void fatalSignalHandler(int signal)
{
    // The first crashing thread writes the record; another one waits for it,
    // as the process dies with the first re-raised signal. A fault inside the
    // writer itself falls through and dies at once.
    const pid_t self = pid_t(::syscall(SYS_gettid));
    pid_t writer = 0;
    if (g_recordWriter.compare_exchange_strong(writer, self)) {
        writeCrashRecord(signal);
        g_recordWritten.store(true);
    } else if (writer != self) {
        waitForRecord();
    }
    // Die of the same signal: a handler that returned from SIGSEGV would run
    // the faulting instruction again.
    struct sigaction fallback;
    std::memset(&fallback, 0, sizeof(fallback));
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

void installHandlers()
{
    if (g_handlersInstalled.exchange(true))
        return;
    // Writes the handlers need from libgcc are loaded now, not in the handler.
    void* warmUp[4];
    ::backtrace(warmUp, 4);
    // A stack of its own, so that a stack overflow can still be recorded.
    g_alternateStack.reset(new char[kAlternateStackSize]);
    stack_t stack;
    stack.ss_sp = g_alternateStack.get();
    stack.ss_size = kAlternateStackSize;
    stack.ss_flags = 0;
    ::sigaltstack(&stack, &g_previousStack);
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction action;
        std::memset(&action, 0, sizeof(action));
        action.sa_handler = fatalSignalHandler;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_ONSTACK;
        ::sigaction(kFatalSignals[i], &action, &g_previous[i]);
    }
}

void removeHandlers()
{
    if (!g_handlersInstalled.exchange(false))
        return;
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kFatalSignals[i], &g_previous[i], nullptr);
    ::sigaltstack(&g_previousStack, nullptr);
    g_alternateStack.reset();
}

// --- state of the GUI thread ---------------------------------------------------

class NullUploader : public ZynCrashHandler::Uploader
{
public:
    ZynCrashHandler::UploadResult send(const QString&, const QByteArray&, int) override
    {
        return ZynCrashHandler::UploadResult::Unavailable;
    }
};

struct ClientState
{
    bool started = false;
    QString databaseFolder;
    QString endpoint;
    ZynCrashHandler::Consent consent = ZynCrashHandler::Consent::Unset;
    std::unique_ptr<ZynCrashHandler::Uploader> uploader = std::make_unique<NullUploader>();
    int uploadTimeLimitMs = ZynCrashHandler::UploadTimeLimitMs;
};

ClientState& state()
{
    static ClientState client;
    return client;
}

// Breadcrumbs may come from any thread; the sink sees them one at a time.
struct SinkHolder
{
    std::mutex mutex;
    ZynCrashHandler::BreadcrumbSink sink;
};

SinkHolder& sinkHolder()
{
    static SinkHolder holder;
    return holder;
}

void setConsent(ZynCrashHandler::Consent consent)
{
    state().consent = consent;
    g_keepRecordsLocal.store(consent == ZynCrashHandler::Consent::Revoked);
}

const QString kConsentFile = QStringLiteral("consent");

ZynCrashHandler::Consent readConsent(const QString& folder)
{
    QFile file(QDir(folder).filePath(kConsentFile));
    if (!file.open(QIODevice::ReadOnly))
        return ZynCrashHandler::Consent::Unset;
    const QByteArray text = file.readAll().trimmed();
    if (text == "given")
        return ZynCrashHandler::Consent::Given;
    if (text == "revoked")
        return ZynCrashHandler::Consent::Revoked;
    return ZynCrashHandler::Consent::Unset;
}

void storeConsent(ZynCrashHandler::Consent consent)
{
    ClientState& client = state();
    if (!client.started)
        return;
    setConsent(consent);
    QSaveFile file(QDir(client.databaseFolder).filePath(kConsentFile));
    if (!file.open(QIODevice::WriteOnly)
        || file.write(consent == ZynCrashHandler::Consent::Given ? "given\n" : "revoked\n") < 0
        || !file.commit())
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Crash reporting: the consent could not be stored"));
}

void setUser(const QByteArray& id)
{
    copyText(g_userId, sizeof(g_userId), id.constData());
}

// Reads a record that is a regular file of at most MaxRecordBytes; a link
// (its target could be any file of the user) or anything else is skipped,
// and the check and the read are of the same file.
bool readRecord(const QString& path, QByteArray& record)
{
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    struct stat info
    {
    };
    const bool usable = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)
        && info.st_size <= ZynCrashHandler::MaxRecordBytes;
    if (usable) {
        record.resize(int(info.st_size));
        qint64 at = 0;
        while (at < record.size()) {
            const ssize_t got = ::read(fd, record.data() + at, size_t(record.size() - at));
            if (got <= 0)
                break;
            at += got;
        }
        record.resize(int(at));
    }
    if (fd >= 0)
        ::close(fd);
    if (!usable)
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Crash reporting: %1 is not a crash record of this program; not sent")
                .arg(QFileInfo(path).fileName()));
    return usable;
}

// Uploads pending records when an endpoint is configured and consent is not
// revoked, within one time limit for the whole batch. A record is removed once
// the service accepted or refused it for good; the batch ends at the first
// record that finds the service unavailable, keeping that one and the rest.
void uploadPending()
{
    using ZynCrashHandler::UploadResult;
    ClientState& client = state();
    if (!client.started || client.consent == ZynCrashHandler::Consent::Revoked
        || !ZynCrashHandler::isUsableEndpoint(client.endpoint))
        return;
    const QDeadlineTimer deadline(client.uploadTimeLimitMs);
    const QStringList records = ZynCrashHandler::pendingRecords();
    for (int i = 0; i < records.size(); ++i) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0) {
            ZynLog(ZYN_LOG_GENERAL,
                QStringLiteral("Crash reporting: upload time used up; %1 record(s) kept for a later start")
                    .arg(records.size() - i));
            return;
        }
        const QString& path = records.at(i);
        QByteArray record;
        if (!readRecord(path, record))
            continue;
        switch (client.uploader->send(client.endpoint, record, int(left))) {
        case UploadResult::Accepted:
            QFile::remove(path);
            break;
        case UploadResult::Rejected:
            ZynLog(ZYN_LOG_ERROR,
                QStringLiteral("Crash reporting: the service refused %1; it is removed")
                    .arg(QFileInfo(path).fileName()));
            QFile::remove(path);
            break;
        case UploadResult::Unavailable:
            ZynLog(ZYN_LOG_GENERAL,
                QStringLiteral(
                    "Crash reporting: the service is unavailable; %1 record(s) kept for a later start")
                    .arg(records.size() - i));
            return;
        }
    }
}

} // namespace

namespace ZynCrashHandler {

Uploader::~Uploader() = default;

std::string releaseName(const std::string& version, const std::string& build)
{
    std::string name = "tarvek-3d@" + version;
    if (!build.empty())
        name += "+" + build;
    return name;
}

bool isUsableEndpoint(const QString& endpoint)
{
    if (endpoint.isEmpty())
        return false;
    const QUrl url(endpoint, QUrl::StrictMode);
    static const QRegularExpression key(QStringLiteral("^[0-9a-fA-F]{32}$"));
    static const QRegularExpression project(QStringLiteral("^/[0-9]+$"));
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty()
        && key.match(url.userName()).hasMatch() && project.match(url.path()).hasMatch();
}

void initialize(const std::string& databaseFolder)
{
    ClientState& client = state();
    if (client.started)
        shutdown();
    ZynUISettings* settings = ZynUISettings::GetInstance();

    // 1. Options.
    client.databaseFolder = QString::fromStdString(databaseFolder);
    client.endpoint = settings->GetCrashReportEndpoint();
    copyText(g_release, sizeof(g_release),
        releaseName(ZynVersionInfo::versionNumber(), ZynVersionInfo::buildNumber()).c_str());

    // 2. Start: the database folder, the consent stored there, the handlers.
    if (client.databaseFolder.isEmpty() || !QDir().mkpath(client.databaseFolder)) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Crash reporting not started: no database folder"));
    } else {
        const QByteArray prefix
            = QFile::encodeName(QDir(client.databaseFolder).absoluteFilePath(QStringLiteral("crash-")));
        if (size_t(prefix.size()) + 48 < kPathSize) {
            copyText(g_recordPrefix, sizeof(g_recordPrefix), prefix.constData());
            setConsent(readConsent(client.databaseFolder));
            client.started = true;
            installHandlers();
        }
    }

    // 3-4. The user.
    QByteArray id = settings->getUserId();
    if (id.isEmpty())
        id = settings->regenerateUserId();
    setUser(id);

    uploadPending();
}

void addBreadcrumb(const std::string& category, const std::string& message)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Breadcrumb [%1] %2")
            .arg(QString::fromStdString(category), QString::fromStdString(message)));
    // Each breadcrumb takes its own number, hence its own slot; a slot is
    // claimed before it is filled, and a breadcrumb whose slot already holds
    // a later one is left out of the ring.
    const std::uint64_t index = g_breadcrumbsAdded.fetch_add(1, std::memory_order_acq_rel);
    Breadcrumb& slot = g_breadcrumbs[index % kBreadcrumbCount];
    std::uint64_t held = slot.sequence.load(std::memory_order_relaxed);
    bool claimed = false;
    while (!claimed && (held == kWriting || held < index + 1)) {
        if (held == kWriting) {
            std::this_thread::yield();
            held = slot.sequence.load(std::memory_order_relaxed);
        } else {
            claimed = slot.sequence.compare_exchange_weak(held, kWriting, std::memory_order_acquire);
        }
    }
    if (claimed) {
        // The claim must be visible before the text changes (weakly ordered CPUs).
        std::atomic_thread_fence(std::memory_order_release);
        copyText(slot.category, sizeof(slot.category), category.c_str());
        copyText(slot.message, sizeof(slot.message), message.c_str());
        slot.sequence.store(index + 1, std::memory_order_release);
    }
    SinkHolder& holder = sinkHolder();
    const std::lock_guard<std::mutex> lock(holder.mutex);
    if (holder.sink)
        holder.sink(category, message);
}

bool reportingEnabled()
{
    const ClientState& client = state();
    return !client.started || client.consent != Consent::Revoked;
}

void setReportingEnabled(bool enabled)
{
    if (enabled == reportingEnabled())
        return;
    if (enabled) {
        setUser(ZynUISettings::GetInstance()->regenerateUserId());
        storeConsent(Consent::Given);
    } else {
        storeConsent(Consent::Revoked);
    }
}

void shutdown()
{
    ClientState& client = state();
    if (!client.started)
        return;
    uploadPending();
    removeHandlers();
    client.started = false;
    setConsent(Consent::Unset);
}

Consent consent()
{
    return state().consent;
}

QByteArray currentUserId()
{
    return QByteArray(g_userId);
}

QStringList pendingRecords()
{
    const ClientState& client = state();
    if (client.databaseFolder.isEmpty())
        return {};
    const QDir folder(client.databaseFolder);
    QStringList paths;
    for (const QString& name : folder.entryList({ QStringLiteral("crash-*.crash") }, QDir::Files, QDir::Name))
        paths.append(folder.absoluteFilePath(name));
    return paths;
}

void setUploader(std::unique_ptr<Uploader> uploader)
{
    state().uploader = uploader ? std::move(uploader) : std::make_unique<NullUploader>();
}

void setBreadcrumbSinkForTesting(BreadcrumbSink sink)
{
    SinkHolder& holder = sinkHolder();
    const std::lock_guard<std::mutex> lock(holder.mutex);
    holder.sink = std::move(sink);
}

void setRecordHookForTesting(RecordHook hook)
{
    g_recordHook.store(hook);
}

void setUploadTimeLimitForTesting(int milliseconds)
{
    state().uploadTimeLimitMs = milliseconds > 0 ? milliseconds : UploadTimeLimitMs;
}

} // namespace ZynCrashHandler
