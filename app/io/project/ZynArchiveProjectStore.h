// The project store of the program: each operation builds one project archive.
#pragma once

#include "model/project/ZynProjectStore.h"

// Implements the project store interface on top of project archives. It adds no fields, so nothing
// carries over from one call to the next: a caller learns of a failure from the return value and,
// where the method takes one, the filled report.
class ZynArchiveProjectStore : public ZynProjectStore
{
public:
    bool OpenTarvekFile(ZynProject* project, const QString& projectName, const QString& path,
        const ZynReplacementNameCallback& replacement, ZynProgressCallback progress,
        std::function<bool()> cancelled, ZynProjectStoreReport& report) override;
    bool SaveTarvekFile(ZynProject* project, const QString& fileName, const QString& folder, bool encrypt,
        ZynProjectStoreReport& report) override;
    bool ExportQuenorFile(ZynProject* project, const QString& fileName, const QString& folder) override;
    QString GetProjectFileType(const QString& path, ZynProjectStoreReport& report) override;
    QPair<QString, QString> ImportDxfFromArchive(const QString& path) override;
};
