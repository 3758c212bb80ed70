/*
 * Keeps the application's settings and folder locations in one object made on first use, and
 * stores the settings as an enciphered XML file. The constructor sets up the folders and then
 * loads the file: ReadSettingsFile deciphers it and ParseSettings fills the members. Saving runs
 * the other way, from SettingsXml to WriteSettingsFile, with the same machine key. Setters change
 * memory only; the file follows with SaveSettings. GatherTemplates is a later step of its own,
 * which needs parsed settings and a passphrase provider and unpacks each template into the temp
 * folder to decide whether it is listed.
 */
#include "common/ZynUISettings.h"
#include "common/ZynTrace.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynCryptFile.h"
#include "common/ZynLockedTemporaryDir.h"
#include "common/ZynMachineKey.h"
#include "common/ZynVersionInfo.h"
#include "common/ZynXmlDocument.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <QXmlStreamWriter>

#include <quacrc32.h>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <atomic>

namespace {
// A global and not a member, so deleting the settings object does not clear it; the constructor
// and resetInstanceForTesting both set it back to false.
std::atomic<bool> g_debugLogs { false };
// Negative means no limit. 0 or more cuts the number of bytes WriteSettingsFile writes, which
// provokes a short write.
std::atomic<qint64> g_writeLimit { -1 };

const QString kSettingsFile = QStringLiteral("settings.xml");
// The settings file holds the catalog token and may hold the speaker-data passphrase.
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The static inside is built on the first call, so using it does not depend on the order in which
// globals are initialised. It starts empty, which GatherTemplates tests before calling it.
ZynUISettings::PassphraseProvider& templatePassphrase()
{
    static ZynUISettings::PassphraseProvider provider;
    return provider;
}

ZynUISettings::TemplateEntrySink& templateEntrySink()
{
    static ZynUISettings::TemplateEntrySink sink;
    return sink;
}

// Where an archive entry may be written: inside `folder`, never through an
// absolute name or a ".." component. Empty when the name is refused.
QString entryTarget(const QString& folder, const QString& name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return QString();
    // Both kinds of slash separate parts, so "a\..\b" is refused on every platform. Only a whole
    // part equal to ".." counts: a name such as "a..b" passes.
    const QStringList parts = name.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    if (parts.contains(QStringLiteral("..")))
        return QString();
    const QString root = QDir::cleanPath(folder);
    const QString target = QDir::cleanPath(root + QLatin1Char('/') + name);
    // The slash after the root matters: with the root "/tmp/x", the path "/tmp/xy/f" must not
    // count as inside. A name such as "." that cleans down to the root itself is refused here too.
    if (!target.startsWith(root + QLatin1Char('/')))
        return QString();
    return target;
}

// Creates name inside parent; returns the absolute path, empty on failure.
QString makeFolder(const QString& parent, const QString& name, const QString& failure)
{
    QDir dir(parent);
    // mkpath also makes missing parents and succeeds when the folder is already there, so this can
    // run at every start.
    if (!dir.mkpath(name)) {
        ZynLog(ZYN_LOG_DEBUG, failure);
        return QString();
    }
    return QDir(dir.absoluteFilePath(name)).absolutePath();
}
} // namespace

ZynUISettings* ZynUISettings::currentInstance = nullptr;

ZynUISettings* ZynUISettings::GetInstance()
{
    if (!currentInstance)
        currentInstance = new ZynUISettings();
    return currentInstance;
}

// Deletes the object, so pointers fetched from GetInstance earlier must not be used after this
// call. The next GetInstance runs the whole constructor again, including the reading of the
// settings file.
void ZynUISettings::resetInstanceForTesting()
{
    delete currentInstance;
    currentInstance = nullptr;
    g_debugLogs = false;
}

void ZynUISettings::setWriteLimitForTesting(qint64 bytes)
{
    g_writeLimit = bytes;
}

// Skips the file and the deciphering. A text that is accepted also counts as a settings file read,
// so GatherTemplates may run afterwards.
bool ZynUISettings::ParseSettingsForTesting(const QByteArray& xml)
{
    return ParseSettings(xml);
}

