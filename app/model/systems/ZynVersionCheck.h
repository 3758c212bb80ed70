// The start-up version check: fetches the maker's latest-release description,
// learns whether a newer application version or new loudspeaker models exist
// and which mesh type new projects use, and keeps the notices in
// "updateAvailable.ini" for the main window's banners.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class ZynFileDownloader;

class ZynVersionCheck : public QObject
{
    Q_OBJECT

public:
    explicit ZynVersionCheck(QObject* parent = nullptr);
    // A download still running stops without a trace.
    ~ZynVersionCheck() override;

    // Downloads the release description (address from the settings; none
    // set: nothing happens) and processes it when it arrives. A failed
    // download leaves no trace.
    void DownloadReleaseDescription(QNetworkAccessManager* network);
    // Processes the developer copy of the description, when there is one.
    void ProcessDeveloperCopy();

    // The remembered newer version, or empty; a remembered version that is
    // no longer newer than the running one is forgotten.
    QString GetAvailableVersion();
    QString GetNewLoudspeakers() const;
    void ClearAvailableVersion();
    void ClearNewLoudspeakers();

    // True when a is the lower version: dotted parts compared as integers,
    // the shorter padded with "0", a part that is not a number counts as 0.
    static bool IsLowerVersion(const QString& a, const QString& b);
    // Dotted numbers such as "1.26.1".
    static bool IsVersionNumber(const QString& text);
    static QString RunningVersion();
    static QString NoticeFilePath();
    static QString StoredCopyPath();

signals:
    void newVersionAvailable(const QString& version);
    void newSpeakerFilesAvailable(const QString& names);

public slots:
    void processDownloadedVersionFile();
    void processVersionFile(const QString& path);

private:
    QPointer<ZynFileDownloader> m_download;
};
