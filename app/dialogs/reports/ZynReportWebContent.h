// Web-engine plumbing of the report preview: a URL scheme of our own that
// serves the report document from memory, an interceptor that blocks every
// other request, and the start-up steps the engine needs.
#pragma once

#include <QByteArray>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlSchemeHandler>

namespace ZynReportWebContent {
// "tarvek-report"
QByteArray SchemeName();
// Registers the scheme; must run before the application object exists.
void RegisterScheme();
// Whether QTWEBENGINE_DISABLE_SANDBOX must be set to 1: only for the
// effective user id 0 and when the variable is not set at all (a value of
// the user's, even an empty one, is left alone).
bool ShouldDisableSandbox(unsigned effectiveUserId, bool variableSet);
// The web engine's sandboxed renderer does not start as root: applies
// ShouldDisableSandbox to this process. True when this run has the sandbox
// disabled that way or by the user as root.
bool PrepareSandboxForRoot();
bool SandboxDisabledForRoot();
} // namespace ZynReportWebContent

// Answers every request of the scheme with the current document.
class ZynReportSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void SetDocument(const QByteArray& html) { m_document = html; }
    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    QByteArray m_document;
};

// Lets only the report scheme through: no remote, file or data URLs.
class ZynReportRequestInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};
