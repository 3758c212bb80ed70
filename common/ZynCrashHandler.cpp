#include "common/ZynCrashHandler.h"

#include "common/ZynLogWriter.h"

#include <QString>

namespace {
ZynCrashHandler::BreadcrumbSink& testSink()
{
    static ZynCrashHandler::BreadcrumbSink sink;
    return sink;
}
} // namespace

void ZynCrashHandler::addBreadcrumb(const std::string& category, const std::string& message)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Breadcrumb [%1] %2")
            .arg(QString::fromStdString(category), QString::fromStdString(message)));
    if (testSink())
        testSink()(category, message);
}

void ZynCrashHandler::setBreadcrumbSinkForTesting(BreadcrumbSink sink)
{
    testSink() = std::move(sink);
}
