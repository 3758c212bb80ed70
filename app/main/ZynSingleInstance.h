// One running instance per user account: a lock file and a local server in
// the user's runtime folder. A later start connects, sends one line and ends;
// the running instance reads the line and does nothing with it.
#pragma once

#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

class ZynSingleInstance
{
public:
    // Environment variable whose value replaces the user id in the key, so
    // that tests can run instances side by side.
    static constexpr const char* KeyOverrideVariable = "TARVEK_INSTANCE_KEY";
    // How long a later start tries to reach the running instance.
    static constexpr int ConnectTimeoutMs = 100;

    ZynSingleInstance();
    ~ZynSingleInstance();

    // True when this process is the running instance (lock taken, server
    // listening). False when another process of the user holds the lock; it
    // has been told, as far as it answered within the timeout.
    bool Acquire();

    // "tarvek3d-" followed by the user id or the override.
    static QString Key();
    // The runtime folder: XDG_RUNTIME_DIR, else a folder of the user with
    // mode 0700 under the temporary folder.
    static QString RuntimeFolder();
    QString LockPath() const;
    QString ServerPath() const;

private:
    QString m_folder;
    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};
