// Process-wide owner of the open projects (at most five) and of the clipboard
// they share; names the active one. GUI thread only, except OpenProject: the
// main window runs it on its load thread while the GUI thread leaves the
// project alone (a modal progress window blocks the commands meanwhile).
#pragma once

#include "model/project/ZynProjectStore.h"
#include "model/project/ZynSceneObservers.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <memory>

class ZynDrawingReaders;
class ZynObject;
class ZynProject;
class ZynTraceCalculator;

class ZynProjectManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxProjects = 5;

    // Result codes.
    enum Result { Created = 13, Refused = 14, Closed = 15, ClosedAndCreated = 16 };

    static ZynProjectManager* GetInstance();

    // The store that opens, saves and exports the projects (the main window
    // hands in the project archive). Without one these fail, logged.
    void SetProjectStore(std::unique_ptr<ZynProjectStore> store);
    bool HasProjectStore() const { return m_store != nullptr; }
    // The readers of the imported drawings' files (the main window hands in
    // those of the import code). Without them no drawing is read, logged.
    void SetDrawingReaders(std::unique_ptr<ZynDrawingReaders> readers);
    bool HasDrawingReaders() const { return m_drawingReaders != nullptr; }
    // Null without readers.
    ZynDrawingReaders* GetDrawingReaders() const { return m_drawingReaders.get(); }
    // The computations the measurement traces run on themselves (the engine
    // hands in the trace computations); null until then.
    void SetTraceCalculator(std::unique_ptr<ZynTraceCalculator> calculator);
    bool HasTraceCalculator() const { return m_traceCalculator != nullptr; }
    const ZynTraceCalculator* GetTraceCalculator() const { return m_traceCalculator.get(); }

    // 13, or 14 (with a message) when five projects are alive.
    int CreateProject(const QString& name);
    // Fills a project created just before from the archive at `path`. False
    // (after its message, none when `cancelled` ended it) when the archive
    // could not be read: the project is then half read and is to be closed.
    bool OpenProject(ZynProject* project, QString path, ZynReplacementNameCallback& callback,
        ZynProgressCallback progress, std::function<bool()> cancelled = {});
    // True when the archive was written; false (after its message) when
    // nothing was saved, and the project is then left as it was.
    bool SaveProject(QString path, const bool& backup, const bool& encrypt);
    // Closes the active project; `name` is only logged.
    int CloseProject(const QString& name, bool createEmpty);
    int CloseAllProjects(bool createEmpty);
    // `index` is 1-based.
    bool SetActiveProject(const int& index);
    ZynProject* GetActiveProject() const;
    int GetActiveProjectIndex() const { return m_activeIndex; }
    // `index` is 0-based; null outside the list.
    ZynProject* GetProject(const int& index) const;
    int GetProjectCount() const { return m_projects.size(); }
    void ExportQuenorFile(QString path);
    // `folderProblem`, when given, receives why the kind could not be told
    // when the fault lay with the temporary folder, not with the file.
    QString GetProjectFileType(QString path, QString* folderProblem = nullptr);
    // The drawing's file name and the distance unit text of an older project.
    QPair<QString, QString> ImportDxfFromArchive(const QString& path);

    // The views of the scene (not owned): told, in the order they were added,
    // what the model did. An observer removes itself before it is destroyed.
    void AddSceneObserver(ZynSceneObserver* observer) { m_sceneObservers.Add(observer); }
    void RemoveSceneObserver(ZynSceneObserver* observer) { m_sceneObservers.Remove(observer); }
    // What model code tells: every observer in turn.
    ZynSceneObservers& SceneObservers() { return m_sceneObservers; }

signals:
    void activeProjectChanged();
    // A project is about to be deleted by CloseProject or CloseAllProjects;
    // holders of the pointer drop it here.
    void projectClosing(ZynProject* project);

private:
    ZynProjectManager() = default;
    ~ZynProjectManager() override;

    // The active project when the active index lies within the list, else null (logged).
    ZynProject* ActiveProjectInRange(const char* operation) const;
    // The store, or null after a log line naming `operation`.
    ZynProjectStore* Store(const char* operation) const;

    int m_activeIndex = 0;
    QList<ZynProject*> m_projects; // owned
    QList<ZynObject*> m_clipboard; // owned
    std::unique_ptr<ZynProjectStore> m_store;
    std::unique_ptr<ZynDrawingReaders> m_drawingReaders;
    std::unique_ptr<ZynTraceCalculator> m_traceCalculator;
    ZynSceneObservers m_sceneObservers;
};