// The order of the steps matters: CreateFolders needs the user and application data paths,
// CopyQNoise needs the audio folder that CreateFolders made, and ReadSettingsFile looks in the
// application data folder. GetInstance stores the pointer only after this constructor returns, so
// nothing called from here may call GetInstance: it would find no object and start another
// constructor.
ZynUISettings::ZynUISettings()
    : m_fontFilePaths(std::make_shared<ZynFontFilePaths>())
{
    // 1. Defaults.
    g_debugLogs = false;
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> UI settings constructor"));

    // 2. Version text.
    const QString version = QString::fromStdString(ZynVersionInfo::versionNumber());
    const QString build = QString::fromStdString(ZynVersionInfo::buildNumber());
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("buildString : ") + build);
    m_detailedVersion = BuildDetailedVersionString(version, build, QStringLiteral(__DATE__));

    // 3-5. User folder, font folders, application folder.
    m_userHomeDir = QDir::homePath() + QStringLiteral("/Tarvek 3D");
    m_allUsersFontDir = QStringLiteral("/usr/share/fonts");
    m_currentUserFontDir = QDir::homePath() + QStringLiteral("/.local/share/fonts");
    // The program path can be asked for only while an application object exists; without one the
    // current folder stands in.
    m_appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    m_templatesDir = m_appDir + QStringLiteral("/Templates");
    // Templates beside the program win. The share folder is used only when the first is missing
    // and this one exists: a program in /usr/bin then takes /usr/share/tarvek3d/Templates. When
    // neither exists, the path beside the program stays.
    const QString installed = QDir::cleanPath(m_appDir + QStringLiteral("/../share/tarvek3d/Templates"));
    if (!QFileInfo(m_templatesDir).isDir() && QFileInfo(installed).isDir())
        m_templatesDir = installed;

    // 6-7. Folder tree.
    m_appDataLocalDir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // The location just fetched contains the organisation and application names, so these have to
    // be set before the first GetInstance call.
    CreateFolders();

    // 8. Q-Noise signal.
    CopyQNoise();

    // 9. Private temp folder.
    CreateTempFolders();

    // 10. Document and font locations.
    const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty())
        m_userDataDir = documents.first();
    const QStringList fonts = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    if (!fonts.isEmpty())
        m_systemFontDir = fonts.first();

    // 11. Settings file.
    ReadSettingsFile();
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- UI settings constructor"));
}

QString ZynUISettings::BuildDetailedVersionString(
    const QString& version, const QString& build, const QString& buildDate)
{
    QString text = QStringLiteral("Tarvek 3D Version ") + version + QStringLiteral(" Build ") + build
        + QStringLiteral(" ") + buildDate;
    // An odd second number marks a beta: "4.3.1" gets " BETA" and "4.2.1" does not. With no second
    // part, or one that is not a number, ok is false and nothing is added.
    const QStringList parts = version.split(QLatin1Char('.'));
    bool ok = false;
    const int minor = parts.size() > 1 ? parts.at(1).toInt(&ok) : 0;
    if (ok && minor % 2 != 0)
        text += QStringLiteral(" BETA");
    return text;
}

// A folder that cannot be made is logged and start-up goes on. The path kept for it is then empty,
// which is what CopyQNoise tests before it builds its target.
void ZynUISettings::CreateFolders()
{
    if (!QDir().mkpath(m_appDataLocalDir))
        ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Failed to create directory : ") + m_appDataLocalDir);
    // This also brings the user folder itself into being, since the missing parents are made along
    // with Logs.
    makeFolder(m_userHomeDir, QStringLiteral("Logs"), QStringLiteral("Failed to create directory Logs"));
    m_speakerDataDir = makeFolder(m_appDataLocalDir, QStringLiteral("Speaker Data"),
        QStringLiteral("Failed to create directory Speaker Data"));
    makeFolder(
        m_appDataLocalDir, QStringLiteral("Projects"), QStringLiteral("Failed to create directory Projects"));
    makeFolder(m_appDataLocalDir, QStringLiteral("Help"), QStringLiteral("Failed to create directory Help"));
    m_audioDataDir = makeFolder(m_appDataLocalDir, QStringLiteral("Audio Data"),
        QStringLiteral("Failed to create directory Audio Data"));
}

