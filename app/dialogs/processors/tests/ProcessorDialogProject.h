// Set-up shared by the processor dialog tests: a machine key and a fresh
// application-data folder once, then per test an active project that holds
// processors of the real factory and closes with the test.
#pragma once

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"

#include <QString>
#include <QTemporaryDir>

// Once per test executable, before any project.
inline void PrepareProcessorDialogServices(const QTemporaryDir& appData)
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->setAppDataLocalDir(appData.path());
}

class ProcessorDialogProject
{
public:
    ProcessorDialogProject() { ZynProjectManager::GetInstance()->CreateProject(QString()); }
    ~ProcessorDialogProject() { ZynProjectManager::GetInstance()->CloseAllProjects(false); }
    ProcessorDialogProject(const ProcessorDialogProject&) = delete;
    ProcessorDialogProject& operator=(const ProcessorDialogProject&) = delete;

    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    bool AddProcessor(const QString& type, const QString& name) const
    {
        return project() && project()->AddSignalProcessor(type, name);
    }
};
