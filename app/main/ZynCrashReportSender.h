// Sends crash records over HTTPS to the configured crash-report endpoint
// ("https://key@host/project-id"); installed only when one is configured.
#pragma once

#include "common/ZynCrashHandler.h"

#include <QNetworkReply>

class ZynCrashReportSender : public ZynCrashHandler::Uploader
{
public:
    ZynCrashHandler::UploadResult send(
        const QString& endpoint, const QByteArray& record, int timeoutMs) override;

    // What an answer means for the record: a 2xx stores it; a 4xx other than
    // 408 and 429 refuses it for good; anything else (no answer, a network
    // error, a 5xx, a redirect, 408, 429) leaves the service unavailable.
    static ZynCrashHandler::UploadResult classify(QNetworkReply::NetworkError error, int httpStatus);
};