void ZynUISettings::CopyQNoise()
{
    const QString resource = QStringLiteral(":/Audio Data/qNoise_48.bin");
    if (m_audioDataDir.isEmpty())
        return;
    const QString target = m_audioDataDir + QStringLiteral("/qNoise_48.bin");
    if (!QFile::exists(resource)) {
        ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Q-Noise resource not found; not copied"));
        return;
    }
    // QFile::copy does not overwrite, so the former copy has to go first. The signal is thus
    // renewed at every start.
    QFile::remove(target);
    // A file copied out of the Qt resources is read-only, so the permissions are set afterwards to
    // let the owner write to it again.
    if (!QFile::copy(resource, target))
        ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Failed to copy qNoise_48.bin"));
    else
        QFile::setPermissions(
            target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

void ZynUISettings::CreateTempFolders()
{
    const QString tempLocation = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (tempLocation.isEmpty())
        return;
    // A private, freshly made folder (mode 0700): a shared, guessable name could
    // be planted or linked by another user.
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("Tarvek3D");
    auto dir = std::make_shared<ZynLockedTemporaryDir>(
        tempLocation + QLatin1Char('/') + name + QStringLiteral("-XXXXXX"));
    // Nothing is stored before this check, so after a failure m_appTempDir keeps its former value
    // and no temp path points to a folder that was not made.
    if (!dir->isValid()) {
        ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Failed to create temp directory."));
        return;
    }
    // The folder is not meant to vanish with the object that made it: its removal is left to
    // RemoveAppTempDirectory.
    dir->setAutoRemove(false);
    m_appTempFolder = dir;
    m_appTempDir = dir->path();
    m_tempSpeakerDataDir = makeFolder(m_appTempDir, QStringLiteral("SpeakerData"),
        QStringLiteral("Failed to create directory Speaker Data"));
}

// These texts go into the settings file and come back from it letter for letter, so a changed
// spelling would no longer match what saved files hold.
void ZynUISettings::SetDefaultUnitTexts()
{
    m_distanceUnit = QStringLiteral("Meters");
    m_weightUnit = QStringLiteral("Kilograms");
    m_temperatureUnit = QStringLiteral("Celcius");
    m_pressureUnit = QStringLiteral("Millibars");
}

void ZynUISettings::ReadSettingsFile()
{
    // Set before anything can fail, so each early return below leaves usable units behind.
    SetDefaultUnitTexts();
    const QString path = m_appDataLocalDir + QLatin1Char('/') + kSettingsFile;
    // This first opening only shows that the file exists and narrows its permissions. It is closed
    // again before ZynCryptFile opens the same path to read the content.
    QFile plain(path);
    if (!plain.open(QIODevice::ReadOnly)) {
        ZynLog(ZYN_LOG_DEBUG, QStringLiteral("In UI settings constructor - Settings XML file not found."));
        return;
    }
    // A file written by an earlier version may be readable by everyone.
    if (!plain.setPermissions(ownerOnly))
        ZynLog(
            ZYN_LOG_ERROR, QStringLiteral("Cannot make the settings file private: ") + plain.errorString());
    plain.close();

    const QByteArray key = ZynMachineKey::key();
    // Without a key nothing can be said about the content, so no damaged copy is kept here, unlike
    // in the two failures below.
    if (key.isEmpty()) {
        ZynLog(ZYN_LOG_GENERAL, QStringLiteral("No machine id: settings file not read."));
        return;
    }
    ZynCryptFile crypt(path, key);
    if (!crypt.open(QIODevice::ReadOnly)) {
        // Kept for whoever looks into it: the next save writes the defaults over it.
        ZynCommonUtils::KeepDamagedCopy(path, QStringLiteral("it cannot be deciphered"));
        return;
    }
    const QByteArray xml = crypt.readAll();
    crypt.close();
    QString error;
    if (!ParseSettings(xml, &error)) {
        SetDefaultUnitTexts();
        ZynCommonUtils::KeepDamagedCopy(path, error + QStringLiteral("; the default settings are used"));
    }
}

bool ZynUISettings::ParseSettings(const QByteArray& xml, QString* why)
{
    QDomDocument doc;
    QString error;
    // The only way to fail, and it comes before any member is changed: a refused text leaves the
    // settings as they were, while an accepted one is taken as a whole.
    if (!ZynXmlDocument::Parse(xml, doc, &error)) {
        ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Settings XML file refused: ") + error);
        if (why)
            *why = error;
        return false;
    }

    // When UISettings is missing this is a null element and each text read from it is empty. The
    // fields then take their empty-text branches: no welcome page, log level 0, default units, and
    // the mesh type and history size unchanged.
    const QDomElement ui = doc.elementsByTagName(QStringLiteral("UISettings")).item(0).toElement();
    auto text = [&ui](const char* name) { return ui.firstChildElement(QString::fromLatin1(name)).text(); };
    m_showWelcomePage = text("ShowWelcomePage") == QLatin1String("1");
    bool ok = false;
    m_logLevel = text("LogLevel").toInt(&ok);
    if (!ok)
        m_logLevel = 0;
    m_applicationMode = text("ApplicationMode");
    m_userId = text("userId").toUtf8();
    // DistanceUnit decides for the whole group. When it is present the other three are taken as
    // they stand in the file; when it is missing or empty all four go back to the defaults.
    if (!text("DistanceUnit").isEmpty()) {
        m_distanceUnit = text("DistanceUnit");
        m_weightUnit = text("WeightUnit");
        m_temperatureUnit = text("TemperatureUnit");
        m_pressureUnit = text("PressureUnit");
    } else {
        SetDefaultUnitTexts();
    }
    if (!text("meshType").isEmpty())
        m_meshType = ZynCommonUtils::parseMeshType(text("meshType"));
    if (!text("historySize").isEmpty()) {
        // Negative and 0 are meaningful; only text that is no number keeps the default.
        bool numeric = false;
        const int historySize = text("historySize").toInt(&numeric);
        if (numeric)
            m_historySize = historySize;
        else
            ZynLog(ZYN_LOG_GENERAL,
                QStringLiteral("Settings XML file: historySize \"%1\" is not a number; %2 is used")
                    .arg(text("historySize"))
                    .arg(m_historySize));
    }
    // Works on the global switch, so it takes effect for the whole process at once. A missing
    // element turns debug logging off.
    SetEnableDebugLogs(text("EnableDebugLogs") == QLatin1String("1"));
    // From here on the elements are children of the document element, beside UISettings and not
    // inside it. SettingsXml has to write them at that same level, or they would be read back as
    // empty.
    m_speakerDataPassphrase
        = doc.documentElement().firstChildElement(QStringLiteral("SpeakerDataPassphrase")).text().toUtf8();
    ReadWebPages(doc.documentElement());
    m_catalogApiAddress
        = doc.documentElement().firstChildElement(QStringLiteral("CatalogApiAddress")).text().trimmed();
    m_catalogApiToken
        = doc.documentElement().firstChildElement(QStringLiteral("CatalogApiToken")).text().trimmed();

    m_crashReportEndpoint
        = doc.documentElement().firstChildElement(QStringLiteral("CrashReportEndpoint")).text().trimmed();

    // Project templates are gathered once the settings file was read, by
    // GatherTemplates: their passphrase provider reads the finished settings.
    m_settingsFileRead = true;

    // The list is replaced and not added to, so parsing again makes no duplicates.
    m_recentProjects.clear();
    const QDomElement recent = doc.elementsByTagName(QStringLiteral("RecentProjectList")).item(0).toElement();
    for (QDomElement project = recent.firstChildElement(); !project.isNull();
         project = project.nextSiblingElement()) {
        const QString name = project.firstChildElement(QStringLiteral("ProjectName")).text();
        // A project whose file is gone is dropped, and the next save therefore drops it from the
        // settings file as well. The others keep their order, with the latest at the end, as
        // AddToRecentList leaves them.
        if (!name.isEmpty() && QFileInfo::exists(name))
            m_recentProjects.append(name);
    }
    return true;
}

// The element names must be the ones ParseSettings and ReadWebPages look up. The passphrase and
// the addresses are left out when empty, which reads back as the same empty value.
QByteArray ZynUISettings::SettingsXml() const
{
    QByteArray buffer;
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("TARVEK3D"));
    xml.writeStartElement(QStringLiteral("UISettings"));
    xml.writeTextElement(QStringLiteral("ShowWelcomePage"), m_showWelcomePage ? "1" : "0");
    xml.writeTextElement(QStringLiteral("LogLevel"), QString::number(m_logLevel));
    xml.writeTextElement(QStringLiteral("ApplicationMode"), m_applicationMode);
    xml.writeTextElement(QStringLiteral("DistanceUnit"), m_distanceUnit);
    xml.writeTextElement(QStringLiteral("WeightUnit"), m_weightUnit);
    xml.writeTextElement(QStringLiteral("TemperatureUnit"), m_temperatureUnit);
    xml.writeTextElement(QStringLiteral("PressureUnit"), m_pressureUnit);
    xml.writeTextElement(QStringLiteral("EnableDebugLogs"), GetEnableDebugLogs() ? "1" : "0");
    xml.writeTextElement(QStringLiteral("userId"), QString::fromUtf8(m_userId));
    xml.writeTextElement(QStringLiteral("meshType"), ZynCommonUtils::meshTypeString(m_meshType));
    xml.writeTextElement(QStringLiteral("historySize"), QString::number(m_historySize));
    // UISettings ends here; what follows is written directly under the document element, where
    // ParseSettings looks for it.
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("RecentProjectList"));
    for (const QString& project : m_recentProjects) {
        xml.writeStartElement(QStringLiteral("Project"));
        xml.writeTextElement(QStringLiteral("ProjectName"), project);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    if (!m_speakerDataPassphrase.isEmpty())
        xml.writeTextElement(
            QStringLiteral("SpeakerDataPassphrase"), QString::fromUtf8(m_speakerDataPassphrase));
    WriteWebPages(xml);
    if (!m_catalogApiAddress.isEmpty())
        xml.writeTextElement(QStringLiteral("CatalogApiAddress"), m_catalogApiAddress);
    if (!m_catalogApiToken.isEmpty())
        xml.writeTextElement(QStringLiteral("CatalogApiToken"), m_catalogApiToken);
    if (!m_crashReportEndpoint.isEmpty())
        xml.writeTextElement(QStringLiteral("CrashReportEndpoint"), m_crashReportEndpoint);
    xml.writeEndElement();
    xml.writeEndDocument();
    return buffer;
}

// Returns true only once the new file has taken the place of the old one. It logs just the missing
// key itself; SaveSettings reports the other failures.
bool ZynUISettings::WriteSettingsFile(const QByteArray& plain) const
{
    const QByteArray key = ZynMachineKey::key();
    if (key.isEmpty()) {
        ZynLog(ZYN_LOG_GENERAL, QStringLiteral("No machine id: settings file not written."));
        return false;
    }
    // Encipher in memory, then replace the file only when every byte was written.
    auto buffer = std::make_shared<QBuffer>();
    ZynCryptFile crypt(buffer, key);
    if (!crypt.open(QIODevice::WriteOnly)
        || crypt.writeData(plain.constData(), plain.size()) != plain.size()) {
        crypt.close();
        return false;
    }
    const QByteArray cipher = buffer->data();
    crypt.close();

    // QSaveFile collects the bytes in a temporary file and puts it in place of the old one in
    // commit, so a failure before that leaves the previous settings readable.
    QSaveFile file(m_appDataLocalDir + QLatin1Char('/') + kSettingsFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // It holds the catalog token: the owner's alone, before a byte is written
    // (the file that replaces the old one is this temporary file).
    if (!file.setPermissions(ownerOnly)) {
        file.cancelWriting();
        return false;
    }
    // Without a limit the whole cipher text is written. With a limit of 10 and 500 enciphered
    // bytes only 10 go out, and since the count is compared with the full 500 below, the write is
    // cancelled as it would be on a full disk.
    const qint64 limit = g_writeLimit;
    const QByteArray toWrite = limit >= 0 ? cipher.left(static_cast<int>(limit)) : cipher;
    const qint64 written = file.write(toWrite);
    if (written != cipher.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// A failure is only logged: the caller gets no result, and the values in memory stay as they are.
void ZynUISettings::SaveSettings()
{
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> ZynUISettings::SaveSettings"));
    if (!WriteSettingsFile(SettingsXml()))
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("ZynUISettings::SaveSettings: settings file not saved"));
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("End -> ZynUISettings::SaveSettings"));
}

void ZynUISettings::RemoveAppTempDirectory()
{
    if (m_appTempDir.isEmpty())
        return;
    // The folder object removes its own folder. The plain recursive removal below serves a path
    // that does not belong to such an object.
    if (m_appTempFolder && m_appTempFolder->path() == m_appTempDir) {
        m_appTempFolder->remove();
        return;
    }
    QDir dir(m_appTempDir);
    if (dir.exists())
        dir.removeRecursively();
}

// Saves at once, unlike the setters, so other changes not yet saved reach the file with it. The
// new id is returned and kept in memory even when the file could not be written.
QByteArray ZynUISettings::regenerateUserId()
{
    m_userId = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
    SaveSettings();
    return m_userId;
}

QString ZynUISettings::GetFileChecksum(QString path)
{
    if (path.isEmpty())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return QString();
    // Only the first 4 hex digits of the MD5 sum, 16 bits: an empty file, whose sum starts with
    // "d41d8cd9", gives "d41d". Different files can share a value, so it hints at a change but
    // does not identify a file. An empty result means that the file could not be read.
    return QString::fromLatin1(hash.result().toHex().left(4));
}

bool ZynUISettings::GetEnableDebugLogs() const
{
    return g_debugLogs;
}

void ZynUISettings::SetEnableDebugLogs(bool enabled)
{
    g_debugLogs = enabled;
}

bool ZynUISettings::DebugLogsEnabled()
{
    return g_debugLogs;
}

QStringList ZynUISettings::GetRecentProjectList() const
{
    return m_recentProjects;
}

// Removing the path first keeps it in the list once and moves it to the end: adding A to [A, B]
// gives [B, A]. The length is not limited here.
void ZynUISettings::AddToRecentList(const QString& path)
{
    m_recentProjects.removeAll(path);
    m_recentProjects.append(path);
}

void ZynUISettings::RemoveFromRecentList(const QString& path)
{
    m_recentProjects.removeAll(path);
}
void ZynUISettings::RemoveAllfromRecentList()
{
    m_recentProjects.clear();
}

QString ZynUISettings::GetAppDataDirectory() const
{
    return m_appDir;
}
// Ends in a slash so that a file name can be appended directly; GetAppDataDirectory gives the same
// folder without it.
QString ZynUISettings::getResourcesPath() const
{
    return m_appDir + QLatin1Char('/');
}
QString ZynUISettings::getUserHomeDirPath() const
{
    return m_userHomeDir;
}
QString ZynUISettings::getAppDataLocalDir() const
{
    return m_appDataLocalDir;
}
// Moves the place where the settings file is read and written from now on. The speaker and audio
// data paths were built from the former folder and stay there.
void ZynUISettings::setAppDataLocalDir(const QString& path)
{
    m_appDataLocalDir = path;
}
QString ZynUISettings::GetUserDataDirectory() const
{
    // A document folder that does not exist (a new home without one) would
    // be offered to every save and export: the home folder stands in.
    if (m_userDataDir.isEmpty() || QFileInfo(m_userDataDir).isDir())
        return m_userDataDir;
    // The member is left alone, so the document folder is returned again as soon as it exists.
    return QDir::homePath();
}
void ZynUISettings::SetUserDataDirectory(const QString& path)
{
    m_userDataDir = path;
}
QString ZynUISettings::GetSystemFontDirectory() const
{
    return m_systemFontDir;
}
QString ZynUISettings::GetCurrentUserFontDirectory() const
{
    return m_currentUserFontDir;
}
QString ZynUISettings::GetAllUserFontDirectory() const
{
    return m_allUsersFontDir;
}

// The mutex guards the map and lives beside it, so whoever shares the cache shares the lock too.
// An empty path is a remembered miss: the font was searched for and not found.
struct ZynFontFilePaths
{
    QMutex mutex;
    QHash<QString, QString> paths;
};

QString ZynUISettings::FontFilePath(
    const QString& fontName, const std::function<QString(const QString&)>& find) const
{
    // The folders are part of the key: a copy of the settings shares the cache.
    const QString key
        = QStringList { fontName, m_systemFontDir, m_allUsersFontDir, m_currentUserFontDir }.join(
            QLatin1Char('\n'));
    ZynFontFilePaths& cache = *m_fontFilePaths;
    // Held while find runs, so two threads never search through the same cache at once. For the
    // same reason find must not call back into FontFilePath: a QMutex is not recursive and the
    // thread would wait for itself.
    QMutexLocker lock(&cache.mutex);
    const auto known = cache.paths.constFind(key);
    // A remembered miss is returned without another search, so a font installed later is not
    // noticed under this key. A remembered path counts only while its file exists; otherwise find
    // runs again and its result replaces the entry.
    if (known != cache.paths.constEnd() && (known->isEmpty() || QFileInfo::exists(*known)))
        return *known;
    const QString path = find(fontName);
    cache.paths.insert(key, path);
    return path;
}
QString ZynUISettings::getAppSpeakerDataDir() const
{
    return m_speakerDataDir;
}
QString ZynUISettings::getAppTempDir() const
{
    return m_appTempDir;
}
QString ZynUISettings::getTempSpeakerDataDir() const
{
    return m_tempSpeakerDataDir;
}
QString ZynUISettings::getAudioDataDir() const
{
    return m_audioDataDir;
}

QString ZynUISettings::getDistanceUnit() const
{
    return m_distanceUnit;
}
void ZynUISettings::SetDistanceUnit(const QString& unit)
{
    m_distanceUnit = unit;
}
QString ZynUISettings::getWeightUnit() const
{
    return m_weightUnit;
}
void ZynUISettings::SetWeightUnit(const QString& unit)
{
    m_weightUnit = unit;
}
QString ZynUISettings::getTemperatureUnit() const
{
    return m_temperatureUnit;
}
void ZynUISettings::SetTemperatureUnit(const QString& unit)
{
    m_temperatureUnit = unit;
}
QString ZynUISettings::getPressureUnit() const
{
    return m_pressureUnit;
}
void ZynUISettings::SetPressureUnit(const QString& unit)
{
    m_pressureUnit = unit;
}

bool ZynUISettings::GetShowWelcomePage() const
{
    return m_showWelcomePage;
}
void ZynUISettings::SetShowWelcomePage(bool show)
{
    m_showWelcomePage = show;
}
int ZynUISettings::GetLogLevel() const
{
    return m_logLevel;
}
QByteArray ZynUISettings::GetSpeakerDataPassphrase() const
{
    return m_speakerDataPassphrase;
}
QString ZynUISettings::getApplicationMode() const
{
    return m_applicationMode;
}
void ZynUISettings::setApplicationMode(const QString& mode)
{
    m_applicationMode = mode;
}
ZYN_MESH_TYPE ZynUISettings::getDefaultMeshType() const
{
    return m_meshType;
}
void ZynUISettings::setDefaultMeshType(ZYN_MESH_TYPE type)
{
    m_meshType = type;
}
int ZynUISettings::getHistorySize() const
{
    return m_historySize;
}
void ZynUISettings::setHistorySize(int size)
{
    m_historySize = size;
}
// Each address is overwritten, so a page missing from the file, or a missing WebPages element,
// leaves an empty address and not the former one.
void ZynUISettings::ReadWebPages(const QDomElement& root)
{
    const QDomElement pages = root.firstChildElement(QStringLiteral("WebPages"));
    auto text = [&pages](const char* name) {
        return pages.firstChildElement(QString::fromLatin1(name)).text().trimmed();
    };
    m_onlineHelpAddress = text("OnlineHelp");
    m_releaseNotesAddress = text("ReleaseNotes");
    m_riggingSafetyAddress = text("RiggingSafety");
    m_amperageCalculatorAddress = text("AmperageCalculator");
    m_releaseDescriptionAddress = text("ReleaseDescription");
    m_downloadPageAddress = text("DownloadPage");
    m_networkProbeAddress = text("NetworkProbe");
}

void ZynUISettings::WriteWebPages(QXmlStreamWriter& xml) const
{
    // The names here must match those in ReadWebPages: a new page needs an entry in both, or its
    // address is lost between saving and loading.
    const QPair<const char*, QString> pages[] = { { "OnlineHelp", m_onlineHelpAddress },
        { "ReleaseNotes", m_releaseNotesAddress }, { "RiggingSafety", m_riggingSafetyAddress },
        { "AmperageCalculator", m_amperageCalculatorAddress },
        { "ReleaseDescription", m_releaseDescriptionAddress }, { "DownloadPage", m_downloadPageAddress },
        { "NetworkProbe", m_networkProbeAddress } };
    bool any = false;
    for (const auto& page : pages)
        any = any || !page.second.isEmpty();
    // With no address set, the WebPages element itself is left out, and ReadWebPages turns that
    // back into empty addresses.
    if (!any)
        return;
    xml.writeStartElement(QStringLiteral("WebPages"));
    for (const auto& page : pages) {
        if (!page.second.isEmpty())
            xml.writeTextElement(QString::fromLatin1(page.first), page.second);
    }
    xml.writeEndElement();
}

QString ZynUISettings::GetOnlineHelpAddress() const
{
    return m_onlineHelpAddress;
}

// Kept as given. Blanks around the address disappear only when the saved file is read again,
// because ReadWebPages trims each text.
void ZynUISettings::SetOnlineHelpAddress(const QString& address)
{
    m_onlineHelpAddress = address;
}

QString ZynUISettings::GetReleaseNotesAddress() const
{
    return m_releaseNotesAddress;
}

void ZynUISettings::SetReleaseNotesAddress(const QString& address)
{
    m_releaseNotesAddress = address;
}

QString ZynUISettings::GetRiggingSafetyAddress() const
{
    return m_riggingSafetyAddress;
}

void ZynUISettings::SetRiggingSafetyAddress(const QString& address)
{
    m_riggingSafetyAddress = address;
}

QString ZynUISettings::GetAmperageCalculatorAddress() const
{
    return m_amperageCalculatorAddress;
}

void ZynUISettings::SetAmperageCalculatorAddress(const QString& address)
{
    m_amperageCalculatorAddress = address;
}

QString ZynUISettings::GetReleaseDescriptionAddress() const
{
    return m_releaseDescriptionAddress;
}

void ZynUISettings::SetReleaseDescriptionAddress(const QString& address)
{
    m_releaseDescriptionAddress = address;
}

QString ZynUISettings::GetDownloadPageAddress() const
{
    return m_downloadPageAddress;
}

void ZynUISettings::SetDownloadPageAddress(const QString& address)
{
    m_downloadPageAddress = address;
}

QString ZynUISettings::GetNetworkProbeAddress() const
{
    return m_networkProbeAddress;
}

void ZynUISettings::SetNetworkProbeAddress(const QString& address)
{
    m_networkProbeAddress = address;
}

QString ZynUISettings::GetCatalogApiAddress() const
{
    return m_catalogApiAddress;
}

void ZynUISettings::SetCatalogApiAddress(const QString& address)
{
    m_catalogApiAddress = address;
}

QString ZynUISettings::GetCatalogApiToken() const
{
    return m_catalogApiToken;
}

void ZynUISettings::SetCatalogApiToken(const QString& token)
{
    m_catalogApiToken = token;
}

QByteArray ZynUISettings::getUserId() const
{
    return m_userId;
}
QString ZynUISettings::GetDetailedVersionString() const
{
    return m_detailedVersion;
}

// Bare file names, sorted without regard to case; they have to be joined with getTemplatesPath to
// give a path. The list is filled by GatherTemplates.
QStringList ZynUISettings::GetTemplateList() const
{
    return m_templates;
}

void ZynUISettings::RemoveTemplatesFromRecentList(const QString& path)
{
    // The list holds bare file names, so only the part after the last slash is compared:
    // "/a/b/Hall.tarvek" removes "Hall.tarvek". The file stays on disk, and the next
    // GatherTemplates can list it again.
    m_templates.removeAll(path.section(QLatin1Char('/'), -1));
}

QString ZynUISettings::getTemplatesPath() const
{
    return m_templatesDir;
}

// The present template list is not rebuilt; the new folder counts from the next GatherTemplates.
void ZynUISettings::setTemplatesPath(const QString& path)
{
    m_templatesDir = path;
}

QString ZynUISettings::GetCrashReportEndpoint() const
{
    return m_crashReportEndpoint;
}

void ZynUISettings::SetCrashReportEndpoint(const QString& endpoint)
{
    // Trimmed as in ParseSettings, so a text of blanks becomes empty and SettingsXml leaves the
    // element out.
    m_crashReportEndpoint = endpoint.trimmed();
}

void ZynUISettings::SetTemplatePassphraseProvider(PassphraseProvider provider)
{
    templatePassphrase() = std::move(provider);
}

void ZynUISettings::setTemplateEntrySinkForTesting(TemplateEntrySink sink)
{
    templateEntrySink() = std::move(sink);
}

void ZynUISettings::GatherTemplates()
{
    // Until a settings text was accepted and a provider is installed, the list stays as it is.
    // After that each call rebuilds it from nothing, so repeated calls add no duplicates.
    if (!m_settingsFileRead || !templatePassphrase())
        return;
    m_templates.clear();
    PopulateTemplate();
}

// Takes each template through deciphering, unpacking and checking. A template that fails is left
// out of the list and the loop goes on with the next one.
void ZynUISettings::PopulateTemplate()
{
    // Asked for once per gathering; the same passphrase serves all the templates.
    const QByteArray passphrase = templatePassphrase()();
    const QDir templates(getTemplatesPath());
    const QStringList files
        = templates.entryList({ QStringLiteral("*.tarvek") }, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files) {
        // a. Decipher the whole template (in memory: bounded).
        QByteArray plain;
        ZynCryptFile crypt(templates.filePath(name), passphrase);
        // Tested before the file is opened, because readAll takes all of it into memory. A file of
        // exactly MaxTemplateBytes still passes.
        if (QFileInfo(templates.filePath(name)).size() > MaxTemplateBytes) {
            qWarning("Template %s not read: larger than %lld bytes", qUtf8Printable(name), MaxTemplateBytes);
            continue;
        }
        // When deciphering fails, plain stays empty and so does the copy written below. No
        // project.xml can come out of it, and the template is not listed.
        if (crypt.open(QIODevice::ReadOnly)) {
            plain = crypt.readAll();
            crypt.close();
        }

        // b. The folder of the deciphered copies.
        if (!QDir().mkpath(m_appTempDir + QStringLiteral("/Templates")))
            ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Failed to create directory Templates"));

        // c. The copy, truncated first so that a stale longer copy leaves no tail.
        const QString copyPath = getTemporaryTemplatesPath() + name;
        {
            // The enclosing block closes this file, and so flushes it, before QuaZip opens the
            // same path.
            QFile copy(copyPath);
            if (!copy.open(QIODevice::ReadWrite | QIODevice::Truncate) || copy.write(plain) != plain.size())
                qWarning("Couldn't write to %s", qUtf8Printable(copyPath));
        }

        // d. Extract the entries up to "project.xml" into a folder of this turn.
        QTemporaryDir extracted(m_appTempDir + QStringLiteral("/template-XXXXXX"));
        QStringList written;
        // Bars the template from the list whatever was extracted. A plain read or write error only
        // ends the extraction, and the check of project.xml then decides.
        bool refused = false;
        QuaZip zip(copyPath);
        if (extracted.isValid() && zip.open(QuaZip::mdUnzip)) {
            // Entries are taken in archive order, and the loop stops after project.xml: what is
            // stored behind it is neither checked nor written.
            for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
                const QString entryName = zip.getCurrentFileName();
                const QString target = entryTarget(extracted.path(), entryName);
                if (target.isEmpty()) {
                    qWarning("Refused the entry %s of %s: it would be written outside the folder",
                        qUtf8Printable(entryName), qUtf8Printable(name));
                    refused = true;
                    break;
                }
                // A name ending in a slash stands for a folder in a zip archive, so there is no
                // content to copy.
                if (entryName.endsWith(QLatin1Char('/'))) {
                    QDir().mkpath(target);
                    continue;
                }
                // Every start extracts it again: a huge entry is refused unread.
                QuaZipFileInfo64 info;
                if (!zip.getCurrentFileInfo(&info)
                    || info.uncompressedSize > quint64(MaxTemplateEntryBytes)) {
                    qWarning("Refused the entry %s of %s: larger than %lld bytes", qUtf8Printable(entryName),
                        qUtf8Printable(name), MaxTemplateEntryBytes);
                    refused = true;
                    break;
                }
                QuaZipFile entry(&zip);
                QFile destination(target);
                // An archive need not hold entries for its folders, so the parent folder of the
                // target is made here, before the target is opened.
                if (!entry.open(QIODevice::ReadOnly) || !QDir().mkpath(QFileInfo(target).absolutePath())
                    || !destination.open(QIODevice::WriteOnly)) {
                    qWarning("Couldn't open %s", qUtf8Printable(target));
                    break;
                }
                // Noted before the content is copied, so the list also names an entry whose
                // copying fails afterwards.
                written.append(entryName);
                bool failed = false;
                // Recorded sizes and checksums may lie: count and check what comes out.
                QuaCrc32 crc;
                quint64 copied = 0;
                char block[4096];
                while (!entry.atEnd()) {
                    const qint64 count = entry.read(block, sizeof(block));
                    // The entry was not at its end, so a read that brings nothing is an error and
                    // not a normal finish.
                    if (count <= 0) {
                        qWarning("Couldn't read %s", qUtf8Printable(target));
                        failed = true;
                        break;
                    }
                    copied += quint64(count);
                    // Tested before the block is written, which keeps the file within the declared
                    // size. With 5000 bytes declared, the first block of 4096 is written; a second
                    // full block brings the count to 8192 and ends the copy unwritten.
                    if (copied > info.uncompressedSize) {
                        qWarning("The entry %s of %s holds more than it declares", qUtf8Printable(entryName),
                            qUtf8Printable(name));
                        failed = refused = true;
                        break;
                    }
                    // fromRawData wraps the block without copying it, so the wrapper must not
                    // outlive this statement: the next read overwrites the bytes.
                    crc.update(QByteArray::fromRawData(block, int(count)));
                    if (destination.write(block, count) != count) {
                        qWarning("Couldn't write to %s in %s", qUtf8Printable(target), qUtf8Printable(name));
                        failed = true;
                        break;
                    }
                }
                entry.close();
                // The buffered bytes have to be on disk before IsValidTARVEK3DProject opens
                // project.xml by its path.
                destination.close();
                // Catches what the loop cannot see: an entry that declares 5000 bytes and ends
                // after 4096 leaves the loop without an error, and changed content of the right
                // length shows in the checksum.
                if (!failed && (copied != info.uncompressedSize || crc.value() != info.crc)) {
                    qWarning("The entry %s of %s does not match its recorded size and checksum",
                        qUtf8Printable(entryName), qUtf8Printable(name));
                    failed = refused = true;
                }
                if (failed || entryName == QLatin1String("project.xml"))
                    break;
            }
            zip.close();
        }
        // Called for refused templates as well, but not for those skipped above for their size.
        if (templateEntrySink())
            templateEntrySink()(name, written);

        // e. List the template when its project part is ours.
        if (!refused && extracted.isValid()
            && IsValidTARVEK3DProject(extracted.path() + QStringLiteral("/project.xml")))
            m_templates.append(name);
    }
}

// Tests only that the text is well-formed XML with TARVEK3D as its document element; nothing
// inside is looked at. A file that cannot be opened leaves bytes empty, and the answer is then
// false.
bool ZynUISettings::IsValidTARVEK3DProject(QString path) const
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    QDomDocument doc;
    if (!ZynXmlDocument::Parse(bytes, doc)) {
        ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Error: Cannot read file"));
        return false;
    }
    return !doc.firstChildElement(QStringLiteral("TARVEK3D")).isNull();
}

// Ends in a slash, because PopulateTemplate appends the file name directly.
QString ZynUISettings::getTemporaryTemplatesPath() const
{
    return m_appTempDir + QStringLiteral("/Templates/");
}
