#include "common/ZynMachineKey.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSysInfo>

namespace {
QByteArray& testKey()
{
    static QByteArray key;
    return key;
}

QByteArray readMachineId()
{
    QByteArray id = QSysInfo::machineUniqueId();
    if (!id.isEmpty())
        return id;
    for (const char* path : { "/etc/machine-id", "/var/lib/dbus/machine-id" }) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            id = file.readAll().trimmed();
            if (!id.isEmpty())
                return id;
        }
    }
    return QByteArray();
}
} // namespace

namespace ZynMachineKey {

QByteArray key()
{
    if (!testKey().isEmpty())
        return testKey();
    const QByteArray id = readMachineId();
    if (id.isEmpty())
        return QByteArray();
    return QCryptographicHash::hash(id, QCryptographicHash::Sha256);
}

void setKeyForTesting(const QByteArray& key)
{
    testKey() = key;
}

} // namespace ZynMachineKey
