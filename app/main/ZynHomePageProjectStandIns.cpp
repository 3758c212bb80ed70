// Stand-ins: project commands and the inventory reload of the main window
// that other work provides; each only logs until the real one replaces it.
#include "main/ZynHomePage.h"

void ZynHomePage::CloseProject(bool closeAll)
{
    Q_UNUSED(closeAll)
    LogStub("CloseProject");
}

void ZynHomePage::ApplyProjectSettings(bool first, bool second, bool third)
{
    Q_UNUSED(first)
    Q_UNUSED(second)
    Q_UNUSED(third)
    LogStub("ApplyProjectSettings");
}

void ZynHomePage::ClearInventory()
{
    LogStub("ClearInventory");
}

void ZynHomePage::LoadInventoryFromProject()
{
    LogStub("LoadInventoryFromProject");
}
