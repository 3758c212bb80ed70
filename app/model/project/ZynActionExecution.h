// Per-project recorder and executor of undo actions (minimal form: the
// history, the recording flag and the project).
#pragma once

#include "model/project/ZynActionHistory.h"

class ZynProject;

class ZynActionExecution
{
public:
    ZynActionExecution() = default;

    void SetProject(ZynProject* project) { m_project = project; }
    ZynProject* GetProject() const { return m_project; }
    bool IsRecording() const { return m_recording; }
    void SetRecording(bool recording) { m_recording = recording; }
    ZynActionHistory& GetHistory() { return m_history; }

private:
    ZynActionHistory m_history;
    ZynProject* m_project = nullptr;
    bool m_recording = true;
};
