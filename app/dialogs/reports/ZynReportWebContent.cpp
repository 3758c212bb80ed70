/*
 * Serves the report HTML from memory under its own URL scheme and blocks requests for any other.
 * Qt WebEngine needs RegisterScheme called before the application object is created, and
 * PrepareSandboxForRoot must set its variable before the engine starts.
 */
#include "dialogs/reports/ZynReportWebContent.h"

#include <QBuffer>
#include <QUrl>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QtGlobal>

#include <unistd.h>

namespace ZynReportWebContent {

QByteArray SchemeName()
{
    return QByteArrayLiteral("tarvek-report");
}

void RegisterScheme()
{
    // An unknown name gives a scheme with an empty name, so a repeated call registers nothing
    // twice.
    if (QWebEngineUrlScheme::schemeByName(SchemeName()).name() == SchemeName())
        return;
    QWebEngineUrlScheme scheme(SchemeName());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

bool ShouldDisableSandbox(unsigned effectiveUserId, bool variableSet)
{
    // Any existing setting wins: user 0 with the variable set to "0" gives false.
    return effectiveUserId == 0 && !variableSet;
}

bool PrepareSandboxForRoot()
{
    if (ShouldDisableSandbox(geteuid(), qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return SandboxDisabledForRoot();
}

bool SandboxDisabledForRoot()
{
    return geteuid() == 0 && qgetenv("QTWEBENGINE_DISABLE_SANDBOX") == "1";
}

} // namespace ZynReportWebContent

void ZynReportSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    // The job owns the buffer, which must outlive this call because the reply is read later.
    auto* buffer = new QBuffer(job);
    buffer->setData(m_document);
    buffer->open(QIODevice::ReadOnly);
    job->reply(QByteArrayLiteral("text/html"), buffer);
}

void ZynReportRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (info.requestUrl().scheme().toLatin1() != ZynReportWebContent::SchemeName())
        info.block(true);
}
