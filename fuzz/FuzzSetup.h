// Process set-up shared by the fuzz targets: a private home, temp and data
// folder (as the tests have), a Qt application object and the machine key.
#pragma once

#include "common/ZynMachineKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

namespace ZynFuzz {

// The private folders and environment alone, for a target that makes its
// own application object (one with widgets).
inline void PrepareEnvironment()
{
    std::string root = "/tmp/tarvek-fuzz-XXXXXX";
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp)
        root = std::string(tmp) + "/tarvek-fuzz-XXXXXX";
    if (!mkdtemp(root.data()))
        std::abort();
    for (const char* sub : { "home", "data", "tmp", "config", "cache" })
        QDir().mkpath(QString::fromStdString(root + "/" + sub));
    setenv("HOME", (root + "/home").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
    setenv("TMPDIR", (root + "/tmp").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ZynMachineKey::setKeyForTesting("fuzz");
}

inline void Setup(const char* name)
{
    PrepareEnvironment();
    static int argc = 1;
    static char* argv[] = { const_cast<char*>(name), nullptr };
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    (void)application;
}

} // namespace ZynFuzz
