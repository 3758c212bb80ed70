// Faces meshed in helper processes: the same file as gmsh writes in this
// process, to the byte, for every mesh type; a helper (or a face's process)
// that crashes, is killed or fails leaves no mesh file and logs the meshing
// error with the reason; a stop kills the helper at once and leaves nothing
// behind. A helper started ahead of the run serves it; a helper whose
// program has gone ends with its faces' processes.
#include "prediction/meshing/ZynFaceMeshWorkers.h"

#include "common/ZynLogWriter.h"
#include "prediction/meshing/ZynMeshHelperProcess.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <BinTools.hxx>
#include <TopExp_Explorer.hxx>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <vector>

#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::vector<TopoDS_Shape> BoxFaces()
{
    std::vector<TopoDS_Shape> faces;
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(1.0, -2.0, 0.5), 6.0, 3.0, 4.0).Shape();
    for (TopExp_Explorer it(box, TopAbs_FACE); it.More(); it.Next())
        faces.push_back(it.Current());
    return faces;
}

QByteArray Bytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray LogText()
{
    return Bytes(ZynLogWriter::GetWriter()->FileName());
}

// An executable shell script in `dir`.
QString Script(const QTemporaryDir& dir, const QString& name, const QByteArray& body)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// The job of face k of the box, moved by an offset along x, into "guid_k.vtk" of `dir`.
ZynGmshFaceJob Job(const std::vector<TopoDS_Shape>& faces, std::size_t k, const QTemporaryDir& dir,
    int meshType, double meshSize)
{
    ZynGmshFaceJob job;
    job.face = &faces[k];
    job.normal = { 1.0f, 0.0f, 0.0f };
    job.offset = 0.25 * double(k);
    job.meshType = meshType;
    job.meshSize = meshSize;
    job.keepMeshOnGenerateError = true;
    job.fileName = dir.filePath(QStringLiteral("guid_%1.vtk").arg(k));
    return job;
}

// Helper tasks for every face of the box, as Job places them.
std::vector<ZynFaceMeshWorkers::Task> Tasks(const QTemporaryDir& dir, int meshType, double meshSize)
{
    std::vector<ZynFaceMeshWorkers::Task> tasks;
    const std::vector<TopoDS_Shape> faces = BoxFaces();
    for (std::size_t k = 0; k < faces.size(); ++k) {
        const ZynGmshFaceJob job = Job(faces, k, dir, meshType, meshSize);
        ZynFaceMeshWorkers::Task task;
        if (!ZynGmshFaceMesher::MovedFace(job, task.face))
            return {};
        task.fileName = job.fileName;
        task.settings = ZynGmshFaceMesher::ShapeSettings(job);
        tasks.push_back(task);
    }
    return tasks;
}

} // namespace

