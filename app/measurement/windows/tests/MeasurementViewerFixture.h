// The set-up the measurement viewer tests share: a new active project and a
// viewer on its measurement data, as the main window hands it over. A test
// class derives from it after QObject and calls the steps from init() and
// cleanup(); the members are then the test's own.
#pragma once

#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "ui_ZynMeasurementViewer.h"

#include <QString>

#include <memory>

class MeasurementViewerFixture
{
protected:
    // Closes every project and makes a new one named `name` the active
    // project; false when the manager refused it.
    bool NewViewerProject(const QString& name)
    {
        ZynProjectManager* manager = ZynProjectManager::GetInstance();
        manager->CloseAllProjects(false);
        if (manager->CreateProject(name) != int(ZynProjectManager::Created))
            return false;
        m_project = manager->GetActiveProject();
        return m_project != nullptr;
    }

    // The viewer with its form; bound to the active project's measurement
    // data when NewViewerProject made one.
    void OpenViewer()
    {
        m_viewer = std::make_unique<ZynMeasurementViewer>();
        m_form = m_viewer->GetForm();
        if (!m_project)
            return;
        m_data = m_project->GetMeasurementViewerData();
        m_settings = m_data->GetSettings();
        m_headroom = m_data->GetHeadroom();
        m_viewer->SetMeasurementViewerData(m_data);
    }

    // The viewer first, then every project.
    void CloseViewer()
    {
        m_viewer.reset();
        m_form = nullptr;
        ZynProjectManager::GetInstance()->CloseAllProjects(false);
        m_project = nullptr;
        m_data = nullptr;
        m_settings = nullptr;
        m_headroom = nullptr;
    }

    ZynProject* m_project = nullptr;
    ZynMeasurementViewerData* m_data = nullptr;
    ZynMeasurementViewerSettings* m_settings = nullptr;
    ZynHeadroomSettings* m_headroom = nullptr;
    std::unique_ptr<ZynMeasurementViewer> m_viewer;
    Ui_ZynMeasurementViewer* m_form = nullptr;
};
