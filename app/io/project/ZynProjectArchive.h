// Reader and writer of project archives (stand-in: the archive format is not
// written yet; every call is logged, reported to the test observer and fails).
#pragma once

#include "common/ZynLogWriter.h"

#include <QString>

#include <functional>
#include <utility>

class ZynProject;

// Returns the model that replaces a loudspeaker model missing from the data.
using ZynReplacementNameCallback = std::function<QString(const QString&)>;
// Receives a percentage while an archive is read.
using ZynProgressCallback = std::function<void(int)>;

class ZynProjectArchive
{
public:
    struct Call
    {
        QString operation;
        ZynProject* project = nullptr;
        QString fileName;
        QString folder;
    };
    // Test seam: sees every call made on an archive.
    static std::function<void(const Call&)>& TestObserver()
    {
        static std::function<void(const Call&)> observer;
        return observer;
    }

    explicit ZynProjectArchive(ZynProgressCallback progress = {})
        : m_progress(std::move(progress))
    { }

    bool OpenTarvekFile(ZynProject* project, const QString& projectName, const QString& path,
        ZynReplacementNameCallback& /*replacement*/)
    {
        return Report({ QStringLiteral("open"), project, projectName, path });
    }
    bool SaveTarvekFile(
        ZynProject* project, const QString& fileName, const QString& folder, const bool& /*encrypt*/)
    {
        return Report({ QStringLiteral("save"), project, fileName, folder });
    }
    bool ExportQuenorFile(ZynProject* project, const QString& fileName, const QString& folder)
    {
        return Report({ QStringLiteral("export"), project, fileName, folder });
    }
    QString GetProjectFileType(const QString& path)
    {
        Report({ QStringLiteral("type"), nullptr, QString(), path });
        return QString();
    }
    QString ImportDxfFromArchive(const QString& path)
    {
        Report({ QStringLiteral("dxf"), nullptr, QString(), path });
        return QString();
    }

private:
    static bool Report(const Call& call)
    {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Project archives are not available: %1 %2").arg(call.operation, call.folder));
        if (TestObserver())
            TestObserver()(call);
        return false;
    }

    ZynProgressCallback m_progress;
};
