// Crash reporting for the whole process: a local crash record written from
// the fatal-signal handlers into a database folder, the release and user the
// records belong to, breadcrumbs that lead up to a crash, the user's stored
// consent, and the upload of pending records. GUI thread only, except the
// signal handlers.
#pragma once

#include "common/ZynCommonExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

namespace ZynCrashHandler {

// Consent as stored in the database folder.
enum class Consent { Unset, Given, Revoked };

// What became of one record sent to the endpoint.
enum class UploadResult {
    Accepted, // stored by the service: the record is removed
    Rejected, // refused for good (a 4xx answer): the record is removed
    Unavailable // no answer, a network failure or a passing refusal: kept for a later start
};

// Sends one crash record to the configured endpoint within `timeoutMs`.
class ZYNCOMMON_EXPORT Uploader
{
public:
    virtual ~Uploader();
    virtual UploadResult send(const QString& endpoint, const QByteArray& record, int timeoutMs) = 0;
};

// The time all uploads of one start or one exit may take together; the
// batch also ends at the first record that finds the endpoint unavailable.
constexpr int UploadTimeLimitMs = 3000;
// Far above any record the handler writes; a larger file is not sent.
constexpr qint64 MaxRecordBytes = 1 << 20;

// Starts the handler: options (endpoint from the settings, `databaseFolder`,
// release), the signal handlers, the user id (created and saved when the
// settings have none); uploads records left by an earlier crash when allowed.
// A crash while consent is revoked leaves a record that is never sent
// ("crash-*.local"); the others wait as "crash-*.crash".
ZYNCOMMON_EXPORT void initialize(const std::string& databaseFolder);
// Adds an error breadcrumb with the message under the category; any thread.
ZYNCOMMON_EXPORT void addBreadcrumb(const std::string& category, const std::string& message);
// True unless the stored consent is revoked (also before `initialize`).
ZYNCOMMON_EXPORT bool reportingEnabled();
// Enabling gives a new user id and consent; disabling revokes consent.
ZYNCOMMON_EXPORT void setReportingEnabled(bool enabled);
// Uploads what is pending (when allowed), restores the signal handlers.
ZYNCOMMON_EXPORT void shutdown();

// "tarvek-3d@" + version, plus "+" + build when the build text is not empty.
ZYNCOMMON_EXPORT std::string releaseName(const std::string& version, const std::string& build);
ZYNCOMMON_EXPORT Consent consent();
ZYNCOMMON_EXPORT QByteArray currentUserId();
// Crash records waiting in the database folder to be sent (file paths, oldest first).
ZYNCOMMON_EXPORT QStringList pendingRecords();
// Installs the sender used when an endpoint is configured; null restores the
// default, which sends nothing.
ZYNCOMMON_EXPORT void setUploader(std::unique_ptr<Uploader> uploader);
// True for an endpoint that may be used: "https://key@host/project-id".
ZYNCOMMON_EXPORT bool isUsableEndpoint(const QString& endpoint);

// Test seam: every breadcrumb is also handed to `sink`, one call at a time
// (an empty sink removes it).
using BreadcrumbSink = std::function<void(const std::string& category, const std::string& message)>;
ZYNCOMMON_EXPORT void setBreadcrumbSinkForTesting(BreadcrumbSink sink);
// Test seams: `hook` runs inside the fatal-signal handler once the head of the
// record is written (it must be async-signal-safe; null removes it); the time
// limit of an upload batch (<= 0 restores UploadTimeLimitMs).
using RecordHook = void (*)();
ZYNCOMMON_EXPORT void setRecordHookForTesting(RecordHook hook);
ZYNCOMMON_EXPORT void setUploadTimeLimitForTesting(int milliseconds);
} // namespace ZynCrashHandler
