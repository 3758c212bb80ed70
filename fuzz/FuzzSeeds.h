// Seeds of the fuzz targets, written by the program's own writers so that
// the fuzzer starts from deep, valid inputs. A target started with
// TARVEK_FUZZ_SEEDS set to a folder writes its seeds there from
// LLVMFuzzerInitialize and exits; scripts/fuzz.sh does that before each run.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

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

// Runs `write` when seeds are asked for, then ends the process.
inline void SeedsOnly(const std::function<void()>& write)
{
    if (SeedFolder().isEmpty())
        return;
    write();
    std::_Exit(0);
}

} // namespace ZynFuzz
