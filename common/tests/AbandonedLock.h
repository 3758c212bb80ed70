// Makes a lock file look like one left by a run that crashed: a child process
// takes the lock and ends without releasing it.
#pragma once

#include <QLockFile>
#include <QString>

#include <sys/wait.h>
#include <unistd.h>

inline bool AbandonLock(const QString& lockFile)
{
    const pid_t child = fork();
    if (child == 0) {
        QLockFile lock(lockFile);
        _exit(lock.tryLock(0) ? 0 : 1); // no destructor: the lock file stays
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
