// Observer that records the error and warning events of a VTK object.
#pragma once

#include <vtkCommand.h>

#include <QString>

// Lets code run a VTK step and ask afterwards whether it reported trouble. Call Clear() before
// reusing an observer, or flags from the previous step remain set.
class ZynObserveVTKError : public vtkCommand
{
public:
    static ZynObserveVTKError* New();
    vtkTypeMacro(ZynObserveVTKError, vtkCommand);

    void Execute(vtkObject* caller, unsigned long eventId, void* callData) override;

    bool GetError() const { return m_error; }
    bool GetWarning() const { return m_warning; }
    QString GetErrorMessage() const { return m_errorMessage; }
    QString GetWarningMessage() const { return m_warningMessage; }
    void Clear();

protected:
    // Protected so that instances come from New(), as VTK's reference counting requires.
    ZynObserveVTKError() = default;

private:
    bool m_error = false;
    bool m_warning = false;
    QString m_errorMessage;
    QString m_warningMessage;
};
