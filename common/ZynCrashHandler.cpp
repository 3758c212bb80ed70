#include "common/ZynCrashHandler.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "common/ZynVersionInfo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// --- state read by the signal handlers: fixed buffers, written before the
// handlers are installed or published through an atomic counter -------------

constexpr int kFatalSignals[] = { SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL };
constexpr int kSignalCount = int(sizeof(kFatalSignals) / sizeof(kFatalSignals[0]));
constexpr size_t kPathSize = 4096;
constexpr size_t kTextSize = 256;
constexpr int kBreadcrumbCount = 64;

struct Breadcrumb
{
    char category[64];
    char message[kTextSize];
};

char g_recordPrefix[kPathSize]; // "<database folder>/crash-"
char g_release[kTextSize];
char g_userId[kTextSize];
Breadcrumb g_breadcrumbs[kBreadcrumbCount];
std::atomic<unsigned> g_breadcrumbsAdded { 0 };
std::atomic<bool> g_handlersInstalled { false };
std::atomic_flag g_inHandler = ATOMIC_FLAG_INIT;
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
    append(".crash");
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
    writeText(fd, "\nbreadcrumbs:\n");
    const unsigned added = g_breadcrumbsAdded.load(std::memory_order_acquire);
    const unsigned first = added > unsigned(kBreadcrumbCount) ? added - kBreadcrumbCount : 0;
    for (unsigned i = first; i < added; ++i) {
        const Breadcrumb& crumb = g_breadcrumbs[i % kBreadcrumbCount];
        writeText(fd, "error [");
        writeText(fd, crumb.category);
        writeText(fd, "] ");
        writeText(fd, crumb.message);
        writeText(fd, "\n");
    }
    writeText(fd, "backtrace:\n");
    void* frames[64];
    const int depth = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, depth, fd);
    ::close(fd);
}

void fatalSignalHandler(int signal)
{
    if (!g_inHandler.test_and_set())
        writeCrashRecord(signal);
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
    bool send(const QString&, const QByteArray&) override { return false; }
};

struct ClientState
{
    bool started = false;
    QString databaseFolder;
    QString endpoint;
    ZynCrashHandler::Consent consent = ZynCrashHandler::Consent::Unset;
    std::unique_ptr<ZynCrashHandler::Uploader> uploader = std::make_unique<NullUploader>();
    ZynCrashHandler::BreadcrumbSink sink;
};

ClientState& state()
{
    static ClientState client;
    return client;
}

const QString kConsentFile = QStringLiteral("consent");

void log(ZYN_LOG_LEVELS level, const QString& text)
{
    ZynLogWriter::GetWriter()->WriteLog(level, text);
}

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
    client.consent = consent;
    QSaveFile file(QDir(client.databaseFolder).filePath(kConsentFile));
    if (!file.open(QIODevice::WriteOnly)
        || file.write(consent == ZynCrashHandler::Consent::Given ? "given\n" : "revoked\n") < 0
        || !file.commit())
        log(ZYN_LOG_ERROR, QStringLiteral("Crash reporting: the consent could not be stored"));
}

void setUser(const QByteArray& id)
{
    copyText(g_userId, sizeof(g_userId), id.constData());
}

// Uploads pending records when an endpoint is configured and consent is not
// revoked; a record is removed once the sender accepted it.
void uploadPending()
{
    ClientState& client = state();
    if (!client.started || client.consent == ZynCrashHandler::Consent::Revoked
        || !ZynCrashHandler::isUsableEndpoint(client.endpoint))
        return;
    for (const QString& path : ZynCrashHandler::pendingRecords()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray record = file.readAll();
        file.close();
        if (client.uploader->send(client.endpoint, record))
            QFile::remove(path);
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
        log(ZYN_LOG_ERROR, QStringLiteral("Crash reporting not started: no database folder"));
    } else {
        const QByteArray prefix
            = QFile::encodeName(QDir(client.databaseFolder).absoluteFilePath(QStringLiteral("crash-")));
        if (size_t(prefix.size()) + 48 < kPathSize) {
            copyText(g_recordPrefix, sizeof(g_recordPrefix), prefix.constData());
            client.consent = readConsent(client.databaseFolder);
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
    const unsigned index = g_breadcrumbsAdded.load(std::memory_order_relaxed);
    Breadcrumb& crumb = g_breadcrumbs[index % kBreadcrumbCount];
    copyText(crumb.category, sizeof(crumb.category), category.c_str());
    copyText(crumb.message, sizeof(crumb.message), message.c_str());
    g_breadcrumbsAdded.store(index + 1, std::memory_order_release);
    if (state().sink)
        state().sink(category, message);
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
    client.consent = Consent::Unset;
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
    state().sink = std::move(sink);
}

} // namespace ZynCrashHandler
