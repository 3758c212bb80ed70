// Fakes shared by the project-model and panel tests: a scripted message
// handler (records every message, answers questions with `reply`, No unless
// set) and a breadcrumb recorder that keep what they were given, a count of
// a text in the application log and the log text an action writes.
#pragma once

#include "common/ZynCrashHandler.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "tests/support/ScriptedMessageHandler.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

// Grown into the shared test-support handler of all GUI tests.
using FakeMessageHandler = ScriptedMessageHandler;

class BreadcrumbRecorder
{
public:
    BreadcrumbRecorder()
    {
        ZynCrashHandler::setBreadcrumbSinkForTesting(
            [this](const std::string& category, const std::string& message) {
                crumbs.emplace_back(category, message);
            });
    }
    ~BreadcrumbRecorder() { ZynCrashHandler::setBreadcrumbSinkForTesting({}); }

    std::vector<std::pair<std::string, std::string>> crumbs;
};

// Occurrences of `text` in the log written so far; -1 without a log file.
inline int countInLog(const QString& text)
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return QString::fromUtf8(file.readAll()).count(text);
}

// The log text written while `action` runs (the log writer must be started).
template <typename Action> QString LogTextOf(Action action)
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    const qint64 before = file.size();
    action();
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    file.seek(before);
    return QString::fromUtf8(file.readAll());
}
