// The process-wide VTK output window: discards every text VTK emits, so no
// VTK error, warning or debug text reaches a console, a dialog or the log.
// With TARVEK_VTK_OUTPUT=stderr in the environment (the test runner sets it)
// the text goes to stderr instead, so OpenGL failures stay visible.
#pragma once

#include <vtkOutputWindow.h>

class ZynVTKOutputWindow : public vtkOutputWindow
{
public:
    static ZynVTKOutputWindow* New();
    vtkTypeMacro(ZynVTKOutputWindow, vtkOutputWindow);
    void PrintSelf(ostream&, vtkIndent) override { }

    // Makes a ZynVTKOutputWindow VTK's output window unless one already is,
    // and stops VTK's logger from writing to stderr on its own.
    static void Install();
    // VTK forgets the installed window (and frees it).
    static void Release();

    void DisplayText(const char* text) override;
    void DisplayErrorText(const char* text) override;
    void DisplayWarningText(const char* text) override;
    void DisplayGenericWarningText(const char* text) override;
    void DisplayDebugText(const char* text) override;

protected:
    ZynVTKOutputWindow();
    ~ZynVTKOutputWindow() override = default;

private:
    ZynVTKOutputWindow(const ZynVTKOutputWindow&) = delete;
    void operator=(const ZynVTKOutputWindow&) = delete;

    void Forward(const char* text) const;

    bool m_toStandardError = false;
};
