/*
 * Look-up functions that ask the singletons anew at each call and keep no state, so a changed
 * project, view or tool shows at the next call.
 */
#include "main/ZynSideBarServices.h"

#include "common/ZynMessageHandler.h"
#include "model/project/ZynProjectManager.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

namespace ZynSideBar {

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

ZynModelSpaceView* FirstView()
{
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    // Without a canvas the result is null, which FirstViewTool turns into ZYN_TOOL_NONE, so code
    // that needs just the tool has no null check to make.
    return canvas ? ZynCanvasWindows::ViewOf(canvas, 0) : nullptr;
}

ZynTools FirstViewTool()
{
    ZynModelSpaceView* view = FirstView();
    return view ? view->GetActiveTool() : ZYN_TOOL_NONE;
}

bool IsRotatingOrScaling()
{
    const ZynTools tool = FirstViewTool();
    return tool == ZYN_TOOL_ROTATE || tool == ZYN_TOOL_MOVE;
}

void Warn(const QString& text)
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, QString(), -1);
}

} // namespace ZynSideBar
