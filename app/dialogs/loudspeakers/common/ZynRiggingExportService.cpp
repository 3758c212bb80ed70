/*
 * Routes the rigging exports to one service object: an installed test service if there is one,
 * otherwise a production object that forwards to ZynExport. The choice is made anew at each
 * Instance call, so installing or clearing a service takes effect from the next call.
 */
#include "dialogs/loudspeakers/common/ZynRiggingExportService.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynLogWriter.h"
#include "io/exchange/reports/ZynExport.h"

#include <QFileInfo>

namespace {

// The program's service: the workbook and script writers of the exports.
class ProductionExportService : public ZynRiggingExportService
{
public:
    int ExportRiggingReport(
        ZynProject* project, const QString& fileName, ZynSystemLoudSpeakerArray& array, int pass) override
    {
        return ZynExport::ExportRiggingReport(project, fileName, array, pass);
    }
    void ExportRiggingScript(const PointList& cogs, const PointList& topFront, const PointList& topRear,
        const PointList& bottomFront, const PointList& bottomRear, const QString& baseName) override
    {
        // The panels go on without the script, as they do without a report;
        // the log keeps the failure.
        if (!ZynExport::ExportRiggingScript(cogs, topFront, topRear, bottomFront, bottomRear, baseName))
            ZynLogWriter::GetWriter()->WriteLog(
                ZYN_LOG_ERROR, QStringLiteral("Rigging script %1.scr not written").arg(baseName));
    }
};

// Returns the pointer slot by reference, so SetInstanceForTesting can assign through it. The
// installed service is not owned here and must outlive its installation.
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
    static ProductionExportService production;
    return production;
}

void ZynRiggingExportService::SetInstanceForTesting(ZynRiggingExportService* service)
{
    TestService() = service;
}

// A relative name is resolved against the current directory. Example: /jobs/left.v2.xlsx gives
// /jobs/left, because baseName stops at the first dot.
QString ZynRiggingExportService::ScriptBaseName(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.absolutePath() + QLatin1Char('/') + info.baseName();
}
