/*
 * Stores the text and a flag for each error or warning event, and keeps them until Clear() is
 * called.
 */
#include "model/systems/ZynObserveVTKError.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(ZynObserveVTKError);

void ZynObserveVTKError::Execute(vtkObject*, unsigned long eventId, void* callData)
{
    // Read as a C string before the event id is checked; null gives an empty message.
    const QString text = callData ? QString::fromLocal8Bit(static_cast<const char*>(callData)) : QString();
    if (eventId == vtkCommand::ErrorEvent) {
        // A later error replaces the message, so only the last text is kept.
        m_error = true;
        m_errorMessage = text;
    } else if (eventId == vtkCommand::WarningEvent) {
        m_warning = true;
        m_warningMessage = text;
    }
}

void ZynObserveVTKError::Clear()
{
    m_error = m_warning = false;
    m_errorMessage.clear();
    m_warningMessage.clear();
}
