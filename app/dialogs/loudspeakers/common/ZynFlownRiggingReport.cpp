/*
 * Builds a temporary flown array from the element table and the request and hands it to the
 * pull-back calculator. The silent path then refreshes the table's force icons and Forces column,
 * while the report path writes the workbook before and after the calculation, with the script in
 * between. The caller's status supplies the starting results and lends its two load members to the
 * calculator.
 */
#include "dialogs/loudspeakers/common/ZynFlownRiggingReport.h"

#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"
#include "dialogs/loudspeakers/common/ZynRiggingExportService.h"
#include "dialogs/loudspeakers/insert/ZynInsertRigging.h"
#include "io/exchange/reports/ZynWorkbook.h"
#include "main/ZynFileChooser.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"

#include <QCoreApplication>

#include <memory>

namespace ZynFlownRiggingReport {

void Run(
    const Request& request, bool calculateOnly, ZynInsertRiggingStatus& status, ZynPullBackStatus& pullBack)
{
    if (!request.table)
        return;
    std::vector<ZynLoudSpeakerElement> elements;
    QMap<QString, int> modelCounts;
    request.table->ReadElementsFromTable(elements, modelCounts);

    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    const ZynLayer* layer = project && project->GetLayerManager() && !request.layerName.isEmpty()
        ? project->GetLayerManager()->GetLayerByName(request.layerName.toStdString())
        : nullptr;
    // A layer can only have been found through a project, so past this check the project is used
    // without another null test.
    if (request.systemName.isEmpty() || !layer)
        return;

    const double* p = request.position;
    ZynFlownLoudSpeakerArray array(
        std::make_unique<ZynSystemLoudSpeakerAnchor>(request.systemName,
            QStringLiteral("Flown Loudspeaker System"), p[0], p[1], p[2], request.tilt, request.toe,
            request.roll, request.centreLine, true, 0, 0),
        std::make_unique<ZynLineArrayData>(request.frontReference, request.bottomBoxAngle, layer->GetGUID()),
        std::move(elements), modelCounts);

    QString fileName;
    if (!calculateOnly) {
        // Asked before the calculation starts, so cancelling leaves status and pullBack as they
        // were.
        fileName = ZynFileChooser::GetSaveFileName(request.parent,
            QCoreApplication::translate("ZynFlownRiggingReport", "Export Options"), QString(),
            ZynWorkbook::FileFilter());
        if (fileName.isEmpty())
            return;
    }

    ZynRiggingResults results = status.ReportResults();
    array.GetAnchor()->SetRiggingResults(results);
    std::unique_ptr<ZynInsertRiggingCalculator> calculator = ZynInsertRiggingCalculator::Create(request.slot);

    if (calculateOnly) {
        // Working copies: what the calculator does to these two lists does not reach the results
        // used for the icons below.
        QList<QVector2D> frontRear = results.fosFrontRear;
        QList<QVector2D> overallShear = results.fosOverallShear;
        calculator->CalculatePullBack(array, frontRear, overallShear, pullBack, &status.rearLoad,
            &status.frontLoad, request.safetyChoice);
        request.table->UpdateLinkForceIcons(results);
        request.table->UpdateForcesColumnVisibility(
            project->GetSettings() ? project->GetSettings()->applicationMode : 2);
        return;
    }

    ZynRiggingExportService& service = ZynRiggingExportService::Instance();
    // The last argument marks the pass: 1 here, before the pull-back, and 0 at the end, once the
    // results hold the calculated lists.
    service.ExportRiggingReport(project, fileName, array, 1);
    service.ExportRiggingScript(results.elementCogs, results.topFrontConnections, results.topRearConnections,
        results.bottomFrontConnections, results.bottomRearConnections,
        ZynRiggingExportService::ScriptBaseName(fileName));
    // The report path starts from empty lists, not from those in the status as the silent path
    // does.
    QList<QVector2D> frontRear;
    QList<QVector2D> overallShear;
    calculator->CalculatePullBack(
        array, frontRear, overallShear, pullBack, &status.rearLoad, &status.frontLoad, request.safetyChoice);
    results.fosFrontRear = frontRear;
    results.fosOverallShear = overallShear;
    // The anchor is given the results a second time because they have changed since the first; the
    // final workbook pass runs on this array.
    array.GetAnchor()->SetRiggingResults(results);
    service.ExportRiggingReport(project, fileName, array, 0);
}

} // namespace ZynFlownRiggingReport
