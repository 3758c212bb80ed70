// Seeds of the fuzz targets, written by the program's own writers so that
// the fuzzer starts from deep, valid inputs. A target started with
// TARVEK_FUZZ_SEEDS set to a folder writes its seeds there from
// LLVMFuzzerInitialize and exits; scripts/fuzz.sh does that before each run.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace ZynFuzz {

// The folder to write seeds into, or empty for a fuzzing run.
inline QString SeedFolder()
{
    return QString::fromLocal8Bit(qgetenv("TARVEK_FUZZ_SEEDS"));
}

inline void WriteSeed(const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(SeedFolder());
    QFile file(QDir(SeedFolder()).filePath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

inline QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A path named `name` in a private folder of the process, for the input.
inline QString InputPath(const QString& name)
{
    static QTemporaryDir folder;
    return QDir(folder.path()).filePath(name);
}

// The input as the file at `path`; false when it cannot be written.
inline bool WriteInput(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == qint64(size);
}

// Runs `write` when seeds are asked for, then ends the process.
inline void SeedsOnly(const std::function<void()>& write)
{
    if (SeedFolder().isEmpty())
        return;
    write();
    std::_Exit(0);
}

} // namespace ZynFuzz
