/*
 * Creates, fills, saves, switches and closes projects, leaving the reading and writing of archives
 * to a store set from outside. CreateProject appends a project and makes it active, and
 * OpenProject then fills that same project. Saving, closing and exporting find their project
 * through the active index, which counts from 1 while the list counts from 0. The store describes
 * its outcome in a report, from which the messages to the user are built. A project's file path is
 * cleared whenever the next save must not overwrite the file it came from.
 */
#include "model/project/ZynProjectManager.h"

#include "common/ZynCrashHandler.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "model/drawings/ZynDrawingReaders.h"
#include "model/measurement/ZynTraceCalculator.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {
const QString tarvekSuffix = QStringLiteral(".tarvek");

void breadcrumb(const char* message)
{
    ZynCrashHandler::addBreadcrumb("ProjectManager", message);
}
} // namespace

ZynProjectManager* ZynProjectManager::GetInstance()
{
    // Built on the first call and destroyed at program exit; C++ makes this initialisation
    // thread-safe.
    static ZynProjectManager manager;
    return &manager;
}

ZynProjectManager::~ZynProjectManager()
{
    // The list is emptied first, so a slot of projectClosing that asks the manager for projects
    // finds none that are about to go.
    const QList<ZynProject*> closing = std::exchange(m_projects, {});
    for (ZynProject* project : closing) {
        emit projectClosing(project);
        delete project;
    }
    // The clipboard goes last because each project was given its address.
    qDeleteAll(m_clipboard);
    m_clipboard.clear();
}

// The limit is tested against the live projects, the name is numbered by the list: with two
// projects open, an empty name becomes "Project 3".
int ZynProjectManager::CreateProject(const QString& name)
{
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> CreateProject"));
    if (ZynProject::GetLiveProjectCount() >= MaxProjects) {
        ZynMessageHandler::instance()->ShowMessage(
            ZYN_MESSAGE_ERROR, QStringLiteral("Cannot open more than 5 projects!"), QString(), -1);
        return Refused;
    }
    const QString projectName
        = name.isEmpty() ? QStringLiteral("Project %1").arg(m_projects.size() + 1) : name;
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Creating Project named : ") + projectName);
    auto* project = new ZynProject(&m_clipboard);
    project->SetProjectName(projectName);
    m_projects.append(project);
    // The new project is already counted, so with each live project in the list this is its
    // 1-based position: the third one gets 3 and is read at 2.
    m_activeIndex = ZynProject::GetLiveProjectCount();
    return Created;
}

// Sets name and paths, lets the store read the archive and then sorts the outcome: failed or
// cancelled, opened with losses, opened from another kind of archive, or opened whole. Only the
// last keeps its path. The limit test accepts exactly MaxProjects because the project being filled
// is already alive, while CreateProject must refuse at that count.
bool ZynProjectManager::OpenProject(ZynProject* project, QString path, ZynReplacementNameCallback& callback,
    ZynProgressCallback progress, std::function<bool()> cancelled)
{
    bool opened = false;
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> OpenProject"));
    ZynLog(ZYN_LOG_GENERAL,
        QStringLiteral("Opening a TARVEK3D Project with .tarvek extension, named : ") + path);
    // Runs on the load thread: the active index stays the GUI thread's (the
    // project being filled was made active there before the load).
    if (project && !path.isEmpty() && ZynProject::GetLiveProjectCount() <= MaxProjects) {
        // "hall" becomes "hall.tarvek"; "hall.zip" stays as it is and is treated as a source
        // further down.
        if (!path.endsWith(tarvekSuffix) && !path.endsWith(QLatin1String(".zip")))
            path += tarvekSuffix;
        // Drops the last suffix only, so "hall.v2.tarvek" is named "hall.v2".
        const QString baseName = QFileInfo(path).completeBaseName();
        project->SetProjectName(baseName);
        project->SetFilePath(path);
        project->SetLastSavedPath(path);
        ZynProjectStore* store = Store("OpenProject");
        ZynProjectStoreReport report;
        // Without a store `opened` stays false and the report empty, so the message below carries
        // no reason.
        opened = store
            && store->OpenTarvekFile(
                project, baseName, path, callback, std::move(progress), std::move(cancelled), report);
        if (!opened) {
            // Without a path, a later Save asks for a name instead of writing
            // an empty project over the unreadable file.
            project->SetFilePath(QString());
            project->SetLastSavedPath(QString());
            QString text = QStringLiteral("Cannot open project file: ") + QDir::toNativeSeparators(path);
            if (!report.errorText.isEmpty())
                text += QStringLiteral(" (") + report.errorText + QLatin1Char(')');
            if (report.cancelled)
                ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Opening cancelled: ") + path);
            else
                ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_ERROR, text, QString(), -1);
        } else if (!report.damagedParts.isEmpty() || !report.leftOut.isEmpty()) {
            // The tolerant open filled those parts with defaults, or left
            // some of their content out; saving over the original would lose
            // what they held, so the next Save asks for a name.
            project->SetFilePath(QString());
            project->SetLastSavedPath(QString());
            const QString file = QDir::toNativeSeparators(path);
            // Both kinds of loss can occur in one file; each adds its own line, and the advice on
            // saving follows once.
            QStringList lines;
            if (!report.damagedParts.isEmpty())
                lines << QStringLiteral(
                    "Parts of the project file %1 are missing or damaged and were replaced "
                    "by defaults: %2.")
                             .arg(file, report.damagedParts.join(QStringLiteral(", ")));
            if (!report.leftOut.isEmpty())
                lines << QStringLiteral("Some content of the project file %1 could not be read and was left "
                                        "out: %2.")
                             .arg(file, report.leftOut.join(QStringLiteral("; ")));
            lines << QStringLiteral("Save the project under a new name to keep the original file.");
            ZynMessageHandler::instance()->ShowMessage(
                ZYN_MESSAGE_WARNING, lines.join(QLatin1Char('\n')), QString(), -1);
        } else if (!path.endsWith(tarvekSuffix)) {
            // An older product's archive is a source, not this project's
            // file: the first Save asks for a name and leaves the archive.
            project->SetFilePath(QString());
            project->SetLastSavedPath(QString());
        }
    }
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- OpenProject"));
    return opened;
}

