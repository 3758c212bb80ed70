/*
 * Places the canvas's four viewport windows in a 2x2 grid and switches between one window and
 * four. The grid has to be created first: the layout switch returns at once without it, without a
 * canvas or without the view manager of an active project. Views are assigned before windows are
 * shown or hidden; then the canvas applies the layout, listeners are told and the views are
 * rendered.
 */
#include "view3d/windows/ZynHomePageViewPorts.h"

#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynViewManager.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceWidget.h"

#include <QGridLayout>

ZynHomePageViewPorts::ZynHomePageViewPorts(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("viewportPanel"));
}

void ZynHomePageViewPorts::CreateViewportGrid()
{
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    if (m_grid || !canvas)
        return;
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        // Row i / 2, column i % 2: index 2 lands in row 1, column 0.
        if (ZynModelSpaceWidget* window = canvas->GetModelSpaceWidget(i))
            m_grid->addWidget(window, i / 2, i % 2);
    }
}

void ZynHomePageViewPorts::SetViewportLayout(ZYN_VIEWPORT layout)
{
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    ZynViewManager* manager = project ? project->GetViewManager() : nullptr;
    if (!m_grid || !canvas || !manager)
        return;
    const bool four = layout == ZYN_VIEWPORT_ALL;
    auto showViewOf = [&](int source, int window) {
        manager->SetCurrentViewportName(QStringLiteral("Viewport %1").arg(source + 1));
        const QString id = manager->GetIdOfView(source);
        canvas->AssignViewToWindow(manager->HasViewport(id) ? id : canvas->DefaultViewId(source), window);
    };
    if (four) {
        for (int n = 0; n < 4; ++n)
            showViewOf(n, n);
    } else if (layout >= ZYN_VIEWPORT_SINGLE_1 && layout <= ZYN_VIEWPORT_SINGLE_4) {
        // Window 1 takes over the chosen view: layout 2 shows "Viewport 3" there.
        showViewOf(int(layout), 0);
    }
    for (int i = 0; i < 4; ++i) {
        if (ZynModelSpaceWidget* window = canvas->GetModelSpaceWidget(i))
            window->setVisible(i == 0 || four);
    }
    canvas->ApplyViewportLayout(four);
    emit activeViewPortChanged();
    canvas->RenderViews();
    canvas->UpdateGrid();
}
