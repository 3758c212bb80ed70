/*
 * Builds the trace and exception lines and sends each of them through ZynLog to the shared log
 * writer.
 */
#include "common/ZynTrace.h"

#include "common/ZynLogWriter.h"

#include <utility>

ZynTraceScope::ZynTraceScope(QString method)
    : m_method(std::move(method))
{
    ZynLogDebug(QStringLiteral("Method %1 Start").arg(m_method));
}

ZynTraceScope::~ZynTraceScope()
{
    ZynLogDebug(QStringLiteral("Method %1 End").arg(m_method));
}

void ZynLog(ZYN_LOG_LEVELS level, const QString& text)
{
    ZynLogWriter::GetWriter()->WriteLog(level, text);
}

void ZynLogDebug(const QString& text)
{
    ZynLog(ZYN_LOG_DEBUG, text);
}

void ZynLogException(const QString& method, const char* what)
{
    QString text = QStringLiteral("Exception occured in ") + method;
    // A null or empty description leaves the line without its colon part; other text is read in
    // the local 8-bit encoding.
    if (what && *what)
        text += QStringLiteral(": ") + QString::fromLocal8Bit(what);
    ZynLog(ZYN_LOG_ERROR, text);
}
