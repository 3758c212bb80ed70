// Undo and redo of a project, and the project operations that the undo
// execution calls.
#include "model/project/ZynProject.h"

#include "model/project/ZynActionExecution.h"

bool ZynProject::Undo()
{
    const int direction = 0;
    return m_actionExecution && m_actionExecution->PerfromLastOperation(&direction);
}

bool ZynProject::Redo()
{
    const int direction = 1;
    return m_actionExecution && m_actionExecution->PerfromLastOperation(&direction);
}

void ZynProject::SelectObject(const QString& id)
{
    if (!id.isEmpty() && !m_pickedObjectIds.contains(id))
        m_pickedObjectIds.append(id);
}