void ZynProjectManager::SetProjectStore(std::unique_ptr<ZynProjectStore> store)
{
    // An earlier store is destroyed here, so a pointer obtained from Store() must not be kept
    // across this call.
    m_store = std::move(store);
}

void ZynProjectManager::SetDrawingReaders(std::unique_ptr<ZynDrawingReaders> readers)
{
    m_drawingReaders = std::move(readers);
}

void ZynProjectManager::SetTraceCalculator(std::unique_ptr<ZynTraceCalculator> calculator)
{
    m_traceCalculator = std::move(calculator);
}

// Callers must test the result; the log line has already been written when it is null.
ZynProjectStore* ZynProjectManager::Store(const char* operation) const
{
    if (!m_store)
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("%1: no project store; nothing done").arg(QLatin1String(operation)));
    return m_store.get();
}

ZynProject* ZynProjectManager::ActiveProjectInRange(const char* operation) const
{
    // The index is 0 before the first project, and a list that has shrunk can leave it too high;
    // both must be caught before at() is called.
    if (m_activeIndex >= 1 && m_activeIndex <= m_projects.size())
        return m_projects.at(m_activeIndex - 1);
    ZynLog(ZYN_LOG_ERROR,
        QStringLiteral("%1: active project index %2 is outside 1..%3; nothing done")
            .arg(QLatin1String(operation))
            .arg(m_activeIndex)
            .arg(m_projects.size()));
    return nullptr;
}

// Writes the active project to `path`, with the suffix added if needed. Modified flag, file path
// and name are noted before the store is called and put back after a backup or a failure, so only
// a successful ordinary save changes the project's identity.
bool ZynProjectManager::SaveProject(QString path, const bool& backup, const bool& encrypt)
{
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("User saving the current project naming as : ") + path);
    if (path.isEmpty() || ZynProject::GetLiveProjectCount() == 0)
        return false;
    ZynProject* project = ActiveProjectInRange("SaveProject");
    if (!project)
        return false;
    if (!path.endsWith(tarvekSuffix))
        path += tarvekSuffix;
    const QFileInfo info(path);
    // A backup copy leaves the changes unsaved as far as the user is concerned,
    // and the project where it was: a project never saved still has no file.
    // A failed save leaves the project as it was, too.
    const bool modified = project->IsModified();
    const QString filePath = project->GetFilePath();
    const QString projectName = project->GetProjectName();
    // Set before the store runs, so it works on a project that already bears the new name:
    // "hall.tarvek" less the 7 characters of the suffix is "hall". A backup keeps the old name.
    if (!backup)
        project->SetProjectName(info.fileName().chopped(tarvekSuffix.size()));
    ZynProjectStore* store = Store("SaveProject");
    ZynProjectStoreReport report;
    const bool saved
        = store && store->SaveTarvekFile(project, info.fileName(), info.absolutePath(), encrypt, report);
    if (!saved) {
        QString text = QStringLiteral("Cannot save project file: ") + QDir::toNativeSeparators(path);
        // A project the open would refuse: the file was left as it was.
        if (!report.errorText.isEmpty())
            text += QStringLiteral(" (") + report.errorText + QStringLiteral("; nothing was written)");
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_ERROR, text, QString(), -1);
    }
    // The modified flag is restored as well: a project with unsaved changes still has them after a
    // backup.
    if (backup || !saved) {
        project->SetModified(modified);
        project->SetFilePath(filePath);
        project->SetProjectName(projectName);
    }
    if (saved && !backup && QFile::exists(project->GetFilePath()))
        project->SetFilePath(path);
    return saved;
}

