// Application settings and folders: created on first use, prepares the folder
// tree, reads the enciphered "settings.xml" and writes it back on request.
#pragma once

#include "common/ZynCommonExport.h"
#include "common/ZynCommonTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDomElement;
struct ZynFontFilePaths;
class QXmlStreamWriter;
class ZynLockedTemporaryDir;

class ZYNCOMMON_EXPORT ZynUISettings
{
public:
    static ZynUISettings* GetInstance();

    ZynUISettings(const ZynUISettings& other) = default;
    ZynUISettings& operator=(const ZynUISettings& other) = default;

    // Coarseness of curve sampling (not stored in the settings file).
    double decimation = 4.0;
    // Sources per chunk of the level-map computation (not stored).
    int sourcesPerChunk = 5;

    bool GetEnableDebugLogs() const;
    void SetEnableDebugLogs(bool enabled);
    // Lock-free read of the debug-logs flag for the log writer (any thread).
    static bool DebugLogsEnabled();

    void SaveSettings();
    void RemoveAppTempDirectory();
    QByteArray regenerateUserId();
    static QString GetFileChecksum(QString path);

    QStringList GetRecentProjectList() const;
    void AddToRecentList(const QString& path);
    void RemoveFromRecentList(const QString& path);
    void RemoveAllfromRecentList();

    QString GetAppDataDirectory() const;
    QString getResourcesPath() const;
    QString getUserHomeDirPath() const;
    QString getAppDataLocalDir() const;
    void setAppDataLocalDir(const QString& path);
    // The first document location, or the home folder while it does not exist.
    QString GetUserDataDirectory() const;
    void SetUserDataDirectory(const QString& path);
    QString GetSystemFontDirectory() const;
    QString GetCurrentUserFontDirectory() const;
    QString GetAllUserFontDirectory() const;
    // The path of the font file `fontName` found through `find` once per
    // name and run (an empty path when none was found); a found file that
    // has gone since is looked for again. Any thread.
    QString FontFilePath(const QString& fontName, const std::function<QString(const QString&)>& find) const;
    QString getAppSpeakerDataDir() const;
    QString getAppTempDir() const;
    QString getTempSpeakerDataDir() const;
    QString getAudioDataDir() const;

    QString getDistanceUnit() const;
    void SetDistanceUnit(const QString& unit);
    QString getWeightUnit() const;
    void SetWeightUnit(const QString& unit);
    QString getTemperatureUnit() const;
    void SetTemperatureUnit(const QString& unit);
    QString getPressureUnit() const;
    void SetPressureUnit(const QString& unit);

    bool GetShowWelcomePage() const;
    void SetShowWelcomePage(bool show);
    int GetLogLevel() const;
    QString getApplicationMode() const;
    void setApplicationMode(const QString& mode);
    ZYN_MESH_TYPE getDefaultMeshType() const;
    void setDefaultMeshType(ZYN_MESH_TYPE type);
    int getHistorySize() const;
    void setHistorySize(int size);
    QByteArray getUserId() const;
    // Optional "SpeakerDataPassphrase" element: empty when the file has none.
    QByteArray GetSpeakerDataPassphrase() const;
    QString GetDetailedVersionString() const;

    // Addresses of the maker's web pages (group "WebPages" of the settings
    // file); empty unless the file names them.
    QString GetOnlineHelpAddress() const;
    void SetOnlineHelpAddress(const QString& address);
    QString GetReleaseNotesAddress() const;
    void SetReleaseNotesAddress(const QString& address);
    QString GetRiggingSafetyAddress() const;
    void SetRiggingSafetyAddress(const QString& address);
    QString GetAmperageCalculatorAddress() const;
    void SetAmperageCalculatorAddress(const QString& address);
    // The latest-release description (a JSON file read at start-up) and the
    // page from which a new version is downloaded.
    QString GetReleaseDescriptionAddress() const;
    void SetReleaseDescriptionAddress(const QString& address);
    QString GetDownloadPageAddress() const;
    void SetDownloadPageAddress(const QString& address);
    // The page fetched to tell whether the network answers (element
    // "NetworkProbe"); empty: the program counts as offline without a request.
    QString GetNetworkProbeAddress() const;
    void SetNetworkProbeAddress(const QString& address);

    // Loudspeaker-catalog web API: base address and access token (optional
    // "CatalogApiAddress" and "CatalogApiToken" elements, empty by default).
    // The token is a secret: it goes only into the request header.
    QString GetCatalogApiAddress() const;
    void SetCatalogApiAddress(const QString& address);
    QString GetCatalogApiToken() const;
    void SetCatalogApiToken(const QString& token);

