// The canvas windows in a plain main window, as the program's main window
// holds them: their viewport panel is its central widget. The set-up of the
// tests of views, previews and panels that draw into the canvas.
#pragma once

#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"

#include <QMainWindow>
#include <QSize>

#include <memory>

// New canvas windows in `main`, first resized to `size` when that is valid.
// ZynCanvasManager::DeleteInstance() ends them, before `main` goes.
inline ZynCanvasWindows* OpenCanvasWindows(QMainWindow& main, const QSize& size = QSize())
{
    if (size.isValid())
        main.resize(size);
    ZynCanvasWindows* canvas = ZynCanvasWindows::CreateInstance(&main);
    main.setCentralWidget(canvas->GetViewportPanel());
    return canvas;
}

// For a test class that derives from it after QObject: OpenCanvasWindow from
// init(), CloseCanvasWindow from cleanup().
class CanvasWindowFixture
{
protected:
    void OpenCanvasWindow(const QSize& size = QSize())
    {
        m_main = std::make_unique<QMainWindow>();
        OpenCanvasWindows(*m_main, size);
    }

    // The canvas with its views and windows first, then the main window.
    void CloseCanvasWindow()
    {
        ZynCanvasManager::DeleteInstance();
        m_main.reset();
    }

    std::unique_ptr<QMainWindow> m_main;
};
