/*
 * Finds the shipped help folder, walks it recursively and copies the pages the target lacks. Each
 * start can repeat the step, because the presence of a page at its final path is the only record
 * that it was copied.
 */
#include "main/ZynLocalHelp.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace ZynLocalHelp {

QString ShippedHelpFolder(const QString& programFolder)
{
    const QString beside = QDir(programFolder).filePath(QStringLiteral("Help"));
    if (QFileInfo(beside).isDir())
        return beside;
    // A program folder "/opt/app/bin" gives "/opt/app/share/tarvek3d/Help" once cleanPath has
    // resolved the "..".
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/../share/tarvek3d/Help"));
    return QFileInfo(installed).isDir() ? installed : QString();
}

int CopyMissingPages(const QString& source, const QString& target)
{
    if (source.isEmpty() || !QFileInfo(source).isDir())
        return 0;
    const QDir from(source);
    const QDir to(target);
    int copied = 0;
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path below the source is kept: "en/start.html" in the source becomes "en/start.html"
        // under the target.
        const QString relative = from.relativeFilePath(file);
        const QString destination = to.filePath(relative);
        if (QFileInfo::exists(destination))
            continue;
        if (!QDir().mkpath(QFileInfo(destination).absolutePath()))
            continue;
        // A half-written page never takes the final name.
        const QString partial = destination + QStringLiteral(".part");
        // QFile::copy refuses an existing destination, so a partial file left by an interrupted
        // run would block this page for good.
        QFile::remove(partial);
        if (QFile::copy(file, partial) && QFile::rename(partial, destination)) {
            ++copied;
        } else {
            QFile::remove(partial);
            ZynLogWriter::GetWriter()->WriteLog(
                ZYN_LOG_ERROR, QStringLiteral("Could not copy the help page ") + relative);
        }
    }
    return copied;
}

int InstallLocalHelp()
{
    // applicationDirPath needs an application object; without one the current folder stands in.
    const QString program
        = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString target
        = QDir(ZynUISettings::GetInstance()->getAppDataLocalDir()).filePath(QStringLiteral("Help"));
    return CopyMissingPages(ShippedHelpFolder(program), target);
}

} // namespace ZynLocalHelp
