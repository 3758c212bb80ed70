#include "prediction/meshing/ZynFaceMeshWorkers.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynLogWriter.h"

#include <BinTools.hxx>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

void LogError(const QString& text)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR, text);
}

struct Running
{
    std::unique_ptr<QProcess> process;
    std::size_t task = 0;
};

QString ShapeFile(const QString& fileName)
{
    return fileName + QStringLiteral(".part.brep");
}

// Ends in ".vtk": gmsh takes the format from the name.
QString PartFile(const QString& fileName)
{
    return fileName + QStringLiteral(".part.vtk");
}

void RemoveTemporaries(const QString& fileName)
{
    QFile::remove(ShapeFile(fileName));
    QFile::remove(PartFile(fileName));
}

// Starts the helper for a task; false (with the error logged) when its
// shape cannot be written or the process does not start.
bool Start(const QString& program, const ZynFaceMeshWorkers::Task& task, Running& running)
{
    const QByteArray shapeFile = QFile::encodeName(ShapeFile(task.fileName));
    bool written = false;
    try {
        written = BinTools::Write(task.face, shapeFile.constData());
    } catch (...) {
        written = false;
    }
    if (!written) {
        LogError(QStringLiteral("Could not write the face to mesh to %1").arg(ShapeFile(task.fileName)));
        return false;
    }
    running.process = std::make_unique<QProcess>();
    running.process->setStandardOutputFile(QProcess::nullDevice());
    running.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    running.process->start(program,
        { ShapeFile(task.fileName), PartFile(task.fileName),
            QString::number(task.settings.characteristicLength, 'g', 17),
            QString::number(task.settings.refinements),
            task.settings.keepMeshOnGenerateError ? QStringLiteral("1") : QStringLiteral("0") });
    if (!running.process->waitForStarted(-1)) {
        LogError(QStringLiteral("The meshing process %1 could not be started: %2")
                     .arg(program, running.process->errorString()));
        return false;
    }
    return true;
}

// The result of a finished helper; the mesh file replaced only on success.
ZynGmshFaceMesher::Result Finish(QProcess& process, const QString& fileName)
{
    const bool normal = process.exitStatus() == QProcess::NormalExit;
    const int code = process.exitCode();
    QFile::remove(ShapeFile(fileName));
    if (normal && (code == ZynMeshHelperWritten || code == ZynMeshHelperWrittenAfterGenerateError)
        && std::rename(
               QFile::encodeName(PartFile(fileName)).constData(), QFile::encodeName(fileName).constData())
            == 0) {
        if (code == ZynMeshHelperWrittenAfterGenerateError)
            ZynGmshFaceMesher::LogMeshingError();
        return ZynGmshFaceMesher::Written;
    }
    ZynGmshFaceMesher::LogMeshingError();
    if (!normal)
        LogError(QStringLiteral("The meshing process for %1 crashed or was killed; the face has no mesh")
                     .arg(QFileInfo(fileName).fileName()));
    else if (code != ZynMeshHelperFailed)
        LogError(QStringLiteral("The meshing process for %1 ended with code %2; the face has no mesh")
                     .arg(QFileInfo(fileName).fileName())
                     .arg(code));
    QFile::remove(PartFile(fileName));
    QFile::remove(fileName);
    return ZynGmshFaceMesher::Failed;
}

} // namespace

QString ZynFaceMeshWorkers::HelperProgram()
{
    const QString configured = qEnvironmentVariable("TARVEK_MESH_WORKER");
    if (!configured.isEmpty())
        return QFileInfo(configured).isExecutable() ? configured : QString();
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/tarvek3d-mesher");
        if (QFileInfo(beside).isExecutable())
            return beside;
    }
#ifdef TARVEK_MESH_HELPER_BUILD_PATH
    if (QFileInfo(QStringLiteral(TARVEK_MESH_HELPER_BUILD_PATH)).isExecutable())
        return QStringLiteral(TARVEK_MESH_HELPER_BUILD_PATH);
#endif
    return QString();
}

QVector<ZynGmshFaceMesher::Result> ZynFaceMeshWorkers::Run(
    const std::vector<Task>& tasks, int processes, const std::function<bool()>& stop, const QString& program)
{
    QVector<ZynGmshFaceMesher::Result> results(int(tasks.size()), ZynGmshFaceMesher::Stopped);
    if (program.isEmpty()) {
        for (auto& result : results)
            result = ZynGmshFaceMesher::Failed;
        LogError(QStringLiteral("No meshing process program was found"));
        return results;
    }
    processes = std::max(1, processes);
    std::vector<Running> running;
    std::size_t next = 0;
    bool stopped = false;
    while (next < tasks.size() || !running.empty()) {
        if (stop && stop()) {
            stopped = true;
            break;
        }
        while (next < tasks.size() && int(running.size()) < processes) {
            Running started;
            started.task = next++;
            if (Start(program, tasks[started.task], started))
                running.push_back(std::move(started));
            else {
                ZynGmshFaceMesher::LogMeshingError();
                RemoveTemporaries(tasks[started.task].fileName);
                QFile::remove(tasks[started.task].fileName);
                results[int(started.task)] = ZynGmshFaceMesher::Failed;
            }
        }
        bool finished = false;
        for (auto it = running.begin(); it != running.end();) {
            it->process->waitForFinished(0);
            if (it->process->state() == QProcess::NotRunning) {
                results[int(it->task)] = Finish(*it->process, tasks[it->task].fileName);
                it = running.erase(it);
                finished = true;
            } else
                ++it;
        }
        if (!finished && !running.empty())
            QThread::msleep(2);
    }
    if (stopped) {
        for (Running& r : running) {
            r.process->kill();
            r.process->waitForFinished(-1);
            RemoveTemporaries(tasks[r.task].fileName);
        }
    }
    return results;
}
