// Where projects are read from and written to: the project manager hands
// each open, save and export to the store it was given (the project archive
// in the program) and keeps the messages and the project's file state.
#pragma once

#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class ZynProject;

// Returns the model that replaces a loudspeaker model missing from the data.
using ZynReplacementNameCallback = std::function<QString(const QString&)>;
// Receives a percentage while a project file is read.
using ZynProgressCallback = std::function<void(int)>;

// What one store operation found beside its result.
struct ZynProjectStoreReport
{
    QString errorText; // why it failed; empty when the store gave no reason
    bool cancelled = false; // the cancel check ended the open
    bool folderFault = false; // the fault lay with the temporary folder, not with the file
    QStringList damagedParts; // parts replaced by defaults
    QStringList leftOut; // content that could not be read
};

class ZynProjectStore
{
public:
    virtual ~ZynProjectStore() = default;

    // Fills `project` from the file at `path`.
    virtual bool OpenTarvekFile(ZynProject* project, const QString& projectName, const QString& path,
        const ZynReplacementNameCallback& replacement, ZynProgressCallback progress,
        std::function<bool()> cancelled, ZynProjectStoreReport& report)
        = 0;
    // Writes `project` to folder/fileName; the previous file stays unless all succeeded.
    virtual bool SaveTarvekFile(ZynProject* project, const QString& fileName, const QString& folder,
        bool encrypt, ZynProjectStoreReport& report)
        = 0;
    virtual bool ExportQuenorFile(ZynProject* project, const QString& fileName, const QString& folder) = 0;
    // The kind of the project file at `path`; empty when it cannot be told.
    virtual QString GetProjectFileType(const QString& path, ZynProjectStoreReport& report) = 0;
    // The drawing's file name and the distance unit text of an older project.
    virtual QPair<QString, QString> ImportDxfFromArchive(const QString& path) = 0;
};
