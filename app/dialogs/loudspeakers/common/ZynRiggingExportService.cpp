#include "dialogs/loudspeakers/common/ZynRiggingExportService.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynLogWriter.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Stands in until the workbook and script writers are part of the program:
// it writes nothing and says so in the log.
class UnavailableExportService : public ZynRiggingExportService
{
public:
    int ExportRiggingReport(
        ZynProject* project, const QString& fileName, ZynSystemLoudSpeakerArray&, int pass) override
    {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL,
            QStringLiteral("Rigging report writer not available: pass %1 of %2 not written")
                .arg(pass)
                .arg(fileName));
        return project ? 0 : 17;
    }
    void ExportRiggingScript(const PointList&, const PointList&, const PointList&, const PointList&,
        const PointList&, const QString& baseName) override
    {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL,
            QStringLiteral("Rigging script writer not available: %1.scr not written").arg(baseName));
    }
};

ZynRiggingExportService*& TestService()
{
    static ZynRiggingExportService* service = nullptr;
    return service;
}

} // namespace

ZynRiggingExportService& ZynRiggingExportService::Instance()
{
    if (ZynRiggingExportService* service = TestService())
        return *service;
    static UnavailableExportService production;
    return production;
}

void ZynRiggingExportService::SetInstanceForTesting(ZynRiggingExportService* service)
{
    TestService() = service;
}

QString ZynRiggingExportService::WorkbookFilter()
{
    return QCoreApplication::translate("ZynRiggingExportService", "Excel files (*.xlsx)");
}

QString ZynRiggingExportService::ScriptBaseName(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.absolutePath() + QLatin1Char('/') + info.baseName();
}
