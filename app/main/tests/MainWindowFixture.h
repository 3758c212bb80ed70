// Shared set-up of the main-window tests: debug logging, and per test a
// fresh project manager, the scripted message handler and a fixed screen
// width; small file helpers and the texts of one kind of message.
#pragma once

#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "main/ZynHomePage.h"
#include "main/ZynProjectProperties.h"
#include "main/ZynWelcomePage.h"
#include "model/project/ZynProjectManager.h"
#include "tests/support/ProjectTestFakes.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

inline bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// initTestCase: debug lines reach the log.
inline void StartMainWindowTestLog()
{
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
}

// init: no project open, `messages` installed, a 1600-pixel screen.
inline void StartMainWindowTest(std::unique_ptr<FakeMessageHandler>& messages)
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    messages = std::make_unique<FakeMessageHandler>();
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
}

// cleanup: the reverse of StartMainWindowTest.
inline void EndMainWindowTest(std::unique_ptr<FakeMessageHandler>& messages)
{
    ZynHomePage::SetScreenWidthProvider(nullptr);
    messages.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// init of a test program that keeps one main window for all its tests: the
// window's own Close All (every project closed, a fresh default project with
// its default layer in the single view), without the welcome window or the
// project properties it then offers.
inline void ResetMainWindowProject(ZynHomePage& window)
{
    window.CloseProject(true);
    window.GetWelcomePage()->hide();
    window.GetProjectProperties()->hide();
}

// The one main window of a test program whose tests each take it through
// Get: built on first use, else returned after its Close All, hidden as a
// new window is, and with `messages` emptied. Fresh builds a new one for a
// test that needs what only a new window has (the insert dialog's first
// values, for one); End ends it, for a test without any window, and before
// the program's end.
class SharedMainWindow
{
public:
    ZynHomePage& Get(FakeMessageHandler& messages)
    {
        if (m_window) {
            ResetMainWindowProject(*m_window);
            m_window->hide();
        } else {
            m_window = std::make_unique<ZynHomePage>();
        }
        messages.messages.clear();
        return *m_window;
    }
    ZynHomePage& Fresh(FakeMessageHandler& messages)
    {
        End();
        return Get(messages);
    }
    // The window goes, then every project it leaves in the project manager.
    void End()
    {
        m_window.reset();
        ZynProjectManager::GetInstance()->CloseAllProjects(false);
    }

private:
    std::unique_ptr<ZynHomePage> m_window;
};

// The texts of the messages of one type, in order.
inline QStringList MessageTexts(const FakeMessageHandler& messages, ZynMessageType type)
{
    QStringList list;
    for (const auto& message : messages.messages) {
        if (message.type == type)
            list << message.text;
    }
    return list;
}
