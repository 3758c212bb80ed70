#include "main/ZynSingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Creates `path` with mode 0700, or checks that an existing one is the
// user's own folder and nobody else's.
bool EnsurePrivateFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info
    {
    };
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    return (info.st_mode & 077) == 0 || ::chmod(native.constData(), 0700) == 0;
}
} // namespace

ZynSingleInstance::ZynSingleInstance()
    : m_folder(RuntimeFolder())
    , m_key(Key())
{ }

ZynSingleInstance::~ZynSingleInstance()
{
    if (m_server)
        m_server->close();
}

QString ZynSingleInstance::Key()
{
    QString id = qEnvironmentVariable(KeyOverrideVariable);
    // The key forms file names: letters, digits, '-' and '_' only.
    id.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")));
    if (id.isEmpty())
        id = QString::number(::getuid());
    return QStringLiteral("tarvek3d-") + id;
}

QString ZynSingleInstance::RuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return QDir(runtime).absolutePath();
    return QDir(QDir::tempPath()).filePath(QStringLiteral("tarvek3d-runtime-%1").arg(::getuid()));
}

QString ZynSingleInstance::LockPath() const
{
    return QDir(m_folder).filePath(m_key + QStringLiteral(".lock"));
}

QString ZynSingleInstance::ServerPath() const
{
    return QDir(m_folder).filePath(m_key + QStringLiteral(".socket"));
}

bool ZynSingleInstance::Acquire()
{
    if (m_server)
        return true;
    // The runtime folder is the user's own; a folder of our own under the
    // temporary folder is made (or checked) with mode 0700.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (m_folder != QDir(runtime).absolutePath() || runtime.isEmpty()) {
        if (!EnsurePrivateFolder(m_folder))
            return true; // no private folder: run without the guard rather than not at all
    }
    m_lock = std::make_unique<QLockFile>(LockPath());
    // A lock whose process has ended is stale at once.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        // A socket left by a crashed instance would block listening.
        QLocalServer::removeServer(ServerPath());
        m_server = std::make_unique<QLocalServer>();
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        QObject::connect(
            m_server.get(), &QLocalServer::newConnection, m_server.get(), [server = m_server.get()] {
                while (QLocalSocket* socket = server->nextPendingConnection()) {
                    // The later start's line is read and ignored.
                    QObject::connect(
                        socket, &QLocalSocket::readyRead, socket, [socket] { socket->readAll(); });
                    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                }
            });
        m_server->listen(ServerPath());
        return true;
    }
    m_lock.reset();
    QLocalSocket socket;
    socket.connectToServer(ServerPath());
    if (socket.waitForConnected(ConnectTimeoutMs)) {
        socket.write("start\n");
        socket.waitForBytesWritten(ConnectTimeoutMs);
        socket.disconnectFromServer();
    }
    return false;
}
