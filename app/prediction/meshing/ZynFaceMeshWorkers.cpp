/*
 * Meshes faces in a helper process and gives one result per task. Run writes each face to a shape
 * file, sends the helper one line per task, then reads back lines of task id and exit code while
 * it polls stop. Finish settles a reported task by moving its part file over the mesh file or by
 * removing the files; Unreported does this for tasks the helper gave no report on. The pending
 * flags join these steps: a task is settled only while its flag is set.
 */
#include "prediction/meshing/ZynFaceMeshWorkers.h"

#include "prediction/meshing/ZynMeshHelperProcess.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynLogWriter.h"
#include "common/ZynTrace.h"
#include "prediction/ZynPredictionDataManager.h"

#include <BinTools.hxx>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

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

// Writes the task's face for the helper; false (with the error logged) when it cannot.
bool WriteShape(const ZynFaceMeshWorkers::Task& task)
{
    bool written = false;
    // OpenCASCADE can throw while writing. Catching everything here makes it the failure of this
    // one face, and the run goes on with the others.
    try {
        written = BinTools::Write(task.face, QFile::encodeName(ShapeFile(task.fileName)).constData());
    } catch (...) {
        written = false;
    }
    if (!written)
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Could not write the face to mesh to %1").arg(ShapeFile(task.fileName)));
    return written;
}

// A task line of the helper's serve mode; empty for a name the line cannot carry.
QByteArray TaskLine(std::size_t id, const ZynFaceMeshWorkers::Task& task)
{
    const QByteArray shape = QFile::encodeName(ShapeFile(task.fileName));
    const QByteArray part = QFile::encodeName(PartFile(task.fileName));
    // A tab separates the fields and a line feed ends a task, so a name holding one would shift
    // the fields after it.
    for (const QByteArray& name : { shape, part })
        if (name.contains('\t') || name.contains('\n') || name.contains('\r'))
            return QByteArray();
    // Seventeen significant digits bring a double back exactly. Task 2 with default settings and
    // mesh file m.vtk gives the fields 2, m.vtk.part.brep, m.vtk.part.vtk, 0.40000000000000002, 0
    // and 0.
    return QByteArray::number(qulonglong(id)) + '\t' + shape + '\t' + part + '\t'
        + QByteArray::number(task.settings.characteristicLength, 'g', 17) + '\t'
        + QByteArray::number(task.settings.refinements) + '\t'
        + (task.settings.keepMeshOnGenerateError ? "1" : "0") + '\n';
}

// The result of a face the helper reports: `crashed` when a signal ended its
// process, else its exit code. The mesh file is replaced only on success.
ZynGmshFaceMesher::Result Finish(const QString& fileName, bool crashed, int code)
{
    QFile::remove(ShapeFile(fileName));
    // On POSIX systems std::rename replaces an existing mesh file, which QFile::rename would
    // refuse to do. A failed rename falls through to the failure branch below.
    if (!crashed && (code == ZynMeshHelperWritten || code == ZynMeshHelperWrittenAfterGenerateError)
        && std::rename(
               QFile::encodeName(PartFile(fileName)).constData(), QFile::encodeName(fileName).constData())
            == 0) {
        if (code == ZynMeshHelperWrittenAfterGenerateError)
            ZynGmshFaceMesher::LogMeshingError();
        return ZynGmshFaceMesher::Written;
    }
    ZynGmshFaceMesher::LogMeshingError();
    if (crashed)
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("The meshing process for %1 crashed or was killed; the face has no mesh")
                .arg(QFileInfo(fileName).fileName()));
    else if (code != ZynMeshHelperFailed)
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("The meshing process for %1 ended with code %2; the face has no mesh")
                .arg(QFileInfo(fileName).fileName())
                .arg(code));
    QFile::remove(PartFile(fileName));
    // The mesh of an earlier run goes too, so that a failed face does not keep an outdated one.
    QFile::remove(fileName);
    return ZynGmshFaceMesher::Failed;
}

// A face the helper did not report, as it ended early.
ZynGmshFaceMesher::Result Unreported(const QString& fileName, bool crashed, int code)
{
    // A success code of the helper as a whole says nothing about this face. Finish would take it
    // as the face's own and move a possibly incomplete part file into place, so only crashes and
    // failure codes go there.
    if (crashed || (code != ZynMeshHelperWritten && code != ZynMeshHelperWrittenAfterGenerateError))
        return Finish(fileName, crashed, code);
    ZynGmshFaceMesher::LogMeshingError();
    ZynLog(ZYN_LOG_ERROR,
        QStringLiteral("The meshing process ended before meshing %1; the face has no mesh")
            .arg(QFileInfo(fileName).fileName()));
    RemoveTemporaries(fileName);
    QFile::remove(fileName);
    return ZynGmshFaceMesher::Failed;
}

} // namespace

