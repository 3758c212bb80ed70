/*
 * Decides from a small JSON description whether there is news for the user, and remembers that
 * news in an INI file. A description arrives by download or as a local developer copy, and both
 * take the same path: its fileVersion is compared with that of the stored copy, and only a higher
 * one is processed. It then replaces the stored copy, the notices are written, and the signals go
 * out after that. The getters and clear methods work on the INI file alone, so notices outlast the
 * process that wrote them.
 */
#include "model/systems/ZynVersionCheck.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "common/ZynVersionInfo.h"
#include "model/systems/ZynFileDownloader.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>
#include <QUrl>

namespace {

const QString kDescriptionName = QStringLiteral("latest-version.json");
const QString kVersionKey = QStringLiteral("tarvek3dVersion");
const QString kLoudspeakersKey = QStringLiteral("newLoudspeakers");

QString appDataFile(const QString& name)
{
    return QDir(ZynUISettings::GetInstance()->getAppDataLocalDir()).absoluteFilePath(name);
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A missing file gives empty bytes, and those an empty JSON object. With no stored copy its
    // fileVersion is therefore empty, counts as 0 and lets a first description such as "1"
    // through.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The root object; empty for an unreadable or invalid file.
QJsonObject rootObject(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves the previous copy intact.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

ZynVersionCheck::ZynVersionCheck(QObject* parent)
    : QObject(parent)
{ }

ZynVersionCheck::~ZynVersionCheck()
{
    // The QPointer turns null once the downloader has deleted itself, and deleting null does
    // nothing.
    delete m_download;
}

QString ZynVersionCheck::RunningVersion()
{
    return QString::fromStdString(ZynVersionInfo::versionNumber());
}

QString ZynVersionCheck::NoticeFilePath()
{
    return appDataFile(QStringLiteral("updateAvailable.ini"));
}

QString ZynVersionCheck::StoredCopyPath()
{
    return appDataFile(kDescriptionName);
}

// Parts are compared as numbers, not as text: "1.9" is lower than "1.10". "1.2" and "1.2.0" are
// equal after padding, so neither is lower.
bool ZynVersionCheck::IsLowerVersion(const QString& a, const QString& b)
{
    if (a == b)
        return false;
    QStringList left = a.split(QLatin1Char('.'));
    QStringList right = b.split(QLatin1Char('.'));
    while (left.size() < right.size())
        left.append(QStringLiteral("0"));
    while (right.size() < left.size())
        right.append(QStringLiteral("0"));
    for (int i = 0; i < left.size(); ++i) {
        // toLongLong gives 0 for a part that is not a number.
        const qlonglong l = left[i].toLongLong();
        const qlonglong r = right[i].toLongLong();
        if (l != r)
            return l < r;
    }
    return false;
}

bool ZynVersionCheck::IsVersionNumber(const QString& text)
{
    // Anchored whole: "$" alone would also accept a trailing line break.
    static const QRegularExpression dotted(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,9}(\\.[0-9]{1,9})*")));
    return dotted.match(text).hasMatch();
}

void ZynVersionCheck::DownloadReleaseDescription(QNetworkAccessManager* network)
{
    const QString address = ZynUISettings::GetInstance()->GetReleaseDescriptionAddress();
    if (address.isEmpty() || !network)
        return;
    // Downloaded to the temporary folder, because the stored copy is still needed for the
    // comparison in processVersionFile.
    const QString target
        = QDir(ZynUISettings::GetInstance()->getAppTempDir()).absoluteFilePath(kDescriptionName);
    ZynFileDownloader* downloader = ZynFileDownloader::create(network, QUrl(address), target);
    if (!downloader)
        return;
    m_download = downloader;
    connect(downloader, &ZynFileDownloader::downloadSuccessful, this,
        &ZynVersionCheck::processDownloadedVersionFile);
    // A failed download is not reported; the downloader is released all the same.
    connect(downloader, &ZynFileDownloader::downloadError, downloader, &QObject::deleteLater);
}

// Goes through the same fileVersion check as a download, so a developer copy takes effect only
// when its number is above that of the stored copy, which it then replaces.
void ZynVersionCheck::ProcessDeveloperCopy()
{
    const QString developerCopy = appDataFile(QStringLiteral("dev-") + kDescriptionName);
    if (QFile::exists(developerCopy))
        processVersionFile(developerCopy);
}

void ZynVersionCheck::processDownloadedVersionFile()
{
    // sender() is set only while a signal is being delivered; a direct call finds no downloader
    // and returns.
    auto* downloader = qobject_cast<ZynFileDownloader*>(sender());
    if (!downloader)
        return;
    processVersionFile(downloader->fileName());
    // Deferred, because the downloader is still in the middle of emitting its signal.
    downloader->deleteLater();
}

void ZynVersionCheck::processVersionFile(const QString& path)
{
    const QByteArray bytes = readBytes(path);
    const QJsonObject description = rootObject(bytes);
    const QJsonObject stored = rootObject(readBytes(StoredCopyPath()));
    const QString fileVersion = QStringLiteral("fileVersion");
    // An equal, lower or missing fileVersion stops here. The value must be a JSON string:
    // toString() gives an empty text for a number.
    if (!IsLowerVersion(stored.value(fileVersion).toString(), description.value(fileVersion).toString()))
        return;

    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL, QStringLiteral("New Version file downloaded."));
    // A failed write is logged and the work goes on; the next run then still compares against the
    // older stored copy.
    if (!writeBytes(StoredCopyPath(), bytes))
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_ERROR, QStringLiteral("Could not store ") + StoredCopyPath());

    // The version goes into a rich-text banner: only the dotted numbers of
    // the description's format are taken.
    const QString version = description.value(kVersionKey).toString();
    const bool newerVersion = IsVersionNumber(version) && IsLowerVersion(RunningVersion(), version);
    const QString loudspeakers = description.value(kLoudspeakersKey).toString();
    {
        // Written before the signals, whose receivers may read or clear them.
        QSettings notices(NoticeFilePath(), QSettings::IniFormat);
        // Each key is written only when there is news for it, so an earlier notice stays until it
        // is cleared or overwritten. The settings object writes the file when the block ends.
        if (newerVersion)
            notices.setValue(kVersionKey, version);
        if (!loudspeakers.isEmpty())
            notices.setValue(kLoudspeakersKey, loudspeakers);
    }
    if (newerVersion)
        emit newVersionAvailable(version);
    if (!loudspeakers.isEmpty())
        emit newSpeakerFilesAvailable(loudspeakers);

    const QString meshType = description.value(QStringLiteral("meshType")).toString();
    // Any other or missing value leaves the default mesh type as it is.
    if (meshType == QLatin1String("VTK"))
        ZynUISettings::GetInstance()->setDefaultMeshType(ZYN_VTK_MESH);
    else if (meshType == QLatin1String("Traditional"))
        ZynUISettings::GetInstance()->setDefaultMeshType(ZYN_TRADITIONAL_MESH);
}

QString ZynVersionCheck::GetAvailableVersion()
{
    QSettings notices(NoticeFilePath(), QSettings::IniFormat);
    const QString version = notices.value(kVersionKey).toString();
    if (version.isEmpty())
        return QString();
    if (IsLowerVersion(RunningVersion(), version))
        return version;
    // Reached when the running version has caught up, for example when "1.27" is remembered and
    // "1.27" is running.
    notices.remove(kVersionKey);
    return QString();
}

QString ZynVersionCheck::GetNewLoudspeakers() const
{
    return QSettings(NoticeFilePath(), QSettings::IniFormat).value(kLoudspeakersKey).toString();
}

void ZynVersionCheck::ClearAvailableVersion()
{
    // The temporary settings object saves the removal when it is destroyed at the end of the
    // statement; the loudspeaker notice stays.
    QSettings(NoticeFilePath(), QSettings::IniFormat).remove(kVersionKey);
}

void ZynVersionCheck::ClearNewLoudspeakers()
{
    QSettings(NoticeFilePath(), QSettings::IniFormat).remove(kLoudspeakersKey);
}