    // Crash-report endpoint (optional "CrashReportEndpoint" element, empty
    // by default: nothing is uploaded).
    QString GetCrashReportEndpoint() const;
    void SetCrashReportEndpoint(const QString& endpoint);

    QStringList GetTemplateList() const;
    void RemoveTemplatesFromRecentList(const QString& path);
    // The shipped "Templates" folder: beside the program, else the installed
    // layout's "<prefix>/share/tarvek3d/Templates".
    QString getTemplatesPath() const;
    void setTemplatesPath(const QString& path);
    QString getTemporaryTemplatesPath() const;
    // Far above any template shipped: a larger template file, or an entry
    // declaring more, is not listed (each start deciphers and extracts them).
    static constexpr qint64 MaxTemplateBytes = qint64(256) << 20;
    static constexpr qint64 MaxTemplateEntryBytes = qint64(64) << 20;
    // The template passphrase comes from the program (never logged); the
    // settings singleton must exist before the provider is called.
    using PassphraseProvider = std::function<QByteArray()>;
    static void SetTemplatePassphraseProvider(PassphraseProvider provider);
    // Gathers the templates once a provider is installed, when the settings
    // file was read; an earlier list is replaced.
    void GatherTemplates();
    // Test seam: called after each template's turn with the entry names
    // written into its temporary folder.
    using TemplateEntrySink = std::function<void(const QString& file, const QStringList& written)>;
    static void setTemplateEntrySinkForTesting(TemplateEntrySink sink);

    // "Tarvek 3D Version <v> Build <b> <date>", plus " BETA" for an odd minor.
    static QString BuildDetailedVersionString(
        const QString& version, const QString& build, const QString& buildDate);

    // Test seams.
    static void resetInstanceForTesting();
    // When >= 0, SaveSettings writes only that many bytes, as on a full disk.
    static void setWriteLimitForTesting(qint64 bytes);
    // Reads a deciphered settings document into this instance, as the
    // constructor does; false when it is refused.
    bool ParseSettingsForTesting(const QByteArray& xml);

private:
    ZynUISettings();

    void SetDefaultUnitTexts();
    void ReadSettingsFile();
    bool ParseSettings(const QByteArray& xml, QString* why = nullptr);
    QByteArray SettingsXml() const;
    void ReadWebPages(const QDomElement& root);
    void WriteWebPages(QXmlStreamWriter& xml) const;
    bool WriteSettingsFile(const QByteArray& plain) const;
    void CreateFolders();
    void CopyQNoise();
    void CreateTempFolders();
    void PopulateTemplate();
    bool IsValidTARVEK3DProject(QString path) const;

    static ZynUISettings* currentInstance;

    QString m_distanceUnit;
    QString m_weightUnit;
    QString m_temperatureUnit;
    QString m_pressureUnit;
    bool m_showWelcomePage = true;
    QStringList m_recentProjects;
    QStringList m_templates;
    QString m_templatesDir;
    bool m_settingsFileRead = false;
    QString m_appDir;
    QString m_userHomeDir;
    QString m_appDataLocalDir;
    QString m_userDataDir;
    QString m_systemFontDir;
    QString m_currentUserFontDir;
    QString m_allUsersFontDir;
    // Font file paths by name: the lookup walks the font folders' trees.
    std::shared_ptr<ZynFontFilePaths> m_fontFilePaths;
    int m_logLevel = 0;
    QString m_detailedVersion;
    QString m_applicationMode = QStringLiteral("PUBLIC");
    QString m_speakerDataDir;
    QString m_appTempDir;
    // Holds the lock of the application temp folder for the run.
    std::shared_ptr<ZynLockedTemporaryDir> m_appTempFolder;
    QString m_tempSpeakerDataDir;
    QString m_audioDataDir;
    QByteArray m_userId;
    ZYN_MESH_TYPE m_meshType = ZYN_VTK_MESH;
    int m_historySize = 100;
    QByteArray m_speakerDataPassphrase;
    QString m_onlineHelpAddress;
    QString m_releaseNotesAddress;
    QString m_riggingSafetyAddress;
    QString m_amperageCalculatorAddress;
    QString m_releaseDescriptionAddress;
    QString m_downloadPageAddress;
    QString m_networkProbeAddress;
    QString m_catalogApiAddress;
    QString m_catalogApiToken;
    QString m_crashReportEndpoint;
};