QString ZynFaceMeshWorkers::HelperProgram()
{
    // applicationDirPath needs an application object. Without one the folder is empty, and only
    // the environment variable can name a helper.
    return HelperProgramFor(
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
}

QString ZynFaceMeshWorkers::HelperProgramFor(const QString& applicationDir)
{
    const QString configured = qEnvironmentVariable("TARVEK_MESH_WORKER");
    // A configured path that is not executable gives an empty name; the other places are not
    // tried.
    if (!configured.isEmpty())
        return QFileInfo(configured).isExecutable() ? configured : QString();
    if (applicationDir.isEmpty())
        return QString();
    const QString beside = applicationDir + QStringLiteral("/tarvek3d-mesher");
    if (QFileInfo(beside).isExecutable())
        return beside;
#ifdef TARVEK_MESH_HELPER_BUILD_PATH
    // Only a program inside the build tree takes the build tree's helper: an
    // installed program never runs one from outside its own folder.
    const QString built = QStringLiteral(TARVEK_MESH_HELPER_BUILD_PATH);
    const QString buildTree = QFileInfo(QFileInfo(built).absolutePath()).canonicalFilePath();
    const QString application = QFileInfo(applicationDir).canonicalFilePath();
    // The slash added on both sides keeps /src/build2 from matching the tree /src/build, while the
    // tree's own folder still matches. canonicalFilePath is empty for a missing folder, hence the
    // first test.
    if (!buildTree.isEmpty() && (application + QLatin1Char('/')).startsWith(buildTree + QLatin1Char('/'))
        && QFileInfo(built).isExecutable())
        return built;
#endif
    return QString();
}

QVector<ZynGmshFaceMesher::Result> ZynFaceMeshWorkers::Run(const std::vector<Task>& tasks, int processes,
    const std::function<bool()>& stop, const QString& program, ZynMeshHelperStandby* standby)
{
    QVector<ZynGmshFaceMesher::Result> results(int(tasks.size()), ZynGmshFaceMesher::Stopped);
    std::vector<bool> pending(tasks.size(), false);
    QByteArray lines;
    for (std::size_t k = 0; k < tasks.size(); ++k) {
        const QByteArray line = TaskLine(k, tasks[k]);
        // The cheap tests come first, so no shape file is written for a task that cannot be sent.
        // A task refused here fails alone, and the ids of the others stay their indexes in tasks.
        if (program.isEmpty() || line.isEmpty() || !WriteShape(tasks[k])) {
            ZynGmshFaceMesher::LogMeshingError();
            RemoveTemporaries(tasks[k].fileName);
            QFile::remove(tasks[k].fileName);
            results[int(k)] = ZynGmshFaceMesher::Failed;
            continue;
        }
        lines += line;
        pending[k] = true;
    }
    // With nothing to send, no helper is started and the one in standby is not taken.
    if (lines.isEmpty())
        return results;

    // One helper forks a process per face; its libraries are loaded once
    // (by a helper started ahead of the run where there is one).
    // A helper that does not take its input ends, and its end is reported below.
    std::unique_ptr<ZynMeshHelperProcess> helper = standby ? standby->Take(program) : nullptr;
    const QByteArray input = QByteArray::number(std::max(1, processes)) + '\n' + lines;
    bool started = helper && helper->WriteAndClose(input, stop);
    if (!started) {
        helper = std::make_unique<ZynMeshHelperProcess>();
        started = helper->Start(program);
        if (started)
            helper->WriteAndClose(input, stop);
        else
            ZynLog(ZYN_LOG_ERROR,
                QStringLiteral("The meshing process %1 could not be started: %2")
                    .arg(program, helper->ErrorText()));
    }

    QByteArray output;
    const auto readReports = [&] {
        // Handles whole lines only. From "4 0", "7 s11" and an unfinished "9", task 4 ends with
        // code 0, task 7 was ended by signal 11, and "9" waits in output for its rest.
        for (int end = output.indexOf('\n'); end >= 0; end = output.indexOf('\n')) {
            const QList<QByteArray> words = output.left(end).trimmed().split(' ');
            output.remove(0, end + 1);
            bool idOk = false, codeOk = false;
            const qulonglong id = words.size() == 2 ? words[0].toULongLong(&idOk) : 0;
            // Unknown ids and second reports are dropped, so Finish cannot run again on a mesh
            // file already in place.
            if (!idOk || id >= tasks.size() || !pending[std::size_t(id)])
                continue;
            const bool crashed = words[1].startsWith('s');
            const int code = (crashed ? words[1].mid(1) : words[1]).toInt(&codeOk);
            // The task stays pending and is settled after the helper's end.
            if (!codeOk)
                continue;
            pending[std::size_t(id)] = false;
            results[int(id)] = Finish(tasks[std::size_t(id)].fileName, crashed, code);
        }
    };
    bool stopped = false;
    while (started && helper->Read(output, 5)) {
        // Reports are read before stop is asked, so faces finished by then keep their results.
        readReports();
        if (stop && stop()) {
            stopped = true;
            break;
        }
    }
    if (stopped) {
        // The faces' processes die with the helper.
        helper->Kill();
        for (std::size_t k = 0; k < tasks.size(); ++k)
            if (pending[k])
                RemoveTemporaries(tasks[k].fileName);
        return results;
    }
    readReports();
    bool crashed = false;
    // Holds when the helper could not be started: Finish then logs only the general meshing error,
    // as the reason is already in the log.
    int code = ZynMeshHelperFailed;
    if (started)
        helper->Wait(crashed, code);
    for (std::size_t k = 0; k < tasks.size(); ++k)
        if (pending[k])
            results[int(k)] = started ? Unreported(tasks[k].fileName, crashed, code)
                                      : Finish(tasks[k].fileName, false, ZynMeshHelperFailed);
    return results;
}

void ZynFaceMeshWorkers::PrestartHelper()
{
    ZynPredictionDataManager::GetInstance()->MeshHelperStandby().Prestart(HelperProgram());
}
