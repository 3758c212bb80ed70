// Stand-ins until the project opening and switching code lands: the window's
// shutdown routine and the Project window-menu texts.
#include "main/ZynHomePage.h"

#include "model/project/ZynProjectManager.h"

// Stand-in: only closes every project; the real routine also keeps the
// recent list, saves the settings and ends the event loop.
void ZynHomePage::QuitApplication()
{
    LogStub("QuitApplication");
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_activeProject = nullptr;
}

// Stand-in: only logs.
void ZynHomePage::UpdateProjectMenuTexts()
{
    LogStub("UpdateProjectMenuTexts");
}
