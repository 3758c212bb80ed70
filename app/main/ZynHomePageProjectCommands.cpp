// The main window's project commands: starting an empty project, closing
// projects, pushing the active project's settings into the views and panels,
// and their helpers.
#include "main/ZynHomePage.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynProject.h"
#include "ui_ZynHomePage.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>

namespace {

constexpr int kCopyFailed = 22;

// Size and SHA-256 equal: the kept copy already is this file.
bool sameContent(const QString& first, const QString& second)
{
    const QFileInfo a(first);
    const QFileInfo b(second);
    if (!a.isFile() || !b.isFile() || a.size() != b.size())
        return false;
    auto digest = [](const QString& path) {
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
            return QByteArray();
        return hash.result();
    };
    const QByteArray digestA = digest(first);
    return !digestA.isEmpty() && digestA == digest(second);
}

// Copies through a temporary file beside the target that replaces it only
// when complete, so a failed copy keeps the previous one.
bool replaceWithCopy(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    while (!(block = in.read(1 << 20)).isEmpty()) {
        if (out.write(block) != block.size()) {
            out.cancelWriting();
            break;
        }
    }
    if (in.error() != QFileDevice::NoError)
        out.cancelWriting();
    return out.commit();
}

} // namespace

int ZynHomePage::CopyFileToProjectFolder(const QString& path)
{
    const QString folder = m_activeProject ? m_activeProject->GetTemporaryFolder() : QString();
    // Without a working folder the copy would land in the process's current one.
    if (folder.isEmpty())
        return kCopyFailed;
    const QString target = QDir(folder).filePath(QFileInfo(path).fileName());
    if (QFileInfo::exists(target) && sameContent(path, target))
        return 0;
    return replaceWithCopy(path, target) ? 0 : kCopyFailed;
}

void ZynHomePage::ClearRecentFileTriggered()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action || action->text().isEmpty())
        return;
    if (m_ui)
        m_ui->menu_Open_Recent->clear();
    ZynUISettings::GetInstance()->RemoveAllfromRecentList();
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Clear RecentFile Triggered... Method ZynHomePage::ClearRecentFileTriggered End"));
}
