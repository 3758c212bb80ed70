// Crash records left by an earlier run: read from the crash folder at start
// and handed to the uploader when they are regular files of bounded size.
// Seed: the record the handler writes for a fatal signal, with breadcrumbs.
#include "FuzzSeeds.h"
#include "FuzzSetup.h"

#include "common/ZynCrashHandler.h"
#include "common/ZynUISettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstddef>
#include <cstdint>

#include <sys/wait.h>
#include <unistd.h>

namespace {

QString g_folder;

class CheckingUploader : public ZynCrashHandler::Uploader
{
public:
    ZynCrashHandler::UploadResult send(const QString&, const QByteArray& record, int) override
    {
        if (record.size() > ZynCrashHandler::MaxRecordBytes)
            __builtin_trap();
        return ZynCrashHandler::UploadResult::Accepted;
    }
};

// A child started with the handler dies of SIGSEGV; its record is the seed.
void writeSeeds()
{
    const QString database = QDir(g_folder).filePath(QStringLiteral("Sentry"));
    const pid_t child = fork();
    if (child == 0) {
        ZynCrashHandler::initialize(database.toStdString());
        ZynCrashHandler::addBreadcrumb("project", "Opening a project");
        ZynCrashHandler::addBreadcrumb("view", "Rendering 4 views");
        std::raise(SIGSEGV);
        std::_Exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const QStringList records = QDir(database).entryList({ QStringLiteral("crash-*") }, QDir::Files);
    for (const QString& name : records)
        ZynFuzz::WriteSeed(name, ZynFuzz::ReadWhole(QDir(database).filePath(name)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_crash_record");
    static QTemporaryDir folder;
    g_folder = folder.path();
    ZynFuzz::SeedsOnly(writeSeeds);
    ZynUISettings::GetInstance()->SetCrashReportEndpoint(
        QStringLiteral("https://0123456789abcdef0123456789abcdef@crash.example.org/42"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString database = QDir(g_folder).filePath(QStringLiteral("Sentry"));
    QDir().mkpath(database);
    QFile record(QDir(database).filePath(QStringLiteral("crash-1-1.crash")));
    if (!record.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    record.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    record.close();
    ZynCrashHandler::setUploader(std::make_unique<CheckingUploader>());
    ZynCrashHandler::initialize(database.toStdString());
    ZynCrashHandler::shutdown();
    return 0;
}