class TestFaceMeshWorkers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ZynLogWriter::GetWriter()->Init();
        QVERIFY2(
            !ZynFaceMeshWorkers::HelperProgram().isEmpty(), "the meshing helper is built with the tests");
    }

    void sameFilesAsInThisProcess_data()
    {
        QTest::addColumn<int>("meshType");
        QTest::addColumn<double>("meshSize");
        QTest::addColumn<bool>("prestarted");
        QTest::newRow("size 0.4") << 0 << 0.4 << false;
        QTest::newRow("refined") << 1 << 0.4 << false;
        QTest::newRow("helper started ahead") << 0 << 0.4 << true;
    }

    // Each face's file from a helper equals, byte for byte, the one gmsh
    // writes in this process for the same job.
    void sameFilesAsInThisProcess()
    {
        QFETCH(int, meshType);
        QFETCH(double, meshSize);
        QFETCH(bool, prestarted);
        QTemporaryDir helperDir, ownDir;
        const std::vector<ZynFaceMeshWorkers::Task> tasks = Tasks(helperDir, meshType, meshSize);
        QCOMPARE(tasks.size(), std::size_t(6));
        const QString program = ZynFaceMeshWorkers::HelperProgram();
        ZynMeshHelperStandby standby;
        if (prestarted)
            standby.Prestart(program);
        const QVector<ZynGmshFaceMesher::Result> results
            = ZynFaceMeshWorkers::Run(tasks, 4, nullptr, program, &standby);
        QCOMPARE(results, QVector<ZynGmshFaceMesher::Result>(6, ZynGmshFaceMesher::Written));
        QVERIFY(!standby.Take(program)); // the waiting helper served the run

        const std::vector<TopoDS_Shape> faces = BoxFaces();
        for (std::size_t k = 0; k < faces.size(); ++k) {
            const ZynGmshFaceJob job = Job(faces, k, ownDir, meshType, meshSize);
            QCOMPARE(ZynGmshFaceMesher::MeshFace(job), ZynGmshFaceMesher::Written);
            const QByteArray own = Bytes(job.fileName);
            QVERIFY(own.count('\n') > 20);
            QVERIFY2(Bytes(tasks[k].fileName) == own, qPrintable(tasks[k].fileName));
        }
        // Only the mesh files are left.
        QCOMPARE(QDir(helperDir.path()).entryList(QDir::Files).size(), 6);
    }

    void failingHelpers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("messages");
        QTest::newRow("helper killed")
            << QByteArray("kill -KILL $$") << QByteArray("crashed or was killed") << 3;
        QTest::newRow("helper crashed")
            << QByteArray("kill -SEGV $$") << QByteArray("crashed or was killed") << 3;
        QTest::newRow("helper failed") << QByteArray("exit 7") << QByteArray("ended with code 7") << 3;
        QTest::newRow("nothing meshed")
            << QByteArray("cat > /dev/null") << QByteArray("ended before meshing") << 3;
        // The faces' own processes: killed, failed in gmsh, written without a file.
        QTest::newRow("faces failed") << QByteArray("cat > /dev/null; printf '0 s9\\n1 1\\n2 0\\n'")
                                      << QByteArray("crashed or was killed") << 1;
        QTest::newRow("missing program") << QByteArray() << QByteArray("could not be started") << 1;
    }

    // A helper that does not write its meshes fails the faces: the meshing
    // error (and why) in the log, no mesh file and no temporary left, the
    // older mesh file of the face removed as when gmsh fails in this process.
    void failingHelpers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, message);
        QFETCH(int, messages);
        QTemporaryDir dir, scripts;
        std::vector<ZynFaceMeshWorkers::Task> tasks = Tasks(dir, 0, 0.4);
        tasks.resize(3);
        QFile older(tasks[0].fileName);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.close();
        const QString program = body.isEmpty() ? scripts.filePath(QStringLiteral("none"))
                                               : Script(scripts, QStringLiteral("helper"), body);
        const int errorsBefore = LogText().count(ZynGmshFaceMesher::ErrorText());
        const int messagesBefore = LogText().count(message);

        const QVector<ZynGmshFaceMesher::Result> results
            = ZynFaceMeshWorkers::Run(tasks, 2, nullptr, program);
        QCOMPARE(results, QVector<ZynGmshFaceMesher::Result>(3, ZynGmshFaceMesher::Failed));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(LogText().count(ZynGmshFaceMesher::ErrorText()), errorsBefore + 3);
        QCOMPARE(LogText().count(message), messagesBefore + messages);
    }

    // A stop while the helpers hang kills them at once; every face is
    // Stopped and nothing is left in the folder.
    void stopKillsTheHelpers()
    {
        QTemporaryDir dir, scripts;
        const std::vector<ZynFaceMeshWorkers::Task> tasks = Tasks(dir, 0, 0.4);
        const QString program = Script(scripts, QStringLiteral("helper"), "exec sleep 60");
        QElapsedTimer timer;
        timer.start();
        const QVector<ZynGmshFaceMesher::Result> results = ZynFaceMeshWorkers::Run(
            tasks, 3, [&timer] { return timer.elapsed() > 200; }, program);
        QVERIFY(timer.elapsed() < 10000);
        QCOMPARE(results, QVector<ZynGmshFaceMesher::Result>(6, ZynGmshFaceMesher::Stopped));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }

    // The helper beside the program is taken; a program outside the build
    // tree (installed) without one has none, and meshes in its own process,
    // rather than running the build tree's.
    void helperOfTheProgramsFolder()
    {
        QVERIFY(qEnvironmentVariableIsEmpty("TARVEK_MESH_WORKER"));
        QTemporaryDir installed;
        QCOMPARE(ZynFaceMeshWorkers::HelperProgramFor(installed.path()), QString());
        const QString own = Script(installed, QStringLiteral("tarvek3d-mesher"), "exit 0");
        QCOMPARE(ZynFaceMeshWorkers::HelperProgramFor(installed.path()), own);
        // This test program lives in the build tree.
        QVERIFY(!ZynFaceMeshWorkers::HelperProgramFor(QCoreApplication::applicationDirPath()).isEmpty());
    }

    // The helper's output holds its reports and nothing else: what the
    // libraries print in a face's process (OpenCASCADE on a damaged shape
    // file) goes elsewhere.
    void reportsAloneOnTheHelpersOutput()
    {
        QTemporaryDir dir;
        const std::vector<TopoDS_Shape> faces = BoxFaces();
        const QByteArray good = QFile::encodeName(dir.filePath(QStringLiteral("good.brep")));
        QVERIFY(BinTools::Write(faces[0], good.constData()));
        const QByteArray damaged = QFile::encodeName(dir.filePath(QStringLiteral("damaged.brep")));
        QFile file(QString::fromLocal8Bit(damaged));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a shape\n");
        file.close();
        const QByteArray out = QFile::encodeName(dir.path());
        QProcess helper;
        helper.start(ZynFaceMeshWorkers::HelperProgram(), { QStringLiteral("--serve") });
        QVERIFY(helper.waitForStarted());
        helper.write("1\n0\t" + damaged + '\t' + out + "/0.part.vtk\t0.4\t0\t1\n1\t" + good + '\t' + out
            + "/1.part.vtk\t0.4\t0\t1\n");
        helper.closeWriteChannel();
        QVERIFY(helper.waitForFinished(30000));
        QCOMPARE(helper.exitCode(), int(ZynMeshHelperWritten));
        QCOMPARE(helper.readAllStandardOutput(),
            "0 " + QByteArray::number(int(ZynMeshHelperBadInput)) + "\n1 "
                + QByteArray::number(int(ZynMeshHelperWritten)) + '\n');
    }

    // A program that dies (crashes, is killed) while its helper meshes
    // faces that take long: the helper and the faces' processes end soon
    // after, instead of meshing on for nobody. This process adopts them
    // (child subreaper) to see them end.
    void helperEndsWithItsProgram()
    {
        QTemporaryDir dir;
        const TopoDS_Shape box = BRepPrimAPI_MakeBox(60.0, 30.0, 40.0).Shape();
        QByteArray tasks = "3\n";
        int k = 0;
        for (TopExp_Explorer it(box, TopAbs_FACE); it.More() && k < 4; it.Next(), ++k) {
            const QByteArray shape = QFile::encodeName(dir.filePath(QStringLiteral("f%1.brep").arg(k)));
            QVERIFY(BinTools::Write(it.Current(), shape.constData()));
            tasks += QByteArray::number(k) + '\t' + shape + '\t'
                + QFile::encodeName(dir.filePath(QStringLiteral("f%1.part.vtk").arg(k))) + "\t0.05\t0\t1\n";
        }
        QFile taskFile(dir.filePath(QStringLiteral("tasks")));
        QVERIFY(taskFile.open(QIODevice::WriteOnly));
        taskFile.write(tasks);
        taskFile.close();

        // The "program": starts the helper on the tasks, then dies.
        QByteArray program = QFile::encodeName(ZynFaceMeshWorkers::HelperProgram());
        QByteArray shell("/bin/sh"), option("-c"),
            script("\"$0\" --serve $$ < \"$1\" > /dev/null & echo $! > \"$2\"; sleep 0.5; kill -KILL $$");
        QByteArray input = QFile::encodeName(taskFile.fileName());
        QByteArray pidFile = QFile::encodeName(dir.filePath(QStringLiteral("pid")));
        char* argv[] = { shell.data(), option.data(), script.data(), program.data(), input.data(),
            pidFile.data(), nullptr };
        QCOMPARE(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        pid_t shellPid = -1;
        QCOMPARE(posix_spawn(&shellPid, shell.constData(), nullptr, nullptr, argv, environ), 0);

        // Every descendant is reaped here in the end: none left means all ended.
        QElapsedTimer timer;
        timer.start();
        bool allEnded = false;
        while (!allEnded && timer.elapsed() < 5000) {
            const pid_t ended = waitpid(-1, nullptr, WNOHANG);
            allEnded = ended < 0 && errno == ECHILD;
            if (ended == 0)
                QTest::qWait(20);
        }
        if (!allEnded) {
            const pid_t helper = Bytes(QString::fromLocal8Bit(pidFile)).trimmed().toInt();
            if (helper > 0)
                kill(helper, SIGKILL); // its faces' processes die with it
            while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR) { }
        }
        prctl(PR_SET_CHILD_SUBREAPER, 0);
        QVERIFY2(allEnded, "the helper or its faces' processes outlived their program");
        QVERIFY(timer.elapsed() < 3000);
    }
};

QTEST_GUILESS_MAIN(TestFaceMeshWorkers)
#include "tst_face_mesh_workers.moc"
