// Owner of the open projects (at most five) and of the clipboard they share;
// names the active one (minimal form).
#pragma once

#include <QList>

#include <memory>
#include <vector>

class ZynObject;
class ZynProject;

class ZynProjectManager
{
public:
    static ZynProjectManager* GetInstance();

    // A new project that becomes the active one; null when five are alive.
    ZynProject* CreateProject();
    void CloseProject(ZynProject* project);
    void CloseAllProjects();
    // The active project, or null when none is open.
    ZynProject* GetActiveProject() const;

private:
    ZynProjectManager() = default;
    ~ZynProjectManager();

    std::vector<std::unique_ptr<ZynProject>> m_projects;
    ZynProject* m_active = nullptr;
    QList<ZynObject*> m_clipboard;
};
