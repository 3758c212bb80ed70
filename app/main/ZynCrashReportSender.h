// Sends crash records over HTTPS to the configured crash-report endpoint
// ("https://key@host/project-id"); installed only when one is configured.
#pragma once

#include "common/ZynCrashHandler.h"

class ZynCrashReportSender : public ZynCrashHandler::Uploader
{
public:
    explicit ZynCrashReportSender(int timeoutMs = 10000);
    bool send(const QString& endpoint, const QByteArray& record) override;

private:
    int m_timeoutMs;
};
