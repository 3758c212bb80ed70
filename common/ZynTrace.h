// Tracing and guarded calls in the log's own words: "Method <Class::Method>
// Start" and "Method <Class::Method> End" around an operation, and
// "Exception occured in <Class::Method>" for an exception a slot body lets out.
#pragma once

#include "common/ZynCommonExport.h"
#include "common/ZynCommonTypes.h"

#include <QString>

#include <exception>
#include <utility>

// One line of `text` in the application log, at `level`.
ZYNCOMMON_EXPORT void ZynLog(ZYN_LOG_LEVELS level, const QString& text);
// One line of `text` at debug level.
ZYNCOMMON_EXPORT void ZynLogDebug(const QString& text);

// Writes "Exception occured in <method>" at error level, followed by
// ": <what>" when the exception said what went wrong.
ZYNCOMMON_EXPORT void ZynLogException(const QString& method, const char* what = nullptr);

// Runs `body`. An exception it throws is logged with ZynLogException and goes
// no further. Returns whether `body` ran to its end.
template <typename Body> bool ZynGuardedCall(const QString& method, Body&& body)
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const std::exception& error) {
        ZynLogException(method, error.what());
    } catch (...) {
        ZynLogException(method);
    }
    return false;
}

// Writes "Method <method> Start" at debug level when made and
// "Method <method> End" when its scope ends, by return or by exception.
// A traced and guarded operation in one statement:
//     ZynTraceScope("ZynClass::Method").Guard([&] { ... });
class ZYNCOMMON_EXPORT ZynTraceScope
{
public:
    explicit ZynTraceScope(QString method);
    ~ZynTraceScope();

    ZynTraceScope(const ZynTraceScope&) = delete;
    ZynTraceScope& operator=(const ZynTraceScope&) = delete;

    // Runs `body` through ZynGuardedCall under this scope's method.
    template <typename Body> bool Guard(Body&& body) const
    {
        return ZynGuardedCall(m_method, std::forward<Body>(body));
    }

private:
    const QString m_method;
};
