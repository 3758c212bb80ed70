/*
 * Routes the texts VTK displays through Forward, which writes them to stderr or drops them. The
 * choice is read from the environment once, when the window is built, so a later change of the
 * variable has no effect on an installed window. Install can be called again without replacing the
 * window.
 */
#include "view3d/ZynVTKOutputWindow.h"

#include <vtkLogger.h>
#include <vtkObjectFactory.h>

#include <QByteArray>

#include <cstdio>

vtkStandardNewMacro(ZynVTKOutputWindow);

ZynVTKOutputWindow::ZynVTKOutputWindow()
    : m_toStandardError(qgetenv("TARVEK_VTK_OUTPUT") == "stderr")
{ }

void ZynVTKOutputWindow::Install()
{
    // VTK's logger writes every error and warning to stderr besides the output
    // window: the window is the one channel.
    vtkLogger::SetStderrVerbosity(vtkLogger::VERBOSITY_OFF);
    if (ZynVTKOutputWindow::SafeDownCast(vtkOutputWindow::GetInstance()))
        return;
    ZynVTKOutputWindow* window = ZynVTKOutputWindow::New();
    vtkOutputWindow::SetInstance(window);
    // VTK holds its own reference, so after this it is the sole owner and Release frees the
    // window.
    window->Delete();
}

void ZynVTKOutputWindow::Release()
{
    vtkOutputWindow::SetInstance(nullptr);
}

void ZynVTKOutputWindow::Forward(const char* text) const
{
    if (m_toStandardError && text) {
        std::fputs(text, stderr);
        std::fflush(stderr);
    }
}

void ZynVTKOutputWindow::DisplayText(const char* text)
{
    Forward(text);
}

void ZynVTKOutputWindow::DisplayErrorText(const char* text)
{
    Forward(text);
}

void ZynVTKOutputWindow::DisplayWarningText(const char* text)
{
    Forward(text);
}

void ZynVTKOutputWindow::DisplayGenericWarningText(const char* text)
{
    Forward(text);
}

void ZynVTKOutputWindow::DisplayDebugText(const char* text)
{
    Forward(text);
}
