#include "model/project/ZynProjectManager.h"

#include "model/project/ZynProject.h"

#include <algorithm>

ZynProjectManager* ZynProjectManager::GetInstance()
{
    static ZynProjectManager manager;
    return &manager;
}

ZynProjectManager::~ZynProjectManager()
{
    CloseAllProjects();
}

ZynProject* ZynProjectManager::CreateProject()
{
    if (ZynProject::GetLiveProjectCount() >= 5)
        return nullptr;
    m_projects.push_back(std::make_unique<ZynProject>(&m_clipboard));
    m_active = m_projects.back().get();
    return m_active;
}

void ZynProjectManager::CloseProject(ZynProject* project)
{
    auto it = std::find_if(
        m_projects.begin(), m_projects.end(), [project](const auto& p) { return p.get() == project; });
    if (it == m_projects.end())
        return;
    if (m_active == project)
        m_active = nullptr;
    m_projects.erase(it);
    if (!m_active && !m_projects.empty())
        m_active = m_projects.back().get();
}

void ZynProjectManager::CloseAllProjects()
{
    m_active = nullptr;
    m_projects.clear();
}

ZynProject* ZynProjectManager::GetActiveProject() const
{
    return m_active;
}