// Closes whichever project is active, even if `name` differs. `createEmpty` takes effect only when
// no live project is left; otherwise the result is Closed.
int ZynProjectManager::CloseProject(const QString& name, bool createEmpty)
{
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("User closing the Project named : ") + name);
    if (ZynProject::GetLiveProjectCount() > 0) {
        if (ZynProject* project = ActiveProjectInRange("CloseProject")) {
            // The project leaves the list before the signal, so slots no longer find it there, yet
            // the pointer they receive is valid until the delete that follows.
            m_projects.removeAt(m_activeIndex - 1);
            emit projectClosing(project);
            delete project;
            // The first remaining project becomes active, whichever position was closed.
            m_activeIndex = 1;
        }
        if (ZynProject::GetLiveProjectCount() > 0)
            return Closed;
    }
    if (createEmpty) {
        CreateProject(QString());
        return ClosedAndCreated;
    }
    return Closed;
}

// Unlike CloseProject this honours `createEmpty` each time; the list is empty by then, so the new
// project is called "Project 1".
int ZynProjectManager::CloseAllProjects(bool createEmpty)
{
    const QList<ZynProject*> closing = std::exchange(m_projects, {});
    for (ZynProject* project : closing) {
        emit projectClosing(project);
        delete project;
    }
    if (createEmpty) {
        CreateProject(QString());
        return ClosedAndCreated;
    }
    return Closed;
}

// The only method here that emits activeProjectChanged; creating and closing also move the index
// but send no such signal. Choosing the index already active returns true without one.
bool ZynProjectManager::SetActiveProject(const int& index)
{
    if (index == m_activeIndex)
        return true;
    if (index > m_projects.size() || index < 1)
        return false;
    m_activeIndex = index;
    emit activeProjectChanged();
    return true;
}

// Makes the same range check as ActiveProjectInRange but leaves a breadcrumb for the crash handler
// instead of an error in the log, with a separate text for each cause. Callers must expect null.
ZynProject* ZynProjectManager::GetActiveProject() const
{
    if (m_projects.isEmpty()) {
        breadcrumb("GetActiveProject: projectList is empty");
        return nullptr;
    }
    if (m_activeIndex > m_projects.size()) {
        breadcrumb("GetActiveProject: activeProject index is out of range");
        return nullptr;
    }
    if (m_activeIndex <= 0) {
        breadcrumb("GetActiveProject: activeProject index is less than or equal to 0");
        return nullptr;
    }
    return m_projects.at(m_activeIndex - 1);
}

// Index 0 here is the project that SetActiveProject calls 1.
ZynProject* ZynProjectManager::GetProject(const int& index) const
{
    if (index < 0 || index >= m_projects.size())
        return nullptr;
    return m_projects.at(index);
}

// The active project is checked before the store, so with neither present only the index is
// logged.
void ZynProjectManager::ExportQuenorFile(QString path)
{
    ZynProject* project = ActiveProjectInRange("ExportQuenorFile");
    if (!project)
        return;
    const QFileInfo info(path);
    if (ZynProjectStore* store = Store("ExportQuenorFile"))
        store->ExportQuenorFile(project, info.fileName(), info.absolutePath());
}

QString ZynProjectManager::GetProjectFileType(QString path, QString* folderProblem)
{
    ZynProjectStore* store = Store("GetProjectFileType");
    ZynProjectStoreReport report;
    const QString kind = store ? store->GetProjectFileType(path, report) : QString();
    // Written on each call when given, so an old text never survives. It is filled only if the
    // kind is empty and the report blames the folder; an unreadable file leaves both strings
    // empty.
    if (folderProblem)
        *folderProblem = kind.isEmpty() && report.folderFault ? report.errorText : QString();
    return kind;
}

QPair<QString, QString> ZynProjectManager::ImportDxfFromArchive(const QString& path)
{
    ZynProjectStore* store = Store("ImportDxfFromArchive");
    // Without a store the caller gets two empty strings.
    return store ? store->ImportDxfFromArchive(path) : QPair<QString, QString>();
}
