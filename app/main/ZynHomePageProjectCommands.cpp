// The main window's project commands: starting an empty project, closing
// projects, pushing the active project's settings into the views and panels,
// and their helpers.
#include "main/ZynHomePage.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynUISettings.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "io/project/ZynProjectPartHandlers.h"
#include "main/ZynToolBar.h"
#include "main/ZynWelcomePage.h"
#include "measurement/ui/ZynMeasurementViewer.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "prediction/ZynSplPredictionData.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynHomePageViewPorts.h"
#include "widgets/ZynDetachableTabWidget.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QSpacerItem>
#include <QWidget>

namespace {

constexpr int kCopyFailed = 22;

// Size and SHA-256 equal: the kept copy already is this file.
bool sameContent(const QString& first, const QString& second)
{
    const QFileInfo a(first);
    const QFileInfo b(second);
    if (!a.isFile() || !b.isFile() || a.size() != b.size())
        return false;
    auto digest = [](const QString& path) {
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
            return QByteArray();
        return hash.result();
    };
    const QByteArray digestA = digest(first);
    return !digestA.isEmpty() && digestA == digest(second);
}

// Copies through a temporary file beside the target that replaces it only
// when complete, so a failed copy keeps the previous one.
bool replaceWithCopy(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    while (!(block = in.read(1 << 20)).isEmpty()) {
        if (out.write(block) != block.size()) {
            out.cancelWriting();
            break;
        }
    }
    if (in.error() != QFileDevice::NoError)
        out.cancelWriting();
    return out.commit();
}

} // namespace

void ZynHomePage::CreateNewProject()
{
    // Refused before anything is emptied: the active project stays as shown.
    if (ZynProject::GetLiveProjectCount() >= ZynProjectManager::MaxProjects) {
        ZynMessageHandler::instance()->ShowMessage(
            ZYN_MESSAGE_ERROR, QStringLiteral("Cannot open more than 5 projects!"), QString(), -1);
        return;
    }

    InteractionFlagGuard guard(this);
    m_interactionEnabled = false;
    guard.armed = true;
    if (m_screenWidth == 1280)
        setMinimumWidth(1280);
    else
        setMaximumWidth(QWIDGETSIZE_MAX);

    if (m_activeProject)
        m_activeProject->SetFrequencyIndex(GetToolBar()->predictionFreq->currentIndex());
    // The measurement-viewer state survives the switch in the working folder.
    if (m_activeProject) {
        const QString folder = m_activeProject->GetTemporaryFolder();
        if (!folder.isEmpty()) {
            ZynProjectPartHandlers::Defaults().writeMeasurementViewer(
                m_activeProject, QDir(folder).filePath(QStringLiteral("measurementviewer.xml")));
        }
    }
    for (QWidget* page : { m_modelViewPage, m_objectSettingsPage, static_cast<QWidget*>(m_processorSettings),
             static_cast<QWidget*>(m_measurementViewer) }) {
        if (page)
            page->setMinimumWidth(750);
    }
    for (QWidget* page : { m_objectSettingsPage, static_cast<QWidget*>(m_processorSettings) }) {
        if (page)
            page->setMinimumHeight(500);
    }

    m_geometryTableFlag = true;
    if (m_activeProject)
        m_activeProject->UpdateFaceDisplay(false);
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    canvas->RemoveAllObjectsFromViews(false);
    canvas->ClearPressureMap(false);

    if (ZynProjectManager::GetInstance()->CreateProject(QString()) == ZynProjectManager::Created) {
        SetActiveProject(false);
        if (m_activeProject)
            m_activeProject->CreateDefaultLayer();
    }

    if (ZynHomePageViewPorts* viewports = canvas->GetViewportPanel())
        viewports->SetViewportLayout(ZYN_VIEWPORT_SINGLE_1);
    HideAllProperties();
    if (m_activeProject)
        m_activeProject->UpdateFaceDisplay(true);
    OnEscapeKeyPressed();
    canvas->RenderViews();
    m_geometryTableFlag = false;
}

void ZynHomePage::ApplySPLSettings(bool typeChange, bool valueChange, bool resChange)
{
    ZynSplPredictionData* data = m_activeProject ? m_activeProject->GetPredictionData() : nullptr;
    if (!data || !data->IsMapResultsValid())
        return;
    if (typeChange)
        data->ApplyRelativeSpl(m_activeProject->GetSettings()->SplorAtt == 1);
    else if (!valueChange && !resChange)
        return;

    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    canvas->ClearPressureMap(false);
    data->ClearViewActors();
    canvas->ShowPressureMap(false);
    data->SetMapResultsValid(true);
    updateSPLRangeLabels(true);

    ZynToolBar* toolBar = GetToolBar();
    toolBar->clearSpacer->changeSize(6, 20);
    toolBar->clear->show();
}

int ZynHomePage::CopyFileToProjectFolder(const QString& path)
{
    const QString folder = m_activeProject ? m_activeProject->GetTemporaryFolder() : QString();
    // Without a working folder the copy would land in the process's current one.
    if (folder.isEmpty())
        return kCopyFailed;
    const QString target = QDir(folder).filePath(QFileInfo(path).fileName());
    if (QFileInfo::exists(target) && sameContent(path, target))
        return 0;
    return replaceWithCopy(path, target) ? 0 : kCopyFailed;
}

void ZynHomePage::ClearRecentFileTriggered()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action || action->text().isEmpty())
        return;
    if (m_ui)
        m_ui->menu_Open_Recent->clear();
    ZynUISettings::GetInstance()->RemoveAllfromRecentList();
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Clear RecentFile Triggered... Method ZynHomePage::ClearRecentFileTriggered End"));
}

// Stand-in until the project-closing routine lands: closes the active project
// (or all), keeps one project open and binds the window to it.
void ZynHomePage::CloseProject(bool closeAll)
{
    LogStub("CloseProject");
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    if (closeAll)
        manager->CloseAllProjects(true);
    else if (m_activeProject)
        manager->CloseProject(m_activeProject->GetProjectName(), true);
    m_activeProject = manager->GetActiveProject();
}
