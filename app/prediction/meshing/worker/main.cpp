// tarvek3d-mesher: meshes faces with gmsh for the program, each face in a
// process of its own, so that several faces are meshed at once (gmsh keeps
// process-wide state).
//
//   tarvek3d-mesher SHAPE OUT LENGTH REFINEMENTS KEEP
// meshes one face: SHAPE is an OpenCASCADE binary shape already in place,
// OUT the legacy VTK file to write, KEEP 1 writes the mesh gmsh holds after
// an error in generation or refinement; exit code as ZynMeshHelperExit.
//
//   tarvek3d-mesher --serve [PROGRAM-PID]
// reads a line "PARALLEL" and then lines
// "ID<TAB>SHAPE<TAB>OUT<TAB>LENGTH<TAB>REFINEMENTS<TAB>KEEP" up to the end of
// its input (it may be started long before they come), then meshes them in
// child processes forked from this one (which never starts gmsh, so every
// child starts from the same state as a new process, without loading the
// libraries again), up to PARALLEL at once, and writes a line "ID CODE" per
// face as it ends: CODE the child's exit code, or "sN" when signal N ended
// it (nothing else is written there). Children die with this process, and
// this process ends (killing them) when the program that started it has
// gone, so a crashed or killed program leaves no meshing behind.
#include "prediction/meshing/ZynGmshShapeMesh.h"

#include <BinTools.hxx>
#include <TopoDS_Shape.hxx>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

int MeshOne(const std::string& shapeFile, const std::string& out, const std::string& length,
    const std::string& refinementCount, const std::string& keep)
{
    char* end = nullptr;
    errno = 0;
    ZynGmshShapeSettings settings;
    settings.characteristicLength = std::strtod(length.c_str(), &end);
    if (errno || *end || !std::isfinite(settings.characteristicLength) || settings.characteristicLength <= 0)
        return ZynMeshHelperBadInput;
    const long refinements = std::strtol(refinementCount.c_str(), &end, 10);
    if (errno || *end || refinements < 0 || refinements > 16)
        return ZynMeshHelperBadInput;
    settings.refinements = int(refinements);
    settings.keepMeshOnGenerateError = keep == "1";

    TopoDS_Shape shape;
    try {
        if (!BinTools::Read(shape, shapeFile.c_str()) || shape.IsNull())
            return ZynMeshHelperBadInput;
    } catch (...) {
        return ZynMeshHelperBadInput;
    }
    switch (ZynGmshMeshShape(shape, settings, out)) {
    case ZynGmshOutcome::Written:
        return ZynMeshHelperWritten;
    case ZynGmshOutcome::WrittenAfterGenerateError:
        return ZynMeshHelperWrittenAfterGenerateError;
    case ZynGmshOutcome::Stopped:
    case ZynGmshOutcome::Failed:
        break;
    }
    std::remove(out.c_str());
    return ZynMeshHelperFailed;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

// Kills the faces' processes and reaps them.
void KillAll(std::map<pid_t, std::string>& running)
{
    for (const auto& child : running)
        kill(child.first, SIGKILL);
    for (const auto& child : running)
        while (waitpid(child.first, nullptr, 0) < 0 && errno == EINTR) { }
    running.clear();
}

// `parent` is the program that started this process: once it has gone (this
// process is then another's child) the faces are no longer wanted.
int Serve(pid_t parent)
{
    // Child ends are waited for with a timeout, so that the parent is watched meanwhile.
    sigset_t childSignal;
    sigemptyset(&childSignal);
    sigaddset(&childSignal, SIGCHLD);
    sigprocmask(SIG_BLOCK, &childSignal, nullptr);

    std::string first;
    if (!std::getline(std::cin, first))
        return ZynMeshHelperWritten; // nothing to mesh
    const int parallel = std::max(1, std::atoi(first.c_str()));
    std::vector<std::vector<std::string>> tasks;
    for (std::string line; std::getline(std::cin, line);) {
        std::vector<std::string> fields = Fields(line);
        if (fields.size() == 6)
            tasks.push_back(std::move(fields));
        else if (!line.empty()) {
            std::fprintf(stderr, "tarvek3d-mesher: malformed task line\n");
            return ZynMeshHelperBadInput;
        }
    }
    const pid_t server = getpid();
    std::map<pid_t, std::string> running;
    std::size_t next = 0;
    while (next < tasks.size() || !running.empty()) {
        if (getppid() != parent) {
            KillAll(running);
            return ZynMeshHelperFailed;
        }
        while (next < tasks.size() && int(running.size()) < parallel) {
            const std::vector<std::string>& task = tasks[next++];
            std::fflush(stdout);
            const pid_t child = fork();
            if (child == 0) {
                // Ends with this process, whichever way it ends.
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (getppid() != server)
                    _exit(ZynMeshHelperFailed);
                sigprocmask(SIG_UNBLOCK, &childSignal, nullptr);
                // The output carries this process's reports alone: what the
                // libraries print goes to the error output.
                dup2(STDERR_FILENO, STDOUT_FILENO);
                _exit(MeshOne(task[1], task[2], task[3], task[4], task[5]));
            }
            if (child < 0) {
                std::printf("%s %d\n", task[0].c_str(), int(ZynMeshHelperFailed));
                continue;
            }
            running[child] = task[0];
        }
        int status = 0;
        const pid_t ended = waitpid(-1, &status, WNOHANG);
        if (ended == 0) {
            const timespec watch { 0, 100 * 1000 * 1000 };
            sigtimedwait(&childSignal, nullptr, &watch);
            continue;
        }
        if (ended < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        const auto it = running.find(ended);
        if (it == running.end())
            continue;
        if (WIFSIGNALED(status))
            std::printf("%s s%d\n", it->second.c_str(), WTERMSIG(status));
        else
            std::printf("%s %d\n", it->second.c_str(), WEXITSTATUS(status));
        std::fflush(stdout);
        running.erase(it);
    }
    return ZynMeshHelperWritten;
}

} // namespace

int main(int argc, char** argv)
{
    // The program names itself, so that a program that has gone before this
    // process runs is seen too.
    if ((argc == 2 || argc == 3) && std::string(argv[1]) == "--serve")
        return Serve(argc == 3 ? pid_t(std::atol(argv[2])) : getppid());
    if (argc != 6) {
        std::fprintf(
            stderr, "usage: %s SHAPE OUT LENGTH REFINEMENTS KEEP | --serve [PROGRAM-PID]\n", argv[0]);
        return ZynMeshHelperBadInput;
    }
    return MeshOne(argv[1], argv[2], argv[3], argv[4], argv[5]);
}
